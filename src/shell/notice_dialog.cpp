/*
 * Builds the modal notice dialog in three situations (first start, a later start, the about box)
 * and reads the language file's notice lines with their optional format suffix. The constructor
 * lays out the emblem, a centred column of lines, a key line, two mutually exclusive check boxes
 * and a row of three buttons, then shows the notice page. The toggle button switches between the
 * notice page (page_ 2) and the info page (page_ 1), and each page rebuilds the line column
 * through fill. Buttons and the about box's Escape or close box leave through finish, which
 * records the outcome before closing; at start-up the close box and Alt+F4 become the exit
 * question instead.
 */
#include "shell/notice_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>

#include "base/format.h"
#include "base/paths.h"
#include "base/text_helpers.h"
#include "base/window_texts.h"
#include "widgets/fixed_dialog_widget.h"
#include "widgets/notifier_widget.h"

namespace dravenhol {
namespace {

// A truth value: a non-zero number or the word True; anything else leaves the attribute.
void read_truth(const std::string& field, bool& target) {
  // A blank field leaves the target as it was.
  const std::string t = trim_blanks(field);
  if (t.empty()) return;
  const std::string lower = lower_ascii(t);
  if (lower == "true") {
    target = true;
  } else if (lower == "false") {
    target = false;
  } else if ((t[0] >= '0' && t[0] <= '9') || t[0] == '-' || t[0] == '+' || t[0] == '.') {
    target = read_leading_number(t) != 0.0;
  }
}

// "&H" followed by hex digits is read as hexadecimal up to the first non-hex character, so "&HFF"
// gives 255; anything else is read as a decimal number rounded half to even, and zero or negative
// gives 0.
unsigned read_color(const std::string& field) {
  const std::string t(ltrim_view(field));
  if (t.size() > 2 && (t[0] == '&') && (t[1] == 'H' || t[1] == 'h')) {
    std::size_t end = 2;
    while (end < t.size() && std::isxdigit(static_cast<unsigned char>(t[end]))) ++end;
    unsigned colour = 0;
    // Too many digits for a colour reads like no colour, never as a crash.
    const auto [ptr, error] = std::from_chars(t.data() + 2, t.data() + end, colour, 16);
    // The whole digit run must be consumed; an empty run or an out-of-range value gives 0.
    return error == std::errc() && ptr == t.data() + end ? colour : 0u;
  }
  const double value = read_leading_number(t);
  return value > 0 ? static_cast<unsigned>(round_half_even(value)) : 0u;
}

// Empty pieces are kept, so "a||" gives "a", "" and "", and an empty text gives one empty piece;
// callers can always read element 0.
std::vector<std::string> split(const std::string& text, char delimiter) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(delimiter, start);
    out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return out;
}

}  // namespace

NoticeLine parse_notice_line(const std::string& value) {
  NoticeLine line;
  // The value is cut at its first NUL and trimmed on the left. For example, "Hello|1,0,True,&HFF"
  // gives the text Hello, bold, not italic, underlined, colour 255. Format fields that are missing
  // keep the NoticeLine defaults, and anything after a second '|' or a fourth ',' is ignored.
  const std::string v(ltrim_view(std::string_view(value).substr(0, value.find('\0'))));
  const std::vector<std::string> parts = split(v, '|');
  line.text = parts[0];
  if (parts.size() < 2) return line;
  const std::vector<std::string> format = split(parts[1], ',');
  if (format.size() > 0) read_truth(format[0], line.bold);
  if (format.size() > 1) read_truth(format[1], line.italic);
  if (format.size() > 2) read_truth(format[2], line.underline);
  if (format.size() > 3) line.color = read_color(format[3]);
  return line;
}

