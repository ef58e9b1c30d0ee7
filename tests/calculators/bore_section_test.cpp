// The bore cross-section form: the two widths coupled, the area of both
// profile types with what OK hands back, and every refusal.
#include <gtest/gtest.h>

#include "calculators/bore_section.h"
#include "components/component_records.h"
#include "engine/engine_state.h"
#include "recording_notifier.h"
#include "test_texts.h"

namespace dravenhol {
namespace {

// Each test starts from an editor opened in millimetres on an empty profile, with a groove calibre
// of 7.82 mm (0.308 in). The captions are tags, so refusals can be read back by the box they name.
class BoreSection : public ::testing::Test {
 protected:
  // The editor opened on a load without a stored profile, millimetres.
  void SetUp() override {
    BoreBoxCaptions captions;
    captions.groove_diameter = "<D>";
    captions.land_diameter = "<d>";
    captions.count = "<n>";
    // Index 0 of each width caption serves the groove-and-land profile and index 1 the polygonal
    // one. The refusals show this: a missing land width names <land width>, and a missing
    // polygonal r names <r>.
    captions.first_width[0] = "<groove width>";
    captions.first_width[1] = "<R>";
    captions.second_width[0] = "<land width>";
    captions.second_width[1] = "<r>";
    form.set_captions(captions);
    form.editor_opened(true, BoreProfile{}, "7.82", "0.308");
  }

  // Returns whether an area came out; refusals go to the recording notifier.
  bool calculate() { return form.calculate(state, texts, notifier); }

  // D, d, count, then the first width, as typed.
  void type_profile(const char* D, const char* d, const char* n, const char* first) {
    form.typed(BoreBox::groove_diameter, D);
    form.typed(BoreBox::land_diameter, d);
    form.typed(BoreBox::count, n);
    form.typed(BoreBox::first_width, first);
  }

