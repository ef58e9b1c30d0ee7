// The cartridge record editor `Form11`: the records of the current cartridge
// file shown, edited in two units, saved, replaced and deleted. It opens on
// the current load's cartridge and never writes the load; a saved record
// reaches the load when the user chooses it in the cartridge window.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "components/case_shape.h"
#include "components/list_helpers.h"
#include "editors/cartridge_editor.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dravenhol {

class BoreSectionWidget;
struct ProgramState;
class Notifier;
class NumericBox;
class TypeAheadCombo;

class CartridgeEditorWindow : public QDialog {
  Q_OBJECT
 public:
  CartridgeEditorWindow(ProgramState& state, Notifier& notifier, const QFont& font, QWidget* parent = nullptr);

  // What the calculators read and hand back.
  const CartridgeEditorValues& values() const { return values_; }
  double outline_case_length_in() const { return values_.outline_case_length_in; }
  // The case-volume calculator's case length: both boxes show it and it is
  // the record's case length and the outline's.
  void set_case_length(double inches);
  // The case-volume calculator's OK: its cm³ text, then its grains-of-water
  // text; the kept capacity follows the boxes.
  void set_case_capacity_texts(const QString& cm3, const QString& grains_of_water);
  // The bore cross-section's OK: both area boxes and the kept area.
  void set_bore_area(double area_mm2);
  // The groove calibre as its box shows it, in mm or in inches.
  QString groove_calibre_text(bool in_mm) const;
  QPushButton* case_volume_button() const { return volume_; }
  QPushButton* bore_section_button() const { return section_; }
  QGroupBox* record_view() const { return record_view_; }
  BoreSectionWidget* bore_section() const { return bore_; }
  // The case-volume calculator, modal; its OK hands the outline back.
  void open_case_volume();

  NumericBox* box(CartridgeEditorBox which) const;
  QLineEdit* method_box() const { return method_; }
  TypeAheadCombo* name_box() const { return name_; }
  QLabel* file_label() const { return file_label_; }
  QPushButton* save_button() const { return save_; }
  QPushButton* delete_button() const { return delete_; }
  QPushButton* cancel_button() const { return cancel_; }
  const ComponentList& names() const { return names_; }

  // The editor's own list changed the cartridge file: the cartridge window
  // shows the lists anew.
  std::function<void()> cartridge_list_changed;
  // No cartridge file is current: the save dialog of the cartridge kind;
  // true when a file was written. Unset: the save or delete ends.
  std::function<bool()> save_cartridge_file_as;
  // Alt+F4.
  std::function<void()> exit_program;
  // The modifier keys held at a click (read then, not remembered).
  std::function<Qt::KeyboardModifiers()> modifier_keys;

  void reject() override;
  void press_save();
  void press_delete();
  void choose_record(int index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void wire_pairs();
  void wire_single_boxes();
  void set_texts();
  void write_boxes(const std::vector<CartridgeEditorText>& texts);
  void fill_names();
  bool have_cartridge_file();
  // Every box the record takes a number from, as a refusal names it: the box
  // of the kept unit before its twin.
  std::vector<CheckedBox> checked_boxes() const;
  Qt::KeyboardModifiers held_modifiers() const;
  // The bore cross-section view in place of the record view, and back.
  void open_bore_section();
  void show_record_view();

  ProgramState& state_;
  Notifier& notifier_;
  CartridgeEditorValues values_;
  CaseShape outline_at_open_;
  BoreProfile profile_at_open_;
  ComponentList names_;

  std::array<NumericBox*, kCartridgeEditorBoxCount> boxes_{};
  QGroupBox* record_view_ = nullptr;
  QLabel* file_label_ = nullptr;
  QLabel* pressure_unit_ = nullptr;
  TypeAheadCombo* name_ = nullptr;
  QLineEdit* method_ = nullptr;
  QPushButton* volume_ = nullptr;
  QPushButton* section_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* save_ = nullptr;
  BoreSectionWidget* bore_ = nullptr;
};

}  // namespace dravenhol
