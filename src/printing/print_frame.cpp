#include "printing/print_frame.h"

namespace dravenhol {

void print_frame(PrinterCanvas& canvas, float left, float top, float right, float bottom, int pen_width) {
  const int previous_width = canvas.draw_width;
  canvas.draw_width = pen_width;
  canvas.line(left, top, right, top, kBlack);
  if (canvas.fault()) return;
  canvas.line(right, top, right, bottom, kBlack);
  canvas.line(right, bottom, left, bottom, kBlack);
  canvas.line(left, bottom, left, top, kBlack);
  canvas.draw_width = previous_width;
  // A line leaves the printer's position at its end point.
  canvas.current_x = left;
  canvas.current_y = top;
}

}  // namespace dravenhol
