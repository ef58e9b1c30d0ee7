// Completing a shot course once the muzzle is reached: peak, bore friction,
// pressure at the bullet base, the time axis and the pressure-rise time.
#pragma once

#include "engine/current_load.h"
#include "engine/shot_course.h"

namespace dravenhol {

void find_peak_pressure(ShotCourse& course, ShotSummary& summary);

// Corrects the velocities for a friction pressure; returns true when the
// bullet stuck in the bore (the course then ends at the point before).
bool apply_bore_friction(ShotCourse& course, ShotSummary& summary, const CurrentLoad& load, double friction_pa);

void compute_base_pressure_course(ShotCourse& course, ShotSummary& summary, const CurrentLoad& load);

// Times of the points, counted back from the muzzle (0 there). Throws
// RunError when two neighbouring points have no velocity.
void build_time_axis(ShotCourse& course, ShotSummary& summary);

// The straight line through (pa, ta) and (pb, tb) at pressure p; for equal
// pressures the time of the nearer point.
double interpolate_time_at_pressure(double p, double ta, double tb, double pa, double pb);

// Time at a tenth of the peak pressure and the rise time from there to the peak.
void compute_rise_time(const ShotCourse& course, ShotSummary& summary);

}  // namespace dravenhol
