/*
 * Draws the program's own tooltips. A timer-driven poll reads the pointer and the widget under it
 * and hands them to poll_tip, together with the state kept between ticks. The tip window is then
 * shown or hidden as poll_tip answers. A control's text is looked up by the tip key stored as a
 * widget property and wrapped to a width in twips. An application-wide event filter hides the tip
 * when a popup opens and, in tip-edit mode, opens the editor on "E".
 */
#include "widgets/tooltip_widget.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QTime>
#include <QTimer>

#include "base/language.h"
#include "widgets/input_box_dialog.h"

namespace dravenhol {

namespace {

constexpr const char* kTipKeyProperty = "tip_key";
// Pixels are converted at a fixed 15 twips each, whatever the screen's resolution.
constexpr double kTwipsPerPixel = 15.0;
constexpr int kPointerGap = 15;           // pixels between the pointer and the window
// Integer division gives 100 / 15 = 6, so the marker is 7 pixels square.
constexpr int kMarkerSize = 100 / 15 + 1;  // the corner marker, 100 twips
const QColor kTipBack(0xFF, 0xFF, 0xC0);   // &HC0FFFF

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

bool is_control(const QWidget* w) {
  // A widget with a tip key counts as a control whatever its type, even a label.
  if (w->property(kTipKeyProperty).isValid()) return true;
  // The parts of a combo or spin box belong to it.
  const QWidget* parent = w->parentWidget();
  // The line edit inside an editable combo box is skipped, so the walk goes on to the box itself.
  if (parent && (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent))) return false;
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QGroupBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
         qobject_cast<const QScrollBar*>(w) || qobject_cast<const QSlider*>(w);
}

bool input_box_visible() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && qobject_cast<InputBoxDialog*>(w)) return true;
  }
  return false;
}

double seconds_now() { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

}  // namespace

void set_tip_key(QWidget* control, std::string_view key) { control->setProperty(kTipKeyProperty, qs(key)); }

std::string tip_key(const QWidget* control) {
  return control ? control->property(kTipKeyProperty).toString().toStdString() : std::string();
}

QWidget* tip_control_at(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    if (is_control(w)) return w;
    // The window widget is still checked, but the walk never goes past it into another window.
    if (w->isWindow()) break;
  }
  return nullptr;
}

TipWindow::TipWindow() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("frmHelp"));
  // The tip is shown without activating, so the window under the pointer stays active and keeps
  // its keys.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  QFont f = font();
  f.setBold(false);
  setFont(f);
}

double TipWindow::text_width_twips(std::string_view text) const {
  return fontMetrics().horizontalAdvance(qs(text)) * kTwipsPerPixel;
}

void TipWindow::show_text(const QString& wrapped, const QPoint& pointer, const QRect& screen) {
  // A leading space pads the first line; lines are split at CR LF.
  text_ = QStringLiteral(" ") + wrapped;
  const QStringList lines = text_.split(QStringLiteral("\r\n"));
  const QFontMetrics fm = fontMetrics();
  int width = 0;
  for (const QString& l : lines) width = std::max(width, fm.horizontalAdvance(l));
  // Example: two lines at a line spacing of 16 give 2 × 16 × 1.02 = 32.64, so 33 pixels high, and
  // 41 with the 8-pixel border.
  const QSize picture(width + 2, static_cast<int>(lines.size() * fm.lineSpacing() * 1.02) + 1);
  const QSize size(picture.width() + 8, picture.height() + 8);
  resize(size);
  QPoint at(pointer.x() + kPointerGap, pointer.y() + kPointerGap);
  corner_ = 0;
  // A tip that would run past the screen's right or bottom edge moves to the other side of the
  // pointer, and the corner bits record which side for the marker.
  if (at.x() + size.width() > screen.right()) {
    at.setX(pointer.x() - kPointerGap - size.width());
    corner_ |= 1;
  }
  if (at.y() + size.height() > screen.bottom()) {
    at.setY(pointer.y() - kPointerGap - size.height());
    corner_ |= 2;
  }
  move(at);
  show();
  update();
}

void TipWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kTipBack);
  p.setPen(Qt::black);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  const QFontMetrics fm = fontMetrics();
  int y = 3 + fm.ascent();
  for (const QString& l : text_.split(QStringLiteral("\r\n"))) {
    p.drawText(3, y, l);
    y += fm.lineSpacing();
  }
  // Bit 1 moves the marker to the right and bit 2 to the bottom, so the marker sits in the corner
  // nearest the pointer.
  const int mx = (corner_ & 1) ? width() - kMarkerSize : 0;
  const int my = (corner_ & 2) ? height() - kMarkerSize : 0;
  p.fillRect(mx, my, kMarkerSize, kMarkerSize, Qt::black);
}

Tooltips::Tooltips(TooltipContext context, QObject* parent)
    : QObject(parent), context_(std::move(context)), window_(new TipWindow), timer_(new QTimer(this)) {
  timer_->setInterval(kTipIdleIntervalMs);
  connect(timer_, &QTimer::timeout, this, &Tooltips::poll);
  pointer_position = [] { return QCursor::pos(); };
  widget_at = [](const QPoint& p) { return QApplication::widgetAt(p); };
  // A filter on the whole application sees key presses and popup shows in every window.
  qApp->installEventFilter(this);
}

Tooltips::~Tooltips() {
  if (qApp) qApp->removeEventFilter(this);
  delete window_;
}

