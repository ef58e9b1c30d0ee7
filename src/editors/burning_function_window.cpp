/*
 * Edits the burning function of the current powder in a window of three columns: the vivacity
 * table and the three mode options, the powder name over a stack of the plot and the reference
 * table, and the coefficient and thermochemical boxes. Box edits write into model_, and a
 * recomputation checks the boxes, computes the curve, rewrites the boxes, redraws and hands the
 * powder to the charge window. In table mode the table's Calc fits the curve instead. Plot drags
 * refit model_ live and hand over on release. mode_, model_.curve_ready, coefficient_entry_ok_,
 * skip_mouse_ and dragging_ are shared by all these paths.
 */
#include "editors/burning_function_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/ini.h"
#include "base/number_kinds.h"
#include "base/results_flag.h"
#include "components/reference_curve.h"
#include "editors/burning_plot_widget.h"
#include "editors/powder_record_list_dialog.h"
#include "editors/reference_shot.h"
#include "editors/reference_table_widget.h"
#include "editors/thermochemical_widget.h"
#include "editors/vivacity_table_widget.h"
#include "engine/calculation.h"
#include "engine/powder_values.h"
#include "engine/results_load.h"
#include "input/charge_window.h"
#include "program/program_state.h"
#include "widgets/notifier_widget.h"
#include "widgets/tooltip_widget.h"
#include "widgets/unit_box_widget.h"
#include "widgets/window_texts_widget.h"

