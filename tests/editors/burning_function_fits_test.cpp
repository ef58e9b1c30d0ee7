/*
 * Tests the burning-function fits and the table calculation that chooses between them. The curve's
 * first part is Ba sqrt(1 + a0 z) up to z1 and its second part is Ba b sqrt(1 - z); the two-point
 * fit sets a0 and Ba through two targets and b so the parts meet at z1. calculate_table sorts the
 * table by pressure ratio, checks it, recolours rows and runs either the two-point fit or the
 * averages fit. On success it stores a new curve in the model; on refusal it keeps the old curve
 * values and clears curve_ready. Support-row picks and the actual-vivacity column, which is read
 * from the curve, are tested at the end.
 */
#include "editors/burning_function_fits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "base/notifier.h"
#include "editors/burning_function_model.h"
#include "editors/vivacity_file.h"

namespace dravenhol {
namespace {

// The first part of the burning function, written out here on its own.
double first_part(const FittedCoefficients& c, double z) { return c.ba * std::sqrt(1.0 + c.a0 * z); }

TEST(TwoPointFit, PassesThroughBothPointsAndMeetsTheSecondPartAtZ1) {
  // Worked: (12/10)^2 = 1.44 = (1 + 0.6 a0)/(1 + 0.2 a0) gives a0 = 0.44/0.312 ≈ 1.41026, and then
  // Ba = 10/sqrt(1 + 0.2 a0) ≈ 10/1.13228 ≈ 8.83176.
  const auto fit = fit_two_points(0.2, 0.6, 0.7, 10.0, 12.0);
  ASSERT_TRUE(fit);
  EXPECT_NEAR(fit->a0, 1.41026, 5e-6);
  EXPECT_NEAR(fit->ba, 8.83176, 5e-6);
  EXPECT_NEAR(first_part(*fit, 0.2), 10.0, 1e-12);
  EXPECT_NEAR(first_part(*fit, 0.6), 12.0, 1e-12);
  // b sqrt(1 - z1) is the first part's value at z1.
  EXPECT_NEAR(fit->ba * fit->b * std::sqrt(1.0 - 0.7), first_part(*fit, 0.7), 1e-12);
}

TEST(TwoPointFit, SpecialCases) {
  struct Case {
    const char* what;
    double x1, x2, z1, y1, y2;
    double a0, ba, b;
  };
  // Every expected b is sqrt((1 + a0 z1)/(1 - z1)), which joins the two parts at z1. With z1 = 1
  // the fit sets a0 to -1 and takes Ba from the first point alone (8/sqrt(0.64) = 10), so the
  // target 99 plays no part. A second target of 0 would need a0 = -1/0.6, and the fit gives
  // -0.99999 instead.
  const std::vector<Case> cases = {
      {"equal rates: flat first part", 0.2, 0.6, 0.5, 7.0, 7.0, 0.0, 7.0, std::sqrt(1.0 / 0.5)},
      {"first point at z = 0", 0.0, 0.5, 0.8, 4.0, 5.0, (25.0 / 16.0 - 1.0) / 0.5, 4.0,
       std::sqrt((1.0 + 0.8 * (25.0 / 16.0 - 1.0) / 0.5) / 0.2)},
      {"z1 = 1: down to 0 at z = 1", 0.36, 0.5, 1.0, 8.0, 99.0, -1.0, 10.0, 0.0},
      {"second rate 0", 0.2, 0.6, 0.5, 3.0, 0.0, -0.99999, 3.0 / std::sqrt(1.0 - 0.99999 * 0.2),
       std::sqrt((1.0 - 0.99999 * 0.5) / 0.5)},
      {"targets of exactly 1000", 0.3, 0.7, 0.5, 1000.0, 1000.0, 0.0, 1000.0, std::sqrt(2.0)},
  };
  for (const Case& c : cases) {
    const auto fit = fit_two_points(c.x1, c.x2, c.z1, c.y1, c.y2);
    ASSERT_TRUE(fit) << c.what;
    EXPECT_NEAR(fit->a0, c.a0, 1e-12) << c.what;
    EXPECT_NEAR(fit->ba, c.ba, 1e-12) << c.what;
    EXPECT_NEAR(fit->b, c.b, 1e-12) << c.what;
  }
}

TEST(TwoPointFit, RefusesPointsNoCurveOfTheFormPassesThrough) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    double x1, x2, z1, y1, y2;
  };
  // Worked: in the a0 -1 case, (1/2)^2 = 1 + 0.75 a0 gives a0 = -1 exactly, which is refused here
  // although the z1 = 1 case above accepts it. In the above-10000 case, x1 = 0 makes Ba 1 and y2
  // is chosen so that a0 = 10000.1.
  const std::vector<Case> cases = {
      {"equal x, different rates", 0.4, 0.4, 0.7, 10.0, 12.0},
      {"equal x at the end of the range", 1.0, 1.0, 0.7, 10.0, 12.0},
      {"equal x beyond the range", 1.5, 1.5, 0.7, 10.0, 12.0},
      {"equal x, equal rates", 0.4, 0.4, 0.7, 10.0, 10.0},
      {"a0 -1: the rate falls to 0 at x = 1", 0.0, 0.75, 0.9, 2.0, 1.0},
      {"a0 below -1", 0.1, 0.6, 0.9, 10.0, 1.0},
      {"a0 above 10000", 0.0, 0.1, 0.5, 1.0, std::sqrt(1.0 + 10000.1 * 0.1)},
      {"first target above 1000", 0.2, 0.6, 0.7, 1000.01, 1000.01},
      {"second target above 1000", 0.2, 0.6, 0.7, 999.0, 1000.01},
      {"Ba not above 0", 0.2, 0.6, 0.7, -5.0, 6.0},
      {"z1 = 1 with x1 = 1", 1.0, 0.5, 1.0, 3.0, 4.0},
      {"not a number", 0.2, 0.6, 0.7, nan, 12.0},
      {"infinite", 0.2, inf, 0.7, 10.0, 12.0},
  };
  for (const Case& c : cases) EXPECT_FALSE(fit_two_points(c.x1, c.x2, c.z1, c.y1, c.y2)) << c.what;
}

