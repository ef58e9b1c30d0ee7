#include "results/estimates_widget.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

#include "engine/evaluation.h"
#include "widgets/notifier_widget.h"
#include "widgets/tooltip_widget.h"
#include "widgets/value_box_widget.h"
#include "widgets/window_keys_widget.h"

namespace dravenhol {
namespace {

// The design size in twips. Places are given in twips and turned into pixels
// by the window's scale: at least one pixel per 12 twips, more where the
// font needs it to show a text whole.
constexpr int kDesignWidth = 5856;
constexpr int kDesignHeight = 3204;
constexpr double kLeastScale = 1.0 / 12.0;
// The screen font the design was made for, in points.
constexpr double kDesignPoints = 8.0;
// Every value box is 660 x 204 twips and holds this much.
constexpr int kBoxWidth = 660;
constexpr int kBoxHeight = 204;
const char* const kWidestValue = "00000000";
// The notice is bold, in the largest of these sizes at which it shows whole.
constexpr double kNoticeLargestPoints = 9.0;
constexpr double kNoticeSmallestPoints = 6.0;

// The text on two lines, broken at the blank that keeps the longer line
// shortest; the text as it is where it has no blank.
QString two_lines(const QString& text, const QFontMetrics& metrics) {
  QString best = text;
  int best_width = metrics.size(0, text).width();
  for (qsizetype blank = text.indexOf(QLatin1Char(' ')); blank >= 0; blank = text.indexOf(QLatin1Char(' '), blank + 1)) {
    QString broken = text;
    broken[blank] = QLatin1Char('\n');
    if (const int width = metrics.size(0, broken).width(); width < best_width) {
      best = broken;
      best_width = width;
    }
  }
  return best;
}

// The height a label needs to show the text whole, with room as a one-line label has.
int text_height(const QLabel& label, const QString& text) {
  return label.fontMetrics().size(0, text).height() + 3 + 2 * label.margin() + 2 * label.frameWidth();
}

}  // namespace

EstimatesPanel::EstimatesPanel(TextSource texts, QWidget* parent) : QWidget(parent), texts_(std::move(texts)) {
  setObjectName("Form5");
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);

  label(this, "Label1", 48, 48, 1650);
  box(this, "Mgas", 1728, 24);
  label(this, "lblCmbPress", 2420, 24, 500, "bar");
  box(this, "Mgaspsi", 1728, 264);
  label(this, "psi1", 2420, 264, 500);
  label(this, "Label2", 3048, 48, 1500);
  box(this, "Xpm", 4572, 24);
  label(this, "mm1", 5260, 24, 500);
  box(this, "Xpmzoll", 4572, 264);
  label(this, "in1", 5260, 264, 500);
  label(this, "Label3", 48, 540, 1650);
  box(this, "ladich", 1728, 540);
  label(this, "gcm1", 2420, 540, 600);
  label(this, "Label5", 3048, 540, 1500);
  box(this, "endich", 4572, 540);
  label(this, "jcm1", 5260, 540, 596);

  for (QFrame** frame : {&page1_, &page2_}) {
    *frame = new QFrame(this);
    (*frame)->setFrameShape(QFrame::StyledPanel);
    design_[*frame] = QRect(48, 780, 5784, 1596);
    (*frame)->setAutoFillBackground(true);
    (*frame)->installEventFilter(this);
  }
  page1_->setObjectName("Rahmen1");
  page2_->setObjectName("Rahmen2");

