/*
 * Draws the canvas on a Qt paint device. Each twip position is multiplied by the device's dots per
 * inch over 1440 before drawing, and each measurement is divided back by the same scale. The QFont
 * is rebuilt on every font change and resolved for the device. fault() combines a failed page
 * break, an inactive painter and a printer in error or aborted state, and each drawing method
 * returns early while it holds.
 */
#include "printing/printer_canvas_widget.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPrinter>

namespace dravenhol {

namespace {

constexpr double kTwipsPerInch = 1440.0;

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

Qt::PenStyle qt_style(PenStyle style) {
  switch (style) {
    case PenStyle::Dashed: return Qt::DashLine;
    case PenStyle::Dotted: return Qt::DotLine;
    case PenStyle::DashDot: return Qt::DashDotLine;
    case PenStyle::Solid: break;
  }
  return Qt::SolidLine;
}

}  // namespace

// Red sits in the low byte, green in the next and blue in the third, so 0x0000FF gives pure red.
QColor printer_color(Color color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

QtPrinterCanvas::QtPrinterCanvas(QPainter& painter, QPrinter* printer)
    : painter_(painter), printer_(printer), device_(dynamic_cast<QPagedPaintDevice*>(painter.device())) {
  // Without a device both scales stay 1, so twips and pixels coincide. At 600 dpi the scale is 600
  // / 1440 ≈ 0.4167, so 1440 twips become 600 pixels.
  if (QPaintDevice* d = painter_.device()) {
    // Guard against a device that reports no resolution.
    scale_x_ = (d->logicalDpiX() > 0 ? d->logicalDpiX() : 96) / kTwipsPerInch;
    scale_y_ = (d->logicalDpiY() > 0 ? d->logicalDpiY() : 96) / kTwipsPerInch;
  }
  // Builds qfont_ from the default font record before any text is measured.
  font_changed();
}

void QtPrinterCanvas::font_changed() {
  QFont f(qs(font().name));
  f.setPointSizeF(font().size);
  f.setBold(font().bold);
  f.setItalic(font().italic);
  f.setUnderline(font().underline);
  // Point sizes are resolved at the device's resolution, not the screen's.
  qfont_ = painter_.device() ? QFont(f, painter_.device()) : f;
  // draw_text sets the font again before every text, so this only matters for painting done
  // directly through painter().
  if (painter_.isActive()) painter_.setFont(qfont_);
}

double QtPrinterCanvas::text_width(std::string_view text) const {
  const QFontMetricsF m(qfont_, painter_.device());
  return m.horizontalAdvance(qs(text)) / scale_x_;
}

// The text is not measured: the font's line height is used, so every line in one font advances by
// the same amount.
double QtPrinterCanvas::text_height(std::string_view) const {
  const QFontMetricsF m(qfont_, painter_.device());
  return m.height() / scale_y_;
}

void QtPrinterCanvas::draw_text(double x, double y, std::string_view text) {
  if (fault()) return;
  const QFontMetricsF m(qfont_, painter_.device());
  painter_.setFont(qfont_);
  painter_.setPen(printer_color(fore_color));
  const QPointF at = to_device(x, y);
  // Qt places text by its baseline, so the ascent is added to turn the canvas's top-left y into
  // that baseline.
  painter_.drawText(QPointF(at.x(), at.y() + m.ascent()), qs(text));
}

void QtPrinterCanvas::line(double x1, double y1, double x2, double y2, Color color) {
  if (fault()) return;
  QPen pen(printer_color(color));
  // A width of 0 or less is drawn as 1 pixel. The flat caps end the line exactly at its end points
  // instead of reaching past them by half the width.
  pen.setWidth(draw_width > 0 ? draw_width : 1);
  pen.setStyle(qt_style(draw_style));
  pen.setCapStyle(Qt::FlatCap);
  painter_.setPen(pen);
  painter_.drawLine(to_device(x1, y1), to_device(x2, y2));
}

void QtPrinterCanvas::fill_rect(double left, double top, double right, double bottom, Color color) {
  if (fault()) return;
  // normalized() lets a rectangle given right to left or bottom to top still fill.
  painter_.fillRect(QRectF(to_device(left, top), to_device(right, bottom)).normalized(), printer_color(color));
}

void QtPrinterCanvas::start_next_page() {
  if (fault()) return;
  // A device that is not paged, or a refused newPage, sets a flag that keeps fault() true for the
  // rest of the job. The position goes back to (0, 0) either way.
  if (!device_ || !device_->newPage()) new_page_failed_ = true;
  current_x = 0.0;
  current_y = 0.0;
}

double QtPrinterCanvas::page_width_twips() const {
  // With no device, both page sizes are 0.
  return painter_.device() ? painter_.device()->width() / scale_x_ : 0.0;
}

double QtPrinterCanvas::page_height_twips() const {
  return painter_.device() ? painter_.device()->height() / scale_y_ : 0.0;
}

int QtPrinterCanvas::dpi_x() const { return painter_.device() ? painter_.device()->logicalDpiX() : 0; }

bool QtPrinterCanvas::fault() const {
  return new_page_failed_ || !painter_.isActive() || (printer_ && printer_->printerState() == QPrinter::Error) ||
         (printer_ && printer_->printerState() == QPrinter::Aborted);
}

}  // namespace dravenhol
