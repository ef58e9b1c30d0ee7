/*
 * Checks how the diagram of a shot is built and laid out. build_diagram_model turns the engine
 * state, the language texts and the extras (kept comparison run, reference curve, legend texts,
 * run success) into the axes, curves, markers, permitted-pressure lines and zones, legend and
 * reference points of one view. layout_diagram then places that model in a picture of a given
 * pixel size, font size and pixels per twip, measuring texts with fixed_pitch, and can map values
 * to pixels and back. Free-standing tests cover the axis helpers and the font size, the fixture
 * tests use a hand-made eleven-point shot, and the last test lays out the computed starting load
 * at several sizes and checks that no texts overlap.
 */
#include "results/diagram_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "base/format.h"
#include "components/reference_curve.h"
#include "engine/comparison_curve.h"
#include "engine/engine_state.h"
#include "engine_fixture.h"
#include "fixed_pitch_measure.h"
#include "test_texts.h"

namespace dravenhol {
namespace {

using test::fixed_pitch;

// Pixels per twip: there are 1440 twips per inch, so 96 pixels per inch gives 96 / 1440 = 1/15.
constexpr double kTwip = 1.0 / 15.0;  // a screen at 96 dpi

std::vector<std::string> labels_of(const std::vector<AxisTick>& ticks) {
  std::vector<std::string> out;
  for (const AxisTick& t : ticks) out.push_back(t.label);
  return out;
}

// The pointers point into l.texts, so they stay valid only while the layout they came from exists.
std::vector<const PlacedText*> texts_with(const DiagramLayout& l, TextRole role) {
  std::vector<const PlacedText*> out;
  for (const PlacedText& t : l.texts)
    if (t.role == role) out.push_back(&t);
  return out;
}

// A run kept for comparison from a course and the summary values the diagram reads.
ComparisonCurve keep(const ShotCourse& course, double peak_pa, double muzzle_mps, double time_start_s,
                     const std::string& legend = "Kept load") {
  // Only the peak, the muzzle velocity and the time-axis start are set; the load is
  // default-constructed, since these tests read no load values from the kept run.
  ShotSummary summary;
  summary.peak_pressure_pa = peak_pa;
  summary.muzzle_velocity_mps = muzzle_mps;
  summary.time_axis_start_s = time_start_s;
  ComparisonCurve kept;
  save_comparison_curve(kept, course, summary, CurrentLoad{}, legend);
  return kept;
}

// A small hand-made shot: eleven points over 40 mm of travel and 7.3 ms, the
// peak of 400 MPa at point 3.
class DiagramModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_pressure_unit(engine.units, true);
    // The barrel length equals the travel, so the barrel-length and travel axes coincide. A
    // permitted pressure of 0 means no limit is given.
    engine.load.bullet_travel_mm = 40.0;
    engine.load.barrel_length_in = 40.0 / 25.4;
    engine.load.max_permitted_pressure_mpa = 0.0;
    ShotCourse& c = engine.course;
    const double pressure_mpa[] = {30, 150, 320, 400, 330, 250, 190, 150, 120, 100, 85};
    // Point i lies at 4 mm times i, at -7.3 ms plus 0.73 ms times i (0 at the muzzle), with a
    // velocity of 85 m/s times i, so 850 m/s at point 10.
    for (int i = 0; i <= 10; ++i) {
      c.travel_m[i] = 0.004 * i;
      c.time_s[i] = -7.3e-3 + 0.73e-3 * i;
      c.pressure_pa[i] = pressure_mpa[i] * 1e6;
      c.velocity_mps[i] = 85.0 * i;
    }
    c.last_point_index = 10;
    // Event indices used by the markers: the peak at 3, the grain split at 5, 95 % burnt at 7 and
    // burn-out at 9.
    c.time_axis_first_index = 0;
    c.peak_pressure_index = 3;
    c.grain_split_index = 5;
    c.burnt_95_index = 7;
    c.burnout_index = 9;
    engine.summary.peak_pressure_pa = 400e6;
    engine.summary.muzzle_velocity_mps = 850.0;
    engine.summary.time_axis_start_s = -7.3e-3;
    texts.pressure_axis_title_text = "Chamber pressure";
    texts.velocity_axis_title_text = "Velocity";
    texts.travel_axis_title_text = "Bullet travel";
    texts.barrel_length_label_text = "Barrel length";
    texts.time_axis_title_text = "Time";
    texts.burnout_marker_text = "Burn-out";
    texts.max_pressure_line_label = "Pmax permitted";
    texts.reduced_pressure_line_label = "Pmax permitted ";
    // The first legend text labels the current run, the second the kept run.
    extras.legend_texts = {"Current load", "Kept load"};
  }

  DiagramModel model(int view) const { return build_diagram_model(engine, view, texts, extras); }

  EngineState engine;
  LanguageTexts texts;
  DiagramExtras extras;
};

