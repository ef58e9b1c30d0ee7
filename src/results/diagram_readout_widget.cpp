/*
 * Drives the diagram's read-out from Qt events: an event filter on the picture turns mouse moves
 * into move_pointer calls and presses into click_action calls, then acts through the window's hook
 * functions. The three labels are children of the picture. state_ holds their texts, visibility
 * and highlight; show_state copies it into the labels, and place_labels positions them from the
 * picture's current layout, again after every redrawn signal. The labels are hidden when the
 * window is deactivated, when an enclosing MDI sub-window stops being active, and by a 300 ms poll
 * once the cursor is over no widget of the window. mouse_button_down_ and target_search_busy_
 * freeze the read-out between a press and its release and during a goal seek.
 */
#include "results/diagram_readout_widget.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>

#include "engine/engine_state.h"
#include "results/diagram_widget.h"

namespace dravenhol {

namespace {

// Default maps to the plain arrow cursor after the switch.
Qt::CursorShape cursor_of(PointerShape shape) {
  switch (shape) {
    case PointerShape::CrossHair: return Qt::CrossCursor;
    case PointerShape::UpArrow: return Qt::UpArrowCursor;
    case PointerShape::IBeam: return Qt::IBeamCursor;
    case PointerShape::Default: break;
  }
  return Qt::ArrowCursor;
}

// Middle and extra buttons become Other; click_action gives Other no action except the
// placeholder's Calculate.
PointerButton button_of(Qt::MouseButton button) {
  if (button == Qt::LeftButton) return PointerButton::Left;
  if (button == Qt::RightButton) return PointerButton::Right;
  return PointerButton::Other;
}

}  // namespace

// The labels are children of the picture, so their positions are in the picture's own coordinates,
// the same ones the layout and the mouse events use.
DiagramReadout::DiagramReadout(DiagramWidget& picture, QWidget& window, const EngineState& engine)
    : QObject(&window), picture_(picture), window_(window), engine_(engine) {
  // The names follow the ReadoutLabel order, so index i is also the index into state_'s arrays.
  const char* names[] = {"x1", "y1", "y2"};
  for (int i = 0; i < 3; ++i) {
    auto* l = new QLabel(&picture);
    l->setObjectName(names[i]);
    l->setFrameShape(QFrame::Box);
    l->setFrameShadow(QFrame::Plain);
    l->setLineWidth(1);
    l->setTextFormat(Qt::PlainText);
    l->setAutoFillBackground(true);
    // The picture under a label keeps getting the mouse.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The right-axis label is placed by its right edge in place_labels, so its text hugs that edge
    // too.
    if (i == kReadoutRight) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->hide();
    labels_[static_cast<std::size_t>(i)] = l;
  }
  // Mouse tracking lets move events arrive with no button held, which hovering needs.
  picture.setMouseTracking(true);
  picture.setCursor(Qt::CrossCursor);
  picture.installEventFilter(this);
  window.installEventFilter(this);
  // A redraw may change the layout's positions and font size, so the labels are placed again.
  connect(&picture, &DiagramWidget::redrawn, this, [this] { place_labels(); });

  // The labels go when the pointer has left the window (no leave event
  // arrives when another window opens on top of the picture).
  timer_ = new QTimer(this);
  timer_->setObjectName("Timer1");
  timer_->setInterval(300);
  connect(timer_, &QTimer::timeout, this, [this] {
    // The cursor over the window or any widget inside it, the labels included, leaves the labels
    // alone.
    QWidget* under = QApplication::widgetAt(QCursor::pos());
    if (under && (under == &window_ || window_.isAncestorOf(under))) return;
    hide_labels();
  });
  timer_->start();
}

// Clearing state_.shown as well keeps a later place_labels, such as one after a redraw, from
// showing the labels again before the next move.
void DiagramReadout::hide_labels() {
  state_.shown = {};
  for (QLabel* l : labels_) l->hide();
}

// Read afresh from the engine on each event, so a mode change between two events is honoured.
PointerView DiagramReadout::pointer_view() const {
  PointerView v;
  v.view_mode = engine_.view.view_mode;
  v.free_diagram = engine_.view.optional_diagram_shown;
  v.barrel_length_axis = engine_.view.axis_is_barrel_length;
  v.comparison_saved = engine_.comparison.saved_course_exists;
  const QString point = QLocale().decimalPoint();
  // A decimal point longer than one character, or one with no Latin-1 form (toLatin1 gives zero),
  // falls back to '.'.
  const char c = point.size() == 1 ? point.at(0).toLatin1() : '\0';
  v.decimal_separator = c != '\0' ? c : '.';
  return v;
}

void DiagramReadout::moved(const QMouseEvent& event) {
  // A release that a popup menu or a dialog took never reached the picture.
  if (mouse_button_down_ && event.buttons() == Qt::NoButton) mouse_button_down_ = false;
  // While a button is held or a seek runs, the cursor and labels stay as they were.
  if (mouse_button_down_ || target_search_busy_) return;
  // Without valid results state_ is left untouched and only the cursor changes.
  if (!engine_.results_valid) {
    picture_.setCursor(Qt::ArrowCursor);
    picture_.setFocus(Qt::MouseFocusReason);
    return;
  }
  const QPointF at = event.position();
  // move_pointer rewrites state_ in place; show_state then pushes it into the labels.
  const PointerShape shape = move_pointer(picture_.current_layout(), pointer_view(), at.x(), at.y(), state_);
  picture_.setCursor(cursor_of(shape));
  show_state();
}

void DiagramReadout::pressed(const QMouseEvent& event) {
  // Set first, so moves until the release are ignored even when the press leads nowhere.
  mouse_button_down_ = true;
  if (target_search_busy_) return;
  const PointerView view = pointer_view();
  const QPointF at = event.position();
  const ClickAction action = click_action(picture_.current_layout(), view, engine_.results_valid,
                                          engine_.view.powder_table_mode, button_of(event.button()), at.x(), at.y());
  // Menus open at the press's screen position.
  const QPoint global = event.globalPosition().toPoint();
  switch (action.kind) {
    case ClickKind::Calculate:
      if (calculate) calculate();
      break;
    case ClickKind::OptionsMenu:
      if (popup_menu) popup_menu("f7_option", global);
      break;
    case ClickKind::ColourMenu:
      if (popup_menu) popup_menu("acolor", global);
      break;
    case ClickKind::EditLegend:
      if (edit_legend) edit_legend(action.legend_entry);
      break;
    case ClickKind::SeekAxis: {
      // The goal is read back from the label text the user saw, so it carries the label's rounding
      // and separator.
      const std::optional<GoalRequest> goal = seek_axis_target(action.zone, view, state_);
      if (!goal || !seek_goal) break;
      // The seek calculates and redraws; its focus changes and the events it
      // lets through must not start a second one.
      target_search_busy_ = true;
      seek_goal(goal->value, goal->kind);
      target_search_busy_ = false;
      break;
    }
    case ClickKind::None: break;
  }
}

// A highlighted label gets a yellow ground, the others white; the text is always black.
void DiagramReadout::show_state() {
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    QLabel* l = labels_[i];
    l->setText(QString::fromStdString(state_.text[i]));
    QPalette palette = l->palette();
    palette.setColor(QPalette::Window, state_.highlighted[i] ? QColor(255, 255, 0) : QColor(255, 255, 255));
    palette.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(palette);
  }
  // Placing comes last because the label's size depends on the text just set.
  place_labels();
}

