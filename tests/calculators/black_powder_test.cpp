#include "calculators/black_powder.h"

#include <gtest/gtest.h>

#include "../base/temp_folder.h"
#include "base/format.h"
#include "components/list_helpers.h"
#include "recording_notifier.h"
#include "test_texts.h"

namespace dravenhol {
namespace {

BlackPowderValues powder(double k0, double k1, double k2, double equivalence = 1.0, bool hint = false) {
  BlackPowderValues p;
  p.miller_k = {k0, k1, k2};
  p.equivalence_factor = equivalence;
  p.equivalence_hint_on = hint;
  return p;
}

TEST(BlackPowderEstimate, MillersRuleGivesTheKnownLoads) {
  test::TaggedTexts texts;
  struct Case {
    int kind;
    double k, barrel_in, bullet_gr, charge_gr;
    const char* fps;
    const char* mps;
  };
  const Case cases[] = {
      // 30 in, round ball of 225 grains over 100 grains: R = 0.444, 1622.9 ft/s.
      {0, 1150, 30, 225, 100, "1623", "495"},
      // Conical bullet of 400 grains over 60 grains: R = 0.15, 1131.2 ft/s.
      {1, 1412, 30, 400, 60, "1132", "345"},
      // The breech-loader takes the conical bullet's rule.
      {2, 1412, 30, 400, 60, "1132", "345"},
  };
  for (const Case& c : cases) {
    WeaponKindChoice kinds;
    kinds.enabled = {true, true, true};
    kinds.selected = c.kind;
    const BlackPowderEstimate e = estimate_black_powder({c.barrel_in, c.bullet_gr, c.charge_gr}, kinds,
                                                        format_number(c.k, "0"), powder(1, 1, 1), texts);
    EXPECT_EQ(e.fps, c.fps) << c.kind;
    EXPECT_EQ(e.mps, c.mps) << c.kind;
  }
  // Against the rule worked out apart: 30^0.25 x 1150 x sqrt(0.4444 / 1.2222).
  EXPECT_NEAR(*miller_velocity_fps(WeaponKind::round_ball, 1150, {30, 225, 100}), 1622.975, 0.001);
}

TEST(BlackPowderEstimate, InputsWithoutAnEstimateBlankItInsteadOfShowingAFigure) {
  test::TaggedTexts texts;
  WeaponKindChoice all;
  all.enabled = {true, true, true};
  const BlackPowderValues p = powder(1150, 1412, 1544);
  // No bullet mass (the divisor of the charge ratio) and a negative length give no velocity.
  EXPECT_EQ(estimate_black_powder({30, 0, 100}, all, "1150", p, texts).fps, "");
  EXPECT_EQ(estimate_black_powder({-1, 225, 100}, all, "1150", p, texts).mps, "");
  // An input outside the limits of both its boxes gives none either, the hint
  // included; at the limits the estimate shows.
  const BlackPowderValues hinted = powder(1150, 1412, 1544, 0.69, true);
  for (const BlackPowderInputs& beyond : {BlackPowderInputs{99999999, 225, 100}, BlackPowderInputs{30, 0.5, 100},
                                          BlackPowderInputs{30, 225, 99999999999.0}}) {
    const BlackPowderEstimate none = estimate_black_powder(beyond, all, "1150", hinted, texts);
    EXPECT_EQ(none.fps, "");
    EXPECT_FALSE(none.hint_visible);
  }
  EXPECT_NE(estimate_black_powder({400, 1543230, 0.5}, all, "1150", hinted, texts).fps, "");
  // A powder that suits no kind gives no estimate, whatever K is typed.
  const WeaponKindChoice none = choose_weapon_kind(powder(0, 0, -5), 0);
  EXPECT_FALSE(none.any_enabled());
  const BlackPowderEstimate e = estimate_black_powder({30, 225, 100}, none, "1150", p, texts);
  EXPECT_EQ(e.fps, "");
  EXPECT_EQ(e.mps, "");
}

TEST(BlackPowderEstimate, ChoosingAPowderKeepsASuitedKindElseTakesTheFirstSuitedOne) {
  struct Case {
    BlackPowderValues powder;
    int before;
    int after;
  };
  const Case cases[] = {
      {powder(1150, 1412, 1544), 2, 2},  // suited: kept
      {powder(0, 0, 1544), 0, 2},
      {powder(1150, 0, 0), 1, 0},
      {powder(0, 1675, 0), 2, 1},  // the first suited kind, not kind 0 left disabled
      {powder(0, 0, 0), 1, 1},     // none suited: the selection stays, no estimate
  };
  for (const Case& c : cases) {
    const WeaponKindChoice choice = choose_weapon_kind(c.powder, c.before);
    EXPECT_EQ(choice.selected, c.after) << c.before;
    for (int i = 0; i < kWeaponKindCount; ++i) {
      EXPECT_EQ(choice.enabled[static_cast<std::size_t>(i)], c.powder.miller_k[static_cast<std::size_t>(i)] > 0);
    }
  }
  EXPECT_EQ(miller_k_text(powder(1150.4, 1412.6, 0), 1), "1413");
}

TEST(BlackPowderEstimate, EquivalenceHintFollowsTheChargeAndNeedsAFactor) {
  test::TaggedTexts texts;
  texts.form_misc_texts[29] = "Equivalent: ";
  texts.grains_unit_text = "grains";
  WeaponKindChoice kinds;
  kinds.enabled = {false, true, false};
  kinds.selected = 1;
  const BlackPowderEstimate e = estimate_black_powder({30, 400, 60}, kinds, "1675", powder(0, 1675, 0, 0.69, true), texts);
  EXPECT_TRUE(e.hint_visible);
  EXPECT_EQ(e.hint, "Equivalent: 87 grains");  // 60 / 0.69 = 86.96, half a grain added
  EXPECT_FALSE(estimate_black_powder({30, 400, 60}, kinds, "1675", powder(0, 1675, 0, 0.69, false), texts).hint_visible);
  // A factor of 0 would divide by zero: no hint rather than an old one.
  EXPECT_FALSE(estimate_black_powder({30, 400, 60}, kinds, "1675", powder(0, 1675, 0, 0.0, true), texts).hint_visible);
}

TEST(BlackPowderEstimate, LeadBallWeightGrowsWithTheCubeOfItsDiameter) {
  EXPECT_EQ(round_ball_weight_text(0.4), "96.0");
  EXPECT_EQ(round_ball_weight_text(0.5), "187.5");
  EXPECT_EQ(round_ball_weight_text(0.0), "");
}

class BlackPowderFile : public testing_support::TempFolderTest {};

// Fields 6 to 20 of a record, empty.
const std::string kEmptyFields = [] {
  std::string s;
  for (int i = 6; i < 21; ++i) s += ",\"\"";
  return s;
}();

TEST_F(BlackPowderFile, ABrokenRecordIsReportedAndTheOthersListedByName) {
  const auto path = at("powders.bpw");
  put(path,
      std::string(";black powders\r\n\" 3 [gunpowder]\"\r\n") +
      "\"Swiss 3F  R C S M\",\"1150.0\",\"1412.0\",\"1544.0\",\"1.000\",\"0\"" + kEmptyFields + "\r\n"
      "\"Broken  R\",\"1150.0\r\n"
      "\"Alpha substitute  C S\",\"0000.0\",\"1675.0\",\"0000.0\",\"0.690\",\"1\"" + kEmptyFields + "\r\n");
  test::RecordingNotifier notifier;
  test::TaggedTexts texts;
  ComponentTable table;
  ComponentList list;
  ASSERT_TRUE(read_black_powder_file(path.string(), table, list, {notifier, texts, "Dravenhol", true}));
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list.items[0].text, "Alpha substitute  C S");  // sorted by name
  EXPECT_EQ(list.items[1].text, "Swiss 3F  R C S M");
  const BlackPowderValues alpha = read_black_powder_record(table.records[static_cast<std::size_t>(list.items[0].data)]);
  EXPECT_DOUBLE_EQ(alpha.miller_k[1], 1675.0);
  EXPECT_DOUBLE_EQ(alpha.equivalence_factor, 0.69);
  EXPECT_TRUE(alpha.equivalence_hint_on);
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_NE(notifier.messages[0].text.find("Broken"), std::string::npos);
  EXPECT_NE(notifier.messages[0].text.find(path.string()), std::string::npos);
}

TEST_F(BlackPowderFile, NumbersThatAreNoNumbersReadAsZero) {
  ComponentRecord record;
  record[0] = "Odd";
  record[1] = "nan";
  record[2] = "1e999";
  record[3] = "abc";
  const BlackPowderValues v = read_black_powder_record(record);
  for (double k : v.miller_k) EXPECT_EQ(k, 0.0);
}

TEST_F(BlackPowderFile, TheShippedFileReadsWhole) {
  test::RecordingNotifier notifier;
  test::TaggedTexts texts;
  ComponentTable table;
  ComponentList list;
  ASSERT_TRUE(read_black_powder_file(black_powder_file_path(DRAVENHOL_SOURCE_DIR "/data/powders/dravnfw."), table,
                                     list, {notifier, texts, "Dravenhol", true}));
  EXPECT_TRUE(notifier.messages.empty());
  EXPECT_GE(list.size(), 5);
}

}  // namespace
}  // namespace dravenhol
