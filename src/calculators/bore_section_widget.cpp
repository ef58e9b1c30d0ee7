/*
 * Wraps BoreSectionForm in a Qt panel: the picture, five numeric boxes with unit labels, the
 * read-only area box, a note on reset widths, the two profile options, the unit switch, and the
 * Calculate and OK buttons. Each handler hands the user's action to the form and then calls
 * refresh(), which copies the form's texts, masks, visibility, label wordings, checked option,
 * units and drawing back into the widgets, so the widgets keep no values of their own. OK stores
 * the profile in the program state's load extras and emits accepted with the area in mm².
 */
#include "calculators/bore_section_widget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/window_texts.h"
#include "calculators/bore_drawing.h"
#include "calculators/sketch_widget.h"
#include "program/program_state.h"
#include "widgets/notifier_widget.h"
#include "widgets/unit_box_widget.h"
#include "widgets/window_texts_widget.h"

namespace dravenhol {
namespace {

// The picture in pixels; its drawing is laid out in twips of this size. The
// polygonal sketch puts a circle of radius 0.95 W/3 about the middle height,
// so the picture must be at least 0.64 W tall to show it whole.
constexpr int kPictureWidth = 300;
// 200 px covers the polygonal sketch: 0.64 x 300 = 192.
constexpr int kPictureHeight = 200;
// The drawing is laid out on 300 x 15 = 4500 by 200 x 15 = 3000 twips, and show_drawing divides by
// this factor to get back to pixels.
constexpr double kTwipsPerPixel = 15.0;

}  // namespace

// build() runs first so the named children exist when the window texts are applied; refresh() runs
// last, once the form has its captions, so the widgets start from the form's state.
BoreSectionWidget::BoreSectionWidget(ProgramState& state, Notifier& notifier,
                                     std::function<std::string(bool in_mm)> groove_calibre_text, QWidget* parent)
    : QGroupBox(parent), state_(state), notifier_(notifier), groove_calibre_text_(std::move(groove_calibre_text)) {
  setObjectName(QStringLiteral("wirkq"));
  build();
  show_window_texts(*this, "Form11", state_);
  // The width labels carry two wordings each: grooves and lands, polygon.
  const WindowTexts texts = read_window_texts("Form11", state_.texts, state_.engine.program_title);
  first_texts_[0] = qs(texts.of("Label8"));
  // Index 1 is the polygonal wording, taken from the label's tag; refresh picks it with
  // polygonal() ? 1 : 0.
  first_texts_[1] = qs(texts.of("Label8", -1, TextProperty::tag));
  second_texts_[0] = qs(texts.of("Label9"));
  second_texts_[1] = qs(texts.of("Label9", -1, TextProperty::tag));
  BoreBoxCaptions captions;
  captions.groove_diameter = texts.of("Bezeichnung5");
  captions.land_diameter = texts.of("Bezeichnung6");
  captions.count = texts.of("Bezeichnung3");
  for (int type = 0; type < 2; ++type) {
    captions.first_width[type] = first_texts_[type].toStdString();
    captions.second_width[type] = second_texts_[type].toStdString();
  }
  form_.set_captions(std::move(captions));
  // The units of the editor's own rows: lengths as its first row, the area as its fourth.
  length_unit_texts_[0] = qs(texts.of("lbluniti1"));
  length_unit_texts_[1] = qs(texts.of("lblunitm1"));
  area_unit_texts_[0] = qs(texts.of("lbluniti4"));
  area_unit_texts_[1] = qs(texts.of("lblunitm4"));
  refresh();
}

NumericBox* BoreSectionWidget::add_box(BoreBox which, const char* name, int row, const char* label,
                                       const char* unit_label) {
  // The grid is found through the child named "inputs", so build() must create that widget before
  // the first add_box call.
  auto* grid = static_cast<QGridLayout*>(findChild<QWidget*>(QStringLiteral("inputs"))->layout());
  auto* l = new QLabel(this);
  l->setObjectName(QString::fromLatin1(label));
  auto* box = new NumericBox(state_.engine, QString::fromLatin1(name), this);
  box->set_widest_text(QStringLiteral("0000.0000"));
  box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  box->set_range_source([this, which] { return form_.limits(which, true); });
  grid->addWidget(l, row, 0);
  grid->addWidget(box, row, 1);
  if (unit_label) {
    auto* unit = new QLabel(this);
    unit->setObjectName(QString::fromLatin1(unit_label));
    grid->addWidget(unit, row, 2);
    // Indexed by grid row; the count row passes no unit label, so its slot stays null and refresh
    // skips it.
    unit_labels_[row] = unit;
  }
  boxes_[static_cast<int>(which)] = box;
  // textEdited fires only for user edits, not for setText, so refresh writing the form's text back
  // does not feed into typed() again.
  connect(box, &QLineEdit::textEdited, this, [this, which, box] {
    form_.typed(which, box->text().toStdString());
    refresh();
  });
  connect(box, &NumericBox::entered, this, [this, which] {
    form_.entered(which);
    refresh();
  });
  connect(box, &NumericBox::left, this, [this, which, box] {
    form_.left(which);
    refresh();
    // The range check comes after refresh, so it sees the text the form left in the box.
    box->check_own_range();
  });
  return box;
}

void BoreSectionWidget::build() {
  auto* top = new QVBoxLayout(this);

  picture_ = new SketchView(this);
  picture_->setObjectName(QStringLiteral("quer"));
  picture_->setFixedSize(kPictureWidth, kPictureHeight);
  // A child of the picture, moved over it by show_drawing wherever the drawing asks for the land
  // width label.
  land_width_label_ = new QLabel(picture_);
  land_width_label_->setObjectName(QStringLiteral("mife"));
  land_width_label_->setWordWrap(true);
  top->addWidget(picture_, 0, Qt::AlignHCenter);
  connect(picture_, &SketchView::clicked, this, [this] {
    form_.show_sketch();
    refresh();
  });

  auto* inputs = new QWidget(this);
  inputs->setObjectName(QStringLiteral("inputs"));
  auto* grid = new QGridLayout(inputs);
  grid->setContentsMargins(0, 0, 0, 0);
  top->addWidget(inputs);
  add_box(BoreBox::groove_diameter, "Zug_mm", 0, "Bezeichnung5", "Bezeichnung7");
  add_box(BoreBox::land_diameter, "feld_mm", 1, "Bezeichnung6", "Bezeichnung8");
  add_box(BoreBox::first_width, "zbr", 2, "Bezeichnung1", "Bezeichnung9");
  add_box(BoreBox::second_width, "fbr", 3, "Bezeichnung2", "Bezeichnung10");
  add_box(BoreBox::count, "zug_anz", 4, "Bezeichnung3", nullptr);
  first_label_ = findChild<QLabel*>(QStringLiteral("Bezeichnung1"));
  second_label_ = findChild<QLabel*>(QStringLiteral("Bezeichnung2"));

  auto* area_label = new QLabel(this);
  area_label->setObjectName(QStringLiteral("Bezeichnung4"));
  area_ = new NumericBox(state_.engine, QStringLiteral("quercalc"), this);
  area_->set_widest_text(QStringLiteral("00000.00000"));
  area_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  area_->set_box_read_only(true, state_.settings.readonly_color);
  area_unit_ = new QLabel(this);
  area_unit_->setObjectName(QStringLiteral("Bezeichnung11"));
  grid->addWidget(area_label, 5, 0);
  grid->addWidget(area_, 5, 1);
  grid->addWidget(area_unit_, 5, 2);
  // Says which widths a new count reset; shown only then, beside the boxes
  // it speaks of, where it takes no height from a panel that fills a small screen.
  widths_note_ = new QLabel(this);
  widths_note_->setObjectName(QStringLiteral("widths_note"));
  widths_note_->setWordWrap(true);
  // A fixed width of about 40 characters makes long notes wrap inside column 3, where the note
  // spans rows 2 to 5.
  widths_note_->setFixedWidth(widths_note_->fontMetrics().averageCharWidth() * 40);
  widths_note_->hide();
  grid->addWidget(widths_note_, 2, 3, 4, 1, Qt::AlignTop);

  // The two wordings of the width labels.
  grooves_label_ = new QLabel(this);
  grooves_label_->setObjectName(QStringLiteral("Label8"));
  grooves_label_->hide();
  lands_label_ = new QLabel(this);
  lands_label_->setObjectName(QStringLiteral("Label9"));
  lands_label_->hide();

  auto* types = new QGroupBox(this);
  types->setObjectName(QStringLiteral("profile"));
  auto* type_row = new QHBoxLayout(types);
  for (int i = 0; i < 2; ++i) {
    profile_[i] = new QRadioButton(types);
    profile_[i]->setObjectName(QStringLiteral("profil1%1").arg(i));
    type_row->addWidget(profile_[i]);
    // The profile follows the option's state, however it was chosen (a click, a key, a screen reader).
    connect(profile_[i], &QRadioButton::toggled, this, [this, i](bool on) {
      // toggled fires for the option being unchecked as well; only the one turned on acts, so each
      // change calls choose_profile once.
      if (!on) return;
      form_.choose_profile(i == 1);
      refresh();
    });
  }
  top->addWidget(types);

  unit_button_ = new QPushButton(this);
  unit_button_->setObjectName(QStringLiteral("mminch_switch"));
  // Without auto-default, Enter in a box does not press this button.
  unit_button_->setAutoDefault(false);
  connect(unit_button_, &QPushButton::clicked, this, [this] {
    form_.switch_units();
    refresh();
  });
  top->addWidget(unit_button_, 0, Qt::AlignLeft);

  auto* buttons = new QHBoxLayout;
  calculate_ = new QPushButton(this);
  calculate_->setObjectName(QStringLiteral("calcul"));
  calculate_->setAutoDefault(false);
  ok_ = new QPushButton(this);
  ok_->setObjectName(QStringLiteral("okarea"));
  ok_->setAutoDefault(false);
  buttons->addWidget(calculate_);
  buttons->addWidget(ok_);
  buttons->addStretch(1);
  top->addLayout(buttons);
  connect(calculate_, &QPushButton::clicked, this, [this] { press_calculate(); });
  connect(ok_, &QPushButton::clicked, this, [this] { press_ok(); });
}

void BoreSectionWidget::calibre_texts(std::string& mm, std::string& in) const {
  // The callback is asked once for each unit; the form takes the text that matches the unit it
  // shows.
  mm = groove_calibre_text_(true);
  in = groove_calibre_text_(false);
}

void BoreSectionWidget::editor_opened() {
  std::string mm, in;
  calibre_texts(mm, in);
  // The form's in_mm flag is the opposite of the engine's imperial setting.
  form_.editor_opened(!state_.engine.units.imperial_units, state_.load_extras.bore_profile, mm, in);
  refresh();
}

void BoreSectionWidget::show_bore_area_inputs() {
  std::string mm, in;
  calibre_texts(mm, in);
  form_.show_inputs(state_.load_extras.bore_profile, mm, in);
  refresh();
}

void BoreSectionWidget::open_panel() {
  std::string mm, in;
  calibre_texts(mm, in);
  form_.panel_opened(state_.load_extras.bore_profile, mm, in);
  refresh();
  // Focus is set after refresh, once the boxes show the filled values.
  boxes_[static_cast<int>(BoreBox::groove_diameter)]->setFocus(Qt::OtherFocusReason);
}

void BoreSectionWidget::set_groove_diameter_text(const std::string& text) {
  form_.set_groove_diameter_text(text);
  refresh();
}

void BoreSectionWidget::refresh() {
  for (int i = 0; i < kBoreBoxCount; ++i) {
    boxes_[i]->set_shown_mask(std::string(form_.box_mask(static_cast<BoreBox>(i))));
    const QString text = qs(form_.text(static_cast<BoreBox>(i)));
    // setText only on a difference, because setText moves the cursor of a box the user is typing
    // in.
    if (boxes_[i]->text() != text) boxes_[i]->setText(text);
  }
  const bool shown = form_.widths_shown();
  for (BoreBox b : {BoreBox::first_width, BoreBox::second_width}) boxes_[static_cast<int>(b)]->setVisible(shown);
  const int type = form_.polygonal() ? 1 : 0;
  first_label_->setText(first_texts_[type]);
  second_label_->setText(second_texts_[type]);
  for (int i = 0; i < 2; ++i) {
    // Blocking signals keeps setChecked from firing toggled, which would call choose_profile again
    // from inside refresh.
    const QSignalBlocker block(profile_[i]);
    profile_[i]->setChecked(i == type);
  }
  const int in_mm = form_.in_mm() ? 1 : 0;
  for (QLabel* unit : unit_labels_) {
    if (unit) unit->setText(length_unit_texts_[in_mm]);
  }
  area_unit_->setText(area_unit_texts_[in_mm]);
  area_->setText(qs(form_.area_text()));
  const QString note = qs(form_.reset_note(state_.texts));
  widths_note_->setText(note);
  widths_note_->setVisible(!note.isEmpty());
  // OK is shown only while the form accepts, and press_ok checks the same condition again.
  ok_->setVisible(form_.acceptable());
  show_drawing();
}

void BoreSectionWidget::show_drawing() {
  const double twips = kTwipsPerPixel;
  const BoreDrawingTexts labels{state_.texts.message(106), state_.texts.message(58)};
  const BoreDrawing drawing = layout_bore_drawing(form_.drawing(), kPictureWidth * twips, kPictureHeight * twips,
                                                  labels, sketch_text_measure(picture_->font(), twips));
  picture_->set_sketch(drawing.sketch);
  land_width_label_->setVisible(drawing.land_width_label.has_value());
  if (drawing.land_width_label) {
    // Twips back to pixels: a label at x = 1500 twips starts at 100 px and gets 300 - 100 - 2 =
    // 198 px of width, and never less than 10.
    const int left = static_cast<int>(drawing.land_width_label->x / twips);
    const int width = std::max(kPictureWidth - left - 2, 10);
    land_width_label_->setFixedSize(width, land_width_label_->heightForWidth(width));
    const int middle = static_cast<int>(drawing.land_width_label->y / twips);
    // The label is centred vertically on the y the drawing gives.
    land_width_label_->move(left, middle - land_width_label_->height() / 2);
  }
}

void BoreSectionWidget::press_calculate() {
  const bool computed = form_.calculate(state_.engine, state_.texts, notifier_);
  refresh();
  // Focus moves only after a refusal that named a box; a computed area or a refusal naming no box
  // leaves it alone.
  if (computed || !form_.refused_box()) return;
  boxes_[static_cast<int>(*form_.refused_box())]->setFocus(Qt::OtherFocusReason);
}

void BoreSectionWidget::press_ok() {
  if (!form_.acceptable()) return;
  const BoreHandOver out = form_.hand_over();
  // The profile is stored before the signal, so receivers of accepted already see it in the load
  // extras.
  state_.load_extras.bore_profile = out.profile;
  emit accepted(out.area_mm2);
}

}  // namespace dravenhol