void paint_notice_emblem(QPainter& p, const QRectF& target) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.translate(target.topLeft());
  // The emblem is drawn in a 64 by 64 space scaled to the target rectangle. save and restore give
  // the caller its painter back unchanged.
  p.scale(target.width() / 64.0, target.height() / 64.0);
  // A dark ring on white.
  p.setPen(QPen(QColor(0x1E, 0x2E, 0x5A), 3.0));
  p.setBrush(QColor(0xF4, 0xF6, 0xFA));
  p.drawEllipse(QRectF(3, 3, 58, 58));
  // The pressure curve behind: a steep rise, a slow fall.
  QPainterPath curve;
  curve.moveTo(10, 48);
  curve.cubicTo(17, 10, 25, 12, 31, 30);
  curve.cubicTo(37, 44, 46, 46, 55, 47);
  p.setPen(QPen(QColor(0xD0, 0x10, 0x10), 2.6, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(curve);
  // The cartridge in front: a brass case with its rim and a lead bullet.
  const QColor brass(0xC8, 0x9B, 0x3C);
  const QColor brass_dark(0x7A, 0x56, 0x18);
  p.setPen(QPen(brass_dark, 1.2));
  p.setBrush(brass);
  p.drawRect(QRectF(36, 30, 12, 24));
  p.drawRect(QRectF(35, 53, 14, 3));
  QPainterPath shoulder;
  shoulder.moveTo(36, 30);
  shoulder.lineTo(39, 24);
  shoulder.lineTo(45, 24);
  shoulder.lineTo(48, 30);
  shoulder.closeSubpath();
  p.drawPath(shoulder);
  QPainterPath bullet;
  bullet.moveTo(39, 24);
  bullet.quadTo(42, 8, 45, 24);
  bullet.closeSubpath();
  p.setPen(QPen(QColor(0x50, 0x50, 0x58), 1.0));
  p.setBrush(QColor(0x8C, 0x8C, 0x96));
  p.drawPath(bullet);
  p.restore();
}

namespace {

// The emblem at the dialog's top left.
class NoticeEmblem : public QWidget {
 public:
  explicit NoticeEmblem(QWidget* parent) : QWidget(parent) {
    setObjectName("Picture1");
    // At the fixed 64 by 64 size, the emblem's drawing scale is exactly 1.
    setFixedSize(64, 64);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paint_notice_emblem(p, QRectF(rect()));
  }
};

// A check box on its own coloured ground.
void colour_box(QCheckBox* box, const QColor& ground, const QColor& text) {
  // Without an auto-filled Window background, the ground colour would not show behind the box.
  box->setAutoFillBackground(true);
  box->setBackgroundRole(QPalette::Window);
  QPalette palette = box->palette();
  palette.setColor(QPalette::Window, ground);
  palette.setColor(QPalette::WindowText, text);
  box->setPalette(palette);
  box->setContentsMargins(6, 3, 6, 3);
}

}  // namespace

NoticeDialog::NoticeDialog(NoticeSituation situation, TextSource texts, std::string program_title,
                           std::string library_version, QWidget* parent)
    : QDialog(parent),
      situation_(situation),
      texts_(std::move(texts)),
      program_title_(std::move(program_title)),
      library_version_(std::move(library_version)) {
  setObjectName("Form2");
  setModal(true);
  make_fixed_dialog(*this);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::WindowText, Qt::black);
  setPalette(white);
  // Without a text source, every caption is an empty string.
  const auto text = [this](const char* key) { return texts_ ? qs(texts_("form2", key)) : QString(); };
  setWindowTitle(qs(join_title(program_title_, text("form2").toStdString())));

  auto* column = new QVBoxLayout(this);
  // The dialog takes its layout's size and follows it whenever fill changes the lines.
  column->setSizeConstraint(QLayout::SetFixedSize);
  column->setContentsMargins(12, 12, 12, 14);
  // The emblem at the top left; an equal blank at the right keeps the lines centred.
  auto* page = new QHBoxLayout;
  auto* emblem = new NoticeEmblem(this);
  page->addWidget(emblem, 0, Qt::AlignTop);
  lines_ = new QVBoxLayout;
  lines_->setSpacing(0);
  page->addLayout(lines_, 1);
  // A blank as wide as the emblem balances it, so the lines are centred on the whole dialog.
  page->addSpacing(emblem->width());
  column->addLayout(page);
  key_line_ = new QLabel(this);
  key_line_->setTextFormat(Qt::PlainText);
  column->addWidget(key_line_);
  column->addSpacing(10);

  // The refusal on red in yellow letters at the left, the acceptance on green at the right.
  auto* boxes = new QHBoxLayout;
  boxes->setSpacing(12);
  refuse_ = new QCheckBox(text("Check2"), this);
  refuse_->setObjectName("Check2");
  colour_box(refuse_, QColor(0xFF, 0x00, 0x00), QColor(0xFF, 0xFF, 0x00));
  accept_ = new QCheckBox(text("accept"), this);
  accept_->setObjectName("acceptiert");
  colour_box(accept_, QColor(0x00, 0xFF, 0x00), Qt::black);
  boxes->addWidget(refuse_, 1);
  boxes->addWidget(accept_, 1);
  column->addLayout(boxes);
  column->addSpacing(6);

  // One centred row of equal buttons: continue, cancel, page toggle, half a
  // button apart; the row keeps its places when cancel is hidden.
  continue_ = new QPushButton(text("weiter"), this);
  continue_->setObjectName("weiter");
  cancel_ = new QPushButton(text("schluss"), this);
  cancel_->setObjectName("schluss");
  toggle_ = new QPushButton(text("wechsel"), this);
  toggle_->setObjectName("wechsel");
  // Enter toggles the pages rather than continuing, because the other two buttons are not
  // auto-default.
  toggle_->setDefault(true);
  continue_->setAutoDefault(false);
  cancel_->setAutoDefault(false);
  QSizePolicy keep = cancel_->sizePolicy();
  // A hidden cancel button keeps its place, so the row does not shift between situations.
  keep.setRetainSizeWhenHidden(true);
  cancel_->setSizePolicy(keep);
  int button_width = 0;
  for (QPushButton* b : {continue_, cancel_, toggle_}) button_width = std::max(button_width, b->sizeHint().width());
  // The toggle's caption changes with the page: room for the longer one.
  for (const char* key : {"text_ab", "text_auf"}) {
    // The button width also covers the longer of the toggle's two page captions plus a margin.
    button_width = std::max(button_width, toggle_->fontMetrics().horizontalAdvance(text(key)) + 24);
  }
  auto* buttons = new QHBoxLayout;
  // Buttons stand half a button width apart, and the stretches on both sides centre the row.
  buttons->setSpacing(button_width / 2);
  buttons->addStretch(1);
  for (QPushButton* b : {continue_, cancel_, toggle_}) {
    b->setFixedWidth(button_width);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  column->addLayout(buttons);

  // The two boxes exclude each other; continuing needs one of them. Both
  // follow the boxes' state, so that a box ticked without a click (by a
  // screen reader, say) counts as well.
  const auto ticked = [this](QCheckBox* box, QCheckBox* other) {
    // Ticking one box clears the other. Continue is enabled while either box is ticked, and
    // disabled when both are clear.
    if (box->isChecked()) other->setChecked(false);
    continue_->setEnabled(accept_->isChecked() || refuse_->isChecked());
  };
  connect(accept_, &QCheckBox::toggled, this, [=, this] { ticked(accept_, refuse_); });
  connect(refuse_, &QCheckBox::toggled, this, [=, this] { ticked(refuse_, accept_); });
  connect(continue_, &QPushButton::clicked, this, [this] {
    // At first start, continuing with the refusal ticked gives Refused; in every other situation,
    // or with the acceptance ticked, it gives Continue.
    finish(situation_ == NoticeSituation::FirstStart && !accept_->isChecked() ? Outcome::Refused : Outcome::Continue);
  });
  connect(cancel_, &QPushButton::clicked, this, [this] { finish(Outcome::Cancelled); });
  connect(toggle_, &QPushButton::clicked, this, [this] {
    if (page_ == 2) {
      show_info_page();
    } else {
      show_notice_page();
    }
  });
  show_notice_page();
}

void NoticeDialog::finish(Outcome outcome) {
  outcome_ = outcome;
  finished_ = true;
  // Only Continue accepts the dialog; callers tell the other outcomes apart by outcome_.
  done(outcome == Outcome::Continue ? QDialog::Accepted : QDialog::Rejected);
}

void NoticeDialog::ask_exit() {
  // Without the exit_program hook, or when it returns false, the dialog stays open.
  if (exit_program && exit_program()) finish(Outcome::Ended);
}

void NoticeDialog::reject() {
  // Escape closes the about box only; at start-up it does nothing.
  if (situation_ == NoticeSituation::About) finish(Outcome::Continue);
}

void NoticeDialog::closeEvent(QCloseEvent* event) {
  // The about box decides nothing: its close box is its OK. At start-up the
  // window manager's close (its close box, its Alt+F4) is the exit question.
  if (!finished_ && situation_ == NoticeSituation::About) finish(Outcome::Continue);
  // Once finished_ is set, a close goes through normally; before that, at start-up, it is refused
  // and the exit question is asked instead.
  if (finished_) {
    QDialog::closeEvent(event);
    return;
  }
  event->ignore();
  ask_exit();
}

void NoticeDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (QScreen* s = screen()) {
    const QRect area = s->availableGeometry();
    // On each show, the dialog is centred in its screen's available area.
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
}

void NoticeDialog::fill(const std::vector<PageLine>& lines) {
  // Every old line and spacer leaves the column; spacers have no widget, so their delete is of a
  // null pointer.
  while (QLayoutItem* item = lines_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const int h = fontMetrics().height();
  for (const PageLine& page_line : lines) {
    const NoticeLine& line = page_line.line;
    // space_before is a share of the font height, rounded: with a height of 15, one third gives 5.
    if (page_line.space_before > 0) lines_->addSpacing(static_cast<int>(h * page_line.space_before + 0.5));
    // An empty line keeps its height.
    auto* label = new QLabel(line.text.empty() ? QString(" ") : qs(line.text), this);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter);
    QFont font = label->font();
    font.setBold(line.bold);
    font.setItalic(line.italic);
    font.setUnderline(line.underline);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, to_qcolor(line.color));
    label->setPalette(palette);
    lines_->addWidget(label);
  }
}

