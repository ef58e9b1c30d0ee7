/*
 * Builds and runs the cartridge window: inch/metric pairs of numeric boxes, the bullet and
 * cartridge name combos, the tail and moly check boxes, the method line and OK. Each pair is a
 * TwinBoxes that writes its partner and stores one CurrentLoad field as the user types.
 * fill_from_load and show_uncovered write the load back into the controls with signals blocked or
 * filling_controls held, so nothing is stored again or marked stale. Combo choices copy records
 * into the load, and eventFilter sees the children's keys, focus, hovers and clicks first.
 * Controls are found by object name throughout.
 */
#include "input/cartridge_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/code_fill.h"
#include "base/format.h"
#include "base/ini.h"
#include "base/language_file.h"
#include "base/number_kinds.h"
#include "base/numeric_entry.h"
#include "base/results_flag.h"
#include "base/stored_text.h"
#include "base/text_helpers.h"
#include "base/window_texts.h"
#include "components/component_tables.h"
#include "components/record_copy.h"
#include "engine/calculation.h"
#include "engine/checks.h"
#include "engine/engine_state.h"
#include "engine/geometry.h"
#include "engine/powder_values.h"
#include "engine/pressure_boxes.h"
#include "engine/results_load.h"
#include "program/program_state.h"
#include "program/settings.h"
#include "widgets/notifier_widget.h"
#include "widgets/tooltip_widget.h"
#include "widgets/type_ahead_widget.h"
#include "widgets/unit_box_widget.h"
#include "widgets/window_keys_widget.h"

namespace dravenhol {
namespace {

// Background of the window, and also the colour of an unchecked tail or moly box in
// paint_check_boxes.
constexpr Color kWindowGrey = 0xC0C0C0;
// A name combo takes this many characters; the next key press cuts it back.
constexpr int kComboTextMax = 255;
// 1500 MPa in psi, the highest maximum pressure a box takes.
constexpr float kMaxPressurePsi = 217557.0f;
// 1 MPa, the lowest shot-start pressure that checking the moly box may leave; below it
// moly_toggled undoes the switch.
constexpr double kPressureFloorPa = 1000000.0;

std::string text_of(const QString& text) { return text.toStdString(); }

// Sets both the Window and the Button role and turns on auto-fill, so the colour shows on plain
// widgets and on check boxes alike.
void set_back(QWidget* w, Color color) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, to_qcolor(color));
  p.setColor(QPalette::Button, to_qcolor(color));
  w->setAutoFillBackground(true);
  w->setPalette(p);
}

// The picture button's image: a framed landscape.
QIcon picture_icon() {
  // The frame is drawn from 0,0 to 15,13, so with its one-pixel pen it fills the 16 by 14 pixmap
  // exactly.
  QPixmap pixmap(16, 14);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(QColor(40, 40, 40));
  p.setBrush(QColor(200, 225, 250));
  p.drawRect(0, 0, 15, 13);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 130, 60));
  const QPoint hills[] = {QPoint(1, 12), QPoint(6, 5), QPoint(9, 9), QPoint(11, 7), QPoint(15, 12)};
  p.drawPolygon(hills, 5);
  p.setBrush(QColor(240, 200, 40));
  p.drawEllipse(QPoint(11, 4), 2, 2);
  return QIcon(pixmap);
}

}  // namespace

// The widget is built without a parent and attached only at the end. The order matters: the boxes
// must exist before the layout and the pairs, and every child must exist before
// install_key_preview. Under Qt's rules a widget reparented with setParent is left hidden until
// shown.
CartridgeWindow::CartridgeWindow(ProgramState& state, Notifier& notifier, RunServices& services, QWidget* parent)
    : QWidget(nullptr), state_(state), notifier_(notifier), services_(services) {
  setObjectName(QStringLiteral("Form3"));
  set_back(this, kWindowGrey);
  build_controls();
  build_layout();
  build_pairs();

  // The limits box belongs to this form; every box uses it by pointer.
  limits_box_ = limits_box_for(boxes_.at("Bsdz"));
  // Every box gets this same pointer, so a range hint from any box appears in one place, and the
  // name handlers and combo_left can hide it.
  limits_box_->setObjectName(QStringLiteral("Grenzen"));
  for (auto& [name, b] : boxes_) b->set_limits_box(limits_box_);

  // Type-ahead of the two combos as the settings keep it.
  for (TypeAheadCombo* combo : {cartridge_combo_, bullet_combo_}) {
    // The highlight colour comes from the settings; the type-ahead flag is read from the start-up
    // section under the combo's object name.
    combo->set_highlight_color(state_.settings.highlight_color);
    const std::string key = text_of(combo->objectName());
    const std::string raw = read_ini_value(kStartupSection, key, state_.files.settings_file);
    // An empty value or a leading 0 turns type-ahead off, and any other leading number turns it
    // on; "1" gives on, "0" and "" give off.
    combo->set_type_ahead(!raw.empty() && read_leading_number(raw) != 0.0);
    combo->write_setting = [this](const std::string& k, const std::string& value) {
      // A failed write only brings a warning; the combo keeps its new setting for this run.
      warn_ini_write_failure(state_.texts, write_ini_value(kStartupSection, k, value, state_.files.settings_file),
                             state_.files.settings_file, notifier_);
    };
  }

  // set_texts runs before refresh_lists and fill_from_load, so the labels carry their captions
  // before any value is shown.
  install_key_preview();
  set_texts();
  refresh_lists();
  fill_from_load();
  if (parent) setParent(parent);
}

CartridgeWindow::~CartridgeWindow() = default;

// Unlike boxes_.at, this lookup gives nullptr for a name that is not in the map.
NumericBox* CartridgeWindow::box(const QString& name) const {
  auto it = boxes_.find(name);
  return it == boxes_.end() ? nullptr : it->second;
}

// ------------------------------------------------------------ building

