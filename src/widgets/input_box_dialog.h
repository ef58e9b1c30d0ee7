// The program's own modal input box: a prompt, a text and an OK button that
// Escape and the window's close also press (the box is always left by
// accepting), and in the print prompts a second button that stops the
// print-out and gives back the text offered. Each call starts from a fresh box.
#pragma once

#include <QDialog>
#include <QFont>

#include "base/input_box.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace dravenhol {

class InputBoxDialog : public QDialog {
  Q_OBJECT
 public:
  // stop_caption: the cancel-printing button's caption (message 83);
  // tip_width_twips sizes the large mode.
  InputBoxDialog(const std::string& prompt, const std::string& title, const std::string& default_text, int mode,
                 const std::string& stop_caption, double tip_width_twips, const QFont& font,
                 QWidget* parent = nullptr);

  // What the box gives back once it was left.
  InputBoxAnswer answer() const;

  QPlainTextEdit* text_box() const { return text_; }
  QPushButton* ok_button() const { return ok_; }
  QPushButton* stop_button() const { return stop_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  std::string default_text_;
  int code_ = 0;
  bool one_line_ = true;
  QLabel* prompt_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* stop_ = nullptr;
};

// Shows the box modally and returns the answer.
InputBoxAnswer show_input_box(QWidget* parent, const std::string& prompt, const std::string& title,
                              const std::string& default_text, int mode, const std::string& stop_caption,
                              double tip_width_twips, const QFont& font);

}  // namespace dravenhol
