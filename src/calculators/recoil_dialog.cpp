/*
 * Builds the recoil window from row tables and binds it to the recoil calculations. Each box and
 * unit label is keyed by its object name, and those names also serve as the keys for the window's
 * texts. compute writes the two typed masses back into the load and fills every output box from
 * compute_recoil. busy_ holds back recomputing while setup or a unit switch rewrites boxes, whose
 * textChanged signals call the edit handlers. A key filter on the window and all its children adds
 * Alt+F4 and Ctrl+Tab.
 */
#include "calculators/recoil_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/format.h"
#include "base/number_kinds.h"
#include "base/window_texts.h"
#include "calculators/calculator_dialog_widget.h"
#include "engine/engine_state.h"
#include "program/program_state.h"
#include "widgets/notifier_widget.h"
#include "widgets/unit_box_widget.h"

namespace dravenhol {
namespace {

// One row of the window: caption label, box, unit label ("" none).
struct Row {
  // caption, box and unit are object names, and the unit may be "".
  const char* caption;
  const char* box;
  const char* unit;
  // Input rows get an editable yellow box; all other rows get a read-only NumericBox.
  bool input = false;
};

// Each table fills one grid, in the order shown from top to bottom.
const Row kTopRows[] = {{"zeichnung10", "mit_lad", "", true},
                        {"zeichnung1", "gun_weight", "zeichnung2", true},
                        {"Label4", "mx_r_kraft", "zeichnung15"},
                        {"Label6", "kraft_muend", "Label5"}};
const Row kScopeRows[] = {{"zeichnung5", "zf_mass", "Label9", true}, {"zeichnung4", "mont_kraft", "Label7"}};
const Row kExitRows[] = {{"zeichnung16", "gaus_imp", "Label3"},
                         {"zeichnung8", "gaus_vel", "zeichnung13"},
                         {"zeichnung6", "gaus_weg", "zeichnung11"},
                         {"zeichnung3", "gaus_ener", "zeichnung17"}};
const Row kAfterRows[] = {{"zeichnung14", "gas_dau", "zeichnung20"},
                          {"zeichnung21", "ges_vel", "zeichnung19"},
                          {"zeichnung7", "ges_weg", "zeichnung9"},
                          {"zeichnung18", "ges_ener", "zeichnung12"}};
const Row kImpulseRows[] = {{"Label8", "nach_imp", "Label2"}, {"Label10", "ges_imp", "Label1"}};

}  // namespace

RecoilDialog::RecoilDialog(ProgramState& state, const QFont& font, QWidget* parent) : QDialog(parent), state_(state) {
  set_up_calculator_dialog(*this, QStringLiteral("FormBack"), font, true);
  // busy_ must be true before any box is filled, because filling boxes raises the edit handlers.
  busy_ = true;
  build();
  finish_calculator_dialog(*this, state_);
  DisplayUnits& u = state_.engine.units;
  // The window opens in the program's unit system. Toggling later changes only the window's own
  // flag.
  u.dialog_imperial_units = u.imperial_units;
  show_units();
  // fill_masses needs units_value_, which show_units sets, so this order matters.
  fill_masses();
  // The carried part of the charge starts from the load's Sebert factor as
  // the cartridge window shows it. Nothing rewrites it while the window is
  // open: being modal, the window sees no other change of the load, and a
  // fresh start at each activation would throw away what the user typed.
  boxes_["mit_lad"]->setText(qs(format_kind(state_.engine.load.sebert_factor, NumberKind::factor)));
  busy_ = false;
  // Run once busy_ is cleared, so the outputs are filled on opening.
  compute();
  // Installed on every child so the keys are caught whichever box has focus.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  installEventFilter(this);
}

QLineEdit* RecoilDialog::box(const std::string& name) const {
  const auto it = boxes_.find(name);
  // An unknown name gives nullptr.
  return it == boxes_.end() ? nullptr : it->second;
}

QLabel* RecoilDialog::unit_label(const std::string& name) const {
  const auto it = labels_.find(name);
  return it == labels_.end() ? nullptr : it->second;
}

void RecoilDialog::build() {
  auto* top = new QVBoxLayout(this);
  top->setSizeConstraint(QLayout::SetFixedSize);
  const auto add_rows = [&](QWidget* parent, QGridLayout* grid, const auto& rows) {
    // Rows are appended below what the grid already holds.
    int r = grid->rowCount();
    for (const Row& row : rows) {
      auto* caption = new QLabel(parent);
      caption->setObjectName(QString::fromLatin1(row.caption));
      grid->addWidget(caption, r, 0);
      QLineEdit* b = nullptr;
      if (row.input) {
        b = new QLineEdit(parent);
        QPalette yellow = b->palette();
        yellow.setColor(QPalette::Base, QColor(255, 255, 192));
        b->setPalette(yellow);
      } else {
        auto* out = new NumericBox(state_.engine, QString(), parent);
        out->set_box_read_only(true, state_.settings.readonly_color);
        b = out;
      }
      b->setObjectName(QString::fromLatin1(row.box));
      b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The box is wide enough for "-0000000.000" plus a margin.
      b->setMinimumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("-0000000.000")) + 12);
      grid->addWidget(b, r, 1);
      boxes_[row.box] = b;
      // Tests the first character, so a "" unit adds no label.
      if (*row.unit) {
        auto* unit = new QLabel(parent);
        unit->setObjectName(QString::fromLatin1(row.unit));
        unit->setMinimumWidth(unit->fontMetrics().horizontalAdvance(QStringLiteral("lb.ft/s ")));
        grid->addWidget(unit, r, 2);
        labels_[row.unit] = unit;
      }
      ++r;
    }
  };
  const auto framed = [&](const char* name, const auto& rows) {
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QString::fromLatin1(name));
    auto* grid = new QGridLayout(frame);
    add_rows(frame, grid, rows);
    top->addWidget(frame);
  };
  auto* main_grid = new QGridLayout;
  add_rows(this, main_grid, kTopRows);
  top->addLayout(main_grid);
  framed("Rahmen3", kScopeRows);
  framed("Rahmen1", kExitRows);
  framed("Rahmen2", kAfterRows);
  auto* impulse_grid = new QGridLayout;
  add_rows(this, impulse_grid, kImpulseRows);
  top->addLayout(impulse_grid);

  auto* buttons = new QHBoxLayout;
  units_ = new QPushButton(this);
  units_->setObjectName(QStringLiteral("xunits"));
  // Kept from becoming the default button, so Enter in a box clicks neither button.
  units_->setAutoDefault(false);
  close_ = new QPushButton(this);
  close_->setObjectName(QStringLiteral("Command1"));
  close_->setAutoDefault(false);
  buttons->addWidget(units_);
  buttons->addStretch();
  buttons->addWidget(close_);
  top->addLayout(buttons);
  connect(units_, &QPushButton::clicked, this, &RecoilDialog::toggle_units);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
  // textChanged also fires when the code itself calls setText, not only on typing.
  connect(boxes_["mit_lad"], &QLineEdit::textChanged, this, &RecoilDialog::carried_fraction_edited);
  connect(boxes_["gun_weight"], &QLineEdit::textChanged, this, &RecoilDialog::gun_mass_edited_by_user);
  connect(boxes_["zf_mass"], &QLineEdit::textChanged, this, &RecoilDialog::scope_mass_edited_by_user);
}

