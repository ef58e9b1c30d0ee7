/*
 * Converts between the QPrinter's properties and the stored SavedPrinterSettings, measures the
 * page in twips, and runs print-outs on the one printer. ProgramPrinter shows the print or page
 * set-up dialog and, when it is confirmed, copies the printer's properties into the shared
 * PrintState. Each PrintJob writes that copy back when it ends, so whatever a print-out changed
 * does not outlast it. A job begins its QPainter only on the first canvas() call, after settling
 * which file a print to file may write. end() does its work once, whether reached from finish(),
 * abort() or the destructor.
 */
#include "printing/print_job_widget.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrintDialog>
#include <optional>

#include "printing/print_file.h"
#include "program/settings.h"

namespace dravenhol {

namespace {

// A point is 1/72 inch and a twip 1/1440 inch, so a 595-point-wide sheet measures 11900 twips.
constexpr double kTwipsPerPoint = 20.0;

// The enumerations are kept one above their value; 0 is "not known".
template <typename E>
int stored(E value) {
  return static_cast<int>(value) + 1;
}

// Accepts only stored values 1..last+1; with last = Landscape (1), stored 2 gives Landscape, while
// 0 or 3 return false and leave out untouched.
template <typename E>
bool restore(int value, int last, E& out) {
  if (value <= 0 || value - 1 > last) return false;
  out = static_cast<E>(value - 1);
  return true;
}

}  // namespace

SavedPrinterSettings read_printer_settings(const QPrinter& printer) {
  SavedPrinterSettings s;
  const QPageLayout layout = printer.pageLayout();
  s.copies = printer.copyCount();
  s.duplex = stored(printer.duplex());
  s.orientation = stored(layout.orientation());
  const QPageSize::PageSizeId size = layout.pageSize().id();
  // A custom size is kept as 0, so applying the settings leaves the paper size as the printer has
  // it.
  s.paper_size = size == QPageSize::Custom ? 0 : stored(size);
  // A resolution the printer does not report as positive is kept as 0, and apply_printer_settings
  // skips 0.
  s.print_quality = printer.resolution() > 0 ? printer.resolution() : 0;
  s.color_mode = stored(printer.colorMode());
  s.paper_bin = stored(printer.paperSource());
  return s;
}

void apply_printer_settings(QPrinter& printer, const SavedPrinterSettings& s) {
  if (s.copies > 0) printer.setCopyCount(s.copies);
  if (QPrinter::DuplexMode d; restore(s.duplex, QPrinter::DuplexShortSide, d)) printer.setDuplex(d);
  if (QPageLayout::Orientation o; restore(s.orientation, QPageLayout::Landscape, o)) printer.setPageOrientation(o);
  // Custom is refused here as well, since an id alone carries no dimensions.
  if (QPageSize::PageSizeId id; restore(s.paper_size, QPageSize::LastPageSize, id) && id != QPageSize::Custom) {
    printer.setPageSize(QPageSize(id));
  }
  if (s.print_quality > 0) printer.setResolution(s.print_quality);
  if (QPrinter::ColorMode c; restore(s.color_mode, QPrinter::Color, c)) printer.setColorMode(c);
  if (QPrinter::PaperSource p; restore(s.paper_bin, QPrinter::LastPaperSource, p)) printer.setPaperSource(p);
}

DeviceMeasures device_measures(const QPrinter& printer) {
  const QPageLayout layout = printer.pageLayout();
  const QRectF paper = layout.fullRectPoints();
  const QRectF printable = layout.paintRectPoints();
  DeviceMeasures m;
  m.dpi_x = printer.resolution();
  m.offset_x = printable.left() * kTwipsPerPoint;
  m.offset_y = printable.top() * kTwipsPerPoint;
  m.printable_width = printable.width() * kTwipsPerPoint;
  m.printable_height = printable.height() * kTwipsPerPoint;
  m.paper_width = paper.width() * kTwipsPerPoint;
  m.paper_height = paper.height() * kTwipsPerPoint;
  return m;
}

ProgramPrinter::ProgramPrinter(PrintState& state) : state_(state) {}

std::string ProgramPrinter::show_printer_dialog(QWidget* owner, int& flags) {
  bool confirmed = false;
  if (dialog_hook) {
    confirmed = dialog_hook(printer_, flags);
  } else if (flags == kPageSetupDialogFlags) {
    QPageSetupDialog dialog(&printer_, owner);
    confirmed = dialog.exec() == QDialog::Accepted;
  } else {
    QPrintDialog dialog(&printer_, owner);
    // The whole print-out is printed: no selection, no page numbers.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    confirmed = dialog.exec() == QDialog::Accepted;
  }
  // flags is reused as an output, so the caller's 64 or 0 is replaced by the answer.
  flags = confirmed ? 1 : 0;
  if (!confirmed) return {};
  save_printer_settings();
  // A print to file answers with the file's name, otherwise with the device's name.
  const QString name = printer_.outputFileName().isEmpty() ? printer_.printerName() : printer_.outputFileName();
  return name.toUpper().toStdString();
}

void ProgramPrinter::save_printer_settings() { state_.saved_printer = read_printer_settings(printer_); }

void ProgramPrinter::apply_saved_printer_settings() { apply_printer_settings(printer_, state_.saved_printer); }

void ProgramPrinter::measure_page(const Settings& settings) {
  const DeviceMeasures device = device_measures(printer_);
  PageMargins margins;
  margins.left_cm = static_cast<float>(settings.print_margin_left_cm);
  margins.top_cm = static_cast<float>(settings.print_margin_top_cm);
  margins.right_cm = static_cast<float>(settings.print_margin_right_cm);
  margins.bottom_cm = static_cast<float>(settings.print_margin_bottom_cm);
  state_.page = compute_page_metrics(device, margins);
  state_.printer_dpi_x = device.dpi_x;
}

PrintJob::PrintJob(ProgramPrinter& printer, PrintRoad road) : printer_(printer), road_(road) {}

PrintJob::~PrintJob() {
  if (!ended_) end(false);
}

QtPrinterCanvas* PrintJob::canvas() {
  if (ended_) return nullptr;
  if (!painter_) {
    // Beginning the document empties the file: what it writes is settled first.
    if (cancelled_ || !settle_output_file()) {
      cancelled_ = true;
      return nullptr;
    }
    painter_ = std::make_unique<QPainter>();
    // A failed begin leaves painter_ set but inactive: later calls return nullptr without
    // retrying, and started() still reports true.
    if (!painter_->begin(&printer_.printer())) return nullptr;
    canvas_ = std::make_unique<QtPrinterCanvas>(*painter_, &printer_.printer());
  }
  return painter_->isActive() ? canvas_.get() : nullptr;
}

bool PrintJob::finish() {
  // A job that never drew anything sends nothing and reports false.
  const bool ok = painter_ && painter_->isActive() && !canvas_->fault();
  end(ok);
  return ok;
}

void PrintJob::abort() { end(false); }

bool PrintJob::settle_output_file() {
  QPrinter& printer = printer_.printer();
  PrintOutput output;
  output.file = QDir::fromNativeSeparators(printer.outputFileName()).toStdString();
  // An empty output file name is how QPrinter signals printing to a device.
  output.to_file = !output.file.empty();
  output.print_dialog_shown = road_ == PrintRoad::after_print_dialog;
  std::optional<FileDialogContext> dialog;
  // The context lives in the optional for the whole call, so the pointer passed below stays valid.
  if (printer_.file_dialog) dialog.emplace(printer_.file_dialog());
  const std::optional<std::string> file = settle_print_file(output, dialog ? &*dialog : nullptr);
  if (!file) return false;
  // The next print-out without a dialog offers the file chosen now.
  if (*file != output.file) printer.setOutputFileName(QDir::toNativeSeparators(QString::fromStdString(*file)));
  return true;
}

void PrintJob::end(bool send) {
  if (ended_) return;
  ended_ = true;
  QPrinter& printer = printer_.printer();
  if (painter_ && painter_->isActive()) {
    // Aborting before end() makes the printer drop the pages instead of sending them.
    if (!send) printer.abort();
    painter_->end();
    // A print to file that could not be aborted has written what was drawn:
    // the half-made file must not stand as the print-out.
    if (!send && printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
      QFile::remove(printer.outputFileName());
    }
  }
  canvas_.reset();
  painter_.reset();
  // Runs on every way out, including a job whose document never began.
  printer_.apply_saved_printer_settings();
}

}  // namespace dravenhol
