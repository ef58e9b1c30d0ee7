/*
 * Builds the modal, fixed-size coefficient window over the caller's BcWorkTable, which it edits in
 * place. The constructor's order matters. build creates every box and button, and set_texts names
 * them from the language file. wire_boxes pairs the ICAO and Metro boxes, and the fps and m/s
 * boxes, through TwinBoxes whose store callbacks write the table. show_table fills the boxes only
 * after that wiring. Reset and clear replace the table and show it again. OK runs
 * validate_bc_table and either accepts or beeps, tells and focuses the faulty box; Escape, closing
 * and Alt+F4 all end in press_ok.
 */
#include "input/ballistic_coefficients_dialog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/format.h"
#include "base/number_kinds.h"
#include "base/window_texts.h"
#include "program/program_state.h"
#include "widgets/fixed_dialog_widget.h"
#include "widgets/notifier_widget.h"
#include "widgets/unit_box_widget.h"

namespace dravenhol {
namespace {

// Row labels from the language file: the coefficients of rows 1..5, then the
// limit velocities 1..4.
constexpr const char* kCoefficientLabels[] = {"Label22", "Label1", "Label4", "Label7", "Label10"};
// Indexed by row minus 1; the four velocity labels belong to limit velocities 1..4.
constexpr const char* kVelocityLabels[] = {"Label5", "Label2", "Label6", "Label8"};

QLabel* label(const QString& name, QWidget* parent, const QString& text = QString()) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  // Plain text keeps texts from the language file from being read as rich text.
  l->setTextFormat(Qt::PlainText);
  return l;
}

}  // namespace

BallisticCoefficientsDialog::BallisticCoefficientsDialog(ProgramState& state, Notifier& notifier, BcWorkTable& table,
                                                         const QFont& font, QWidget* parent)
    : QDialog(parent), state_(state), notifier_(notifier), table_(table) {
  setObjectName(QStringLiteral("FormBC"));
  setModal(true);
  make_fixed_dialog(*this);
  // The font is set before build, so the note's height computed there uses it.
  setFont(font);
  build();
  set_texts();
  wire_boxes();
  state_.engine.entry_range_min = 0.0f;
  state_.engine.entry_range_max = 1000000.0f;
  show_table();
  // Filters every child that exists at this point, so Enter and Alt+F4 are caught in whichever box
  // has the focus; widgets added later are not filtered.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  ok_->setFocus(Qt::OtherFocusReason);
}

