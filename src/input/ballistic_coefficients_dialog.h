// The ballistic coefficients `FormBC`: up to five coefficients in the ICAO
// and Metro atmospheres and four limit velocities in fps and m/s, edited in
// the working table of the bullet shape window. The window closes only
// through OK with a table that passes the rules.
#pragma once

#include <QDialog>
#include <array>

#include "input/ballistic_coefficients.h"

class QPushButton;
class QPlainTextEdit;

namespace dravenhol {

struct ProgramState;
class Notifier;
class NumericBox;

class BallisticCoefficientsDialog : public QDialog {
  Q_OBJECT
 public:
  BallisticCoefficientsDialog(ProgramState& state, Notifier& notifier, BcWorkTable& table, const QFont& font,
                              QWidget* parent = nullptr);

  NumericBox* icao_box(int row) const { return icao_[static_cast<std::size_t>(row)]; }
  NumericBox* metro_box(int row) const { return metro_[static_cast<std::size_t>(row)]; }
  NumericBox* fps_box(int row) const { return fps_[static_cast<std::size_t>(row)]; }
  NumericBox* mps_box(int row) const { return mps_[static_cast<std::size_t>(row)]; }
  QPushButton* ok_button() const { return ok_; }

  // OK: closes when the table passes the rules; otherwise beep, message and focus.
  void press_ok();
  // The table of the bullet again (the reset button).
  void reset_to_bullet();
  void clear_all();

  void reject() override;  // Escape closes nothing: only OK leaves the window

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void set_texts();
  void wire_boxes();
  void show_table();

  ProgramState& state_;
  Notifier& notifier_;
  BcWorkTable& table_;
  // Index = row; element 0 unused.
  std::array<NumericBox*, 6> icao_{};
  std::array<NumericBox*, 6> metro_{};
  std::array<NumericBox*, 5> fps_{};
  std::array<NumericBox*, 5> mps_{};
  QPlainTextEdit* note_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* reset_ = nullptr;
  QPushButton* clear_ = nullptr;
};

}  // namespace dravenhol
