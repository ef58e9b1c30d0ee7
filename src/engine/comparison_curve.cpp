/*
 * Copies a finished shot into the comparison slot and clears that slot on request. Every course
 * array is cut to the run's last point and padded, and the load values the free diagram needs are
 * stored beside it. The menu state is derived from whether a run is kept, whether the results are
 * valid and whether bore friction is on.
 */
#include "engine/comparison_curve.h"

#include <algorithm>
#include <cstddef>
#include <span>

#include "engine/current_load.h"
#include "engine/export_table.h"
#include "engine/shot_course.h"

namespace dravenhol {
namespace {

// Points 0..last of a course array, then two points of 0; points the array
// lacks (the base pressure is sized to the run) are kept as 0.
std::vector<double> kept_points(std::span<const double> points, int last) {
  // Worked example: last = 5 gives 8 points, indices 0..5 copied and 6 and 7 left at 0. Points
  // beyond a shorter array also stay 0.
  std::vector<double> out(static_cast<std::size_t>(last + 3), 0.0);
  for (std::size_t i = 0; i <= static_cast<std::size_t>(last) && i < points.size(); ++i) out[i] = points[i];
  return out;
}

}  // namespace

void save_comparison_curve(ComparisonCurve& saved, const ShotCourse& course, const ShotSummary& summary,
                           const CurrentLoad& load, std::string_view current_legend_text) {
  // Clamped, so a course with no point index still keeps point 0 and the two closing zeros.
  const int last = std::max(last_course_point(course), 0);
  saved.saved_course_velocity_mps = kept_points(course.velocity_mps, last);
  saved.saved_course_pressure_pa = kept_points(course.pressure_pa, last);
  saved.saved_course_travel_m = kept_points(course.travel_m, last);
  saved.saved_course_burnt_fraction = kept_points(course.burnt_fraction, last);
  saved.saved_course_time_s = kept_points(course.time_s, last);
  saved.saved_course_base_pressure_pa = kept_points(course.base_pressure_pa, last);
  saved.saved_last_point_index = last;

  saved.legend_text = std::string(current_legend_text);

  saved.saved_peak_pressure_pa = summary.peak_pressure_pa;
  saved.saved_max_base_pressure_pa = summary.max_base_pressure_pa;
  saved.saved_muzzle_velocity_mps = summary.muzzle_velocity_mps;
  saved.saved_time_axis_first_index = course.time_axis_first_index;
  saved.saved_time_axis_start_s = summary.time_axis_start_s;
  saved.saved_charge_mass_grains = load.charge_mass_grains;
  saved.saved_bore_area_m2 = load.run.bore_area_m2;
  saved.saved_sebert_factor = load.sebert_factor;
  saved.saved_bullet_mass_kg = load.run.bullet_mass_kg;
  saved.saved_free_volume_m3 = load.run.free_volume_m3;
  saved.saved_gun_mass_kg = load.gun_mass_kg;
  // Inches to metres: 24 in gives 609.6 mm, then 0.6096 m.
  saved.saved_barrel_length_m = load.barrel_length_in * kMmPerInch / 1000.0;
  saved.saved_course_exists = true;
}

void delete_comparison_curve(ComparisonCurve& saved) {
  // Everything goes, the base pressure and the scalars included, so that no
  // reader can pick up a removed run's values.
  saved = ComparisonCurve{};
}

ComparisonMenuState comparison_menu_state(const ComparisonCurve& saved, bool results_valid, bool bore_friction_on) {
  ComparisonMenuState m;
  m.save_enabled = results_valid;
  m.delete_enabled = saved.saved_course_exists;
  // Both conditions lock the resolution, so it is enabled only with no kept run and friction off.
  m.step_resolution_enabled = !saved.saved_course_exists && !bore_friction_on;
  return m;
}

}  // namespace dravenhol
