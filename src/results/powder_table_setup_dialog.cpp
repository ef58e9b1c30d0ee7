/*
 * Sets up the powder table search in the modal FormPsel dialog: two boxes and bars for a rate
 * range, nine search rules, the target boxes, OK and Cancel. The widgets hold no rules of their
 * own. Every edit, bar move and button press goes to form_, and the answers it returns are written
 * back into texts, bar values and focus. While opening_ is set, change signals are not forwarded,
 * so filling the controls does not count as input. Each range check first stores its limits in the
 * engine's entry range.
 */
#include "results/powder_table_setup_dialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "base/window_texts.h"
#include "engine/engine_state.h"
#include "program/program_state.h"
#include "widgets/fixed_dialog_widget.h"
#include "widgets/notifier_widget.h"
#include "widgets/tooltip_widget.h"
#include "widgets/unit_box_widget.h"
#include "widgets/window_texts_widget.h"

namespace dravenhol {
namespace {

// The widget of a control-array element: "sugg_P(0)" is "sugg_P0".
QString widget_name(std::string_view control) {
  // Control names with an index in brackets become valid object names by dropping the brackets.
  QString name = qs(control);
  name.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
  return name;
}

QLabel* label(const QString& name, QWidget* parent, const QString& text = QString()) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  // Plain text keeps the language file's texts from being read as rich text.
  l->setTextFormat(Qt::PlainText);
  return l;
}

// The rows of the search rules, top to bottom, as the frame shows them.
constexpr int kModeRows[9] = {1, 2, 3, 6, 4, 7, 8, 5, 9};

}  // namespace

PowderTableSetupDialog::PowderTableSetupDialog(ProgramState& state, Notifier& notifier, const QFont& font,
                                               QWidget* parent)
    : QDialog(parent), state_(state), notifier_(notifier), form_(state.engine, notifier) {
  setObjectName(QStringLiteral("FormPsel"));
  setModal(true);
  make_fixed_dialog(*this);
  setFont(font);
  // The order matters: sizes fit to the texts only after they are set, and the opening values are
  // filled after the handlers exist, with opening_ keeping them from reaching form_.
  build();
  set_texts();
  fit_to_texts();
  wire_boxes();
  show_opening();
  ok_->setFocus(Qt::OtherFocusReason);
}

