/*
 * Computes the arcs of a polygonal bore profile and its cross-section area.
 * compute_polygon_geometry takes the land radius R and runs in a fixed order: it derives the
 * groove radius r, rejects unusable values, places groove 0's two arc centres, then finds where
 * those arcs touch. polygon_area needs that finished geometry. Each result is rounded to float
 * when stored, so later steps work from single-precision values.
 */
#include "calculators/polygon_bore.h"

#include <cmath>

#include "engine/current_load.h"

namespace dravenhol {
namespace {

// Rounds a double result to float, so every stored value keeps single precision.
float single(double value) { return static_cast<float>(value); }

// The other radius of two tangent arcs from one of them. The arc with the given
// radius touches the circle of diameter `given_circle`, the arc sought the
// circle of diameter `sought_circle`; their centres lie the difference of the
// radii apart. A denominator of exactly 0 has no solution and gives the fixed
// answer.
float tangent_arc_radius(double sought_circle, double given_circle, double given_radius, float half_pitch) {
  const double x = sought_circle, y = given_circle, g = given_radius;
  const double c = std::cos(static_cast<double>(half_pitch));
  const double a = 0.25 * (x * x + y * y) + g * c * x - 0.5 * y * c * x - g * y;
  const double b = x - g * (2.0 - 2.0 * c) - y * c;
  // Only an exact 0 is caught here. A denominator close to 0 gives a very large radius, which
  // compute_polygon_geometry then turns down because it is not below R.
  if (b == 0.0) return kPolygonRadiusWithoutSolution;
  return single(a / b);
}

}  // namespace

float half_pitch_angle(int groove_count) {
  // For example, n = 6 gives pi / 6 ≈ 0.5236 rad. Every other angle in the profile is a multiple
  // of this value.
  return groove_count > 0 ? single(kPi / groove_count) : 0.0f;
}

float polygon_land_radius(float groove_diameter, float land_diameter, float groove_radius, float half_pitch) {
  // The same relation serves both directions: the arguments that name the given and the sought
  // circle are swapped.
  return tangent_arc_radius(land_diameter, groove_diameter, groove_radius, half_pitch);
}

float polygon_groove_radius(float groove_diameter, float land_diameter, float land_radius, float half_pitch) {
  return tangent_arc_radius(groove_diameter, land_diameter, land_radius, half_pitch);
}

PolygonArcCentres polygon_arc_centres(float groove_diameter, float land_diameter, float land_radius,
                                      float groove_radius, float half_pitch, int groove) {
  // a is the angle of groove i's land middle, 2·i·s. For n = 6 and groove 1 that is pi / 3.
  const float a = single(static_cast<double>(groove) * half_pitch * 2.0);
  // The groove arc's centre lies D/2 - r from the axis on the ray at s + a, so the arc just
  // reaches the groove circle at its middle.
  const double groove_distance = groove_diameter / 2.0 - groove_radius;
  const double land_distance = land_radius - land_diameter / 2.0;
  PolygonArcCentres c;
  c.groove_x = single(groove_distance * std::cos(static_cast<double>(half_pitch) + a));
  c.groove_y = single(groove_distance * std::sin(static_cast<double>(half_pitch) + a));
  // The land centre lies opposite its land point, R - d/2 beyond the axis. That is why the x
  // offset is negated and the offset below the centre is positive in screen orientation.
  c.land_x_offset = single(-land_distance * std::cos(static_cast<double>(a)));
  c.land_down_offset = single(land_distance * std::sin(static_cast<double>(a)));
  return c;
}

std::optional<PolygonTangent> polygon_tangent_point(float groove_diameter, float land_diameter, float land_radius,
                                                    float groove_radius, float groove_centre_x, float half_pitch) {
  const double D = groove_diameter, d = land_diameter, R = land_radius, r = groove_radius;
  // These checks prevent division by R - r just below and by R in e.
  if (R - r == 0.0 || R == 0.0) return std::nullopt;
  const double k = (D - 2.0 * r) / (R - r);
  PolygonTangent t;
  // The tangent point lies on the line through both centres, R from the land centre. Working out
  // that point reduces x to ((|xc| + r)·R - r·d/2) / (R - r) and y to R·yc / (R - r).
  t.x = single(((std::fabs(static_cast<double>(groove_centre_x)) + r) * R - r * d / 2.0) / (R - r));
  t.y = single(R * k * 0.5 * std::sin(static_cast<double>(half_pitch)));
  const double e = t.y / R;
  // e is the sine of the land half angle. Any |e| of 1 or more has no arcsine, so the profile
  // cannot be built.
  if (!std::isfinite(e) || std::fabs(e) >= 1.0) return std::nullopt;
  // atan(e / sqrt(1 - e²)) is the arcsine of e.
  t.land_half_angle = single(std::atan(e / std::sqrt(1.0 - e * e)));
  // The two half angles together fill exactly one half pitch s.
  t.groove_half_angle = single(static_cast<double>(half_pitch) - t.land_half_angle);
  if (!std::isfinite(t.x) || !std::isfinite(t.land_half_angle)) return std::nullopt;
  return t;
}

std::optional<PolygonGeometry> compute_polygon_geometry(float groove_diameter, float land_diameter,
                                                        float land_radius, float half_pitch) {
  PolygonGeometry g;
  g.land_radius = land_radius;
  g.groove_radius = polygon_groove_radius(groove_diameter, land_diameter, land_radius, half_pitch);
  const float r = g.groove_radius;
  // Written as negated comparisons so that a NaN r fails too.
  if (!(r > 0.0f) || !(r < land_radius) || !(r < groove_diameter / 2.0f)) return std::nullopt;
  // Only groove 0 is placed; every other groove is the same shape turned by 2s.
  g.centres = polygon_arc_centres(groove_diameter, land_diameter, land_radius, r, half_pitch, 0);
  const auto tangent =
      polygon_tangent_point(groove_diameter, land_diameter, land_radius, r, g.centres.groove_x, half_pitch);
  if (!tangent) return std::nullopt;
  g.tangent = *tangent;
  return g;
}

double polygon_area(int groove_count, float land_diameter, const PolygonGeometry& g) {
  const double R = g.land_radius, r = g.groove_radius;
  const double xc = g.centres.groove_x, yc = g.centres.groove_y;
  const float t1 = single(R * R * (g.tangent.land_half_angle / 2.0));
  // t3 - t2 comes to yc·(R - d/2)/2, which is the triangle formed by the axis and the two centres.
  const float t2 = single((yc / 2.0) * (xc + R - land_diameter / 2.0));
  const float t3 = single(yc * xc / 2.0);
  const float t4 = single(r * r * (g.tangent.groove_half_angle / 2.0));
  // Each groove has two mirror halves, so the half slice is counted 2n times.
  return (static_cast<double>(t1) - t2 + t3 + t4) * 2.0 * groove_count;
}

}  // namespace dravenhol
