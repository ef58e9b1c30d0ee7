// A text printed as it stands, one printed line for each of its lines, on as
// many pages as it needs: the text tables of the results window on paper.
#pragma once

#include <string_view>

#include "printing/printer_canvas.h"

namespace dravenhol {

// Prints `text` in `font` between 5 % and 99 % of the page's width, from 5 %
// of its height; a new page starts once a line has reached 94 % of the height.
// Lines end at CR LF, LF or a lone CR and are never wrapped: when the widest
// line does not fit, the font size is lowered (to a whole number) until it
// does. The canvas has its own font back afterwards.
void print_text_pages(PrinterCanvas& canvas, std::string_view text, const PrinterFont& font);

}  // namespace dravenhol
