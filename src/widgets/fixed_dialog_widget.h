// A fixed dialog: neither minimise nor maximise, and no close box unless
// asked for, whatever the window manager offers dialogs by default; and wide
// enough for its caption.
#pragma once

class QDialog;

namespace dravenhol {

// close_box: the dialog keeps its close box (neither minimise nor maximise).
void make_fixed_dialog(QDialog& dialog, bool close_box = false);

// Keeps the dialog at least as wide as the window manager's title bar needs
// for its caption as it stands now; the dialog's layout sizes it.
void keep_caption_whole(QDialog& dialog);

}  // namespace dravenhol