void CartridgeWindow::build_controls() {
  EngineState& engine = state_.engine;
  // Each name becomes both a box's object name and its key in boxes_; the rest of the file looks
  // boxes up by these literals.
  static const char* const kBoxes[] = {"Bsdz",   "Bsdm",   "ssdz",   "ssdm",   "Glenz",  "Glenm",    "buldinch",
                                       "buldinmm", "Plenz", "Plenm",  "Hlenz",  "Hlenm",  "Zkalz",    "Zkalm",
                                       "Llenz",  "Llenm",  "Wobz",   "Wobm",   "zul_P1", "zul_P0",   "Bwgn",
                                       "Bwgm",   "qfqi",   "qfqm",   "Volfgn", "Volfml", "Vvgn",     "Vvgm",
                                       "Veffz",  "Veffm",  "sebf"};
  for (const char* name : kBoxes) {
    auto* b = new NumericBox(engine, QString::fromLatin1(name), this);
    // Every box is sized for ten characters, whatever its unit.
    b->set_widest_text(QStringLiteral("000000.000"));
    b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    b->beep = [this] { notifier_.beep(); };
    boxes_[b->objectName()] = b;
  }

  bullet_combo_ = new TypeAheadCombo(QStringLiteral("Bnam"), this);
  cartridge_combo_ = new TypeAheadCombo(QStringLiteral("HVolDat"), this);
  for (TypeAheadCombo* combo : {bullet_combo_, cartridge_combo_}) {
    // The lists show 24 entries before scrolling, and the boxes keep room for 18 characters.
    combo->setMaxVisibleItems(24);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(18);
  }

  bullet_caption_ = new QLabel(this);
  bullet_caption_->setObjectName(QStringLiteral("labbulname"));
  cartridge_caption_ = new QLabel(this);
  cartridge_caption_->setObjectName(QStringLiteral("lblMunname"));
  bullet_file_label_ = new QLabel(this);
  bullet_file_label_->setObjectName(QStringLiteral("Labbul"));
  cartridge_file_label_ = new QLabel(this);
  cartridge_file_label_->setObjectName(QStringLiteral("Labvol"));
  for (QLabel* label : {bullet_caption_, cartridge_caption_, bullet_file_label_, cartridge_file_label_}) {
    label->setTextFormat(Qt::PlainText);
    // Captions and file labels react to a left click in eventFilter, which opens the bullet or
    // cartridge file; the cursor marks them.
    label->setCursor(Qt::UpArrowCursor);
  }
  for (QLabel* label : {bullet_file_label_, cartridge_file_label_}) {
    // Light yellow while the pointer is over it.
    QPalette p = label->palette();
    p.setColor(QPalette::Window, to_qcolor(0x80FFFF));
    label->setPalette(p);
    // Auto-fill starts off, so the palette colour only shows while HoverEnter turns it on in an
    // active window.
    label->setAutoFillBackground(false);
    label->setMargin(1);
  }

  tail_ = new QCheckBox(this);
  tail_->setObjectName(QStringLiteral("TAIL"));
  moly_ = new QCheckBox(this);
  moly_->setObjectName(QStringLiteral("fproof"));
  picture_button_ = new QToolButton(this);
  picture_button_->setObjectName(QStringLiteral("shpic"));
  picture_button_->setIcon(picture_icon());
  picture_button_->setAutoRaise(false);
  // Without focus the button is skipped by Tab and never takes the focus from a box.
  picture_button_->setFocusPolicy(Qt::NoFocus);
  // Its row keeps its place while it is hidden, so showing it for a cartridge
  // with a picture moves no row below and squeezes none.
  QSizePolicy keep = picture_button_->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  picture_button_->setSizePolicy(keep);
  // Hidden until show_uncovered finds a picture file in the load.
  picture_button_->hide();

  method_ = new QLineEdit(this);
  method_->setObjectName(QStringLiteral("method"));
  ok_ = new QPushButton(this);
  ok_->setObjectName(QStringLiteral("Patdef"));

  // Keys of the tooltip texts in the tip file.
  const std::pair<QWidget*, const char*> tips[] = {
      {bullet_file_label_, "lodbul"}, {bullet_caption_, "lodbul"}, {bullet_combo_, "bulspec"},
      {cartridge_file_label_, "lodcas"}, {cartridge_caption_, "lodcas"}, {cartridge_combo_, "ctspec"},
      {tail_, "btchk"}, {moly_, "friproof"}, {picture_button_, "jpgshow"}, {method_, "pmeth"},
      {boxes_.at("sebf"), "sfak"}, {ok_, "clcall"}};
  // Only the key is set here; set_tip_key fetches the texts from the tip file.
  for (const auto& [widget, key] : tips) set_tip_key(widget, key);
  // Both boxes of a unit pair share the tip of their row.
  const std::pair<const char*, const char*> rows[] = {
      {"Bsd", "sdepth"}, {"ssd", "ssdepth"}, {"Glen", "blen"}, {"buldin", "gdiam"}, {"Plen", "oal"},
      {"Hlen", "caslen"}, {"Zkal", "grvcal"}, {"Llen", "barlen"}, {"Wob", "btrav"}, {"Bwg", "bwht"},
      {"qfq", "borear"}, {"Volf", "casvol"}, {"Veff", "effvol"}, {"Vvg", "dispvol"}, {"zul_P", "maxprs"}};
  // A prefix picks out both boxes of a row: "Bsd" matches Bsdz and Bsdm, "zul_P" matches zul_P0
  // and zul_P1.
  for (const auto& [stem, key] : rows) {
    for (const auto& [name, box] : boxes_) {
      if (name.startsWith(QLatin1String(stem))) set_tip_key(box, key);
    }
  }

  // The outcome that press_ok returns is dropped for a click; only the keyboard and tests read it.
  connect(ok_, &QPushButton::clicked, this, [this] { press_ok(); });
  // The boxes follow their state, so that a box ticked without a click (by a
  // screen reader, say) counts as well; code that shows the load blocks their signals.
  connect(moly_, &QCheckBox::toggled, this, &CartridgeWindow::moly_toggled);
  connect(tail_, &QCheckBox::toggled, this, &CartridgeWindow::tail_toggled);
  connect(picture_button_, &QToolButton::clicked, this, [this] {
    if (show_cartridge_picture) show_cartridge_picture();
  });
  connect(method_, &QLineEdit::textChanged, this, &CartridgeWindow::method_changed);

  // editTextChanged also fires for setEditText from code, which is why every fill from the load
  // blocks the combos' signals.
  connect(cartridge_combo_, &QComboBox::editTextChanged, this, &CartridgeWindow::cartridge_text_changed);
  connect(bullet_combo_, &QComboBox::editTextChanged, this, &CartridgeWindow::bullet_text_changed);
  // A choice by mouse, keys, type-ahead or code changes the index; picking
  // the entry already shown only activates it. Both copy the record once.
  const auto wire_choice = [this](QComboBox* combo, int& handled, void (CartridgeWindow::*choose)(int)) {
    // A mouse pick of a new entry fires currentIndexChanged and then activated with the same
    // index. The first records the index and copies the record; the second finds it handled and
    // skips. The queued reset clears the mark once the event loop comes back. Example: entry 1 is
    // shown and entry 3 is clicked, so 3 is copied once; clicking 3 again fires only activated,
    // whose index no longer matches, so 3 is copied again.
    connect(combo, &QComboBox::currentIndexChanged, this, [this, &handled, choose](int index) {
      if (lists_filling_ || index < 0) return;
      handled = index;
      (this->*choose)(index);
      QMetaObject::invokeMethod(this, [&handled] { handled = -1; }, Qt::QueuedConnection);
    });
    connect(combo, &QComboBox::activated, this, [this, &handled, choose](int index) {
      if (index == handled) return;
      (this->*choose)(index);
    });
  };
  wire_choice(cartridge_combo_, cartridge_index_handled_, &CartridgeWindow::choose_cartridge);
  wire_choice(bullet_combo_, bullet_index_handled_, &CartridgeWindow::choose_bullet);
}

