/*
 * Checks the text forms that saving gives values: numbers carry a leading blank when not negative
 * and have no leading zero, and INI texts are made so they cannot break their line. It also checks
 * the warning text for a failed save. Each test only calls free functions, so no files or shared
 * state are needed.
 */
#include <cmath>
#include "base/stored_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "base/format.h"
#include "base/text_file.h"
#include "recording_notifier.h"
#include "test_texts.h"

namespace dravenhol {
namespace {

TEST(StoredText, NumbersKeepTheStoredFifteenDigitForm) {
  struct Case {
    double value;
    const char* text;
  };
  for (const Case& c : {Case{0.308, " .308"}, Case{24.0, " 24"}, Case{-1.0, "-1"}, Case{0.0, " 0"},
                        Case{25000000.0, " 25000000"}, Case{0.0152203124984081, " .0152203124984081"}}) {
    EXPECT_EQ(stored_number_text(c.value), c.text);
  }
  // Values arithmetic produced are stored rounded to 15 digits.
  EXPECT_EQ(stored_number_text(0.1 + 0.2), " .3");
  EXPECT_EQ(stored_number_text(2.618 + 1.344 - 3.32), " .642");
  // A fixed seed keeps the 2000 values the same on every run. Dividing by 1 to 97 spreads their
  // sizes, so digits after the point get tested as well.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> spread(-1e6, 1e6);
  for (int i = 0; i < 2000; ++i) {
    const double v = spread(random) / (1 + i % 97);
    // A stored text read back must lie within 1e-14 of the value, relative to its size, which is
    // what 15 significant digits allow.
    EXPECT_NEAR(read_leading_number(stored_number_text(v)), v, 1e-14 * std::fabs(v)) << stored_number_text(v);
  }
  EXPECT_EQ(stored_single_text(0.507f), " .507");
  const float odd = 1.0f / 3.0f;
  EXPECT_EQ(stored_single_text(odd), " .3333333");
}

TEST(StoredText, TextsCannotBreakAnIniLine) {
  // A line break or a control byte each becomes one blank, so \r\n turns into two blanks; a tab is
  // kept.
  EXPECT_EQ(ini_safe_text("a\r\nb\x01" "c"), "a  b c");
  EXPECT_EQ(ini_safe_text("tab\there"), "tab\there");
  // A text with a quote at both ends gets each end doubled, so the reader can strip one pair and
  // give the text back. A quote on one side only is left alone.
  EXPECT_EQ(ini_safe_text("\"quoted\""), "\"\"quoted\"\"");
  EXPECT_EQ(ini_safe_text("'x'"), "''x''");
  EXPECT_EQ(ini_safe_text("\"only left"), "\"only left");
  // The reader drops the blanks around a value before it looks for quotes.
  EXPECT_EQ(ini_safe_text(" \"q\" "), "\"\"q\"\"");
  EXPECT_EQ(ini_safe_text("  both ends\t"), "both ends");
  EXPECT_EQ(ini_safe_text(std::string(600, 'z')), std::string(511, 'z'));
  EXPECT_EQ(ini_safe_text("bad \xFF byte"), "bad \xEF\xBF\xBD byte");
  EXPECT_EQ(stored_comment_text("one\r\ntwo\nthree\rfour", 255), "one\xC2\xACtwo\xC2\xACthree\xC2\xAC" "four");
}

// A save that could not be written says why: the system's own words where
// they are the reason, the protection where that is.
TEST(StoredText, AFailedSaveIsWarnedOfWithItsReason) {
  const test::TaggedTexts texts;
  const std::filesystem::path file = "/data/dravnfw.set";
  struct Case {
    FileProblem problem;
    std::string text;
  };
  // Each message starts with the file passed to the call, not the problem's own path: the
  // temporary-file case names the .tmp file, yet the text shows the .set file.
  const Case cases[] = {
      {make_problem(file, file_reason::write_protected), "/data/dravnfw.set\r\nError file is write protected"},
      {make_problem(file, file_reason::write_failed, "No space left on device"),
       "/data/dravnfw.set\r\n<msg191><msg914>: No space left on device"},
      {make_problem("/data/dravnfw.set.tmp", file_reason::temporary_not_made, "Permission denied"),
       "/data/dravnfw.set\r\n<msg191><msg913>: Permission denied"},
  };
  for (const Case& c : cases) {
    IniWriteResult result;
    result.status = IniWriteStatus::not_written;
    result.problem = c.problem;
    test::RecordingNotifier notifier;
    warn_ini_write_failure(texts, result, file, notifier);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, c.text);
    EXPECT_EQ(notifier.messages[0].title, file.string());
  }
}

}  // namespace
}  // namespace dravenhol