TEST(AveragesFit, TheTargetAt08FollowsFromTheTwoMeans) {
  // Targets 1..5 at 0.3..0.7 (mean 3) and 9 at 0.8 (mean of six 4).
  EXPECT_DOUBLE_EQ(rate_at_08_from_averages(3.0, 4.0), 9.0);

  // With z1 = 0.5 the averages fit gives a flat first part (a0 = 0) whose height is the returned
  // level, and the rate axis reaches 1.5 times that level.
  const AveragesFit averages = fit_to_averages(10.0, 0.5);
  ASSERT_TRUE(averages.fit);
  EXPECT_NEAR(averages.fit->a0, 0.0, 1e-15);
  EXPECT_NEAR(averages.fit->ba, averages.level, 1e-12);
  EXPECT_NEAR(averages.rate_axis_max, 1.5 * averages.level, 1e-12);
  // The second part passes through the rate at z = 0.8.
  EXPECT_NEAR(averages.fit->ba * averages.fit->b * std::sqrt(1.0 - 0.8), 10.0, 1e-12);

  // With z1 = 0 there is no first part to fit, so no fit is returned.
  EXPECT_FALSE(fit_to_averages(10.0, 0.0).fit);
}

TEST(TableCalc, ChoosesByTargetsAveragesAndPicks) {
  VivacityTable full = initial_vivacity_table();
  // Every row gets a non-empty target ("11", "12", ...) so that only the number of picks decides
  // the result.
  for (int i = 1; i <= kVivacityRows; ++i) full.target[i] = "1" + std::to_string(i);
  VivacityTable gap = full;
  gap.target[4] = "";
  VivacityTable gap_with_averages = gap;
  gap_with_averages.average_30_70 = "12.5";
  gap_with_averages.average_30_80 = "13";
  VivacityTable gap_with_one_average = gap;
  gap_with_one_average.average_30_80 = "13";
  VivacityTable zero_target = full;
  zero_target.target[9] = "0.000";

  EXPECT_EQ(check_vivacity_table(full, 2), TableCheck::table_fit);
  EXPECT_EQ(check_vivacity_table(full, 1), TableCheck::too_few_rows);
  EXPECT_EQ(check_vivacity_table(gap_with_averages, 2), TableCheck::averages_fit);
  // A single average is not enough, so the gap is reported as missing targets.
  EXPECT_EQ(check_vivacity_table(gap_with_one_average, 2), TableCheck::targets_missing);
  // A target of "0.000" counts as missing even when no rows are picked.
  EXPECT_EQ(check_vivacity_table(zero_target, 0), TableCheck::targets_missing);
}

