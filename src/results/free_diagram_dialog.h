// The free diagram's quantity dialog `FormGset`: one of six X quantities and
// one of sixteen Y quantities as two groups of option buttons, and OK, which
// Enter and Escape press too. The results window makes it once and only
// hides it afterwards, so its buttons keep the last choice of the run.
#pragma once

#include <QDialog>
#include <array>

#include "results/free_diagram.h"

class QPushButton;
class QRadioButton;

namespace dravenhol {

struct ProgramState;

class FreeDiagramDialog : public QDialog {
  Q_OBJECT
 public:
  // Texts come from the language file now, once; the buttons of the stored
  // choice are selected (time over burnt fraction when it is out of range).
  // font: the screen font the input windows show.
  FreeDiagramDialog(ProgramState& state, const QFont& font, QWidget* parent = nullptr);

  // The choice as the buttons stand.
  int x_quantity() const;
  int y_quantity() const;
  QRadioButton* x_button(int i) const { return x_buttons_[static_cast<std::size_t>(i)]; }
  QRadioButton* y_button(int i) const { return y_buttons_[static_cast<std::size_t>(i)]; }
  QPushButton* ok_button() const { return ok_; }

  // There is no cancel: Escape applies the choice like OK.
  void reject() override { accept(); }

 private:
  std::array<QRadioButton*, kFreeDiagramXQuantities> x_buttons_{};
  std::array<QRadioButton*, kFreeDiagramYQuantities> y_buttons_{};
  QPushButton* ok_ = nullptr;
};

}  // namespace dravenhol