namespace dravenhol {

namespace {

// The label is owned by parent; a null name leaves it without an object name.
QLabel* label(QWidget* parent, const char* name, const QString& design_text) {
  auto* l = new QLabel(design_text, parent);
  if (name) l->setObjectName(QString::fromLatin1(name));
  return l;
}

// z1's combo box shows an out-of-range value red, as the numeric boxes do.
void show_in_range(QComboBox* box, bool in_range) {
  QPalette palette = box->palette();
  palette.setColor(QPalette::Text, in_range ? Qt::black : Qt::red);
  box->setPalette(palette);
}

// Sets a box's text as code: its change handler does not run.
void write_quietly(QLineEdit* box, const std::string& text) {
  // The blocker lasts to the end of the function, so textChanged does not update model_ or run the
  // range check; callers that need the model to follow read the number back themselves.
  const QSignalBlocker quiet(box);
  box->setText(qs(text));
}

}  // namespace

// build() must run first: the wiring and the key handler use the boxes it creates.
BurningFunctionWindow::BurningFunctionWindow(ProgramState& state, Notifier& notifier, RunServices& services,
                                             QWidget* charge_window, QWidget* parent)
    : QWidget(parent), state_(state), notifier_(notifier), services_(services), charge_window_(charge_window) {
  setObjectName("Form9");
  build();
  wire_coefficient_boxes();
  set_texts();
  keys_ = new WindowKeys(this, true);
  keys_->own_keys = [this](QWidget* target, QKeyEvent* event) { return window_key(target, event); };
  // z1 starts at 0.500, as the list is opened at its middle.
  z1_->setCurrentIndex(500);
  // Index i of the list shows i/1000, so index 500 is "0.500". The model's z1 is also set
  // directly, so it holds 0.5 whatever signals the index change emits.
  model_.coefficients.z1 = 0.5;
  // Mode 1 also marks the curve ready (set_mode), and this window starts on the plot page.
  set_mode(1);
  reference_table_->show_current_curve();
  // The destructor clears this flag, so it is true only while the window exists.
  state_.engine.burning_window_open = true;
}

BurningFunctionWindow::~BurningFunctionWindow() { state_.engine.burning_window_open = false; }

WindowKeyHooks& BurningFunctionWindow::window_keys() { return keys_->hooks; }

// ------------------------------------------------------------ building

void BurningFunctionWindow::build() {
  auto* root = new QHBoxLayout(this);
  root->setContentsMargins(4, 4, 4, 4);
  root->setSpacing(6);

  auto* left = new QVBoxLayout;
  left->addWidget(build_vivacity_table(), 1);
  left->addWidget(build_modes());
  root->addLayout(left);

  auto* middle = new QVBoxLayout;
  // Read-only: a click or Enter on it opens the charge window's powder list (eventFilter,
  // window_key) instead of editing.
  powder_name_ = new QLineEdit(this);
  powder_name_->setObjectName("anzPnam");
  powder_name_->setReadOnly(true);
  powder_name_->setFrame(false);
  powder_name_->setCursor(Qt::UpArrowCursor);
  {
    QPalette palette = powder_name_->palette();
    palette.setColor(QPalette::Base, to_qcolor(state_.settings.readonly_color));
    powder_name_->setPalette(palette);
  }
  set_tip_key(powder_name_, "selpow");
  middle->addWidget(powder_name_);
  // Page 0 is the plot and page 1 the reference table; set_mode shows page 1 only in mode 2. The
  // stack must exist before build_reference_table, which uses it as parent.
  plot_or_table_ = new QStackedWidget(this);
  plot_ = new BurningPlotWidget(plot_or_table_);
  set_tip_key(plot_, "vivac");
  plot_or_table_->addWidget(plot_);
  plot_or_table_->addWidget(build_reference_table());
  middle->addWidget(plot_or_table_, 1);
  hint_ = new QPlainTextEdit(this);
  hint_->setObjectName("hilf");
  hint_->setReadOnly(true);
  hint_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  hint_->setFixedHeight(96);
  middle->addWidget(hint_);
  root->addLayout(middle, 1);

  auto* right = new QVBoxLayout;
  right->addWidget(build_coefficients());
  right->addWidget(build_thermochemical_values());
  right->addStretch(1);
  save_ = new QPushButton(this);
  save_->setObjectName("save");
  set_tip_key(save_, "powsav");
  connect(save_, &QPushButton::clicked, this, &BurningFunctionWindow::save_powder);
  right->addWidget(save_);
  cancel_ = new QPushButton(this);
  cancel_->setObjectName("vivabb");
  set_tip_key(cancel_, "back");
  // Cancel only emits close_requested; the window does not close itself here.
  connect(cancel_, &QPushButton::clicked, this, &BurningFunctionWindow::close_requested);
  right->addWidget(cancel_);
  root->addLayout(right);

  connect(plot_, &BurningPlotWidget::pressed, this, &BurningFunctionWindow::mouse_pressed);
  connect(plot_, &BurningPlotWidget::moved, this, &BurningFunctionWindow::mouse_moved);
  connect(plot_, &BurningPlotWidget::released, this, &BurningFunctionWindow::mouse_released);
  // The filter catches presses and focus changes of the name box.
  powder_name_->installEventFilter(this);
}

QWidget* BurningFunctionWindow::build_vivacity_table() {
  vivacity_ = new VivacityTableWidget(
      state_, notifier_, [this](FileDialogRequest& request) { file_dialog(request); }, this);
  // Picking in the table is allowed in modes 0 and 2, not in mode 1.
  vivacity_->picking_allowed = [this] { return mode_ != 1; };
  // An edited table no longer answers to the curve shown.
  vivacity_->edited = [this] { model_.curve_ready = false; };
  // The table's Calc command goes to calculate_table, which does nothing outside mode 0.
  vivacity_->calculate = [this] { calculate_table(); };
  // Both file commands start at the table file of the last session.
  state_.files.vivacity_file_stem = read_vivacity_file_stem(state_.files.settings_file);
  return vivacity_;
}

QWidget* BurningFunctionWindow::build_modes() {
  auto* frame = new QGroupBox(this);
  frame->setObjectName("Rahmen_option");
  auto* column = new QVBoxLayout(frame);
  // Option i selects mode i: 0 is the table mode, 1 the manual mode and 2 the reference mode;
  // their object names run Option10 to Option12.
  const char* tags[] = {"pmean", "manual", "prefc"};
  for (int i = 0; i < 3; ++i) {
    auto* option = new QRadioButton(frame);
    option->setObjectName(QStringLiteral("Option1%1").arg(i));
    set_tip_key(option, tags[i]);
    modes_[static_cast<std::size_t>(i)] = option;
    column->addWidget(option);
    // The mode follows the option's state, however it was chosen (a click, a key, a screen reader).
    connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
      // Unchecking an option emits toggled(false), which is ignored, so each choice runs set_mode
      // once.
      if (on) set_mode(i);
    });
  }
  return frame;
}

