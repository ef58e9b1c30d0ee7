/*
 * Shows a modal dialog where one click of the sight is edited as MOA, inches or centimetres, with
 * two radio buttons for the distance unit. The SightAdjustmentForm member does the arithmetic:
 * open fills the boxes, typed gives the texts after an edit, distance_chosen gives them after a
 * unit change, and accept gives the caption that lets OK close. The dialog writes back only the
 * texts it is handed, copies the typed box's range colour to all three boxes, and sends Enter,
 * Escape and Alt+F4 through its own handlers.
 */
#include "input/sight_adjustment_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include "engine/engine_state.h"
#include "program/program_state.h"
#include "widgets/fixed_dialog_widget.h"
#include "widgets/notifier_widget.h"
#include "widgets/unit_box_widget.h"
#include "widgets/window_texts_widget.h"

namespace dravenhol {

SightAdjustmentDialog::SightAdjustmentDialog(ProgramState& state, Notifier& notifier, const QFont& font,
                                             QWidget* parent)
    : QDialog(parent), state_(state), form_(state.engine, notifier) {
  setObjectName(QStringLiteral("FormMOA"));
  setModal(true);
  make_fixed_dialog(*this);
  setFont(font);
  build();
  show_window_texts(*this, "FormMOA", state_);
  // Filling the boxes shows no range error.
  state_.engine.entry_range_min = -1e8f;
  state_.engine.entry_range_max = 1e8f;
  {
    // The stored unit shown, not chosen.
    const QSignalBlocker quiet(state_.engine.load.sight_distance_metric ? metre_ : yard_);
    (state_.engine.load.sight_distance_metric ? metre_ : yard_)->setChecked(true);
  }
  // The boxes are filled from form_.open() only after the unit button is set under the signal
  // blocker, so distance_chosen is not called while the dialog opens.
  show_texts(form_.open());
  // Only widgets that exist now get the filter, so this has to come after build(); a key pressed
  // in any box then reaches eventFilter first.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  moa_->setFocus(Qt::OtherFocusReason);
  // Opened over the weapon dialog, it keeps itself in front, but lets a tip
  // that is showing stay on top.
  auto* front = new QTimer(this);
  // The timer is a child of the dialog, so it stops when the dialog is destroyed.
  front->setInterval(1000);
  connect(front, &QTimer::timeout, this, [this] {
    if (!QToolTip::isVisible()) raise();
  });
  front->start();
}

NumericBox* SightAdjustmentDialog::box(SightBox which) const {
  switch (which) {
    case SightBox::inches:
      return inches_;
    case SightBox::cm:
      return cm_;
    default:
      return moa_;
  }
}

void SightAdjustmentDialog::build() {
  auto* top = new QVBoxLayout(this);
  top->setSizeConstraint(QLayout::SetFixedSize);

  auto* frame = new QGroupBox(this);
  frame->setObjectName(QStringLiteral("Frame1"));
  auto* grid = new QGridLayout(frame);
  metre_ = new QRadioButton(frame);
  metre_->setObjectName(QStringLiteral("moa_dist0"));
  yard_ = new QRadioButton(frame);
  yard_->setObjectName(QStringLiteral("moa_dist1"));
  grid->addWidget(metre_, 0, 0, 1, 2);
  grid->addWidget(yard_, 1, 0, 1, 2);

  // Each box takes its range and number kind from the SightBox it stands for; its label starts
  // with the text passed in, which is empty for all three here.
  const auto add_box = [&](SightBox which, const char* name, const char* label_name, const QString& unit, int row) {
    auto* b = new NumericBox(state_.engine, QString::fromLatin1(name), frame);
    b->set_widest_text(QStringLiteral("00.00000"));
    b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const EntryLimits limits = sight_box_limits(which);
    b->set_range(limits.min, limits.max);
    b->set_number_kind(sight_box_kind(which));
    auto* l = new QLabel(unit, frame);
    l->setObjectName(QString::fromLatin1(label_name));
    l->setTextFormat(Qt::PlainText);
    grid->addWidget(b, row, 0);
    grid->addWidget(l, row, 1);
    // textEdited fires only for user edits and not for setText, so the texts that show_texts
    // writes into the other boxes do not call typed again.
    connect(b, &QLineEdit::textEdited, this, [this, which] { typed(which); });
    return b;
  };
  inches_ = add_box(SightBox::inches, "klick_in", "Label4", QString(), 2);
  cm_ = add_box(SightBox::cm, "klick_cm", "Label3", QString(), 3);
  moa_ = add_box(SightBox::moa, "klick_moa", "Label1", QString(), 4);
  top->addWidget(frame);

  ok_ = new QPushButton(this);
  ok_->setObjectName(QStringLiteral("konusok"));
  // Not an auto-default button, because Enter is taken by eventFilter, which only moves the focus
  // to OK.
  ok_->setAutoDefault(false);
  top->addWidget(ok_, 0, Qt::AlignHCenter);
  connect(ok_, &QPushButton::clicked, this, [this] { press_ok(); });

  for (QRadioButton* button : {metre_, yard_}) {
    const bool metric = button == metre_;
    // The unit follows the buttons' state, however it was changed (a click, a key, a screen reader).
    connect(button, &QRadioButton::toggled, this, [this, metric](bool on) {
      if (on) show_texts(form_.distance_chosen(metric));
    });
  }
}

void SightAdjustmentDialog::show_texts(const SightBoxTexts& texts) {
  // A box whose optional text is empty keeps the text it has.
  const std::pair<NumericBox*, const std::optional<std::string>*> writes[] = {
      {inches_, &texts.inches}, {cm_, &texts.cm}, {moa_, &texts.moa}};
  for (const auto& [b, text] : writes) {
    if (*text) b->setText(qs(**text));
  }
}

void SightAdjustmentDialog::typed(SightBox which) {
  NumericBox* typed_box = box(which);
  // The form gets the raw text of the box the user edited and returns the texts to show.
  show_texts(form_.typed(which, typed_box->text().toStdString()));
  // The typed box's range decides the colour of all three.
  typed_box->check_entry_range(false);
  for (NumericBox* b : {inches_, cm_, moa_}) b->set_text_color(typed_box->text_color());
}

void SightAdjustmentDialog::press_ok() {
  // With no caption from accept the dialog stays open; otherwise the caption is kept for
  // accepted_caption and the dialog closes with Accepted.
  if (const auto caption = form_.accept(state_.texts)) {
    caption_ = *caption;
    accept();
  }
}

// Escape answers the OK button: there is no cancel, the edits are already in the load.
void SightAdjustmentDialog::reject() { press_ok(); }

void SightAdjustmentDialog::closeEvent(QCloseEvent* event) {
  // Alt+F4 closes without the check; the values already written stay.
  event->accept();
  // done() does not go through reject(), so closing this way skips the check that press_ok makes.
  done(QDialog::Rejected);
}

bool SightAdjustmentDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter with no modifier only moves the focus to OK and is consumed, so OK must still be
    // pressed to close; with Shift or Ctrl held the key passes on.
    if (enter && key->modifiers() == Qt::NoModifier) {
      ok_->setFocus(Qt::TabFocusReason);
      return true;
    }
    if (key->key() == Qt::Key_F4 && key->modifiers() == Qt::AltModifier) {
      // Closes as Rejected straight away, without the check that press_ok makes.
      done(QDialog::Rejected);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace dravenhol