void NoticeDialog::show_notice_page() {
  page_ = 2;
  std::vector<PageLine> lines;
  // The keys text_2_3 to text_2_31 give 29 lines.
  for (int n = 3; n <= 31; ++n) {
    NoticeLine line = texts_ ? parse_notice_line(texts_("form2", "text_2_" + std::to_string(n))) : NoticeLine{};
    // The two closing lines greet a returning user only.
    if ((n == 30 || n == 31) && situation_ != NoticeSituation::AcceptedBefore) line = NoticeLine{};
    lines.push_back({line, n == 3 || n == 5 || n == 26 ? 1.0 / 3.0 : 0.0});
  }
  fill(lines);
  toggle_->setText(texts_ ? qs(texts_("form2", "text_ab")) : QString());
  continue_->show();
  const bool boxes = situation_ == NoticeSituation::FirstStart;
  accept_->setVisible(boxes);
  refuse_->setVisible(boxes);
  cancel_->setVisible(situation_ == NoticeSituation::AcceptedBefore);
  if (situation_ == NoticeSituation::About) continue_->setText("&OK");
  // At first start, continue stays disabled until a box is ticked; the boxes keep their state
  // across page switches, so the state is the same on return.
  continue_->setEnabled(!boxes || accept_->isChecked() || refuse_->isChecked());
}