  label(page1_, "Bezeichnung3", 48, 264, 1600);
  box(page1_, "Maxpe", 1704, 264);
  label(page1_, "lblMndPress", 2390, 264, 500, "bar");
  box(page1_, "Maxpepsi", 1704, 504);
  label(page1_, "psi2", 2390, 504, 500);
  label(page1_, "Bezeichnung4", 48, 816, 1600);
  box(page1_, "Sdau", 1704, 816);
  label(page1_, "ms1", 2390, 816, 500);
  label(page1_, "Bezeichnung14", 48, 1296, 1600);
  box(page1_, "Vbrannt", 1704, 1296);
  label(page1_, "pc1", 2390, 1296, 500);
  label(page1_, "Bezeichnung1", 2904, 264, 1600);
  box(page1_, "Vnull", 4536, 264);
  label(page1_, "ms2", 5220, 264, 500);
  box(page1_, "Vnullfps", 4536, 504);
  label(page1_, "fps1", 5220, 504, 500);
  label(page1_, "Bezeichnung2", 2904, 768, 1600);
  box(page1_, "Ener", 4536, 768);
  label(page1_, "j1", 5220, 768, 560);
  box(page1_, "Enerfp", 4536, 1008);
  label(page1_, "ftlb1", 5220, 1008, 560);
  label(page1_, "Label9", 2904, 1296, 1600);
  box(page1_, "wgrad", 4536, 1296);
  label(page1_, "pc2", 5220, 1296, 500);

  label(page2_, "Label22", 48, 360, 1600);
  box(page2_, "cmratio", 1704, 360);
  label(page2_, "Label19", 48, 816, 1600);
  box(page2_, "exprat", 1704, 816);
  label(page2_, "Label14", 48, 1248, 1600);
  box(page2_, "ptime", 1704, 1248);
  label(page2_, "ms3", 2390, 1248, 500);
  QLabel* heading = label(page2_, "Labelaburn", 2928, 288, 2700);
  QFont underlined = heading->font();
  underlined.setUnderline(true);
  heading->setFont(underlined);
  heading->setAlignment(Qt::AlignCenter);
  label(page2_, "Label16", 2904, 624, 1600);
  box(page2_, "xbrsmm", 4536, 624);
  label(page2_, "mm2", 5220, 624, 500);
  box(page2_, "xbrsin", 4536, 888);
  label(page2_, "in2", 5220, 888, 500);
  label(page2_, "Label8", 2904, 1248, 1600);
  box(page2_, "tbrs", 4536, 1248);
  label(page2_, "ms4", 5220, 1248, 500);

  // The room a caption's column leaves above and below its row, in twips:
  // a caption longer than its place takes a second line there rather than
  // widen the window, which shares its row with the diagram.
  const struct {
    const char* name;
    int top;
    int bottom;
  } rooms[] = {{"Label1", 0, 500},           {"Label2", 0, 500},         {"Bezeichnung3", 100, 640},
               {"Bezeichnung4", 640, 1160},  {"Bezeichnung14", 1160, 1580}, {"Bezeichnung1", 100, 620},
               {"Bezeichnung2", 620, 1150},  {"Label9", 1150, 1580},     {"Label22", 100, 640},
               {"Label19", 640, 1080},       {"Label14", 1080, 1580},    {"Label16", 500, 1000},
               {"Label8", 1000, 1580}};
  for (const auto& room : rooms) rooms_[labels_.at(room.name)] = {room.top, room.bottom, QString()};

