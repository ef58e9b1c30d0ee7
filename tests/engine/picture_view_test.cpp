/*
 * Tests the picture viewer's helpers: the zoom steps of mouse clicks, the cap that keeps a zoomed
 * picture's largest side within 30000 twips, the opening window size, the scroll-bar layout, the
 * check that only a bare name inside data/pictures may be opened, and the caption, failure text
 * and size limits. The file check runs against a folder tree that the PictureFile fixture builds
 * before each test and removes after it.
 */
#include "input/picture_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "test_texts.h"

namespace dravenhol::test {
namespace {

namespace fs = std::filesystem;

// From 100, nine right clicks end at 10, so each right click takes 10 off. The tenth stops at the
// floor of 1, and a left click from there adds 10 to give 11. Left clicks are capped at 500, and
// any other button leaves the zoom unchanged.
TEST(PictureZoom, MouseStepsStopAtOneAndFiveHundred) {
  float zoom = 100.0f;
  for (int i = 0; i < 9; ++i) zoom = picture_zoom_after_click(zoom, PictureClick::right);
  EXPECT_FLOAT_EQ(zoom, 10.0f);
  zoom = picture_zoom_after_click(zoom, PictureClick::right);
  EXPECT_FLOAT_EQ(zoom, 1.0f);  // not 0
  EXPECT_FLOAT_EQ(picture_zoom_after_click(zoom, PictureClick::left), 11.0f);
  EXPECT_FLOAT_EQ(picture_zoom_after_click(490.0f, PictureClick::left), 500.0f);
  EXPECT_FLOAT_EQ(picture_zoom_after_click(500.0f, PictureClick::left), 500.0f);
  EXPECT_FLOAT_EQ(picture_zoom_after_click(120.0f, PictureClick::other), 120.0f);
}

TEST(PictureZoom, LargestSideStaysWithinThirtyThousandTwips) {
  struct Case {
    float zoom;
    int width, height;
    float expected;
    bool lowered;
    int zoomed_width, zoomed_height;
  };
  // In the first case 310 % of 10000 is 31000, over the cap, so the zoom drops to 300 % and the
  // width to exactly 30000. In the third, 200 % of the height 20000 would be 40000, so 150 % is
  // used and the width becomes 9000.
  const Case cases[] = {
      {310.0f, 10000, 5000, 300.0f, true, 30000, 15000},
      {300.0f, 10000, 5000, 300.0f, false, 30000, 15000},  // the limit itself passes
      {200.0f, 6000, 20000, 150.0f, true, 9000, 30000},    // the height lowers it
      {100.0f, 1500, 1200, 100.0f, false, 1500, 1200},
  };
  for (const Case& c : cases) {
    const ZoomedPicture z = zoom_picture(c.zoom, c.width, c.height);
    EXPECT_FLOAT_EQ(z.zoom, c.expected) << c.zoom << " " << c.width;
    EXPECT_EQ(z.lowered, c.lowered) << c.zoom << " " << c.width;
    EXPECT_EQ(z.width, c.zoomed_width) << c.zoom << " " << c.width;
    EXPECT_EQ(z.height, c.zoomed_height) << c.zoom << " " << c.width;
  }
}

TEST(PictureWindow, OpensAtThePicturesSizeUpToNinetyPercentOfTheScreen) {
  const PictureWindowSize small = picture_window_size(6000, 4000, 19200, 14400);
  EXPECT_EQ(small.width, 6000);
  EXPECT_EQ(small.height, 4000);
  // 30000 is wider than 90 % of the 19200 screen, so the width stops at 17280. The height fits and
  // stays at 4000.
  const PictureWindowSize wide = picture_window_size(30000, 4000, 19200, 14400);
  EXPECT_EQ(wide.width, 17280);
  EXPECT_EQ(wide.height, 4000);
}

TEST(PictureWindow, ScrollBarsAppearWhereThePictureDoesNotFit) {
  PictureLayoutInput in;
  in.inner_width = 400;
  in.inner_height = 300;
  in.bar_height = 16;
  in.bar_width = 16;
  in.min_extent = 8;

  in.picture_width = 400;
  in.picture_height = 300;
  // A picture exactly the size of the window needs no bar.
  PictureLayout l = layout_picture_scroll_bars(in);
  EXPECT_FALSE(l.horizontal.shown);
  EXPECT_FALSE(l.vertical.shown);
  EXPECT_EQ(l.viewport_width, 400);
  EXPECT_EQ(l.viewport_height, 300);

  // Wider only: the horizontal bar takes its height off the viewport.
  in.picture_width = 1000;
  in.picture_height = 200;
  l = layout_picture_scroll_bars(in);
  EXPECT_TRUE(l.horizontal.shown);
  EXPECT_FALSE(l.vertical.shown);
  // The bar sits at 300 - 16 = 284, and its range is the hidden width, 1000 - 400 = 600.
  EXPECT_EQ(l.horizontal.top, 284);
  EXPECT_EQ(l.horizontal.length, 400);
  EXPECT_EQ(l.horizontal.range, 600);
  EXPECT_EQ(l.horizontal.small_change, 133);
  EXPECT_EQ(l.viewport_height, 284);

  // Taller, and just as wide as the window: the vertical bar makes the
  // horizontal one needed too.
  in.picture_width = 395;
  in.picture_height = 900;
  // 395 fits the width of 400 on its own, but the vertical bar leaves only 400 - 16 = 384, so a
  // horizontal bar with range 395 - 384 = 11 is needed too. The vertical bar then spans 300 - 16 =
  // 284 and scrolls 900 - 284 = 616.
  l = layout_picture_scroll_bars(in);
  EXPECT_TRUE(l.vertical.shown);
  EXPECT_TRUE(l.horizontal.shown);
  EXPECT_EQ(l.vertical.left, 384);
  EXPECT_EQ(l.vertical.length, 284);
  EXPECT_EQ(l.vertical.range, 616);
  EXPECT_EQ(l.horizontal.range, 11);

  // A window with hardly any room keeps the smallest viewport.
  in.inner_width = 10;
  in.inner_height = 10;
  // Taking a 16-wide bar off 10 would leave a negative size, so the viewport stays at min_extent,
  // 8.
  l = layout_picture_scroll_bars(in);
  EXPECT_EQ(l.viewport_width, 8);
  EXPECT_EQ(l.viewport_height, 8);
}

class PictureFile : public ::testing::Test {
 protected:
  // Each test gets its own folder, named after the test and cleared first. Inside data/pictures it
  // holds a real file, a folder whose name ends in .png, and a link to a file that lies outside
  // the picture folder.
  void SetUp() override {
    base = fs::temp_directory_path() /
           ("dravenhol-pict-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(base);
    fs::create_directories(base / "data" / "pictures" / "folder.png");
    std::ofstream(base / "data" / "pictures" / "case.png") << "x";
    std::ofstream(base / "outside.png") << "x";
    fs::create_symlink(base / "outside.png", base / "data" / "pictures" / "link.png");
  }
  void TearDown() override { fs::remove_all(base); }
  std::string folder() const { return base.string() + "/"; }
  std::string in_pictures(const std::string& name) const { return folder() + "data/pictures/" + name; }
  fs::path base;
};

TEST_F(PictureFile, OpensOnlyABareNameInsideThePictureFolder) {
  struct Case {
    std::string file;
    int error;  // 0: may be opened
    int reason;
  };
  // Only the existing plain file passes. A missing file and a folder each fail with their own pair
  // of numbers. Every way of reaching a file outside data/pictures fails with the same pair: a ..
  // path, a link, a full path elsewhere, or no name at all.
  const Case cases[] = {
      {in_pictures("case.png"), 0, 0},
      {in_pictures("missing.png"), 53, 900},
      {in_pictures("folder.png"), 75, 905},
      {in_pictures("../../outside.png"), 75, 975},
      {in_pictures("link.png"), 75, 975},
      {folder() + "outside.png", 75, 975},
      {"", 75, 975},
  };
  for (const Case& c : cases) {
    const std::optional<PictureFailure> failure = check_picture_file(folder(), c.file);
    EXPECT_EQ(failure ? failure->error_number : 0, c.error) << c.file;
    EXPECT_EQ(failure ? failure->reason : 0, c.reason) << c.file;
  }
}

TEST(PictureTexts, CaptionAndFailureNameTheFile) {
  TaggedTexts texts;
  // Only the part after the last slash appears, and the trailing space is dropped. The expected
  // strings show each message as its tag, so the layout of the message can be checked.
  EXPECT_EQ(picture_window_caption(texts, "/b/data/pictures/308win.png "), "<msg192>308win.png");
  EXPECT_EQ(picture_failure_message(texts, "/b/data/pictures/308win.png", {53, 900}),
            "<msg192>308win.png <msg190> <msg191>\n53, <msg900>");
  // 16000 x 4000 is allowed but 16001 wide is not. 10000 x 10000 fails on its pixel count even
  // though each side is under 16000.
  EXPECT_TRUE(picture_size_allowed(16000, 4000));
  EXPECT_FALSE(picture_size_allowed(16001, 10));
  EXPECT_FALSE(picture_size_allowed(10000, 10000));  // too many pixels
  EXPECT_FALSE(picture_size_allowed(0, 10));
}

}  // namespace
}  // namespace dravenhol::test