QWidget* BurningFunctionWindow::build_coefficients() {
  EngineState& s = state_.engine;
  auto* frame = new QGroupBox(this);
  frame->setObjectName("koeffs");
  auto* grid = new QGridLayout(frame);
  grid->setSpacing(3);
  grid->addWidget(label(frame, "zeichnng6", QString()), 0, 0, 1, 3);

  ba_ = new NumericBox(s, "box_ba", frame);
  // The same limits as the checks before a run, so a value the box accepts is one the
  // recomputation accepts.
  ba_->set_range(static_cast<float>(kBurningBaRange.min), static_cast<float>(kBurningBaRange.max));
  set_tip_key(ba_, "baprog");
  b_ = new NumericBox(s, "box_fakB", frame);
  // b is never typed: it is read-only and rewritten by show_factor_b and write_coefficient_boxes.
  b_->setText(QStringLiteral("1"));
  b_->set_box_read_only(true, state_.settings.readonly_color);
  set_tip_key(b_, "badeg");
  z1_ = new QComboBox(frame);
  z1_->setObjectName("boxzx");
  z1_->setEditable(true);
  // Typed values are not added to the list.
  z1_->setInsertPolicy(QComboBox::NoInsert);
  z1_->setMaxVisibleItems(12);
  QStringList items;
  items.reserve(1001);
  // 1001 items from 0.000 to 1.000; items 0.000 to 0.009 lie below the minimum z1 of 0.01 and turn
  // red when chosen.
  for (int i = 0; i <= 1000; ++i) items << qs(format_kind(i / 1000.0, NumberKind::fraction));
  z1_->addItems(items);
  set_tip_key(z1_, "limz");
  a0_ = new NumericBox(s, "boxa0", frame);
  a0_->setText(QStringLiteral("0"));
  a0_->set_range(static_cast<float>(kBurningA0Range.min), static_cast<float>(kBurningA0Range.max));
  set_tip_key(a0_, "pdko");
  // Ba, b and a0 share one width and the "0.0000" number kind.
  for (NumericBox* box : {ba_, b_, a0_}) {
    box->set_widest_text(QStringLiteral("00000.0000"));
    box->set_number_kind(NumberKind::powder_coefficient);
  }

  const auto named = [frame](const char* name) {
    auto* l = new QLabel(frame);
    l->setObjectName(QString::fromLatin1(name));
    return l;
  };
  grid->addWidget(named("lblba"), 1, 0);
  grid->addWidget(ba_, 1, 1);
  grid->addWidget(named("lblbaunit"), 1, 2);
  grid->addWidget(named("lblb"), 2, 0);
  grid->addWidget(b_, 2, 1);
  grid->addWidget(named("lblz1"), 3, 0);
  grid->addWidget(z1_, 3, 1);
  grid->addWidget(named("lbla0"), 4, 0);
  grid->addWidget(a0_, 4, 1);
  calc_ = new QPushButton(frame);
  calc_->setObjectName("cal_man");
  set_tip_key(calc_, "clcman");
  connect(calc_, &QPushButton::clicked, this, &BurningFunctionWindow::calculate);
  grid->addWidget(calc_, 5, 0, 1, 3);
  return frame;
}

QWidget* BurningFunctionWindow::build_thermochemical_values() {
  thermochemical_ = new ThermochemicalWidget(state_, this);
  heat_ = thermochemical_->box(ThermochemicalBox::heat_of_explosion);
  kappa_ = thermochemical_->box(ThermochemicalBox::cp_cv);
  density_ = thermochemical_->box(ThermochemicalBox::solid_density);
  bulk_density_ = thermochemical_->box(ThermochemicalBox::bulk_density);
  return thermochemical_;
}

QWidget* BurningFunctionWindow::build_reference_table() {
  reference_table_ = new ReferenceTableWidget(
      state_, notifier_, [this](FileDialogRequest& request) { file_dialog(request); }, plot_or_table_);
  reference_table_->show_hint = [this](int n) { show_hint(burning_text(state_.texts, n)); };
  reference_table_->hint_done = [this] {
    if (mode_ == 2) show_mode_hint();
  };
  reference_table_->curve_changed = [this] { emit reference_curve_changed(); };
  return reference_table_;
}

void BurningFunctionWindow::set_texts() { show_window_texts(*this, "Form9", state_); }

// ------------------------------------------------------------ coefficient boxes

void BurningFunctionWindow::wire_coefficient_boxes() {
  EngineState& s = state_.engine;
  // The shared flag: a value turning invalid beeps and shows its limits only
  // when the previous check of any coefficient box passed.
  const auto check = [this, &s](NumericBox* box) {
    // Before each check the box's own limits are copied into the engine's entry range fields.
    const EntryLimits limits = box->range();
    s.entry_range_min = limits.min;
    s.entry_range_max = limits.max;
    coefficient_entry_ok_ = box->check_entry_range(coefficient_entry_ok_) != NumericBox::RangeCheck::out_of_range;
  };
  connect(ba_, &QLineEdit::textChanged, this, [this, check] {
    // Every keystroke takes the box's number into the model, even out of range; only a
    // recomputation refuses it.
    model_.coefficients.ba = ba_->number();
    check(ba_);
  });
  connect(ba_, &NumericBox::left, this, [this, check] {
    // Leaving rewrites the value as "0.0000" without running the change handler again, then
    // rechecks it.
    write_quietly(ba_, format_kind(ba_->number(), NumberKind::powder_coefficient));
    check(ba_);
    ba_->hide_range_hint();
  });
  connect(a0_, &QLineEdit::textChanged, this, [this, check] {
    model_.coefficients.a0 = a0_->number();
    check(a0_);
  });
  connect(a0_, &NumericBox::left, this, [this, check] {
    write_quietly(a0_, format_kind(a0_->number(), NumberKind::powder_coefficient));
    check(a0_);
    a0_->hide_range_hint();
    // b is derived only while the shared flag passes, so an out-of-range a0 leaves b as it was.
    if (coefficient_entry_ok_) show_factor_b();
  });
  const auto z1_changed = [this](const QString& text) {
    // Typing or picking z1 updates only the model and the colour; b follows when focus leaves the
    // box (eventFilter).
    model_.coefficients.z1 = read_leading_number(text.toStdString());
    const bool in_range = entry_in_range(text.toStdString(), {static_cast<float>(kBurningZ1Range.min),
                                                              static_cast<float>(kBurningZ1Range.max)});
    show_in_range(z1_, in_range);
  };
  connect(z1_, &QComboBox::editTextChanged, this, z1_changed);
  connect(z1_, &QComboBox::textActivated, this, z1_changed);
  // Focus-out may arrive at the combo or its line edit, so both are filtered.
  z1_->installEventFilter(this);
  if (z1_->lineEdit()) z1_->lineEdit()->installEventFilter(this);
}

