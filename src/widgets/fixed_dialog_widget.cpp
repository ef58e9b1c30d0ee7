#include "widgets/fixed_dialog_widget.h"

#include <QDialog>
#include <QWindow>

namespace dravenhol {

void make_fixed_dialog(QDialog& dialog, bool close_box) {
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (close_box) flags |= Qt::WindowCloseButtonHint;
  dialog.setWindowFlags(flags);
  // Some X11 window managers ignore the hints above and still offer minimise
  // and maximise on a dialog; as a toolbar-type window it gets neither. The
  // type is read whenever the window's flags reach the platform window.
  (void)dialog.winId();  // the platform window, created now so that its type can be set
  if (QWindow* handle = dialog.windowHandle()) {
    handle->setProperty("_q_xcb_wm_window_type", 0x08);
    handle->setFlags(flags | Qt::MSWindowsFixedSizeDialogHint);
  }
}

}  // namespace dravenhol