void BallisticCoefficientsDialog::build() {
  EngineState& engine = state_.engine;
  // Every box shares the engine state, takes values from 0 up to max and sounds its beep through
  // the notifier.
  const auto make_box = [&](const QString& name, float max) {
    auto* b = new NumericBox(engine, name, this);
    b->set_widest_text(QStringLiteral("00000.000"));
    b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    b->set_range(0.0f, max);
    b->beep = [this] { notifier_.beep(); };
    return b;
  };

  auto* top = new QVBoxLayout(this);
  top->setSizeConstraint(QLayout::SetFixedSize);
  auto* grid = new QGridLayout;
  top->addLayout(grid);
  // Coefficient row k above limit velocity k, which is above row k+1.
  grid->addWidget(label(QStringLiteral("head_icao"), this, QString()), 0, 1, Qt::AlignHCenter);
  grid->addWidget(label(QStringLiteral("head_metro"), this, QString()), 0, 2, Qt::AlignHCenter);
  grid->addWidget(label(QStringLiteral("head_fps"), this, QString()), 0, 3, Qt::AlignHCenter);
  grid->addWidget(label(QStringLiteral("head_mps"), this, QString()), 0, 4, Qt::AlignHCenter);
  // The fps limit is kMaxLimitVelocityMps converted to fps and then narrowed to float.
  const float fps_max = static_cast<float>(kMaxLimitVelocityMps * kFeetPerMetre);
  for (int k = 1; k <= kCoefficientRows; ++k) {
    const auto i = static_cast<std::size_t>(k);
    // Grid row 2k-1 holds coefficient k and row 2k its limit velocity. k = 1 uses rows 1 and 2,
    // and k = 5 only row 9, all below the header row 0.
    const int row = 2 * k - 1;
    grid->addWidget(label(qs(kCoefficientLabels[k - 1]), this), row, 0);
    icao_[i] = make_box(QStringLiteral("BC_Icao1%1").arg(k), kMaxCoefficient);
    metro_[i] = make_box(QStringLiteral("BC_Metro1%1").arg(k), kMaxCoefficient);
    grid->addWidget(icao_[i], row, 1);
    grid->addWidget(metro_[i], row, 2);
    // Row 5 has no limit velocity, so fps_ and mps_ (five elements) only get indexes 1..4.
    if (k > kLimitVelocities) continue;
    grid->addWidget(label(qs(kVelocityLabels[k - 1]), this), row + 1, 0);
    fps_[i] = make_box(QStringLiteral("tvel_fps1%1").arg(k), fps_max);
    mps_[i] = make_box(QStringLiteral("tvel_ms1%1").arg(k), static_cast<float>(kMaxLimitVelocityMps));
    grid->addWidget(fps_[i], row + 1, 3);
    grid->addWidget(mps_[i], row + 1, 4);
  }

  note_ = new QPlainTextEdit(this);
  note_->setObjectName(QStringLiteral("Text1"));
  note_->setReadOnly(true);
  note_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  note_->setFixedHeight(note_->fontMetrics().lineSpacing() * 6);
  top->addWidget(note_);

  auto* buttons = new QHBoxLayout;
  top->addLayout(buttons);
  clear_ = new QPushButton(this);
  clear_->setObjectName(QStringLiteral("clear_all"));
  reset_ = new QPushButton(this);
  reset_->setObjectName(QStringLiteral("cancelbc"));
  ok_ = new QPushButton(this);
  ok_->setObjectName(QStringLiteral("bcset"));
  ok_->setAutoDefault(false);
  // No button is auto-default, so Enter presses none of them; the event filter moves the focus to
  // OK instead.
  for (QPushButton* b : {clear_, reset_, ok_}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  connect(ok_, &QPushButton::clicked, this, &BallisticCoefficientsDialog::press_ok);
  connect(reset_, &QPushButton::clicked, this, &BallisticCoefficientsDialog::reset_to_bullet);
  connect(clear_, &QPushButton::clicked, this, &BallisticCoefficientsDialog::clear_all);
}

void BallisticCoefficientsDialog::set_texts() {
  // Texts are looked up by object name, which is why every label, button and the note carry the
  // names set in build.
  const WindowTexts texts = read_window_texts("FormBC", state_.texts, state_.engine.program_title);
  // The caption changes only when the language file sets one.
  if (texts.sets_caption) setWindowTitle(qs(texts.caption));
  for (QLabel* l : findChildren<QLabel*>()) {
    const std::string name = l->objectName().toStdString();
    l->setText(qs(texts.of(name)));
  }
  for (QPushButton* b : {clear_, reset_, ok_}) b->setText(qs(texts.of(b->objectName().toStdString())));
  note_->setPlainText(qs(texts.of("Text1", -1, TextProperty::text)));
}

void BallisticCoefficientsDialog::wire_boxes() {
  EngineState& engine = state_.engine;
  for (int k = 1; k <= kCoefficientRows; ++k) {
    const auto i = static_cast<std::size_t>(k);
    // The Metro value is kept; the ICAO value follows it.
    TwinBoxes::Options o;
    // The factor 1/kIcaoPerMetro relates the two boxes. kept hands back the stored Metro value,
    // and store writes it and derives the ICAO one, so both arrays stay in step.
    o.factor = 1.0 / kIcaoPerMetro;
    o.first = kind_side(NumberKind::ballistic_coefficient, 1.0 / kIcaoPerMetro);
    o.second = kind_side(NumberKind::ballistic_coefficient);
    auto* pair = new TwinBoxes(engine, icao_[i], metro_[i], o, this);
    pair->kept = [this, i] { return table_.metro[i]; };
    pair->store = [this, i](double metro) {
      table_.metro[i] = metro;
      table_.icao[i] = icao_from_metro(metro);
    };
    if (k > kLimitVelocities) continue;
    TwinBoxes::Options v;
    v.factor = 1.0 / kFeetPerMetre;
    v.first = kind_side(NumberKind::velocity_fps);
    v.second = kind_side(NumberKind::velocity_mps, kFeetPerMetre);
    auto* velocity = new TwinBoxes(engine, fps_[i], mps_[i], v, this);
    velocity->kept = [this, i] { return table_.velocity_fps[i]; };
    // For velocities fps is the kept value, and m/s is derived from it with kFeetPerMetre.
    velocity->store = [this, i](double fps) {
      table_.velocity_fps[i] = fps;
      table_.velocity_mps[i] = fps / kFeetPerMetre;
    };
  }
}

// Every box written runs its change handling: the table ends as shown, the
// Metro box and the m/s box written last.
void BallisticCoefficientsDialog::show_table() {
  // A copy, because each setText runs its pair's store and rewrites table_; reading from the copy
  // keeps later boxes showing the values from before the first write.
  const BcWorkTable shown = table_;
  for (int k = 1; k <= kCoefficientRows; ++k) {
    const auto i = static_cast<std::size_t>(k);
    icao_[i]->setText(qs(format_kind(shown.icao[i], NumberKind::ballistic_coefficient)));
    // Metro is shown as computed from ICAO, not from the stored Metro value.
    metro_[i]->setText(qs(format_kind(metro_from_icao(shown.icao[i]), NumberKind::ballistic_coefficient)));
    if (k > kLimitVelocities) continue;
    fps_[i]->setText(qs(format_kind(shown.velocity_fps[i], NumberKind::velocity_fps)));
    mps_[i]->setText(qs(format_kind(shown.velocity_fps[i] / kFeetPerMetre, NumberKind::velocity_mps)));
  }
}

void BallisticCoefficientsDialog::reset_to_bullet() {
  // fill_from starts from an empty table, so rows the bullet lacks end at 0.
  table_.fill_from(state_.engine.load.bullet_bc_table);
  show_table();
}

void BallisticCoefficientsDialog::clear_all() {
  // All rows at 0: no limit velocity is above 0, none rises and no coefficient is set, so this
  // table passes all three rules.
  table_ = BcWorkTable{};
  show_table();
}

void BallisticCoefficientsDialog::press_ok() {
  const BcTableCheck check = validate_bc_table(table_, state_.texts);
  if (check.valid) {
    accept();
    return;
  }
  // Beeps only when the engine's beep setting is on.
  if (state_.engine.beep_on) notifier_.beep();
  if (!check.message.empty()) {
    // Only the second and third rule give text; the first fails with just the beep.
    MessageRequest request;
    request.title = state_.engine.program_title;
    request.text = check.message;
    request.icon = MessageIcon::None;
    notifier_.message(request);
  }
  const auto row = static_cast<std::size_t>(check.focus_row);
  // focus_row is 2..5 for a coefficient box and 2..4 for tvel_fps1, so the chosen array has a box
  // at that index.
  NumericBox* box = check.focus_control == "tvel_fps1" ? fps_[row] : icao_[row];
  if (box) box->setFocus(Qt::OtherFocusReason);
}

// Empty, so Escape and any other reject leave the window open.
void BallisticCoefficientsDialog::reject() {}

void BallisticCoefficientsDialog::closeEvent(QCloseEvent* event) {
  // Alt+F4 and a close by the window manager press OK.
  event->ignore();
  // The close is ignored first; press_ok then accepts only a valid table, otherwise the window
  // stays open with its message.
  press_ok();
}

bool BallisticCoefficientsDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Only Shift, Control and Alt are compared, so for example the keypad modifier of the keypad
    // Enter does not matter.
    const auto mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Enter without Shift only moves the focus to OK and is consumed; it does not press OK, and
    // Shift+Enter goes on to the box.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(mods & Qt::ShiftModifier)) {
      ok_->setFocus(Qt::OtherFocusReason);
      return true;
    }
    // F4 with Alt alone presses OK instead of closing the window.
    if (key->key() == Qt::Key_F4 && mods == Qt::AltModifier) {
      press_ok();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace dravenhol
