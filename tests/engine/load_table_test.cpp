#include "engine/load_table.h"

#include <cmath>
#include <string>
#include <vector>

#include "base/numeric_entry.h"
#include "counting_services.h"
#include "engine/charge_step.h"
#include "engine/powder_values.h"
#include "engine_fixture.h"
#include "test_texts.h"

namespace dravenhol::test {
namespace {

class LoadTable : public EngineFixture {
 protected:
  // The road of the calculation command with the view at the load table.
  void run_table() {
    set_view_mode(state.view, kViewLoadTable, state.results_valid);
    notifier = RecordingNotifier{};
    ASSERT_TRUE(check_and_calculate(state, notifier, counting, texts));
  }

  // One ordinary calculation of the starting load with another charge and coefficient.
  void single_shot(EngineState& shot, double charge_grains, double ba) {
    RecordingNotifier quiet;
    CountingServices none;
    set_starting_load(shot, quiet);
    // The table's fixture forgets the boxes of the starting load: the shot too.
    quiet = RecordingNotifier{};
    shot.load.charge_mass_grains = charge_grains;
    shot.load.powder_burning_coefficient = ba;
    ASSERT_TRUE(check_and_calculate(shot, quiet, none, texts));
    ASSERT_TRUE(shot.results_valid);
  }

