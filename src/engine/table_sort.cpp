/*
 * Compares table cells of three kinds (empty, number, text) and sorts a range of rows by one
 * column with a gap-halving exchange sort. Rows that lack the column compare as holding an empty
 * cell. cell_number and cell_text read one kind from a cell and give 0 or an empty text otherwise.
 */
#include "engine/table_sort.h"

#include <string_view>
#include <utility>

#include "base/format.h"

namespace dravenhol {
namespace {

int sign_of(int v) { return (v > 0) - (v < 0); }

// Halves go to the even number: 5 -> 2, 7 -> 4, 3 -> 2, 1 -> 0.
int halve_gap(int gap) { return round_half_even(gap / 2.0); }

// A column outside the row yields one shared empty cell, so short rows compare as empty instead of
// indexing out of range.
const TableCell& cell_of(const TableRow& row, int column) {
  static const TableCell empty;
  if (column < 0 || column >= static_cast<int>(row.size())) return empty;
  return row[static_cast<std::size_t>(column)];
}

}  // namespace

double cell_number(const TableRow& row, int column) {
  const double* d = std::get_if<double>(&cell_of(row, column));
  return d ? *d : 0.0;
}

std::string cell_text(const TableRow& row, int column) {
  const std::string* s = std::get_if<std::string>(&cell_of(row, column));
  return s ? *s : std::string();
}

int compare_cells(const TableCell& a, const TableCell& b) {
  const auto* text_a = std::get_if<std::string>(&a);
  const auto* text_b = std::get_if<std::string>(&b);
  if (text_a || text_b) {
    // A number is smaller than any text; an empty cell reads as "".
    if (std::holds_alternative<double>(a)) return -1;
    if (std::holds_alternative<double>(b)) return 1;
    // char_traits<char> compares as unsigned char: by character code, no locale.
    const std::string_view sa = text_a ? std::string_view(*text_a) : std::string_view();
    const std::string_view sb = text_b ? std::string_view(*text_b) : std::string_view();
    return sign_of(sa.compare(sb));
  }
  // Only numbers and empty cells reach here; empty reads as 0, so an empty cell and 0 compare
  // equal.
  const double va = std::holds_alternative<double>(a) ? std::get<double>(a) : 0.0;
  const double vb = std::holds_alternative<double>(b) ? std::get<double>(b) : 0.0;
  return (va > vb) - (va < vb);
}

void sort_table_by_column(std::vector<TableRow>& rows, int first, int last, int column, bool ascending) {
  // The range is clipped to the table; a range of one row or none returns unsorted.
  if (first < 0) first = 0;
  if (last >= static_cast<int>(rows.size())) last = static_cast<int>(rows.size()) - 1;
  if (last <= first) return;
  // A Shell sort whose passes stop after the last exchange; equal cells never move.
  int gap = halve_gap(last - first);
  if (gap == 0) gap = 1;
  while (gap != 0) {
    int limit = last - gap;
    int swapped = 0;
    do {
      swapped = 0;
      // Each pass compares every row i − 1 with the row one gap below it, up to limit + gap, which
      // is at most last.
      for (int i = first + 1; i <= limit + 1; ++i) {
        TableRow& upper = rows[static_cast<std::size_t>(i - 1)];
        TableRow& lower = rows[static_cast<std::size_t>(i - 1 + gap)];
        const int order = compare_cells(cell_of(upper, column), cell_of(lower, column));
        if (ascending ? order > 0 : order < 0) {
          std::swap(upper, lower);
          swapped = i;
        }
      }
      // The next pass stops at the last exchange minus the gap; a pass without an exchange
      // (swapped 0) ends this gap.
      limit = swapped - gap;
    } while (swapped != 0);
    // Gap 1 halves to 0 (0.5 rounds to even), which ends the sort after the gap-1 passes.
    gap = halve_gap(gap);
  }
}

}  // namespace dravenhol