// The labels stand where the axes placed them, in the diagram font; a label
// that would reach past the picture's right edge moves left so that its
// number shows whole.
void DiagramReadout::place_labels() {
  const DiagramLayout& layout = picture_.current_layout();
  // With no layout (a hint is shown) there is nothing to read, so the labels go.
  if (layout.empty) {
    hide_labels();
    return;
  }
  const ReadoutGeometry& ro = layout.readout;
  const int width = picture_.width();
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    QLabel* l = labels_[i];
    // A highlighted label is set bold, which widens it; adjustSize must follow the font so the
    // width used below is current.
    l->setFont(diagram_font(picture_.model(), layout.font_px,
                            state_.highlighted[i] || picture_.model().font_bold, false));
    l->adjustSize();
    double left = 0.0, top = 0.0;
    switch (i) {
      case kReadoutX: left = ro.x_label_left, top = ro.x_label_top; break;
      case kReadoutLeft: left = ro.left_label_left, top = ro.left_label_top; break;
      // The right label is anchored by its right edge: its left is right_label_right minus its
      // width after adjustSize.
      default: left = ro.right_label_right - l->width(), top = ro.right_label_top; break;
    }
    // Clamped into the picture: with width 400, a 60-wide label at 370 moves to 340; a negative
    // left becomes 0, as does any left when the label is wider than the picture.
    const int x = std::max(0, std::min(static_cast<int>(std::lround(left)), width - l->width()));
    l->move(x, static_cast<int>(std::lround(top)));
    // A placed label stays hidden unless state_ shows it.
    l->setVisible(state_.shown[i]);
  }
}

// Runs on every Show but connects at most once, to the nearest enclosing QMdiSubWindow; without
// one the flag stays false and the search repeats on the next show.
void DiagramReadout::watch_activation() {
  if (watching_sub_window_) return;
  for (QWidget* w = window_.parentWidget(); w; w = w->parentWidget()) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
      connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
        // Only the change from active to inactive hides the labels.
        if ((before & Qt::WindowActive) && !(now & Qt::WindowActive)) hide_labels();
      });
      watching_sub_window_ = true;
      return;
    }
  }
}

bool DiagramReadout::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &picture_) {
    switch (event->type()) {
      case QEvent::MouseMove: moved(static_cast<QMouseEvent&>(*event)); break;
      // The press is consumed here and never reaches the picture's own handler.
      case QEvent::MouseButtonPress: pressed(static_cast<QMouseEvent&>(*event)); return true;
      case QEvent::MouseButtonRelease: mouse_button_down_ = false; break;
      case QEvent::Show: watch_activation(); break;
      default: break;
    }
  } else if (watched == &window_ && event->type() == QEvent::ActivationChange && !window_.isActiveWindow()) {
    hide_labels();  // the window was deactivated
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace dravenhol
