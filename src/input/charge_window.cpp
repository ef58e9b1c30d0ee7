/*
 * Builds and drives the powder and charge window: the powder combo fed from the powder list, the
 * powder value boxes behind a lock button, the derived factor b, the start pressure with its unit
 * button, the fill ratio, the charge in grains and grams, the temperature dialog and the OK
 * button. Each value box is bound to a field of the current load through a TwinBoxes object. The
 * filling_controls flag in the engine state separates code fills from user edits: fill_from_load
 * raises it, and the handlers then store values but skip follow-up work such as the powder-name
 * mark. Every key passes the window's event filter first, so the combo's and the window's own
 * Enter, Tab and Ctrl+Tab rules run before the focused control sees the key.
 */
#include "input/charge_window.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "base/format.h"
#include "base/ini.h"
#include "base/number_kinds.h"
#include "base/numeric_entry.h"
#include "base/results_flag.h"
#include "base/stored_text.h"
#include "base/window_texts.h"
#include "components/load_file.h"
#include "components/record_copy.h"
#include "engine/calculation.h"
#include "engine/checks.h"
#include "engine/engine_state.h"
#include "engine/powder_values.h"
#include "engine/pressure_boxes.h"
#include "engine/results_load.h"
#include "input/charge_values.h"
#include "input/picture_button_widget.h"
#include "program/program_state.h"
#include "widgets/notifier_widget.h"
#include "widgets/tooltip_widget.h"
#include "widgets/type_ahead_widget.h"
#include "widgets/unit_box_widget.h"
#include "widgets/window_keys_widget.h"

namespace dravenhol {
namespace {

// The file label's back colour while the pointer is over it (&H0080FFFF).
constexpr Color kFileLabelHoverColor = 0x80FFFF;
// A powder name holds at most this many characters.
constexpr int kPowderNameMax = 255;

// Labels show their texts as plain text. The object name is the key that set_texts looks up in the
// language file.
QLabel* make_label(QWidget* parent, const char* name, const QString& text = {}) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

ChargeWindow::ChargeWindow(ProgramState& state, Notifier& notifier, RunServices& services, QWidget* parent)
    : QWidget(parent), state_(state), notifier_(notifier), services_(services) {
  // This is also the section name that set_texts reads from the language file.
  setObjectName(QStringLiteral("Form4"));
  // Building comes first, because the wire steps and the lock code below use the pointers it sets.
  build();
  wire_powder_boxes();
  wire_charge_boxes();
  wire_start_pressure();
  wire_powder_combo();
  wire_buttons();
  // The window starts locked; b is computed, never typed.
  lock_button_->draw_raised();
  temperature_button_->draw_raised();
  // With the button drawn raised, this applies the locked look: the powder boxes become read-only
  // and the temperature button is hidden.
  apply_powder_lock();
  b_->set_box_read_only(true, state_.settings.readonly_color);
  // This runs after build so that every child created there gets the event filter.
  install_key_preview();
  // This covers a window that is already in its child frame at construction; event() covers one
  // that is reparented later. UniqueConnection stops the two from connecting twice.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    connect(sub, &QMdiSubWindow::aboutToActivate, this, &ChargeWindow::show_start_pressure, Qt::UniqueConnection);
  }
}

// ------------------------------------------------------------ building

void ChargeWindow::build() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(6, 6, 6, 6);
  outer->setSpacing(5);

  // Header strip: the powder row's title and the powder file that feeds the list.
  auto* strip = new QFrame(this);
  strip->setObjectName(QStringLiteral("hs_pow"));
  strip->setFrameShape(QFrame::StyledPanel);
  strip->setAutoFillBackground(true);
  QPalette strip_palette = strip->palette();
  // A slightly darker background sets the strip apart from the rest of the window.
  strip_palette.setColor(QPalette::Window, strip_palette.color(QPalette::Window).darker(108));
  strip->setPalette(strip_palette);
  set_tip_key(strip, "lodpow");
  auto* strip_layout = new QHBoxLayout(strip);
  strip_layout->setContentsMargins(4, 2, 4, 2);
  title_label_ = make_label(strip, "Label1");
  QFont bold = title_label_->font();
  bold.setBold(true);
  title_label_->setFont(bold);
  file_label_ = make_label(strip, "LabPro");
  file_label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  file_label_->setCursor(Qt::UpArrowCursor);
  file_label_->setMinimumWidth(40);
  strip_layout->addWidget(title_label_);
  strip_layout->addStretch(1);
  strip_layout->addWidget(file_label_);
  outer->addWidget(strip);

