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

}  // namespace dravenhol::test
