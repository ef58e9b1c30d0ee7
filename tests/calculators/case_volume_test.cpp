// The case volume form: the worked example in both units against volumes
// computed here from the frustum formula written out once more, the checks,
// the Sebert estimate and shoulder angle, and what stays in the load before OK.
#include <gtest/gtest.h>

#include <cmath>

#include "base/format.h"
#include "base/ini.h"
#include "calculators/case_volume.h"
#include "case_outline_example.h"
#include "engine/engine_state.h"
#include "recording_notifier.h"
#include "test_texts.h"

namespace dravenhol {
namespace {

using D = CaseDimension;

// The outline's outer volume (cm³) computed without the program's code: a
// cylinder for the rim, cones for body, shoulder and neck.
double reference_outer_volume(const CaseShape& s, double l3_in, bool rimless) {
  // Frustum volume V = π h (r1² + r1 r2 + r2²) / 3 between two positions and two diameters in
  // inches. Lengths times 25.4 and diameters times 12.7 give millimetres and radii, and dividing
  // by 1000 turns mm³ into cm³.
  const auto cone = [](double a_in, double b_in, double d1_in, double d2_in) {
    const double h = (b_in - a_in) * 25.4, r1 = d1_in * 12.7, r2 = d2_in * 12.7;
    return M_PI * h * (r1 * r1 + r1 * r2 + r2 * r2) / 3.0 / 1000.0;
  };
  // The rim is a cylinder of the rim diameter, as thick as the rim.
  const double rim = M_PI * std::pow(s.case_rim_diameter_in * 12.7, 2) * s.case_rim_thickness_in * 25.4 / 1000.0;
  // The frustums run from the rim to the shoulder, from the shoulder to the neck, then from the
  // neck to the mouth at l3_in.
  double v = rim + cone(s.case_rim_thickness_in, s.case_length_to_shoulder_in, s.case_base_diameter_in,
                        s.case_shoulder_diameter_in) +
             cone(s.case_length_to_shoulder_in, s.case_length_to_neck_in, s.case_shoulder_diameter_in,
                  s.case_neck_diameter_in) +
             cone(s.case_length_to_neck_in, l3_in, s.case_neck_diameter_in, s.case_mouth_diameter_in);
  // A rimless head loses 0.0016 times the squared base radius in millimetres, in cm³.
  if (rimless) v -= 0.0016 * std::pow(s.case_base_diameter_in * 12.7, 2);
  return v;
}

// The fixture holds an engine state for its constants, tagged texts for the message checks and a
// recording notifier.
class CaseVolume : public ::testing::Test {
 protected:
  bool calculate(CaseVolumeForm& form) { return form.calculate(state, texts, notifier); }

