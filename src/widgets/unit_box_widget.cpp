#include "widgets/unit_box_widget.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/format.h"
#include "base/text_helpers.h"
#include "engine/engine_state.h"
#include "widgets/notifier_widget.h"

namespace dravenhol {
namespace {

// The box's text as the core reads it: one character per position, so that
// caret and selection stay aligned; anything beyond ASCII is no number anyway.
std::string box_text(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (QChar c : text) out.push_back(c.unicode() < 128 ? static_cast<char>(c.unicode()) : '?');
  return out;
}

// A box whose number a command takes as typed that holds none (emptied, or
// "-" alone): red, and nothing derives from it.
bool holds_no_number(const NumericBox* box) {
  return box->entry_reading() == EntryReading::typed_number && !read_typed_number(box_text(box->text()));
}

// Qt reports these when the whole window loses or regains the focus, or a
// context menu opens; the box itself was neither left nor entered.
bool window_or_popup(const QFocusEvent* event) {
  return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}

// The form a box belongs to: its top-level window, or the inner widget of an MDI child.
QWidget* form_of(QWidget* widget) {
  QWidget* w = widget;
  while (w && !w->isWindow() && !qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
    if (!w->parentWidget()) break;
    w = w->parentWidget();
  }
  return w;
}

QLabel* find_limits_box(QWidget* widget, bool create) {
  for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
    if (auto* box = w->findChild<QLabel*>(QStringLiteral("grenzen"), Qt::FindDirectChildrenOnly)) return box;
    if (w == form_of(w)) break;
  }
  if (!create || !widget || !widget->parentWidget()) return nullptr;
  auto* box = new QLabel(form_of(widget->parentWidget()));
  box->setObjectName(QStringLiteral("grenzen"));
  box->setTextFormat(Qt::PlainText);
  box->setFrameShape(QFrame::Box);
  box->setMargin(2);
  box->setAutoFillBackground(true);
  box->setAttribute(Qt::WA_TransparentForMouseEvents);
  QPalette palette = box->palette();
  palette.setColor(QPalette::Window, to_qcolor(kYellow));
  palette.setColor(QPalette::WindowText, to_qcolor(kBlack));
  box->setPalette(palette);
  box->hide();
  return box;
}

}  // namespace

QLabel* limits_box_for(QWidget* widget) { return find_limits_box(widget, true); }

NumericBox::NumericBox(EngineState& state, const QString& object_name, QWidget* parent)
    : ValueBox(parent), state_(state) {
  setObjectName(object_name);
  // Text arrives through the key filter and the filtered paste only.
  setAcceptDrops(false);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  set_back_color(kWhite);
}

void NumericBox::set_range(float min, float max) {
  range_ = {min, max};
  range_source_ = nullptr;
}

void NumericBox::set_range_source(std::function<EntryLimits()> source) { range_source_ = std::move(source); }

EntryLimits NumericBox::range() const { return range_source_ ? range_source_() : range_; }

double NumericBox::number() const { return read_leading_number(box_text(text())); }

QLabel* NumericBox::limits_box() {
  if (!limits_box_) limits_box_ = limits_box_for(this);
  return limits_box_;
}

void NumericBox::hide_range_hint() {
  QLabel* box = limits_box_ ? limits_box_.data() : find_limits_box(this, false);
  if (box) box->hide();
}

NumericBox::RangeCheck NumericBox::check_entry_range(bool full_reaction) {
  return check_against({state_.entry_range_min, state_.entry_range_max}, full_reaction);
}

NumericBox::RangeCheck NumericBox::check_own_range() { return check_against(range(), false); }

NumericBox::RangeCheck NumericBox::check_against(EntryLimits limits, bool full_reaction) {
  if (has_read_only_look()) return RangeCheck::not_checked;
  set_text_color(kBlack);
  hide_range_hint();
  if (entry_in_range(box_text(text()), limits, reading_)) return RangeCheck::in_range;
  set_text_color(kRed);
  if (full_reaction) {
    if (state_.beep_on) {
      if (beep) {
        beep();
      } else {
        QApplication::beep();
      }
    }
    show_range_hint();
    setSelection(0, static_cast<int>(text().size()));
  }
  return RangeCheck::out_of_range;
}

