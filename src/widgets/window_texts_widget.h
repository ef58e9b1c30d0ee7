// A window's texts from its section of the language file, put on its
// controls by their object names: labels and buttons get their caption,
// frames their title, plain-text notes their text, the window its caption when
// the section sets one.
#pragma once

#include <string_view>

class QWidget;

namespace dravenhol {

struct ProgramState;
struct WindowTexts;

// An element of a control array, "Optkon(1)", goes to the widget "Optkon1".
void apply_window_texts(QWidget& window, const WindowTexts& texts);

// The texts of the window's section in the program's current language file.
void show_window_texts(QWidget& window, std::string_view window_name, ProgramState& state);

}  // namespace dravenhol
