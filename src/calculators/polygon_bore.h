// The geometry of a polygonal bore: a rounded polygon of n corners made of 2n
// circular arcs. Each land arc (radius R) touches the land circle (diameter d)
// at its middle, each groove arc (radius r) the groove circle (diameter D),
// and every land arc is tangent to the groove arcs beside it, so with D, d and
// n fixed one radius determines the other.
//
// Lengths in mm, angles in radians. Origin on the bore axis, x to the right,
// y upwards; groove i has the middle of its land arc at the angle 2is and the
// middle of its groove arc at s + 2is, s = pi / n being the half pitch angle.
// Inputs and results are single precision, as the stored profiles were made;
// one formula runs in double and is rounded when stored.
#pragma once

#include <optional>

namespace dravenhol {

// A radius relation whose denominator is exactly 0 gives this (mm).
inline constexpr float kPolygonRadiusWithoutSolution = 2000.0f;

// The half pitch angle pi / n; 0 for a count of 0 or less.
float half_pitch_angle(int groove_count);

// R from r, and r from R: the two arcs touch, so their centres lie R - r apart.
float polygon_land_radius(float groove_diameter, float land_diameter, float groove_radius, float half_pitch);
float polygon_groove_radius(float groove_diameter, float land_diameter, float land_radius, float half_pitch);

struct PolygonArcCentres {
  // The land arc's centre lies beyond the axis, opposite its land point; kept
  // as offsets from the drawing centre in screen orientation (y downwards).
  float land_x_offset = 0.0f;
  float land_down_offset = 0.0f;
  // The groove arc's centre, y upwards.
  float groove_x = 0.0f;
  float groove_y = 0.0f;
};
PolygonArcCentres polygon_arc_centres(float groove_diameter, float land_diameter, float land_radius,
                                      float groove_radius, float half_pitch, int groove);

struct PolygonTangent {
  float x = 0.0f;  // where the land arc of groove 0 touches its groove arc
  float y = 0.0f;
  float land_half_angle = 0.0f;    // half the angle a land arc spans, seen from its centre
  float groove_half_angle = 0.0f;  // the same for a groove arc
};
// nullopt where the arcs cannot touch: R equal to r, or the tangent point's
// height not below R (no arcsine). groove_centre_x is groove 0's x.
std::optional<PolygonTangent> polygon_tangent_point(float groove_diameter, float land_diameter, float land_radius,
                                                    float groove_radius, float groove_centre_x, float half_pitch);

struct PolygonGeometry {
  float land_radius = 0.0f;
  float groove_radius = 0.0f;  // recomputed from the land radius
  PolygonArcCentres centres;   // of groove 0
  PolygonTangent tangent;
};
// r from R, the centres of groove 0 and the tangent point. nullopt when the
// profile cannot be built: the arcs cannot touch, or the recomputed r is not
// a positive radius smaller than R that leaves its centre off the axis.
std::optional<PolygonGeometry> compute_polygon_geometry(float groove_diameter, float land_diameter,
                                                        float land_radius, float half_pitch);

// The profile's area in mm²: 2n halves, each the land arc's sector plus the
// groove arc's sector less the triangle of the axis and the two centres.
double polygon_area(int groove_count, float land_diameter, const PolygonGeometry& geometry);

}  // namespace dravenhol
