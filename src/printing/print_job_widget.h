// The program's one printer and the print job that runs on it. Every
// print-out makes a PrintJob: it begins the document when the first thing is
// drawn, ends it (which sends it) on finish(), and on every other way out
// drops what was drawn, so no half-drawn page goes out with the next print.
// Either way the printer properties the user chose in the last printer dialog
// are written back afterwards, because print-outs change them. A job that
// would write a file its print-out showed no print dialog for asks for the
// file before it begins, so no print replaces a file unasked.
#pragma once

#include <QPainter>
#include <QPrinter>
#include <functional>
#include <memory>
#include <string>

#include "base/file_dialog_request.h"
#include "printing/page_metrics.h"
#include "printing/printer_canvas_widget.h"

class QWidget;

namespace dravenhol {

struct Settings;

// Dialog options: the print dialog (0) or the page set-up form (64).
inline constexpr int kPrintDialogFlags = 0;
inline constexpr int kPageSetupDialogFlags = 64;

// The seven properties as the printer holds them now (each 0 when unknown):
// copies, duplex, orientation, paper size, resolution (print quality), colour
// mode, paper source. Enumerations are stored one above Qt's value, so that 0
// stays "not known".
SavedPrinterSettings read_printer_settings(const QPrinter& printer);
// Writes each value greater than 0 that the printer takes; a refused one is
// skipped and the others are still written.
void apply_printer_settings(QPrinter& printer, const SavedPrinterSettings& settings);
// The page as the printer reports it: resolution, unprintable strips,
// printable area and paper (twips).
DeviceMeasures device_measures(const QPrinter& printer);

class ProgramPrinter {
 public:
  explicit ProgramPrinter(PrintState& state);

  QPrinter& printer() { return printer_; }
  PrintState& state() { return state_; }

  // The print dialog (flags 0) or page set-up dialog (flags 64) over owner.
  // Returns the chosen printer's name in upper case (the output file for a
  // print to file), "" when cancelled or no printer is there; flags becomes 0
  // when cancelled, else 1. A confirmed dialog saves the printer properties.
  std::string show_printer_dialog(QWidget* owner, int& flags);
  // Tests replace the dialog: it gets the printer and the flags and answers
  // whether it was confirmed.
  std::function<bool(QPrinter& printer, int flags)> dialog_hook;

  // The program's save dialog, in which a print-out that showed no print
  // dialog asks for the file the printer writes. Unset: such a print-out
  // prints nothing.
  std::function<FileDialogContext()> file_dialog;

  void save_printer_settings();
  void apply_saved_printer_settings();
  // The page rectangle and the resolution of the next print-out, from the
  // printer and the margins of the settings.
  void measure_page(const Settings& settings);

 private:
  PrintState& state_;
  QPrinter printer_{QPrinter::HighResolution};
};

// Whether a print-out showed the print dialog before it prints: that dialog
// named the printer or the file, and asked before replacing a file.
enum class PrintRoad { after_print_dialog, without_dialog };

class PrintJob {
 public:
  PrintJob(ProgramPrinter& printer, PrintRoad road);
  ~PrintJob();
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  // The page to draw on; the first call begins the document. nullptr when
  // the printer does not start one (a printer error), or when the user
  // cancelled the question for the file (cancelled()).
  QtPrinterCanvas* canvas();
  bool started() const { return painter_ != nullptr; }
  // The user cancelled where the print-out should write its file: nothing
  // was printed, and nothing more is to be said.
  bool cancelled() const { return cancelled_; }
  // Ends the document, which sends it; false when the printer failed.
  bool finish();
  // Drops the document without sending it.
  void abort();

 private:
  void end(bool send);
  bool settle_output_file();

  ProgramPrinter& printer_;
  PrintRoad road_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<QtPrinterCanvas> canvas_;
  bool ended_ = false;
  bool cancelled_ = false;
};

}  // namespace dravenhol
