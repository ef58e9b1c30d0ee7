/*
 * Prints a plain text one line per printed line, on as many pages as needed. The font size is
 * lowered once, up front, when the widest line would overrun the right margin. The caller's font
 * is put back at the end.
 */
#include "printing/text_print.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/text_helpers.h"

namespace dravenhol {

void print_text_pages(PrinterCanvas& canvas, std::string_view text, const PrinterFont& font) {
  const PrinterFont own_font = canvas.font();
  const double width = canvas.page_width_twips();
  const double height = canvas.page_height_twips();
  const double left = std::round(width * 0.05);
  const double top = std::round(height * 0.05);
  const double right = std::round(width * 0.99);
  const double bottom = std::round(height * 0.99);
  canvas.set_font(font);

  std::vector<std::string_view> lines;
  for_each_line(text, [&](std::string_view line, std::string_view) { lines.push_back(line); });
  double widest = 0.0;
  for (std::string_view line : lines) widest = std::max(widest, canvas.text_width(line));
  // The widest line sets the size; at least 1 point, so that a line of any
  // length still prints.
  if (widest > 0.0 && (right - left) / widest < 1.0) {
    // Example: with 9000 twips between the margins and a widest line of 12000 twips at 10 pt,
    // floor(9000 × 10 / 12000) = 7 pt.
    canvas.set_font_size(std::max(1.0, std::floor((right - left) * font.size / widest)));
  }

  std::size_t next = 0;
  while (next < lines.size() && !canvas.fault()) {
    canvas.current_y = top;
    // Example: on a page 16000 twips high, top is 800 and bottom is 15840, so a line starts only
    // while y < 15040, which is 94 % of the height.
    while (canvas.current_y < bottom - top && next < lines.size()) {
      canvas.current_x = left;
      canvas.print_line(lines[next++]);
    }
    // A new page is started only while lines remain, so no blank sheet follows the text. The outer
    // loop also stops once the device has faulted.
    if (next < lines.size()) canvas.new_page();
  }
  canvas.set_font(own_font);
}

}  // namespace dravenhol