void CartridgeWindow::build_layout() {
  // Row labels are created empty; set_texts later finds them by object name and writes their
  // captions.
  const auto row_label = [this](const char* name) {
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    return label;
  };
  // The unit heads keep their own captions; the grams head and the metric
  // pressure head are set from the language file and the pressure unit.
  const auto head = [this](const char* name, const QString& caption) {
    // The font is 90 % of the label's, but never below 6 pt: 8 pt gives 7.2 pt, and 6 pt stays 6.
    auto* label = new QLabel(caption, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    QFont f = label->font();
    f.setPointSizeF(std::max(6.0, f.pointSizeF() * 0.9));
    label->setFont(f);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor(0x30, 0x30, 0x60));
    label->setPalette(p);
    return label;
  };
  // The caption turns bold and the file label takes the spare width of the strip, with stretch 1.
  const auto caption_strip = [this](QLabel* caption, QLabel* file, const char* name) {
    auto* strip = new QWidget(this);
    strip->setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    row->addWidget(caption);
    row->addWidget(file, 1);
    return strip;
  };

  // Bullet part on the left.
  auto* left = new QGridLayout;
  // Column 0, the labels, absorbs extra width, so the inch and mm columns keep their size.
  left->setHorizontalSpacing(6);
  left->setVerticalSpacing(3);
  left->setColumnStretch(0, 1);
  left->addWidget(caption_strip(bullet_caption_, bullet_file_label_, "hs_bul"), 0, 0, 1, 3);
  left->addWidget(bullet_combo_, 1, 0, 1, 3);
  auto* checks = new QHBoxLayout;
  checks->setSpacing(12);
  checks->addWidget(tail_);
  checks->addWidget(moly_);
  checks->addStretch(1);
  left->addLayout(checks, 2, 0, 1, 3);
  left->addWidget(head("head_inch", QString()), 3, 1);
  left->addWidget(head("head_mm", QString()), 3, 2);
  const std::pair<const char*, std::pair<const char*, const char*>> left_rows[] = {
      {"Label4", {"Bsdz", "Bsdm"}},   {"Bezeichnung1", {"ssdz", "ssdm"}}, {"Label21", {"Glenz", "Glenm"}},
      {"Label1", {"buldinch", "buldinmm"}}, {"Label10", {"Plenz", "Plenm"}}, {"Label22", {"Hlenz", "Hlenm"}},
      {"Label20", {"Zkalz", "Zkalm"}}, {"Label5", {"Llenz", "Llenm"}},     {"Label2", {"Wobz", "Wobm"}}};
  // Rows 0 to 3 hold the caption strip, the combo, the check boxes and the unit heads, so the
  // first measure row is 4.
  int r = 4;
  for (const auto& [label, pair] : left_rows) {
    left->addWidget(row_label(label), r, 0);
    left->addWidget(boxes_.at(pair.first), r, 1);
    left->addWidget(boxes_.at(pair.second), r, 2);
    ++r;
  }
  // The stretch row under the last measure keeps the rows packed at the top of the window.
  left->setRowStretch(r, 1);

  // Cartridge part on the right.
  auto* right = new QGridLayout;
  right->setHorizontalSpacing(6);
  right->setVerticalSpacing(3);
  right->setColumnStretch(0, 1);
  right->addWidget(caption_strip(cartridge_caption_, cartridge_file_label_, "hs_case"), 0, 0, 1, 3);
  right->addWidget(cartridge_combo_, 1, 0, 1, 3);
  right->addWidget(picture_button_, 2, 0, Qt::AlignLeft);
  // The metric pressure head is kept in a member, so set_texts and show_pressure_unit can rewrite
  // it with the unit name.
  pressure_unit_head_ = head("zulp_nam0", QString());
  right->addWidget(head("head_psi", QString()), 3, 1);
  right->addWidget(pressure_unit_head_, 3, 2);
  right->addWidget(row_label("Label6"), 4, 0);
  right->addWidget(boxes_.at("zul_P1"), 4, 1);
  right->addWidget(boxes_.at("zul_P0"), 4, 2);
  auto* method_label = row_label("lblmethod");
  method_label->setWordWrap(true);
  right->addWidget(method_label, 5, 0);
  right->addWidget(method_, 5, 1, 1, 2);
  right->addWidget(head("head_grains", QString()), 6, 1);
  right->addWidget(head("Label24", QString()), 6, 2);
  right->addWidget(row_label("Label14"), 7, 0);
  right->addWidget(boxes_.at("Bwgn"), 7, 1);
  right->addWidget(boxes_.at("Bwgm"), 7, 2);
  right->addWidget(head("head_sqin", QString()), 8, 1);
  right->addWidget(head("head_mm2", QString()), 8, 2);
  right->addWidget(row_label("Label11"), 9, 0);
  right->addWidget(boxes_.at("qfqi"), 9, 1);
  right->addWidget(boxes_.at("qfqm"), 9, 2);
  right->addWidget(head("head_grh2o", QString()), 10, 1);
  right->addWidget(head("head_cm3", QString()), 10, 2);
  const std::pair<const char*, std::pair<const char*, const char*>> volume_rows[] = {
      {"Label15", {"Volfgn", "Volfml"}}, {"Label16", {"Vvgn", "Vvgm"}}, {"Label23", {"Veffz", "Veffm"}}};
  // Row 10 holds the volume heads, so the three volume rows fill 11 to 13.
  r = 11;
  for (const auto& [label, pair] : volume_rows) {
    right->addWidget(row_label(label), r, 0);
    right->addWidget(boxes_.at(pair.first), r, 1);
    right->addWidget(boxes_.at(pair.second), r, 2);
    ++r;
  }
  right->addWidget(row_label("Label19"), r, 0);
  right->addWidget(boxes_.at("sebf"), r, 1);
  // The factor box and OK share the last row; the stretch below it keeps the grid at the top.
  right->addWidget(ok_, r, 2);
  right->setRowStretch(r + 1, 1);

  auto* divider = new QFrame(this);
  divider->setFrameShape(QFrame::VLine);
  divider->setFrameShadow(QFrame::Sunken);

  // The bullet half and the cartridge half get equal stretch on either side of the divider.
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(8, 6, 8, 8);
  outer->setSpacing(10);
  outer->addLayout(left, 1);
  outer->addWidget(divider);
  outer->addLayout(right, 1);
}

