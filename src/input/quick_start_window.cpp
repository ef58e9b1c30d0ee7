/*
 * Builds the quick-start dialog in code. Each widget is named by the object name under which
 * window texts, tips, refusals and box() find it. Choosing from a combo copies that component's
 * record into the load at once and refreshes the boxes that depend on it. Typed numbers go
 * straight into the load unless the engine's filling_controls flag is set; every write made by the
 * code sets that flag so the handlers ignore it. OK either shows the refusal from
 * check_quick_start or hands the values to take_over_quick_start and accepts. reject() does
 * nothing, so closing or Escape cannot dismiss the dialog.
 */
#include "input/quick_start_window.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/code_fill.h"
#include "base/stored_text.h"
#include "base/window_texts.h"
#include "components/record_copy.h"
#include "components/record_lists.h"
#include "engine/engine_state.h"
#include "program/program_state.h"
#include "program/settings.h"
#include "widgets/fixed_dialog_widget.h"
#include "widgets/notifier_widget.h"
#include "widgets/tooltip_widget.h"
#include "widgets/type_ahead_widget.h"
#include "widgets/unit_box_widget.h"
#include "widgets/window_texts_widget.h"

namespace dravenhol {
namespace {

QLabel* label(const char* name, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setTextFormat(Qt::PlainText);
  return l;
}

QGroupBox* frame(const char* name, QWidget* parent) {
  auto* f = new QGroupBox(parent);
  f->setObjectName(QString::fromLatin1(name));
  return f;
}

}  // namespace

// The order of steps matters. build() creates the named widgets that apply_window_texts fills. The
// unit names must be read before set_units(), and the lists filled before the values are shown.
QuickStartWindow::QuickStartWindow(ProgramState& state, Notifier& notifier, QuickStartHooks hooks, const QFont& font,
                                   QWidget* parent)
    : QDialog(parent), state_(state), notifier_(notifier), hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("frmFast"));
  setModal(true);
  make_fixed_dialog(*this);
  setFont(font);
  build();
  const WindowTexts texts = read_window_texts("frmFast", state_.texts, state_.engine.program_title);
  apply_window_texts(*this, texts);
  keep_caption_whole(*this);
  // Index 0 holds the metric name and index 1 the imperial one, matching how set_units picks them.
  for (int system : {0, 1}) {
    length_unit_names_[system] = qs(texts.of("unit_length", system));
    mass_unit_names_[system] = qs(texts.of("unit_mass", system));
  }
  fill_lists();
  EngineState& s = state_.engine;
  // Uses the same wide entry range that take_over_quick_start sets.
  s.entry_range_min = -2e7f;
  s.entry_range_max = 2e7f;
  units_ = quick_start_units(s.units.imperial_units);
  set_units();
  show_values();
  {
    // The ticks are set as code fill, so tail_toggled and omit_toggled return without opening the
    // shape window or saving the setting.
    CodeFill filling(s.filling_controls);
    // Any tail type other than FlatBase counts as ticked.
    tail_->setChecked(s.load.bullet_tail_type != TailType::FlatBase);
    // The checkbox means "omit", so it shows the opposite of quick_start_on.
    omit_->setChecked(!state_.quick_start_on);
  }
  ok_->setFocus(Qt::OtherFocusReason);
}

