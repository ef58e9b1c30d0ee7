/*
 * Keeps the device-independent part of the canvas: the font record, the print position and the
 * lowest printed text edge. Drawing, measuring and paging go through the device's virtual hooks.
 * Each font setter stores its change first and then calls font_changed, so a device rebuilds its
 * own font from the finished record.
 */
#include "printing/printer_canvas.h"

#include <algorithm>

namespace dravenhol {

void PrinterCanvas::set_font(const PrinterFont& font) {
  font_ = font;
  font_changed();
}

void PrinterCanvas::set_font_name(const std::string& name) {
  font_.name = name;
  font_changed();
}

void PrinterCanvas::set_font_size(double points) {
  // A size the printer cannot take keeps the previous one.
  if (!(points > 0.0) || points > 1638.0) return;
  font_.size = points;
  font_changed();
}

void PrinterCanvas::set_bold(bool bold) {
  font_.bold = bold;
  font_changed();
}

void PrinterCanvas::set_italic(bool italic) {
  font_.italic = italic;
  font_changed();
}

void PrinterCanvas::set_underline(bool underline) {
  font_.underline = underline;
  font_changed();
}

void PrinterCanvas::print(std::string_view text) {
  if (fault()) return;
  // An empty text draws nothing and leaves the bottom edge alone, but the position still moves by
  // its width.
  if (!text.empty()) {
    draw_text(current_x, current_y, text);
    text_bottom_ = std::max(text_bottom_, current_y + text_height(text));
  }
  current_x += text_width(text);
}

void PrinterCanvas::new_page() {
  text_bottom_ = 0.0;
  start_next_page();
}

void PrinterCanvas::print_line(std::string_view text) {
  print(text);
  end_line();
}

void PrinterCanvas::end_line() {
  current_x = 0.0;
  current_y += text_height();
}

// Example: 600 dpi gives 600 / 299 = 2 pixels, and 299 dpi gives 1, since it is below 300.
int print_pen_width(int dpi) { return dpi < 300 ? 1 : dpi / 299; }

// Example: an 8 pt font at share 0.6 gives 4.8, raised to 6; a 5 pt font at any share gives 5,
// because the result never exceeds the font.
double smaller_print_points(double font_points, double share) {
  return std::min(font_points, std::max(font_points * share, kSmallestPrintPoints));
}

}  // namespace dravenhol
