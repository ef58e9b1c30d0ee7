/*
 * These tests check that the pressure-unit and unit-system commands rewrite the shown unit labels
 * and pressure boxes through the recording notifier. They use the shot, state and texts that
 * EngineFixture provides.
 */
#include "program/display_units.h"

#include "engine_fixture.h"

namespace dravenhol::test {
namespace {

using DisplayUnitsCommands = EngineFixture;

// Switching to MPa divides the shown pressures by ten: 4300.0 bar shows as 430.0 and 250.0 as
// 25.0. Switching back restores them. A unit change leaves results_valid as it was.
TEST_F(DisplayUnitsCommands, PressureUnitRewritesBoxesAndKeepsValidity) {
  ASSERT_TRUE(checked_shot().ok());
  evaluate_shot(state, texts);
  state.results_valid = true;
  const std::string bar = state.estimates.Mgas;
  apply_pressure_unit(state, true, notifier);
  EXPECT_TRUE(state.results_valid);
  EXPECT_EQ(notifier.text_of("lblCmbPress"), "MPa");
  EXPECT_EQ(notifier.text_of("zulp_nam0"), "MPa");
  EXPECT_EQ(notifier.text_of("zul_P(0)"), "430.0");
  EXPECT_EQ(notifier.text_of("zul_P(1)"), "62366");
  EXPECT_EQ(notifier.text_of("ini_press1"), "25.0");
  EXPECT_EQ(notifier.text_of("sspress"), "MPa");
  EXPECT_NEAR(std::stod(bar), 10 * std::stod(state.estimates.Mgas), 10.0);
  const std::string mpa = state.estimates.Mgas;

  apply_pressure_unit(state, false, notifier);
  EXPECT_EQ(notifier.text_of("zul_P(0)"), "4300.0");
  EXPECT_EQ(notifier.text_of("ini_press1"), "250.0");

  // Stale results keep the last run's values on show (greyed): they follow
  // the unit too, and their window stays on show.
  state.results_valid = false;
  // With stale results still kept on show, an empty hidden list means the command hid no window.
  state.estimates_kept = true;
  apply_pressure_unit(state, true, notifier);
  EXPECT_FALSE(state.results_valid);
  EXPECT_TRUE(notifier.hidden.empty());
  EXPECT_EQ(notifier.text_of("Mgas"), mpa);
}

// The two zero inputs show differently: a zero permitted pressure shows " ?", while a zero start
// pressure shows "0.0".
TEST_F(DisplayUnitsCommands, WithoutResultsTheEstimatesStayAndMissingValuesShowQuestionMarks) {
  state.results_valid = false;
  state.load.max_permitted_pressure_mpa = 0.0;
  state.load.start_pressure_pa = 0.0;
  apply_pressure_unit(state, false, notifier);
  EXPECT_TRUE(notifier.hidden.empty());
  EXPECT_EQ(notifier.text_of("zul_P(0)"), " ?");
  EXPECT_EQ(notifier.text_of("ini_press1"), "0.0");  // as every writer of the box shows it
}

// Unlike the pressure-unit command, the unit system marks the results invalid. The 25 MPa start
// pressure shows as 3626 psi, since 25e6 Pa / 6894.76 Pa per psi is about 3625.9. Going back to
// metric relabels it "bar".
TEST_F(DisplayUnitsCommands, UnitSystemMovesTheStartPressureToPsi) {
  state.results_valid = true;
  set_unit_system(state, true, notifier);
  EXPECT_FALSE(state.results_valid);
  EXPECT_TRUE(state.units.imperial_units);
  EXPECT_EQ(state.units.display_pressure_unit_name, "psi");
  EXPECT_EQ(notifier.text_of("sspress"), "psi");
  EXPECT_EQ(notifier.text_of("ini_press1"), "3626");
  set_unit_system(state, false, notifier);
  EXPECT_EQ(notifier.text_of("sspress"), "bar");
}

}  // namespace
}  // namespace dravenhol::test
