/*
 * Shows the case volume form as a modal window. It holds the sketch with the nine dimension boxes
 * placed on it, option groups for head, body and material, the mass, capacity and Sebert boxes,
 * and the Calculate, OK and Cancel buttons. Each edit or choice goes to CaseVolumeForm first.
 * refresh() then copies the form's texts, choices and visibility back into the widgets, so what is
 * shown always comes from the form. Only OK writes the outline into the program state's load and
 * keeps the hand-over in result_; Cancel rejects with nothing written.
 */
#include "calculators/case_volume_dialog.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "base/number_kinds.h"
#include "base/window_texts.h"
#include "calculators/calculator_dialog_widget.h"
#include "calculators/case_sketch.h"
#include "calculators/sketch_widget.h"
#include "program/program_state.h"
#include "widgets/notifier_widget.h"
#include "widgets/unit_box_widget.h"
#include "widgets/window_texts_widget.h"

namespace dravenhol {
namespace {

// English shows the shoulder's angle against the axis, every other language
// the angle between the two shoulder lines.
bool included_angle(const ProgramState& state) { return state.texts.language_name != "english"; }

// Labels show plain text, so a text from a language file is never read as markup.
QLabel* make_label(const QString& name, QWidget* parent, const QString& text = QString()) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setTextFormat(Qt::PlainText);
  return l;
}

}  // namespace

// The form is built from the load's case shape before any widget exists. The texts go in after
// build() so every named child is there, the angle's name comes from the same window section, and
// refresh() then fills every box.
CaseVolumeDialog::CaseVolumeDialog(ProgramState& state, Notifier& notifier, double case_length_in, const QFont& font,
                                   QWidget* parent)
    : QDialog(parent),
      state_(state),
      notifier_(notifier),
      form_(state.load_extras.case_shape, case_length_in, state.engine.units.imperial_units, included_angle(state),
            state.engine.constants) {
  set_up_calculator_dialog(*this, QStringLiteral("Form12"), font, false);
  build();
  show_window_texts(*this, "Form12", state_);
  form_.set_angle_name(read_window_texts("Form12", state_.texts, state_.engine.program_title).of("neckang"));
  refresh();
}

// Builds a frame of three radio buttons named name0 to name2. Their group ids 0 to 2 are cast
// straight to CaseHead, CaseBody or CaseMaterial, so the enums' values must stay 0 to 2.
QButtonGroup* CaseVolumeDialog::add_options(const char* frame, const char* name, QWidget* parent,
                                            QVBoxLayout* column) {
  auto* box = new QGroupBox(parent);
  box->setObjectName(QString::fromLatin1(frame));
  auto* layout = new QVBoxLayout(box);
  auto* group = new QButtonGroup(box);
  for (int i = 0; i < 3; ++i) {
    auto* option = new QRadioButton(box);
    option->setObjectName(QString::fromLatin1(name) + QString::number(i));
    group->addButton(option, i);
    layout->addWidget(option);
  }
  column->addWidget(box);
  return group;
}