void QuickStartWindow::build() {
  EngineState& s = state_.engine;
  auto* top = new QVBoxLayout(this);
  // The dialog keeps the size its contents need and cannot be resized.
  top->setSizeConstraint(QLayout::SetFixedSize);
  QGroupBox* all = frame("Frame1", this);
  auto* grid = new QVBoxLayout(all);
  top->addWidget(all);

  const auto make_combo = [](const char* name, const char* tip, QWidget* parent) {
    auto* c = new TypeAheadCombo(QString::fromLatin1(name), parent);
    c->set_always_complete(true);
    c->setMaxVisibleItems(20);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(24);
    set_tip_key(c, tip);
    return c;
  };
  // Adds one label, number box and unit label to a grid row. The box is named after its
  // QuickStartBox so box() can find it, and the unit label is returned for set_units to relabel.
  const auto number_row = [&](QGridLayout* into, int row, QuickStartBox which, const char* title, const char* unit,
                              const char* tip, QWidget* parent) {
    into->addWidget(label(title, parent), row, 0);
    auto* b = new NumericBox(s, QString::fromUtf8(quick_start_box_name(which).data(),
                                                  static_cast<int>(quick_start_box_name(which).size())),
                             parent);
    b->set_widest_text(QStringLiteral("00000.000"));
    b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    set_tip_key(b, tip);
    b->beep = [this] { notifier_.beep(); };
    // The limits are asked for each time they are needed, so after a unit switch they are in the
    // new unit.
    b->set_range_source([this, which] { return quick_start_box_limits(which, units_); });
    connect(b, &QLineEdit::textChanged, this, [this, which](const QString& text) {
      // Texts written by show_values and show_box are code fill, so rounded display text never
      // overwrites the load.
      if (!state_.engine.filling_controls) {
        store_quick_start_value(which, text.toStdString(), state_.engine.load, units_);
      }
    });
    into->addWidget(b, row, 1);
    QLabel* u = label(unit, parent);
    into->addWidget(u, row, 2);
    return u;
  };

  QGroupBox* cartridge = frame("lblMunname", all);
  auto* cg = new QGridLayout(cartridge);
  cartridge_ = make_combo("HVolDat", "ctname", cartridge);
  cg->addWidget(cartridge_, 0, 0, 1, 3);
  // length_units_ holds the overall, bullet and barrel unit labels at indices 0, 1 and 2;
  // set_units treats all three alike.
  length_units_[0] = number_row(cg, 1, QuickStartBox::overall_length, "Label11", "Label3", "oal", cartridge);
  grid->addWidget(cartridge);

  QGroupBox* bullet = frame("label17", all);
  set_tip_key(bullet, "bulfil");
  auto* bg = new QGridLayout(bullet);
  // The bullet title acts as a button: the event filter opens another bullet file when it is
  // clicked.
  bullet_title_ = label("Label7", bullet);
  bullet_title_->setFrameShape(QFrame::Box);
  bullet_title_->setCursor(Qt::UpArrowCursor);
  bullet_title_->installEventFilter(this);
  bg->addWidget(bullet_title_, 0, 0, 1, 3);
  bullet_ = make_combo("Bnam", "bulnam", bullet);
  bg->addWidget(bullet_, 1, 0, 1, 3);
  length_units_[1] = number_row(bg, 2, QuickStartBox::bullet_length, "Label14", "Label4", "blen", bullet);
  tail_ = new QCheckBox(bullet);
  tail_->setObjectName(QStringLiteral("TAIL"));
  tail_->setCursor(Qt::UpArrowCursor);
  set_tip_key(tail_, "btchk");
  bg->addWidget(tail_, 3, 0, 1, 3);
  grid->addWidget(bullet);

  QGroupBox* powder = frame("Label1", all);
  auto* pg = new QGridLayout(powder);
  powder_ = make_combo("PulvDat", "powder", powder);
  pg->addWidget(powder_, 0, 0, 1, 3);
  mass_unit_ = number_row(pg, 1, QuickStartBox::charge, "Label2", "Label6", "chrg", powder);
  grid->addWidget(powder);

  auto* barrel = new QGridLayout;
  length_units_[2] = number_row(barrel, 0, QuickStartBox::barrel_length, "Label16", "Label5", "barlen", all);
  units_button_ = new QPushButton(all);
  units_button_->setObjectName(QStringLiteral("met_eng"));
  set_tip_key(units_button_, "sunit");
  // Not auto-default, so Enter still reaches the default button, OK.
  units_button_->setAutoDefault(false);
  barrel->addWidget(units_button_, 1, 0, 1, 3);
  grid->addLayout(barrel);

  omit_ = new QCheckBox(this);
  omit_->setObjectName(QStringLiteral("faste"));
  omit_->setCursor(Qt::UpArrowCursor);
  set_tip_key(omit_, "omitentr");
  top->addWidget(omit_);
  ok_ = new QPushButton(this);
  ok_->setObjectName(QStringLiteral("Proceed"));
  set_tip_key(ok_, "startnew");
  ok_->setDefault(true);
  top->addWidget(ok_);

  connect(cartridge_, &QComboBox::currentIndexChanged, this, &QuickStartWindow::choose_cartridge);
  connect(bullet_, &QComboBox::currentIndexChanged, this, &QuickStartWindow::choose_bullet);
  connect(powder_, &QComboBox::currentIndexChanged, this, &QuickStartWindow::choose_powder);
  // Only the display changes: the values are re-shown from the load in the other units, and the
  // load itself is not touched.
  connect(units_button_, &QPushButton::clicked, this, [this] {
    units_ = quick_start_units(!units_.imperial);
    set_units();
    show_values();
  });
  // The boxes follow their state, ticked by a click or without one (by a
  // screen reader, say); what the code shows is filled in as code fill.
  connect(tail_, &QCheckBox::toggled, this, &QuickStartWindow::tail_toggled);
  connect(omit_, &QCheckBox::toggled, this, &QuickStartWindow::omit_toggled);
  connect(ok_, &QPushButton::clicked, this, &QuickStartWindow::press_ok);
  // A control whose window is missing is disabled, never silent.
  bullet_title_->setEnabled(static_cast<bool>(hooks_.open_bullet_file));
  tail_->setEnabled(static_cast<bool>(hooks_.show_tail_shape));
}

