/*
 * Binds the black-powder calculators to a Qt dialog: a powder list, three weapon-kind options, the
 * K box, twin unit boxes for barrel length, bullet mass, charge and ball diameter, the velocity
 * outputs, the equivalence hint and a notice area. Choosing a powder runs choose_powder, which
 * sets the options and calls choose_kind; that writes the K box, whose textChanged signal runs
 * compute. An edit of a twin pair stores its value in inputs_, in the first box's unit, and calls
 * compute through follow_up; the diameter pair instead writes a ball weight into the grain box.
 * The constructor fills the boxes, but powders come only with load_powders. While the constructor
 * and load_powders fill controls, state_.engine.filling_controls is set, and the engine's entry
 * range is opened before the dialog writes box texts itself.
 */
#include "calculators/black_powder_dialog.h"

#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "base/number_kinds.h"
#include "base/window_texts.h"
#include "calculators/calculator_dialog_widget.h"
#include "engine/current_load.h"
#include "engine/engine_state.h"
#include "program/program_state.h"
#include "widgets/notifier_widget.h"
#include "widgets/unit_box_widget.h"

namespace dravenhol {
namespace {

// Ends a key episode in the notice area: its resting text comes back.
constexpr int kNoticeRestoreMs = 8000;
// The entry range the engine gets before the dialog writes box texts itself; it is wider than any
// of the boxes' limits.
constexpr float kWideRange = 2000000.0f;

// One twin pair of unit boxes with its caption; the value is kept in the first box's unit.
struct PairSpec {
  const char* caption;
  const char* first;
  const char* second;
  double factor;  // second = first x factor
  EntryLimits first_limits;
  EntryLimits second_limits;
  NumberKind first_kind;  // how its twin writes each box, and leaving rewrites it
  NumberKind second_kind;
  // Example: for the bullet this is kGrainsPerGram, so 2 typed in the gram box is kept as 2 x
  // kGrainsPerGram grains.
  double second_to_kept;  // the second box's number into the kept unit
};

// Diameter, barrel length, bullet mass and charge, each kept in the first box's unit.
const PairSpec kDiameter{"Label6", "buldinch", "buldinmm", kMmPerInch, {0.04f, 24.0f}, {1.0f, 609.6f},
                         NumberKind::length_in, NumberKind::length_mm, 1.0 / kMmPerInch};
// The barrel, bullet and charge limits come from black_powder.h, so the boxes accept the same
// ranges that estimate_black_powder checks.
const PairSpec kBarrel{"Label16", "Llenz", "Llenm", kMmPerInch, kBlackPowderBarrelLimits.first,
                      kBlackPowderBarrelLimits.second,
                       NumberKind::long_length_in, NumberKind::long_length_mm, 1.0 / kMmPerInch};
const PairSpec kBullet{"Label15", "Bwgn", "Bwgm", 1.0 / kGrainsPerGram, kBlackPowderBulletLimits.first,
                      kBlackPowderBulletLimits.second,
                       NumberKind::mass_grains, NumberKind::mass_grams, kGrainsPerGram};
const PairSpec kCharge{"Label14", "MPgn", "MPgm", 1.0 / kGrainsPerGram, kBlackPowderChargeLimits.first,
                      kBlackPowderChargeLimits.second,
                       NumberKind::mass_grains, NumberKind::mass_grams, kGrainsPerGram};

}  // namespace

// The order matters: build creates the named widgets before finish_calculator_dialog is given the
// dialog, and restore_notice_area needs the notice timer that build creates.
BlackPowderDialog::BlackPowderDialog(ProgramState& state, Notifier& notifier, const LoadBoxTexts& load,
                                     const QFont& font, QWidget* parent)
    : QDialog(parent), state_(state), notifier_(notifier) {
  set_up_calculator_dialog(*this, QStringLiteral("FormBP"), font, true);
  build();
  finish_calculator_dialog(*this, state_);
  // The resting text is the Text1 key of the FormBP section; the notice area returns to it after
  // each key episode.
  resting_notice_ = read_window_texts("FormBP", state_.texts, state_.engine.program_title).of("Text1");
  restore_notice_area();

  EngineState& e = state_.engine;
  e.filling_controls = true;
  e.entry_range_min = -kWideRange;
  e.entry_range_max = kWideRange;
  // The texts, not the values: each pair keeps the value of the box written last.
  for (const char* name : {"buldinch", "buldinmm", "Llenm", "Llenz", "Bwgn", "Bwgm", "MPgn", "MPgm"}) {
    const auto it = load.find(name);
    // A name missing from load leaves its box empty.
    boxes_[name]->setText(qs(it == load.end() ? std::string() : it->second));
  }
  {
    // Signals are blocked so the toggled handler does not run here. choose_kind is then called
    // once directly, which also covers an option that was already checked and so would not toggle.
    const QSignalBlocker quiet(kinds_[0]);
    kinds_[0]->setChecked(true);
  }
  choose_kind(0);
  e.filling_controls = false;
}

// Reads the file of the stored stem, and if that fails and choose_file is set, asks for another
// file. filling_controls is saved and put back rather than cleared, so a caller that is filling
// controls keeps that state. The first powder is then chosen; an empty list leaves the controls as
// they were. Returns whether a file was read.
bool BlackPowderDialog::load_powders() {
  EngineState& e = state_.engine;
  const bool was_filling = e.filling_controls;
  e.filling_controls = true;
  const ComponentReportEnv env{notifier_, state_.texts, e.program_title, e.beep_on};
  bool read = read_black_powder_file(black_powder_file_path(state_.settings.black_powder_file_stem), table_, entries_, env);
  if (!read && choose_file) read = choose_file(table_, entries_);
  if (read) {
    fill_list();
    if (list_->count() > 0) {
      list_->setCurrentIndex(0);
      choose_powder();
    }
  }
  e.filling_controls = was_filling;
  return read;
}

// Unlike boxes_[name], an unknown name gives nullptr and adds no entry to the map.
NumericBox* BlackPowderDialog::box(const std::string& name) const {
  const auto it = boxes_.find(name);
  return it == boxes_.end() ? nullptr : it->second;
}

// Widgets get object names and no captions here; the names are the keys of the window's text
// section.
void BlackPowderDialog::build() {
  auto* top = new QVBoxLayout(this);
  // The dialog takes the layout's size and cannot be resized.
  top->setSizeConstraint(QLayout::SetFixedSize);
  const LanguageTexts& t = state_.texts;

  auto* head = new QGridLayout;
  auto* list_caption = new QLabel(this);
  list_caption->setObjectName(QStringLiteral("Label8"));
  list_ = new QComboBox(this);
  list_->setObjectName(QStringLiteral("bpsel"));
  list_->setEditable(false);
  list_->setMinimumContentsLength(34);
  head->addWidget(list_caption, 0, 0);
  head->addWidget(list_, 0, 1, 1, 3);
  top->addLayout(head);

  auto* kind_frame = new QGroupBox(this);
  kind_frame->setObjectName(QStringLiteral("Frame2"));
  auto* kind_layout = new QVBoxLayout(kind_frame);
  for (int i = 0; i < kWeaponKindCount; ++i) {
    auto* button = new QRadioButton(kind_frame);
    // The options are named ldtyp0 to ldtyp2, and the index i is the WeaponKind number.
    button->setObjectName(QStringLiteral("ldtyp%1").arg(i));
    kind_layout->addWidget(button);
    kinds_[static_cast<std::size_t>(i)] = button;
    // The kind follows the option's state, however it was chosen (a click, a key, a screen reader).
    connect(button, &QRadioButton::toggled, this, [this, i](bool on) {
      // toggled also fires for the option going off; only the one going on acts, so a switch
      // between two options runs choose_kind once.
      if (on) choose_kind(i);
    });
  }
  top->addWidget(kind_frame);

  auto* grid = new QGridLayout;
  int row = 0;
  auto* k_caption = new QLabel(this);
  k_caption->setObjectName(QStringLiteral("Label7"));
  k_box_ = new QLineEdit(this);
  k_box_->setObjectName(QStringLiteral("k_fakt"));
  k_box_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  k_box_->setFixedWidth(k_box_->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
  grid->addWidget(k_caption, row, 0);
  grid->addWidget(k_box_, row, 1);
  ++row;
  // Any change of the K text, whether typed or set by choose_kind, runs compute.
  connect(k_box_, &QLineEdit::textChanged, this, &BlackPowderDialog::compute);

  // Builds a caption and the two boxes in columns 1 and 3, with their unit labels in columns 2 and
  // 4. It registers both boxes in boxes_ and links them through a TwinBoxes. kept and store read
  // and write the double that kept points to; both that value and the TwinBoxes belong to the
  // dialog.
  const auto add_pair = [&](QWidget* parent, QGridLayout* g, int r, const PairSpec& p, const std::string& first_unit,
                            const std::string& second_unit, double* kept) {
    auto* caption = new QLabel(parent);
    caption->setObjectName(QString::fromLatin1(p.caption));
    g->addWidget(caption, r, 0);
    NumericBox* pair[2] = {};
    const char* names[2] = {p.first, p.second};
    const EntryLimits limits[2] = {p.first_limits, p.second_limits};
    const std::string* unit_texts[2] = {&first_unit, &second_unit};
    for (int i = 0; i < 2; ++i) {
      auto* b = new NumericBox(state_.engine, QString::fromLatin1(names[i]), parent);
      b->set_widest_text(QStringLiteral("000000.00#"));
      b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      b->set_range(limits[i].min, limits[i].max);
      auto* unit = new QLabel(qs(*unit_texts[i]), parent);
      g->addWidget(b, r, 1 + 2 * i);
      g->addWidget(unit, r, 2 + 2 * i);
      boxes_[names[i]] = b;
      pair[i] = b;
    }
    TwinBoxes::Options options;
    options.factor = p.factor;
    options.first = kind_side(p.first_kind);
    // The second side carries second_to_kept, so a number typed there is stored in the first box's
    // unit.
    options.second = kind_side(p.second_kind, p.second_to_kept);
    auto* twins = new TwinBoxes(state_.engine, pair[0], pair[1], options, this);
    twins->kept = [kept] { return *kept; };
    twins->store = [kept](double value) { *kept = value; };
    return twins;
  };
  for (const auto& [spec, kept] : {std::pair{&kBarrel, &inputs_.barrel_length_in},
                                   std::pair{&kBullet, &inputs_.bullet_mass_gr}, std::pair{&kCharge, &inputs_.charge_gr}}) {
    // Only the barrel pair takes inch and mm units; the bullet and charge pairs take grains and
    // grams.
    const bool inches = spec == &kBarrel;
    TwinBoxes* twins = add_pair(this, grid, row++, *spec, inches ? t.inch_unit_text : t.grains_unit_text,
                                inches ? t.mm_unit_text : t.grams_unit_text, kept);
    // Each edit of these three pairs ends in a new estimate.
    twins->follow_up = [this](NumericBox*) { compute(); };
  }
  top->addLayout(grid);

  ball_frame_ = new QGroupBox(this);
  ball_frame_->setObjectName(QStringLiteral("frmrk"));
  auto* ball_grid = new QGridLayout(ball_frame_);
  // The diameter is kept in ball_diameter_in_, outside inputs_, so it reaches the estimate only
  // through the bullet weight it writes.
  TwinBoxes* ball = add_pair(ball_frame_, ball_grid, 0, kDiameter, t.inch_unit_text, t.mm_unit_text, &ball_diameter_in_);
  // An edit of either box ends in the inch box, whose change weighs the ball.
  ball->follow_up = [this](NumericBox* changed) {
    if (changed == boxes_["buldinch"]) estimate_ball_weight();
  };
  top->addWidget(ball_frame_);

  auto* velocity = new QGridLayout;
  auto* v_caption = new QLabel(this);
  v_caption->setObjectName(QStringLiteral("Label1"));
  velocity->addWidget(v_caption, 0, 0);
  // Builds read-only result boxes with no focus and a grey base; each has its unit label in the
  // next column.
  const auto add_out = [&](const char* name, const std::string& unit, int column) {
    auto* b = new QLineEdit(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setReadOnly(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    QPalette grey = b->palette();
    grey.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
    b->setPalette(grey);
    velocity->addWidget(b, 0, column);
    velocity->addWidget(new QLabel(qs(unit), this), 0, column + 1);
    return b;
  };
  fps_ = add_out("mvfps", state_.texts.fps_unit_text, 1);
  mps_ = add_out("mvmps", state_.texts.mps_unit_text, 3);
  auto* how = new QLabel(this);
  how->setObjectName(QStringLiteral("Label19"));
  // Label19 takes the whole second row, below the two results.
  velocity->addWidget(how, 1, 0, 1, 5);
  top->addLayout(velocity);

  hint_ = new QFrame(this);
  hint_->setObjectName(QStringLiteral("hint1"));
  hint_->setFrameShape(QFrame::Box);
  hint_->setAutoFillBackground(true);
  QPalette yellow = hint_->palette();
  yellow.setColor(QPalette::Window, QColor(255, 255, 192));
  hint_->setPalette(yellow);
  auto* hint_layout = new QHBoxLayout(hint_);
  hint_label_ = new QLabel(hint_);
  hint_label_->setObjectName(QStringLiteral("Label9"));
  hint_layout->addWidget(hint_label_);
  // The hint stays hidden until compute shows it with an equivalence hint.
  hint_->hide();
  top->addWidget(hint_);

  auto* notice_caption = new QLabel(this);
  notice_caption->setObjectName(QStringLiteral("Label10"));
  top->addWidget(notice_caption);
  notice_ = new QPlainTextEdit(this);
  notice_->setObjectName(QStringLiteral("Text1"));
  notice_->setReadOnly(true);
  notice_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  notice_->viewport()->setCursor(Qt::ArrowCursor);
  notice_->setFixedHeight(notice_->fontMetrics().lineSpacing() * 6 + 10);
  // Both objects are watched: key and focus events come to the text edit, and mouse presses come
  // to its viewport.
  notice_->installEventFilter(this);
  notice_->viewport()->installEventFilter(this);
  top->addWidget(notice_);
  // The timer repeats and restore_notice_area stops it. While notice_hover_ is set and the mouse
  // is over the area, a timeout returns early, and the next timeout comes 8 s later.
  notice_timer_ = new QTimer(this);
  notice_timer_->setInterval(kNoticeRestoreMs);
  connect(notice_timer_, &QTimer::timeout, this, [this] {
    if (notice_hover_ && notice_->underMouse()) return;
    restore_notice_area();
  });

  cancel_ = new QPushButton(this);
  cancel_->setObjectName(QStringLiteral("Command1"));
  // The button is not auto-default, so it does not become the default button when it has focus.
  cancel_->setAutoDefault(false);
  top->addWidget(cancel_, 0, Qt::AlignHCenter);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  // activated comes only from the user's choice, not from setCurrentIndex, so load_powders calls
  // choose_powder itself.
  connect(list_, qOverload<int>(&QComboBox::activated), this, [this](int) { choose_powder(); });
}

void BlackPowderDialog::fill_list() {
  list_->clear();
  // Each item's data is its record's index in table_, which choose_powder reads back.
  for (const ListItem& item : entries_.items) list_->addItem(qs(item.text), item.data);
}

void BlackPowderDialog::choose_powder() {
  if (list_->currentIndex() < 0) return;
  const int record = list_->currentData().toInt();
  // An index outside table_ leaves the powder and the options as they were.
  if (record < 0 || record >= table_.count()) return;
  powder_ = read_black_powder_record(table_.records[static_cast<std::size_t>(record)]);
  // The option checked now counts as the selection before. Example: with round ball checked, a
  // powder with K {0, 900, 700} disables the round-ball option, checks the conical one and,
  // through choose_kind, disables the ball frame.
  int selected = 0;
  for (int i = 0; i < kWeaponKindCount; ++i) {
    if (kinds_[static_cast<std::size_t>(i)]->isChecked()) selected = i;
  }
  kinds_choice_ = choose_weapon_kind(powder_, selected);
  for (int i = 0; i < kWeaponKindCount; ++i) {
    kinds_[static_cast<std::size_t>(i)]->setEnabled(kinds_choice_.enabled[static_cast<std::size_t>(i)]);
  }
  {
    QRadioButton* chosen = kinds_[static_cast<std::size_t>(kinds_choice_.selected)];
    // The option is checked with signals blocked, since choose_kind is called just below. The
    // option that goes off as a result still signals, but the handler ignores a change to off.
    const QSignalBlocker quiet(chosen);
    chosen->setChecked(true);
  }
  choose_kind(kinds_choice_.selected);
}

void BlackPowderDialog::choose_kind(int kind) {
  kinds_choice_.selected = kind;
  // The ball weight can be worked out only for a round ball.
  ball_frame_->setEnabled(kind == static_cast<int>(WeaponKind::round_ball));
  const std::string k = miller_k_text(powder_, kind);
  // setText with an unchanged text sends no textChanged, so compute is called directly in that
  // case; a new text reaches compute through the K box's signal.
  if (k_box_->text() == qs(k)) {
    compute();  // the same K: the kind alone changes the rule
  } else {
    k_box_->setText(qs(k));
  }
}

void BlackPowderDialog::compute() {
  const BlackPowderEstimate e =
      estimate_black_powder(inputs_, kinds_choice_, k_box_->text().toStdString(), powder_, state_.texts);
  fps_->setText(qs(e.fps));
  mps_->setText(qs(e.mps));
  hint_label_->setText(qs(e.hint));
  hint_->setVisible(e.hint_visible);
}

void BlackPowderDialog::estimate_ball_weight() {
  // The entry range is opened before the grain box is written, as in the constructor.
  state_.engine.entry_range_min = -kWideRange;
  state_.engine.entry_range_max = kWideRange;
  const std::string weight = round_ball_weight_text(ball_diameter_in_);
  // A diameter that gives no weight leaves the grain box as it was.
  if (!weight.empty()) boxes_["Bwgn"]->setText(qs(weight));
}

void BlackPowderDialog::restore_notice_area() {
  notice_timer_->stop();
  // Replaces whatever text the area shows.
  notice_->setPlainText(qs(resting_notice_));
}

bool BlackPowderDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched != notice_ && watched != notice_->viewport()) return QDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress: {
      const auto* key = static_cast<QKeyEvent*>(event);
      // Only Shift, Ctrl and Alt count as modifiers here. A key with any of them, Tab, Backtab, or
      // any key while tip_edit_mode is on goes on to the edit unchanged.
      const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
      const int k = key->key();
      if (mods != Qt::NoModifier || k == Qt::Key_Tab || k == Qt::Key_Backtab || state_.tip_edit_mode) return false;
      // Arrow keys pass through too, so the text can still be moved through.
      if (k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down) return false;
      QTextCursor cursor = notice_->textCursor();
      cursor.clearSelection();
      notice_->setTextCursor(cursor);
      // Every other key clears the selection, restarts the 8 s timer and is swallowed. Clearing
      // notice_hover_ lets that timeout restore the area even with the mouse over it.
      notice_timer_->start();
      notice_hover_ = false;
      return true;
    }
    case QEvent::MouseButtonPress:
      // Set so that a timeout waits while the mouse stays over the area after a click.
      notice_hover_ = true;
      return false;
    case QEvent::FocusOut:
      // Leaving the notice edit restores its resting text at once; focus events from the viewport
      // change nothing.
      if (watched == notice_) restore_notice_area();
      return false;
    default:
      return false;
  }
}

}  // namespace dravenhol
