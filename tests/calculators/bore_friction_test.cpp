/*
 * Checks the bore friction form against the engine fixture's state: typed pressures and their twin
 * box, rounding on opening, box limits per unit, what cancel restores, OK's limit and resolution
 * change, and the effect of friction on a computed shot. Each test drives the form through
 * state.units and state.load, then reads back the load, results_valid and the shot summary. Typing
 * marks the results stale, and cancel undoes both the typing and that staleness.
 */
#include "calculators/bore_friction.h"

#include <gtest/gtest.h>

#include "engine/post_processing.h"
#include "engine_fixture.h"
#include "engine/view_modes.h"

namespace dravenhol {
namespace {

// The fixture base supplies state, notifier and checked_shot. The form member is built after the
// base, so both already exist when the form is constructed.
class BoreFriction : public test::EngineFixture {
 protected:
  void use_unit(bool mpa) { set_pressure_unit(state.units, mpa); }
  BoreFrictionForm form{state, notifier};
};

TEST_F(BoreFriction, TypedPressureWritesItsTwinAndIsStoredFromTheMetricBox) {
  struct Case {
    bool mpa;
    FrictionBox typed;
    const char* text;
    const char* twin;
    double stored_pa;
  };
  // Each row types one box and expects the other box's text and the pressure stored in pascals.
  // With mpa true, 5 MPa shows 726 psi. 1000 psi shows 6.9 MPa and stores 6.9e6, the metric box's
  // rounded value rather than the psi value converted directly. With mpa false, 50 in the metric
  // box stores 5e6, so that box counts tenths of a megapascal.
  const Case cases[] = {
      {true, FrictionBox::metric, "5", "726", 5e6},
      {true, FrictionBox::psi, "1000", "6.9", 6.9e6},
      {false, FrictionBox::metric, "50", "726", 5e6},
      {false, FrictionBox::psi, "726", "50.06", 5.006e6},
  };
  for (const Case& c : cases) {
    use_unit(c.mpa);
    // Validity is set before each typing, so the check below shows that this typing made the
    // results stale.
    state.results_valid = true;
    EXPECT_EQ(form.typed(c.typed, c.text, "old"), c.twin) << c.text;
    EXPECT_NEAR(state.load.friction_pressure_pa, c.stored_pa, 1e-3) << c.text;
    EXPECT_FALSE(state.results_valid);
  }
}

TEST_F(BoreFriction, OpeningRoundsTheStoredPressureToTheMetricBox) {
  use_unit(true);
  // 5123456 Pa opens as 5.123 MPa, and the load is rewritten to that rounded value, 5.123e6.
  state.load.friction_pressure_pa = 5123456.0;
  const FrictionBoxTexts t = form.open();
  EXPECT_EQ(t.metric, "5.123");
  EXPECT_EQ(t.psi, "743");  // psi whole, as the box shows it once typed in
  EXPECT_DOUBLE_EQ(state.load.friction_pressure_pa, 5.123e6);
  // The metric limit is 30 in MPa and 300 in the other unit, 30 MPa either way. The psi limit
  // stays 4351 in both.
  EXPECT_EQ(friction_box_limits(FrictionBox::metric, state.units).max, 30.0f);
  EXPECT_EQ(friction_box_limits(FrictionBox::psi, state.units).max, 4351.0f);
  use_unit(false);
  EXPECT_EQ(friction_box_limits(FrictionBox::metric, state.units).max, 300.0f);
  EXPECT_EQ(friction_box_limits(FrictionBox::psi, state.units).max, 4351.0f);
}

// Even the rounding of the opening is given back: the load's own pressure,
// and the results it had computed valid again.
TEST_F(BoreFriction, CancelGivesBackBothValuesAndTheResultsValidity) {
  use_unit(true);
  state.load.friction_pressure_pa = 5123456.0;
  state.load.bore_friction_on = false;
  // The results are made to belong to this very load and marked valid, so cancel has a validity to
  // give back.
  state.results_load = state.load;
  state.results_valid = true;
  BoreFrictionForm opened(state, notifier);
  opened.open();
  opened.switch_on(true);
  opened.typed(FrictionBox::metric, "12", "");
  ASSERT_FALSE(state.results_valid);
  opened.cancel();
  // Cancel restores the unrounded 5123456, not the 5.123e6 that open wrote.
  EXPECT_EQ(state.load.friction_pressure_pa, 5123456.0);
  EXPECT_FALSE(state.load.bore_friction_on);
  EXPECT_TRUE(state.results_valid);

  // Results stale at the opening stay stale.
  state.results_valid = false;
  // This form is never opened, yet cancel still restores the pressure typed over it.
  BoreFrictionForm stale(state, notifier);
  stale.typed(FrictionBox::metric, "12", "");
  stale.cancel();
  EXPECT_EQ(state.load.friction_pressure_pa, 5123456.0);
  EXPECT_FALSE(state.results_valid);
}

TEST_F(BoreFriction, OkRefusesPressuresAbove30MpaAndSetsHighResolutionWhenOn) {
  use_unit(true);
  state.load.step_resolution = StepResolution::Normal;
  form.switch_on(true);
  // 30.001 is just over the 30 MPa limit and is refused; 30 itself is accepted.
  form.typed(FrictionBox::metric, "30.001", "");
  EXPECT_FALSE(form.accept());
  form.typed(FrictionBox::metric, "30", "");
  EXPECT_TRUE(form.accept());
  // Accepting with friction on raises the resolution to High.
  EXPECT_EQ(state.load.step_resolution, StepResolution::High);
  EXPECT_STREQ(form.resolution_item(), "schriwh");
  // Switched off, OK leaves the resolution alone.
  state.load.step_resolution = StepResolution::Coarse;
  form.switch_on(false);
  EXPECT_TRUE(form.accept());
  EXPECT_EQ(state.load.step_resolution, StepResolution::Coarse);
  EXPECT_EQ(form.resolution_item(), nullptr);
}

TEST_F(BoreFriction, SwitchedOnTheNextShotLosesVelocityAsTheFrictionRoadSaysAndOffGivesTheOldShotBack) {
  use_unit(true);
  form.switch_on(false);
  // Friction tells in a long barrel: beyond the point where the gas could
  // still overcome it the whole resistance works on the bullet.
  state.load.barrel_length_in = 120.0;
  state.load.step_resolution = StepResolution::High;
  // checked_shot runs the shot, and the friction-free course and summary are kept as the baseline.
  ASSERT_EQ(checked_shot().end, ShotEnd::Success);
  const ShotCourse free_course = state.course;
  const ShotSummary free_summary = state.summary;

  form.open();
  form.typed(FrictionBox::metric, "20", "");
  form.switch_on(true);
  ASSERT_TRUE(form.accept());
  ASSERT_EQ(checked_shot().end, ShotEnd::Success);
  // The friction road applied to the free shot by hand.
  ShotCourse expected = free_course;
  ShotSummary expected_summary = free_summary;
  // Applying the friction by hand to a copy of the free shot, at the 20 MPa typed, must give the
  // engine's own muzzle velocity; the call returns false here.
  ASSERT_FALSE(apply_bore_friction(expected, expected_summary, state.load, 20e6));
  EXPECT_DOUBLE_EQ(state.summary.muzzle_velocity_mps, expected_summary.muzzle_velocity_mps);
  // More than 10 m/s lost shows that the friction had a real effect in this long barrel.
  EXPECT_LT(state.summary.muzzle_velocity_mps, free_summary.muzzle_velocity_mps - 10.0);
  const int last = state.course.last_point_index;
  EXPECT_DOUBLE_EQ(state.course.velocity_mps[last], expected.velocity_mps[last]);

  form.open();
  // Switching off and accepting must restore exactly the free shot, end point included.
  form.switch_on(false);
  ASSERT_TRUE(form.accept());
  ASSERT_EQ(checked_shot().end, ShotEnd::Success);
  EXPECT_DOUBLE_EQ(state.summary.muzzle_velocity_mps, free_summary.muzzle_velocity_mps);
  EXPECT_EQ(state.course.last_point_index, free_course.last_point_index);
  EXPECT_DOUBLE_EQ(state.course.velocity_mps[last], free_course.velocity_mps[last]);
}

}  // namespace
}  // namespace dravenhol
