// A fixed dialog without a control box: neither close nor minimise nor
// maximise, whatever the window manager offers dialogs by default.
#pragma once

class QDialog;

namespace dravenhol {

void make_fixed_dialog(QDialog& dialog);

}  // namespace dravenhol
