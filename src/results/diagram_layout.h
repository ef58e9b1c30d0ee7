// The standard diagrams of the results window without a toolkit: what a view
// shows (axes, curves, markers, permitted-pressure lines, zones, legend) as a
// DiagramModel built from the engine state, and where everything goes on a
// target of a given size as a DiagramLayout. The painter only draws the layout,
// so the screen, a bitmap and a printer share every number here.
//
// Units: a model holds values in the units shown on its axes (mm or in. of
// travel, ms, bar / MPa / psi, m/s or fps). A layout holds target units, y
// growing downwards; the fixed lengths of the diagram are given in twips
// (1440 per inch, 15 per device-independent pixel) and scaled by the caller's
// twip size, so a printer gets the same picture at its own resolution.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/notifier.h"

namespace dravenhol {

struct ComparisonCurve;
struct EngineState;
struct ReferenceCurve;
struct ShotCourse;
class LanguageTexts;

// Colours as the program keeps them, &HBBGGRR.
inline constexpr Color kDiagramDarkRed = 0x000080;      // limit lines, "Pmax"
inline constexpr Color kDiagramDarkGreen = 0x008000;    // "Z1", "95%", "M", reference curve
inline constexpr Color kDiagramMagenta = 0xFF00FF;      // burn-out marker, zone below the limit
inline constexpr Color kDiagramRed = 0x0000FF;          // zone above the limit
inline constexpr Color kDiagramYellow = 0x00FFFF;       // zone further below
inline constexpr Color kDiagramHighlight = 0xD0FFFF;    // tint of the clickable areas

enum class LineStyle { Solid, Dashed, Dotted, DashDot };
// Upward hatch rises to the right (///), downward falls to the right (\\\).
enum class Hatch { Upward, Downward, Solid };
enum class AxisSide { Left, Right };

struct AxisTick {
  double value = 0.0;  // position in axis units (0 = the axis origin)
  std::string label;
};

struct DiagramXAxis {
  double range = 0.0;   // the plot spans 0 to range
  double step = 0.0;
  int step_exponent = 0;
  // Negative on a barrel-length axis: the distance from the breech to the
  // bullet's start. Position v is labelled v - offset.
  double offset = 0.0;
  std::string unit;
  std::string title;
  std::string label_format;    // "0;;0", "0.0;;0" or "0.00;;0"
  int label_decimals = 0;
  std::string readout_format;  // for the cursor read-out, " 0.00 " and the like
  std::vector<AxisTick> ticks;
  // A zero, negative or non-finite range or step: the diagram stays an empty frame.
  bool usable() const;
};

struct DiagramYAxis {
  bool shown = false;
  double range = 0.0;  // the largest value to show
  double step = 0.0;
  int step_exponent = 0;
  double top = 0.0;    // the first multiple of the step above the range
  std::string unit;
  std::string title;   // empty for the right-hand copy of a single-quantity axis
  std::string label_format;
  int label_decimals = 0;
  std::string readout_format;
  std::vector<AxisTick> ticks;
  bool grid = false;
  Color color = kBlack;
  bool usable() const;
};

struct DiagramPoint {
  double x = 0.0;
  double y = 0.0;
};

struct DiagramCurve {
  std::vector<DiagramPoint> points;  // x on the x axis, y on the axis of its side
  AxisSide side = AxisSide::Left;
  Color color = kBlack;
  int width_px = 1;
  LineStyle style = LineStyle::Solid;
  bool comparison = false;
};

// Where a marker label stands: above the plot in one of two rows (the kept
// run's "M" shares the far row, since the current run has no markers then),
// or at the foot of the marker line, inside the plot.
enum class MarkerRow { AboveNear, AboveFar, Foot };

// Which event a marker stands for: the printed diagram keeps only some.
enum class MarkerEvent { BurnOut, GrainSplit, PeakPressure, Burnt95, KeptMuzzle };

struct DiagramMarker {
  double x = 0.0;  // on the x axis
  std::string label;
  Color color = kBlack;
  MarkerRow row = MarkerRow::AboveFar;
  MarkerEvent event = MarkerEvent::BurnOut;
};

struct LimitLine {
  double value = 0.0;  // on the left axis
  std::string label;
};

struct PressureZone {
  double low = 0.0;   // on the left axis
  double high = 0.0;  // ignored when open_top
  bool open_top = false;
  Color color = kBlack;
  Hatch hatch = Hatch::Downward;
};

struct LegendRow {
  std::string text;
  Color color = kBlack;
  LineStyle style = LineStyle::Solid;
  int width_px = 1;
};

struct DiagramModel {
  int view_mode = 0;
  bool standard_view = false;  // view modes 1 to 6
  bool free_diagram = false;   // one chosen quantity over another
  std::string caption;
  std::string font_name;
  bool font_bold = false;
  bool font_italic = false;
  // The font size the user chose, points; 0: by the picture's size.
  double font_points = 0.0;
  // Only the current run's peak sizes the left margin, in Pa times this
  // factor (the free diagram counts it in the pressure unit's factor).
  double peak_pressure_pa = 0.0;
  double margin_pressure_factor = 1.0;