TEST(DiagramAxes, StepsTopsAndLabelsFollowTheRange) {
  // A y axis always ends one step above the last multiple inside the range.
  const struct {
    double range;
    double step;
    double top;
    std::string format;
    std::string last_label;
  } y_cases[] = {{40, 5, 45, "####0;;0", "45"},
                 {400, 50, 450, "####0;;0", "450"},
                 {7.3, 1, 8, "####0.0;;0", "8.0"},
                 {0.042, 0.005, 0.045, "####0.000;;0", "0.045"}};
  // Worked cases: 400 has multiples of 50 up to 400, so its top is 450; 7.3 in steps of 1 tops out
  // at 8; 0.042 in steps of 0.005 at 0.045. The format has as many decimals as the step needs, and
  // the first tick is a plain 0.
  for (const auto& c : y_cases) {
    const DiagramYAxis a = make_y_axis(c.range, "u", "t", true, kBlack);
    EXPECT_NEAR(a.step, c.step, c.step * 1e-6) << c.range;
    EXPECT_NEAR(a.top, c.top, c.top * 1e-6) << c.range;
    EXPECT_EQ(a.label_format, c.format) << c.range;
    ASSERT_FALSE(a.ticks.empty());
    EXPECT_EQ(a.ticks.front().label, "0");
    EXPECT_EQ(a.ticks.back().label, c.last_label) << c.range;
  }

  // Unlike a y axis, a travel axis stops at its range: 40 mm in steps of 5 gives ticks 0 to 40 and
  // no 45.
  const DiagramXAxis travel = make_x_axis(40, 0, "mm", "Bullet travel");
  EXPECT_FLOAT_EQ(travel.step, 5);
  EXPECT_EQ(labels_of(travel.ticks),
            (std::vector<std::string>{"0", "5", "10", "15", "20", "25", "30", "35", "40"}));

  // A time axis of 7.3 ms steps by 1 and ends at 7.0, the last multiple inside the range. Its zero
  // tick is a plain 0, while the others keep one decimal.
  const DiagramXAxis time = make_time_axis(7.3, "Time");
  EXPECT_FLOAT_EQ(time.step, 1);
  EXPECT_EQ(time.unit, "ms");
  EXPECT_EQ(labels_of(time.ticks), (std::vector<std::string>{"0", "1.0", "2.0", "3.0", "4.0", "5.0", "6.0", "7.0"}));
}

TEST(DiagramAxes, LabelAndReadoutFormats) {
  const struct {
    double range;
    bool time;
    std::string format;
  } x_cases[] = {{6, false, "0;;0"},     {5, false, "0.0;;0"},  {0.6, false, "0.0;;0"}, {0.5, false, "0.00;;0"},
                 {0.5, true, "0.0;;0"},  {0.49, true, "0.00;;0"}, {1.2, true, "0.0;;0"}};
  // Travel axes switch from whole numbers to one place when the range drops from 6 to 5, and to
  // two places below 0.6. Time axes keep one place down to 0.5 ms and take two at 0.49.
  for (const auto& c : x_cases) {
    const DiagramXAxis a = c.time ? make_time_axis(c.range, "") : make_x_axis(c.range, 0, "mm", "");
    EXPECT_EQ(a.label_format, c.format) << c.range << (c.time ? " ms" : " mm");
  }
  // Travel axes use two places, the others three; at most three zeros.
  const struct {
    int exponent;
    int places;
    std::string format;
  } readout[] = {{2, 2, " 0 "},   {1, 2, " 0.0 "},  {-1, 2, " 0.000 "}, {-3, 2, " 0.000 "},
                 {3, 3, " 0 "},   {2, 3, " 00 "},   {1, 3, " 0.00 "},   {-1, 3, " 0.000 "}};
  // An exponent of 2 with two places gives no decimals. Smaller exponents add places, but never
  // more than three, so -1 and -3 both give 0.000.
  for (const auto& c : readout) EXPECT_EQ(readout_format(c.exponent, c.places), c.format) << c.exponent;

  // 0.1 * 3 is not exactly 0.3 in binary, yet it prints as 0.3 with one place; zero prints as 0
  // whatever the number of places.
  EXPECT_EQ(format_axis_label(0.0, 2), "0");
  EXPECT_EQ(format_axis_label(0.1 * 3, 1), "0.3");
  EXPECT_EQ(format_axis_label(450, 0), "450");
  EXPECT_EQ(format_axis_label(0.05, 2), "0.05");
}

TEST(DiagramAxes, BarrelLengthAxisCountsFromTheBreech) {
  // 24 in. barrel, 580 mm of travel: the bullet starts 29.6 mm from the breech.
  const double offset = -(24 * 25.4 - 580);
  // The ticks are labelled as distance from the breech but positioned in travel units: label 100
  // stands at 100 - 29.6 = 70.4 mm of travel. The labels run up to 600, which lies within the
  // 609.6 mm barrel.
  const DiagramXAxis a = make_x_axis(580, offset, "mm", "Barrel length");
  EXPECT_FLOAT_EQ(a.step, 100);
  EXPECT_EQ(labels_of(a.ticks), (std::vector<std::string>{"100", "200", "300", "400", "500", "600"}));
  EXPECT_NEAR(a.ticks.front().value, 100 - 29.6, 1e-9);
  EXPECT_NEAR(a.ticks.back().value, 600 - 29.6, 1e-9);

  // The same barrel in inches: 22.83 in. of travel, first label 5.
  const DiagramXAxis inches = make_x_axis(580 / 25.4, offset / 25.4, "in.", "Barrel length");
  // In inches the offset is 29.6 / 25.4 ≈ 1.165, and the labels step by 5 up to 20, since 25 would
  // lie beyond the 24 in. barrel.
  EXPECT_FLOAT_EQ(inches.step, 5);
  EXPECT_EQ(labels_of(inches.ticks), (std::vector<std::string>{"5", "10", "15", "20"}));
  EXPECT_NEAR(inches.ticks.front().value, 5 - 29.6 / 25.4, 1e-9);
}