  auto* powder_row = new QHBoxLayout;
  powder_row->setSpacing(4);
  lock_button_ = new PictureButton(PictureButton::Picture::Lock, QStringLiteral("button_container"), this);
  set_tip_key(lock_button_, "enabpowd");
  powder_ = new TypeAheadCombo(QStringLiteral("PulvDat"), this);
  powder_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  powder_->setMaxVisibleItems(20);
  powder_->setMinimumContentsLength(16);
  set_tip_key(powder_, "prnam");
  powder_row->addWidget(lock_button_);
  powder_row->addWidget(powder_, 1);
  outer->addLayout(powder_row);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(3);
  grid->setColumnStretch(0, 1);
  int row = 0;
  // Each call takes the next row: the title goes in column 0, the box in column 1 and an optional
  // unit label in column 2.
  const auto add_row = [&](const char* title, NumericBox* box, QWidget* unit) {
    grid->addWidget(make_label(this, title), row, 0);
    grid->addWidget(box, row, 1);
    if (unit) grid->addWidget(unit, row, 2);
    ++row;
  };
  const auto number_box = [&](const char* name, const char* tip) {
    auto* box = new NumericBox(state_.engine, QString::fromLatin1(name), this);
    // Every number box is sized for the same widest text, so the column stays even.
    box->set_widest_text(QStringLiteral("00000.000"));
    box->setAlignment(Qt::AlignRight);
    set_tip_key(box, tip);
    return box;
  };
  heat_ = number_box("Exw", "qex");
  kappa_ = number_box("Kap", "gamma");
  ba_ = number_box("Ba0", "baprog");
  progressivity_ = number_box("PDko", "pdko");
  z1_ = number_box("Limz1", "limz");
  b_ = number_box("Ba1", "badeg");
  density_ = number_box("Pdens", "spdens");
  add_row("Label8", heat_, make_label(this, "Label9"));
  add_row("Label7", kappa_, nullptr);
  add_row("Label3", ba_, make_label(this, "Label11"));
  add_row("Label4", progressivity_, nullptr);
  add_row("Label5", z1_, make_label(this, "Label12"));
  add_row("Label6", b_, nullptr);
  add_row("Label2", density_, make_label(this, "Label10", QString::fromUtf8("g/cm\xC2\xB3")));

  auto* rule = new QFrame(this);
  rule->setFrameShape(QFrame::HLine);
  rule->setFrameShadow(QFrame::Sunken);
  grid->addWidget(rule, row++, 0, 1, 3);

  start_pressure_ = number_box("ini_press1", "pstart");
  pressure_unit_ = new QPushButton(this);
  pressure_unit_->setObjectName(QStringLiteral("sspress"));
  // Tab reaches the unit button, but a click does not take the focus from the box being typed in.
  // With no auto-default, Enter never switches the unit.
  pressure_unit_->setFocusPolicy(Qt::TabFocus);
  pressure_unit_->setAutoDefault(false);
  set_tip_key(pressure_unit_, "swprs");
  temperature_button_ = new PictureButton(PictureButton::Picture::Thermometer, QStringLiteral("button_container1"), this);
  set_tip_key(temperature_button_, "t_powder");
  auto* pressure_tools = new QWidget(this);
  auto* tools_layout = new QHBoxLayout(pressure_tools);
  tools_layout->setContentsMargins(0, 0, 0, 0);
  tools_layout->setSpacing(4);
  tools_layout->addWidget(pressure_unit_);
  tools_layout->addWidget(temperature_button_);
  tools_layout->addStretch(1);
  // This needs start_pressure_, created above, because the button takes its height from that box.
  size_pressure_unit_button();
  grid->addWidget(start_pressure_label_ = make_label(this, "Label13"), row, 0);
  grid->addWidget(start_pressure_, row, 1);
  grid->addWidget(pressure_tools, row, 2);
  ++row;

  fill_ = number_box("fill", "lratio");
  fill_->setAlignment(Qt::AlignCenter);
  add_row("labfill", fill_, make_label(this, "Label17", QStringLiteral("%")));
  // Grains and grams share the title of the grains row; the grams box sits on the next row, under
  // the grains box.
  grains_ = number_box("MPgn", "chrg");
  grams_ = number_box("MPgm", "chrg");
  add_row("Label14", grains_, make_label(this, "Label16"));
  grid->addWidget(grams_, row, 1);
  grid->addWidget(make_label(this, "Label15"), row, 2);
  ++row;
  grid->setColumnMinimumWidth(2, 70);
  outer->addLayout(grid);
  outer->addStretch(1);

  ok_ = new QPushButton(this);
  ok_->setObjectName(QStringLiteral("CalcAll"));
  // Enter on the focused OK button presses it; the window's Enter brings the focus there.
  ok_->setAutoDefault(true);
  ok_->setMinimumHeight(28);
  set_tip_key(ok_, "clcall");
  outer->addWidget(ok_);
}

