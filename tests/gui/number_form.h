// Whether the numbers a window shows are in the one form every box uses:
// a 0 before the point of a value under 1, no whole part padded with zeros.
#pragma once

#include <QLineEdit>
#include <QRegularExpression>
#include <QString>
#include <QWidget>

namespace dravenhol::test {

// Texts that hold no number ("", "?", a name) are not numbers to check.
inline bool looks_numeric(const QString& text) {
  static const QRegularExpression number(QStringLiteral(R"(^\s*-?[0-9.]+\s*$)"));
  return number.match(text).hasMatch();
}

inline bool in_number_form(const QString& text) {
  static const QRegularExpression form(QStringLiteral(R"(^-?(0|[1-9][0-9]*)(\.[0-9]+)?$)"));
  return form.match(text).hasMatch();
}

// The names and texts of the line edits under `window` that show a number in another form.
inline QStringList numbers_out_of_form(const QWidget& window) {
  QStringList out;
  for (const QLineEdit* e : window.findChildren<QLineEdit*>()) {
    if (looks_numeric(e->text()) && !in_number_form(e->text())) out << e->objectName() + "=\"" + e->text() + "\"";
  }
  return out;
}

}  // namespace dravenhol::test