TEST_F(DiagramModelTest, PressureAxisForAPeakOf400MPa) {
  // The left axis range is the peak. It is raised to the permitted pressure only when the limit
  // line is shown and lies above the peak, and to a kept run's peak when that is higher. Bar
  // values are MPa times 10. Each range then gets its step and a top one step above the last
  // multiple: 420 gives 450, and 500 gives 550.
  const struct {
    const char* what;
    bool mpa;
    double permitted_mpa;
    bool show_limit;
    double kept_peak_mpa;  // 0: no comparison kept
    double range;
    double step;
    double top;
  } cases[] = {
      {"MPa", true, 0, true, 0, 400, 50, 450},
      {"bar", false, 0, true, 0, 4000, 500, 4500},
      {"permitted above the peak", true, 500, true, 0, 500, 50, 550},
      {"permitted line not forced in", true, 500, false, 0, 400, 50, 450},
      {"permitted below the peak", true, 380, true, 0, 400, 50, 450},
      {"kept run higher", true, 0, true, 420, 420, 50, 450},
      {"kept run lower", true, 0, true, 300, 400, 50, 450},
  };
  ComparisonCurve kept;
  for (const auto& c : cases) {
    set_pressure_unit(engine.units, c.mpa);
    engine.load.max_permitted_pressure_mpa = c.permitted_mpa;
    engine.view.show_max_pressure_line = c.show_limit;
    extras.comparison = nullptr;
    // A kept peak of 0 in the table means no comparison. kept is reused from row to row, so
    // extras.comparison is reset for each row.
    if (c.kept_peak_mpa > 0) {
      kept = keep(engine.course, c.kept_peak_mpa * 1e6, 0, 0);
      extras.comparison = &kept;
    }
    // All three pressure views (over travel, over time, and with velocity) share the same left
    // axis.
    for (int view : {kViewPressureTravel, kViewPressureTime, kViewPressureVelocityTravel}) {
      const DiagramModel m = model(view);
      EXPECT_NEAR(m.left_axis.range, c.range, 1e-9) << c.what;
      EXPECT_NEAR(m.left_axis.step, c.step, 1e-6) << c.what;
      EXPECT_NEAR(m.left_axis.top, c.top, 1e-6) << c.what;
      EXPECT_EQ(m.left_axis.unit, c.mpa ? "MPa" : "bar");
    }
  }
  // Single-quantity views repeat the scale on the right without a title.
  set_pressure_unit(engine.units, true);
  engine.load.max_permitted_pressure_mpa = 0;
  extras.comparison = nullptr;
  const DiagramModel one = model(kViewPressureTravel);
  EXPECT_EQ(one.left_axis.title, "Chamber pressure");
  EXPECT_TRUE(one.right_axis.shown);
  EXPECT_TRUE(one.right_axis.title.empty());
  EXPECT_DOUBLE_EQ(one.right_axis.top, one.left_axis.top);
  // With velocity on the right, 850 m/s gives a velocity axis topping out at 900, drawn in the
  // view's right-axis colour.
  const DiagramModel both = model(kViewPressureVelocityTime);
  EXPECT_EQ(both.right_axis.title, "Velocity");
  EXPECT_NEAR(both.right_axis.top, 900, 1e-6);
  EXPECT_EQ(both.right_axis.color, engine.view.right_axis_color);

  // The left margin is as wide as the peak's label would need: 4009999 with a blank.
  const DiagramLayout l = layout_diagram(one, 800, 600, 20, kTwip, fixed_pitch());
  // The margin is 8 characters, each half of the 20 px font wide under fixed_pitch, so 80 px; the
  // right margin mirrors it.
  EXPECT_DOUBLE_EQ(l.plot.left, 0.5 * 20 * 8);
  EXPECT_DOUBLE_EQ(l.plot.right, 800 - l.plot.left);
  // The axis top of 450 fills the whole plot height.
  EXPECT_NEAR(l.left_scale * 450, l.plot.height(), 1e-9);
  // Data to target and back.
  EXPECT_NEAR(l.y_of(AxisSide::Left, 450), l.plot.top, 1e-9);
  // A value mapped to pixels and read back must come out unchanged, and the 40 mm end of the
  // travel axis falls on the right edge.
  EXPECT_NEAR(l.value_at_y(AxisSide::Left, l.y_of(AxisSide::Left, 123.4)), 123.4, 1e-9);
  EXPECT_NEAR(l.x_of(40), l.plot.right, 1e-9);
  EXPECT_NEAR(l.value_at_x(l.x_of(17.5)), 17.5, 1e-9);
}

// The cursor read-out over a laid-out diagram reads what the axes say at the
// pointer: the tick label under a tick, on a barrel-length axis counted from
// the breech; its labels stand on the title lines, the legend below x1.
TEST_F(DiagramModelTest, TheReadoutReadsTheAxisLabelsUnderThePointer) {
  engine.load.barrel_length_in = 24;
  engine.load.bullet_travel_mm = 580;
  // Both x axes are checked: plain travel, and barrel length with its breech offset.
  for (const bool barrel : {false, true}) {
    engine.view.axis_is_barrel_length = barrel;
    const DiagramModel m = model(kViewPressureVelocityTravel);
    const DiagramLayout l = layout_diagram(m, 800, 600, 20, kTwip, fixed_pitch());
    const ReadoutGeometry& ro = l.readout;
    for (const AxisTick& tick : m.x_axis.ticks) {
      const double x = l.x_of(tick.value);
      // The read-out divides the pixel x by its scale and subtracts its origin. This must give
      // back the number printed on each tick, so the barrel-length offset is applied in the
      // read-out too.
      EXPECT_NEAR(x / ro.x_scale - ro.x_origin, read_leading_number(tick.label), 1e-6) << tick.label;
    }
    const double y = l.y_of(AxisSide::Left, 250);
    // Vertical read-outs measure from the plot bottom and divide by the read-out's own scale,
    // giving back 250 on the left and 600 on the right.
    EXPECT_NEAR((y - l.plot.bottom) / ro.left_scale, 250, 1e-9);
    EXPECT_NEAR((l.y_of(AxisSide::Right, 600) - l.plot.bottom) / ro.right_scale, 600, 1e-9);
    // The read-out formats are taken unchanged from the axes.
    EXPECT_EQ(ro.x_format, m.x_axis.readout_format);
    EXPECT_EQ(ro.left_format, m.left_axis.readout_format);
    EXPECT_EQ(ro.right_format, m.right_axis.readout_format);
  }
  const DiagramLayout l = layout_diagram(model(kViewPressureVelocityTravel), 800, 600, 20, kTwip, fixed_pitch());
  const ReadoutGeometry& ro = l.readout;
  const auto titles = texts_with(l, TextRole::AxisTitle);
  ASSERT_EQ(titles.size(), 3u);  // x, left, right
  const PlacedText& x_title = *titles[0];
  EXPECT_NEAR(ro.x_label_left, x_title.left + x_title.width + 10, 1e-9);  // one "X" after it
  EXPECT_NEAR(ro.x_label_top, l.plot.bottom + 1.4 * 24, 1e-9);
  EXPECT_NEAR(ro.left_label_left, titles[1]->left + titles[1]->width + 10, 1e-9);
  EXPECT_NEAR(ro.right_label_right, titles[2]->left - 10, 1e-9);  // "--" before the title's "-"
  const auto legend = texts_with(l, TextRole::Legend);
  ASSERT_FALSE(legend.empty());
  // The legend's first row starts directly below the x read-out label.
  EXPECT_NEAR(legend[0]->top, ro.x_label_top + ro.label_height, 1e-9);
}