// Returns null when no child has that name; show_box dereferences the result without checking.
NumericBox* QuickStartWindow::box(QuickStartBox which) const {
  const std::string_view name = quick_start_box_name(which);
  return findChild<NumericBox*>(QString::fromUtf8(name.data(), static_cast<int>(name.size())));
}

TypeAheadCombo* QuickStartWindow::combo(const char* name) const {
  return findChild<TypeAheadCombo*>(QString::fromLatin1(name));
}

// The lists of the cartridge and charge windows, and the texts they show.
void QuickStartWindow::fill_lists() {
  const ComponentTables& t = state_.tables;
  const std::tuple<TypeAheadCombo*, const ComponentList*, ComponentKind> lists[] = {
      {cartridge_, &t.cartridge_list, ComponentKind::cartridge},
      {bullet_, &t.bullet_list, ComponentKind::bullet},
      {powder_, &t.powder_list, ComponentKind::powder}};
  for (const auto& [c, list, kind] : lists) {
    const QSignalBlocker quiet(c);
    c->clear();
    for (const ListItem& item : list->items) c->addItem(qs(item.text), item.data);
    c->setCurrentIndex(-1);
    c->setEditText(qs(shown_list_text(notifier_, kind, *list)));
  }
}

void QuickStartWindow::set_units() {
  // 1 selects the imperial unit name and 0 the metric one.
  const int system = units_.imperial ? 1 : 0;
  for (QLabel* l : length_units_) l->setText(length_unit_names_[system]);
  mass_unit_->setText(mass_unit_names_[system]);
}

void QuickStartWindow::show_values() {
  // Code fill stops the textChanged handlers from storing the formatted texts back into the load.
  CodeFill filling(state_.engine.filling_controls);
  for (QuickStartBox which : kQuickStartBoxes) show_box(which);
}

void QuickStartWindow::show_box(QuickStartBox which) {
  // Sets the box's number kind, then its text, both for the current units.
  box(which)->set_number_kind(quick_start_box_kind(which, units_));
  box(which)->setText(qs(quick_start_box_text(which, state_.engine.load, units_)));
}

// A bullet came into the load: its name, its length and its tail.
void QuickStartWindow::show_bullet(const QString& name) {
  // The tail tick is also set during this fill, so tail_toggled does not open the shape window.
  CodeFill filling(state_.engine.filling_controls);
  {
    const QSignalBlocker quiet(bullet_);
    bullet_->setEditText(name);
  }
  show_box(QuickStartBox::bullet_length);
  tail_->setChecked(state_.engine.load.tail_checked);
}

// Selects the entry of a list of the input windows; false when there is none.
bool QuickStartWindow::select(ComponentList& list, int index) {
  // Rejects -1 (no entry) and indices past the end, so no record is copied for them.
  if (index < 0 || index >= list.size()) return false;
  list.selected = index;
  return true;
}

RecordCopyContext QuickStartWindow::copy_context() {
  return {state_.engine, state_.tables, state_.files, state_.load_extras, notifier_, state_.texts};
}

// After copying the cartridge, the overall length is refreshed and the bullet chosen by the copy
// is shown. If the cartridge window has no Bnam text, the bullet list's text is used instead.
void QuickStartWindow::choose_cartridge(int index) {
  ComponentTables& t = state_.tables;
  if (!select(t.cartridge_list, index)) return;
  RecordCopyContext context = copy_context();
  copy_cartridge_record_to_load(context, t.cartridge_list);
  {
    // show_box sets no fill flag of its own, so the caller must set it.
    CodeFill filling(state_.engine.filling_controls);
    show_box(QuickStartBox::overall_length);
  }
  // The copy chose a bullet of the calibre in the cartridge window.
  show_bullet(qs(notifier_.text(Window::Cartridge, "Bnam").value_or(t.bullet_list.text)));
}

