/*
 * Tests evaluate_shot, which turns a finished shot course and its summary into a pressure rating,
 * colours, estimate texts and run remarks, and retext_shot_evaluation, which writes those texts
 * again from other language texts. The Evaluation fixture fills a ten-point course by hand, and
 * rate() evaluates it again for a chosen peak pressure. The texts are tagged, so each expected
 * remark is a string of tags. The evaluation's warnings stand before the run's own remark.
 * RetextedShot computes real shots from the fixture's load and compares the texts that two
 * languages give.
 */
#include "engine/evaluation.h"

#include "engine/shot.h"
#include "engine_fixture.h"

namespace dravenhol::test {
namespace {

// A hand-made finished course: ten points, muzzle at index 10.
class Evaluation : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    state.load.bullet_mass_grains = 150.0;
    // The same 150 grains in kilograms, about 0.00972 kg; the energy and power factors are worked
    // from this value, not from the grains.
    state.load.run.bullet_mass_kg = 150.0 / 15432.358353;
    state.load.max_permitted_pressure_mpa = 380.0;
    state.units = DisplayUnits{};
    // True selects MPa; BarShowsTenTimesMegapascal passes false and gets bar.
    set_pressure_unit(state.units, true);
    ShotCourse& c = state.course;
    c.last_point_index = 10;
    for (int i = 0; i <= 10; ++i) {
      c.travel_m[i] = 0.06 * i;
      // Times run from -1 ms at the first point to 0 at the muzzle, 0.1 ms apart, so a point's
      // time is negative before the muzzle.
      c.time_s[i] = -0.0001 * (10 - i);
      c.burnt_fraction[i] = 0.1 * i;
    }
    c.velocity_mps[10] = 853.44;
    // Just below 1, so the burnt percentage shows truncation: 99.996 gives "99.99".
    c.burnt_fraction[10] = 0.99996;
    c.base_pressure_pa.assign(11, 0.0);
    // Only the muzzle base pressure is set; 60 MPa becomes Maxpe "60", or "600" in bar.
    c.base_pressure_pa[10] = 60e6;
    // -1 marks no full burnout and no 95 % point, so the burnout values read " n.a." unless a test
    // sets an index.
    c.burnout_index = -1;
    c.burnt_95_index = -1;
    state.summary.peak_pressure_pa = 300e6;
    state.summary.peak_pressure_travel_m = 0.0762;
    state.summary.tenth_peak_time_s = -0.00125;
    state.summary.rise_time_s = 0.0005;
    state.summary.run_remarks = "<run>";
  }
  void rate(double peak_mpa) {
    state.summary.peak_pressure_pa = peak_mpa * 1e6;
    // The run remark is reset first because evaluate_shot puts its warnings in front of it, so
    // every call starts from the same text.
    state.summary.run_remarks = "<run>";
    evaluate_shot(state, texts);
  }
};

// Against 380 MPa permitted: 380 reaches the limit; 323 is exactly 85 % of 380; 290 is above 75 %
// (285); 284 is below it. Every case carries the fixture's <fwarn5> remark.
TEST_F(Evaluation, PressureRatingAgainstPermittedPressure) {
  const struct {
    double peak;
    PressureRating rating;
    Color back;
    const char* remark;
  } cases[] = {
      {380.0, PressureRating::AbovePermitted, kRed, "<fwarn5><fwarn1><run>"},
      {323.0, PressureRating::Above85, kMagenta, "<fwarn5><fwarn2><run>"},
      {290.0, PressureRating::Above75, kYellow, "<fwarn5><run>"},
      {284.0, PressureRating::Normal, kWhite, "<fwarn5><run>"},
  };
  for (const auto& c : cases) {
    rate(c.peak);
    EXPECT_EQ(state.estimates.rating, c.rating) << c.peak;
    EXPECT_EQ(state.estimates.pressure_back_color, c.back) << c.peak;
    EXPECT_EQ(state.estimates.pressure_text_color, kBlack);
    // rfind at position 0 checks that the remarks start with the expected tags.
    EXPECT_EQ(state.summary.run_remarks.rfind(c.remark, 0), 0u) << state.summary.run_remarks;
  }
  // A rating above the permitted pressure turns the remarks text red.
  rate(380.0);
  EXPECT_EQ(state.estimates.remarks_text_color, kRed);
  rate(284.0);  // a later run below the limits clears the red rating
  EXPECT_EQ(state.estimates.remarks_text_color, kBlack);
}

