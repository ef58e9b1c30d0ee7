#include "printing/printed_diagram.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/language.h"
#include "engine/engine_state.h"
#include "fixed_pitch_measure.h"

namespace dravenhol {
namespace {

using test::fixed_pitch;

std::vector<std::string> texts_of(const DiagramLayout& l, TextRole role) {
  std::vector<std::string> out;
  for (const PlacedText& t : l.texts)
    if (t.role == role) out.push_back(t.text);
  return out;
}

std::vector<const PlacedText*> placed_of(const DiagramLayout& l, TextRole role) {
  std::vector<const PlacedText*> out;
  for (const PlacedText& t : l.texts)
    if (t.role == role) out.push_back(&t);
  return out;
}

bool apart(const PlacedText& a, const PlacedText& b) {
  return a.left + a.width <= b.left || b.left + b.width <= a.left || a.top + a.height <= b.top ||
         b.top + b.height <= a.top;
}

std::vector<const PlacedLine*> lines_of(const DiagramLayout& l, LineRole role) {
  std::vector<const PlacedLine*> out;
  for (const PlacedLine& line : l.lines)
    if (line.role == role) out.push_back(&line);
  return out;
}

// The worked example of a printed pressure diagram: metric MPa, a peak of
// 352 MPa at point 5, 380 MPa permitted, 600 mm of travel over 31 points.
class PrintedDiagramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_pressure_unit(engine.units, true);
    engine.load.bullet_travel_mm = 600.0;
    engine.load.barrel_length_in = 26.0;
    engine.load.max_permitted_pressure_mpa = 380.0;
    ShotCourse& c = engine.course;
    for (int i = 0; i <= 30; ++i) {
      c.travel_m[i] = 0.02 * i;
      c.time_s[i] = -1.2e-3 + 0.04e-3 * i;
      c.pressure_pa[i] = (i <= 5 ? 70.4 * i : 352.0 - 10.0 * (i - 5)) * 1e6;
      c.velocity_mps[i] = 30.0 * i;
    }
    c.last_point_index = 30;
    c.time_axis_first_index = 2;
    c.peak_pressure_index = 5;
    c.grain_split_index = 8;
    c.burnt_95_index = 12;
    c.burnout_index = 20;
    engine.summary.peak_pressure_pa = 352e6;
    engine.summary.muzzle_velocity_mps = 900.0;
    engine.summary.time_axis_start_s = c.time_s[2];
    texts.pressure_axis_title_text = "Chamber pressure";
    texts.velocity_axis_title_text = "Velocity";
    texts.print_travel_axis_title_text = "Bullet travel";
    texts.travel_axis_title_text = "Travel on screen";
    texts.barrel_length_label_text = "Barrel length";
    texts.time_axis_title_text = "Time";
    texts.burnout_marker_text = "Burn-out";
    texts.max_pressure_line_label = "Pmax";
    texts.reduced_pressure_line_label = "Pmax ";

    // A4 inside the margins, the data page ending a third down.
    place.page = {1134.0f, 850.0f, 10700.0f, 15400.0f, 9566.0f, 14550.0f};
    place.data_page_end_y = 5000.0f;
    place.printer_dpi_x = 600;
    place.font_points = 8.0;
    place.device_per_twip = 600.0 / 1440.0;  // a painter in printer pixels
  }

  DiagramLayout layout(int view) const {
    return layout_printed_diagram(build_printed_diagram_model(engine, view, texts, legend, "Arial", false), place,
                                  fixed_pitch());
  }

  EngineState engine;
  LanguageTexts texts;
  std::string legend;  // none unless a test sets it
  PrintedDiagramPlace place;
};

