/*
 * Tests compare_cells and sort_table_by_column on TableRow cells that are empty, a number or a
 * text. The collation cases fix one total order: an empty cell counts as 0 against a number and as
 * an empty text against a text, every number comes before every text, and texts compare byte by
 * byte with no case folding. The sort tests check that whole rows move, that only rows first..last
 * take part, that each direction holds, and that sorting again or sorting equal keys leaves every
 * row where it was.
 */
#include "engine/table_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace dravenhol {
namespace {

// A value-initialized TableCell, used throughout as the empty cell.
const TableCell kEmpty{};

TEST(TableSort, CellCollation) {
  struct Case {
    TableCell a, b;
    // The sign compare_cells(a, b) must return: -1, 0 or 1.
    int order;
  };
  const Case cases[] = {
      {1.5, 2.0, -1},
      {-3.0, -3.0, 0},
      {kEmpty, 0.0, 0},           // empty is 0 against a number
      {kEmpty, -1.0, 1},
      {kEmpty, 0.5, -1},
      {kEmpty, std::string(), 0},  // and "" against a text
      {kEmpty, std::string("a"), -1},
      {kEmpty, kEmpty, 0},
      {std::string("Zeta"), std::string("alpha"), -1},  // by character code, no case folding
      {std::string("ab"), std::string("abc"), -1},
      {std::string("\xC3\xA9"), std::string("z"), 1},  // bytes above 127 after ASCII
      {1e300, std::string(""), -1},                      // every number before every text
      {std::string("0"), -1e300, 1},
  };
  // Each case is checked both ways round, so swapping the arguments must negate the result; a tie
  // must stay 0 either way.
  for (const Case& c : cases) {
    // index() tells which alternative each cell holds, so a failing case can be told apart in the
    // output.
    SCOPED_TRACE(testing::Message() << c.a.index() << "/" << c.b.index() << " order " << c.order);
    EXPECT_EQ(compare_cells(c.a, c.b), c.order);
    EXPECT_EQ(compare_cells(c.b, c.a), -c.order);
  }
}

// A table of powder-table shape: a name, numbers with zeros and empty cells.
std::vector<TableRow> mixed_table() {
  // The names hold a duplicate ("b 7" twice), a case-only pair ("Zed", "zed") and a trailing blank
  // ("Zed "), so text ties and byte order are both exercised.
  const char* names[] = {"b 7", "Zed", "a 1", "Alpha", "zed", "A", "b 7", "M 2", "Zed ", "x"};
  std::vector<TableRow> rows;
  // A fixed seed for the linear congruential step below makes the table the same on every run.
  unsigned seed = 12345;
  for (int r = 0; r < 10; ++r) {
    TableRow row(13);
    row[0] = std::string(names[r]);
    for (int c = 1; c < 13; ++c) {
      seed = seed * 1103515245u + 12345u;
      // v lies in -2..4, so stored values run from -1.0 to 2.0 in steps of 0.5, zero among them.
      const int v = static_cast<int>((seed >> 16) % 7) - 2;
      // About one draw in seven gives v == -2 and an empty cell; column 2 never gets one and holds
      // -1.0 there instead, so it is all numbers.
      if (v == -2 && c != 2) {
        row[static_cast<std::size_t>(c)] = kEmpty;
      } else {
        row[static_cast<std::size_t>(c)] = v * 0.5;
      }
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(TableSort, EveryColumnBothDirections) {
  const std::vector<TableRow> original = mixed_table();
  // Every column but 7 and 8 is swept, each one in both directions.
  for (const int column : {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12}) {
    for (const bool ascending : {true, false}) {
      SCOPED_TRACE(testing::Message() << "column " << column << (ascending ? " up" : " down"));
      std::vector<TableRow> rows = original;
      // last is an index, not a count: size() - 1 takes the whole table.
      sort_table_by_column(rows, 0, static_cast<int>(rows.size()) - 1, column, ascending);
      // Whole rows move: the sorted table holds exactly the rows of before.
      EXPECT_TRUE(std::is_permutation(rows.begin(), rows.end(), original.begin(), original.end()));
      for (std::size_t i = 1; i < rows.size(); ++i) {
        const int order = compare_cells(rows[i - 1][static_cast<std::size_t>(column)],
                                        rows[i][static_cast<std::size_t>(column)]);
        // Neighbours may tie (order 0) in either direction; only a step against the direction
        // fails.
        EXPECT_TRUE(ascending ? order <= 0 : order >= 0) << "rows " << i - 1 << " and " << i;
      }
      // A second sort with the same key changes nothing.
      std::vector<TableRow> again = rows;
      // Sorting an already sorted table must move no row, equal keys included.
      sort_table_by_column(again, 0, static_cast<int>(again.size()) - 1, column, ascending);
      EXPECT_EQ(again, rows);
    }
  }
}

TEST(TableSort, NamesByCharacterCode) {
  // One-cell rows. The empty cell counts as "" and comes first; "Beta" and "Zulu" come before
  // "apple" because capital letters have lower codes than small ones.
  std::vector<TableRow> rows = {{std::string("apple")}, {std::string("Zulu")}, {std::string("Beta")}, {kEmpty}};
  sort_table_by_column(rows, 0, 3, 0, true);
  const std::vector<TableRow> expected = {{kEmpty}, {std::string("Beta")}, {std::string("Zulu")}, {std::string("apple")}};
  EXPECT_EQ(rows, expected);
}

TEST(TableSort, VelocityDescendingPutsRowsWithoutResultLast) {
  std::vector<TableRow> rows = {{std::string("a"), 0.0}, {std::string("b"), 812.0}, {std::string("c")},
                                {std::string("d"), 790.5}, {std::string("e"), 845.25}};
  // Column 1 descending over all five rows (first 0, last 4).
  sort_table_by_column(rows, 0, 4, 1, false);
  std::vector<std::string> names;
  for (const TableRow& row : rows) names.push_back(std::get<std::string>(row[0]));
  // "c" has no velocity cell at all: it counts as 0, like "a".
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3), (std::vector<std::string>{"e", "b", "d"}));
  // "a" and "c" tie at 0, so only which two rows come last is checked, not their order.
  EXPECT_TRUE(std::is_permutation(names.begin() + 3, names.end(), std::vector<std::string>{"a", "c"}.begin()));
}

TEST(TableSort, SmallTablesAndRanges) {
  // Two rows: a gap of 1, both directions.
  std::vector<TableRow> two = {{2.0}, {1.0}};
  // Two rows with first 0 and last 1, the smallest range that can swap.
  sort_table_by_column(two, 0, 1, 0, true);
  EXPECT_EQ(two, (std::vector<TableRow>{{1.0}, {2.0}}));
  sort_table_by_column(two, 0, 1, 0, false);
  EXPECT_EQ(two, (std::vector<TableRow>{{2.0}, {1.0}}));

  std::vector<TableRow> one = {{std::string("only")}};
  // One row (first equals last) stays as it is.
  sort_table_by_column(one, 0, 0, 0, true);
  EXPECT_EQ(one, (std::vector<TableRow>{{std::string("only")}}));

  std::vector<TableRow> none;
  // An empty table passes last = -1, below first: nothing is sorted and no row is touched.
  sort_table_by_column(none, 0, -1, 1, false);
  EXPECT_TRUE(none.empty());

  // Only rows first..last take part.
  std::vector<TableRow> part = {{9.0}, {5.0}, {3.0}, {4.0}, {0.0}};
  // Rows 1..3 hold 5, 3, 4 and become 3, 4, 5; row 0 (9) and row 4 (0) stay put though they lie
  // outside that order.
  sort_table_by_column(part, 1, 3, 0, true);
  EXPECT_EQ(part, (std::vector<TableRow>{{9.0}, {3.0}, {4.0}, {5.0}, {0.0}}));
}

TEST(TableSort, EqualKeysAreNeverExchanged) {
  std::vector<TableRow> rows;
  // Every key is 1.0; the second cell records each row's place, so any exchange shows up as a
  // difference from before.
  for (int i = 0; i < 9; ++i) rows.push_back({1.0, static_cast<double>(i)});
  const std::vector<TableRow> before = rows;
  for (const bool ascending : {true, false}) {
    // The same table goes through both directions in turn, and each time must come back unchanged.
    sort_table_by_column(rows, 0, 8, 0, ascending);
    EXPECT_EQ(rows, before);
  }
}

}  // namespace
}  // namespace dravenhol
