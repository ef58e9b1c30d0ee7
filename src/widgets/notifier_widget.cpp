/*
 * Carries out the notifier's requests on Qt widgets. Each program window is registered under its
 * Window key. A request first resolves that key to a widget and then, when a control name is
 * given, to a child widget found by that name. Window-level requests act on the MDI sub-window
 * frame when the widget sits in one. Writes into controls block the controls' signals. The busy
 * flag drives an application-wide wait cursor, which message boxes lift while they are open.
 */
#include "widgets/notifier_widget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>

namespace dravenhol {
namespace {

// An MDI child is shown through its sub-window frame.
QWidget* frame_of(QWidget* widget) {
  if (!widget) return nullptr;
  // Only a direct parent that is a QMdiSubWindow counts; any other widget is returned itself.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(widget->parentWidget())) return sub;
  return widget;
}

}  // namespace

// Stored colours keep red in the lowest byte: 0x0000FF gives QColor(255, 0, 0), and back_color
// packs a palette colour back the same way.
QColor to_qcolor(Color color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QWidget* WidgetNotifier::window_widget(Window window) const {
  auto it = windows_.find(window);
  // A window that was never registered, or whose widget has since been destroyed (the QPointer
  // then reads null), gives null.
  return it == windows_.end() ? nullptr : it->second.data();
}

QWidget* WidgetNotifier::control(Window window, std::string_view name) const {
  QWidget* w = window_widget(window);
  if (!w || name.empty()) return nullptr;
  QString wanted = qs(name);
  // The exact, case-sensitive search runs first, with the name as given, parentheses included.
  if (QWidget* exact = w->findChild<QWidget*>(wanted)) return exact;
  // An element of a control array, "zul_P(0)", is the widget "zul_P0"; names
  // are found without regard to letter case, as the language keys are.
  wanted.remove('(').remove(')');
  // Fallback: the first descendant whose name matches the stripped name with case ignored, so
  // "ZUL_P(0)" also finds "zul_P0".
  for (QWidget* candidate : w->findChildren<QWidget*>()) {
    if (candidate->objectName().compare(wanted, Qt::CaseInsensitive) == 0) return candidate;
  }
  return nullptr;
}

MessageAnswer WidgetNotifier::message(const MessageRequest& request) {
  QMessageBox box(owner_);
  box.setWindowTitle(qs(request.title));
  box.setTextFormat(Qt::PlainText);  // texts from files are never rich text
  box.setText(qs(request.text));
  switch (request.icon) {
    case MessageIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MessageIcon::Exclamation:
      box.setIcon(QMessageBox::Warning);
      break;
    case MessageIcon::Question:
      box.setIcon(QMessageBox::Question);
      break;
    case MessageIcon::Critical:
      box.setIcon(QMessageBox::Critical);
      break;
    case MessageIcon::None:
      break;
  }
  if (request.buttons == MessageButtons::YesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(request.default_no ? QMessageBox::No : QMessageBox::Yes);
  } else if (request.buttons == MessageButtons::OkCancel) {
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Ok);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
  }
  // The wait cursor from set_busy is lifted while the modal box is open and put back afterwards
  // only if it was there before; busy_ itself is not changed.
  const bool was_busy = busy_;
  if (was_busy) QApplication::restoreOverrideCursor();
  const int answer = box.exec();
  if (was_busy) QApplication::setOverrideCursor(Qt::WaitCursor);
  // Any result other than Yes, such as closing the box, counts as No; for OK/Cancel, anything but
  // OK counts as Cancel.
  if (request.buttons == MessageButtons::YesNo) return answer == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
  if (request.buttons == MessageButtons::OkCancel) return answer == QMessageBox::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
  return MessageAnswer::Ok;
}

void WidgetNotifier::beep() { QApplication::beep(); }

void WidgetNotifier::focus(Window window, std::string_view name) {
  // An empty name focuses the window's own widget; an unknown window or control does nothing.
  QWidget* w = name.empty() ? window_widget(window) : control(window, name);
  if (!w) return;
  // The frame is shown and raised before the focus is set, so the control ends up in a visible
  // window.
  show_window(window);
  w->setFocus(Qt::OtherFocusReason);
}

void WidgetNotifier::show_window(Window window) {
  QWidget* frame = frame_of(window_widget(window));
  if (!frame) return;
  if (frame->isMinimized()) frame->showNormal();
  frame->show();
  frame->raise();
}

void WidgetNotifier::restore_window(Window window) {
  if (QWidget* frame = frame_of(window_widget(window))) frame->showNormal();
}

void WidgetNotifier::hide_window(Window window) {
  if (QWidget* frame = frame_of(window_widget(window))) frame->hide();
}

void WidgetNotifier::bring_on_screen(Window window) {
  QWidget* frame = frame_of(window_widget(window));
  // Only a frame that has a parent, such as an MDI sub-window in its area, is checked; a top-level
  // window stays where it is.
  if (!frame || !frame->parentWidget()) return;
  const QRect area = frame->parentWidget()->rect();
  const QRect g = frame->geometry();
  // Largely outside its area: back to the centre.
  if (g.top() * 1.1 > area.height() || -0.5 * g.height() > g.top() || -0.5 * g.width() > g.left() ||
      g.left() * 1.1 > area.width()) {
    frame->showNormal();
    frame->move((area.width() - g.width()) / 2, (area.height() - g.height()) / 2);
  }
}

void WidgetNotifier::set_text(Window window, std::string_view name, std::string_view text) {
  if (name == "Caption") {
    // "Caption" (exact case) names the window itself: the main window's widget takes the title,
    // and other windows title their MDI frame.
    if (QWidget* frame = window == Window::Main ? window_widget(window) : frame_of(window_widget(window))) {
      frame->setWindowTitle(qs(text));
    }
    return;
  }
  QWidget* w = control(window, name);
  if (!w) return;
  const QSignalBlocker quiet(w);  // code fills a box: no user-edit follow-up
  // The widget types are tried in this order; any other kind of control is left unchanged.
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    edit->setText(qs(text));
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    combo->setEditText(qs(text));
  } else if (auto* label = qobject_cast<QLabel*>(w)) {
    label->setText(qs(text));
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
    plain->setPlainText(qs(text));
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    button->setText(qs(text));
  }
}

