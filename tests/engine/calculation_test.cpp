/*
 * Tests the calculation command that runs the checks, the unit conversion, the shot or table
 * computation and the output in order. Each test drives `check_and_calculate` or one of its parts
 * on the fixture's valid load. `CountingServices` tallies the side effects: quick-start unloads,
 * transfer writes, settings saves, powder tables and timer switches. `RecordingNotifier` keeps the
 * windows shown or hidden, the texts, the focus requests, the beeps and the messages. Further
 * tests pin the step resolution switch, the three-significant-digit helpers, the mean burn-rate
 * text and the powder difference list.
 */
#include "engine/calculation.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "counting_services.h"
#include "engine/powder_values.h"
#include "engine_fixture.h"

namespace dravenhol::test {
namespace {

// Adds `CountingServices` to the engine fixture so a test can assert which side effects one
// command caused without real files or timers.
class Calculation : public EngineFixture {
 protected:
  CountingServices counting;
};

TEST_F(Calculation, SingleShotThroughTheWholeRoad) {
  // Setting the startup phase lets the test see the command clear it and unload the quick start
  // exactly once.
  state.startup_phase = true;
  EXPECT_TRUE(check_and_calculate(state, notifier, counting, texts));
  EXPECT_FALSE(state.startup_phase);
  EXPECT_EQ(counting.quick_start_unloads, 1);
  EXPECT_TRUE(state.results_valid);
  EXPECT_EQ(counting.transfer_writes, 1);
  EXPECT_EQ(counting.settings_saves, 1);
  // The timer is switched off for the run and back on after it, so the log holds those two entries
  // in that order.
  EXPECT_EQ(counting.timer, (std::vector<bool>{false, true}));
  EXPECT_FALSE(state.estimates.Vnull.empty());
  EXPECT_FALSE(state.estimates.ladich.empty());
  EXPECT_FALSE(state.estimates.endich.empty());
  EXPECT_EQ(state.estimates.background, kGrey);
  EXPECT_FALSE(state.summary.run_date_text.empty());
  // The run time text has a fixed width of eight characters.
  EXPECT_EQ(state.summary.run_time_text.size(), 8u);
  EXPECT_EQ(notifier.shown.back(), Window::Results);
  EXPECT_TRUE(notifier.messages.empty());
}

// While computing the remarks box says so, unless it shows the notice (red).
TEST_F(Calculation, StatusTextOnlyWhenTheRemarksBoxIsNotRed) {
  // The same command runs once with a white and once with a red remarks box. The status pair must
  // be written only in the white case.
  for (const Color back : {kWhite, kRed}) {
    SCOPED_TRACE(back);
    // A fresh notifier on each pass makes the count cover only this run's texts.
    notifier = RecordingNotifier{};
    notifier.remarks_back = back;
    ASSERT_TRUE(check_and_calculate(state, notifier, counting, texts));
    const bool status_written =
        std::count(notifier.texts.begin(), notifier.texts.end(), std::make_pair(std::string("merker"), std::string("<fwarn7>")));
    EXPECT_EQ(status_written, back != kRed);
  }
}

TEST_F(Calculation, FailedChecksStopTheRoad) {
  // A zero bullet mass fails the cartridge check. The cartridge window is shown, two beeps sound
  // and the settings are not saved.
  state.load.bullet_mass_grains = 0;
  EXPECT_FALSE(check_and_calculate(state, notifier, counting, texts));
  EXPECT_EQ(notifier.shown.back(), Window::Cartridge);
  EXPECT_EQ(notifier.beeps, 2);  // the check's and the caller's
  EXPECT_EQ(counting.settings_saves, 0);

  // Running SetUp again restores the fixture's valid load, so each block spoils exactly one value.
  EngineFixture::SetUp();
  // A kappa of 2.5 lies outside the open range (1, 2) that the charge check accepts, so the charge
  // window is shown.
  state.load.powder_kappa = 2.5;
  EXPECT_FALSE(check_and_calculate(state, notifier, counting, texts));
  EXPECT_EQ(notifier.shown.back(), Window::Charge);

  EngineFixture::SetUp();
  // A start pressure of 5e9 Pa cannot be reached, so the road stops with the focus in the start
  // pressure box and nothing is saved.
  state.load.start_pressure_pa = 5e9;
  EXPECT_FALSE(check_and_calculate(state, notifier, counting, texts));
  EXPECT_EQ(notifier.focus_requests.back(), "ini_press1");
  EXPECT_EQ(counting.settings_saves, 0);
}

TEST_F(Calculation, ViewDecidesWhatIsComputed) {
  // In the powder table view the command builds exactly one powder table instead of a shot.
  set_view_mode(state.view, kViewPowderTable, state.results_valid);
  check_and_calculate(state, notifier, counting, texts);
  EXPECT_EQ(counting.powder_tables, 1);

  // After a powder table the next command computes a single shot over travel.
  state.view.powder_table_mode = 2;
  check_and_calculate(state, notifier, counting, texts);
  EXPECT_EQ(state.view.view_mode, kViewPressureVelocityTravel);
  // One transfer write and valid results show that the single shot ran to its end.
  EXPECT_EQ(counting.transfer_writes, 1);
  EXPECT_TRUE(state.results_valid);
}

// The load-table view runs the table and its closing run, which alone shows,
// writes the transfer file and saves the settings.
TEST_F(Calculation, LoadTableViewRunsTheTable) {
  set_view_mode(state.view, kViewLoadTable, state.results_valid);
  // A 2 % step around the fixture's 73-grain charge starts 20 % below it, so row 0 holds 73 × 0.8
  // = 58.4 grains.
  state.charge_step_percent = 2.0;
  EXPECT_TRUE(check_and_calculate(state, notifier, counting, texts));
  EXPECT_TRUE(state.load_table_done);
  EXPECT_TRUE(state.view.load_table_mode);
  // Rows 0 to 17 are filled: the charge steps followed by the band rows.
  EXPECT_EQ(state.series.load_table_last_row, 17);
  EXPECT_DOUBLE_EQ(state.series.load_table_charge_grains[0], 73.0 * 0.8);
  EXPECT_GT(state.series.load_table_muzzle_velocity_mps[0], 0.0);
  EXPECT_EQ(counting.transfer_writes, 1);
  EXPECT_EQ(counting.settings_saves, 1);
  // The table and its closing run each switch the timer off and then on, giving off, off, on, on.
  EXPECT_EQ(counting.timer, (std::vector<bool>{false, false, true, true}));
  EXPECT_TRUE(state.results_valid);
  EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(Calculation, BatchRunShowsNothing) {
  // These are the same steps in the same order as the full command: cartridge check, SI
  // conversion, charge check, then the run.
  check_cartridge_input(state, notifier, texts);
  convert_load_to_si_units(state.load, state.constants);
  check_charge_input(state, notifier, texts);
  // With the load-table mode set, the run counts as one table row. It writes no transfer file,
  // leaves no estimates and hides the results window.
  state.view.load_table_mode = true;
  EXPECT_TRUE(run_current_load(state, notifier, counting, texts));
  EXPECT_EQ(counting.transfer_writes, 0);
  EXPECT_TRUE(state.estimates.Vnull.empty());
  EXPECT_EQ(notifier.hidden.back(), Window::Results);
}

TEST_F(Calculation, StepResolution) {
  state.results_valid = true;
  // Each resolution returns its own tag. Setting the value already held keeps the results valid.
  EXPECT_STREQ(set_step_resolution(state, 0, notifier), "schriwn");
  EXPECT_TRUE(state.results_valid);  // the same value changes nothing
  EXPECT_STREQ(set_step_resolution(state, 1, notifier), "schriwh");
  EXPECT_FALSE(state.results_valid);
  EXPECT_EQ(state.load.step_resolution, StepResolution::High);
  // An index outside the known values falls back to Normal and returns Normal's tag.
  EXPECT_STREQ(set_step_resolution(state, 7, notifier), "schriwn");
  EXPECT_EQ(state.load.step_resolution, StepResolution::Normal);
}

TEST(PickedValues, ThreeSignificantDigits) {
  // The test fixes these exponents, including 1 for 9.6 and 0 for a negative input.
  EXPECT_EQ(get_decimal_exponent(12345), 4);
  EXPECT_EQ(get_decimal_exponent(0.0123), -2);
  EXPECT_EQ(get_decimal_exponent(9.6), 1);
  EXPECT_EQ(get_decimal_exponent(-500), 0);
  EXPECT_DOUBLE_EQ(round_to_places(0.12345, 3, 10), 0.123);
  // With 2 − 4 = −2 places, 1234.5 rounds to 1230, which keeps three significant digits.
  EXPECT_DOUBLE_EQ(round_to_places(1234.5, 2 - get_decimal_exponent(1234.5), 10), 1230);
}

TEST(MeanBurnRate, AveragesBothPhases) {
  // The reference mean samples ψ = 0.1 to 0.4 in steps of 0.05, seven values in all. Up to 0.3
  // each term is 0.5·√(1 + 0.2ψ); above it each term is 0.5 × 1.2 = 0.6 times √(1 − ψ).
  double sum = 0;
  for (double psi : {0.1, 0.15, 0.2, 0.25, 0.3}) sum += 0.5 * std::sqrt(1 + 0.2 * psi);
  for (double psi : {0.35, 0.4}) sum += 0.6 * std::sqrt(1 - psi);
  EXPECT_EQ(compute_mean_burn_rate(0.5, 0.2, 0.3, 1.2, 0.1, 0.4), std::optional<std::string>(
                                                                    plain_number_text(sum / 7).substr(0, 5)));
  // The text keeps five characters and starts with a blank and the point, with no leading zero.
  EXPECT_EQ(compute_mean_burn_rate(0.5, 0.2, 0.3, 1.2, 0.1, 0.4)->substr(0, 2), " .");

  // Ba x b of exactly 1 is averaged with a0 = -0.99999 and 1.0001.
  double special = 0;
  for (double psi : {0.1, 0.15, 0.2, 0.25, 0.3}) special += 0.5 * std::sqrt(1 - 0.99999 * psi);
  for (double psi : {0.35, 0.4}) special += 1.0001 * std::sqrt(1 - psi);
  // 2.0 × 0.5 = 1 selects the special pair of values described above.
  EXPECT_EQ(compute_mean_burn_rate(0.5, 0.2, 0.3, 2.0, 0.1, 0.4), plain_number_text(special / 7).substr(0, 5));
  // A sampling start of 0.5 beyond the end of 0.4 gives no result.
  EXPECT_EQ(compute_mean_burn_rate(0.5, 0.2, 0.3, 1.2, 0.5, 0.4), std::nullopt);
}

TEST_F(Calculation, PowderDifferencesAndBand) {
  // Fields 1 to 8 hold the fixture powder's values as text. When every field matches, the list of
  // differences is empty.
  std::array<std::string, 21> record{};
  record[1] = "3935";
  record[2] = "1.231";
  record[3] = "1.61";
  record[4] = ".388";
  record[5] = "1.4217";
  record[6] = ".595";
  record[7] = "2.1342";
  record[8] = ".93";
  EXPECT_EQ(describe_powder_differences(record, state, texts), "");
  // ".93" read as 0.9 differs in value, so one line naming that field's text is listed.
  record[8] = "0.9";
  EXPECT_EQ(describe_powder_differences(record, state, texts), "\n  - <txt117>");
  record[6] = "0.6";
  // Differences are listed in field order, so field 6 comes before field 8.
  EXPECT_EQ(describe_powder_differences(record, state, texts), "\n  - <txt114>\n  - <txt117>");

  EXPECT_STREQ(set_ba_tolerance(state, 10), "ldba10");
  // A tolerance of 7 returns the tag for 5, yet the state keeps 7 as given.
  EXPECT_STREQ(set_ba_tolerance(state, 7), "ldba5");
  EXPECT_EQ(state.ba_tolerance_percent, 7);
}

}  // namespace
}  // namespace dravenhol::test
