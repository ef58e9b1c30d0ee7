#include "widgets/window_keys_widget.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QChildEvent>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QWidget>
#include <array>
#include <string_view>

namespace dravenhol {
namespace {

Qt::KeyboardModifiers modifiers_of(const QKeyEvent& event) {
  return event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

void call(const std::function<void()>& hook) {
  if (hook) hook();
}

// The windows that print and copy themselves by key: the notice, the input,
// results and editor windows, the set-ups and the calculators. The main
// window is not one of them (its own menus print).
constexpr std::array<std::string_view, 21> kPrintKeyWindows = {
    "Form2",  "Form3",  "Form4",  "Form5",    "Form7",  "Form8",         "Form9",    "Form10",  "Form11",  "Form12", "FormTail",
    "FormBP", "FormBC", "FormPsel", "FormBorefrict", "FormBack", "FormGset", "FormGun", "FormMOA", "frmFast", "frmPict"};

bool is_print_key_window(const QWidget& widget) {
  const std::string name = widget.objectName().toStdString();
  for (std::string_view n : kPrintKeyWindows) {
    if (n == name) return true;
  }
  return false;
}

// Ctrl+A in a text box, a control the user types text into, is the desktop's
// select-all. On a read-only one (a value shown, a locked pick list) as on
// any other control it opens the burning-function window.
bool keeps_select_all(const QObject* control, const QKeyEvent& event) {
  if (modifiers_of(event) != Qt::ControlModifier || event.key() != Qt::Key_A) return false;
  if (const auto* combo = qobject_cast<const QComboBox*>(control)) control = combo->lineEdit();
  if (const auto* edit = qobject_cast<const QLineEdit*>(control)) return !edit->isReadOnly();
  if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(control)) return !spin->isReadOnly();
  if (const auto* text = qobject_cast<const QTextEdit*>(control)) return !text->isReadOnly();
  if (const auto* text = qobject_cast<const QPlainTextEdit*>(control)) return !text->isReadOnly();
  return false;
}

}  // namespace

bool is_main_window_menu_key(const QKeyEvent& event) {
  const int k = event.key();
  return modifiers_of(event) == Qt::ControlModifier &&
         (k == Qt::Key_A || k == Qt::Key_E || k == Qt::Key_G || k == Qt::Key_L || k == Qt::Key_M || k == Qt::Key_R);
}

WindowKeys::WindowKeys(QWidget* window, bool save_key_to_main)
    : QObject(window), window_(window), save_key_to_main_(save_key_to_main) {
  watch(window);
}

void WindowKeys::watch(QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return;
  widget->installEventFilter(this);
  for (QWidget* child : widget->findChildren<QWidget*>()) child->installEventFilter(this);
}

bool WindowKeys::handle(const QKeyEvent& event) {
  const Qt::KeyboardModifiers mods = modifiers_of(event);
  const int key = event.key();
  if (mods == Qt::AltModifier && key == Qt::Key_PageUp) {
    call(hooks.focus_main_window);
    return true;
  }
  if (mods == Qt::AltModifier && key == Qt::Key_F4) {
    call(hooks.exit_program);
    return true;
  }
  if (mods == Qt::ShiftModifier && (key == Qt::Key_F4 || key == Qt::Key_F5 || key == Qt::Key_F12)) {
    if (hooks.set_window_layout) hooks.set_window_layout(key == Qt::Key_F4 ? 1 : key == Qt::Key_F5 ? 2 : 3);
    return true;
  }
  if (mods == Qt::ControlModifier && key == Qt::Key_S && save_key_to_main_) {
    call(hooks.focus_main_window);
    return true;
  }
  if (mods == Qt::ControlModifier && key == Qt::Key_O) {
    call(hooks.additional_load_data);
    return true;
  }
  if (is_main_window_menu_key(event)) {
    // Reached only when no menu item took the key: the main window gets the focus.
    call(hooks.focus_main_window);
    return true;
  }
  return false;
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ChildAdded:
      watch(static_cast<QChildEvent*>(event)->child());
      break;
    case QEvent::ShortcutOverride: {
      // The main window's menu keys are not the controls' own, but for a text box's select-all.
      const auto* key = static_cast<QKeyEvent*>(event);
      if (is_main_window_menu_key(*key) && !keeps_select_all(watched, *key)) {
        event->ignore();
        return true;
      }
      break;
    }
    case QEvent::KeyPress: {
      // Only the key's first receiver: a control passes unused keys on to its
      // parents, and a combo box its keys to its edit; an open list is a window of its own.
      auto* widget = qobject_cast<QWidget*>(watched);
      QWidget* focus = QApplication::focusWidget();
      const bool focus_here = focus && (focus == window_ || window_->isAncestorOf(focus));
      if (!widget || (focus_here && widget != focus) || widget->window() != window_->window()) break;
      auto* key = static_cast<QKeyEvent*>(event);
      if (keeps_select_all(widget, *key)) break;
      if (handle(*key)) return true;
      if (own_keys && own_keys(widget, key)) return true;
      break;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

QWidget* print_key_window(QWidget* receiver) {
  for (QWidget* w = receiver; w; w = w->parentWidget()) {
    if (is_print_key_window(*w)) return w;
  }
  return nullptr;
}

QImage capture_window(QWidget& window) {
  // Inside the main window the frame and caption are drawn by the frame widget.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget())) return frame->grab().toImage();
  const QRect outer = window.frameGeometry();
  if (QScreen* screen = window.screen(); screen && window.isVisible()) {
    const QPixmap shot = screen->grabWindow(0, outer.x(), outer.y(), outer.width(), outer.height());
    if (!shot.isNull() && shot.size() == outer.size() * shot.devicePixelRatio()) return shot.toImage();
  }
  return window.grab().toImage();
}

bool handle_print_hotkey(QWidget& window, const QKeyEvent& event,
                         const std::function<void(const QImage&)>& print_picture) {
  const int key = event.key();
  if (modifiers_of(event) != (Qt::ControlModifier | Qt::AltModifier) || (key != Qt::Key_P && key != Qt::Key_C))
    return false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const QImage picture = capture_window(window);
  if (key == Qt::Key_C) {
    // A clipboard that cannot be written keeps what it held.
    if (!picture.isNull()) QApplication::clipboard()->setImage(picture);
  } else if (print_picture && !picture.isNull()) {
    print_picture(picture);
  }
  QApplication::restoreOverrideCursor();
  return true;
}

PrintHotkeys::PrintHotkeys(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

PrintHotkeys::~PrintHotkeys() {
  if (qApp) qApp->removeEventFilter(this);
}

bool PrintHotkeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  // The key's first receiver takes it, so it never reaches the parents.
  QWidget* window = print_key_window(qobject_cast<QWidget*>(watched));
  return window && handle_print_hotkey(*window, *static_cast<QKeyEvent*>(event), print_picture);
}

}  // namespace dravenhol
