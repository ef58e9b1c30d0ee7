// The one-line title of the current load that diagrams, tables and print-outs
// carry: cartridge, bullet, charge, powder and overall length.
#pragma once

#include <string>
#include <string_view>

namespace dravenhol {

struct CurrentLoad;

struct LoadTitle {
  std::string head;    // load_title_head: cartridge " - " bullet
  std::string legend;  // element 0 of the diagram legend texts
};

// Charge and overall length in grains and inches when the tables show
// imperial units, else in grams and millimetres. title_oal_text is the
// language file's text before the overall length.
LoadTitle build_load_title_line(const CurrentLoad& load, bool table_imperial_units, std::string_view title_oal_text);

}  // namespace dravenhol