// b from a0 and z1, as leaving either box and the keys derive it.
void BurningFunctionWindow::show_factor_b() {
  // With the header's formula, z1 = 0.5 and a0 = 0 give b = sqrt(1)/sqrt(0.5) ≈ 1.4142; z1 of 1 or
  // more gives 0.
  const DerivedFactorB d = derive_factor_b(model_.coefficients.z1, model_.coefficients.a0);
  model_.coefficients.b = d.b;
  if (d.a0_changed) {
    model_.coefficients.a0 = d.a0;
    write_quietly(a0_, format_kind(d.a0, NumberKind::powder_coefficient));
    // A replaced a0 of -0.99 is the a0 minimum, so the recheck shows it in range.
    a0_->check_own_range();
  }
  write_quietly(b_, format_kind(d.b, NumberKind::powder_coefficient));
}

// z1 kept within its limits and shown as "0.000"; b follows.
void BurningFunctionWindow::take_z1(double z1) {
  // For example 1.2 becomes 1.0, which then derives b = 0, and 0.005 becomes 0.01.
  z1 = std::clamp(z1, kBurningZ1Range.min, kBurningZ1Range.max);
  {
    // Blocked so z1_changed does not run again; the model is set directly below.
    const QSignalBlocker quiet(z1_);
    z1_->setEditText(qs(format_kind(z1, NumberKind::fraction)));
  }
  model_.coefficients.z1 = z1;
  show_factor_b();
}

// store_model's rewrite of the four boxes.
void BurningFunctionWindow::write_coefficient_boxes() {
  const CoefficientTexts t = coefficient_texts(model_.coefficients);
  {
    const QSignalBlocker quiet(z1_);
    z1_->setEditText(qs(t.z1));
  }
  write_quietly(a0_, t.a0);
  write_quietly(ba_, t.ba);
  write_quietly(b_, t.b);
  // Only a0 and Ba carry ranges; z1 is shown black, and the shared flag passes again so the next
  // invalid entry beeps.
  for (NumericBox* box : {a0_, ba_}) box->check_own_range();
  show_in_range(z1_, true);
  coefficient_entry_ok_ = true;
  // Every new curve also rewrites the table's actual column.
  vivacity_->show_actual(model_.curve_values);
}

CoefficientTexts BurningFunctionWindow::shown_coefficients() const {
  // currentText of the editable combo is its edit text, typed or picked.
  return {z1_->currentText().toStdString(), a0_->text().toStdString(), ba_->text().toStdString(),
          b_->text().toStdString()};
}

ThermochemicalTexts BurningFunctionWindow::shown_thermochemical_values() const {
  return {heat_->text().toStdString(), kappa_->text().toStdString(), density_->text().toStdString(),
          bulk_density_->text().toStdString()};
}

// ------------------------------------------------------------ recomputation

void BurningFunctionWindow::show_hint(const std::string& text) { hint_->setPlainText(qs(text)); }

void BurningFunctionWindow::show_curve_hint() {
  // Texts 11, 12 and 13 are joined into one hint.
  show_hint(burning_text(state_.texts, 11) + burning_text(state_.texts, 12) + burning_text(state_.texts, 13));
}

