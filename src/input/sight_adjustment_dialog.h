// The sight adjustment `FormMOA`: one click of the sight as MOA, inches and
// centimetres at 100 m or 100 yd. Every edit goes into the load at once; OK
// (also Escape) closes only with a click value above 0.01 MOA, Alt+F4 closes
// without a check.
#pragma once

#include <QDialog>
#include <string>

#include "input/sight_adjustment.h"

class QPushButton;
class QRadioButton;

namespace dravenhol {

struct ProgramState;
class NumericBox;

class SightAdjustmentDialog : public QDialog {
  Q_OBJECT
 public:
  SightAdjustmentDialog(ProgramState& state, Notifier& notifier, const QFont& font, QWidget* parent = nullptr);

  NumericBox* box(SightBox which) const;
  QRadioButton* distance_button(bool metric) const { return metric ? metre_ : yard_; }
  QPushButton* ok_button() const { return ok_; }
  // After OK: what the weapon dialog's click-value button shows.
  const std::string& accepted_caption() const { return caption_; }

  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void build();
  void show_texts(const SightBoxTexts& texts);
  void typed(SightBox which);
  void press_ok();

  ProgramState& state_;
  SightAdjustmentForm form_;
  NumericBox* inches_ = nullptr;
  NumericBox* cm_ = nullptr;
  NumericBox* moa_ = nullptr;
  QRadioButton* metre_ = nullptr;
  QRadioButton* yard_ = nullptr;
  QPushButton* ok_ = nullptr;
  std::string caption_;
};

}  // namespace dravenhol