void ChargeWindow::wire_powder_boxes() {
  CurrentLoad& load = state_.engine.load;
  struct PowderBox {
    NumericBox* box;
    float min, max;
    NumberKind kind;
    // Pointer to the load member that this box reads and writes.
    double CurrentLoad::*field;
    bool always_stale;
  };
  // The limits are those of the checks before a run.
  const PowderBox boxes[] = {
      {heat_, 1.0f, 10000.0f, NumberKind::heat, &CurrentLoad::powder_heat_kj_per_kg, false},
      {kappa_, 1.001f, 1.999f, NumberKind::powder_coefficient, &CurrentLoad::powder_kappa, false},
      {ba_, 0.001f, 1000.0f, NumberKind::powder_coefficient, &CurrentLoad::powder_burning_coefficient, false},
      {progressivity_, -0.99f, 10000.0f, NumberKind::powder_coefficient, &CurrentLoad::powder_progressivity, true},
      {z1_, 0.01f, 1.0f, NumberKind::fraction, &CurrentLoad::powder_grain_split_limit, false},
      {density_, 0.001f, 100.0f, NumberKind::density, &CurrentLoad::powder_density, false},
  };
  // Each powder box gets a pair with no second box. Its kept and store go through the member
  // pointer, so one loop binds six different load fields.
  for (const PowderBox& p : boxes) {
    p.box->set_range(p.min, p.max);
    TwinBoxes::Options options;
    options.first = kind_side(p.kind);
    options.stale = p.always_stale ? TwinBoxes::Stale::always : TwinBoxes::Stale::when_changed;
    options.stale_while_filling = true;
    auto* single = new TwinBoxes(state_.engine, p.box, nullptr, options, this);
    const auto field = p.field;
    single->kept = [&load, field] { return load.*field; };
    single->store = [&load, field](double v) { load.*field = v; };
    single->mark_stale = [this] { mark_results_stale(); };
    // Every edit of a powder value runs the powder-name mark, which itself does nothing during
    // fills and start-up.
    single->follow_up = [this](NumericBox*) { mark_powder_changed(); };
  }
  // b follows a0 and z1 once they are left (after the box's own rewrite).
  connect(progressivity_, &NumericBox::left, this, [this] {
    // b is computed from the load's a0 and z1, not from the box texts, and only while the box is
    // editable.
    if (!progressivity_->has_read_only_look()) update_second_coefficient();
  });
  connect(z1_, &NumericBox::left, this, [this] {
    // b is recomputed only when z1 is editable and its text lies within its range; otherwise b
    // stays as it is.
    if (z1_->has_read_only_look() || !entry_in_range(z1_->text().toStdString(), z1_->range())) return;
    update_second_coefficient();
  });
  // Every write to b, whether by a fill or by update_second_coefficient, lands in the load as the
  // number shown.
  connect(b_, &QLineEdit::textChanged, this, [this] { state_.engine.load.powder_second_coefficient = b_->number(); });
}

void ChargeWindow::wire_charge_boxes() {
  CurrentLoad& load = state_.engine.load;
  grains_->set_range(kChargeGrainsLimits.min, kChargeGrainsLimits.max);
  grams_->set_range(kChargeGramsLimits.min, kChargeGramsLimits.max);
  TwinBoxes::Options options;
  // Grains are the stored unit. The grams box converts by 1/kGrainsPerGram, so kept and store
  // below always deal in grains.
  options.factor = 1.0 / kGrainsPerGram;
  options.first = kind_side(NumberKind::mass_grains);
  options.second = kind_side(NumberKind::mass_grams, kGrainsPerGram);
  options.stale_while_filling = true;
  // A refused charge shows once, in the box typed into.
  options.twin_shows_refused = false;
  charge_pair_ = new TwinBoxes(state_.engine, grains_, grams_, options, this);
  charge_pair_->kept = [&load] { return load.charge_mass_grains; };
  charge_pair_->store = [&load](double v) { load.charge_mass_grains = v; };
  charge_pair_->mark_stale = [this] { mark_results_stale(); };
  // After the pair has stored the charge.
  connect(grains_, &QLineEdit::textChanged, this, &ChargeWindow::after_charge_changed);
  connect(grams_, &QLineEdit::textChanged, this, &ChargeWindow::after_charge_changed);
  connect(fill_, &QLineEdit::textChanged, this, &ChargeWindow::fill_ratio_typed);
  fill_->set_number_kind(NumberKind::percent);
  b_->set_number_kind(NumberKind::powder_coefficient);
}

void ChargeWindow::wire_start_pressure() {
  // The limits are asked for each time they are needed. During start-up they are a wide fixed
  // range; afterwards they are what start_pressure_box_limits derives from the engine state.
  start_pressure_->set_range_source([this] {
    const EngineState& s = state_.engine;
    if (s.startup_phase) return EntryLimits{-9000000.0f, 9000000.0f};
    return start_pressure_box_limits(s);
  });
  connect(start_pressure_, &QLineEdit::textChanged, this, &ChargeWindow::start_pressure_changed);
  connect(start_pressure_, &NumericBox::left, this, &ChargeWindow::start_pressure_left);
  connect(pressure_unit_, &QPushButton::clicked, this, &ChargeWindow::switch_pressure_unit);
}

void ChargeWindow::wire_powder_combo() {
  powder_->set_highlight_color(state_.settings.highlight_color);
  // Type-ahead settings go into the "startup" section. Without a settings file nothing is written,
  // and a failed write is reported through the notifier.
  powder_->write_setting = [this](const std::string& key, const std::string& value) {
    const std::string& file = state_.files.settings_file;
    if (file.empty()) return;
    warn_ini_write_failure(state_.texts, write_ini_value("startup", key, value, file), file, notifier_);
  };
  connect(powder_, &QComboBox::editTextChanged, this, &ChargeWindow::powder_text_changed);
  // A choice arrives as an index change (also when code or the type-ahead
  // selects an entry) and as an activation (also when the same entry is
  // chosen again); it runs once.
  connect(powder_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // The index is remembered only until the event loop runs again. -2 matches no index, so
    // choosing the same entry again later is handled by activated.
    handled_choice_ = index;
    QTimer::singleShot(0, this, [this] { handled_choice_ = -2; });
    powder_chosen(index);
  });
  connect(powder_, &QComboBox::activated, this, [this](int index) {
    if (index == handled_choice_) return;
    powder_chosen(index);
  });
}