TEST_F(DiagramModelTest, XAxisOfTravelBarrelLengthAndTime) {
  engine.load.barrel_length_in = 24;
  engine.load.bullet_travel_mm = 580;
  engine.view.axis_is_barrel_length = true;
  // A 24 in. barrel with 580 mm of travel puts the bullet's start 29.6 mm from the breech, so the
  // axis carries that offset and its labels start at 100.
  DiagramModel m = model(kViewVelocityTravel);
  EXPECT_EQ(m.x_axis.title, "Barrel length");
  EXPECT_NEAR(m.x_axis.offset, -29.6, 1e-9);
  EXPECT_EQ(m.x_axis.ticks.front().label, "100");

  engine.view.axis_is_barrel_length = false;
  m = model(kViewVelocityTravel);
  EXPECT_EQ(m.x_axis.title, "Bullet travel");
  EXPECT_EQ(m.x_axis.ticks.front().label, "0");

  // Imperial units switch the x axis to inches (580 / 25.4 ≈ 22.83) and velocity to fps.
  engine.units.imperial_units = true;
  m = model(kViewVelocityTravel);
  EXPECT_EQ(m.x_axis.unit, "in.");
  EXPECT_NEAR(m.x_axis.range, 580 / 25.4, 1e-9);
  EXPECT_EQ(m.left_axis.unit, "fps");

  // A time axis stays in ms and spans the 7.3 ms from the axis start to the muzzle.
  m = model(kViewVelocityTime);
  EXPECT_EQ(m.x_axis.unit, "ms");
  EXPECT_NEAR(m.x_axis.range, 7.3, 1e-9);
}

TEST_F(DiagramModelTest, CurvesOverTimeStartAtTheirFirstPointAndEndAtTheMuzzle) {
  // The current run starts its time curve at point 2. The kept run starts at point 0, with its own
  // start of -9 ms and points every 0.9 ms.
  engine.course.time_axis_first_index = 2;
  ShotCourse earlier = engine.course;
  earlier.time_axis_first_index = 0;
  for (int i = 0; i <= 10; ++i) earlier.time_s[i] = -9e-3 + 0.9e-3 * i;
  const ComparisonCurve kept = keep(earlier, 380e6, 800, -9e-3);
  extras.comparison = &kept;
  const DiagramModel m = model(kViewPressureTime);
  ASSERT_EQ(m.curves.size(), 2u);
  const DiagramCurve& now = m.curves[0];
  EXPECT_FALSE(now.comparison);
  ASSERT_EQ(now.points.size(), 9u);  // points 2 to 10
  // x is the time since the axis start: point 2, at -7.3 + 2 × 0.73 ms, lies 1.46 ms in, and its
  // pressure is 320 MPa.
  EXPECT_NEAR(now.points.front().x, 2 * 0.73, 1e-9);
  EXPECT_NEAR(now.points.back().x, 7.3, 1e-9);
  EXPECT_NEAR(now.points.front().y, 320, 1e-9);
  const DiagramCurve& saved = m.curves[1];
  EXPECT_TRUE(saved.comparison);
  // Kept runs are drawn dotted, one pixel wide, in dark green.
  EXPECT_EQ(saved.style, LineStyle::Dotted);
  EXPECT_EQ(saved.width_px, 1);
  EXPECT_EQ(saved.color, kDiagramDarkGreen);
  // Counted from its own first point, the longer kept run starts on the left
  // edge too and reaches its muzzle 9 ms later, past the current run's axis.
  EXPECT_NEAR(saved.points.front().x, 0.0, 1e-9);
  EXPECT_NEAR(saved.points.back().x, 9.0, 1e-9);

  // Laid out, the current curve ends on the right edge; nothing starts left
  // of the plot or runs past the picture.
  const DiagramLayout l = layout_diagram(m, 800, 600, 20, kTwip, fixed_pitch());
  ASSERT_EQ(l.curves.size(), 2u);
  // The current run's last point, the muzzle at 7.3 ms, lands on the right plot edge. The kept run
  // reaches 9 ms, yet its points still stay within the 800-pixel picture.
  EXPECT_NEAR(l.curves.front().points.back().x, l.plot.right, 1e-9);
  for (const PlacedPolyline& c : l.curves)
    for (const DiagramPoint& q : c.points) {
      EXPECT_GE(q.x, l.plot.left - 1e-9);
      EXPECT_LE(q.x, 800.0);
    }
}

