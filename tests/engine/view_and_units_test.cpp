/*
 * Tests the engine's view and unit helpers: how a chart range rounds up to a step and reports a
 * decimal exponent, which unit names, scale factors and formats the metric and imperial displays
 * set, which view switches mark the results stale, what each view shows and which button it
 * presses, the hint shown when there are no results, and how a new charge step marks the load
 * table and results stale and tells the notifier.
 */
#include "engine/view_modes.h"

#include "engine/charge_step.h"
#include "engine/engine_state.h"
#include "recording_notifier.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "test_texts.h"

namespace dravenhol {
namespace {

TEST(NiceStep, RoundsTenthOfRangeUp) {
  const struct {
    double range;
    float step;
    int exponent;
  } cases[] = {{50, 5, 1}, {100, 10, 2}, {12, 2, 1}, {3, 0.5f, -1}, {7.3, 1, -1}, {40, 5, 1}, {400, 50, 2},
               {-400, 50, 2}, {10, 1, 1}, {4300, 500, 3}};
  for (const auto& c : cases) {
    // Starts at 99 so a function that left the exponent unwritten would fail the check.
    int exponent = 99;
    EXPECT_FLOAT_EQ(round_up_to_nice_step(c.range, exponent), c.step) << c.range;
    EXPECT_EQ(exponent, c.exponent) << c.range;
  }
  int exponent = 0;
  // A zero range must not give a zero step: the result is a small positive value near 1e-9.
  const float tiny = round_up_to_nice_step(0.0, exponent);
  EXPECT_GT(tiny, 0.0f);
  EXPECT_NEAR(tiny, 1e-9f, 1e-10f);
  // Ranges that single precision cannot hold end too.
  for (double huge : {1e300, std::numeric_limits<double>::infinity(), std::nan("")}) {
    // Infinity, NaN and a double beyond float range must each still give a finite step.
    EXPECT_TRUE(std::isfinite(round_up_to_nice_step(huge, exponent))) << huge;
  }
}

TEST(DisplayUnits, MetricAndImperial) {
  DisplayUnits u;
  // true selects MPa as the metric pressure unit, with mm as the length unit.
  set_pressure_unit(u, true);
  set_display_units(u);
  EXPECT_EQ(u.display_pressure_unit_name, "MPa");
  EXPECT_DOUBLE_EQ(u.pressure_scale_divisor, 1e6);
  EXPECT_EQ(u.display_length_unit_name, "mm");

  set_pressure_unit(u, false);
  // The imperial flag is set on the struct directly; set_display_units then recomputes names,
  // divisors and formats from it.
  u.imperial_units = true;
  set_display_units(u);
  // With imperial units on, the divisor, maximum-pressure factor, unit names, length factor and
  // pressure format all take their imperial values whichever metric pressure unit was chosen.
  EXPECT_DOUBLE_EQ(u.pressure_scale_divisor, 68947.6);  // still psi with bar as metric unit
  EXPECT_DOUBLE_EQ(u.max_pressure_scale_factor, 14.5032);
  EXPECT_EQ(u.display_pressure_unit_name, "psi");
  EXPECT_EQ(u.display_velocity_unit_name, "fps");
  EXPECT_DOUBLE_EQ(u.length_scale_factor, 39.37);
  EXPECT_EQ(u.pressure_format, "0.0#");
}

TEST(ViewMode, TablesMarkResultsStaleDiagramsKeepThem) {
  ViewSettings view;
  bool valid = true;
  view.view_mode = kViewPressureTime;
  // Between two diagrams the call returns true and leaves valid as it was.
  EXPECT_TRUE(set_view_mode(view, kViewPressureTravel, valid));
  EXPECT_TRUE(valid);
  EXPECT_FALSE(view.is_batch());

  // Entering the load table returns false, clears valid and sets load_table_mode.
  EXPECT_FALSE(set_view_mode(view, kViewLoadTable, valid));
  EXPECT_FALSE(valid);
  EXPECT_TRUE(view.load_table_mode);

  valid = true;
  set_view_mode(view, kViewLoadTable, valid);  // the same table again keeps the flag
  EXPECT_TRUE(valid);

  // Moving from the load table to the powder table sets powder_table_mode to 1, clears
  // load_table_mode and again clears valid.
  set_view_mode(view, kViewPowderTable, valid);
  EXPECT_EQ(view.powder_table_mode, 1);
  EXPECT_FALSE(view.load_table_mode);
  EXPECT_FALSE(valid);
}

TEST(ViewMode, Presentation) {
  // view_presentation maps a view to the command, the pressed button (-1 for none) and which parts
  // are visible or shown.
  EXPECT_EQ(view_presentation(kViewPressureTravel).main_command, "weg_press");
  EXPECT_EQ(view_presentation(kViewPressureTravel).pressed_button, 11);
  EXPECT_TRUE(view_presentation(kViewPressureTravel).refaxis_visible);
  EXPECT_EQ(view_presentation(kViewPressureVelocityTime).pressed_button, 10);
  EXPECT_FALSE(view_presentation(kViewPressureVelocityTime).refaxis_visible);
  EXPECT_EQ(view_presentation(kViewLoadTable).pressed_button, 14);
  EXPECT_TRUE(view_presentation(kViewLoadTable).shows_table);
  EXPECT_EQ(view_presentation(kViewPowderTable).pressed_button, -1);
  EXPECT_TRUE(view_presentation(kViewPowderTable).ppsort_visible);
  EXPECT_EQ(view_presentation(kViewShotTable).pressed_button, 7);
}

// The last line says what computes the view: a click or Enter, or, while a
// powder table is the view (chosen, or computed), the set-up's OK.
TEST(ViewMode, NoResultsHintJoinsThreeMessages) {
  // The expected strings show each message as <msgN>, so the joined order and separator are
  // visible.
  test::TaggedTexts texts;
  // With no powder table the three messages end with 119 and the placeholder itself calculates.
  EXPECT_EQ(no_results_hint(texts, "\r\n", 0), "<msg117>\r\n<msg118>\r\n<msg119>");
  EXPECT_TRUE(placeholder_calculates(0));
  // Powder-table modes 1 and 2 both end with 1313 instead, and the placeholder does not calculate.
  for (int powder_table_mode : {1, 2}) {
    EXPECT_EQ(no_results_hint(texts, "\r\n", powder_table_mode), "<msg117>\r\n<msg118>\r\n<msg1313>");
    EXPECT_FALSE(placeholder_calculates(powder_table_mode));
  }
}

// A new step makes the load table not done, and the results stale only in
// the load-table view: a shot on show does not depend on the step. The same
// step again changes neither. The item checked names the step.
TEST(ChargeStep, ANewStepMakesTheLoadTableStale) {
  EngineState s;
  test::RecordingNotifier n;
  s.load.charge_mass_grains = 50.0;
  s.results_valid = true;
  s.load_table_done = true;
  // The returned string is the item checked; 2 % of 50 grains gives a step of 1.0 grain.
  EXPECT_EQ(set_charge_step_percent(s, 2.0, n), "twoproz");
  EXPECT_TRUE(s.results_valid);
  EXPECT_FALSE(s.load_table_done);
  // Outside the load-table view no results flag reaches the notifier.
  EXPECT_TRUE(n.results_flags.empty());
  EXPECT_DOUBLE_EQ(s.charge_step_grains, 1.0);

  s.load_table_done = true;
  // Entering the load-table view itself clears results_valid, so it is set true again before the
  // step changes.
  set_view_mode(s.view, kViewLoadTable, s.results_valid);
  s.results_valid = true;
  EXPECT_EQ(set_charge_step_percent(s, 3.0, n), "threeproz");
  EXPECT_FALSE(s.results_valid);
  EXPECT_FALSE(s.load_table_done);
  // In the load-table view the notifier receives exactly one flag, false.
  EXPECT_EQ(n.results_flags, std::vector<bool>{false});
  // Back to 2 % so the next call meets an unchanged step.
  set_charge_step_percent(s, 2.0, n);

  s.results_valid = true;
  s.load_table_done = true;
  // The step already set: the results stay valid and the load table stays done.
  EXPECT_EQ(set_charge_step_percent(s, 2.0, n), "twoproz");
  EXPECT_TRUE(s.results_valid);
  EXPECT_TRUE(s.load_table_done);

  const struct {
    double percent;
    const char* item;
  } items[] = {{1.0, "oneproz"}, {3.0, "threeproz"}, {2.5, "inpercent"}};
  for (const auto& c : items) EXPECT_EQ(set_charge_step_percent(s, c.percent, n), c.item) << c.percent;
  EXPECT_DOUBLE_EQ(s.charge_step_grains, 1.25);
}

}  // namespace
}  // namespace dravenhol
