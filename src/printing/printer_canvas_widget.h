// The printer canvas on a paged Qt device (a QPrinter, or a QPdfWriter in
// tests): twips become device pixels at the device's resolution, the origin is
// the top-left corner of the printable area, and the font's point size is
// taken at the device's resolution, so a page looks the same on every printer.
#pragma once

#include <QFont>
#include <QPainter>

#include "printing/printer_canvas.h"

class QPagedPaintDevice;
class QPrinter;

namespace dravenhol {

class QtPrinterCanvas : public PrinterCanvas {
 public:
  // painter must be active on a paged device; printer, when given, is that
  // device and reports its error state.
  explicit QtPrinterCanvas(QPainter& painter, QPrinter* printer = nullptr);

  QPainter& painter() { return painter_; }
  // Device pixels per twip in x and y (the printed diagram paints with these).
  double pixels_per_twip_x() const { return scale_x_; }
  double pixels_per_twip_y() const { return scale_y_; }
  // The current font as the device draws it.
  const QFont& qfont() const { return qfont_; }

  double text_width(std::string_view text) const override;
  double text_height(std::string_view text = "H") const override;
  void line(double x1, double y1, double x2, double y2, Color color) override;
  void fill_rect(double left, double top, double right, double bottom, Color color) override;
  double page_width_twips() const override;
  double page_height_twips() const override;
  int dpi_x() const override;
  bool fault() const override;

 protected:
  void draw_text(double x, double y, std::string_view text) override;
  void font_changed() override;
  void start_next_page() override;

 private:
  QPointF to_device(double x, double y) const { return {x * scale_x_, y * scale_y_}; }

  QPainter& painter_;
  QPrinter* printer_ = nullptr;
  QPagedPaintDevice* device_ = nullptr;
  double scale_x_ = 1.0;
  double scale_y_ = 1.0;
  QFont qfont_;
  bool new_page_failed_ = false;
};

// A colour as the print-outs hold it (&HBBGGRR).
QColor printer_color(Color color);

}  // namespace dravenhol
