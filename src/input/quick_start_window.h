// The quick-start window `frmFast`: cartridge, bullet and powder from the
// component lists, overall length, bullet length, charge and barrel length in
// inch and grain or in mm and gram. A choice goes into the load at once, as in
// the cartridge and charge windows; a typed value goes straight into its
// field; OK checks them and writes them into the cartridge and charge
// windows. There is no cancel: OK with valid data is the way out.
#pragma once

#include <QDialog>
#include <functional>

#include "components/record_copy.h"
#include "input/quick_start.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace dravenhol {

struct ProgramState;
struct ComponentList;
class NumericBox;
class TypeAheadCombo;

// What the window asks of the rest of the program; an unset hook leaves its
// control disabled.
struct QuickStartHooks {
  // Another bullet file into the cartridge window's list; true when one was read.
  std::function<bool()> open_bullet_file;
  // The bullet shape window in its tail-only mode.
  std::function<void()> show_tail_shape;
};

class QuickStartWindow : public QDialog {
  Q_OBJECT
 public:
  QuickStartWindow(ProgramState& state, Notifier& notifier, QuickStartHooks hooks, const QFont& font,
                   QWidget* parent = nullptr);

  NumericBox* box(QuickStartBox which) const;
  TypeAheadCombo* combo(const char* name) const;
  // The OK button `Proceed`.
  void press_ok();
  void reject() override {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void set_units();
  void show_values();
  void show_box(QuickStartBox which);
  void show_bullet(const QString& name);
  static bool select(ComponentList& list, int index);
  RecordCopyContext copy_context();
  void choose_cartridge(int index);
  void choose_bullet(int index);
  void choose_powder(int index);
  void open_bullet_file();
  void tail_toggled();
  void omit_toggled(bool checked);
  void fill_lists();

  ProgramState& state_;
  Notifier& notifier_;
  QuickStartHooks hooks_;
  QuickStartUnits units_;
  TypeAheadCombo* cartridge_ = nullptr;  // HVolDat
  TypeAheadCombo* bullet_ = nullptr;     // Bnam
  TypeAheadCombo* powder_ = nullptr;     // PulvDat
  QLabel* bullet_title_ = nullptr;       // Label7
  QCheckBox* tail_ = nullptr;
  QCheckBox* omit_ = nullptr;            // faste
  QPushButton* units_button_ = nullptr;  // met_eng
  QPushButton* ok_ = nullptr;            // Proceed
  QLabel* length_units_[3] = {};         // Label3, Label4, Label5
  QLabel* mass_unit_ = nullptr;          // Label6
  QString length_unit_names_[2];         // metric, imperial
  QString mass_unit_names_[2];
};

}  // namespace dravenhol