void ChargeWindow::wire_buttons() {
  // Mouse down and the key press flip the drawn state and apply it. The click then applies the
  // same state again, so a full click ends with the toggled state applied.
  connect(lock_button_, &PictureButton::mouse_down, this, &ChargeWindow::toggle_powder_lock);
  connect(lock_button_, &PictureButton::key_pressed, this, &ChargeWindow::toggle_powder_lock);
  connect(lock_button_, &PictureButton::clicked, this, &ChargeWindow::apply_powder_lock);
  // The thermometer looks pressed only while the mouse is down; a click or a key opens the
  // temperature dialog.
  connect(temperature_button_, &PictureButton::mouse_down, temperature_button_, &PictureButton::draw_pressed);
  connect(temperature_button_, &PictureButton::mouse_up, temperature_button_, &PictureButton::draw_raised);
  connect(temperature_button_, &PictureButton::clicked, this, &ChargeWindow::ask_powder_temperature);
  connect(temperature_button_, &PictureButton::key_pressed, this, &ChargeWindow::ask_powder_temperature);
  connect(ok_, &QPushButton::clicked, this, &ChargeWindow::press_ok);
}

void ChargeWindow::install_key_preview() {
  // The window sees every key before the control that has the focus.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  keys_ = new WindowKeys(this, true);
  // Keys that the shared handling leaves alone are passed on to window_key.
  keys_->own_keys = [this](QWidget* target, QKeyEvent* event) { return window_key(target, event); };
}

WindowKeyHooks& ChargeWindow::window_keys() { return keys_->hooks; }

// At least as wide as at the design's 8 points, in proportion to a smaller font.
QSize ChargeWindow::sizeHint() const {
  // Example: at 6 points the minimum width is 330 * 0.75 = 247 pixels; at 10 points the factor
  // stays at 1 and the minimum is 330.
  return QWidget::sizeHint().expandedTo(QSize(static_cast<int>(330 * std::min(1.0, font().pointSizeF() / 8.0)), 0));
}

// ------------------------------------------------------------ texts and filling

void ChargeWindow::set_texts() {
  const WindowTexts texts = read_window_texts("Form4", state_.texts, state_.engine.program_title);
  // The caption is set only when the section has one. In a child frame, the frame's title follows
  // it.
  if (texts.sets_caption) {
    setWindowTitle(qs(texts.caption));
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->setWindowTitle(qs(texts.caption));
  }
  // Only labels and buttons take a text. A name that finds another kind of widget, or no widget,
  // is passed over.
  for (const auto& [control, text] : texts.controls) {
    QWidget* w = findChild<QWidget*>(qs(control));
    if (auto* label = qobject_cast<QLabel*>(w)) {
      label->setText(qs(text));
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      button->setText(qs(text));
    }
  }
  // The start pressure's title says when the bullet is moly-coated.
  if (state_.engine.load.moly_coated) show_moly_coating_state(state_.engine, notifier_, state_.texts);
}

void ChargeWindow::fill_from_load() {
  EngineState& s = state_.engine;
  const CurrentLoad& l = s.load;
  // The previous flag is restored at the end, so a fill inside another fill leaves the outer
  // fill's flag up.
  const bool was_filling = s.filling_controls;
  s.filling_controls = true;
  // This goes through powder_text_changed, which stores the name and stops there because the flag
  // is up.
  powder_->setEditText(qs(l.powder_name));
  heat_->setText(qs(format_kind(l.powder_heat_kj_per_kg, NumberKind::heat)));
  kappa_->setText(qs(format_kind(l.powder_kappa, NumberKind::powder_coefficient)));
  ba_->setText(qs(format_kind(l.powder_burning_coefficient, NumberKind::powder_coefficient)));
  progressivity_->setText(qs(format_kind(l.powder_progressivity, NumberKind::powder_coefficient)));
  z1_->setText(qs(format_kind(l.powder_grain_split_limit, NumberKind::fraction)));
  b_->setText(qs(format_kind(l.powder_second_coefficient, NumberKind::powder_coefficient)));
  density_->setText(qs(format_kind(l.powder_density, NumberKind::density)));
  // Grams first: the box written last decides the stored charge.
  grams_->setText(qs(format_kind(l.charge_mass_grains / kGrainsPerGram, NumberKind::mass_grams)));
  grains_->setText(qs(format_kind(l.charge_mass_grains, NumberKind::mass_grains)));
  // Ranges are checked after every box is written, so out-of-range values show red. b is not among
  // these boxes.
  for (NumericBox* box : {heat_, kappa_, ba_, progressivity_, z1_, density_, grains_, grams_}) box->check_own_range();
  show_pressure_value(s, pressure_unit_, start_pressure_, l.start_pressure_pa, s.pressure_in_psi);
  show_fill_ratio(s, notifier_);
  show_moly_coating_state(s, notifier_, state_.texts);
  apply_moly_look();
  s.filling_controls = was_filling;
}

