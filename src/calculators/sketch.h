// The calculators' drawings as plain geometry: what the case sketch and the
// bore profile drawings put on their picture, in twips of that picture (x to
// the right, y downwards). One painter draws every sketch, on screen and in
// tests alike.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/notifier.h"

namespace dravenhol {

inline constexpr double kTwoPi = 6.283185308;

struct SketchPen {
  Color color = kBlack;
  double width = 1.0;  // pixels
  bool dashed = false;
};

struct SketchLine {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  SketchPen pen;
};

struct SketchPoint {
  double x = 0.0, y = 0.0;
};

struct SketchPolyline {
  std::vector<SketchPoint> points;
  SketchPen pen;
};

// A circular arc about (cx, cy), anticlockwise on the screen from `start` to
// `end` (radians, 0 pointing to the right); an end below the start runs on
// through 0. A whole circle runs from 0 to kTwoPi.
struct SketchArc {
  double cx = 0.0, cy = 0.0, radius = 0.0;
  double start = 0.0, end = kTwoPi;
  SketchPen pen;
};

struct SketchText {
  std::string text;
  double x = 0.0, y = 0.0;  // top-left corner, or the top's middle when centred
  bool centred = false;
  Color color = kBlack;
};

// How a layout measures the painter's font, in twips.
struct SketchTextMeasure {
  std::function<double(std::string_view text)> width;
  double height = 0.0;  // one line
};

struct Sketch {
  double width = 0.0, height = 0.0;  // the picture, twips
  Color background = kWhite;
  std::vector<SketchLine> lines;
  std::vector<SketchPolyline> polylines;
  std::vector<SketchArc> arcs;
  std::vector<SketchText> texts;
};

}  // namespace dravenhol
