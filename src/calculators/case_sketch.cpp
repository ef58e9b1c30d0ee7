/*
 * Draws the case volume calculator's schematic as a Sketch of lines, polylines and a heading in
 * twips, and holds the fixed places of its dimension boxes and letter labels. layout_case_sketch
 * adds the heading, then the head, then the dimension marks every body shares, then the body. A
 * local Pen holds the current width and dash and stamps them onto each item it adds, so the order
 * of the width and dashed calls decides how each line looks.
 */
#include "calculators/case_sketch.h"

#include <initializer_list>

#include "components/list_helpers.h"

namespace dravenhol {

// The entries follow the enum's order, one per dimension. bottleneck_only is set for P2, H1, L1
// and L2, which the dialog hides for cone and cylinder bodies.
const std::array<CaseSketchPlace, kCaseDimensionCount> kCaseSketchPlaces = {{
    {CaseDimension::R1, "zr1", "R1", 130, 1306, 864, 1344, false},
    {CaseDimension::H2, "zh2", "H2", 4900, 1306, 5616, 1344, false},
    {CaseDimension::P1, "zP1", "P1", 1356, 312, 2064, 336, false},
    {CaseDimension::P2, "Zp2", "P2", 3436, 312, 3120, 336, true},
    {CaseDimension::H1, "zh1", "H1", 4396, 512, 5136, 528, true},
    {CaseDimension::LR, "zr", "R", 1600, 2056, 2304, 2112, false},
    {CaseDimension::L1, "zl1", "L1", 2300, 2356, 2064, 2400, true},
    {CaseDimension::L2, "zl2", "L2", 2500, 2656, 2256, 2688, true},
    {CaseDimension::L3, "zl3", "L3", 2700, 2956, 2448, 2976, false},
}};

namespace {

// Each line or polyline takes a copy of the pen as it stands when added, so a later width() or
// dashed() call changes only what is drawn after it.
class Pen {
 public:
  explicit Pen(Sketch& s) : s_(s) {}
  void width(double w) { pen_.width = w; }
  void dashed(bool on) { pen_.dashed = on; }
  void line(double x1, double y1, double x2, double y2) { s_.lines.push_back({x1, y1, x2, y2, pen_}); }
  void polyline(std::initializer_list<SketchPoint> points) { s_.polylines.push_back({points, pen_}); }
  // The arrow from the first point to the second, its head at the second.
  void arrow(double x1, double y1, double x2, double y2) {
    // The arrow is split by arrow_lines into plain segments, and each is drawn with the current
    // pen.
    for (const LineSegment& l : arrow_lines(x1, y1, x2, y2)) line(l.x1, l.y1, l.x2, l.y2);
  }

