/*
 * Builds the bullet shape window, pairs its inch and metric boxes, fills them from the load, and
 * turns OK, Cancel, save and delete into calls on the tail and bullet-record rules. Each pair of
 * boxes writes through a TwinBoxes object into either the load (cone, diameter) or the window's
 * own fields (length, mass, coefficient, table). The constructor must build and wire the boxes
 * before it snapshots the tail into kept_ and fills the boxes, because press_cancel later restores
 * that snapshot. The event filter records the modifiers of each key press in last_modifiers_.
 * choose_record reads them for Ctrl (delete the chosen record) and save_record reads them for
 * Shift (keep the name).
 */
#include "input/bullet_shape_dialog.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "base/code_fill.h"
#include "base/file_dialog_request.h"
#include "base/format.h"
#include "base/ini.h"
#include "base/number_kinds.h"
#include "base/paths.h"
#include "base/results_flag.h"
#include "base/stored_text.h"
#include "base/text_helpers.h"
#include "base/window_texts.h"
#include "components/record_lists.h"
#include "engine/results_load.h"
#include "input/ballistic_coefficients_dialog.h"
#include "input/charge_values.h"
#include "program/program_state.h"
#include "widgets/fixed_dialog_widget.h"
#include "widgets/notifier_widget.h"
#include "widgets/tooltip_widget.h"
#include "widgets/type_ahead_widget.h"
#include "widgets/unit_box_widget.h"

