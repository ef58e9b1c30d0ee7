#include "results/sorted_table_view.h"

#include <algorithm>

namespace dravenhol {

namespace {

// Rows of at least this many stay in view below the heads, where the table has them.
constexpr int kTopRowsShown = 3;

int row_at_line(const TextTableView& view, int line) {
  if (view.first_row_line < 0 || line < view.first_row_line) return -1;
  const int row = line - view.first_row_line;
  return row < view.row_count ? row : -1;
}

}  // namespace

std::optional<TableRow> selected_table_row(const TextTableView& view, const std::vector<TableRow>& rows,
                                           const LineSelection& selection) {
  const int row = row_at_line(view, selection.line);
  if (row < 0 || row >= static_cast<int>(rows.size())) return std::nullopt;
  return rows[static_cast<std::size_t>(row)];
}

SortedViewPlace place_sorted_view(const TextTableView& view, const std::vector<TableRow>& rows, int sort_column,
                                  const TextViewport& before, const LineSelection& selection_before,
                                  const std::optional<TableRow>& selected_row) {
  SortedViewPlace place;
  const int lines = std::max(1, before.lines);
  const int chars = std::max(1, before.chars);

  place.first_char = std::max(0, before.first_char);
  if (sort_column >= 0 && sort_column < static_cast<int>(view.column_spans.size())) {
    const TextSpan& span = view.column_spans[static_cast<std::size_t>(sort_column)];
    if (!span.empty()) {
      // Only as far as it takes; a column wider than the view shows its start.
      if (span.end > place.first_char + chars) place.first_char = span.end - chars;
      if (span.first < place.first_char) place.first_char = span.first;
    }
  }

  int row = -1;
  if (selected_row) {
    const auto found = std::find(rows.begin(), rows.end(), *selected_row);
    if (found != rows.end()) row = static_cast<int>(found - rows.begin());
  }
  if (row >= 0 && row < view.row_count && view.first_row_line >= 0) {
    const int line = view.first_row_line + row;
    place.selection = {line, selection_before.first, selection_before.end};
    const bool in_view = line >= before.first_line && line < before.first_line + lines;
    place.first_line = in_view ? std::max(0, before.first_line) : std::max(0, line - lines / 2);
    return place;
  }
  // The heads and the top rows; the text's top when they fit below it.
  if (view.head_line < 0) return place;
  const int shown_rows = std::clamp(view.row_count, 1, kTopRowsShown);
  const int last_wanted = (view.first_row_line >= 0 ? view.first_row_line : view.head_line) + shown_rows - 1;
  place.first_line = last_wanted < lines ? 0 : view.head_line;
  return place;
}

}  // namespace dravenhol
