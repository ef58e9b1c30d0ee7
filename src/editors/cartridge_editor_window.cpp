/*
 * The cartridge editor's dialog: it lays out the record view (name list, five unit box pairs, the
 * factor box, the two pressure boxes and the method line) and a hidden bore cross-section panel
 * that takes its place. At opening it copies the shared case outline and bore profile, fills the
 * boxes from the current load inside a code fill and sets the kept values from the load. TwinBoxes
 * tie each pair together, and their store callbacks update values_. Choosing a name refills the
 * boxes and the kept values from that record and replaces the shared outline and profile. Save
 * hands values_, the shared shapes and the checked boxes to save_cartridge_record. Cancel restores
 * the two shapes taken at opening.
 */
#include "editors/cartridge_editor_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "base/code_fill.h"
#include "base/file_dialog_request.h"
#include "base/file_reports.h"
#include "base/format.h"
#include "base/ini.h"
#include "base/number_kinds.h"
#include "base/paths.h"
#include "base/stored_text.h"
#include "base/text_helpers.h"
#include "base/window_texts.h"
#include "calculators/bore_section_widget.h"
#include "calculators/case_volume_dialog.h"
#include "components/component_records.h"
#include "components/record_lists.h"
#include "program/program_state.h"
#include "widgets/fixed_dialog_widget.h"
#include "widgets/notifier_widget.h"
#include "widgets/tooltip_widget.h"
#include "widgets/type_ahead_widget.h"
#include "widgets/unit_box_widget.h"

namespace dravenhol {
namespace {

using Box = CartridgeEditorBox;

// The name box's length cap, applied by drop_quotes; the method line passes 0, so it has no cap.
constexpr int kNameMaxLength = 255;
// While code fills the boxes no range check may fire.
constexpr float kFillRangeMin = -20000000.0f;
constexpr float kFillRangeMax = 20000000.0f;

// The enum has 14 members in declaration order, so this index runs 0 to 13, matching
// kCartridgeEditorBoxCount and the slots of boxes_.
std::size_t index_of(Box b) { return static_cast<std::size_t>(b); }

// The shared box names use array notation, so the parentheses are stripped, e.g. "maxdruck(0)"
// becomes "maxdruck0"; the other names pass through unchanged.
QString control_name(Box b) {
  QString name = qs(cartridge_editor_box_name(b));
  return name.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
}

// Plain text keeps label texts read from the text store from being taken as rich text.
QLabel* label(const QString& name, QWidget* parent, const QString& text = QString()) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setTextFormat(Qt::PlainText);
  return l;
}

// A record field keeps no double quote; the name at most 255 characters.
void drop_quotes(QLineEdit* edit, int max_length) {
  // Setting the cut text fires textChanged once more, but that pass finds nothing to remove and
  // stops, so the handler does not loop.
  QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, max_length](const QString& text) {
    QString cut = text;
    cut.remove(QLatin1Char('"'));
    if (max_length > 0 && cut.size() > max_length) cut.truncate(max_length);
    if (cut != text) edit->setText(cut);
  });
}

}  // namespace

CartridgeEditorWindow::CartridgeEditorWindow(ProgramState& state, Notifier& notifier, const QFont& font,
                                             QWidget* parent)
    : QDialog(parent), state_(state), notifier_(notifier) {
  setObjectName(QStringLiteral("Form11"));
  setModal(true);
  make_fixed_dialog(*this);
  setFont(font);
  // held_modifiers asks this function, so the keys count as they are held when the click is
  // handled, not as some event recorded them.
  modifier_keys = [] { return QGuiApplication::queryKeyboardModifiers(); };
  // build must run first: set_texts and both wiring steps look up the labels and boxes it creates.
  build();
  set_texts();
  wire_pairs();
  wire_single_boxes();

  EngineState& s = state_.engine;
  // These copies are taken before any record can be chosen; reject() writes them back, undoing
  // choose_record and the calculators.
  outline_at_open_ = state_.load_extras.case_shape;
  profile_at_open_ = state_.load_extras.bore_profile;
  {
    // The boxes are written inside a code fill with a widened entry range. The kept values are
    // then set from the load itself, not from what the boxes stored while being filled.
    CodeFill filling(s.filling_controls);
    s.entry_range_min = -2000000.0f;
    s.entry_range_max = 200000000.0f;
    write_boxes(cartridge_editor_texts_from_load(s.load, s.units, s.constants.water_density));
  }
  values_ = cartridge_editor_values_from_load(s.load);
  bore_->editor_opened();

  fill_names();
  {
    // Blocked so resetting the index fires no handlers; the edit text then shows the cartridge
    // list's shown text, not a list entry.
    const QSignalBlocker quiet(name_);
    name_->setCurrentIndex(-1);
    name_->setEditText(qs(shown_list_text(notifier_, ComponentKind::cartridge, state_.tables.cartridge_list)));
  }
  const std::string path = file_of_stem(state_.files.cartridge_file_stem, ComponentKind::cartridge);
  const WindowTexts texts = read_window_texts("Form11", state_.texts, state_.engine.program_title);
  file_label_->setText(qs(texts.of("Labcasfil")) + qs(shorten_path(path, 35, 0)));

  // Only the children that exist at this point get the filter, which catches Enter and Alt+F4 for
  // the whole dialog.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  name_->setFocus(Qt::OtherFocusReason);
}