// A permitted pressure of zero gives no rating: red pressure text on white, and the <fwarn3>
// remark.
TEST_F(Evaluation, NoPermittedPressureIsNotGiven) {
  state.load.max_permitted_pressure_mpa = 0.0;
  rate(300.0);
  EXPECT_EQ(state.estimates.rating, PressureRating::NotGiven);
  EXPECT_EQ(state.estimates.pressure_text_color, kRed);
  EXPECT_EQ(state.estimates.pressure_back_color, kWhite);
  EXPECT_EQ(state.summary.run_remarks.rfind("<fwarn5><fwarn3><run>", 0), 0u);
}

// Worked numbers: 853.44 m/s is 2800 fps; 0.5 x 0.00972 kg x 853.44 squared is about 3540 J; 300
// MPa / 6894.76 is 43511 psi; 0.0762 m is 76.2 mm or 3.00 in.
TEST_F(Evaluation, MuzzleValuesAndPowerFactor) {
  rate(300.0);
  const EstimatesView& v = state.estimates;
  EXPECT_EQ(v.Vnull, "853");
  EXPECT_EQ(v.Vnullfps, "2800");
  EXPECT_EQ(v.Ener, "3540");
  EXPECT_EQ(v.Enerfp, "2611");
  EXPECT_EQ(v.Vbrannt, "99.99");  // truncated, never 100
  EXPECT_EQ(v.Mgas, "300");
  EXPECT_EQ(v.Mgaspsi, "43511");
  EXPECT_EQ(v.Xpm, "76.2");
  EXPECT_EQ(v.Xpmzoll, "3.00");
  EXPECT_EQ(v.Maxpe, "60");
  // 150 gr x 2800 fps / 1000 = 420.0; 9.72 g x 853.44 m/s / 10 is about 829.5.
  EXPECT_NE(state.summary.run_remarks.find(" (IPSC Factor= 420.0 - DSB MIP= 829.5)"), std::string::npos);
  EXPECT_EQ(state.summary.run_remarks.substr(state.summary.run_remarks.size() - 2), "\r\n");
  // The view's remark text is the run remarks followed by the banner text.
  EXPECT_EQ(v.merker, state.summary.run_remarks + "<banner>");
}

TEST_F(Evaluation, BarShowsTenTimesMegapascal) {
  set_pressure_unit(state.units, false);
  rate(300.0);
  EXPECT_EQ(state.estimates.Mgas, "3000");
  EXPECT_EQ(state.estimates.Maxpe, "600");
}

// With burnout at index 6 (time -0.4 ms, travel 0.36 m), the burnout time 0.850 ms is counted from
// the tenth-peak time of -1.25 ms.
TEST_F(Evaluation, TimesAndBurnoutValues) {
  state.course.burnout_index = 6;
  rate(300.0);
  EXPECT_EQ(state.estimates.Sdau, "1.250");
  EXPECT_EQ(state.estimates.ptime, "0.500");
  EXPECT_EQ(state.estimates.Labelaburn, "<fburn100>");
  EXPECT_EQ(state.estimates.tbrs, "0.850");
  EXPECT_EQ(state.estimates.xbrsmm, "360.0");

  state.course.burnout_index = -1;
  state.course.burnt_95_index = 4;
  rate(300.0);
  // Without full burnout, the 95 % point at index 4 (0.24 m) is shown under its own caption.
  EXPECT_EQ(state.estimates.Labelaburn, "<fburn95>");
  EXPECT_EQ(state.estimates.xbrsmm, "240.0");

  state.course.burnt_95_index = -1;
  rate(300.0);
  EXPECT_EQ(state.estimates.tbrs, " n.a.");
  EXPECT_EQ(state.estimates.xbrsin, " n.a.");
  EXPECT_EQ(state.estimates.Sdau, "1.250");

  // At coarse resolution, the times and burnout values are all " n.a.", even those that were shown
  // before.
  state.load.step_resolution = StepResolution::Coarse;
  rate(300.0);
  for (const std::string* box : {&state.estimates.Sdau, &state.estimates.ptime, &state.estimates.tbrs,
                                 &state.estimates.xbrsmm, &state.estimates.xbrsin}) {
    EXPECT_EQ(*box, " n.a.");
  }
}