// The name must be a known box, since box gives nullptr otherwise.
double RecoilDialog::number(const char* name) const { return read_leading_number(box(name)->text().toStdString()); }

void RecoilDialog::show_units() {
  // Reads the window's own flag, not the program's.
  const bool imperial = state_.engine.units.dialog_imperial_units;
  units_value_ = recoil_units(imperial);
  const WindowTexts texts = read_window_texts("FormBack", state_.texts, state_.engine.program_title);
  const RecoilUnitLabels l =
      recoil_unit_labels(imperial, [&texts](std::string_view name, int system) { return texts.of(name, system); });
  // Several labels share one unit. The table covers every unit label the rows created.
  const std::pair<const char*, const std::string*> names[] = {
      {"Label9", &l.mass},        {"zeichnung2", &l.mass},      {"zeichnung15", &l.force},  {"Label7", &l.force},
      {"Label5", &l.force},       {"Label3", &l.momentum},      {"Label2", &l.momentum},    {"Label1", &l.momentum},
      {"zeichnung13", &l.velocity}, {"zeichnung19", &l.velocity}, {"zeichnung11", &l.length}, {"zeichnung9", &l.length},
      {"zeichnung17", &l.energy}, {"zeichnung12", &l.energy},   {"zeichnung20", &l.time}};
  for (const auto& [name, text] : names) labels_[name]->setText(qs(*text));
}