void CartridgeEditorWindow::build() {
  auto* top = new QVBoxLayout(this);
  top->setSizeConstraint(QLayout::SetFixedSize);

  record_view_ = new QGroupBox(this);
  record_view_->setObjectName(QStringLiteral("neudat"));
  auto* view = new QVBoxLayout(record_view_);

  file_label_ = label(QStringLiteral("Labcasfil"), record_view_);
  view->addWidget(file_label_);
  view->addWidget(label(QStringLiteral("Label3"), record_view_));
  name_ = new TypeAheadCombo(QStringLiteral("pnam"), record_view_);
  name_->setEditable(true);
  name_->setInsertPolicy(QComboBox::NoInsert);
  name_->setMinimumContentsLength(36);
  name_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  set_tip_key(name_, "ctname");
  view->addWidget(name_);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(3);
  // Each box is registered in boxes_ under its enum index; box() depends on this. Its beep sounds
  // only while beep_on is set.
  const auto make_box = [this](Box which, const char* tip) {
    auto* b = new NumericBox(state_.engine, control_name(which), record_view_);
    b->set_entry_reading(EntryReading::typed_number);  // as the save takes it
    b->set_widest_text(QStringLiteral("00000.000000"));
    b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    set_tip_key(b, tip);
    b->beep = [this] {
      if (state_.engine.beep_on) notifier_.beep();
    };
    boxes_[index_of(which)] = b;
    return b;
  };
  struct Row {
    const char* caption;
    Box first;
    Box second;
    const char* tip;
  };
  // Rows 0 to 4 get unit labels lblunitm1..5 and lbluniti1..5 (r + 1); checked_boxes finds the
  // unit texts by these same numbers.
  const Row rows[] = {{"zeichnung2", Box::l6mm, Box::l6in, "oal"},
                      {"zeichnung3", Box::hlenmm, Box::hlenin, "hlen"},
                      {"zeichnung4", Box::calmm, Box::calin, "grvcal"},
                      {"zeichnung5", Box::efqmm, Box::efqin, "effx"},
                      {"zeichnung15", Box::hvolgm, Box::hvolgn, "hvol"}};
  int r = 0;
  // Row n's unit labels: lblunitm<n> metric, lbluniti<n> imperial.
  for (const Row& row : rows) {
    grid->addWidget(label(QString::fromLatin1(row.caption), record_view_), r, 0);
    grid->addWidget(make_box(row.first, row.tip), r, 1);
    grid->addWidget(label(QStringLiteral("lblunitm%1").arg(r + 1), record_view_), r, 2);
    grid->addWidget(make_box(row.second, row.tip), r, 3);
    grid->addWidget(label(QStringLiteral("lbluniti%1").arg(r + 1), record_view_), r, 4);
    ++r;
  }
  // The "..." buttons sit in column 5 of row 3 (bore cross-section) and row 4 (case capacity).
  const auto side_button = [this](QPushButton*& b, const char* name, const char* tip) {
    b = new QPushButton(QStringLiteral("..."), record_view_);
    b->setObjectName(QString::fromLatin1(name));
    set_tip_key(b, tip);
    b->setAutoDefault(false);
  };
  side_button(section_, "querschnitt", "calcx");
  side_button(volume_, "volumen", "calcvol");
  grid->addWidget(section_, 3, 5);
  grid->addWidget(volume_, 4, 5);

  // After the loop r is 5: the factor takes row 5, the pressures row 6 and the method line row 7,
  // spanning columns 1 to 4.
  grid->addWidget(label(QStringLiteral("Label1"), record_view_), r, 0);
  grid->addWidget(make_box(Box::sebert, "sfak"), r, 1);
  ++r;
  grid->addWidget(label(QStringLiteral("Label4"), record_view_), r, 0);
  grid->addWidget(make_box(Box::maxdruck0, "maxprs"), r, 1);
  pressure_unit_ = label(QStringLiteral("Label2"), record_view_);
  grid->addWidget(pressure_unit_, r, 2);
  grid->addWidget(make_box(Box::maxdruck1, "maxprs"), r, 3);
  grid->addWidget(label(QStringLiteral("lblpsi"), record_view_), r, 4);
  ++r;
  // This default stays only until the constructor's write_boxes, which fills the method line from
  // the load.
  method_ = new QLineEdit(QStringLiteral("Piezo CIP"), record_view_);
  method_->setObjectName(QStringLiteral("messmet"));
  set_tip_key(method_, "pmeth");
  grid->addWidget(method_, r, 1, 1, 4);
  view->addLayout(grid);
  top->addWidget(record_view_);
  // The panel reads the groove calibre box in whichever unit its form asks for, mm or in.
  bore_ = new BoreSectionWidget(
      state_, notifier_, [this](bool in_mm) { return groove_calibre_text(in_mm).toStdString(); }, this);
  bore_->hide();
  top->addWidget(bore_);

  auto* buttons = new QHBoxLayout;
  const auto button = [&](QPushButton*& b, const char* name, const char* tip) {
    b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(name));
    set_tip_key(b, tip);
    b->setAutoDefault(false);
    buttons->addWidget(b);
  };
  button(cancel_, "abbruch", "back");
  button(delete_, "del_it", "delcas");
  button(save_, "adnew", "addcas");
  top->addLayout(buttons);

  // reject() only returns to the record view while the bore panel is shown.
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  connect(section_, &QPushButton::clicked, this, [this] { open_bore_section(); });
  connect(volume_, &QPushButton::clicked, this, [this] { open_case_volume(); });
  // An accepted area is written to both bore boxes and kept exactly, then the record view comes
  // back.
  connect(bore_, &BoreSectionWidget::accepted, this, [this](double area_mm2) {
    set_bore_area(area_mm2);
    show_record_view();
  });
  connect(delete_, &QPushButton::clicked, this, [this] { press_delete(); });
  connect(save_, &QPushButton::clicked, this, [this] { press_save(); });
  // activated fires only when the user picks an entry; programmatic index changes do not reach
  // choose_record.
  connect(name_, &QComboBox::activated, this, [this](int index) { choose_record(index); });
  drop_quotes(name_->lineEdit(), kNameMaxLength);
  drop_quotes(method_, 0);
  // Trims the name only once editing ends, so spaces can still be typed between words.
  connect(name_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
    const QString trimmed = name_->currentText().trimmed();
    if (trimmed != name_->currentText()) name_->setEditText(trimmed);
  });
  name_->set_highlight_color(state_.settings.highlight_color);
  // The type-ahead list's settings go to the "startup" section of the settings file; a failed
  // write is reported.
  name_->write_setting = [this](const std::string& key, const std::string& value) {
    warn_ini_write_failure(state_.texts, write_ini_value("startup", key, value, state_.files.settings_file),
                           state_.files.settings_file, notifier_);
  };
}

