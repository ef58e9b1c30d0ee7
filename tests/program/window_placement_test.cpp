/*
 * Tests how window geometry is restored from the settings file and converted between units. The
 * main window's form1 keys are checked against a screen work area and fall back to it when out of
 * range, while child windows take their keys as stored. Further tests cover twip and pixel
 * conversion, moving and centring a rectangle in an area, and the saved-layout factors and zoom
 * that startup_layout combines with the two check marks.
 */
#include "program/window_placement.h"

#include <gtest/gtest.h>

#include <limits>

#include "../base/temp_folder.h"
#include "base/ini.h"

namespace dravenhol {
namespace {

class WindowPlacement : public testing_support::TempFolderTest {
 protected:
  // Writes the given lines under a startup section into a settings file in the temporary folder
  // and returns a reader for it.
  IniReader settings(std::string_view startup_lines) {
    put(at("dravnfw.set"), "[startup]\r\n" + std::string(startup_lines));
    return IniReader(at("dravnfw.set"));
  }
};

// A 1280 x 800 desktop, in twips.
constexpr TwipsRect kScreen{0, 0, 19200, 12000};
// The fallback rectangle: the main window takes its height when nothing is stored, and child
// windows keep whatever parts of it their keys do not replace.
constexpr TwipsRect kDesign{600, 600, 9000, 7000};

TEST_F(WindowPlacement, MainWindowValuesOutsideTheScreenFallBackToTheScreen) {
  struct Case {
    const char* lines;
    TwipsRect expected;
  };
  // 17280 and 10800 are nine tenths of the screen's width and height; together with the full
  // screen size they are still kept, while one twip more in every key, or negative or zero values,
  // give the whole screen.
  const Case cases[] = {
      {"form1l=17280\r\nform1t=10800\r\nform1w=19200\r\nform1h=12000\r\n", {17280, 10800, 19200, 12000}},
      {"form1l=17281\r\nform1t=10801\r\nform1w=19201\r\nform1h=12001\r\n", {0, 0, 19200, 12000}},
      {"form1l=-1\r\nform1t=-15\r\nform1w=0\r\nform1h=-5\r\n", {0, 0, 19200, 12000}},
      // Written while maximised: a little outside the screen and larger than it.
      {"form1l=-60\r\nform1t=-60\r\nform1w=19320\r\nform1h=12120\r\n", {0, 0, 19200, 12000}},
      // Nothing stored: left and top 0, the full width, the design height.
      {"", {0, 0, 19200, 7000}},
      {"form1l=300\r\nform1t=450\r\nform1w=9000\r\nform1h=6000\r\n", {300, 450, 9000, 6000}},
      // Covering a smaller screen's work area when it was saved: this one's.
      {"form1l=0\r\nform1t=0\r\nform1w=14400\r\nform1h=9000\r\nform1max=-1\r\n", {0, 0, 19200, 12000}},
      {"form1l=0\r\nform1t=0\r\nform1w=14400\r\nform1h=9000\r\nform1max= 0\r\n", {0, 0, 14400, 9000}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(restore_main_window_placement(settings(c.lines), kScreen, kDesign), c.expected) << c.lines;
  }
}

TEST_F(WindowPlacement, MainWindowRulesHoldOnAWorkAreaAwayFromTheOrigin) {
  const TwipsRect area{0, 405, 19200, 11595};  // a top panel of 27 pixels
  // The work area starts 405 twips down, so a stored top of 0 is moved down to it, while 600 is
  // kept.
  EXPECT_EQ(restore_main_window_placement(settings("form1t=0\r\n"), area, kDesign).top, 405);
  EXPECT_EQ(restore_main_window_placement(settings("form1t=600\r\n"), area, kDesign).top, 600);
}

TEST_F(WindowPlacement, ChildWindowsTakeTheirKeysUncheckedAndKeepWhatIsMissing) {
  const IniReader file = settings("form3l=-4000\r\nform7l=100\r\nform7h=5000\r\nform5w=1\r\nform9t=77\r\n");
  // Child keys apply without checks, even a left of -4000; missing ones keep the design
  // rectangle's values.
  EXPECT_EQ(restore_child_window_position(file, ChildWindow::cartridge, kDesign), (TwipsRect{-4000, 600, 9000, 7000}));
  EXPECT_EQ(restore_child_window_position(file, ChildWindow::results, kDesign), (TwipsRect{100, 600, 9000, 5000}));
  // The stored size of the estimates window is not applied.
  EXPECT_EQ(restore_child_window_position(file, ChildWindow::estimates, kDesign), kDesign);
  EXPECT_EQ(restore_child_window_position(file, ChildWindow::burning, kDesign), (TwipsRect{600, 77, 9000, 7000}));
}

TEST(WindowGeometry, TwipsAreFifteenToAPixel) {
  // Twips are pixels times 15; to_pixels divides and drops the fraction, so 22 and 23 both give 1
  // and 12007 gives 800.
  EXPECT_EQ(to_twips(PixelRect{1, 2, 1280, 800}), (TwipsRect{15, 30, 19200, 12000}));
  EXPECT_EQ(to_pixels(TwipsRect{22, 23, 19200, 12007}), (PixelRect{1, 2, 1280, 800}));
  // A wild stored position saturates instead of overflowing the conversion.
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  EXPECT_EQ(to_pixels(TwipsRect{1e300, -1e300, 1e20, 0}), (PixelRect{kMax, kMin, kMax, 0}));
  // The work area goes to twips the same way: 27 pixels give 405 and 1053 give 15795.
  EXPECT_EQ(work_area_twips(PixelRect{0, 27, 1920, 1053}), (TwipsRect{0, 405, 28800, 15795}));
}

TEST(WindowGeometry, KeepInsideAreaMovesAndShrinks) {
  const TwipsRect area{0, 0, 1000, 800};
  EXPECT_EQ(keep_inside_area({100, 100, 200, 200}, area), (TwipsRect{100, 100, 200, 200}));
  // A left of -50 is moved to 0, and a top of 700 is moved to 600 so the 200-high rectangle ends
  // at 800; a rectangle wider than the area is cut to the area's width at its left; an empty area
  // leaves the rectangle as it is.
  EXPECT_EQ(keep_inside_area({-50, 700, 200, 200}, area), (TwipsRect{0, 600, 200, 200}));
  EXPECT_EQ(keep_inside_area({900, -10, 2000, 100}, area), (TwipsRect{0, 0, 1000, 100}));
  EXPECT_EQ(keep_inside_area({5, 5, 10, 10}, TwipsRect{}), (TwipsRect{5, 5, 10, 10}));
}

TEST(WindowGeometry, CentredInArea) {
  // Left is 100 + (1000 - 400) / 2 = 400 and top is 50 + (800 - 200) / 2 = 350; the rectangle's
  // own position is ignored.
  EXPECT_EQ(centred_in_area({5, 5, 400, 200}, {100, 50, 1000, 800}), (TwipsRect{400, 350, 400, 200}));
}

TEST(WindowGeometry, SavedLayoutSizesOfZeroAreNeverDividedBy) {
  // Nothing saved gives no factors; a zero saved side or a zero base gives 1 for that side instead
  // of dividing; 12000 over 8000 is 1.5 and 4000 over 8000 is 0.5.
  EXPECT_FALSE(saved_layout_factors(0, 0, 8000, 12000));
  const auto both = saved_layout_factors(12000, 18000, 8000, 12000);
  ASSERT_TRUE(both);
  EXPECT_DOUBLE_EQ(both->height, 1.5);
  EXPECT_DOUBLE_EQ(both->width, 1.5);
  const auto height_only = saved_layout_factors(4000, 0, 8000, 12000);
  ASSERT_TRUE(height_only);
  EXPECT_DOUBLE_EQ(height_only->height, 0.5);
  EXPECT_DOUBLE_EQ(height_only->width, 1.0);
  const auto no_base = saved_layout_factors(4000, 6000, 0, 0);
  ASSERT_TRUE(no_base);
  EXPECT_DOUBLE_EQ(no_base->height, 1.0);
  EXPECT_DOUBLE_EQ(no_base->width, 1.0);
}

// A saved size is never shown smaller than the contents' own layout.
TEST(WindowGeometry, ASavedLayoutIsShownAtAZoomOfAtLeastOne) {
  const struct {
    double saved_height, saved_width, base_height, base_width;
    LayoutFactors zoom;
  } cases[] = {
      {12000, 18000, 8000, 12000, {1.5, 1.5}},
      {7094.33431952663, 10508.9208984375, 8610, 12705, {1.0, 1.0}},  // smaller than its contents
      {12000, 6000, 8000, 12000, {1.5, 1.0}},
      {0, 0, 8000, 12000, {1.0, 1.0}},  // none saved
      {12000, 18000, 0, 0, {1.0, 1.0}},  // no base to scale from
  };
  for (const auto& c : cases) {
    // The zoom is the factor raised to at least 1, so 7094 over 8610 and 6000 over 12000 both come
    // out as 1.
    const LayoutFactors zoom = saved_layout_zoom(c.saved_height, c.saved_width, c.base_height, c.base_width);
    EXPECT_DOUBLE_EQ(zoom.height, c.zoom.height) << c.saved_height << " over " << c.base_height;
    EXPECT_DOUBLE_EQ(zoom.width, c.zoom.width) << c.saved_width << " over " << c.base_width;
  }
}

TEST(WindowGeometry, StartupLayoutFollowsTheTwoCheckMarks) {
  // The first check mark alone places the windows side by side; both together fit them to the main
  // window instead of scaling, still side by side; the second alone scales by the saved size, here
  // 16000 over 8000 = 2.
  const StartupLayout fit = startup_layout(true, true, 9000, 9000, 8000, 8000);
  EXPECT_TRUE(fit.fit_to_main_window);
  EXPECT_FALSE(fit.factors);
  // Fitted at their saved places, the windows could reach past the client area.
  EXPECT_TRUE(fit.side_by_side);

  const StartupLayout side = startup_layout(true, false, 0, 0, 8000, 8000);
  EXPECT_FALSE(side.fit_to_main_window);
  EXPECT_FALSE(side.factors);
  EXPECT_TRUE(side.side_by_side);  // placed side by side even without a saved size

  const StartupLayout scaled = startup_layout(false, true, 16000, 0, 8000, 8000);
  EXPECT_FALSE(scaled.fit_to_main_window);
  ASSERT_TRUE(scaled.factors);
  EXPECT_DOUBLE_EQ(scaled.factors->height, 2.0);
  EXPECT_FALSE(scaled.side_by_side);

  const StartupLayout nothing = startup_layout(false, false, 0, 0, 8000, 8000);
  EXPECT_FALSE(nothing.fit_to_main_window || nothing.factors || nothing.side_by_side);
}

}  // namespace
}  // namespace dravenhol
