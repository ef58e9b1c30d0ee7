/*
 * Checks the quick-start entry functions: how a box shows and stores a value in millimetres and
 * grams or in inches and grains, which limits each box gets, in which order check_quick_start
 * refuses a load and which control it focuses, how a bullet that does not fit the groove is
 * flagged, and what take_over_quick_start writes back. The fixture starts from set_starting_load,
 * overrides the fields the dialog works on, then clears the recorded texts so each test sees only
 * the writes it causes itself.
 */
#include "input/quick_start.h"

#include <gtest/gtest.h>

#include <string>

#include "base/format.h"
#include "components/default_state.h"
#include "engine/engine_state.h"
#include "recording_notifier.h"
#include "test_texts.h"

namespace dravenhol::test {
namespace {

// Grains per gram, kept here so the expected metric texts are worked out apart from the code under
// test; the 35 gr charge is 35 / 15.432 = 2.268 g.
constexpr double kGrainsPerGramRef = 15.432358353;

class QuickStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_starting_load(state, notifier);
    CurrentLoad& l = state.load;
    l.cartridge_name = ".308 Winchester";
    l.bullet_name = ".308 150 gr";
    l.powder_name = "DH-R 300";
    l.groove_diameter_in = 0.308;
    l.bullet_diameter_in = 0.308;
    l.barrel_length_in = 24.0;
    l.cartridge_length_in = 2.8;
    l.bullet_length_in = 1.1;
    l.charge_mass_grains = 35.0;
    notifier.texts.clear();
  }
  EngineState state;
  RecordingNotifier notifier;
  // Message texts come out as tags such as "<msg75>", so the expected strings check which texts
  // are used rather than their wording.
  TaggedTexts texts;
};

TEST_F(QuickStartTest, BoxesShowAndStoreInTheChosenUnits) {
  const QuickStartUnits mm = quick_start_units(false);
  EXPECT_FALSE(mm.imperial);
  // 24 in × 25.4 = 609.6 mm, shown with one decimal.
  EXPECT_EQ(quick_start_box_text(QuickStartBox::barrel_length, state.load, mm), "609.6");
  EXPECT_EQ(quick_start_box_text(QuickStartBox::charge, state.load, mm), format_number(35.0 / kGrainsPerGramRef, "0.0##"));
  const EntryLimits barrel = quick_start_box_limits(QuickStartBox::barrel_length, mm);
  // 0.4 in and 400 in in millimetres; 0.4 in is also the shortest barrel that check_quick_start
  // lets pass.
  EXPECT_FLOAT_EQ(barrel.min, 10.16f);
  EXPECT_FLOAT_EQ(barrel.max, 10160.0f);
  // The smallest charge, 0.5 gr, in grams; 0.49 gr is refused in the next test.
  EXPECT_FLOAT_EQ(quick_start_box_limits(QuickStartBox::charge, mm).min, static_cast<float>(0.5 / kGrainsPerGramRef));

  store_quick_start_value(QuickStartBox::barrel_length, "600", state.load, mm);
  // 600 mm is stored as 600 / 25.4 = 23.62 in, so the load keeps inches and grains whichever units
  // the boxes show.
  EXPECT_DOUBLE_EQ(state.load.barrel_length_in, 600.0 / 25.4);
  store_quick_start_value(QuickStartBox::charge, "2.5", state.load, mm);
  // 2.5 g is stored as 2.5 × 15.432 = 38.58 gr.
  EXPECT_DOUBLE_EQ(state.load.charge_mass_grains, 2.5 * kGrainsPerGramRef);

  const QuickStartUnits inch = quick_start_units(true);
  // Lengths in inches are shown with three decimals.
  EXPECT_EQ(quick_start_box_text(QuickStartBox::overall_length, state.load, inch), "2.800");
  store_quick_start_value(QuickStartBox::bullet_length, "1.25", state.load, inch);
  EXPECT_DOUBLE_EQ(state.load.bullet_length_in, 1.25);
  // Out of range is stored as well; only OK refuses it.
  store_quick_start_value(QuickStartBox::overall_length, "99", state.load, inch);
  EXPECT_DOUBLE_EQ(state.load.cartridge_length_in, 99.0);
}

