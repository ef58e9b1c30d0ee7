#include "editors/thermochemical_widget.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <functional>

#include "base/format.h"
#include "program/program_state.h"
#include "widgets/notifier_widget.h"
#include "widgets/tooltip_widget.h"
#include "widgets/unit_box_widget.h"

namespace dravenhol {
namespace {

// The caption labels, named for their keys in the language file, which gives
// their texts; the bulk density's unit label takes its text from there too.
constexpr const char* kCaptionNames[4] = {"lblkappa", "lblexwaerm", "lblsoldens", "lblbulkdens"};

// Enter moves on instead of reaching the window's default button.
class EnterMovesOn : public QObject {
 public:
  EnterMovesOn(QObject* parent, std::function<void()> on_enter) : QObject(parent), on_enter_(std::move(on_enter)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
          !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        on_enter_();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> on_enter_;
};

}  // namespace

ThermochemicalWidget::ThermochemicalWidget(ProgramState& state, QWidget* parent) : QGroupBox(parent), state_(state) {
  setObjectName(QStringLiteral("phywe"));
  auto* grid = new QGridLayout(this);
  grid->setSpacing(3);
  for (const ThermochemicalBoxSpec& spec : thermochemical_boxes()) {
    const auto index = static_cast<std::size_t>(spec.box);
    const int row = 2 * static_cast<int>(index);
    auto* caption = new QLabel(this);
    caption->setObjectName(QString::fromLatin1(kCaptionNames[index]));
    grid->addWidget(caption, row, 0, 1, 2);
    auto* b = new NumericBox(state_.engine, qs(spec.name), this);
    b->set_widest_text(QStringLiteral("00000.0000"));
    b->set_range(spec.min, spec.max);
    b->set_shown_mask(std::string(spec.leave_mask));
    set_tip_key(b, spec.tag);
    grid->addWidget(b, row + 1, 0);
    auto* unit = new QLabel(this);
    unit->setObjectName(QString::fromLatin1(kCaptionNames[index]) + QStringLiteral("unit"));
    grid->addWidget(unit, row + 1, 1);
    boxes_[index] = b;
    const ThermochemicalBox which = spec.box;
    connect(b, &QLineEdit::textChanged, this, [this, which] { check(which, true); });
    connect(b, &NumericBox::entered, this, [this, which] { entered(which); });
    connect(b, &NumericBox::left, this, [this, which] { left(which); });
    b->installEventFilter(new EnterMovesOn(b, [this, which] {
      const QString next = qs(thermochemical_box(which).enter_next);
      if (QWidget* target = window()->findChild<QWidget*>(next)) target->setFocus(Qt::TabFocusReason);
    }));
  }
}

std::string ThermochemicalWidget::text(ThermochemicalBox which) const { return box(which)->text().toStdString(); }

void ThermochemicalWidget::check(ThermochemicalBox which, bool full_reaction) {
  const ThermochemicalBoxSpec& spec = thermochemical_box(which);
  EngineState& s = state_.engine;
  s.entry_range_min = spec.min;
  s.entry_range_max = spec.max;
  const auto index = static_cast<std::size_t>(which);
  bool& was_in_range = in_range_[index];
  was_in_range = box(which)->check_entry_range(full_reaction && was_in_range) != NumericBox::RangeCheck::out_of_range;
  ThermochemicalValidity& v = state_.powder_value_checks;
  v.cp_cv_valid = in_range_[static_cast<std::size_t>(ThermochemicalBox::cp_cv)];
  v.heat_valid = in_range_[static_cast<std::size_t>(ThermochemicalBox::heat_of_explosion)];
  // Both densities go into a new record: a valid bulk density must not let
  // an invalid solid density through, whichever box was checked last.
  v.density_valid = in_range_[static_cast<std::size_t>(ThermochemicalBox::solid_density)] &&
                    in_range_[static_cast<std::size_t>(ThermochemicalBox::bulk_density)];
}

void ThermochemicalWidget::check_all() {
  for (const ThermochemicalBoxSpec& spec : thermochemical_boxes()) check(spec.box, false);
}

void ThermochemicalWidget::entered(ThermochemicalBox which) {
  // The box has reacted to being entered already; its flag follows the value.
  if (thermochemical_box(which).checks_on_entry) check(which, false);
}

void ThermochemicalWidget::left(ThermochemicalBox which) {
  NumericBox* b = box(which);
  const QString shown = qs(format_number(b->number(), thermochemical_box(which).leave_mask));
  // cp/cv's new text is checked by its change handler; the others check again.
  if (b->text() != shown) b->setText(shown);
  if (which != ThermochemicalBox::cp_cv) check(which, true);
  b->hide_range_hint();
}

}  // namespace dravenhol