  EngineState state;
  test::TaggedTexts texts;
  test::RecordingNotifier notifier;
  BoreSectionForm form;
};

TEST_F(BoreSection, OpensWithTheGrooveCalibreOfItsUnitAndFourGrooves) {
  EXPECT_EQ(form.text(BoreBox::groove_diameter), "7.82");
  EXPECT_EQ(form.text(BoreBox::count), "4");
  // The count starts at 4, and the groove diameter is read from the calibre text of the form's
  // unit.
  EXPECT_FLOAT_EQ(form.groove_diameter(), 7.82f);
  EXPECT_EQ(form.groove_count(), 4);
  EXPECT_FALSE(form.widths_shown());
  EXPECT_EQ(form.drawing().kind, BoreDrawingKind::groove_land_sketch);

  BoreSectionForm inches;
  // With false the inch calibre text is shown, but groove_diameter() still returns millimetres.
  inches.editor_opened(false, BoreProfile{}, "7.82", "0.308");
  EXPECT_EQ(inches.text(BoreBox::groove_diameter), "0.308");
  EXPECT_FLOAT_EQ(inches.groove_diameter(), 0.308f * 25.4f);
}

TEST_F(BoreSection, GrooveAndLandExampleGivesItsAreaAndRecordField) {
  form.panel_opened(BoreProfile{}, "7.82", "0.308");
  form.typed(BoreBox::land_diameter, "7.62");
  // The width boxes appear once a land diameter is typed.
  EXPECT_TRUE(form.widths_shown());
  // A new land diameter shares the whole pitch out to the first width.
  EXPECT_EQ(form.text(BoreBox::first_width), "6.063");
  form.typed(BoreBox::first_width, "3");
  // The second width takes the rest of the pitch: 6.063 − 3 = 3.063.
  EXPECT_EQ(form.text(BoreBox::second_width), "3.063");
  ASSERT_TRUE(calculate());
  EXPECT_TRUE(form.acceptable());
  EXPECT_EQ(form.area_text(), "46.8361");
  EXPECT_EQ(form.drawing().kind, BoreDrawingKind::groove_land_result);
  // The drawing's groove share is the first width over the pitch, 3 / 6.063.
  EXPECT_NEAR(form.drawing().groove_share, 3.0 / 6.063, 1e-4);

  const BoreHandOver out = form.hand_over();
  EXPECT_NEAR(out.area_mm2, 46.836, 0.0005);
  // The record lists, in inches, D 7.82/25.4, the groove width 3/25.4, d 7.62/25.4 = 0.3 and the
  // land width 3.063/25.4, then the count and profile type 0 for groove and land.
  EXPECT_EQ(format_bore_profile(out.profile), ".3079\xC2\xA6.1181\xC2\xA6.3\xC2\xA6.1206\xC2\xA6" "4\xC2\xA6" "0");
  // A successful calculation raises no message.
  EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(BoreSection, PolygonalExampleCouplesTheRadiiAndGivesItsArea) {
  form.choose_profile(true);
  EXPECT_EQ(form.drawing().kind, BoreDrawingKind::polygon_sketch);
  type_profile("9.004", "6.733", "3", "12");
  // For the polygon, r is derived from D, d, the count and R: 9.004, 6.733, 3 and 12 give 1.623.
  EXPECT_EQ(form.text(BoreBox::second_width), "1.623");
  ASSERT_TRUE(calculate());
  EXPECT_EQ(form.area_text(), "46.6031");
  EXPECT_EQ(form.drawing().kind, BoreDrawingKind::polygon_result);
  const BoreHandOver out = form.hand_over();
  EXPECT_EQ(out.profile.bore_profile_type, kPolygonalProfile);
  EXPECT_EQ(out.profile.bore_groove_count, 3);
  // The polygonal record keeps R in the groove-width field and r in the land-width field, both in
  // inches.
  EXPECT_NEAR(out.profile.bore_groove_width_in * 25.4, 12.0, 1e-5);
  EXPECT_NEAR(out.profile.bore_land_width_in * 25.4, 1.623, 1e-5);

  // Typing r gives R back.
  form.typed(BoreBox::second_width, "1.623");
  // Going back from r = 1.623 gives 11.999, not 12, since r was shown to three places. Any typing
  // leaves the form not acceptable until it is calculated again.
  EXPECT_EQ(form.text(BoreBox::first_width), "11.999");
  EXPECT_FALSE(form.acceptable());
}

TEST_F(BoreSection, SecondPolygonalExample) {
  form.choose_profile(true);
  type_profile("7.92", "7.62", "4", "10");
  // Four grooves with D 7.92, d 7.62 and R 10 give r 3.408.
  EXPECT_EQ(form.text(BoreBox::second_width), "3.408");
  ASSERT_TRUE(calculate());
  EXPECT_NEAR(form.area_mm2(), 47.771, 0.0005);
}

// One refusal: the profile to type, the expected message (tags from the tagged texts, with
// captions after a newline), and the box the form points back to, or none.
struct Refusal {
  const char* name;
  bool polygonal;
  const char *D, *d, *n, *first;
  const char* second;  // typed after the first when set
  std::string text;
  std::optional<BoreBox> focus;
};

TEST_F(BoreSection, RefusesWhatCannotBeComputedAndKeepsNoOldArea) {
  // The rows cover a zero width in each profile, a zero land diameter, D equal to d, R below r,
  // and two grooves so wide that the groove sector has no arcsine.
  const Refusal cases[] = {
      {"no land width", false, "7.82", "7.62", "4", "6.063", "0", "<msg1300>\n<land width>", BoreBox::second_width},
      {"no groove arc", true, "9.004", "6.733", "3", "12", "0", "<msg1300>\n<r>", BoreBox::second_width},
      {"no land diameter", false, "7.82", "0", "4", "3", nullptr, "<msg1300>\n<d>", BoreBox::land_diameter},
      {"D equal to d", false, "7.62", "7.62", "4", "3", nullptr, "<msg54>\n<msg55>", std::nullopt},
      {"R below r", true, "9.004", "6.733", "3", "12", "13", "<msg56>\n<msg57>", std::nullopt},
      // Two wide grooves: the sine of the half angle reaches 1.
      {"groove sector has no arcsine", false, "7.82", "7.62", "2", "7.9", nullptr, "<msg1160>", std::nullopt},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    // A good area first, so that a refusal shows it is not kept.
    form.choose_profile(false);
    type_profile("7.82", "7.62", "4", "3");
    ASSERT_TRUE(calculate());
    // What the good calculation left is cleared, so each row counts exactly one message and one
    // beep.
    notifier.messages.clear();
    notifier.beeps = 0;

    form.choose_profile(c.polygonal);
    type_profile(c.D, c.d, c.n, c.first);
    if (c.second) form.typed(BoreBox::second_width, c.second);
    EXPECT_FALSE(calculate());
    ASSERT_EQ(notifier.messages.size(), 1U);
    EXPECT_EQ(notifier.messages[0].text, c.text);
    EXPECT_EQ(notifier.messages[0].title, "Dravenhol - Error");
    EXPECT_EQ(notifier.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(notifier.beeps, 1);
    // An empty area text shows that a refusal discards the area computed before it.
    EXPECT_EQ(form.area_text(), "");
    EXPECT_FALSE(form.acceptable());
    EXPECT_EQ(form.refused_box(), c.focus);
  }
}

// The road: R typed, then a new count. The count's rule resets both
// radii (R from an r of 0), and the form says which and why until a radius is
// typed again; Calculate names the radius that is 0.
TEST_F(BoreSection, ACountTypedOverTypedWidthsSaysWhichItReset) {
  form.choose_profile(true);
  form.typed(BoreBox::groove_diameter, "9.004");
  form.typed(BoreBox::land_diameter, "6.733");
  form.typed(BoreBox::count, "4");
  // Typing the count before any width resets nothing, so there is no note.
  EXPECT_EQ(form.reset_note(texts), "");  // nothing typed was reset
  form.typed(BoreBox::first_width, "12");
  form.typed(BoreBox::count, "3");
  // Three grooves reset R to 7.371, derived from an r of 0, and reset r to 0; the note lists both.
  EXPECT_EQ(form.text(BoreBox::first_width), "7.371");
  EXPECT_EQ(form.text(BoreBox::second_width), "0");
  const std::string note = "<msg1301>\n<R>, <r>\n<msg1302>";
  EXPECT_EQ(form.reset_note(texts), note);
  // Leaving the box ends that entry, and the retyping that follows must not clear the note.
  form.left(BoreBox::count);
  form.typed(BoreBox::count, "31");  // a second digit keeps what the first said
  form.typed(BoreBox::count, "3");
  EXPECT_EQ(form.reset_note(texts), note);
  // R alone is not enough: Calculate refuses and points at r.
  EXPECT_FALSE(calculate());
  EXPECT_EQ(notifier.messages.back().text, "<msg1300>\n<r>");
  EXPECT_EQ(form.refused_box(), BoreBox::second_width);
  form.typed(BoreBox::second_width, "1.623");
  EXPECT_EQ(form.reset_note(texts), "");
  ASSERT_TRUE(calculate());
  EXPECT_EQ(form.refused_box(), std::nullopt);

  // Widths filled from a stored profile start without a note.
  form.typed(BoreBox::count, "4");
  ASSERT_NE(form.reset_note(texts), "");
  // show_inputs fills the boxes from a stored profile, here the one just handed over, and drops
  // the note.
  form.show_inputs(form.hand_over().profile, "7.82", "0.308");
  EXPECT_EQ(form.reset_note(texts), "");
}

TEST_F(BoreSection, ANewCountClearsBothWidthsAndACountBelowTwoBecomesTwo) {
  type_profile("7.82", "7.62", "4", "3");
  // Six grooves clear both widths. The land width becomes 0 and the groove width the whole pitch,
  // π × 7.72 / 6 = 4.042, so Calculate refuses the missing land width.
  form.typed(BoreBox::count, "6");
  EXPECT_EQ(form.text(BoreBox::second_width), "0");
  EXPECT_FLOAT_EQ(form.second_width(), 0.0f);
  EXPECT_EQ(form.text(BoreBox::first_width), "4.042");  // the whole pitch
  EXPECT_FALSE(calculate());
  EXPECT_EQ(notifier.messages.back().text, "<msg1300>\n<land width>");

  // Any count below two, zero and negatives included, becomes 2 when the box is left.
  for (const char* typed : {"1", "0", "-3"}) {
    form.typed(BoreBox::count, typed);
    form.left(BoreBox::count);
    EXPECT_EQ(form.text(BoreBox::count), "2");
    EXPECT_EQ(form.groove_count(), 2);
  }
}

TEST_F(BoreSection, InchesShowTheAreaInSquareInchesAndASwitchEmptiesIt) {
  type_profile("7.82", "7.62", "4", "3");
  // Switching units converts the typed texts: 7.82 mm shows as 0.3079 in and 3 mm as 0.1181 in.
  form.switch_units();
  EXPECT_EQ(form.text(BoreBox::groove_diameter), "0.3079");
  EXPECT_EQ(form.text(BoreBox::first_width), "0.1181");
  EXPECT_FALSE(form.in_mm());
  ASSERT_TRUE(calculate());
  // D read back from "0.3079" in.
  EXPECT_EQ(form.area_text(), "0.07260");
  // Switching back clears the area and the acceptance instead of converting them.
  form.switch_units();
  EXPECT_EQ(form.area_text(), "");
  EXPECT_FALSE(form.acceptable());
}

TEST_F(BoreSection, AStoredProfileFillsTheBoxesWhenThePanelOpens) {
  BoreProfile p;
  p.bore_groove_diameter_in = 9.004 / 25.4;
  p.bore_land_diameter_in = 6.733 / 25.4;
  p.bore_groove_width_in = 12.0 / 25.4;
  p.bore_land_width_in = 1.623 / 25.4;
  p.bore_groove_count = 3;
  p.bore_profile_type = kPolygonalProfile;
  // The stored profile holds inches; show_inputs and panel_opened show it in millimetres, as a
  // polygon, with the widths shown and the sketch drawn.
  form.show_inputs(p, "7.82", "0.308");
  form.panel_opened(p, "7.82", "0.308");
  EXPECT_TRUE(form.polygonal());
  EXPECT_TRUE(form.widths_shown());
  EXPECT_EQ(form.text(BoreBox::groove_diameter), "9.004");
  EXPECT_EQ(form.text(BoreBox::land_diameter), "6.733");
  // Widths show three decimals, so 12 appears as 12.000.
  EXPECT_EQ(form.text(BoreBox::first_width), "12.000");
  EXPECT_EQ(form.text(BoreBox::second_width), "1.623");
  EXPECT_EQ(form.text(BoreBox::count), "3");
  EXPECT_EQ(form.drawing().kind, BoreDrawingKind::polygon_sketch);
  ASSERT_TRUE(calculate());
  EXPECT_NEAR(form.area_mm2(), 46.603, 0.0005);
}

TEST_F(BoreSection, AnEditAfterAGrooveResultBringsTheSketchBackButNotAfterAPolygonalOne) {
  type_profile("7.82", "7.62", "4", "3");
  ASSERT_TRUE(calculate());
  // An edit after a groove-and-land result returns to the sketch at once, yet keeps the old area
  // text and drops acceptance.
  form.typed(BoreBox::groove_diameter, "7.83");
  EXPECT_EQ(form.drawing().kind, BoreDrawingKind::groove_land_sketch);
  EXPECT_EQ(form.area_text(), "46.8361");  // the old number stays until the next calculation
  EXPECT_FALSE(form.acceptable());

  form.choose_profile(true);
  type_profile("9.004", "6.733", "3", "12");
  ASSERT_TRUE(calculate());
  // A polygonal result stays on screen after an edit until show_sketch is called.
  form.typed(BoreBox::groove_diameter, "9.01");
  EXPECT_EQ(form.drawing().kind, BoreDrawingKind::polygon_result);
  form.show_sketch();
  EXPECT_EQ(form.drawing().kind, BoreDrawingKind::polygon_sketch);
}

}  // namespace
}  // namespace dravenhol
