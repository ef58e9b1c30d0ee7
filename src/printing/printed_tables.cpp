/*
 * Shared helpers for the printed tables: centring and right-aligning text, a column grid derived
 * from the page width, rules, a page-fit check, continued sheets and the fault message. The table
 * printers build one TableGrid and print every cell right-aligned in its column. Before each row
 * they call row_fits, and call start_continued_sheet when it fails. All positions are the canvas's
 * current_x and current_y.
 */
#include "printing/printed_tables.h"

#include "base/format.h"
#include "base/language.h"
#include "base/notifier.h"
#include "engine/engine_state.h"
#include "printing/print_frame.h"
#include "printing/printer_canvas.h"

namespace dravenhol {
namespace {

// The first column starts this far inside the page's left edge (twips).
constexpr float kFirstColumnIndent = 56.0f;

}  // namespace

void print_centred(PrinterCanvas& canvas, const PageRect& page, std::string_view text) {
  // Centres the text on the page whatever current_x was; print_line then moves to the next line.
  canvas.current_x = page.left + page.width / 2.0 - canvas.text_width(text) / 2.0;
  canvas.print_line(text);
}

void print_right_aligned(PrinterCanvas& canvas, double width, std::string_view text) {
  // The text ends at current_x + width; text wider than width starts left of current_x.
  canvas.current_x += width - canvas.text_width(text);
  canvas.print(text);
}

TableGrid table_grid(const PageRect& page, float columns_per_width) {
  TableGrid grid;
  // A page 14100 twips wide at 14.1 gives 1000-twip steps with cells 900 wide, leaving a 100-twip
  // gap before the next column.
  const float step = page.width / columns_per_width;
  grid.cell_width = 0.9f * step;
  grid.x[0] = page.left + kFirstColumnIndent;
  for (std::size_t i = 1; i < grid.x.size(); ++i) grid.x[i] = grid.x[i - 1] + step;
  return grid;
}

void print_cell(PrinterCanvas& canvas, const TableGrid& grid, int column, std::string_view text) {
  canvas.current_x = grid.x[static_cast<std::size_t>(column)];
  print_right_aligned(canvas, grid.cell_width, text);
}

void print_table_rule(PrinterCanvas& canvas, const PrintState& print) {
  canvas.draw_width = print_pen_width(print.printer_dpi_x);
  canvas.line(print.page.left, canvas.current_y, print.page.right, canvas.current_y, kBlack);
}

bool row_fits(const PrinterCanvas& canvas, const PageRect& page, double height) {
  // A row ending exactly at the bottom edge still fits.
  return !(canvas.current_y + height > page.bottom);
}

void start_continued_sheet(PrintContext& ctx) {
  PrintState& print = ctx.state.print;
  // The page number is raised before the optional callback, which receives the new number.
  ++print.print_page_number;
  if (ctx.page_started) ctx.page_started(print.print_page_number);
  PrinterCanvas& canvas = ctx.canvas;
  canvas.new_page();
  canvas.fore_color = kBlack;
  print_frame(canvas, print.page.left, print.page.top, print.page.right, print.page.bottom, 1);
  canvas.current_y += 20.0;
  canvas.current_x = print.page.left + kFirstColumnIndent;
  canvas.print_line(ctx.state.texts.continued_text);
}

void report_table_print_fault(PrintContext& ctx, const std::string& text) {
  PrinterCanvas& canvas = ctx.canvas;
  canvas.set_bold(false);
  canvas.set_italic(false);
  canvas.set_underline(false);
  canvas.fore_color = kBlack;
  MessageRequest request;
  request.title = ctx.state.engine.program_title;
  // The printer fault number is appended to the caller's text.
  request.text = text + plain_number_text(kPrinterFaultNumber);
  request.icon = MessageIcon::None;
  ctx.notifier.message(request);
}

}  // namespace dravenhol
