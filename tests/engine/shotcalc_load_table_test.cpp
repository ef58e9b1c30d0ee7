// The load table and the goal seek through the harness.
#include <cmath>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "run_shotcalc.h"

namespace dravenhol::test {
namespace {

// The number after "key": at or after position from; NaN when missing.
double number_after(const std::string& out, const std::string& key, std::size_t from = 0) {
  // The value starts key.size() + 4 characters past the match, skipping the two quotes, the colon
  // and the space: for "row" that is 7 characters, the length of "row": with its space.
  const std::size_t at = out.find("\"" + key + "\": ", from);
  // NaN compares unequal and neither greater nor smaller than anything, so a missing key fails
  // every EXPECT_EQ, EXPECT_GT and EXPECT_NEAR that uses it.
  if (at == std::string::npos) return std::nan("");
  return std::strtod(out.c_str() + at + key.size() + 4, nullptr);
}

// The text of a number after "key", to compare to the last digit.
std::string text_after(const std::string& out, const std::string& key, std::size_t from = 0) {
  const std::size_t at = out.find("\"" + key + "\": ", from);
  if (at == std::string::npos) return "<missing>";
  const std::size_t begin = at + key.size() + 4;
  // The text runs to the next comma or closing brace. If neither follows, the length is huge and
  // substr takes the rest of the output.
  return out.substr(begin, out.find_first_of(",}", begin) - begin);
}

TEST(ShotcalcLoadTable, RowsBandsAndClosingRun) {
  // At a 2 % step, row 10 holds the current charge and row 0 holds 10 steps below it: 73 x (1 - 10
  // x 0.02) = 73 x 0.8.
  const ShotcalcResult r = run_shotcalc("--load-table --band 10");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(number_after(r.out, "step_percent"), 2.0);
  EXPECT_EQ(number_after(r.out, "band_percent"), 10.0);
  // Each position becomes the from argument of later lookups, so a key is read from that row
  // onward. The trailing comma keeps "row": 1 from matching "row": 10.
  const std::size_t row0 = r.out.find("\"row\": 0,");
  const std::size_t row10 = r.out.find("\"row\": 10,");
  const std::size_t plus = r.out.find("\"row\": 16, \"band\": \"+Ba\"");
  const std::size_t minus = r.out.find("\"row\": 17, \"band\": \"-Ba\"");
  const std::size_t closing = r.out.find("\"closing_run\": {");
  ASSERT_NE(row0, std::string::npos);
  ASSERT_NE(row10, std::string::npos);
  ASSERT_NE(plus, std::string::npos) << r.out;
  ASSERT_NE(minus, std::string::npos);
  ASSERT_NE(closing, std::string::npos);
  // 73 x 0.8 is not exact in binary, so this check allows rounding, while row 16's charge of 73
  // must match exactly.
  EXPECT_DOUBLE_EQ(number_after(r.out, "charge_grains", row0), 73.0 * 0.8);
  EXPECT_EQ(number_after(r.out, "charge_grains", plus), 73.0);
  for (const char* column : {"peak_pressure_mpa", "muzzle_pressure_mpa", "muzzle_velocity_mps",
                             "muzzle_burnt_fraction", "barrel_time_ms"}) {
    EXPECT_GT(number_after(r.out, column, row0), 0.0) << column;
  }
  EXPECT_GT(number_after(r.out, "peak_pressure_mpa", plus), number_after(r.out, "peak_pressure_mpa", minus));

  // The current charge's row, the closing run and a single shot agree to the last digit.
  const ShotcalcResult single = run_shotcalc("");
  for (const char* column : {"peak_pressure_mpa", "muzzle_velocity_mps"}) {
    EXPECT_EQ(text_after(r.out, column, row10), text_after(single.out, column)) << column;
    EXPECT_EQ(text_after(r.out, column, closing), text_after(single.out, column)) << column;
  }
}

// A step takes what the window's step prompt takes, both ends included; any
// other is refused with the prompt's text, and nothing is computed.
TEST(ShotcalcLoadTable, StepsThePromptRefusesAreRefusedWithItsText) {
  // 0.1 and 9 are the prompt's two limits, and both must be accepted. 9.01 in the refused list
  // shows that the upper limit is exact.
  for (const char* step : {"0.1", "9"}) {
    const ShotcalcResult r = run_shotcalc(std::string("--load-table --step ") + step);
    EXPECT_EQ(r.exit_code, 0) << step << r.out;
    EXPECT_EQ(number_after(r.out, "step_percent"), std::strtod(step, nullptr)) << step;
  }
  const struct {
    const char* step;
    const char* text;
  } refused[] = {
      {"1000000", "Charge step of the load table: 1000000 %\\nThis value lies outside the limits of its box:"},
      {"0", "Charge step of the load table: 0 %\\nThis value lies outside the limits of its box:"},
      {"-2", "Charge step of the load table: -2 %\\nThis value lies outside the limits of its box:"},
      {"9.01", "Charge step of the load table: 9.01 %\\nThis value lies outside the limits of its box:"},
      {"abc", "Charge step of the load table: abc\\nThis is not a number."},
  };
  for (const auto& c : refused) {
    const ShotcalcResult r = run_shotcalc(std::string("--load-table --step ") + c.step);
    EXPECT_EQ(r.exit_code, 1) << c.step;
    EXPECT_NE(r.out.find("\"ok\": false"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"failed_check\": \"load_table_step\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(c.text), std::string::npos) << r.out;
    // A missing "rows" key shows that no row was computed after the refusal.
    EXPECT_EQ(r.out.find("\"rows\""), std::string::npos) << r.out;
  }
}

TEST(ShotcalcGoal, FindsTheChargeOrSaysItFailed) {
  const ShotcalcResult met = run_shotcalc("--goal pressure=350");
  EXPECT_EQ(met.exit_code, 0) << met.out;
  EXPECT_NE(met.out.find("\"ok\": true"), std::string::npos);
  EXPECT_NEAR(number_after(met.out, "peak_pressure_mpa"), 350.0, 0.05);
  // A charge below the starting 73 grains shows the search moved down to reach 350 MPa, and more
  // than one search run shows it iterated.
  EXPECT_LT(number_after(met.out, "charge_grains"), 73.0);
  EXPECT_GT(number_after(met.out, "search_runs"), 1.0);

  const ShotcalcResult velocity = run_shotcalc("--goal velocity=850");
  EXPECT_EQ(velocity.exit_code, 0) << velocity.out;
  EXPECT_NEAR(number_after(velocity.out, "muzzle_velocity_mps"), 850.0, 0.01);

  const ShotcalcResult failed = run_shotcalc("--goal velocity=3000");
  EXPECT_EQ(failed.exit_code, 1);
  EXPECT_NE(failed.out.find("\"ok\": false"), std::string::npos);
  // When the goal cannot be met, the output still reports the unchanged starting charge of 73
  // grains, with exit code 1 and messages.
  EXPECT_EQ(number_after(failed.out, "charge_grains"), 73.0);
  EXPECT_NE(failed.out.find("\"messages\": [{"), std::string::npos);
}

TEST(ShotcalcGoal, BadArgumentsAreClearErrors) {
  for (const char* args : {"--goal pressure", "--goal speed=3", "--goal pressure=x", "--goal", "--step",
                           "--band 200", "--load-table --goal time=1"}) {
    const ShotcalcResult r = run_shotcalc(args);
    // Malformed arguments end with exit code 2, apart from the exit code 1 of a refused check.
    // This includes a bare flag, an unknown goal name, a band of 200 and a time goal combined with
    // the load table.
    EXPECT_EQ(r.exit_code, 2) << args;
    EXPECT_NE(r.out.find("shotcalc: "), std::string::npos) << args;
  }
}

}  // namespace
}  // namespace dravenhol::test
