/*
 * Tests the input checks that gate a calculation: the cartridge check, the charge check and the
 * start pressure reachability check. A failed value leads to a focus request, possibly a message
 * box and a beep. Each test spoils a field of the fixture's valid load, converts to SI units where
 * the charge check needs them, and inspects the `CheckResult` and the `RecordingNotifier`. Tables
 * of parameters cover the missing or out-of-range fields and the charge range limits. Other tests
 * cover warnings that still pass, derived values such as the bore area estimate and the run
 * inputs, and the words a fault reports when no message box is shown.
 */
#include "engine/checks.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/number_kinds.h"
#include "engine/geometry.h"
#include "engine/pressure_boxes.h"
#include "engine_fixture.h"

namespace dravenhol::test {
namespace {

using Checks = EngineFixture;

// Searches every recorded message for the substring, so a test can check one message among
// warnings.
bool said(const RecordingNotifier& n, const std::string& needle) {
  return std::any_of(n.messages.begin(), n.messages.end(),
                     [&](const RecordedMessage& m) { return m.text.find(needle) != std::string::npos; });
}

TEST_F(Checks, StartingLoadPassesBoth) {
  // The checks run in the command's order: cartridge check, SI conversion, charge check, start
  // pressure check. None of them says anything or beeps.
  EXPECT_TRUE(check_cartridge_input(state, notifier, texts).valid);
  convert_load_to_si_units(state.load, state.constants);
  EXPECT_TRUE(check_charge_input(state, notifier, texts).valid);
  EXPECT_TRUE(check_start_pressure_reachable(state, notifier, texts));
  EXPECT_TRUE(notifier.messages.empty());
  EXPECT_EQ(notifier.beeps, 0);
}

struct CartridgeFault {
  const char* name;
  void (*spoil)(CurrentLoad&);
  const char* focus;
  // Holds the message tag number expected in the box.
  int message;  // 0: a fault without a message
};

class CartridgeFaults : public EngineFixture, public ::testing::WithParamInterface<CartridgeFault> {};

// Each spoil must fail the cartridge check, clear `inputs_valid`, focus the named box in the
// cartridge window and beep exactly once.
TEST_P(CartridgeFaults, FocusAndMessage) {
  const CartridgeFault& f = GetParam();
  f.spoil(state.load);
  const CheckResult result = check_cartridge_input(state, notifier, texts);
  EXPECT_FALSE(result.valid);
  EXPECT_FALSE(state.inputs_valid);
  EXPECT_EQ(result.focus, f.focus);
  ASSERT_FALSE(notifier.focus_requests.empty());
  EXPECT_EQ(notifier.focus_requests.back(), f.focus);
  EXPECT_EQ(notifier.last_focus_window, Window::Cartridge);
  EXPECT_EQ(notifier.beeps, 1);
  if (f.message == 0) {
    EXPECT_TRUE(notifier.messages.empty());
  } else {
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_NE(notifier.messages[0].text.find("<msg" + std::to_string(f.message) + ">"), std::string::npos);
    EXPECT_EQ(notifier.messages[0].title, "Dravenhol - Error");
  }
}

// Values sit at the edges: a Sebert factor of 12.0001 is just above the allowed 12. A 1-inch
// barrel and a 5-grain case capacity fail with messages, the latter focusing the capacity box in
// millilitres.
INSTANTIATE_TEST_SUITE_P(
    Table, CartridgeFaults,
    ::testing::Values(
        CartridgeFault{"NoCartridge", [](CurrentLoad& l) { l.cartridge_name = "   "; }, "HVolDat", 0},
        CartridgeFault{"QuestionCartridge", [](CurrentLoad& l) { l.cartridge_name = "?"; }, "HVolDat", 0},
        CartridgeFault{"NoBullet", [](CurrentLoad& l) { l.bullet_name = ""; }, "Bnam", 0},
        CartridgeFault{"NoBulletMass", [](CurrentLoad& l) { l.bullet_mass_grains = 0; }, "Bwgn", 0},
        CartridgeFault{"SebertAbove12", [](CurrentLoad& l) { l.sebert_factor = 12.0001; }, "sebf", 0},
        CartridgeFault{"NoBarrel", [](CurrentLoad& l) { l.barrel_length_in = 0; }, "Llenz", 0},
        CartridgeFault{"NoOverallLength", [](CurrentLoad& l) { l.cartridge_length_in = -1; }, "Plenz", 0},
        CartridgeFault{"NoBulletLength", [](CurrentLoad& l) { l.bullet_length_in = 0; }, "Glenz", 0},
        CartridgeFault{"NoCaseLength", [](CurrentLoad& l) { l.case_length_in = 0; }, "Hlenz", 0},
        CartridgeFault{"NoCaseCapacity", [](CurrentLoad& l) { l.case_capacity_grains = 0; }, "Volfgn", 0},
        CartridgeFault{"BarrelTooShort", [](CurrentLoad& l) { l.barrel_length_in = 1.0; }, "Llenz", 178},
        CartridgeFault{"NoEffectiveCapacity", [](CurrentLoad& l) { l.case_capacity_grains = 5.0; }, "Plenm", 180}),
    [](const auto& info) { return std::string(info.param.name); });

// A fault the window tells by its red box alone, which shows its limits when
// it takes the focus: the result says the same in words for a caller without
// the window, naming the box by its caption in the English file.
TEST_F(Checks, AFaultWithoutAMessageBoxSaysWhyInItsResult) {
  // With the English file, box captions resolve, while the message tags stay as the fixture gives
  // them.
  texts.language_file = std::string(DRAVENHOL_SOURCE_DIR) + "/lan/dh_english.lan";
  // The expected text gives the caption, the value in the box's format and unit, then the box
  // limits.
  const std::pair<void (*)(CurrentLoad&), const char*> cases[] = {
      {[](CurrentLoad& l) { l.bullet_mass_grains = 0; }, "Bullet mass: 0.0 Grains\n<msg961>\nMax: 1543230.0\r\nMin: 1.0"},
      {[](CurrentLoad& l) { l.case_capacity_grains = -1; },
       "Case capacity (brim): -1.000 Grains H2O\n<msg961>\nMax: 308646.000\r\nMin: 1.000"},
      {[](CurrentLoad& l) { l.barrel_length_in = 0; }, "Barrel length: 0.0 Inches\n<msg961>\nMax: 400.0\r\nMin: 0.4"},
      {[](CurrentLoad& l) { l.sebert_factor = 12.5; }, "Sebert factor: 12.5\n<msg961>\nMax: 3.0\r\nMin: 0.0"},
      // Rounded into the box's format it would read as its minimum.
      {[](CurrentLoad& l) { l.sebert_factor = -0.001; }, "Sebert factor: -0.001\n<msg961>\nMax: 3.0\r\nMin: 0.0"},
      {[](CurrentLoad& l) { l.cartridge_name = "?"; }, "Cartridge: <msg142>"},
      {[](CurrentLoad& l) { l.bullet_name = ""; }, "Bullet: <msg142>"},
  };
  const EngineState start = state;
  for (const auto& [spoil, said_text] : cases) {
    SCOPED_TRACE(said_text);
    // Each case starts again from the copied valid state and a fresh notifier.
    state = start;
    notifier = RecordingNotifier{};
    spoil(state.load);
    const CheckResult result = check_cartridge_input(state, notifier, texts);
    EXPECT_FALSE(result.valid);
    EXPECT_TRUE(notifier.messages.empty());
    ASSERT_TRUE(result.unshown.has_value());
    EXPECT_EQ(result.unshown->text, said_text);
    EXPECT_EQ(result.unshown->title, "Dravenhol - Error");
  }
  // A fault that showed its message box leaves nothing unsaid.
  state = start;
  state.load.barrel_length_in = 1.0;
  // Message 178 is shown for the short barrel, so the result carries no unshown text.
  const CheckResult shown = check_cartridge_input(state, notifier, texts);
  EXPECT_FALSE(shown.valid);
  EXPECT_FALSE(shown.unshown.has_value());
}

// A bullet travel that rounds to nothing in its millimetre box: the focus
// goes to that box, or to the barrel length when the box is disabled.
TEST_F(Checks, TravelRoundedToNothingFocusesTheTravelOrTheBarrelBox) {
  for (const bool travel_box_enabled : {true, false}) {
    SCOPED_TRACE(travel_box_enabled);
    notifier = RecordingNotifier{};
    if (!travel_box_enabled) notifier.disabled = {"Wobm"};
    CurrentLoad& l = state.load;
    // The travel is barrel − (case − seating) = 0.0001 in = 0.00254 mm, which rounds to zero in
    // the millimetre box.
    l.barrel_length_in = l.case_length_in - l.seating_depth_in + 0.0001;  // 0.00254 mm
    const CheckResult result = check_cartridge_input(state, notifier, texts);
    EXPECT_FALSE(result.valid);
    EXPECT_EQ(result.focus, travel_box_enabled ? "Wobm" : "Llenm");
    EXPECT_TRUE(said(notifier, "<msg178>"));
  }
}

TEST_F(Checks, SebertLimitsAreAllowed) {
  // Both ends, 0 and 12, pass, so the Sebert range is inclusive.
  for (double sebert : {0.0, 12.0}) {
    state.load.sebert_factor = sebert;
    EXPECT_TRUE(check_cartridge_input(state, notifier, texts).valid) << sebert;
  }
}

TEST_F(Checks, MissingBoreAreaIsEstimatedSilently) {
  state.load.bore_area_mm2 = 0.0;
  EXPECT_TRUE(check_cartridge_input(state, notifier, texts).valid);
  // The estimate is 47.347 mm², written to the inch box as 47.347 / 645.16 ≈ 0.073388 in².
  EXPECT_DOUBLE_EQ(state.load.bore_area_mm2, 47.347);
  EXPECT_TRUE(state.load.bore_area_estimated);
  EXPECT_EQ(notifier.text_of("qfqi"), "0.073388");
  EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(Checks, BoreAreaAgainstGrooveWarnsAndGoesOn) {
  // An area above 52.875 mm² or below 38.455 mm² warns once with a beep, but the check passes.
  state.load.bore_area_mm2 = 53.0;  // above 52.875
  EXPECT_TRUE(check_cartridge_input(state, notifier, texts).valid);
  EXPECT_TRUE(said(notifier, "<msg163>\n<msg164>"));

  notifier = RecordingNotifier{};
  state.load.bore_area_mm2 = 38.0;  // below 38.455
  EXPECT_TRUE(check_cartridge_input(state, notifier, texts).valid);
  EXPECT_TRUE(said(notifier, "<msg165>\n<msg166>"));
  EXPECT_EQ(notifier.beeps, 1);
}

TEST_F(Checks, AnsweringNoToTheCalibreQuestionEmptiesTheBoreBoxes) {
  // The recheck flag asks a yes/no question. Answering No empties the bore boxes, clears the flag
  // and fails without a beep, with the focus in the inch box.
  state.bore_area_recheck = true;
  notifier.answers.push_back(MessageAnswer::No);
  const CheckResult result = check_cartridge_input(state, notifier, texts);
  EXPECT_FALSE(result.valid);
  EXPECT_EQ(result.focus, "qfqi");
  EXPECT_EQ(notifier.beeps, 0);
  EXPECT_EQ(notifier.text_of("qfqm"), "");
  EXPECT_FALSE(state.bore_area_recheck);
  EXPECT_EQ(notifier.messages[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(notifier.messages[0].title, "Dravenhol");
  // The next check estimates the bore area.
  EXPECT_TRUE(check_cartridge_input(state, notifier, texts).valid);
  EXPECT_TRUE(state.load.bore_area_estimated);
}

TEST_F(Checks, BulletDiameterAgainstGroove) {
  state.load.bullet_diameter_in = 0.311;  // 0.97 % over: silent
  EXPECT_TRUE(check_cartridge_input(state, notifier, texts).valid);
  EXPECT_TRUE(notifier.messages.empty());

  state.load.bullet_diameter_in = 0.312;  // 1.30 % over
  EXPECT_TRUE(check_cartridge_input(state, notifier, texts).valid);
  EXPECT_TRUE(said(notifier, "<msg167>1.30<msg171>\n<msg172>\n<msg173>"));
  EXPECT_EQ(state.load.bullet_name, "?? .308 , 180 , SPSpitzer BT");
  EXPECT_FALSE(state.results_valid);

  notifier = RecordingNotifier{};
  // 0.300 is 2.60 % under and warns with the under-size texts.
  state.load.bullet_diameter_in = 0.300;  // 2.60 % under; the name is not prefixed twice
  EXPECT_TRUE(check_cartridge_input(state, notifier, texts).valid);
  EXPECT_TRUE(said(notifier, "<msg167>2.60<msg168>\n<msg169>\n<msg170>"));
  EXPECT_EQ(state.load.bullet_name, "?? .308 , 180 , SPSpitzer BT");
}

TEST_F(Checks, InconsistentTailIsSwitchedOff) {
  // A zero tail cone length switches the tail off silently. The tail type becomes flat base and
  // the tail flag is cleared.
  state.load.tail_cone_length_mm = 0.0;
  EXPECT_TRUE(check_cartridge_input(state, notifier, texts).valid);
  EXPECT_FALSE(state.load.tail_checked);
  EXPECT_EQ(state.load.bullet_tail_type, TailType::FlatBase);
  EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(Checks, NegativeSeatingDepthWarnsButPasses) {
  // A 4.1-inch overall length makes the geometry update derive a negative seating depth, which
  // warns but passes.
  state.load.cartridge_length_in = 4.1;  // longer than case plus bullet
  update_cartridge_geometry(state, kGeometryOverallLength, notifier);
  EXPECT_TRUE(check_cartridge_input(state, notifier, texts).valid);
  EXPECT_TRUE(said(notifier, "<msg174>\n<msg175>\n<msg176>"));
  EXPECT_TRUE(said(notifier, "<msg177>"));  // the boat tail reaches beyond the mouth too
}

TEST_F(Checks, ShortBarrelNamesMinimumLengthInInches) {
  state.load.barrel_length_in = 1.0;
  check_cartridge_input(state, notifier, texts);
  ASSERT_EQ(notifier.messages.size(), 1u);
  // The message names the minimum barrel length, 2.0 in.
  EXPECT_EQ(notifier.messages[0].text, "<msg178>\n<msg179>2.0 in.");
}

struct ChargeFault {
  const char* name;
  void (*spoil)(CurrentLoad&);
  const char* focus;
};

// The charge window's caption of each box in the shipped English file.
std::string english_caption(const std::string& box) {
  const std::pair<const char*, const char*> captions[] = {
      {"Exw", "Heat of explosion Qex"},  {"Ba0", "Burning-rate coefficient Ba"}, {"Kap", "Ratio of specific heats k"},
      {"PDko", "Progressivity a0"},      {"Limz1", "Limit z1"},                  {"Pdens", "Solid density"},
      {"MPgn", "Charge"}};
  for (const auto& [b, caption] : captions) {
    if (box == b) return caption;
  }
  return {};
}

class ChargeBoundaries : public EngineFixture, public ::testing::WithParamInterface<std::pair<ChargeFault, bool>> {};

TEST_P(ChargeBoundaries, FirstValueOutsideItsRangeIsNamedByItsCaption) {
  // Each pair gives a spoil and whether the check should still pass. A failure must focus the box
  // in the charge window and show its caption before message 156, with no beep from the check
  // itself.
  const auto& [f, passes] = GetParam();
  texts.language_file = std::string(DRAVENHOL_SOURCE_DIR) + "/lan/dh_english.lan";
  f.spoil(state.load);
  convert_load_to_si_units(state.load, state.constants);
  const CheckResult result = check_charge_input(state, notifier, texts);
  EXPECT_EQ(result.valid, passes) << f.name;
  if (!passes) {
    EXPECT_EQ(result.focus, f.focus);
    EXPECT_EQ(notifier.last_focus_window, Window::Charge);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, english_caption(f.focus) + ": <msg156>");
    EXPECT_EQ(notifier.beeps, 0);  // the caller beeps
  }
}

// Heat passes from 1 to 10000 inclusive. Kappa must lie strictly between 1 and 2, a0 may go down
// to −0.99, z1 may be 1 but not 0.009. Density and charge must be above zero.
INSTANTIATE_TEST_SUITE_P(
    Table, ChargeBoundaries,
    ::testing::Values(
        std::pair{ChargeFault{"HeatLow", [](CurrentLoad& l) { l.powder_heat_kj_per_kg = 1; }, "Exw"}, true},
        std::pair{ChargeFault{"HeatHigh", [](CurrentLoad& l) { l.powder_heat_kj_per_kg = 10000; }, "Exw"}, true},
        std::pair{ChargeFault{"HeatBelow", [](CurrentLoad& l) { l.powder_heat_kj_per_kg = 0.999; }, "Exw"}, false},
        std::pair{ChargeFault{"HeatAbove", [](CurrentLoad& l) { l.powder_heat_kj_per_kg = 10000.5; }, "Exw"}, false},
        std::pair{ChargeFault{"BaBelow", [](CurrentLoad& l) { l.powder_burning_coefficient = 0.0009; }, "Ba0"}, false},
        std::pair{ChargeFault{"Kappa1", [](CurrentLoad& l) { l.powder_kappa = 1.0; }, "Kap"}, false},
        std::pair{ChargeFault{"Kappa1999", [](CurrentLoad& l) { l.powder_kappa = 1.999; }, "Kap"}, true},
        std::pair{ChargeFault{"Kappa2", [](CurrentLoad& l) { l.powder_kappa = 2.0; }, "Kap"}, false},
        std::pair{ChargeFault{"A0Low", [](CurrentLoad& l) { l.powder_progressivity = -0.99; }, "PDko"}, true},
        std::pair{ChargeFault{"A0Below", [](CurrentLoad& l) { l.powder_progressivity = -0.991; }, "PDko"}, false},
        std::pair{ChargeFault{"Z1One", [](CurrentLoad& l) { l.powder_grain_split_limit = 1.0; }, "Limz1"}, true},
        std::pair{ChargeFault{"Z1Below", [](CurrentLoad& l) { l.powder_grain_split_limit = 0.009; }, "Limz1"}, false},
        std::pair{ChargeFault{"DensityZero", [](CurrentLoad& l) { l.powder_density = 0; }, "Pdens"}, false},
        std::pair{ChargeFault{"NoCharge", [](CurrentLoad& l) { l.charge_mass_grains = 0; }, "MPgn"}, false},
        // Only the first failing value counts.
        std::pair{ChargeFault{"TwoFaults",
                              [](CurrentLoad& l) {
                                // Heat is checked before kappa, so only the heat box is named.
                                l.powder_kappa = 3;
                                l.powder_heat_kj_per_kg = 0;
                              },
                              "Exw"},
                  false}),
    [](const auto& info) { return std::string(info.param.first.name); });

TEST_F(Checks, AValueOutOfRangeWithoutACaptionInTheLanguageIsThePowders) {
  // Without a language file no caption is found, and the message names the powder.
  state.load.powder_kappa = 0.05;
  convert_load_to_si_units(state.load, state.constants);
  EXPECT_FALSE(check_charge_input(state, notifier, texts).valid);
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text, "Powder: <msg156>");
}

TEST_F(Checks, ChargeLeavingNoFreeVolume) {
  // Solid powder that fills the whole effective case volume.
  const double volume_cm3 = state.load.effective_case_capacity_grains / 0.998 / 15.432358353;
  state.load.charge_mass_grains = volume_cm3 * state.load.powder_density * 15.432358353;
  convert_load_to_si_units(state.load, state.constants);
  const CheckResult result = check_charge_input(state, notifier, texts);
  EXPECT_FALSE(result.valid);
  EXPECT_EQ(result.focus, "MPgn");
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text, "<msg182>");
}

// A negative start pressure lies below its box: refused by the charge check
// with the box's caption, what it holds and its limits (up to the reachable
// start pressure) in the pressure unit of the box, the focus in the box.
// Below 1 MPa and from 0 up it is the shot without a start pressure.
TEST_F(Checks, ANegativeStartPressureIsRefusedWithTheBoxAndItsLimits) {
  const EngineState start = state;
  // Each call resets the state and notifier, sets the pressure unit and coating, converts units
  // and runs only the charge check.
  const auto check = [&](double pa, bool psi, bool moly = false) {
    state = start;
    notifier = RecordingNotifier{};
    state.load.start_pressure_pa = pa;
    state.pressure_in_psi = psi;
    state.load.moly_coated = moly;
    convert_load_to_si_units(state.load, state.constants);
    return check_charge_input(state, notifier, texts);
  };
  // 0 Pa and 5e5 Pa, which is below 1 MPa, both pass as a shot without a start pressure.
  for (const double pa : {0.0, 5e5}) EXPECT_TRUE(check(pa, false).valid) << pa;
  const CheckResult refused = check(-1e5, false);
  EXPECT_FALSE(refused.valid);
  EXPECT_FALSE(state.inputs_valid);
  EXPECT_EQ(refused.focus, "ini_press1");
  EXPECT_EQ(notifier.last_focus_window, Window::Charge);
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].title, "Dravenhol - Error");
  // The upper limit is derived the same way the check derives it: the reachable start pressure
  // shown in bar.
  const float bar_max = start_pressure_upper_limit(reachable_start_pressure_pa(state), false, 10.0);
  EXPECT_GT(bar_max, 1000.0f);
  EXPECT_EQ(notifier.messages[0].text,
            "<msg139>: -1.0 bar\n<msg961>\n" + limits_box_text({0.0f, bar_max}, number_mask(NumberKind::pressure_bar)));
  // The box's own unit, and its caption while the bullet is moly-coated.
  EXPECT_FALSE(check(-1e5, true, true).valid);
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text.substr(0, 18), "<msg138>: -15 psi\n");
}