void Tooltips::start() {
  timer_->setInterval(kTipIdleIntervalMs);
  timer_->start();
}

void Tooltips::stop() { timer_->stop(); }

TipSource Tooltips::source() const {
  TipSource s;
  if (!context_.texts) return s;
  s.file = context_.texts->tip_file;
  s.user_copy = user_tip_file(s.file, context_.user_folder);
  s.section = context_.texts->language_name;
  s.shipped = shipped_tip_files(*context_.texts);
  return s;
}

QString Tooltips::control_tip(const QWidget* control) {
  // The key and the raw text are kept for edit_tooltip_text, which edits the tip read last.
  tip_key_ = tip_key(control);
  if (tip_key_.empty() || !context_.texts) {
    tip_text_.clear();
    return {};
  }
  const bool edit = context_.edit_mode && *context_.edit_mode;
  tip_text_ = read_tip_text(source(), tip_key_, *context_.texts, edit);
  // The wrapping width defaults to 3000 twips, which is 200 pixels at 15 twips each.
  const double width = context_.width_twips ? context_.width_twips() : 3000.0;
  return qs(wrap_text_to_width(tip_text_, width, [this](std::string_view t) { return window_->text_width_twips(t); }));
}

void Tooltips::show_tip(const QString& wrapped) {
  // An empty tip hides the window and returns the timer to its idle interval.
  if (wrapped.isEmpty()) {
    hide_tip();
    timer_->setInterval(kTipIdleIntervalMs);
    return;
  }
  const QPoint pointer = pointer_position();
  QScreen* screen = QGuiApplication::screenAt(pointer);
  if (!screen) screen = QGuiApplication::primaryScreen();
  // When no screen is found at all, a 1920 by 1080 area is used for placement.
  window_->show_text(wrapped, pointer, screen ? screen->geometry() : QRect(0, 0, 1920, 1080));
}

void Tooltips::hide_tip() { window_->hide(); }

void Tooltips::poll() {
  // A failing tick ends quietly; the next one starts afresh.
  try {
    // An open dropdown list or popup menu lies where a tip would come: it is
    // never covered. The tip comes back when the pointer moves after it closed.
    if (QApplication::activePopupWidget()) {
      if (window_->isVisible()) hide_tip();
      return;
    }
    TipPollInput in;
    in.input_box_visible = input_box_visible();
    in.tips_on = !context_.tips_on || context_.tips_on();
    const QPoint pointer = pointer_position();
    in.x = pointer.x();
    in.y = pointer.y();
    QWidget* under = widget_at(pointer);
    QWidget* active = QApplication::activeWindow();
    // The tip window itself never counts as the active window.
    in.has_active_window = active != nullptr && active != window_;
    in.on_tip_window = under && under->window() == window_;
    // Only the controls of the active window show tips.
    QWidget* control = under && !in.on_tip_window && under->window() == active ? tip_control_at(under) : nullptr;
    // The address serves only as an identity, so that poll_tip can tell when the pointer moves
    // onto another control or widget.
    in.window = reinterpret_cast<std::uintptr_t>(control ? control : under);
    in.tip_visible = window_->isVisible();
    in.now_s = seconds_now();
    in.display_limit_s = tip_display_seconds(tip_text_, context_.base_time_s ? context_.base_time_s() : 0.5);
    const TipPollResult r = poll_tip(state_, in);
    if (r.interval_ms != 0) timer_->setInterval(r.interval_ms);
    if (r.action == TipPollAction::hide) {
      hide_tip();
    } else if (r.action == TipPollAction::show) {
      show_tip(control ? control_tip(control) : QString());
      // The state records whether the tip really appeared, which is false when the control has no
      // tip text.
      if (r.new_window) state_.shown = window_->isVisible();
    }
  } catch (...) {
  }
}

void Tooltips::edit_tooltip_text() {
  if (!context_.edit_mode || !*context_.edit_mode || !context_.input_box || !context_.texts || editing_ ||
      tip_key_.empty()) {
    return;
  }
  editing_ = true;
  hide_tip();
  const std::string proposal = tip_edit_proposal(tip_text_);
  std::string prompt = context_.texts->message(tip_message::edit_prompt);
  if (prompt.empty()) prompt = "Enter the tooltip text:";
  const InputBoxAnswer answer =
      context_.input_box(prompt, context_.program_title ? context_.program_title() : std::string(), proposal,
                         kInputBoxLarge);
  const TipSource s = source();
  // The user's copy named by source() receives the text; a failed write is reported with that
  // file's path.
  const IniWriteResult result = store_edited_tip_text(s, tip_key_, proposal, answer.text);
  if (!result.ok() && context_.report_write) context_.report_write(result, s.user_copy.string());
  editing_ = false;
}

bool Tooltips::eventFilter(QObject* watched, QEvent* event) {
  // A dropdown list or popup menu that opens takes the tip away at once.
  if (event->type() == QEvent::Show && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->windowType() == Qt::Popup && window_->isVisible()) {
    hide_tip();
  }
  // "E" is taken only while a tip is visible in edit mode and no edit is open; the editing_ check
  // keeps an "E" typed inside the open editor from starting another.
  if (event->type() == QEvent::KeyPress && !editing_ && context_.edit_mode && *context_.edit_mode &&
      window_->isVisible()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->text() == QStringLiteral("E") || key->text() == QStringLiteral("e")) {
      edit_tooltip_text();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace dravenhol
