// The burning-function editor `Form9`: the coefficient boxes of the current
// powder's burning function, its plot with mouse editing in three modes, the
// vivacity table, the thermochemical values and the reference pressure table.
// Every accepted curve is handed to the charge window's boxes, whose change
// handlers take it into the load; with the reference-curve option on, the
// editor also runs the shot and marks the burnt fraction at the muzzle.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "base/file_dialog_request.h"
#include "editors/burning_function_model.h"
#include "widgets/window_keys_widget.h"

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace dravenhol {

struct ProgramState;
class Notifier;
class RunServices;
class NumericBox;
class BurningPlotWidget;
class ThermochemicalWidget;
class ReferenceTableWidget;
class VivacityTableWidget;

class BurningFunctionWindow : public QWidget {
  Q_OBJECT
 public:
  // charge_window: the window whose boxes the hand-over writes (Form4).
  BurningFunctionWindow(ProgramState& state, Notifier& notifier, RunServices& services, QWidget* charge_window,
                        QWidget* parent = nullptr);
  ~BurningFunctionWindow() override;

  // The keys every child window shares.
  WindowKeyHooks& window_keys();
  // The program's file dialog (tests replace it).
  FileDialogWindow file_dialog;
  // The Data menu's save-as for the powder file: the way on when the powder
  // records would change a sample powder file. True when a file was written.
  std::function<bool()> save_powder_file_as;

  // The window became the active one: the reference table's unit, the
  // powder's values and the curve anew (while the reference table is edited
  // only its unit, the typed pressures following); mouse input on the plot
  // is taken again.
  void activated();
  // Another window became active.
  void deactivated();
  // The current load's powder values into the boxes, as code fills them.
  void show_powder();

  // Validates the coefficient boxes, computes, redraws and hands over; false
  // when refused (the refusal stands in the hint box).
  bool recompute_burning_curve();
  // The Calc button: recompute, then the reference shot when the
  // reference-curve option is on.
  void calculate();
  // The editing mode: 0 table / averages, 1 manual / reference, 2 edit reference.
  void set_mode(int mode);
  int mode() const { return mode_; }

  const BurningModel& model() const { return model_; }
  BurningModel& model() { return model_; }
  BurningPlotWidget* plot() const { return plot_; }
  // The full plot again from the model.
  void redraw_plot();
  // The burning text n as the hint box shows it.
  void show_hint(const std::string& text);

  // The current model and the thermochemical values to the charge window's
  // boxes. When one of them may not go to the load nothing is handed over:
  // a beep and the out-of-range hint, false.
  bool hand_over_to_charge_window();

  // The vivacity table's Calc: the fit through the picked rows or through the
  // averages, shown and handed over; a refused one only says so.
  void calculate_table();
  VivacityTableWidget* vivacity_table() const { return vivacity_; }

 signals:
  // The cancel button or Escape: the host closes the window.
  void close_requested();
  // The window closes: the host keeps its position.
  void unloading();
  // The reference table made a new current reference curve.
  void reference_curve_changed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void build();
  QWidget* build_vivacity_table();
  QWidget* build_coefficients();
  QWidget* build_thermochemical_values();
  QWidget* build_reference_table();
  QWidget* build_modes();
  void set_texts();
  void wire_coefficient_boxes();
  void write_coefficient_boxes();
  CoefficientTexts shown_coefficients() const;
  ThermochemicalTexts shown_thermochemical_values() const;
  void show_factor_b();
  void take_z1(double z1);
  bool window_key(QWidget* target, QKeyEvent* event);
  void step_coefficient(int which, double delta);
  void run_reference_shot();
  void open_powder_list();
  void save_powder();
  void show_curve_hint();
  // The editing mode's own hint: table, manual or reference texts.
  void show_mode_hint();

  void mouse_pressed(Qt::MouseButton button, QPointF position);
  void mouse_moved(Qt::MouseButtons buttons, QPointF position);
  void mouse_released(Qt::MouseButton button);
  void show_drag_curve();

  ProgramState& state_;
  Notifier& notifier_;
  RunServices& services_;
  QWidget* charge_window_ = nullptr;
  WindowKeys* keys_ = nullptr;

  BurningModel model_;
  int mode_ = 1;
  bool dragging_ = false;
  bool skip_mouse_ = false;
  double drag_start_z_ = 0.0;

  QLineEdit* powder_name_ = nullptr;  // anzPnam
  BurningPlotWidget* plot_ = nullptr;  // Pic1
  ReferenceTableWidget* reference_table_ = nullptr;  // zeitdruck_rah
  QStackedWidget* plot_or_table_ = nullptr;
  QPlainTextEdit* hint_ = nullptr;     // hilf
  NumericBox* ba_ = nullptr;           // box_ba
  NumericBox* b_ = nullptr;            // box_fakB
  QComboBox* z1_ = nullptr;            // boxzx
  NumericBox* a0_ = nullptr;           // boxa0
  QPushButton* calc_ = nullptr;        // cal_man
  std::array<QRadioButton*, 3> modes_{};  // Option1(0..2)
  VivacityTableWidget* vivacity_ = nullptr;  // vivplot
  ThermochemicalWidget* thermochemical_ = nullptr;  // phywe
  NumericBox* heat_ = nullptr;         // man_Qex
  NumericBox* kappa_ = nullptr;        // cp_cv
  NumericBox* density_ = nullptr;      // man_pd
  NumericBox* bulk_density_ = nullptr; // man_bdens
  QPushButton* save_ = nullptr;        // save
  QPushButton* cancel_ = nullptr;      // vivabb
  // A box's previous range check passed: a value turning invalid then beeps
  // and shows the limits (the boxes share one flag).
  bool coefficient_entry_ok_ = true;
};

}  // namespace dravenhol
