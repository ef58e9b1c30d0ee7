/*
 * Turns a BurningPlotModel into placed lines, curves, dots and texts on a target of a given size.
 * The rate axis step comes from the axis's top value, and the plot rectangle is cut from margins
 * measured from the text. The z scale maps 0..1 onto the plot's width and the rate scale maps
 * 0..axis end onto its height. A small Placer carries the output, the text measure and the twip
 * size, so every helper converts twip lengths and pixel widths alike. The curve is split at z1
 * into a blue and a green polyline, and its marker places are recorded so mouse positions can be
 * mapped back through z_at and rate_at.
 */
#include "editors/burning_plot_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/format.h"

namespace dravenhol {

namespace {

// The fixed lengths of the plot, twips.
constexpr double kTickOut = 20.0;
// Ticks reach kTickOut twips outside an axis and kTickIn inside it; at the widget's twip of 1/15
// that is about 1.3 and 2 pixels.
constexpr double kTickIn = 30.0;
constexpr double kRateLabelGap = 50.0;
constexpr double kStartMarkerRadius = 40.0;
constexpr double kZ1MarkerRadius = 30.0;
constexpr double kTargetRadius = 25.0;
constexpr double kRateAt08Radius = 40.0;
constexpr int kZTicks = 10;  // z from 0 to 1 in steps of 0.1

// The state of one layout pass: the output being filled, the text measure, the font size in target
// units, target units per twip and one text line's height.
struct Placer {
  BurningPlotLayout& out;
  const TextMeasure& measure;
  double font_px;
  double twip;
  double text_height;

  DiagramLayout& d() { return out.drawing; }
  // z maps linearly across the plot's width. The rate maps upwards from the bottom edge because
  // target y grows downwards. Both need x_scale and left_scale, which layout_burning_plot sets
  // before anything is placed.
  double x_of(double z) const { return out.drawing.plot.left + out.drawing.x_scale * z; }
  double y_of(double rate) const { return out.drawing.plot.bottom - out.drawing.left_scale * rate; }

