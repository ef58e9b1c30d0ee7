// The black-powder calculator `FormBP`: a black powder from the black-powder
// file, the kind of weapon, barrel length, bullet mass and charge give the
// muzzle velocity by Miller's rule; a side tool weighs a lead round ball. It
// writes nothing back to the load; only another black-powder file chosen
// here is kept (in the settings).
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <map>
#include <string>

#include "calculators/black_powder.h"
#include "components/component_file.h"
#include "components/list_helpers.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace dravenhol {

struct ProgramState;
class Notifier;
class NumericBox;

// The texts of the load's boxes the calculator starts from, by control name
// (buldinch, buldinmm, Llenm, Llenz, Bwgn, Bwgm of the cartridge window and
// MPgn, MPgm of the charge window).
using LoadBoxTexts = std::map<std::string, std::string>;

class BlackPowderDialog : public QDialog {
  Q_OBJECT
 public:
  BlackPowderDialog(ProgramState& state, Notifier& notifier, const LoadBoxTexts& load, const QFont& font,
                    QWidget* parent = nullptr);

  // Chooses another black-powder file with the program's file dialog; true
  // when one was read. Set before ready() is asked.
  std::function<bool(ComponentTable& table, ComponentList& list)> choose_file;
  // Reads the file in use (and, when that fails, lets the user choose one);
  // false when there is none: the window is then not shown.
  bool load_powders();

  QComboBox* powder_list() const { return list_; }
  QRadioButton* kind_button(int kind) const { return kinds_[static_cast<std::size_t>(kind)]; }
  QLineEdit* k_box() const { return k_box_; }
  NumericBox* box(const std::string& name) const;
  QLineEdit* velocity_box(bool fps) const { return fps ? fps_ : mps_; }
  QFrame* hint_strip() const { return hint_; }
  QLabel* hint_label() const { return hint_label_; }
  QPlainTextEdit* notice_area() const { return notice_; }
  QGroupBox* round_ball_frame() const { return ball_frame_; }
  void restore_notice_area();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void fill_list();
  void choose_powder();
  void choose_kind(int kind);
  void compute();
  void estimate_ball_weight();

  ProgramState& state_;
  Notifier& notifier_;
  ComponentTable table_;
  ComponentList entries_;
  BlackPowderValues powder_;
  WeaponKindChoice kinds_choice_;
  BlackPowderInputs inputs_;
  double ball_diameter_in_ = 0.0;
  std::string resting_notice_;
  bool notice_hover_ = false;

  QComboBox* list_ = nullptr;
  std::array<QRadioButton*, kWeaponKindCount> kinds_{};
  QLineEdit* k_box_ = nullptr;
  QGroupBox* ball_frame_ = nullptr;
  std::map<std::string, NumericBox*> boxes_;
  QLineEdit* fps_ = nullptr;
  QLineEdit* mps_ = nullptr;
  QFrame* hint_ = nullptr;
  QLabel* hint_label_ = nullptr;
  QPlainTextEdit* notice_ = nullptr;
  QTimer* notice_timer_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace dravenhol
