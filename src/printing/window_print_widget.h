// Pictures and texts of the program's windows on the printer: a window's
// picture (Ctrl+Alt+P, the results window's diagram) fitted to the page, and
// the text of a table printed line by line in its own font. Both run in one
// PrintJob, so the printer has its chosen properties back on every way out.
#pragma once

#include <QImage>

class QPlainTextEdit;

namespace dravenhol {

class ProgramPrinter;

// The picture as large as the printable area takes it with its proportions
// kept, centred; on a landscape page when it is wider than high. False when
// the printer failed (nothing has been sent).
bool print_picture(ProgramPrinter& printer, const QImage& picture);

// The whole text of the control in the control's font (smaller when its
// widest line would not fit), on the current printer with its current
// properties. False when the printer failed.
bool print_control_text(ProgramPrinter& printer, const QPlainTextEdit& control);

}  // namespace dravenhol
