// Answers every message box like a user, with the button set in `answer`
// (OK where the box has no such button), and keeps the texts and the buttons'
// captions in order.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <string>
#include <vector>

namespace dravenhol::test {

class MessageBoxAnswer {
 public:
  explicit MessageBoxAnswer(QMessageBox::StandardButton answer) : answer(answer) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      texts.push_back(box->text().toStdString());
      std::vector<std::string> captions;
      for (QAbstractButton* b : box->buttons()) captions.push_back(b->text().toStdString());
      buttons.push_back(captions);
      QAbstractButton* button = box->button(this->answer);
      if (!button) button = box->button(QMessageBox::Ok);
      button->click();
    });
    timer_.start();
  }
  QMessageBox::StandardButton answer;
  std::vector<std::string> texts;
  std::vector<std::vector<std::string>> buttons;  // as the box orders them

 private:
  QTimer timer_;
};

}  // namespace dravenhol::test
