// The powder-table set-up `FormPsel`: the burning-rate window of the table as
// two bars and two boxes, the nine search rules and their values. Every edit
// goes into the program-wide set-up at once; OK closes only when the stored
// values can be run, Cancel (Escape, closing the window) gives back the
// results-valid state of the opening.
#pragma once

#include <QDialog>
#include <array>

#include "results/powder_table_setup_form.h"

class QGridLayout;
class QLabel;
class QRadioButton;
class QScrollBar;
class QPushButton;

namespace dravenhol {

struct ProgramState;
class NumericBox;

class PowderTableSetupDialog : public QDialog {
  Q_OBJECT
 public:
  // font: the screen font the input windows show.
  PowderTableSetupDialog(ProgramState& state, Notifier& notifier, const QFont& font, QWidget* parent = nullptr);

  NumericBox* box(SetupBox which) const { return boxes_[static_cast<std::size_t>(which)]; }
  QScrollBar* bar(bool max_bar) const { return max_bar ? max_bar_ : min_bar_; }
  QRadioButton* mode_button(int mode) const { return modes_[static_cast<std::size_t>(mode)]; }
  QPushButton* ok_button() const { return ok_; }
  QPushButton* cancel_button() const { return cancel_; }

  void reject() override;

 private:
  void build();
  void set_texts();
  void fit_to_texts();
  void show_opening();
  void wire_boxes();
  void bar_changed(bool max_bar, int value);
  void press_ok();
  SetupCaptions captions() const;

  ProgramState& state_;
  Notifier& notifier_;
  PowderTableSetupForm form_;
  std::array<NumericBox*, kSetupBoxCount> boxes_{};
  std::array<QRadioButton*, 9> modes_{};
  QScrollBar* min_bar_ = nullptr;
  QScrollBar* max_bar_ = nullptr;
  QLabel* metric_unit_ = nullptr;
  QLabel* explanation_ = nullptr;
  QWidget* modes_frame_ = nullptr;
  QWidget* minimum_frame_ = nullptr;
  QGridLayout* modes_grid_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  // While the opening writes the boxes and bars, their change handling stores
  // nothing: the form model stored what they show.
  bool opening_ = true;
  // While a typed rate moves its bar: the move is the box's, not the user's on the bar.
  bool typing_rate_ = false;
};

}  // namespace dravenhol