  const ChargeSeries& rows() const { return state.series; }
  CountingServices counting;
};

TEST_F(LoadTable, RowsStepAroundTheCurrentCharge) {
  const struct {
    double charge;
    double percent;
    double row0;
    double row15;
  } cases[] = {
      {50.0, 2.0, 40.0, 55.0},
      {50.0, 9.0, 5.0, 72.5},  // the largest typed step: row 0 is a tenth of the charge
      {73.0, 1.0, 65.7, 76.65},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.percent);
    state = EngineState{};
    EngineFixture::SetUp();
    state.load.charge_mass_grains = c.charge;
    state.charge_step_percent = c.percent;
    run_table();
    for (int i = 0; i <= 15; ++i) {
      EXPECT_NEAR(rows().load_table_charge_grains[i], c.charge * (1.0 + (i - 10) * c.percent / 100.0), 1e-12) << i;
    }
    EXPECT_NEAR(rows().load_table_charge_grains[0], c.row0, 1e-12);
    EXPECT_EQ(rows().load_table_charge_grains[10], c.charge);
    EXPECT_NEAR(rows().load_table_charge_grains[15], c.row15, 1e-12);
    EXPECT_EQ(rows().load_table_charge_grains[16], c.charge);
    EXPECT_EQ(rows().load_table_charge_grains[17], c.charge);
    EXPECT_EQ(rows().load_table_charge_grains[18], 0.0);
  }
}

// Each row is the single shot of its charge and coefficient, to the last digit.
TEST_F(LoadTable, EveryRowEqualsTheSingleShotOfItsCharge) {
  state.charge_step_percent = 3.0;
  set_ba_tolerance(state, 10);
  const double ba = state.load.powder_burning_coefficient;
  run_table();
  for (int i = 0; i <= kChargeSeriesLastRow; ++i) {
    SCOPED_TRACE(i);
    const double row_ba = i == 16 ? ba * (1.0 + 10 / 100.0) : i == 17 ? ba * (1.0 - 10 / 100.0) : ba;
    EngineState shot;
    single_shot(shot, rows().load_table_charge_grains[i], row_ba);
    const int last = shot.course.last_point_index;
    EXPECT_EQ(rows().load_table_peak_pressure_pa[i], shot.summary.peak_pressure_pa);
    EXPECT_EQ(rows().load_table_muzzle_velocity_mps[i], shot.summary.muzzle_velocity_mps);
    EXPECT_EQ(rows().load_table_muzzle_pressure_pa[i], shot.course.base_pressure_pa[last]);
    EXPECT_EQ(rows().load_table_muzzle_burnt_fraction[i], shot.course.burnt_fraction[last]);
    EXPECT_EQ(rows().load_table_barrel_time_s[i], std::abs(shot.summary.tenth_peak_time_s));
  }
  // The band moves the pressure both ways.
  EXPECT_GT(rows().load_table_peak_pressure_pa[16], rows().load_table_peak_pressure_pa[10]);
  EXPECT_LT(rows().load_table_peak_pressure_pa[17], rows().load_table_peak_pressure_pa[10]);
}

// Afterwards the load, its boxes and the shown shot are those of before; only
// the closing run shows, writes the transfer file and saves the settings.
TEST_F(LoadTable, LeavesTheLoadAsItWas) {
  state.charge_step_percent = 2.0;
  set_ba_tolerance(state, 5);
  EngineState before = state;
  EngineState shot;
  single_shot(shot, state.load.charge_mass_grains, state.load.powder_burning_coefficient);
  run_table();
  before.load.run = state.load.run;  // derived again by the checks of the command
  EXPECT_EQ(state.load.charge_mass_grains, before.load.charge_mass_grains);
  EXPECT_EQ(state.load.run.charge_mass_kg, before.load.charge_mass_grains / kGrainsPerKilogram);
  EXPECT_EQ(state.load.powder_burning_coefficient, before.load.powder_burning_coefficient);
  EXPECT_EQ(state.summary.peak_pressure_pa, shot.summary.peak_pressure_pa);
  EXPECT_EQ(state.summary.peak_pressure_pa, rows().load_table_peak_pressure_pa[10]);
  EXPECT_EQ(state.estimates.Vnull, shot.estimates.Vnull);
  EXPECT_TRUE(state.results_valid);
  EXPECT_EQ(notifier.results_flags.back(), true);
  for (const char* box : {"MPgn", "MPgm", "Ba0"}) EXPECT_EQ(notifier.text_of(box), "<unset>") << box;
  EXPECT_EQ(counting.transfer_writes, 1);
  EXPECT_EQ(counting.settings_saves, 1);
  EXPECT_EQ(notifier.restored, std::vector<Window>{Window::Results});
  EXPECT_EQ(notifier.shown.back(), Window::Results);
  EXPECT_EQ(notifier.busy.back(), false);
  EXPECT_TRUE(notifier.messages.empty());
}

// A weight step larger than a tenth of a small charge: the rows at or below
// no charge are not run, show no velocity and no error box.
TEST_F(LoadTable, RowsWithoutChargeAreNotRun) {
  state.load.charge_mass_grains = 30.0;
  state.units.imperial_units = true;
  ASSERT_TRUE(apply_weight_step_answer(state, "5", TaggedTexts(), notifier).taken);
  run_table();
  EXPECT_EQ(state.charge_step_percent, 5.0 * 100.0 / 30.0);
  for (int i = 0; i <= 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_LE(rows().load_table_charge_grains[i], 0.0);
    EXPECT_EQ(rows().load_table_muzzle_velocity_mps[i], 0.0);
    EXPECT_EQ(rows().load_table_peak_pressure_pa[i], 0.0);
  }
  EXPECT_NEAR(rows().load_table_charge_grains[5], 5.0, 1e-12);
  EXPECT_GT(rows().load_table_muzzle_velocity_mps[5], 0.0);
  EXPECT_TRUE(notifier.messages.empty());
  EXPECT_EQ(state.load.charge_mass_grains, 30.0);
  EXPECT_TRUE(state.results_valid);
}

// With the weight step the rows keep their distance in grains when the charge changes.
TEST_F(LoadTable, WeightStepKeepsGrainsWhenTheChargeChanges) {
  state.load.charge_mass_grains = 50.0;
  state.units.imperial_units = true;
  ASSERT_TRUE(apply_weight_step_answer(state, "1", TaggedTexts(), notifier).taken);
  EXPECT_EQ(state.charge_step_percent, 2.0);
  state.load.charge_mass_grains = 40.0;
  run_table();
  EXPECT_EQ(state.charge_step_percent, 2.5);
  for (int i = 0; i <= 15; ++i) EXPECT_NEAR(rows().load_table_charge_grains[i], 30.0 + i, 1e-12) << i;

  // A percent step given afterwards follows the charge again.
  ASSERT_TRUE(apply_percent_step_answer(state, "2", TaggedTexts(), notifier).taken);
  EXPECT_FALSE(state.charge_step_in_weight);
  state.load.charge_mass_grains = 50.0;
  run_table();
  EXPECT_EQ(state.charge_step_percent, 2.0);
  EXPECT_NEAR(rows().load_table_charge_grains[0], 40.0, 1e-12);
}

// A typed step that is not taken changes nothing and says what was typed and
// why: not a number, or outside the range the question names, in its unit.
TEST(ChargeStep, TypedStepsOutsideTheirRangeAreRefusedWithTheReason) {
  const std::string percent_range = "<msg961>\n" + limits_box_text({0.1f, 9.0f});
  const std::string grains_range = "<msg961>\n" + limits_box_text({0.1f, 5.0f});
  const std::string grams_range = "<msg961>\n" + limits_box_text({0.01f, 0.32f});
  const std::string not_a_number = "<msg1261>";
  const struct {
    bool weight;
    bool imperial;
    const char* answer;
    bool taken;
    double percent;  // afterwards, from 2 % at 50 grains
    double grains;
    std::string refusal;  // after "<msg1260> "
  } cases[] = {
      {false, false, "0.1", true, 0.1, 1.0, ""},
      {false, false, " 9 ", true, 9.0, 1.0, ""},
      {false, false, "2,5", true, 2.5, 1.0, ""},
      {false, false, "0.05", false, 2.0, 1.0, "0.05 %\n" + percent_range},
      {false, false, "9.5", false, 2.0, 1.0, "9.5 %\n" + percent_range},
      {false, false, "", false, 2.0, 1.0, "\n" + not_a_number},
      {false, false, "abc", false, 2.0, 1.0, "abc\n" + not_a_number},
      {false, false, "3x", false, 2.0, 1.0, "3x\n" + not_a_number},
      {true, true, "0.1", true, 0.2, 0.1, ""},
      {true, true, "5", true, 10.0, 5.0, ""},
      {true, true, "0.09", false, 2.0, 1.0, "0.09 grains\n" + grains_range},
      {true, true, "5.1", false, 2.0, 1.0, "5.1 grains\n" + grains_range},
      {true, false, "0.2", true, 0.2 * kGrainsPerGram * 2.0, 0.2 * kGrainsPerGram, ""},  // grams in metric units
      {true, false, "1", false, 2.0, 1.0, "1 g\n" + grams_range},  // 15.4 grains
      {true, false, "0.005", false, 2.0, 1.0, "0.005 g\n" + grams_range},
      {true, false, "x", false, 2.0, 1.0, "x\n" + not_a_number},
  };
  TaggedTexts t;
  t.grains_unit_text = "grains";
  t.grams_unit_text = "g";
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.weight ? "weight " : "percent ") + c.answer);
    EngineState s;
    s.program_title = "Dravenhol";
    s.load.charge_mass_grains = 50.0;
    s.units.imperial_units = c.imperial;
    RecordingNotifier n;
    set_charge_step_percent(s, 2.0, n);
    const ChargeStepAnswer a = c.weight ? apply_weight_step_answer(s, c.answer, t, n) : apply_percent_step_answer(s, c.answer, t, n);
    EXPECT_EQ(a.taken, c.taken);
    EXPECT_DOUBLE_EQ(s.charge_step_percent, c.percent);
    EXPECT_DOUBLE_EQ(s.charge_step_grains, c.grains);
    EXPECT_EQ(s.charge_step_in_weight, c.weight && c.taken);
    ASSERT_EQ(a.refusal.has_value(), !c.taken);
    if (a.refusal) {
      EXPECT_EQ(a.refusal->text, "<msg1260> " + c.refusal);
      EXPECT_EQ(a.refusal->title, "Dravenhol - Error");
    }
  }
  // Without a charge a weight cannot become a share of it.
  EngineState s;
  s.load.charge_mass_grains = 0.0;
  s.units.imperial_units = true;
  RecordingNotifier n;
  const ChargeStepAnswer a = apply_weight_step_answer(s, "1", t, n);
  EXPECT_FALSE(a.taken);
  ASSERT_TRUE(a.refusal);
  EXPECT_EQ(a.refusal->text, "<msg1260> 1 grains\n<msg1262>");
  EXPECT_FALSE(s.charge_step_in_weight);
}

