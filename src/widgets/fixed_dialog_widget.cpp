#include "widgets/fixed_dialog_widget.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QFontMetrics>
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

void keep_caption_whole(QDialog& dialog) {
  // The title bar's font is the window manager's: take a bold face of the
  // larger of the program's fonts, and room for the frame's icon and buttons.
  const QFont& own = dialog.font();
  QFont bold = QFontMetrics(own).height() > QFontMetrics(QApplication::font()).height() ? own : QApplication::font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  const int width = metrics.horizontalAdvance(dialog.windowTitle()) + 4 * metrics.height();
  // A layout of fixed size sets the width itself: it gets a strut that wide.
  if (auto* box = qobject_cast<QBoxLayout*>(dialog.layout());
      box && (box->direction() == QBoxLayout::TopToBottom || box->direction() == QBoxLayout::BottomToTop)) {
    const QMargins margins = box->contentsMargins();
    box->addStrut(width - margins.left() - margins.right());
  } else {
    dialog.setMinimumWidth(width);
  }
}

}  // namespace dravenhol