TEST_F(DiagramModelTest, MarkersOfTheCurrentAndTheKeptRun) {
  auto labels = [](const DiagramModel& m) {
    std::vector<std::string> out;
    for (const DiagramMarker& mk : m.markers) out.push_back(mk.label);
    return out;
  };
  DiagramModel m = model(kViewPressureTravel);
  // Markers come in the order burn-out, grain split, peak, 95 % burnt; the peak at point 3 lies at
  // 3 × 4 mm = 12 mm.
  EXPECT_EQ(labels(m), (std::vector<std::string>{"Burn-out", "Z1", "Pmax", "95%"}));
  EXPECT_NEAR(m.markers[2].x, 12.0, 1e-9);  // the peak at point 3, 12 mm
  EXPECT_EQ(m.markers[2].color, kDiagramDarkRed);
  EXPECT_EQ(m.markers[0].color, kDiagramMagenta);

  // Events that do not happen in the barrel have no marker.
  engine.course.burnout_index = -1;
  engine.course.grain_split_index = -1;
  EXPECT_EQ(labels(model(kViewPressureTravel)), (std::vector<std::string>{"Pmax", "95%"}));

  // An event on a point whose x is exactly 0 stands on the point before.
  engine.course.travel_m[7] = 0.0;
  // With burn-out and grain split gone, markers[1] is the 95 % marker. Point 7's x of 0 moves it
  // to point 6, at 24 mm.
  EXPECT_NEAR(model(kViewPressureTravel).markers[1].x, 24.0, 1e-9);

  // A failed run marks nothing.
  extras.run_succeeded = false;
  EXPECT_TRUE(model(kViewPressureTravel).markers.empty());
  extras.run_succeeded = true;

  // With a kept run only its muzzle exit is marked, once in a two-quantity view.
  ShotCourse shorter = engine.course;
  // The kept run ends at point 8, so its muzzle marker M stands at 8 × 4 mm = 32 mm.
  shorter.last_point_index = 8;
  const ComparisonCurve kept = keep(shorter, 350e6, 700, -7e-3);
  extras.comparison = &kept;
  m = model(kViewPressureVelocityTravel);
  EXPECT_EQ(labels(m), (std::vector<std::string>{"M"}));
  EXPECT_NEAR(m.markers[0].x, 32.0, 1e-9);
}

TEST_F(DiagramModelTest, MarkerLabelsAreCutToTwoLettersInASmallFont) {
  const DiagramModel m = model(kViewPressureTravel);
  auto marker_texts = [](const DiagramLayout& l) {
    std::vector<std::string> out;
    for (const PlacedText* t : texts_with(l, TextRole::MarkerLabel)) out.push_back(t->text);
    std::sort(out.begin(), out.end());
    return out;
  };
  // Eight points are 160 twips, about 10.7 pixels here. At that size the labels are cut to two
  // characters, while twice the size shows them whole.
  const double points8 = 8 * 20 * kTwip;
  EXPECT_EQ(marker_texts(layout_diagram(m, 800, 600, points8, kTwip, fixed_pitch())),
            (std::vector<std::string>{"95", "Bu", "Pm", "Z1"}));
  EXPECT_EQ(marker_texts(layout_diagram(m, 800, 600, 2 * points8, kTwip, fixed_pitch())),
            (std::vector<std::string>{"95%", "Burn-out", "Pmax", "Z1"}));
}

TEST_F(DiagramModelTest, PermittedPressureLinesAndZones) {
  set_pressure_unit(engine.units, false);  // bar
  // 300 MPa is 3000 bar, which gives lines at 100 %, 85 % (2550) and 75 % (2250) of the limit.
  engine.load.max_permitted_pressure_mpa = 300;
  DiagramModel m = model(kViewPressureTravel);
  ASSERT_EQ(m.limit_lines.size(), 3u);
  EXPECT_NEAR(m.limit_lines[0].value, 3000, 1e-9);
  EXPECT_NEAR(m.limit_lines[1].value, 2550, 1e-9);
  EXPECT_NEAR(m.limit_lines[2].value, 2250, 1e-9);
  EXPECT_EQ(m.limit_lines[0].label, "Pmax permitted");
  // The 85 % line's label is the reduced-pressure text followed by -15% and a blank.
  EXPECT_EQ(m.limit_lines[1].label, "Pmax permitted -15% ");
  ASSERT_EQ(m.zones.size(), 3u);
  // The zones sit just off the lines. The red one starts 6 bar above 3000 and is open upward; the
  // hatched one spans 2556 to 2997 and the yellow one 2256 to 2547, each starting 6 above its
  // lower line and ending 3 below its upper one.
  EXPECT_TRUE(m.zones[0].open_top);
  EXPECT_NEAR(m.zones[0].low, 3006, 1e-9);
  EXPECT_EQ(m.zones[0].color, kDiagramRed);
  EXPECT_NEAR(m.zones[1].low, 2556, 1e-9);
  EXPECT_NEAR(m.zones[1].high, 2997, 1e-9);
  EXPECT_EQ(m.zones[1].hatch, Hatch::Upward);
  EXPECT_NEAR(m.zones[2].low, 2256, 1e-9);
  EXPECT_NEAR(m.zones[2].high, 2547, 1e-9);
  EXPECT_EQ(m.zones[2].color, kDiagramYellow);

  // Imperial: the same limits in psi.
  engine.units.imperial_units = true;
  // 300 MPa at 145.032 psi per MPa.
  EXPECT_NEAR(model(kViewPressureTime).limit_lines[0].value, 300 * 145.032, 1e-6);
  engine.units.imperial_units = false;

  // Laid out: the yellow band lies between 75.2 % and 84.9 % of the limit.
  const DiagramLayout l = layout_diagram(m, 800, 600, 20, kTwip, fixed_pitch());
  ASSERT_EQ(l.zones.size(), 3u);
  const PlacedRect& yellow = l.zones[2];
  // A value maps to the plot bottom minus the left scale times the value, so higher pressures lie
  // higher in the picture.
  EXPECT_NEAR(yellow.bottom, l.plot.bottom - l.left_scale * 2256, 1e-9);
  EXPECT_NEAR(yellow.top, l.plot.bottom - l.left_scale * 2547, 1e-9);
  EXPECT_DOUBLE_EQ(l.zones[0].top, l.plot.top);  // the red zone reaches the top of the plot
  EXPECT_EQ(texts_with(l, TextRole::LimitLabel).size(), 3u);

  // Zones switched off keep the lines; views without pressure and a limit
  // that is not given have neither.
  engine.view.show_pressure_zones = false;
  EXPECT_TRUE(model(kViewPressureTravel).zones.empty());
  EXPECT_EQ(model(kViewPressureTravel).limit_lines.size(), 3u);
  engine.view.show_pressure_zones = true;
  EXPECT_TRUE(model(kViewVelocityTime).limit_lines.empty());
  // A limit of zero or below counts as not given, so no lines, zones or laid-out zones appear.
  for (double not_given : {0.0, -5.0}) {
    engine.load.max_permitted_pressure_mpa = not_given;
    const DiagramModel none = model(kViewPressureTravel);
    EXPECT_TRUE(none.limit_lines.empty());
    EXPECT_TRUE(none.zones.empty());
    EXPECT_TRUE(layout_diagram(none, 800, 600, 20, kTwip, fixed_pitch()).zones.empty());
  }
}