// The editor's model with a curve computed from c, ready as after a recomputation.
BurningModel model_of(const BurningCoefficients& c) {
  BurningModel m;
  // curve_ready is set by hand because the refusal tests check that calculate_table clears it.
  store_curve(m, compute_burning_curve(c));
  m.curve_ready = true;
  return m;
}

// Targets given for every row; the averages empty.
VivacityTable full_table() {
  VivacityTable table = initial_vivacity_table();
  // Row i gets 8 + i to four decimals, so row 2 holds 10.0000 and row 6 holds 14.0000 before they
  // are edited.
  for (int i = 1; i <= kVivacityRows; ++i) table.target[i] = std::to_string(8 + i) + ".0000";
  return table;
}

TEST(TableCalc, FitsThroughThePickedRowsOfTheSortedTable) {
  // Coefficients run z1, a0, Ba, b; b = sqrt(1/0.3) joins the flat first part to the second at z1
  // = 0.7.
  BurningModel m = model_of({0.7, 0.0, 5.0, std::sqrt(1.0 / 0.3)});
  VivacityTable table = full_table();
  // Rows 2 and 6 typed the wrong way round: the picks take them as sorted.
  table.pressure_ratio[2] = "0.600";
  table.target[2] = "12.0000";
  table.pressure_ratio[6] = "0.200";
  table.target[6] = "10.0000";
  RowColors colors = white_rows();
  colors[2] = colors[6] = kYellow;
  colors[4] = kRed;

  // The picks run count, row1, row2. After sorting, rows 2 and 6 hold (0.2, 10) and (0.6, 12),
  // which gives the same a0 and Ba as the first two-point test.
  const TableCalc calc = calculate_table(m, table, {2, 2, 6}, colors);
  EXPECT_EQ(calc.check, TableCheck::table_fit);
  ASSERT_TRUE(calc.fitted);
  EXPECT_TRUE(m.curve_ready);
  EXPECT_EQ(calc.hint_texts, (std::vector<int>{11, 12, 13}));
  EXPECT_EQ(table.pressure_ratio[2], "0.200");
  EXPECT_EQ(table.target[6], "12.0000");
  // On success the red row is reset to white and the yellow picks keep their colour.
  EXPECT_EQ(colors[4], kWhite);
  EXPECT_EQ(colors[6], kYellow);
  EXPECT_NEAR(m.coefficients.a0, 1.41026, 5e-6);
  EXPECT_NEAR(m.coefficients.ba, 8.83176, 5e-6);
  EXPECT_DOUBLE_EQ(m.coefficients.z1, 0.7);
  // The curve passes through both targets (z = 0.2 and 0.6 are points 8 and 24).
  EXPECT_NEAR(m.curve_values[8], 10.0, 1e-9);
  EXPECT_NEAR(m.curve_values[24], 12.0, 1e-9);
}