void RecoilDialog::fill_masses() {
  const CurrentLoad& load = state_.engine.load;
  const NumberKind kind = recoil_mass_kind(units_value_.mass);
  // The load keeps kilograms; the boxes show kilograms times the mass factor.
  boxes_["zf_mass"]->setText(qs(format_kind(load.scope_mass_kg * units_value_.mass, kind)));
  boxes_["gun_weight"]->setText(qs(format_kind(load.gun_mass_kg * units_value_.mass, kind)));
}

void RecoilDialog::compute() {
  EngineState& s = state_.engine;
  // Without a valid run nothing is written, and the output boxes keep their texts.
  if (!s.results_valid) return;
  const double mass = units_value_.mass;
  // The load follows the boxes, converted back to kilograms.
  s.load.scope_mass_kg = number("zf_mass") / mass;
  s.load.gun_mass_kg = number("gun_weight") / mass;
  const RecoilTexts t = compute_recoil(recoil_shot_of(s), {number("mit_lad"), s.load.scope_mass_kg, s.load.gun_mass_kg},
                                       units_value_);
  const std::pair<const char*, const std::string*> outputs[] = {
      {"mx_r_kraft", &t.peak_force},   {"mont_kraft", &t.mount_load},   {"kraft_muend", &t.muzzle_gas_force},
      {"gaus_imp", &t.exit_momentum},  {"gaus_vel", &t.exit_velocity},  {"gaus_weg", &t.exit_travel},
      {"gaus_ener", &t.exit_energy},   {"ges_imp", &t.total_impulse},   {"nach_imp", &t.after_impulse},
      {"ges_vel", &t.after_velocity},  {"ges_ener", &t.after_energy},   {"gas_dau", &t.outflow_time},
      {"ges_weg", &t.after_travel}};
  // Every output is rewritten, with empty text where no value could be computed.
  for (const auto& [name, text] : outputs) boxes_[name]->setText(qs(*text));
}

void RecoilDialog::carried_fraction_edited() {
  if (const auto clamped = clamp_carried_fraction_text(box("mit_lad")->text().toStdString())) {
    box("mit_lad")->setText(qs(*clamped));  // raises this edit again
    return;
  }
  // A recompute happens only when the weapon box is above 0.98 times the bullet in the shown unit.
  if (number("gun_weight") > 0.98 * state_.engine.load.run.bullet_mass_kg * units_value_.mass) compute();
}

void RecoilDialog::gun_mass_edited_by_user() {
  const MassEdit e =
      gun_mass_edited(number("gun_weight"), number("zf_mass"), state_.engine.load.run.bullet_mass_kg, units_value_.mass);
  // Clearing the scope box raises the scope edit in turn.
  if (e.other_box) box("zf_mass")->setText(qs(*e.other_box));
  if (e.gun_mass_kg) state_.engine.load.gun_mass_kg = *e.gun_mass_kg;
  // During setup the weapon mass is taken but nothing is recomputed.
  if (e.recompute && !busy_) compute();
}

void RecoilDialog::scope_mass_edited_by_user() {
  const CurrentLoad& load = state_.engine.load;
  const MassEdit e = scope_mass_edited(number("zf_mass"), number("gun_weight"), load.gun_mass_kg,
                                       load.run.bullet_mass_kg, units_value_.mass);
  if (e.other_box) {
    box("gun_weight")->setText(qs(*e.other_box));  // raises the weapon box's edit
    return;
  }
  if (e.scope_mass_kg) state_.engine.load.scope_mass_kg = *e.scope_mass_kg;
  // During setup or a unit switch only the scope mass is taken.
  if (busy_) return;
  if (e.gun_mass_kg) state_.engine.load.gun_mass_kg = *e.gun_mass_kg;
  if (e.recompute) compute();
}

void RecoilDialog::toggle_units() {
  // Held while labels and masses are rewritten, so no handler computes from half-updated boxes.
  // compute then runs once afterwards.
  busy_ = true;
  DisplayUnits& u = state_.engine.units;
  u.dialog_imperial_units = !u.dialog_imperial_units;
  show_units();
  fill_masses();
  busy_ = false;
  compute();
}

bool RecoilDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F4 && key->modifiers() == Qt::AltModifier) {
      // The callback may be unset; the key is used up either way.
      if (exit_program) exit_program();
      return true;
    }
    if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier) {
      // Ctrl+Tab closes the window and hands focus to the cartridge window's OK.
      reject();
      if (focus_cartridge_ok) focus_cartridge_ok();
      return true;
    }
  }
  // All other events take their normal path.
  return QDialog::eventFilter(watched, event);
}

}  // namespace dravenhol