bool BurningFunctionWindow::recompute_burning_curve() {
  // Any recomputation outside tip edit mode switches to manual mode. set_mode(1) marks the curve
  // ready, so the clearing must come after it.
  if (!state_.tip_edit_mode && mode_ != 1) set_mode(1);
  model_.curve_ready = false;
  // The results go stale only with a value the hand-over changes in the load.
  // The coefficients first, then the values that go to the load beside them:
  // a curve is computed only when all of it can be handed over.
  const CoefficientTexts shown = shown_coefficients();
  // The first refusal wins: coefficient boxes, then thermochemical boxes, then the computation
  // itself, which clears and sets curve_ready on its own.
  std::optional<int> refusal = check_coefficient_texts(shown);
  if (!refusal) refusal = check_thermochemical_texts(shown_thermochemical_values());
  if (!refusal) refusal = recompute_burning_model(model_, shown);
  if (refusal) {
    // The hint is the refusal's burning text, for example text 2 for a z1 outside 0..1.
    if (state_.engine.beep_on) notifier_.beep();
    show_hint(burning_text(state_.texts, *refusal));
    return false;
  }
  // On success the boxes are rewritten first, which also refills the table's actual column, then
  // the plot, the hint and the hand-over; a refused hand-over replaces the hint with text 3.
  write_coefficient_boxes();
  redraw_plot();
  show_curve_hint();
  hand_over_to_charge_window();
  return true;
}

void BurningFunctionWindow::calculate() {
  if (!recompute_burning_curve()) return;
  // The reference shot runs only after a successful recomputation and while the reference curve is
  // checked.
  if (services_.reference_curve_checked()) run_reference_shot();
}

void BurningFunctionWindow::redraw_plot() {
  BurningPlotModel p = burning_plot_model(model_);
  p.z_title = burning_text(state_.texts, 35);
  p.rate_second_title = burning_text(state_.texts, 8);
  // After the averages fit in table mode the plot shows only the rate at 0.8; otherwise every
  // target row from 1 to kVivacityRows, row 0 left out.
  if (mode_ == 0 && model_.averages_fit_done) {
    p.rate_at_08 = model_.rate_at_08;
  } else {
    // A row without a target stands at rate 0.
    const VivacityTable table = vivacity_->table();
    for (int i = 1; i <= kVivacityRows; ++i) {
      p.targets.push_back({read_leading_number(table.pressure_ratio[static_cast<std::size_t>(i)]),
                           read_leading_number(table.target[static_cast<std::size_t>(i)])});
    }
  }
  // A full redraw clears the muzzle marker of an earlier shot.
  plot_->set_model(std::move(p));
}

void BurningFunctionWindow::show_mode_hint() {
  // Mode 1 shows text 19, mode 0 texts 15 to 18, mode 2 texts 20 to 25.
  int first = 19, last = 19;
  if (mode_ == 0) {
    first = 15;
    last = 18;
  } else if (mode_ == 2) {
    first = 20;
    last = 25;
  }
  std::string hint;
  for (int n = first; n <= last; ++n) hint += burning_text(state_.texts, n);
  show_hint(hint);
}

void BurningFunctionWindow::set_mode(int mode) {
  // Out-of-range modes are pulled in, for example 3 becomes 2.
  mode_ = std::clamp(mode, 0, 2);
  {
    // Blocked so checking the option does not run set_mode again through toggled.
    const QSignalBlocker quiet(modes_[static_cast<std::size_t>(mode_)]);
    modes_[static_cast<std::size_t>(mode_)]->setChecked(true);
  }
  const bool table = mode_ == 0;
  const bool reference = mode_ == 2;
  show_mode_hint();
  // Outside table mode the curve counts as ready; in table mode readiness is left to the table's
  // fit.
  if (!table) model_.curve_ready = true;
  plot_or_table_->setCurrentIndex(reference ? 1 : 0);
  powder_name_->setVisible(!reference);
  vivacity_->setEnabled(table);
  for (QPushButton* button : vivacity_->buttons()) button->setVisible(table);
  if (table) vivacity_->set_colors(support_row_colors(vivacity_->support_rows()));
  // Entering table mode with a ready curve redraws it and hands it over again.
  if (table && model_.curve_ready) {
    redraw_plot();
    hand_over_to_charge_window();
  }
}

// ------------------------------------------------------------ hand-over and reference shot

