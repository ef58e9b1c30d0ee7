/*
 * Drives PowderTableSetupForm over an EngineState and a RecordingNotifier. It checks what opening
 * shows, how typed text is stored, which limits each box has, how the two burning-rate bars keep
 * their window inside the powder file's range, and how OK and Cancel end. The fixture sets the
 * pressure unit to bar, a file range of 0.45 to 4.00 and a table window of 0.50 to 1.50. The bars
 * count in hundredths of a rate, so 1.50 is bar value 150.
 */
#include "results/powder_table_setup_form.h"

#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "recording_notifier.h"
#include "test_texts.h"

namespace dravenhol::test {
namespace {

class PowderTableSetupFormTest : public ::testing::Test {
 protected:
  PowderTableSetupFormTest() {
    set_pressure_unit(state.units, false);  // bar, "0.0#"
    state.powder_table.powder_file_ba_min = 0.45;
    state.powder_table.powder_file_ba_max = 4.0;
    state.powder_table.powder_table_ba_min = 0.5;
    state.powder_table.powder_table_ba_max = 1.5;
  }
  PowderTableSetup& setup() { return state.powder_table; }

  EngineState state;
  RecordingNotifier notifier;
  // form is declared after state and notifier, so both are already built when it takes them.
  PowderTableSetupForm form{state, notifier};
};

TEST_F(PowderTableSetupFormTest, OpeningShowsTheSetUpAndStoresWhatTheBoxesShow) {
  setup().target_peak_pressure_mpa = 350.1234;
  setup().target_muzzle_velocity_mps = 800.0;
  setup().powder_table_low_pressure_factor = 0.85;
  setup().powder_file_ba_min = 0.289;   // rounded down to 0.28
  setup().powder_file_ba_max = 3.999;   // to 3.99
  setup().powder_table_ba_min = 0.29;
  setup().powder_table_ba_max = 5.0;    // beyond the file: to its end
  state.results_valid = true;

  // Opening rounds and clamps what it shows and writes the shown values back. 350.1234 MPa shows
  // as 3501.23 bar, the psi box is converted from the rounded 350.123 MPa, and a factor of 0.85
  // shows as 15 % lowered.
  const SetupOpening o = form.open();
  EXPECT_EQ(o.text(SetupBox::pressure_metric), "3501.23");
  EXPECT_EQ(o.text(SetupBox::pressure_psi), "50781");  // from 350.123 MPa
  EXPECT_EQ(o.text(SetupBox::velocity_fps), "2625");   // 2624.67 + 0.01
  EXPECT_EQ(o.text(SetupBox::velocity_mps), "800");
  EXPECT_EQ(o.text(SetupBox::low_pressure), "15");
  EXPECT_EQ(o.text(SetupBox::load_ratio), "100");
  EXPECT_EQ(o.text(SetupBox::min_load_ratio), "90");
  EXPECT_EQ(o.text(SetupBox::ba_min), "0.29");
  EXPECT_EQ(o.text(SetupBox::ba_max), "3.99");
  EXPECT_EQ(o.pressure_unit_name, "bar");
  // 0.29 is bar value 29. The highest-rate bar runs from the file's lowest rate, rounded down to
  // 0.28, to 3.99.
  EXPECT_EQ(o.min_bar.value, 29);
  EXPECT_EQ(o.max_bar.value, 399);
  EXPECT_EQ(o.max_bar.minimum, 28);
  EXPECT_EQ(o.max_bar.maximum, 399);

  // What OK would run with: the shown values, read back.
  EXPECT_DOUBLE_EQ(setup().target_peak_pressure_mpa, 350.123);
  EXPECT_DOUBLE_EQ(setup().target_muzzle_velocity_mps, 2625 / 3.280839895);
  EXPECT_EQ(setup().powder_table_ba_min, 0.29);  // the same double as a record's text "0.29"
  EXPECT_DOUBLE_EQ(setup().powder_table_ba_max, 3.99);
  EXPECT_DOUBLE_EQ(setup().powder_file_ba_min, 0.28);
  EXPECT_DOUBLE_EQ(setup().powder_file_ba_max, 3.99);
  // Opening marks earlier results as no longer valid; the next test shows Cancel giving this flag
  // back.
  EXPECT_FALSE(state.results_valid);
}

TEST_F(PowderTableSetupFormTest, CancelGivesBackTheResultsStateButKeepsTheEdits) {
  // Both starting flags are run, so Cancel is seen to restore the value from before opening rather
  // than a fixed one.
  for (const bool valid : {true, false}) {
    state.results_valid = valid;
    state.view.view_mode = kViewPressureTime;
    form.open();
    form.box_changed(SetupBox::case_fill, "120");
    EXPECT_FALSE(state.results_valid);
    form.cancel();
    EXPECT_EQ(state.results_valid, valid);
    EXPECT_EQ(state.view.view_mode, kViewPressureTime);
    EXPECT_EQ(setup().powder_table_case_fill_percent, 120.0);
  }
}

TEST_F(PowderTableSetupFormTest, TwinBoxesConvertWithTheShiftOfTheWholeNumberBox) {
  // The first argument is the factor from MPa to the metric box's unit (10 for bar, 1 for MPa) and
  // the second is the metric format. 3500 bar and 350 MPa give the same psi.
  const auto bar = target_pressure_twin(10.0, "0.0#");
  EXPECT_EQ(twin_text(bar, TwinSide::first, "3500"), "50764");     // 50763.19 + 0.5
  EXPECT_EQ(twin_text(bar, TwinSide::second, "50763"), "3499.99");  // 3499.987 + 0.005
  const auto mpa = target_pressure_twin(1.0, "0.0##");
  EXPECT_EQ(twin_text(mpa, TwinSide::first, "350"), "50764");
  const auto velocity = target_velocity_twin();
  EXPECT_EQ(twin_text(velocity, TwinSide::first, "2800"), "854");  // 853.44
  EXPECT_EQ(twin_text(velocity, TwinSide::second, "800"), "2625");
  // Whichever box was typed into, the metric and fps boxes hold what is kept.
  form.box_changed(SetupBox::pressure_psi, "3500.01");
  EXPECT_DOUBLE_EQ(setup().target_peak_pressure_mpa, 350.001);
  form.box_changed(SetupBox::velocity_mps, "2625");
  EXPECT_DOUBLE_EQ(setup().target_muzzle_velocity_mps, 2625 / 3.280839895);
}

TEST_F(PowderTableSetupFormTest, LimitsOfEachBox) {
  setup().powder_table_load_ratio_percent = 110.0;
  setup().powder_table_min_load_ratio_percent = 85.0;
  // Focus limits cover each box's full range. The psi and fps limits are the metric ones
  // converted, and the minimum loading ratio may reach the loading ratio of 110. Each rate box
  // runs from the file's end to the other window end: 0.45 to 1.50 and 0.50 to 4.00.
  const struct {
    SetupBox box;
    float min;
    float max;
  } cases[] = {
      {SetupBox::pressure_metric, 100.0f, 15000.0f}, {SetupBox::pressure_psi, 1450.0f, 217557.0f},
      {SetupBox::velocity_fps, 492.126f, 6561.68f},  {SetupBox::velocity_mps, 150.0f, 2000.0f},
      {SetupBox::load_ratio, 30.0f, 140.0f},         {SetupBox::min_load_ratio, 29.0f, 110.0f},
      {SetupBox::case_fill, 30.0f, 140.0f},          {SetupBox::low_pressure, 5.0f, 50.0f},
      {SetupBox::ba_min, 0.45f, 1.5f},               {SetupBox::ba_max, 0.5f, 4.0f},
  };
  for (const auto& c : cases) {
    const EntryLimits l = form.focus_limits(c.box);
    EXPECT_NEAR(l.min, c.min, 0.001) << setup_box_name(c.box);
    EXPECT_NEAR(l.max, c.max, 0.01) << setup_box_name(c.box);
  }
  // Typing limits are narrower: while typing, the loading ratio may not go below the minimum
  // loading ratio of 85.
  EXPECT_EQ(form.typing_limits(SetupBox::load_ratio).min, 85.0f);
  EXPECT_EQ(form.typing_limits(SetupBox::low_pressure).max, 50.0f);
}

TEST_F(PowderTableSetupFormTest, AMinimumLoadingRatioAboveTheLoadingRatioComesBackBelowIt) {
  setup().powder_table_load_ratio_percent = 100.0;
  // box_left returns text only when the box must be rewritten. 95 is kept, but 120 lies above the
  // loading ratio of 100 and comes back as 99, one below it, with a leading space.
  form.box_entered(SetupBox::min_load_ratio, "95");
  EXPECT_EQ(setup().powder_table_min_load_ratio_percent, 95.0);
  EXPECT_EQ(form.box_left(SetupBox::min_load_ratio, "95"), std::nullopt);
  const auto rewritten = form.box_left(SetupBox::min_load_ratio, "120");
  ASSERT_TRUE(rewritten);
  EXPECT_EQ(*rewritten, " 99");
  form.box_changed(SetupBox::min_load_ratio, *rewritten);
  EXPECT_EQ(setup().powder_table_min_load_ratio_percent, 99.0);
}

TEST_F(PowderTableSetupFormTest, ATypedRateMovesItsBarOnlyInsideTheFilesRange) {
  form.open();  // file range 0.45 .. 4.00
  // ba_typed gives the bar position in hundredths when the rate lies in the file's range, ends
  // included, and nothing otherwise. 0.466 rounds to 47.
  EXPECT_EQ(form.ba_typed(SetupBox::ba_max, "4"), 400);  // the ends belong to the range
  EXPECT_EQ(form.ba_typed(SetupBox::ba_max, "4.01"), std::nullopt);
  EXPECT_EQ(form.ba_typed(SetupBox::ba_min, "0.45"), 45);
  EXPECT_EQ(form.ba_typed(SetupBox::ba_min, "0.44"), std::nullopt);
  EXPECT_EQ(form.ba_typed(SetupBox::ba_max, "3.99"), 399);
  EXPECT_EQ(form.ba_typed(SetupBox::ba_min, "0.466"), 47);
  EXPECT_EQ(setup().powder_table_ba_max, 1.5);  // a typed rate stores nothing by itself
}

TEST_F(PowderTableSetupFormTest, ABarDraggedPastTheOtherTakesItAlong) {
  form.open();  // bars at 50 and 150
  // The first argument is true for the highest-rate bar. The others are the new value, the other
  // bar's current value, and what moved the bar. Here the lowest bar goes to 180, past the highest
  // at 150, so both end at 1.80 and both boxes are rewritten.
  BarMove move = form.bar_moved(false, 180, 150, BarMover::user);
  EXPECT_EQ(move.other_bar_value, 180);
  EXPECT_TRUE(move.rewrite_boxes);
  EXPECT_EQ(setup().powder_table_ba_min, 1.8);
  EXPECT_EQ(setup().powder_table_ba_max, 1.8);  // only powders of exactly this rate
  EXPECT_EQ(form.ba_text(false), "1.80");
  EXPECT_EQ(form.ba_text(true), "1.80");

  move = form.bar_moved(true, 100, 180, BarMover::other_bar);  // pushed by the other bar: the boxes stay
  EXPECT_EQ(move.other_bar_value, 100);
  EXPECT_FALSE(move.rewrite_boxes);
  EXPECT_EQ(setup().powder_table_ba_min, 1.0);

  // A rate typed past the other end moves only its own bar.
  move = form.bar_moved(true, 80, 100, BarMover::box);
  EXPECT_EQ(move.other_bar_value, std::nullopt);
  EXPECT_FALSE(move.rewrite_boxes);
  EXPECT_EQ(setup().powder_table_ba_min, 1.0);
  EXPECT_EQ(setup().powder_table_ba_max, 0.8);

  // Moving the highest bar to 300 stays above the lowest at 100, so nothing is crossed and the
  // other bar is left alone.
  move = form.bar_moved(true, 300, 100, BarMover::user);
  EXPECT_EQ(move.other_bar_value, std::nullopt);
  EXPECT_EQ(setup().powder_table_ba_min, 1.0);
  EXPECT_EQ(setup().powder_table_ba_max, 3.0);
}

TEST_F(PowderTableSetupFormTest, TheLargestFileRateFillsTheBarInHundredths) {
  // A file rate of 320 gives a bar maximum of 32000 hundredths, and a table end of 500 beyond it
  // is cut back to 320.
  setup().powder_file_ba_max = 320.0;
  setup().powder_table_ba_max = 500.0;
  const SetupOpening o = form.open();
  EXPECT_EQ(o.max_bar.maximum, 32000);
  EXPECT_EQ(o.max_bar.value, 32000);
  EXPECT_EQ(setup().powder_table_ba_max, 320.0);
}

// OK stays open in the first box that cannot be run, and says which value
// lies outside which limits, in the words of the window's captions.
TEST_F(PowderTableSetupFormTest, OkRefusesInOrderAndSaysWhatAndWhy) {
  TaggedTexts t;
  state.program_title = "Dravenhol";
  SetupCaptions captions;
  const auto caption = [&](SetupBox b, const char* text) { captions[static_cast<std::size_t>(b)] = text; };
  caption(SetupBox::ba_min, "Lowest Ba:");
  caption(SetupBox::ba_max, "Highest Ba:");
  caption(SetupBox::pressure_metric, "For a maximum pressure");
  caption(SetupBox::load_ratio, "For a loading ratio");
  caption(SetupBox::low_pressure, "For one lowered by");
  // Each refusal must keep the window open, focus the named box and show an error titled after the
  // program.
  const auto refused = [&](SetupBox box, const std::string& what) {
    const SetupOkOutcome out = form.ok(captions, t);
    EXPECT_FALSE(out.close);
    EXPECT_EQ(out.focus, box);
    ASSERT_TRUE(out.refusal);
    EXPECT_EQ(out.refusal->title, "Dravenhol - Error");
    EXPECT_EQ(out.refusal->text, what);
  };
  form.open();  // window 0.50 .. 1.50 of the file's 0.45 .. 4.00
  form.box_changed(SetupBox::low_pressure, "4");  // factor 0.96
  form.box_changed(SetupBox::pressure_metric, "50");  // 5 MPa: out of range too
  form.box_changed(SetupBox::load_ratio, "20");

  // A lowest rate typed above the highest: the window would be empty.
  form.ba_typed(SetupBox::ba_min, "2");
  // The typed 2.00 moved the lowest bar past the highest at 1.50 without taking it along. So the
  // first refusal is this box, with limits from the file's lowest rate to the highest bar.
  form.bar_moved(false, 200, 150, BarMover::box);
  refused(SetupBox::ba_min, "Lowest Ba: 2.00\n<msg961>\n" + limits_box_text({0.45f, 1.5f}));
  // A rate typed beyond the file's range moved no bar, and is not taken either.
  form.ba_typed(SetupBox::ba_max, "5");
  // The limits now start at 2.00, the lowest rate just taken, and end at the file's 4.00.
  refused(SetupBox::ba_max, "Highest Ba: 5.00\n<msg961>\n" + limits_box_text({2.0f, 4.0f}));
  form.ba_typed(SetupBox::ba_max, "3");
  form.bar_moved(true, 300, 200, BarMover::box);

  // With the rate window in order, the refusals come in this order: low pressure, maximum
  // pressure, loading ratio. Each is shown with its caption and the unit its box uses, so 50 reads
  // as 50.0 bar.
  refused(SetupBox::low_pressure, "For one lowered by: 4 %\n<msg961>\n" + limits_box_text({5.0f, 50.0f}));
  form.box_changed(SetupBox::low_pressure, "15");
  refused(SetupBox::pressure_metric, "For a maximum pressure: 50.0 bar\n<msg961>\n" + limits_box_text({100.0f, 15000.0f}));
  form.box_changed(SetupBox::pressure_metric, "15000");
  refused(SetupBox::load_ratio, "For a loading ratio: 20 %\n<msg961>\n" + limits_box_text({30.0f, 140.0f}));
  form.box_changed(SetupBox::load_ratio, "140");
  // A velocity far below the box's limits is shown red, but OK takes it.
  form.box_changed(SetupBox::velocity_fps, "328");
  const SetupOkOutcome out = form.ok(captions, t);
  EXPECT_TRUE(out.close);
  EXPECT_EQ(out.focus, std::nullopt);
  EXPECT_FALSE(out.refusal.has_value());
  // 328 fps is about 100 m/s, well below the velocity box's lower limit of 150 m/s.
  EXPECT_NEAR(setup().target_muzzle_velocity_mps, 100.0, 0.1);
  EXPECT_EQ(setup().powder_table_ba_min, 2.0);
  EXPECT_EQ(setup().powder_table_ba_max, 3.0);

  // The user's own bar takes the other along, and the boxes then show what the bars hold.
  form.ba_typed(SetupBox::ba_min, "3.5");
  form.bar_moved(false, 350, 300, BarMover::box);
  EXPECT_FALSE(form.ok(captions, t).close);
  form.bar_moved(true, 360, 350, BarMover::user);
  EXPECT_TRUE(form.ok(captions, t).close);
}

}  // namespace
}  // namespace dravenhol::test