void ChargeWindow::refresh_list() {
  const ComponentList& list = state_.tables.powder_list;
  // Blocking the combo's signals keeps the clear and the refill from reaching powder_chosen or
  // powder_text_changed, so neither the load nor the typed name changes.
  const QSignalBlocker quiet(powder_);
  const QString text = powder_->currentText();
  powder_->clear();
  for (const ListItem& item : list.items) powder_->addItem(qs(item.text), item.data);
  // A selection beyond the list leaves no entry selected. The edit text is then put back as it was
  // typed.
  powder_->setCurrentIndex(list.selected < list.size() ? list.selected : -1);
  powder_->setEditText(text);
  show_file_label();
}

void ChargeWindow::enable_hooked_controls() {
  // Both labels open the powder file on a click; without the hook, neither can be clicked.
  title_label_->setEnabled(static_cast<bool>(open_powder_file));
  file_label_->setEnabled(static_cast<bool>(open_powder_file));
}

void ChargeWindow::show_file_label() { file_label_->setText(qs(state_.tables.powder_file_label)); }

// ------------------------------------------------------------ powder values

void ChargeWindow::mark_results_stale() { set_results_valid(state_.engine.results_valid, false, notifier_); }

// The run marks its results valid or, when it failed, stale; a check that
// stopped the road leaves them stale. True when a calculation ran.
bool ChargeWindow::calculate_from_here() {
  const bool ran = check_and_calculate(state_.engine, notifier_, services_, state_.texts);
  if (!ran) mark_results_stale();
  return ran;
}

void ChargeWindow::mark_powder_changed() {
  const EngineState& s = state_.engine;
  if (s.filling_controls || s.startup_phase) return;
  // This gives nullopt when the name already holds a "?", so each name is marked only once.
  if (const auto marked = powder_name_marked_changed(s.load.powder_name)) {
    powder_->setEditText(qs(*marked));  // the box's change handling takes it as the name
  }
}

void ChargeWindow::update_second_coefficient() {
  CurrentLoad& l = state_.engine.load;
  // The result comes from the load's z1 and a0. A nullopt leaves both the box and the load's b as
  // they were.
  const auto result = second_coefficient(l.powder_grain_split_limit, l.powder_progressivity);
  if (!result) return;
  const std::string_view mask = number_mask(NumberKind::powder_coefficient);
  // A raised a0 is written back, so the box shows the raised value.
  if (result->raised_progressivity) progressivity_->setText(qs(format_number(*result->raised_progressivity, mask)));
  // b of an a0 or z1 outside its limits is not shown; the load keeps it for the check that refuses them.
  const bool shown = entry_in_range(progressivity_->text().toStdString(), progressivity_->range()) &&
                     entry_in_range(z1_->text().toStdString(), z1_->range());
  b_->setText(shown ? qs(format_number(result->b, mask)) : QString());
  // This must follow the setText above. Its change handler stores the box's number, possibly from
  // an empty box, and this line then puts the rounded b into the load.
  l.powder_second_coefficient = shown_value(result->b, mask);
}

// Raised means locked. toggle_powder_lock flips the drawing, and apply_powder_lock reads it back.
bool ChargeWindow::powder_values_locked() const { return lock_button_->raised(); }

void ChargeWindow::toggle_powder_lock() {
  if (lock_button_->raised()) {
    lock_button_->draw_pressed();
  } else {
    lock_button_->draw_raised();
  }
  apply_powder_lock();
}

void ChargeWindow::apply_powder_lock() {
  const bool locked = powder_values_locked();
  for (NumericBox* box : {heat_, kappa_, ba_, progressivity_, z1_, density_}) {
    box->set_box_read_only(locked, state_.settings.readonly_color);
    // Unlocking rechecks each range, so values that went out of range while locked show red at
    // once.
    if (!locked) box->check_own_range();
  }
  // Locking switches type-ahead off; unlocking leaves it as it is.
  if (locked) powder_->set_type_ahead(false);
  // Locked, the powder box is a pick list: arrow keys and the drop-down only.
  if (QLineEdit* edit = powder_->lineEdit()) edit->setReadOnly(locked);
  temperature_button_->setVisible(!locked);
}

void ChargeWindow::take_shown_powder_values() {
  // The load keeps the values as the boxes show them.
  CurrentLoad& l = state_.engine.load;
  // number() reads the formatted text, so the load holds the values with the same rounding the
  // boxes show.
  l.powder_heat_kj_per_kg = heat_->number();
  l.powder_kappa = kappa_->number();
  l.powder_burning_coefficient = ba_->number();
  l.powder_progressivity = progressivity_->number();
  l.powder_grain_split_limit = z1_->number();
  l.powder_second_coefficient = b_->number();
  l.powder_density = density_->number();
  // The run copy is in J/kg, so 3800 kJ/kg becomes 3800000.
  l.run.powder_heat_j_per_kg = l.powder_heat_kj_per_kg * 1000.0;
}

