/*
 * Runs the unit converter window. The constructor builds the widgets, reads the unit table into
 * table_ and entries_, lists each entry with its table row as item data and picks the first pair.
 * Choosing a pair loads its factor and offset into pair_ and resets the boxes to 1 and its
 * conversion. Typing into either box recomputes the other from pair_, through convert_to_unit_b
 * from the left or convert_to_unit_a from the right.
 */
#include "calculators/unit_converter_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/language_sources.h"
#include "calculators/calculator_dialog_widget.h"
#include "program/program_state.h"
#include "widgets/notifier_widget.h"
#include "widgets/unit_box_widget.h"

namespace dravenhol {
namespace {

// The boxes hold any value single precision can: the limits are never reached.
constexpr float kValueLimit = 3e37f;

}  // namespace

UnitConverterDialog::UnitConverterDialog(ProgramState& state, Notifier& notifier, const QFont& font, QWidget* parent)
    : QDialog(parent), state_(state) {
  set_up_calculator_dialog(*this, QStringLiteral("Form8"), font, true);
  build();
  finish_calculator_dialog(*this, state_);
  // The report environment gives the table reader the notifier, texts, program title and beep
  // setting it needs to report an unreadable table.
  const ComponentReportEnv env{notifier, state_.texts, state_.engine.program_title, state_.engine.beep_on};
  // A table that cannot be read has been reported; the window opens with an empty list.
  if (read_unit_table(unit_table_in_use(state_.texts), table_, entries_, env)) {
    for (const ListItem& item : entries_.items) list_->addItem(qs(item.text), item.data);
  }
  // With an empty list pair_ keeps a zero factor and offset, so typing on the left shows "0" on
  // the right and typing on the right empties the left.
  if (list_->count() > 0) {
    list_->setCurrentIndex(0);
    choose_pair(0);
  }
  left_->setFocus(Qt::OtherFocusReason);
}

void UnitConverterDialog::build() {
  auto* top = new QVBoxLayout(this);
  top->setSizeConstraint(QLayout::SetFixedSize);
  auto* choose = new QLabel(this);
  choose->setObjectName(QStringLiteral("Label1"));
  top->addWidget(choose);
  list_ = new QComboBox(this);
  list_->setObjectName(QStringLiteral("select_it"));
  list_->setEditable(false);
  list_->setMinimumContentsLength(28);
  top->addWidget(list_);
  auto* type = new QLabel(this);
  type->setObjectName(QStringLiteral("Label2"));
  top->addWidget(type);

  auto* grid = new QGridLayout;
  const auto add_box = [&](const char* name, const char* unit_name, int column, QLabel*& unit) {
    auto* box = new NumericBox(state_.engine, QString::fromLatin1(name), this);
    box->set_widest_text(QStringLiteral("-0.0000000E+00"));
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->set_range(-kValueLimit, kValueLimit);
    unit = new QLabel(this);
    unit->setObjectName(QString::fromLatin1(unit_name));
    unit->setAlignment(Qt::AlignCenter);
    grid->addWidget(box, 0, column);
    grid->addWidget(unit, 1, column);
    return box;
  };
  left_ = add_box("wert1", "unit1", 0, left_unit_);
  auto* arrows = new QLabel(QStringLiteral("<-->"), this);
  arrows->setAlignment(Qt::AlignCenter);
  grid->addWidget(arrows, 0, 1);
  right_ = add_box("wert2", "unit2", 2, right_unit_);
  top->addLayout(grid);

  ok_ = new QPushButton(this);
  ok_->setObjectName(QStringLiteral("exit8"));
  ok_->setAutoDefault(false);
  top->addWidget(ok_, 0, Qt::AlignHCenter);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  // activated is emitted only when the user picks an item, not by setCurrentIndex, which is why
  // the constructor calls choose_pair for the first entry itself.
  connect(list_, qOverload<int>(&QComboBox::activated), this, &UnitConverterDialog::choose_pair);
  // textEdited fires only on user typing, not on setText, so the box updated in typed does not set
  // off a conversion back the other way.
  connect(left_, &QLineEdit::textEdited, this, [this] { typed(true); });
  connect(right_, &QLineEdit::textEdited, this, [this] { typed(false); });
}

void UnitConverterDialog::choose_pair(int position) {
  // The sorted list's positions need not match table rows, so the row comes from the item data; a
  // row out of range leaves the current pair and both boxes unchanged.
  const int row = list_->itemData(position).toInt();
  if (row < 0 || row >= table_.count()) return;
  pair_ = read_unit_pair(table_.records[static_cast<std::size_t>(row)]);
  left_unit_->setText(qs(pair_.unit_a));
  right_unit_->setText(qs(pair_.unit_b));
  // The right box always shows the conversion of 1 for the new pair.
  left_->setText(QStringLiteral("1"));
  right_->setText(qs(convert_to_unit_b("1", pair_)));
  right_->set_text_color(left_->text_color());
}

// The box typed into is the master: the other follows, and only the typed
// text stays as typed.
void UnitConverterDialog::typed(bool left) {
  NumericBox* from = left ? left_ : right_;
  NumericBox* to = left ? right_ : left_;
  const std::string text = from->text().toStdString();
  // Example: factor 1.8 and offset 32; left "100" gives 100 x 1.8 + 32 = "212", and right "212"
  // gives (212 - 32) / 1.8 = "100".
  to->setText(qs(left ? convert_to_unit_b(text, pair_) : convert_to_unit_a(text, pair_)));
  to->set_text_color(from->text_color());
}

}  // namespace dravenhol