// The bullet length and tail come from the copied record, shown under the combo's current text.
void QuickStartWindow::choose_bullet(int index) {
  ComponentTables& t = state_.tables;
  if (!select(t.bullet_list, index)) return;
  RecordCopyContext context = copy_context();
  copy_bullet_record_to_load(context, t.bullet_list);
  show_bullet(bullet_->currentText());
}

// Only the load changes, since no box in this window depends on the powder record.
void QuickStartWindow::choose_powder(int index) {
  ComponentTables& t = state_.tables;
  if (!select(t.powder_list, index)) return;
  RecordCopyContext context = copy_context();
  copy_powder_record_to_load(context, t.powder_list);
}

// Nothing happens when the hook is missing or reads no file. Otherwise the bullet combo is rebuilt
// from the new list, keeping its shown text, and then a bullet fitting the calibre is looked for.
void QuickStartWindow::open_bullet_file() {
  if (!hooks_.open_bullet_file || !hooks_.open_bullet_file()) return;
  ComponentTables& t = state_.tables;
  {
    const QSignalBlocker quiet(bullet_);
    const QString shown = bullet_->currentText();
    bullet_->clear();
    for (const ListItem& item : t.bullet_list.items) bullet_->addItem(qs(item.text), item.data);
    bullet_->setCurrentIndex(-1);
    bullet_->setEditText(shown);
  }
  RecordCopyContext context = copy_context();
  const BulletSelectionResult chosen = select_bullet_for_caliber(context, Window::QuickStart, t.bullet_list, false);
  // A selected bullet is shown at once. For a shown result with a valid index, the list opens at
  // the first bullet of the calibre.
  if (chosen.action == BulletSelection::selected) {
    show_bullet(qs(t.bullet_list.text));
  } else if (chosen.action == BulletSelection::shown && chosen.found >= 0) {
    // The current bullet fits: the list drops down at the first one of its calibre.
    static_cast<QComboBox*>(bullet_)->showPopup();
    if (QAbstractItemView* view = bullet_->view()) view->setCurrentIndex(bullet_->model()->index(chosen.found, 0));
  }
  show_changed_bullet(notifier_, Window::QuickStart, chosen);
}

bool QuickStartWindow::eventFilter(QObject* watched, QEvent* event) {
  // The click is consumed so the label does nothing else with it.
  if (watched == bullet_title_ && event->type() == QEvent::MouseButtonRelease && bullet_title_->isEnabled()) {
    open_bullet_file();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void QuickStartWindow::tail_toggled() {
  // Does nothing during code fill or without the hook.
  if (state_.engine.filling_controls || !hooks_.show_tail_shape) return;
  hooks_.show_tail_shape();
  // The bullet shape window decided the tick: set by its OK for a cone,
  // cleared for a flat base, as it was after a Cancel.
  CodeFill filling(state_.engine.filling_controls);
  // The tick is reset from the load as code fill, so this setChecked does not re-enter the hook.
  tail_->setChecked(state_.engine.load.tail_checked);
}

void QuickStartWindow::omit_toggled(bool checked) {
  if (state_.engine.filling_controls) return;
  // The setting is the opposite of the tick and is saved at once; a failed write is reported.
  state_.quick_start_on = !checked;
  warn_ini_write_failure(state_.texts, save_quick_start_setting(state_.quick_start_on, state_.files.settings_file),
                         state_.files.settings_file, notifier_);
}

void QuickStartWindow::press_ok() {
  EngineState& s = state_.engine;
  if (const std::optional<QuickStartRefusal> refusal = check_quick_start(s, bullet_->currentText().toStdString(),
                                                                          state_.texts)) {
    if (s.beep_on) notifier_.beep();
    QWidget* target = findChild<QWidget*>(qs(refusal->focus));
    // Only combos get replacement text. A range refusal targets a number box, whose text stays
    // unchanged.
    if (auto* c = qobject_cast<QComboBox*>(target); c && refusal->combo_text) {
      const QSignalBlocker quiet(c);
      c->setEditText(qs(*refusal->combo_text));
    }
    // Only the bullet-fit refusal carries a message, and its focus is the bullet combo, so its
    // text is selected before the warning.
    if (refusal->message) {
      bullet_->lineEdit()->selectAll();
      notifier_.message(*refusal->message);
    }
    if (target) target->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The three choices are passed exactly as the combos show them, after every check has passed.
  take_over_quick_start(s, {cartridge_->currentText().toStdString(), bullet_->currentText().toStdString(),
                            powder_->currentText().toStdString()},
                        notifier_);
  accept();
}

}  // namespace dravenhol
