// The diagram printed below the data page, without a toolkit: the model of a
// standard view as the page shows it and where everything stands on the page.
// The painter of the screen's diagrams draws the result on the printer, so the
// axes, ticks, curves and zones come from the same builders as on screen.
//
// Units: the page is laid out in twips (1440 per inch) from the top-left
// corner of the printable area; the layout holds target units, device_per_twip
// of them per twip. Pen widths are printer pixels.
#pragma once

#include <string>

#include "printing/page_metrics.h"
#include "results/diagram_layout.h"

namespace dravenhol {

struct EngineState;
class LanguageTexts;

// Where the printed diagram goes and what the printer gives it.
struct PrintedDiagramPlace {
  PageRect page;               // twips
  float data_page_end_y = 0.0f;
  float diagram_offset_x = 0.0f;  // 0, or the page's middle for the right-hand diagram
  float width_fraction = 1.0f;    // share of the page width: 1 across the page, 0.5 side by side
  int printer_dpi_x = 0;
  double font_points = 8.0;       // the printer font in force
  double device_per_twip = 1.0;   // target units per twip
};

// Pen width of the frame lines and ticks: three times the rule pen.
int diagram_axis_pen_width(int dpi);

// The room kept left and right of the plot for the vertical-axis labels: the
// peak pressure in kPa as a whole number behind one blank (a minus in its place).
std::string printed_label_margin_text(double peak_pressure_pa);

// What the printed view shows: the current run only (no comparison or
// reference) with the screen's legend line of it, legend_text (none when
// empty), over bullet travel whatever the screen's axis choice, with the
// burn-out and "z1" markers. Views other than 1 to 6 give a model that draws nothing.
DiagramModel build_printed_diagram_model(const EngineState& engine, int view_mode, const LanguageTexts& texts,
                                         const std::string& legend_text, const std::string& font_name, bool bold);

// The frame, axes, curves, markers, limits and legend at the place on the
// page. Tick labels that would touch are thinned out, and no text is printed
// smaller than kSmallestPrintPoints unless the printer font itself is.
// An unusable axis leaves the axis line alone; a model that is no standard
// view gives an empty layout.
DiagramLayout layout_printed_diagram(const DiagramModel& model, const PrintedDiagramPlace& place,
                                     const TextMeasure& measure);

}  // namespace dravenhol
