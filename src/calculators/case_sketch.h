// The case volume calculator's sketch: a schematic cartridge case, not to
// scale, with the dimension lines and arrows that tell which box holds which
// dimension. One fixed geometry per head type (left of x = 1600) and body
// type (right of it), in twips of the 5964 x 3708 picture; the boxes stand on
// the picture at fixed places beside their arrows.
#pragma once

#include <array>
#include <string>

#include "calculators/case_volume.h"
#include "calculators/sketch.h"

namespace dravenhol {

inline constexpr double kCaseSketchWidth = 5964.0;
inline constexpr double kCaseSketchHeight = 3708.0;
inline constexpr double kCaseBoxWidth = 684.0;
inline constexpr double kCaseBoxHeight = 288.0;

// A dimension box and its letter label on the picture (left, top).
struct CaseSketchPlace {
  CaseDimension dimension;
  const char* label;  // the label's object name
  const char* letters;
  double box_left, box_top;
  double label_left, label_top;
  bool bottleneck_only;
};
extern const std::array<CaseSketchPlace, kCaseDimensionCount> kCaseSketchPlaces;

// The shoulder angle's label: its left edge, and its top by the angle shown.
inline constexpr double kShoulderAngleLabelLeft = 3480.0;
inline double shoulder_angle_label_top(bool included_angle) { return included_angle ? 1356.0 : 1188.0; }

// The sketch for a head and body; the heading at the top left. The dashed
// angle legs mark the included angle, or with included_angle false the half
// angle against the axis.
Sketch layout_case_sketch(CaseHead head, CaseBody body, bool included_angle, const std::string& heading);

}  // namespace dravenhol
