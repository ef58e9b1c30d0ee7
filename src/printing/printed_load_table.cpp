// The printed load table: sixteen charges stepped around the nominal one and
// the two runs with the burning-rate coefficient raised and lowered.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/format.h"
#include "base/language.h"
#include "engine/engine_state.h"
#include "printing/printed_tables.h"
#include "printing/printer_canvas.h"
#include "results/course_table.h"

namespace dravenhol {
namespace {

// Marks rows whose peak pressure is over the lower row_color threshold but not over the upper one.
constexpr Color kPurple = 0x800080;

// The space below the first rule is shared out as this many row slots.
constexpr int kRowSlots = 21;

// Computed once per print and passed to both the heading and the rows, so repeated headings on
// continued sheets use the same columns.
struct LoadTableLayout {
  TableGrid grid;
  bool fill_column = false;
  double capacity_cm3 = 0.0;  // as the cartridge window shows it
};

LoadTableLayout load_table_layout(const PrintParts& state) {
  const EngineState& e = state.engine;
  LoadTableLayout layout;
  // The case-fill column appears only when the charge window's fill text starts with a positive
  // number. It adds a fourteenth column, so the width is divided by 14.1 instead of 13.1.
  layout.fill_column = read_leading_number(e.charge_window.fill_text) > 0.0;
  layout.grid = table_grid(state.print.page, layout.fill_column ? 14.1f : 13.1f);
  // The capacity is read back from the readout text, so the fill percentages use the figure the
  // window displays, with its rounding.
  layout.capacity_cm3 = read_leading_number(cartridge_window_readout(e.load, e.constants, {}).capacity_cm3_text);
  return layout;
}

// This is the index of the last printed column, and the heading loop runs through it inclusively:
// 13 with the fill column, 12 without it.
int last_column(const LoadTableLayout& layout) { return layout.fill_column ? 13 : 12; }

// The rule, the range and explanation lines, the head and unit lines and the
// closing rule.
void print_load_table_heading(PrintContext& ctx, const LoadTableLayout& layout) {
  PrinterCanvas& c = ctx.canvas;
  const PrintParts& state = ctx.state;
  const LanguageTexts& t = state.texts;
  const TableGrid& grid = layout.grid;
  // The range line shows five and ten steps; a step of 2.0 % prints 10.0 and 20.0.
  const double step = state.engine.charge_step_percent;

  c.current_x = grid.x[0];
  c.fore_color = kBlack;
  print_table_rule(c, state.print);
  c.set_bold(true);
  print_centred(c, state.print.page,
                t.load_table_range_text + format_number(5.0 * step, "0.0") + t.load_table_range_join_text +
                    format_number(10.0 * step, "0.0") + t.load_table_range_end_text);
  c.set_bold(false);
  print_centred(c, state.print.page, t.load_table_subheading_text);
  c.end_line();

  const std::string& pressure_unit = state.engine.units.pressure_unit_name;
  // heads and units run in parallel. Each unit pair (g and gr, m/s and fps, Joule and ft.lbs,
  // pressure unit and psi twice) carries its head only in the second column. The head is
  // right-aligned there, and its trailing blanks shift it left over the pair.
  const std::array<std::string, 14> heads = {t.step_column_head_text,
                                             "",
                                             t.charge_column_head_text + " ",
                                             "",
                                             t.muzzle_velocity_column_head_text + "    ",
                                             "",
                                             t.muzzle_energy_column_head_text + " ",
                                             "",
                                             t.max_pressure_column_head_text + " ",
                                             "",
                                             t.muzzle_pressure_column_head_text + " ",
                                             t.burnt_column_head_text,
                                             t.barrel_time_column_head_text,
                                             t.case_fill_column_head_text};
  const std::array<std::string, 14> units = {t.percent_unit_text, t.grams_unit_text, t.grains_unit_text,
                                             t.mps_unit_text,     t.fps_unit_text,   "Joule",
                                             "ft.lbs",            pressure_unit,     t.psi_unit_text,
                                             pressure_unit,       t.psi_unit_text,   t.percent_unit_text,
                                             t.ms_unit_text,      t.percent_unit_text};
  for (const auto* line : {&heads, &units}) {
    for (int k = 0; k <= last_column(layout); ++k) {
      // Only empty heads are skipped; every unit is printed, up to the last column.
      if (line == &heads && heads[static_cast<std::size_t>(k)].empty()) continue;
      print_cell(c, grid, k, (*line)[static_cast<std::size_t>(k)]);
    }
    c.end_line();
  }
  print_table_rule(c, state.print);
}

// permitted_mpa is in MPa and the pressure in Pa. For 380 MPa, rows turn red above 379,999,620 Pa
// and purple above 322,999,620 Pa. A zero, negative or NaN permitted pressure fails the first
// test, so the row stays black.
Color row_color(double peak_pressure_pa, double permitted_mpa) {
  if (!(permitted_mpa > 0.0)) return kBlack;  // no permitted pressure given
  // Applied to MPa, these give thresholds a hair below 100 % and 85 %.
  if (peak_pressure_pa > permitted_mpa * 999999.0) return kRed;
  if (peak_pressure_pa > permitted_mpa * 849999.0) return kPurple;
  return kBlack;
}

// The step from the nominal charge in per cent, always signed.
std::string step_label(double percent) {
  // For example, -2.5 gives "-2.5" and 5 gives "+5.0".
  return (percent < 0.0 ? "-" : "+") + format_number(std::fabs(percent), "0.0");
}

}  // namespace

void print_load_table(PrintContext& ctx) {
  PrinterCanvas& c = ctx.canvas;
  const PrintParts& state = ctx.state;
  const EngineState& e = state.engine;
  const LanguageTexts& t = state.texts;
  const PageRect& page = state.print.page;
  const ChargeSeries& s = e.series;
  const LoadTableLayout layout = load_table_layout(state);
  const TableGrid& grid = layout.grid;
  const double permitted_mpa = e.load.max_permitted_pressure_mpa;
  // This converts Pa to the display unit: a factor of 1 gives MPa and 10 gives bar.
  const double pressure_factor = e.units.pressure_unit_factor / 1e6;
  const bool coarse = e.load.step_resolution == StepResolution::Coarse;
  const std::string band = format_number(e.ba_tolerance_percent, "0");

  // Checked after the heading and after each row; the fault is reported once and printing stops.
  const auto ended_by_fault = [&] {
    if (!c.fault()) return false;
    report_table_print_fault(ctx, t.load_table_print_error_text);
    return true;
  };

  print_load_table_heading(ctx, layout);
  const double line_height = c.text_height("H");
  // The extra space after each row, in line heights, so that kRowSlots rows fill what is left
  // below the heading. With 10500 twips left and 250-twip lines, 10500/(21·250) − 1 gives one
  // blank line per row. The gap is clamped at zero when space is short, and it is not recomputed
  // on continued sheets.
  const double gap = std::max(0.0, (page.bottom - c.current_y) / (kRowSlots * line_height) - 1.0);
  c.end_line();
  if (ended_by_fault()) return;

  // A damaged row count must not reach past the fixed arrays.
  const int last = std::min(s.load_table_last_row, kChargeSeriesRows - 1);
  for (int r = 0; r <= last; ++r) {
    const auto i = static_cast<std::size_t>(r);
    // The last two rows hold the runs with the burning-rate coefficient raised and lowered, unless
    // one of them is the nominal row, as in a very short table.
    const bool ba_raised = r == last - 1 && r != kChargeSeriesNominalRow;
    const bool ba_lowered = r == last && r != kChargeSeriesNominalRow;
    // The burning-rate rows bring their caption lines with them.
    const double height = ba_raised ? 3.0 * line_height : ba_lowered ? 1.5 * line_height : line_height;
    if (!row_fits(c, page, height)) {
      start_continued_sheet(ctx);
      print_load_table_heading(ctx, layout);
      c.end_line();
    }

    c.current_x = grid.x[0];
    const double p = s.load_table_peak_pressure_pa[i];
    // The colour is worked out first because the captions print in black; each caption branch
    // restores it before the data cells.
    const Color color = row_color(p, permitted_mpa);
    c.fore_color = color;
    // The nominal row and both burning-rate rows keep this label; only the stepped rows get a
    // signed percentage.
    std::string label = t.nominal_charge_row_text;
    if (r == kChargeSeriesNominalRow) {
      c.set_bold(true);
    } else if (ba_raised) {
      c.fore_color = kBlack;
      c.current_x = grid.x[0];
      print_table_rule(c, state.print);
      c.set_bold(true);
      print_centred(c, page, t.ba_variation_heading_text + band + t.ba_variation_heading_end_text);
      c.set_bold(false);
      print_centred(c, page, t.ba_plus_row_text + band + t.ba_row_end_text);
      c.current_x = grid.x[0];
      c.fore_color = color;
    } else if (ba_lowered) {
      c.fore_color = kBlack;
      // Half a line up into the gap left after the raised row, never into
      // the row itself when the rows stand close.
      c.current_y -= std::min(0.5, gap) * line_height;
      print_centred(c, page, t.ba_minus_row_text + band + t.ba_row_end_text);
      c.current_x = grid.x[0];
      c.fore_color = color;
    } else {
      // Two rows below nominal with a step of 2.5 % gives "-5.0".
      label = step_label((r - kChargeSeriesNominalRow) * e.charge_step_percent);
    }
    print_cell(c, grid, 0, label);

    const double grains = s.load_table_charge_grains[i];
    print_cell(c, grid, 1, format_number(grains / kGrainsPerGram, "0.00"));
    print_cell(c, grid, 2, format_number(grains, "0.0"));
    c.current_x = grid.x[3];
    const double v = s.load_table_muzzle_velocity_mps[i];
    // A velocity of zero means there is no result. The row then shows the no-velocity text in
    // place of all data cells, after the label and charge.
    if (v != 0.0) {
      const double q = s.load_table_muzzle_pressure_pa[i];
      // Energy is held in grain·m²/s² and divided by the matching constant for each unit.
      const double energy = v * v * e.load.bullet_mass_grains;
      // This uses a strict MPa comparison, which differs from the colour thresholds. At 380 MPa
      // permitted, 379.9997 MPa is red but not underlined.
      const bool over_limit = permitted_mpa > 0.0 && p / 1e6 > permitted_mpa;
      print_cell(c, grid, 3, format_number(v, "0"));
      print_cell(c, grid, 4, format_number(v / kMetresPerFoot, "0"));
      print_cell(c, grid, 5, format_number(energy / kGrainMpsSquaredPerJoule, "0"));
      print_cell(c, grid, 6, format_number(energy / kGrainMpsSquaredPerFootPound, "0"));
      if (over_limit) {
        c.set_underline(true);
        c.set_italic(true);
      }
      print_cell(c, grid, 7, format_number(p * pressure_factor, "0"));
      print_cell(c, grid, 8, format_number(p / kPaPerPsi, "0"));
      // Resetting here limits the underline and italics to the two peak-pressure cells.
      c.set_underline(false);
      c.set_italic(false);
      print_cell(c, grid, 9, format_number(q * pressure_factor, "0"));
      print_cell(c, grid, 10, format_number(q / kPaPerPsi, "0"));
      // Hundredths cut first, then rounded to tenths by the mask.
      print_cell(c, grid, 11, format_number(std::floor(s.load_table_muzzle_burnt_fraction[i] * 10000.0) / 100.0, "0.0"));
      // Barrel time is held in seconds and printed in milliseconds. At coarse step resolution the
      // column shows dashes.
      print_cell(c, grid, 12, coarse ? std::string("----") : format_number(s.load_table_barrel_time_s[i] * 1000.0, "#0.000"));
      if (layout.fill_column) {
        // The charge in grams × 100 is divided by the mass of powder that fills the case. For
        // example, 3.0 g with a bulk density of 0.9 and 4.0 cm³ gives 3.0·100/3.6 ≈ 83 %.
        const double fill = grains * 100.0 / kGrainsPerGram / (e.load.powder_bulk_density * layout.capacity_cm3);
        print_cell(c, grid, 13, format_number(fill, "0"));
      }
      c.end_line();
    } else {
      c.print_line(t.no_velocity_row_text);
    }
    // The gap is added after every row, including rows that show the no-velocity text.
    c.current_y += gap * line_height;
    // Only the nominal row turned bold, but resetting on every row keeps the next row plain.
    c.set_bold(false);
    if (ended_by_fault()) return;
  }
  // Leaves the colour black for whatever prints after the table, since the last row may have been
  // red or purple.
  c.fore_color = kBlack;
}

}  // namespace dravenhol
