/*
 * Builds the text of the results window's table view and fills the matching export table. A shared
 * header block and fixed-width number fields serve the shot-course, load and powder tables.
 * build_table_view_text chooses among them by view mode, testing the load table first. The
 * shot-course builder writes one row per course point in metric or imperial units and keeps a
 * running character count, cutting the text with an overflow line once the count passes the box
 * limit.
 */
#include "results/course_table.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/language.h"
#include "base/text_file.h"
#include "base/window_texts.h"
#include "engine/engine_state.h"
#include "engine/export_table.h"
#include "results/charge_table.h"
#include "results/powder_table_text.h"

namespace dravenhol {
namespace {

constexpr std::size_t kHeaderLabelWidth = 19;

// Labels come from the language file and may hold any character, so they are
// padded and cut by characters, not bytes, to keep every ": " in column 20.
std::string header_label(std::string_view label) {
  // A 25-character label is cut to 19 characters, and a 10-character one is padded with 9 blanks.
  std::string out(utf8_prefix(label, kHeaderLabelWidth));
  const std::size_t length = utf8_length(out);
  if (length < kHeaderLabelWidth) out.append(kHeaderLabelWidth - length, ' ');
  return out;
}

void header_line(std::string& out, std::string_view label, std::string_view value, std::string_view line_break) {
  out += header_label(label);
  out += ": ";
  out += value;
  out += line_break;
}

constexpr std::string_view kImperialHeads = "   NR.:   x(in.)     Z(%)    v(fps)   p(psi)";
constexpr std::string_view kMetricHeads = "   NR.:   x(mm)      Z(%)    v(m/s)   p(";
constexpr std::string_view kTimeHead = "    t (ms)";
// What the table box is made to hold; a longer table ends in the overflow line.
constexpr std::size_t kTableTextLimit = 32000;
constexpr std::string_view kOverflowLine = "Too much text - Window overflow";

std::size_t character_count(std::string_view utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8) {
    // Every byte that is not a UTF-8 continuation byte (10xxxxxx) starts a character, so "cm³"
    // counts 3 characters in 4 bytes.
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

}  // namespace

CartridgeWindowReadout cartridge_window_readout(const CurrentLoad& load, const EngineConstants& constants,
                                                std::string_view capacity_label) {
  CartridgeWindowReadout r;
  r.capacity_label = std::string(capacity_label);
  // With a zero water density the cm³ text stays empty, and the header then prints nothing between
  // "= " and " cm³".
  if (constants.water_density != 0.0) {
    r.capacity_cm3_text =
        format_number(load.effective_case_capacity_grains / constants.water_density / kGrainsPerGram, "#0.000");
  }
  r.moly_coated = load.moly_coated;
  return r;
}

std::string build_result_header_text(int variant, const CurrentLoad& load, const CartridgeWindowReadout& cartridge,
                                     const LanguageTexts& texts, std::string_view line_break) {
  std::string out;
  header_line(out, texts.cartridge_label_text, load.cartridge_name, line_break);
  std::string bullet = load.bullet_name;
  if (cartridge.moly_coated) bullet += ", " + texts.moly_coated_text;
  header_line(out, texts.bullet_label_text, bullet, line_break);
  header_line(out, cartridge.capacity_label,
              format_number(load.effective_case_capacity_grains, "#0.000") + " grain H2O = " +
                  cartridge.capacity_cm3_text + " cm³",
              line_break);
  header_line(out, texts.oal_label_text,
              format_number(load.cartridge_length_in, "0.000") + " inch = " +
                  format_number(load.cartridge_length_in * kMmPerInch, "0.00") + " mm",
              line_break);
  header_line(out, texts.barrel_length_label_text,
              format_number(load.barrel_length_in, "0.0") + " inch = " +
                  format_number(load.barrel_length_in * kMmPerInch, "0.0") + " mm",
              line_break);
  // The powder table's header stops after the barrel length, the load table's after the powder,
  // and every other variant also gets the charge line.
  if (variant == kHeaderPowderTable) return out;
  header_line(out, texts.powder_label_text, load.powder_name, line_break);
  if (variant == kHeaderLoadTable) return out;
  header_line(out, texts.charge_label_text,
              format_number(load.charge_mass_grains, "0.0") + " grains = " +
                  format_number(load.charge_mass_grains / kGrainsPerGram, "0.00") + " grams",
              line_break);
  return out;
}

std::string fixed_field(std::string_view text, int width) {
  const std::size_t n = static_cast<std::size_t>(std::max(width, 0));
  // A text at least as wide as the field keeps its rightmost characters, so "123456" in width 4
  // gives "3456"; a shorter text is right-aligned with blanks. Widths count bytes, and a negative
  // width gives an empty field.
  if (text.size() >= n) return std::string(text.substr(text.size() - n));
  return std::string(n - text.size(), ' ') + std::string(text);
}

std::string table_number(double value, std::string_view mask, char decimal_separator) {
  std::string out = format_number(value, mask);
  // Every '.' in the formatted text is swapped for the separator, not only the decimal point.
  if (decimal_separator != '.') std::replace(out.begin(), out.end(), '.', decimal_separator);
  return out;
}

TextViewFrame open_text_view(const ViewSettings& view, bool diagram_visible, std::string_view program_title,
                             std::string_view caption_text) {
  TextViewFrame f;
  f.f7_option_visible = diagram_visible;
  // The F7 option follows the caller's diagram flag, while the newpic item follows the view
  // setting.
  f.newpic_visible = view.optional_diagram_shown;
  f.caption = join_title(program_title, caption_text);
  return f;
}

TextTableView build_bore_course_text(const EngineState& engine, const CartridgeWindowReadout& cartridge,
                                      const LanguageTexts& texts, ExportTable& export_table, char decimal_separator,
                                      bool diagram_visible) {
  TextTableView view;
  view.frame = open_text_view(engine.view, diagram_visible, engine.program_title, texts.bore_course_caption_text);

  const std::string_view br = engine.line_break;
  const bool imperial = engine.units.table_imperial_units;
  const bool time_column = course_has_time_column(engine.load.step_resolution);
  std::string& out = view.text;

  out = build_result_header_text(kHeaderShotCourse, engine.load, cartridge, texts, br);
  out += br;
  out += texts.bore_course_heading_text;
  out += br;
  if (imperial) {
    out += kImperialHeads;
  } else {
    out += kMetricHeads;
    out += engine.units.pressure_unit_name;
    out += ")";
  }
  if (time_column) out += kTimeHead;
  out += br;
  out += br;

  set_course_export_heads(export_table, imperial, engine.units.pressure_unit_name, time_column);

  const ShotCourse& c = engine.course;
  const int last = last_course_point(c);
  const char sep = decimal_separator;
  // The count starts with the header, so the limit covers the whole text, not just the rows.
  std::size_t characters = character_count(out);
  for (int i = 0; i <= last; ++i) {
    const std::size_t row_start = out.size();
    out += fixed_field(table_number(i, "0", sep), 6);
    // Hundredths of a percent cut, not rounded: the table never shows a
    // fraction burnt that the charge has not reached.
    const double burnt_percent = std::floor(c.burnt_fraction[i] * 10000.0) / 100.0;
    if (imperial) {
      out += fixed_field(table_number(c.travel_m[i] * kFeetPerMetre * kInchesPerFoot, "0.00000", sep), 11);
      out += fixed_field(table_number(burnt_percent, "0.00", sep), 8);
      out += fixed_field(table_number(c.velocity_mps[i] * kFeetPerMetre, "0.0", sep), 9);
      out += fixed_field(table_number(c.pressure_pa[i] / kPaPerPsi, "0", sep), 10);
    } else {
      out += fixed_field(table_number(c.travel_m[i] * 1000.0, "0.000", sep), 11);
      out += fixed_field(table_number(burnt_percent, "0.00", sep), 8);
      out += fixed_field(table_number(c.velocity_mps[i], "0.0", sep), 9);
      // The pressure factor is per MPa, so the Pa values are divided by 1e6 before it is applied.
      out += fixed_field(table_number(c.pressure_pa[i] * engine.units.pressure_unit_factor / 1e6, "0.0", sep), 10);
    }
    // Times count back from the muzzle (0 there); an exact 0 before it marks
    // a point without a time.
    if (time_column && (c.time_s[i] != 0.0 || i == last)) {
      // Times are shown relative to point 0: with time_s[0] = -0.0012 and time_s[i] = -0.0005, the
      // cell reads 0.7000.
      out += fixed_field(table_number((c.time_s[i] - c.time_s[0]) * 1000.0, "0.0000", sep), 10);
    }
    out += br;
    // Only the new row's characters are added, so the text is never recounted from its start.
    characters += character_count(std::string_view(out).substr(row_start));
    // The limit is checked after a whole row, so no row is cut in the middle; an overflowing table
    // ends with the overflow line and no " Muzzle" trailer.
    if (characters > kTableTextLimit) {
      out += br;
      out += kOverflowLine;
      return view;
    }
  }
  out += " Muzzle";
  return view;
}

TextTableView build_table_view_text(const EngineState& engine, const CartridgeWindowReadout& cartridge,
                                    const LanguageTexts& texts, ExportTable& export_table, char decimal_separator) {
  // The load-table mode wins over the powder-table mode, and all three builders get a hidden
  // diagram flag.
  if (engine.view.load_table_mode) {
    return build_charge_table_text(engine, cartridge, texts, export_table, decimal_separator);
  }
  if (engine.view.powder_table_mode > 0) {
    return build_powder_table_text(engine, cartridge, texts, export_table, decimal_separator);
  }
  return build_bore_course_text(engine, cartridge, texts, export_table, decimal_separator);
}

}  // namespace dravenhol
