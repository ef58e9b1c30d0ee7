// The frame around a printed page.
#pragma once

#include "printing/printer_canvas.h"

namespace dravenhol {

// Draws the rectangle in black with the given pen width and leaves the print
// position at its top-left corner. A device fault on the top edge stops it
// there (the pen width then stays as given); otherwise the pen width is set back.
void print_frame(PrinterCanvas& canvas, float left, float top, float right, float bottom, int pen_width);

}  // namespace dravenhol