void CaseVolumeDialog::build() {
  auto* top = new QHBoxLayout(this);
  top->setSizeConstraint(QLayout::SetFixedSize);
  top->setSpacing(12);

  // The sketch, large enough that its boxes hold a dimension in this font.
  const QFontMetrics metrics(font());
  // Pixels per twip: at least 1/15 (which makes the sketch 398 px wide), raised until a box of
  // kCaseBoxHeight twips holds a text line plus 8 px and a box of kCaseBoxWidth twips holds
  // "000.000" plus 10 px. Worked: with a 20 px line, (20 + 8) / 288 ≈ 0.097, which beats 1/15 ≈
  // 0.067 unless the width term is larger.
  scale_ = std::max({1.0 / 15.0, (metrics.height() + 8) / kCaseBoxHeight,
                     (metrics.horizontalAdvance(QStringLiteral("000.000")) + 10) / kCaseBoxWidth});
  // Every place on the picture goes through this rounding, so the boxes and labels stay in line
  // with the scaled sketch.
  const auto px = [this](double twips) { return static_cast<int>(std::lround(twips * scale_)); };
  auto* left = new QVBoxLayout;
  picture_ = new SketchView(this);
  picture_->setObjectName(QStringLiteral("bild1"));
  picture_->setFixedSize(px(kCaseSketchWidth), px(kCaseSketchHeight));
  for (const CaseSketchPlace& place : kCaseSketchPlaces) {
    const int i = static_cast<int>(place.dimension);
    // The boxes are children of the picture, placed by its scaled twips, and are indexed by
    // place.dimension rather than by table position.
    auto* box = new NumericBox(state_.engine, QString::fromLatin1(kCaseDimensionNames[i]), picture_);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setGeometry(px(place.box_left), px(place.box_top), px(kCaseBoxWidth), px(kCaseBoxHeight));
    boxes_[i] = box;
    letters_[i] = make_label(QString::fromLatin1(place.label), picture_, QString::fromLatin1(place.letters));
    letters_[i]->move(px(place.label_left), px(place.label_top));
    letters_[i]->adjustSize();
    const auto dimension = place.dimension;
    // textEdited fires only on user edits, not on refresh()'s setText, so refreshing never feeds
    // back into the form.
    connect(box, &QLineEdit::textEdited, this, [this, dimension, box] {
      form_.typed_dimension(dimension, box->text().toStdString());
      refresh();
    });
  }
  angle_ = make_label(QStringLiteral("neckang"), picture_);
  // The angle stands over the shoulder's lines: on white it reads whole.
  angle_->setAutoFillBackground(true);
  angle_->setStyleSheet(QStringLiteral("background: white"));
  left->addWidget(picture_);
  unit_button_ = new QPushButton(this);
  unit_button_->setObjectName(QStringLiteral("mass_mm"));
  // With auto-default off, pressing Enter in a box does not press this button; the other buttons
  // are set up the same way.
  unit_button_->setAutoDefault(false);
  left->addWidget(unit_button_, 0, Qt::AlignHCenter);
  connect(unit_button_, &QPushButton::clicked, this, [this] {
    form_.switch_units();
    refresh();
  });
  top->addLayout(left);

  auto* right = new QVBoxLayout;
  heads_ = add_options("hbod", "head", this, right);
  bodies_ = add_options("hform", "body", this, right);
  materials_ = add_options("hmat", "material", this, right);
  // Each choice follows its options' state, however it was made (a click, a key, a screen reader).
  connect(heads_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
    // Switching options also fires for the button turned off, and that signal is ignored here.
    if (!on) return;
    form_.choose_head(static_cast<CaseHead>(id));
    refresh();
  });
  connect(bodies_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
    if (!on) return;
    form_.choose_body(static_cast<CaseBody>(id));
    refresh();
  });
  connect(materials_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
    if (!on) return;
    form_.choose_material(static_cast<CaseMaterial>(id));
    refresh();
  });

  // The mass, the capacity and the Sebert factor stand side by side under
  // the sketch, so that neither column leaves an empty area beside the other.
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(6);
  const auto value_box = [this](const char* name, bool read_only) {
    auto* b = new NumericBox(state_.engine, QString::fromLatin1(name), this);
    b->set_widest_text(QStringLiteral("00000.000"));
    b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Read-only boxes take the settings' read-only colour and only show the form's results.
    if (read_only) b->set_box_read_only(true, state_.settings.readonly_color);
    return b;
  };
  grid->addWidget(make_label(QStringLiteral("Bezeichnung4"), this), 0, 0, 1, 2);
  grams_ = value_box("mssgm", false);
  grams_->set_range(0.0f, 10000.0f);
  grams_->set_number_kind(NumberKind::mass_grams);
  grains_ = value_box("mssgn", false);
  // The grain limit is the gram limit expressed in grains, so the two mass boxes refuse the same
  // masses.
  grains_->set_range(0.0f, 154323.0f);
  grains_->set_number_kind(NumberKind::mass_grains);
  grid->addWidget(grams_, 1, 0);
  grid->addWidget(make_label(QStringLiteral("Label2"), this), 1, 1);
  grid->addWidget(grains_, 2, 0);
  grid->addWidget(make_label(QStringLiteral("lblgrains0"), this), 2, 1);
  connect(grams_, &QLineEdit::textEdited, this, [this] {
    form_.typed_mass_grams(grams_->text().toStdString());
    refresh();
  });
  connect(grains_, &QLineEdit::textEdited, this, [this] {
    form_.typed_mass_grains(grains_->text().toStdString());
    refresh();
  });
  for (NumericBox* b : {grams_, grains_}) connect(b, &NumericBox::left, b, [b] { b->hide_range_hint(); });

  grid->addWidget(make_label(QStringLiteral("Bezeichnung1"), this), 0, 2, 1, 2);
  cm3_ = value_box("volum_ml", true);
  water_grams_ = value_box("volum_gramm", true);
  water_grains_ = value_box("volum_h2o", true);
  grid->addWidget(cm3_, 1, 2);
  grid->addWidget(make_label(QStringLiteral("lblccm"), this), 1, 3);
  grid->addWidget(water_grams_, 2, 2);
  grid->addWidget(make_label(QStringLiteral("Bezeichnung2"), this), 2, 3);
  grid->addWidget(water_grains_, 3, 2);
  grid->addWidget(make_label(QStringLiteral("lblgrains1"), this), 3, 3);
  grid->addWidget(make_label(QStringLiteral("Bezeichnung7"), this), 0, 4);
  sebert_ = value_box("ezebert", true);
  grid->addWidget(sebert_, 1, 4, Qt::AlignLeft);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  grid->setColumnStretch(4, 1);
  left->addSpacing(6);
  left->addLayout(grid);
  left->addStretch(1);

  auto* note = make_label(QStringLiteral("Bezeichnung8"), this);
  note->setWordWrap(true);
  right->addWidget(note);

  auto* buttons = new QHBoxLayout;
  auto* calculate = new QPushButton(this);
  calculate->setObjectName(QStringLiteral("calculate"));
  calculate->setAutoDefault(false);
  ok_ = new QPushButton(this);
  ok_->setObjectName(QStringLiteral("ok"));
  ok_->setAutoDefault(false);
  // Its place is kept while there is no result to hand over: Calculate,
  // which shows it, leaves the window as it is.
  QSizePolicy keep = ok_->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  ok_->setSizePolicy(keep);
  auto* cancel = new QPushButton(this);
  cancel->setObjectName(QStringLiteral("abbruch"));
  cancel->setAutoDefault(false);
  buttons->addWidget(calculate);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  right->addStretch(1);
  right->addLayout(buttons);
  top->addLayout(right);
  connect(calculate, &QPushButton::clicked, this, [this] {
    // A refused calculation still refreshes, so the zeroed capacity boxes and the hidden OK appear
    // at once.
    form_.calculate(state_.engine, state_.texts, notifier_);
    refresh();
  });
  connect(ok_, &QPushButton::clicked, this, [this] { press_ok(); });
  // Cancel writes nothing; the load keeps its outline and mass.
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
}

