/*
 * Builds and runs the modal weapon dialog: a weapon combo filled from the weapon file, paired unit
 * boxes for barrel, twist, sight height and mass, a cartridge combo, a comment box and OK, Cancel,
 * Save and Delete buttons. The constructor reads the weapon file and, when that fails, returns
 * early with the dialog not ready. Box edits reach `working_` through the TwinBoxes callbacks and
 * `write_boxes`. OK checks the shown texts and `working_` before anything is applied to the load,
 * while choosing a weapon writes its sight values into the load at once and Cancel undoes only the
 * automatic sight choice. An event filter on the children sends Enter to OK and Alt+F4 to cancel,
 * and turns clicks on the file labels into a file choice.
 */
#include "input/weapon_dialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/format.h"
#include "base/paths.h"
#include "base/text_helpers.h"
#include "components/component_tables.h"
#include "components/record_copy.h"
#include "components/record_lists.h"
#include "engine/engine_state.h"
#include "input/sight_adjustment.h"
#include "input/sight_adjustment_dialog.h"
#include "program/program_state.h"
#include "widgets/fixed_dialog_widget.h"
#include "widgets/notifier_widget.h"
#include "widgets/tooltip_widget.h"
#include "widgets/type_ahead_widget.h"
#include "widgets/unit_box_widget.h"
#include "widgets/window_texts_widget.h"

namespace dravenhol {
namespace {

// Window colour of the file label's palette; it shows only while the pointer is over the label,
// because `eventFilter` turns auto-fill on and off.
constexpr Color kFileLabelHighlight = 0xC0FFFF;  // light yellow

// Plain text so that label texts show as written. The object name is what `captions()` later looks
// the label up by, so it must stay unique among the dialog's labels.
QLabel* label(const QString& name, QWidget* parent, const QString& text = QString()) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setTextFormat(Qt::PlainText);
  return l;
}

std::string combo_text(const QComboBox* combo) { return combo->currentText().toStdString(); }

// The list position the combo shows as chosen: none when the text was typed over.
int chosen_position(const QComboBox* combo) {
  const int index = combo->currentIndex();
  // A typed edit leaves `currentIndex` on the old entry. For example, entry 2 reads "Foo" but the
  // text is now "Foox": the texts differ, so the result is -1.
  return index >= 0 && combo->itemText(index) == combo->currentText() ? index : -1;
}

// The record an entry of the combo points at; nullptr when it points nowhere.
const ComponentRecord* record_of(const QComboBox* combo, int index, const ComponentTable& table) {
  // The item data is an index into `table.records`. A missing choice (-1) or an index past the
  // table's end both give nullptr, so callers need no check of their own.
  const int record = index >= 0 ? combo->itemData(index).toInt() : -1;
  return record >= 0 && record < table.count() ? &table.records[static_cast<std::size_t>(record)] : nullptr;
}

void fill_combo(QComboBox* combo, const ComponentList& list, const QString& text) {
  // Signals stay blocked while the list is rebuilt, so clearing and adding items trigger no
  // handlers. The index is then set to -1 and the text put back, so no entry counts as chosen
  // while the edit text is kept.
  const QSignalBlocker quiet(combo);
  combo->clear();
  for (const ListItem& item : list.items) combo->addItem(qs(item.text), item.data);
  combo->setCurrentIndex(-1);
  combo->setEditText(text);
}

}  // namespace