  DiagramXAxis x_axis;
  DiagramYAxis left_axis;
  DiagramYAxis right_axis;
  bool left_frame_line = false;
  bool right_frame_line = false;
  bool frame_lines_black = false;  // else in the colour of their axis

  std::vector<DiagramCurve> curves;      // in drawing order
  std::vector<DiagramMarker> markers;
  std::vector<LimitLine> limit_lines;
  std::vector<PressureZone> zones;
  std::vector<DiagramPoint> reference_points;  // the measured curve, points 1 to 12
  std::vector<LegendRow> legend;
  int legend_rows_reserved = 1;
  bool mark_active_areas = false;
  bool comparison_kept = false;
};

// What the diagram reads beside the engine state.
struct DiagramExtras {
  // The legend lines: 0 the current load, 1 the kept run (when empty, the
  // kept run's own legend text).
  std::array<std::string, 2> legend_texts;
  // The kept run; none when null or when it holds no run.
  const ComparisonCurve* comparison = nullptr;
  Color comparison_color = kDiagramDarkGreen;
  const ReferenceCurve* reference = nullptr;
  bool reference_on = false;  // the menu item refdruck is checked
  // The markers of the current run only stand for a run that reached the
  // muzzle; a failed run has no events worth marking.
  bool run_succeeded = true;
};

// Everything one standard view shows. The display units are derived afresh
// from the engine's unit system, as every redraw does.
DiagramModel build_diagram_model(const EngineState& engine, int view_mode, const LanguageTexts& texts,
                                 const DiagramExtras& extras);

// The x axis over 0 to range with the given offset (0 or negative); step and
// label format follow the range, ticks left of the origin are left out.
DiagramXAxis make_x_axis(double range, double offset, std::string unit, std::string title);
// The time axis over range ms.
DiagramXAxis make_time_axis(double range_ms, std::string title);
// A y axis from 0 to the first multiple of the step above range. The step is
// found for range / step_factor and multiplied by it: a pressure axis finds its
// step in MPa-sized units, so bar and MPa axes share their steps.
DiagramYAxis make_y_axis(double range, std::string unit, std::string title, bool grid, Color color,
                         double step_factor = 1.0);
// The same with a step (and its exponent, for labels and read-out) given.
DiagramYAxis make_y_axis_with_step(double range, double step, int step_exponent, std::string unit,
                                   std::string title, bool grid, Color color);

// How a course becomes x values: (x[i] + offset) x factor for points first to
// last. Every index is kept inside the arrays it reads.
struct CourseAxis {
  std::span<const double> x;
  double factor = 1.0;
  double offset = 0.0;
  int first = 0;
  int last = -1;
  double at(int i) const { return (x[static_cast<std::size_t>(i)] + offset) * factor; }
};

// The markers of a run on the x axis: with a kept run only its muzzle exit
// "M", else the current run's burn-out, grain split, peak pressure and 95 %
// burnt, when the run succeeded.
void add_course_markers(DiagramModel& m, const ShotCourse& course, const CourseAxis& now, const CourseAxis* kept,
                        bool run_succeeded, const LanguageTexts& texts);

// The permitted-pressure line at limit (left-axis units), the -15 % and -25 %
// lines and, when zones is set, the hatched zones between them.
void add_pressure_limits(DiagramModel& m, double limit, bool zones, const LanguageTexts& texts);

// An axis label: "0" for zero, else the value with that many decimals.
std::string format_axis_label(double value, int decimals);
// The cursor read-out format " 0 ", " 00 ", " 0.0 " ... for a step exponent;
// places is 2 on travel and barrel-length axes and 3 on the others.
std::string readout_format(int step_exponent, int places);

// ---- Layout on a target ----

// How the target measures text: widths and line heights in target units for a
// font of the given pixel size in target units.
struct TextMeasure {
  std::function<double(std::string_view text, double font_px, bool italic)> width;
  std::function<double(double font_px)> height;
};

// The diagram font of a picture of that size: one point per 600 twips of its
// smaller side, at least 8 points. twip is the target units per twip.
double diagram_font_px(double width, double height, double twip);

enum class LineRole { Grid, Limit, Axis, Tick, Marker, LegendSample, Reference };

struct PlacedLine {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  Color color = kBlack;
  double width = 1.0;
  LineStyle style = LineStyle::Solid;
  LineRole role = LineRole::Axis;
};

struct PlacedPolyline {
  std::vector<DiagramPoint> points;  // target units
  Color color = kBlack;
  double width = 1.0;
  LineStyle style = LineStyle::Solid;
};

struct PlacedRect {
  double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
  Color color = kBlack;
  Hatch hatch = Hatch::Solid;
};

struct PlacedDot {
  double x = 0.0, y = 0.0, radius = 0.0;
  Color color = kBlack;
};

enum class TextRole { XLabel, YLabel, AxisUnit, AxisTitle, MarkerLabel, LimitLabel, Legend };

struct PlacedText {
  std::string text;
  double left = 0.0, top = 0.0, width = 0.0, height = 0.0;
  double font_px = 0.0;
  bool italic = false;
  Color color = kBlack;
  TextRole role = TextRole::XLabel;
  // Drawn on a white ground: labels inside the plot stay readable over hatch and grid.
  bool backed = false;
};

// The plot rectangle and the scales, as the cursor read-out will need them.
struct PlotArea {
  double left = 0.0, right = 0.0, top = 0.0, bottom = 0.0;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
};

// The cursor read-out: where the labels x1, y1 and y2 stand (placed with the
// axes) and how a pointer position becomes the values they show. An x value
// is x / x_scale - x_origin; a y value is (y - plot bottom) / its scale, the
// scales negative because y grows downwards.
struct ReadoutGeometry {
  double x_label_left = 0.0, x_label_top = 0.0;
  double left_label_left = 0.0, left_label_top = 0.0;
  double right_label_right = 0.0, right_label_top = 0.0;  // y2 ends just left of its title
  double label_height = 0.0;  // one text line and the label's border
  double x_origin = 1.0;
  double x_scale = 1.0, left_scale = 1.0, right_scale = 1.0;
  std::string x_format, left_format, right_format;
};

struct DiagramLayout {
  double width = 0.0, height = 0.0;  // the target
  PlotArea plot;
  ReadoutGeometry readout;
  bool empty = true;       // no usable x axis or no room: the frame only
  double x_scale = 0.0;    // target units per x unit
  double left_scale = 0.0;
  double right_scale = 0.0;
  double x_readout_limit = 0.0;
  double font_px = 0.0;
  double legend_font_px = 0.0;
  double legend_line_height = 0.0;
  // The screen ends curves at the plot's sides; a printed curve is drawn
  // wherever its points fall.
  bool clip_curves = true;
  // Width of the zones' hatch lines; 0 is one device-independent pixel.
  double hatch_width = 0.0;

