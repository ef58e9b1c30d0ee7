// The bore-friction settings `FormBorefrict`: the simulation on or off and
// the resistance pressure in the metric unit and in psi. Both values are
// the load's and change at once; OK closes only with a pressure of 0 to
// 30 MPa. Escape and the window manager's close are its Cancel.
#pragma once

#include <QDialog>

#include "calculators/bore_friction.h"

class QPushButton;
class QRadioButton;

namespace dravenhol {

struct ProgramState;
class NumericBox;

class BoreFrictionDialog : public QDialog {
  Q_OBJECT
 public:
  BoreFrictionDialog(ProgramState& state, Notifier& notifier, const QFont& font, QWidget* parent = nullptr);

  NumericBox* box(FrictionBox which) const { return which == FrictionBox::metric ? metric_ : psi_; }
  QRadioButton* on_button() const { return on_; }
  QRadioButton* off_button() const { return off_; }
  QPushButton* ok_button() const { return ok_; }
  // After OK with the simulation on: the step-resolution item to check.
  const char* resolution_item() const { return form_.resolution_item(); }

  void reject() override;  // Escape and the close box: Cancel

 private:
  void build();
  void press_ok();

  ProgramState& state_;
  BoreFrictionForm form_;
  NumericBox* metric_ = nullptr;
  NumericBox* psi_ = nullptr;
  QRadioButton* on_ = nullptr;
  QRadioButton* off_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace dravenhol