void CartridgeEditorWindow::set_texts() {
  const WindowTexts texts = read_window_texts("Form11", state_.texts, state_.engine.program_title);
  if (texts.sets_caption) setWindowTitle(qs(texts.caption));
  for (QLabel* l : findChildren<QLabel*>()) {
    const std::string name = l->objectName().toStdString();
    // Labcasfil (caption plus path) is set in the constructor and Label2 shows the pressure unit
    // name, so both are skipped here.
    if (!name.empty() && name != "Labcasfil" && name != "Label2") l->setText(qs(texts.of(name)));
  }
  for (QPushButton* b : {cancel_, delete_, save_}) b->setText(qs(texts.of(b->objectName().toStdString())));
  record_view_->setTitle(qs(texts.of("neudat")));
  pressure_unit_->setText(qs(state_.engine.units.pressure_unit_name));
}

void CartridgeEditorWindow::wire_pairs() {
  EngineState& s = state_.engine;
  // The second side gets 1 / factor so it converts back to the kept unit: first = second × (1 /
  // factor).
  for (const CartridgeEditorPair& pair : cartridge_editor_pairs(s.constants.water_density)) {
    TwinBoxes::Options o;
    o.factor = pair.factor;
    o.first = twin_side(std::string(pair.first_twin_mask), std::string(pair.first_leave_mask));
    o.second = twin_side(std::string(pair.second_twin_mask), std::string(pair.second_leave_mask), 1.0 / pair.factor);
    auto* twins = new TwinBoxes(s, box(pair.first), box(pair.second), o, this);
    const auto kept = pair.kept;
    // A case-length value is also written to the outline's case length, which the case-volume
    // calculator and the save both read.
    const bool case_length = kept == &CartridgeEditorValues::case_length_in;
    twins->kept = [this, kept] { return values_.*kept; };
    twins->store = [this, kept, case_length](double v) {
      values_.*kept = v;
      if (case_length) values_.outline_case_length_in = v;
    };
  }
  // The pressure boxes are left out here and get their ranges after their own pairing below.
  for (Box which : {Box::l6mm, Box::l6in, Box::hlenmm, Box::hlenin, Box::calmm, Box::calin, Box::efqmm, Box::efqin,
                    Box::hvolgm, Box::hvolgn, Box::sebert}) {
    const EntryLimits limits = cartridge_editor_limits(which, s.units.pressure_unit_factor, s.constants.water_density);
    box(which)->set_range(limits.min, limits.max);
  }

  TwinBoxes::Options o;
  // The metric number divided by pressure_unit_factor gives MPa (first side), and MPa × 1e6 /
  // kPaPerPsi gives psi; so psi = metric number × this factor.
  o.factor = 1000000.0 / (kPaPerPsi * s.units.pressure_unit_factor);
  // Each box stores its own number in MPa: the metric box written from psi
  // carries the shared handler's addend, which is a rounding of the display,
  // not part of the pressure typed.
  o.first = kind_side(pressure_kind(false, s.units.pressure_unit_factor), 1.0 / s.units.pressure_unit_factor, false);
  o.second = kind_side(NumberKind::pressure_psi, kPaPerPsi / 1000000.0, false);
  o.rule = TwinBoxes::Rule::shared_handler;
  auto* pressure = new TwinBoxes(s, box(Box::maxdruck0), box(Box::maxdruck1), o, this);
  // Ignoring code fills and non-finite numbers means only typing changes the kept pressure; a fill
  // sets it through values_ directly.
  pressure->store = [this](double mpa) {
    if (!state_.engine.filling_controls && std::isfinite(mpa)) values_.max_pressure_mpa = mpa;
  };
  for (Box which : {Box::maxdruck0, Box::maxdruck1}) {
    const EntryLimits limits = cartridge_editor_limits(which, s.units.pressure_unit_factor, s.constants.water_density);
    box(which)->set_range(limits.min, limits.max);
    // Leaving shows the pair's verdict (TwinBoxes) without a beep.
    NumericBox* b = box(which);
    connect(b, &NumericBox::left, this, [b] { b->hide_range_hint(); });
  }
  for (Box which : {Box::calmm, Box::calin, Box::l6mm, Box::l6in, Box::hlenmm, Box::hlenin, Box::efqmm, Box::efqin,
                    Box::hvolgm, Box::hvolgn}) {
    NumericBox* b = box(which);
    connect(b, &NumericBox::left, this, [b] { b->hide_range_hint(); });
  }
  // Leaving a groove calibre box gives the bore cross-section its groove diameter.
  for (Box which : {Box::calmm, Box::calin}) {
    // The bore panel gets the calibre text in the unit its form is set to, so the two stay in step
    // after every edit.
    connect(box(which), &NumericBox::left, this, [this] {
      bore_->set_groove_diameter_text(groove_calibre_text(bore_->form().in_mm()).toStdString());
    });
  }
}

