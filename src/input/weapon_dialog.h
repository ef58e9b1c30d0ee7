// The weapon dialog `FormGun`: the weapon of the load (name, comment, barrel,
// twist, sight height, mass, the sight's click value) and the cartridge it is
// chambered for, taken from the weapon file or the cartridge list; also the
// editor of the weapon file (store and delete a record). Edits stay in the
// dialog until OK; the sight values alone change the load at once.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "input/weapon.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace dravenhol {

struct ProgramState;
class Notifier;
class NumericBox;
class TypeAheadCombo;

class WeaponDialog : public QDialog {
  Q_OBJECT
 public:
  // Reads the weapon file; when that fails (reported) the dialog is not ready
  // and is not to be shown.
  WeaponDialog(ProgramState& state, Notifier& notifier, const QFont& font, QWidget* parent = nullptr);

  bool ready() const { return ready_; }

  // Chooses another weapon file (the file labels); true when one was read.
  // Unset: the labels are disabled.
  void set_open_weapon_file(std::function<bool()> open);
  // Writes the weapon table to a file of the user's choice (a delete while no
  // weapon file is in use); true when one was written. Unset: that delete
  // only gives its notice.
  void set_save_weapon_file_as(std::function<bool()> save_as) { save_weapon_file_as_ = std::move(save_as); }

  NumericBox* box(WeaponBox which) const { return boxes_[static_cast<std::size_t>(which)]; }
  TypeAheadCombo* weapon_combo() const { return weapon_; }
  TypeAheadCombo* cartridge_combo() const { return cartridge_; }
  QPlainTextEdit* comment_box() const { return comment_; }
  QPushButton* click_button() const { return click_; }
  QPushButton* ok_button() const { return ok_; }
  QPushButton* save_button() const { return save_; }
  QPushButton* delete_button() const { return delete_; }
  QLabel* file_label() const { return file_label_; }
  const WeaponWorking& working() const { return working_; }

  // The sight adjustment, shown modally over this dialog; tests script it.
  std::function<void()> show_sight_adjustment;

  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void build_boxes(QWidget* parent);
  void wire_boxes();
  void write_boxes(const std::vector<WeaponBoxText>& texts);
  void fill_weapon_list();
  void show_current_weapon();
  void choose_weapon(int index);
  void choose_cartridge(int index);
  void open_sight_adjustment();
  void show_file_label();
  WeaponCaptions captions() const;
  // Of each pair the box that holds its value, with its text: what OK and the save judge.
  std::vector<WeaponBoxText> shown_boxes() const;
  void press_ok();
  void save_record();
  void delete_record();
  void choose_file();

  ProgramState& state_;
  Notifier& notifier_;
  WeaponWorking working_;
  AutomaticSightChoice automatic_choice_;
  std::function<bool()> open_weapon_file_;
  std::function<bool()> save_weapon_file_as_;
  bool ready_ = false;

  std::array<NumericBox*, kWeaponBoxCount> boxes_{};
  TypeAheadCombo* weapon_ = nullptr;
  TypeAheadCombo* cartridge_ = nullptr;
  QPlainTextEdit* comment_ = nullptr;
  QPushButton* click_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* delete_ = nullptr;
  QLabel* name_label_ = nullptr;
  QLabel* file_label_ = nullptr;
};

}  // namespace dravenhol
