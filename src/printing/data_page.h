// The data page: the framed first page of the print-outs that describes the
// current load and its last run, label and value rows in two column groups,
// every dimension in the chosen unit system and beside it in the other one.
// The diagram or table of the print-out follows below it on the same sheet.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "printing/page_metrics.h"

namespace dravenhol {

class PrinterCanvas;

// Prints the data page from the page's top edge down. True when the page was
// printed to its end: the position is then x 0, y state.print.data_page_end_y,
// the font size heading_font_size and bold off. False when the printer
// reported a fault; the caller ends the print job.
bool print_data_page(PrintContext& ctx);

// One row: the label at label_x, then the two value texts at first_x and
// second_x, the imperial text first when imperial_first is set or the metric
// text is empty, else the metric text first. Ends the line when asked.
void print_data_row(PrinterCanvas& canvas, bool imperial_first, std::string_view label, std::string_view imperial,
                    std::string_view metric, float label_x, float first_x, float second_x, bool end_line);

// The longest beginning of text no wider than 0.98 x width in the canvas's
// font; the whole text when it fits or when even its first character does not.
std::string fit_text_to_width(const PrinterCanvas& canvas, std::string_view text, float width);

// One text of a data page line as the columns see it: the column it starts
// in (0 to 5, left label to right second value) and how wide it runs, twips
// (texts printed right after it on the line included).
struct ColumnText {
  int column = 0;
  double width = 0.0;
};

// Where the six columns stand so that no text of a line reaches the next text
// of its line by less than gap, nor the last one beyond right. The preferred
// places are kept where the texts allow it, a column is moved right only as
// far as a text before it needs; when that runs past right the columns are
// packed from the widest texts they hold and the room left is shared out.
// Column 0 never moves. Nothing when the lines are too wide for any placing.
std::optional<std::array<double, 6>> place_data_columns(const std::vector<std::vector<ColumnText>>& lines,
                                                        const std::array<double, 6>& preferred, double right,
                                                        double gap);

}  // namespace dravenhol