void CartridgeEditorWindow::wire_single_boxes() {
  NumericBox* sebert = box(Box::sebert);
  sebert->set_number_kind(NumberKind::factor);
  // While the box has focus the typed text is judged against the entry range; text written by code
  // is judged against the box's own range.
  connect(sebert, &QLineEdit::textChanged, this, [sebert] {
    if (sebert->hasFocus()) {
      sebert->check_entry_range(true);
    } else {
      sebert->check_own_range();
    }
  });
  connect(sebert, &NumericBox::left, this, [sebert] {
    // On leaving, the number is rewritten in factor format before the final check, so the check
    // judges the text that will be saved.
    sebert->setText(qs(format_kind(sebert->number(), NumberKind::factor)));
    sebert->check_entry_range(false);
    sebert->hide_range_hint();
  });
}

NumericBox* CartridgeEditorWindow::box(CartridgeEditorBox which) const { return boxes_[index_of(which)]; }

void CartridgeEditorWindow::write_boxes(const std::vector<CartridgeEditorText>& texts) {
  for (const CartridgeEditorText& t : texts) {
    // The method line is not a NumericBox and has no slot in boxes_, so its text is set directly.
    if (t.box == Box::messmet) {
      method_->setText(qs(t.text));
      continue;
    }
    NumericBox* b = box(t.box);
    // Black is reset before every write, so a colour from an earlier verdict does not carry over.
    b->set_text_color(kBlack);
    b->setText(qs(t.text));
  }
  // Also the boxes whose text stayed as it was.
  show_verdicts(*this);
}

