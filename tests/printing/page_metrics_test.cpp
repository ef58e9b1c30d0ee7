// The page rectangle of the print-outs from the printer's measures and the
// margins, and the pen width of rules by resolution.
#include <gtest/gtest.h>

#include <limits>

#include "printing/page_metrics.h"
#include "printing/printer_canvas.h"

namespace dravenhol {
namespace {

// A4 (11906 x 16838 twips) at 600 dpi with a quarter-inch (360 twips)
// unprintable strip on every side.
DeviceMeasures a4_with_strips() {
  DeviceMeasures d;
  d.dpi_x = 600;
  d.offset_x = 360.0;
  d.offset_y = 360.0;
  d.printable_width = 11906.0 - 720.0;
  d.printable_height = 16838.0 - 720.0;
  d.paper_width = 11906.0;
  d.paper_height = 16838.0;
  return d;
}

constexpr double kCm = 566.9286;  // twips per cm of the margins

TEST(PageMetrics, A4WithDefaultMarginsMeasuresFromThePaperEdges) {
  const PageRect r = compute_page_metrics(a4_with_strips(), PageMargins{});
  // Each margin counts from the paper's edge, the strip is taken off.
  EXPECT_NEAR(r.left, 2.0 * kCm - 360.0, 0.01);
  EXPECT_NEAR(r.top, 1.5 * kCm - 360.0, 0.01);
  EXPECT_NEAR(r.right, 11906.0 - 360.0 - 1.5 * kCm, 0.01);
  EXPECT_NEAR(r.bottom, 16838.0 - 360.0 - 1.5 * kCm, 0.01);
  EXPECT_NEAR(r.width, 11906.0 - 3.5 * kCm, 0.01);
  EXPECT_NEAR(r.height, 16838.0 - 3.0 * kCm, 0.01);
}

TEST(PageMetrics, MarginsInsideTheUnprintableStripsAreClamped) {
  const float m1 = 0.1f * 566.9286f;
  const float m2 = 0.45f * 566.9286f;
  struct Case {
    const char* name;
    PageMargins margins;
    double left, top, right, bottom;  // < 0: as the margin gives it
  };
  const DeviceMeasures d = a4_with_strips();
  const double w = d.printable_width;
  const double h = d.printable_height;
  const Case cases[] = {
      // 0.2 cm against a strip of 360 twips (0.635 cm).
      {"narrow left and top", {0.2f, 0.2f, 1.5f, 1.5f}, m1, m1, -1, -1},
      {"narrow right", {2.0f, 1.5f, 0.2f, 1.5f}, -1, -1, w - m1, -1},
      {"narrow bottom", {2.0f, 1.5f, 1.5f, 0.2f}, -1, -1, -1, h - m2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PageRect r = compute_page_metrics(d, c.margins);
    if (c.left >= 0) {
      EXPECT_FLOAT_EQ(r.left, static_cast<float>(c.left));
    }
    if (c.top >= 0) {
      EXPECT_FLOAT_EQ(r.top, static_cast<float>(c.top));
    }
    if (c.right >= 0) {
      EXPECT_FLOAT_EQ(r.right, static_cast<float>(c.right));
    }
    if (c.bottom >= 0) {
      EXPECT_FLOAT_EQ(r.bottom, static_cast<float>(c.bottom));
    }
    EXPECT_GT(r.left, 0.0f);
    EXPECT_GT(r.top, 0.0f);
  }
}

TEST(PageMetrics, MarginsWiderThanThePaperLeaveATenthOfATwip) {
  const PageRect r = compute_page_metrics(a4_with_strips(), PageMargins{15.0f, 20.0f, 15.0f, 20.0f});
  EXPECT_FLOAT_EQ(r.width, 0.1f);
  EXPECT_FLOAT_EQ(r.height, 0.1f);
}

TEST(PageMetrics, ADeviceThatReportsNothingStillGivesARectangle) {
  DeviceMeasures unknown;
  unknown.printable_width = std::numeric_limits<double>::quiet_NaN();
  const PageRect r = compute_page_metrics(unknown, PageMargins{});
  EXPECT_FLOAT_EQ(r.width, 0.1f);
  EXPECT_FLOAT_EQ(r.height, 0.1f);
  EXPECT_GT(r.left, 0.0f);
}

TEST(PrintPenWidth, FollowsTheResolution) {
  const std::pair<int, int> cases[] = {{0, 1}, {96, 1}, {299, 1}, {300, 1}, {598, 2}, {600, 2}, {1200, 4}};
  for (const auto& [dpi, width] : cases) EXPECT_EQ(print_pen_width(dpi), width) << dpi;
}

}  // namespace
}  // namespace dravenhol
