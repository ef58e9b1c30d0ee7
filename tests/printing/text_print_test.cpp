// Text print on a recording canvas: where its lines break, the font that
// keeps the widest line on the page, and the page breaks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/text_print.h"
#include "recording_canvas.h"

namespace dravenhol {
namespace {

using test::RecordingCanvas;

// Page 10000 x 20000 twips: lines from x 500, y 1000; 9400 twips wide; a new
// page once a line has reached y 18800. At 10 points a character is 100 twips
// wide and a line 240 twips high.
class TextPrint : public ::testing::Test {
 protected:
  TextPrint() {
    canvas.width = 10000.0;
    canvas.height = 20000.0;
    font.name = "Courier New";
    font.size = 10.0;
  }
  std::vector<std::string> printed() const {
    std::vector<std::string> out;
    for (const auto& t : canvas.texts) out.push_back(t.text);
    return out;
  }
  RecordingCanvas canvas;
  PrinterFont font;
};

TEST_F(TextPrint, LinesEndAtCrLfLfOrCr) {
  const struct {
    const char* text;
    std::vector<std::string> lines;
    int last_row;  // row of the last printed text
  } cases[] = {
      {"one\r\ntwo\nthree\rfour", {"one", "two", "three", "four"}, 3},
      {"one\r\n\r\ntwo", {"one", "two"}, 2},  // the empty line keeps its row
      {"one\n\rtwo", {"one", "two"}, 2},
      {"last line without a break", {"last line without a break"}, 0},
      {"one\r\n", {"one"}, 0},
  };
  for (const auto& c : cases) {
    canvas.texts.clear();
    print_text_pages(canvas, c.text, font);
    EXPECT_EQ(printed(), c.lines) << c.text;
    ASSERT_FALSE(canvas.texts.empty());
    EXPECT_DOUBLE_EQ(canvas.texts.back().y, 1000.0 + 240.0 * c.last_row) << c.text;
    for (const auto& t : canvas.texts) EXPECT_DOUBLE_EQ(t.x, 500.0) << c.text;
    EXPECT_EQ(canvas.page, 0);
  }
  canvas.texts.clear();
  print_text_pages(canvas, "", font);
  EXPECT_TRUE(canvas.texts.empty());
}

TEST_F(TextPrint, TheWidestLineSetsTheFontSize) {
  font.size = 11.0;  // 110 twips a character: 85 fit in 9400
  font.bold = true;
  const std::string fits(85, 'x');
  print_text_pages(canvas, "short\r\n" + fits, font);
  for (const auto& t : canvas.texts) {
    EXPECT_DOUBLE_EQ(t.font.size, 11.0);
    EXPECT_EQ(t.font.name, "Courier New");
    EXPECT_TRUE(t.font.bold);
  }
  // Twice the width: the whole-number part of half the size.
  canvas.texts.clear();
  print_text_pages(canvas, "short\r\n" + std::string(171, 'x'), font);
  ASSERT_EQ(canvas.texts.size(), 2u);
  for (const auto& t : canvas.texts) EXPECT_DOUBLE_EQ(t.font.size, 5.0);
  EXPECT_DOUBLE_EQ(canvas.texts[1].y, 1000.0 + 24.0 * 5.0);  // rows at the reduced size
  // The canvas has its own font back.
  EXPECT_DOUBLE_EQ(canvas.font().size, 8.0);
  EXPECT_EQ(canvas.font().name, "Arial");
}

TEST_F(TextPrint, ANewPageStartsOnceALineReaches94PercentOfTheHeight) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "line " + std::to_string(i) + "\r\n";
  print_text_pages(canvas, text, font);
  ASSERT_EQ(canvas.texts.size(), 100u);
  // Rows at 1000 + 240 k stay below 18800 up to k = 74: 75 lines a page.
  EXPECT_EQ(canvas.texts[74].page, 0);
  EXPECT_DOUBLE_EQ(canvas.texts[74].y, 1000.0 + 240.0 * 74);
  EXPECT_EQ(canvas.texts[75].page, 1);
  EXPECT_DOUBLE_EQ(canvas.texts[75].y, 1000.0);
  EXPECT_DOUBLE_EQ(canvas.texts[75].x, 500.0);
  EXPECT_EQ(canvas.page, 1);  // no empty page after the last line
}

TEST_F(TextPrint, APrinterFaultEndsThePrintOut) {
  canvas.fail_at_call = 3;
  std::string text;
  for (int i = 0; i < 200; ++i) text += "row\n";
  print_text_pages(canvas, text, font);
  EXPECT_EQ(canvas.texts.size(), 2u);
  EXPECT_EQ(canvas.page, 0);
}

}  // namespace
}  // namespace dravenhol