// Each case spoils one part of the valid fixture load, except the third, which spoils two to show
// that a missing powder is reported before the too-short barrel.
TEST_F(QuickStartTest, OkRefusesTheFirstMissingChoiceOrValueOutOfRange) {
  struct Case {
    const char* what;
    void (*change)(CurrentLoad&);
    const char* focus;
    const char* combo_text;  // nullptr: the combo keeps its text
  };
  // The focus strings are control names; a missing or "?" choice sets its combo to "?", while a
  // value out of range leaves the combo text alone. 0.39 in, 60.01 in, 0.05 in and 0.49 gr each
  // lie just outside a limit.
  const Case cases[] = {
      {"no cartridge", [](CurrentLoad& l) { l.cartridge_name.clear(); }, "HVolDat", "?"},
      {"bullet '?'", [](CurrentLoad& l) { l.bullet_name = "?"; }, "Bnam", "?"},
      {"no powder, short barrel", [](CurrentLoad& l) { l.powder_name.clear(); l.barrel_length_in = 0.1; }, "PulvDat", "?"},
      {"short barrel", [](CurrentLoad& l) { l.barrel_length_in = 0.39; }, "Llenz", nullptr},
      {"long cartridge", [](CurrentLoad& l) { l.cartridge_length_in = 60.01; }, "Plenz", nullptr},
      {"short bullet", [](CurrentLoad& l) { l.bullet_length_in = 0.05; }, "Glenz", nullptr},
      {"tiny charge", [](CurrentLoad& l) { l.charge_mass_grains = 0.49; }, "MPgn", nullptr},
  };
  for (const Case& c : cases) {
    // A copy, so every case starts from the valid load and only its own change is checked.
    EngineState s = state;
    c.change(s.load);
    const auto refusal = check_quick_start(s, ".308 150 gr", texts);
    ASSERT_TRUE(refusal.has_value()) << c.what;
    EXPECT_EQ(refusal->focus, c.focus) << c.what;
    EXPECT_EQ(refusal->combo_text.value_or("<kept>"), c.combo_text ? c.combo_text : "<kept>") << c.what;
    // These refusals only move the focus; no message box is asked for.
    EXPECT_FALSE(refusal->message.has_value()) << c.what;
  }
  // The limits themselves pass.
  state.load.barrel_length_in = 0.4;
  state.load.cartridge_length_in = 60.0;
  // 1543230 gr is about 100 kg by kGrainsPerGramRef, the top of the charge range.
  state.load.charge_mass_grains = 1543230.0;
  EXPECT_FALSE(check_quick_start(state, ".308 150 gr", texts).has_value());
}

TEST_F(QuickStartTest, BulletMustFitTheGrooveWithinOneAndTwoPercent) {
  struct Case {
    double bullet;
    bool passes;
  };
  // Oversize by 1% and undersize by 1.9% pass; oversize by 2% and undersize by 2.3% are refused.
  const Case cases[] = {{0.308 * 1.01, true}, {0.308 * 0.981, true}, {0.308 * 1.02, false}, {0.308 * 0.977, false}};
  for (const Case& c : cases) {
    state.load.bullet_diameter_in = c.bullet;
    // The bullet name plays no part in the fit check.
    EXPECT_EQ(!check_quick_start(state, "B", texts).has_value(), c.passes) << c.bullet;
  }
  state.load.bullet_diameter_in = 0.308 * 1.02;
  const auto refusal = check_quick_start(state, ".308 150 gr", texts);
  ASSERT_TRUE(refusal && refusal->message);
  EXPECT_EQ(refusal->focus, "Bnam");
  EXPECT_EQ(*refusal->combo_text, "?? .308 150 gr");
  EXPECT_EQ(refusal->message->title, "Dravenhol - Error");
  EXPECT_EQ(refusal->message->text,
            "<msg75>:\r\n<msg131>2.00<msg132>0.308) !\r\n<msg133>");
  // A second OK with the same bullet warns again without a second prefix.
  EXPECT_EQ(*check_quick_start(state, *refusal->combo_text, texts)->combo_text, "?? .308 150 gr");
}

TEST_F(QuickStartTest, TakeOverWritesBothUnitsIntoTheCartridgeAndChargeWindows) {
  state.results_valid = true;
  take_over_quick_start(state, {".308 Winchester", ".308 150 gr", "DH-R 300"}, notifier);
  const std::pair<const char*, std::string> expected[] = {
      {"HVolDat", ".308 Winchester"}, {"Bnam", ".308 150 gr"}, {"PulvDat", "DH-R 300"},
      {"MPgn", "35.0"},               {"MPgm", format_number(35.0 / kGrainsPerGramRef, "####0.00#")},
      {"Llenz", "24.0"},              {"Llenm", "609.6"},
      {"Plenz", "2.800"},             {"Plenm", "71.12"},
      {"Glenz", "1.100"},             {"Glenm", "27.94"}};
  for (const auto& [control, text] : expected) EXPECT_EQ(notifier.text_of(control), text) << control;
  EXPECT_FALSE(state.results_valid);
  EXPECT_FALSE(state.filling_controls);
}

}  // namespace
}  // namespace dravenhol::test
