#include <cmath>
#include "components/stored_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "ui/format.h"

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
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> spread(-1e6, 1e6);
  for (int i = 0; i < 2000; ++i) {
    const double v = spread(random) / (1 + i % 97);
    EXPECT_NEAR(read_leading_number(stored_number_text(v)), v, 1e-14 * std::fabs(v)) << stored_number_text(v);
  }
  EXPECT_EQ(stored_single_text(0.507f), " .507");
  const float odd = 1.0f / 3.0f;
  EXPECT_EQ(stored_single_text(odd), " .3333333");
}

TEST(StoredText, TextsCannotBreakAnIniLine) {
  EXPECT_EQ(ini_safe_text("a\r\nb\x01" "c"), "a  b c");
  EXPECT_EQ(ini_safe_text("tab\there"), "tab\there");
  EXPECT_EQ(ini_safe_text("\"quoted\""), "\"\"quoted\"\"");
  EXPECT_EQ(ini_safe_text("'x'"), "''x''");
  EXPECT_EQ(ini_safe_text("\"only left"), "\"only left");
  EXPECT_EQ(ini_safe_text(std::string(600, 'z')), std::string(511, 'z'));
  EXPECT_EQ(ini_safe_text("bad \xFF byte"), "bad \xEF\xBF\xBD byte");
  EXPECT_EQ(stored_comment_text("one\r\ntwo\nthree\rfour", 255), "one\xC2\xACtwo\xC2\xACthree\xC2\xAC" "four");
}

}  // namespace
}  // namespace dravenhol
