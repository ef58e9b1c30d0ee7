/*
 * Builds and drives the reference table group box: twelve numeric box pairs and a comment. Its
 * save and load buttons pass the typed texts, and a context over the program state, to
 * save_reference_table and load_reference_table. The unit the pressure boxes were filled in
 * (shown_in_psi_, shown_units_) is kept apart from the program's current unit, so typed pressures
 * are read and converted in the unit they were typed in. After a save or a load the boxes are
 * refilled from the program's current curve, and the owner is told through show_hint, hint_done
 * and curve_changed.
 */
#include "editors/reference_table_widget.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "base/format.h"
#include "base/number_kinds.h"
#include "program/program_state.h"
#include "widgets/notifier_widget.h"
#include "widgets/tooltip_widget.h"
#include "widgets/unit_box_widget.h"

namespace dravenhol {

namespace {

// An empty label with an object name by which it can be found; design_text is only its starting
// text.
QLabel* named_label(QWidget* parent, const char* name, const QString& design_text = {}) {
  auto* l = new QLabel(design_text, parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

}  // namespace

ReferenceTableWidget::ReferenceTableWidget(ProgramState& state, Notifier& notifier, FileDialogWindow file_dialog,
                                           QWidget* parent)
    : QGroupBox(parent), state_(state), notifier_(notifier), file_dialog_(std::move(file_dialog)) {
  setObjectName(QStringLiteral("zeitdruck_rah"));
  auto* grid = new QGridLayout(this);
  grid->setSpacing(2);
  grid->addWidget(named_label(this, "zeich4"), 0, 0);
  grid->addWidget(named_label(this, "zeich3"), 0, 1, Qt::AlignHCenter);
  grid->addWidget(named_label(this, "zeichn2"), 0, 2, Qt::AlignHCenter);
  grid->addWidget(named_label(this, "lblrefzeit"), 1, 1, Qt::AlignHCenter);
  pressure_unit_ = named_label(this, "lblRefPress");
  grid->addWidget(pressure_unit_, 1, 2, Qt::AlignHCenter);
  // Row 0 holds the captions and row 1 the unit labels, so point i sits on grid row i + 1 with its
  // number in column 0. The arrays are indexed 1..12 and index 0 stays null.
  for (int i = 1; i <= kReferencePoints; ++i) {
    const auto at = static_cast<std::size_t>(i);
    grid->addWidget(new QLabel(QString::number(i), this), i + 1, 0, Qt::AlignRight);
    times_[at] = new_box(QStringLiteral("zeit%1").arg(i), "reftim", true);
    pressures_[at] = new_box(QStringLiteral("druck%1").arg(i), "refpres", false);
    grid->addWidget(times_[at], i + 1, 1);
    grid->addWidget(pressures_[at], i + 1, 2);
  }
  // Point 1 is the time origin: shown, never typed or checked.
  times_[1]->setEnabled(false);
  times_[1]->setText(qs(format_kind(0.0, NumberKind::time_ms)));

  grid->addWidget(named_label(this, "lblRefKomment"), 0, 3);
  comment_ = new QPlainTextEdit(this);
  comment_->setObjectName(QStringLiteral("lab"));
  comment_->setTabChangesFocus(true);
  set_tip_key(comment_, "rfprscom");
  // The comment spans rows 1 to 7 of column 3, the info text rows 8 to 10, and the buttons rows 12
  // and 13.
  grid->addWidget(comment_, 1, 3, 7, 1);
  QLabel* info = named_label(this, "lblRefInfo");
  info->setWordWrap(true);
  grid->addWidget(info, 8, 3, 3, 1, Qt::AlignTop);
  auto* load_button = new QPushButton(this);
  load_button->setObjectName(QStringLiteral("DZ_load"));
  set_tip_key(load_button, "reflod");
  auto* save_button = new QPushButton(this);
  save_button->setObjectName(QStringLiteral("DZ_ok"));
  set_tip_key(save_button, "refsav");
  grid->addWidget(load_button, 12, 3);
  grid->addWidget(save_button, 13, 3);
  grid->setColumnStretch(3, 1);
  // Row 14 (12 points + 2), below the last point, takes the spare height so the table stays at the
  // top.
  grid->setRowStretch(kReferencePoints + 2, 1);
  connect(save_button, &QPushButton::clicked, this, [this] { save(); });
  connect(load_button, &QPushButton::clicked, this, [this] { load(); });
}

NumericBox* ReferenceTableWidget::new_box(const QString& name, const char* tip, bool time) {
  auto* b = new NumericBox(state_.engine, name, this);
  b->set_widest_text(time ? QStringLiteral("000.000000") : QStringLiteral("0000000"));
  b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  set_tip_key(b, tip);
  b->beep = [this] { notifier_.beep(); };
  // Entering checks against the entering limits (the box's own range);
  // typing and leaving against the typing limits.
  b->set_shown_mask(time ? std::string(number_mask(NumberKind::time_ms)) : std::string("0"));
  b->set_range_source([time] { return time ? reference_time_limits() : reference_pressure_entering_limits(); });
  // Only enabled boxes are checked, so the fixed time of point 1 is never judged.
  connect(b, &QLineEdit::textChanged, this, [this, b, time] {
    if (b->isEnabled()) check_typed(b, time);
  });
  connect(b, &NumericBox::left, this, [this, b, time] {
    if (!b->isEnabled()) return;
    // A measured pressure is whole in every unit.
    const QString shown = qs(time ? format_kind(b->number(), NumberKind::time_ms) : format_number(b->number(), "0"));
    // The text is rewritten only when it differs, so an unchanged text sends no change signal. A
    // rewrite fires textChanged, which checks the box once before the explicit check below.
    if (b->text() != shown) b->setText(shown);
    check_typed(b, time);
    b->hide_range_hint();
  });
  return b;
}

// Range checks go through the engine state: the limits are written into entry_range_min and
// entry_range_max, then the box checks against them, so these fields hold the limits of whichever
// box was checked last. Pressure limits scale with the unit the boxes were filled in: factor 1
// gives 1..10000, factor 10 gives 1..100000.
void ReferenceTableWidget::check_typed(NumericBox* box, bool time) {
  const EntryLimits limits =
      time ? reference_time_limits() : reference_pressure_typing_limits(shown_units_.pressure_unit_factor);
  state_.engine.entry_range_min = limits.min;
  state_.engine.entry_range_max = limits.max;
  box->check_entry_range(false);
}

void ReferenceTableWidget::take_program_unit() {
  shown_in_psi_ = state_.engine.pressure_in_psi;
  shown_units_ = state_.engine.units;
  // Callers must refill or convert the pressure texts together with this, or the label and the
  // texts disagree.
  pressure_unit_->setText(shown_in_psi_ ? QStringLiteral("psi") : qs(shown_units_.pressure_unit_name));
}

void ReferenceTableWidget::show_current_curve() {
  // The unit is taken first so that the texts below are formatted in it.
  take_program_unit();
  const ReferenceCurve& curve = state_.reference_curve;
  for (int i = 1; i <= kReferencePoints; ++i) {
    const ReferencePointTexts point = reference_point_texts(curve, i, shown_in_psi_, shown_units_);
    times_[static_cast<std::size_t>(i)]->setText(qs(point.time));
    pressures_[static_cast<std::size_t>(i)]->setText(qs(point.pressure));
  }
  // The blocker keeps setPlainText from sending a change signal. Stored comments have CRLF line
  // breaks and the edit box has LF.
  const QSignalBlocker quiet(comment_);
  comment_->setPlainText(qs(curve.reference_curve_comment).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  // A text put in by code without a change signal (a curve just read) keeps
  // the colour of the value it replaced: each box is judged by its own value.
  for (int i = 1; i <= kReferencePoints; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (times_[at]->isEnabled()) check_typed(times_[at], true);
    check_typed(pressures_[at], false);
  }
}

void ReferenceTableWidget::follow_pressure_unit() {
  const EngineState& s = state_.engine;
  // Nothing is done when the psi flag, the factor and the name all match the shown unit.
  if (s.pressure_in_psi == shown_in_psi_ && s.units.pressure_unit_factor == shown_units_.pressure_unit_factor &&
      s.units.pressure_unit_name == shown_units_.pressure_unit_name) {
    return;
  }
  // Each typed pressure is reread in the old unit and written in the new one, by way of MPa, and
  // empty boxes stay empty. take_program_unit runs only after the loop, because the conversion
  // reads the old unit from shown_in_psi_ and shown_units_.
  for (int i = 1; i <= kReferencePoints; ++i) {
    NumericBox* box = pressures_[static_cast<std::size_t>(i)];
    box->setText(qs(typed_pressure_in_unit(box->text().toStdString(), shown_in_psi_, shown_units_, s.pressure_in_psi,
                                           s.units)));
  }
  take_program_unit();
}

ReferenceTableTexts ReferenceTableWidget::typed() const {
  ReferenceTableTexts texts;
  for (int i = 1; i <= kReferencePoints; ++i) {
    const auto at = static_cast<std::size_t>(i);
    texts.times[at] = times_[at]->text().toStdString();
    texts.pressures[at] = pressures_[at]->text().toStdString();
  }
  // Line breaks go back to CRLF, the reverse of show_current_curve.
  texts.comment = comment_->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toStdString();
  return texts;
}

// The context holds references to the program's curve, item and files, so save and load change
// them in place. Its unit is the shown one, the one the pressures were typed in.
ReferenceTableContext ReferenceTableWidget::context() {
  return ReferenceTableContext{state_.reference_curve, state_.reference_curve_item, state_.files, shown_in_psi_,
                               shown_units_};
}

FileDialogContext ReferenceTableWidget::dialog() {
  return program_file_dialog(state_, notifier_, file_dialog_);
}

ReferenceSaveResult ReferenceTableWidget::save() {
  ReferenceTableContext c = context();
  FileDialogContext d = dialog();
  const ReferenceSaveResult result = save_reference_table(typed(), c, d);
  // A refused table keeps the user's edits in the boxes and only shows the hint.
  if (result.outcome == ReferenceSaveOutcome::refused) {
    if (show_hint) show_hint(result.hint_text);
    return result;
  }
  // Saved or not, the boxes show the current curve (cancelled: the edits are dropped).
  show_current_curve();
  if (hint_done) hint_done();
  // Only a saved curve is a new current one. A cancelled or failed save refills the boxes but
  // leaves the curve as it was. Each callback is called only when it is set.
  if (result.outcome == ReferenceSaveOutcome::saved && curve_changed) curve_changed();
  return result;
}

bool ReferenceTableWidget::load() {
  ReferenceTableContext c = context();
  FileDialogContext d = dialog();
  // A cancelled or refused load leaves the boxes as typed and calls no callback.
  if (!load_reference_table(c, d)) return false;
  show_current_curve();
  if (hint_done) hint_done();
  if (curve_changed) curve_changed();
  return true;
}

}  // namespace dravenhol