void CaseVolumeDialog::refresh() {
  // Setting only a text that changed keeps the caret in the box being typed in, because the form
  // holds exactly what was typed there.
  const auto set = [](QLineEdit* box, const std::string& text) {
    const QString t = qs(text);
    if (box->text() != t) box->setText(t);
  };
  for (int i = 0; i < kCaseDimensionCount; ++i) set(boxes_[i], form_.dimension_text(static_cast<CaseDimension>(i)));
  set(grams_, form_.mass_grams_text());
  set(grains_, form_.mass_grains_text());
  set(cm3_, form_.capacity_cm3_text());
  set(water_grams_, form_.capacity_water_grams_text());
  set(water_grains_, form_.capacity_grains_text());
  set(sebert_, form_.sebert_text());

  const bool bottleneck = form_.bottleneck();
  for (const CaseSketchPlace& place : kCaseSketchPlaces) {
    const int i = static_cast<int>(place.dimension);
    // A straight body hides P2, H1, L1 and L2 with their letters, but the form keeps their values
    // and hand_over still writes them.
    boxes_[i]->setVisible(bottleneck || !place.bottleneck_only);
    letters_[i]->setVisible(bottleneck || !place.bottleneck_only);
  }
  const bool included = included_angle(state_);
  angle_->setText(qs(form_.shoulder_angle_caption()));
  angle_->adjustSize();
  // The label moves with the angle type, scaled like the sketch. adjustSize comes first because
  // the caption's length changes.
  angle_->move(static_cast<int>(kShoulderAngleLabelLeft * scale_),
               static_cast<int>(shoulder_angle_label_top(included) * scale_));
  angle_->setVisible(bottleneck);
  // A new sketch is laid out on each refresh, so a change of head or body redraws at once.
  picture_->set_sketch(layout_case_sketch(form_.head(), form_.body(), included, state_.texts.case_sketch_heading_text));

  const LanguageTexts& t = state_.texts;
  unit_button_->setText(qs(t.dimension_unit_button_text + (form_.imperial() ? t.inch_unit_text : t.mm_unit_text)));
  // The options show the form's choice; showing it chooses nothing.
  for (const auto& [group, id] : {std::pair{heads_, static_cast<int>(form_.head())},
                                  std::pair{bodies_, static_cast<int>(form_.body())},
                                  std::pair{materials_, static_cast<int>(form_.material())}}) {
    const QSignalBlocker quiet(group);
    group->button(id)->setChecked(true);
  }
  // OK shows only while the form holds a current result; its space is kept while it is hidden.
  ok_->setVisible(form_.calculated());
}

void CaseVolumeDialog::press_ok() {
  // Without a current result the press does nothing, so a stale form is never handed over.
  if (!form_.calculated()) return;
  result_ = form_.hand_over();
  // Only the outline reaches the load here. The case length and the capacity texts stay in result_
  // for whoever opened the window.
  state_.load_extras.case_shape = result_->shape;
  accept();
}

}  // namespace dravenhol
