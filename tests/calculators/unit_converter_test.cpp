/*
 * Checks that a UnitPair converts a typed value from unit a to unit b as value × factor + offset,
 * and back again, with the result shown as single-precision text. It also checks that a zero
 * factor or an out-of-range value leaves a box blank instead of showing a non-number. A .cnv unit
 * table is read into a ComponentTable and a ComponentList: at most 101 rows are listed, sorted
 * case-insensitively, and each item's data is the index of its own record.
 */
#include "calculators/unit_converter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../base/temp_folder.h"
#include "base/text_helpers.h"
#include "components/list_helpers.h"
#include "recording_notifier.h"
#include "test_texts.h"

namespace dravenhol {
namespace {

// Worked case for celsius: 100 × 1.8 + 32 gives 212, back from 32 gives (32 − 32) / 1.8 = 0, and
// −40 × 1.8 + 32 gives −40, the one value that is the same in both units.
TEST(UnitConverter, ConvertsBothWaysInSinglePrecision) {
  const UnitPair inch{"inch", "mm", 25.4f, 0.0f};
  const UnitPair celsius{"°C", "°F", 1.8f, 32.0f};
  struct Case {
    const UnitPair* pair;
    bool to_b;
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {
      {&inch, true, "1", "25.4"},
      {&inch, false, "2", "0.07874016"},  // 2 / 25.4 in single precision
      {&inch, false, "25.4", "1"},
      {&celsius, true, "100", "212"},
      {&celsius, false, "32", "0"},
      {&celsius, false, "212", "100"},
      {&celsius, true, "-40", "-40"},
  };
  for (const Case& c : cases) {
    const std::string shown = c.to_b ? convert_to_unit_b(c.typed, *c.pair) : convert_to_unit_a(c.typed, *c.pair);
    EXPECT_EQ(shown, c.shown) << c.pair->unit_a << " " << c.typed;
  }
  // A value this large is shown with seven significant digits in exponent form, so 123456789
  // rounds to 1.234568.
  EXPECT_EQ(single_precision_text(123456789.0f), "1.234568e+08");
}

TEST(UnitConverter, AFactorOfZeroLeavesTheLeftBoxBlank) {
  const UnitPair broken{"a", "b", 0.0f, 3.0f};
  // Going to b multiplies by the zero factor, so only the offset of 3 is left; going back to a
  // would divide by zero, so that box stays blank.
  EXPECT_EQ(convert_to_unit_b("5", broken), "3");  // the offset alone
  EXPECT_EQ(convert_to_unit_a("5", broken), "");
  // 1e39 is beyond the largest single-precision float, so the result is blank rather than an
  // infinity.
  EXPECT_EQ(convert_to_unit_b("1e39", {"a", "b", 1.0f, 0.0f}), "");
}

class UnitTable : public testing_support::TempFolderTest {};

TEST_F(UnitTable, LongTableListsItsFirst101RowsSortedEachWithItsOwnRow) {
  // A comment line, then the quoted count line, then the records, as the unit file reader expects.
  std::string text = ";units\r\n\" 150 lines\"\r\n";
  // Rows named backwards so that the sorted list differs from the file's order.
  for (int i = 0; i < 150; ++i) {
    // Row i names unit "u" + (1000 − i) with factor i + 1, so rows 0..149 run from u1000 down to
    // u851, and 17 empty fields pad each row to 21.
    text += "\"u" + std::to_string(1000 - i) + "\",\"v\",\"" + std::to_string(i + 1) + "\",\"0\"";
    for (int f = 4; f < 21; ++f) text += ",\"\"";
    text += "\r\n";
  }
  const auto path = at("english.cnv");
  put(path, text);
  test::RecordingNotifier notifier;
  test::TaggedTexts texts;
  ComponentTable table;
  ComponentList list;
  ASSERT_TRUE(read_unit_table(path.string(), table, list, {notifier, texts, "Dravenhol", true}));
  // Only the file's first 101 rows (u1000 down to u900) are listed; sorted as text, "u1000" comes
  // before "u900", so it leads and "u999" ends the list.
  ASSERT_EQ(list.size(), 101);
  EXPECT_EQ(list.items.front().text, "u1000  <-->  v");
  EXPECT_EQ(list.items.back().text, "u999  <-->  v");
  EXPECT_TRUE(std::is_sorted(list.items.begin(), list.items.end(), [](const ListItem& a, const ListItem& b) {
    return lower_case_text(a.text) < lower_case_text(b.text);
  }));
  for (const ListItem& item : list.items) {
    // item.data is the record's row in the file, so the unit name and factor can both be derived
    // from it again.
    const UnitPair pair = read_unit_pair(table.records[static_cast<std::size_t>(item.data)]);
    EXPECT_EQ(pair.unit_a, "u" + std::to_string(1000 - item.data));
    EXPECT_EQ(pair.factor, static_cast<float>(item.data + 1));
  }
}

TEST_F(UnitTable, ShippedEnglishTableHoldsTheNamedPairs) {
  test::RecordingNotifier notifier;
  test::TaggedTexts texts;
  ComponentTable table;
  ComponentList list;
  // The shipped file is read from the source tree; an empty notifier means no row of it was
  // reported as damaged.
  ASSERT_TRUE(read_unit_table(DRAVENHOL_SOURCE_DIR "/lan/english.cnv", table, list, {notifier, texts, "Dravenhol", true}));
  EXPECT_TRUE(notifier.messages.empty());
  const auto has = [&](const std::string& entry) {
    return std::any_of(list.items.begin(), list.items.end(), [&](const ListItem& i) { return i.text == entry; });
  };
  EXPECT_TRUE(has("inch  <-->  mm"));
  EXPECT_TRUE(has("°C  <-->  °F"));
  EXPECT_LE(list.size(), 101);
}

}  // namespace
}  // namespace dravenhol
