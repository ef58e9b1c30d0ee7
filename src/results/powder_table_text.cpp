/*
 * Builds the powder-table result view as plain text and fills the export table alongside it.
 * build_powder_table_text writes the result header, the search rule's criterion lines, the notes
 * and the column heads, then one fixed-width line per row. It records the line where the heads
 * start, the line where the rows start and each column's character span. criterion_lines,
 * column_lines and set_export_heads all branch on the same search mode, so the text columns and
 * the export columns agree. powder_table_reasons works out from the result counters why a table is
 * empty or has no usable row; its lines stand above the rows or end an empty table.
 */
#include "results/powder_table_text.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/format.h"
#include "base/language.h"
#include "base/text_file.h"
#include "engine/engine_state.h"
#include "engine/export_table.h"
#include "results/charge_table.h"

namespace dravenhol {
namespace {

// Characters given to the powder name; every later field starts at this column.
constexpr int kNameWidth = 35;
// Below this a row has no usable result.
constexpr double kMinimumVelocityMps = 0.2;
// MPa per psi, so dividing MPa by it gives psi: 300 MPa is about 43511 psi.
constexpr double kMpaPerPsi = kPaPerPsi * 1e-6;

// powder_sort_keys hands out these eleven name and number pairs in this order.
constexpr std::array<PowderSortKey, 11> kSortKeys = {{{"velocity", 1},
                                                     {"chrgwht", 2},
                                                     {"ldratio", 5},
                                                     {"ppress", 3},
                                                     {"ppname", 0},
                                                     {"burnrat", 9},
                                                     {"bartim", 6},
                                                     {"hvolsort", 10},
                                                     {"blensort", 11},
                                                     {"pburntsort", 4},
                                                     {"pmuzzsort", 12}}};

// A whole number as the criterion lines show it: a blank before a number
// that is not negative.
std::string whole_text(double value) { return plain_number_text(std::floor(value)); }

// The lines a text holds so far: the line the next character starts on.
int lines_in(const std::string& text, std::string_view line_break) {
  int n = 0;
  // An empty break would be found at every position without moving on, so it counts as no breaks.
  if (line_break.empty()) return n;
  for (std::size_t at = text.find(line_break); at != std::string::npos;
       at = text.find(line_break, at + line_break.size())) {
    ++n;
  }
  return n;
}

// A number as it stands, without the blank before it and with the regional separator.
std::string bare_number(double value, char separator) {
  // Example: a text of " .5" ends as "0,5" with a comma separator, and "-.5" ends as "-0,5".
  std::string out = plain_number_text(value);
  if (!out.empty() && out.front() == ' ') out.erase(0, 1);
  if (!out.empty() && out.front() == '.') out.insert(0, "0");
  if (out.size() > 1 && out[0] == '-' && out[1] == '.') out.insert(1, "0");
  for (char& c : out) {
    if (c == '.') c = separator;
  }
  return out;
}

// The name padded or cut to its field by characters, so that non-ASCII names
// keep the columns in line.
std::string name_field(std::string_view name) {
  // Cut to 35 characters first, then padded by the shortfall counted in characters, not bytes: a
  // 30-character name gets 5 blanks.
  std::string out(utf8_prefix(name, kNameWidth));
  const std::size_t length = utf8_length(out);
  if (length < static_cast<std::size_t>(kNameWidth)) out.append(static_cast<std::size_t>(kNameWidth) - length, ' ');
  return out;
}

// Writes the lines that state the search rule. p[1] heads every rule but 8, then each rule from 0
// to 8 adds its own targets.
void criterion_lines(std::string& out, const EngineState& engine, const LanguageTexts& texts, char sep) {
  const PowderTableSetup& setup = engine.powder_table;
  const auto& p = texts.powder_table_texts;
  const std::string_view br = engine.line_break;
  const int mode = setup.powder_table_search_mode;
  const double pressure = setup.target_peak_pressure_mpa;
  const double factor = setup.powder_table_low_pressure_factor;
  const WholeVelocityTarget velocity = whole_velocity_target(setup.target_muzzle_velocity_mps);
  const auto line = [&](const std::string& text) {
    out += text;
    out += br;
  };
  // Both units are floored: 300 MPa shows as 43511 psi followed by 300.
  const std::string target_pressure =
      whole_text(pressure / kMpaPerPsi) + texts.psi_to_mpa_text + whole_text(pressure);
  const std::string fps = table_number(velocity.fps, "0", sep);
  if (mode != 8) line(p[1]);
  if (mode == 0 || mode == 2) line(p[2] + target_pressure + " MPa");
  if (mode == 1) line(p[3] + whole_text(setup.powder_table_load_ratio_percent) + " %");
  if (mode == 7) line(p[4] + whole_text(setup.powder_table_case_fill_percent) + " %");
  if (mode == 2) line(texts.powder_table_both_limits_text + whole_text(setup.powder_table_load_ratio_percent) + " %");
  if (mode == 3) {
    line(p[5]);
    // 100.01: (1 - 0.9) x 100 computes to a little under 10.
    line(whole_text((1.0 - factor) * 100.01) + p[6] + whole_text(pressure * factor / kMpaPerPsi) +
         texts.psi_to_mpa_text + whole_text(pressure * factor) + " " + texts.mpa_unit_text + ".");
    line(p[7] + target_pressure + " " + texts.mpa_unit_text + ".");
  }
  if (mode == 4) line(p[8] + " " + fps + texts.fps_to_mps_text + whole_text(velocity.mps) + " m/s");
  if (mode == 5) {
    line(p[9] + " " + table_number(setup.target_barrel_time_s * 1000.0, "0.000", sep) +
         texts.powder_table_time_end_text);
  }
  if (mode == 6) {
    line(p[10] + " " + table_number(setup.target_rise_time_s * 1000.0, "0.000", sep) +
         texts.powder_table_time_end_text);
  }
  // Rule 8 aims at pressure and velocity together, so its third line names both targets.
  if (mode == 8) {
    line(p[11]);
    line(p[12]);
    line(p[13] + target_pressure + texts.powder_table_space_join_text + fps + " " + texts.fps_unit_text + " " +
         texts.powder_table_velocity_join_text + whole_text(velocity.mps) + " " + texts.mps_unit_text +
         texts.powder_table_line_end_text);
  }
}

// The targets of a search rule as the lines name them that say why a table
// has no usable row: the quantity and its value in the table's units.
struct TargetNames {
  std::string first;   // the target every powder's first run or search aims at
  std::string second;  // the reduced pressure (rule 3) or the velocity (rule 8); empty for the others
};

TargetNames target_names(const EngineState& engine, const LanguageTexts& texts, char sep) {
  const PowderTableSetup& setup = engine.powder_table;
  const bool imperial = engine.units.table_imperial_units;
  // A target of 10 MPa or less is run as the cartridge's permitted pressure.
  const double target = setup.target_peak_pressure_mpa > 10.0 ? setup.target_peak_pressure_mpa
                                                              : engine.load.max_permitted_pressure_mpa;
  const auto pressure = [&](double mpa) {
    return texts.message(1267) + " " +
           (imperial ? table_number(mpa / kMpaPerPsi, "0", sep) + " psi" : table_number(mpa, "0", sep) + " MPa");
  };
  const WholeVelocityTarget v = whole_velocity_target(setup.target_muzzle_velocity_mps);
  const std::string velocity =
      texts.message(1268) + " " +
      (imperial ? table_number(v.fps, "0", sep) + " fps" : table_number(v.mps, "0", sep) + " m/s");
  const auto time = [&](int message, double seconds) {
    return texts.message(message) + " " + table_number(seconds * 1000.0, "0.000", sep) + " ms";
  };
  const auto percent = [&](int message, double value) {
    return texts.message(message) + " " + table_number(value, "0", sep) + " %";
  };
  switch (setup.powder_table_search_mode) {
    case 1:
      return {percent(1271, setup.powder_table_load_ratio_percent), ""};
    case 2:
      return {percent(1271, setup.powder_table_load_ratio_percent) + texts.message(1274) + pressure(target), ""};
    case 3:
      // Rule 3's second target is the reduced pressure: 300 MPa x 0.9 gives 270 MPa.
      return {pressure(target), pressure(target * setup.powder_table_low_pressure_factor)};
    case 4:
      return {velocity, ""};
    case 5:
      return {time(1269, setup.target_barrel_time_s), ""};
    case 6:
      return {time(1270, setup.target_rise_time_s), ""};
    case 7:
      return {percent(1272, setup.powder_table_case_fill_percent), ""};
    case 8:
      return {pressure(target), velocity};
    // Rule 0, and any rule number outside 1 to 8, names the pressure target alone.
    default:
      return {pressure(target), ""};
  }
}

struct ColumnLines {
  std::string head;
  std::string_view units;
  std::string_view dashes;
};

// Rule 3 has its own fixed head and never a time column. Rule 8 adds case capacity and barrel
// length. The caller appends the time column's unit and dashes.
ColumnLines column_lines(int mode, bool imperial, bool time_column, const LanguageTexts& texts) {
  const auto& p = texts.powder_table_texts;
  if (mode == 3) {
    return {p[26],
            imperial ? "                                      %     Grains    Gramm    fps     %       psi      Grains    fps"
                     : "                                      %     Grains    Gramm    m/s     %       MPa      Gramm     m/s",
            "---------------------------------  ---------------------------------------    -------------------------"};
  }
  const std::string head = (mode == 8 ? p[27] : p[28]) + (time_column ? "  " + texts.barrel_time_column_head_text : "");
  if (mode == 8) {
    return {head,
            imperial ? "                                      %     Grains    Gramm   fps     %       psi     psi   gr.H2O    in.    "
                     : "                                      %     Grains    Gramm   m/s     %       MPa    MPa     ccm      mm     ",
            "---------------------------------  -----------------------------------------------------------------------"};
  }
  return {head,
          imperial ? "                                      %     Grains    Gramm   fps     %       psi     psi   "
                   : "                                      %     Grains    Gramm   m/s     %       MPa     MPa   ",
          "---------------------------------  ---------------------------------------------------------"};
}

// Head 0 is blank because export rows are filled from cell 1. Rule 3 gets six heads, rule 8 eleven
// and the other rules nine, which decides last_column.
void set_export_heads(ExportTable& table, int mode, bool imperial, const PowderTableSetup& setup) {
  table.export_title = std::string(kExportTitle);
  table.export_x_title.clear();
  table.export_y_title.clear();
  const double pressure = setup.target_peak_pressure_mpa;
  const double reduced = pressure * setup.powder_table_low_pressure_factor;
  const std::string type = imperial ? "Type" : "Typ";
  if (mode == 3) {
    // Each rule-3 charge head carries its pressure target, as in "1.mc(g)[300 MPa]".
    table.export_column_heads = {
        "",
        type,
        imperial ? "1.mc(gr)[" + whole_text(pressure / kMpaPerPsi) + " psi]" : "1.mc(g)[" + whole_text(pressure) + " MPa]",
        imperial ? "1.vel(fps)" : "1.vel(m/s)",
        imperial ? "2.mc(gr)[" + whole_text(reduced / kMpaPerPsi) + " psi]" : "2.mc(g)[" + whole_text(reduced) + " MPa]",
        imperial ? "2.vel(fps)" : "2.vel(m/s)"};
    return;
  }
  table.export_column_heads = {"",
                               type,
                               imperial ? "mc (gr)" : "mc (g)",
                               "fill (%)",
                               imperial ? "vel (fps)" : "vel (m/s)",
                               imperial ? "Pmax (psi)" : "Pmax (MPa)",
                               "Z (%)",
                               "t (ms)"};
  const std::string muzzle = imperial ? "Pmuz (psi)" : "Pmuz (MPa)";
  if (mode == 8) {
    table.export_column_heads.push_back(imperial ? "CCap (grH2O)" : "CCap (ccm)");
    table.export_column_heads.push_back(imperial ? "Blen (in.)" : "Blen (mm)");
  }
  // Muzzle pressure comes last, after rule 8's two extra columns, in the same order as the cells
  // written for each row.
  table.export_column_heads.push_back(muzzle);
}

}  // namespace

std::span<const PowderSortKey> powder_sort_keys() { return kSortKeys; }

// Column 1 holds the velocity; under rule 3 the second velocity in column 8 must also reach the
// minimum.
bool powder_row_has_result(const TableRow& row, int search_mode) {
  return cell_number(row, 1) >= kMinimumVelocityMps &&
         (search_mode != 3 || cell_number(row, 8) >= kMinimumVelocityMps);
}

std::vector<std::string> powder_table_reasons(const EngineState& engine, const LanguageTexts& texts,
                                              char decimal_separator) {
  const char sep = decimal_separator;
  const PowderTableSetup& setup = engine.powder_table;
  const PowderTable& results = engine.powder_results;
  const std::vector<TableRow>& rows = results.rows;
  const int mode = setup.powder_table_search_mode;
  // With no rows, one of four reasons is given: a view mode other than 2 gets charge-table text 6,
  // then come an empty file, an empty rate window, and finally the dropped powders.
  if (rows.empty()) {
    if (engine.view.powder_table_mode != 2) return {texts.charge_table_texts[6]};
    if (results.no_powder_in_file) return {texts.message(1310)};
    if (results.powders_in_window == 0) {
      // Which window held no powder, and where the file's powders lie.
      return {texts.powder_table_texts[29],
              texts.message(1263) + " " + table_number(setup.powder_table_ba_min, "0.00", sep) + " - " +
                  table_number(setup.powder_table_ba_max, "0.00", sep),
              texts.message(1264) + " " + table_number(setup.powder_file_ba_min, "0.00", sep) + " - " +
                  table_number(setup.powder_file_ba_max, "0.00", sep)};
    }
    // Every powder was computed and dropped for its fill.
    return {texts.message(1265) + " " + target_names(engine, texts, sep).first + "."};
  }
  // A refused powder's row reads like a failed run's: say why beside usable rows too.
  std::vector<std::string> reasons;
  // The count of refused powders is reported whether or not other rows are usable.
  if (results.refused_by_check > 0) {
    reasons.push_back(texts.message(1311) + " " + std::to_string(results.refused_by_check) + ".");
  }
  // One usable row is enough; rows that only lack a bulk density say so themselves.
  if (std::any_of(rows.begin(), rows.end(), [mode](const TableRow& row) { return powder_row_has_result(row, mode); })) {
    return reasons;
  }
  // Reached only when no row has a result; with no missed target counted, at most the refusal line
  // is returned.
  if (results.missed_first_target + results.missed_second_target > 0) {
    // Not one powder reached the target: say which, the second where only that was missed.
    const TargetNames targets = target_names(engine, texts, sep);
    // Example: rule 3 with only the second target missed names only the reduced pressure. Rule 4
    // has no second target, so its missed count names the first target.
    const bool first = results.missed_first_target > 0 || targets.second.empty();
    const bool second = results.missed_second_target > 0 && !targets.second.empty();
    std::string missed = first ? targets.first : "";
    // Message 1273 joins the two targets when both were missed.
    if (second) missed += (first ? texts.message(1273) : "") + targets.second;
    reasons.push_back(texts.message(1266) + " " + missed + ".");
  }
  return reasons;
}

TextTableView build_powder_table_text(const EngineState& engine, const CartridgeWindowReadout& cartridge,
                                      const LanguageTexts& texts, ExportTable& export_table, char decimal_separator,
                                      bool diagram_visible) {
  const auto& p = texts.powder_table_texts;
  TextTableView view;
  view.frame = open_text_view(engine.view, diagram_visible, engine.program_title, p[0]);

  const PowderTableSetup& setup = engine.powder_table;
  const std::string_view br = engine.line_break;
  const int mode = setup.powder_table_search_mode;
  const bool imperial = engine.units.table_imperial_units;
  // The two-charge rows are already full width without it.
  const bool time_column = mode != 3 && course_has_time_column(engine.load.step_resolution);
  // Depends only on the step resolution; it sets the exported time of rules other than 3 to 0.
  const bool coarse = !course_has_time_column(engine.load.step_resolution);
  const char sep = decimal_separator;
  std::string& out = view.text;

  out = build_result_header_text(kHeaderPowderTable, engine.load, cartridge, texts, br);
  out += br;
  criterion_lines(out, engine, texts, sep);
  // Rule 8 shows notes 15 to 17, the other rules notes 18 to 23.
  const int first_note = mode == 8 ? 15 : 18;
  const int last_note = mode == 8 ? 17 : 23;
  for (int k = first_note; k <= last_note; ++k) {
    out += p[static_cast<std::size_t>(k)];
    out += br;
  }
  out += br;
  const int dropped = engine.powder_results.powder_table_dropped;
  // Shown only when powders were dropped: the count, p[24], the minimum loading ratio as a bare
  // number with the regional separator, then p[25].
  if (dropped > 0) {
    out += std::to_string(dropped) + " " + p[24] + " " +
           bare_number(setup.powder_table_min_load_ratio_percent, sep) + p[25];
    out += br;
  }
  const ColumnLines columns = column_lines(mode, imperial, time_column, texts);
  // Taken before the head is appended, so it is the head's own line index, counting from 0.
  view.head_line = lines_in(out, br);
  out += columns.head;
  out += br;
  out += columns.units;
  if (time_column) out += " ms";
  out += br;
  out += columns.dashes;
  if (time_column) out += "--------";
  out += br;

  set_export_heads(export_table, mode, imperial, setup);
  // The last exported column index: 5 for rule 3, 10 for rule 8, and 8 otherwise.
  const int last_column = static_cast<int>(export_table.export_column_heads.size()) - 1;
  export_table.reset_data(1, last_column);

  const std::vector<TableRow>& rows = engine.powder_results.rows;
  // The reasons stand above the rows, which may run far below the view; the
  // last line of an empty table ends the text.
  std::string reason_lines;
  for (const std::string& reason : powder_table_reasons(engine, texts, sep)) {
    if (!reason_lines.empty()) reason_lines += br;
    reason_lines += " " + reason;
  }
  // With rows, the reasons stand before them and end with a break; with none, they are added at
  // the very end without one.
  if (!rows.empty() && !reason_lines.empty()) out += reason_lines + std::string(br);
  // Every row after this, a failed one too, takes exactly one line.
  view.first_row_line = lines_in(out, br);
  view.row_count = static_cast<int>(rows.size());
  // Spans are indexed by result column, not by display order; each row writes them again with the
  // same widths.
  view.column_spans.assign(kPowderTableColumns, TextSpan{});
  if (rows.empty()) {
    out += reason_lines;
    return view;
  }

  const double water_density = engine.constants.water_density;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TableRow& row = rows[i];
    const auto c = [&row](int column) { return cell_number(row, column); };
    // Every field after the name is as wide on every row: the spans of the columns.
    int at = kNameWidth;
    const auto field = [&](int column, const std::string& text) {
      // Each span runs in bytes from where the field starts to where it ends.
      view.column_spans[static_cast<std::size_t>(column)] = {at, at + static_cast<int>(text.size())};
      at += static_cast<int>(text.size());
      out += text;
    };
    view.column_spans[0] = {0, kNameWidth};
    out += name_field(cell_text(row, 0));
    field(5, c(5) > 0.0 ? fixed_field(table_number(c(5), "0.0", sep), 5) : std::string("  ???"));
    // A row without a usable velocity ends after its name and fill with the no-velocity text, and
    // it is never exported.
    if (!powder_row_has_result(row, mode)) {
      out += "  " + texts.no_velocity_row_text + " ";
      out += br;
      continue;
    }
    // Column 2 holds kilograms: 0.0025 kg gives 2.5 g, about 38.6 grains.
    const double grains = c(2) * 1000.0 * kGrainsPerGram;
    const double grams = c(2) * 1000.0;
    const double velocity = imperial ? c(1) * kFeetPerMetre : c(1);
    // The burnt fraction as a percentage cut to hundredths: 0.98765 gives 98.76.
    const double burnt = std::floor(c(4) * 10000.0) / 100.0;
    const double peak = imperial ? c(3) / kPaPerPsi : c(3) / 1e6;
    const double muzzle = imperial ? c(12) / kPaPerPsi : c(12) / 1e6;
    // The ccm column multiplies column 10 by 1e6; the imperial one turns that into grains of water
    // through water_density.
    const double capacity = imperial ? c(10) * 1e6 * kGrainsPerGram * water_density : c(10) * 1e6;
    const double barrel = imperial ? c(11) * 1000.0 / kMmPerInch : c(11) * 1000.0;
    const double second_charge = imperial ? c(6) * 1000.0 * kGrainsPerGram : c(6) * 1000.0;
    const double second_velocity = imperial ? c(8) * kFeetPerMetre : c(8);
    // Column 6 serves as the second charge under rule 3 and as the time otherwise. Rule 3 has no
    // time column, so the two never share a line.
    const double time_ms = c(6) * 1000.0;

    // The charge in grains and grams is column 2 in both fields.
    field(2, fixed_field(table_number(grains, "0.0", sep), 9) + fixed_field(table_number(grams, "0.00", sep), 9));
    field(1, fixed_field(table_number(velocity, "0", sep), 8));
    field(4, fixed_field(table_number(burnt, "0.0", sep), 8));
    field(3, fixed_field(table_number(peak, "#0", sep), imperial ? 9 : 8));
    if (mode != 3) field(12, fixed_field(table_number(muzzle, "#0", sep), imperial ? 8 : 7));
    if (mode == 8) {
      field(10, fixed_field(table_number(capacity, imperial ? "#0.0" : "#0.00", sep), 8));
      field(11, fixed_field(table_number(barrel, imperial ? "#0.0" : "#0", sep), imperial ? 7 : 8));
    }
    if (mode == 3) {
      field(6, fixed_field(table_number(second_charge, imperial ? "0.0" : "0.00", sep), imperial ? 10 : 11));
      field(8, fixed_field(table_number(second_velocity, "0", sep), 8));
    }
    if (time_column) field(6, fixed_field(table_number(time_ms, "0.000", sep), imperial ? 8 : 9));
    // The peak goes in as MPa whatever the table's units, and is set against the cartridge's
    // permitted pressure.
    out += pressure_marker(c(3) / 1e6, engine.load.max_permitted_pressure_mpa, texts);
    out += br;

    // Rows grow as they are exported: a failed row between good ones stays empty.
    if (export_table.export_data.size() <= i) {
      // New rows get last_column + 1 cells; cell 0 is never written here.
      export_table.export_data.resize(i + 1, std::vector<ExportCell>(static_cast<std::size_t>(last_column) + 1));
    }
    auto& cells = export_table.export_data[i];
    // The name goes as a text whatever it holds, never as something to evaluate.
    cells[1] = cell_text(row, 0);
    cells[2] = imperial ? grains : grams;
    // Rule 3 exports only the charge, the velocity, the second charge and the second velocity.
    if (mode == 3) {
      cells[3] = velocity;
      cells[4] = second_charge;
      cells[5] = second_velocity;
      continue;
    }
    // The fill as the whole number the text would show; 0 without bulk density.
    cells[3] = c(5) > 0.0 ? ExportCell(static_cast<long long>(read_leading_number(format_number(c(5), "0"))))
                          : ExportCell(0LL);
    cells[4] = velocity;
    cells[5] = peak;
    // The burnt percentage goes out uncut, unlike the text's hundredths.
    cells[6] = c(4) * 100.0;
    // On a coarse step resolution the time is exported as 0.
    cells[7] = coarse ? ExportCell(0LL) : ExportCell(time_ms);
    if (mode == 8) {
      cells[8] = capacity;
      cells[9] = barrel;
      cells[10] = muzzle;
    } else {
      // Without rule 8's two extra columns, muzzle pressure sits at cell 8.
      cells[8] = muzzle;
    }
  }
  return view;
}

}  // namespace dravenhol
