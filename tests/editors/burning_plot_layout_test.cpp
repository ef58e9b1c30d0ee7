// The burning-function plot laid out without a toolkit: the rate axis's steps,
// the labels, the markers, and the guarded divisions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "editors/burning_plot_layout.h"
#include "fixed_pitch_measure.h"

namespace dravenhol {
namespace {

// The fourth size argument of every layout in these tests; keeping it fixed keeps coordinates
// comparable from test to test.
constexpr double kTwip = 1.0 / 15.0;

// Builds a plot model from a curve computed from four coefficients, then sets the rate axis top
// and the z title by hand. The tests below find 0.595 at the z1 marker's z and 0.388 at the start
// marker's rate.
BurningPlotModel plot_of(double rate_axis_max) {
  BurningPlotModel p = burning_plot_model([] {
    BurningModel m;
    store_curve(m, compute_burning_curve({0.595, 1.4217, 0.388, 2.1342}));
    return m;
  }());
  // Overrides the axis top that burning_plot_model derived, so each test chooses it, NaN and
  // infinity included.
  p.rate_axis_max = rate_axis_max;
  p.z_title = "Burnt fraction z";
  return p;
}

// The same 12.0 and fixed-pitch measure serve every test, so only the model and the picture size
// vary.
BurningPlotLayout lay_out(const BurningPlotModel& p, double width = 400.0, double height = 380.0) {
  return layout_burning_plot(p, width, height, 12.0, kTwip, test::fixed_pitch());
}

// Collects the texts of one role in the order the drawing holds them, which the label test
// compares against an ordered list.
std::vector<std::string> texts_of(const BurningPlotLayout& l, TextRole role) {
  std::vector<std::string> out;
  for (const PlacedText& t : l.drawing.texts)
    if (t.role == role) out.push_back(t.text);
  return out;
}

// In every row end is (n + 1) × step, with n the top divided by step and rounded down, so the axis
// closes one step above the last step at or below the top: 0.65 with step 0.1 gives n 6 and end
// 0.7, and 1.0, a whole number of steps, still ends at 1.1. A top of 0 gets step 0.01 and n 0.
TEST(BurningRateAxis, StepFollowsTheTopValue) {
  const struct {
    double top;
    double step;
    int n;
    double end;
  } cases[] = {{0.65, 0.1, 6, 0.7},   {250.0, 20.0, 12, 260.0}, {0.05, 0.01, 5, 0.06}, {1.0, 0.1, 10, 1.1},
               {2.5, 0.3, 8, 2.7},    {100.0, 10.0, 10, 110.0}, {0.0, 0.01, 0, 0.01}};
  for (const auto& c : cases) {
    const RateAxis axis = rate_axis_for(c.top);
    EXPECT_DOUBLE_EQ(axis.step, c.step) << c.top;
    EXPECT_EQ(axis.n, c.n) << c.top;
    EXPECT_NEAR(axis.end(), c.end, 1e-9) << c.top;
  }
}

TEST(BurningPlot, LabelsBothAxes) {
  const BurningPlotLayout l = lay_out(plot_of(0.65));
  ASSERT_FALSE(l.drawing.empty);
  // With the 0.65 top the rate labels run from 0 to the axis end 0.70 in steps of 0.1 with two
  // decimals, while the z labels run from 0 to 1 in tenths.
  EXPECT_EQ(texts_of(l, TextRole::YLabel),
            (std::vector<std::string>{"0.00", "0.10", "0.20", "0.30", "0.40", "0.50", "0.60", "0.70"}));
  EXPECT_EQ(texts_of(l, TextRole::XLabel),
            (std::vector<std::string>{"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1"}));
  // The top tick is the plot's top; every label and title stands inside the picture.
  EXPECT_NEAR(l.drawing.left_scale * 0.7, l.drawing.plot.height(), 1e-9);
  for (const PlacedText& t : l.drawing.texts) {
    EXPECT_GE(t.left, -1e-9) << t.text;
    EXPECT_GE(t.top, -1e-9) << t.text;
    EXPECT_LE(t.left + t.width, 400.0 + 1e-9) << t.text;
    EXPECT_LE(t.top + t.height, 380.0 + 1e-9) << t.text;
  }
}

TEST(BurningPlot, ZLabelsOfANarrowPictureNeverRunIntoEachOther) {
  // At the narrower widths labels may be dropped but never overlapped: each shown label must start
  // strictly right of where the previous one ends, and the first must still be 0.
  for (const double width : {400.0, 200.0, 130.0}) {
    const BurningPlotLayout l = lay_out(plot_of(0.65), width);
    std::vector<const PlacedText*> labels;
    for (const PlacedText& t : l.drawing.texts)
      if (t.role == TextRole::XLabel) labels.push_back(&t);
    ASSERT_GE(labels.size(), 2u) << width;
    EXPECT_EQ(labels.front()->text, "0") << width;
    for (std::size_t k = 1; k < labels.size(); ++k) {
      EXPECT_GT(labels[k]->left, labels[k - 1]->left + labels[k - 1]->width) << width << " " << labels[k]->text;
    }
    // Fewer labels, never fewer ticks.
    const auto ticks = std::count_if(l.drawing.lines.begin(), l.drawing.lines.end(), [&](const PlacedLine& line) {
      // Only vertical tick lines are counted; eleven of them mark 0 to 1 in tenths at every width.
      return line.role == LineRole::Tick && line.x1 == line.x2;
    });
    EXPECT_EQ(ticks, 11) << width;
  }
}

TEST(BurningPlot, MarkersStandWhereTheCurveIs) {
  BurningPlotModel p = plot_of(0.6808);
  const BurningPlotLayout l = lay_out(p);
  EXPECT_DOUBLE_EQ(l.start_marker.x, l.drawing.plot.left);
  // Screen y grows downwards, so a rate maps to the plot's bottom minus left_scale times the rate.
  EXPECT_NEAR(l.start_marker.y, l.drawing.plot.bottom - l.drawing.left_scale * 0.388, 1e-9);
  EXPECT_NEAR(l.z1_marker.x, l.drawing.plot.left + l.drawing.x_scale * 0.595, 1e-9);
  EXPECT_NEAR(l.z1_marker.y, l.drawing.plot.bottom - l.drawing.left_scale * p.rate_at_z1, 1e-9);
  // Blue up to z1 and green from there, both through the point at z1.
  ASSERT_EQ(l.drawing.curves.size(), 2u);
  EXPECT_EQ(l.drawing.curves[0].color, kBurningCurveBlue);
  EXPECT_EQ(l.drawing.curves[1].color, kBurningCurveGreen);
  EXPECT_DOUBLE_EQ(l.drawing.curves[0].points.back().x, l.z1_marker.x);
  EXPECT_DOUBLE_EQ(l.drawing.curves[1].points.front().x, l.z1_marker.x);
  // A pointer on a marker reads back its z and rate.
  EXPECT_NEAR(*l.z_at(l.z1_marker.x), 0.595, 1e-9);
  EXPECT_NEAR(*l.rate_at(l.start_marker.y), 0.388, 1e-9);
}

TEST(BurningPlot, MuzzleMarkerIsLabelledBelowNinetyNinePercent) {
  for (const auto& [fraction, label] : {std::pair{0.8, true}, std::pair{0.99, false}}) {
    BurningPlotModel p = plot_of(0.68);
    p.muzzle_burnt_fraction = fraction;
    const BurningPlotLayout l = lay_out(p);
    const auto marker = std::find_if(l.drawing.lines.begin(), l.drawing.lines.end(),
                                     [](const PlacedLine& line) { return line.role == LineRole::Marker; });
    ASSERT_NE(marker, l.drawing.lines.end());
    EXPECT_EQ(marker->color, kBurningMuzzleMagenta);
    EXPECT_EQ(marker->style, LineStyle::Dashed);
    EXPECT_NEAR(marker->x1, l.drawing.plot.left + l.drawing.x_scale * fraction, 1e-9);
    EXPECT_EQ(texts_of(l, TextRole::MarkerLabel).size(), label ? 1u : 0u) << fraction;
  }
  // No reference shot, or one that failed: no marker.
  const BurningPlotLayout none = lay_out(plot_of(0.68));
  EXPECT_TRUE(std::none_of(none.drawing.lines.begin(), none.drawing.lines.end(),
                           [](const PlacedLine& line) { return line.role == LineRole::Marker; }));
}

TEST(BurningPlot, DegenerateInputsGiveAFiniteEmptyPlot) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double rate_axis_max, width, height;
  } cases[] = {{0.68, 0.0, 380.0}, {0.68, 400.0, -5.0}, {nan, 400.0, 380.0}, {inf, 400.0, 380.0},
               {-3.0, 400.0, 380.0}, {0.68, 10.0, 10.0}, {1e300, 400.0, 380.0}};
  // The cases are zero width, negative height, NaN, infinite and negative axis tops, a 10 by 10
  // picture and a 1e300 top, each with a NaN muzzle fraction and targets holding a NaN or an
  // infinite coordinate.
  for (const auto& c : cases) {
    BurningPlotModel p = plot_of(c.rate_axis_max);
    p.muzzle_burnt_fraction = nan;
    p.targets = {{nan, 1.0}, {0.5, inf}};
    const BurningPlotLayout l = lay_out(p, c.width, c.height);
    // Every coordinate must stay finite whatever the case; a case that comes out as an empty
    // drawing must also give no value from either reading function.
    EXPECT_TRUE(l.drawing.finite()) << c.rate_axis_max << " " << c.width;
    if (l.drawing.empty) {
      EXPECT_FALSE(l.z_at(10.0).has_value());
      EXPECT_FALSE(l.rate_at(10.0).has_value());
    }
  }
}

}  // namespace
}  // namespace dravenhol