// The table is listed first; each entry's data is its record's table index, which choose_record
// reads back. Clearing the combo would lose the typed name, so it is saved and written back.
void CartridgeEditorWindow::fill_names() {
  fill_list_from_table(names_, state_.tables.cartridge_records);
  const QSignalBlocker quiet(name_);
  const QString shown = name_->currentText();
  name_->clear();
  for (const ListItem& item : names_.items) name_->addItem(qs(item.text), item.data);
  name_->setCurrentIndex(-1);
  name_->setEditText(shown);
}

Qt::KeyboardModifiers CartridgeEditorWindow::held_modifiers() const {
  return modifier_keys ? modifier_keys() : Qt::NoModifier;
}

void CartridgeEditorWindow::choose_record(int index) {
  const ComponentTable& table = state_.tables.cartridge_records;
  // The entry's data, not its position, picks the record; a stale or out-of-range index does
  // nothing.
  const int record = index >= 0 && index < name_->count() ? name_->itemData(index).toInt() : -1;
  if (record < 0 || record >= table.count()) return;
  // The modifiers are read before the fill, as the user held them at the pick.
  const Qt::KeyboardModifiers held = held_modifiers();
  const ComponentRecord& r = table.records[static_cast<std::size_t>(record)];
  EngineState& s = state_.engine;
  {
    CodeFill filling(s.filling_controls);
    s.entry_range_min = kFillRangeMin;
    s.entry_range_max = kFillRangeMax;
    {
      const QSignalBlocker quiet(name_);
      name_->setCurrentIndex(index);
      name_->setEditText(qs(record_text(r, cartridge_field::name)));
    }
    write_boxes(cartridge_editor_texts_from_record(r, s.units, s.constants.water_density));
    // The record's kept values replace all earlier ones, including any typed before the pick.
    values_ = cartridge_editor_values_from_record(r);
    const CartridgeValues c = read_cartridge_record(r);
    // The chosen record's outline and profile replace the shared ones seen by the calculators;
    // Cancel restores the copies taken at opening.
    state_.load_extras.case_shape = c.case_shape;
    state_.load_extras.bore_profile = c.bore_profile;
    bore_->show_bore_area_inputs();
  }
  // Ctrl with the pick deletes the record at once; Ctrl+Shift does the same without the question,
  // because press_delete reads the keys again.
  if (held == Qt::ControlModifier || held == (Qt::ControlModifier | Qt::ShiftModifier)) press_delete();
}

void CartridgeEditorWindow::set_case_length(double inches) {
  write_boxes(cartridge_editor_case_length_texts(inches));
  // The boxes stored their rounded texts; the kept value is the calculator's own.
  values_.case_length_in = inches;
  values_.outline_case_length_in = inches;
}