TEST(ChargeStep, QuestionsShowTheRangeInTheWindowsUnit) {
  LanguageTexts t;
  t.charge_step_percent_prompt_text = "Step in %:";
  t.charge_step_weight_prompt_text = "Step from ";
  t.range_to_text = " to ";
  t.charge_step_weight_prompt_end_text = ":";
  t.grains_unit_text = "grains";
  t.grams_unit_text = "g";
  EngineState s;
  s.program_title = "Title";
  s.charge_step_percent = 2.5;
  s.charge_step_grains = 1.25;

  const ChargeStepQuestion percent = percent_step_question(s, t);
  EXPECT_EQ(percent.prompt, "Step in %:");
  EXPECT_EQ(percent.title, "Title");
  EXPECT_EQ(percent.default_text, "2.5");

  const ChargeStepQuestion grams = weight_step_question(s, t);
  // Grams as every gram box shows them, each end itself accepted (0.1 to 5 grains).
  EXPECT_EQ(grams.prompt, "Step from 0.007 to 0.323 g:");
  EXPECT_EQ(grams.default_text, "0.081");
  EngineState typed = s;
  typed.load.charge_mass_grains = 50.0;
  RecordingNotifier n;
  EXPECT_TRUE(apply_weight_step_answer(typed, "0.007", t, n).taken);
  EXPECT_TRUE(apply_weight_step_answer(typed, "0.323", t, n).taken);
  EXPECT_FALSE(apply_weight_step_answer(typed, "0.324", t, n).taken);
  s.units.imperial_units = true;
  const ChargeStepQuestion grains = weight_step_question(s, t);
  EXPECT_EQ(grains.prompt, "Step from 0.1 to 5.0 grains:");
  EXPECT_EQ(grains.default_text, "1.25");
}

}  // namespace
}  // namespace dravenhol::test
