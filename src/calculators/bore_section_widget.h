// The bore cross-section panel `wirkq` of the cartridge record editor: the
// profile picture, the five input boxes, the profile type and the unit, the
// calculate button and the OK button that hands the area and the profile
// back. The editor shows it in place of its record view and hosts it; the
// rules are BoreSectionForm's.
#pragma once

#include <QGroupBox>
#include <functional>
#include <string>

#include "calculators/bore_section.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace dravenhol {

class Notifier;
class NumericBox;
class SketchView;
struct ProgramState;

class BoreSectionWidget : public QGroupBox {
  Q_OBJECT
 public:
  // groove_calibre_text: the text of the editor's groove calibre box in
  // millimetres (true) or inches (false).
  BoreSectionWidget(ProgramState& state, Notifier& notifier,
                    std::function<std::string(bool in_mm)> groove_calibre_text, QWidget* parent = nullptr);

  // The editor opened: the groove-and-land profile, millimetres unless the
  // output units are imperial, four grooves, the boxes from the load's profile.
  void editor_opened();
  // A record was chosen: the boxes follow the load's profile.
  void show_bore_area_inputs();
  // The editor shows the panel.
  void open_panel();
  // The editor's groove calibre box was left: its text of the panel's unit.
  void set_groove_diameter_text(const std::string& text);

  const BoreSectionForm& form() const { return form_; }

 signals:
  // OK: the load's bore profile is written; the editor takes the area (mm²)
  // into its bore cross-section and shows its record view again.
  void accepted(double area_mm2);

 private:
  void build();
  NumericBox* add_box(BoreBox which, const char* name, int row, const char* label, const char* unit_label);
  void calibre_texts(std::string& mm, std::string& in) const;
  void refresh();
  void show_drawing();
  void press_calculate();
  void press_ok();

  ProgramState& state_;
  Notifier& notifier_;
  std::function<std::string(bool)> groove_calibre_text_;
  BoreSectionForm form_;

  SketchView* picture_ = nullptr;
  QLabel* land_width_label_ = nullptr;  // mife
  NumericBox* boxes_[kBoreBoxCount] = {};
  QLabel* unit_labels_[4] = {};
  QLabel* first_label_ = nullptr;
  QLabel* second_label_ = nullptr;
  QLabel* grooves_label_ = nullptr;  // Label8: its text and tag
  QLabel* lands_label_ = nullptr;    // Label9
  QString first_texts_[2];           // groove-and-land, polygonal
  QString second_texts_[2];
  QString length_unit_texts_[2];     // inches, millimetres
  QString area_unit_texts_[2];
  NumericBox* area_ = nullptr;
  QLabel* widths_note_ = nullptr;
  QLabel* area_unit_ = nullptr;
  QRadioButton* profile_[2] = {};
  QPushButton* unit_button_ = nullptr;
  QPushButton* calculate_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace dravenhol