namespace dravenhol {
namespace {

// The tail-type buttons: 0 boat tail, 1 hollow base, 2 flat base.
TailType tail_type_of_button(int button) {
  // Button ids come from the order the radio buttons are added in build_tail_frame, so this
  // mapping and that loop must stay in step.
  return button == 0 ? TailType::BoatTail : button == 1 ? TailType::HollowBase : TailType::FlatBase;
}
// Maps a tail type's integer value back to its radio button; any value other than 1 or 2 lands on
// the flat-base button (2).
int button_of_tail_type(int type) { return type == 2 ? 0 : type == 1 ? 1 : 2; }

// All six cone boxes, in both units. They are zeroed and locked together for a flat base.
constexpr const char* kConeBoxes[] = {"cone_lenmm", "cone_diam", "cone_dia_Dm", "cone_diin", "cone_dia_Din", "cone_lenin"};
// Start pressures from this box are held up to 1000 MPa.
constexpr double kMaxStartPressurePa = 1e9;
// Character length the bullet file's path is shortened to in the file label drawn by showEvent.
constexpr int kFilePathLength = 35;

// Plain text format keeps texts from the language file from being read as rich text.
QLabel* label(const QString& name, QWidget* parent, const QString& text = QString()) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setTextFormat(Qt::PlainText);
  return l;
}

// A caption in column 0 and the inch and metric boxes beside it, made in
// that order so that the tab order follows the rows.
template <class MakeBox>
void add_twin_row(QGridLayout* grid, QWidget* frame, const char* caption, int row, const MakeBox& make_box,
                  const char* first, const char* second, const char* tip) {
  grid->addWidget(label(QString::fromLatin1(caption), frame), row, 0);
  grid->addWidget(make_box(first, tip), row, 1);
  grid->addWidget(make_box(second, tip), row, 2);
}

// autoDefault is off so that Return does not fire a default button. The event filter handles
// Return itself.
QPushButton* push_button(const QString& name, QWidget* parent) {
  auto* b = new QPushButton(parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  return b;
}

}  // namespace

// The order of steps matters. Wiring looks boxes up by name, so build comes first. kept_ is taken
// before fill_from_load, which can write the groove diameter or zero cone values into the load.
// The name list is filled before fill_from_load sets the name text.
BulletShapeDialog::BulletShapeDialog(ProgramState& state, Notifier& notifier, BulletShapeMode mode, const QFont& font,
                                     QWidget* parent)
    : QDialog(parent),
      state_(state),
      notifier_(notifier),
      mode_(mode),
      results_valid_at_open_(state.engine.results_valid) {
  setObjectName(QStringLiteral("FormTail"));
  setModal(true);
  make_fixed_dialog(*this);
  setFont(font);
  EngineState& s = state_.engine;
  build();
  wire_pairs();
  wire_start_pressure();
  wire_name_combo();

  kept_ = take_tail_snapshot(s.load);
  start_psi_ = s.pressure_in_psi;
  if (mode_ == BulletShapeMode::full) fill_name_list();
  fill_from_load();
  set_texts();
  const bool full = mode_ == BulletShapeMode::full;
  bullet_frame_->setVisible(full);
  for (QPushButton* b : {cancel_, delete_, save_}) b->setVisible(full);
  ok_->setVisible(!full);
  // Filling the boxes runs the pairs' store handlers, which in the tail-only mode can mark results
  // stale; this puts the validity back to what it was at opening.
  if (s.results_valid != results_valid_at_open_) set_results_valid(s.results_valid, results_valid_at_open_, notifier_);
  // Only widgets that exist now get the filter; it drives the key handling and the name box's
  // focus-out handling.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

// findChild gives null for an unknown name, and callers dereference the result at once, so every
// name passed must match a box built here.
NumericBox* BulletShapeDialog::box(const QString& name) const { return findChild<NumericBox*>(name); }

QPushButton* BulletShapeDialog::button(const QString& name) const { return findChild<QPushButton*>(name); }

// ------------------------------------------------------------ building

void BulletShapeDialog::build() {
  auto* top = new QVBoxLayout(this);
  // A fixed size lets the window shrink when the tail-only mode hides the bullet frame.
  top->setSizeConstraint(QLayout::SetFixedSize);
  build_bullet_frame();
  build_tail_frame();
  top->addWidget(bullet_frame_);
  top->addWidget(tail_frame_);
}

NumericBox* BulletShapeDialog::new_box(QWidget* frame, const char* name, const char* tip, const QString& widest) {
  auto* b = new NumericBox(state_.engine, QString::fromLatin1(name), frame);
  // The record save takes the boxes' numbers as typed; the tail's OK takes the load's.
  if (mode_ == BulletShapeMode::full) b->set_entry_reading(EntryReading::typed_number);
  b->set_widest_text(widest);
  b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Out-of-range entries beep through the shared notifier rather than the box's own sound.
  b->beep = [this] { notifier_.beep(); };
  set_tip_key(b, tip);
  return b;
}

void BulletShapeDialog::build_bullet_frame() {
  bullet_frame_ = new QGroupBox(this);
  bullet_frame_->setObjectName(QStringLiteral("Frame2"));
  auto* grid = new QGridLayout(bullet_frame_);
  const auto make_box = [this](const char* name, const char* tip) {
    // The widest text sets the box width, so all bullet boxes get the same width.
    return new_box(bullet_frame_, name, tip, QStringLiteral("000000.000"));
  };

  // Its text is written in showEvent, from the prefix set_texts stores and the shortened file
  // path.
  file_label_ = label(QStringLiteral("labbulfil"), bullet_frame_);
  grid->addWidget(file_label_, 0, 0, 1, 4);
  name_ = new TypeAheadCombo(QStringLiteral("GName"), bullet_frame_);
  name_->setEditable(true);
  // Typed names are never added to the list; the list comes only from the bullet list through
  // fill_name_list.
  name_->setInsertPolicy(QComboBox::NoInsert);
  name_->setMaxVisibleItems(24);
  name_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  name_->setMinimumContentsLength(32);
  set_tip_key(name_, "bulnam");
  grid->addWidget(name_, 1, 0, 1, 4);

  grid->addWidget(label(QStringLiteral("head_inch"), bullet_frame_, QString()), 2, 1, Qt::AlignHCenter);
  grid->addWidget(label(QStringLiteral("head_mm"), bullet_frame_, QString()), 2, 2, Qt::AlignHCenter);
  add_twin_row(grid, bullet_frame_, "Label8", 3, make_box, "gelenz", "gelenm", "blen");
  add_twin_row(grid, bullet_frame_, "Label9", 4, make_box, "gdiaz", "gdiam", "gdiam");
  grid->addWidget(label(QStringLiteral("head_grains"), bullet_frame_, QString()), 5, 1, Qt::AlignHCenter);
  grid->addWidget(label(QStringLiteral("head_grams"), bullet_frame_, QString()), 5, 2, Qt::AlignHCenter);
  add_twin_row(grid, bullet_frame_, "Label10", 6, make_box, "ggrain", "ggram", "bwht");
  grid->addWidget(label(QStringLiteral("head_icao"), bullet_frame_, QString()), 7, 1, Qt::AlignHCenter);
  grid->addWidget(label(QStringLiteral("head_metro"), bullet_frame_, QString()), 7, 2, Qt::AlignHCenter);
  coefficients_ = push_button(QStringLiteral("bcdef"), bullet_frame_);
  set_tip_key(coefficients_, "mulbc");
  grid->addWidget(coefficients_, 8, 0);
  grid->addWidget(make_box("bicao", "bcof"), 8, 1);
  grid->addWidget(make_box("bmetro", "bcof"), 8, 2);
  drag_ = push_button(QStringLiteral("dgfun"), bullet_frame_);
  set_tip_key(drag_, "dgfun");
  grid->addWidget(drag_, 8, 3);
  grid->addWidget(label(QStringLiteral("Label13"), bullet_frame_), 9, 0);
  grid->addWidget(make_box("start_p", "pstart"), 9, 1);
  pressure_unit_ = push_button(QStringLiteral("sspress"), bullet_frame_);
  set_tip_key(pressure_unit_, "swprs");
  grid->addWidget(pressure_unit_, 9, 2);

  connect(coefficients_, &QPushButton::clicked, this, &BulletShapeDialog::open_coefficients);
  // The drag-function button cycles between G1 and G7; the text is kept in drag_function_, which a
  // save reads.
  connect(drag_, &QPushButton::clicked, this, [this] {
    // Only the two known functions switch; any other text stays.
    if (drag_function_ == "G1") {
      drag_function_ = "G7";
    } else if (drag_function_ == "G7") {
      drag_function_ = "G1";
    }
    drag_->setText(qs(drag_function_));
  });
}

void BulletShapeDialog::build_tail_frame() {
  tail_frame_ = new QFrame(this);
  tail_frame_->setObjectName(QStringLiteral("Frame1"));
  static_cast<QFrame*>(tail_frame_)->setFrameShape(QFrame::StyledPanel);
  auto* grid = new QGridLayout(tail_frame_);
  const auto make_box = [this](const char* name, const char* tip) {
    return new_box(tail_frame_, name, tip, QStringLiteral("0000.000"));
  };
  grid->addWidget(label(QStringLiteral("head_cone_inch"), tail_frame_, QString()), 0, 1, Qt::AlignHCenter);
  grid->addWidget(label(QStringLiteral("head_cone_mm"), tail_frame_, QString()), 0, 2, Qt::AlignHCenter);
  add_twin_row(grid, tail_frame_, "Label5", 1, make_box, "cone_diin", "cone_diam", "btthin");
  add_twin_row(grid, tail_frame_, "Label2", 2, make_box, "cone_dia_Din", "cone_dia_Dm", "btthik");
  add_twin_row(grid, tail_frame_, "Label1", 3, make_box, "cone_lenin", "cone_lenmm", "btlen");

  auto* picture = new QWidget(tail_frame_);
  picture->setObjectName(QStringLiteral("Picture1"));
  set_tip_key(picture, "btang");
  auto* angle_row = new QHBoxLayout(picture);
  angle_row->setContentsMargins(0, 0, 0, 0);
  angle_row->addWidget(label(QStringLiteral("labangle"), picture));
  angle_ = label(QStringLiteral("btwink"), picture);
  // Sized for the widest angle text so the label does not resize the layout as the angle changes.
  angle_->setMinimumWidth(angle_->fontMetrics().horizontalAdvance(QStringLiteral(" -90.0 °")) + 4);
  angle_row->addWidget(angle_);
  angle_row->addStretch(1);
  grid->addWidget(picture, 4, 0, 1, 3);

  auto* types = new QVBoxLayout;
  tail_group_ = new QButtonGroup(this);
  // Button ids 0, 1 and 2 are the ones tail_type_of_button and button_of_tail_type translate.
  for (int i = 0; i < 3; ++i) {
    tail_types_[i] = new QRadioButton(tail_frame_);
    tail_types_[i]->setObjectName(QStringLiteral("Optkon%1").arg(i));
    set_tip_key(tail_types_[i], "contyp");
    tail_group_->addButton(tail_types_[i], i);
    types->addWidget(tail_types_[i]);
  }
  types->addStretch(1);
  grid->addLayout(types, 0, 3, 5, 1);
  // The tail type follows the options' state, however it was chosen (a click, a key, a screen reader).
  connect(tail_group_, &QButtonGroup::idToggled, this, [this](int button, bool on) {
    if (on) choose_tail_type(button);
  });

  auto* buttons = new QHBoxLayout;
  ok_ = push_button(QStringLiteral("konusok"), tail_frame_);
  delete_ = push_button(QStringLiteral("delitm"), tail_frame_);
  save_ = push_button(QStringLiteral("additm"), tail_frame_);
  cancel_ = push_button(QStringLiteral("konusexit"), tail_frame_);
  // Tooltip keys for each button, which are added left to right in this order.
  const std::pair<QPushButton*, const char*> tips[] = {
      {ok_, "usecom"}, {delete_, "delcas"}, {save_, "addcas"}, {cancel_, "cancel"}};
  for (const auto& [b, tip] : tips) {
    set_tip_key(b, tip);
    buttons->addWidget(b);
  }
  grid->addLayout(buttons, 5, 0, 1, 4);
  connect(ok_, &QPushButton::clicked, this, &BulletShapeDialog::press_ok);
  connect(cancel_, &QPushButton::clicked, this, &BulletShapeDialog::press_cancel);
  connect(delete_, &QPushButton::clicked, this, &BulletShapeDialog::delete_record);
  connect(save_, &QPushButton::clicked, this, &BulletShapeDialog::save_record);
}

// Each pair links a box in one unit to its twin through a factor, with a kept value and a store
// for the shared number. Only dimension pairs in the tail-only mode mark the results stale on an
// edit.
void BulletShapeDialog::wire_pairs() {
  EngineState& engine = state_.engine;
  CurrentLoad& l = engine.load;
  const bool tail_only = mode_ == BulletShapeMode::tail_only;
  const auto pair = [&](const char* first, const char* second, double factor, TwinBoxes::Side a, TwinBoxes::Side b,
                        bool dimension) {
    TwinBoxes::Options o;
    o.factor = factor;
    o.first = std::move(a);
    o.second = std::move(b);
    // In the tail-only mode every edit of a dimension is an edit of the load.
    o.stale = TwinBoxes::Stale::always;
    auto* twins = new TwinBoxes(engine, box(QString::fromLatin1(first)), box(QString::fromLatin1(second)), o, this);
    if (dimension && tail_only) {
      twins->mark_stale = [this] { set_results_valid(state_.engine.results_valid, false, notifier_); };
    }
    return twins;
  };
  // Connects one cone diameter pair to a CurrentLoad member through a member pointer. Each store
  // updates the angle label. The range sources are lambdas, so the limits follow the bullet
  // diameter the load holds at each check, not at wiring time.
  const auto cone = [&](const char* inch, const char* mm, double CurrentLoad::*kept, bool large) {
    TwinBoxes* twins = pair(inch, mm, kMmPerInch, kind_side(NumberKind::length_in, kMmPerInch),
                            kind_side(NumberKind::length_mm), true);
    twins->kept = [&l, kept] { return l.*kept; };
    twins->store = [this, &l, kept](double v) {
      l.*kept = v;
      show_angle();
    };
    // The bullet file's editor judges the cone as its save does.
    const ConeReference reference = mode_ == BulletShapeMode::full ? ConeReference::record : ConeReference::load;
    box(QString::fromLatin1(inch))->set_range_source([&l, large, reference] {
      // Passing per_mm = 1/25.4 gives the same limits in inches for the inch box.
      return tail_cone_diameter_limits(l.bullet_diameter_in, large, 1.0 / kMmPerInch, reference);
    });
    box(QString::fromLatin1(mm))->set_range_source(
        [&l, large, reference] { return tail_cone_diameter_limits(l.bullet_diameter_in, large, 1.0, reference); });
  };
  // The small diameter takes limits from 0 up to the bullet diameter. The large one, with large =
  // true, may go 0.02 mm above it.
  cone("cone_diin", "cone_diam", &CurrentLoad::tail_cone_small_diameter_mm, false);
  cone("cone_dia_Din", "cone_dia_Dm", &CurrentLoad::tail_cone_large_diameter_mm, true);
  {
    TwinBoxes* twins = pair("cone_lenin", "cone_lenmm", kMmPerInch, kind_side(NumberKind::length_in, kMmPerInch),
                            kind_side(NumberKind::length_mm), true);
    // The cone length is kept in the load in mm; the inch box is derived from it by the factor.
    twins->kept = [&l] { return l.tail_cone_length_mm; };
    twins->store = [this, &l](double v) {
      l.tail_cone_length_mm = v;
      show_angle();
    };
    // Up to the bullet's length as its boxes show it.
    box(QStringLiteral("cone_lenin"))->set_range_source([this] {
      // The cone length is limited by the bullet length the boxes show. For example, 1.2 in gelenz
      // allows up to 1.2 inches. With no positive length, the fallbacks are 17 inches and 450 mm.
      const double length = box(QStringLiteral("gelenz"))->number();
      return EntryLimits{0.0f, length > 0.0 ? static_cast<float>(length) : 17.0f};
    });
    box(QStringLiteral("cone_lenmm"))->set_range_source([this] {
      const double length = box(QStringLiteral("gelenm"))->number();
      return EntryLimits{0.0f, length > 0.0 ? static_cast<float>(length) : 450.0f};
    });
  }
  {
    TwinBoxes* twins = pair("gelenz", "gelenm", kMmPerInch, kind_side(NumberKind::length_in),
                            kind_side(NumberKind::length_mm, 1.0 / kMmPerInch), true);
    // The bullet length lives only in edited_length_in_, not in the load, so only a save uses it.
    twins->kept = [this] { return edited_length_in_; };
    twins->store = [this](double v) {
      edited_length_in_ = v;
      // The cone length's limits depend on this value, so the verdict colours are redrawn.
      show_verdicts(*this);  // the cone's length goes up to the bullet's
    };
    const EntryLimits inch{0.06f, 40.0f};
    box(QStringLiteral("gelenz"))->set_range(inch.min, inch.max);
    // The mm limits are the inch limits converted by the pair's factor, so both boxes refuse the
    // same lengths.
    const EntryLimits mm = twin_limits(inch, kMmPerInch);
    box(QStringLiteral("gelenm"))->set_range(mm.min, mm.max);
  }
  {
    TwinBoxes* twins = pair("gdiaz", "gdiam", kMmPerInch, kind_side(NumberKind::length_in),
                            kind_side(NumberKind::length_mm, 1.0 / kMmPerInch), true);
    // The diameter is kept in the load, and the cone limits read it from there.
    twins->kept = [&l] { return l.bullet_diameter_in; };
    // Whether the cone fits the bullet decides its boxes' colours and whether its angle shows.
    twins->store = [this, &l](double v) {
      l.bullet_diameter_in = v;
      show_verdicts(*this);
      show_angle();
    };
    NumericBox* inch = box(QStringLiteral("gdiaz"));
    // The inch box holds 0.04 to 24 inches; the mm box takes the converted range.
    inch->set_range(0.04f, 24.0f);
    const EntryLimits mm = twin_limits(inch->range(), kMmPerInch);
    box(QStringLiteral("gdiam"))->set_range(mm.min, mm.max);
    // Leaving the inch box with a diameter out of range beeps: the user may not
    // see the red text behind the next box's hint. A diameter typed in mm is
    // judged in mm.
    connect(inch, &NumericBox::left, this, [inch] {
      if (inch->holds_value()) inch->check_entry_range(true);
      inch->hide_range_hint();
    });
  }
  {
    TwinBoxes* twins = pair("ggrain", "ggram", 1.0 / kGrainsPerGram, kind_side(NumberKind::mass_grains),
                            kind_side(NumberKind::mass_grams, kGrainsPerGram), true);
    // The mass is kept in edited_mass_grains_; the load's bullet mass is not changed by this
    // window.
    twins->kept = [this] { return edited_mass_grains_; };
    twins->store = [this](double v) { edited_mass_grains_ = v; };
    // 1 to 1543230 grains; the grams box takes the range converted by 1/kGrainsPerGram.
    const EntryLimits grains{1.0f, 1543230.0f};
    box(QStringLiteral("ggrain"))->set_range(grains.min, grains.max);
    const EntryLimits grams = twin_limits(grains, 1.0 / kGrainsPerGram);
    box(QStringLiteral("ggram"))->set_range(grams.min, grams.max);
  }
  {
    // The Metro value is kept; the ICAO value and row 1 of the table follow it.
    TwinBoxes* twins = pair("bicao", "bmetro", 1.0 / kIcaoPerMetro,
                            kind_side(NumberKind::ballistic_coefficient, 1.0 / kIcaoPerMetro),
                            kind_side(NumberKind::ballistic_coefficient), false);
    // A store only takes a Metro value that fits_single accepts. It then writes row 1 of the
    // working table in both units, so the table and the single value agree.
    twins->kept = [this] { return static_cast<double>(metro_); };
    twins->store = [this](double metro) {
      if (!fits_single(metro)) return;
      metro_ = static_cast<float>(metro);
      table_.icao[1] = static_cast<float>(icao_from_metro(metro));
      table_.metro[1] = metro_;
    };
    // ICAO limits run from 0.001 to kMaxCoefficient; the Metro limits are derived by the
    // ICAO-per-Metro factor.
    const EntryLimits icao{0.001f, kMaxCoefficient};
    box(QStringLiteral("bicao"))->set_range(icao.min, icao.max);
    const EntryLimits metro = twin_limits(icao, 1.0 / kIcaoPerMetro);
    box(QStringLiteral("bmetro"))->set_range(metro.min, metro.max);
  }
}

void BulletShapeDialog::wire_start_pressure() {
  NumericBox* b = box(QStringLiteral("start_p"));
  // The upper limit is the 1000 MPa maximum written in the current display unit and read back as a
  // number, so the limit matches what the box would show. If the reading is not positive, the
  // limit falls to 0.
  b->set_range_source([this] {
    const DisplayUnits& u = state_.engine.units;
    const double max = read_leading_number(
        pressure_value_text(kMaxStartPressurePa, start_psi_, u.pressure_unit_name, u.pressure_unit_factor).text);
    return EntryLimits{0.0f, max > 0.0 ? static_cast<float>(max) : 0.0f};
  });
  connect(b, &QLineEdit::textChanged, this, [this, b] {
    EngineState& s = state_.engine;
    // Every text change, including code writes, updates start_pressure_pa_, which a save takes.
    start_pressure_pa_ = start_pressure_from_box(b->number(), start_psi_, s.units.pressure_unit_factor);
    if (s.startup_phase) return;
    if (s.filling_controls) {
      // A pressure written by code is drawn as the record save judges it.
      if (b->taken_as_typed()) b->check_own_range();
      return;
    }
    // On user typing, the shared entry range is set to this box's limits before the range check
    // runs.
    const EntryLimits limits = b->range();
    s.entry_range_min = limits.min;
    s.entry_range_max = limits.max;
    b->check_entry_range(false);
  });
  connect(b, &NumericBox::left, this, &BulletShapeDialog::start_pressure_left);
  connect(pressure_unit_, &QPushButton::clicked, this, [this] {
    // Switching the unit only redraws the same Pascal value in the other unit.
    start_psi_ = !start_psi_;
    show_start_pressure();
  });
}

// Runs when the pressure box loses focus and rewrites its text from start_pressure_pa_, formatted
// in the current unit.
void BulletShapeDialog::start_pressure_left() {
  EngineState& s = state_.engine;
  if (s.startup_phase) return;
  NumericBox* b = box(QStringLiteral("start_p"));
  // Below 1 MPa the shot starts without a start pressure.
  if (start_pressure_pa_ < kStartPressureMinimumPa) b->setText(QStringLiteral(" 0"));
  const PressureText shown =
      pressure_value_text(start_pressure_pa_, start_psi_, s.units.pressure_unit_name, s.units.pressure_unit_factor);
  b->setText(qs(shown.text));
  b->check_entry_range(false);
  b->hide_range_hint();
}

void BulletShapeDialog::show_start_pressure() {
  EngineState& s = state_.engine;
  const bool was_filling = s.filling_controls;
  // filling_controls is saved and put back because show_pressure_value may change it while it
  // writes the box.
  show_pressure_value(s, pressure_unit_, box(QStringLiteral("start_p")), start_pressure_pa_, start_psi_);
  s.filling_controls = was_filling;
}

void BulletShapeDialog::wire_name_combo() {
  name_->set_highlight_color(state_.settings.highlight_color);
  // Combo settings are written to the startup section of the settings file, and a failed write is
  // reported through the notifier.
  name_->write_setting = [this](const std::string& k, const std::string& value) {
    warn_ini_write_failure(state_.texts, write_ini_value("startup", k, value, state_.files.settings_file),
                           state_.files.settings_file, notifier_);
  };
  connect(name_, &QComboBox::activated, this, &BulletShapeDialog::choose_record);
  QLineEdit* edit = name_->lineEdit();
  // textEdited fires only on user edits, not on setText, so the corrected text written back does
  // not trigger this handler again.
  connect(edit, &QLineEdit::textEdited, this, [edit](const QString& text) {
    // A name keeps no double quote (the files quote their fields) and at most 255 characters.
    QString cut = text;
    cut.remove(QLatin1Char('"'));
    if (cut.size() > static_cast<int>(kBulletNameMaxLength)) cut.truncate(static_cast<int>(kBulletNameMaxLength));
    if (cut != text) edit->setText(cut);
  });
}

// ------------------------------------------------------------ texts and state

void BulletShapeDialog::set_texts() {
  // Texts are looked up by each control's object name in the window's section.
  const WindowTexts texts = read_window_texts("FormTail", state_.texts, state_.engine.program_title);
  for (QLabel* l : findChildren<QLabel*>()) {
    const std::string name = l->objectName().toStdString();
    // The angle label is left out because show_angle writes it. The file label is left out because
    // showEvent composes it from the prefix stored below.
    if (name != "btwink" && name != "labbulfil") l->setText(qs(texts.of(name)));
  }
  for (QPushButton* b : {ok_, cancel_, delete_, save_, coefficients_}) {
    b->setText(qs(texts.of(b->objectName().toStdString())));
  }
  for (int i = 0; i < 3; ++i) tail_types_[i]->setText(qs(texts.of("Optkon", i)));
  bullet_frame_->setTitle(qs(texts.of("Frame2")));
  file_label_->setProperty("prefix", qs(texts.of("labbulfil")));
  // Text 27 titles the bullet-file editor and 28 titles the tail-only window.
  const int caption = mode_ == BulletShapeMode::full ? 27 : 28;
  setWindowTitle(
      qs(join_title(state_.engine.program_title, state_.texts.form_misc_texts[static_cast<std::size_t>(caption)])));
}

void BulletShapeDialog::set(const char* name, double value, NumberKind kind) {
  // setText runs the box's change handling, so the pair's store sees the value as formatted.
  box(QString::fromLatin1(name))->setText(qs(format_kind(value, kind)));
}

// Every box written runs its change handling, so each value ends as read
// back from the box of its pair written last.
void BulletShapeDialog::fill_from_load() {
  EngineState& s = state_.engine;
  CurrentLoad& l = s.load;
  // The boxes show the load in their masks; the load keeps its own values.
  TailSnapshot shown = take_tail_snapshot(l);
  CodeFill filling(s.filling_controls);
  // The shared entry range is opened wide while the code writes the boxes.
  s.entry_range_max = 9000000.0f;
  s.entry_range_min = -9000000.0f;
  if (l.bullet_tail_type != TailType::FlatBase) {
    // The inch box shows the mm box's number; the mm box, in the record's unit, comes last and holds the value.
    const auto cone = [this](const char* mm_box, const char* inch_box, double mm) {
      set(inch_box, shown_value(mm, number_mask(NumberKind::length_mm)) / kMmPerInch, NumberKind::length_in);
      set(mm_box, mm, NumberKind::length_mm);
    };
    cone("cone_lenmm", "cone_lenin", l.tail_cone_length_mm);
    cone("cone_diam", "cone_diin", l.tail_cone_small_diameter_mm);
    cone("cone_dia_Dm", "cone_dia_Din", l.tail_cone_large_diameter_mm);
  } else {
    // A flat base shows zeros in all six cone boxes; choose_tail_type later rewrites them as
    // "0.000".
    for (const char* name : kConeBoxes) box(QString::fromLatin1(name))->setText(QStringLiteral("0"));
  }
  set("ggram", l.bullet_mass_grains / kGrainsPerGram, NumberKind::mass_grams);
  set("ggrain", l.bullet_mass_grains, NumberKind::mass_grains);
  set("gelenm", l.bullet_length_in * kMmPerInch, NumberKind::length_mm);
  set("gelenz", l.bullet_length_in, NumberKind::length_in);
  // Without a diameter of its own the bullet takes the groove diameter.
  const bool own_diameter = l.bullet_diameter_in > 0.0;
  // For example, a load with a diameter of 0 and a groove of 0.308 inch shows 0.308. Putting the
  // value into shown makes the load keep 0.308 after the restore.
  const double diameter = own_diameter ? l.bullet_diameter_in : l.groove_diameter_in;
  shown.bullet_diameter_in = diameter;
  set("gdiam", diameter * kMmPerInch, NumberKind::length_mm);
  set("gdiaz", diameter, NumberKind::length_in);
  name_->setEditText(qs(l.bullet_name));

  table_.fill_from(l.bullet_bc_table);
  const double first = table_.icao[1];
  // metro_ is set directly from row 1 so that the pair's kept value is right before the boxes are
  // written.
  metro_ = metro_from_icao(static_cast<float>(first));
  set("bmetro", metro_from_icao(first), NumberKind::ballistic_coefficient);
  set("bicao", first, NumberKind::ballistic_coefficient);
  for (const char* name : {"bicao", "bmetro"}) {
    // While the load's table has more than one row, the single coefficient boxes are read-only.
    box(QString::fromLatin1(name))->set_box_read_only(l.bullet_bc_table.size() > 1, state_.settings.readonly_color);
  }

  drag_function_ = l.bullet_drag_function;
  drag_->setText(qs(drag_function_));
  // The start pressure of the uncoated bullet.
  start_pressure_pa_ = l.moly_coated && l.moly_factor > 0.0 ? l.start_pressure_pa / l.moly_factor : l.start_pressure_pa;
  show_start_pressure();
  // On a flat base this locks the cone boxes and writes "0.000" into them.
  select_tail_button(static_cast<int>(l.bullet_tail_type));
  // A flat base has no cone: the load takes the zeros its boxes show, so that
  // a cone type chosen next starts from what is shown.
  if (l.bullet_tail_type == TailType::FlatBase) shown.length_mm = shown.small_mm = shown.large_mm = 0.0;
  const bool tail_checked = l.tail_checked;  // the tail box is set only when the window closes
  // The load gets back its own values, with the diameter and flat-base changes made above, but not
  // the tail_checked flag.
  restore_tail_snapshot(l, shown);
  l.tail_checked = tail_checked;
  // Redraws the range colours now that the diameter and cone values are final.
  show_verdicts(*this);
}

// The group's signals are blocked while the button is checked, so choose_tail_type runs once here
// instead of a second time through idToggled.
void BulletShapeDialog::select_tail_button(int tail_type) {
  const int button = button_of_tail_type(tail_type);
  {
    const QSignalBlocker quiet(tail_group_);
    tail_types_[button]->setChecked(true);
  }
  choose_tail_type(button);
}

void BulletShapeDialog::choose_tail_type(int button) {
  // The load's tail type follows the button at once, so the cone rules and the angle use it.
  state_.engine.load.bullet_tail_type = tail_type_of_button(button);
  const bool flat = button == 2;
  if (flat) {
    // Zeros written here run through the cone pairs into the load, so a flat base leaves a zero
    // cone in the load. Choosing a cone type afterwards unlocks boxes that start from zero.
    for (const char* name : kConeBoxes) box(QString::fromLatin1(name))->setText(QStringLiteral("0.000"));
  }
  for (const char* name : kConeBoxes) {
    box(QString::fromLatin1(name))->set_box_read_only(flat, state_.settings.readonly_color);
  }
  show_angle();
}

// shown_tail_angle gives an empty text for a cone the tail's OK would refuse, so the label clears
// for such cones.
void BulletShapeDialog::show_angle() { angle_->setText(qs(shown_tail_angle(state_.engine.load))); }

void BulletShapeDialog::show_coefficient_lock() {
  // A coefficient in row 2 means the table is in use beyond its first row, so the single boxes
  // cannot be edited.
  const bool locked = table_.icao[2] != 0.0;
  for (const char* name : {"bicao", "bmetro"}) {
    box(QString::fromLatin1(name))->set_box_read_only(locked, state_.settings.readonly_color);
  }
}

void BulletShapeDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  show_coefficient_lock();
  show_start_pressure();
  // The file label is rebuilt on each show from the current bullet file stem.
  const std::string path = file_of_stem(state_.files.bullet_file_stem, ComponentKind::bullet);
  file_label_->setText(file_label_->property("prefix").toString() + qs(shorten_path(path, kFilePathLength, 0)));
}

// ------------------------------------------------------------ records

ComponentFileContext BulletShapeDialog::file_context() {
  // A fresh context is made for each call, bundling references to the shared state for the file
  // functions.
  return ComponentFileContext{state_.engine, state_.tables, state_.files, notifier_, state_.texts};
}

void BulletShapeDialog::fill_name_list() {
  names_.clear();
  // names_ mirrors the bullet list; each item's data is the record's index in the bullet records
  // table.
  copy_list_items(state_.tables.bullet_list, names_);
  const QString shown = name_->currentText();
  // Blocking signals keeps clear and addItem from reporting an activation that would choose a
  // record.
  const QSignalBlocker quiet(name_);
  name_->clear();
  for (const ListItem& item : names_.items) name_->addItem(qs(item.text), item.data);
  // No entry is selected after filling, and the text typed before the refill stays in the box.
  name_->setCurrentIndex(-1);
  name_->setEditText(shown);
}

void BulletShapeDialog::choose_record(int position) {
  EngineState& s = state_.engine;
  // The call is ignored while the name box is losing focus, because Qt reports the entry named by
  // the typed text as activated then.
  if (leaving_name_ || position < 0 || position >= names_.size()) return;
  names_.selected = position;
  const int index = names_.items[static_cast<std::size_t>(position)].data;
  const ComponentTable& table = state_.tables.bullet_records;
  // The list data is checked against the table size before the record is read.
  if (index < 0 || index >= table.count()) return;
  const BulletRecordView v = view_bullet_record(table.records[static_cast<std::size_t>(index)]);
  // The shared entry range is opened wide while the record's values are written.
  s.entry_range_min = -20000000.0f;
  s.entry_range_max = 20000000.0f;
  {
    CodeFill filling(s.filling_controls);
    const BulletValues& b = v.values;
    name_->setEditText(qs(b.name));
    // Of each pair the box in the record's unit comes last: it holds the
    // record's own number, and the value is read back from it.
    set("ggram", b.mass_grains / kGrainsPerGram, NumberKind::mass_grams);
    set("ggrain", b.mass_grains, NumberKind::mass_grains);
    set("gelenm", b.length_in * kMmPerInch, NumberKind::length_mm);
    set("gelenz", b.length_in, NumberKind::length_in);
    // A tail type the program does not know counts as a flat base.
    const int type = b.tail_type == 1 || b.tail_type == 2 ? b.tail_type : 0;
    // The type is set on the load before the cone boxes are written, so the cone stores and angle
    // see the record's type.
    s.load.bullet_tail_type = static_cast<TailType>(type);
    set("cone_diin", b.tail_small_diameter_mm / kMmPerInch, NumberKind::length_in);
    set("cone_diam", b.tail_small_diameter_mm, NumberKind::length_mm);
    set("cone_dia_Din", b.tail_large_diameter_mm / kMmPerInch, NumberKind::length_in);
    set("cone_dia_Dm", b.tail_large_diameter_mm, NumberKind::length_mm);
    set("cone_lenin", b.tail_length_mm / kMmPerInch, NumberKind::length_in);
    set("cone_lenmm", b.tail_length_mm, NumberKind::length_mm);
    set("gdiam", b.diameter_in * kMmPerInch, NumberKind::length_mm);
    set("gdiaz", b.diameter_in, NumberKind::length_in);
    set("bmetro", metro_from_icao(v.single_coefficient), NumberKind::ballistic_coefficient);
    set("bicao", v.single_coefficient, NumberKind::ballistic_coefficient);
    drag_function_ = b.drag_function;
    drag_->setText(qs(drag_function_));
    // Runs after the cone boxes are written; for a flat base it overwrites them with zeros and
    // locks them.
    select_tail_button(type);
    // Writing the single coefficient above also wrote row 1 of table_ through the pair's store;
    // assigning the record's table here replaces all rows.
    table_ = v.table;
    // For example, a record with three rows in use shows its row 1 in the coefficient boxes
    // instead of field 9.
    if (table_.rows_in_use() >= 2) {
      set("bmetro", metro_from_icao(table_.icao[1]), NumberKind::ballistic_coefficient);
      set("bicao", table_.icao[1], NumberKind::ballistic_coefficient);
    }
    show_coefficient_lock();
    start_pressure_pa_ = v.start_pressure_pa;
    show_start_pressure();
  }
  show_verdicts(*this);
  // Ctrl held while choosing deletes the chosen record at once. The modifiers are cleared so that
  // the next choice does not delete again.
  if (last_modifiers_ & Qt::ControlModifier) {
    delete_record();
    last_modifiers_ = Qt::NoModifier;
  }
}

namespace {

// Every box the record takes a number from, as a refusal names it: of each
// pair the box that holds its value, typed into in either unit. The cone boxes
// of a flat base and the coefficient boxes locked by a table of coefficients
// are read-only and left out.
std::vector<CheckedBox> checked_boxes(const BulletShapeDialog& d) {
  // Finds the caption for a row, either a label's text or a button's text with its access key
  // marker and any trailing dots removed.
  const auto text_of = [&d](const char* name) {
    if (const auto* l = d.findChild<QLabel*>(QString::fromLatin1(name))) return l->text();
    if (const auto* b = d.findChild<QPushButton*>(QString::fromLatin1(name))) {
      // A button as a caption: without its access key and its "...".
      QString caption = b->text().remove(QLatin1Char('&'));
      while (caption.endsWith(QLatin1Char('.'))) caption.chop(1);
      return caption;
    }
    return QString();
  };
  const struct {
    const char* caption;
    const char* stored;
    const char* stored_unit;
    const char* twin;
    const char* twin_unit;
  } rows[] = {{"Label8", "gelenz", "head_inch", "gelenm", "head_mm"},
              {"Label9", "gdiaz", "head_inch", "gdiam", "head_mm"},
              {"Label10", "ggrain", "head_grains", "ggram", "head_grams"},
              {"bcdef", "bicao", "head_icao", "bmetro", "head_metro"},
              {"Label13", "start_p", "sspress", nullptr, nullptr},
              {"Label5", "cone_diam", "head_cone_mm", "cone_diin", "head_cone_inch"},
              {"Label2", "cone_dia_Dm", "head_cone_mm", "cone_dia_Din", "head_cone_inch"},
              {"Label1", "cone_lenmm", "head_cone_mm", "cone_lenin", "head_cone_inch"}};
  std::vector<CheckedBox> checked;
  for (const auto& r : rows) {
    const QString caption = text_of(r.caption);
    add_checked_box(checked, d.box(QString::fromLatin1(r.stored)), caption, text_of(r.stored_unit));
    if (r.twin) add_checked_box(checked, d.box(QString::fromLatin1(r.twin)), caption, text_of(r.twin_unit));
  }
  return checked;
}

}  // namespace

// The record's mass, length and diameter come from the grain and inch boxes. The cone values come
// from the load, which holds them unrounded, and the cone limits follow the diameter the load
// keeps.
void BulletShapeDialog::save_record() {
  const CurrentLoad& l = state_.engine.load;
  BulletSaveInput in;
  in.name = name_->currentText().toStdString();
  in.mass_grains = box(QStringLiteral("ggrain"))->number();
  in.length_in = box(QStringLiteral("gelenz"))->number();
  in.diameter_in = box(QStringLiteral("gdiaz"))->number();
  in.small_mm = l.tail_cone_small_diameter_mm;
  in.large_mm = l.tail_cone_large_diameter_mm;
  in.length_mm = l.tail_cone_length_mm;
  in.kept_diameter_in = l.bullet_diameter_in;
  in.tail_type = l.bullet_tail_type;
  in.drag_function = drag_function_;
  in.table = table_;
  in.start_pressure_pa = start_pressure_pa_;
  in.boxes = checked_boxes(*this);
  // Shift held at the last key press keeps the typed name, trimmed, in the box after a save;
  // otherwise the box is emptied.
  const bool keep_name = last_modifiers_ == Qt::ShiftModifier;
  last_modifiers_ = Qt::NoModifier;

  ComponentFileContext c = file_context();
  const BulletSaveOutcome outcome = save_bullet_record(c, in, file_writable_check(file_check_env(state_, notifier_)));
  // Focus goes to the control a refusal names before returning, and the text is left as typed.
  focus_control(*this, outcome.focus);
  if (outcome.result != BulletSaveResult::saved) return;
  // After a save, the name list is rebuilt from the new table and the owner is told the bullet
  // list changed.
  fill_name_list();
  name_->setEditText(keep_name ? qs(trim_blanks(in.name)) : QString());
  if (bullet_list_changed) bullet_list_changed();
}

void BulletShapeDialog::delete_record() {
  last_modifiers_ = Qt::NoModifier;
  // The chosen entry, as long as the box still shows it.
  const int position = name_->currentIndex();
  // The combo's index is trusted only while its item text equals the shown text; a name typed
  // after choosing clears the selection.
  names_.selected = position >= 0 && name_->itemText(position) == name_->currentText() ? position : -1;
  ComponentFileContext c = file_context();
  const std::string path = file_of_stem(state_.files.bullet_file_stem, ComponentKind::bullet);
  // The counter tag text for the bullet kind, with a leading blank, passed to the delete.
  const std::string tag_text = " " + std::string(component_kind_info(ComponentKind::bullet).counter_tag);
  if (!delete_component_record(c, false, names_, state_.tables.bullet_list, state_.tables.bullet_records, path,
                               backup_path_for(path, ComponentKind::bullet), tag_text)) {
    return;
  }
  fill_name_list();
  if (bullet_list_changed) bullet_list_changed();
}

void BulletShapeDialog::open_coefficients() {
  // The coefficient window works on table_; run_coefficients lets a caller drive it, otherwise it
  // runs modally here.
  BallisticCoefficientsDialog coefficients(state_, notifier_, table_, font(), this);
  if (run_coefficients) {
    run_coefficients(coefficients);
  } else {
    coefficients.exec();
  }
  // The window closes only with a table that passed its rules.
  set("bmetro", table_.metro[1], NumberKind::ballistic_coefficient);
  set("bicao", table_.icao[1], NumberKind::ballistic_coefficient);
  // The lock depends on whether the table now has a row 2.
  show_coefficient_lock();
  show_start_pressure();
}

// ------------------------------------------------------------ closing

void BulletShapeDialog::set_tail_box(bool checked) {
  EngineState& s = state_.engine;
  // The load's flag and the cartridge window's TAIL box are set together, with the box written
  // under the filling guard as a code write.
  s.load.tail_checked = checked;
  CodeFill filling(s.filling_controls);
  notifier_.set_checked(Window::Cartridge, "TAIL", checked);
}

void BulletShapeDialog::press_ok() {
  // Only the tail-only mode has a working OK, since its button is hidden in the full mode.
  if (mode_ != BulletShapeMode::tail_only) return;
  const EngineState& s = state_.engine;
  const CurrentLoad& l = s.load;
  // A flat base needs no cone check and unchecks the tail box.
  if (l.bullet_tail_type == TailType::FlatBase) {
    set_tail_box(false);
    accept();
    return;
  }
  const std::optional<MessageRequest> refusal = tail_cone_refusal(s, state_.texts);
  if (!refusal) {
    set_tail_box(true);
    accept();
    return;
  }
  // On refusal the window stays open and shows message 53 from tail_cone_refusal.
  if (s.beep_on) notifier_.beep();
  notifier_.message(*refusal);
}

// Cancel gives the load back the tail and diameter values it had when the
// window opened, and the results their validity. The tail-only mode leaves the
// tail box as the click found it; the full mode sets it by the tail type.
void BulletShapeDialog::press_cancel() {
  CurrentLoad& l = state_.engine.load;
  // The flag is read before the restore, which may overwrite it from the snapshot.
  const bool tail_checked = l.tail_checked;
  restore_tail_snapshot(l, kept_);
  if (mode_ == BulletShapeMode::tail_only) l.tail_checked = tail_checked;
  // The flag kept or restored above is also written to the cartridge window's box.
  set_tail_box(l.tail_checked);
  restore_results_valid(state_.engine, results_valid_at_open_, notifier_);
  done(QDialog::Rejected);
}

// Escape, in both modes.
void BulletShapeDialog::reject() { press_cancel(); }

void BulletShapeDialog::closeEvent(QCloseEvent* event) {
  // Alt+F4 and a close by the window manager act as Cancel in both modes.
  event->ignore();
  press_cancel();
}

bool BulletShapeDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Only Shift, Ctrl and Alt are recorded; save_record and choose_record compare against them.
    auto mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Pressed alone, a modifier key is the state it makes.
    if (key->key() == Qt::Key_Shift) mods |= Qt::ShiftModifier;
    if (key->key() == Qt::Key_Control) mods |= Qt::ControlModifier;
    if (key->key() == Qt::Key_Alt) mods |= Qt::AltModifier;
    last_modifiers_ = mods;
    // Alt+F4 reaching a child is consumed here and handled as Cancel.
    if (key->key() == Qt::Key_F4 && mods == Qt::AltModifier) {
      press_cancel();
      return true;
    }
    // Return on a focused button clicks it. A plain Return elsewhere moves focus to OK in the
    // tail-only mode without pressing it. Return is always consumed, so the dialog never handles
    // it by default.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      if (auto* pressed = qobject_cast<QPushButton*>(watched)) {
        pressed->click();
      } else if (mods == Qt::NoModifier && ok_->isVisible()) {
        ok_->setFocus(Qt::OtherFocusReason);
      }
      return true;
    }
  }
  if (event->type() == QEvent::FocusOut && (watched == name_ || watched == name_->lineEdit())) {
    // Leaving the box with a name of the list makes the combo box report
    // that entry as activated; only a choice from the list chooses a record.
    leaving_name_ = true;
    // The flag is cleared on the next turn of the event loop, after the activation the combo
    // reports on leaving.
    QTimer::singleShot(0, this, [this] { leaving_name_ = false; });
    // Leading and trailing blanks are trimmed when focus leaves, so the name matches how it will
    // be compared.
    const QString trimmed = qs(trim_blanks(name_->currentText().toStdString()));
    if (trimmed != name_->currentText()) name_->setEditText(trimmed);
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace dravenhol