void NoticeDialog::show_info_page() {
  page_ = 1;
  // An empty line first, then lines 0 to 27; some lines get half a line of air above.
  std::vector<PageLine> lines;
  // The entries are a leading blank, the title with the library version, a blank, text_1_2 to
  // text_1_26, and a closing blank. The air indices 7 to 27 count from the title at index 0.
  lines.push_back({NoticeLine{}, 0.0});
  std::vector<std::string> texts;
  texts.push_back(program_title_ + " / DLL: " + library_version_);
  texts.emplace_back();
  for (int n = 2; n <= 26; ++n) texts.push_back(texts_ ? texts_("form2", "text_1_" + std::to_string(n)) : std::string());
  texts.emplace_back();
  for (std::size_t n = 0; n < texts.size(); ++n) {
    const bool air = n == 7 || n == 10 || n == 17 || n == 19 || n == 21 || n == 25 || n == 27;
    lines.push_back({NoticeLine{texts[n]}, air ? 0.5 : 0.0});
  }
  fill(lines);
  toggle_->setText(texts_ ? qs(texts_("form2", "text_auf")) : QString());
  // Only the toggle remains on the info page, so the user must go back to the notice page to
  // decide.
  continue_->hide();
  accept_->hide();
  refuse_->hide();
  cancel_->hide();
}

void NoticeDialog::keyPressEvent(QKeyEvent* event) {
  // Only Shift, Ctrl and Alt are compared, so other modifiers, such as the keypad flag, do not
  // stop a match.
  const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  // Alt+F4 is also caught here, so it always leads to the exit question, even in the about box.
  if (event->key() == Qt::Key_F4 && mods == Qt::AltModifier) {
    ask_exit();
    return;
  }
  if (mods == (Qt::ControlModifier | Qt::AltModifier) && event->key() == Qt::Key_V) {
    key_line_->setText(QString::fromStdString(version_text));
    return;
  }
  if (mods == (Qt::ControlModifier | Qt::AltModifier) && event->key() == Qt::Key_E) {
    // The hook returns the new tip-editing state; without the hook, the line shows 0.
    const bool on = toggle_tip_edit && toggle_tip_edit();
    key_line_->setText(on ? "TIPEDIT -1" : "TIPEDIT 0");
    return;
  }
  // Every other key, Escape included, goes to QDialog, which turns Escape into reject.
  QDialog::keyPressEvent(event);
}

}  // namespace dravenhol
