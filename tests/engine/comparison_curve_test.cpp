/*
 * Checks that save_comparison_curve copies a computed run into a ComparisonCurve that later shots
 * do not change, that a second save replaces the first one entirely, and that
 * delete_comparison_curve resets it to a single zero per array. The fixture's checked_shot
 * computes the starting load into state.course, state.summary and state.load, and each test saves
 * from those. A last table-driven test checks which comparison menu entries comparison_menu_state
 * enables, given the kept flag, result validity and friction.
 */
#include "engine/comparison_curve.h"

#include "engine_fixture.h"

namespace dravenhol::test {
namespace {

// Each test gets its own fixture, so the saved curve never carries over from one test to the next.
class ComparisonCurveTest : public EngineFixture {
 protected:
  // The starting load computed with the given charge.
  void shot_with_charge(double grains) {
    // The charge must be set before checked_shot, so that the computed course and summary belong
    // to that charge.
    state.load.charge_mass_grains = grains;
    ASSERT_TRUE(checked_shot().ok());
  }
  ComparisonCurve saved;
};

TEST_F(ComparisonCurveTest, KeepsTheRunAndItsLegend) {
  // Recomputes with the unchanged charge, so that state.course holds a fresh run before it is
  // saved.
  shot_with_charge(state.load.charge_mass_grains);
  const ShotCourse& c = state.course;
  const int n = c.last_point_index;
  save_comparison_curve(saved, c, state.summary, state.load, "first load");

  EXPECT_TRUE(saved.saved_course_exists);
  EXPECT_EQ(saved.legend_text, "first load");
  EXPECT_EQ(saved.saved_last_point_index, n);
  // Every saved array holds points 0..n plus two trailing zeros, so n + 3 entries; a run ending at
  // point 9 gives 12.
  const std::vector<double>* arrays[] = {&saved.saved_course_velocity_mps, &saved.saved_course_pressure_pa,
                                         &saved.saved_course_base_pressure_pa, &saved.saved_course_travel_m,
                                         &saved.saved_course_burnt_fraction, &saved.saved_course_time_s};
  for (const auto* a : arrays) {
    ASSERT_EQ(a->size(), static_cast<std::size_t>(n + 3));
    EXPECT_EQ((*a)[static_cast<std::size_t>(n + 1)], 0.0);
    EXPECT_EQ((*a)[static_cast<std::size_t>(n + 2)], 0.0);
  }
  // Points 0 to n must be copied bit for bit, which is why exact equality is used rather than a
  // tolerance.
  for (int i = 0; i <= n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    ASSERT_EQ(saved.saved_course_pressure_pa[k], c.pressure_pa[k]) << i;
    ASSERT_EQ(saved.saved_course_velocity_mps[k], c.velocity_mps[k]) << i;
    ASSERT_EQ(saved.saved_course_travel_m[k], c.travel_m[k]) << i;
    ASSERT_EQ(saved.saved_course_burnt_fraction[k], c.burnt_fraction[k]) << i;
    ASSERT_EQ(saved.saved_course_time_s[k], c.time_s[k]) << i;
    ASSERT_EQ(saved.saved_course_base_pressure_pa[k], c.base_pressure_pa[k]) << i;
  }
  EXPECT_EQ(saved.saved_peak_pressure_pa, state.summary.peak_pressure_pa);
  EXPECT_EQ(saved.saved_max_base_pressure_pa, state.summary.max_base_pressure_pa);
  EXPECT_EQ(saved.saved_muzzle_velocity_mps, state.summary.muzzle_velocity_mps);
  EXPECT_EQ(saved.saved_time_axis_first_index, c.time_axis_first_index);
  EXPECT_EQ(saved.saved_time_axis_start_s, state.summary.time_axis_start_s);
  EXPECT_EQ(saved.saved_charge_mass_grains, state.load.charge_mass_grains);
  EXPECT_EQ(saved.saved_bore_area_m2, state.load.run.bore_area_m2);
  EXPECT_EQ(saved.saved_sebert_factor, state.load.sebert_factor);
  EXPECT_EQ(saved.saved_bullet_mass_kg, state.load.run.bullet_mass_kg);
  EXPECT_EQ(saved.saved_free_volume_m3, state.load.run.free_volume_m3);
  EXPECT_EQ(saved.saved_gun_mass_kg, state.load.gun_mass_kg);
  // This is the only converted value: inches times 0.0254, so 24 in gives 0.6096 m. DOUBLE_EQ
  // allows for the rounding of that product.
  EXPECT_DOUBLE_EQ(saved.saved_barrel_length_m, state.load.barrel_length_in * 0.0254);
  EXPECT_GT(saved.saved_bore_area_m2, 0.0);
  EXPECT_GT(saved.saved_free_volume_m3, 0.0);
}

TEST_F(ComparisonCurveTest, LaterRunsLeaveTheKeptRunAlone) {
  const double charge = state.load.charge_mass_grains;
  shot_with_charge(charge);
  save_comparison_curve(saved, state.course, state.summary, state.load, "full charge");
  // A full copy taken right after saving, to compare against once the next shot has overwritten
  // the state.
  const ComparisonCurve before = saved;

  // Ninety percent of the charge gives a lower peak. That proves the new run differs from the kept
  // one while the kept arrays still equal the copy.
  shot_with_charge(charge * 0.9);
  EXPECT_LT(state.summary.peak_pressure_pa, saved.saved_peak_pressure_pa);
  EXPECT_EQ(saved.saved_course_pressure_pa, before.saved_course_pressure_pa);
  EXPECT_EQ(saved.saved_course_time_s, before.saved_course_time_s);
  EXPECT_EQ(saved.saved_charge_mass_grains, charge);
  EXPECT_EQ(saved.legend_text, "full charge");
}

TEST_F(ComparisonCurveTest, SavingAgainKeepsOnlyTheSecondRun) {
  // A long first run, then a short second one: nothing of the first survives.
  ShotCourse first;
  first.last_point_index = 9;
  // The first run has pressures of 1e6 to 1e7 Pa at points 0..9, so any leftover would show up as
  // a nonzero value at point 5 or 6.
  for (int i = 0; i <= 9; ++i) first.pressure_pa[static_cast<std::size_t>(i)] = 1e6 * (i + 1);
  first.base_pressure_pa.assign(10, 5.0);
  save_comparison_curve(saved, first, state.summary, state.load, "first");

  ShotCourse second;
  second.last_point_index = 4;
  for (int i = 0; i <= 4; ++i) second.pressure_pa[static_cast<std::size_t>(i)] = 7.0;
  second.base_pressure_pa.assign(3, 2.0);  // shorter than the run: the rest is 0
  save_comparison_curve(saved, second, state.summary, state.load, "second");

  EXPECT_EQ(saved.legend_text, "second");
  EXPECT_EQ(saved.saved_last_point_index, 4);
  // With last index 4 the arrays shrink to 4 + 3 = 7 entries: five copied points, then zeros where
  // the first run had 6e6 and 7e6.
  EXPECT_EQ(saved.saved_course_pressure_pa, (std::vector<double>{7, 7, 7, 7, 7, 0, 0}));
  // Only three base pressures were given, so points 3 and 4 are zero, along with the two trailing
  // entries.
  EXPECT_EQ(saved.saved_course_base_pressure_pa, (std::vector<double>{2, 2, 2, 0, 0, 0, 0}));
}

TEST_F(ComparisonCurveTest, RemovingLeavesNothingBehind) {
  shot_with_charge(state.load.charge_mass_grains);
  save_comparison_curve(saved, state.course, state.summary, state.load, "kept");
  // After deletion every array is a single 0.0 rather than empty, and the summary values are zero.
  delete_comparison_curve(saved);

  EXPECT_FALSE(saved.saved_course_exists);
  EXPECT_EQ(saved.legend_text, "");
  const std::vector<double> single{0.0};
  EXPECT_EQ(saved.saved_course_velocity_mps, single);
  EXPECT_EQ(saved.saved_course_pressure_pa, single);
  EXPECT_EQ(saved.saved_course_base_pressure_pa, single);
  EXPECT_EQ(saved.saved_course_travel_m, single);
  EXPECT_EQ(saved.saved_course_burnt_fraction, single);
  EXPECT_EQ(saved.saved_course_time_s, single);
  EXPECT_EQ(saved.saved_peak_pressure_pa, 0.0);
  EXPECT_EQ(saved.saved_muzzle_velocity_mps, 0.0);
}

TEST(ComparisonCurveMenu, EnablesFollowResultsKeptRunAndFriction) {
  ComparisonCurve kept;
  kept.saved_course_exists = true;
  const ComparisonCurve none;
  // Each row gives the curve, results valid and friction, then the expected save, delete and
  // step-resolution enables. Save follows result validity, delete follows whether a curve is kept,
  // and step resolution is enabled only with no kept curve and friction off.
  const struct {
    const ComparisonCurve* curve;
    bool results_valid;
    bool friction;
    bool save, remove, resolution;
  } cases[] = {
      {&none, true, false, true, false, true},   {&none, false, false, false, false, true},
      {&kept, true, false, true, true, false},   {&kept, false, false, false, true, false},
      {&none, true, true, true, false, false},
  };
  for (const auto& c : cases) {
    const ComparisonMenuState m = comparison_menu_state(*c.curve, c.results_valid, c.friction);
    EXPECT_EQ(m.save_enabled, c.save);
    EXPECT_EQ(m.delete_enabled, c.remove);
    EXPECT_EQ(m.step_resolution_enabled, c.resolution);
  }
}

}  // namespace
}  // namespace dravenhol::test