// The calculator's texts go in unchanged; no conversion happens here.
void CartridgeEditorWindow::set_case_capacity_texts(const QString& cm3, const QString& grains_of_water) {
  box(Box::hvolgm)->setText(cm3);
  box(Box::hvolgn)->setText(grains_of_water);
}

void CartridgeEditorWindow::set_bore_area(double area_mm2) {
  // The inch box gets mm² / kMm2PerIn2. The kept value is the exact area, not the rounded text.
  box(Box::efqin)->setText(qs(format_kind(area_mm2 / kMm2PerIn2, NumberKind::area_in2)));
  box(Box::efqmm)->setText(qs(format_kind(area_mm2, NumberKind::area_mm2)));
  values_.bore_area_mm2 = area_mm2;
}

QString CartridgeEditorWindow::groove_calibre_text(bool in_mm) const {
  return box(in_mm ? Box::calmm : Box::calin)->text();
}

// An empty stem means no cartridge file. After the notice the save-as hook may create one; this
// returns true only if the hook succeeded and a stem is now set.
bool CartridgeEditorWindow::have_cartridge_file() {
  if (!state_.files.cartridge_file_stem.empty()) return true;
  if (state_.engine.beep_on) notifier_.beep();
  show_no_data_file_notice(windowTitle().toStdString(), file_check_env(state_, notifier_));
  return save_cartridge_file_as && save_cartridge_file_as() && !state_.files.cartridge_file_stem.empty();
}

std::vector<CheckedBox> CartridgeEditorWindow::checked_boxes() const {
  const auto text_of = [this](const QString& label) {
    const QLabel* l = record_view_->findChild<QLabel*>(label);
    return l ? l->text() : QString();
  };
  std::vector<CheckedBox> checked;
  // The pairs' rows as build() lays them out: caption, metric box and unit,
  // imperial box and unit. Of each pair only the box that holds the value is
  // taken (add_checked_box).
  const struct {
    const char* caption;
    int row;
    Box metric;
    Box imperial;
  } rows[] = {{"zeichnung2", 1, Box::l6mm, Box::l6in},
              {"zeichnung3", 2, Box::hlenmm, Box::hlenin},
              {"zeichnung4", 3, Box::calmm, Box::calin},
              {"zeichnung5", 4, Box::efqmm, Box::efqin},
              {"zeichnung15", 5, Box::hvolgm, Box::hvolgn}};
  for (const auto& r : rows) {
    const QString caption = text_of(QString::fromLatin1(r.caption));
    const auto add = [&](Box which, const char* unit) {
      // Unit label names are the prefix plus the row number, e.g. "lblunitm3" for the groove
      // calibre's metric unit.
      add_checked_box(checked, box(which), caption, text_of(QLatin1String(unit) + QString::number(r.row)));
    };
    add(r.metric, "lblunitm");
    add(r.imperial, "lbluniti");
  }
  add_checked_box(checked, box(Box::sebert), text_of(QStringLiteral("Label1")));
  const QString pressure = text_of(QStringLiteral("Label4"));
  // The metric pressure unit comes from pressure_unit_, since Label2 is never filled from the text
  // store.
  add_checked_box(checked, box(Box::maxdruck0), pressure, pressure_unit_->text());
  add_checked_box(checked, box(Box::maxdruck1), pressure, text_of(QStringLiteral("lblpsi")));
  return checked;
}