TEST_F(DiagramModelTest, LimitLinesOutsideThePlotAreLeftOut) {
  // Not forced into the axis: a limit far above the top draws no line and no
  // red zone; the lower zones still show where they fall.
  engine.view.show_max_pressure_line = false;
  engine.load.max_permitted_pressure_mpa = 520;  // axis top 450
  DiagramLayout l = layout_diagram(model(kViewPressureTravel), 800, 600, 20, kTwip, fixed_pitch());
  auto limit_lines = [](const DiagramLayout& layout) {
    return std::count_if(layout.lines.begin(), layout.lines.end(),
                         [](const PlacedLine& x) { return x.role == LineRole::Limit; });
  };
  EXPECT_EQ(limit_lines(l), 2);  // 85 % = 442 and 75 % = 390 stay inside
  for (const PlacedRect& z : l.zones) EXPECT_NE(z.color, kDiagramRed);

  // A limit in the lowest 50 twips of the plot draws no line.
  engine.load.max_permitted_pressure_mpa = 1;
  l = layout_diagram(model(kViewPressureTravel), 800, 600, 20, kTwip, fixed_pitch());
  EXPECT_EQ(limit_lines(l), 0);
  EXPECT_TRUE(texts_with(l, TextRole::LimitLabel).empty());
}

TEST_F(DiagramModelTest, LimitLabelsStandWhereNoCurvePasses) {
  engine.load.max_permitted_pressure_mpa = 420;
  // A velocity curve that rises steeply at the right end crosses the labels' right-hand place.
  const DiagramModel m = model(kViewPressureVelocityTime);
  const DiagramLayout l = layout_diagram(m, 800, 600, 20, kTwip, fixed_pitch());
  const auto labels = texts_with(l, TextRole::LimitLabel);
  ASSERT_FALSE(labels.empty());
  // No curve point may lie strictly inside a limit label's box; points on its border are allowed.
  for (const PlacedText* t : labels) {
    for (const PlacedPolyline& c : l.curves)
      for (const DiagramPoint& q : c.points)
        EXPECT_FALSE(q.x > t->left && q.x < t->left + t->width && q.y > t->top && q.y < t->top + t->height)
            << t->text;
  }
}

TEST_F(DiagramModelTest, LegendRowsAndTheirFont) {
  DiagramModel m = model(kViewPressureTravel);
  // Without a kept run the legend has one row and reserves one row.
  ASSERT_EQ(m.legend.size(), 1u);
  EXPECT_EQ(m.legend_rows_reserved, 1);
  const DiagramLayout one = layout_diagram(m, 800, 600, 20, kTwip, fixed_pitch());

  ComparisonCurve kept = keep(engine.course, 350e6, 700, -7e-3, "The kept load's own line");
  extras.comparison = &kept;
  m = model(kViewPressureTravel);
  ASSERT_EQ(m.legend.size(), 2u);
  EXPECT_EQ(m.legend[1].text, "Kept load");  // an edited legend line wins
  extras.legend_texts[1].clear();
  // An empty edited line falls back to the legend text saved with the kept run.
  EXPECT_EQ(model(kViewPressureTravel).legend[1].text, "The kept load's own line");
  extras.legend_texts[1] = "Kept load";
  EXPECT_EQ(m.legend[1].color, kDiagramDarkGreen);
  EXPECT_EQ(m.legend[1].style, LineStyle::Dotted);  // as its curve
  const DiagramLayout two = layout_diagram(m, 800, 600, 20, kTwip, fixed_pitch());
  // A second row is reserved below the axis.
  EXPECT_NEAR(one.plot.bottom - two.plot.bottom, two.legend_line_height, 1e-9);
  const auto rows = texts_with(two, TextRole::Legend);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_NEAR(rows[1]->top - rows[0]->top, two.legend_line_height, 1e-9);
  EXPECT_LE(rows[1]->top + rows[1]->height, 600 + 1e-9);

  // A legend wider than the plot gets a smaller font; the diagram font stays.
  extras.legend_texts[1] = std::string(200, 'x');
  const DiagramLayout wide = layout_diagram(model(kViewPressureTravel), 800, 600, 20, kTwip, fixed_pitch());
  EXPECT_LT(wide.legend_font_px, 20);
  // The legend font shrinks until the 200 characters, each half a font size wide, fill the plot
  // width exactly.
  EXPECT_NEAR(0.5 * wide.legend_font_px * 200, wide.plot.width(), 1e-6);
  EXPECT_DOUBLE_EQ(wide.font_px, 20);
}

