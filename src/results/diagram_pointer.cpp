#include "results/diagram_pointer.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "engine/calculation.h"
#include "engine/goal_seek.h"
#include "engine/view_modes.h"
#include "results/course_table.h"

namespace dravenhol {

namespace {

// The diagram's edges and the read-out's scales in single precision: every
// boundary is rounded to it before a pointer position is compared with it, so
// a position exactly on an edge falls on the side the comparisons say.
struct Frame {
  float L = 0, R = 0, T = 0, B = 0, W = 0, H = 0;
  float h = 0;   // half the left margin: the width of the axis zones
  float XL = 0;  // right end of the x read-out
  float SW = 0;  // the picture's width
  float XT = 0, XH = 0;  // the x read-out label
  float legend_row = 0;
  float x_origin = 0, x_scale = 0, left_scale = 0, right_scale = 0;
};

float single(double v) { return static_cast<float>(v); }

std::optional<Frame> frame_of(const DiagramLayout& l) {
  if (l.empty || !l.finite()) return std::nullopt;
  const ReadoutGeometry& ro = l.readout;
  for (double v : {l.plot.left, l.plot.right, l.plot.top, l.plot.bottom, l.x_readout_limit, l.width,
                   ro.x_label_top, ro.label_height, l.legend_line_height, ro.x_origin, ro.x_scale, ro.left_scale,
                   ro.right_scale})
    if (!fits_single(v)) return std::nullopt;
  Frame f;
  f.L = single(l.plot.left);
  f.R = single(l.plot.right);
  f.T = single(l.plot.top);
  f.B = single(l.plot.bottom);
  f.W = single(double(f.R) - f.L);
  f.H = single(double(f.B) - f.T);
  f.h = single(f.L / 2.0);
  f.XL = single(l.x_readout_limit);
  f.SW = single(l.width);
  f.XT = single(ro.x_label_top);
  f.XH = single(ro.label_height);
  f.legend_row = single(l.legend_line_height);
  f.x_origin = single(ro.x_origin);
  f.x_scale = single(ro.x_scale);
  f.left_scale = single(ro.left_scale);
  f.right_scale = single(ro.right_scale);
  return f;
}

bool two_quantities(int view_mode) {
  return view_mode == kViewPressureVelocityTravel || view_mode == kViewPressureVelocityTime;
}

// The band of the y-axis zones: from half the top margin to 60 % down the plot.
bool in_y_band(const Frame& f, float y, bool from_half_top_exclusive) {
  const float top = single(f.T / 2.0);
  const float bottom = single(f.T + 0.6 * f.H);
  return (from_half_top_exclusive ? top < y : true) && y < bottom;
}

bool in_right_zone(const Frame& f, float x) { return f.R < x && x < single(double(f.R) + f.h); }

// A read-out value; a failing division leaves the label as it was.
void set_text(std::string& text, float value, const std::string& mask, char separator) {
  if (std::isfinite(value)) text = readout_text(value, mask, separator);
}

}  // namespace

PointerShape move_pointer(const DiagramLayout& layout, const PointerView& view, double px, double py,
                          ReadoutLabels& labels) {
  const std::optional<Frame> frame = frame_of(layout);
  if (!frame || !fits_single(px) || !fits_single(py)) {
    labels.shown = {};
    return PointerShape::Default;
  }
  const Frame& f = *frame;
  const float x = single(px), y = single(py);
  const bool in_region = f.h <= x && x <= f.XL && x <= f.SW && single(f.T / 2.0) <= y && y <= single(double(f.B) + f.h);
  if (!in_region) {
    // Over the legend lines the labels keep what they show; no click there
    // seeks a goal, so none stays highlighted.
    labels.highlighted = {};
    if (y > single(double(f.XT) + f.XH)) return PointerShape::IBeam;
    labels.shown = {};
    return PointerShape::Default;
  }

  float sx = 1.0f, sy = 1.0f;
  PointerShape shape = PointerShape::CrossHair;
  // Only the zone under the pointer is highlighted.
  labels.highlighted = {};
  if (!view.free_diagram && in_y_band(f, y, false) && (x < f.L || in_right_zone(f, x))) {
    // Above the plot the value grows faster, so that values beyond the axis can be picked.
    if (y < f.T && f.T != 0.0f) sy = (f.T - y) / f.T + 1.0f;
    shape = PointerShape::UpArrow;
    const bool right_axis_label = x >= f.L && two_quantities(view.view_mode);
    labels.highlighted[right_axis_label ? kReadoutRight : kReadoutLeft] = true;
  } else if (!view.free_diagram && y > f.B && x > single(f.R - f.W / 2.0)) {
    if (x > f.R) {
      const float stretch = (x - f.R) / ((f.XL - f.R) * 2.0f) + 1.0f;
      if (std::isfinite(stretch)) sx = stretch;
    }
    shape = PointerShape::UpArrow;
    labels.highlighted[kReadoutX] = true;
  }

  labels.shown[kReadoutX] = true;
  labels.shown[kReadoutLeft] = true;
  labels.shown[kReadoutRight] = two_quantities(view.view_mode) && !view.free_diagram;
  const ReadoutGeometry& ro = layout.readout;
  const char sep = view.decimal_separator;
  // Left of the plot or below it the other axes read their value at the
  // plot's edge: no travel before the axis' start, no pressure below zero.
  const float xr = std::max(x, f.L), yr = std::min(y, f.B);
  set_text(labels.text[kReadoutX], (xr / f.x_scale - f.x_origin) * sx, ro.x_format, sep);
  set_text(labels.text[kReadoutLeft], (yr - f.B) / f.left_scale * sy, ro.left_format, sep);
  set_text(labels.text[kReadoutRight], (yr - f.B) / f.right_scale * sy, ro.right_format, sep);
  return shape;
}

ClickAction click_action(const DiagramLayout& layout, const PointerView& view, bool results_valid,
                         int powder_table_mode, PointerButton button, double px, double py) {
  ClickAction action;
  if (!results_valid && placeholder_calculates(powder_table_mode)) {
    action.kind = ClickKind::Calculate;  // the placeholder: whatever the button
    return action;
  }
  const std::optional<Frame> frame = frame_of(layout);
  if (!frame || !fits_single(px) || !fits_single(py)) return action;
  const Frame& f = *frame;
  const float x = single(px), y = single(py);
  const bool left = button == PointerButton::Left;
  const bool right = button == PointerButton::Right;
  if (f.L <= x && x <= f.R && f.T <= y && y <= f.B) {
    if (right) action.kind = ClickKind::OptionsMenu;
    return action;
  }
  auto seek = [&](AxisZone zone) {
    if (left) {
      action.kind = ClickKind::SeekAxis;
      action.zone = zone;
    }
    return action;
  };
  if (y > single(double(f.XT) + f.XH)) {
    const int entry = left ? legend_entry_at(layout, view.comparison_saved, py) : -1;
    if (entry >= 0) {
      action.kind = ClickKind::EditLegend;
      action.legend_entry = entry;
    }
    return action;
  }
  if (f.h < x && x < f.L && in_y_band(f, y, true)) return seek(AxisZone::Left);
  if (in_right_zone(f, x) && in_y_band(f, y, true)) return seek(AxisZone::Right);
  if (f.B < y && y < f.XT && single(f.R - f.W / 2.0) < x && x < single(double(f.R) + f.h)) return seek(AxisZone::X);
  if (right) action.kind = ClickKind::ColourMenu;
  return action;
}

int legend_entry_at(const DiagramLayout& layout, bool comparison_saved, double py) {
  const std::optional<Frame> frame = frame_of(layout);
  if (!frame || !fits_single(py)) return -1;
  const Frame& f = *frame;
  const float y = single(py);
  int found = -1;
  for (int n = 0; n <= (comparison_saved ? 1 : 0); ++n) {
    const float top = single(double(f.XT) + f.XH + double(f.legend_row) * n);
    const float bottom = single(double(f.XT) + f.XH + double(f.legend_row) * (n + 1));
    if (top <= y && y <= bottom) found = n;
  }
  return found;
}

std::optional<GoalRequest> seek_axis_target(AxisZone zone, const PointerView& view, const ReadoutLabels& labels) {
  if (view.free_diagram) return std::nullopt;
  const int v = view.view_mode;
  if (v < kViewPressureTravel || v > kViewPressureVelocityTime) return std::nullopt;
  const bool velocity_view = v == kViewVelocityTravel || v == kViewVelocityTime;
  ReadoutLabel label = kReadoutLeft;
  int kind = velocity_view ? kGoalVelocity : kGoalPressure;
  if (zone == AxisZone::Right && two_quantities(v)) {
    label = kReadoutRight;
    kind = kGoalVelocity;
  } else if (zone == AxisZone::X) {
    label = kReadoutX;
    if (v >= kViewPressureTime)
      kind = kGoalTime;
    else
      kind = view.barrel_length_axis ? kGoalBarrelLength : kGoalTravel;
  }
  const double value = read_readout_text(labels.text[label], view.decimal_separator);
  return GoalRequest{round_to_three_digits(value), kind};
}

double round_to_three_digits(double value) { return round_to_places(value, 2 - get_decimal_exponent(value), 10.0); }

std::string readout_text(double value, std::string_view mask, char decimal_separator) {
  const std::size_t first = mask.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::string(mask);
  const std::size_t last = mask.find_last_not_of(' ');
  const std::string_view digits = mask.substr(first, last - first + 1);
  return std::string(first, ' ') + table_number(value, digits, decimal_separator) +
         std::string(mask.size() - last - 1, ' ');
}

double read_readout_text(std::string_view text, char decimal_separator) {
  std::string plain(text);
  if (decimal_separator != '.')
    for (char& c : plain)
      if (c == decimal_separator) c = '.';
  return read_leading_number(plain);
}

}  // namespace dravenhol
