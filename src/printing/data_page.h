// The data page: the framed first page of the print-outs that describes the
// current load and its last run, label and value rows in two column groups,
// every dimension in the chosen unit system and beside it in the other one.
// The diagram or table of the print-out follows below it on the same sheet.
#pragma once

#include <string>
#include <string_view>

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

}  // namespace dravenhol
