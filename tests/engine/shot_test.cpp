/*
 * Runs the interior-ballistics shot and its post-processing over many loads. A parameterised suite
 * checks course invariants for every load in kLoads, and a second one checks that charge and
 * barrel length move pressure and velocity the right way. Single tests drive particular paths: the
 * start-pressure threshold, muzzle before grain split, no second phase, overfill, the point limit,
 * the smallest free volume, k' = 1 and bore friction. Tests that call compute_shot directly first
 * run check_cartridge_input, convert_load_to_si_units and check_charge_input in that order, since
 * the run reads the SI inputs those steps derive.
 */
#include "engine/shot.h"

#include <cmath>
#include <functional>

#include "engine/geometry.h"
#include "engine/post_processing.h"
#include "engine/run_error.h"
#include "engine_fixture.h"

namespace dravenhol::test {
namespace {

using Spoil = std::function<void(CurrentLoad&)>;

// The name becomes the suffix of the generated test name.
struct LoadCase {
  const char* name;
  Spoil change;
};

// A short-barrel handgun load with its own bore, powder and start pressure; everything not set
// here comes from the starting load.
void pistol(CurrentLoad& l) {
  l.case_capacity_grains = 13.5;
  l.case_length_in = 0.754;
  l.cartridge_length_in = 1.169;
  l.bullet_length_in = 0.61;
  l.bullet_mass_grains = 124;
  l.groove_diameter_in = 0.357;
  l.bullet_diameter_in = 0.355;
  l.bore_area_mm2 = 63.5;
  l.barrel_length_in = 4;
  l.tail_checked = false;
  l.bullet_tail_type = TailType::FlatBase;
  l.charge_mass_grains = 5.5;
  l.powder_burning_coefficient = 2.2;
  l.powder_progressivity = 0.3;
  l.powder_grain_split_limit = 0.6;
  // The second coefficient must match progressivity and split limit: sqrt(1 + 0.3 × 0.6) / sqrt(1
  // − 0.6) = 1.0863 / 0.6325 ≈ 1.718.
  l.powder_second_coefficient = std::sqrt(1 + 0.3 * 0.6) / std::sqrt(1 - 0.6);
  l.powder_heat_kj_per_kg = 4600;
  l.powder_kappa = 1.22;
  l.start_pressure_pa = 2e7;
}

// A large rifle load that keeps the starting load's diameters and powder energy.
void magnum(CurrentLoad& l) {
  l.case_capacity_grains = 90;
  l.case_length_in = 2.62;
  l.cartridge_length_in = 3.34;
  l.bullet_length_in = 1.35;
  l.bullet_mass_grains = 200;
  l.barrel_length_in = 26;
  l.charge_mass_grains = 76;
  l.powder_burning_coefficient = 0.30;
  l.powder_progressivity = 1.2;
  l.powder_grain_split_limit = 0.6;
  // With progressivity 1.2: sqrt(1.72) / sqrt(0.4) ≈ 2.074.
  l.powder_second_coefficient = std::sqrt(1 + 1.2 * 0.6) / std::sqrt(1 - 0.6);
}

// Loads that reach every way through the phases.
const LoadCase kLoads[] = {
    {"StartingLoad", [](CurrentLoad&) {}},
    {"NoStartPressure", [](CurrentLoad& l) { l.start_pressure_pa = 5e5; }},
    {"HighResolution", [](CurrentLoad& l) { l.step_resolution = StepResolution::High; }},
    {"CoarseResolution", [](CurrentLoad& l) { l.step_resolution = StepResolution::Coarse; }},
    {"BurnoutInBarrel",
     [](CurrentLoad& l) {
       // A faster powder with more charge, so the powder burns out before the muzzle.
       l.powder_burning_coefficient = 0.6;
       l.charge_mass_grains = 55;
     }},
    {"BurnoutNoStartPressure",
     [](CurrentLoad& l) {
       l.powder_burning_coefficient = 0.6;
       l.charge_mass_grains = 55;
       l.start_pressure_pa = 5e5;
     }},
    {"NoSecondPhase",
     [](CurrentLoad& l) {
       // A split limit of 1.0 with no second coefficient leaves only the first burning phase.
       l.powder_grain_split_limit = 1.0;
       l.powder_second_coefficient = 0.0;
     }},
    {"NoSecondPhaseNoStartPressure",
     [](CurrentLoad& l) {
       l.powder_grain_split_limit = 1.0;
       l.powder_second_coefficient = 0.0;
       l.start_pressure_pa = 5e5;
     }},
    {"NoProgressivity", [](CurrentLoad& l) { l.powder_progressivity = 0.0; }},
    {"Degressive", [](CurrentLoad& l) { l.powder_progressivity = -0.5; }},
    {"Pistol", pistol},
    {"PistolNoStartPressure",
     [](CurrentLoad& l) {
       pistol(l);
       l.start_pressure_pa = 5e5;
     }},
    {"Magnum", magnum},
    {"ShortBarrel", [](CurrentLoad& l) { l.barrel_length_in = 3.0; }},
    {"LongBarrel", [](CurrentLoad& l) { l.barrel_length_in = 60.0; }},
    {"LowB",
     [](CurrentLoad& l) {
       // A second coefficient of 1.2, below the value the formula above gives for the starting
       // powder.
       l.powder_second_coefficient = 1.2;
       l.start_pressure_pa = 5e5;
     }},
};

class ShotRun : public EngineFixture {
 protected:
  // The geometry is updated before the run so derived cartridge values follow any length the
  // change sets.
  ShotOutcome run(const Spoil& change) {
    change(state.load);
    update_cartridge_geometry(state, kGeometryOverallLength, notifier);
    return checked_shot();
  }
};

class CourseInvariants : public ShotRun, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(CourseInvariants, HoldForEveryLoad) {
  const ShotOutcome outcome = run(GetParam().change);
  ASSERT_TRUE(outcome.ok()) << "end " << static_cast<int>(outcome.end) << " in " << state.summary.phase_name;
  const ShotCourse& c = state.course;
  const ShotSummary& m = state.summary;
  const RunInputs& in = state.load.run;
  // A run that ends normally has at least 2 and at most 997 points; the point limit stops at 998.
  const int n = c.last_point_index;
  ASSERT_GE(n, 2);
  ASSERT_LE(n, 997);
  EXPECT_EQ(c.travel_m[0], 0.0);
  EXPECT_EQ(c.velocity_mps[0], 0.0);
  for (int i = 1; i <= n; ++i) {
    EXPECT_GT(c.travel_m[i], c.travel_m[i - 1]) << "travel falls at point " << i;
    EXPECT_TRUE(std::isfinite(c.pressure_pa[i]) && std::isfinite(c.velocity_mps[i]));
  }
  for (int i = 1; i < n; ++i) EXPECT_GT(c.time_step_s[i], 0.0) << "time step at point " << i;
  // Times run up to 0 at the muzzle, so with time rising from point to point every earlier point
  // has a negative time.
  EXPECT_EQ(c.time_s[n], 0.0);
  for (int i = 1; i <= n; ++i) EXPECT_GT(c.time_s[i], c.time_s[i - 1]);

