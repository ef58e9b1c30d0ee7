#include "engine/goal_seek.h"

#include <cmath>
#include <string>

#include "base/format.h"
#include "counting_services.h"
#include "engine_fixture.h"

namespace dravenhol::test {
namespace {

TEST(SecantStep, StepsTowardsTheTarget) {
  SecantHistory h;
  double trial = 1.0;
  // The first miss probes 0.00001 further.
  SecantOutcome o = secant_step(h, 10.0, 4.0, trial, kSecantRunLimit, 0.01, nullptr, TrialKind::Charge);
  EXPECT_FALSE(o.met || o.gave_up);
  EXPECT_EQ(trial, 1.0 + 0.00001);
  // Then the secant through the last two runs: here a straight line y = 2x + 2.
  o = secant_step(h, 10.0, 2.0 * trial + 2.0, trial, kSecantRunLimit, 0.01, nullptr, TrialKind::Charge);
  EXPECT_NEAR(trial, 4.0, 1e-9);
  EXPECT_EQ(h.count, 2);
  o = secant_step(h, 10.0, 2.0 * trial + 2.0, trial, kSecantRunLimit, 0.01, nullptr, TrialKind::Charge);
  EXPECT_TRUE(o.met);
  EXPECT_NEAR(trial, 4.0, 1e-9);
  EXPECT_EQ(h.count, 0);  // emptied for the next search

  // Two runs with the same result step 0.000011 below the last.
  trial = 1.0;
  secant_step(h, 10.0, 4.0, trial, kSecantRunLimit, 0.01, nullptr, TrialKind::Charge);
  secant_step(h, 10.0, 4.0, trial, kSecantRunLimit, 0.01, nullptr, TrialKind::Charge);
  EXPECT_DOUBLE_EQ(trial, 1.0 + 0.00001 - 0.000011);
}

TEST(SecantStep, GivesUpAtTheRunLimit) {
  SecantHistory h;
  double trial = 1.0;
  int runs = 0;
  SecantOutcome o;
  // A result that never moves towards the target.
  while (!o.met && !o.gave_up && runs < 100) {
    ++runs;
    o = secant_step(h, 10.0, 4.0 + 0.001 * std::sin(runs), trial, kSecantRunLimit, 1e-9, nullptr, TrialKind::Charge);
  }
  EXPECT_TRUE(o.gave_up);
  EXPECT_EQ(runs, kSecantRunLimit);
  EXPECT_EQ(h.count, 0);

  // A result that is not a number gives up at once, the trial value kept.
  trial = 2.0;
  secant_step(h, 10.0, 4.0, trial, kSecantRunLimit, 0.01, nullptr, TrialKind::Charge);
  const double kept = trial;
  o = secant_step(h, 10.0, std::nan(""), trial, kSecantRunLimit, 0.01, nullptr, TrialKind::Charge);
  EXPECT_TRUE(o.gave_up);
  EXPECT_EQ(trial, kept);
}

TEST(SecantStep, TrialChargeStaysInsideTheCase) {
  CurrentLoad load;
  load.powder_density = 1.6;
  load.run.effective_case_volume_m3 = 4e-6;
  load.run.charge_mass_kg = 0.004;
  const double full = 4e-6 * 1600.0;
  EXPECT_EQ(limit_trial_value(load, 0.005, TrialKind::Charge), 0.005);
  EXPECT_DOUBLE_EQ(limit_trial_value(load, full, TrialKind::Charge), 0.95 * full);
  EXPECT_DOUBLE_EQ(limit_trial_value(load, 0.02, TrialKind::Charge), 0.95 * full);
  EXPECT_EQ(limit_trial_value(load, 3e-6, TrialKind::CaseVolume), 3e-6);
  EXPECT_DOUBLE_EQ(limit_trial_value(load, 2e-6, TrialKind::CaseVolume), 1.2 * 0.004 / 1600.0);
  EXPECT_EQ(limit_trial_value(load, 0.02, TrialKind::Travel), 0.02);

  // The capped value is the next trial.
  SecantHistory h;
  double trial = 0.004;
  secant_step(h, 500.0, 300.0, trial, kSecantRunLimit, 0.05, &load, TrialKind::Charge);
  secant_step(h, 500.0, 300.0 + 0.0001, trial, kSecantRunLimit, 0.05, &load, TrialKind::Charge);
  EXPECT_DOUBLE_EQ(trial, 0.95 * full);
  EXPECT_EQ(h.x[3], trial);
}

class GoalSeek : public EngineFixture {
 protected:
  void SetUp() override {
    state = EngineState{};
    EngineFixture::SetUp();
    ASSERT_TRUE(check_and_calculate(state, notifier, counting, texts));
    notifier = RecordingNotifier{};
    counting = CountingServices{};
  }
  void use_imperial_units() {
    state.units.imperial_units = true;
    set_display_units(state.units);
  }
  double velocity() const { return state.course.velocity_mps[state.course.last_point_index]; }
  CountingServices counting;
};

// The picked value in the axis unit, the target it means, and the run that meets it.
TEST_F(GoalSeek, FindsTheChargeForAPickedValue) {
  const struct {
    const char* name;
    bool imperial;
    int kind;
    double value;
    double target;  // MPa, m/s or s
    double tolerance;
  } cases[] = {
      {"bar", false, kGoalPressure, 3500.0, 350.0, 0.05},
      {"psi", true, kGoalPressure, 50000.0, 50000.0 * kPaPerPsi / 1e6, 0.05},
      {"m/s", false, kGoalVelocity, 900.0, 900.0, 0.01},
      {"fps", true, kGoalVelocity, 2900.0, 2900.0 * 0.3048, 0.01},
      {"ms", false, kGoalTime, 1.2, 0.0012, 1e-6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (c.imperial) use_imperial_units();
    const double before = state.load.charge_mass_grains;
    const GoalSeekOutcome outcome = run_goal_seek(state, c.value, c.kind, notifier, counting, texts);
    ASSERT_EQ(outcome.end, GoalSeekEnd::Met);
    EXPECT_GT(outcome.search_runs, 2);
    EXPECT_LE(outcome.search_runs, kSecantRunLimit);
    const double reached = c.kind == kGoalPressure   ? state.summary.peak_pressure_pa / 1e6
                           : c.kind == kGoalVelocity ? velocity()
                                                     : std::abs(state.course.time_s[0]);
    EXPECT_NEAR(reached, c.target, c.tolerance);
    if (c.kind == kGoalVelocity) {
      EXPECT_DOUBLE_EQ(state.powder_table.target_muzzle_velocity_mps, c.target);
    }
    if (c.kind == kGoalTime) {
      EXPECT_DOUBLE_EQ(state.powder_table.target_barrel_time_s, c.target);
    }
    // The found charge is the load's and its boxes show it; the closing run is ordinary.
    EXPECT_NE(state.load.charge_mass_grains, before);
    EXPECT_DOUBLE_EQ(state.load.charge_mass_grains, state.load.run.charge_mass_kg * kGrainsPerKilogram);
    EXPECT_EQ(notifier.text_of("MPgn"), format_number(state.load.charge_mass_grains, "0.0#"));
    EXPECT_EQ(state.view.powder_table_mode, 0);
    EXPECT_TRUE(state.results_valid);
    EXPECT_EQ(counting.transfer_writes, 1);
    EXPECT_EQ(counting.settings_saves, 1);
    EXPECT_EQ(counting.title_lines, 1);
    EXPECT_TRUE(notifier.messages.empty());
    EXPECT_EQ(state.secant.count, 0);
  }
}

TEST_F(GoalSeek, TargetAlreadyMetTakesOneRun) {
  const double charge = state.load.charge_mass_grains;
  const double picked_bar = state.summary.peak_pressure_pa / 1e6 * state.units.pressure_unit_factor;
  const GoalSeekOutcome outcome = run_goal_seek(state, picked_bar, kGoalPressure, notifier, counting, texts);
  EXPECT_EQ(outcome.end, GoalSeekEnd::Met);
  EXPECT_EQ(outcome.search_runs, 1);
  EXPECT_DOUBLE_EQ(state.load.charge_mass_grains, charge);
  EXPECT_EQ(counting.transfer_writes, 1);
}

// Every value beside the results is the closing run's: after each seek the
// loading and energy density are those of the charge it found, not of the
// charge before it.
TEST_F(GoalSeek, DensitiesBelongToTheChargeFound) {
  ASSERT_EQ(state.units.pressure_unit_name, "bar");
  const struct {
    int kind;
    double value;
    double grains;  // the charge found, as its box shows it
    const char* loading_density;
  } seeks[] = {{kGoalPressure, 3500.0, 72.19, "0.899"}, {kGoalVelocity, 851.0, 68.52, "0.853"}};
  for (const auto& seek : seeks) {
    SCOPED_TRACE(seek.value);
    const std::string before = state.estimates.ladich;
    ASSERT_EQ(run_goal_seek(state, seek.value, seek.kind, notifier, counting, texts).end, GoalSeekEnd::Met);
    EXPECT_EQ(notifier.text_of("MPgn"), format_number(seek.grains, "0.0#"));
    // Charge in grams over the effective capacity in cm³ of water.
    const double grams = state.load.charge_mass_grains / 15.432358353;
    const double capacity_cm3 = state.load.effective_case_capacity_grains / 0.998 / 15.432358353;
    EXPECT_EQ(state.estimates.ladich, format_number(grams / capacity_cm3, "##0.000"));
    EXPECT_EQ(state.estimates.ladich, seek.loading_density);
    EXPECT_NE(state.estimates.ladich, before);
    EXPECT_EQ(state.estimates.endich, format_number(state.load.powder_heat_kj_per_kg * grams / capacity_cm3, "0"));
  }
}

// A target out of reach (the search gives up after its run limit) or one that
// needs a charge that cannot be computed: messages 159 and 160 in one box, the
// charge and its boxes exactly as before, and the load computed once more.
TEST_F(GoalSeek, FailureRestoresTheCharge) {
  const struct {
    int kind;
    double value;
    int runs;  // 0: any
  } cases[] = {{kGoalVelocity, 3000.0, kSecantRunLimit}, {kGoalPressure, 10.0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    SetUp();
    const double grains = state.load.charge_mass_grains;
    const double kg = state.load.run.charge_mass_kg;
    const double peak = state.summary.peak_pressure_pa;
    const GoalSeekOutcome outcome = run_goal_seek(state, c.value, c.kind, notifier, counting, texts);
    EXPECT_EQ(outcome.end, GoalSeekEnd::Failed);
    if (c.runs != 0) {
      EXPECT_EQ(outcome.search_runs, c.runs);
    }
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].title, state.program_title);
    EXPECT_EQ(notifier.messages[0].text, "<msg159>\n<msg160>");
    EXPECT_EQ(notifier.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(state.load.charge_mass_grains, grains);
    EXPECT_EQ(state.load.run.charge_mass_kg, kg);
    EXPECT_EQ(notifier.text_of("MPgn"), "<unset>");
    EXPECT_EQ(notifier.text_of("MPgm"), "<unset>");
    EXPECT_EQ(state.summary.peak_pressure_pa, peak);
    EXPECT_TRUE(state.results_valid);
    EXPECT_EQ(state.view.powder_table_mode, 0);
    EXPECT_EQ(counting.transfer_writes, 1);
    EXPECT_EQ(counting.settings_saves, 0);
    EXPECT_EQ(state.secant.count, 0);
  }
}

TEST_F(GoalSeek, PickedTravelOrBarrelLength) {
  const double outside_in = state.load.cartridge_length_in - state.load.bullet_length_in;
  const struct {
    int kind;
    bool imperial;
    double value;
    double travel_mm;
  } cases[] = {
      {kGoalTravel, false, 500.0, 500.0},
      {kGoalTravel, true, 20.0, 508.0},
      {kGoalBarrelLength, false, 600.0, 600.0 - outside_in * kMmPerInch},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    SetUp();
    if (c.imperial) use_imperial_units();
    const GoalSeekOutcome outcome = run_goal_seek(state, c.value, c.kind, notifier, counting, texts);
    EXPECT_EQ(outcome.end, GoalSeekEnd::Met);
    EXPECT_EQ(outcome.search_runs, 1);
    EXPECT_NEAR(state.load.bullet_travel_mm, c.travel_mm, 1e-9);
    EXPECT_NEAR(state.load.barrel_length_in, c.travel_mm / kMmPerInch + outside_in, 1e-9);
    EXPECT_NEAR(state.load.run.bullet_travel_m, c.travel_mm / 1000.0, 1e-12);
    EXPECT_NEAR(state.course.travel_m[state.course.last_point_index], c.travel_mm / 1000.0, 1e-5);
    EXPECT_EQ(notifier.text_of("Wobm"), format_number(c.travel_mm, "####0.0#"));
    EXPECT_EQ(notifier.text_of("Llenz"), format_number(state.load.barrel_length_in, "0.0##"));
    EXPECT_FALSE(state.filling_controls);
    EXPECT_TRUE(state.results_valid);
  }
}

// Less than 1 mm of travel: a beep and nothing else.
TEST_F(GoalSeek, PickedTravelBelowOneMillimetreOnlyBeeps) {
  const double outside_mm = (state.load.cartridge_length_in - state.load.bullet_length_in) * kMmPerInch;
  const struct {
    int kind;
    double value;
  } cases[] = {{kGoalTravel, 0.9}, {kGoalTravel, -5.0}, {kGoalBarrelLength, outside_mm + 0.5}, {kGoalBarrelLength, 0.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    SetUp();
    const CurrentLoad before = state.load;
    const GoalSeekOutcome outcome = run_goal_seek(state, c.value, c.kind, notifier, counting, texts);
    EXPECT_EQ(outcome.end, GoalSeekEnd::TooShort);
    EXPECT_EQ(notifier.beeps, 1);
    EXPECT_TRUE(notifier.messages.empty());
    EXPECT_TRUE(notifier.texts.empty());
    EXPECT_EQ(state.load.bullet_travel_mm, before.bullet_travel_mm);
    EXPECT_EQ(state.load.barrel_length_in, before.barrel_length_in);
    EXPECT_EQ(state.view.powder_table_mode, 0);
    EXPECT_EQ(counting.transfer_writes + counting.settings_saves, 0);
    EXPECT_TRUE(state.results_valid);
  }
  // With the sounds switched off the refusal is silent.
  SetUp();
  state.beep_on = false;
  EXPECT_EQ(run_goal_seek(state, 0.5, kGoalTravel, notifier, counting, texts).end, GoalSeekEnd::TooShort);
  EXPECT_EQ(notifier.beeps, 0);
}

}  // namespace
}  // namespace dravenhol::test
