// Text measured as a fixed-pitch font would: exact sizes for layout tests.
#pragma once

#include <string_view>

#include "results/diagram_layout.h"

namespace dravenhol::test {

// Half the font size per character, lines of 1.2 sizes.
inline TextMeasure fixed_pitch() {
  TextMeasure m;
  m.width = [](std::string_view text, double px, bool) { return 0.5 * px * static_cast<double>(text.size()); };
  m.height = [](double px) { return 1.2 * px; };
  return m;
}

}  // namespace dravenhol::test
