/*
 * Builds the load's one-line title from CurrentLoad. The head joins the cartridge and bullet
 * names, each cut to 27 characters and trimmed. The legend extends the head with the charge, the
 * powder name cut to 25 characters, the caller's overall-length text and the length, in imperial
 * or metric units.
 */
#include "components/load_title.h"

#include "base/format.h"
#include "base/text_file.h"
#include "base/text_helpers.h"
#include "engine/current_load.h"

namespace dravenhol {
namespace {

// A name as a fixed-width column would hold it: its first characters, trimmed.
std::string column(std::string_view name, std::size_t width) {
  return trim_blanks(utf8_prefix(name, width));
}

}  // namespace

LoadTitle build_load_title_line(const CurrentLoad& l, bool table_imperial_units, std::string_view title_oal_text) {
  LoadTitle title;
  title.head = column(l.cartridge_name, 27) + " - " + column(l.bullet_name, 27);
  std::string charge;
  std::string length;
  if (table_imperial_units) {
    charge = format_number(l.charge_mass_grains, "0.0") + " grs ";
    length = format_number(l.cartridge_length_in, "###0.000") + " in.";
  } else {
    // The stored charge is in grains, so dividing by kGrainsPerGram shows grams with two decimals.
    charge = format_number(l.charge_mass_grains / kGrainsPerGram, "0.00") + " g ";
    length = format_number(l.cartridge_length_in * kMmPerInch, "###0.0#") + " mm";
  }
  title.legend = title.head + " - " + charge + column(l.powder_name, 25) + std::string(title_oal_text) + length;
  return title;
}

}  // namespace dravenhol