// ------------------------------------------------------------ charge

void ChargeWindow::after_charge_changed() {
  // While the fill box has focus, the user is typing a ratio. Recomputing the ratio from the
  // charge it has just set would overwrite the text being typed.
  if (!fill_->hasFocus()) show_fill_ratio(state_.engine, notifier_);
}

void ChargeWindow::fill_ratio_typed() {
  if (!fill_->hasFocus()) return;  // only typing sets the charge
  const EngineState& s = state_.engine;
  // This uses the capacity as its box shows it, so the charge matches what the user sees.
  const auto charge = charge_for_fill_ratio(fill_->number(), s.load.powder_bulk_density, shown_effective_capacity_cm3(s));
  // Without a bulk density or a capacity, the charge boxes keep their values.
  if (!charge) return;
  grams_->setText(qs(charge->grams));
  grains_->setText(qs(charge->grains));  // written last: the stored charge is the grains shown
}

// ------------------------------------------------------------ start pressure

void ChargeWindow::start_pressure_changed() {
  EngineState& s = state_.engine;
  // During start-up the load keeps its value and the box is not judged.
  if (s.startup_phase) return;
  const double pa = start_pressure_from_box(start_pressure_->number(), s.pressure_in_psi, s.units.pressure_unit_factor);
  // The results go stale only when the Pa value differs from the stored one, so a rewrite of the
  // same value by show_start_pressure leaves them valid.
  if (pa != s.load.start_pressure_pa) mark_results_stale();
  if (!s.filling_controls) {
    // A user edit judges the box by its current limits and records them as the engine's active
    // entry range.
    const EntryLimits limits = start_pressure_->range();
    s.entry_range_min = limits.min;
    s.entry_range_max = limits.max;
    start_pressure_->check_entry_range(false);
  }
  s.load.start_pressure_pa = pa;
}

void ChargeWindow::start_pressure_left() {
  EngineState& s = state_.engine;
  if (s.startup_phase) return;
  CurrentLoad& l = s.load;
  l.start_pressure_pa = start_pressure_from_box(start_pressure_->number(), s.pressure_in_psi, s.units.pressure_unit_factor);
  // The rewrite is a change like a typed one: the stored value takes the shown rounding.
  const PressureText shown =
      pressure_value_text(l.start_pressure_pa, s.pressure_in_psi, s.units.pressure_unit_name, s.units.pressure_unit_factor);
  start_pressure_->setText(qs(shown.text));
  start_pressure_->check_entry_range(false);
  start_pressure_->hide_range_hint();
  // Example: 0.5 MPa typed is set to 0 and off, and the box shows the off text; 25 MPa stays as it
  // is and switches on.
  const StartPressureSetting settled = settle_start_pressure(l.start_pressure_pa);
  l.start_pressure_pa = settled.pressure_pa;
  l.run.start_pressure_on = settled.on;
  if (settled.pressure_pa == 0.0) {
    start_pressure_->setText(QString::fromLatin1(kStartPressureOffText.data(), kStartPressureOffText.size()));
  }
}

void ChargeWindow::switch_pressure_unit() {
  // Only the unit flag changes here; show_start_pressure then rewrites the box in the new unit.
  state_.engine.pressure_in_psi = !state_.engine.pressure_in_psi;
  show_start_pressure();
}

void ChargeWindow::show_start_pressure() {
  EngineState& s = state_.engine;
  // The shared writer keeps the fill flag up during start-up; this window's
  // rewrite must not leave it set for the handlers that follow.
  const bool was_filling = s.filling_controls;
  // The window activates after a click has already put the focus into a box:
  // that box's limits stay the ones typing is judged by.
  const float min = s.entry_range_min;
  const float max = s.entry_range_max;
  show_pressure_value(s, pressure_unit_, start_pressure_, s.load.start_pressure_pa, s.pressure_in_psi);
  s.entry_range_min = min;
  s.entry_range_max = max;
  s.filling_controls = was_filling;
  // The moly-coated background is reapplied with each rewrite.
  apply_moly_look();
}

void ChargeWindow::apply_moly_look() {
  QPalette p = start_pressure_->palette();
  p.setColor(QPalette::Base, to_qcolor(state_.engine.load.moly_coated ? state_.settings.highlight_color : kWhite));
  start_pressure_->setPalette(p);
}

// ------------------------------------------------------------ powder box

void ChargeWindow::powder_text_changed(const QString& text) {
  EngineState& s = state_.engine;
  // The name is stored in both the load and the list text on every change, fills included.
  s.load.powder_name = text.toStdString();
  state_.tables.powder_list.text = s.load.powder_name;
  // A code fill ends with the rule itself.
  if (s.filling_controls) return;
  // A typed name drops the powder's measurements from the additional data, and then
  // mark_stale_if_load_changed judges the results.
  forget_powder_measurements(s.load.additional);
  mark_stale_if_load_changed(s, notifier_);
}

