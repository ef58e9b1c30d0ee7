/*
 * Reads a window's section of texts and puts each text on the child control whose object name
 * matches its key, as a label's or button's text, a group box's title or a plain-text note's text.
 */
#include "widgets/window_texts_widget.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>

#include "base/window_texts.h"
#include "program/program_state.h"
#include "widgets/notifier_widget.h"

namespace dravenhol {

void apply_window_texts(QWidget& window, const WindowTexts& texts) {
  if (texts.sets_caption) window.setWindowTitle(qs(texts.caption));
  for (const auto& [control, text] : texts.controls) {
    QString name = qs(control);
    // Both parentheses are dropped wherever they stand, so "Optkon(1)" finds "Optkon1".
    name.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    QWidget* w = window.findChild<QWidget*>(name);
    // A key with no matching child, or a child of another kind, leaves nothing changed: each cast
    // of null or a mismatch fails.
    if (auto* l = qobject_cast<QLabel*>(w)) {
      l->setText(qs(text));
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      button->setText(qs(text));
    } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
      frame->setTitle(qs(text));
    } else if (auto* note = qobject_cast<QPlainTextEdit*>(w)) {
      note->setPlainText(qs(text));
    }
  }
}

void show_window_texts(QWidget& window, std::string_view window_name, ProgramState& state) {
  apply_window_texts(window, read_window_texts(window_name, state.texts, state.engine.program_title));
}

}  // namespace dravenhol