void PowderTableSetupDialog::build() {
  EngineState& engine = state_.engine;
  // boxes_ is indexed by SetupBox. The range source asks form_ on each call, so a box's limits
  // follow the current state.
  const auto make_box = [&](SetupBox which, const QString& widest, QWidget* parent) {
    auto* b = new NumericBox(engine, widget_name(setup_box_name(which)), parent);
    b->set_widest_text(widest);
    b->setAlignment(Qt::AlignRight);
    b->set_range_source([this, which] { return form_.focus_limits(which); });
    // The targets and ratios are whole; a pair below gives its boxes their own masks.
    b->set_shown_mask(which == SetupBox::ba_min || which == SetupBox::ba_max ? "0.00" : "0");
    boxes_[static_cast<std::size_t>(which)] = b;
    return b;
  };

  auto* top = new QVBoxLayout(this);
  top->setSizeConstraint(QLayout::SetFixedSize);

  explanation_ = label(QStringLiteral("label2"), this);
  explanation_->setWordWrap(true);
  explanation_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  top->addWidget(explanation_);

  auto* ends = new QHBoxLayout;
  ends->addWidget(label(QStringLiteral("Label4"), this));
  QLabel* heading = label(QStringLiteral("Label3"), this);
  heading->setAlignment(Qt::AlignCenter);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  ends->addWidget(heading, 1);
  QLabel* fast = label(QStringLiteral("Label6"), this);
  fast->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  ends->addWidget(fast);
  top->addLayout(ends);

  auto* bars = new QGridLayout;
  min_bar_ = new QScrollBar(Qt::Horizontal, this);
  min_bar_->setObjectName(QStringLiteral("scrminba"));
  max_bar_ = new QScrollBar(Qt::Horizontal, this);
  max_bar_->setObjectName(QStringLiteral("scrmaxba"));
  for (QScrollBar* b : {min_bar_, max_bar_}) {
    // Clicking the trough moves a bar by 10.
    b->setPageStep(10);
    b->setFocusPolicy(Qt::StrongFocus);
  }
  bars->addWidget(min_bar_, 0, 0, 1, 2);
  bars->addWidget(max_bar_, 0, 3, 1, 2);
  // Column 2 stays empty as a gap between the two bars and their boxes.
  bars->setColumnMinimumWidth(2, 16);
  bars->addWidget(label(QStringLiteral("Label10"), this), 1, 0);
  bars->addWidget(make_box(SetupBox::ba_min, QStringLiteral("000.00"), this), 1, 1, Qt::AlignRight);
  bars->addWidget(label(QStringLiteral("Label11"), this), 1, 3);
  bars->addWidget(make_box(SetupBox::ba_max, QStringLiteral("000.00"), this), 1, 4, Qt::AlignRight);
  top->addLayout(bars);

  auto* frame = new QGroupBox(this);
  frame->setObjectName(QStringLiteral("Frame1"));
  modes_frame_ = frame;
  auto* grid = new QGridLayout(frame);
  modes_grid_ = grid;
  auto* group = new QButtonGroup(this);
  // Button id equals the search mode, so the group's id goes to form_ without lookup; kModeRows
  // only sets the grid row.
  for (int mode = 0; mode < 9; ++mode) {
    auto* button = new QRadioButton(frame);
    button->setObjectName(QStringLiteral("searchwhat%1").arg(mode));
    // The text stands left of the button, next to the values it reads.
    button->setLayoutDirection(Qt::RightToLeft);
    group->addButton(button, mode);
    grid->addWidget(button, kModeRows[mode], 0);
    modes_[static_cast<std::size_t>(mode)] = button;
  }
  // idToggled fires for the button going off too; only the one coming on is passed on, and none
  // while opening.
  connect(group, &QButtonGroup::idToggled, this, [this](int mode, bool on) {
    if (on && !opening_) form_.choose_search_mode(mode);
  });
  grid->addWidget(label(QStringLiteral("zulp_nam1"), frame), 0, 1, Qt::AlignCenter);
  metric_unit_ = label(QStringLiteral("zulp_nam0"), frame);
  grid->addWidget(metric_unit_, 0, 2, Qt::AlignCenter);
  grid->addWidget(make_box(SetupBox::pressure_psi, QStringLiteral("0000000"), frame), 1, 1);
  grid->addWidget(make_box(SetupBox::pressure_metric, QStringLiteral("00000.00"), frame), 1, 2);
  // Each percentage box gets a label to its right named lblpc plus its row.
  const auto percent = [&](SetupBox which, int row, QWidget* parent, QGridLayout* into, int column) {
    into->addWidget(make_box(which, QStringLiteral("0000"), parent), row, column);
    into->addWidget(label(QStringLiteral("lblpc%1").arg(row), parent), row, column + 1, Qt::AlignLeft);
  };
  percent(SetupBox::load_ratio, 2, frame, grid, 1);
  grid->addWidget(label(QStringLiteral("mvel0"), frame), 3, 1, Qt::AlignCenter | Qt::AlignBottom);
  grid->addWidget(label(QStringLiteral("mvel1"), frame), 3, 2, Qt::AlignCenter | Qt::AlignBottom);
  grid->addWidget(make_box(SetupBox::velocity_fps, QStringLiteral("000000"), frame), 4, 1);
  grid->addWidget(make_box(SetupBox::velocity_mps, QStringLiteral("000000"), frame), 4, 2);
  percent(SetupBox::case_fill, 5, frame, grid, 1);
  percent(SetupBox::low_pressure, 6, frame, grid, 1);

  auto* minimum = new QGroupBox(frame);
  minimum->setObjectName(QStringLiteral("Frame2"));
  minimum_frame_ = minimum;
  auto* minimum_row = new QGridLayout(minimum);
  percent(SetupBox::min_load_ratio, 0, minimum, minimum_row, 0);
  minimum_row->setColumnStretch(2, 1);
  // The minimum frame spans rows 7 and 8, beside two rules.
  grid->addWidget(minimum, 7, 1, 2, 3);

  cancel_ = new QPushButton(frame);
  cancel_->setObjectName(QStringLiteral("cancelp"));
  // Not auto-default, so Enter presses OK rather than a focused Cancel.
  cancel_->setAutoDefault(false);
  ok_ = new QPushButton(frame);
  ok_->setObjectName(QStringLiteral("okproptab"));
  ok_->setDefault(true);
  grid->addWidget(cancel_, 9, 1);
  grid->addWidget(ok_, 9, 2, 1, 2);
  grid->setColumnStretch(0, 1);
  top->addWidget(frame);

  static const char* const kModeTips[9] = {"onlyp", "onlylr", "bothlp", "pmdiff", "onlymv",
                                           "btime", "ptime",  "hvfill", "bway"};
  for (int mode = 0; mode < 9; ++mode) set_tip_key(modes_[static_cast<std::size_t>(mode)], kModeTips[mode]);
  const std::pair<SetupBox, const char*> box_tips[] = {
      {SetupBox::pressure_metric, "sgpres"}, {SetupBox::pressure_psi, "sgpres"}, {SetupBox::velocity_fps, "smvel"},
      {SetupBox::velocity_mps, "smvel"},     {SetupBox::load_ratio, "slrat"},    {SetupBox::min_load_ratio, "minratio"},
      {SetupBox::case_fill, "scclrat"},      {SetupBox::low_pressure, "spdiff"}, {SetupBox::ba_min, "bamin"},
      {SetupBox::ba_max, "bamax"}};
  for (const auto& [which, key] : box_tips) set_tip_key(boxes_[static_cast<std::size_t>(which)], key);
  const std::pair<QWidget*, const char*> tips[] = {
      {min_bar_, "bamin"}, {max_bar_, "bamax"}, {cancel_, "cancel"}, {ok_, "usecom"}};
  for (const auto& [widget, key] : tips) set_tip_key(widget, key);

  // Goes through the reject override, so form_ hears of the cancel; Escape takes the same path.
  connect(cancel_, &QPushButton::clicked, this, &PowderTableSetupDialog::reject);
  connect(ok_, &QPushButton::clicked, this, &PowderTableSetupDialog::press_ok);
  // Each bar tells bar_changed which one moved.
  connect(min_bar_, &QScrollBar::valueChanged, this, [this](int v) { bar_changed(false, v); });
  connect(max_bar_, &QScrollBar::valueChanged, this, [this](int v) { bar_changed(true, v); });
}