bool BurningFunctionWindow::hand_over_to_charge_window() {
  // Refused when the coefficients or a thermochemical box lie outside their limits; then nothing
  // reaches the load and text 3 is shown.
  const auto h = hand_over(model_, state_.engine.load, shown_thermochemical_values());
  if (!h) {
    if (state_.engine.beep_on) notifier_.beep();
    show_hint(burning_text(state_.texts, kRefuseOutOfRange));
    return false;
  }
  // Without a charge window nothing is written and the hint stays as it was.
  if (!charge_window_) return false;
  // Written as typed: the charge window's change handlers take each changed
  // value into the load, mark the results stale and the powder as changed.
  for (const auto& [control, text] : h->boxes) {
    // Controls are found by object name; one that is absent or is neither a line edit nor a combo
    // box is skipped.
    QWidget* box = charge_window_->findChild<QWidget*>(qs(control));
    if (auto* edit = qobject_cast<QLineEdit*>(box)) {
      edit->setText(qs(text));
    } else if (auto* combo = qobject_cast<QComboBox*>(box)) {
      combo->setEditText(qs(text));
    }
  }
  if (h->bulk_density) state_.engine.load.powder_bulk_density = *h->bulk_density;
  // The fill ratio is shown after the bulk density is written so it uses the new value.
  show_fill_ratio(state_.engine, notifier_);
  // The bulk density has no box of the charge window to mark the results.
  mark_stale_if_load_changed(state_.engine, notifier_);
  return true;
}

void BurningFunctionWindow::calculate_table() {
  // Cleared even outside table mode, so an earlier averages fit no longer decides the plot.
  model_.averages_fit_done = false;
  if (mode_ != 0) return;
  // The results are marked invalid before the fit changes anything.
  set_results_valid(state_.engine.results_valid, false, notifier_);
  VivacityTable table = vivacity_->table();
  RowColors colors = vivacity_->colors();
  // The table and its colours are passed in and rewritten by the fit.
  const TableCalc calc = dravenhol::calculate_table(model_, table, vivacity_->support_rows(), colors);
  // The sorted rows and the target derived at 0.8; writing them clears the
  // curve's readiness, which the Calc decides.
  vivacity_->set_table(table);
  model_.curve_ready = calc.fitted;
  vivacity_->set_colors(colors);
  if (calc.beep && state_.engine.beep_on) notifier_.beep();
  // When the fit reset z1 the box shows the model's value without running its change handler.
  if (calc.z1_reset) {
    const QSignalBlocker quiet(z1_);
    z1_->setEditText(qs(format_kind(model_.coefficients.z1, NumberKind::fraction)));
  }
  if (calc.fitted) write_coefficient_boxes();
  // Only the table and averages fits redraw the plot; other outcomes leave it as it was.
  if (calc.check == TableCheck::table_fit || calc.check == TableCheck::averages_fit) redraw_plot();
  std::string hint;
  for (const int n : calc.hint_texts) hint += burning_text(state_.texts, n);
  show_hint(hint);
  // A refused hand-over puts its own hint in place of the fit's.
  if (calc.fitted) hand_over_to_charge_window();
}

void BurningFunctionWindow::run_reference_shot() {
  const auto muzzle = dravenhol::run_reference_shot(state_.engine, notifier_, services_, state_.texts);
  if (!muzzle) return;
  // The current plot model is kept and only the muzzle marker set, so curve and targets stay.
  BurningPlotModel p = plot_->model();
  p.muzzle_burnt_fraction = muzzle;
  plot_->set_model(std::move(p));
}

// The save button: in table mode the table's Calc; otherwise the powder
// record list with the powder as the boxes show it.
void BurningFunctionWindow::save_powder() {
  if (mode_ == 0) {
    calculate_table();
    return;
  }
  // Code may have filled the boxes since their last check.
  thermochemical_->check_all();
  // The record takes the boxes' texts as shown, plus whether every powder value check passes.
  const NewPowderTexts powder{heat_->text().toStdString(),
                              kappa_->text().toStdString(),
                              density_->text().toStdString(),
                              ba_->text().toStdString(),
                              a0_->text().toStdString(),
                              z1_->currentText().toStdString(),
                              b_->text().toStdString(),
                              bulk_density_->text().toStdString(),
                              all_valid(state_.powder_value_checks)};
  // When the charge window is not a ChargeWindow this window's font is used and the list is not
  // refreshed.
  auto* charge = qobject_cast<ChargeWindow*>(charge_window_);
  open_powder_record_list(
      state_, notifier_, charge ? charge->font() : font(), powder, this,
      [charge] {
        if (charge) charge->refresh_list();
      },
      save_powder_file_as);
}

void BurningFunctionWindow::open_powder_list() {
  // The charge window is restored and focused on its powder combo before that combo's list opens.
  notifier_.restore_window(Window::Charge);
  notifier_.focus(Window::Charge, "PulvDat");
  if (!charge_window_) return;
  if (auto* combo = charge_window_->findChild<QComboBox*>(QStringLiteral("PulvDat"))) combo->showPopup();
}

// ------------------------------------------------------------ activation