  EngineState state;
  test::TaggedTexts texts;
  test::RecordingNotifier notifier;
};

TEST_F(CaseVolume, WorkedExampleGivesCapacityWaterSebertAndShoulderAngle) {
  // The arguments are the example outline, a case length of 2 in, inch units, the half shoulder
  // angle and the state's constants.
  CaseVolumeForm form(test::example_case_outline(), 2.0, true, false, state.constants);
  form.set_angle_name("alpha = ");
  EXPECT_EQ(form.dimension_text(D::L1), "1.550");
  EXPECT_EQ(form.mass_grams_text(), "12.00");
  ASSERT_TRUE(calculate(form));
  EXPECT_EQ(form.capacity_cm3_text(), "3.560");
  EXPECT_EQ(form.capacity_grains_text(), "54.825");
  EXPECT_EQ(form.capacity_water_grams_text(), "3.553");
  EXPECT_EQ(form.sebert_text(), "0.5");
  EXPECT_EQ(form.shoulder_angle_caption(), "alpha = 15.4 \xC2\xB0");
  EXPECT_TRUE(form.calculated());
  // Capacity is the outer volume less the case's own metal, 12 g over 8.65 g/cm³. The program's
  // 3.560 must match that within rounding.
  const double reference = reference_outer_volume(test::example_case_outline(), 2.0, true) - 12.0 / 8.65;
  EXPECT_NEAR(std::stod(form.capacity_cm3_text()), reference, 0.0006);

  // Every other language shows the included angle.
  CaseVolumeForm german(test::example_case_outline(), 2.0, true, true, state.constants);
  // The included angle is twice the half angle: 2 × 15.4 = 30.8.
  german.set_angle_name("Alpha = ");
  EXPECT_EQ(german.shoulder_angle_caption(), "Alpha = 30.8 \xC2\xB0");
}

TEST_F(CaseVolume, MillimetresGiveTheSameCapacityAndHandBackInches) {
  CaseVolumeForm form(CaseShape{}, 0.0, false, false, state.constants);
  // The example outline in millimetres: each value is its inch dimension times 25.4, such as L1
  // 39.37 for 1.55 in and L3 50.8 for 2 in.
  const std::pair<D, const char*> typed[] = {{D::L1, "39.37"}, {D::L2, "44.45"}, {D::L3, "50.8"},
                                             {D::LR, "1.27"},  {D::R1, "11.938"}, {D::P1, "11.938"},
                                             {D::P2, "11.43"}, {D::H1, "8.636"}, {D::H2, "8.636"}};
  for (const auto& [d, text] : typed) form.typed_dimension(d, text);
  form.typed_mass_grams("12");
  // 12 g × 15.432358353 grains per gram = 185.188, shown to two places.
  EXPECT_EQ(form.mass_grains_text(), "185.19");
  ASSERT_TRUE(calculate(form));
  EXPECT_EQ(form.capacity_cm3_text(), "3.560");
  EXPECT_EQ(form.capacity_grains_text(), "54.825");

  // What OK hands back is in inches and grains whatever unit the form shows, with shape code 0 as
  // the form started with.
  const CaseVolumeHandOver out = form.hand_over();
  EXPECT_NEAR(out.shape.case_length_to_shoulder_in, 1.55, 1e-9);
  EXPECT_NEAR(out.case_length_in, 2.0, 1e-9);
  EXPECT_NEAR(out.shape.case_mass_grains, 12.0 * 15.432358353, 1e-9);
  EXPECT_EQ(out.shape.case_shape_code, 0);
  EXPECT_EQ(out.capacity_cm3_text, "3.560");
  EXPECT_EQ(out.capacity_grains_text, "54.825");

  // The unit switch converts what was typed.
  form.switch_units();
  EXPECT_EQ(form.dimension_text(D::L1), "1.550");
  EXPECT_EQ(form.dimension_text(D::R1), "0.470");
  // Converting the inputs keeps the result calculated.
  EXPECT_TRUE(form.calculated());
}

TEST_F(CaseVolume, ARimmedHeadHoldsTheExtractorGrooveMore) {
  CaseVolumeForm rimless(test::example_case_outline(), 2.0, true, false, state.constants);
  CaseShape rimmed_shape = test::example_case_outline();
  // Code 16 gives a rimmed head, as head() confirms.
  rimmed_shape.case_shape_code = 16;
  CaseVolumeForm rimmed(rimmed_shape, 2.0, true, false, state.constants);
  ASSERT_TRUE(calculate(rimless));
  ASSERT_TRUE(calculate(rimmed));
  EXPECT_EQ(rimmed.head(), CaseHead::rimmed);
  // The rimmed case holds more by about the rimless groove term, 0.0016 × (0.47 × 12.7)² ≈ 0.057
  // cm³.
  EXPECT_NEAR(std::stod(rimmed.capacity_cm3_text()) - std::stod(rimless.capacity_cm3_text()),
              0.0016 * std::pow(0.47 * 12.7, 2), 0.0011);
}

TEST_F(CaseVolume, StraightCasesNeedNoShoulderAndUseTheFixedSebertTerms) {
  CaseShape s = test::example_case_outline();
  // Shoulder and neck dimensions are zero, since a cylinder body must not need them.
  s.case_length_to_shoulder_in = s.case_length_to_neck_in = 0.0;
  s.case_shoulder_diameter_in = s.case_neck_diameter_in = 0.0;
  // Half a gram, so the capacity removes 0.5 / 8.65 cm³ of metal.
  s.case_mass_grains = 0.5 * 15.432358353;
  s.case_shape_code = 2;  // rimless cylinder
  CaseVolumeForm form(s, 2.0, true, false, state.constants);
  ASSERT_TRUE(calculate(form));
  // V(LR, L3, P1, H2) for the body.
  const double h = (2.0 - 0.05) * 25.4, r1 = 0.47 * 12.7, r2 = 0.34 * 12.7;
  // The outer volume adds a rim cylinder of radius r1 and 1.27 mm thickness, and removes the
  // rimless groove term.
  const double outer = M_PI * h * (r1 * r1 + r1 * r2 + r2 * r2) / 3000.0 + M_PI * r1 * r1 * 1.27 / 1000.0 -
                       0.0016 * r1 * r1;
  EXPECT_NEAR(std::stod(form.capacity_cm3_text()), outer - 0.5 / 8.65, 0.0006);
  // With no shoulder, the Sebert estimate is given zero as its first and last arguments; the
  // expected text formats it as the form does, to two decimals.
  const float expected_sebert = estimate_sebert_factor(0.0f, 8.636f, 11.938f, 0.0f);
  EXPECT_EQ(form.sebert_text(), format_number(expected_sebert, "0.00"));
  const float d = 0.91f * 8.636f;
  // The estimate here is the mean of five terms: twice 0.69 H2 / P1, then 0.96, 1.15, and 10.52
  // over d^1.5 with d = 0.91 H2.
  EXPECT_NEAR(expected_sebert, (2 * 0.69 * 8.636 / 11.938 + 0.96 + 1.15 + 10.52 / std::pow(d, 1.5)) / 5, 1e-5);
}

// One refusal: the shape code, the mass in grams, which dimension to zero, and the expected
// message, title and icon.
struct Refusal {
  const char* name;
  int code;
  double mass_g;
  D zero;  // set to 0 unless it is L3 with the real case length
  bool zero_it;
  std::string text;
  std::string title;
  MessageIcon icon;
};

TEST_F(CaseVolume, RefusalsLeaveZeroCapacityAndKeepNoResult) {
  // A bottleneck or cylinder without a needed dimension is an error. A mass under 1 g is only
  // information, with no icon for the bottleneck and the information icon for the cylinder. 60 g,
  // more than the outline holds, is an error.
  const Refusal cases[] = {
      {"bottleneck without H1", 0, 12.0, D::H1, true, "<msg951>", "Dravenhol - Error", MessageIcon::Exclamation},
      {"cylinder without P1", 2, 12.0, D::P1, true, "<msg39>", "Dravenhol - Error", MessageIcon::Exclamation},
      {"bottleneck under 1 g", 0, 0.5, D::L3, false, "<msg41>", "Dravenhol - Info", MessageIcon::None},
      {"cylinder without mass", 2, 0.0, D::L3, false, "<msg41>", "Dravenhol - Info", MessageIcon::Information},
      {"case heavier than its outline", 0, 60.0, D::L3, false, "<msg42>", "Dravenhol - Error",
       MessageIcon::Exclamation},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    CaseShape s = test::example_case_outline();
    s.case_shape_code = c.code;
    CaseVolumeForm form(s, 2.0, true, false, state.constants);
    // A first successful run, so the checks below show that a refusal drops the result.
    ASSERT_TRUE(calculate(form));
    notifier.messages.clear();
    // std::to_string gives six decimals, for example "12.000000".
    form.typed_mass_grams(std::to_string(c.mass_g));
    if (c.zero_it) form.typed_dimension(c.zero, "0");
    EXPECT_FALSE(calculate(form));
    ASSERT_EQ(notifier.messages.size(), 1U);
    EXPECT_EQ(notifier.messages[0].text, c.text);
    EXPECT_EQ(notifier.messages[0].title, c.title);
    EXPECT_EQ(notifier.messages[0].icon, c.icon);
    // A refusal sets both capacity texts to 0 and clears calculated().
    EXPECT_EQ(form.capacity_cm3_text(), "0");
    EXPECT_EQ(form.capacity_grains_text(), "0");
    EXPECT_EQ(form.sebert_text(), "0.5");  // kept from before
    EXPECT_FALSE(form.calculated());
  }
}

// The bottleneck's missing dimension has a text of its own in every shipped
// language: the tail cone's message speaks of a bullet.
TEST(CaseVolumeTexts, TheMissingDimensionMessageIsTheCasesOwnInEveryLanguage) {
  for (const char* language : {"english", "german", "french", "russian"}) {
    // The language files are read from the source tree; msg951 must exist, differ from msg53 and
    // mention L3.
    const std::string file = std::string(DRAVENHOL_SOURCE_DIR) + "/lan/dh_" + language + ".lan";
    const std::string own = read_ini_value("messages", "msg951", file);
    EXPECT_FALSE(own.empty()) << language;
    EXPECT_NE(own, read_ini_value("messages", "msg53", file)) << language;
    EXPECT_NE(own.find("L3"), std::string::npos) << language;
  }
}

TEST_F(CaseVolume, EveryInputOfTheCapacityMakesTheResultStale) {
  CaseVolumeForm form(test::example_case_outline(), 2.0, true, false, state.constants);
  // Calculates, which must succeed, applies one change, and reports whether the result still
  // counts as calculated.
  const auto after = [&](auto&& change) {
    EXPECT_TRUE(calculate(form));
    change();
    return form.calculated();
  };
  for (int i = 0; i < kCaseDimensionCount; ++i) {
    const D d = static_cast<D>(i);
    const std::string before = form.dimension_text(d);
    // Appending a digit changes each dimension in turn, and the old text is typed back before the
    // next one.
    EXPECT_FALSE(after([&] { form.typed_dimension(d, before + "1"); })) << kCaseDimensionNames[i];
    form.typed_dimension(d, before);
  }
  // A fresh form, so the mass and choice checks start from the example again.
  form = CaseVolumeForm(test::example_case_outline(), 2.0, true, false, state.constants);
  EXPECT_FALSE(after([&] { form.typed_mass_grams("12.5"); }));
  EXPECT_FALSE(after([&] { form.typed_mass_grains("190"); }));
  EXPECT_FALSE(after([&] { form.choose_material(CaseMaterial::steel); }));
  EXPECT_FALSE(after([&] { form.choose_head(CaseHead::belted); }));
  EXPECT_FALSE(after([&] { form.choose_body(CaseBody::cone); }));
}

TEST_F(CaseVolume, TheMassBoxesFollowEachOtherAndNothingReachesTheShapeBeforeOk) {
  const CaseShape stored = test::example_case_outline();
  CaseVolumeForm form(stored, 2.0, true, false, state.constants);
  form.typed_mass_grams("10");
  // 10 g shows 154.32 grains and 100 grains shows 6.48 g; the mass box typed last is the one
  // handed over.
  EXPECT_EQ(form.mass_grains_text(), "154.32");
  EXPECT_DOUBLE_EQ(form.mass_grains(), 10 * 15.432358353);
  form.typed_mass_grains("100");
  EXPECT_EQ(form.mass_grams_text(), "6.48");
  EXPECT_DOUBLE_EQ(form.hand_over().shape.case_mass_grains, 100.0);
  // The outline passed in is unchanged; only hand_over carries the edits.
  EXPECT_EQ(stored, test::example_case_outline());
}

TEST(ShoulderAngle, CaptionByShoulder) {
  // The arguments are P2, H1, L1, L2, the angle flag and the name. A shoulder falling 0.002 in
  // over 0.2 in shows 0. The empty cases are P2 below H1, L2 not beyond L1, and an L1 of 0.
  EXPECT_EQ(shoulder_angle_text(0.45, 0.448, 1.55, 1.75, false, "alpha = "), " 0 \xC2\xB0");
  EXPECT_EQ(shoulder_angle_text(0.34, 0.45, 1.55, 1.75, false, "alpha = "), "");  // P2 below H1
  EXPECT_EQ(shoulder_angle_text(0.45, 0.34, 1.75, 1.55, false, "alpha = "), "");  // L2 not beyond L1
  EXPECT_EQ(shoulder_angle_text(0.45, 0.34, 0.0, 1.75, false, "alpha = "), "");
}

}  // namespace
}  // namespace dravenhol