void show_limits_hint(QWidget* beside, EntryLimits limits, QLabel* box, std::string_view mask) {
  if (!box) box = limits_box_for(beside);
  if (!box) return;
  box->hide();
  // A label breaks lines at LF; the CR of the stored text would show as a glyph.
  box->setText(QString::fromStdString(limits_box_text(limits, mask)).remove(QLatin1Char('\r')));
  box->adjustSize();
  box->resize(std::max(box->width(), 78), std::max(box->height(), 35));

  QWidget* form = box->parentWidget();
  const QRect control(form->mapFromGlobal(beside->mapToGlobal(QPoint(0, 0))), beside->size());
  const QSize size = box->size();
  // Kept inside the form, where a box at its edge would cut the hint off.
  const auto inside = [&](QPoint p) {
    return QRect(QPoint(std::max(0, std::min(p.x(), form->width() - size.width())),
                        std::max(0, std::min(p.y(), form->height() - size.height()))),
                 size);
  };
  // Above the control, else below, right or left of it, each centred on it
  // or flush with one of its edges: the first place that covers no other
  // control the user reads or types in.
  const int above = control.top() - size.height();
  const int below = control.bottom() + 1;
  const int right = control.right() + 3;
  const int left = control.left() - 3 - size.width();
  const int xs[] = {control.center().x() - size.width() / 2, control.left(), control.right() + 1 - size.width()};
  const int ys[] = {control.center().y() - size.height() / 2, control.top(), control.bottom() + 1 - size.height()};
  std::vector<QRect> candidates;
  for (const int y : above < 1 ? std::array{below, above} : std::array{above, below}) {  // no room above: below first
    for (const int x : xs) candidates.push_back(inside({x, y}));
  }
  for (const int x : {right, left}) {
    for (const int y : ys) candidates.push_back(inside({x, y}));
  }
  const auto covered = [&](const QRect& place) {
    int area = 0;
    for (QWidget* w : form->findChildren<QWidget*>()) {
      if (w == beside || w == box || !w->isVisible() || w->isAncestorOf(beside) || beside->isAncestorOf(w)) continue;
      const bool reads = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) ||
                         qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSlider*>(w) ||
                         qobject_cast<QAbstractSpinBox*>(w);
      if (!reads) continue;
      const QRect on_form(form->mapFromGlobal(w->mapToGlobal(QPoint(0, 0))), w->size());
      const QRect overlap = on_form.intersected(place);
      if (!overlap.isEmpty()) area += overlap.width() * overlap.height();
    }
    return area;
  };
  QRect chosen = candidates[0];
  int least = covered(chosen);
  for (const QRect& place : candidates) {
    if (least == 0) break;
    if (place.intersects(control)) continue;
    const int area = covered(place);
    if (area < least) {
      least = area;
      chosen = place;
    }
  }
  box->move(chosen.topLeft());
  box->raise();
  box->show();
}

void NumericBox::show_verdict() {
  NumericBox* holder = holds_value_ || !twin_ ? this : twin_.data();
  if (!holder->taken_as_typed() || holder->check_own_range() == RangeCheck::not_checked) return;
  if (NumericBox* other = holder == this ? twin_.data() : this) other->set_text_color(holder->text_color());
}

void show_verdicts(QWidget& window) {
  for (NumericBox* box : window.findChildren<NumericBox*>()) {
    const NumericBox* twin = box->twin();
    if (!box->holds_value() || box->hasFocus() || (twin && twin->hasFocus())) continue;
    box->show_verdict();
  }
}

void add_checked_box(std::vector<CheckedBox>& boxes, const NumericBox* box, const QString& caption,
                     const QString& unit) {
  if (box == nullptr || box->has_read_only_look() || !box->holds_value()) return;
  CheckedBox checked;
  checked.control = box->objectName().toStdString();
  checked.caption = caption.toStdString();
  checked.unit = unit.toStdString();
  checked.text = box->text().toStdString();
  checked.limits = box->range();
  checked.mask = box->shown_mask();
  checked.reading = box->entry_reading();
  boxes.push_back(std::move(checked));
}

void NumericBox::show_range_hint() {
  show_limits_hint(this, {state_.entry_range_min, state_.entry_range_max}, limits_box(), shown_mask_);
  set_text_color(kRed);
}

void NumericBox::set_back_color(Color color) {
  QPalette p = palette();
  p.setColor(QPalette::Base, to_qcolor(color));
  setPalette(p);
}