// The unit pairs: how each box writes its twin, what it stores, when it marks
// the results stale and which geometry update a user's edit starts.
void CartridgeWindow::build_pairs() {
  // Each row below gets one TwinBoxes whose kept and store lambdas read and write one CurrentLoad
  // field through a pointer-to-member. A user's edit of some pairs also starts a geometry update.
  // The seating pair, the bearing pair and the computed pairs are wired separately after the loop.
  EngineState& engine = state_.engine;
  CurrentLoad& load = engine.load;
  using Stale = TwinBoxes::Stale;

  // kept names the load field a pair reads and writes; mode is passed to
  // update_cartridge_geometry.
  struct Row {
    const char* first;
    const char* second;
    TwinBoxes::Options options;
    double CurrentLoad::*kept;
    int mode;  // geometry update after a user's edit; -1 none
  };
  // Grains of water per cm3, used to turn a case capacity in grains into cm3. Example: at 1 g/cm3
  // it is about 15.43, so 57 grains give about 3.69 cm3.
  const double water_grains_per_cm3 = engine.constants.water_density * kGrainsPerGram;
  // Factor converts the first box's value into the second's. Each side's number turns that box's
  // value into the stored unit: here inches, so the mm side divides by kMmPerInch.
  const auto inch_mm = [](NumberKind inch, NumberKind mm, bool rewrite_on_leaving = true) {
    TwinBoxes::Options o;
    o.factor = kMmPerInch;
    o.first = kind_side(inch, 1.0, rewrite_on_leaving);
    o.second = kind_side(mm, 1.0 / kMmPerInch, rewrite_on_leaving);
    o.twin_shows_refused = false;
    return o;
  };
  const TwinBoxes::Options lengths = inch_mm(NumberKind::length_in, NumberKind::length_mm);
  std::vector<Row> rows = {
      {"Glenz", "Glenm", lengths, &CurrentLoad::bullet_length_in, kGeometryBulletLength},
      {"buldinch", "buldinmm", lengths, &CurrentLoad::bullet_diameter_in, -1},
      {"Plenz", "Plenm", lengths, &CurrentLoad::cartridge_length_in, kGeometryOverallLength},
      {"Hlenz", "Hlenm", lengths, &CurrentLoad::case_length_in, kGeometryCaseLength},
      {"Zkalz", "Zkalm", lengths, &CurrentLoad::groove_diameter_in, -1},
      {"Llenz", "Llenm", inch_mm(NumberKind::long_length_in, NumberKind::long_length_mm),
       &CurrentLoad::barrel_length_in, kGeometryOther},
  };
  {
    // The travel is kept in mm.
    TwinBoxes::Options o;
    // The stored unit here is mm, so the inch side carries kMmPerInch and the mm side 1.
    o.factor = kMmPerInch;
    o.first = kind_side(NumberKind::long_length_in, kMmPerInch);
    o.second = kind_side(NumberKind::long_length_mm);
    rows.push_back({"Wobz", "Wobm", o, &CurrentLoad::bullet_travel_mm, -1});
  }
  {
    // Grains are stored: grains to grams divides by kGrainsPerGram, and the grams side multiplies
    // back.
    TwinBoxes::Options o;
    o.factor = 1.0 / kGrainsPerGram;
    o.first = kind_side(NumberKind::mass_grains);
    o.second = kind_side(NumberKind::mass_grams, kGrainsPerGram);
    rows.push_back({"Bwgn", "Bwgm", o, &CurrentLoad::bullet_mass_grains, -1});
  }
  {
    // Kept in mm²; the square-inch box is the first.
    TwinBoxes::Options o;
    // The square-mm value is stored, so the in2 side carries kMm2PerIn2; 30 mm2 shows as about
    // 0.0465 in2.
    o.factor = kMm2PerIn2;
    o.first = kind_side(NumberKind::area_in2, kMm2PerIn2);
    o.second = kind_side(NumberKind::area_mm2);
    rows.push_back({"qfqi", "qfqm", o, &CurrentLoad::bore_area_mm2, -1});
  }
  {
    // The capacity is stored in grains of water, so the cm3 side multiplies by grains per cm3.
    TwinBoxes::Options o;
    o.factor = 1.0 / water_grains_per_cm3;
    o.first = kind_side(NumberKind::capacity_grains);
    o.second = kind_side(NumberKind::capacity_cm3, water_grains_per_cm3);
    rows.push_back({"Volfgn", "Volfml", o, &CurrentLoad::case_capacity_grains, kGeometryOther});
  }

  for (Row& row : rows) {
    // Nothing here reads a twin's text back: a refused number shows once, in the box typed into.
    row.options.twin_shows_refused = false;
    auto* twins = new TwinBoxes(engine, boxes_.at(row.first), boxes_.at(row.second), row.options);
    const auto kept = row.kept;
    // The lambdas capture the load by reference and the member pointer by value, so each pair
    // keeps its own field after the loop ends.
    twins->kept = [&load, kept] { return load.*kept; };
    twins->store = [&load, kept](double v) { load.*kept = v; };
    twins->mark_stale = [this] { mark_stale(); };
    if (row.mode >= 0) {
      const int mode = row.mode;
      twins->follow_up = [this, mode](NumericBox*) { geometry(mode); };
    }
  }
  // The table's ranges overwrite any set before. The name is built from data and size because a
  // string_view need not end in a null.
  for (const CartridgeBoxLimits& b : all_cartridge_box_limits()) {
    boxes_.at(QString::fromLatin1(b.box.data(), qsizetype(b.box.size())))->set_range(b.limits.min, b.limits.max);
  }
  // The factor box has no twin; sebert_changed and sebert_left store it.
  boxes_.at("sebf")->set_number_kind(NumberKind::factor);

  // A new groove diameter may no longer fit the bore cross-section: the next OK asks.
  connect(boxes_.at("Zkalz"), &QLineEdit::textChanged, this, [this] {
    if (!state_.engine.filling_controls) state_.engine.bore_area_recheck = true;
  });
  connect(boxes_.at("Zkalm"), &QLineEdit::textChanged, this, [this] {
    if (!state_.engine.filling_controls) state_.engine.bore_area_recheck = true;
  });
  // The mm² box marks the results stale even when the same value is retyped.
  connect(boxes_.at("qfqm"), &QLineEdit::textChanged, this, [this] {
    if (!state_.engine.filling_controls) mark_stale();
  });

  // Seating depth and bearing seating depth: each sets the other through the
  // boat-tail cone, also during a code fill; the seating depth reaches up to
  // the case length.
  const auto depth_limits = [this](const char* case_box, bool mm) {
    // The range is computed at each check from the case length box of the same unit, so a new case
    // length moves the depth limit at once.
    return [this, case_box, mm] { return seating_depth_limits(boxes_.at(case_box)->number(), mm); };
  };
  for (const char* name : {"Bsdz", "ssdz"}) boxes_.at(name)->set_range_source(depth_limits("Hlenz", false));
  for (const char* name : {"Bsdm", "ssdm"}) boxes_.at(name)->set_range_source(depth_limits("Hlenm", true));
  {
    // The depth pairs pass false for rewrite_on_leaving, unlike the other length pairs.
    auto* seating = new TwinBoxes(engine, boxes_.at("Bsdz"), boxes_.at("Bsdm"),
                                  inch_mm(NumberKind::length_in, NumberKind::length_mm, false));
    seating->kept = [&load] { return load.seating_depth_in; };
    // A seating depth also sets the bearing depth. Example: 0.30 in with a boat tail whose cone is
    // 2.54 mm gives 0.30 - 0.10 = 0.20 in.
    seating->store = [this, &load](double v) {
      load.seating_depth_in = v;
      load.bearing_seating_depth_in = bearing_depth_for_seating(load, v);
      color_bearing_boxes();
    };
    seating->mark_stale = [this] { mark_stale(); };
    seating->follow_up = [this](NumericBox*) { geometry(kGeometrySeatingDepth); };

    auto* bearing = new TwinBoxes(engine, boxes_.at("ssdz"), boxes_.at("ssdm"),
                                  inch_mm(NumberKind::length_in, NumberKind::length_mm, false));
    bearing->kept = [&load] { return load.bearing_seating_depth_in; };
    // The inverse of the seating store: a bearing depth of 0.20 in with the same 2.54 mm cone
    // gives a seating depth of 0.30 in.
    bearing->store = [this, &load](double v) {
      load.bearing_seating_depth_in = v;
      load.seating_depth_in = seating_depth_for_bearing(load, v);
      color_bearing_boxes();
    };
    bearing->mark_stale = [this] { mark_stale(); };
    bearing->follow_up = [this](NumericBox*) { geometry(kGeometryBearingDepth); };
  }

  {
    // The effective capacity is computed; its boxes store nothing.
    TwinBoxes::Options o;
    // Having no kept or store, the pair only copies between its boxes and marks the results stale
    // on any change, also during a code fill.
    o.factor = 1.0 / water_grains_per_cm3;
    o.first = kind_side(NumberKind::capacity_grains, 1.0, false);
    o.second = kind_side(NumberKind::capacity_cm3, 1.0, false);
    o.stale = Stale::always;
    o.stale_while_filling = true;
    auto* effective = new TwinBoxes(engine, boxes_.at("Veffz"), boxes_.at("Veffm"), o);
    effective->mark_stale = [this] { mark_stale(); };
  }

  build_pressure_pair();
  // The metric range is computed when checked: 1500 MPa times the unit factor, so 0..1500 for MPa
  // and 0..15000 for a unit with factor 10.
  boxes_.at("zul_P0")->set_range_source(
      [this] { return EntryLimits{0.0f, static_cast<float>(1500.0 * state_.engine.units.pressure_unit_factor)}; });
  boxes_.at("zul_P1")->set_range(0.0f, kMaxPressurePsi);
  for (const char* name : {"zul_P0", "zul_P1"}) {
    NumericBox* b = boxes_.at(name);
    // Each pressure box checks its range again when the focus leaves it.
    connect(b, &NumericBox::left, this, [b] { b->check_entry_range(false); });
  }

  NumericBox* sebert = boxes_.at("sebf");
  connect(sebert, &QLineEdit::textChanged, this, &CartridgeWindow::sebert_changed);
  connect(sebert, &NumericBox::left, this, &CartridgeWindow::sebert_left);
}

