/*
 * Tests the number helpers. format_number writes a value under a mask of '0', '#' and '.'.
 * plain_number_text writes the stored text form, and read_leading_number reads such text back.
 * round_half_even, stored_whole_number and fits_single round, clamp or check a double. Each case
 * pins an exact string or number, so any change in rounding, digit placement or sign handling
 * shows up as a failed comparison.
 */
#include "base/format.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <limits>
#include <utility>

#include <gtest/gtest.h>

namespace dravenhol {
namespace {

// A single parameterized case: the value, the mask, and the exact text expected from
// format_number.
struct MaskCase {
  double value;
  const char* mask;
  const char* expected;
};

class FormatNumberCases : public ::testing::TestWithParam<MaskCase> {};

TEST_P(FormatNumberCases, WritesValueUnderMask) {
  const MaskCase& c = GetParam();
  EXPECT_EQ(format_number(c.value, c.mask), c.expected) << c.value << " under " << c.mask;
}

// The double nearest 2.675 lies just below the tie, so "2.68" shows that rounding follows the
// decimal digits as typed. In 99.995 under "0.0", the carry adds a digit and gives "100.0".
// -0.0001 rounds to zero and loses its minus sign.
INSTANTIATE_TEST_SUITE_P(
    Masks, FormatNumberCases,
    ::testing::Values(
        // No digit before the point unless a "0" asks for one.
        MaskCase{0.308, "#.000", ".308"}, MaskCase{0.308, "0.000", "0.308"},
        // Leading zeros and ties rounded away from zero.
        MaskCase{5.25, "000.0", "005.3"}, MaskCase{1.25, "0.0", "1.3"}, MaskCase{-1.25, "0.0", "-1.3"},
        // "#" after the point drops trailing zeros only.
        MaskCase{1.5, "0.0##", "1.5"}, MaskCase{2.0, "0.0##", "2.0"}, MaskCase{3.0, "0.0#", "3.0"},
        MaskCase{100.0 * 15.432358353, "0.0#", "1543.24"},
        // A mask with ".#" loses its point for a whole written number.
        MaskCase{3.0, "#.##", "3"}, MaskCase{2.5, "#.##", "2.5"}, MaskCase{0.0, "#.##", "0"},
        MaskCase{0.999, "#.##", "1"}, MaskCase{-4.0, "#.##", "-4"}, MaskCase{7.04, "0.#", "7"},
        // Decimal ties as typed, not as their binary neighbours.
        MaskCase{2.675, "0.00", "2.68"}, MaskCase{1.005, "0.00", "1.01"},
        MaskCase{0.0004, "#.000", ".000"}, MaskCase{549.63, "##0.0#", "549.63"}, MaskCase{22.4, "##0.0##", "22.4"},
        MaskCase{99.995, "0.0", "100.0"}, MaskCase{-0.0001, "0.0", "0.0"}, MaskCase{123456.0, "0", "123456"},
        MaskCase{9.9999, "0", "10"}, MaskCase{0.5, "0", "1"}));

TEST(FormatNumber, NonFiniteGivesEmptyText) {
  // Infinity and NaN give empty text rather than any digits.
  EXPECT_EQ(format_number(1.0 / 0.0, "0.0"), "");
  EXPECT_EQ(format_number(std::nan(""), "0"), "");
}

TEST(FormatNumber, BlankZeroOnlyForExactZero) {
  // Only an exact 0.0 is blanked. 0.0004 rounds to zero under "#.000" but still writes ".000".
  EXPECT_EQ(format_number_blank_zero(0.0, "0.000"), "");
  EXPECT_EQ(format_number_blank_zero(0.0004, "#.000"), ".000");
}

TEST(FormatNumber, IgnoresCommaLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // The locale name is copied into a string, because the next setlocale call may overwrite the
  // text the returned pointer refers to.
  const std::string saved = old ? old : "C";
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale on this machine";
  // Under a comma-decimal locale, the C library would write "1234,50". The helpers must still
  // write and read a point.
  EXPECT_EQ(format_number(1234.5, "0.00"), "1234.50");
  EXPECT_EQ(plain_number_text(0.5), " .5");
  EXPECT_DOUBLE_EQ(read_leading_number("2.5"), 2.5);
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(PlainNumberText, StoredForm) {
  // The stored form puts a blank where a minus would go and drops the zero before the point. It
  // writes at most 15 significant digits and switches to E notation with a signed two-digit
  // exponent for very small or large magnitudes.
  EXPECT_EQ(plain_number_text(0.5), " .5");
  EXPECT_EQ(plain_number_text(-0.5), "-.5");
  EXPECT_EQ(plain_number_text(0.0), " 0");
  EXPECT_EQ(plain_number_text(-1.0), "-1");
  EXPECT_EQ(plain_number_text(430.0), " 430");
  EXPECT_EQ(plain_number_text(2.1342), " 2.1342");
  EXPECT_EQ(plain_number_text(0.0152203124984081), " .0152203124984081");
  EXPECT_EQ(plain_number_text(25000000.0), " 25000000");
  EXPECT_EQ(plain_number_text(1.0 / 3.0), " .333333333333333");
  // The second argument limits the significant digits. 0.507f widened to double is not exactly
  // .507, but at 7 digits it rounds back to ".507".
  EXPECT_EQ(plain_number_text(static_cast<double>(0.507f), 7), " .507");
  EXPECT_EQ(plain_number_text(1.25e-7), " 1.25E-07");
  EXPECT_EQ(plain_number_text(3e20), " 3E+20");
}

// The 15 digits are the value rounded half to even, as printf rounds them,
// across the range and at its edges, exact ties included.
TEST(PlainNumberText, FifteenDigitsRoundedLikePrintf) {
  // These values cover the edge of E notation near 1e-7 and exact ties at the 15th digit with both
  // even and odd neighbours. They also cover integers past 2^53, values whose rounding carries
  // into an extra digit, and the region around 1e22.
  const double values[] = {1e-7,
                           9.99999999999999e-8,
                           1.0000000000000002e-7,
                           0.1,
                           2.675,
                           123456789012345.5,  // exact ties at the 15th digit
                           123456789012344.5,
                           1234567890123455.0,
                           1234567890123445.0,
                           9007199254740993.0,
                           999999999999999.5,
                           99999999999999.95,
                           6.02214076e21,
                           9.999999999999999e21,
                           1e22,
                           std::ldexp(1.0, 70) + std::ldexp(1.0, 18),
                           std::ldexp(0.7, -20),
                           355.0 / 113.0};
  for (const double value : values) {
    char expected[64];
    // "%.14e" gives 15 significant digits (one before the point and 14 after), rounded as the C
    // library rounds.
    std::snprintf(expected, sizeof expected, "%.14e", value);
    // The two texts are compared as parsed doubles. Their layouts may differ (blank, missing zero,
    // E form), but their digits must agree.
    EXPECT_EQ(std::strtod(plain_number_text(value).c_str(), nullptr), std::strtod(expected, nullptr))
        << expected << " written " << plain_number_text(value);
  }
}

TEST(ReadLeadingNumber, ReadsLikeStoredNumbers) {
  // The reader skips leading blanks and stops where the number ends. Blanks between digits are
  // skipped ("1 234" is 1234), a trailing "e" without digits is ignored, and text with no number
  // gives 0.
  EXPECT_DOUBLE_EQ(read_leading_number("  12.5mm"), 12.5);
  EXPECT_DOUBLE_EQ(read_leading_number("1 234"), 1234.0);
  EXPECT_DOUBLE_EQ(read_leading_number("-.5"), -0.5);
  EXPECT_DOUBLE_EQ(read_leading_number("+3"), 3.0);
  EXPECT_DOUBLE_EQ(read_leading_number("1.5E3x"), 1500.0);
  EXPECT_DOUBLE_EQ(read_leading_number("2e"), 2.0);
  EXPECT_DOUBLE_EQ(read_leading_number("1.2.3"), 1.2);
  EXPECT_DOUBLE_EQ(read_leading_number("abc"), 0.0);
  EXPECT_DOUBLE_EQ(read_leading_number(""), 0.0);
  EXPECT_DOUBLE_EQ(read_leading_number(" ?????"), 0.0);
}

TEST(RoundHalfEven, HalvesGoToEven) {
  EXPECT_EQ(round_half_even(2.5), 2);
  EXPECT_EQ(round_half_even(3.5), 4);
  EXPECT_EQ(round_half_even(-2.5), -2);
  EXPECT_EQ(round_half_even(2.4), 2);
}

TEST(RoundHalfEven, SaturatesAtTheIntRangeInsteadOfOverflowing) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  // Values outside the int range clamp to its ends instead of overflowing, and NaN gives 0.
  // 2147483646.5 is a tie, so it goes to the even 2147483646.
  const std::pair<double, int> cases[] = {
      {1e300, kMax},          {-1e300, kMin},         {HUGE_VAL, kMax},       {-HUGE_VAL, kMin},
      {2147483647.4, kMax},   {2147483647.6, kMax},   {-2147483648.4, kMin},  {-2147483649.0, kMin},
      {2147483646.5, 2147483646}, {std::nan(""), 0},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(round_half_even(value), expected) << value;
}

TEST(StoredWholeNumber, HoldsToSixteenBits) {
  // Rounding is half to even, as in round_half_even, so 2.5 gives 2 and -32768.5 gives -32768. The
  // result then clamps to -32768..32767.
  const std::pair<double, int> cases[] = {{32767.4, 32767}, {32767.6, 32767}, {1e300, 32767},  {-32768.5, -32768},
                                          {-1e300, -32768}, {2.5, 2},         {std::nan(""), 0}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(stored_whole_number(value), expected) << value;
}

TEST(FitsSingle, OnlyFiniteNumbersWithinTheRangeOfFloat) {
  const double max = std::numeric_limits<float>::max();
  // Every finite value of magnitude up to the float maximum fits. 1e-300 counts even though as a
  // float it becomes zero.
  for (double v : {0.0, -0.0, 1e-300, 0.507, -3.4e38, max, -max}) EXPECT_TRUE(fits_single(v)) << v;
  for (double v : {3.5e38, -3.5e38, 1e300, HUGE_VAL, -HUGE_VAL, std::nan("")}) EXPECT_FALSE(fits_single(v)) << v;
}

}  // namespace
}  // namespace dravenhol