void WidgetNotifier::set_text_color(Window window, std::string_view name, Color color) {
  QWidget* w = control(window, name);
  if (!w) return;
  QPalette palette = w->palette();
  // Text colours edit fields and WindowText colours labels, so both roles get the colour.
  palette.setColor(QPalette::Text, to_qcolor(color));
  palette.setColor(QPalette::WindowText, to_qcolor(color));
  w->setPalette(palette);
}

void WidgetNotifier::select_all(Window window, std::string_view name) {
  if (auto* edit = qobject_cast<QLineEdit*>(control(window, name))) edit->selectAll();
}

void WidgetNotifier::set_checked(Window window, std::string_view name, bool checked) {
  // With the callback set, the main window's names go to the menu, and no widget is searched at
  // all.
  if (window == Window::Main && on_menu_checked) {
    on_menu_checked(name, checked);
    return;
  }
  if (auto* box = qobject_cast<QAbstractButton*>(control(window, name))) {
    const QSignalBlocker quiet(box);
    box->setChecked(checked);
  }
}

void WidgetNotifier::set_read_only_look(Window window, std::string_view name, bool read_only) {
  if (auto* edit = qobject_cast<QLineEdit*>(control(window, name))) {
    edit->setReadOnly(read_only);
    // A read-only box also leaves the tab order and cannot be clicked into; StrongFocus brings
    // both back.
    edit->setFocusPolicy(read_only ? Qt::NoFocus : Qt::StrongFocus);
  }
}

bool WidgetNotifier::enabled(Window window, std::string_view name) const {
  const QWidget* w = control(window, name);
  return w && w->isEnabled();
}

std::optional<std::string> WidgetNotifier::text(Window window, std::string_view name) const {
  const QWidget* w = control(window, name);
  // Unknown controls and other widget types give no value; text comes back as UTF-8.
  if (const auto* edit = qobject_cast<const QLineEdit*>(w)) return edit->text().toStdString();
  // The name lists are combo boxes; what they show is their edit text.
  if (const auto* combo = qobject_cast<const QComboBox*>(w)) return combo->currentText().toStdString();
  return std::nullopt;
}

bool WidgetNotifier::checked(Window window, std::string_view name) const {
  const auto* box = qobject_cast<const QAbstractButton*>(control(window, name));
  return box && box->isChecked();
}

Color WidgetNotifier::back_color(Window window, std::string_view name) const {
  const QWidget* w = control(window, name);
  // An unknown control reads as white; otherwise the Base role, the field background, is packed as
  // in to_qcolor.
  if (!w) return kWhite;
  const QColor c = w->palette().color(QPalette::Base);
  return static_cast<Color>(c.red()) | static_cast<Color>(c.green()) << 8 | static_cast<Color>(c.blue()) << 16;
}

void WidgetNotifier::set_background(Window window, Color color) {
  QWidget* w = window_widget(window);
  if (!w) return;
  QPalette palette = w->palette();
  palette.setColor(QPalette::Window, to_qcolor(color));
  // Without auto-fill the widget does not paint its Window role, and the new colour would not
  // show.
  w->setAutoFillBackground(true);
  w->setPalette(palette);
}

void WidgetNotifier::results_valid_changed(bool valid) {
  if (on_results_valid) on_results_valid(valid);
}

void WidgetNotifier::set_busy(bool busy) {
  // Only a real change touches the cursor, so each setOverrideCursor is matched by one restore and
  // the override stack stays at most one deep.
  if (busy == busy_) return;
  busy_ = busy;
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void focus_control(QWidget& window, std::string_view name) {
  // Unlike control(), only an exact, case-sensitive name is found here.
  if (name.empty()) return;
  if (auto* control = window.findChild<QWidget*>(qs(name))) control->setFocus(Qt::OtherFocusReason);
}

}  // namespace dravenhol
