// A window's texts from the program's language file put onto its controls
// by the one rule of widgets/window_texts_widget (an array element
// "moa_dist(0)" is the widget "moa_dist0").
#pragma once

#include <string_view>

class QWidget;

namespace dravenhol {

struct ProgramState;

void show_window_texts(QWidget& window, std::string_view window_name, ProgramState& state);

}  // namespace dravenhol
