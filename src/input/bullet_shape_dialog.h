// The bullet shape window `FormTail`. In its tail-only mode (the tail check
// boxes) it edits the tail cone of the current load, every edit going into the
// load at once, and OK checks the cone and sets the cartridge window's tail
// box. In its full mode (the bullet-data command) it is the editor of the
// bullet file: a record chosen fills the boxes, Save stores them under the
// typed name, Delete removes the chosen record. Closed in any way but OK
// (Cancel, Escape, Alt+F4, the close box) it gives the load back the tail and
// diameter values it had when the window opened.
#pragma once

#include <QDialog>
#include <functional>

#include "base/number_kinds.h"
#include "components/list_helpers.h"
#include "input/bullet_shape.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace dravenhol {

struct ProgramState;
class Notifier;
class NumericBox;
class TypeAheadCombo;
class BallisticCoefficientsDialog;

class BulletShapeDialog : public QDialog {
  Q_OBJECT
 public:
  BulletShapeDialog(ProgramState& state, Notifier& notifier, BulletShapeMode mode, const QFont& font,
                    QWidget* parent = nullptr);

  // After a save or a delete: the cartridge window shows the new bullet list.
  std::function<void()> bullet_list_changed;
  // Shows the coefficient window modally; tests replace it.
  std::function<void(BallisticCoefficientsDialog&)> run_coefficients;

  BulletShapeMode mode() const { return mode_; }
  NumericBox* box(const QString& name) const;
  TypeAheadCombo* name_combo() const { return name_; }
  QLabel* angle_label() const { return angle_; }
  QRadioButton* tail_button(int index) const { return tail_types_[index]; }
  QPushButton* button(const QString& name) const;
  const BcWorkTable& work_table() const { return table_; }
  double start_pressure_pa() const { return start_pressure_pa_; }

  // The buttons' actions, also for keys and tests.
  void press_ok();
  void press_cancel();
  void choose_record(int position);
  void save_record();
  void delete_record();
  void open_coefficients();

  void reject() override;  // Escape: Cancel

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void build_bullet_frame();
  void build_tail_frame();
  void wire_pairs();
  void wire_start_pressure();
  void wire_name_combo();
  void set_texts();
  void fill_from_load();
  void choose_tail_type(int button);
  void select_tail_button(int tail_type);
  void show_angle();
  void show_coefficient_lock();
  void show_start_pressure();
  void start_pressure_left();
  void fill_name_list();
  void set(const char* box, double value, NumberKind kind);
  NumericBox* new_box(QWidget* frame, const char* name, const char* tip, const QString& widest);
  // The cartridge window's tail box, written as code (its click does not run).
  void set_tail_box(bool checked);
  ComponentFileContext file_context();

  ProgramState& state_;
  Notifier& notifier_;
  BulletShapeMode mode_;
  TailSnapshot kept_;
  bool results_valid_at_open_;
  BcWorkTable table_;
  ComponentList names_;  // the window's copy of the bullet list
  bool start_psi_ = false;
  std::string drag_function_;
  double edited_length_in_ = 0.0;
  double edited_mass_grains_ = 0.0;
  float metro_ = 0.0f;  // the single coefficient in the Metro atmosphere, as the window edits it
  double start_pressure_pa_ = 0.0;
  Qt::KeyboardModifiers last_modifiers_ = Qt::NoModifier;  // of the latest key press in the window
  bool leaving_name_ = false;

  QGroupBox* bullet_frame_ = nullptr;
  QWidget* tail_frame_ = nullptr;
  QLabel* file_label_ = nullptr;
  TypeAheadCombo* name_ = nullptr;
  QLabel* angle_ = nullptr;
  QPushButton* drag_ = nullptr;
  QPushButton* coefficients_ = nullptr;
  QPushButton* pressure_unit_ = nullptr;
  QRadioButton* tail_types_[3] = {};
  QButtonGroup* tail_group_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* save_ = nullptr;
};

}  // namespace dravenhol
