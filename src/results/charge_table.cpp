/*
 * Builds the load table's text and export rows from the engine's charge series. First come a
 * header, a step line and column heads in metric or imperial units. Then comes one fixed-width row
 * per charge, up to the clamped last row, where the final two rows are the burning-rate band rows
 * labelled +Ba and -Ba. Each shown row converts charge, velocity, energy and pressure to the table
 * units and ends with a pressure marker; only rows before the band rows reach the export table.
 */
#include "results/charge_table.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/language.h"
#include "engine/engine_state.h"
#include "engine/export_table.h"

namespace dravenhol {
namespace {

constexpr int kLabelWidth = 5;

// The step from the nominal charge, always signed with two integer digits.
std::string step_label(double percent, char separator) {
  // A step of -2.5 gives "-02.5", and a step of 0 gives "+00.0", which fits the five-character
  // label field.
  return (percent < 0 ? "-" : "+") + table_number(std::fabs(percent), "00.0", separator);
}

}  // namespace

std::string pressure_marker(double peak_pressure_mpa, double permitted_pressure_mpa, const LanguageTexts& texts) {
  // A cartridge without a permitted pressure sets no limit to be near.
  if (permitted_pressure_mpa <= 0.0) return {};
  // The tests run in this order, so a peak within 5 MPa of the limit gets text 13 even when it is
  // also above 85 %. With a limit of 400, a peak of 396 gives text 13, 350 gives text 14, and 340
  // gives no marker.
  if (peak_pressure_mpa > permitted_pressure_mpa - 5.0) return "  " + texts.charge_table_texts[13];
  if (peak_pressure_mpa > 0.85 * permitted_pressure_mpa) return "  " + texts.charge_table_texts[14];
  return {};
}

TextTableView build_charge_table_text(const EngineState& engine, const CartridgeWindowReadout& cartridge,
                                      const LanguageTexts& texts, ExportTable& export_table, char decimal_separator,
                                      bool diagram_visible) {
  const auto& t = texts.charge_table_texts;
  TextTableView view;
  view.frame = open_text_view(engine.view, diagram_visible, engine.program_title, t[12]);

  const std::string_view br = engine.line_break;
  const bool imperial = engine.units.table_imperial_units;
  const bool time_column = course_has_time_column(engine.load.step_resolution);
  // The fill column is shown only when the leading number of the fill box's text is above 0; its
  // unit heading widens the first heads below.
  const bool fill_column = read_leading_number(engine.charge_window.fill_text) > 0.0;
  const std::string& unit = engine.units.pressure_unit_name;
  const char sep = decimal_separator;
  std::string& out = view.text;

  out = build_result_header_text(kHeaderLoadTable, engine.load, cartridge, texts, br);
  out += br;
  out += t[0];
  out += br;
  out += t[1] + table_number(engine.charge_step_percent, "0.0##", sep) + t[2];
  out += br;
  out += t[3];
  out += br;
  out += br;
  out += fill_column ? t[4] : t[5];
  if (time_column) out += " " + texts.barrel_time_column_head_text;
  out += br;
  const std::string first_units = fill_column ? " %       %    " : " %       ";
  if (imperial) {
    out += first_units + "Grains   fps   ft.lbs    psi    psi      %";
  } else {
    out += first_units + "Gramm    m/s   Joule     " + unit + "    " + unit + "      %";
  }
  if (time_column) out += "        ms";
  out += br;
  out += br;

  export_table.export_title = std::string(kExportTitle);
  export_table.export_y_title = "Y";
  export_table.export_x_title = imperial ? "Charge (gr.)" : "Charge (g)";
  export_table.export_column_heads = {"",
                                      imperial ? "mc (gr.)" : "mc (g)",
                                      imperial ? "V0 (fps)" : "V0 (m/s)",
                                      imperial ? "E0 (ft.lbs.)" : "E0 (J)",
                                      imperial ? std::string("Pmax (psi)") : "Pmax (" + unit + ")",
                                      imperial ? std::string("Pmzz (psi)") : "Pmzz (" + unit + ")",
                                      "Z (%)",
                                      "t (ms)"};

  const ChargeSeries& s = engine.series;
  // A damaged row count must not reach past the fixed arrays.
  const int last = std::clamp(s.load_table_last_row, 0, kChargeSeriesRows - 1);
  // The charge rows only; the two burning-rate rows are not exported.
  export_table.reset_data(std::max(last - 1, 0), 7);
  // A clamped last of 0, which also covers a negative count, prints only the t[6] line after the
  // heads and leaves zero export rows.
  if (last == 0) {
    out += " " + t[6];
    return view;
  }

  const CurrentLoad& load = engine.load;
  const double capacity_cm3 = read_leading_number(cartridge.capacity_cm3_text);
  const std::string band = table_number(engine.ba_tolerance_percent, "0", sep);
  for (int i = 0; i <= last; ++i) {
    // Before the second-to-last row come two band heading lines; before the last row comes one.
    if (i == last - 1) {
      out += br;
      out += t[7] + band + t[8];
      out += br;
      out += t[9] + band + t[10];
      out += br;
    } else if (i == last) {
      out += t[11] + band + t[10];
      out += br;
    }
    if (i == last - 1) {
      out += "+Ba  ";
    } else if (i == last) {
      out += "-Ba  ";
    } else {
      // Rows are labelled by their distance from kChargeSeriesNominalRow times the step: two rows
      // below nominal with a 2.5 % step read "-05.0".
      out += fixed_field(step_label((i - kChargeSeriesNominalRow) * engine.charge_step_percent, sep), kLabelWidth);
    }
    const double grains = s.load_table_charge_grains[i];
    if (fill_column) {
      // The charge mass in grams is taken as a percentage of the powder mass that would fill the
      // case capacity at the load's bulk density.
      const double fill = grains * 100.0 / kGrainsPerGram / (load.powder_bulk_density * capacity_cm3);
      out += fixed_field(table_number(fill, "0", sep), 5);
    }
    out += fixed_field(imperial ? table_number(grains, "0.00", sep) : table_number(grains / kGrainsPerGram, "0.000", sep),
                       9);
    const double v = s.load_table_muzzle_velocity_mps[i];
    // A velocity of exactly 0 marks a failed row: it ends after its charge with the no-velocity
    // text, and its export row is left untouched.
    if (v == 0.0) {
      out += "  " + texts.no_velocity_row_text;
      out += br;
      continue;
    }
    const double peak = s.load_table_peak_pressure_pa[i];
    const double muzzle = s.load_table_muzzle_pressure_pa[i];
    const double shown_velocity = imperial ? v * kFeetPerMetre : v;
    // Energy is computed from the metric velocity in both unit sets; only the divisor changes
    // between joules and foot-pounds.
    const double energy = v * v * load.bullet_mass_grains / (imperial ? kGrainMpsSquaredPerFootPound : kGrainMpsSquaredPerJoule);
    const double pressure_factor = imperial ? 1.0 / kPaPerPsi : engine.units.pressure_unit_factor / 1e6;
    const double shown_peak = peak * pressure_factor;
    const double shown_muzzle = muzzle * pressure_factor;
    // Hundredths of a percent cut, as in the shot-course table.
    const double burnt = std::floor(s.load_table_muzzle_burnt_fraction[i] * 10000.0) / 100.0;
    const double time_ms = s.load_table_barrel_time_s[i] * 1000.0;
    out += fixed_field(table_number(shown_velocity, "0", sep), 7);
    out += fixed_field(table_number(energy, "0", sep), 8);
    out += fixed_field(table_number(shown_peak, "0", sep), 8);
    out += fixed_field(table_number(shown_muzzle, "0", sep), 7);
    out += fixed_field(table_number(burnt, "0.0", sep), 9);
    if (time_column) out += fixed_field(table_number(time_ms, "#0.000", sep), 9);
    // The marker is judged on the raw peak converted from Pa to MPa, whatever pressure unit is
    // displayed.
    out += pressure_marker(peak / 1e6, load.max_permitted_pressure_mpa, texts);
    // Band rows are shown but never exported; the time cell holds 0 when there is no time column.
    if (i < last - 1) {
      auto& row = export_table.export_data[static_cast<std::size_t>(i)];
      row[1] = imperial ? grains : grains / kGrainsPerGram;
      row[2] = shown_velocity;
      row[3] = energy;
      row[4] = shown_peak;
      row[5] = shown_muzzle;
      row[6] = s.load_table_muzzle_burnt_fraction[i] * 100.0;
      row[7] = time_column ? ExportCell(time_ms) : ExportCell(0LL);
    }
    out += br;
  }
  return view;
}

}  // namespace dravenhol