// Sizes that depend on the texts of the language file.
void PowderTableSetupDialog::fit_to_texts() {
  // The minimum loading ratio's frame stands beside two rules; each row
  // takes half of its height, which the grid does not share out by itself.
  const int half = (minimum_frame_->minimumSizeHint().height() + 1) / 2;
  modes_grid_->setRowMinimumHeight(7, half);
  modes_grid_->setRowMinimumHeight(8, half);
  // The explanation wraps within the width the rest of the dialog needs.
  explanation_->setFixedWidth(modes_frame_->sizeHint().width());
}

void PowderTableSetupDialog::set_texts() {
  apply_window_texts(*this, read_window_texts("FormPsel", state_.texts, state_.engine.program_title));
}

void PowderTableSetupDialog::wire_boxes() {
  EngineState& engine = state_.engine;
  // The two boxes of a pair show one value in two units, converted by the factor.
  const auto pair = [&](SetupBox first, SetupBox second, const TwinConversion& conversion) {
    TwinBoxes::Options o;
    o.factor = conversion.factor;
    o.first.mask = conversion.first_mask;
    o.second.mask = conversion.second_mask;
    o.rule = TwinBoxes::Rule::shared_handler;
    auto* twins = new TwinBoxes(engine, box(first), box(second), o, this);
    // Whichever box was typed into, the first box holds the target.
    twins->store = [this, first](double) {
      // Only the first box's text is passed, so form_ always gets the target in the first box's
      // unit.
      if (!opening_) form_.box_changed(first, box(first)->text().toStdString());
    };
    for (SetupBox b : {first, second}) {
      NumericBox* nb = box(b);
      // Leaving either box rechecks it against the entry range without showing the limits.
      connect(nb, &NumericBox::left, this, [nb] { nb->check_entry_range(false); });
    }
  };
  pair(SetupBox::pressure_metric, SetupBox::pressure_psi,
       target_pressure_twin(engine.units.pressure_unit_factor, engine.units.pressure_format));
  pair(SetupBox::velocity_fps, SetupBox::velocity_mps, target_velocity_twin());

  for (SetupBox which : {SetupBox::load_ratio, SetupBox::min_load_ratio, SetupBox::case_fill, SetupBox::low_pressure}) {
    NumericBox* b = box(which);
    // Boxes filled by code during opening are skipped. Low pressure is forwarded but never
    // range-checked while typing; the others are checked only while focused, so a text set from
    // elsewhere is not judged.
    connect(b, &QLineEdit::textChanged, this, [this, which, b, &engine] {
      if (opening_) return;
      form_.box_changed(which, b->text().toStdString());
      if (which == SetupBox::low_pressure || !b->hasFocus()) return;
      const EntryLimits limits = form_.typing_limits(which);
      engine.entry_range_min = limits.min;
      engine.entry_range_max = limits.max;
      b->check_entry_range(false);
    });
    connect(b, &NumericBox::entered, this, [this, which, b] { form_.box_entered(which, b->text().toStdString()); });
    connect(b, &NumericBox::left, this, [this, which, b] {
      // form_ may return a rewritten text for the box, which replaces what was typed.
      if (const auto rewritten = form_.box_left(which, b->text().toStdString())) b->setText(qs(*rewritten));
      if (which != SetupBox::low_pressure) b->check_entry_range(false);
    });
  }

  for (SetupBox which : {SetupBox::ba_min, SetupBox::ba_max}) {
    NumericBox* b = box(which);
    QScrollBar* its_bar = bar(which == SetupBox::ba_max);
    connect(b, &QLineEdit::textChanged, this, [this, which, b, its_bar, &engine] {
      // Only typing into a focused box moves the bar; typing_rate_ tells bar_changed the move came
      // from a box.
      if (opening_ || !b->hasFocus()) return;
      if (const auto value = form_.ba_typed(which, b->text().toStdString())) {
        typing_rate_ = true;
        its_bar->setValue(*value);
        typing_rate_ = false;
      }
      // Against the limits as the typed rate left them: it may have moved the other end's.
      const EntryLimits limits = form_.focus_limits(which);
      engine.entry_range_min = limits.min;
      engine.entry_range_max = limits.max;
      b->check_entry_range(false);
    });
  }
}