TEST_F(Evaluation, UncomputableValueKeepsPreviousText) {
  rate(300.0);
  const std::string ratio = state.estimates.cmratio;
  // A zero bullet mass leaves the ratio uncomputable; the box keeps the text of the earlier run.
  state.load.run.bullet_mass_kg = 0.0;
  rate(300.0);
  EXPECT_EQ(state.estimates.cmratio, ratio);
}

TEST_F(Evaluation, UnusualAtmosphereIsRemarked) {
  // The fixture's atmosphere differs, so a value of 100000 Pa is named in a <fwarn4> remark.
  state.constants.technical_atmosphere_pa = 100000.0f;
  rate(300.0);
  EXPECT_NE(state.summary.run_remarks.find("<fwarn4> 100000 Pa !"), std::string::npos);
}

// Texts of another language: every tag says which language gave it.
class OtherTexts : public TaggedTexts {
 public:
  OtherTexts() {
    // Remark k goes to slot k-1, so each tag names the remark it stands for.
    for (int k = 1; k <= 17; ++k) run_remark_texts[static_cast<std::size_t>(k - 1)] = "<autre" + std::to_string(k) + ">";
    notice_banner_text = "<bandeau>";
    burnout_values_caption_text = "<abrule100>";
  }
  std::string message(int n) const override { return "<amsg" + std::to_string(n) + ">"; }
};

// A shot on show said again in another language reads as if it had been
// calculated in it: run remarks, the fill remark, the rating and every text
// of the estimates; the values stay the run's.
class RetextedShot : public EngineFixture {};

TEST_F(RetextedShot, ShotOnShowIsRetextedAsIfCalculatedInTheNewTexts) {
  const OtherTexts other;
  ShotOptions options;
  options.fill_percent = 100.5;
  // One complete calculation in the given texts, ending with valid results as a shown shot has
  // them.
  const auto shoot = [&](const LanguageTexts& t) {
    ASSERT_TRUE(check_cartridge_input(state, notifier, t).valid);
    convert_load_to_si_units(state.load, state.constants);
    ASSERT_TRUE(check_charge_input(state, notifier, t).valid);
    state.load.max_permitted_pressure_mpa = 0.0;  // a rating remark too
    ASSERT_EQ(compute_shot(state.load, state.constants, state.run, state.course, state.summary, t, options).end,
              ShotEnd::Success);
    evaluate_shot(state, t);
    state.results_valid = true;
  };
  state.load.barrel_length_in = 3.0;  // muzzle before burnout: remarks of the run itself
  shoot(other);
  const EstimatesView in_other = state.estimates;
  ASSERT_NE(in_other.merker.find("<autre8>"), std::string::npos);
  ASSERT_NE(in_other.merker.find("<amsg75>"), std::string::npos);

  shoot(texts);
  ASSERT_EQ(state.summary.run_remarks.find("<autre"), std::string::npos);
  // The run was calculated in the fixture's texts; after retexting, the texts must equal those of
  // the run calculated in the other texts, while the values stay the same.
  retext_shot_evaluation(state, other);
  EXPECT_EQ(state.estimates.merker, in_other.merker);
  EXPECT_EQ(state.estimates.Labelaburn, in_other.Labelaburn);
  EXPECT_EQ(state.estimates.Vnull, in_other.Vnull);
  EXPECT_EQ(state.estimates.Mgas, in_other.Mgas);
  // Said again, not added to: a second switch gives the same text.
  retext_shot_evaluation(state, other);
  EXPECT_EQ(state.estimates.merker, in_other.merker);

  // Stale results are not on show: nothing is said again.
  state.results_valid = false;
  // With results marked invalid, retexting leaves the earlier texts as they were.
  retext_shot_evaluation(state, texts);
  EXPECT_EQ(state.estimates.merker, in_other.merker);
}

}  // namespace
}  // namespace dravenhol::test