  remarks_ = new QPlainTextEdit(this);
  remarks_->setObjectName("merker");
  remarks_->setReadOnly(true);
  remarks_->installEventFilter(this);
  remarks_->viewport()->installEventFilter(this);
  const std::pair<const char*, const char*> tips[] = {
      {"Mgas", "pmax"},        {"Mgaspsi", "pmax"},     {"Xpm", "pmaxx"},       {"Xpmzoll", "pmaxx"},
      {"ladich", "lodens"},    {"endich", "edens"},     {"Maxpe", "pmuz"},      {"Maxpepsi", "pmuz"},
      {"Sdau", "time"},        {"Vbrannt", "pburnt"},   {"Vnull", "vel"},       {"Vnullfps", "vel"},
      {"Ener", "engy"},        {"Enerfp", "engy"},      {"wgrad", "teffc"},     {"cmratio", "cmratio"},
      {"exprat", "exratio"},   {"ptime", "risetime"},   {"xbrsmm", "xallburnt"}, {"xbrsin", "xallburnt"},
      {"tbrs", "tallburnt"}};
  for (const auto& [name, key] : tips) set_tip_key(boxes_.at(name), key);
  remarks_timer_ = new QTimer(this);
  remarks_timer_->setObjectName("Timer1");
  connect(remarks_timer_, &QTimer::timeout, this, [this] {
    // A box enlarged by a click stays while the pointer rests on it.
    if (remarks_enlarged_by_mouse_ && remarks_->underMouse()) return;
    restore_remarks();
  });
  design_[remarks_] = QRect(36, 2400, 5784, 756);
  QFont normal = remarks_->font();
  normal.setBold(false);
  remarks_->setFont(normal);
  show_page(1);
  keys_ = new WindowKeys(this, true);
  keys_->own_keys = [this](QWidget*, QKeyEvent* event) { return own_key(*event); };
  place_controls();
}

// Pixels per twip across and down at which every label and value box shows
// its text whole in its font.
QSizeF EstimatesPanel::natural_scale() const {
  // A font smaller than the design's, as on a small screen, lowers the least
  // scale with it.
  const double least = kLeastScale * std::min(1.0, font().pointSizeF() / kDesignPoints);
  double across = least;
  double down = least;
  for (const auto& [w, twips] : design_) {
    if (qobject_cast<QLabel*>(w) || qobject_cast<ValueBox*>(w)) {
      down = std::max(down, (w->fontMetrics().height() + 3) / static_cast<double>(twips.height()));
    }
  }
  for (const auto& [w, twips] : design_) {
    int needed = 0;
    if (auto* l = qobject_cast<QLabel*>(w)) {
      const auto room = rooms_.find(l);
      QString text = room == rooms_.end() ? l->text() : room->second.text;
      // Where its room holds two lines, a caption is as wide as its longer line.
      if (room != rooms_.end() && text_height(*l, two_lines(text, l->fontMetrics())) <=
                                      (room->second.bottom - room->second.top) * down) {
        text = two_lines(text, l->fontMetrics());
      }
      needed = l->fontMetrics().size(0, text).width() + 2 * l->margin() + 2 * l->frameWidth();
    } else if (auto* b = qobject_cast<ValueBox*>(w)) {
      needed = b->sizeHint().width();
    } else {
      continue;
    }
    // One pixel for rounding the places.
    across = std::max(across, (needed + 1) / static_cast<double>(twips.width()));
  }
  return {across, down};
}

QSize EstimatesPanel::sizeHint() const {
  const QSizeF scale = natural_scale();
  return {static_cast<int>(std::ceil(kDesignWidth * scale.width())),
          static_cast<int>(std::ceil(kDesignHeight * scale.height()))};
}

// The controls keep their places relative to the window: a zoomed window
// moves and sizes every control by the ratio of its size to the design size.
void EstimatesPanel::place_controls() {
  if (size().isEmpty()) return;
  const double fx = static_cast<double>(width()) / kDesignWidth;
  const double fy = static_cast<double>(height()) / kDesignHeight;
  const auto px = [](double twips, double factor) { return static_cast<int>(std::lround(twips * factor)); };
  for (const auto& [w, twips] : design_) {
    const int left = px(twips.left(), fx);
    const int top = px(twips.top(), fy);
    const int width = px(twips.left() + twips.width(), fx) - left;
    int height = px(twips.top() + twips.height(), fy) - top;
    const auto room = rooms_.find(w);
    if (room == rooms_.end()) {
      w->setGeometry(left, top, width, height);
      continue;
    }
    // A caption too long for one line takes two, centred on its row inside its room.
    auto* caption = static_cast<QLabel*>(w);
    const QString& text = room->second.text;
    const int frame = 2 * caption->margin() + 2 * caption->frameWidth();
    const QString shown =
        caption->fontMetrics().size(0, text).width() + frame <= width ? text : two_lines(text, caption->fontMetrics());
    if (caption->text() != shown) caption->setText(shown);
    const int room_top = px(room->second.top, fy);
    const int room_bottom = px(room->second.bottom, fy);
    height = std::min(std::max(height, text_height(*caption, shown)), room_bottom - room_top);
    const int centre = px(twips.top() + twips.height() / 2.0, fy);
    w->setGeometry(left, std::clamp(centre - height / 2, room_top, room_bottom - height), width, height);
  }
}

void EstimatesPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place_controls();
  // An enlarged remarks box (its timer runs) stays enlarged at the new size:
  // the window may be laid out again just after it was first shown.
  if (notice_shown_) {
    place_notice();
  } else if (remarks_timer_ && remarks_timer_->isActive()) {
    enlarge_remarks();
  }
}

QLineEdit* EstimatesPanel::box(QWidget* parent, const char* name, int left, int top) {
  auto* edit = new ValueBox(parent);
  edit->setObjectName(name);
  edit->set_widest_text(QString::fromLatin1(kWidestValue));
  edit->setReadOnly(true);
  edit->setFrame(false);
  edit->setAlignment(Qt::AlignRight);
  edit->setFocusPolicy(Qt::NoFocus);
  design_[edit] = QRect(left, top, kBoxWidth, kBoxHeight);
  boxes_[name] = edit;
  return edit;
}

QLabel* EstimatesPanel::label(QWidget* parent, const char* name, int left, int top, int width, const QString& fixed) {
  auto* l = new QLabel(fixed, parent);
  l->setObjectName(name);
  l->setTextFormat(Qt::PlainText);
  design_[l] = QRect(left, top, width, kBoxHeight);
  if (fixed.isEmpty()) labels_[name] = l;
  return l;
}

void EstimatesPanel::set_texts() {
  for (auto& [name, l] : labels_) {
    if (name == "Labelaburn") continue;  // the evaluation sets its heading
    const QString text = texts_ ? QString::fromStdString(texts_("form5", name)) : QString();
    l->setText(text);
    if (const auto room = rooms_.find(l); room != rooms_.end()) room->second.text = text;
  }
  page1_->setToolTip(QString());
  // The captions' lines follow their new texts.
  place_controls();
}

void EstimatesPanel::write_values(const EstimatesView& v) {
  const std::pair<const char*, const std::string*> values[] = {
      {"Mgas", &v.Mgas},       {"Mgaspsi", &v.Mgaspsi}, {"Xpm", &v.Xpm},         {"Xpmzoll", &v.Xpmzoll},
      {"ladich", &v.ladich},   {"endich", &v.endich},   {"Maxpe", &v.Maxpe},     {"Maxpepsi", &v.Maxpepsi},
      {"Sdau", &v.Sdau},       {"Vbrannt", &v.Vbrannt}, {"Vnull", &v.Vnull},     {"Vnullfps", &v.Vnullfps},
      {"Ener", &v.Ener},       {"Enerfp", &v.Enerfp},   {"wgrad", &v.wgrad},     {"cmratio", &v.cmratio},
      {"exprat", &v.exprat},   {"ptime", &v.ptime},     {"tbrs", &v.tbrs},       {"xbrsmm", &v.xbrsmm},
      {"xbrsin", &v.xbrsin}};
  for (const auto& [name, text] : values) boxes_[name]->setText(QString::fromStdString(*text));
  labels_["Labelaburn"]->setText(QString::fromStdString(v.Labelaburn));
}

void EstimatesPanel::show_values(const EstimatesView& v) {
  stale_ = false;
  write_values(v);
  colour_boxes(Qt::black, to_qcolor(v.pressure_back_color), to_qcolor(v.pressure_text_color));
  // The remarks and their colour are kept for the small box; the notice, while
  // it fills the box, stays until its time is up.
  remarks_text_ = QString::fromStdString(v.merker);
  remarks_fore_color_ = to_qcolor(v.remarks_text_color);
  if (!notice_shown_) show_remarks();
  if (v.muzzle_frame_in_front) show_page(1);
}