  void line(double x1, double y1, double x2, double y2, Color color, double width_px, LineStyle style, LineRole role) {
    // Widths are given in pixels and stored as width_px × 15 twips, so at a twip of 1/15 a width
    // of 2 stays 2.
    d().lines.push_back({x1, y1, x2, y2, color, width_px * 15.0 * twip, style, role});
  }
  PlacedText& text(std::string s, double left, double top, Color color, TextRole role) {
    d().texts.push_back(measured_text(measure, std::move(s), left, top, font_px, false, color, role));
    // Returns the stored text so the caller can move it after measuring, for centring or right
    // alignment.
    return d().texts.back();
  }
  // A circle outlined in its colour and filled black, as the picture's fill colour does.
  void circle(double x, double y, double radius_twips, Color color) {
    const double r = radius_twips * twip;
    d().dots.push_back({x, y, r, color});
    // A black circle gets a single dot. Any other colour leaves a one-pixel ring (15 twips) around
    // a black disc, and the max keeps a tiny radius from going negative.
    if (color != kBlack) d().dots.push_back({x, y, std::max(0.0, r - 15.0 * twip), kBlack});
  }
};

// The curve in two polylines, blue up to z1 and green from there, with the
// two markers; the markers' places are kept for the drags.
void place_curve(Placer& p, const std::array<double, kBurningCurvePoints>& values, double z1, double rate_at_z1,
                 double width_px, LineStyle style, bool markers) {
  PlacedPolyline first{{}, kBurningCurveBlue, width_px * 15.0 * p.twip, style};
  PlacedPolyline second{{}, kBurningCurveGreen, width_px * 15.0 * p.twip, style};
  bool crossed = false;
  DiagramPoint z1_point{};
  // Point i sits at z = step × i. The first point at or past z1 triggers the split, and point 0
  // never does. The exact point (z1, rate_at_z1) then ends the blue line and starts the green one,
  // so the two join without a gap even when z1 falls between steps.
  for (int i = 0; i < kBurningCurvePoints; ++i) {
    const double z = kBurningCurveStep * i;
    const DiagramPoint point{p.x_of(z), p.y_of(values[static_cast<std::size_t>(i)])};
    if (i > 0 && !crossed && z >= z1) {
      crossed = true;
      z1_point = {p.x_of(z1), p.y_of(rate_at_z1)};
      first.points.push_back(z1_point);
      second.points.push_back(z1_point);
    }
    (crossed ? second : first).points.push_back(point);
  }
  // A part with one point would draw nothing and is left out; when z1 lies past the last step only
  // the blue part remains.
  if (first.points.size() > 1) p.d().curves.push_back(std::move(first));
  if (second.points.size() > 1) p.d().curves.push_back(std::move(second));
  if (!markers) return;
  const DiagramPoint start{p.x_of(0.0), p.y_of(values[0])};
  p.out.start_marker = start;
  // When z1 is no more than the first step, the start carries no marker.
  if (!(z1 <= kBurningCurveStep)) p.circle(start.x, start.y, kStartMarkerRadius, kBlack);
  if (crossed) {
    p.out.z1_marker = z1_point;
    p.circle(z1_point.x, z1_point.y, kZ1MarkerRadius, kBlack);
  } else {
    // When z1 is never reached, the marker place is the curve's end at z = 1, and no circle is
    // drawn there.
    p.out.z1_marker = {p.x_of(1.0), p.y_of(values.back())};
  }
}

// Non-finite target or marker values are plotted at 0.
double finite_or_zero(double v) { return std::isfinite(v) ? v : 0.0; }

}  // namespace

RateAxis rate_axis_for(double rate_axis_max) {
  // A top that is not finite or not positive counts as 0, which takes the first row: step 0.01, n
  // 0, end 0.01.
  const double top = std::isfinite(rate_axis_max) && rate_axis_max > 0.0 ? rate_axis_max : 0.0;
  struct Row {
    double up_to;
    double step;
  };
  static constexpr Row rows[] = {{0.1, 0.01}, {0.2, 0.02}, {0.5, 0.05}, {1, 0.1},  {2, 0.2},   {3, 0.3},
                                 {5, 0.5},    {10, 1},     {20, 2},     {30, 3},   {100, 10}};
  RateAxis axis;
  axis.step = 0.0;
  // The first row whose limit reaches the top gives the step. For example, a top of 0.75 takes {1,
  // 0.1}, so n = floor(7.5) = 7 and the axis ends at 0.8. The 1e-9 lets an exact multiple count
  // whole: a top of 0.8 gives n 8 and end 0.9, so the end stays above the top.
  for (const Row& r : rows) {
    if (top <= r.up_to) {
      axis.step = r.step;
      break;
    }
  }
  // Above 100 the step is ten times the whole hundreds: a top of 250 gives step 20, n 12 and end
  // 260.
  if (axis.step == 0.0) axis.step = std::floor(top / 100.0) * 10.0;
  // The ratio is at least 1 and at most about 10 by the table; the clamp
  // keeps a wild top from asking for endless ticks.
  axis.n = static_cast<int>(std::clamp(std::floor(top / axis.step + 1e-9), 0.0, 1000.0));
  return axis;
}

BurningPlotModel burning_plot_model(const BurningModel& model) {
  BurningPlotModel p;
  // Only the curve and its scale are copied; targets, titles, markers and drag fields keep their
  // defaults.
  p.curve = model.curve_values;
  p.z1 = model.coefficients.z1;
  p.rate_at_z1 = model.rate_at_z1;
  p.rate_axis_max = model.rate_axis_max;
  return p;
}

std::optional<double> BurningPlotLayout::z_at(double x) const {
  // The inverse of x_of, without clamping: positions beside the plot give z below 0 or above 1.
  if (drawing.empty || !(drawing.x_scale > 0.0) || !std::isfinite(x)) return std::nullopt;
  return (x - drawing.plot.left) / drawing.x_scale;
}

std::optional<double> BurningPlotLayout::rate_at(double y) const {
  if (drawing.empty || !(drawing.left_scale > 0.0) || !std::isfinite(y)) return std::nullopt;
  return (drawing.plot.bottom - y) / drawing.left_scale;
}

BurningPlotLayout layout_burning_plot(const BurningPlotModel& model, double width, double height, double font_px,
                                      double twip, const TextMeasure& measure) {
  BurningPlotLayout out;
  DiagramLayout& d = out.drawing;
  d.width = width;
  d.height = height;
  d.font_px = font_px;
  d.clip_curves = false;
  // The rate axis is kept even when the layout comes back empty.
  out.rate_axis = rate_axis_for(model.rate_axis_max);
  if (!(width > 0.0) || !(height > 0.0) || !(font_px > 0.0) || !(twip > 0.0) || !std::isfinite(width) ||
      !std::isfinite(height) || !std::isfinite(twip)) {
    return out;
  }
  Placer p{out, measure, font_px, twip, measured_height(measure, font_px)};
  const double h = p.text_height;

  // The left margin holds the widest rate label to come; the one at the
  // bottom the z labels and title.
  const double left = measured_width(measure, format_number(10.0 * finite_or_zero(model.rate_axis_max), "00.00"),
                                     font_px);
  // The left margin is the width of ten times the top rate in "00.00", and the same width is kept
  // free on the right. The top and bottom margins each hold 2.5 text lines for the titles and z
  // labels.
  const double margin = 2.5 * h;
  d.plot = {left, width - left, margin, height - margin};
  const RateAxis& axis = out.rate_axis;
  // A target too narrow or too low, or a zero step, returns with empty still set, so z_at and
  // rate_at give nothing.
  if (!(d.plot.width() > 0.0) || !(d.plot.height() > 0.0) || !(axis.step > 0.0)) return out;
  d.empty = false;
  d.x_scale = d.plot.width();  // z runs from 0 to 1
  // The height spans 0..step × (n + 1), so the top edge is the axis end, not the top value.
  d.left_scale = d.plot.height() / axis.end();

  // The z axis with its grid.
  p.line(d.plot.left, d.plot.bottom, d.plot.right, d.plot.bottom, kBlack, 2, LineStyle::Solid, LineRole::Axis);
  double last_label_right = -std::numeric_limits<double>::infinity();
  for (int i = 0; i <= kZTicks; ++i) {
    const double x = d.plot.left + d.plot.width() / kZTicks * i;
    p.line(x, d.plot.bottom + kTickOut * twip, x, d.plot.bottom - kTickIn * twip, kBlack, 2, LineStyle::Solid,
           LineRole::Tick);
    if (i > 0) p.line(x, d.plot.bottom, x, d.plot.top, kBlack, 1, LineStyle::Dotted, LineRole::Grid);
    // On a narrow picture a label that would run into the one before is
    // left out, so that every label shown reads whole.
    std::string text = format_number(0.1 * i, "0.#");
    const double label_width = measured_width(measure, text, font_px);
    // Each label is centred on its tick and is kept only when its left edge clears the last kept
    // label by 0.3 text heights.
    if (x - label_width / 2.0 < last_label_right + 0.3 * h) continue;
    PlacedText& label = p.text(std::move(text), x, d.plot.bottom + 0.4 * h, kBlack, TextRole::XLabel);
    label.left -= label.width / 2.0;
    last_label_right = label.left + label.width;
  }
  PlacedText& z_title = p.text(model.z_title, 0.0, d.plot.bottom + 1.3 * h, kBlack, TextRole::AxisTitle);
  z_title.left = width / 2.0 - z_title.width / 2.0;

  // The rate axis with its grid; its labels end left of it.
  p.line(d.plot.left, d.plot.bottom, d.plot.left, d.plot.top, kBlack, 2, LineStyle::Solid, LineRole::Axis);
  // A spacing of height / (n + 1) puts tick i at rate step × i; the last tick, i = n + 1, is the
  // top edge, labelled with the axis end.
  const double spacing = d.plot.height() / (axis.n + 1);
  for (int i = 0; i <= axis.n + 1; ++i) {
    const double y = d.plot.bottom - spacing * i;
    p.line(d.plot.left - kTickOut * twip, y, d.plot.left + kTickIn * twip, y, kBlack, 2, LineStyle::Solid,
           LineRole::Tick);
    if (i > 0) p.line(d.plot.left, y, d.plot.right, y, kBlack, 1, LineStyle::Dotted, LineRole::Grid);
    PlacedText& label = p.text(format_number(axis.step * i, "0.00"), 0.0, y - h / 2.0, kBlack, TextRole::YLabel);
    // Right-aligned kRateLabelGap twips left of the axis and centred on its tick in height.
    label.left = d.plot.left - label.width - kRateLabelGap * twip;
  }
  PlacedText& title = p.text(model.rate_title, 0.0, d.plot.top - 1.4 * h, kBlack, TextRole::AxisTitle);
  title.left = d.plot.left - title.width / 2.0;
  // The second title starts at the first title's left, 2.5 lines above the plot, which is the
  // target's top edge.
  p.text(model.rate_second_title, title.left, d.plot.top - 2.5 * h, kBlack, TextRole::AxisTitle);

  // The targets in red, joined.
  PlacedPolyline targets{{}, kBurningTargetRed, 2.0 * 15.0 * twip, LineStyle::Solid};
  for (const DiagramPoint& t : model.targets) {
    // Target x values are read on the z axis; each target gets a red ring, and the targets are
    // joined in their given order.
    const DiagramPoint at{p.x_of(finite_or_zero(t.x)), p.y_of(finite_or_zero(t.y))};
    targets.points.push_back(at);
    p.circle(at.x, at.y, kTargetRadius, kBurningTargetRed);
  }
  if (targets.points.size() > 1) d.curves.push_back(std::move(targets));

  place_curve(p, model.curve, model.z1, model.rate_at_z1, 2, LineStyle::Solid, true);
  if (model.rate_at_08) p.circle(p.x_of(0.8), p.y_of(finite_or_zero(*model.rate_at_08)), kRateAt08Radius,
                                 kBurningTargetRed);
  // The drag curve uses the picture's axes and has no markers, so the recorded marker places stay
  // those of the main curve. Without a z1 of its own it splits at the model's z1 and joins at rate
  // 0.
  if (model.drag_curve) {
    place_curve(p, *model.drag_curve, model.drag_z1.value_or(model.z1), model.drag_rate_at_z1.value_or(0.0), 1,
                LineStyle::Dotted, false);
  }

  if (model.muzzle_burnt_fraction && std::isfinite(*model.muzzle_burnt_fraction)) {
    const double x = p.x_of(*model.muzzle_burnt_fraction);
    p.line(x, d.plot.bottom, x, d.plot.top, kBurningMuzzleMagenta, 1, LineStyle::Dashed, LineRole::Marker);
    // The "M" above the muzzle line is left out from a burnt fraction of 0.99 on.
    if (*model.muzzle_burnt_fraction < 0.99) {
      PlacedText& m = p.text("M", x, d.plot.top - h, kBurningMuzzleMagenta, TextRole::MarkerLabel);
      m.left -= m.width / 2.0;
    }
  }
  return out;
}

}  // namespace dravenhol