TEST_F(DiagramModelTest, ReferenceCurveOnlyInPressureOverTime) {
  ReferenceCurve ref;
  // Reference arrays are read from index 1 up to kReferencePoints.
  for (int j = 1; j <= kReferencePoints; ++j) {
    ref.reference_times_ms[j] = 7.0 - 0.5 * j;  // counted back from the muzzle
    ref.reference_pressures_mpa[j] = 20.0 * j;
  }
  extras.reference = &ref;
  extras.reference_on = true;
  const DiagramModel m = model(kViewPressureTime);
  ASSERT_EQ(m.reference_points.size(), 12u);
  // Times count back from the muzzle, so x is 7.3 ms minus the time: the first point, at 6.5 ms,
  // lies at 0.8 ms. The last pressure is 20 × 12 = 240 MPa.
  EXPECT_NEAR(m.reference_points.front().x, 7.3 - 6.5, 1e-9);
  EXPECT_NEAR(m.reference_points.back().y, 240, 1e-9);
  // Only the single-quantity pressure-over-time view shows the reference, and only while it is
  // switched on.
  EXPECT_TRUE(model(kViewPressureTravel).reference_points.empty());
  EXPECT_TRUE(model(kViewPressureVelocityTime).reference_points.empty());
  extras.reference_on = false;
  EXPECT_TRUE(model(kViewPressureTime).reference_points.empty());

  // Laid out: a dot on every point but the last from the segments, and the last one always.
  const DiagramLayout l = layout_diagram(m, 800, 600, 20, kTwip, fixed_pitch());
  EXPECT_EQ(l.dots.size(), 12u);
  // The last dot, 1.0 ms before the muzzle, lies at 6.3 ms on the axis.
  EXPECT_NEAR(l.dots.back().x, l.plot.left + l.x_scale * (7.3 - 1.0), 1e-9);
}

TEST_F(DiagramModelTest, DegenerateInputGivesFiniteCoordinates) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // empty: the frame without ticks or curves, for the travel views and for the time views.
  const struct {
    const char* what;
    std::function<void(EngineState&)> change;
    double width;
    double height;
    bool empty_over_travel;
    bool empty_over_time;
  } cases[] = {
      {"as it is", [](EngineState&) {}, 800, 600, false, false},
      {"zero size", [](EngineState&) {}, 0, 0, true, true},
      {"zero width", [](EngineState&) {}, 0, 600, true, true},
      {"too small for the margins", [](EngineState&) {}, 40, 30, true, true},
      {"negative size", [](EngineState&) {}, -100, 200, true, true},
      {"zero travel", [](EngineState& e) { e.load.bullet_travel_mm = 0; }, 800, 600, true, false},
      {"zero time axis", [](EngineState& e) { e.summary.time_axis_start_s = 0; }, 800, 600, false, true},
      {"stuck bullet",
       [](EngineState& e) {
         e.summary.peak_pressure_pa = 0;
         e.summary.muzzle_velocity_mps = 0;
       },
       800, 600, false, false},
      {"not a number",
       [nan](EngineState& e) {
         e.summary.peak_pressure_pa = nan;
         e.summary.muzzle_velocity_mps = nan;
         e.course.pressure_pa[4] = nan;
         e.course.travel_m[5] = nan;
         e.course.time_s[6] = nan;
         e.load.max_permitted_pressure_mpa = nan;
       },
       800, 600, false, false},
      {"infinite",
       [inf](EngineState& e) {
         e.summary.peak_pressure_pa = inf;
         e.load.bullet_travel_mm = inf;
         e.summary.time_axis_start_s = -inf;
       },
       800, 600, true, true},
      {"beyond single precision",
       [](EngineState& e) {
         e.summary.peak_pressure_pa = 1e300;
         e.load.bullet_travel_mm = 1e300;
       },
       800, 600, false, false},
      {"indices out of range",
       [](EngineState& e) {
         e.course.last_point_index = 5000;
         e.course.time_axis_first_index = -3;
         e.course.peak_pressure_index = 4000;
       },
       800, 600, false, false},
  };
  for (const auto& c : cases) {
    EngineState e = engine;
    c.change(e);
    // Views run from the shot table to pressure and velocity over time; those from
    // kViewPressureTime on count as time views.
    for (int view = kViewShotTable; view <= kViewPressureVelocityTime; ++view) {
      const DiagramModel m = build_diagram_model(e, view, texts, extras);
      const DiagramLayout l = layout_diagram(m, c.width, c.height, 20, kTwip, fixed_pitch());
      EXPECT_TRUE(l.finite()) << c.what << ", view " << view;
      // The shot table view has no diagram, so its layout is always empty.
      if (view == kViewShotTable) {
        EXPECT_TRUE(l.empty);
        continue;
      }
      EXPECT_EQ(l.empty, view >= kViewPressureTime ? c.empty_over_time : c.empty_over_travel)
          << c.what << ", view " << view;
      // Reading values back at any pixel, even one far outside the picture, must give finite
      // numbers.
      for (const double at : {0.0, 300.0, -1e9})
        EXPECT_TRUE(std::isfinite(l.value_at_x(at)) && std::isfinite(l.value_at_y(AxisSide::Right, at))) << c.what;
      // An empty layout has neither curves nor x labels.
      if (l.empty) {
        EXPECT_TRUE(l.curves.empty()) << c.what;
        EXPECT_TRUE(texts_with(l, TextRole::XLabel).empty()) << c.what;
      }
    }
  }
  // A kept run whose arrays hold fewer points than its last index says.
  ComparisonCurve odd = keep(engine.course, 350e6, 700, -7e-3);
  odd.saved_last_point_index = 900;
  odd.saved_time_axis_first_index = 5000;
  odd.saved_course_time_s.resize(4);
  extras.comparison = &odd;
  for (int view = kViewPressureTravel; view <= kViewPressureVelocityTime; ++view)
    EXPECT_TRUE(layout_diagram(model(view), 800, 600, 20, kTwip, fixed_pitch()).finite()) << view;
  extras.comparison = nullptr;

  // No font or no twip size: nothing at all, still finite.
  const DiagramModel m = model(kViewPressureTravel);
  // A zero font still lays out to finite coordinates; a zero twip size or a NaN font gives no
  // lines at all.
  EXPECT_TRUE(layout_diagram(m, 800, 600, 0, kTwip, fixed_pitch()).finite());
  EXPECT_TRUE(layout_diagram(m, 800, 600, 20, 0, fixed_pitch()).lines.empty());
  EXPECT_TRUE(layout_diagram(m, 800, 600, nan, kTwip, fixed_pitch()).lines.empty());
}