// The value boxes' text colour, and the maximum-pressure boxes' colours, which
// carry the pressure's rating while the values are current.
void EstimatesPanel::colour_boxes(const QColor& text, const QColor& pressure_back, const QColor& pressure_text) {
  for (auto& [name, box] : boxes_) {
    const bool pressure = name == "Mgas" || name == "Mgaspsi";
    QPalette palette = box->palette();
    if (pressure) palette.setColor(QPalette::Base, pressure_back);
    palette.setColor(QPalette::Text, pressure ? pressure_text : text);
    box->setPalette(palette);
  }
}

void EstimatesPanel::show_stale(const QString& text, const EstimatesView* last_run) {
  stale_ = true;
  if (last_run) {
    write_values(*last_run);
  } else {
    for (auto& [name, box] : boxes_) box->clear();
  }
  // Greyed, and without the rating: they are not the values of the inputs on show.
  colour_boxes(Qt::darkGray, Qt::white, Qt::darkGray);
  remarks_text_ = text;
  remarks_fore_color_ = Qt::black;
  if (!notice_shown_) show_remarks();
}

bool EstimatesPanel::remarks_enlarged() const {
  return notice_shown_ || (remarks_->geometry().top() == 0 && remarks_->height() > height() / 2);
}

void EstimatesPanel::enlarge_remarks() {
  remarks_->setGeometry(0, 0, width(), height());
  remarks_->raise();
}

void EstimatesPanel::restore_remarks() {
  remarks_timer_->stop();
  remarks_enlarged_by_mouse_ = false;
  const QRect page = page1_->geometry();
  const int top = page.bottom() + 1 + 2;
  remarks_->setGeometry(page.left(), top, page.width(), std::max(20, height() - top - 2));
  if (notice_shown_) {
    remarks_->setFont(remarks_font_);
  } else {
    QFont font = remarks_->font();
    font.setBold(false);
    remarks_->setFont(font);
  }
  notice_shown_ = false;
  show_remarks();
}

// The last evaluation's remarks in its text colour, on white.
void EstimatesPanel::show_remarks() {
  QPalette palette = remarks_->palette();
  palette.setColor(QPalette::Text, remarks_fore_color_);
  palette.setColor(QPalette::Base, Qt::white);
  remarks_->setPalette(palette);
  remarks_->setPlainText(remarks_text_);
}

void EstimatesPanel::show_notice_in_remarks(const QString& notice) {
  if (!notice_shown_) remarks_font_ = remarks_->font();
  remarks_->setPlainText(notice);
  QPalette palette = remarks_->palette();
  palette.setColor(QPalette::Base, QColor(255, 0, 0));
  palette.setColor(QPalette::Text, QColor(255, 255, 0));
  remarks_->setPalette(palette);
  notice_shown_ = true;
  place_notice();
  remarks_timer_->start(5000);
}

// The notice covers the two pages and the remarks, not the maximum pressure
// and the densities above them: the first thing a user looks for stays in
// sight. It takes the largest bold size up to 9 pt at which it shows whole;
// only where even the smallest does not fit does it cover the densities too.
void EstimatesPanel::place_notice() {
  const int below_densities = page1_->geometry().top();
  const int below_pressure = std::min(below_densities, boxes_.at("Mgaspsi")->geometry().bottom() + 3);
  QFont font = remarks_font_;
  font.setBold(true);
  QRect area;
  for (const int top : {below_densities, below_pressure}) {
    area = QRect(0, top, width(), std::max(20, height() - top));
    for (double points = kNoticeLargestPoints; points >= kNoticeSmallestPoints; points -= 0.5) {
      font.setPointSizeF(points);
      if (notice_fits(font, area)) {
        remarks_->setFont(font);
        remarks_->setGeometry(area);
        remarks_->raise();
        return;
      }
    }
  }
  // Too long for the window at any size: the smallest, and the box scrolls.
  remarks_->setFont(font);
  remarks_->setGeometry(area);
  remarks_->raise();
}

