/*
 * Sends a window's picture, or a text control's content, to the printer. Each runs inside a
 * PrintJob that supplies the canvas and tells how the job ended: cancelled() when no canvas could
 * be had, finish() after drawing.
 */
#include "printing/window_print_widget.h"

#include <QFontInfo>
#include <QPageLayout>
#include <QPlainTextEdit>

#include "printing/print_job_widget.h"
#include "printing/text_print.h"

namespace dravenhol {

bool print_picture(ProgramPrinter& printer, const QImage& picture, PrintRoad road) {
  // An empty picture prints nothing and counts as success.
  if (picture.isNull()) return true;
  PrintJob job(printer, road);
  // The orientation is set before the document begins; the job gives the
  // chosen one back afterwards.
  printer.printer().setPageOrientation(picture.width() > picture.height() ? QPageLayout::Landscape
                                                                          : QPageLayout::Portrait);
  QtPrinterCanvas* canvas = job.canvas();
  if (!canvas) return job.cancelled();
  QPainter& painter = canvas->painter();
  const double page_width = painter.device()->width();
  const double page_height = painter.device()->height();
  const double picture_ratio = static_cast<double>(picture.width()) / picture.height();
  double width = page_width;
  double height = page_width / picture_ratio;
  // Example: on a 4800 × 6800 pixel page (ratio 0.706), a 1000 × 500 picture fills the width at
  // 4800 × 2400. A 500 × 1000 picture (ratio 0.5) fills the height at 3400 × 6800.
  if (picture_ratio < page_width / page_height) {
    height = page_height;
    width = page_height * picture_ratio;
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF((page_width - width) / 2, (page_height - height) / 2, width, height), picture);
  return job.finish();
}

bool print_control_text(ProgramPrinter& printer, const QPlainTextEdit& control) {
  PrintJob job(printer, PrintRoad::without_dialog);
  QtPrinterCanvas* canvas = job.canvas();
  if (!canvas) return job.cancelled();
  const QFont& own = control.font();
  PrinterFont font;
  font.name = own.family().toStdString();
  // A font sized in pixels has no point size of its own, so the resolved size from QFontInfo is
  // used instead.
  font.size = own.pointSizeF() > 0 ? own.pointSizeF() : QFontInfo(own).pointSizeF();
  font.bold = own.bold();
  font.italic = own.italic();
  print_text_pages(*canvas, control.toPlainText().toStdString(), font);
  return job.finish();
}

}  // namespace dravenhol
