// The calculators' drawings as geometry: the bore profile sketches and
// results, and the case sketch by head and body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "calculators/bore_drawing.h"
#include "calculators/case_sketch.h"

namespace dravenhol {
namespace {

constexpr double kW = 4800.0, kH = 3600.0;

SketchTextMeasure measure() { return {[](std::string_view t) { return 100.0 * t.size(); }, 200.0}; }
BoreDrawingTexts labels() { return {"<msg106>", "<msg58>"}; }

BoreDrawingRequest polygon_request(float D, float d, int n, float R) {
  BoreDrawingRequest r;
  r.kind = BoreDrawingKind::polygon_result;
  r.groove_count = n;
  r.groove_diameter = D;
  r.land_diameter = d;
  r.half_pitch = half_pitch_angle(n);
  r.polygon = *compute_polygon_geometry(D, d, R, r.half_pitch);
  return r;
}

// Arcs of radius below `limit` (the groove arcs of a polygonal profile).
std::vector<SketchArc> arcs_below(const Sketch& s, double limit) {
  std::vector<SketchArc> out;
  std::copy_if(s.arcs.begin(), s.arcs.end(), std::back_inserter(out), [&](const SketchArc& a) { return a.radius < limit; });
  return out;
}

TEST(BoreDrawing, PolygonSketchMarksRLeftAndRAtTheSixtyDegreeGroove) {
  BoreDrawingRequest request;
  request.kind = BoreDrawingKind::polygon_sketch;
  const BoreDrawing d = layout_bore_drawing(request, kW, kH, labels(), measure());
  EXPECT_EQ(d.sketch.background, kBorePictureBackground);
  EXPECT_FALSE(d.land_width_label.has_value());
  const auto text = [&](const char* t) {
    return *std::find_if(d.sketch.texts.begin(), d.sketch.texts.end(), [&](const SketchText& x) { return x.text == t; });
  };
  const double cx = 2 * kW / 3;
  EXPECT_LT(text("R").x, cx - 1000);
  EXPECT_EQ(text("R").color, kBoreDarkBlue);
  // r stands at the groove-arc centre at 60 degrees, up and right of the centre.
  const SketchText r = text("r");
  EXPECT_EQ(r.color, kRed);
  EXPECT_NEAR(std::atan2(kH / 2 - r.y, r.x - cx), M_PI / 3, 1e-3);
  // The profile: three groove arcs and three land arcs, drawn with width 2.
  const double Ro = 0.95 * kW / 3;
  EXPECT_EQ(std::count_if(d.sketch.arcs.begin(), d.sketch.arcs.end(), [](const SketchArc& a) { return a.pen.width == 2; }),
            6);
  // Every groove arc touches the groove circle at its middle.
  for (const SketchArc& a : d.sketch.arcs) {
    if (a.pen.width != 2 || a.radius > Ro) continue;
    const double mid = (a.start + a.end) / 2;
    const double x = a.cx + a.radius * std::cos(mid) - cx, y = kH / 2 - (a.cy - a.radius * std::sin(mid));
    EXPECT_NEAR(std::hypot(x, y), Ro, 1.0);
  }
}

TEST(BoreDrawing, PolygonResultKeepsTinyArcsVisibleAndLabelsTooFlatArcs) {
  const BoreDrawing normal = layout_bore_drawing(polygon_request(9.004f, 6.733f, 3, 12.0f), kW, kH, labels(), measure());
  ASSERT_EQ(normal.sketch.texts.size(), 1U);
  EXPECT_EQ(normal.sketch.texts[0].text, "<msg106>");
  EXPECT_TRUE(normal.sketch.texts[0].centred);
  EXPECT_DOUBLE_EQ(normal.sketch.texts[0].x, kW / 2);
  EXPECT_DOUBLE_EQ(normal.sketch.texts[0].y, kH / 2 - 100.0);

  // R 1000 mm: land arcs of several hundred thousand twips.
  const BoreDrawing flat = layout_bore_drawing(polygon_request(9.004f, 6.733f, 3, 1000.0f), kW, kH, labels(), measure());
  EXPECT_EQ(flat.sketch.texts[0].text, "<msg58>");

  // r of 0.005 mm: groove arcs drawn with 7 twips, still touching the groove circle.
  const float s = half_pitch_angle(3);
  const float sharp_R = polygon_land_radius(9.004f, 6.733f, 0.005f, s);
  const BoreDrawing sharp = layout_bore_drawing(polygon_request(9.004f, 6.733f, 3, sharp_R), kW, kH, labels(), measure());
  EXPECT_EQ(sharp.sketch.texts[0].text, "<msg106>");
  const double Ro = 0.95 * kH / 2;
  const auto grooves = arcs_below(sharp.sketch, 100.0);
  ASSERT_EQ(grooves.size(), 3U);
  for (const SketchArc& a : grooves) {
    EXPECT_NEAR(a.radius, 7.0, 1e-6);
    EXPECT_NEAR(std::hypot(a.cx - kW / 2, a.cy - kH / 2) + a.radius, Ro, 0.5);
    // An arc shorter than 0.03 mm is drawn 0.03 mm long.
    EXPECT_GE((a.end - a.start) / 2 * a.radius / (2 * Ro / 9.004), 0.03 - 1e-6);
  }
}

TEST(BoreDrawing, GrooveLandResultSharesEachPitchByTheGrooveShare) {
  for (const float share : {0.5f, 0.7f}) {
    BoreDrawingRequest r;
    r.kind = BoreDrawingKind::groove_land_result;
    r.groove_count = 4;
    r.groove_diameter = 7.82f;
    r.land_diameter = 7.62f;
    r.groove_share = share;
    const BoreDrawing d = layout_bore_drawing(r, kW, kH, labels(), measure());
    ASSERT_EQ(d.sketch.arcs.size(), 8U);
    ASSERT_EQ(d.sketch.lines.size(), 8U);
    const double b = kTwoPi / 4;
    // The flank offset: b x 0.005 x 2q up to a share of 0.5, else b x 0.03 x (2 - 2q).
    const double delta = share <= 0.5 ? b * 0.005 * 2 * share : b * 0.03 * (2 - 2 * share);
    const SketchArc& groove = d.sketch.arcs[0];
    EXPECT_NEAR(groove.radius, 0.95 * kH / 2, 1e-9);
    EXPECT_NEAR(groove.end - groove.start, b * share - 2 * delta, 1e-9);
    EXPECT_EQ(groove.pen.color, kBlack);
    const SketchArc& land = d.sketch.arcs[1];
    EXPECT_NEAR(land.radius, groove.radius * 7.62 / 7.82, 1e-3);
    EXPECT_EQ(land.pen.color, kBoreDarkBlue);
    EXPECT_EQ(d.sketch.texts[0].text, "<msg106>");
  }
}

TEST(BoreDrawing, GrooveLandSketchPointsTwoLeadersAtTheLandWidthLabel) {
  // In a picture of the calculator's proportions the label stands between the
  // two leaders, right of the circle (radius 0.95 m, m = 1200 here).
  BoreDrawingRequest request;
  const BoreDrawing d = layout_bore_drawing(request, 4500, 3000, labels(), measure());
  ASSERT_TRUE(d.land_width_label.has_value());
  // Four groove bottoms and four land tops.
  EXPECT_EQ(d.sketch.arcs.size(), 8U);
  std::vector<SketchLine> leaders;
  std::copy_if(d.sketch.lines.begin(), d.sketch.lines.end(), std::back_inserter(leaders),
               [](const SketchLine& l) { return l.y1 == l.y2 && l.x2 > l.x1; });
  ASSERT_EQ(leaders.size(), 2U);
  const SketchPoint label = *d.land_width_label;
  EXPECT_GT(label.x, 1200.0 + 0.95 * 1200.0);
  for (const SketchLine& l : leaders) EXPECT_LT(label.x, l.x2 - 600.0);
  EXPECT_GT(label.y, std::min(leaders[0].y1, leaders[1].y1));
  EXPECT_LT(label.y, std::max(leaders[0].y1, leaders[1].y1));
}

// The segments of one sketch that the other lacks, both ways.
std::vector<SketchLine> differing(const Sketch& a, const Sketch& b) {
  const auto all = [](const Sketch& s) {
    std::vector<SketchLine> out = s.lines;
    for (const SketchPolyline& p : s.polylines) {
      for (std::size_t i = 1; i < p.points.size(); ++i) {
        out.push_back({p.points[i - 1].x, p.points[i - 1].y, p.points[i].x, p.points[i].y, p.pen});
      }
    }
    return out;
  };
  const auto same = [](const SketchLine& x, const SketchLine& y) {
    return x.x1 == y.x1 && x.y1 == y.y1 && x.x2 == y.x2 && x.y2 == y.y2 && x.pen.width == y.pen.width;
  };
  const auto la = all(a), lb = all(b);
  std::vector<SketchLine> out;
  for (const auto* from : {&la, &lb}) {
    const auto& other = from == &la ? lb : la;
    for (const SketchLine& l : *from) {
      if (std::none_of(other.begin(), other.end(), [&](const SketchLine& o) { return same(l, o); })) out.push_back(l);
    }
  }
  return out;
}

TEST(CaseSketch, HeadsDifferOnlyAtTheHeadAndBodiesOnlyBeyondIt) {
  const auto sketch = [](CaseHead h, CaseBody b) { return layout_case_sketch(h, b, true, "Case"); };
  for (CaseBody body : {CaseBody::bottleneck, CaseBody::cone, CaseBody::cylinder}) {
    const Sketch rimless = sketch(CaseHead::rimless, body);
    for (CaseHead h : {CaseHead::rimmed, CaseHead::belted}) {
      const auto diff = differing(rimless, sketch(h, body));
      EXPECT_FALSE(diff.empty());
      // The head's outline and edges, the rim's dimension lines and the P1 leader that ends at the head.
      for (const SketchLine& l : diff) EXPECT_LE(std::max(l.x1, l.x2), 1700.0);
    }
  }
  const Sketch bottleneck = sketch(CaseHead::belted, CaseBody::bottleneck);
  for (CaseBody b : {CaseBody::cone, CaseBody::cylinder}) {
    const Sketch other = sketch(CaseHead::belted, b);
    const auto diff = differing(bottleneck, other);
    EXPECT_FALSE(diff.empty());
    // Beyond the head, or in the L1 and L2 dimension rows below the case, which reach back to the case head.
    for (const SketchLine& l : diff) EXPECT_TRUE(std::max(l.x1, l.x2) >= 1600.0 || std::min(l.y1, l.y2) >= 2400.0);
    // No dashed angle legs without a shoulder.
    EXPECT_TRUE(std::none_of(other.lines.begin(), other.lines.end(), [](const SketchLine& l) { return l.pen.dashed; }));
  }
  EXPECT_EQ(bottleneck.texts.at(0).text, "Case");
}

TEST(CaseSketch, TheSecondAngleLegFollowsTheAngleShown) {
  const auto legs = [](bool included) {
    const Sketch s = layout_case_sketch(CaseHead::rimless, CaseBody::bottleneck, included, "");
    std::vector<SketchLine> out;
    std::copy_if(s.lines.begin(), s.lines.end(), std::back_inserter(out), [](const SketchLine& l) { return l.pen.dashed; });
    return out;
  };
  const auto half = legs(false), included = legs(true);
  ASSERT_EQ(half.size(), 2U);
  ASSERT_EQ(included.size(), 2U);
  EXPECT_EQ(half[1].y2, 1450);  // on the axis
  EXPECT_EQ(included[1].y2, 2050);  // the first leg mirrored
  EXPECT_LT(shoulder_angle_label_top(false), shoulder_angle_label_top(true));
  EXPECT_EQ(std::count_if(kCaseSketchPlaces.begin(), kCaseSketchPlaces.end(),
                          [](const CaseSketchPlace& p) { return p.bottleneck_only; }),
            4);
}

}  // namespace
}  // namespace dravenhol
