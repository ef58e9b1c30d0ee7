// A fixed dialog: neither minimise nor maximise, and no close box unless
// asked for, whatever the window manager offers dialogs by default.
#pragma once

class QDialog;

namespace dravenhol {

// close_box: the dialog keeps its close box (neither minimise nor maximise).
void make_fixed_dialog(QDialog& dialog, bool close_box = false);

}  // namespace dravenhol