void PowderTableSetupDialog::show_opening() {
  EngineState& engine = state_.engine;
  opening_ = true;
  // Wide limits, so that no box turns red while it is filled.
  engine.entry_range_min = -1000000.0f;
  engine.entry_range_max = 1000000.0f;
  const SetupOpening o = form_.open();
  for (int i = 0; i < kSetupBoxCount; ++i) {
    boxes_[static_cast<std::size_t>(i)]->setText(qs(o.texts[static_cast<std::size_t>(i)]));
  }
  for (auto [b, values] : {std::pair{min_bar_, o.min_bar}, std::pair{max_bar_, o.max_bar}}) {
    // The range is set before the value, so a value outside the old range is not clamped.
    b->setRange(values.minimum, values.maximum);
    b->setValue(values.value);
  }
  metric_unit_->setText(qs(o.pressure_unit_name));
  // A mode outside 0–8 leaves no rule checked.
  if (o.search_mode >= 0 && o.search_mode < 9) modes_[static_cast<std::size_t>(o.search_mode)]->setChecked(true);
  opening_ = false;
}

void PowderTableSetupDialog::bar_changed(bool max_bar, int value) {
  if (opening_) return;
  QScrollBar* moved = bar(max_bar);
  QScrollBar* other = bar(!max_bar);
  // The user moves this bar (click, key or drag), not a box or the other bar.
  const BarMover mover = typing_rate_                                     ? BarMover::box
                         : moved->hasFocus() || moved->isSliderDown() ? BarMover::user
                                                                       : BarMover::other_bar;
  const BarMove move = form_.bar_moved(max_bar, value, other->value(), mover);
  // Setting the other bar re-enters bar_changed through valueChanged. That bar has no focus and no
  // press, so the second call counts as other_bar.
  if (move.other_bar_value) other->setValue(*move.other_bar_value);
  if (!move.rewrite_boxes) return;
  EngineState& engine = state_.engine;
  const EntryLimits limits = form_.focus_limits(SetupBox::ba_min);
  engine.entry_range_min = limits.min;
  engine.entry_range_max = limits.max;
  box(SetupBox::ba_max)->setText(qs(form_.ba_text(true)));
  box(SetupBox::ba_min)->setText(qs(form_.ba_text(false)));
}