void NumericBox::set_text_color(Color color) {
  text_color_ = color;
  QPalette p = palette();
  p.setColor(QPalette::Text, to_qcolor(color));
  setPalette(p);
}

void NumericBox::set_box_read_only(bool read_only, Color read_only_color) {
  setReadOnly(read_only);
  setCursor(read_only ? Qt::ArrowCursor : Qt::IBeamCursor);
  set_back_color(read_only ? read_only_color : kWhite);
  // No tab stop, but a click still lets the user select and copy the value.
  setFocusPolicy(read_only ? Qt::ClickFocus : Qt::StrongFocus);
}

void NumericBox::insert_filtered(const QString& inserted) {
  if (isReadOnly()) return;
  const int start = hasSelectedText() ? selectionStart() : cursorPosition();
  const int length = hasSelectedText() ? static_cast<int>(selectionLength()) : 0;
  const std::string passed = filter_pasted_text(box_text(text()), start, length, inserted.toStdString());
  if (!passed.empty()) insert(QString::fromStdString(passed));
}

void NumericBox::paste_filtered(QClipboard::Mode mode) {
  if (QClipboard* clipboard = QGuiApplication::clipboard()) insert_filtered(clipboard->text(mode));
}

void NumericBox::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste)) {
    paste_filtered();
    event->accept();
    return;
  }
  const QString typed = event->text();
  const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
  // Keys that would put text into the box pass the filter; editing and
  // command keys (Backspace, Delete, arrows, Enter, Ctrl+C ...) are the edit's.
  if (has_read_only_look() || command || typed.isEmpty() || !typed.at(0).isPrint()) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  event->accept();
  if (typed.size() > 1) {
    insert_filtered(typed);
    return;
  }
  const int key = typed.at(0).unicode();
  const int start = hasSelectedText() ? selectionStart() : cursorPosition();
  const int length = hasSelectedText() ? static_cast<int>(selectionLength()) : 0;
  const int passed = filter_numeric_key(box_text(text()), start, length, key);
  if (passed == 0) return;
  if (passed == key) {
    QLineEdit::keyPressEvent(event);
  } else {
    insert(QString(QChar(passed)));
  }
}

void NumericBox::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // Typing checks against the program-wide range, so the box with the focus
  // sets its limits however it got there.
  const EntryLimits limits = range();
  state_.entry_range_min = limits.min;
  state_.entry_range_max = limits.max;
  if (window_or_popup(event)) return;
  if (taken_as_typed() && !holds_value()) {
    // Its twin holds the value: that box's limits are the ones judged, until this box is typed into.
    show_verdict();
  } else {
    check_entry_range(true);
  }
  emit entered();
}

void NumericBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (window_or_popup(event)) return;
  hide_range_hint();
  emit left();
}