// Whether the remarks box's text, laid out as the box lays it out, fits the
// area in this font without scrolling.
bool EstimatesPanel::notice_fits(const QFont& font, const QRect& area) const {
  QTextDocument document;
  document.setDefaultFont(font);
  document.setDocumentMargin(remarks_->document()->documentMargin());
  document.setPlainText(remarks_->toPlainText());
  const int frame = remarks_->frameWidth();
  document.setTextWidth(area.width() - 2 * frame);
  // One line of room: the box counts whole lines and may break a word earlier.
  const double line = QFontMetricsF(font).lineSpacing();
  return document.size().height() + line + 2 * frame <= area.height();
}

bool EstimatesPanel::event(QEvent* e) {
  if (e->type() == QEvent::FontChange) place_controls();
  if (e->type() == QEvent::ParentChange) {
    // As a child window it is activated through its frame.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
      connect(sub, &QMdiSubWindow::aboutToActivate, this, &EstimatesPanel::activated, Qt::UniqueConnection);
    }
  }
  if (e->type() == QEvent::WindowActivate || e->type() == QEvent::FocusIn) activated();
  return QWidget::event(e);
}

// The notice shows full-size once, at the first activation after it was accepted.
void EstimatesPanel::activated() {
  if (!take_pending_notice) return;
  const QString notice = take_pending_notice();
  if (!notice.isEmpty()) show_notice_in_remarks(notice);
}

WindowKeyHooks& EstimatesPanel::window_keys() { return keys_->hooks; }

// The window's own keys, after those every child window shares.
bool EstimatesPanel::own_key(const QKeyEvent& e) {
  const Qt::KeyboardModifiers mods = e.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (e.key() == Qt::Key_Escape) {
    if (stop_powder_table) stop_powder_table();
    return true;
  }
  if (e.key() == Qt::Key_Backtab && mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
    if (focus_results_window) focus_results_window();
    return true;
  }
  if (e.key() == Qt::Key_Tab && mods == Qt::ControlModifier) {
    if (focus_charge_window) focus_charge_window();
    return true;
  }
  return false;
}

void EstimatesPanel::show_page(int page) {
  page_ = page;
  (page == 1 ? page1_ : page2_)->raise();
  // An evaluation brings page 1 forward, never over the notice or an enlarged remarks box.
  if (remarks_ && remarks_enlarged()) remarks_->raise();
}

bool EstimatesPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && (watched == page1_ || watched == page2_)) {
    show_page(watched == page1_ ? 2 : 1);
    return true;
  }
  if (remarks_ == nullptr) return QWidget::eventFilter(watched, event);  // still being built
  const bool remarks = watched == remarks_ || watched == remarks_->viewport();
  if (remarks && event->type() == QEvent::MouseButtonPress && !remarks_enlarged()) {
    // A click enlarges the box while the pointer rests on it.
    remarks_enlarged_by_mouse_ = true;
    enlarge_remarks();
    remarks_timer_->start(500);
    return true;
  }
  if (remarks && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool modified = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool arrow = key->key() >= Qt::Key_Left && key->key() <= Qt::Key_Down;
    if (key->key() == Qt::Key_Tab || modified || arrow) return false;
    // Any other key enlarges the box for a while, or puts it back.
    if (!remarks_enlarged()) {
      enlarge_remarks();
      remarks_enlarged_by_mouse_ = false;
      remarks_timer_->start(8000);
    } else {
      restore_remarks();
    }
    return true;
  }
  if (remarks && event->type() == QEvent::FocusOut && remarks_enlarged() && !remarks_timer_->isActive()) {
    restore_remarks();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace dravenhol