// The maximum pressure pair shares one handler: whichever box has the focus
// writes the other. Its factor follows the metric pressure unit, so the pair
// is built anew when the unit changes.
void CartridgeWindow::build_pressure_pair() {
  // Returns early when a pair exists for the current unit factor. Otherwise the old pair is
  // deleted and a new one is built with the new factor.
  EngineState& engine = state_.engine;
  const double unit = engine.units.pressure_unit_factor;
  if (pressure_pair_ && unit == pressure_pair_unit_factor_) return;
  // pressure_pair_ is a QPointer, so if the old pair is already gone it reads null and the delete
  // does nothing.
  delete pressure_pair_.data();
  TwinBoxes::Options o;
  // Metric value divided by the unit factor gives MPa, times 1e6 gives Pa, divided by Pa per psi
  // gives psi. Example: 3000 in a unit with factor 10 is 300 MPa, or about 43511 psi.
  o.factor = 1000000.0 / (kPaPerPsi * unit);  // metric unit to psi
  o.first = kind_side(pressure_kind(false, unit), 1.0, false);
  o.second = kind_side(NumberKind::pressure_psi, 1.0, false);
  o.rule = TwinBoxes::Rule::shared_handler;
  o.stale = TwinBoxes::Stale::always;
  o.stale_while_filling = true;
  auto* pressure = new TwinBoxes(engine, boxes_.at("zul_P0"), boxes_.at("zul_P1"), o);
  pressure->mark_stale = [this] { mark_stale(); };
  // Whichever box was typed into, the metric box holds what is kept.
  pressure->store = [this](double) {
    EngineState& s = state_.engine;
    if (s.filling_controls || s.units.pressure_unit_factor == 0.0) return;
    s.load.max_permitted_pressure_mpa = boxes_.at("zul_P0")->number() / s.units.pressure_unit_factor;
  };
  pressure_pair_ = pressure;
  pressure_pair_unit_factor_ = unit;
}

void CartridgeWindow::install_key_preview() {
  // The window sees every key before the control that has the focus.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  // WindowKeys handles the keys every child window shares; the keys it leaves go to own_keys.
  keys_ = new WindowKeys(this, true);
  keys_->own_keys = [this](QWidget* target, QKeyEvent* event) { return handle_window_key(target, event); };
  // Without WA_Hover the labels get no HoverEnter or HoverLeave, and eventFilter would never light
  // them.
  for (QLabel* label : {bullet_file_label_, cartridge_file_label_}) label->setAttribute(Qt::WA_Hover);
}

// ------------------------------------------------------------ public

void CartridgeWindow::set_texts() {
  // The texts are keyed by Form3, the object name set in the constructor.
  const WindowTexts texts = read_window_texts("Form3", state_.texts, state_.engine.program_title);
  if (texts.sets_caption) setWindowTitle(qs(texts.caption));
  // An unknown id or a widget that is neither a label nor a button is skipped; check boxes and the
  // tool button count as buttons.
  for (const auto& [id, text] : texts.controls) {
    QWidget* w = findChild<QWidget*>(qs(id));
    if (auto* label = qobject_cast<QLabel*>(w)) {
      label->setText(qs(text));
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      button->setText(qs(text));
    }
  }
  // The pressure head is set after the language texts, so the unit name replaces any caption given
  // for it.
  pressure_unit_head_->setText(qs(state_.engine.units.pressure_unit_name));
}

void CartridgeWindow::fill_from_load() {
  EngineState& s = state_.engine;
  const CurrentLoad& l = s.load;
  // filling holds the engine's filling_controls flag while the boxes are written, so handlers that
  // test it store nothing and mark nothing stale.
  CodeFill filling(s.filling_controls);
  const double water = s.constants.water_density;
  // The range check runs outside the blocker, so the box's colour follows the value shown.
  const auto show = [this](const char* name, double value, NumberKind kind) {
    NumericBox* b = boxes_.at(name);
    {
      // The load already holds the value; a display refresh must not round it.
      const QSignalBlocker quiet(b);
      b->setText(qs(format_kind(value, kind)));
    }
    b->check_own_range();
  };
  show("Bsdz", l.seating_depth_in, NumberKind::length_in);
  show("Bsdm", l.seating_depth_in * kMmPerInch, NumberKind::length_mm);
  show("ssdz", l.bearing_seating_depth_in, NumberKind::length_in);
  show("ssdm", l.bearing_seating_depth_in * kMmPerInch, NumberKind::length_mm);
  show("Glenz", l.bullet_length_in, NumberKind::length_in);
  show("Glenm", l.bullet_length_in * kMmPerInch, NumberKind::length_mm);
  show("buldinch", l.bullet_diameter_in, NumberKind::length_in);
  show("buldinmm", l.bullet_diameter_in * kMmPerInch, NumberKind::length_mm);
  show("Plenz", l.cartridge_length_in, NumberKind::length_in);
  show("Plenm", l.cartridge_length_in * kMmPerInch, NumberKind::length_mm);
  show("Hlenz", l.case_length_in, NumberKind::length_in);
  show("Hlenm", l.case_length_in * kMmPerInch, NumberKind::length_mm);
  show("Zkalz", l.groove_diameter_in, NumberKind::length_in);
  show("Zkalm", l.groove_diameter_in * kMmPerInch, NumberKind::length_mm);
  show("Llenz", l.barrel_length_in, NumberKind::long_length_in);
  show("Llenm", l.barrel_length_in * kMmPerInch, NumberKind::long_length_mm);
  show("Bwgn", l.bullet_mass_grains, NumberKind::mass_grains);
  // Example: 150 grains shows as about 9.72 g.
  show("Bwgm", l.bullet_mass_grains / kGrainsPerGram, NumberKind::mass_grams);
  show("qfqi", l.bore_area_mm2 / kMm2PerIn2, NumberKind::area_in2);
  show("qfqm", l.bore_area_mm2, NumberKind::area_mm2);
  // With no positive water density the capacity boxes are skipped and keep their old text, so
  // nothing is divided by zero or a negative.
  if (water > 0.0) {
    show("Volfgn", l.case_capacity_grains, NumberKind::capacity_grains);
    show("Volfml", l.case_capacity_grains / water / kGrainsPerGram, NumberKind::capacity_cm3);
  }
  show_bullet_travel(l, notifier_);
  show_cartridge_volumes(l, water, notifier_);
  show("sebf", l.sebert_factor, NumberKind::factor);
  color_bearing_boxes();

  // The names are written with signals blocked, so cartridge_text_changed does not cut the load
  // from its file.
  for (auto [combo, name] : {std::pair{cartridge_combo_, &l.cartridge_name}, std::pair{bullet_combo_, &l.bullet_name}}) {
    const QSignalBlocker quiet(combo);
    combo->setEditText(qs(*name));
  }
  {
    const QSignalBlocker quiet(method_);
    method_->setText(qs(l.pressure_method));
  }
  // show_uncovered runs last, so the check boxes and colours match the values just written.
  show_uncovered();
}

