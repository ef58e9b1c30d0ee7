// The polygonal bore against an independent construction: the groove-arc
// radius found by bisection on the tangency of the two arcs, and the area
// summed over the sampled outline (shoelace), not through the sector formula.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "calculators/polygon_bore.h"

namespace dravenhol {
namespace {

constexpr double kPiRef = 3.14159265358979323846;

struct Pt {
  double x, y;
};

// r for which the groove arc (centre (D/2 - r)(cos s, sin s)) lies inside the
// land arc (centre (-(R - d/2), 0)) and touches it: centre distance R - r.
double tangent_groove_radius(double D, double d, double R, double s) {
  const auto gap = [&](double r) {
    const double gx = (D / 2 - r) * std::cos(s), gy = (D / 2 - r) * std::sin(s);
    return std::hypot(gx + (R - d / 2), gy) - (R - r);
  };
  double lo = 1e-9, hi = D / 2 - 1e-9;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    (gap(lo) * gap(mid) <= 0 ? hi : lo) = mid;
  }
  return (lo + hi) / 2;
}

// The outline of one half (angle 0 to s): the land arc from the land point to
// the tangent point, then the groove arc to the groove point; the area of the
// fan it closes with the axis, times 2n.
double sampled_area(double D, double d, double R, int n) {
  const double s = kPiRef / n;
  const double r = tangent_groove_radius(D, d, R, s);
  const Pt land{-(R - d / 2), 0.0};
  const Pt groove{(D / 2 - r) * std::cos(s), (D / 2 - r) * std::sin(s)};
  const double dx = groove.x - land.x, dy = groove.y - land.y, len = std::hypot(dx, dy);
  const Pt tangent{land.x + dx / len * R, land.y + dy / len * R};
  std::vector<Pt> outline{{0.0, 0.0}};
  const int steps = 20000;
  const double a_end = std::atan2(tangent.y - land.y, tangent.x - land.x);
  for (int i = 0; i <= steps; ++i) {
    const double a = a_end * i / steps;
    outline.push_back({land.x + R * std::cos(a), land.y + R * std::sin(a)});
  }
  const double b_start = std::atan2(tangent.y - groove.y, tangent.x - groove.x);
  for (int i = 0; i <= steps; ++i) {
    const double b = b_start + (s - b_start) * i / steps;
    outline.push_back({groove.x + r * std::cos(b), groove.y + r * std::sin(b)});
  }
  double twice = 0.0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Pt& p = outline[i];
    const Pt& q = outline[(i + 1) % outline.size()];
    twice += p.x * q.y - q.x * p.y;
  }
  return std::fabs(twice) / 2 * 2 * n;
}

struct PolygonCase {
  float D, d;
  int n;
  float R;
  double r;     // as the calculator shows it, rounded
  double area;  // mm²
};

TEST(PolygonBore, RadiusAndAreaAgreeWithAnIndependentConstruction) {
  const PolygonCase cases[] = {{9.004f, 6.733f, 3, 12.0f, 1.62, 46.603}, {7.92f, 7.62f, 4, 10.0f, 3.41, 47.771}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    const float s = half_pitch_angle(c.n);
    const auto g = compute_polygon_geometry(c.D, c.d, c.R, s);
    ASSERT_TRUE(g.has_value());
    EXPECT_NEAR(g->groove_radius, c.r, 0.005);
    EXPECT_NEAR(g->groove_radius, tangent_groove_radius(c.D, c.d, c.R, kPiRef / c.n), 1e-4);
    const double area = polygon_area(c.n, c.d, *g);
    EXPECT_NEAR(area, c.area, 0.0005);
    EXPECT_NEAR(area, sampled_area(c.D, c.d, c.R, c.n), 0.002);
    // Between the circles of d and D.
    EXPECT_GT(area, kPiRef * c.d * c.d / 4);
    EXPECT_LT(area, kPiRef * c.D * c.D / 4);
    // The two relations are inverse to each other.
    EXPECT_NEAR(polygon_land_radius(c.D, c.d, g->groove_radius, s), c.R, 1e-4);
  }
}

TEST(PolygonBore, TangentPointAndHalfAnglesOfTheThreeGrooveExample) {
  const auto g = compute_polygon_geometry(9.004f, 6.733f, 12.0f, half_pitch_angle(3));
  ASSERT_TRUE(g.has_value());
  EXPECT_NEAR(g->tangent.land_half_angle, 0.24, 0.005);
  EXPECT_NEAR(g->tangent.groove_half_angle, 0.80, 0.005);
  EXPECT_NEAR(g->tangent.x, 3.02, 0.01);
  EXPECT_NEAR(g->tangent.y, 2.88, 0.005);
  // The tangent point lies R from the land arc's centre and r from the groove arc's.
  const double lx = -(12.0 - 6.733 / 2);
  EXPECT_NEAR(std::hypot(g->tangent.x - lx, g->tangent.y), 12.0, 1e-3);
  EXPECT_NEAR(std::hypot(g->tangent.x - g->centres.groove_x, g->tangent.y - g->centres.groove_y), g->groove_radius,
              1e-3);
}

double degrees_apart(double radians, double degrees) {
  return std::remainder(radians * 180 / kPiRef - degrees, 360.0);
}

TEST(PolygonBore, ArcMiddlesStandAtTheirPitchAngles) {
  const float s = half_pitch_angle(3);
  for (int i = 0; i < 3; ++i) {
    const PolygonArcCentres c = polygon_arc_centres(9.004f, 6.733f, 12.0f, 1.62f, s, i);
    // The groove arc's centre lies on the ray through its groove point.
    EXPECT_NEAR(degrees_apart(std::atan2(c.groove_y, c.groove_x), 60.0 + 120.0 * i), 0.0, 1e-3);
    // The land arc's centre lies opposite its land point (screen y downwards).
    EXPECT_NEAR(degrees_apart(std::atan2(c.land_down_offset, -c.land_x_offset), 120.0 * i), 0.0, 1e-3);
  }
}

TEST(PolygonBore, DegenerateInputsGiveNoGeometry) {
  const float s = half_pitch_angle(3);
  // A relation with a zero denominator answers 2000 mm.
  EXPECT_EQ(polygon_groove_radius(0.0f, 0.0f, 0.0f, s), kPolygonRadiusWithoutSolution);
  EXPECT_EQ(polygon_land_radius(0.0f, 0.0f, 0.0f, s), kPolygonRadiusWithoutSolution);
  // R 5 mm would need r beyond R; R 6 mm a negative r.
  EXPECT_FALSE(compute_polygon_geometry(9.004f, 6.733f, 5.0f, s).has_value());
  EXPECT_FALSE(compute_polygon_geometry(9.004f, 6.733f, 6.0f, s).has_value());
  // R equal to r: the tangent point has no solution.
  EXPECT_FALSE(polygon_tangent_point(9.0f, 7.0f, 2.0f, 2.0f, 1.0f, s).has_value());
}

}  // namespace
}  // namespace dravenhol
