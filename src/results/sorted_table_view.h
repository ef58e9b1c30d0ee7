// Where a text table stands after its rows were sorted: the rows move, the
// view does not jump back to the top. The results window's powder table uses
// it; the window only reads its scroll bars and selection and sets them.
#pragma once

#include <optional>

#include "engine/table_sort.h"
#include "results/course_table.h"

namespace dravenhol {

// The part of the text in view, in lines and characters of a fixed-pitch font.
struct TextViewport {
  int first_line = 0;
  int first_char = 0;
  int lines = 0;  // whole lines in view
  int chars = 0;  // whole characters in view
};

// A selection on one line: characters first to end. A selection over several
// lines is taken as its first line from where it starts to the line's end.
struct LineSelection {
  int line = -1;  // -1: nothing selected
  int first = 0;
  int end = 0;
};

// The row of the table a selection lies on, copied so that it can be found
// after the sort; none when the selection is not on a row line.
std::optional<TableRow> selected_table_row(const TextTableView& view, const std::vector<TableRow>& rows,
                                           const LineSelection& selection);

struct SortedViewPlace {
  int first_line = 0;
  int first_char = 0;
  LineSelection selection;  // the selected row on its new line, else none
};

// Where the rebuilt text of the sorted rows is shown. Horizontally the view
// stays where it was, unless the sorted column is out of it, which then comes
// just into view. Vertically a selected row stays selected on its new line
// and in view (where it was in view, the view stays); without one, the view
// shows the column heads and the top rows: from the text's top when they fit
// there, else from the head line.
SortedViewPlace place_sorted_view(const TextTableView& view, const std::vector<TableRow>& rows, int sort_column,
                                  const TextViewport& before, const LineSelection& selection_before,
                                  const std::optional<TableRow>& selected_row);

}  // namespace dravenhol
