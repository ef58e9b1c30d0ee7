// The case volume calculator `Form12`, opened by the cartridge record
// editor: the case sketch with the nine dimension boxes on it, the case mass
// in grams and grains, head, body and material, and the capacity with its
// Sebert estimate. OK writes the outline into the load and leaves the case
// length and capacity texts for the editor; the rules are CaseVolumeForm's.
#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "calculators/case_volume.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace dravenhol {

class Notifier;
class NumericBox;
class SketchView;
struct ProgramState;

class CaseVolumeDialog : public QDialog {
  Q_OBJECT
 public:
  // case_length_in: the editor's case length, the outline's L3.
  CaseVolumeDialog(ProgramState& state, Notifier& notifier, double case_length_in, const QFont& font,
                   QWidget* parent = nullptr);

  // What OK handed back; nullopt until then.
  const std::optional<CaseVolumeHandOver>& result() const { return result_; }
  const CaseVolumeForm& form() const { return form_; }

 private:
  void build();
  QButtonGroup* add_options(const char* frame, const char* name, QWidget* parent, QVBoxLayout* column);
  void refresh();
  void press_ok();

  ProgramState& state_;
  Notifier& notifier_;
  CaseVolumeForm form_;
  std::optional<CaseVolumeHandOver> result_;
  double scale_ = 1.0 / 15.0;  // pixels per twip of the sketch

  SketchView* picture_ = nullptr;
  std::array<NumericBox*, kCaseDimensionCount> boxes_{};
  std::array<QLabel*, kCaseDimensionCount> letters_{};
  QLabel* angle_ = nullptr;
  QPushButton* unit_button_ = nullptr;
  NumericBox* grams_ = nullptr;
  NumericBox* grains_ = nullptr;
  NumericBox* cm3_ = nullptr;
  NumericBox* water_grams_ = nullptr;
  NumericBox* water_grains_ = nullptr;
  NumericBox* sebert_ = nullptr;
  QButtonGroup* heads_ = nullptr;
  QButtonGroup* bodies_ = nullptr;
  QButtonGroup* materials_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace dravenhol
