// Where the four standing child windows go in the main window's client area.
// Side by side, the cartridge and charge windows stand at the top and the
// results window and the results-and-estimates window share the row below,
// the results window taking the room the others leave. Where that row cannot
// hold the diagram at its least readable size, the results window takes the
// column right of the input windows instead; where neither arrangement fits,
// the caller makes the fixed windows' contents smaller (their font) until one
// does. Sizes are the windows' outer sizes in pixels.
#pragma once

#include <optional>

#include "program/window_placement.h"

namespace dravenhol {

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

// The diagram of the results window is never laid out smaller than this.
inline constexpr PixelSize kLeastDiagramSize{400, 250};

// The three windows whose size the program sets: cartridge, charge, estimates.
struct FixedWindowSizes {
  PixelSize cartridge;
  PixelSize charge;
  PixelSize estimates;
};

// Below: the results window under the cartridge window, the estimates beside
// it. Beside: the results window in the column right of the input windows,
// the estimates under the cartridge window.
enum class ResultsPlace { below, beside };

// Whether the fixed windows and a results window of at least `results` fit
// the area in that arrangement.
bool arrangement_fits(ResultsPlace place, PixelSize area, const FixedWindowSizes& fixed, PixelSize results);

// Below when it fits, else beside when that fits.
std::optional<ResultsPlace> fitting_arrangement(PixelSize area, const FixedWindowSizes& fixed, PixelSize results);

// The largest factor, at most `most`, by which the fixed windows' contents may
// be scaled (their frames, `frame` each, do not scale) so that an arrangement
// fits; 0 when none fits at any scale.
double content_scale_to_fit(PixelSize area, const FixedWindowSizes& fixed, PixelSize frame, PixelSize results,
                            double most);

// How far the fixed windows may be stretched, across and down, with the
// results window keeping at least `results` below them: the factors that
// fill the area, limited by that room; never below 1, and 1 where the
// arrangement below does not fit at all.
LayoutFactors stretch_limits(PixelSize area, const FixedWindowSizes& fixed, PixelSize results);

struct ChildPlacement {
  ResultsPlace place = ResultsPlace::below;
  PixelRect cartridge;
  PixelRect charge;
  PixelRect estimates;
  PixelRect results;
  // Nothing fits: the results window stands over the input windows' edge.
  bool covers_inputs = false;
};

// The windows side by side in the arrangement that fits a results window of
// at least `results`, the results window filling the room left to it. When
// neither fits, they stand as beside with the results window of `results` at
// the area's right edge, over the input windows (as below where the area is
// smaller than `results`). Every window is moved, and cut where larger, to
// lie inside the area.
ChildPlacement side_by_side_placement(PixelSize area, const FixedWindowSizes& fixed, PixelSize results);

// The rectangle moved, and cut where larger, to lie inside an area at the origin.
PixelRect inside_area(const PixelRect& rect, PixelSize area);

}  // namespace dravenhol
