/*
 * Checks set_default_state, which fills an EngineState, a TooltipSettings and the boxes recorded
 * by a RecordingNotifier with start values, and build_load_title_line, which turns a load into a
 * head and a legend line. The fixture sets the startup pressure unit, bar, before each test, so
 * box texts are expected in bar unless a test picks psi or MPa before the call. The tests read box
 * texts by name and fields of the state afterwards. They also check which earlier choices survive
 * the call: the pressure unit, the powder table search mode and the settings reader's values do,
 * while gun mass and the view options are reset.
 */
#include "components/default_state.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/format.h"
#include "components/load_title.h"
#include "engine/engine_state.h"
#include "engine/view_modes.h"
#include "recording_notifier.h"

namespace dravenhol {
namespace {

using test::RecordingNotifier;

class DefaultState : public ::testing::Test {
 protected:
  // The startup unit is bar with a factor of 10 from MPa and the mask "0.0#", so the 430 MPa start
  // pressure limit reads "4300.0".
  void SetUp() override { set_startup_pressure_unit(state.units); }

  EngineState state;
  // Start values that differ from the defaults (off, 2 s, 10 twips), so the option test can see
  // set_default_state overwrite each one with true, 0.5 and 3000.
  TooltipSettings tooltips{false, 2.0f, 10.0f};
  RecordingNotifier notifier;
};

TEST_F(DefaultState, BoxesOfTheStartingLoadInBar) {
  set_default_state(state, tooltips, notifier);
  EXPECT_EQ(notifier.text_of("zul_P(0)"), "4300.0");
  EXPECT_EQ(notifier.text_of("zulp_nam(0)"), "bar");
  // The same limit in psi as a whole number: 430 MPa × 145.038 ≈ 62366.2, shown as "62366".
  EXPECT_EQ(notifier.text_of("zul_P(1)"), "62366");
  EXPECT_EQ(notifier.text_of("ini_press1"), "250.0");
  EXPECT_EQ(notifier.text_of("sspress"), "bar");
  // Every box in its kind's form: a 0 before the point, as everywhere else.
  EXPECT_EQ(notifier.text_of("sebf"), "0.5");
  // The groove diameter in inches and in millimetres: 0.308 × 25.4 = 7.8232, shown as "7.82".
  EXPECT_EQ(notifier.text_of("buldinch"), "0.308");
  EXPECT_EQ(notifier.text_of("buldinmm"), "7.82");
  EXPECT_EQ(notifier.text_of("Volfml"), "5.973");
  // The 73 grain charge in grams: 73 × 0.0648 ≈ 4.730, shown as "4.73".
  EXPECT_EQ(notifier.text_of("MPgm"), "4.73");
  EXPECT_EQ(notifier.text_of("fill"), "97.7");
  // The fill text is kept in the charge window state as well as sent to its box, and the two must
  // agree.
  EXPECT_EQ(state.charge_window.fill_text, "97.7");
  EXPECT_EQ(notifier.text_of("Limz1"), "0.595");
  EXPECT_EQ(notifier.text_of("Exw"), "3935");
  EXPECT_EQ(notifier.text_of("Ba0"), "0.3880");
  EXPECT_EQ(notifier.text_of("method"), "Piezo CIP");
  EXPECT_EQ(notifier.text_of("HVolDat"), state.load.cartridge_name);
  EXPECT_EQ(notifier.text_of("Bnam"), ".308 , 180 , SPSpitzer BT");
  EXPECT_EQ(notifier.text_of("PulvDat"), state.load.powder_name);
  EXPECT_EQ(notifier.text_of("lblCmbPress"), "bar");
  EXPECT_EQ(notifier.text_of("Plenz"), "3.320");
  // The effective capacity box shows the stored value, the boat tail's void
  // taken within the groove diameter the groove box shows (7.82 mm).
  EXPECT_EQ(notifier.text_of("Veffz"), "80.178");
  EXPECT_DOUBLE_EQ(state.load.effective_case_capacity_grains, 80.178);
  // The flag is cleared once the boxes are filled, so later changes to the boxes count as the
  // user's input again.
  EXPECT_FALSE(state.filling_controls);
}

TEST_F(DefaultState, StartPressureInPsi) {
  state.pressure_in_psi = true;
  set_default_state(state, tooltips, notifier);
  // 250 bar is 25 MPa, and 25 × 145.038 = 3625.9, shown rounded as "3626" with no decimals.
  EXPECT_EQ(notifier.text_of("ini_press1"), "3626");
  EXPECT_EQ(notifier.text_of("sspress"), "psi");
}

TEST_F(DefaultState, OptionsViewAndValues) {
  // Pressure unit, view mode, pressure zones, search mode and water density are set to values
  // other than the start ones, so each can show whether the call resets it or keeps it.
  set_pressure_unit(state.units, true);  // chosen before: the default state keeps it
  state.view.view_mode = kViewLoadTable;
  state.view.show_pressure_zones = false;
  state.powder_table.powder_table_search_mode = 4;
  state.constants.water_density = 1.0;
  set_default_state(state, tooltips, notifier);

  EXPECT_TRUE(state.units.pressure_unit_mpa);
  EXPECT_EQ(state.units.pressure_unit_name, "MPa");
  // The load table view chosen before is replaced by the pressure, velocity and time view.
  EXPECT_EQ(state.view.view_mode, kViewPressureVelocityTime);
  EXPECT_TRUE(state.view.show_pressure_zones);
  EXPECT_TRUE(state.view.show_max_pressure_line);
  EXPECT_TRUE(state.view.show_active_areas);
  EXPECT_TRUE(tooltips.tooltips_on);
  EXPECT_EQ(tooltips.tip_base_time_s, 0.5f);
  EXPECT_EQ(tooltips.tip_width_twips, 3000.0f);
  // The notifier records the tooltip check as "ttips=on"; finding it shows the menu mark follows
  // the flag.
  EXPECT_NE(std::find(notifier.checks.begin(), notifier.checks.end(), "ttips=on"), notifier.checks.end());
  EXPECT_EQ(state.constants.water_density, 0.998);
  EXPECT_EQ(state.constants.brass_density, 8.65f);
  EXPECT_EQ(state.entry_range_min, -2000000.0f);
  EXPECT_EQ(state.entry_range_max, 2000000.0f);

  const PowderTableSetup& p = state.powder_table;
  EXPECT_EQ(p.target_peak_pressure_mpa, 350.0);
  EXPECT_EQ(p.target_muzzle_velocity_mps, 500.0);
  EXPECT_EQ(p.powder_table_ba_min, 0.3);
  EXPECT_EQ(p.powder_table_ba_max, 4.0);
  EXPECT_EQ(p.powder_file_ba_min, 0.3);
  EXPECT_EQ(p.powder_file_ba_max, 4.0);
  EXPECT_EQ(p.powder_table_load_ratio_percent, 100.0);
  EXPECT_EQ(p.powder_table_min_load_ratio_percent, 90.0);
  EXPECT_EQ(p.powder_table_case_fill_percent, 100.0);
  EXPECT_EQ(p.powder_table_low_pressure_factor, 0.85);
  EXPECT_EQ(p.powder_table_search_mode, 4);  // not a start value of this step

  EXPECT_EQ(state.load.gun_mass_kg, 4.0);
  EXPECT_EQ(state.load.scope_mass_kg, 0.5);
  ASSERT_EQ(state.load.bullet_bc_table.size(), 1u);
  EXPECT_EQ(state.load.bullet_bc_table[0].coefficient, 0.507);
  EXPECT_EQ(state.load.bullet_bc_table[0].velocity_limit_fps, 0.0);
  // With MPa kept, the limit box shows 430 in MPa's own mask rather than the bar mask's "4300.0".
  EXPECT_EQ(notifier.text_of("zul_P(0)"), "430.0");  // MPa with its own mask
}

// Sets values that the settings reader loads before set_default_state runs; every one of them
// except gun mass must come through the call unchanged.
TEST_F(DefaultState, KeepsWhatTheSettingsReaderReadBeforeIt) {
  state.load.twist_length_in = 10.0;
  state.load.sight_height_in = 1.75;
  state.load.sight_click_moa = 0.25;
  state.load.sight_distance_metric = true;
  state.load.gun_name = "Bench rifle";
  state.load.step_resolution = StepResolution::Coarse;
  state.load.gun_mass_kg = 6.5;
  set_default_state(state, tooltips, notifier);
  EXPECT_EQ(state.load.twist_length_in, 10.0);
  EXPECT_EQ(state.load.sight_height_in, 1.75);
  EXPECT_EQ(state.load.sight_click_moa, 0.25);
  EXPECT_TRUE(state.load.sight_distance_metric);
  EXPECT_EQ(state.load.gun_name, "Bench rifle");
  EXPECT_EQ(state.load.step_resolution, StepResolution::Coarse);
  EXPECT_EQ(state.load.gun_mass_kg, 4.0);  // a start value of this step
}

TEST_F(DefaultState, StartupPressureUnitIsBar) {
  set_pressure_unit(state.units, true);
  // Called after MPa was chosen, so the test shows the startup call goes back to bar instead of
  // keeping the choice.
  set_startup_pressure_unit(state.units);
  EXPECT_FALSE(state.units.pressure_unit_mpa);
  EXPECT_EQ(state.units.pressure_unit_factor, 10.0);
  EXPECT_EQ(state.units.pressure_unit_name, "bar");
  EXPECT_EQ(state.units.pressure_format, "0.0#");
}

TEST(LoadTitle, ImperialAndMetricLines) {
  CurrentLoad l;
  l.cartridge_name = ".308 Winchester";
  l.bullet_name = ".308 , 180 , SPSpitzer BT";
  l.powder_name = "DH-R 388";
  l.charge_mass_grains = 73.0;
  l.cartridge_length_in = 3.34;
  // true asks for grains and inches; the third argument is the text placed between the powder name
  // and the cartridge length.
  LoadTitle t = build_load_title_line(l, true, " OAL ");
  EXPECT_EQ(t.head, ".308 Winchester - .308 , 180 , SPSpitzer BT");
  EXPECT_EQ(t.legend, t.head + " - 73.0 grs DH-R 388 OAL 3.340 in.");
  t = build_load_title_line(l, false, " OAL ");
  // In metric the charge shows 73 gr as 4.73 g and the length shows 3.34 in × 25.4 = 84.836 mm as
  // "84.84 mm".
  EXPECT_EQ(t.legend, t.head + " - 4.73 g DH-R 388 OAL 84.84 mm");

  // Long names are cut to their columns, then trimmed.
  l.cartridge_name = std::string(26, 'c') + " and more";
  // The padded bullet name comes out as "b", so blanks on both sides are trimmed.
  l.bullet_name = "  b  ";
  l.powder_name = std::string(30, 'p');
  t = build_load_title_line(l, true, "");
  EXPECT_EQ(t.head, std::string(26, 'c') + " - b");
  // Thirty powder characters come out as 25, and with an empty separator the length follows the
  // last one with no blank between them.
  EXPECT_NE(t.legend.find(" grs " + std::string(25, 'p') + "3.340"), std::string::npos);
}

}  // namespace
}  // namespace dravenhol
