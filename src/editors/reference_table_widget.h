// The burning-function editor's reference table (frame `zeitdruck_rah`): the
// measured reference pressure curve as twelve time/pressure boxes and a
// comment, with its save (DZ_ok) and load (DZ_load) buttons. The boxes show
// the current curve; the buttons store or read a curve file, and only a curve
// checked whole becomes the current one.
#pragma once

#include <QGroupBox>
#include <array>
#include <functional>

#include "base/file_dialog_request.h"
#include "components/reference_curve.h"
#include "editors/reference_pressure_table.h"
#include "engine/view_modes.h"

class QLabel;
class QPlainTextEdit;

namespace dravenhol {

struct ProgramState;
class Notifier;
class NumericBox;

class ReferenceTableWidget : public QGroupBox {
  Q_OBJECT
 public:
  // file_dialog: the program's file dialog, for the OK and Load buttons.
  ReferenceTableWidget(ProgramState& state, Notifier& notifier, FileDialogWindow file_dialog,
                       QWidget* parent = nullptr);

  // The current curve in the program's pressure unit, with that unit's label.
  void show_current_curve();
  // The table being edited in the program's pressure unit now: the label and
  // the typed pressures follow a unit changed meanwhile.
  void follow_pressure_unit();
  // The boxes as typed, comment line breaks as stored comments have them.
  ReferenceTableTexts typed() const;

  NumericBox* time_box(int i) const { return times_[static_cast<std::size_t>(i)]; }
  NumericBox* pressure_box(int i) const { return pressures_[static_cast<std::size_t>(i)]; }
  QPlainTextEdit* comment_box() const { return comment_; }

  // The buttons' commands.
  ReferenceSaveResult save();
  bool load();

  // A refused table: the burning text for the window's hint box.
  std::function<void(int burning_text)> show_hint;
  // The table was taken or its edits dropped: a hint about a refused table
  // no longer holds.
  std::function<void()> hint_done;
  // A new current curve: the main window's item and the results follow.
  std::function<void()> curve_changed;

 private:
  NumericBox* new_box(const QString& name, const char* tip, bool time);
  // Red or black by the typing limits of a time or pressure box.
  void check_typed(NumericBox* box, bool time);
  // The program's pressure unit becomes the one the boxes are read in.
  void take_program_unit();
  ReferenceTableContext context();
  FileDialogContext dialog();

  ProgramState& state_;
  Notifier& notifier_;
  FileDialogWindow file_dialog_;
  // The unit the pressure boxes were filled in: typed pressures are read in
  // it, even when the program's unit changed while the table was edited.
  bool shown_in_psi_ = false;
  DisplayUnits shown_units_;
  std::array<NumericBox*, kReferencePoints + 1> times_{};
  std::array<NumericBox*, kReferencePoints + 1> pressures_{};
  QPlainTextEdit* comment_ = nullptr;
  QLabel* pressure_unit_ = nullptr;
};

}  // namespace dravenhol