WeaponDialog::WeaponDialog(ProgramState& state, Notifier& notifier, const QFont& font, QWidget* parent)
    : QDialog(parent), state_(state), notifier_(notifier) {
  setObjectName(QStringLiteral("FormGun"));
  setModal(true);
  make_fixed_dialog(*this, true);
  setFont(font);
  build();
  show_window_texts(*this, "FormGun", state_);
  wire_boxes();

  // Only after `build` and `wire_boxes`: the widgets exist even when the read fails and the
  // constructor stops early with `ready_` false.
  ComponentFileContext files{state_.engine, state_.tables, state_.files, notifier_, state_.texts};
  const ComponentKindInfo& info = component_kind_info(ComponentKind::gun);
  ready_ = read_component_file(weapon_file_path(files), info.reader_tag, state_.tables.gun_records,
                               &state_.tables.gun_list, info.last_index, files.report_env());
  if (!ready_) return;
  fill_weapon_list();

  CurrentLoad& load = state_.engine.load;
  // Without a weapon in the load, the before and after sight values are recorded so that `reject`
  // can undo this choice.
  if (load.gun_name.empty() && state_.tables.gun_list.size() > 0) {
    // The first weapon is chosen for its sight values only; the boxes show the load.
    automatic_choice_.made = true;
    automatic_choice_.before = sight_of(load);
    const int first = state_.tables.gun_list.items[0].data;
    // Guards against a list entry whose data is outside the record table; the sight is then left
    // unchanged.
    if (first >= 0 && first < state_.tables.gun_records.count()) {
      take_weapon_sight(load, read_weapon_record(state_.tables.gun_records.records[static_cast<std::size_t>(first)]));
    }
    automatic_choice_.after = sight_of(load);
  }
  // Filled with an empty text; `show_current_weapon` right after sets the load's cartridge text.
  fill_combo(cartridge_, state_.tables.cartridge_list, QString());
  show_current_weapon();
  show_file_label();
  // The file labels start disabled, with an arrow cursor, until a caller sets a callback.
  set_open_weapon_file(nullptr);
  // Only widgets that exist now are filtered, so a child made after this line gets no Enter or
  // Alt+F4 handling.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  weapon_->setFocus(Qt::OtherFocusReason);
}

