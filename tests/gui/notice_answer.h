// Answers the notice dialog like a user: ticks a box (when there are boxes)
// and continues. A test may look at the dialog first.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <functional>

namespace dravenhol::test {

class NoticeAnswer {
 public:
  explicit NoticeAnswer(const char* box, std::function<void(QWidget&)> look = {}) : box_(box), look_(std::move(look)) {
    timer_.setInterval(30);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal->objectName() != "Form2") return;
      ++seen;
      if (look_) look_(*modal);
      if (auto* tick = modal->findChild<QAbstractButton*>(box_); tick && tick->isVisible()) tick->click();
      if (auto* go = modal->findChild<QAbstractButton*>("weiter")) go->click();
    });
    timer_.start();
  }
  int seen = 0;

 private:
  const char* box_;
  std::function<void(QWidget&)> look_;
  QTimer timer_;
};

// Closes every modal dialog of the object name `dialog` with its button
// `button`, counting them.
class ModalClick {
 public:
  ModalClick(const char* dialog, const char* button) : dialog_(dialog), button_(button) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal->objectName() != dialog_) return;
      ++seen;
      if (auto* close = modal->findChild<QAbstractButton*>(button_)) close->click();
    });
    timer_.start();
  }
  int seen = 0;

 private:
  const char* dialog_;
  const char* button_;
  QTimer timer_;
};

}  // namespace dravenhol::test
