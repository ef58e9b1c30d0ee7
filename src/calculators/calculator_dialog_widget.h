// What the calculator windows share: a fixed modal dialog with its name, the
// screen font of the input windows, its texts from its language section, and
// its place in the middle of the screen.
#pragma once

#include <QString>

class QDialog;
class QFont;

namespace dravenhol {

struct ProgramState;

// Before the controls are built: name, modality, frame and font.
void set_up_calculator_dialog(QDialog& dialog, const QString& name, const QFont& font, bool close_box);
// After they are built: the language texts, the size the contents and the
// caption need, and the middle of the screen.
void finish_calculator_dialog(QDialog& dialog, ProgramState& state);

}  // namespace dravenhol
