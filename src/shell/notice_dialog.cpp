#include "shell/notice_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/notifier_widget.h"
#include "ui/format.h"
#include "ui/paths.h"
#include "ui/text_helpers.h"

namespace dravenhol {
namespace {

// A truth value: a non-zero number or the word True; anything else leaves the attribute.
void read_truth(const std::string& field, bool& target) {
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

unsigned read_color(const std::string& field) {
  const std::string t(ltrim_view(field));
  if (t.size() > 2 && (t[0] == '&') && (t[1] == 'H' || t[1] == 'h')) {
    std::size_t end = 2;
    while (end < t.size() && std::isxdigit(static_cast<unsigned char>(t[end]))) ++end;
    if (end == 2) return 0;
    return static_cast<unsigned>(std::stoul(t.substr(2, end - 2), nullptr, 16));
  }
  const double value = read_leading_number(t);
  return value > 0 ? static_cast<unsigned>(round_half_even(value)) : 0u;
}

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

NoticeDialog::NoticeDialog(NoticeSituation situation, TextSource texts, std::string program_title,
                           std::string library_version, QWidget* parent)
    : QDialog(parent),
      situation_(situation),
      texts_(std::move(texts)),
      program_title_(std::move(program_title)),
      library_version_(std::move(library_version)) {
  setObjectName("Form2");
  setModal(true);
  const auto text = [this](const char* key) { return texts_ ? qs(texts_("form2", key)) : QString(); };
  setWindowTitle(qs(program_title_) + text("form2"));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 18, 24, 14);
  lines_ = new QVBoxLayout;
  lines_->setSpacing(2);
  column->addLayout(lines_);
  key_line_ = new QLabel(this);
  key_line_->setTextFormat(Qt::PlainText);
  column->addWidget(key_line_);
  column->addSpacing(12);

  auto* boxes = new QHBoxLayout;
  refuse_ = new QCheckBox(text("Check2"), this);
  refuse_->setObjectName("Check2");
  accept_ = new QCheckBox(text("accept"), this);
  accept_->setObjectName("acceptiert");
  boxes->addWidget(refuse_, 1);
  boxes->addWidget(accept_, 1);
  column->addLayout(boxes);

  auto* buttons = new QHBoxLayout;
  continue_ = new QPushButton(text("weiter"), this);
  continue_->setObjectName("weiter");
  toggle_ = new QPushButton(text("wechsel"), this);
  toggle_->setObjectName("wechsel");
  cancel_ = new QPushButton(text("schluss"), this);
  cancel_->setObjectName("schluss");
  buttons->addStretch(1);
  buttons->addWidget(continue_);
  buttons->addWidget(cancel_);
  buttons->addWidget(toggle_);
  buttons->addStretch(1);
  column->addLayout(buttons);

  // The two boxes exclude each other; continuing needs one of them.
  const auto ticked = [this](QCheckBox* clicked, QCheckBox* other) {
    if (clicked->isChecked()) other->setChecked(false);
    continue_->setEnabled(clicked->isChecked());
  };
  connect(accept_, &QCheckBox::clicked, this, [=, this] { ticked(accept_, refuse_); });
  connect(refuse_, &QCheckBox::clicked, this, [=, this] { ticked(refuse_, accept_); });
  connect(continue_, &QPushButton::clicked, this, [this] {
    if (situation_ == NoticeSituation::FirstStart && !accept_->isChecked()) {
      outcome_ = Outcome::Refused;
      reject();
      return;
    }
    outcome_ = Outcome::Continue;
    accept();
  });
  connect(cancel_, &QPushButton::clicked, this, [this] {
    outcome_ = Outcome::Cancelled;
    reject();
  });
  connect(toggle_, &QPushButton::clicked, this, [this] {
    if (page_ == 2) {
      show_info_page();
    } else {
      show_notice_page();
    }
  });
  show_notice_page();
}

void NoticeDialog::fill(const std::vector<NoticeLine>& lines) {
  while (QLayoutItem* item = lines_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  for (const NoticeLine& line : lines) {
    auto* label = new QLabel(qs(line.text), this);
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
  std::vector<NoticeLine> lines;
  for (int n = 3; n <= 31; ++n) {
    NoticeLine line = texts_ ? parse_notice_line(texts_("form2", "text_2_" + std::to_string(n))) : NoticeLine{};
    // The two closing lines greet a returning user only.
    if ((n == 30 || n == 31) && situation_ != NoticeSituation::AcceptedBefore) line = NoticeLine{};
    lines.push_back(line);
  }
  fill(lines);
  toggle_->setText(texts_ ? qs(texts_("form2", "text_ab")) : QString());
  continue_->show();
  const bool boxes = situation_ == NoticeSituation::FirstStart;
  accept_->setVisible(boxes);
  refuse_->setVisible(boxes);
  cancel_->setVisible(situation_ == NoticeSituation::AcceptedBefore);
  if (situation_ == NoticeSituation::About) continue_->setText("&OK");
  continue_->setEnabled(!boxes || accept_->isChecked() || refuse_->isChecked());
}

void NoticeDialog::show_info_page() {
  page_ = 1;
  std::vector<NoticeLine> lines;
  lines.push_back(NoticeLine{program_title_ + " / DLL: " + library_version_});
  lines.push_back(NoticeLine{});
  for (int n = 2; n <= 26; ++n) {
    lines.push_back(NoticeLine{texts_ ? texts_("form2", "text_1_" + std::to_string(n)) : std::string()});
  }
  fill(lines);
  toggle_->setText(texts_ ? qs(texts_("form2", "text_auf")) : QString());
  continue_->hide();
  accept_->hide();
  refuse_->hide();
  cancel_->hide();
}

void NoticeDialog::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (event->key() == Qt::Key_F4 && mods == Qt::AltModifier) {
    if (exit_program) exit_program();
    return;
  }
  if (mods == (Qt::ControlModifier | Qt::AltModifier) && event->key() == Qt::Key_V) {
    key_line_->setText(QString::fromStdString(version_text));
    return;
  }
  if (mods == (Qt::ControlModifier | Qt::AltModifier) && event->key() == Qt::Key_E) {
    const bool on = toggle_tip_edit && toggle_tip_edit();
    key_line_->setText(on ? "TIPEDIT -1" : "TIPEDIT 0");
    return;
  }
  // Escape would close the dialog without a decision.
  if (event->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(event);
}

}  // namespace dravenhol
