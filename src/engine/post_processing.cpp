/*
 * Finishes a computed shot course in place and fills the summary from it. find_peak_pressure sets
 * the peak index and pressure that later steps read: compute_base_pressure_course and
 * build_time_axis scale against summary.peak_pressure_pa, and compute_rise_time needs the
 * tenth_peak_index that build_time_axis sets. apply_bore_friction can lower last_point_index, so
 * steps that loop to that index see only the points the bullet reached. The muzzle point's time is
 * 0, and each earlier point's time is the muzzle's minus the summed steps.
 */
#include "engine/post_processing.h"

#include <algorithm>
#include <cmath>

#include "engine/run_error.h"

namespace dravenhol {

void find_peak_pressure(ShotCourse& course, ShotSummary& summary) {
  double pmax = 0.0;
  int index = 0;
  summary.peak_pressure_travel_m = 0.0;
  for (int j = 0; j <= course.last_point_index; ++j) {
    if (course.pressure_pa[j] >= pmax) {  // equal pressures: the later point wins
      pmax = course.pressure_pa[j];
      index = j;
    }
  }
  course.peak_pressure_index = index;
  summary.peak_pressure_travel_m = course.travel_m[index];
  summary.peak_pressure_pa = course.pressure_pa[index];
}

bool apply_bore_friction(ShotCourse& course, ShotSummary& summary, const CurrentLoad& load, double friction_pa) {
  // A friction pressure of 1 Pa or less, or a bullet mass or bore area that is not positive,
  // leaves the course unchanged.
  if (friction_pa <= 1.0) return false;
  const RunInputs& run = load.run;
  const double mb = run.bullet_mass_kg;
  if (!(mb > 0.0) || !(run.bore_area_m2 > 0.0)) return false;
  // From here muzzle_velocity_mps holds the highest corrected velocity so far. It scales the
  // friction work past xe and ends as the result.
  summary.muzzle_velocity_mps = 0.0;
  const double F = friction_pa * run.fictitious_mass_kg / mb;
  // xe is a travel: (κ−1)·charge·heat/F minus the free volume, halved and divided by the bore
  // area. Before xe, the friction work ramps in.
  const double xe =
      ((load.powder_kappa - 1.0) * run.charge_mass_kg * run.powder_heat_j_per_kg / F - run.free_volume_m3) * 0.5 /
      run.bore_area_m2;
  double energy = 0.0;  // friction work so far, counted negative
  double work = 0.0;
  for (int j = 1; j <= course.last_point_index; ++j) {
    const double step = course.travel_m[j] - course.travel_m[j - 1];
    const double v = course.velocity_mps[j];
    if (xe == 0.0 || course.travel_m[j] / xe >= 1.0) {
      // Velocity ratio of the point before its correction; a resting point keeps the last work.
      if (v != 0.0) work = step * run.bore_area_m2 * F * (summary.muzzle_velocity_mps / v);
    } else {
      // The ramp is sin⁸(πx/(2.2·xe)) times the full step work. At x = 0.55·xe the sine is 0.7071
      // and the factor is 0.0625.
      work = std::pow(std::sin(kPi * course.travel_m[j] / (2.0 * 1.1 * xe)), 8) * step * run.bore_area_m2 * F;
    }
    energy -= work;
    // s is the squared velocity left once the accumulated friction work is taken from the point's
    // uncorrected kinetic energy.
    const double s = v * v + 2.0 * energy / mb;
    // With no energy left, the bullet stops before point j. The course then ends at j−1, and the
    // zero written at j lies beyond that end.
    if (s <= 0.0) {
      course.last_point_index = j - 1;
      course.velocity_mps[j] = 0.0;
      return true;
    }
    course.velocity_mps[j] = std::sqrt(s);
    if (course.velocity_mps[j] > summary.muzzle_velocity_mps) summary.muzzle_velocity_mps = course.velocity_mps[j];
  }
  // The muzzle was reached with the bullet still moving.
  return false;
}

void compute_base_pressure_course(ShotCourse& course, ShotSummary& summary, const CurrentLoad& load) {
  const int n = course.last_point_index;
  // Points 0 and 1, points with a negative velocity, and every point of a course whose last
  // velocity is not positive keep base pressure 0.
  course.base_pressure_pa.assign(static_cast<std::size_t>(n) + 1, 0.0);
  const double p0 = load.start_pressure_pa;
  const double mb = load.run.bullet_mass_kg;
  const double share = load.sebert_factor * load.run.charge_mass_kg;
  const double vn = course.velocity_mps[n];
  if (vn > 0.0) {
    for (int j = n; j >= 2; --j) {
      const double v = course.velocity_mps[j];
      if (v < 0.0) continue;
      // w runs from 0 at rest to 1 at the muzzle velocity. For v = vn/16, w = 0.5; at w = 1 the
      // base pressure is p·mb/(mb + share).
      const double w = std::sqrt(std::sqrt(v / vn));  // the fourth root
      const double denominator = mb + w * share;
      if (denominator == 0.0) continue;
      course.base_pressure_pa[static_cast<std::size_t>(j)] =
          (1.0 - w) * p0 + (course.pressure_pa[j] - (1.0 - w) * p0) * mb / denominator;
    }
  }
  if (mb != 0.0 && share / mb + 1.0 != 0.0) {
    // The estimated maximum is the peak pressure times 1.05, divided by 1 + share/mb.
    summary.max_base_pressure_pa = 1.05 * summary.peak_pressure_pa / (load.run.charge_mass_kg / mb * load.sebert_factor + 1.0);
  }
}

void build_time_axis(ShotCourse& course, ShotSummary& summary) {
  const int n = course.last_point_index;
  const double tenth = summary.peak_pressure_pa / 10.0;
  course.tenth_peak_index = 1;
  // Zeros are written through the further of written_through and the last point. This gives the
  // muzzle point time 0 and clears times left beyond it.
  std::fill_n(course.time_s.begin(), std::clamp(std::max(course.written_through, n) + 1, 0, kCourseSize), 0.0);
  for (int j = n; j >= 2; --j) {
    // Each step is the travel over the mean of the two velocities: 0.1 m at 300 and 500 m/s takes
    // 0.25 ms.
    const double dt = checked_div(2.0 * (course.travel_m[j] - course.travel_m[j - 1]),
                                  course.velocity_mps[j - 1] + course.velocity_mps[j]);
    course.time_step_s[j - 1] = dt;
    course.time_s[j - 1] = course.time_s[j] - dt;
    // Walking back, the first point at or below a tenth of the peak, and not past the peak's
    // travel, fixes the index. It takes whichever point of the pair lies nearer the tenth; 1
    // stands for not yet found.
    if (course.pressure_pa[j - 1] <= tenth && course.tenth_peak_index == 1 &&
        course.travel_m[j - 1] <= summary.peak_pressure_travel_m) {
      course.tenth_peak_index =
          std::fabs(course.pressure_pa[j] - tenth) > std::fabs(course.pressure_pa[j - 1] - tenth) ? j - 1 : j;
    }
  }
  // Point 0's step is its travel to point 1 at point 1's velocity, divided by 1.2.
  course.time_s[0] = course.time_s[1] - checked_div(checked_div(course.travel_m[1], course.velocity_mps[1]), 1.2);
  course.time_axis_first_index = 2;
  summary.time_axis_start_s = course.time_s[2];
}

double interpolate_time_at_pressure(double p, double ta, double tb, double pa, double pb) {
  if (pa == pb) return std::fabs(pb - p) <= std::fabs(pa - p) ? tb : ta;
  // For pa 100, pb 200, ta 1, tb 2 and p 150, the result is 2 − 50·(−1)/(−100) = 1.5.
  return tb - (pb - p) * (ta - tb) / (pa - pb);
}

void compute_rise_time(const ShotCourse& course, ShotSummary& summary) {
  const int m = course.tenth_peak_index;
  const double target = summary.peak_pressure_pa / 10.0;
  const auto& t = course.time_s;
  const auto& p = course.pressure_pa;
  // A tenth above p[m] is bracketed by m and m+1; otherwise by m−1 and m.
  if (target > p[m]) {
    summary.tenth_peak_time_s = interpolate_time_at_pressure(target, t[m], t[m + 1], p[m], p[m + 1]);
  } else {
    summary.tenth_peak_time_s = interpolate_time_at_pressure(target, t[m - 1], t[m], p[m - 1], p[m]);
  }
  // Both times count back from the muzzle, so the difference of their magnitudes is the time from
  // the tenth to the peak.
  summary.rise_time_s = std::fabs(summary.tenth_peak_time_s) - std::fabs(t[course.peak_pressure_index]);
}

}  // namespace dravenhol
