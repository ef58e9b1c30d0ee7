/*
 * Shows a modal input box and turns the way it was left into an InputBoxAnswer. The constructor
 * sets the answer code to the mode, builds the prompt, the text and the buttons, sizes the text by
 * mode and centres the box. Every way out goes through accept, and only the stop button changes
 * the code. answer is read after exec: it holds the typed text, or the default text when printing
 * was stopped.
 */
#include "widgets/input_box_dialog.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "program/window_placement.h"
#include "widgets/fixed_dialog_widget.h"

namespace dravenhol {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Converts twips to pixels, rounding to the nearest pixel by adding 0.5 before truncating.
int px(double twips) { return static_cast<int>(twips / kTwipsPerPixel + 0.5); }

}  // namespace

InputBoxDialog::InputBoxDialog(const std::string& prompt, const std::string& title, const std::string& default_text,
                               int mode, const std::string& stop_caption, double tip_width_twips, const QFont& font,
                               QWidget* parent)
    : QDialog(parent), default_text_(default_text), code_(mode) {
  setObjectName("FormGetInput");
  setWindowTitle(qs(title));
  setFont(font);
  make_fixed_dialog(*this);
  // The two line modes take Enter as OK; the other modes let Enter break lines.
  one_line_ = mode == kInputBoxLine || mode == kInputBoxLineWithStop;

  prompt_ = new QLabel(qs(prompt), this);
  prompt_->setObjectName("Label1");
  prompt_->setTextFormat(Qt::PlainText);
  prompt_->setWordWrap(true);
  text_ = new QPlainTextEdit(this);
  text_->setObjectName("Text1");
  text_->setPlainText(qs(default_text));
  text_->setTabChangesFocus(true);
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->installEventFilter(this);
  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  ok_->setObjectName("Command1");
  stop_ = new QPushButton(qs(stop_caption), this);
  stop_->setObjectName("btn_stop");
  // The stop button is created in every mode but shown only in the line mode with stop.
  stop_->setVisible(mode == kInputBoxLineWithStop);
  ok_->setAutoDefault(false);
  stop_->setAutoDefault(false);
  // No button takes Enter through focus; in the line modes OK is the default button.
  ok_->setDefault(one_line_);

  // The line modes use a fixed width; the large mode is 5% wider than the given tip width.
  const int text_width = one_line_ ? px(7356) : px(tip_width_twips * 1.05);
  // A line box is never lower than the font's height plus 10 pixels.
  const int text_height = one_line_ ? std::max(px(348), text_->fontMetrics().height() + 10) : px(3287);
  text_->setFixedSize(text_width, text_height);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(stop_);
  buttons->addWidget(ok_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(7, 5, 7, 5);
  layout->setSpacing(4);
  layout->addWidget(prompt_);
  layout->addWidget(text_);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(stop_, &QPushButton::clicked, this, [this] {
    code_ = kInputBoxStopPrinting;
    accept();
  });

  adjustSize();
  if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    // Centred on the whole screen, panels included.
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
  text_->setFocus();
  // The default text is selected, so typing replaces it.
  text_->selectAll();
}

InputBoxAnswer InputBoxDialog::answer() const {
  // Stopping gives back the offered text, whatever was typed.
  if (code_ == kInputBoxStopPrinting) return {default_text_, code_};
  return {text_->toPlainText().toStdString(), code_};
}

bool InputBoxDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == text_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // The brackets would break the settings file's sections.
    if (key->text() == "[" || key->text() == "]") return true;
    // In the line modes, Enter and keypad Enter accept instead of adding a line.
    if (one_line_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
      accept();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void InputBoxDialog::keyPressEvent(QKeyEvent* event) {
  // Escape presses OK: the typed text is taken.
  if (event->key() == Qt::Key_Escape) {
    accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void InputBoxDialog::closeEvent(QCloseEvent* event) {
  // Alt+F4 leaves the box as OK does.
  event->ignore();
  accept();
}

InputBoxAnswer show_input_box(QWidget* parent, const std::string& prompt, const std::string& title,
                              const std::string& default_text, int mode, const std::string& stop_caption,
                              double tip_width_twips, const QFont& font) {
  InputBoxDialog box(prompt, title, default_text, mode, stop_caption, tip_width_twips, font, parent);
  // The box lives on the stack, so its answer is read after exec and before it is destroyed.
  box.exec();
  return box.answer();
}

}  // namespace dravenhol
