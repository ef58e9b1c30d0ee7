/*
 * Tests the helpers that fill, search and filter a ComponentList from a ComponentTable.
 * diameters() builds a [bullet] table with a padded name in field 0 and a diameter text in field 8
 * of each record. Filling replaces old items with trimmed names whose data is the record index. A
 * value search picks the first record within a tolerance and sets the list's text colour. A
 * calibre answer in millimetres or inches narrows the list or gives the full list back.
 */
#include "components/list_helpers.h"

#include <gtest/gtest.h>

#include <string>

#include "components/component_file.h"

namespace dravenhol {
namespace {

// Names like "  B0 " keep blanks on both sides so the tests can see the list trim them.
ComponentTable diameters(std::initializer_list<const char*> values) {
  ComponentTable t;
  t.make_empty("[bullet]");
  int i = 0;
  for (const char* v : values) {
    ComponentRecord r;
    r[0] = "  B" + std::to_string(i++) + " ";
    r[8] = v;
    t.records.push_back(r);
  }
  return t;
}

// Even a table that was never made with a header clears the stale item.
TEST(ListHelpers, AListFromATableNeverFilledStaysEmpty) {
  ComponentList list;
  list.add("stale", 3);
  fill_list_from_table(list, ComponentTable{});
  EXPECT_EQ(list.size(), 0);
}

TEST(ListHelpers, AListShowsTrimmedNamesWithTheRecordIndex) {
  ComponentList list;
  fill_list_from_table(list, diameters({".308", ".224"}));
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list.items[1].text, "B1");
  EXPECT_EQ(list.items[1].data, 1);
}

TEST(ListHelpers, ASortedListSortsByNameAndKeepsTheRecordIndex) {
  ComponentList list;
  list.sorted = true;
  list.add("beta", 0);
  // Sorting moves items but keeps each one's data, so Alpha still carries record 1.
  list.add("Alpha", 1);
  list.add("gamma", 2);
  EXPECT_EQ(list.items[0].text, "Alpha");
  EXPECT_EQ(list.items[0].data, 1);
  EXPECT_EQ(list.items[2].text, "gamma");
}

TEST(ListHelpers, FindsTheFirstEntryWithinTheTolerance) {
  const ComponentTable t = diameters({".308", ".3105"});
  ComponentList list;
  fill_list_from_table(list, t);
  list.text_color = kRed;
  // At tolerance 0.0025, 0.308 matches record 0 and turns the list black. 0.3108 is 0.0028 from
  // .308 and 0.0003 from .3105, so record 1 matches. 0.315 is too far from both, gives -1 and
  // leaves the colour red.
  EXPECT_EQ(find_list_item_by_value(t, 0.308, 0.0025, 8, list), 0);
  EXPECT_EQ(list.text_color, kBlack);
  EXPECT_EQ(find_list_item_by_value(t, 0.3108, 0.0025, 8, list), 1);
  list.text_color = kRed;
  EXPECT_EQ(find_list_item_by_value(t, 0.315, 0.0025, 8, list), -1);
  EXPECT_EQ(list.text_color, kRed);
}

TEST(ListHelpers, CopyingItemsKeepsTheTargetsText) {
  ComponentList source;
  source.add("one", 5);
  source.add("two", 7);
  ComponentList target;
  target.add("old", 0);
  target.text = "typed";
  copy_list_items(source, target);
  ASSERT_EQ(target.size(), 2);
  EXPECT_EQ(target.items[1].data, 7);
  EXPECT_EQ(target.text, "typed");
}

// Millimetres come to the three decimals an inch calibre is written with, so
// that 7.82 mm is .308 and matches the records of .308 at any tolerance.
TEST(ListHelpers, TheCalibreAnswerIsMillimetresAboveOne) {
  struct Case {
    const char* answer;
    double inches;
  };
  // 7.82 / 25.4 = 0.30787 comes to 0.308, and 7.8 mm gives 0.30709, so 0.307. Values not above
  // one, such as 0.3085 and 1, stay inches, and text without a number gives 0.
  const Case cases[] = {{"7.82", 0.308}, {"7.83", 0.308}, {"5.7", 0.224}, {"7.8", 0.307}, {"25.4", 1.0},
                        {"0.308", 0.308}, {"0.3085", 0.3085}, {"1", 1.0}, {"abc", 0.0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(caliber_answer_to_inches(c.answer), c.inches) << c.answer;
}

TEST(ListHelpers, TheCalibreFilterNarrowsOrGivesTheFullListBack) {
  const ComponentTable t = diameters({".308", ".224", ".3085"});
  ComponentList list;
  fill_list_from_table(list, t);
  list.text = "kept";
  // 3 + 5 names field 8. At tolerance 0.001, 7.82 mm (.308) keeps .308 and .3085, which are
  // records 0 and 2. The label joins the file's base name and the calibre, while the typed text
  // stays.
  CaliberFilterResult r = filter_list_by_diameter(list, "7.82", 3 + 5, t, "/data/bullets/std.", 0.001);
  EXPECT_TRUE(r.narrowed);
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list.items[1].data, 2);
  EXPECT_EQ(list.text, "kept");
  EXPECT_EQ(r.label_text, "std = .308");
  // At tolerance 0 only the exact .308 is kept.
  r = filter_list_by_diameter(list, "7.82", 8, t, "/data/bullets/std.", 0.0);
  EXPECT_TRUE(r.narrowed);
  ASSERT_EQ(list.size(), 1);
  EXPECT_EQ(list.items[0].data, 0);
  // With nothing in range the full list comes back with answered still true, while a blank answer
  // counts as no answer.
  r = filter_list_by_diameter(list, ".5", 8, t, "/data/bullets/std.", 0.001);
  EXPECT_FALSE(r.narrowed);
  EXPECT_TRUE(r.answered);
  EXPECT_EQ(list.size(), 3);
  EXPECT_EQ(list.text, "kept");
  r = filter_list_by_diameter(list, "  ", 8, t, "/data/bullets/std.", 0.001);
  EXPECT_FALSE(r.answered);
  EXPECT_EQ(list.size(), 3);
}

TEST(ListHelpers, TheArrowHeadSitsAtTheEndPoint) {
  // A shaft from (0,0) to (1000,0): the lines end at x 856, 144 short of the tip, and two lines
  // reach 36 to either side. Equal end points draw nothing.
  const auto lines = arrow_lines(0, 0, 1000, 0);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_DOUBLE_EQ(lines[0].x2, 856);
  EXPECT_DOUBLE_EQ(lines[2].x2, 856);
  EXPECT_DOUBLE_EQ(lines[2].y2, -36);
  EXPECT_DOUBLE_EQ(lines[3].y2, 36);
  EXPECT_TRUE(arrow_lines(5, 5, 5, 5).empty());
}

}  // namespace
}  // namespace dravenhol
