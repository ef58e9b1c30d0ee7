// Keys sent to a widget as the user would press them, for window tests.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>

namespace dravenhol::test {

inline void key(QWidget* target, int code, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
  QApplication::sendEvent(target, &release);
}

// Types the text over the box's whole content, key by key; an empty text
// deletes the content.
inline void type(QLineEdit* box, const QString& text) {
  box->setFocus();
  box->selectAll();
  if (text.isEmpty()) key(box, Qt::Key_Delete);
  for (QChar c : text) key(box, c.unicode(), QString(c));
}

}  // namespace dravenhol::test
