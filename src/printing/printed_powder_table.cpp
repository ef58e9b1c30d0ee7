// The printed powder table: the heading of the search rule and one row per
// powder of the last powder search.
#include <cmath>
#include <string>

#include "base/format.h"
#include "base/language.h"
#include "base/text_helpers.h"
#include "engine/engine_state.h"
#include "engine/table_sort.h"
#include "printing/printed_tables.h"
#include "printing/printer_canvas.h"
#include "results/powder_table_text.h"

namespace dravenhol {
namespace {

// Used by the criterion lines, which show psi beside MPa.
constexpr double kMpaPerPsi = kPaPerPsi * 1e-6;

// A number cut to a whole one, with a blank before it when not negative.
std::string whole(double value) { return plain_number_text(std::floor(value)); }

// One column's head and unit; an empty text prints nothing.
struct HeadAndUnit {
  // Index into the TableGrid's column positions.
  int column;
  std::string head;
  std::string unit;
};

// Mode 3 uses columns 4 to 12: the loading ratio, then two charge and velocity pairs headed "1."
// and "2.". Every other mode puts the loading ratio in column 5 and results from column 6. Mode 8
// swaps velocity and pressure for case capacity and barrel length.
std::vector<HeadAndUnit> heads_and_units(int mode, const PrintParts& state) {
  const LanguageTexts& t = state.texts;
  if (mode == 3) {
    return {{4, "1." + t.case_fill_column_head_text, t.percent_unit_text + " "},
            {5, "", t.grams_unit_text},
            {6, "1." + t.charge_column_head_text + " ", t.grains_unit_text},
            {7, "", t.mps_unit_text},
            {8, "1. " + t.velocity_label_text + "   ", t.fps_unit_text},
            {9, "", t.grams_unit_text},
            {10, "2." + t.charge_column_head_text + " ", t.grains_unit_text},
            {11, "", t.mps_unit_text},
            {12, "2. " + t.velocity_label_text + "   ", t.fps_unit_text}};
  }
  const bool space = mode == 8;
  return {{5, t.case_fill_column_head_text, "%"},
          {6, "", t.grams_unit_text},
          {7, t.charge_column_head_text + " ", t.grains_unit_text},
          {8, "", space ? t.ccm_unit_text : t.mps_unit_text},
          {9, (space ? t.case_capacity_column_head_text : t.muzzle_velocity_column_head_text) + " ",
           space ? t.grains_water_unit_text : t.fps_unit_text},
          {10, "", space ? t.mm_unit_text : state.engine.units.pressure_unit_name},
          {11, (space ? t.barrel_length_label_text : t.max_pressure_column_head_text) + " ",
           space ? t.inch_unit_text : t.psi_unit_text},
          {12, t.burnt_column_head_text, t.percent_unit_text},
          {13, t.barrel_time_column_head_text, t.ms_unit_text}};
}

// Criterion lines, notes, head and unit lines and the rule; the print
// position ends at the start of the line below the rule.
void print_powder_table_heading(PrintContext& ctx, const TableGrid& grid) {
  PrinterCanvas& c = ctx.canvas;
  const PrintParts& state = ctx.state;
  const LanguageTexts& t = state.texts;
  const PageRect& page = state.print.page;
  // The search mode selects the criterion lines, the first note and the column set.
  const int mode = state.engine.powder_table.powder_table_search_mode;

  c.set_bold(true);
  for (const std::string& line : powder_table_criterion_lines(state.engine.powder_table, t)) {
    print_centred(c, page, line);
  }
  c.set_bold(false);
  print_centred(c, page,
                mode == 3   ? t.powder_table_note_mode3_text
                : mode == 8 ? t.powder_table_note_mode8_text
                            : t.powder_table_note_text);
  print_centred(c, page, t.powder_table_note2_text);
  print_centred(c, page, t.powder_table_note3_text);
  c.end_line();

  const std::vector<HeadAndUnit> columns = heads_and_units(mode, state);
  c.current_x = grid.x[0];
  // The powder label starts at the first column without alignment; the heads after it are
  // right-aligned in their cells.
  c.print(t.print_powder_label_text);
  for (const HeadAndUnit& h : columns) {
    if (!h.head.empty()) print_cell(c, grid, h.column, h.head);
  }
  c.end_line();
  // Units print in every column, including those whose head is empty, so each pair shows both
  // units.
  for (const HeadAndUnit& h : columns) print_cell(c, grid, h.column, h.unit);
  c.end_line();
  print_table_rule(c, state.print);
  // Moves below the rule so the first row does not print on top of it.
  c.end_line();
}

// A ratio that is not positive shows a question-mark placeholder instead of a number.
std::string loading_ratio_text(double ratio) { return ratio > 0.0 ? format_number(ratio, "0") : "   ? "; }

void print_powder_row(PrintContext& ctx, const TableGrid& grid, const TableRow& row) {
  PrinterCanvas& c = ctx.canvas;
  const PrintParts& state = ctx.state;
  const EngineState& e = state.engine;
  const int mode = e.powder_table.powder_table_search_mode;
  // The cell units follow from the conversions below: 1 is velocity in m/s, 2 is charge in kg, 3
  // is peak pressure in Pa, 4 is burnt fraction, 5 is loading ratio, and 6 is barrel time in s. In
  // mode 3, cells 6 and 8 hold the second charge and velocity instead.
  const double velocity = cell_number(row, 1);
  const double charge_g = cell_number(row, 2) * 1000.0;

  c.current_x = grid.x[0];
  c.print(trim_blanks(cell_text(row, 0)));
  if (mode == 3) {
    const double second_velocity = cell_number(row, 8);
    const double second_charge_g = cell_number(row, 6) * 1000.0;
    print_cell(c, grid, 4, loading_ratio_text(cell_number(row, 5)));
    c.current_x = grid.x[5];
    // Without a result, the loading ratio is still shown and the no-velocity text replaces the
    // result columns.
    if (!powder_row_has_result(row, mode)) {
      c.print(state.texts.no_velocity_row_text);
      return;
    }
    print_cell(c, grid, 5, format_number(charge_g, "0.00"));
    print_cell(c, grid, 6, format_number(charge_g * kGrainsPerGram, "0.0"));
    print_cell(c, grid, 7, format_number(velocity, "0"));
    print_cell(c, grid, 8, format_number(velocity * kFeetPerMetre, "0"));
    print_cell(c, grid, 9, format_number(second_charge_g, "0.00"));
    print_cell(c, grid, 10, format_number(second_charge_g * kGrainsPerGram, "0.0"));
    print_cell(c, grid, 11, format_number(second_velocity, "0"));
    print_cell(c, grid, 12, format_number(second_velocity * kFeetPerMetre, "0"));
    // Mode 3 rows end here, without the burnt and barrel-time columns, which have no heads in that
    // mode.
    return;
  }

  print_cell(c, grid, 5, loading_ratio_text(cell_number(row, 5)));
  c.current_x = grid.x[6];
  if (!powder_row_has_result(row, mode)) {
    c.print(state.texts.no_velocity_row_text);
    return;
  }
  print_cell(c, grid, 6, format_number(charge_g, "0.00"));
  print_cell(c, grid, 7, format_number(charge_g * kGrainsPerGram, "0.0"));
  if (mode == 8) {
    // Volume is stored in m³ and barrel length in m.
    const double volume_cm3 = cell_number(row, 10) * 1e6;
    const double barrel_mm = cell_number(row, 11) * 1000.0;
    print_cell(c, grid, 8, format_number(volume_cm3, "#0.00"));
    // Case capacity is also shown in grains of water: volume × water density × grains per gram.
    print_cell(c, grid, 9, format_number(volume_cm3 * kGrainsPerGram * e.constants.water_density, "#0.0"));
    print_cell(c, grid, 10, format_number(barrel_mm, "#0"));
    print_cell(c, grid, 11, format_number(barrel_mm / kMmPerInch, "#0.0"));
  } else {
    const double peak_pa = cell_number(row, 3);
    const double permitted_mpa = e.load.max_permitted_pressure_mpa;
    print_cell(c, grid, 8, format_number(velocity, "0"));
    print_cell(c, grid, 9, format_number(velocity * kFeetPerMetre, "0"));
    // No permitted pressure given: nothing is over it.
    c.set_underline(permitted_mpa > 0.0 && peak_pa / 1e6 > permitted_mpa);
    // The same Pa-to-display-unit conversion as in the load table.
    print_cell(c, grid, 10, format_number(peak_pa * e.units.pressure_unit_factor / 1e6, "0"));
    print_cell(c, grid, 11, format_number(peak_pa / kPaPerPsi, "0"));
    c.set_underline(false);
  }
  // Hundredths cut first, then rounded to tenths by the mask.
  print_cell(c, grid, 12, format_number(std::floor(cell_number(row, 4) * 10000.0) / 100.0, "0.0"));
  // Cell 6 holds barrel time in seconds here; at coarse resolution the column shows dashes.
  print_cell(c, grid, 13,
             e.load.step_resolution == StepResolution::Coarse ? std::string("----")
                                                               : format_number(cell_number(row, 6) * 1000.0, "0.000"));
}

}  // namespace

// Returns one set of lines for each search mode from 0 to 8 and none for any other mode, so the
// heading then prints no criterion. The MPa and psi figures are each floored separately from p, so
// the psi figure is not converted from the floored MPa.
std::vector<std::string> powder_table_criterion_lines(const PowderTableSetup& setup, const LanguageTexts& t) {
  const double p = setup.target_peak_pressure_mpa;
  const double f = setup.powder_table_low_pressure_factor;
  // Modes 4 and 8 show fps first, then the whole m/s value.
  const WholeVelocityTarget v = whole_velocity_target(setup.target_muzzle_velocity_mps);
  const std::string pressure_line =
      t.powder_table_pmax_text + whole(p) + t.mpa_to_psi_text + whole(p / kMpaPerPsi) + t.powder_table_pmax_end_text;
  const std::string fps = format_number(v.fps, "0");
  switch (setup.powder_table_search_mode) {
    case 0:
      return {pressure_line};
    case 1:
      return {t.powder_table_loading_ratio_text + whole(setup.powder_table_load_ratio_percent) + " % "};
    case 2:
      return {pressure_line, t.powder_table_both_limits_text + whole(setup.powder_table_load_ratio_percent) + " % " +
                                 t.powder_table_line_end_text};
    // The second charge's target is the peak pressure times the low-pressure factor: 380 MPa with
    // a factor of 0.75 shows 285.
    case 3:
      return {t.powder_table_two_charges_text,
              t.powder_table_first_charge_text + whole(p) + t.mpa_to_psi_text + whole(p / kMpaPerPsi) +
                  t.powder_table_first_charge_end_text,
              t.powder_table_second_charge_text + whole(p * f) + t.mpa_to_psi_text + whole(p * f / kMpaPerPsi) +
                  t.powder_table_second_charge_end_text};
    case 4:
      return {t.powder_table_velocity_text + fps + t.fps_to_mps_text + whole(v.mps) + t.powder_table_velocity_end_text};
    case 5:
      // Target times are held in seconds and shown in milliseconds with three decimals.
      return {t.powder_table_barrel_time_heading_text,
              t.powder_table_barrel_time_text + format_number(setup.target_barrel_time_s * 1000.0, "0.000") +
                  t.powder_table_time_end_text};
    case 6:
      return {t.powder_table_rise_time_heading_text,
              t.powder_table_rise_time_text + format_number(setup.target_rise_time_s * 1000.0, "0.000") +
                  t.powder_table_time_end_text};
    case 7:
      return {t.powder_table_case_fill_text + whole(setup.powder_table_case_fill_percent) + " % "};
    case 8:
      // In this line psi comes before MPa, the reverse of the other pressure lines.
      return {t.powder_table_space_heading1_text, t.powder_table_space_heading2_text,
              t.powder_table_space_join_text + whole(p / kMpaPerPsi) + t.psi_to_mpa_text + whole(p) +
                  t.powder_table_space_join_text + fps + t.fps_to_mps_text + whole(v.mps) +
                  t.powder_table_velocity_end_text};
    default:
      return {};
  }
}

void print_powder_table(PrintContext& ctx) {
  PrinterCanvas& c = ctx.canvas;
  const PrintParts& state = ctx.state;
  const PageRect& page = state.print.page;
  // The powder table always uses the fourteen-column grid, whatever the search mode.
  const TableGrid grid = table_grid(page, 14.1f);

  c.current_x = grid.x[0];
  c.fore_color = kBlack;
  print_table_rule(c, state.print);
  // A small space of 0.15 line separates the opening rule from the criterion lines.
  c.current_y += 0.15 * c.text_height("H");
  print_powder_table_heading(ctx, grid);

  // Rows print in the order stored in the results.
  for (const TableRow& row : state.engine.powder_results.rows) {
    // The fault is checked before each row. The loop stops, and the fault is reported once below.
    if (c.fault()) break;
    // Each row takes one line; a new sheet repeats the full heading, criterion lines included.
    if (!row_fits(c, page, c.text_height("H"))) {
      start_continued_sheet(ctx);
      print_powder_table_heading(ctx, grid);
    }
    print_powder_row(ctx, grid, row);
    c.end_line();
  }
  if (c.fault()) {
    report_table_print_fault(ctx, state.texts.powder_table_print_error_text);
    return;
  }
  c.fore_color = kBlack;
}

}  // namespace dravenhol