TEST_F(PrintedDiagramTest, AxesFollowThePeakThePermittedPressureAndTheTravel) {
  // The axis reaches the permitted pressure above the peak; the travel axis is
  // the bullet's travel even while the screen counts from the breech.
  engine.view.axis_is_barrel_length = true;
  const DiagramLayout l = layout(kViewPressureTravel);
  const std::vector<std::string> pressure = {"0", "50", "100", "150", "200", "250", "300", "350", "400"};
  std::vector<std::string> both_sides = pressure;
  both_sides.insert(both_sides.end(), pressure.begin(), pressure.end());
  EXPECT_EQ(texts_of(l, TextRole::YLabel), both_sides);
  EXPECT_EQ(texts_of(l, TextRole::XLabel), (std::vector<std::string>{"0", "100", "200", "300", "400", "500", "600"}));
  EXPECT_EQ(texts_of(l, TextRole::AxisTitle), (std::vector<std::string>{"Bullet travel (mm)", "Chamber pressure"}));
  EXPECT_EQ(texts_of(l, TextRole::AxisUnit), (std::vector<std::string>{"(MPa)", "(MPa)"}));
  EXPECT_NEAR(l.plot.bottom - l.left_scale * 400.0, l.plot.top, 1e-6);
  EXPECT_NEAR(l.x_of(600.0), l.plot.right, 1e-6);

  // Without the permitted-pressure line the axis follows the peak alone.
  engine.view.show_max_pressure_line = false;
  EXPECT_EQ(texts_of(layout(kViewPressureTravel), TextRole::YLabel).back(), "400");
  engine.summary.peak_pressure_pa = 300e6;
  EXPECT_EQ(texts_of(layout(kViewPressureTravel), TextRole::YLabel).back(), "350");

  // Over time: ms from the first point shown; a table view prints nothing.
  EXPECT_EQ(texts_of(layout(kViewVelocityTime), TextRole::AxisTitle), (std::vector<std::string>{"Time (ms)", "Velocity"}));
  EXPECT_TRUE(layout(kViewShotTable).lines.empty());
}

TEST_F(PrintedDiagramTest, PlotStandsBelowTheDataPageWithRoomForTheLabels) {
  const double tw = place.device_per_twip;
  const double font = 8.0 * 20.0 * tw;
  const double h = 1.2 * font;
  const double margin = 0.5 * font * 7.0;  // " 352000"
  const PageRect& pg = place.page;
  struct Case {
    float fraction, offset;
    double left, right;
  };
  const Case cases[] = {
      {1.0f, 0.0f, pg.left * tw + margin, (pg.left + pg.width) * tw - margin},
      {0.5f, 0.0f, pg.left * tw + margin, (pg.left + 0.5 * pg.width) * tw - margin},
      {0.5f, 0.5f * pg.width, (pg.left + 0.5 * pg.width) * tw + margin, (pg.left + pg.width) * tw - margin},
  };
  for (const Case& c : cases) {
    place.width_fraction = c.fraction;
    place.diagram_offset_x = c.offset;
    const DiagramLayout l = layout(kViewPressureVelocityTravel);
    EXPECT_NEAR(l.plot.left, c.left, 1e-6) << c.fraction << " " << c.offset;
    EXPECT_NEAR(l.plot.right, c.right, 1e-6) << c.fraction << " " << c.offset;
    EXPECT_NEAR(l.plot.top, place.data_page_end_y * tw + 3.0 * h, 1e-6);
    EXPECT_NEAR(l.plot.bottom, (pg.top + pg.height) * tw - 3.0 * h, 1e-6);
  }
  EXPECT_EQ(printed_label_margin_text(352e6), " 352000");
  EXPECT_EQ(printed_label_margin_text(2500.0), " 2");  // 2.5 kPa: halves to even
  EXPECT_EQ(printed_label_margin_text(-3500.0), "-4");
}

