#include "program/child_layout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dravenhol {
namespace {

// The windows as the program builds them in English at its default font:
// cartridge, charge and estimates with their frames of 8 x 28 pixels, and the
// results window around the least diagram with its frame and menu bar.
constexpr FixedWindowSizes kNatural{{701, 352}, {342, 402}, {656, 295}};
constexpr PixelSize kFrame{8, 28};
constexpr PixelSize kLeastResults{408, 299};

bool inside(const PixelRect& r, PixelSize area) {
  return r.left >= 0 && r.top >= 0 && r.width >= 0 && r.height >= 0 && r.left + r.width <= area.width &&
         r.top + r.height <= area.height;
}

bool overlap(const PixelRect& a, const PixelRect& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

void expect_whole_and_apart(const ChildPlacement& p, PixelSize area) {
  const PixelRect* all[] = {&p.cartridge, &p.charge, &p.estimates, &p.results};
  for (const PixelRect* r : all) {
    EXPECT_TRUE(inside(*r, area)) << r->left << "," << r->top << " " << r->width << "x" << r->height;
    for (const PixelRect* other : all) {
      if (other == r) continue;
      EXPECT_FALSE(overlap(*r, *other)) << r->left << "," << r->top << " meets " << other->left << "," << other->top;
    }
  }
}

// On a large screen the windows keep the arrangement of the design, and the
// results window takes all the room the others leave.
TEST(ChildLayout, ALargeAreaKeepsTheDesignAndGivesTheResultsWindowTheRoom) {
  const PixelSize area{1920, 930};
  const ChildPlacement p = side_by_side_placement(area, kNatural, kLeastResults);
  EXPECT_EQ(p.place, ResultsPlace::below);
  EXPECT_EQ(p.cartridge, (PixelRect{0, 0, 701, 352}));
  EXPECT_EQ(p.charge, (PixelRect{701, 0, 342, 402}));
  EXPECT_EQ(p.estimates, (PixelRect{1264, 402, 656, 295}));
  EXPECT_EQ(p.results, (PixelRect{0, 402, 1264, 528}));
  expect_whole_and_apart(p, area);

  // Fitted to the area, the estimates end where the charge window ends, as designed.
  const FixedWindowSizes fitted{{1000, 400}, {500, 450}, {700, 300}};
  const ChildPlacement f = side_by_side_placement({1500, 750}, fitted, kLeastResults);
  EXPECT_EQ(f.estimates, (PixelRect{800, 450, 700, 300}));
  EXPECT_EQ(f.results, (PixelRect{0, 450, 800, 300}));
}

// Where the row below cannot hold the diagram, the results window stands in
// the column right of the input windows, the estimates under the cartridge
// window, or under both input windows when wider than the cartridge window.
TEST(ChildLayout, WhereTheRowBelowIsTooLowTheResultsWindowTakesTheColumnBeside) {
  const PixelSize area{1500, 660};
  EXPECT_FALSE(arrangement_fits(ResultsPlace::below, area, kNatural, kLeastResults));
  const ChildPlacement p = side_by_side_placement(area, kNatural, kLeastResults);
  EXPECT_EQ(p.place, ResultsPlace::beside);
  EXPECT_EQ(p.estimates, (PixelRect{0, 352, 656, 295}));
  EXPECT_EQ(p.results, (PixelRect{1043, 0, 457, 660}));
  expect_whole_and_apart(p, area);

  FixedWindowSizes wide_estimates = kNatural;
  wide_estimates.estimates = {760, 250};
  const ChildPlacement w = side_by_side_placement(area, wide_estimates, kLeastResults);
  EXPECT_EQ(w.place, ResultsPlace::beside);
  EXPECT_EQ(w.estimates, (PixelRect{0, 402, 760, 250}));
  expect_whole_and_apart(w, area);
}

// A laptop screen holds neither arrangement at the design's font: the
// contents are scaled down just so far that one fits, the diagram whole.
TEST(ChildLayout, ASmallAreaScalesTheContentsJustSoFarThatAnArrangementFits) {
  const PixelSize area{1276, 590};
  EXPECT_FALSE(fitting_arrangement(area, kNatural, kLeastResults).has_value());
  const double scale = content_scale_to_fit(area, kNatural, kFrame, kLeastResults, 1.0);
  EXPECT_GT(scale, 0.8);
  EXPECT_LT(scale, 0.9);
  const auto at = [&](double s) {
    const auto one = [&](PixelSize size) {
      return PixelSize{kFrame.width + static_cast<int>(std::ceil((size.width - kFrame.width) * s)),
                       kFrame.height + static_cast<int>(std::ceil((size.height - kFrame.height) * s))};
    };
    return FixedWindowSizes{one(kNatural.cartridge), one(kNatural.charge), one(kNatural.estimates)};
  };
  ASSERT_TRUE(fitting_arrangement(area, at(scale), kLeastResults).has_value());
  EXPECT_FALSE(fitting_arrangement(area, at(scale + 0.005), kLeastResults).has_value());
  const ChildPlacement p = side_by_side_placement(area, at(scale), kLeastResults);
  expect_whole_and_apart(p, area);
  EXPECT_GE(p.results.width, kLeastResults.width);
  EXPECT_GE(p.results.height, kLeastResults.height);

  // Contents that fit are not scaled, and the scale goes no higher than asked.
  EXPECT_EQ(content_scale_to_fit({1920, 930}, kNatural, kFrame, kLeastResults, 1.0), 1.0);
  EXPECT_EQ(content_scale_to_fit({1920, 930}, kNatural, kFrame, kLeastResults, 1.25), 1.25);
  // Nothing makes room for a results window larger than the area.
  EXPECT_EQ(content_scale_to_fit({300, 200}, kNatural, kFrame, kLeastResults, 1.0), 0.0);
}

// When nothing fits, every window still lies inside the area, and the
// diagram keeps its least size at the right edge, over the input windows.
TEST(ChildLayout, WhenNothingFitsEveryWindowStaysInsideTheArea) {
  for (const PixelSize area : {PixelSize{1276, 700}, PixelSize{800, 600}, PixelSize{300, 200}, PixelSize{0, 0}}) {
    const ChildPlacement p = side_by_side_placement(area, kNatural, kLeastResults);
    for (const PixelRect& r : {p.cartridge, p.charge, p.estimates, p.results}) {
      EXPECT_TRUE(inside(r, area)) << area.width << "x" << area.height << ": " << r.left << "," << r.top << " "
                                   << r.width << "x" << r.height;
    }
  }
  const ChildPlacement narrow = side_by_side_placement({1276, 700}, kNatural, kLeastResults);
  EXPECT_TRUE(narrow.covers_inputs);
  EXPECT_EQ(narrow.results, (PixelRect{868, 0, 408, 700}));
  EXPECT_EQ(narrow.estimates, (PixelRect{0, 352, 656, 295}));
  EXPECT_FALSE(side_by_side_placement({1920, 930}, kNatural, kLeastResults).covers_inputs);
  EXPECT_EQ(inside_area({-50, 700, 900, 100}, {800, 600}), (PixelRect{0, 500, 800, 100}));
}

// A zoomed layout stretches the fixed windows as far as the area allows, but
// never into the room the results window needs.
TEST(ChildLayout, StretchingFillsTheAreaButLeavesTheResultsWindowItsRoom) {
  const LayoutFactors fill = stretch_limits({1920, 930}, kNatural, kLeastResults);
  EXPECT_NEAR(fill.width, 1920.0 / 1043.0, 1e-9);
  EXPECT_NEAR(fill.height, 930.0 / 697.0, 1e-9);
  // A results window made larger by the user keeps its room.
  const LayoutFactors kept = stretch_limits({1920, 930}, kNatural, {1000, 500});
  EXPECT_NEAR(kept.width, 920.0 / 656.0, 1e-9);
  EXPECT_NEAR(kept.height, 430.0 / 402.0, 1e-9);
  // No stretching where the design's arrangement does not fit, nor from windows without a size.
  EXPECT_EQ(stretch_limits({1276, 590}, kNatural, kLeastResults).width, 1.0);
  EXPECT_EQ(stretch_limits({1276, 590}, kNatural, kLeastResults).height, 1.0);
  EXPECT_EQ(stretch_limits({1920, 930}, FixedWindowSizes{}, kLeastResults).width, 1.0);
}

}  // namespace
}  // namespace dravenhol
