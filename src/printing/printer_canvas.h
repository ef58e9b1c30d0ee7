// The printer as the print-outs see it, without a toolkit: a page in twips
// (1440 per inch, origin at the top-left corner of the printable area, y
// growing downwards) with a print position, a font, a pen and a text colour.
// The data page and the printed tables are written against this class, so a
// test draws them on a recording canvas and the program on a QPrinter.
//
// Printing a list of texts follows the printer's rules: each text starts at
// the print position, which moves right by its width; ending the line moves
// the position to x 0 and one text height of the current font down.
#pragma once

#include <string>
#include <string_view>

#include "base/notifier.h"

namespace dravenhol {

struct PrinterFont {
  std::string name = "Arial";
  double size = 8.0;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

enum class PenStyle { Solid, Dashed, Dotted, DashDot };

// The number a device fault is reported with.
inline constexpr int kPrinterFaultNumber = 482;

class PrinterCanvas {
 public:
  virtual ~PrinterCanvas() = default;

  // The print position, twips.
  double current_x = 0.0;
  double current_y = 0.0;

  const PrinterFont& font() const { return font_; }
  void set_font(const PrinterFont& font);
  void set_font_name(const std::string& name);
  void set_font_size(double points);
  void set_bold(bool bold);
  void set_italic(bool italic);
  void set_underline(bool underline);

  // Text colour (&HBBGGRR); lines take their colour as an argument.
  Color fore_color = kBlack;
  // Pen width in printer pixels, as the printer counts it.
  int draw_width = 1;
  PenStyle draw_style = PenStyle::Solid;

  // Size of a text in the current font, twips.
  virtual double text_width(std::string_view text) const = 0;
  virtual double text_height(std::string_view text = "H") const = 0;

  // Prints a text at the print position and moves it right by the width.
  void print(std::string_view text);
  // The lowest bottom edge of the texts printed on this page, twips; 0 on a
  // page without text.
  double text_bottom() const { return text_bottom_; }
  // Prints the texts one after the other, then ends the line when asked.
  void print_line(std::string_view text = {});
  void end_line();

  // A straight line in the current pen width and style.
  virtual void line(double x1, double y1, double x2, double y2, Color color) = 0;
  // A filled rectangle (no outline).
  virtual void fill_rect(double left, double top, double right, double bottom, Color color) = 0;
  // Ends the page and starts the next; the position goes to (0, 0).
  void new_page();

  // The page the canvas draws on: the printable area, twips.
  virtual double page_width_twips() const = 0;
  virtual double page_height_twips() const = 0;
  // Dots per inch of the device, horizontally (line widths follow it).
  virtual int dpi_x() const = 0;

  // True once the device reported a fault (the printer error); drawing after
  // a fault does nothing, and the print-out ends its job.
  virtual bool fault() const = 0;

 protected:
  // Draws a text with its top-left corner at (x, y) in the current font and
  // text colour.
  virtual void draw_text(double x, double y, std::string_view text) = 0;
  virtual void font_changed() {}
  // The device's side of new_page().
  virtual void start_next_page() = 0;

 private:
  PrinterFont font_;
  double text_bottom_ = 0.0;
};

// Pen width of rules and frames: 1 below 300 dpi, else dpi / 299 (whole).
int print_pen_width(int dpi);

// The smallest print that still reads well on paper, points.
inline constexpr double kSmallestPrintPoints = 6.0;

// The size of a text printed smaller than the font in force (a version line,
// marker and limit labels): that share of font_points, but never below
// kSmallestPrintPoints, nor larger than the font itself.
double smaller_print_points(double font_points, double share);

}  // namespace dravenhol
