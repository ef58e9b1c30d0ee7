/*
 * Builds the vivacity frame as a grid of NumericBoxes: eleven rows of P/Pm and actual vivacity,
 * where rows 0 and 10 are fixed at 0 and 1, with target boxes in rows 1..9, two average rows and
 * three buttons. Every editable box checks its own limits on each change and on leaving, and
 * reports through the edited callback. The Calc button calls the calculate callback, and Save and
 * Load go through vivacity_file. colors_ and rows_ together hold the support-row picks and their
 * yellow paint: ratio_entered changes both, and load clears both.
 */
#include "editors/vivacity_table_widget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <vector>

#include "base/format.h"
#include "program/program_state.h"
#include "widgets/notifier_widget.h"
#include "widgets/tooltip_widget.h"
#include "widgets/unit_box_widget.h"

namespace dravenhol {
namespace {

// P/Pm stays strictly between the fixed end rows 0 and 1.
constexpr EntryLimits kRatioLimits{0.01f, 0.99f};
constexpr EntryLimits kTargetLimits{0.0001f, 1000.0f};

QLabel* caption(QWidget* parent, const char* name, const QString& design_text = QString()) {
  auto* label = new QLabel(design_text, parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

// A box checked against its own limits, as every change and leaving does.
void check_own_limits(EngineState& state, NumericBox* box) {
  // The shared entry-range fields are set to this box's own limits first, so the check never uses
  // a range left by another box.
  const EntryLimits limits = box->range();
  state.entry_range_min = limits.min;
  state.entry_range_max = limits.max;
  box->check_entry_range(false);
}

// Leaving a box shows its value in the table's format; the box keeps a value
// outside its limits (red) and the fits use it.
void reformat_on_leaving(EngineState& state, NumericBox* box, const char* format) {
  const QString shown = qs(format_number(box->number(), format));
  // The text is replaced only when the formatted text differs, which avoids a needless change
  // signal and the edited call that goes with it.
  if (box->text() != shown) box->setText(shown);
  check_own_limits(state, box);
  // The hint is hidden after the check even when the value stays out of range.
  box->hide_range_hint();
}

}  // namespace

VivacityTableWidget::VivacityTableWidget(ProgramState& state, Notifier& notifier, FileDialogWindow file_dialog,
                                         QWidget* parent)
    : QGroupBox(parent), state_(state), notifier_(notifier), file_dialog_(std::move(file_dialog)) {
  setObjectName(QStringLiteral("vivplot"));
  const Color read_only = state_.settings.readonly_color;
  const VivacityTable initial = initial_vivacity_table();
  auto* grid = new QGridLayout(this);
  grid->setSpacing(2);
  grid->addWidget(caption(this, "zeichnung24"), 0, 0, 1, 3);
  grid->addWidget(caption(this, "zeichnung30", QStringLiteral("P/Pm")), 1, 0);
  grid->addWidget(caption(this, "zeichnung29"), 1, 1);
  grid->addWidget(caption(this, "zeichnung27"), 1, 2);
  // Rows 0..10 fill all eleven entries of ratios_ and actuals_. Target boxes exist only for rows
  // 1..9, so targets_[0] stays null.
  for (int i = 0; i <= 10; ++i) {
    const auto at = static_cast<std::size_t>(i);
    NumericBox* ratio = new_box(QStringLiteral("vividx%1").arg(i), "xbomb", QStringLiteral("0.000"));
    ratios_[at] = ratio;
    grid->addWidget(ratio, i + 2, 0);
    if (i == 0 || i == 10) {
      // The fixed ends of the P/Pm scale are disabled and get no limits or handlers.
      ratio->setText(i == 0 ? QStringLiteral("  0") : QStringLiteral("  1"));
      ratio->setEnabled(false);
    } else {
      ratio->setText(qs(initial.pressure_ratio[at]));
      ratio->set_range(kRatioLimits.min, kRatioLimits.max);
      targets_[at] = new_box(QStringLiteral("vivsoll%1").arg(i), "ybomb", QStringLiteral("000.0000"));
      targets_[at]->set_range(kTargetLimits.min, kTargetLimits.max);
      grid->addWidget(targets_[at], i + 2, 1);
    }
    actuals_[at] = new_box(QStringLiteral("vivist%1").arg(i), "vsyn", QStringLiteral("000.0000"));
    // Actual boxes are read-only in every row, the two end rows included.
    actuals_[at]->set_box_read_only(true, read_only);
    grid->addWidget(actuals_[at], i + 2, 2);
  }
  grid->addWidget(caption(this, "zeichnu23"), 13, 0, 1, 3);
  for (std::size_t k = 0; k < 2; ++k) {
    const int row = 14 + static_cast<int>(k);
    // Box 0 is the 0.3..0.7 average and box 1 the 0.3..0.8 average.
    const QString suffix = k == 0 ? QStringLiteral("37") : QStringLiteral("38");
    grid->addWidget(caption(this, k == 0 ? "zeichnung26" : "zeichnung25"), row, 0);
    average_targets_[k] = new_box(QStringLiteral("vivsoll") + suffix, "avbomb", QStringLiteral("000.0000"));
    average_targets_[k]->set_range(kTargetLimits.min, kTargetLimits.max);
    grid->addWidget(average_targets_[k], row, 1);
    average_actuals_[k] = new_box(QStringLiteral("vivist") + suffix, "avbomb", QStringLiteral("000.0000"));
    average_actuals_[k]->set_box_read_only(true, read_only);
    grid->addWidget(average_actuals_[k], row, 2);
  }
  auto* buttons = new QHBoxLayout;
  const char* names[] = {"cal_tab", "SV_bomb", "L_bomb"};
  const char* tips[] = {"clcbomb", "sbomb", "lbomb"};
  const QString design[] = {QStringLiteral("Calc"), QStringLiteral("Save"), QStringLiteral("Load")};
  for (std::size_t b = 0; b < buttons_.size(); ++b) {
    buttons_[b] = new QPushButton(design[b], this);
    buttons_[b]->setObjectName(QString::fromLatin1(names[b]));
    set_tip_key(buttons_[b], tips[b]);
    buttons->addWidget(buttons_[b]);
  }
  grid->addLayout(buttons, 16, 0, 1, 3);
  // Row 17 takes the spare height, so the boxes stay packed at the top.
  grid->setRowStretch(17, 1);

  EngineState& s = state_.engine;
  // Handlers are wired only for rows 1..9; the disabled end rows never change.
  for (int i = 1; i <= kVivacityRows; ++i) {
    NumericBox* ratio = ratios_[static_cast<std::size_t>(i)];
    connect(ratio, &NumericBox::entered, this, [this, i] { ratio_entered(i); });
    // textChanged also fires for text set by code, so set_table and reformatting on leaving reach
    // edited as typing does.
    connect(ratio, &QLineEdit::textChanged, this, [this, &s, ratio] {
      check_own_limits(s, ratio);
      if (edited) edited();
    });
    ratio->set_shown_mask("0.000");
    connect(ratio, &NumericBox::left, this, [&s, ratio] { reformat_on_leaving(s, ratio, "0.000"); });
  }
  // The nine row targets and both average targets share one handler. Unlike P/Pm, a target also
  // hides its range hint on every change.
  std::vector<NumericBox*> targets(targets_.begin() + 1, targets_.end());
  targets.insert(targets.end(), average_targets_.begin(), average_targets_.end());
  for (NumericBox* target : targets) {
    connect(target, &QLineEdit::textChanged, this, [this, &s, target] {
      check_own_limits(s, target);
      target->hide_range_hint();
      if (edited) edited();
    });
    target->set_shown_mask("0.0000");
    connect(target, &NumericBox::left, this, [&s, target] { reformat_on_leaving(s, target, "0.0000"); });
  }
  connect(buttons_[0], &QPushButton::clicked, this, [this] {
    // The callback may be unset; Calc then does nothing.
    if (calculate) calculate();
  });
  connect(buttons_[1], &QPushButton::clicked, this, [this] { save(); });
  connect(buttons_[2], &QPushButton::clicked, this, [this] { load(); });
}

NumericBox* VivacityTableWidget::new_box(const QString& name, const char* tip, const QString& widest) {
  // Each box is created with the engine state, whose entry-range fields the checks above set and
  // use.
  auto* box = new NumericBox(state_.engine, name, this);
  box->set_widest_text(widest);
  box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  set_tip_key(box, tip);
  // Every box beeps through the notifier.
  box->beep = [this] { notifier_.beep(); };
  return box;
}

VivacityTable VivacityTableWidget::table() const {
  VivacityTable t;
  for (std::size_t i = 1; i <= kVivacityRows; ++i) {
    // Only rows 1..9 are read; index 0 of the returned table stays empty.
    t.pressure_ratio[i] = ratios_[i]->text().toStdString();
    t.target[i] = targets_[i]->text().toStdString();
  }
  t.average_30_70 = average_targets_[0]->text().toStdString();
  t.average_30_80 = average_targets_[1]->text().toStdString();
  return t;
}

// The average targets are not set, so a loaded file leaves them as typed.
void VivacityTableWidget::set_table(const VivacityTable& t) {
  for (std::size_t i = 1; i <= kVivacityRows; ++i) {
    ratios_[i]->setText(qs(t.pressure_ratio[i]));
    targets_[i]->setText(qs(t.target[i]));
  }
}

void VivacityTableWidget::show_actual(std::span<const double> curve_values) {
  const auto actual = actual_vivacity_texts(curve_values);
  // The actual texts are written from row 0 up, one box per entry.
  for (std::size_t i = 0; i < actual.size(); ++i) actuals_[i]->setText(qs(actual[i]));
  // The averages are derived from the same texts that are shown, not from the raw curve values.
  const ActualAverages averages = actual_average_texts(actual);
  average_actuals_[0]->setText(qs(averages.average_30_70));
  average_actuals_[1]->setText(qs(averages.average_30_80));
}

void VivacityTableWidget::paint_row(int row) {
  NumericBox* box = ratios_[static_cast<std::size_t>(row)];
  QPalette p = box->palette();
  // Only the Base colour changes, so the rest of the box's palette stays.
  p.setColor(QPalette::Base, to_qcolor(colors_[static_cast<std::size_t>(row)]));
  box->setPalette(p);
}

void VivacityTableWidget::set_colors(const RowColors& colors) {
  colors_ = colors;
  // Row 0 keeps its own look; only rows 1..9 show a pick colour.
  for (int i = 1; i <= kVivacityRows; ++i) paint_row(i);
}

void VivacityTableWidget::ratio_entered(int row) {
  const auto at = static_cast<std::size_t>(row);
  // A yellow row is a request to release; any other colour, red included, is a request to pick.
  const bool pick = colors_[at] != kYellow;
  // Picking counts as refused only when a picking_allowed callback is set and returns false. The
  // returned state decides the paint, so a refused pick turns a red row white.
  const bool picked = toggle_support_row(rows_, row, pick, picking_allowed && !picking_allowed());
  colors_[at] = picked ? kYellow : kWhite;
  paint_row(row);
}

FileDialogContext VivacityTableWidget::file_dialog() {
  // A fresh context is built for each button press.
  return program_file_dialog(state_, notifier_, file_dialog_);
}

bool VivacityTableWidget::load() {
  FileDialogContext dialog = file_dialog();
  const auto read = load_vivacity_table(dialog, state_.files);
  if (!read) return false;
  // Kept so that the next save proposes this comment.
  comment_ = read->comment;
  set_table(read->table);
  // The picks go, and with them their yellow: a row that looks picked is one.
  rows_ = SupportRows{};
  set_colors(white_rows());
  return true;
}

bool VivacityTableWidget::save() {
  FileDialogContext dialog = file_dialog();
  // Proposes the comment of the last loaded file, which is empty before any load.
  return save_vivacity_table(dialog, state_.files, table(), comment_);
}

}  // namespace dravenhol