  std::vector<PlacedRect> tints;   // the clickable areas
  std::vector<PlacedRect> zones;   // hatched, drawn before the curves
  std::vector<PlacedLine> lines;
  std::vector<PlacedPolyline> curves;
  std::vector<PlacedDot> dots;
  std::vector<PlacedText> texts;

  // Data to target and back. x values are positions on the x axis (on a
  // barrel-length axis the travel; its label adds the breech distance). A
  // zero scale, as an empty frame has, maps every value to the axis origin
  // and every position to 0.
  double x_of(double value) const { return plot.left + x_scale * value; }
  double y_of(AxisSide side, double value) const {
    return plot.bottom - (side == AxisSide::Left ? left_scale : right_scale) * value;
  }
  double value_at_x(double x) const;
  double value_at_y(AxisSide side, double y) const;

  // Every coordinate of the layout is finite.
  bool finite() const;
};

// The measure's answers made safe: an unusable width is 0, an unusable line
// height the font size.
double measured_width(const TextMeasure& measure, std::string_view text, double px, bool italic = false);
double measured_height(const TextMeasure& measure, double px);
// A text with its top-left corner at (left, top), sized by the measure.
PlacedText measured_text(const TextMeasure& measure, std::string text, double left, double top, double px,
                         bool italic, Color color, TextRole role);

// The tick labels of one axis, in axis order, that are shown: the first and
// every k-th after it, k the smallest stride at which no two shown labels
// touch (side by side on a horizontal axis, one above another on a vertical
// one). Screen and paper alike: where space is short, fewer labels.
std::vector<PlacedText> thin_tick_labels(std::vector<PlacedText> labels, const TextMeasure& measure, double font_px,
                                         bool horizontal);

// At the plot's corners the x axis's first or last label would sit on a y
// axis's "0": the x label is left out, the y axis keeps its label.
void drop_x_labels_on_y_labels(std::vector<PlacedText>& texts);

// The hatched zones of the model inside the plot, cut at its top and bottom;
// a zone wholly outside is left out.
std::vector<PlacedRect> place_zones(const std::vector<PressureZone>& zones, const PlotArea& plot, double left_scale);

// Whether a limit line at y is drawn: not in the lowest 50 twips of the plot,
// nor more than 50 twips above it. twip is the target units per twip.
bool limit_line_shown(double y, const PlotArea& plot, double twip);

// Lays the model out on a width x height target in the diagram font of
// font_px. twip is the target units per twip. Every division is guarded: a
// zero size, range or step gives the frame without ticks or curves.
DiagramLayout layout_diagram(const DiagramModel& model, double width, double height, double font_px,
                             double twip, const TextMeasure& measure);

}  // namespace dravenhol
