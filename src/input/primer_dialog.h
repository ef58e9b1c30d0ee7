// The primer and lot data dialog `frmPrimer`: the primer (chosen from the
// primer list or typed), the primer, powder and bullet lots, the case maker,
// and a measured velocity and pressure with their spreads and units. It opens
// from the current load's additional data and its exit button `cmdPrimer`
// stores every box back; there is no cancel.
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace dravenhol {

struct ProgramState;
class Notifier;

class PrimerDialog : public QDialog {
  Q_OBJECT
 public:
  // font: the screen font the input windows show.
  PrimerDialog(ProgramState& state, Notifier& notifier, const QFont& font, QWidget* parent = nullptr);

  // There is no cancel: Escape and the window manager's close leave as the
  // exit button does, storing every box.
  void reject() override { store_and_close(); }

 private:
  void build();
  void load();
  void take_over_chronograph();
  void store_and_close();

  ProgramState& state_;
  Notifier& notifier_;
  QComboBox* primer_ = nullptr;
  QComboBox* velocity_unit_ = nullptr;
  QComboBox* pressure_unit_ = nullptr;
  QPushButton* take_over_ = nullptr;
  QPushButton* exit_ = nullptr;
};

}  // namespace dravenhol