 private:
  Sketch& s_;
  SketchPen pen_;
};

// All three head outlines meet the body at x = 1600 between y = 1000 and 1900. The rimmed and
// belted rims reach out to y = 900 and 2000, so R1's extension lines move with the head type.
void draw_head(Pen& p, CaseHead head) {
  p.width(3);
  switch (head) {
    case CaseHead::rimless:
      p.polyline({{1600, 1000}, {1450, 1000}, {1400, 1100}, {1300, 1100}, {1300, 1000}, {1200, 1000},
                  {1200, 1900}, {1300, 1900}, {1300, 1800}, {1400, 1800}, {1450, 1900}, {1600, 1900}});
      break;
    case CaseHead::rimmed:
      p.polyline({{1600, 1000}, {1300, 1000}, {1300, 900}, {1200, 900}, {1200, 1000}, {1200, 1900},
                  {1200, 2000}, {1300, 2000}, {1300, 1900}, {1600, 1900}});
      break;
    case CaseHead::belted:
      p.polyline({{1600, 1000}, {1600, 950}, {1500, 950}, {1450, 1000}, {1400, 1100}, {1300, 1100},
                  {1300, 1000}, {1300, 900}, {1200, 900}, {1200, 1000}, {1200, 1900}, {1200, 2000},
                  {1300, 2000}, {1300, 1900}, {1300, 1800}, {1400, 1800}, {1450, 1900}, {1500, 1950},
                  {1600, 1950}, {1600, 1900}});
      break;
  }
  // Rim diameter R1 at the rim's edges.
  p.width(1);
  const bool rimless = head == CaseHead::rimless;
  // Worked: rimless puts the extension lines at y = 1000 and 1900, while rimmed and belted put
  // them at 900 and 2000. Each arrow starts inside that span and points outward onto its line.
  const double top = rimless ? 1000 : 900, bottom = rimless ? 1900 : 2000;
  p.line(1200, top, 500, top);
  p.line(1200, bottom, 500, bottom);
  p.arrow(550, 1250, 550, top);
  p.arrow(550, 1650, 550, bottom);
  // The edges across the head.
  p.width(3);
  switch (head) {
    case CaseHead::rimless:
      p.line(1300, 1900, 1300, 1000);
      p.line(1400, 1800, 1400, 1100);
      p.line(1450, 1900, 1450, 1000);
      break;
    case CaseHead::rimmed:
      p.line(1300, 1900, 1300, 1000);
      break;
    case CaseHead::belted:
      p.line(1300, 1900, 1300, 1000);
      p.line(1400, 1800, 1400, 1100);
      p.line(1500, 1950, 1500, 950);
      p.line(1600, 1950, 1600, 950);
      break;
  }
  // The thin pen is left in place, and draw_common_dimensions starts drawing with it without
  // setting a width.
  p.width(1);
}

void draw_common_dimensions(Pen& p, CaseHead head) {
  // L3, the case length.
  p.line(1200, 1900, 1200, 3150);
  p.line(4800, 1700, 4800, 3150);
  p.arrow(2400, 3100, 1200, 3100);
  p.arrow(3500, 3100, 4800, 3100);
  // LR, the rim thickness, arrows from outside onto the rim.
  p.line(1300, 1900, 1300, 2250);
  p.arrow(1550, 2200, 1300, 2200);
  p.arrow(950, 2200, 1200, 2200);
  // P1 just behind the head.
  const double x = head == CaseHead::belted ? 1640 : head == CaseHead::rimmed ? 1350 : 1500;
  p.arrow(1700, 600, x, 1000);
}

// The body runs from the head to the shoulder at x = 4000, the shoulder to x = 4300, and the neck
// to the mouth at 4800. The extension lines at 4000 and 4300 reach down to the L1 and L2 arrows at
// y = 2500 and 2800.
void draw_bottleneck(Pen& p, bool included_angle) {
  p.width(3);
  p.line(1600, 1000, 4000, 1050);
  p.line(1600, 1900, 4000, 1850);
  p.line(4000, 1050, 4000, 1850);
  p.width(1);
  p.arrow(4100, 600, 4000, 1050);  // P2
  p.arrow(4400, 800, 4300, 1200);  // H1
  p.width(3);
  p.line(4300, 1200, 4300, 1700);  // where the neck begins
  p.width(1);
  p.line(4800, 1200, 5400, 1200);
  p.line(4800, 1700, 5400, 1700);
  p.arrow(5300, 900, 5300, 1200);  // H2
  p.arrow(5300, 2000, 5300, 1700);
  p.line(4000, 1850, 4000, 2550);
  p.arrow(2000, 2500, 1200, 2500);  // L1
  p.arrow(3050, 2500, 4000, 2500);
  p.width(3);
  p.line(4000, 1050, 4300, 1200);  // shoulder
  p.line(4000, 1850, 4300, 1700);
  // The angle's legs: parallel to the upper shoulder line through the mouth's
  // centre, and the axis (half angle) or its mirror image (included angle).
  p.width(1);
  p.dashed(true);
  // Both dashed legs start at the mouth's centre (4800, 1450). This one rises 600 over 1200, the
  // same slope as the upper shoulder line's 150 over 300, so the two are parallel.
  p.line(4800, 1450, 3600, 850);
  if (included_angle) {
    p.line(4800, 1450, 3600, 2050);
  } else {
    p.line(4800, 1450, 3500, 1450);
  }
  // Dashing is switched off at once so that every later line comes out solid.
  p.dashed(false);
  p.line(4300, 1700, 4300, 2850);
  p.arrow(2200, 2800, 1200, 2800);  // L2
  p.arrow(3250, 2800, 4300, 2800);
  p.width(3);
  p.polyline({{4300, 1200}, {4800, 1200}, {4800, 1700}, {4300, 1700}});
}

// The cylinder keeps the mouth at y = 1000 and 1900, the head's own edges, so its sides stay
// parallel, while the cone narrows them to 1100 and 1800. The H2 arrows point from inside onto the
// cylinder's mouth lines and from outside onto the cone's.
void draw_straight_body(Pen& p, double mouth_top, double mouth_bottom, bool arrows_from_outside) {
  p.width(3);
  p.polyline({{1600, 1000}, {4800, mouth_top}, {4800, mouth_bottom}, {1600, 1900}});
  p.width(1);
  p.line(4800, mouth_top, 5400, mouth_top);
  p.line(4800, mouth_bottom, 5400, mouth_bottom);
  if (arrows_from_outside) {
    p.arrow(5300, mouth_top - 400, 5300, mouth_top);
    p.arrow(5300, mouth_bottom + 400, 5300, mouth_bottom);
  } else {
    p.arrow(5300, mouth_top + 250, 5300, mouth_top);
    p.arrow(5300, mouth_bottom - 250, 5300, mouth_bottom);
  }
}

}  // namespace

// Each call builds a new Sketch from nothing. draw_head must run before draw_common_dimensions,
// which draws with the thin pen draw_head leaves behind.
Sketch layout_case_sketch(CaseHead head, CaseBody body, bool included_angle, const std::string& heading) {
  Sketch s;
  s.width = kCaseSketchWidth;
  s.height = kCaseSketchHeight;
  s.background = kWhite;
  s.texts.push_back({heading, 0.0, 0.0, false, kBlack});
  Pen p(s);
  draw_head(p, head);
  draw_common_dimensions(p, head);
  switch (body) {
    case CaseBody::bottleneck:
      draw_bottleneck(p, included_angle);
      break;
    case CaseBody::cylinder:
      draw_straight_body(p, 1000, 1900, false);
      break;
    case CaseBody::cone:
      draw_straight_body(p, 1100, 1800, true);
      break;
  }
  return s;
}

}  // namespace dravenhol