void PowderTableSetupDialog::press_ok() {
  // form_ decides whether the dialog closes; if not, it may give a message and the box to focus.
  const SetupOkOutcome outcome = form_.ok(captions(), state_.texts);
  if (outcome.close) {
    accept();
    return;
  }
  // Why it stays open first; then the box, which shows its limits on being entered.
  if (outcome.refusal) notifier_.message(*outcome.refusal);
  if (!outcome.focus) return;
  NumericBox* refused = box(*outcome.focus);
  // Focusing an already focused box would not count as entering it again, so its limits are shown
  // directly.
  if (refused->hasFocus()) {
    // OK pressed without leaving the box (by its key): entered again, it shows its limits.
    const EntryLimits limits = refused->range();
    state_.engine.entry_range_min = limits.min;
    state_.engine.entry_range_max = limits.max;
    refused->check_entry_range(true);
  } else {
    refused->setFocus(Qt::OtherFocusReason);
  }
}

// The boxes as the window names them: the two rates by their labels, the
// values by the frame's question and the rule that reads them.
SetupCaptions PowderTableSetupDialog::captions() const {
  const auto text = [this](const char* name) {
    const auto* w = findChild<QWidget*>(QString::fromLatin1(name));
    QString t;
    if (const auto* l = qobject_cast<const QLabel*>(w)) t = l->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) t = b->text();
    if (const auto* g = qobject_cast<const QGroupBox*>(w)) t = g->title();
    return t.remove(QLatin1Char('&')).trimmed().toStdString();
  };
  const std::string question = text("Frame1");
  const auto rule = [&](const char* name) { return question.empty() ? text(name) : question + " " + text(name); };
  SetupCaptions c;
  const auto set = [&c](SetupBox b, std::string caption) { c[static_cast<std::size_t>(b)] = std::move(caption); };
  set(SetupBox::ba_min, text("Label10"));
  set(SetupBox::ba_max, text("Label11"));
  set(SetupBox::pressure_metric, rule("searchwhat0"));
  set(SetupBox::pressure_psi, rule("searchwhat0"));
  set(SetupBox::load_ratio, rule("searchwhat1"));
  set(SetupBox::low_pressure, rule("searchwhat3"));
  set(SetupBox::velocity_fps, rule("searchwhat4"));
  set(SetupBox::velocity_mps, rule("searchwhat4"));
  set(SetupBox::case_fill, rule("searchwhat7"));
  set(SetupBox::min_load_ratio, text("Frame2"));
  return c;
}

void PowderTableSetupDialog::reject() {
  // form_ is told first, so it can undo the edits before the dialog closes.
  form_.cancel();
  QDialog::reject();
}

}  // namespace dravenhol
