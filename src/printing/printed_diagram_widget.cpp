/*
 * Builds the printed diagram model from the program state, lays it out at the printer's resolution
 * and paints it with the screen's diagram painter. printed_model and lay_out are shared by
 * printed_diagram_layout and draw_printed_diagram, so the layout that tests inspect is the same
 * one that gets drawn. print_diagram is the entry point from the print commands. It returns at
 * once on a canvas fault, corrects for non-square printer dots with a vertical scale, and then
 * draws using horizontal pixels per twip as device_per_twip.
 */
#include "printing/printed_diagram_widget.h"

#include <QCoreApplication>
#include <QPainter>

#include "printing/printed_diagram.h"
#include "printing/printer_canvas_widget.h"
#include "program/program_state.h"
#include "results/diagram_widget.h"

namespace dravenhol {

namespace {

// The view mode comes from the engine's current view and the legend line from legend_text_of, so
// the printed model follows what the screen currently selects.
DiagramModel printed_model(const ProgramState& state, const PrinterFont& font) {
  return build_printed_diagram_model(state.engine, state.engine.view.view_mode, state.texts, legend_text_of(state),
                                     font.name, font.bold);
}

// Copies the page, the data page end, the offset and the printer dpi from the print state, and
// takes the point size from the printer font. The layout then runs inside
// layout_with_diagram_fonts, so its text is measured with the fonts of the device being painted.
DiagramLayout lay_out(const QPaintDevice* device, const DiagramModel& model, double device_per_twip,
                      const PrinterFont& font, const ProgramState& state, float width_fraction) {
  const PrintState& print = state.print;
  PrintedDiagramPlace place;
  place.page = print.page;
  place.data_page_end_y = print.data_page_end_y;
  place.diagram_offset_x = print.diagram_offset_x;
  place.width_fraction = width_fraction;
  place.printer_dpi_x = print.printer_dpi_x;
  place.font_points = font.size;
  place.device_per_twip = device_per_twip;
  return layout_with_diagram_fonts(
      device, model, [&](const TextMeasure& measure) { return layout_printed_diagram(model, place, measure); });
}

}  // namespace

DiagramLayout printed_diagram_layout(const QPaintDevice* device, double device_per_twip, const PrinterFont& font,
                                     const ProgramState& state, float width_fraction) {
  return lay_out(device, printed_model(state, font), device_per_twip, font, state, width_fraction);
}

void draw_printed_diagram(QPainter& painter, double device_per_twip, const PrinterFont& font,
                          const ProgramState& state, float width_fraction) {
  const DiagramModel model = printed_model(state, font);
  // Views that are not standard ones, such as the table views, stop here before any layout is
  // built, so nothing is drawn.
  if (!model.standard_view) return;
  const DiagramLayout layout = lay_out(painter.device(), model, device_per_twip, font, state, width_fraction);
  // The windows repaint meanwhile; commands wait until the page is built.
  paint_diagram_layout(painter, layout, model, 15.0 * device_per_twip,
                       [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
}

void print_diagram(QtPrinterCanvas& canvas, ProgramState& state, Notifier& /*notifier*/, float width_fraction) {
  // A faulted canvas draws nothing; the fault stays on the canvas for the print command to report.
  if (canvas.fault()) return;
  const double x_scale = canvas.pixels_per_twip_x();
  const double y_scale = canvas.pixels_per_twip_y();
  QPainter& painter = canvas.painter();
  // save and restore keep the aspect correction from leaking into whatever is printed later with
  // the same painter.
  painter.save();
  // The layout counts in horizontal device pixels; a printer whose dots are
  // not square stretches it to the page's true proportions.
  if (x_scale > 0.0 && y_scale > 0.0) painter.scale(1.0, y_scale / x_scale);
  // At 720 by 360 dpi the scales are 0.5 and 0.25 pixels per twip, so y is halved and a layout
  // counted at 0.5 per twip comes out at the right height.
  draw_printed_diagram(painter, x_scale, canvas.font(), state, width_fraction);
  painter.restore();
}

}  // namespace dravenhol
