/*
 * Turns the engine's shot course into a diagram model, then lays that model out as placed lines,
 * texts, dots and tinted rectangles on a canvas of given size. build_diagram_model picks the axes
 * from the view mode. It fills in the current and any kept comparison curve, the pressure limits
 * and zones, the event markers, the measured reference points and the legend. layout_diagram hands
 * the model to a Layouter whose run() first sizes the plot area from the measured text, then draws
 * the parts in a fixed order. The axes set the scales that zones, curves, limit lines, markers and
 * the reference use, and the limit labels look at the curves already placed. Text sizes come from
 * the caller's TextMeasure. The layout also keeps the geometry a read-out needs to turn a screen
 * point back into axis values.
 */
#include "results/diagram_layout.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "base/format.h"
#include "base/language.h"
#include "base/window_texts.h"
#include "components/reference_curve.h"
#include "engine/comparison_curve.h"
#include "engine/engine_state.h"

namespace dravenhol {

namespace {

// A tick loop never runs longer than this, whatever a degenerate step asks.
constexpr long long kMaxTicks = 1000;

// NaN fails both tests, so only a real positive number passes.
bool positive_finite(double v) { return std::isfinite(v) && v > 0.0; }

// The step search works in single precision and divides by ten until the
// value is small: an infinite value, or one beyond single precision, never is.
float nice_step(double value, int& exponent) {
  const bool searchable = std::isfinite(value) && std::fabs(value) < 1e30;
  // A value outside the search range goes in as 0.0, so the step then is whatever
  // round_up_to_nice_step makes of zero.
  return round_up_to_nice_step(searchable ? value : 0.0, exponent);
}

// Two decimals give "0.00"; zero or fewer decimals give a bare "0".
std::string decimals_mask(int decimals) {
  std::string mask = "0";
  if (decimals > 0) {
    mask += '.';
    mask.append(static_cast<std::size_t>(decimals), '0');
  }
  return mask;
}

// Tick labels come from step x i; rounding keeps 0.1 x 3 from showing its float noise.
std::vector<AxisTick> x_ticks(double range, double step, double offset, int decimals) {
  std::vector<AxisTick> ticks;
  if (!positive_finite(range) || !positive_finite(step) || !std::isfinite(offset)) return ticks;
  // Index of the last tick inside the range; the 1e-9 keeps an end tick that division noise would
  // push just below a whole number. Range 12, step 5, offset 0 gives floor(2.4) = 2, so ticks at
  // 0, 5 and 10.
  const double last = std::floor((range - offset) / step + 1e-9);
  if (!std::isfinite(last) || last < 0.0) return ticks;
  // Ticks left of the origin (shorter than breech to bullet start) are not drawn.
  const double first = offset < 0.0 ? std::ceil(-offset / step - 1e-9) : 0.0;
  // A span beyond kMaxTicks yields no ticks at all rather than a truncated set.
  if (last - first > static_cast<double>(kMaxTicks)) return ticks;
  // With range 12, offset -3 and step 5: last = floor(15 / 5) = 3 and first = ceil(0.6) = 1, so
  // labels 5, 10 and 15 stand at positions 2, 7 and 12.
  for (long long i = static_cast<long long>(first); i <= static_cast<long long>(last); ++i) {
    const double labelled = step * static_cast<double>(i);
    const double position = labelled + offset;
    // Skips only a position that is clearly left of the origin; a rounding crumb below zero is
    // kept and clamped to 0 on the next line.
    if (position < -1e-9 * step) continue;
    ticks.push_back({std::max(position, 0.0), format_axis_label(labelled, decimals)});
  }
  return ticks;
}

// Intersection uses strict comparisons, so boxes that only share an edge do not count as
// overlapping.
struct Rect {
  double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
  bool intersects(const Rect& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

Rect box_of(const PlacedText& t) { return {t.left, t.top, t.left + t.width, t.top + t.height}; }

// Liang-Barsky: does the segment p-q pass through the rectangle?
bool segment_hits(const DiagramPoint& p, const DiagramPoint& q, const Rect& r) {
  // t0 and t1 bound the part of the segment, as a fraction from p to q, that still lies inside all
  // edges seen so far.
  double t0 = 0.0, t1 = 1.0;
  const double dx = q.x - p.x, dy = q.y - p.y;
  const double edges[4][2] = {{-dx, p.x - r.left}, {dx, r.right - p.x}, {-dy, p.y - r.top}, {dy, r.bottom - p.y}};
  for (const auto& e : edges) {
    // A segment parallel to this edge is outside for good when its start lies beyond the edge.
    if (e[0] == 0.0) {
      if (e[1] < 0.0) return false;
      continue;
    }
    const double t = e[1] / e[0];
    // A negative direction term means the segment enters across this edge, so t0 rises. A positive
    // one means it leaves, so t1 falls. Once t0 would pass t1, no part of the segment is inside.
    if (e[0] < 0.0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
  }
  return true;
}

// Counts segments, not curves: one curve whose three segments cross the box adds 3.
int curve_hits(const std::vector<PlacedPolyline>& curves, const Rect& r) {
  int hits = 0;
  for (const PlacedPolyline& c : curves)
    for (std::size_t i = 1; i < c.points.size(); ++i)
      if (segment_hits(c.points[i - 1], c.points[i], r)) ++hits;
  return hits;
}

// Where one diagram is laid out: the sizes that every step shares.
class Layouter {
 public:
  // Keeps references to the model and the measurer, so both must outlive run(); layout_diagram
  // uses the object only as a temporary.
  Layouter(const DiagramModel& model, double width, double height, double font_px, double twip,
           const TextMeasure& measure)
      : m_(model), w_(width), h_(height), font_(font_px), tw_(twip), measure_(measure) {}

  DiagramLayout run();

 private:
  // Returns 0 when no width function is set or it gives a non-positive result, so every
  // width-based placement then collapses to its anchor.
  double text_width(std::string_view text, double px, bool italic = false) const {
    return measured_width(measure_, text, px, italic);
  }
  double text_height(double px) const { return measured_height(measure_, px); }
  // Marker and limit labels at half the diagram font, but never below 8
  // points, the smallest size that still reads well on a screen.
  double small_font() const { return std::max(font_ * 0.5, 8.0 * 20.0 * tw_); }
  // One device-independent pixel is taken as 15 twips, scaled by tw_.
  double px(double pixels) const { return pixels * 15.0 * tw_; }  // device-independent pixels

  void line(double x1, double y1, double x2, double y2, Color c, double width, LineStyle s, LineRole r) {
    out_.lines.push_back({x1, y1, x2, y2, c, width, s, r});
  }
  // The returned reference points into out_.texts and becomes invalid at the next text that is
  // added.
  PlacedText& text(std::string s, double left, double top, double px, bool italic, Color c, TextRole r) {
    out_.texts.push_back(measured_text(measure_, std::move(s), left, top, px, italic, c, r));
    return out_.texts.back();
  }

  void fit_legend_font();
  void x_axis();
  void y_axis(const DiagramYAxis& axis, AxisSide side, double& scale);
  void zones();
  void curves();
  void limit_lines();
  void markers();
  void reference();
  void legend();
  void active_areas();

  const DiagramModel& m_;
  double w_, h_, font_, tw_;
  const TextMeasure& measure_;
  // Set at the start of run(); every vertical spacing in lines depends on it.
  double line_h_ = 0.0;  // height of one text line in the diagram font
  DiagramLayout out_;
};

void Layouter::fit_legend_font() {
  const PlotArea& p = out_.plot;
  // With no legend, the empty text measures 0 and the font stays at the diagram size.
  const std::string& first = m_.legend.empty() ? std::string() : m_.legend[0].text;
  const std::string second = m_.legend.size() > 1 ? m_.legend[1].text : std::string();
  const std::string& wider = text_width(second, font_) > text_width(first, font_) ? second : first;
  double size = font_;
  // Measured twice: a font does not shrink in exact proportion.
  for (int pass = 0; pass < 2; ++pass) {
    const double wide = text_width(wider, size);
    // Shrinks in proportion so the wider legend text fits the plot width. Text 4000 wide at size
    // 200 in a 3000-wide plot gives 150, and the second pass corrects for a font that does not
    // scale linearly.
    if (wide > 0.0 && p.width() > 0.0 && p.width() < wide) size = p.width() * size / wide;
  }
  out_.legend_font_px = size;
  out_.legend_line_height = text_height(size);
}

void Layouter::x_axis() {
  const DiagramXAxis& a = m_.x_axis;
  const PlotArea& p = out_.plot;
  // Canvas units per axis unit; run() reaches this only with a usable axis, so range is positive.
  const double r = p.width() / a.range;
  out_.x_scale = r;
  std::vector<PlacedText> labels;
  for (const AxisTick& t : a.ticks) {
    const double x = p.left + r * t.value;
    // The tick runs from 10 twips below the axis line to 30 above it.
    line(x, p.bottom + 10.0 * tw_, x, p.bottom - 30.0 * tw_, kBlack, px(3), LineStyle::Solid, LineRole::Tick);
    line(x, p.bottom, x, p.top, kBlack, px(1), LineStyle::Dotted, LineRole::Grid);
    PlacedText label;
    label.text = t.label;
    label.width = text_width(t.label, font_);
    label.height = line_h_;
    label.left = x - label.width / 2.0;
    // A little higher than 0.4 lines, so that the axis title below keeps clear of the labels.
    label.top = p.bottom + 0.3 * line_h_;
    label.font_px = font_;
    label.role = TextRole::XLabel;
    labels.push_back(std::move(label));
  }
  // Labels too close together are thinned to every k-th one before they join the output.
  for (PlacedText& t : thin_tick_labels(std::move(labels), measure_, font_, true)) out_.texts.push_back(std::move(t));

  const std::string title = a.title + " (" + a.unit + ")";
  const double title_w = text_width(title, font_, true);
  text(title, w_ / 2.0 - title_w / 2.0, p.bottom + 1.35 * line_h_, font_, true, kBlack, TextRole::AxisTitle);

  // The x read-out stands on the title's line, one "X" after its end.
  ReadoutGeometry& ro = out_.readout;
  ro.x_label_left = w_ / 2.0 + title_w / 2.0 + text_width("X", font_, true);
  ro.x_label_top = p.bottom + 1.4 * line_h_;
  // On a barrel-length axis the read-out counts from the breech, as the labels do.
  ro.x_origin = p.left / r + a.offset;
  ro.x_scale = r;
  ro.x_format = a.readout_format;
}

void Layouter::y_axis(const DiagramYAxis& a, AxisSide side, double& scale) {
  const PlotArea& p = out_.plot;
  const double x = side == AxisSide::Left ? p.left : p.right;
  // a.top lies one step above the range, so the highest value plotted stays below the top edge.
  scale = p.height() / a.top;
  std::vector<PlacedText> labels;
  for (const AxisTick& t : a.ticks) {
    const double y = p.bottom - scale * t.value;
    // Left ticks reach 10 twips outward and 20 into the plot; right ticks are mirrored.
    if (side == AxisSide::Left)
      line(x - 10.0 * tw_, y, x + 20.0 * tw_, y, a.color, px(3), LineStyle::Solid, LineRole::Tick);
    else
      line(x - 20.0 * tw_, y, x + 10.0 * tw_, y, a.color, px(3), LineStyle::Solid, LineRole::Tick);
    if (a.grid) line(p.left, y, p.right, y, a.color, px(1), LineStyle::Dotted, LineRole::Grid);
    PlacedText label;
    label.text = t.label;
    label.width = text_width(t.label, font_);
    label.height = line_h_;
    // Left labels end 50 twips left of the axis; right labels start 80 twips right of it.
    label.left = side == AxisSide::Left ? x - label.width - 50.0 * tw_ : x + 80.0 * tw_;
    label.top = y - line_h_ / 2.0;
    label.font_px = font_;
    label.color = a.color;
    label.role = TextRole::YLabel;
    labels.push_back(std::move(label));
  }
  for (PlacedText& t : thin_tick_labels(std::move(labels), measure_, font_, false)) out_.texts.push_back(std::move(t));

  const std::string unit = "(" + a.unit + ")";
  const double unit_w = text_width(unit, font_, true);
  const double unit_top = p.top - 1.5 * line_h_;
  text(unit, side == AxisSide::Left ? x - unit_w - 60.0 * tw_ : x + 96.0 * tw_, unit_top, font_, true, a.color,
       TextRole::AxisUnit);
  const double dash = text_width("-", font_, true);
  if (!a.title.empty()) {
    const double left =
        side == AxisSide::Left ? dash : w_ - text_width(a.title + "-", font_, true);
    text(a.title, left, 12.0 * tw_, font_, true, a.color, TextRole::AxisTitle);
  }
  // The read-out label of the axis stands on the title's line: after the left
  // title, before the right one.
  ReadoutGeometry& ro = out_.readout;
  if (side == AxisSide::Left) {
    ro.left_label_left = dash + text_width(a.title, font_, true) + dash;
    ro.left_label_top = 12.0 * tw_;
    // Negative because canvas y grows downward while values grow upward.
    ro.left_scale = -scale;
    ro.left_format = a.readout_format;
  } else {
    ro.right_label_right = w_ - text_width(a.title + "--", font_, true);
    ro.right_label_top = 12.0 * tw_;
    ro.right_scale = -scale;
    ro.right_format = a.readout_format;
  }
}

// Uses left_scale, so it must follow the left y_axis call in run().
void Layouter::zones() { out_.zones = place_zones(m_.zones, out_.plot, out_.left_scale); }

// Each curve is split into runs of consecutive kept segments; a gap starts a new polyline, and a
// run of fewer than two points is dropped.
void Layouter::curves() {
  const PlotArea& p = out_.plot;
  for (const DiagramCurve& c : m_.curves) {
    const DiagramYAxis& axis = c.side == AxisSide::Left ? m_.left_axis : m_.right_axis;
    if (!axis.shown || !axis.usable()) continue;
    const double ys = c.side == AxisSide::Left ? out_.left_scale : out_.right_scale;
    PlacedPolyline run{{}, c.color, px(c.width_px), c.style};
    auto flush = [&] {
      if (run.points.size() >= 2) out_.curves.push_back(run);
      run.points.clear();
    };
    for (std::size_t i = 1; i < c.points.size(); ++i) {
      // Value to canvas: x from the plot's left edge by x_scale, y up from the bottom edge by the
      // curve's axis scale.
      const DiagramPoint a{p.left + out_.x_scale * c.points[i - 1].x, p.bottom - ys * c.points[i - 1].y};
      const DiagramPoint b{p.left + out_.x_scale * c.points[i].x, p.bottom - ys * c.points[i].y};
      // A segment that ends above the plot or starts left of it is left out;
      // one that starts a little above the top is still drawn.
      const bool keep = std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y) &&
                        b.x >= 0.0 && b.x <= w_ && b.y >= p.top - 50.0 * tw_ && b.y <= h_ && a.x >= p.left &&
                        a.x <= w_ && a.y >= 0.0 && a.y <= h_;
      if (!keep) {
        flush();
        continue;
      }
      // A new run starts with the segment's first point; later segments add only their end point,
      // as they share the start with the previous one.
      if (run.points.empty()) run.points.push_back(a);
      run.points.push_back(b);
    }
    flush();
  }
}

// Draws the limit lines inside the plot and labels them. Needs out_.curves, so run() calls it
// after curves().
void Layouter::limit_lines() {
  const PlotArea& p = out_.plot;
  const double small = small_font();
  const double small_h = text_height(small);
  struct Candidate {
    double y;
    std::string label;
  };
  std::vector<Candidate> shown;
  for (const LimitLine& l : m_.limit_lines) {
    const double y = p.bottom - out_.left_scale * l.value;
    // A line off the visible band gets neither line nor label.
    if (!limit_line_shown(y, p, tw_)) continue;
    line(p.left, y, p.right, y, kDiagramDarkRed, px(1), LineStyle::DashDot, LineRole::Limit);
    shown.push_back({y, l.label});
  }
  if (shown.empty()) return;

  // The labels stand inside the plot, just above their lines, on the side where
  // no curve passes (the left margin belongs to the axis labels).
  auto place = [&](bool right_side) {
    std::vector<PlacedText> labels;
    for (const Candidate& c : shown) {
      PlacedText t;
      t.text = c.label;
      t.width = text_width(c.label, small);
      t.height = small_h;
      t.font_px = small;
      t.color = kDiagramDarkRed;
      t.role = TextRole::LimitLabel;
      t.backed = true;
      t.left = right_side ? p.right - 60.0 * tw_ - t.width : p.left + 60.0 * tw_;
      t.top = c.y - small_h - px(1);
      // Near the top the label goes under its line, clear of the marker labels.
      if (t.top < p.top + px(2)) t.top = c.y + px(1);
      const Rect box = box_of(t);
      const bool clashes = std::any_of(labels.begin(), labels.end(),
                                       [&](const PlacedText& o) { return box.intersects(box_of(o)); });
      // A label that overlaps an earlier one on the same side is dropped, not moved.
      if (!clashes) labels.push_back(std::move(t));
    }
    return labels;
  };
  auto hits = [&](const std::vector<PlacedText>& labels) {
    int n = 0;
    for (const PlacedText& t : labels) n += curve_hits(out_.curves, box_of(t));
    return n;
  };
  // Right side first. The left side replaces it only when its labels cross fewer curve segments.
  std::vector<PlacedText> right = place(true);
  const int right_hits = hits(right);
  if (right_hits > 0) {
    std::vector<PlacedText> left = place(false);
    if (hits(left) < right_hits) right = std::move(left);
  }
  for (PlacedText& t : right) out_.texts.push_back(std::move(t));
}

void Layouter::markers() {
  const PlotArea& p = out_.plot;
  const double small = small_font();
  const double small_h = text_height(small);
  // Below 8.3 points there is no room for more than two letters.
  const bool short_labels = font_ / (20.0 * tw_) < 8.3;
  std::vector<Rect> placed;
  for (const DiagramMarker& mk : m_.markers) {
    const double x = p.left + out_.x_scale * mk.x;
    // A marker outside the plot's x range is skipped entirely, line and label.
    if (!std::isfinite(x) || x < p.left - 1e-6 || x > p.right + 1e-6) continue;
    line(x, p.bottom, x, p.top, mk.color, px(1), LineStyle::Dashed, LineRole::Marker);

    std::string label = mk.label;
    if (short_labels) {
      label = label.substr(0, 2);
      label.resize(2, ' ');
    }
    PlacedText t;
    t.text = label;
    t.width = text_width(label, small);
    t.height = small_h;
    t.font_px = small;
    t.color = mk.color;
    t.role = TextRole::MarkerLabel;
    switch (mk.row) {
      case MarkerRow::AboveNear: t.top = p.top - 0.8 * line_h_; break;
      case MarkerRow::AboveFar: t.top = p.top - 1.4 * line_h_; break;
      case MarkerRow::Foot: t.top = p.bottom - 30.0 * tw_ - small_h - px(1); break;
    }
    if (mk.row == MarkerRow::Foot) {
      // Beside its line just above the axis: on the axis it would cover the tick labels.
      t.left = x + px(3);
      t.backed = true;
    } else {
      // Centred on the line but kept inside the plot. The max keeps the clamp's upper bound from
      // dropping below the lower one when the label is wider than the plot.
      t.left = std::clamp(x - t.width / 2.0, p.left, std::max(p.left, p.right - t.width));
    }
    // Two labels of one row that would touch: the later one moves aside.
    for (int tries = 0; tries < 8; ++tries) {
      const Rect box = box_of(t);
      auto clash = std::find_if(placed.begin(), placed.end(), [&](const Rect& r) { return r.intersects(box); });
      if (clash == placed.end()) break;
      const double right_of = clash->right + px(3);
      if (right_of + t.width <= p.right)
        t.left = right_of;
      else
        t.left = clash->left - px(3) - t.width;
    }
    // Every placed box, of any row, is checked against later labels.
    placed.push_back(box_of(t));
    out_.texts.push_back(std::move(t));
  }
}

void Layouter::reference() {
  if (m_.reference_points.empty() || !m_.left_axis.usable()) return;
  const PlotArea& p = out_.plot;
  // Dot radius of 30 twips.
  const double r = 30.0 * tw_;
  std::vector<DiagramPoint> at;
  for (const DiagramPoint& q : m_.reference_points)
    at.push_back({p.left + out_.x_scale * q.x, p.bottom - out_.left_scale * q.y});
  auto finite = [](const DiagramPoint& q) { return std::isfinite(q.x) && std::isfinite(q.y); };
  for (std::size_t j = 1; j < at.size(); ++j) {
    const DiagramPoint& a = at[j - 1];
    const DiagramPoint& b = at[j];
    if (!finite(a) || !finite(b)) continue;
    // A segment is drawn only when both ends lie right of the plot's left edge and below its top;
    // its start gets a dot.
    if (a.x >= p.left && b.x >= p.left && a.y >= p.top && b.y >= p.top) {
      line(b.x, b.y, a.x, a.y, kDiagramDarkGreen, px(1), LineStyle::Solid, LineRole::Reference);
      out_.dots.push_back({a.x, a.y, r, kDiagramDarkGreen});
    }
  }
  // The last measured point always gets its dot.
  if (finite(at.back())) out_.dots.push_back({at.back().x, at.back().y, r, kDiagramDarkGreen});
}

void Layouter::legend() {
  const PlotArea& p = out_.plot;
  const double lh = out_.legend_line_height;
  // The rows start below the x read-out label, which stands on the axis title's line.
  const double first_top = out_.readout.x_label_top + out_.readout.label_height;
  for (std::size_t n = 0; n < m_.legend.size(); ++n) {
    const LegendRow& row = m_.legend[n];
    const double top = first_top + lh * static_cast<double>(n);
    const double y = top + lh / 2.0;
    // A 400-twip sample line centred on the plot's left edge; the text starts where it ends.
    line(p.left - 200.0 * tw_, y, p.left + 200.0 * tw_, y, row.color, px(row.width_px), row.style,
         LineRole::LegendSample);
    text("  " + row.text, p.left + 200.0 * tw_, top, out_.legend_font_px, false, row.color, TextRole::Legend);
  }
}

// Three tinted strips: half a margin wide left of the plot and right of it, each from half the top
// margin down to 60 % of the plot height, and one under the right half of the x axis.
void Layouter::active_areas() {
  const PlotArea& p = out_.plot;
  const double l = p.left;
  out_.tints.push_back({l / 2.0, p.top / 2.0, l, p.top + 0.6 * p.height(), kDiagramHighlight, Hatch::Solid});
  out_.tints.push_back({p.right, p.top / 2.0, p.right + l / 2.0, p.top + 0.6 * p.height(), kDiagramHighlight,
                        Hatch::Solid});
  out_.tints.push_back({p.right - p.width() / 2.0, p.bottom, p.right + l / 2.0, p.bottom + l / 2.0,
                        kDiagramHighlight, Hatch::Solid});
}

DiagramLayout Layouter::run() {
  out_.font_px = font_;
  out_.width = w_;
  out_.height = h_;
  // Unusable sizes return a layout with only the sizes filled in.
  if (!positive_finite(w_) || !positive_finite(h_) || !positive_finite(font_) || !positive_finite(tw_)) return out_;
  line_h_ = text_height(font_);
  out_.readout.label_height = line_h_ + 2.0 * px(1);

  // The left margin holds the widest pressure label the peak can ask for.
  const double peak = std::isfinite(m_.peak_pressure_pa) ? std::clamp(m_.peak_pressure_pa, 0.0, 1e13) : 0.0;
  const double margin_factor = positive_finite(m_.margin_pressure_factor) ? m_.margin_pressure_factor : 1.0;
  // 400 MPa is 4e8 Pa, so 4e8 / 100 + 9999 = 4009999, and the margin is the width of " 4009999".
  const long long margin_number = std::llround(peak * margin_factor / 100.0) + 9999;
  PlotArea& p = out_.plot;
  p.left = text_width(" " + std::to_string(margin_number), font_);
  p.top = 2.6 * line_h_;
  // The right margin mirrors the left one.
  p.right = w_ - p.left;
  // Must come after left and right are set, since it fits to the plot width, and before bottom,
  // which depends on the legend line height.
  fit_legend_font();
  // Leaves 2.8 lines for x labels and title, plus the reserved legend rows.
  p.bottom = h_ - 2.8 * line_h_ - out_.legend_line_height * m_.legend_rows_reserved;
  // A plot without positive width and height is reset and nothing else is placed.
  if (!(p.width() > 0.0) || !(p.height() > 0.0)) {
    out_.plot = PlotArea{};
    return out_;
  }
  line(p.left, p.bottom, p.right, p.bottom, kBlack, px(2), LineStyle::Solid, LineRole::Axis);
  // The x read-out stops halfway into the right margin unless a comparison curve reaches further.
  out_.x_readout_limit = p.right + p.left / 2.0;
  // Only a standard or free diagram with a usable x axis gets anything beyond the axis line.
  if (!(m_.standard_view || m_.free_diagram) || !m_.x_axis.usable()) return out_;
  out_.empty = false;

  if (m_.mark_active_areas) active_areas();
  x_axis();
  const Color left_frame = m_.frame_lines_black ? kBlack : m_.left_axis.color;
  const Color right_frame = m_.frame_lines_black ? kBlack : m_.right_axis.color;
  if (m_.left_frame_line) line(p.left, p.bottom, p.left, p.top, left_frame, px(2), LineStyle::Solid, LineRole::Axis);
  if (m_.right_frame_line) line(p.right, p.bottom, p.right, p.top, right_frame, px(2), LineStyle::Solid,
                                LineRole::Axis);
  // The y axes set the scales used by zones, curves, limit lines, markers and the reference, so
  // they run first.
  if (m_.left_axis.shown && m_.left_axis.usable()) y_axis(m_.left_axis, AxisSide::Left, out_.left_scale);
  if (m_.right_axis.shown && m_.right_axis.usable()) y_axis(m_.right_axis, AxisSide::Right, out_.right_scale);
  if (m_.left_axis.usable()) zones();
  curves();
  if (m_.left_axis.usable()) limit_lines();
  reference();
  markers();
  legend();
  // Runs last so it sees every y label placed.
  drop_x_labels_on_y_labels(out_.texts);

  for (const DiagramCurve& c : m_.curves) {
    if (!c.comparison || c.points.empty()) continue;
    const double x = p.left + out_.x_scale * c.points.back().x;
    // Each comparison curve whose end lies further right pushes the limit out to it; with several,
    // the last one decides.
    if (std::isfinite(x)) out_.x_readout_limit = std::max(p.right + p.left / 2.0, x);
  }
  return out_;
}

}  // namespace

bool DiagramXAxis::usable() const { return positive_finite(range) && positive_finite(step); }

bool DiagramYAxis::usable() const { return positive_finite(range) && positive_finite(step) && positive_finite(top); }

std::string format_axis_label(double value, int decimals) {
  // Zero always reads "0", whatever the number of decimals.
  if (value == 0.0) return "0";
  return format_number(value, decimals_mask(decimals));
}

// Places 2 with step exponent 0 gives " 0.00 ", exponent 1 gives " 0.0 ", exponent 2 gives " 0 ".
// Exponent -1 with places 3 gives three zeros, as the count is capped at 3.
std::string readout_format(int step_exponent, int places) {
  std::string f = " 0";
  if (step_exponent < 2) f += '.';
  if (step_exponent < places) f.append(static_cast<std::size_t>(std::min(3, places - step_exponent)), '0');
  f += ' ';
  return f;
}

DiagramXAxis make_x_axis(double range, double offset, std::string unit, std::string title) {
  DiagramXAxis a;
  a.range = range;
  a.offset = offset;
  a.unit = std::move(unit);
  a.title = std::move(title);
  a.step = nice_step(range, a.step_exponent);
  // Ranges above 5 get whole-number labels, above 0.5 one decimal, else two.
  a.label_decimals = range > 5.0 ? 0 : (range > 0.5 ? 1 : 2);
  a.label_format = decimals_mask(a.label_decimals) + ";;0";
  a.readout_format = readout_format(a.step_exponent, 2);
  a.ticks = x_ticks(a.range, a.step, a.offset, a.label_decimals);
  return a;
}

DiagramXAxis make_time_axis(double range_ms, std::string title) {
  DiagramXAxis a;
  a.range = range_ms;
  a.unit = "ms";
  a.title = std::move(title);
  a.step = nice_step(range_ms, a.step_exponent);
  // Time labels never drop below one decimal: 0.5 ms or more gives one, less gives two.
  a.label_decimals = range_ms >= 0.5 ? 1 : 2;
  a.label_format = decimals_mask(a.label_decimals) + ";;0";
  a.readout_format = readout_format(a.step_exponent, 3);
  a.ticks = x_ticks(a.range, a.step, 0.0, a.label_decimals);
  return a;
}

DiagramYAxis make_y_axis_with_step(double range, double step, int step_exponent, std::string unit, std::string title,
                                   bool grid, Color color) {
  DiagramYAxis a;
  a.shown = true;
  a.range = range;
  a.unit = std::move(unit);
  a.title = std::move(title);
  a.grid = grid;
  a.color = color;
  a.step = step;
  a.step_exponent = step_exponent;
  // A step exponent of -2 gives two decimals; zero or above gives none.
  a.label_decimals = a.step_exponent >= 0 ? 0 : -a.step_exponent;
  a.label_format = "####" + decimals_mask(a.label_decimals) + ";;0";
  a.readout_format = readout_format(a.step_exponent, 3);
  if (!positive_finite(range) || !positive_finite(a.step)) return a;
  // Range 347 with step 50 gives n = 6, so top = 350 and ticks 0, 50, ... 350. An exact 300 gives
  // the same top, one step above.
  const double n = std::floor(range / a.step + 1e-9);
  if (!std::isfinite(n) || n > static_cast<double>(kMaxTicks)) return a;
  // The axis always ends one step above the last multiple at or below the range.
  a.top = (n + 1.0) * a.step;
  for (long long i = 0; i <= static_cast<long long>(n) + 1; ++i) {
    const double v = a.step * static_cast<double>(i);
    a.ticks.push_back({v, format_axis_label(v, a.label_decimals)});
  }
  return a;
}

DiagramYAxis make_y_axis(double range, std::string unit, std::string title, bool grid, Color color,
                         double step_factor) {
  if (!positive_finite(step_factor)) step_factor = 1.0;
  int exponent = 0;
  // The step is searched on range / step_factor and scaled back, so it is a round value in those
  // divided units.
  const double step = nice_step(range / step_factor, exponent) * step_factor;
  return make_y_axis_with_step(range, step, exponent, std::move(unit), std::move(title), grid, color);
}

namespace {

// points: how many elements every array of the course holds.
CourseAxis course_axis(std::span<const double> x, int last_point, int time_first, bool over_time,
                       double time_start_s, double length_factor, std::size_t points) {
  CourseAxis a;
  a.x = x;
  // With no points the axis keeps its default fields.
  if (points == 0) return a;
  a.last = std::clamp(last_point, 0, static_cast<int>(points) - 1);
  // Over time the values are multiplied to milliseconds and shifted by the start time's magnitude;
  // over travel only the length factor applies, and first keeps its default.
  if (over_time) {
    a.factor = 1000.0;
    a.offset = std::isfinite(time_start_s) ? std::fabs(time_start_s) : 0.0;
    a.first = std::clamp(time_first, 0, a.last);
  } else {
    a.factor = length_factor;
  }
  return a;
}

std::vector<DiagramPoint> course_points(const CourseAxis& a, std::span<const double> y, double y_factor) {
  std::vector<DiagramPoint> pts;
  // y is read at the same indices as the axis, so it must hold at least last + 1 entries.
  for (int i = a.first; i <= a.last; ++i) pts.push_back({a.at(i), y[static_cast<std::size_t>(i)] * y_factor});
  return pts;
}

// A marker stands on the event's point, or on the one before when the event's
// x is exactly 0 (an unfilled point).
void add_marker(std::vector<DiagramMarker>& out, const CourseAxis& a, int index, std::string label, Color color,
                MarkerRow row, MarkerEvent event) {
  // An index outside the axis array, such as a negative "not found", adds no marker.
  if (index < 0 || index >= static_cast<int>(a.x.size())) return;
  int point = index;
  if (a.x[static_cast<std::size_t>(index)] == 0.0) point = std::max(0, index - 1);
  out.push_back({a.at(point), std::move(label), color, row, event});
}

}  // namespace

void add_course_markers(DiagramModel& m, const ShotCourse& course, const CourseAxis& now, const CourseAxis* kept,
                        bool run_succeeded, const LanguageTexts& texts) {
  // With a kept run, only its muzzle mark is shown and the current run's event markers are left
  // out; with neither a kept run nor success, no markers at all.
  if (kept) {
    // The kept run's muzzle exit.
    if (kept->last >= 0 && kept->last < static_cast<int>(kept->x.size()))
      m.markers.push_back({kept->at(kept->last), "M", kDiagramDarkGreen, MarkerRow::AboveFar, MarkerEvent::KeptMuzzle});
  } else if (run_succeeded) {
    add_marker(m.markers, now, course.burnout_index, texts.burnout_marker_text, kDiagramMagenta, MarkerRow::AboveNear,
               MarkerEvent::BurnOut);
    add_marker(m.markers, now, course.grain_split_index, "Z1", kDiagramDarkGreen, MarkerRow::AboveFar,
               MarkerEvent::GrainSplit);
    add_marker(m.markers, now, course.peak_pressure_index, "Pmax", kDiagramDarkRed, MarkerRow::Foot,
               MarkerEvent::PeakPressure);
    add_marker(m.markers, now, course.burnt_95_index, "95%", kDiagramDarkGreen, MarkerRow::AboveFar,
               MarkerEvent::Burnt95);
  }
}

void add_pressure_limits(DiagramModel& m, double limit, bool zones, const LanguageTexts& texts) {
  // Three lines at 100 %, 85 % and 75 % of the limit.
  m.limit_lines = {{limit, texts.max_pressure_line_label},
                   {limit * 0.85, texts.reduced_pressure_line_label + "-15% "},
                   {limit * 0.75, texts.reduced_pressure_line_label + "-25% "}};
  if (!zones) return;
  // The narrow gaps at 85 % and 100 % keep the zones apart.
  m.zones = {{limit * 1.002, 0.0, true, kDiagramRed, Hatch::Downward},
             {limit * 0.852, limit * 0.999, false, kDiagramMagenta, Hatch::Upward},
             {limit * 0.752, limit * 0.849, false, kDiagramYellow, Hatch::Downward}};
}

DiagramModel build_diagram_model(const EngineState& engine, int view_mode, const LanguageTexts& texts,
                                 const DiagramExtras& extras) {
  DiagramModel m;
  DisplayUnits units = engine.units;
  // Works on a copy of the units, so set_display_units does not touch the engine's own.
  set_display_units(units);
  const ViewSettings& view = engine.view;
  const CurrentLoad& load = engine.load;
  const ShotSummary& summary = engine.summary;
  const ComparisonCurve* cmp = extras.comparison;
  const bool kept = cmp != nullptr && cmp->saved_course_exists;

  m.view_mode = view_mode;
  m.caption = join_title(engine.program_title, texts.diagram_caption_text);
  m.font_name = view.diagram_font_name;
  m.font_bold = view.diagram_font_bold;
  m.font_italic = view.diagram_font_italic;
  m.peak_pressure_pa = summary.peak_pressure_pa;
  m.comparison_kept = kept;
  m.legend_rows_reserved = kept ? 2 : 1;
  // A view mode outside the standard range returns a model with only caption, fonts, peak and
  // legend reservation.
  if (view_mode < kViewPressureTravel || view_mode > kViewPressureVelocityTime) return m;
  m.standard_view = true;
  m.mark_active_areas = view.show_active_areas;

  const bool over_time = view_mode >= kViewPressureTime;
  // Each block of three modes runs pressure, velocity, both; over_time picks the time block from
  // the travel block.
  const int quantity = (view_mode - 1) % 3;  // 0 pressure, 1 velocity, 2 both
  const bool has_pressure = quantity != 1;
  const bool has_velocity = quantity != 0;

  if (over_time) {
    // The start time negated and in milliseconds: a start of -0.0012 s gives a 1.2 ms axis.
    m.x_axis = make_time_axis(-1000.0 * summary.time_axis_start_s, texts.time_axis_title_text);
  } else {
    const double unit_mm = positive_finite(units.length_unit_mm) ? units.length_unit_mm : 1.0;
    double offset = 0.0;
    if (view.axis_is_barrel_length)
      offset = std::min(0.0, -(load.barrel_length_in * 25.4 - load.bullet_travel_mm) / unit_mm);
    m.x_axis = make_x_axis(load.bullet_travel_mm / unit_mm, offset, units.display_length_unit_name,
                           view.axis_is_barrel_length ? texts.barrel_length_label_text : texts.travel_axis_title_text);
  }

  // Shown pressure = Pa / divisor x factor; shown velocity = m/s / divisor.
  const double p_div = positive_finite(units.pressure_scale_divisor) ? units.pressure_scale_divisor : 1e6;
  const double p_factor = positive_finite(units.pressure_unit_factor) ? units.pressure_unit_factor : 1.0;
  const double v_div = positive_finite(units.velocity_scale_divisor) ? units.velocity_scale_divisor : 1.0;
  const double p_shown = p_factor / p_div;
  const double v_shown = 1.0 / v_div;

  double peak = summary.peak_pressure_pa;
  // The axis fits the larger peak of the current and the kept run.
  if (kept && cmp->saved_peak_pressure_pa > peak) peak = cmp->saved_peak_pressure_pa;
  const double permitted_pa = load.max_permitted_pressure_mpa * 1e6;
  // The permitted-pressure line is kept inside the axis when it is asked for.
  if (view.show_max_pressure_line && permitted_pa > peak) peak = permitted_pa;
  double muzzle = summary.muzzle_velocity_mps;
  if (kept && cmp->saved_muzzle_velocity_mps > muzzle) muzzle = cmp->saved_muzzle_velocity_mps;

  const Color left = view.left_axis_color;
  auto pressure_axis = [&](std::string title, bool grid, Color color) {
    return make_y_axis(peak * p_shown, units.display_pressure_unit_name, std::move(title), grid, color, p_factor);
  };
  auto velocity_axis = [&](std::string title, bool grid, Color color) {
    return make_y_axis(muzzle * v_shown, units.display_velocity_unit_name, std::move(title), grid, color);
  };
  m.left_frame_line = m.right_frame_line = true;
  if (quantity == 0) {
    m.left_axis = pressure_axis(texts.pressure_axis_title_text, true, left);
    // The right side repeats the scale without a title; its grid would only
    // draw the left one's lines again.
    m.right_axis = pressure_axis("", false, left);
  } else if (quantity == 1) {
    m.left_axis = velocity_axis(texts.velocity_axis_title_text, true, left);
    m.right_axis = velocity_axis("", false, left);
  } else {
    m.left_axis = pressure_axis(texts.pressure_axis_title_text, false, left);
    m.right_axis = velocity_axis(texts.velocity_axis_title_text, false, view.right_axis_color);
  }

  const ShotCourse& course = engine.course;
  const CourseAxis now =
      course_axis(over_time ? std::span<const double>(course.time_s) : std::span<const double>(course.travel_m),
                  course.last_point_index, course.time_axis_first_index, over_time, summary.time_axis_start_s,
                  units.length_scale_factor, kCourseSize);
  CourseAxis saved;
  if (kept) {
    // The kept arrays may be of any length: only points all of them hold count.
    const std::size_t points =
        std::min({cmp->saved_course_travel_m.size(), cmp->saved_course_time_s.size(),
                  cmp->saved_course_pressure_pa.size(), cmp->saved_course_velocity_mps.size()});
    saved = course_axis(over_time ? std::span<const double>(cmp->saved_course_time_s)
                                  : std::span<const double>(cmp->saved_course_travel_m),
                        cmp->saved_last_point_index, cmp->saved_time_axis_first_index, over_time,
                        cmp->saved_time_axis_start_s, units.length_scale_factor, points);
  }
  // A width of 0 or below from the settings is drawn at 1.
  const int width = std::max(1, view.curve_line_width);

  auto add_curve = [&](const CourseAxis& a, std::span<const double> y, double factor, AxisSide side, Color c,
                       bool comparison) {
    DiagramCurve curve;
    curve.points = course_points(a, y, factor);
    curve.side = side;
    curve.color = c;
    // Comparison curves are always 1 px and dotted, whatever the set width.
    curve.width_px = comparison ? 1 : width;
    curve.style = comparison ? LineStyle::Dotted : LineStyle::Solid;
    curve.comparison = comparison;
    m.curves.push_back(std::move(curve));
  };
  if (has_pressure) {
    add_curve(now, course.pressure_pa, p_shown, AxisSide::Left, left, false);
    if (kept) add_curve(saved, cmp->saved_course_pressure_pa, p_shown, AxisSide::Left, extras.comparison_color, true);
  }
  if (has_velocity) {
    const AxisSide side = quantity == 2 ? AxisSide::Right : AxisSide::Left;
    const Color c = quantity == 2 ? view.right_axis_color : left;
    add_curve(now, course.velocity_mps, v_shown, side, c, false);
    if (kept) add_curve(saved, cmp->saved_course_velocity_mps, v_shown, side, extras.comparison_color, true);
  }

  // "Not given" (0 or less) draws no limit at all.
  if (has_pressure && load.max_permitted_pressure_mpa > 0.0) {
    // The limit is scaled by the same factor as the reference pressures, times the pressure unit
    // factor.
    add_pressure_limits(m, load.max_permitted_pressure_mpa * units.max_pressure_scale_factor * p_factor,
                        view.show_pressure_zones, texts);
  }

  add_course_markers(m, course, now, kept ? &saved : nullptr, extras.run_succeeded, texts);

  // Reference points appear only in the pressure-over-time view.
  if (view_mode == kViewPressureTime && extras.reference_on && extras.reference != nullptr) {
    // The measured times count back from the muzzle exit at the right end.
    const ReferenceCurve& ref = *extras.reference;
    const double factor = units.max_pressure_scale_factor * p_factor;
    // Indices run from 1 to kReferencePoints; index 0 of the reference arrays is not read.
    for (int j = 1; j <= kReferencePoints; ++j)
      m.reference_points.push_back({m.x_axis.range - ref.reference_times_ms[static_cast<std::size_t>(j)],
                                    ref.reference_pressures_mpa[static_cast<std::size_t>(j)] * factor});
  }

  // The first legend row is always present; the kept run adds a second, falling back to the
  // curve's own text when none is given.
  m.legend.push_back({extras.legend_texts[0], left, LineStyle::Solid, width});
  if (kept) {
    const std::string& text = extras.legend_texts[1].empty() ? cmp->legend_text : extras.legend_texts[1];
    m.legend.push_back({text, extras.comparison_color, LineStyle::Dotted, 1});
  }
  return m;
}

double diagram_font_px(double width, double height, double twip) {
  if (!positive_finite(twip)) return 0.0;
  const double smaller = std::min(width, height);
  // The smaller side in twips divided by 600 gives points: 480 px with a twip of 1/15 px is 7200
  // twips, so 12 points.
  const double points = positive_finite(smaller) ? smaller / twip / 600.0 : 0.0;
  // Never below 8 points; the result is converted back to canvas units.
  return std::max(points, 8.0) * 20.0 * twip;
}

double DiagramLayout::value_at_x(double x) const {
  // The inverse of the curve mapping, with no axis offset; without a positive scale it returns 0.
  if (!(x_scale > 0.0) || !std::isfinite(x)) return 0.0;
  return (x - plot.left) / x_scale;
}

double DiagramLayout::value_at_y(AxisSide side, double y) const {
  const double scale = side == AxisSide::Left ? left_scale : right_scale;
  if (!(scale > 0.0) || !std::isfinite(y)) return 0.0;
  return (plot.bottom - y) / scale;
}

// Checks every number placed, so one NaN from a bad model shows up here.
bool DiagramLayout::finite() const {
  auto ok = [](double v) { return std::isfinite(v); };
  if (!ok(plot.left) || !ok(plot.right) || !ok(plot.top) || !ok(plot.bottom) || !ok(x_scale) || !ok(left_scale) ||
      !ok(right_scale) || !ok(x_readout_limit) || !ok(legend_font_px) || !ok(legend_line_height))
    return false;
  const ReadoutGeometry& ro = readout;
  if (!ok(ro.x_label_left) || !ok(ro.x_label_top) || !ok(ro.left_label_left) || !ok(ro.right_label_right) ||
      !ok(ro.label_height) || !ok(ro.x_origin) || !ok(ro.x_scale) || !ok(ro.left_scale) || !ok(ro.right_scale))
    return false;
  for (const PlacedRect& r : tints)
    if (!ok(r.left) || !ok(r.top) || !ok(r.right) || !ok(r.bottom)) return false;
  for (const PlacedRect& r : zones)
    if (!ok(r.left) || !ok(r.top) || !ok(r.right) || !ok(r.bottom)) return false;
  for (const PlacedLine& l : lines)
    if (!ok(l.x1) || !ok(l.y1) || !ok(l.x2) || !ok(l.y2) || !ok(l.width)) return false;
  for (const PlacedPolyline& c : curves)
    for (const DiagramPoint& q : c.points)
      if (!ok(q.x) || !ok(q.y)) return false;
  for (const PlacedDot& d : dots)
    if (!ok(d.x) || !ok(d.y) || !ok(d.radius)) return false;
  for (const PlacedText& t : texts)
    if (!ok(t.left) || !ok(t.top) || !ok(t.width) || !ok(t.height) || !ok(t.font_px)) return false;
  return true;
}

double measured_width(const TextMeasure& measure, std::string_view text, double px, bool italic) {
  const double v = measure.width ? measure.width(text, px, italic) : 0.0;
  return std::isfinite(v) && v > 0.0 ? v : 0.0;
}

double measured_height(const TextMeasure& measure, double px) {
  const double v = measure.height ? measure.height(px) : 0.0;
  // A missing or unusable height falls back to the font size itself.
  return std::isfinite(v) && v > 0.0 ? v : px;
}

PlacedText measured_text(const TextMeasure& measure, std::string text, double left, double top, double px,
                         bool italic, Color color, TextRole role) {
  PlacedText t;
  t.width = measured_width(measure, text, px, italic);
  t.height = measured_height(measure, px);
  t.text = std::move(text);
  t.left = left;
  t.top = top;
  t.font_px = px;
  t.italic = italic;
  t.color = color;
  t.role = role;
  return t;
}

std::vector<PlacedText> thin_tick_labels(std::vector<PlacedText> labels, const TextMeasure& measure, double font_px,
                                         bool horizontal) {
  // Side by side a little more than half a digit apart; one above another a
  // tenth of a line, as the leading inside the boxes already parts them.
  const double gap = horizontal ? 0.6 * measured_width(measure, "0", font_px) : 0.1 * measured_height(measure, font_px);
  auto clear = [&](const PlacedText& a, const PlacedText& b) {
    return horizontal ? std::min(a.left + a.width, b.left + b.width) + gap <= std::max(a.left, b.left)
                      : std::min(a.top + a.height, b.top + b.height) + gap <= std::max(a.top, b.top);
  };
  // The smallest stride at which every two consecutive shown labels keep the gap.
  std::size_t k = 1;
  for (; k < labels.size(); ++k) {
    bool all_clear = true;
    for (std::size_t i = 0; i + k < labels.size() && all_clear; i += k) all_clear = clear(labels[i], labels[i + k]);
    if (all_clear) break;
  }
  std::vector<PlacedText> shown;
  for (std::size_t i = 0; i < labels.size(); i += k) shown.push_back(std::move(labels[i]));
  return shown;
}

// Only x labels are removed; a y label overlapping an x label always stays.
void drop_x_labels_on_y_labels(std::vector<PlacedText>& texts) {
  std::vector<Rect> y_labels;
  for (const PlacedText& t : texts)
    if (t.role == TextRole::YLabel) y_labels.push_back(box_of(t));
  std::erase_if(texts, [&](const PlacedText& t) {
    if (t.role != TextRole::XLabel) return false;
    const Rect box = box_of(t);
    return std::any_of(y_labels.begin(), y_labels.end(), [&](const Rect& r) { return r.intersects(box); });
  });
}

std::vector<PlacedRect> place_zones(const std::vector<PressureZone>& zones, const PlotArea& p, double left_scale) {
  std::vector<PlacedRect> out;
  for (const PressureZone& z : zones) {
    // An open-top zone reaches the plot top; the others run between their two values.
    double top = z.open_top ? p.top : p.bottom - left_scale * z.high;
    double bottom = p.bottom - left_scale * z.low;
    if (!std::isfinite(top) || !std::isfinite(bottom)) continue;
    top = std::max(top, p.top);
    bottom = std::min(bottom, p.bottom);
    // After clamping to the plot, a zone with no height left is dropped.
    if (top < bottom) out.push_back({p.left, top, p.right, bottom, z.color, z.hatch});
  }
  return out;
}

bool limit_line_shown(double y, const PlotArea& plot, double twip) {
  // A line may stand up to 50 twips above the plot top but must stay more than 50 twips above the
  // bottom axis.
  return std::isfinite(y) && y >= plot.top - 50.0 * twip && y < plot.bottom - 50.0 * twip;
}

DiagramLayout layout_diagram(const DiagramModel& model, double width, double height, double font_px, double twip,
                             const TextMeasure& measure) {
  // The only way the layouter is used: it is built, run once and discarded.
  return Layouter(model, width, height, font_px, twip, measure).run();
}

}  // namespace dravenhol