TEST(TableCalc, ARefusedFitKeepsTheModelAndLeavesNoCurveToHandOver) {
  struct Case {
    const char* what;
    int row1;
    const char* x1;
    const char* y1;
    int row2;
    const char* x2;
    const char* y2;
  };
  // P/Pm in order, so that sorting leaves the picked rows where they are.
  const std::vector<Case> cases = {
      {"two rows at one P/Pm", 4, "0.450", "10.0000", 5, "0.450", "12.0000"},
      // a0 = -0.995 passes the fit but not the progressivity box nor the load.
      {"a curve the load refuses", 1, "0.100", "9.4895", 9, "0.900", "3.2326"},
      {"a target above 1000", 2, "0.200", "1000.5000", 6, "0.600", "12.0000"},
  };
  for (const Case& c : cases) {
    // b = sqrt(1.35/0.3) makes the parts meet, since 1 + 0.5 × 0.7 = 1.35 and 1 - 0.7 = 0.3.
    BurningModel m = model_of({0.7, 0.5, 5.0, std::sqrt(1.35 / 0.3)});
    const BurningModel before = m;
    VivacityTable table = full_table();
    table.pressure_ratio[c.row1] = c.x1;
    table.target[c.row1] = c.y1;
    table.pressure_ratio[c.row2] = c.x2;
    table.target[c.row2] = c.y2;
    RowColors colors = white_rows();
    const TableCalc calc = calculate_table(m, table, {2, c.row1, c.row2}, colors);
    // The table check still passes because the refusal comes from the fit, and the typed target is
    // left as typed.
    EXPECT_EQ(calc.check, TableCheck::table_fit) << c.what;
    EXPECT_EQ(table.target[c.row1], c.y1) << c.what;
    EXPECT_FALSE(calc.fitted) << c.what;
    EXPECT_FALSE(m.curve_ready) << c.what;
    EXPECT_EQ(calc.hint_texts, std::vector<int>{kFitRefusedText}) << c.what;
    EXPECT_EQ(m.curve_values, before.curve_values) << c.what;
    EXPECT_DOUBLE_EQ(m.coefficients.a0, before.coefficients.a0) << c.what;
    EXPECT_DOUBLE_EQ(m.coefficients.ba, before.coefficients.ba) << c.what;
  }
}

TEST(TableCalc, AveragesFitStartsZ1AgainAndPassesThroughTheDerivedTarget) {
  BurningModel m = model_of({0.85, 1.0, 5.0, std::sqrt(1.85 / 0.15)});
  VivacityTable table = full_table();
  table.target[4] = "";
  table.average_30_70 = "12.5";
  table.average_30_80 = "13";
  RowColors colors = white_rows();
  // The averages fit needs no picked rows.
  const TableCalc calc = calculate_table(m, table, {}, colors);
  EXPECT_EQ(calc.check, TableCheck::averages_fit);
  ASSERT_TRUE(calc.fitted);
  EXPECT_TRUE(calc.z1_reset);
  EXPECT_TRUE(m.averages_fit_done);
  EXPECT_TRUE(m.curve_ready);
  // 6 x 13 - 5 x 12.5: written into row 8.
  EXPECT_DOUBLE_EQ(m.rate_at_08, 15.5);
  EXPECT_EQ(table.target[8], "15.5000");
  EXPECT_DOUBLE_EQ(m.coefficients.z1, 0.5);
  // Flat up to z1 = 0.5 (point 20), then falling through 15.5 at z = 0.8 (point 32).
  for (int i = 1; i <= 20; ++i) EXPECT_NEAR(m.curve_values[i], m.curve_values[0], 1e-12) << i;
  EXPECT_LT(m.curve_values[21], m.curve_values[20]);
  EXPECT_NEAR(m.curve_values[32], 15.5, 1e-9);

  // With z1 = 0 the averages cannot be fitted: the curve stays as it was.
  BurningModel at_zero = model_of({0.5, 1.0, 5.0, std::sqrt(1.5 / 0.5)});
  const BurningModel before = at_zero;
  // z1 is set directly on the coefficients after the curve is stored, so the fit reads z1 from the
  // model and not from a box.
  at_zero.coefficients.z1 = 0.0;
  const TableCalc refused = calculate_table(at_zero, table, {}, colors);
  EXPECT_FALSE(refused.fitted);
  EXPECT_FALSE(refused.z1_reset);
  EXPECT_FALSE(at_zero.curve_ready);
  EXPECT_EQ(refused.hint_texts, std::vector<int>{kFitRefusedText});
  EXPECT_EQ(at_zero.curve_values, before.curve_values);
}

