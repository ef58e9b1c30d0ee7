/*
 * Reads the named window's texts from the program's language texts, with the program title, and
 * puts them onto the window's controls.
 */
#include "shell/window_texts_widget.h"

#include "base/window_texts.h"
#include "program/program_state.h"
#include "widgets/window_texts_widget.h"

namespace dravenhol {

void show_window_texts(QWidget& window, std::string_view window_name, ProgramState& state) {
  apply_window_texts(window, read_window_texts(window_name, state.texts, state.engine.program_title));
}

}  // namespace dravenhol