void WeaponDialog::build() {
  auto* top = new QVBoxLayout(this);
  // The dialog takes the layout's size hint and cannot be resized.
  top->setSizeConstraint(QLayout::SetFixedSize);

  auto* strip = new QWidget(this);
  strip->setObjectName(QStringLiteral("hs_gun"));
  auto* strip_row = new QHBoxLayout(strip);
  strip_row->setContentsMargins(0, 0, 0, 0);
  name_label_ = label(QStringLiteral("lblGunName"), strip);
  file_label_ = label(QStringLiteral("LabGun"), strip);
  // Auto-fill off so the highlight palette set below shows only when `eventFilter` turns it on.
  file_label_->setAutoFillBackground(false);
  QPalette highlight = file_label_->palette();
  highlight.setColor(QPalette::Window, to_qcolor(kFileLabelHighlight));
  file_label_->setPalette(highlight);
  strip_row->addWidget(name_label_);
  strip_row->addStretch(1);
  strip_row->addWidget(file_label_);
  top->addWidget(strip);

  weapon_ = new TypeAheadCombo(QStringLiteral("GunNam"), this);
  weapon_->setEditable(true);
  weapon_->setInsertPolicy(QComboBox::NoInsert);
  weapon_->setMinimumContentsLength(40);
  top->addWidget(weapon_);

  build_boxes(this);

  auto* caliber_row = new QHBoxLayout;
  caliber_row->addWidget(label(QStringLiteral("Label8"), this));
  cartridge_ = new TypeAheadCombo(QStringLiteral("CalDat"), this);
  cartridge_->setEditable(true);
  cartridge_->setInsertPolicy(QComboBox::NoInsert);
  cartridge_->setMinimumContentsLength(30);
  caliber_row->addWidget(cartridge_, 1);
  top->addLayout(caliber_row);

  top->addWidget(label(QStringLiteral("Label9"), this));
  comment_ = new QPlainTextEdit(this);
  comment_->setObjectName(QStringLiteral("Text1"));
  comment_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  comment_->setTabChangesFocus(true);
  comment_->setFixedHeight(comment_->fontMetrics().lineSpacing() * 3 + 12);
  top->addWidget(comment_);

  auto* buttons = new QHBoxLayout;
  const auto button = [&](QPushButton*& b, const char* name) {
    b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(name));
    // No button becomes the default on focus: plain Enter is taken by `eventFilter` and sent to
    // OK.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  };
  button(ok_, "F6ok");
  button(cancel_, "f6cancel");
  button(save_, "F6save");
  button(delete_, "F6delgun");
  top->addLayout(buttons);

  const std::pair<QWidget*, const char*> tips[] = {
      {strip, "lodgun"},    {name_label_, "lodgun"}, {file_label_, "lodgun"}, {weapon_, "gunspec"},
      {cartridge_, "cttyp"}, {comment_, "dcomm"},     {click_, "moaset"},      {ok_, "usecom"},
      {cancel_, "cancel"},  {save_, "addgun"},       {delete_, "delgun"}};
  for (const auto& [widget, key] : tips) set_tip_key(widget, key);
  const std::pair<WeaponBox, const char*> box_tips[] = {
      {WeaponBox::Llenz, "barlen"},   {WeaponBox::Llenm, "barlen"},       {WeaponBox::twLenin, "twilen"},
      {WeaponBox::twlenmm, "twilen"}, {WeaponBox::vhinch, "hosabv"},      {WeaponBox::vhmm, "hosabv"},
      {WeaponBox::gun_weight_lb, "gwht"}, {WeaponBox::gun_weight_kg, "gwht"}};
  for (const auto& [which, key] : box_tips) set_tip_key(box(which), key);

  connect(ok_, &QPushButton::clicked, this, [this] { press_ok(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  connect(save_, &QPushButton::clicked, this, [this] { save_record(); });
  connect(delete_, &QPushButton::clicked, this, [this] { delete_record(); });
  connect(click_, &QPushButton::clicked, this, [this] { open_sight_adjustment(); });
  // `activated` fires only on a user's choice, not when the code sets the edit text, so filling
  // the controls does not choose a weapon again.
  connect(weapon_, &QComboBox::activated, this, [this](int index) { choose_weapon(index); });
  connect(cartridge_, &QComboBox::activated, this, [this](int index) { choose_cartridge(index); });
}

void WeaponDialog::build_boxes(QWidget* parent) {
  auto* grid = new QGridLayout;
  // The unit names are the same in every language.
  grid->addWidget(label(QStringLiteral("head_inch"), parent, QString()), 0, 1, Qt::AlignHCenter);
  grid->addWidget(label(QStringLiteral("head_mm"), parent, QString()), 0, 2, Qt::AlignHCenter);
  const struct {
    const char* caption;
    WeaponBox first;
    WeaponBox second;
  } rows[] = {{"Label4", WeaponBox::Llenz, WeaponBox::Llenm},
              {"Label12", WeaponBox::twLenin, WeaponBox::twlenmm},
              {"Label1", WeaponBox::vhinch, WeaponBox::vhmm},
              {"label5", WeaponBox::gun_weight_lb, WeaponBox::gun_weight_kg}};
  // Row 0 holds the inch and mm headings. The loop places rows 1 to 3, then the lb/kg heading on
  // row 4 and the weight boxes on row 5.
  int row = 1;
  for (const auto& r : rows) {
    if (r.first == WeaponBox::gun_weight_lb) {
      grid->addWidget(label(QStringLiteral("head_lb"), parent, QString()), row, 1, Qt::AlignHCenter);
      grid->addWidget(label(QStringLiteral("head_kg"), parent, QString()), row, 2, Qt::AlignHCenter);
      ++row;
    }
    grid->addWidget(label(QString::fromLatin1(r.caption), parent), row, 0);
    int column = 1;
    for (WeaponBox which : {r.first, r.second}) {
      // Each box is stored in `boxes_` at its WeaponBox value, which `box()` reads back. The
      // pair's first box sits in column 1 and the second in column 2.
      auto* b = new NumericBox(state_.engine, qs(weapon_box_name(which)), parent);
      b->set_widest_text(QStringLiteral("000000.000"));
      b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      const EntryLimits limits = weapon_box_limits(which);
      b->set_range(limits.min, limits.max);
      b->set_entry_reading(weapon_box_reading(which));
      b->beep = [this] {
        if (state_.engine.beep_on) notifier_.beep();
      };
      boxes_[static_cast<std::size_t>(which)] = b;
      grid->addWidget(b, row, column++);
    }
    ++row;
  }
  grid->addWidget(label(QStringLiteral("head_moa"), parent, QString()), 0, 4, Qt::AlignHCenter);
  click_ = new QPushButton(parent);
  click_->setObjectName(QStringLiteral("moapclick"));
  click_->setAutoDefault(false);
  // The click button at row 1 and its wrapped label over rows 2 and 3 sit in column 4. Column 3 is
  // kept at least 12 wide as a gap.
  grid->addWidget(click_, 1, 4);
  QLabel* click_label = label(QStringLiteral("Label10"), parent);
  click_label->setWordWrap(true);
  click_label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  grid->addWidget(click_label, 2, 4, 2, 1);
  grid->setColumnMinimumWidth(3, 12);
  // Relies on `build` having set the top QVBoxLayout before calling this. The grid lands between
  // the weapon combo and the caliber row because of where `build` calls it.
  static_cast<QVBoxLayout*>(layout())->addLayout(grid);
}

void WeaponDialog::wire_boxes() {
  for (const WeaponBoxPair& pair : weapon_box_pairs()) {
    // The pair keeps the first box's unit, the working value's.
    const double factor = pair.factor;
    TwinBoxes::Options options;
    options.factor = factor;
    options.first = {std::string(pair.first_mask), std::string(pair.first_leave_mask), {}, {}};
    // The second box converts through the factor. With a factor of 10, an entry of 250 is kept as
    // 25, and a kept 25 shows as 250.
    options.second = {std::string(pair.second_mask), std::string(pair.second_leave_mask),
                      [factor](double number) { return number / factor; },
                      [factor](double kept) { return kept * factor; }};
    auto* twins = new TwinBoxes(state_.engine, box(pair.first), box(pair.second), options, this);
    const WeaponBox first = pair.first;
    // Both callbacks read and write `working_` in the first box's unit, whichever box was edited.
    twins->kept = [this, first] { return weapon_box_value(working_, first); };
    twins->store = [this, first](double kept) { store_weapon_box(working_, first, kept); };
  }
  NumericBox* pounds = box(WeaponBox::gun_weight_lb);
  // On leaving the pounds box, the kilogram text is computed from the pounds text and stored
  // directly in `working_`.
  connect(pounds, &NumericBox::left, this, [this, pounds] {
    const std::string kilograms = kilogram_text_for_pounds(pounds->text().toStdString());
    box(WeaponBox::gun_weight_kg)->setText(qs(kilograms));
    // The twin may already show this text: the mass kept is the one shown all the same.
    store_weapon_box(working_, WeaponBox::gun_weight_kg, read_leading_number(kilograms));
  });
}

void WeaponDialog::write_boxes(const std::vector<WeaponBoxText>& texts) {
  for (const WeaponBoxText& t : texts) {
    NumericBox* b = box(t.box);
    // Resets the colour, so a box marked by an earlier check shows plain again.
    b->set_text_color(kBlack);
    b->setText(qs(t.text));
    // Also when the text did not change: the box written last decides.
    store_weapon_box(working_, t.box, read_leading_number(t.text));
  }
  // Runs once, after all boxes are written, so the verdicts judge the full set.
  show_verdicts(*this);
}

std::vector<WeaponBoxText> WeaponDialog::shown_boxes() const {
  std::vector<WeaponBoxText> shown;
  for (const WeaponBoxPair& pair : weapon_box_pairs()) {
    // The first box is used when it holds a value, otherwise its twin, one entry per pair.
    const WeaponBox which = box(pair.first)->holds_value() ? pair.first : pair.second;
    shown.push_back({which, box(which)->text().toStdString()});
  }
  return shown;
}

void WeaponDialog::fill_weapon_list() { fill_combo(weapon_, state_.tables.gun_list, weapon_->currentText()); }

void WeaponDialog::show_current_weapon() {
  const CurrentLoad& load = state_.engine.load;
  // The flag is set while the controls are filled and then put back to its earlier value rather
  // than to false, so a caller that already set it keeps it.
  const bool was_filling = state_.engine.filling_controls;
  state_.engine.filling_controls = true;
  weapon_->setEditText(qs(load.gun_name));
  comment_->setPlainText(qs(load.gun_comment));
  write_boxes(weapon_boxes_from_load(load));
  cartridge_->setEditText(qs(shown_list_text(notifier_, ComponentKind::cartridge, state_.tables.cartridge_list)));
  working_.cartridge = cartridge_of_load(load);
  click_->setText(qs(click_button_caption(load.sight_click_moa, true)));
  state_.engine.filling_controls = was_filling;
}

void WeaponDialog::choose_weapon(int index) {
  const ComponentRecord* record = record_of(weapon_, index, state_.tables.gun_records);
  // Typed text, or an entry without a valid record, leaves every control as it was.
  if (record == nullptr) return;
  const WeaponValues w = read_weapon_record(*record);
  const bool was_filling = state_.engine.filling_controls;
  state_.engine.filling_controls = true;
  write_boxes(weapon_boxes_from_record(w));
  {
    // Blocked so that putting the record's name in the combo triggers no signal handlers.
    const QSignalBlocker quiet(weapon_);
    weapon_->setEditText(qs(w.name));
  }
  cartridge_->setEditText(qs(w.cartridge_name));
  working_.cartridge = cartridge_of_weapon(w);
  // Changes the load at once, not at OK.
  take_weapon_sight(state_.engine.load, w);
  click_->setText(qs(click_button_caption(w.click_moa, true)));
  comment_->setPlainText(qs(w.comment));
  state_.engine.filling_controls = was_filling;
}

void WeaponDialog::choose_cartridge(int index) {
  const ComponentRecord* record = record_of(cartridge_, index, state_.tables.cartridge_records);
  if (record == nullptr) return;
  const CartridgeValues c = read_cartridge_record(*record);
  cartridge_->setEditText(qs(c.name));
  working_.cartridge = cartridge_of_record(c);
}

void WeaponDialog::open_sight_adjustment() {
  // Set by tests to script the sight adjustment; otherwise the real dialog runs modally.
  if (show_sight_adjustment) {
    show_sight_adjustment();
  } else {
    SightAdjustmentDialog dialog(state_, notifier_, font(), this);
    dialog.exec();
  }
  // OK shows the value without the access key; Alt+F4 leaves the caption as it was.
  click_->setText(qs(click_button_caption(state_.engine.load.sight_click_moa, true)));
}

void WeaponDialog::show_file_label() {
  ComponentFileContext files{state_.engine, state_.tables, state_.files, notifier_, state_.texts};
  std::string name = get_file_name_part(state_.files.gun_file_stem);
  // A stem part ending in a dot loses it, so "guns." becomes "guns".
  if (!name.empty() && name.back() == '.') name.pop_back();
  file_label_->setText(qs(set_file_label(files, ComponentKind::gun, name)));
}

void WeaponDialog::set_open_weapon_file(std::function<bool()> open) {
  open_weapon_file_ = std::move(open);
  // The labels are enabled, with a pointing-hand cursor, only while a callback is set.
  const bool on = static_cast<bool>(open_weapon_file_);
  for (QLabel* l : {name_label_, file_label_}) {
    l->setEnabled(on);
    l->setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }
}

void WeaponDialog::choose_file() {
  // With no callback, or when it reads no file, the list and label stay as they are.
  if (!open_weapon_file_ || !open_weapon_file_()) return;
  fill_weapon_list();
  show_file_label();
}

WeaponCaptions WeaponDialog::captions() const {
  const auto caption = [this](const char* name) {
    // Looks up the row captions that `build_boxes` created; a missing label gives an empty text.
    // The order is the order of those rows.
    const QLabel* l = findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l->text().toStdString() : std::string();
  };
  return {caption("Label4"), caption("Label12"), caption("Label1"), caption("label5")};
}

void WeaponDialog::press_ok() {
  WeaponDialogValues values;
  values.gun_name = combo_text(weapon_);
  values.comment = comment_->toPlainText().toStdString();
  values.cartridge_name = combo_text(cartridge_);
  values.working = working_;
  values.shown = shown_boxes();
  // On a refusal nothing reaches the load and the dialog stays open.
  if (const std::optional<BoxRefusal> refusal =
          check_weapon_dialog(values, captions(), state_.engine.program_title, state_.texts)) {
    tell_refusal(notifier_, state_.engine.beep_on, *refusal);
    // Entering a box that is out of its limits shows them beside it.
    focus_control(*this, refusal->focus);
    return;
  }
  RecordCopyContext context{state_.engine, state_.tables, state_.files, state_.load_extras, notifier_, state_.texts};
  // Reached only after the check has passed; it applies the values to the load, and `accept` then
  // closes the dialog.
  apply_weapon_to_load(context, values);
  accept();
}

void WeaponDialog::reject() {
  // Cancel, Alt+F4 and the dialog's own close all pass here, so an automatic sight choice is
  // rolled back on every way out but OK.
  undo_automatic_sight_choice(state_.engine.load, automatic_choice_);
  QDialog::reject();
}

void WeaponDialog::save_record() {
  // Shift alone: the exact comparison means Shift+Ctrl does not count.
  const bool keep_name = QGuiApplication::queryKeyboardModifiers() == Qt::ShiftModifier;
  WeaponRecordInput input;
  input.name_text = combo_text(weapon_);
  input.barrel_mm_text = box(WeaponBox::Llenm)->text().toStdString();
  input.sight_height_mm_text = box(WeaponBox::vhmm)->text().toStdString();
  input.mass_kg_text = box(WeaponBox::gun_weight_kg)->text().toStdString();
  input.cartridge_name = combo_text(cartridge_);
  input.comment = comment_->toPlainText().toStdString();
  input.working = working_;
  input.shown = shown_boxes();
  input.captions = captions();
  ComponentFileContext files{state_.engine, state_.tables, state_.files, notifier_, state_.texts};
  const bool was_filling = state_.engine.filling_controls;
  state_.engine.filling_controls = true;
  // The flag is raised while the record is saved and then restored to its earlier value.
  const WeaponSaveOutcome outcome = save_weapon_record(files, input, keep_name);
  state_.engine.filling_controls = was_filling;
  // The list is rebuilt only after a save, showing the name the save settled on. The focus moves
  // in either case.
  if (outcome.saved) fill_combo(weapon_, state_.tables.gun_list, qs(outcome.name_text));
  focus_control(*this, outcome.focus);
}

void WeaponDialog::delete_record() {
  // Both Shift and Ctrl, and no other modifier.
  const bool quiet = QGuiApplication::queryKeyboardModifiers() == (Qt::ShiftModifier | Qt::ControlModifier);
  ComponentList& list = state_.tables.gun_list;
  // The combo's choice and text are put into the shared list before the delete, which reaches that
  // list through `files`.
  list.selected = chosen_position(weapon_);
  list.text = combo_text(weapon_);
  ComponentFileContext files{state_.engine, state_.tables, state_.files, notifier_, state_.texts};
  const std::string stem_before = state_.files.gun_file_stem;
  const bool deleted = delete_weapon_record(files, quiet, windowTitle().toStdString(), save_weapon_file_as_);
  // The table may have gone to a new file first.
  if (state_.files.gun_file_stem != stem_before) show_file_label();
  if (deleted) fill_combo(weapon_, list, QString());
}

bool WeaponDialog::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  // Only widgets in this dialog's window get the key handling.
  const bool mine = widget != nullptr && widget->window() == this;
  if (mine && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter with any modifier passes through to the widget.
    if (enter && key->modifiers() == Qt::NoModifier) {
      // Enter never reaches a box or a button: it only goes to OK.
      ok_->setFocus(Qt::TabFocusReason);
      return true;
    }
    if (key->key() == Qt::Key_F4 && key->modifiers() == Qt::AltModifier) {
      reject();
      return true;
    }
  }
  // Label clicks count only while a file callback is set. They act on the button's release.
  if ((watched == file_label_ || watched == name_label_) && open_weapon_file_) {
    if (event->type() == QEvent::MouseButtonRelease) {
      choose_file();
      return true;
    }
    if (watched == file_label_ && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
      // The light-yellow back shows while the pointer is over the label.
      file_label_->setAutoFillBackground(event->type() == QEvent::Enter && isActiveWindow());
      file_label_->update();
    }
  }
  // Everything not consumed above, including the label's Enter and Leave events, goes on to the
  // base class.
  return QDialog::eventFilter(watched, event);
}

}  // namespace dravenhol