  // The muzzle is reached exactly.
  if (c.burnout_index >= 0) {
    EXPECT_EQ(c.travel_m[n], in.bullet_travel_m);
    EXPECT_EQ(m.muzzle_before_burnout, 0);
    EXPECT_EQ(m.muzzle_burnt_fraction, 1.0);
  } else {
    EXPECT_EQ(m.muzzle_before_burnout, 1);
    EXPECT_GE(c.travel_m[n], in.bullet_travel_m * (1 - 1e-12));
    EXPECT_LE(c.travel_m[n], in.bullet_travel_m + 1e-5);
  }
  // The grain split and the 95% burnt point, when reached, cannot come after burnout.
  if (c.burnout_index >= 0 && c.grain_split_index >= 0) {
    EXPECT_GE(c.burnout_index, c.grain_split_index);
  }
  if (c.burnout_index >= 0 && c.burnt_95_index >= 0) {
    EXPECT_LE(c.burnt_95_index, c.burnout_index);
  }

  // The peak is the largest pressure of the course, the later point winning a tie.
  double highest = 0.0;
  for (int i = 0; i <= n; ++i) highest = std::max(highest, c.pressure_pa[i]);
  EXPECT_EQ(m.peak_pressure_pa, highest);
  EXPECT_EQ(c.pressure_pa[c.peak_pressure_index], highest);
  // Every later point lies strictly below the peak, so of equal pressures the later one must be
  // the peak.
  for (int i = c.peak_pressure_index + 1; i <= n; ++i) EXPECT_LT(c.pressure_pa[i], highest);
  EXPECT_EQ(m.muzzle_velocity_mps, c.velocity_mps[n]);
  EXPECT_GT(m.rise_time_s, 0.0);
  // The tenth-of-peak time lies before the muzzle, hence negative on this time axis.
  EXPECT_LT(m.tenth_peak_time_s, 0.0);
  EXPECT_EQ(static_cast<int>(c.base_pressure_pa.size()), n + 1);
  // At the muzzle the base pressure is the mean pressure reduced by the moved charge.
  EXPECT_NEAR(c.base_pressure_pa[n],
              c.pressure_pa[n] * in.bullet_mass_kg / (in.bullet_mass_kg + state.load.sebert_factor * in.charge_mass_kg),
              1e-6 * c.pressure_pa[n]);
  EXPECT_EQ(m.phase_name, "End_N_Brs");
}

// Each instance is named after its LoadCase, e.g. Loads/CourseInvariants.HoldForEveryLoad/Pistol.
INSTANTIATE_TEST_SUITE_P(Loads, CourseInvariants, ::testing::ValuesIn(kLoads),
                         [](const auto& info) { return std::string(info.param.name); });

struct Trend {
  const char* name;
  Spoil base;
};

class Trends : public ShotRun, public ::testing::WithParamInterface<LoadCase> {
 protected:
  // The whole state is rebuilt from the starting load, so the two runs of a comparison share
  // nothing but base and change.
  ShotSummary shot(const Spoil& base, const Spoil& change) {
    state = EngineState{};
    set_starting_load(state, notifier);
    base(state.load);
    EXPECT_TRUE(run(change).ok());
    return state.summary;
  }
};

TEST_P(Trends, MoreChargeGivesMorePressureAndVelocity) {
  const Spoil& base = GetParam().change;
  const ShotSummary less = shot(base, [](CurrentLoad& l) { l.charge_mass_grains *= 0.95; });
  // The unchanged load is "more"; "less" has 95% of its charge.
  const ShotSummary more = shot(base, [](CurrentLoad&) {});
  EXPECT_GT(more.peak_pressure_pa, less.peak_pressure_pa);
  EXPECT_GT(more.muzzle_velocity_mps, less.muzzle_velocity_mps);
}

TEST_P(Trends, LongerBarrelGivesMoreVelocityAtTheSamePeak) {
  const Spoil& base = GetParam().change;
  const ShotSummary shorter = shot(base, [](CurrentLoad&) {});
  // A barrel 25% longer must raise velocity while the peak stays within 0.1%, since the peak comes
  // before the shorter muzzle.
  const ShotSummary longer = shot(base, [](CurrentLoad& l) { l.barrel_length_in *= 1.25; });
  EXPECT_GT(longer.muzzle_velocity_mps, shorter.muzzle_velocity_mps);
  EXPECT_NEAR(longer.peak_pressure_pa, shorter.peak_pressure_pa, 1e-3 * shorter.peak_pressure_pa);
}

INSTANTIATE_TEST_SUITE_P(Loads, Trends,
                         ::testing::Values(kLoads[0], kLoads[1], kLoads[4], kLoads[6], kLoads[10], kLoads[12]),
                         [](const auto& info) { return std::string(info.param.name); });

using Shot = ShotRun;

// 1,000,000 Pa turns the start-pressure variant on and the course starts at that pressure; 999,999
// Pa turns it off, and the start burnt fraction is still computed but the course starts at zero
// pressure and zero burnt.
TEST_F(Shot, StartPressureVariantStartsAtTheStartPressure) {
  ASSERT_TRUE(run([](CurrentLoad& l) { l.start_pressure_pa = 1000000.0; }).ok());
  EXPECT_TRUE(state.load.run.start_pressure_on);
  EXPECT_NEAR(state.course.pressure_pa[0], 1000000.0, 1e-6);
  EXPECT_EQ(state.course.burnt_fraction[0], state.load.run.start_burnt_fraction);

  ASSERT_TRUE(run([](CurrentLoad& l) { l.start_pressure_pa = 999999.0; }).ok());
  EXPECT_FALSE(state.load.run.start_pressure_on);
  EXPECT_GT(state.load.run.start_burnt_fraction, 0.0);  // still computed
  EXPECT_EQ(state.course.pressure_pa[0], 0.0);
  EXPECT_EQ(state.course.burnt_fraction[0], 0.0);
}

// A 3 in barrel reaches the muzzle before the grain split, so no split index is set and the peak
// state is MuzzleFirst.
TEST_F(Shot, MuzzleBeforeGrainSplit) {
  ASSERT_TRUE(run([](CurrentLoad& l) { l.barrel_length_in = 3.0; }).ok());
  EXPECT_EQ(state.summary.muzzle_before_burnout, 1);
  EXPECT_EQ(state.course.grain_split_index, -1);
  EXPECT_EQ(state.summary.peak_pressure_state, PeakState::MuzzleFirst);
  EXPECT_NE(state.summary.run_remarks.find("<fwarn8><fwarn9>"), std::string::npos);
}

// With no second phase, burnout falls where the burnt fraction reaches 1 within 1e-3, and remark
// fwarn10 is added.
TEST_F(Shot, WithoutSecondPhaseBurnsOutAtTheSplit) {
  ASSERT_TRUE(run([](CurrentLoad& l) {
                l.powder_grain_split_limit = 1.0;
                l.powder_second_coefficient = 0.0;
              }).ok());
  EXPECT_EQ(state.course.grain_split_index, -1);
  ASSERT_GT(state.course.burnout_index, 0);
  EXPECT_NEAR(state.course.burnt_fraction[state.course.burnout_index], 1.0, 1e-3);
  EXPECT_NE(state.summary.run_remarks.find("<fwarn10>"), std::string::npos);
}

// At the split index the burnt fraction equals the split limit within 1e-9.
TEST_F(Shot, SecondPhaseStartsWhereTheFirstEnds) {
  ASSERT_TRUE(run([](CurrentLoad& l) { l.start_pressure_pa = 5e5; }).ok());
  const int split = state.course.grain_split_index;
  ASSERT_GT(split, 0);
  EXPECT_NEAR(state.course.burnt_fraction[split], state.load.powder_grain_split_limit, 1e-9);
}

// A fill of 100.1% puts a remark first with the excess, 0.1; at exactly 100.0% no such remark
// appears. The charge check is repeated before the second run.
TEST_F(Shot, FillAboveHundredPercentIsRemarked) {
  check_cartridge_input(state, notifier, texts);
  convert_load_to_si_units(state.load, state.constants);
  check_charge_input(state, notifier, texts);
  ShotOptions options;
  options.fill_percent = 100.1;
  compute_shot(state.load, state.constants, state.run, state.course, state.summary, texts, options);
  EXPECT_EQ(state.summary.run_remarks.rfind(" <msg75> : 0.1<msg151>", 0), 0u);

  check_charge_input(state, notifier, texts);
  options.fill_percent = 100.0;
  compute_shot(state.load, state.constants, state.run, state.course, state.summary, texts, options);
  EXPECT_EQ(state.summary.run_remarks.find("<msg75>"), std::string::npos);
}

// A thousandth of the initial step needs far more than kCourseSize points; the run stops at point
// 998 and leaves every time_s slot at zero, so no time axis is built for a cut-off run.
TEST_F(Shot, PointLimitStopsTheRun) {
  check_cartridge_input(state, notifier, texts);
  convert_load_to_si_units(state.load, state.constants);
  check_charge_input(state, notifier, texts);
  state.run.initial_step /= 1000.0;  // far more points than a run may have
  const ShotOutcome outcome = compute_shot(state.load, state.constants, state.run, state.course, state.summary,
                                           texts, ShotOptions{});
  EXPECT_EQ(outcome.end, ShotEnd::PointLimit);
  EXPECT_EQ(state.course.last_point_index, 998);
  for (int i = 0; i < kCourseSize; ++i) ASSERT_EQ(state.course.time_s[i], 0.0);
  EXPECT_NE(state.summary.run_remarks.find("<fwarn13>"), std::string::npos);
}

// After reset_run_state, a short run following one that filled the course must match a fresh state
// slot for slot up to kCourseSize, so the reset has to clear every point the long run wrote.
TEST_F(Shot, ShortRunAfterALongOneLeavesNoPointOfIt) {
  check_cartridge_input(state, notifier, texts);
  convert_load_to_si_units(state.load, state.constants);
  check_charge_input(state, notifier, texts);
  const double step = state.run.initial_step;
  state.run.initial_step /= 1000.0;  // fills the course up to the point limit
  ASSERT_EQ(compute_shot(state.load, state.constants, state.run, state.course, state.summary, texts, ShotOptions{}).end,
            ShotEnd::PointLimit);
  reset_run_state(state.run, state.course, state.summary);
  state.run.initial_step = step;
  ASSERT_TRUE(compute_shot(state.load, state.constants, state.run, state.course, state.summary, texts, ShotOptions{})
                  .ok());

  EngineState fresh;
  fresh.load = state.load;
  fresh.constants = state.constants;
  fresh.run.initial_step = step;
  ASSERT_TRUE(compute_shot(fresh.load, fresh.constants, fresh.run, fresh.course, fresh.summary, texts, ShotOptions{})
                  .ok());
  // Pointers to the course arrays, so one loop compares all five.
  const auto arrays = {&ShotCourse::travel_m, &ShotCourse::velocity_mps, &ShotCourse::pressure_pa,
                       &ShotCourse::form_coordinate, &ShotCourse::time_s};
  for (const auto points : arrays) {
    for (int i = 0; i < kCourseSize; ++i) ASSERT_EQ((state.course.*points)[i], (fresh.course.*points)[i]) << i;
  }
}

// Through run_shot the point limit gives message msg152 and leaves earlier results invalid.
TEST_F(Shot, PointLimitThroughTheRoadIsReportedAndLeavesResultsStale) {
  check_cartridge_input(state, notifier, texts);
  convert_load_to_si_units(state.load, state.constants);
  check_charge_input(state, notifier, texts);
  state.run.initial_step /= 1000.0;
  state.results_valid = true;
  EXPECT_FALSE(run_shot(state, notifier, services, texts));
  EXPECT_FALSE(state.results_valid);
  ASSERT_FALSE(notifier.messages.empty());
  EXPECT_EQ(notifier.messages.back().text, "<msg152>");
  EXPECT_EQ(notifier.messages.back().title, "Dravenhol - <msg75>");
}

// A free volume of 1.9e-8 m³ ends the run as NoFreeVolume before any point is written.
TEST_F(Shot, NoRunWithoutFreeVolume) {
  EngineFixture::SetUp();
  check_cartridge_input(state, notifier, texts);
  convert_load_to_si_units(state.load, state.constants);
  check_charge_input(state, notifier, texts);
  state.load.run.free_volume_m3 = 1.9e-8;
  const ShotOutcome outcome =
      compute_shot(state.load, state.constants, state.run, state.course, state.summary, texts, ShotOptions{});
  EXPECT_EQ(outcome.end, ShotEnd::NoFreeVolume);
  EXPECT_EQ(state.course.last_point_index, 0);

  // One run of the current load refuses a free volume of exactly the limit too.
  const double solid_m3 = state.load.run.effective_case_volume_m3 - kSmallestFreeVolumeM3;
  // The charge mass is chosen so the solid powder fills all of the effective case volume but
  // kSmallestFreeVolumeM3; run_current_load must refuse this without any message.
  state.load.run.charge_mass_kg = solid_m3 * state.load.powder_density * 1000.0;
  EXPECT_FALSE(run_current_load(state, notifier, services, texts));
  EXPECT_TRUE(notifier.messages.empty());
}

// Chooses a0 so that k' comes out exactly 1, where the first phase has no exponent.
double progressivity_for_unit_k_prime(const CurrentLoad& l, float atmosphere) {
  const RunInputs& in = l.run;
  const double q = l.powder_burning_coefficient / (static_cast<double>(atmosphere) * in.bore_area_m2);
  const double rest = in.fictitious_mass_kg * in.charge_mass_kg * in.powder_heat_j_per_kg * (l.powder_kappa - 1.0);
  double a0 = 2.0 * (l.powder_kappa - 1.0) / (q * q * rest);
  for (int tries = 0; tries < 200; ++tries) {
    const double k_prime = l.powder_kappa - q * q * (a0 / 2.0) * rest;
    if (k_prime == 1.0) return a0;
    a0 = std::nextafter(a0, k_prime > 1.0 ? 1e9 : -1e9);
  }
  return std::nan("");
}

// Where k' is exactly 1 the first phase fails in Ca_Knst_v_Z1: an information message, then an
// error numbered 11, remarks starting with fwarn5 and fwarn14, and invalid results. The test is
// skipped when no exact a0 exists for this load.
TEST_F(Shot, UnitKPrimeFailsInItsPhase) {
  check_cartridge_input(state, notifier, texts);
  convert_load_to_si_units(state.load, state.constants);
  check_charge_input(state, notifier, texts);
  const double a0 = progressivity_for_unit_k_prime(state.load, state.constants.technical_atmosphere_pa);
  if (std::isnan(a0)) GTEST_SKIP() << "no a0 gives k' = 1 exactly for this load";
  state.load.powder_progressivity = a0;
  state.results_valid = true;
  EXPECT_FALSE(run_shot(state, notifier, services, texts));
  EXPECT_EQ(state.summary.phase_name, "Ca_Knst_v_Z1");
  ASSERT_EQ(notifier.messages.size(), 2u);
  EXPECT_EQ(notifier.messages[0].text, "<msg150>");
  EXPECT_EQ(notifier.messages[0].icon, MessageIcon::Information);
  EXPECT_EQ(notifier.messages[1].title, "Dravenhol: Ca_Knst_v_Z1");
  EXPECT_EQ(notifier.messages[1].text.rfind("<msg102> - Nr. 11\n<msg155>\n\n<msg156>\n<msg158>", 0), 0u);
  EXPECT_FALSE(state.results_valid);
  EXPECT_EQ(state.summary.run_remarks.rfind("<fwarn5><fwarn14>", 0), 0u);
}

// A friction pressure of 3e7 Pa against a 6 gr charge stops the bullet: the last point has zero
// velocity and pressure, no peak or rise time is kept, and one beep and one message report it.
TEST_F(Shot, BulletStuckByBoreFriction) {
  state.load.bore_friction_on = true;
  state.load.friction_pressure_pa = 3e7;
  state.load.charge_mass_grains = 6;
  state.load.start_pressure_pa = 5e5;
  check_cartridge_input(state, notifier, texts);
  convert_load_to_si_units(state.load, state.constants);
  ASSERT_TRUE(check_charge_input(state, notifier, texts).valid);
  EXPECT_FALSE(run_shot(state, notifier, services, texts));
  const int last = state.course.last_point_index;
  EXPECT_GT(last, 0);
  EXPECT_EQ(state.course.velocity_mps[last], 0.0);
  EXPECT_EQ(state.course.pressure_pa[last], 0.0);
  EXPECT_EQ(state.summary.peak_pressure_pa, 0.0);
  EXPECT_EQ(state.summary.rise_time_s, 0.0);
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text, "<msg134>\n<msg135>\n<msg136>\n<msg137>");
  EXPECT_EQ(notifier.beeps, 1);
  EXPECT_FALSE(state.results_valid);
}

// Friction above 1 Pa lowers the muzzle velocity but leaves the peak pressure exactly as without
// friction; 1 Pa or less changes nothing.
TEST_F(Shot, WeakFrictionOnlyCorrectsVelocities) {
  ASSERT_TRUE(run([](CurrentLoad&) {}).ok());
  const double free_velocity = state.summary.muzzle_velocity_mps;
  const double peak = state.summary.peak_pressure_pa;
  EngineFixture::SetUp();
  ASSERT_TRUE(run([](CurrentLoad& l) {
                l.bore_friction_on = true;
                l.friction_pressure_pa = 3e7;
              }).ok());
  EXPECT_LT(state.summary.muzzle_velocity_mps, free_velocity);
  EXPECT_EQ(state.summary.peak_pressure_pa, peak);

  EngineFixture::SetUp();
  ASSERT_TRUE(run([](CurrentLoad& l) {
                l.bore_friction_on = true;
                l.friction_pressure_pa = 1.0;  // 1 Pa or less: no correction
              }).ok());
  EXPECT_EQ(state.summary.muzzle_velocity_mps, free_velocity);
}

// Pressures 0, 5, 7, 7, 3: the tie at 7 goes to index 3, whose travel is 0.03 m.
TEST(PostProcessing, LaterOfEqualPeaksWins) {
  ShotCourse course;
  ShotSummary summary;
  course.last_point_index = 4;
  const double p[] = {0, 5, 7, 7, 3};
  for (int i = 0; i < 5; ++i) {
    course.pressure_pa[i] = p[i];
    course.travel_m[i] = i * 0.01;
  }
  find_peak_pressure(course, summary);
  EXPECT_EQ(course.peak_pressure_index, 3);
  EXPECT_EQ(summary.peak_pressure_travel_m, 0.03);
}

// The line through (1.0 s, 10) and (2.0 s, 20) gives 1.5 s at 15 and, extended, 3.0 s at 30; with
// equal pressures the second time, 2.0 s, is returned.
TEST(PostProcessing, InterpolationIsALineThroughBothPoints) {
  EXPECT_DOUBLE_EQ(interpolate_time_at_pressure(15, 1.0, 2.0, 10, 20), 1.5);
  EXPECT_DOUBLE_EQ(interpolate_time_at_pressure(30, 1.0, 2.0, 10, 20), 3.0);  // outside too
  EXPECT_DOUBLE_EQ(interpolate_time_at_pressure(15, 1.0, 2.0, 10, 10), 2.0);  // equal pressures: no division
}

// Travel rises while points 1 and 2 have zero velocity, which build_time_axis reports by throwing
// RunError.
TEST(PostProcessing, PointsAtRestAreARunError) {
  ShotCourse course;
  ShotSummary summary;
  course.last_point_index = 3;
  course.travel_m[1] = 0.01;
  course.travel_m[2] = 0.02;
  course.travel_m[3] = 0.03;
  course.velocity_mps[3] = 10;  // points 1 and 2 at rest
  EXPECT_THROW(build_time_axis(course, summary), RunError);
}

}  // namespace
}  // namespace dravenhol::test
