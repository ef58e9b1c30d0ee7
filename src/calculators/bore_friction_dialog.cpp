/*
 * Builds the bore-friction window around BoreFrictionForm: a read-only note, a metric and a psi
 * NumericBox, on/off radio buttons and an OK button. Each user edit of a box goes to the form,
 * which stores the pressure and returns the other box's text; the radio buttons switch the
 * simulation at once. OK asks the form to accept and otherwise sends the user back to the metric
 * box, while reject() cancels through the form before closing.
 */
#include "calculators/bore_friction_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/number_kinds.h"
#include "calculators/calculator_dialog_widget.h"
#include "engine/engine_state.h"
#include "program/program_state.h"
#include "widgets/notifier_widget.h"
#include "widgets/unit_box_widget.h"

namespace dravenhol {

BoreFrictionDialog::BoreFrictionDialog(ProgramState& state, Notifier& notifier, const QFont& font, QWidget* parent)
    : QDialog(parent), state_(state), form_(state.engine, notifier) {
  set_up_calculator_dialog(*this, QStringLiteral("FormBorefrict"), font, false);
  build();
  finish_calculator_dialog(*this, state_);
  (state_.engine.load.bore_friction_on ? on_ : off_)->setChecked(true);
  const FrictionBoxTexts texts = form_.open();
  metric_->setText(qs(texts.metric));
  psi_->setText(qs(texts.psi));
  // The metric box takes the first focus because the stored pressure is always read from it.
  metric_->setFocus(Qt::OtherFocusReason);
}

void BoreFrictionDialog::build() {
  auto* top = new QVBoxLayout(this);
  top->setSizeConstraint(QLayout::SetFixedSize);
  auto* note = new QPlainTextEdit(this);
  note->setObjectName(QStringLiteral("label2"));
  note->setReadOnly(true);
  note->setFrameShape(QFrame::NoFrame);
  note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  note->setFocusPolicy(Qt::NoFocus);
  note->viewport()->setCursor(Qt::ArrowCursor);
  // Six lines plus 8 pixels high and 52 average characters wide; with no focus and an arrow cursor
  // the note does not behave as an input.
  note->setFixedSize(note->fontMetrics().averageCharWidth() * 52, note->fontMetrics().lineSpacing() * 6 + 8);
  note->setBackgroundRole(QPalette::Window);
  top->addWidget(note);

  auto* caption = new QLabel(this);
  caption->setObjectName(QStringLiteral("Label1"));
  top->addWidget(caption);
  auto* boxes = new QGridLayout;
  const DisplayUnits& units = state_.engine.units;
  // Each box takes its limits from friction_box_limits and its number kind from the same unit, so
  // the psi box is whole psi and the metric box follows MPa or bar.
  const auto add_box = [&](FrictionBox which, const char* name, const char* unit_name, const QString& unit, int column) {
    auto* b = new NumericBox(state_.engine, QString::fromLatin1(name), this);
    b->set_widest_text(QStringLiteral("00000.000"));
    b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const EntryLimits limits = friction_box_limits(which, units);
    b->set_range(limits.min, limits.max);
    b->set_number_kind(which == FrictionBox::psi ? NumberKind::pressure_psi
                                                 : pressure_kind(false, units.pressure_unit_factor));
    auto* l = new QLabel(unit, this);
    l->setObjectName(QString::fromLatin1(unit_name));
    boxes->addWidget(b, 0, column);
    boxes->addWidget(l, 0, column + 1);
    // textEdited is emitted for user edits only, not for setText, so writing the other box here
    // does not lead back into typed().
    connect(b, &QLineEdit::textEdited, this, [this, which, b] {
      NumericBox* other = box(which == FrictionBox::metric ? FrictionBox::psi : FrictionBox::metric);
      other->setText(qs(form_.typed(which, b->text().toStdString(), other->text().toStdString())));
      b->check_entry_range(false);
      // The other box takes the edited box's colour, so both show the same range state.
      other->set_text_color(b->text_color());
    });
    return b;
  };
  metric_ = add_box(FrictionBox::metric, "sugg_P0", "zulp_nam0", qs(units.pressure_unit_name), 0);
  psi_ = add_box(FrictionBox::psi, "sugg_P1", "zulp_nam1", QString(), 2);
  top->addLayout(boxes);

  auto* frame = new QGroupBox(this);
  frame->setObjectName(QStringLiteral("Frame1"));
  auto* options = new QHBoxLayout(frame);
  on_ = new QRadioButton(frame);
  on_->setObjectName(QStringLiteral("frictiononoff1"));
  off_ = new QRadioButton(frame);
  off_->setObjectName(QStringLiteral("frictiononoff0"));
  options->addWidget(on_);
  options->addWidget(off_);
  top->addWidget(frame);
  // Radio buttons in one frame are exclusive, so on_'s toggled signal fires for either choice and
  // alone carries the state.
  connect(on_, &QRadioButton::toggled, this, [this](bool on) { form_.switch_on(on); });

  ok_ = new QPushButton(this);
  ok_->setObjectName(QStringLiteral("okfriction"));
  ok_->setDefault(true);
  top->addWidget(ok_, 0, Qt::AlignHCenter);
  connect(ok_, &QPushButton::clicked, this, &BoreFrictionDialog::press_ok);
}

void BoreFrictionDialog::press_ok() {
  if (form_.accept()) {
    accept();
    return;
  }
  // The metric box's own focus reaction flags the value: red, beep, limits.
  if (metric_->hasFocus()) {
    // A box that already has the focus gets no new focus event, so the range check is asked for
    // directly.
    metric_->check_entry_range(true);
  } else {
    metric_->setFocus(Qt::OtherFocusReason);
  }
}

void BoreFrictionDialog::reject() {
  // The form restores the load's values and the results' validity before the window closes.
  form_.cancel();
  QDialog::reject();
}

}  // namespace dravenhol