TEST_F(PrintedDiagramTest, PenWidthsFollowThePrinterResolution) {
  struct Case {
    int dpi;
    double axis_px;
  };
  for (const Case c : {Case{200, 3.0}, Case{300, 3.0}, Case{600, 6.0}, Case{1200, 12.0}}) {
    place.printer_dpi_x = c.dpi;
    place.device_per_twip = c.dpi / 1440.0;
    EXPECT_EQ(diagram_axis_pen_width(c.dpi), static_cast<int>(c.axis_px));
    const DiagramLayout l = layout(kViewPressureTravel);
    for (LineRole role : {LineRole::Axis, LineRole::Tick})
      for (const PlacedLine* line : lines_of(l, role)) EXPECT_NEAR(line->width, c.axis_px, 1e-9) << c.dpi;
    for (LineRole role : {LineRole::Grid, LineRole::Limit, LineRole::Marker})
      for (const PlacedLine* line : lines_of(l, role)) EXPECT_NEAR(line->width, 1.0, 1e-9) << c.dpi;
    // The curve pen is three pixels per curve width whatever the resolution.
    ASSERT_EQ(l.curves.size(), 1u);
    EXPECT_NEAR(l.curves[0].width, 6.0, 1e-9) << c.dpi;
    EXPECT_EQ(lines_of(l, LineRole::Axis).size(), 3u);  // the x axis and both frame lines
  }
}

TEST_F(PrintedDiagramTest, PermittedPressureDrawsLimitsAndZonesOnlyWhenGiven) {
  DiagramLayout l = layout(kViewPressureTravel);
  EXPECT_EQ(lines_of(l, LineRole::Limit).size(), 3u);
  EXPECT_EQ(texts_of(l, TextRole::LimitLabel), (std::vector<std::string>{"Pmax", "Pmax -15% ", "Pmax -25% "}));
  ASSERT_EQ(l.zones.size(), 3u);
  EXPECT_EQ(l.zones[0].color, kDiagramRed);
  EXPECT_DOUBLE_EQ(l.zones[0].top, l.plot.top);
  EXPECT_NEAR(l.zones[0].bottom, l.y_of(AxisSide::Left, 380.0 * 1.002), 1e-6);

  engine.view.show_pressure_zones = false;
  EXPECT_TRUE(layout(kViewPressureTravel).zones.empty());
  EXPECT_EQ(lines_of(layout(kViewPressureTravel), LineRole::Limit).size(), 3u);
  engine.view.show_pressure_zones = true;

  // 0 or less means "not given": no zone, no line, no label, in any pressure view.
  for (double permitted : {0.0, -5.0}) {
    engine.load.max_permitted_pressure_mpa = permitted;
    for (int view : {kViewPressureTravel, kViewPressureVelocityTravel, kViewPressureTime, kViewPressureVelocityTime}) {
      l = layout(view);
      EXPECT_TRUE(l.zones.empty()) << permitted << " " << view;
      EXPECT_TRUE(lines_of(l, LineRole::Limit).empty()) << permitted << " " << view;
      EXPECT_TRUE(texts_of(l, TextRole::LimitLabel).empty()) << permitted << " " << view;
    }
  }
}

TEST_F(PrintedDiagramTest, LimitLabelsNeverCoverTheAxisLabels) {
  const DiagramLayout l = layout(kViewPressureTravel);
  std::vector<const PlacedText*> axis_labels, limit_labels;
  for (const PlacedText& t : l.texts) {
    if (t.role == TextRole::YLabel) axis_labels.push_back(&t);
    if (t.role == TextRole::LimitLabel) limit_labels.push_back(&t);
  }
  ASSERT_EQ(limit_labels.size(), 3u);
  for (const PlacedText* a : limit_labels)
    for (const PlacedText* b : axis_labels) EXPECT_TRUE(apart(*a, *b)) << a->text << " over " << b->text;
}

// Marker and limit labels at half the printer font read on paper only down to
// 6 points; a printer font smaller than that is the user's choice and is kept.
TEST_F(PrintedDiagramTest, SmallLabelsAreNeverPrintedBelowSixPoints) {
  struct Case {
    double font, labels;
  };
  for (const Case c : {Case{8.0, 6.0}, Case{12.0, 6.0}, Case{16.0, 8.0}, Case{5.0, 5.0}}) {
    place.font_points = c.font;
    const DiagramLayout l = layout(kViewPressureTravel);
    const double expected_px = c.labels * 20.0 * place.device_per_twip;
    std::size_t small = 0;
    for (const PlacedText& t : l.texts) {
      if (t.role != TextRole::MarkerLabel && t.role != TextRole::LimitLabel) continue;
      ++small;
      EXPECT_NEAR(t.font_px, expected_px, 1e-9) << c.font << " " << t.text;
    }
    EXPECT_EQ(small, 5u) << c.font;  // three limit lines, burn-out and z1
    // Every text of the diagram apart from every other.
    for (const PlacedText& a : l.texts)
      for (const PlacedText& b : l.texts)
        if (&a < &b) {
          EXPECT_TRUE(apart(a, b)) << c.font << ": " << a.text << " over " << b.text;
        }
  }
}