TEST_F(Checks, ChargeCheckDerivesRunInputsAndResetsTheRun) {
  // A stale course index must be reset to 0 by a passing charge check.
  state.course.last_point_index = 50;
  convert_load_to_si_units(state.load, state.constants);
  ASSERT_TRUE(check_charge_input(state, notifier, texts).valid);
  const RunInputs& in = state.load.run;
  // 73 grains / 15432.358353 gives kg, and 3935 kJ/kg × 1000 gives J/kg.
  EXPECT_DOUBLE_EQ(in.charge_mass_kg, 73.0 / 15432.358353);
  EXPECT_DOUBLE_EQ(in.powder_heat_j_per_kg, 3935000.0);
  // The free volume is the effective volume less the charge's solid volume at 1610 kg/m³.
  EXPECT_NEAR(in.free_volume_m3, in.effective_case_volume_m3 - in.charge_mass_kg / 1610.0, 1e-18);
  EXPECT_DOUBLE_EQ(in.relative_muzzle_travel, in.bore_area_m2 / in.free_volume_m3 * in.bullet_travel_m);
  // The fictitious mass is half the charge plus the bullet.
  EXPECT_DOUBLE_EQ(in.fictitious_mass_kg, in.charge_mass_kg * 0.5 + in.bullet_mass_kg);
  EXPECT_EQ(state.course.last_point_index, 0);
  EXPECT_GT(state.run.initial_step, 0.0);
}

TEST_F(Checks, StartPressureReachable) {
  // Sets the run inputs directly without unit conversion. For these values the test fixes the
  // reachable pressure at 5e8 Pa.
  RunInputs& in = state.load.run;
  in.charge_mass_kg = 0.003;
  in.powder_heat_j_per_kg = 4000000.0;
  state.load.powder_kappa = 1.25;
  state.load.powder_grain_split_limit = 0.5;
  in.free_volume_m3 = 2e-6;
  EXPECT_NEAR(reachable_start_pressure_pa(state), 5e8, 1e-3);
  state.load.start_pressure_pa = reachable_start_pressure_pa(state);
  EXPECT_TRUE(check_start_pressure_reachable(state, notifier, texts));
  // Just above the reachable pressure, the check fails with message 144 and puts the focus in the
  // start pressure box.
  state.load.start_pressure_pa = 5.0001e8;
  EXPECT_FALSE(check_start_pressure_reachable(state, notifier, texts));
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text, "<msg144>");
  EXPECT_EQ(notifier.messages[0].title, "Dravenhol");
  EXPECT_EQ(notifier.focus_requests.back(), "ini_press1");
}

}  // namespace
}  // namespace dravenhol::test