void ChargeWindow::powder_chosen(int index) {
  EngineState& s = state_.engine;
  ComponentList& list = state_.tables.powder_list;
  // This also catches -1, which arrives when the list is cleared or nothing is selected.
  if (index < 0 || index >= list.size()) return;
  list.selected = index;
  RecordCopyContext context{s, state_.tables, state_.files, state_.load_extras, notifier_, state_.texts};
  // After the record is copied, the powder values are read back from the boxes, so the load keeps
  // the rounding that is shown.
  copy_powder_record_to_load(context, list);
  take_shown_powder_values();
  if (!s.filling_controls) forget_powder_measurements(s.load.additional);
  // With type-ahead every completed keystroke chooses; Enter calculates.
  if (powder_->type_ahead_on()) return;
  // Without type-ahead, a choice calculates at once. A check that stops the run leaves the focus
  // where it is.
  if (!calculate_from_here()) return;
  if (focus_results_window) focus_results_window();
  // The keys that follow still walk the list.
  powder_->setFocus(Qt::OtherFocusReason);
}

void ChargeWindow::powder_combo_entered() {
  EngineState& s = state_.engine;
  // The combo has no numeric range, so the engine's active entry range is cleared to 0..0.
  s.entry_range_min = 0.0f;
  s.entry_range_max = 0.0f;
  if (powder_->currentText().isEmpty() && !s.startup_phase) show_limits_hint(powder_, {0.0f, 0.0f});
  QPalette p = powder_->palette();
  // Black text on entry undoes any colour left over from an earlier range mark.
  p.setColor(QPalette::Text, Qt::black);
  powder_->setPalette(p);
  if (QLineEdit* edit = powder_->lineEdit()) edit->setPalette(p);
}


bool ChargeWindow::powder_combo_key(QKeyEvent* event) {
  const int key = event->key();
  // Enter is consumed whether the box is locked or not, and it calculates. After a run, the focus
  // returns to the combo.
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (calculate_from_here()) powder_->setFocus(Qt::OtherFocusReason);
    return true;
  }
  if (powder_values_locked()) {
    // A pick list: the arrow keys walk it (Alt+Down opens it), Tab leaves it.
    switch (key) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
        return false;
      default:
        // Any other key is swallowed, so a locked name cannot be edited.
        return true;
    }
  }
  const QString typed = event->text();
  // Keys without printable text, and Ctrl or Meta chords, go to the combo unchanged.
  if (typed.isEmpty() || !typed.at(0).isPrint() || (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
    return false;
  }
  // Quotes would break the record file's fields.
  if (typed.contains(QLatin1Char('"'))) return true;
  // At 255 characters or more, the name is cut to 255 and the key is swallowed, so a 256th
  // character never arrives.
  if (powder_->currentText().size() > kPowderNameMax - 1) {
    powder_->setEditText(powder_->currentText().left(kPowderNameMax));
    if (QLineEdit* edit = powder_->lineEdit()) edit->setCursorPosition(kPowderNameMax);
    return true;
  }
  return false;
}

// ------------------------------------------------------------ OK, temperature

void ChargeWindow::press_ok() {
  // A refused check returns and leaves the focus where it was. After a run, the results window may
  // take the focus, and then the grains box gets it.
  if (!check_and_calculate(state_.engine, notifier_, services_, state_.texts)) return;
  if (focus_results_window) focus_results_window();
  grains_->setFocus(Qt::OtherFocusReason);
}

void ChargeWindow::ask_powder_temperature() {
  EngineState& s = state_.engine;
  CurrentLoad& l = s.load;
  // The question is put in °F when imperial units are on, with its limits in that unit.
  const TemperatureQuestion question = temperature_question(l.powder_temperature_c, s.units.imperial_units);
  const QString title = qs(state_.texts.message(107));
  const QString prompt = qs(temperature_prompt(question, state_.texts.message(108), state_.texts.range_to_text));
  TemperatureAnswer answer;
  // Each round uses a new dialog. Cancel or an empty answer leaves everything unchanged; a refused
  // answer beeps, when beeping is on, and asks again with the same preset.
  for (;;) {
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("temperature_input"));
    dialog.setWindowTitle(title);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(prompt);
    dialog.setTextValue(qs(question.default_answer));
    if (auto* label = dialog.findChild<QLabel*>()) label->setWordWrap(true);
    if (dialog.exec() != QDialog::Accepted) return;
    answer = read_temperature_answer(dialog.textValue().toStdString(), question);
    if (answer.kind == TemperatureAnswerKind::cancelled) return;
    if (answer.kind == TemperatureAnswerKind::accepted) break;
    if (s.beep_on) notifier_.beep();
  }
  const int previous_c = l.powder_temperature_c;
  l.powder_temperature_c = answer.temperature_c;
  // Ba is corrected from the previous temperature. For example, going from 21 to 31 °C multiplies
  // Ba by 1 + 0.0017316 * 10.
  const double ba = burning_coefficient_for_temperature(l.powder_burning_coefficient, previous_c, answer.temperature_c);
  // The box's change handling stores the shown value, marks the results and the powder name.
  ba_->setText(qs(format_kind(ba, NumberKind::powder_coefficient)));
  // Ba is read back from the box, so the load holds it as shown.
  l.powder_burning_coefficient = ba_->number();
  // The new note replaces any earlier one after the " ?" mark. The name reaches the load through
  // the combo's text handling.
  powder_->setEditText(qs(powder_name_with_temperature_note(l.powder_name, state_.texts.message(109), answer.shown,
                                                            question.unit_text)));
  if (calculate_from_here()) powder_->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------ events and keys

