// A window's texts from its section of the language file, put on its
// controls by their object names: labels and buttons get their caption,
// frames their title, plain-text notes their text, the window its caption when
// the section sets one.
#pragma once

class QWidget;

namespace dravenhol {

struct WindowTexts;

// An element of a control array, "Optkon(1)", goes to the widget "Optkon1".
void apply_window_texts(QWidget& window, const WindowTexts& texts);

}  // namespace dravenhol