void CartridgeWindow::refresh_lists() {
  const ComponentTables& tables = state_.tables;
  // lists_filling_ and the blocker both keep a refill from copying a record into the load.
  lists_filling_ = true;
  for (auto [combo, list] : {std::pair{cartridge_combo_, &tables.cartridge_list}, std::pair{bullet_combo_, &tables.bullet_list}}) {
    const QSignalBlocker quiet(combo);
    // clear() would empty the edit text, so the typed name is saved and put back after the refill.
    const QString shown = combo->currentText();
    combo->clear();
    for (const ListItem& item : list->items) combo->addItem(qs(item.text), item.data);
    // A stored choice beyond the new list selects nothing: selected 5 with three entries gives -1.
    combo->setCurrentIndex(list->selected < combo->count() ? list->selected : -1);
    combo->setEditText(shown);
  }
  lists_filling_ = false;
  bullet_file_label_->setText(qs(tables.bullet_file_label));
  cartridge_file_label_->setText(qs(tables.cartridge_file_label));
}

CartridgeOkOutcome CartridgeWindow::press_ok() {
  // After a calculation the results window gets the focus, and the seating box becomes this
  // window's focus for when it is next active.
  const CartridgeOkOutcome outcome = press_cartridge_ok(state_.engine, notifier_, services_, state_.texts);
  if (outcome == CartridgeOkOutcome::calculated) {
    notifier_.focus(Window::Results, {});
    boxes_.at("Bsdz")->setFocus(Qt::OtherFocusReason);
  }
  return outcome;
}

void CartridgeWindow::unlock_inputs() {
  // The volume and bullet-travel pairs are computed; every other box becomes editable.
  static const char* const kComputed[] = {"Vvgn", "Vvgm", "Veffz", "Veffm", "Wobz", "Wobm"};
  for (auto& [name, b] : boxes_) {
    const bool computed = std::find_if(std::begin(kComputed), std::end(kComputed), [&box = name](const char* c) {
                            return box == QLatin1String(c);
                          }) != std::end(kComputed);
    b->set_box_read_only(computed, state_.settings.readonly_color);
  }
}

// ------------------------------------------------------------ combos

void CartridgeWindow::choose_cartridge(int index) {
  ComponentTables& tables = state_.tables;
  // An index outside the list is ignored. The choice is stored before the copy, which reads the
  // list.
  if (index < 0 || index >= tables.cartridge_list.size()) return;
  tables.cartridge_list.selected = index;
  RecordCopyContext context{state_.engine, tables, state_.files, state_.load_extras, notifier_, state_.texts};
  copy_cartridge_record_to_load(context, tables.cartridge_list);
  // The copy may have chosen a bullet of the new calibre; the bullet box beside
  // this one shows it. The focus stays here: type-ahead and the arrow keys go
  // on choosing cartridges, and in the bullet box they would choose bullets.
  select_in_combo(bullet_combo_, tables.bullet_list.selected);
  show_uncovered();
}

void CartridgeWindow::choose_bullet(int index) {
  ComponentTables& tables = state_.tables;
  if (index < 0 || index >= tables.bullet_list.size()) return;
  tables.bullet_list.selected = index;
  RecordCopyContext context{state_.engine, tables, state_.files, state_.load_extras, notifier_, state_.texts};
  // The bullet measurements are forgotten only for a user's choice; a code fill keeps them.
  copy_bullet_record_to_load(context, tables.bullet_list);
  if (!state_.engine.filling_controls) forget_bullet_measurements(state_.engine.load.additional);
  show_uncovered();
}

void CartridgeWindow::select_in_combo(TypeAheadCombo* combo, int index) {
  // With signals blocked no choose runs. The edit text is restored because setCurrentIndex would
  // replace it with the entry's text.
  const QSignalBlocker quiet(combo);
  const QString shown = combo->currentText();
  combo->setCurrentIndex(index < combo->count() ? index : -1);
  combo->setEditText(shown);
}

void CartridgeWindow::cartridge_text_changed(const QString& text) {
  EngineState& s = state_.engine;
  // The name is stored on every key; the limits hint disappears once the box holds any text.
  s.load.cartridge_name = text_of(text);
  if (!text.isEmpty()) limits_box_->hide();
  // During the start-up or a code fill the name is stored but the load stays tied to its file.
  if (s.startup_phase || s.filling_controls) return;
  detach_load_for_new_cartridge(s, state_.files, notifier_, state_.texts);
}

void CartridgeWindow::bullet_text_changed(const QString& text) {
  EngineState& s = state_.engine;
  s.load.bullet_name = text_of(text);
  if (!text.isEmpty()) limits_box_->hide();
  // A code fill ends with the rule itself.
  if (s.filling_controls) return;
  // Unlike the cartridge name, the bullet name also forgets the measurements during the start-up.
  forget_bullet_measurements(s.load.additional);
  mark_stale_if_load_changed(s, notifier_);
}

void CartridgeWindow::combo_entered(TypeAheadCombo* combo) {
  EngineState& s = state_.engine;
  // A combo has no number range, so the engine's entry range is set to 0..0, and the hint shows
  // that range.
  s.entry_range_min = 0.0f;
  s.entry_range_max = 0.0f;
  // An empty cartridge box says that a cartridge is wanted.
  if (combo == cartridge_combo_ && combo->currentText().isEmpty() && !s.startup_phase) {
    show_limits_hint(combo, {s.entry_range_min, s.entry_range_max}, limits_box_);
  }
  QPalette p = combo->palette();
  // The text is reset to black on each entry, whatever colour it had before.
  p.setColor(QPalette::Text, Qt::black);
  combo->setPalette(p);
}

void CartridgeWindow::combo_left(TypeAheadCombo* combo) {
  // Leading and trailing blanks are cut; "  abc " is stored as "abc". The text is written back
  // only when it changed, and with signals blocked.
  const std::string name = trim_blanks(text_of(combo->currentText()));
  (combo == cartridge_combo_ ? state_.engine.load.cartridge_name : state_.engine.load.bullet_name) = name;
  if (qs(name) != combo->currentText()) {
    const QSignalBlocker quiet(combo);
    combo->setEditText(qs(name));
  }
  limits_box_->hide();
}


// ------------------------------------------------------------ check boxes

void CartridgeWindow::moly_toggled(bool checked) {
  // The load follows the box at once, also during a fill; a fill stops after the colours.
  EngineState& s = state_.engine;
  CurrentLoad& l = s.load;
  l.moly_coated = checked;
  paint_check_boxes();
  if (s.filling_controls) return;

  // The uncheck runs blocked, so it does not enter this handler again, and it clears the load's
  // flag by hand.
  const auto uncheck = [&] {
    const QSignalBlocker quiet(moly_);
    moly_->setChecked(false);
    l.moly_coated = false;
    paint_check_boxes();
  };
  const double before = l.start_pressure_pa;
  if (!checked) {
    // Unchecking divides by the stored factor without asking.
    l.start_pressure_pa = start_pressure_after_moly_switch(l.start_pressure_pa, l.moly_factor, false);
  } else if (!ask_moly_factor()) {
    // Cancelled: unchecked, the start pressure as it was.
    uncheck();
  } else {
    l.start_pressure_pa = start_pressure_after_moly_switch(l.start_pressure_pa, l.moly_factor, true);
    // Example: 1.2 MPa times 0.66 is 0.792 MPa, under the floor, so the box is unchecked and 1.2
    // MPa is put back.
    if (l.start_pressure_pa < kPressureFloorPa) {
      if (s.beep_on) notifier_.beep();
      notifier_.message({s.program_title, state_.texts.message(43) + "\n" + state_.texts.message(44),
                         MessageIcon::Exclamation, MessageButtons::Ok});
      uncheck();
      // The multiplication has already written the pressure, so it is restored from the copy taken
      // before.
      l.start_pressure_pa = before;
    }
  }
  // The display always updates; staleness follows only a real change, so a cancelled check marks
  // nothing.
  show_moly_coating_state(s, notifier_, state_.texts);
  show_start_pressure();
  mark_stale_if_load_changed(s, notifier_);
}