void CartridgeEditorWindow::press_save() {
  // Read before any question box can open; only Shift alone, not Shift with another key, keeps the
  // name in the box.
  const bool keep_name = held_modifiers() == Qt::ShiftModifier;
  if (!have_cartridge_file()) return;
  ComponentFileContext c{state_.engine, state_.tables, state_.files, notifier_, state_.texts};
  std::string name = name_->currentText().toStdString();
  // The tidied name goes back into the box whether or not the save goes on.
  const bool go_on = confirm_cartridge_name(c, name, values_.groove_diameter_in);
  {
    const QSignalBlocker quiet(name_);
    name_->setEditText(qs(name));
  }
  if (!go_on) return;

  CartridgeRecordInput in;
  in.name = name;
  in.sebert_text = box(Box::sebert)->text().toStdString();
  in.method_text = method_->text().toStdString();
  in.values = values_;
  in.case_shape = state_.load_extras.case_shape;
  in.bore_profile = state_.load_extras.bore_profile;
  in.boxes = checked_boxes();
  CartridgeSaveOutcome out;
  {
    // The save runs inside a code fill, so writing the estimated bore texts does not change the
    // kept value through the boxes; that value is set explicitly from the estimate.
    CodeFill filling(state_.engine.filling_controls);
    out = save_cartridge_record(c, in, name_->count(), keep_name,
                                file_writable_check(file_check_env(state_, notifier_)));
    if (out.bore_area_estimated) {
      box(Box::efqin)->setText(qs(out.estimate.in2_text));
      box(Box::efqmm)->setText(qs(out.estimate.mm2_text));
      values_.bore_area_mm2 = out.estimate.mm2;
    }
  }
  // Only a completed save refills the list. file_full, zero_dimension, not_writable and
  // write_failed return with the focus left where it was, since the save has already reported
  // them.
  switch (out.result) {
    case CartridgeSaveResult::bore_area_refused:
      box(Box::efqmm)->setFocus(Qt::OtherFocusReason);
      return;
    case CartridgeSaveResult::name_too_short:
    case CartridgeSaveResult::declined:
      name_->setFocus(Qt::OtherFocusReason);
      return;
    case CartridgeSaveResult::box_refused:
      focus_control(*this, out.focus);
      return;
    case CartridgeSaveResult::saved:
      break;
    default:
      return;
  }
  fill_names();
  // out.name_text is empty unless Shift alone was held, so a normal save clears the name box.
  name_->setEditText(qs(out.name_text));
  if (cartridge_list_changed) cartridge_list_changed();
}

void CartridgeEditorWindow::press_delete() {
  // Only Ctrl+Shift together skips the question.
  const bool quiet = held_modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
  if (!have_cartridge_file()) return;
  // An entry counts as selected only when the edit text still equals its text exactly; a name
  // typed over it selects nothing (-1).
  names_.selected = name_->currentIndex() >= 0 && name_->itemText(name_->currentIndex()) == name_->currentText()
                        ? name_->currentIndex()
                        : -1;
  ComponentFileContext c{state_.engine, state_.tables, state_.files, notifier_, state_.texts};
  if (!delete_cartridge_record(c, names_, quiet, file_writable_check(file_check_env(state_, notifier_)))) {
    return;
  }
  {
    const QSignalBlocker quiet_box(name_);
    name_->setEditText(QString());
  }
  fill_names();
  if (cartridge_list_changed) cartridge_list_changed();
}

// Only Cancel stays visible, and it leads back to the record view.
void CartridgeEditorWindow::open_bore_section() {
  record_view_->hide();
  delete_->hide();
  save_->hide();
  bore_->show();
  bore_->open_panel();
}

void CartridgeEditorWindow::show_record_view() {
  bore_->hide();
  record_view_->show();
  delete_->show();
  save_->show();
}

void CartridgeEditorWindow::open_case_volume() {
  // The calculator starts from the outline's case length. Both results are taken only when it was
  // accepted and has a result.
  CaseVolumeDialog calculator(state_, notifier_, values_.outline_case_length_in, font(), this);
  if (calculator.exec() != QDialog::Accepted || !calculator.result()) return;
  const CaseVolumeHandOver& out = *calculator.result();
  set_case_length(out.case_length_in);
  set_case_capacity_texts(qs(out.capacity_cm3_text), qs(out.capacity_grains_text));
}

void CartridgeEditorWindow::reject() {
  // Cancel in the bore cross-section view only goes back to the record view.
  if (bore_->isVisible()) {
    show_record_view();
    return;
  }
  // Restored only on leaving the editor, not on returning from the bore panel.
  state_.load_extras.case_shape = outline_at_open_;
  state_.load_extras.bore_profile = profile_at_open_;
  QDialog::reject();
}

bool CartridgeEditorWindow::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  // Only key presses in this dialog's own widgets are intercepted.
  if (widget != nullptr && widget->window() == this && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
      // Enter never reaches a box: it only goes to Save.
      save_->setFocus(Qt::TabFocusReason);
      return true;
    }
    // Alt+F4 is handed to exit_program and swallowed, so the dialog does not close itself.
    if (key->key() == Qt::Key_F4 && key->modifiers() == Qt::AltModifier) {
      if (exit_program) exit_program();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace dravenhol
