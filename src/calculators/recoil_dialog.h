// The recoil calculator `FormBack`: the recoil of the weapon from the last
// computed shot, for the carried part of the charge, the scope mass and the
// weapon's total mass the user sets, in metric or imperial units. The two
// masses and the unit choice go back to the load.
#pragma once

#include <QDialog>
#include <functional>
#include <map>
#include <string>

#include "calculators/recoil.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace dravenhol {

struct ProgramState;
class NumericBox;

class RecoilDialog : public QDialog {
  Q_OBJECT
 public:
  RecoilDialog(ProgramState& state, const QFont& font, QWidget* parent = nullptr);

  // Alt+F4 here is the program's exit; Ctrl+Tab goes to the cartridge window's OK.
  std::function<void()> exit_program;
  std::function<void()> focus_cartridge_ok;

  // A box or label by its control name ("mit_lad", "mx_r_kraft", "Label9", ...).
  QLineEdit* box(const std::string& name) const;
  QLabel* unit_label(const std::string& name) const;
  QPushButton* units_button() const { return units_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void show_units();
  void fill_masses();
  void compute();
  void carried_fraction_edited();
  void gun_mass_edited_by_user();
  void scope_mass_edited_by_user();
  void toggle_units();
  double number(const char* name) const;

  ProgramState& state_;
  RecoilUnits units_value_;
  bool busy_ = false;
  std::map<std::string, QLineEdit*> boxes_;
  std::map<std::string, QLabel*> labels_;
  QPushButton* units_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace dravenhol
