#include "shell/window_texts_widget.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QLabel>

#include "base/window_texts.h"
#include "program/program_state.h"
#include "shell/notifier_widget.h"

namespace dravenhol {

void show_window_texts(QWidget& window, std::string_view window_name, ProgramState& state) {
  const WindowTexts texts = read_window_texts(window_name, state.texts, state.engine.program_title);
  if (texts.sets_caption) window.setWindowTitle(qs(texts.caption));
  for (const auto& [id, text] : texts.controls) {
    QString name = qs(id);
    name.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    QWidget* w = window.findChild<QWidget*>(name);
    if (auto* label = qobject_cast<QLabel*>(w)) {
      label->setText(qs(text));
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      button->setText(qs(text));
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
      group->setTitle(qs(text));
    } else if (auto* note = qobject_cast<QPlainTextEdit*>(w)) {
      note->setPlainText(qs(text));
    }
  }
}

}  // namespace dravenhol