// Where the printer font is large for the room, the axes show every second
// (third ...) label from the first; the ticks all stay.
TEST_F(PrintedDiagramTest, TickLabelsThinOutWhereSpaceIsShort) {
  place.width_fraction = 0.5f;
  place.font_points = 16.0;
  engine.load.bullet_travel_mm = 480.0;  // ticks 50 mm apart
  place.data_page_end_y = 11000.0f;      // a low plot for the vertical axes
  const DiagramLayout l = layout(kViewPressureVelocityTravel);
  EXPECT_EQ(texts_of(l, TextRole::XLabel), (std::vector<std::string>{"0", "150", "300", "450"}));
  EXPECT_EQ(lines_of(l, LineRole::Tick).size(), 10u + 9u + 11u);  // 0 to 450 mm, 0 to 400 MPa, 0 to 1000 m/s
  const std::vector<std::string> pressure = texts_of(l, TextRole::YLabel);
  ASSERT_FALSE(pressure.empty());
  EXPECT_EQ(pressure.front(), "0");
  EXPECT_LT(pressure.size(), 9u + 11u);
  for (TextRole role : {TextRole::XLabel, TextRole::YLabel}) {
    const std::vector<const PlacedText*> labels = placed_of(l, role);
    for (std::size_t i = 0; i < labels.size(); ++i)
      for (std::size_t j = i + 1; j < labels.size(); ++j)
        EXPECT_TRUE(apart(*labels[i], *labels[j])) << labels[i]->text << " and " << labels[j]->text;
  }

  // With room enough every tick keeps its label.
  place.width_fraction = 1.0f;
  place.font_points = 8.0;
  place.data_page_end_y = 5000.0f;
  EXPECT_EQ(texts_of(layout(kViewPressureVelocityTravel), TextRole::XLabel).size(), 10u);
}

