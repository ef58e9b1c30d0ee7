// A window's texts from its section of the language file put onto its
// controls: the caption, and the text of each label, button and frame found
// by its object name (an array element "moa_dist(0)" is the widget "moa_dist0").
#pragma once

#include <string_view>

class QWidget;

namespace dravenhol {

struct ProgramState;

void show_window_texts(QWidget& window, std::string_view window_name, ProgramState& state);

}  // namespace dravenhol
