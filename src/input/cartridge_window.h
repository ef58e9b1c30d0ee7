// The cartridge window: cartridge, bullet and barrel of the current load in
// two units side by side, the cartridge and bullet chosen from their files,
// the maximum pressure with its measuring method, the tail and moly boxes,
// and the OK button that is the program's calculate command.
//
// The core writes this window's boxes through the notifier by their object
// names without change signals (it has stored the values itself); the
// window's own change handling covers user edits and its own writes. The
// window lives for the whole run; the host creates it once, registers it with
// the notifier as the cartridge window and sets the hooks it provides.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>

#include "input/cartridge_input.h"
#include "widgets/window_keys_widget.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace dravenhol {

struct ProgramState;
class Notifier;
class NumericBox;
class RunServices;
class TwinBoxes;
class TypeAheadCombo;

class CartridgeWindow : public QWidget {
  Q_OBJECT
 public:
  CartridgeWindow(ProgramState& state, Notifier& notifier, RunServices& services, QWidget* parent = nullptr);
  ~CartridgeWindow() override;

  // Hooks of the host. A hook that is not set does nothing.
  // The keys every child window shares; Ctrl+Tab also gives the main window the focus.
  WindowKeyHooks& window_keys();
  std::function<void()> hide_notice_banner;       // the measuring-method box switched the banner off
  std::function<void()> show_bullet_shape;        // the tail box; the geometry is recomputed afterwards
  std::function<void()> show_cartridge_picture;   // the picture button
  std::function<bool()> open_bullet_file;         // the bullet file label; true when a file was read
  std::function<bool()> open_cartridge_file;      // the cartridge file label
  // After the host set the hooks: a label or button whose hook is unset is
  // disabled, never a silent no-op.
  void enable_hooked_controls();

  // Caption and labels from the window's section of the language file.
  void set_texts();
  // Rewrites every box, both combos, the check boxes, the method box and the
  // pressure unit from the current load, as a code fill: the load is not
  // changed and no follow-up work runs. Out-of-range values show red.
  void fill_from_load();
  // Fills the cartridge and bullet combos from their lists (item data = record
  // index) with the lists' selections, and the two file labels.
  void refresh_lists();
  // The OK button.
  CartridgeOkOutcome press_ok();
  // The working look after start-up: displaced volume, effective capacity and
  // bullet travel read-only, every other box editable.
  void unlock_inputs();

  NumericBox* box(const QString& name) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void build_controls();
  void build_layout();
  void build_pairs();
  void build_pressure_pair();
  void install_key_preview();

  bool handle_window_key(QWidget* target, QKeyEvent* event);
  bool handle_combo_key(TypeAheadCombo* combo, QKeyEvent* event);
  void combo_entered(TypeAheadCombo* combo);
  void combo_left(TypeAheadCombo* combo);

  void choose_cartridge(int index);
  void choose_bullet(int index);
  void cartridge_text_changed(const QString& text);
  void bullet_text_changed(const QString& text);
  void select_in_combo(TypeAheadCombo* combo, int index);

  void moly_toggled(bool checked);
  bool ask_moly_factor();
  void show_start_pressure();
  void tail_toggled(bool checked);
  void method_changed(const QString& text);
  void switch_off_banner();
  void sebert_changed();
  void sebert_left();

  void show_uncovered();
  void show_pressure_unit();
  void paint_check_boxes();
  void mark_stale();
  void geometry(int mode);
  void color_bearing_boxes();

  ProgramState& state_;
  Notifier& notifier_;
  RunServices& services_;

  std::map<QString, NumericBox*> boxes_;
  TypeAheadCombo* cartridge_combo_ = nullptr;
  TypeAheadCombo* bullet_combo_ = nullptr;
  QLabel* bullet_file_label_ = nullptr;
  QLabel* cartridge_file_label_ = nullptr;
  QLabel* bullet_caption_ = nullptr;
  QLabel* cartridge_caption_ = nullptr;
  QLabel* pressure_unit_head_ = nullptr;
  QLabel* limits_box_ = nullptr;
  QCheckBox* tail_ = nullptr;
  QCheckBox* moly_ = nullptr;
  QToolButton* picture_button_ = nullptr;
  QLineEdit* method_ = nullptr;
  QPushButton* ok_ = nullptr;
  WindowKeys* keys_ = nullptr;
  QPointer<TwinBoxes> pressure_pair_;
  double pressure_pair_unit_factor_ = 0.0;
  // Choices handled through the index change, so that the activation that
  // follows for the same choice does not copy the record twice.
  int cartridge_index_handled_ = -1;
  int bullet_index_handled_ = -1;
  bool lists_filling_ = false;
};

}  // namespace dravenhol