// The legend line of the screen diagram prints below the travel axis's title:
// the curve's pen as a sample beside the plot's left edge, then the text, in
// the printer font, smaller and then on more lines where the page is narrow.
TEST_F(PrintedDiagramTest, LegendPrintsOnceBelowTheDiagrams) {
  const double tw = place.device_per_twip;
  const DiagramLayout bare = layout(kViewPressureVelocityTravel);
  legend = ".308 Win - 168 gr. HPBT, 2.800 g, 49.0 gr. DH-R 388";
  struct Case {
    float fraction, offset;
    bool drawn;
  };
  for (const Case c : {Case{1.0f, 0.0f, true}, Case{0.5f, 0.0f, true}, Case{0.5f, 0.5f * place.page.width, false}}) {
    place.width_fraction = c.fraction;
    place.diagram_offset_x = c.offset;
    const DiagramLayout l = layout(kViewPressureVelocityTravel);
    // Both diagrams of a page keep one line of room for it.
    EXPECT_NEAR(l.plot.bottom, bare.plot.bottom - 1.2 * 8.0 * 20.0 * tw, 1e-6);
    const std::vector<const PlacedText*> rows = placed_of(l, TextRole::Legend);
    ASSERT_EQ(rows.size(), c.drawn ? 1u : 0u) << c.offset;
    if (!c.drawn) {
      EXPECT_TRUE(lines_of(l, LineRole::LegendSample).empty());
      continue;
    }
    EXPECT_EQ(rows[0]->text, legend);
    EXPECT_NEAR(rows[0]->font_px, 8.0 * 20.0 * tw, 1e-9);
    EXPECT_EQ(rows[0]->color, engine.view.left_axis_color);
    const PlacedText* title = placed_of(l, TextRole::AxisTitle)[0];
    EXPECT_GE(rows[0]->top, title->top + title->height);
    EXPECT_LE(rows[0]->top + rows[0]->height, (place.page.top + place.page.height) * tw);
    const std::vector<const PlacedLine*> sample = lines_of(l, LineRole::LegendSample);
    ASSERT_EQ(sample.size(), 1u);
    EXPECT_LT(sample[0]->x1, l.plot.left);
    EXPECT_GT(sample[0]->x2, l.plot.left);
    EXPECT_LT(sample[0]->x2, rows[0]->left);
    EXPECT_NEAR(sample[0]->width, l.curves[0].width, 1e-9);
  }

  // A narrow page: first smaller, down to 6 points, then on a second line.
  place.width_fraction = 1.0f;
  place.diagram_offset_x = 0.0f;
  place.page.width = 5000.0f;
  place.page.right = place.page.left + place.page.width;
  std::vector<const PlacedText*> rows;
  const DiagramLayout narrow = layout(kViewPressureTravel);
  rows = placed_of(narrow, TextRole::Legend);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_LT(rows[0]->font_px, 8.0 * 20.0 * tw);
  EXPECT_GE(rows[0]->font_px, 6.0 * 20.0 * tw - 1e-9);
  EXPECT_LE(rows[0]->left + rows[0]->width, (place.page.left + place.page.width) * tw);

  place.page.width = 3800.0f;
  place.page.right = place.page.left + place.page.width;
  const DiagramLayout wrapped = layout(kViewPressureTravel);
  rows = placed_of(wrapped, TextRole::Legend);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->text + " " + rows[1]->text, legend);
  for (const PlacedText* r : rows) {
    EXPECT_NEAR(r->font_px, 6.0 * 20.0 * tw, 1e-9);
    EXPECT_LE(r->left + r->width, (place.page.left + place.page.width) * tw) << r->text;
  }
  EXPECT_GE(rows[1]->top, rows[0]->top + rows[0]->height);
}

TEST_F(PrintedDiagramTest, MarksBurnOutAndZ1Only) {
  DiagramLayout l = layout(kViewPressureVelocityTravel);
  // Views 3 and 6 mark after each curve, at the same place.
  EXPECT_EQ(texts_of(l, TextRole::MarkerLabel), (std::vector<std::string>{"Burn-out", "z1"}));
  const std::vector<const PlacedLine*> marks = lines_of(l, LineRole::Marker);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_NEAR(marks[0]->x1, l.x_of(0.02 * 20 * 1000.0), 1e-6);
  EXPECT_EQ(marks[0]->style, LineStyle::DashDot);

  // Below 7 points only two letters fit.
  place.font_points = 6.0;
  EXPECT_EQ(texts_of(layout(kViewPressureTravel), TextRole::MarkerLabel), (std::vector<std::string>{"Bu", "z1"}));

  engine.course.burnout_index = -1;
  engine.course.grain_split_index = -1;
  EXPECT_TRUE(lines_of(layout(kViewPressureTime), LineRole::Marker).empty());
}

TEST_F(PrintedDiagramTest, TimeCurveStartsAtTheAxisOrigin) {
  // The first point on the time axis is point 2, also when the run names point 0.
  for (int first : {0, 2}) {
    engine.course.time_axis_first_index = first;
    const DiagramLayout l = layout(kViewPressureTime);
    ASSERT_EQ(l.curves.size(), 1u);
    EXPECT_EQ(l.curves[0].points.size(), 29u) << first;
    EXPECT_NEAR(l.curves[0].points.front().x, l.plot.left, 1e-6) << first;
    EXPECT_NEAR(l.curves[0].points.back().x, l.plot.right, 1e-6) << first;
  }
  // Over travel the curve starts at point 0.
  EXPECT_EQ(layout(kViewPressureTravel).curves[0].points.size(), 31u);
}

}  // namespace
}  // namespace dravenhol
