/*
 * Tests the rules a numeric box keeps for single keys, pastes, range checks, limit hints, paired
 * unit boxes and the check of a whole form. Each key is decided from the box text and its
 * selection, and a paste inserts what typing its characters would have let through. Range checks
 * compare in single precision, and a typed reading can also refuse text that holds no plain
 * number. A twin conversion writes the other box in its own mask, and check_boxes names the first
 * box that fails, with its message and focus.
 */
#include "base/numeric_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "test_texts.h"

namespace dravenhol {
namespace {

// Types the keys one after the other at the end of the box, as a user would.
std::string type_keys(std::string box, std::string_view keys) {
  for (char c : keys) {
    // The caret sits at the end with nothing selected. A result of 0 means the key is refused, and
    // Backspace removes the last character.
    const int key = filter_numeric_key(box, static_cast<int>(box.size()), 0, c);
    if (key == kBackspaceKey) {
      if (!box.empty()) box.pop_back();
    } else if (key != 0) {
      box.push_back(static_cast<char>(key));
    }
  }
  return box;
}

// start and length give the selection. expected is the key the box receives, which is 0 when
// refused and '.' for a comma.
struct KeyCase {
  const char* text;
  int start;
  int length;
  int key;
  int expected;
  const char* why;
};

class NumericKeyFilter : public ::testing::TestWithParam<KeyCase> {};

TEST_P(NumericKeyFilter, TakesOnlyWhatKeepsANumber) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(filter_numeric_key(c.text, c.start, c.length, c.key), c.expected) << c.why;
}

// A point inside the selection stops counting because typing replaces it, but a selected '-' still
// counts. The 18-character limit holds even over a selection, and a selection past the text is cut
// to its end.
INSTANTIATE_TEST_SUITE_P(
    Keys, NumericKeyFilter,
    ::testing::Values(
        KeyCase{"12", 2, 0, ',', '.', "a comma becomes the point"},
        KeyCase{"1.2", 3, 0, '.', 0, "a second point is refused"},
        KeyCase{"1.2", 3, 0, ',', 0, "a comma counts as the second point"},
        KeyCase{"1.2", 1, 1, '.', '.', "typing over the selected point replaces it"},
        KeyCase{"1.2", 0, 2, ',', '.', "a selection holding the point frees it"},
        KeyCase{"1.2", 2, 1, '.', 0, "a point outside the selection stays"},
        KeyCase{"12", 0, 0, '-', '-', "the sign at the start"},
        KeyCase{"12", 1, 0, '-', 0, "the sign anywhere else is refused"},
        KeyCase{"1-2", 0, 0, '-', 0, "a second sign is refused even at the start"},
        KeyCase{"-12", 0, 1, '-', 0, "a selected sign still counts as present"},
        KeyCase{"", 0, 0, '7', '7', "a digit"},
        KeyCase{"12", 2, 0, kBackspaceKey, kBackspaceKey, "Backspace"},
        KeyCase{"12", 2, 0, 'e', 0, "no exponent letters"},
        KeyCase{"12", 2, 0, 'D', 0, "no exponent letters"},
        KeyCase{"12", 2, 0, ' ', 0, "no blanks"},
        KeyCase{"12", 2, 0, '+', 0, "no plus sign"},
        KeyCase{"12", 2, 0, 13, 0, "Enter is no text"},
        KeyCase{"12", 2, 0, 22, 0, "the Ctrl+V code is no text"},
        KeyCase{"123456789012345678", 18, 0, '9', 0, "18 characters are the limit"},
        KeyCase{"123456789012345678", 0, 5, '9', 0, "a selection does not lift the limit"},
        KeyCase{"123456789012345678", 18, 0, kBackspaceKey, kBackspaceKey, "Backspace at the limit"},
        KeyCase{"12345678901234567", 17, 0, '8', '8', "the 18th character"},
        KeyCase{"12", 99, 99, '.', '.', "a selection past the text is held to it"}));

TEST(NumericKeyFilter, DropsLettersBetweenDigits) {
  // In "-1,5.3-" the comma becomes the point, while the later point and the trailing sign are
  // refused, which leaves -1.53. Twenty-five nines stop at 18.
  EXPECT_EQ(type_keys("", "1e5"), "15");
  EXPECT_EQ(type_keys("", "-1,5.3-"), "-1.53");
  EXPECT_EQ(type_keys("", std::string(25, '9')), std::string(18, '9'));
}

TEST(NumericKeyFilter, ReadOnlyBoxIsLeftToTheEditControl) {
  for (int key : {int{'a'}, int{'-'}, int{','}, 13, int{'.'}}) {
    // With the read-only flag every key comes back unchanged, even past 18 characters.
    EXPECT_EQ(filter_numeric_key("1.5", 1, 0, key, true), key) << key;
  }
  EXPECT_EQ(filter_numeric_key(std::string(20, '1'), 0, 0, '1', true), '1');
}

struct PasteCase {
  const char* text;
  int start;
  int length;
  const char* pasted;
  const char* inserted;
};

class NumericPaste : public ::testing::TestWithParam<PasteCase> {};

TEST_P(NumericPaste, InsertsWhatTypingWouldHavePassed) {
  const PasteCase& c = GetParam();
  EXPECT_EQ(filter_pasted_text(c.text, c.start, c.length, c.pasted), c.inserted)
      << "'" << c.pasted << "' into '" << c.text << "'";
}

// "7.5" already holds its point, so a paste of "1.25" at the end drops the point and gives 125. A
// paste over the whole text keeps it. Sixteen characters leave room for only "78" of "789".
INSTANTIATE_TEST_SUITE_P(
    Pastes, NumericPaste,
    ::testing::Values(PasteCase{"", 0, 0, "12a.3", "12.3"},
                      PasteCase{"", 0, 0, " 1,5 mm", "1.5"},
                      PasteCase{"", 0, 0, "-2.5-3.1", "-2.531"},
                      PasteCase{"7.5", 3, 0, "1.25", "125"},        // the box already holds its point
                      PasteCase{"7.5", 0, 3, "1.25", "1.25"},       // replaces the whole selection
                      PasteCase{"5", 0, 0, "-3", "-3"},             // "-" at the start of a box without one...
                      PasteCase{"5", 1, 0, "-3", "3"},              // ...and nowhere else
                      PasteCase{"", 0, 0, "abc", ""},               // refused: nothing passes
                      PasteCase{"", 0, 0, "1\b2\r\n", "12"},        // control codes are no text
                      PasteCase{"", 0, 0, "2\xC2\xB0" "5", "25"},   // "2°5": the degree sign is dropped
                      PasteCase{"1234567890123456", 16, 0, "789", "78"}));  // up to 18 characters

// The text is compared as a float: 1016.00001 rounds to 1016.0f and passes, but 1016.001 does not.
TEST(EntryRange, LimitsAreInclusiveInSinglePrecision) {
  EXPECT_TRUE(entry_in_range("50.26", {0.0f, 50.26f}));
  EXPECT_FALSE(entry_in_range("50.27", {0.0f, 50.26f}));
  // 0.1 as a double lies below 0.1f; in single precision it is the limit itself.
  EXPECT_TRUE(entry_in_range("0.1", {0.1f, 1.0f}));
  EXPECT_TRUE(entry_in_range("1016", {0.0f, 1016.0f}));
  EXPECT_TRUE(entry_in_range("1016.00001", {0.0f, 1016.0f}));
  EXPECT_FALSE(entry_in_range("1016.001", {0.0f, 1016.0f}));
  EXPECT_TRUE(entry_in_range("-40", {-40.0f, 40.0f}));
  EXPECT_FALSE(entry_in_range("-40.01", {-40.0f, 40.0f}));
}

TEST(EntryRange, TextWithoutNumberReadsZero) {
  EXPECT_FALSE(entry_in_range("", {1.0f, 10.0f}));
  EXPECT_TRUE(entry_in_range("?????", {0.0f, 10.0f}));
  EXPECT_TRUE(entry_in_range("3.5 mm", {3.5f, 3.5f}));
}

// Boxes whose numbers a record's save takes: a text without a number lies
// outside even limits that hold 0; where 0 stands for a value not given, an
// empty box passes as 0 does.
TEST(EntryRange, ATypedReadingTakesNoTextWithoutANumber) {
  struct Case {
    const char* text;
    EntryReading reading;
    EntryLimits limits;
    bool in_range;
  };
  // typed_number needs the trimmed text to be a number, so " 0 " passes but "-" and "3.5 mm" fail.
  // typed_or_none also passes empty and 0 below the minimum, yet 0.5 stays out.
  const Case cases[] = {
      {"", EntryReading::typed_number, {0.0f, 10.0f}, false},
      {"-", EntryReading::typed_number, {0.0f, 10.0f}, false},
      {"3.5 mm", EntryReading::typed_number, {0.0f, 10.0f}, false},
      {" 0 ", EntryReading::typed_number, {0.0f, 10.0f}, true},
      {"10.0001", EntryReading::typed_number, {0.0f, 10.0f}, false},
      {"", EntryReading::typed_or_none, {1.0f, 10.0f}, true},
      {"0.00", EntryReading::typed_or_none, {1.0f, 10.0f}, true},
      {"0.5", EntryReading::typed_or_none, {1.0f, 10.0f}, false},
      {"-", EntryReading::typed_or_none, {1.0f, 10.0f}, false},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(entry_in_range(k.text, k.limits, k.reading), k.in_range) << '"' << k.text << '"';
  }
}

// Values that overflow a float fail rather than meeting the limits.
TEST(EntryRange, NumberBeyondSinglePrecisionIsOutOfRange) {
  EXPECT_FALSE(entry_in_range("1E300", {-3.0e38f, 3.0e38f}));
  EXPECT_FALSE(entry_in_range("-1E300", {-3.0e38f, 3.0e38f}));
}

TEST(EntryLimitsBox, ShowsMaximumAboveMinimumAsTheBoxWritesItsNumber) {
  struct Case {
    EntryLimits limits;
    const char* mask;
    const char* text;
  };
  // Each limit is written in the mask and rounded inward when needed. A minimum of 0.0324 would
  // show 0.032 and fall below itself, so it becomes 0.033. 0.4 in mask 0 becomes 1, and a maximum
  // of 1.001 becomes 1.0.
  const Case cases[] = {
      {{0.0f, 1016.0f}, "0.00", "Max: 1016.00\r\nMin: 0.00"},
      // The grams box of a charge of at least 0.5 grains: 0.032 g would be refused.
      {{0.0324f, 100000.0f}, "0.00#", "Max: 100000.00\r\nMin: 0.033"},
      {{0.5f / 15.432358353f, 100000.0f}, "0.00#", "Max: 100000.00\r\nMin: 0.033"},
      {{0.06f, 50.26f}, "0.00", "Max: 50.26\r\nMin: 0.06"},  // as set, not its binary neighbour
      {{0.29f, 0.57f}, "0.00", "Max: 0.57\r\nMin: 0.29"},
      {{0.0f, 50.26f}, "0.000###", "Max: 50.260\r\nMin: 0.000"},
      {{-40.0f, 1.001f}, "0.0#", "Max: 1.0\r\nMin: -40.0"},  // rounded into the range
      {{1.0f, 1543230.0f}, "0", "Max: 1543230\r\nMin: 1"},
      {{0.4f, 400.0f}, "0", "Max: 400\r\nMin: 1"},
      // Without a mask: the limit's own digits, with a 0 before the point.
      {{0.01f, 0.5f}, "", "Max: 0.5\r\nMin: 0.01"},
      {{-0.25f, 1016.0f}, "", "Max: 1016\r\nMin: -0.25"},
      {{-200000000.0f, 200000000.0f}, "", "Max: 2E+08\r\nMin: -2E+08"},
  };
  for (const Case& c : cases) EXPECT_EQ(limits_box_text(c.limits, c.mask), c.text) << c.mask;
}

TEST(NumericTwinConversion, WritesTheTwinInItsOwnMask) {
  // The typed side is converted and written in the other side's mask. 100 g times 15.432 gives
  // 1543.24 in 0.0#, and 180 grains divided gives 11.664 in 0.00#. An empty box reads 0.
  const TwinConversion grams_to_grains{15.432358353, "0.00#", "0.0#", false};
  EXPECT_EQ(twin_text(grams_to_grains, TwinSide::first, "100"), "1543.24");
  EXPECT_EQ(twin_text(grams_to_grains, TwinSide::second, "180"), "11.664");
  const TwinConversion inch_to_mm{25.4, "0.000", "0.00", false};
  EXPECT_EQ(twin_text(inch_to_mm, TwinSide::first, "0.3085"), "7.84");
  EXPECT_EQ(twin_text(inch_to_mm, TwinSide::second, "7.84"), "0.309");
  EXPECT_EQ(twin_text(inch_to_mm, TwinSide::first, ""), "0.00");
}

TEST(NumericTwinConversion, ConversionWithoutFiniteResultLeavesTheTwin) {
  const TwinConversion broken{0.0, "0.0", "0.0", false};
  // A factor of 0 gives an infinite quotient, so no text is returned.
  EXPECT_EQ(twin_text(broken, TwinSide::second, "5"), std::nullopt);
}

TEST(NumericTwinConversion, SharedHandlerPairsShiftWholeDisplaysUp) {
  // m/s first, fps second, both whole: 2800 fps = 853.44 m/s shows 854.
  const TwinConversion velocity{3.280839895, "0", "0", true};
  EXPECT_EQ(twin_text(velocity, TwinSide::second, "2800"), "854");
  EXPECT_EQ(twin_text(velocity, TwinSide::first, "854"), "2802");
  // psi first, bar second: a psi value shows 0.005 bar above its conversion.
  const double psi_to_bar = 10.0 * kPascalPerPsi / 1000000.0;
  const TwinConversion pressure{psi_to_bar, "0", "0.0#", true};
  EXPECT_EQ(twin_text(pressure, TwinSide::first, "1000"), "68.95");  // 68.9476 + 0.005
  EXPECT_EQ(twin_text(pressure, TwinSide::second, "4300"), "62367");  // 62366.2 + 0.5
  // Neither mask "0": no addend.
  EXPECT_EQ(twin_text({2.0, "0.0", "0.0", true}, TwinSide::first, "1.24"), "2.5");
}

TEST(NumericTwinConversion, AddendCountsTheWrittenMaskFromItsPoint) {
  // A 0 mask on either side brings an addend: 0.5 when the written mask is 0 as well, 0.005 for
  // the decimal masks shown. With no 0 mask the addend is 0.
  EXPECT_DOUBLE_EQ(twin_addend("0", "0", "0"), 0.5);
  EXPECT_DOUBLE_EQ(twin_addend("0.0##", "0", "0.0##"), 0.005);
  EXPECT_DOUBLE_EQ(twin_addend("0", "0.0#", "0.0#"), 0.005);
  EXPECT_DOUBLE_EQ(twin_addend("0.0", "0.0#", "0.0#"), 0.0);
}

TEST(NumericBoxLeaving, KeepsTheValueAsDisplayed) {
  // The value is rounded to the places its mask shows, # places included: 1/3 in #0.0# is 0.33,
  // and 2.5 in 0 becomes 3.
  EXPECT_DOUBLE_EQ(shown_value(0.30812, "0.000"), 0.308);
  EXPECT_DOUBLE_EQ(shown_value(1.0 / 3.0, "#0.0#"), 0.33);
  EXPECT_DOUBLE_EQ(shown_value(2.5, "0"), 3.0);
}

TEST(NumericPressureValue, PsiWholeOrMetricWithOneDecimal) {
  // 25e6 Pa is 3626 psi, shown whole. In bar the factor 10 gives 250.0, and 0.5e6 with factor 1
  // gives 0.5 MPa.
  const PressureText psi = pressure_value_text(25e6, true, "bar", 10.0);
  EXPECT_EQ(psi.caption, "psi");
  EXPECT_EQ(psi.text, "3626");
  const PressureText bar = pressure_value_text(25e6, false, "bar", 10.0);
  EXPECT_EQ(bar.caption, "bar");
  EXPECT_EQ(bar.text, "250.0");
  EXPECT_EQ(pressure_value_text(0.5e6, false, "MPa", 1.0).text, "0.5");
}

// What a box holds as a command reads it: a plain number between blanks, or
// nothing the command takes; an empty box counts as none given where 0 does.
TEST(CheckedBoxes, TheFirstBoxWithoutANumberOrOutsideItsLimitsIsNamed) {
  // TaggedTexts shows each message as its key: msg961 marks a value outside the limits and msg965
  // a text without a plain number.
  const test::TaggedTexts texts;
  const auto box = [](std::string text, bool none_given_passes = false) {
    return CheckedBox{"Sight", "Sight height:", "mm", std::move(text), {1.0f, 609.6f}, "0.0",
                      none_given_passes ? EntryReading::typed_or_none : EntryReading::typed_number};
  };
  struct Case {
    CheckedBox box;
    const char* refused;  // the message; "" when the box passes
  };
  const Case cases[] = {
      {box(" 38.00 "), ""},
      {box("609.6"), ""},
      {box("609.7"), "Sight height: 609.7 mm\n<msg961>\nMax: 609.6\r\nMin: 1.0"},
      {box(""), "Sight height:\n<msg965>\nMax: 609.6\r\nMin: 1.0"},
      {box("-"), "Sight height: -\n<msg965>\nMax: 609.6\r\nMin: 1.0"},
      {box("38 mm"), "Sight height: 38 mm\n<msg965>\nMax: 609.6\r\nMin: 1.0"},
      {box("", true), ""},
      {box("0.00", true), ""},
      {box("-", true), "Sight height: -\n<msg965>\nMax: 609.6\r\nMin: 1.0"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("\"" + k.box.text + "\"");
    // Boxes are checked in order between a passing "12" and a failing "abc". A refusal holds the
    // box's caption and text, the message, and the limits from limits_box_text.
    const std::optional<BoxRefusal> refusal = check_boxes({box("12"), k.box, box("abc")}, "Dravenhol", texts);
    ASSERT_TRUE(refusal);
    if (std::string(k.refused).empty()) {
      EXPECT_EQ(refusal->message.text, "Sight height: abc\n<msg965>\nMax: 609.6\r\nMin: 1.0");  // the next box
      continue;
    }
    // The focus names the refused box, so the form can move the caret to it.
    EXPECT_EQ(refusal->focus, "Sight");
    EXPECT_EQ(refusal->message.text, k.refused);
    EXPECT_EQ(refusal->message.title, "Dravenhol - Error");
  }
}

}  // namespace
}  // namespace dravenhol
