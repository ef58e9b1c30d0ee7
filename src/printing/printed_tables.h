// The load table and the powder table on paper, below the data page: every
// quantity that has two unit systems printed in both, metric and imperial side
// by side, on a grid of right-aligned columns. A table that does not fit goes
// on over further framed sheets, each opening with the continued text and the
// table's heading again.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "printing/page_metrics.h"

namespace dravenhol {

class LanguageTexts;
class PrinterCanvas;
struct PowderTableSetup;

// Prints the text centred between the page's left and right edges and ends
// the line.
void print_centred(PrinterCanvas& canvas, const PageRect& page, std::string_view text);

// Prints the text so that it ends at the print position + width; the line
// goes on after it.
void print_right_aligned(PrinterCanvas& canvas, double width, std::string_view text);

// The computed load table (the charges around the nominal one and the two
// burning-rate rows), starting at the print position. Rows are red from the
// permitted pressure up and purple from 85 % of it, and peak pressures above
// it are underlined and in italics; a permitted pressure of 0 or less is not
// given and marks nothing. A device fault ends the table with a message.
void print_load_table(PrintContext& ctx);

// The rows of the last powder search, starting at the print position, under
// a heading that states the search rule. Peak pressures above a given
// permitted pressure are underlined. A device fault ends the table with a
// message.
void print_powder_table(PrintContext& ctx);

// The bold criterion lines of the powder table's heading for the setup's
// search mode, each printed centred on a line of its own.
std::vector<std::string> powder_table_criterion_lines(const PowderTableSetup& setup, const LanguageTexts& texts);

// What the two tables share.

// The column grid: fourteen x positions one step apart from the page's left
// edge + 56 twips; a cell's text ends 0.9 steps after its column's x.
struct TableGrid {
  std::array<float, 14> x{};
  float cell_width = 0.0f;
};
TableGrid table_grid(const PageRect& page, float columns_per_width);

// The text right-aligned in the cell of the column.
void print_cell(PrinterCanvas& canvas, const TableGrid& grid, int column, std::string_view text);

// A black rule across the page at the print line, in the table's line width.
void print_table_rule(PrinterCanvas& canvas, const PrintState& print);

// Whether a row of `height` twips still fits above the page's bottom at the
// print position.
bool row_fits(const PrinterCanvas& canvas, const PageRect& page, double height);

// Starts the next sheet of a table: counts the page, tells the caller, draws
// the frame and prints the continued text 20 twips below its top edge; the
// print position is then at the start of the next line.
void start_continued_sheet(PrintContext& ctx);

// Ends a table after a device fault: the text followed by the printer's error
// number, in a message box of the program's title; the text style is left plain.
void report_table_print_fault(PrintContext& ctx, const std::string& text);

}  // namespace dravenhol