void BurningFunctionWindow::activated() {
  // A table being edited keeps what was typed; its pressures follow the unit.
  if (mode_ != 2) {
    // Outside reference mode the boxes take the load's powder and are recomputed; outside tip edit
    // mode that recomputation also leaves table mode for manual mode.
    reference_table_->show_current_curve();
    show_powder();
    recompute_burning_curve();
  } else {
    reference_table_->follow_pressure_unit();
  }
  // The mouse is taken again after any activation.
  skip_mouse_ = false;
}

void BurningFunctionWindow::show_powder() {
  const EngineState& s = state_.engine;
  // The load's powder goes into this window's controls by name through the notifier.
  for (const auto& [control, text] : powder_in_burning_window(s, s.load.powder_name))
    notifier_.set_text(Window::Burning, control, text);
  thermochemical_->check_all();
  // The model is then read back from the boxes in the field order z1, a0, Ba, b.
  model_.coefficients = {read_leading_number(z1_->currentText().toStdString()), a0_->number(), ba_->number(),
                         b_->number()};
}

void BurningFunctionWindow::closeEvent(QCloseEvent* event) {
  // Listeners hear unloading before the base class handles the close.
  emit unloading();
  QWidget::closeEvent(event);
}

void BurningFunctionWindow::deactivated() {
  // While the reference curve is unchecked, the press after a deactivation is ignored and the
  // first release only clears this flag.
  if (!services_.reference_curve_checked()) skip_mouse_ = true;
}

bool BurningFunctionWindow::eventFilter(QObject* watched, QEvent* event) {
  // The press is consumed, so the read-only box never takes a cursor position.
  if (watched == powder_name_ && event->type() == QEvent::MouseButtonPress) {
    open_powder_list();
    return true;
  }
  if (watched == powder_name_ && event->type() == QEvent::FocusIn) {
    QPalette palette = powder_name_->palette();
    palette.setColor(QPalette::Base, to_qcolor(0x800000));
    palette.setColor(QPalette::Text, Qt::white);
    powder_name_->setPalette(palette);
  } else if (watched == powder_name_ && event->type() == QEvent::FocusOut) {
    QPalette palette = powder_name_->palette();
    palette.setColor(QPalette::Base, to_qcolor(state_.settings.readonly_color));
    palette.setColor(QPalette::Text, Qt::black);
    powder_name_->setPalette(palette);
  }
  // Leaving z1: kept within its limits and shown as "0.000"; b follows.
  const bool z1_box = watched == z1_ || (z1_->lineEdit() && watched == z1_->lineEdit());
  // A focus-out of the line edit while focus stays inside the combo is ignored; only leaving z1
  // entirely applies the clamp and derives b.
  if (z1_box && event->type() == QEvent::FocusOut && !z1_->hasFocus()) {
    show_in_range(z1_, true);
    take_z1(read_leading_number(z1_->currentText().toStdString()));
  }
  // Every event still goes on to the base filter.
  return QWidget::eventFilter(watched, event);
}

// ------------------------------------------------------------ keys

void BurningFunctionWindow::step_coefficient(int which, double delta) {
  // which 0 is Ba, 1 is a0, anything else z1; the stepped text is reformatted and the model read
  // back from it.
  if (which == 0) {
    write_quietly(ba_, format_kind(ba_->number() + delta, NumberKind::powder_coefficient));
    model_.coefficients.ba = ba_->number();
  } else if (which == 1) {
    write_quietly(a0_, format_kind(a0_->number() + delta, NumberKind::powder_coefficient));
    model_.coefficients.a0 = a0_->number();
    // Example: a0 0.0000 plus 0.1 becomes 0.1000 and b is derived for it.
    show_factor_b();
  } else {
    // z1 steps through take_z1, so 0.995 plus 0.01 stops at 1.0.
    take_z1(read_leading_number(z1_->currentText().toStdString()) + delta);
  }
  // Every step recomputes, so a stepped value out of range is refused there with its hint.
  recompute_burning_curve();
}

