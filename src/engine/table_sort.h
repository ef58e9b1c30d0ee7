// Sorting a table of cells by one column: numbers by value, texts by
// character code, an empty cell as 0 (or as an empty text against a text),
// every number before every text.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace dravenhol {

using TableCell = std::variant<std::monostate, double, std::string>;
using TableRow = std::vector<TableCell>;

// The number in a cell; 0 for an empty cell, a text or a column the row lacks.
double cell_number(const TableRow& row, int column);
// The text in a cell; empty for anything else.
std::string cell_text(const TableRow& row, int column);

// <0, 0 or >0 as a is smaller than, equal to or greater than b.
int compare_cells(const TableCell& a, const TableCell& b);

// Sorts rows first..last in place by column; whole rows move.
void sort_table_by_column(std::vector<TableRow>& rows, int first, int last, int column, bool ascending);

}  // namespace dravenhol
