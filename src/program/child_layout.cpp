#include "program/child_layout.h"

#include <algorithm>
#include <cmath>

namespace dravenhol {
namespace {

// The top row's height: the lower row starts under the taller input window.
int top_row(const FixedWindowSizes& f) { return std::max(f.cartridge.height, f.charge.height); }

// Beside, the estimates stand under the cartridge window when they are not
// wider than it, else under both input windows.
int estimates_top_beside(const FixedWindowSizes& f) {
  return f.estimates.width <= f.cartridge.width ? f.cartridge.height : top_row(f);
}

int input_width(const FixedWindowSizes& f) { return f.cartridge.width + f.charge.width; }

FixedWindowSizes scaled(const FixedWindowSizes& f, PixelSize frame, double scale) {
  const auto one = [&](PixelSize s) {
    return PixelSize{frame.width + static_cast<int>(std::ceil((s.width - frame.width) * scale)),
                     frame.height + static_cast<int>(std::ceil((s.height - frame.height) * scale))};
  };
  return {one(f.cartridge), one(f.charge), one(f.estimates)};
}

}  // namespace

bool arrangement_fits(ResultsPlace place, PixelSize area, const FixedWindowSizes& f, PixelSize results) {
  if (place == ResultsPlace::below) {
    const int wide = std::max(input_width(f), f.estimates.width + results.width);
    const int tall = top_row(f) + std::max(f.estimates.height, results.height);
    return wide <= area.width && tall <= area.height;
  }
  const int left = std::max(input_width(f), f.estimates.width);
  const int tall = std::max({estimates_top_beside(f) + f.estimates.height, f.charge.height, results.height});
  return left + results.width <= area.width && tall <= area.height;
}

std::optional<ResultsPlace> fitting_arrangement(PixelSize area, const FixedWindowSizes& fixed, PixelSize results) {
  for (const ResultsPlace place : {ResultsPlace::below, ResultsPlace::beside}) {
    if (arrangement_fits(place, area, fixed, results)) return place;
  }
  return std::nullopt;
}

double content_scale_to_fit(PixelSize area, const FixedWindowSizes& fixed, PixelSize frame, PixelSize results,
                            double most) {
  const auto fits = [&](double scale) {
    return fitting_arrangement(area, scaled(fixed, frame, scale), results).has_value();
  };
  if (!(most > 0.0)) return 0.0;
  if (fits(most)) return most;
  // Larger contents never fit where smaller ones do not: halve the interval.
  double low = 0.0;
  double high = most;
  for (int i = 0; i < 30; ++i) {
    const double middle = (low + high) / 2.0;
    (fits(middle) ? low : high) = middle;
  }
  return low;
}

LayoutFactors stretch_limits(PixelSize area, const FixedWindowSizes& f, PixelSize results) {
  const double top = top_row(f);
  // Windows without a size cannot be stretched to any size.
  if (!(top > 0) || input_width(f) <= 0 || f.estimates.width <= 0) return {1.0, 1.0};
  if (!arrangement_fits(ResultsPlace::below, area, f, results)) return {1.0, 1.0};
  const double across = std::min(static_cast<double>(area.width) / input_width(f),
                                  static_cast<double>(area.width - results.width) / f.estimates.width);
  const double down = std::min(static_cast<double>(area.height) / (top + f.estimates.height),
                               static_cast<double>(area.height - results.height) / top);
  return {std::max(1.0, down), std::max(1.0, across)};
}

PixelRect inside_area(const PixelRect& rect, PixelSize area) {
  PixelRect out = rect;
  out.width = std::clamp(out.width, 0, std::max(0, area.width));
  out.height = std::clamp(out.height, 0, std::max(0, area.height));
  out.left = std::clamp(out.left, 0, std::max(0, area.width - out.width));
  out.top = std::clamp(out.top, 0, std::max(0, area.height - out.height));
  return out;
}

ChildPlacement side_by_side_placement(PixelSize area, const FixedWindowSizes& f, PixelSize results) {
  const std::optional<ResultsPlace> fitting = fitting_arrangement(area, f, results);
  ChildPlacement p;
  p.place = fitting.value_or(ResultsPlace::below);
  p.cartridge = {0, 0, f.cartridge.width, f.cartridge.height};
  p.charge = {f.cartridge.width, 0, f.charge.width, f.charge.height};
  if (p.place == ResultsPlace::below) {
    const int top = top_row(f);
    // The estimates keep to the right edge: of the area, or of the input
    // windows where the area is narrower than they are.
    const int right = std::max(area.width, input_width(f));
    p.estimates = {right - f.estimates.width, top, f.estimates.width, f.estimates.height};
    p.results = {0, top, std::max(results.width, p.estimates.left), std::max(results.height, area.height - top)};
  } else {
    p.estimates = {0, estimates_top_beside(f), f.estimates.width, f.estimates.height};
    const int left = std::max(input_width(f), f.estimates.width);
    p.results = {left, 0, area.width - left, area.height};
  }
  if (!fitting) {
    // The diagram keeps its least size at the right edge and covers the edge
    // of the input windows, which come forward when clicked: below them it
    // would cover their lowest rows and OK buttons. Every window is cut to the area.
    if (results.width <= area.width && results.height <= area.height) {
      p.place = ResultsPlace::beside;
      p.estimates = {0, estimates_top_beside(f), f.estimates.width, f.estimates.height};
      p.results = {area.width - results.width, 0, results.width, area.height};
      p.covers_inputs = true;
    }
    for (PixelRect* r : {&p.cartridge, &p.charge, &p.estimates, &p.results}) *r = inside_area(*r, area);
  }
  return p;
}

}  // namespace dravenhol
