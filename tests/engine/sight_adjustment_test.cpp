#include "input/sight_adjustment.h"

#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "recording_notifier.h"
#include "test_texts.h"

namespace dravenhol {
namespace {

using test::RecordingNotifier;
using test::TaggedTexts;

class SightAdjustment : public ::testing::Test {
 protected:
  void open_at(double moa, bool metric) {
    state.load.sight_click_moa = moa;
    state.load.sight_distance_metric = metric;
    // Results computed with this click.
    state.results_load = state.load;
    state.results_valid = true;
    opened = form.open();
  }
  EngineState state;
  RecordingNotifier notifier;
  SightAdjustmentForm form{state, notifier};
  SightBoxTexts opened;
};

// Opening shows the click and its shift and changes nothing: a value with
// more decimals than its box shows stays in the load, and the results stay current.
TEST_F(SightAdjustment, OpeningShowsTheShiftOfTheClickAtItsDistance) {
  open_at(0.25, true);
  EXPECT_EQ(*opened.moa, "0.250");
  EXPECT_EQ(*opened.inches, "0.2863");  // 0.25 x 1.145229
  EXPECT_EQ(*opened.cm, "0.727");       // 0.25 x 2.908882
  EXPECT_TRUE(state.results_valid);
  EXPECT_TRUE(notifier.results_flags.empty());

  open_at(0.123456, false);
  EXPECT_EQ(*opened.moa, "0.1235");
  EXPECT_EQ(*opened.inches, "0.1293");  // the shift of the MOA as shown: 0.1235 x 1.047198
  EXPECT_DOUBLE_EQ(state.load.sight_click_moa, 0.123456);
  EXPECT_TRUE(state.results_valid);
  EXPECT_TRUE(notifier.results_flags.empty());
}

TEST_F(SightAdjustment, SwitchingTheDistanceKeepsTheShiftInInchesAndChangesTheMoa) {
  open_at(0.25, true);
  const SightBoxTexts yards = form.distance_chosen(false);
  EXPECT_EQ(*yards.moa, "0.2734");   // 0.28630725 in / 1.047198
  EXPECT_EQ(*yards.inches, "0.2863");
  EXPECT_EQ(*yards.cm, "0.727");
  EXPECT_FALSE(state.load.sight_distance_metric);
  EXPECT_DOUBLE_EQ(state.load.sight_click_moa, 0.2734);
}

TEST_F(SightAdjustment, TheTypedBoxKeepsItsTextAndTheOthersFollowTheMoaAsShown) {
  struct Case {
    bool metric;
    SightBox box;
    const char* typed;
    const char* inches;  // nullptr: the typed box
    const char* cm;
    const char* moa;
    double stored_moa;
  };
  const Case cases[] = {
      // 1 cm at 100 m: 1 / 2.908882 MOA, 1 / 2.54 in.
      {true, SightBox::cm, "1", "0.3937", nullptr, "0.3438", 0.3438},
      {false, SightBox::inches, "1", nullptr, "2.54", "0.9549", 0.9549},
      {true, SightBox::moa, "0.5", "0.5726", "1.454", nullptr, 0.5},
      {false, SightBox::moa, "1", "1.0472", "2.66", nullptr, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    open_at(0.25, c.metric);
    const SightBoxTexts shown = form.typed(c.box, c.typed);
    const auto expect_text = [](const std::optional<std::string>& text, const char* expected) {
      if (expected == nullptr) {
        EXPECT_FALSE(text.has_value());
      } else {
        EXPECT_EQ(text.value_or("<kept>"), expected);
      }
    };
    expect_text(shown.inches, c.inches);
    expect_text(shown.cm, c.cm);
    expect_text(shown.moa, c.moa);
    EXPECT_DOUBLE_EQ(state.load.sight_click_moa, c.stored_moa);
  }
  // The shift always follows the stored MOA, so 1 cm typed is not kept exactly.
  open_at(0.25, true);
  form.typed(SightBox::cm, "1");
  EXPECT_DOUBLE_EQ(click_shift(state.load.sight_click_moa, true).cm, 0.3438 * 2.908882);
}

// A number outside the typed box's limits shows in no other unit: neither
// negative nor beyond those boxes. At the limits the others follow.
TEST_F(SightAdjustment, ANumberOutsideItsLimitsLeavesTheOtherUnitsEmpty) {
  const struct {
    SightBox box;
    const char* typed;
    bool others_empty;
  } cases[] = {
      {SightBox::moa, "-1", true}, {SightBox::moa, "999", true}, {SightBox::inches, "-0.5", true},
      {SightBox::cm, "11", true},  {SightBox::moa, "3.76", false}, {SightBox::cm, "0", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    open_at(0.25, true);
    const SightBoxTexts shown = form.typed(c.box, c.typed);
    for (const SightBox other : {SightBox::inches, SightBox::cm, SightBox::moa}) {
      if (other == c.box) continue;
      const std::optional<std::string>& text =
          other == SightBox::inches ? shown.inches : other == SightBox::cm ? shown.cm : shown.moa;
      ASSERT_TRUE(text.has_value());
      EXPECT_EQ(text->empty(), c.others_empty) << *text;
      if (!text->empty()) {
        EXPECT_GE(std::stod(*text), 0.0);
      }
    }
  }
}

TEST_F(SightAdjustment, OkRefusesAClickOfAHundredthMoaOrLess) {
  TaggedTexts texts;
  open_at(0.01, true);
  EXPECT_FALSE(form.accept(texts).has_value());
  ASSERT_EQ(notifier.messages.size(), 1U);
  EXPECT_EQ(notifier.messages[0].text, "<msg31>");
  EXPECT_EQ(notifier.messages[0].title, "Dravenhol - Error");
  EXPECT_EQ(notifier.beeps, 1);

  form.typed(SightBox::moa, "0.02");
  EXPECT_EQ(form.accept(texts).value_or(""), "0.020");
  EXPECT_EQ(click_button_caption(0.25, true), "&0.250");
}

}  // namespace
}  // namespace dravenhol