bool CartridgeWindow::ask_moly_factor() {
  CurrentLoad& l = state_.engine.load;
  // Asks until an accepted answer or a cancel; the dialog always opens with the load's current
  // factor.
  for (;;) {
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("moly_factor"));
    dialog.setWindowTitle(qs(state_.texts.message(49)));
    dialog.setLabelText(qs(state_.texts.message(50)));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(qs(format_kind(l.moly_factor, NumberKind::factor)));
    const bool answered = dialog.exec() == QDialog::Accepted;
    // A rejected dialog passes an empty text, which reads as cancelled.
    const MolyFactorAnswer answer = read_moly_factor_answer(answered ? text_of(dialog.textValue()) : std::string());
    switch (answer.kind) {
      case MolyFactorAnswer::Kind::cancelled:
        return false;
      case MolyFactorAnswer::Kind::out_of_range:
        if (state_.engine.beep_on) notifier_.beep();
        // Example: "1,2" reads as 1.2, out of range, so the beep sounds and the next dialog offers
        // 0.66.
        l.moly_factor = kDefaultMolyFactor;
        continue;
      case MolyFactorAnswer::Kind::accepted:
        l.moly_factor = answer.factor;
        return true;
    }
  }
}

// The qualified name calls the free function, not this member.
void CartridgeWindow::show_start_pressure() { dravenhol::show_start_pressure(state_.engine, notifier_); }

void CartridgeWindow::enable_hooked_controls() {
  // Each control is enabled only while its hook is set; the click handlers also test the hooks.
  bullet_caption_->setEnabled(static_cast<bool>(open_bullet_file));
  bullet_file_label_->setEnabled(static_cast<bool>(open_bullet_file));
  cartridge_caption_->setEnabled(static_cast<bool>(open_cartridge_file));
  cartridge_file_label_->setEnabled(static_cast<bool>(open_cartridge_file));
  picture_button_->setEnabled(static_cast<bool>(show_cartridge_picture));
}

void CartridgeWindow::tail_toggled(bool checked) {
  EngineState& s = state_.engine;
  // A click opens the bullet shape window, whose OK decides the box; until
  // then the load keeps the tick it had, which the window's Cancel leaves.
  const bool opens_window = !s.startup_phase && !s.filling_controls && show_bullet_shape;
  // With no bullet shape window to ask, the load takes the click's tick directly.
  if (!opens_window) s.load.tail_checked = checked;
  // During the start-up only the load changes; the colours are left as they are.
  if (s.startup_phase) return;
  const auto show_load_tick = [this, &s] {
    const QSignalBlocker quiet(tail_);
    tail_->setChecked(s.load.tail_checked);
    paint_check_boxes();
  };
  // When the window opens, the box is turned back to the load's tick first, so a Cancel leaves the
  // box as before the click.
  if (opens_window) show_load_tick();  // the click's tick is only a wish until the window's OK
  else paint_check_boxes();
  if (s.filling_controls) return;
  // The load's tick after the window decides the box; for example, a check followed by Cancel
  // leaves it unchecked.
  if (show_bullet_shape) show_bullet_shape();
  // The bullet shape window decides the box: checked for a cone, cleared for a flat base.
  show_load_tick();
  // The seating-depth update runs even when nothing changed, because the tail may have altered the
  // bearing depth.
  geometry(kGeometrySeatingDepth);
  // A box that ends as it was, with the tail as it was, changed nothing.
  mark_stale_if_load_changed(s, notifier_);
}

void CartridgeWindow::paint_check_boxes() {
  // Each box is painted with the highlight colour while checked, and the window grey otherwise.
  const Color highlight = state_.settings.highlight_color;
  set_back(moly_, moly_->isChecked() ? highlight : kWindowGrey);
  set_back(tail_, tail_->isChecked() ? highlight : kWindowGrey);
}

// ------------------------------------------------------------ single boxes

void CartridgeWindow::method_changed(const QString& text) {
  Settings& settings = state_.settings;
  // Only while shown and not yet off: a method text that matches the notice-off phrase turns the
  // banner off.
  if (isVisible() && !settings.notice_banner_off &&
      method_text_switches_banner_off(text_of(text), state_.texts.notice_off_phrase)) {
    switch_off_banner();
    // This setText fires this handler again with "?", so the phrase itself is never stored.
    method_->setText(QStringLiteral("?"));
  }
  EngineState& s = state_.engine;
  // The box's text is read, not the argument, so after the banner switch the stored method is "?".
  s.load.pressure_method = trim_blanks(text_of(method_->text()));
  // The method is printed beside the results.
  if (!s.filling_controls) mark_stale_if_load_changed(s, notifier_);
}

void CartridgeWindow::switch_off_banner() {
  if (hide_notice_banner) hide_notice_banner();
  // As every step here, a failed write is passed over: the banner stays off for this run.
  (void)switch_off_notice_banner(state_.settings.notice_banner_off, state_.files.settings_file);
  // Inside an MDI frame the window moves to the top edge, keeping its x position.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->move(frame->x(), 0);
  if (keys_->hooks.set_window_layout) keys_->hooks.set_window_layout(1);
}

void CartridgeWindow::sebert_changed() {
  NumericBox* b = boxes_.at("sebf");
  // The value is stored on every change, also during a code fill; only the staleness mark is
  // skipped then.
  if (!state_.engine.filling_controls) mark_stale();
  // While focused the box checks what is being typed; otherwise it checks its own range.
  if (b->hasFocus()) {
    b->check_entry_range(true);
  } else {
    b->check_own_range();
  }
  state_.engine.load.sebert_factor = b->number();
}

void CartridgeWindow::sebert_left() {
  NumericBox* b = boxes_.at("sebf");
  // A box with the read-only look keeps its text.
  if (b->has_read_only_look()) return;
  state_.engine.load.sebert_factor = b->number();
  // The reformat fires sebert_changed again, which stores the same number and marks the results
  // stale.
  b->setText(qs(format_kind(state_.engine.load.sebert_factor, NumberKind::factor)));
  b->check_entry_range(false);
  limits_box_->hide();
}

// ------------------------------------------------------------ shared steps

// What the core's writes leave to the window: the pressure boxes and their
// unit, the picture button, the check boxes' colours and the file labels.
void CartridgeWindow::show_uncovered() {
  // The check boxes are set blocked, so moly_toggled asks no factor and tail_toggled opens no
  // window.
  show_pressure_unit();
  picture_button_->setVisible(!state_.engine.load.cartridge_picture_file.empty());
  {
    const QSignalBlocker quiet_tail(tail_);
    const QSignalBlocker quiet_moly(moly_);
    tail_->setChecked(state_.engine.load.tail_checked);
    moly_->setChecked(state_.engine.load.moly_coated);
  }
  paint_check_boxes();
  color_bearing_boxes();
  bullet_file_label_->setText(qs(state_.tables.bullet_file_label));
  cartridge_file_label_->setText(qs(state_.tables.cartridge_file_label));
}