bool BurningFunctionWindow::window_key(QWidget* target, QKeyEvent* event) {
  // Only Shift, Ctrl, Alt and Meta are compared; other modifier bits such as the keypad flag are
  // masked off.
  const Qt::KeyboardModifiers mods =
      event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  const int key = event->key();
  if (mods == Qt::ShiftModifier && (key == Qt::Key_Up || key == Qt::Key_Down)) {
    step_coefficient(0, key == Qt::Key_Up ? 0.01 : -0.01);
    return true;
  }
  if (mods == Qt::ControlModifier) {
    switch (key) {
      case Qt::Key_Up: step_coefficient(1, 0.1); return true;
      case Qt::Key_Down: step_coefficient(1, -0.1); return true;
      case Qt::Key_Right: step_coefficient(2, 0.01); return true;
      case Qt::Key_Left: step_coefficient(2, -0.01); return true;
      case Qt::Key_Tab:
        // Ctrl+Tab is consumed even when the charge window is hidden.
        if (charge_window_ && charge_window_->isVisible()) notifier_.focus(Window::Cartridge, "");
        return true;
      default: break;
    }
  }
  if (mods == Qt::NoModifier && key == Qt::Key_Escape) {
    emit close_requested();
    return true;
  }
  if (mods == Qt::NoModifier && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
    if (target == ba_) {
      calculate();
      return true;
    }
    // Enter in a0 or z1 moves to the Calc button; for z1 that focus-out also clamps it and derives
    // b.
    if (target == a0_ || target == z1_ || (z1_->lineEdit() && target == z1_->lineEdit())) {
      calc_->setFocus(Qt::OtherFocusReason);
      return true;
    }
    if (target == powder_name_) {
      open_powder_list();
      return true;
    }
  }
  // Unhandled keys go on to their target.
  return false;
}

// ------------------------------------------------------------ mouse editing

void BurningFunctionWindow::mouse_pressed(Qt::MouseButton button, QPointF position) {
  // No drag starts while the mouse is skipped or no valid curve is shown.
  if (skip_mouse_ || !model_.curve_ready) return;
  const BurningPlotLayout& layout = plot_->current_layout();
  const auto z = layout.z_at(position.x());
  // A press outside the z axis starts no drag.
  if (!z) return;
  dragging_ = true;
  drag_start_z_ = *z;
  // The mouse goes onto the point that will follow it.
  QPointF marker;
  if (button == Qt::LeftButton) {
    plot_->setCursor(Qt::SizeVerCursor);
    // The same 0.9 x z1 split as drag_rate: with the z1 marker at x = 300, a press at 250 lies
    // before 270 and takes the start marker.
    marker = 0.9 * layout.z1_marker.x > position.x() ? QPointF(layout.start_marker.x, layout.start_marker.y)
                                                     : QPointF(layout.z1_marker.x, layout.z1_marker.y);
  } else if (button == Qt::RightButton) {
    plot_->setCursor(Qt::SizeHorCursor);
    marker = QPointF(layout.z1_marker.x, layout.z1_marker.y);
  } else {
    plot_->setCursor(Qt::ArrowCursor);
    return;
  }
  // The cursor jumps onto the marker so the drag starts from that point.
  QCursor::setPos(plot_->mapToGlobal(marker.toPoint()));
}

void BurningFunctionWindow::mouse_moved(Qt::MouseButtons buttons, QPointF position) {
  if (skip_mouse_ || !model_.curve_ready || !dragging_) return;
  const BurningPlotLayout& layout = plot_->current_layout();
  const auto z = layout.z_at(position.x());
  const auto rate = layout.rate_at(position.y());
  if (!z || !rate) return;
  bool fitted = false;
  // Exactly one button must be held; both together do nothing.
  if (buttons == Qt::LeftButton) {
    fitted = drag_rate(model_, *rate, drag_start_z_);
  } else if (buttons == Qt::RightButton) {
    fitted = drag_limit_z1(model_, *z);
  } else {
    return;
  }
  // A refused fit leaves model_ as it was and shows text 14.
  if (!fitted) {
    show_hint(burning_text(state_.texts, kRefuseFit));
    return;
  }
  // During the drag only the boxes and an overlay curve change; the full redraw and hand-over wait
  // for the release.
  write_coefficient_boxes();
  show_drag_curve();
}

void BurningFunctionWindow::show_drag_curve() {
  // The overlay is drawn on the current plot model from the model's new points, z1 and rate at z1.
  BurningPlotModel p = plot_->model();
  p.drag_curve = model_.curve_values;
  p.drag_z1 = model_.coefficients.z1;
  p.drag_rate_at_z1 = model_.rate_at_z1;
  plot_->set_model(std::move(p));
}

void BurningFunctionWindow::mouse_released(Qt::MouseButton /*button*/) {
  // The release after a skipped press only clears the skip.
  if (skip_mouse_) {
    skip_mouse_ = false;
    return;
  }
  dragging_ = false;
  plot_->unsetCursor();
  if (!model_.curve_ready) return;
  // Table mode redraws and hands over; manual mode also invalidates the results and runs the
  // reference shot only when the hand-over succeeded; reference mode only resets the cursor.
  if (mode_ == 0) {
    redraw_plot();
    hand_over_to_charge_window();
  } else if (mode_ == 1) {
    redraw_plot();
    set_results_valid(state_.engine.results_valid, false, notifier_);
    // The reference shot computes the load: only with what was handed over.
    if (hand_over_to_charge_window() && services_.reference_curve_checked()) run_reference_shot();
  }
}

}  // namespace dravenhol