void NumericBox::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  // Qt names the paste action only in later versions; its text is Qt's own.
  const QString paste_text = QLineEdit::tr("&Paste");
  for (QAction* action : menu->actions()) {
    if (action->objectName() != QLatin1String("edit-paste") && !action->text().startsWith(paste_text)) continue;
    disconnect(action, &QAction::triggered, nullptr, nullptr);
    connect(action, &QAction::triggered, this, [this] { paste_filtered(); });
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

void NumericBox::mouseReleaseEvent(QMouseEvent* event) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (event->button() == Qt::MiddleButton && clipboard && clipboard->supportsSelection()) {
    // The selection paste of X11 goes through the filter like any other.
    if (!isReadOnly()) {
      deselect();
      paste_filtered(QClipboard::Selection);
    }
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void show_pressure_value(EngineState& state, QAbstractButton* unit_button, QLineEdit* box, double pressure_pa,
                         bool psi) {
  state.entry_range_max = 9000000.0f;
  state.entry_range_min = -9000000.0f;
  // A fill inside another fill must not end the outer one; during start-up
  // the flag stays set until start-up has filled everything.
  const bool was_filling = state.filling_controls;
  state.filling_controls = true;
  const PressureText shown =
      pressure_value_text(pressure_pa, psi, state.units.pressure_unit_name, state.units.pressure_unit_factor);
  if (unit_button) unit_button->setText(QString::fromStdString(shown.caption));
  if (auto* numeric = qobject_cast<NumericBox*>(box)) {
    numeric->set_number_kind(pressure_kind(psi, state.units.pressure_unit_factor));
  }
  if (box) box->setText(QString::fromStdString(shown.text));
  state.filling_controls = was_filling || state.startup_phase;
}

TwinBoxes::TwinBoxes(EngineState& state, NumericBox* first, NumericBox* second, Options options, QObject* parent)
    : QObject(parent ? parent : first), state_(state), first_(first), second_(second), options_(std::move(options)) {
  if (first && second) {
    first->twin_ = second;
    second->twin_ = first;
    second->holds_value_ = false;
  }
  for (NumericBox* box : {first, second}) {
    if (!box) continue;
    const Side& side = side_of(box);
    box->set_shown_mask(side.leave_mask.empty() ? side.mask : side.leave_mask);
    connect(box, &QLineEdit::textChanged, this, [this, box] { changed(box); });
    connect(box, &NumericBox::left, this, [this, box] { left(box); });
  }
}

TwinBoxes::Side twin_side(std::string mask, std::string leave_mask, double to_kept) {
  TwinBoxes::Side s{std::move(mask), std::move(leave_mask), {}, {}};
  if (to_kept != 1.0) {
    s.to_kept = [to_kept](double v) { return v * to_kept; };
    s.from_kept = [to_kept](double v) { return v / to_kept; };
  }
  return s;
}

TwinBoxes::Side kind_side(NumberKind kind, double to_kept, bool rewrite_on_leaving) {
  const std::string mask(number_mask(kind));
  return twin_side(mask, rewrite_on_leaving ? mask : std::string(), to_kept);
}

void TwinBoxes::write_twin(NumericBox* from, NumericBox* to) {
  // A box taken as typed is judged by the limits its command takes: its own.
  const NumericBox::RangeCheck check = from->taken_as_typed() ? from->check_own_range() : from->check_entry_range(false);
  const bool taken = check != NumericBox::RangeCheck::out_of_range;
  to->set_text_color(from->text_color());
  if (!taken && (!options_.twin_shows_refused || holds_no_number(from))) {
    to->clear();
    return;
  }
  const TwinConversion conversion{options_.factor, options_.first.mask, options_.second.mask,
                                  options_.rule == Rule::shared_handler};
  const auto text = twin_text(conversion, from == first_.data() ? TwinSide::first : TwinSide::second, box_text(from->text()));
  if (text) to->setText(QString::fromStdString(*text));
}

void TwinBoxes::changed(NumericBox* box) {
  NumericBox* twin = box == first_ ? second_.data() : first_.data();
  // Only the box with the keyboard focus drives its twin; the twin's own
  // change, nested in the write, finds itself without the focus and stops.
  if (!twin) {
    if (box->hasFocus()) {
      box->check_entry_range(false);
    } else {
      box->check_own_range();
    }
  } else if (box->hasFocus()) {
    write_twin(box, twin);
  } else if (options_.rule == Rule::shared_handler && twin->hasFocus()) {
    write_twin(twin, box);
  } else if (box->taken_as_typed() && !twin->hasFocus()) {
    // Written by code, the box holds the pair's value from here on.
    box->check_own_range();
    twin->set_text_color(box->text_color());
  }

  const Side& side = side_of(box);
  const double value = side.to_kept ? side.to_kept(box->number()) : box->number();
  const bool filling = state_.filling_controls;
  if (mark_stale && (!filling || options_.stale_while_filling)) {
    if (options_.stale == Stale::always || !kept || value != kept()) mark_stale();
  }
  // The box stored last holds the value; a nested change of its twin stored before it.
  if (twin) {
    box->holds_value_ = true;
    twin->holds_value_ = false;
  }
  if (store) store(value);
  if (!filling && follow_up) follow_up(box);
}

void TwinBoxes::left(NumericBox* box) {
  const Side& side = side_of(box);
  // An emptied box stays empty: rewritten from the kept value it would show a 0 never typed.
  if (!box->has_read_only_look() && !side.leave_mask.empty() && kept && !holds_no_number(box)) {
    const double value = side.from_kept ? side.from_kept(kept()) : kept();
    // The rewrite is a change like any other: the kept value takes the shown rounding.
    if (std::isfinite(value)) box->setText(QString::fromStdString(format_number(value, side.leave_mask)));
  }
  // Entering a twin judged it by its own limits; left, it shows the pair's verdict again.
  box->show_verdict();
}

}  // namespace dravenhol