TEST(DiagramFont, OnePointPer600TwipsOfTheSmallerSideAtLeastEight) {
  // 800 x 600 pixels = 9000 twips high: 15 points = 20 pixels.
  EXPECT_NEAR(diagram_font_px(800, 600, kTwip), 20, 1e-9);
  // Here the smaller side is the width, 600 px, which gives the same result.
  EXPECT_NEAR(diagram_font_px(600, 900, kTwip), 20, 1e-9);
  // 200 px is 3000 twips, only 5 points, so the minimum of 8 points applies: 160 twips, or about
  // 10.7 px.
  EXPECT_NEAR(diagram_font_px(200, 200, kTwip), 8 * 20 * kTwip, 1e-9);
  // A printer at 600 dpi draws the same picture with 6.25 times the units.
  EXPECT_NEAR(diagram_font_px(5000, 3750, 6.25 / 15), 125, 1e-9);
  // A zero size still gives a finite font size.
  EXPECT_TRUE(std::isfinite(diagram_font_px(0, 0, kTwip)));
}

// The starting load in every view and at several sizes: no two texts of the
// diagram overlap, and everything stays inside the picture.
class DiagramStartingLoadTest : public test::EngineFixture {};

TEST_F(DiagramStartingLoadTest, NoTextsOverlapInAnyViewOrSize) {
  ASSERT_TRUE(checked_shot().ok());
  texts.pressure_axis_title_text = "Chamber pressure";
  texts.velocity_axis_title_text = "Velocity";
  texts.travel_axis_title_text = "Bullet travel";
  texts.time_axis_title_text = "Time";
  texts.burnout_marker_text = "Burn-out";
  texts.max_pressure_line_label = "Pmax permitted";
  texts.reduced_pressure_line_label = "Pmax permitted ";
  DiagramExtras extras;
  // A long first legend text, so that the overlap check covers a wide legend.
  extras.legend_texts = {".300 Winchester Magnum - .308 , 180 - 70.0 gr DH-R 388", "kept"};
  ComparisonCurve kept;
  save_comparison_curve(kept, state.course, state.summary, state.load, "kept");
  for (bool with_kept : {false, true}) {
    extras.comparison = with_kept ? &kept : nullptr;
    for (int view = kViewPressureTravel; view <= kViewPressureVelocityTime; ++view) {
      const DiagramModel m = build_diagram_model(state, view, texts, extras);
      // The sizes include a small 227 × 200 picture and a tall 500 × 900 one; the font for each
      // comes from diagram_font_px.
      for (const auto& [w, h] : {std::pair{800.0, 600.0}, {1600.0, 1000.0}, {227.0, 200.0}, {500.0, 900.0}}) {
        const double font = diagram_font_px(w, h, kTwip);
        const DiagramLayout l = layout_diagram(m, w, h, font, kTwip, fixed_pitch());
        ASSERT_FALSE(l.empty) << view;
        EXPECT_TRUE(l.finite());
        for (std::size_t i = 0; i < l.texts.size(); ++i) {
          const PlacedText& a = l.texts[i];
          // Each text must lie between the top and the bottom of the picture.
          EXPECT_GE(a.top, -1e-9) << a.text;
          EXPECT_LE(a.top + a.height, h + 1e-9) << a.text;
          for (std::size_t j = i + 1; j < l.texts.size(); ++j) {
            const PlacedText& b = l.texts[j];
            const double e = 1e-6;  // touching is fine
            // Two boxes count as overlapping only if they intersect by more than e in both
            // directions.
            const bool overlap = a.left < b.left + b.width - e && b.left < a.left + a.width - e &&
                                 a.top < b.top + b.height - e && b.top < a.top + a.height - e;
            EXPECT_FALSE(overlap) << "view " << view << " at " << w << " x " << h << ": '" << a.text << "' and '"
                                  << b.text << "'";
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace dravenhol
