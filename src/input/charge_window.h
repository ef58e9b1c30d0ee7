// The charge window `Form4`: the powder of the load with its seven values
// (six editable once the lock is released, b computed), the charge in grains
// and grams or as a fill ratio, the shot-start pressure in psi or the metric
// unit, the powder temperature, and the OK button `CalcAll` that checks and
// calculates. Every value shown is a field of the current load; the core
// writes these boxes through the notifier by their object names.
#pragma once

#include <QWidget>
#include <functional>

#include "widgets/window_keys_widget.h"

class QKeyEvent;
class QLabel;
class QPushButton;

namespace dravenhol {

struct ProgramState;
class Notifier;
class RunServices;
class NumericBox;
class TypeAheadCombo;
class PictureButton;
class TwinBoxes;

class ChargeWindow : public QWidget {
  Q_OBJECT
 public:
  // The notifier must know this window as Window::Charge (the host registers
  // it); the core's checks and record copies reach the boxes through it.
  ChargeWindow(ProgramState& state, Notifier& notifier, RunServices& services, QWidget* parent = nullptr);

  // Hooks the host sets; an unset hook does nothing.
  // After a calculation started here: bring the results window forward (the
  // keyboard focus then comes back to this window).
  std::function<void()> focus_results_window;
  // The keys every child window shares.
  WindowKeyHooks& window_keys();
  // A click on the powder label or the file label: the powder file choice
  // (the host shows the file dialog, reads the file and calls refresh_list).
  std::function<void()> open_powder_file;
  // After the host set the hooks: the powder labels are disabled while the
  // file choice is unset, never a silent no-op.
  void enable_hooked_controls();

  // The captions of section form4 of the language file.
  void set_texts();
  // Every box from the current load, as code fills them.
  void fill_from_load();
  // The powder box's list from the powder list of the tables; the text stays.
  void refresh_list();
  // The powder file label from the tables.
  void show_file_label();
  // The OK button: check and calculate; after a calculation the results
  // window comes forward and the focus goes to the grains box.
  void press_ok();
  // Rewrites the start pressure box from the stored start pressure in the
  // box's unit, with the unit button's caption and the moly look. Runs on
  // every activation of the window.
  void show_start_pressure();

  // Lock state of the powder values: locked at start, never stored.
  bool powder_values_locked() const;
  // Presses the lock button (as a click on it does).
  void toggle_powder_lock();
  // The powder temperature input (the temperature button's action).
  void ask_powder_temperature();

  QSize sizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void build();
  void size_pressure_unit_button();
  void wire_powder_boxes();
  void wire_charge_boxes();
  void wire_start_pressure();
  void wire_powder_combo();
  void wire_buttons();
  void install_key_preview();

  void apply_powder_lock();
  void mark_powder_changed();
  void update_second_coefficient();
  void take_shown_powder_values();
  void after_charge_changed();
  void fill_ratio_typed();
  void start_pressure_changed();
  void start_pressure_left();
  void switch_pressure_unit();
  void apply_moly_look();
  void powder_text_changed(const QString& text);
  void powder_chosen(int index);
  void powder_combo_entered();
  bool powder_combo_key(QKeyEvent* event);
  bool window_key(QWidget* target, QKeyEvent* event);
  void mark_results_stale();
  bool calculate_from_here();

  ProgramState& state_;
  Notifier& notifier_;
  RunServices& services_;

  QLabel* title_label_ = nullptr;  // Label1
  QLabel* file_label_ = nullptr;   // LabPro
  PictureButton* lock_button_ = nullptr;
  PictureButton* temperature_button_ = nullptr;
  TypeAheadCombo* powder_ = nullptr;
  NumericBox* heat_ = nullptr;         // Exw
  NumericBox* kappa_ = nullptr;        // Kap
  NumericBox* ba_ = nullptr;           // Ba0
  NumericBox* progressivity_ = nullptr;  // PDko
  NumericBox* z1_ = nullptr;           // Limz1
  NumericBox* b_ = nullptr;            // Ba1
  NumericBox* density_ = nullptr;      // Pdens
  NumericBox* start_pressure_ = nullptr;  // ini_press1
  QPushButton* pressure_unit_ = nullptr;  // sspress
  QLabel* start_pressure_label_ = nullptr;  // Label13
  NumericBox* fill_ = nullptr;
  NumericBox* grains_ = nullptr;  // MPgn
  NumericBox* grams_ = nullptr;   // MPgm
  QPushButton* ok_ = nullptr;     // CalcAll
  WindowKeys* keys_ = nullptr;
  TwinBoxes* charge_pair_ = nullptr;

  // The list position whose choice already ran in this event (Qt reports a
  // choice as an index change and as an activation).
  int handled_choice_ = -2;
};

}  // namespace dravenhol
