// Pictures and texts of the program's windows on the printer: a window's
// picture (Ctrl+Alt+P, the results window's diagram) fitted to the page, and
// the text of a table printed line by line in its own font. Both run in one
// PrintJob, so the printer has its chosen properties back on every way out.
#pragma once

#include <QImage>

#include "printing/print_job_widget.h"

class QPlainTextEdit;

namespace dravenhol {

// The picture as large as the printable area takes it with its proportions
// kept, centred; on a landscape page when it is wider than high. `road` says
// whether a print dialog came before. False when the printer failed (nothing
// has been sent); a print the user cancelled in the file question is no
// failure.
bool print_picture(ProgramPrinter& printer, const QImage& picture, PrintRoad road);

// The whole text of the control in the control's font (smaller when its
// widest line would not fit), on the current printer with its current
// properties, without a print dialog. False when the printer failed.
bool print_control_text(ProgramPrinter& printer, const QPlainTextEdit& control);

}  // namespace dravenhol
