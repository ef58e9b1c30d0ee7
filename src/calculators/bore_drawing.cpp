/*
 * Lays out, in twips, the bore cross-section picture as lists of arcs, lines and texts, for one of
 * four kinds chosen by layout_bore_drawing: a fixed polygonal example, a fixed groove-and-land
 * example, or either profile computed from a request. The two polygonal layouts share
 * add_polygon_profile, which scales millimetres to twips by k and asks polygon_arc_centres for the
 * centre of each arc. The picture's size and background are set only after the chosen layout
 * returns.
 */
#include "calculators/bore_drawing.h"

#include <algorithm>
#include <cmath>

#include "engine/current_load.h"

namespace dravenhol {
namespace {

// Land arcs with a radius beyond this (twips) get the flat label.
constexpr double kLargestDrawnRadius = 49000.0;
// Arcs shorter than this (mm) and groove arcs smaller than this (twips) are
// drawn at these sizes, so that a sharp profile still shows its corners.
constexpr double kShortestArcMm = 0.03;
constexpr double kSmallestGrooveArcTwips = 7.0;

struct Centre {
  double x, y;
  // The point at radius rho and angle a (anticlockwise, y downwards).
  SketchPoint at(double rho, double a) const { return {x + rho * std::cos(a), y - rho * std::sin(a)}; }
};

SketchPen pen(double width, Color color = kBlack) { return {color, width, false}; }

void add_arc(Sketch& s, Centre c, double radius, double start, double end, SketchPen p) {
  s.arcs.push_back({c.x, c.y, radius, start, end, p});
}

void add_line(Sketch& s, SketchPoint a, SketchPoint b, SketchPen p) { s.lines.push_back({a.x, a.y, b.x, b.y, p}); }

// The text is raised by half its measured height from the centre point.
void add_centre_label(Sketch& s, Centre c, std::string text, const SketchTextMeasure& measure) {
  s.texts.push_back({std::move(text), c.x, c.y - measure.height / 2.0, true, kBlack});
}

// Diameters D and d, arc radii R (lands) and r (grooves) in mm; s is half the pitch angle, and phi
// and psi are the half angles of a land arc and a groove arc, in radians.
struct PolygonValues {
  int n = 0;
  double D = 0.0, d = 0.0, R = 0.0, r = 0.0, s = 0.0, phi = 0.0, psi = 0.0;
};

// The 2n arcs of a polygonal profile about c, k twips per mm.
void add_polygon_profile(Sketch& s, Centre c, double k, const PolygonValues& v) {
  // An arc shorter than 0.03 mm is widened to that length, so phi becomes 0.03 / R: with R = 12
  // mm, a land half angle of 0.001 rad (0.012 mm) is drawn as 0.0025 rad.
  const double phi = v.phi * v.R >= kShortestArcMm ? v.phi : kShortestArcMm / v.R;
  const double psi = v.psi * v.r >= kShortestArcMm ? v.psi : kShortestArcMm / v.r;
  // The enlarged r is also the one passed to polygon_arc_centres below, so the groove centres
  // follow the radius actually drawn.
  const double r = v.r * k < kSmallestGrooveArcTwips ? kSmallestGrooveArcTwips / k : v.r;
  const SketchPen p = pen(2.0);
  for (int i = 0; i < v.n; ++i) {
    const PolygonArcCentres a = polygon_arc_centres(static_cast<float>(v.D), static_cast<float>(v.d),
                                                    static_cast<float>(v.R), static_cast<float>(r),
                                                    static_cast<float>(v.s), i);
    const Centre land{c.x + a.land_x_offset * k, c.y + a.land_down_offset * k};
    const Centre groove{c.x + a.groove_x * k, c.y - a.groove_y * k};
    // Land arc i is centred on the angle 2is and groove arc i on 2is + s, halfway to the next
    // land.
    const double middle = 2.0 * i * v.s;
    add_arc(s, land, v.R * k, middle - phi, middle + phi, p);
    add_arc(s, groove, r * k, v.s + middle - psi, v.s + middle + psi, p);
  }
}

// The circle sits at two thirds of the width with radius 0.95 W / 3, so it ends just inside the
// right edge and leaves the left part for the far land centre and its label.
BoreDrawing polygon_sketch(double W, double H, const SketchTextMeasure& measure) {
  BoreDrawing out;
  Sketch& s = out.sketch;
  const Centre c{2.0 * W / 3.0, H / 2.0};
  const double Ro = 0.95 * W / 3.0;
  PolygonValues v;
  v.n = 3;
  v.D = 9.004;
  v.d = 6.733;
  v.R = 12.0;
  v.s = half_pitch_angle(3);
  const double Ri = Ro * v.d / v.D;
  // k maps D millimetres onto the outer circle's diameter 2Ro, so the land circle Ri = Ro d / D
  // and the profile arcs share one scale.
  const double k = 2.0 * Ro / v.D;
  v.r = polygon_groove_radius(9.004f, 6.733f, 12.0f, static_cast<float>(v.s));
  // When the geometry cannot be formed, phi and psi stay 0 and add_polygon_profile draws every arc
  // at its shortest length.
  if (const auto g = compute_polygon_geometry(9.004f, 6.733f, 12.0f, static_cast<float>(v.s))) {
    v.phi = g->tangent.land_half_angle;
    v.psi = g->tangent.groove_half_angle;
  }
  const PolygonArcCentres a = polygon_arc_centres(9.004f, 6.733f, 12.0f, static_cast<float>(v.r),
                                                  static_cast<float>(v.s), 0);
  // R: its centre far to the left, the radius along the axis to the land point.
  const Centre land{c.x + a.land_x_offset * k, c.y + a.land_down_offset * k};
  const SketchPen blue = pen(1.0, kBoreDarkBlue);
  // The label stands two letter widths right of the land centre, one text height above the axis.
  s.texts.push_back({"R", land.x + measure.width("RR"), c.y - measure.height, false, kBoreDarkBlue});
  add_arc(s, land, 25.0, 0.0, kTwoPi, blue);
  // tip is the land circle's rightmost point; the two short lines from 20 twips before it form an
  // arrowhead pointing at it along the axis.
  const double tip = c.x + Ri;
  add_line(s, {land.x, c.y}, {tip, c.y}, blue);
  add_line(s, {tip - 20.0, c.y}, {tip - 125.0, c.y + 60.0}, blue);
  add_line(s, {tip - 20.0, c.y}, {tip - 125.0, c.y - 50.0}, blue);
  // r: at the groove arc at 60 degrees, nearly a full circle with its radius.
  const Centre groove{c.x + a.groove_x * k, c.y - a.groove_y * k};
  const SketchPen red = pen(1.0, kRed);
  s.texts.push_back({"r", groove.x, groove.y, false, kRed});
  add_arc(s, groove, 16.0, 0.0, kTwoPi, red);
  add_arc(s, groove, v.r * k, 1.0471976, 1.0, red);
  // The radius line at 1 rad ends on the groove arc drawn at the same scale.
  add_line(s, {groove.x, groove.y}, groove.at(v.r * k, 1.0), red);
  // The groove and land circles.
  add_arc(s, c, Ro, 0.0, kTwoPi, pen(1.0));
  add_arc(s, c, Ri, 0.0, kTwoPi, pen(1.0));
  add_polygon_profile(s, c, k, v);
  return out;
}

BoreDrawing polygon_result(const BoreDrawingRequest& r, double W, double H, const BoreDrawingTexts& texts,
                           const SketchTextMeasure& measure) {
  BoreDrawing out;
  // A groove diameter that is not above 0 (NaN included), or no grooves, gives an empty sketch;
  // layout_bore_drawing still sets its size and background.
  if (!(r.groove_diameter > 0.0f) || r.groove_count <= 0) return out;
  const Centre c{W / 2.0, H / 2.0};
  // The scale follows the picture height only.
  const double Ro = 0.95 * H / 2.0;
  const double k = 2.0 * Ro / r.groove_diameter;
  PolygonValues v;
  v.n = r.groove_count;
  v.D = r.groove_diameter;
  v.d = r.land_diameter;
  v.R = r.polygon.land_radius;
  v.r = r.polygon.groove_radius;
  v.s = r.half_pitch;
  v.phi = r.polygon.tangent.land_half_angle;
  v.psi = r.polygon.tangent.groove_half_angle;
  // Above 49000 twips the land arcs are nearly straight, so the label says flat; the arcs are
  // still drawn.
  add_centre_label(out.sketch, c, v.R * k > kLargestDrawnRadius ? texts.flat_label : texts.profile_label, measure);
  add_polygon_profile(out.sketch, c, k, v);
  return out;
}

BoreDrawing groove_land_result(const BoreDrawingRequest& r, double W, double H, const BoreDrawingTexts& texts,
                               const SketchTextMeasure& measure) {
  BoreDrawing out;
  if (!(r.groove_diameter > 0.0f) || r.groove_count <= 0) return out;
  Sketch& s = out.sketch;
  const Centre c{W / 2.0, H / 2.0};
  // The circle fits the smaller of the two half sizes.
  const double Ro = 0.95 * std::min(c.x, c.y);
  const double Ri = Ro * r.land_diameter / r.groove_diameter;
  const int n = r.groove_count;
  const double b = kTwoPi / n;
  const double q = r.groove_share;
  const double g = b * q;
  // delta tilts each flank: a groove arc stops delta before the boundary angle and the land arc
  // starts delta after it. For q up to 0.5 it is 0.01 b q, else 0.06 b (1 − q); with 4 grooves (b
  // = π/2) and q = 0.5 that is about 0.0079 rad, and it falls to 0 as q nears 1.
  const double delta = q <= 0.5 ? b * 0.005 * 2.0 * q : b * 0.03 * (2.0 - 2.0 * q);
  const SketchPen black = pen(2.0), blue = pen(2.0, kBoreDarkBlue);
  for (int i = 0; i < n; ++i) {
    const double a = i * b;
    // Each pitch runs groove arc, flank inwards, land arc, flank outwards to a + b + delta, where
    // the next pitch's groove arc starts, so the outline closes after n pitches.
    add_arc(s, c, Ro, a + delta, a + g - delta, black);
    add_line(s, c.at(Ro, a + g - delta), c.at(Ri, a + g + delta), blue);
    add_arc(s, c, Ri, a + g + delta, a + b - delta, blue);
    add_line(s, c.at(Ri, a + b - delta), c.at(Ro, a + b + delta), blue);
  }
  add_centre_label(s, c, texts.profile_label, measure);
  return out;
}

BoreDrawing groove_land_sketch(double W, double H) {
  BoreDrawing out;
  Sketch& s = out.sketch;
  // At the left of the picture, its circle 0.05 m from the left and top edges.
  const double m = std::min(H / 2.0, W / 2.7);
  const Centre c{m, m};
  const double Ro = 0.95 * m;
  const double Ri = Ro * 6.6 / 7.24;
  const double b = kTwoPi / 4.0;
  const double g = 0.7 * b;
  // o = 0.15 b turns the pattern so that the last land's middle, a + o + (g + b) / 2 with a = 3b,
  // is 4b = 2π, the angle 0.
  const double o = (b - g) / 2.0;
  const double e = 0.01 * b;
  const SketchPen p = pen(2.0);
  for (int i = 0; i < 4; ++i) {
    const double a = i * b;
    add_arc(s, c, Ro, a + e + o, a + g - e + o, p);
    const SketchPoint on_land = c.at(Ri, a + g + e + o);
    add_line(s, c.at(Ro, a + g - e + o), on_land, p);
    // The leader from the land corner (on the inner circle) is Ro long and the one from the groove
    // corner (on the outer circle) Ri long, so both end near c.x + Ro + Ri.
    if (i == 3) add_line(s, on_land, {on_land.x + Ro, on_land.y}, p);
    add_arc(s, c, Ri, a + g + e + o, a + b - e + o, p);
    const SketchPoint on_groove = c.at(Ro, a + b + e + o);
    add_line(s, c.at(Ri, a + b - e + o), on_groove, p);
    if (i == 3) {
      // The land centred on the angle 0 carries the two leaders.
      add_line(s, on_groove, {on_groove.x + Ri, on_groove.y}, p);
      // The label names the distance between the leaders, so it stands
      // between them, just clear of the circle.
      out.land_width_label = SketchPoint{c.x + Ro + 60.0, (on_land.y + on_groove.y) / 2.0};
    }
  }
  return out;
}

}  // namespace

BoreDrawing layout_bore_drawing(const BoreDrawingRequest& request, double width, double height,
                                const BoreDrawingTexts& texts, const SketchTextMeasure& measure) {
  BoreDrawing out;
  switch (request.kind) {
    case BoreDrawingKind::polygon_sketch:
      out = polygon_sketch(width, height, measure);
      break;
    case BoreDrawingKind::polygon_result:
      out = polygon_result(request, width, height, texts, measure);
      break;
    case BoreDrawingKind::groove_land_result:
      out = groove_land_result(request, width, height, texts, measure);
      break;
    case BoreDrawingKind::groove_land_sketch:
      out = groove_land_sketch(width, height);
      break;
  }
  // Each layout starts from an empty BoreDrawing, so size and background are added here for every
  // kind, an empty result included.
  out.sketch.width = width;
  out.sketch.height = height;
  out.sketch.background = kBorePictureBackground;
  return out;
}

}  // namespace dravenhol
