/*
 * Tests the small text utilities: trimming a chosen set of blanks, ASCII and Unicode case
 * conversion, case-insensitive ordering, splitting lines while reporting each line's break,
 * repeated replacement, and cutting long text into pieces with a prefix and suffix. Every test
 * works on in-memory strings only.
 */
#include "base/text_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace dravenhol {
namespace {

// kBlank leaves tabs in place, while kWhiteSpace also strips tab, CR and LF. Text made only of
// blanks trims to "".
TEST(TextHelpers, TrimsOnlyTheGivenBlanks) {
  struct Case {
    std::string_view text, blanks, both, left, right;
  };
  const Case cases[] = {
      {"  a b  ", kBlank, "a b", "a b  ", "  a b"},
      {"\t a \t", kBlank, "\t a \t", "\t a \t", "\t a \t"},  // a tab is text in the stored formats
      {"\t a \r\n", kWhiteSpace, "a", "a \r\n", "\t a"},
      {"   ", kBlank, "", "", ""},
      {"", kBlank, "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(trim_view(c.text, c.blanks), c.both) << '"' << c.text << '"';
    EXPECT_EQ(ltrim_view(c.text, c.blanks), c.left) << '"' << c.text << '"';
    EXPECT_EQ(rtrim_view(c.text, c.blanks), c.right) << '"' << c.text << '"';
  }
  EXPECT_EQ(trim_blanks("  Name  "), "Name");
}

// lower_ascii and upper_ascii change only ASCII letters. upper_case_text and lower_case_text also
// convert Latin, Cyrillic and Greek letters, including final sigma to capital sigma.
TEST(TextHelpers, LetterCaseCoversTheScriptsOfTheFiles) {
  EXPECT_EQ(lower_ascii("AbC\xC3\x89"), "abc\xC3\x89");  // bytes above ASCII stay
  EXPECT_EQ(upper_ascii("aBc\xC3\xA9"), "ABC\xC3\xA9");
  // é, д, а, ÿ (whose capital lies outside Latin-1), Greek final sigma
  EXPECT_EQ(upper_case_text("caf\xC3\xA9 \xD0\xB4\xD0\xB0 \xC3\xBF"), "CAF\xC3\x89 \xD0\x94\xD0\x90 \xC5\xB8");
  EXPECT_EQ(upper_case_text("\xCF\x82"), "\xCE\xA3");
  EXPECT_EQ(lower_case_text("FRAN\xC3\x87" "AIS \xD0\x81 \xC5\xB8"), "fran\xC3\xA7" "ais \xD1\x91 \xC3\xBF");
  // Folding either way makes the same pairs equal.
  EXPECT_EQ(lower_case_text(upper_case_text("\xC5\xA1koda \xC3\xB8")), lower_case_text("\xC5\xA0KODA \xC3\x98"));
}

// Only ASCII letters are folded, so strings differing only in case are neither less than the
// other. A prefix sorts first, and bytes above 0x7F sort after the letters by value.
TEST(TextHelpers, SortedListOrderIgnoresAsciiCaseOnly) {
  EXPECT_TRUE(less_ignoring_case("apple", "Banana"));
  EXPECT_FALSE(less_ignoring_case("APPLE", "apple"));
  EXPECT_FALSE(less_ignoring_case("apple", "APPLE"));
  EXPECT_TRUE(less_ignoring_case("ab", "abc"));
  EXPECT_TRUE(less_ignoring_case("z", "\xC3\xA9"));  // non-ASCII by its byte code, after the letters
}

TEST(TextHelpers, NonAsciiIsAnyByteFromHex80) {
  EXPECT_FALSE(has_non_ascii("plain \x7F text"));
  EXPECT_TRUE(has_non_ascii("caf\xC3\xA9"));
  EXPECT_TRUE(has_non_ascii("\x80"));
  EXPECT_FALSE(has_non_ascii(""));
}

// "\r\r\n" gives a line ended by a lone CR and then an empty line ended by CRLF. A final line
// without a break comes with an empty end, and empty input produces no call.
TEST(TextHelpers, LinesEndAtCrLfLfOrALoneCrAndKeepTheirBreak) {
  std::vector<std::pair<std::string, std::string>> lines;
  for_each_line("a\r\nb\nc\rd\r\r\ne", [&](std::string_view line, std::string_view end) {
    lines.emplace_back(line, end);
  });
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"a", "\r\n"}, {"b", "\n"}, {"c", "\r"}, {"d", "\r"}, {"", "\r\n"}, {"e", ""}};
  EXPECT_EQ(lines, expected);
  int calls = 0;
  for_each_line("", [&](std::string_view, std::string_view) { ++calls; });
  EXPECT_EQ(calls, 0);
}

// Each search restarts from the beginning, so "aaab" becomes "aab", then "ab", then "b". An empty
// search text, or a replacement containing the search text, returns the input unchanged, since
// restarting would never end.
TEST(TextHelpers, ReplaceAllReplacesEveryOccurrenceAgainFromTheStart) {
  EXPECT_EQ(replace_all("1,5 and 2,5", ",", "."), "1.5 and 2.5");
  EXPECT_EQ(replace_all("a;b;", ";", ""), "ab");
  EXPECT_EQ(replace_all("aaab", "ab", "b"), "b");  // occurrences formed by a replacement go too
  EXPECT_EQ(replace_all("x\r\ny", "\r\n", "\xC2\xAC"), "x\xC2\xACy");
  EXPECT_EQ(replace_all("abc", "", "x"), "abc");
  EXPECT_EQ(replace_all("a,b", ",", ",,"), "a,b");  // would never end
}

// Piece 0 is empty. Each later piece holds up to 250 characters with the prefix before it and the
// suffix after it, except the last, which gets no suffix: 600 = 250 + 250 + 100.
TEST(TextHelpers, SplitTextCutsHardAndLeavesTheSuffixOffTheLastPiece) {
  const auto pieces = split_text(std::string(600, 'x'), "", "_", 250);
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces[0], "");
  EXPECT_EQ(pieces[1], std::string(250, 'x') + "_");
  EXPECT_EQ(pieces[2], std::string(250, 'x') + "_");
  EXPECT_EQ(pieces[3], std::string(100, 'x'));
}

// A blank right at the cut stays at the end of the piece before it, so the next piece starts with
// a letter. The count is in characters.
TEST(TextHelpers, SplitTextKeepsABlankAfterTheCutWithThePieceBefore) {
  const auto lines = split_text(std::string(5, 'a') + " bbb", ";", "", 5);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], ";aaaaa ");
  EXPECT_EQ(lines[2], ";bbb");
  // Cut by characters: a two-byte letter is never split.
  const auto wide = split_text("\xC3\xA9\xC3\xA9\xC3\xA9", "", "", 2);
  ASSERT_EQ(wide.size(), 3u);
  EXPECT_EQ(wide[1], "\xC3\xA9\xC3\xA9");
}

}  // namespace
}  // namespace dravenhol