// The unit button holds the widest unit name in the window's font, as high as the box beside it.
void ChargeWindow::size_pressure_unit_button() {
  const QFontMetrics metrics = pressure_unit_->fontMetrics();
  int text = 0;
  for (const char* unit : {"MPa", "bar", "psi"}) text = std::max(text, metrics.horizontalAdvance(QLatin1String(unit)));
  const QStyle* style = pressure_unit_->style();
  const int frame = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, pressure_unit_) +
                    style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, pressure_unit_);
  // The width is the widest of the three unit names plus margin and frame on both sides, and at
  // least 44 pixels.
  pressure_unit_->setFixedSize(std::max(44, text + 2 * frame), start_pressure_->sizeHint().height());
}

bool ChargeWindow::event(QEvent* event) {
  // The null check covers font events that arrive before build has created the button.
  if (event->type() == QEvent::FontChange && pressure_unit_) size_pressure_unit_button();
  if (event->type() == QEvent::ParentChange) {
    // Every activation of the window as a child window rewrites the start pressure.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
      connect(sub, &QMdiSubWindow::aboutToActivate, this, &ChargeWindow::show_start_pressure, Qt::UniqueConnection);
    }
  }
  return QWidget::event(event);
}

// The window's own keys, after those every child window shares.
bool ChargeWindow::window_key(QWidget* target, QKeyEvent* event) {
  // Only these four modifiers count, so other flags such as the keypad flag do not spoil the
  // comparisons.
  const Qt::KeyboardModifiers mods =
      event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  const int key = event->key();
  if (mods == Qt::ControlModifier && key == Qt::Key_Tab) {
    // Ctrl+Tab moves on to the burning window when it is open, and otherwise to the cartridge
    // window.
    notifier_.focus(state_.engine.burning_window_open ? Window::Burning : Window::Cartridge, "");
    return true;
  }
  if (mods == Qt::NoModifier && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
    // The picture buttons take Enter as a press; the OK button presses itself.
    if (qobject_cast<PictureButton*>(target) || target == ok_) return false;
    // Enter in any other control only moves the focus to OK, whose auto-default takes the next
    // Enter as a press.
    ok_->setFocus(Qt::OtherFocusReason);
    return target != powder_;  // the powder box calculates on Enter as well
  }
  return false;
}

bool ChargeWindow::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      // Keys go to powder_combo_key only while the combo itself holds the focus.
      if (watched == QApplication::focusWidget() && watched == powder_) {
        return powder_combo_key(static_cast<QKeyEvent*>(event));
      }
      break;
    case QEvent::FocusIn:
      if (watched == powder_) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus that comes back from another window or from a closed drop-down does not count as a
        // new entry into the combo.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) powder_combo_entered();
      }
      break;
    case QEvent::FocusOut:
      if (watched == powder_) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
        // Leaving the combo hides its limits hint and trims the name. setEditText passes the
        // trimmed name on through the change handling.
        if (QLabel* box = limits_box_for(powder_)) box->hide();
        const QString trimmed = powder_->currentText().trimmed();
        if (trimmed != powder_->currentText()) powder_->setEditText(trimmed);
      }
      break;
    case QEvent::Enter:
      if (watched == file_label_) {
        // The file label shows that it can be clicked.
        QPalette p = file_label_->palette();
        p.setColor(QPalette::Window, to_qcolor(kFileLabelHoverColor));
        file_label_->setPalette(p);
        // Auto-fill makes the hover colour visible; Leave turns it off again, which restores the
        // strip's look.
        file_label_->setAutoFillBackground(true);
      }
      break;
    case QEvent::Leave:
      if (watched == file_label_) file_label_->setAutoFillBackground(false);
      break;
    case QEvent::MouseButtonPress:
      if ((watched == file_label_ || watched == title_label_) &&
          static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The click is consumed even when no hook is set.
        if (open_powder_file) open_powder_file();
        return true;
      }
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void ChargeWindow::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  // Only a left click on the bare window surface counts; clicks on child controls belong to those
  // controls.
  if (event->button() != Qt::LeftButton || childAt(event->position().toPoint())) return;
  // A click on the window's surface checks the cartridge and takes the load into SI units.
  EngineState& s = state_.engine;
  check_cartridge_input(s, notifier_, state_.texts);
  // Valid input converts the load to SI units. Otherwise the program beeps, if beeping is on, and
  // shows the cartridge window.
  if (s.inputs_valid) {
    convert_load_to_si_units(s.load, s.constants);
  } else {
    if (s.beep_on) notifier_.beep();
    notifier_.show_window(Window::Cartridge);
  }
}

}  // namespace dravenhol