TEST(TableCalc, ARefusedTableMarksTheUnpickedRowsAndFitsNothing) {
  BurningModel m = model_of({0.5, 1.0, 5.0, std::sqrt(1.5 / 0.5)});
  const BurningModel before = m;
  VivacityTable table = full_table();
  RowColors colors = white_rows();
  colors[3] = kYellow;
  // Only one row (row 3) is picked, which is too few for a two-point fit.
  TableCalc calc = calculate_table(m, table, {1, 3, 0}, colors);
  EXPECT_EQ(calc.check, TableCheck::too_few_rows);
  EXPECT_TRUE(calc.beep);
  EXPECT_EQ(calc.hint_texts, std::vector<int>{5});
  EXPECT_EQ(colors[3], kYellow);
  // Every unpicked row turns red, while the picked row keeps its yellow.
  for (const int row : {1, 2, 4, 9}) EXPECT_EQ(colors[row], kRed) << row;
  EXPECT_FALSE(m.curve_ready);
  EXPECT_EQ(m.curve_values, before.curve_values);

  table.target[9] = "";
  // Two rows are picked, but row 9 now has no target and there are no averages, so the result
  // changes to targets_missing with other hints.
  calc = calculate_table(m, table, {2, 3, 5}, colors);
  EXPECT_EQ(calc.check, TableCheck::targets_missing);
  EXPECT_TRUE(calc.beep);
  EXPECT_EQ(calc.hint_texts, (std::vector<int>{6, 7}));
  EXPECT_EQ(m.curve_values, before.curve_values);
}

TEST(SupportRows, AtMostTwoInRowOrderNoneInManualMode) {
  SupportRows rows;
  // A successful pick returns true; row1 always holds the lower row whichever order the rows are
  // picked in.
  EXPECT_TRUE(toggle_support_row(rows, 5, true, false));
  EXPECT_TRUE(toggle_support_row(rows, 2, true, false));
  EXPECT_EQ(rows.count, 2);
  EXPECT_EQ(rows.row1, 2);
  EXPECT_EQ(rows.row2, 5);
  // A third row is refused; the picks stay.
  EXPECT_FALSE(toggle_support_row(rows, 8, true, false));
  EXPECT_EQ(rows.row1, 2);
  EXPECT_EQ(rows.row2, 5);
  // The lower released, another picked: the two are ordered again.
  EXPECT_FALSE(toggle_support_row(rows, 2, false, false));
  EXPECT_EQ(rows.count, 1);
  EXPECT_TRUE(toggle_support_row(rows, 7, true, false));
  EXPECT_EQ(rows.row1, 5);
  EXPECT_EQ(rows.row2, 7);

  SupportRows manual;
  // Manual mode refuses every pick and leaves the count at 0.
  EXPECT_FALSE(toggle_support_row(manual, 3, true, true));
  EXPECT_EQ(manual.count, 0);
}

TEST(ActualColumn, TakesEveryFourthCurveValueAndAveragesTheRoundedTexts) {
  std::vector<double> curve(43, 0.0);
  // curve[k] = 10 + k/3 for the 41 points; the last two entries stay 0.
  for (int k = 0; k <= 40; ++k) curve[static_cast<std::size_t>(k)] = 10.0 + k / 3.0;
  // actual[j] is curve[4j] to four decimals, so actual[10] reads curve[40] = 10 + 40/3 = 23.3333.
  const auto actual = actual_vivacity_texts(curve);
  EXPECT_EQ(actual[0], "10.0000");
  EXPECT_EQ(actual[1], "11.3333");  // z = 0.1 is curve value 4
  EXPECT_EQ(actual[10], "23.3333");
  // The averages are taken over the rounded texts of z = 0.3..0.7 and z = 0.3..0.8.
  const ActualAverages averages = actual_average_texts(actual);
  // (14 + 15.3333 + 16.6667 + 18 + 19.3333) / 5 and with 20.6667 over six.
  EXPECT_EQ(averages.average_30_70, "16.6667");
  EXPECT_EQ(averages.average_30_80, "17.3333");
}

}  // namespace
}  // namespace dravenhol
