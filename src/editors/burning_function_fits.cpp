/*
 * Turns measured vivacities into burning-function coefficients. fit_two_points solves the first
 * part through two points and derives b from z1. The averages path first recovers the target at z
 * = 0.8 from the two averages, then fits a flat first part at a level that puts the second part on
 * that target. calculate_table checks the table, chooses a path, sorts the table before using the
 * picked row positions, and passes the fit to the model overload, which keeps it only when
 * check_coefficients accepts it. toggle_support_row holds at most two picked rows, in ascending
 * order.
 */
#include "editors/burning_function_fits.h"

#include <cmath>

#include "base/format.h"
#include "editors/burning_function_model.h"
#include "editors/vivacity_file.h"

namespace dravenhol {
namespace {

constexpr double kMaxProgressivity = 10000.0;
constexpr double kMaxRate = 1000.0;

bool all_finite(std::initializer_list<double> values) {
  for (const double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

}  // namespace

std::optional<FittedCoefficients> fit_two_points(double x1, double x2, double z1, double y1, double y2) {
  if (!all_finite({x1, x2, z1, y1, y2})) return std::nullopt;
  FittedCoefficients c;
  // z1 = 1 and y2 = 0 skip the solve and its range checks; Ba is still taken from the first point
  // below.
  if (z1 == 1.0) {
    c.a0 = -1.0;
  } else if (y2 == 0.0) {
    c.a0 = -0.99999;
  } else {
    // y1² / y2² = (1 + a0 x1) / (1 + a0 x2), both points on the first part.
    // At equal x the ratio would have to be 1; for two different rates it
    // gives a0 = -1 / x, a first part that reaches 0 at x, never the second rate.
    if (x1 == x2) return std::nullopt;
    const double k = (y1 / y2) * (y1 / y2);
    const double d = x1 - k * x2;
    if (d == 0.0) return std::nullopt;
    // Worked example: (0, 1) and (0.5, 2) give k = 0.25, d = -0.125 and a0 = 6, and then Ba = 1
    // below.
    c.a0 = (k - 1.0) / d;
    if (c.a0 <= -1.0 || c.a0 > kMaxProgressivity || y1 > kMaxRate || y2 > kMaxRate) return std::nullopt;
  }
  const double at_x1 = c.a0 * x1 + 1.0;
  // Written as !(> 0) so that NaN is refused too; if 1 + a0 x1 is 0 or below, there is no square
  // root to divide by.
  if (!(at_x1 > 0.0)) return std::nullopt;
  c.ba = y1 / std::sqrt(at_x1);
  if (!(c.ba > 0.0) || !std::isfinite(c.ba)) return std::nullopt;
  if (z1 < 1.0) {
    // b² = (1 + a0 z1) / (1 - z1); with a0 = 6 and z1 = 0.5 that is 8, so b is about 2.83. At z1 =
    // 1 or above, b stays 0.
    const double square = (z1 * c.a0 + 1.0) / (1.0 - z1);
    c.b = square > 0.0 && std::isfinite(square) ? std::sqrt(square) : 0.0;
  }
  return c;
}

double rate_at_08_from_averages(double average_30_70, double average_30_80) {
  // The mean of six is (5 m5 + y8) / 6, so y8 = 6 m6 - 5 m5; m5 = 1.0 and m6 = 1.1 give 1.6.
  return 6.0 * average_30_80 - 5.0 * average_30_70;
}

// With z1 = 0.5 and rate 1, the level is sqrt(0.5) / sqrt(0.2), about 1.58.
double averages_level(double rate, double z1) {
  // The second part of a flat first part, b sqrt(1 - z) with b = 1 / sqrt(1 - z1).
  return rate / std::sqrt(0.2) * std::sqrt(1.0 - z1);
}

AveragesFit fit_to_averages(double rate, double z1) {
  AveragesFit result;
  result.level = averages_level(rate, z1);
  result.rate_axis_max = 1.5 * result.level;
  // Two equal rates give k = 1 and a0 = 0 for any z1 except 0, where both points sit at x = 0 and
  // the fit is refused.
  result.fit = fit_two_points(0.0, z1, z1, result.level, result.level);
  return result;
}

TableCheck check_vivacity_table(const VivacityTable& table, int selected_row_count) {
  bool target_missing = false;
  for (int i = 1; i <= kVivacityRows; ++i) {
    // Every row is checked, and a text not read as above 0 counts as missing.
    if (!(read_leading_number(table.target[i]) > 0.0)) target_missing = true;
  }
  // When every target is given, the averages are never looked at.
  if (!target_missing) return selected_row_count < 2 ? TableCheck::too_few_rows : TableCheck::table_fit;
  if (read_leading_number(table.average_30_70) > 0.0 && read_leading_number(table.average_30_80) > 0.0) {
    return TableCheck::averages_fit;
  }
  return TableCheck::targets_missing;
}

bool toggle_support_row(SupportRows& rows, int row, bool picked, bool manual_mode) {
  if (manual_mode) return false;
  if (picked) {
    // A third pick is refused and the row does not stay picked.
    if (rows.count >= 2) return false;
    if (rows.count == 0) {
      rows.row1 = row;
      rows.count = 1;
      return true;
    }
    // One row is picked, in either slot: the new one takes the free slot.
    if (rows.row2 == 0) {
      rows.row2 = row;
    } else {
      rows.row1 = row;
    }
    rows.count = 2;
    // Example: with row1 at 6, picking 2 fills row2, and the swap leaves row1 at 2 and row2 at 6.
    if (rows.row2 < rows.row1) std::swap(rows.row1, rows.row2);
    return true;
  }
  // Releasing clears whichever slot holds the row and returns false, as the row is no longer
  // picked.
  if (rows.row1 == row) {
    rows.row1 = 0;
    --rows.count;
  }
  if (rows.row2 == row) {
    rows.row2 = 0;
    --rows.count;
  }
  return false;
}

std::array<std::string, 11> actual_vivacity_texts(std::span<const double> curve_values) {
  std::array<std::string, 11> texts;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // Every fourth curve value: at 0.025 per value that is z = 0.1 i, up to k = 40 for z = 1; a
    // shorter span leaves the remaining texts empty.
    const std::size_t k = 4 * i;
    texts[i] = k < curve_values.size() ? format_number(curve_values[k], "0.0000") : std::string();
  }
  return texts;
}

ActualAverages actual_average_texts(const std::array<std::string, 11>& actual) {
  double sum = 0.0;
  // Rows 3 to 7 are z = 0.3 to 0.7; the texts are read back, so the means come from the rounded
  // values shown.
  for (int i = 3; i <= 7; ++i) sum += read_leading_number(actual[i]);
  ActualAverages averages;
  averages.average_30_70 = format_number(sum / 5.0, "0.0000");
  averages.average_30_80 = format_number((sum + read_leading_number(actual[8])) / 6.0, "0.0000");
  return averages;
}

TableCalc calculate_table(BurningModel& model, VivacityTable& table, const SupportRows& rows, RowColors& colors) {
  TableCalc calc;
  // Both flags are cleared first, so every early return leaves no ready curve.
  model.averages_fit_done = false;
  model.curve_ready = false;
  calc.check = check_vivacity_table(table, rows.count);
  switch (calc.check) {
    case TableCheck::too_few_rows:
      calc.beep = true;
      calc.hint_texts = {5};
      // Returns before any fit, so the hints stay the ones set here rather than the fit-refused
      // text.
      paint_unselected_rows(colors, kRed);
      return calc;
    case TableCheck::targets_missing:
      calc.beep = true;
      calc.hint_texts = {6, 7};
      return calc;
    case TableCheck::table_fit: {
      // The picks are row positions: they take the rows as sorted.
      sort_vivacity_table(table);
      paint_unselected_rows(colors, kWhite);
      const auto at = [](const std::string& text) { return read_leading_number(text); };
      calc.fitted = fit_two_points(model, at(table.pressure_ratio[rows.row1]), at(table.pressure_ratio[rows.row2]),
                                   model.coefficients.z1, at(table.target[rows.row1]), at(table.target[rows.row2]));
      break;
    }
    case TableCheck::averages_fit: {
      double& z1 = model.coefficients.z1;
      if (z1 >= kAveragesFitZ1Limit) {
        // z1 is changed on the model itself, and z1_reset tells the window to show the new value.
        z1 = kAveragesFitZ1;
        calc.z1_reset = true;
      }
      model.averages_fit_done = true;
      model.rate_at_08 =
          rate_at_08_from_averages(read_leading_number(table.average_30_70), read_leading_number(table.average_30_80));
      // Row 8 is z = 0.8, the target that the averages fix.
      table.target[8] = format_number(model.rate_at_08, "0.0000");
      const double level = averages_level(model.rate_at_08, z1);
      // Calls the model overload, which also refuses coefficients the load would refuse.
      calc.fitted = fit_two_points(model, 0.0, z1, z1, level, level);
      break;
    }
  }
  model.curve_ready = calc.fitted;
  calc.hint_texts = calc.fitted ? std::vector<int>{11, 12, 13} : std::vector<int>{kFitRefusedText};
  return calc;
}

}  // namespace dravenhol
