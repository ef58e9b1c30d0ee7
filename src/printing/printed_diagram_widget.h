// Prints the diagram of the current view below the data page, with the
// screen's diagram painter at the printer's resolution.
#pragma once

#include "printing/printer_canvas.h"
#include "results/diagram_layout.h"

class QPainter;
class QPaintDevice;

namespace dravenhol {

struct ProgramState;
class Notifier;
class QtPrinterCanvas;

// The diagram of state.engine.view.view_mode as draw_printed_diagram puts it
// on a page of device, with the fonts measured there (tests look at it).
DiagramLayout printed_diagram_layout(const QPaintDevice* device, double device_per_twip, const PrinterFont& font,
                                     const ProgramState& state, float width_fraction);

// Draws the diagram of state.engine.view.view_mode below
// state.print.data_page_end_y, at state.print.diagram_offset_x, using the
// share width_fraction of the page width. The painter's coordinates are device
// units with the origin at the top-left corner of the printable area,
// device_per_twip of them per twip; font is the printer font in force. Table
// views draw nothing. Curves let the windows repaint every 20 points.
void draw_printed_diagram(QPainter& painter, double device_per_twip, const PrinterFont& font,
                          const ProgramState& state, float width_fraction);

// The print commands' entry: the diagram on the canvas's page in the canvas's
// font and resolution. Nothing is drawn after a printer fault; failures are
// left to the print command, which checks the canvas.
void print_diagram(QtPrinterCanvas& canvas, ProgramState& state, Notifier& notifier, float width_fraction);

}  // namespace dravenhol
