// The bore cross-section calculator's picture (light yellow): the explanatory
// sketch of a profile type with fixed example dimensions while the user enters
// values, and the profile computed from the user's values after a successful
// calculation. Laid out in twips of the picture; sketch_widget paints it.
#pragma once

#include <optional>
#include <string>

#include "calculators/bore_section.h"
#include "calculators/sketch.h"

namespace dravenhol {

inline constexpr Color kBorePictureBackground = 0x80FFFF;  // red 255, green 255, blue 128
inline constexpr Color kBoreDarkBlue = 0x800000;           // red 0, green 0, blue 128

struct BoreDrawingTexts {
  std::string profile_label;  // the centre label of a result
  std::string flat_label;     // instead, when the land arcs are too large to draw
};

struct BoreDrawing {
  Sketch sketch;
  // The groove-and-land sketch points two leader lines at the label of the
  // mean land width: its left edge and the height of its middle.
  std::optional<SketchPoint> land_width_label;
};

BoreDrawing layout_bore_drawing(const BoreDrawingRequest& request, double width, double height,
                                const BoreDrawingTexts& texts, const SketchTextMeasure& measure);

}  // namespace dravenhol