void CartridgeWindow::show_pressure_unit() {
  EngineState& s = state_.engine;
  // The pair is rebuilt first, so its factor matches the unit before the permitted pressure is
  // shown; the range check follows because the metric limit depends on the unit.
  build_pressure_pair();
  pressure_unit_head_->setText(qs(s.units.pressure_unit_name));
  show_permitted_pressure(s, notifier_);
  for (const char* name : {"zul_P0", "zul_P1"}) boxes_.at(name)->check_own_range();
}

void CartridgeWindow::color_bearing_boxes() {
  const CurrentLoad& l = state_.engine.load;
  for (const char* name : {"ssdz", "ssdm"}) {
    NumericBox* b = boxes_.at(name);
    // Only for a boat tail that counts. Example: seating 0.05 in with a 2.54 mm cone gives -0.05
    // in, shown in magenta.
    if (boat_tail_counts(l)) {
      // A negative bearing depth: the boat tail reaches out of the case neck.
      b->set_text_color(l.bearing_seating_depth_in >= 0.0 ? kBlack : kMagenta);
    } else if (b->text_color() == kMagenta) {
      // Without a counting tail, a magenta left from an earlier tail is replaced by the colour of
      // the box's own range check.
      b->check_own_range();
    }
  }
}

void CartridgeWindow::mark_stale() { set_results_valid(state_.engine.results_valid, false, notifier_); }

void CartridgeWindow::geometry(int mode) { update_cartridge_geometry(state_.engine, mode, notifier_); }

// ------------------------------------------------------------ keys and events

bool CartridgeWindow::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  switch (event->type()) {
    case QEvent::KeyPress: {
      // Only the key's first receiver in this window: a combo box passes its
      // keys on to its edit, and an open list is a window of its own.
      if (!widget || widget != QApplication::focusWidget() || widget->window() != window()) break;
      auto* key = static_cast<QKeyEvent*>(event);
      // A key handled by the combo stops here; a quote typed into the method box is swallowed.
      if (auto* combo = qobject_cast<TypeAheadCombo*>(widget); combo && handle_combo_key(combo, key)) return true;
      if (widget == method_ && key->text() == QLatin1String("\"")) return true;
      // Any key carrying text in a bore-area box makes the area the user's own.
      if ((widget == boxes_.at("qfqi") || widget == boxes_.at("qfqm")) && !key->text().isEmpty()) {
        // The user's own bore cross-section: neither estimated nor to be asked about.
        state_.engine.load.bore_area_estimated = false;
        state_.engine.bore_area_recheck = false;
      }
      break;
    }
    case QEvent::FocusIn: {
      auto* focus = static_cast<QFocusEvent*>(event);
      // Opening a list or switching windows does not count as entering or leaving, so combo_left
      // does not trim the name or hide the hint then.
      if (focus->reason() == Qt::PopupFocusReason || focus->reason() == Qt::ActiveWindowFocusReason) break;
      if (auto* combo = qobject_cast<TypeAheadCombo*>(widget)) combo_entered(combo);
      break;
    }
    case QEvent::FocusOut: {
      auto* focus = static_cast<QFocusEvent*>(event);
      if (focus->reason() == Qt::PopupFocusReason || focus->reason() == Qt::ActiveWindowFocusReason) break;
      if (auto* combo = qobject_cast<TypeAheadCombo*>(widget)) {
        combo_left(combo);
      } else if (widget == method_) {
        // Leaving shows the stored, trimmed method, blocked so the text handler does not store it
        // again.
        const QSignalBlocker quiet(method_);
        method_->setText(qs(state_.engine.load.pressure_method));
      }
      break;
    }
    case QEvent::HoverEnter:
      if (widget == bullet_file_label_ || widget == cartridge_file_label_) {
        // The label lights only while this window is active.
        static_cast<QLabel*>(widget)->setAutoFillBackground(isActiveWindow());
      }
      break;
    case QEvent::HoverLeave:
      if (widget == bullet_file_label_ || widget == cartridge_file_label_) {
        static_cast<QLabel*>(widget)->setAutoFillBackground(false);
      }
      break;
    case QEvent::MouseButtonRelease: {
      if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) break;
      if (widget == bullet_caption_ || widget == bullet_file_label_) {
        // A successful open refills the lists, picks a bullet for the calibre, puts it in the
        // combo and reports it. The click is consumed even without a hook.
        if (open_bullet_file && open_bullet_file()) {
          refresh_lists();
          RecordCopyContext context{state_.engine, state_.tables, state_.files, state_.load_extras, notifier_,
                                    state_.texts};
          const BulletSelectionResult chosen =
              select_bullet_for_caliber(context, Window::Cartridge, state_.tables.bullet_list, false);
          select_in_combo(bullet_combo_, state_.tables.bullet_list.selected);
          show_uncovered();
          show_changed_bullet(notifier_, Window::Cartridge, chosen);
        }
        return true;
      }
      if (widget == cartridge_caption_ || widget == cartridge_file_label_) {
        if (open_cartridge_file && open_cartridge_file()) refresh_lists();
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

WindowKeyHooks& CartridgeWindow::window_keys() { return keys_->hooks; }

// The window's own keys, after those every child window shares.
bool CartridgeWindow::handle_window_key(QWidget* /*target*/, QKeyEvent* event) {
  // Only Ctrl, Alt and Shift count: Ctrl+Tab goes to the main window, and Enter with any of them
  // is left to the others.
  const auto mods = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
  const int key = event->key();
  if (mods == Qt::ControlModifier && key == Qt::Key_Tab) {
    if (keys_->hooks.focus_main_window) keys_->hooks.focus_main_window();
    return true;
  }
  if (mods == Qt::NoModifier && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
    // Enter never types into a box: it leads to OK, and on OK presses it.
    if (ok_->hasFocus()) {
      // Enter twice from a box: the first moves to OK, the second presses it.
      ok_->click();
    } else {
      ok_->setFocus(Qt::OtherFocusReason);
    }
    return true;
  }
  return false;
}

bool CartridgeWindow::handle_combo_key(TypeAheadCombo* combo, QKeyEvent* event) {
  const QString typed = event->text();
  // Keys without printable text pass to the combo.
  if (typed.isEmpty() || !typed.at(0).isPrint()) return false;
  if (typed.contains(QLatin1Char('"'))) return true;
  QLineEdit* edit = combo->lineEdit();
  if (edit && edit->text().size() > kComboTextMax) {
    // The name field is cut back to what a record holds; the key is dropped.
    edit->setText(edit->text().left(kComboTextMax));
    // Example: a name of 256 characters is cut to 255, the cursor goes to the end and the key is
    // lost; at 255 the key still types.
    edit->setCursorPosition(kComboTextMax);
    return true;
  }
  return false;
}

void CartridgeWindow::changeEvent(QEvent* event) {
  // The base handler runs first, so the font just applied is the one checked.
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::ActivationChange) {
    // The measuring method is written in the regular weight whatever the screen font.
    QFont f = method_->font();
    if (f.bold()) {
      f.setBold(false);
      method_->setFont(f);
    }
  }
}

}  // namespace dravenhol
