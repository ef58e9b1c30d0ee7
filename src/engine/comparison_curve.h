// A shot kept for comparison: the diagrams draw it beside the current run
// until it is removed. At most one; later runs never touch it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dravenhol {

struct CurrentLoad;
struct ShotCourse;
struct ShotSummary;

struct ComparisonCurve {
  // Points 0..saved_last_point_index of the kept run, then two points of 0.
  std::vector<double> saved_course_velocity_mps{0.0};
  std::vector<double> saved_course_pressure_pa{0.0};
  std::vector<double> saved_course_base_pressure_pa{0.0};
  std::vector<double> saved_course_travel_m{0.0};
  std::vector<double> saved_course_burnt_fraction{0.0};
  std::vector<double> saved_course_time_s{0.0};
  int saved_last_point_index = 0;

  double saved_peak_pressure_pa = 0.0;
  double saved_max_base_pressure_pa = 0.0;
  double saved_muzzle_velocity_mps = 0.0;
  int saved_time_axis_first_index = 0;
  double saved_time_axis_start_s = 0.0;

  // The load's values the free diagram derives its quantities from.
  double saved_charge_mass_grains = 0.0;
  double saved_bore_area_m2 = 0.0;
  double saved_sebert_factor = 0.0;
  double saved_bullet_mass_kg = 0.0;
  double saved_free_volume_m3 = 0.0;
  double saved_gun_mass_kg = 0.0;
  double saved_barrel_length_m = 0.0;

  bool saved_course_exists = false;
  // The second legend line of diagrams and print-outs: the kept load's title line.
  std::string legend_text;
};

// The main window's "keep this run" command: copies the current course, its
// scalars and the current legend line (the load's title line), replacing a
// run kept before.
void save_comparison_curve(ComparisonCurve& saved, const ShotCourse& course, const ShotSummary& summary,
                           const CurrentLoad& load, std::string_view current_legend_text);

// The "remove the kept run" command: nothing is kept afterwards.
void delete_comparison_curve(ComparisonCurve& saved);

// The Extras menu around the kept run: keeping needs valid results, removing
// a kept run; the step resolution stays fixed while a run is kept (its points
// would no longer compare) or bore friction is on.
struct ComparisonMenuState {
  bool save_enabled = false;             // savecalc
  bool delete_enabled = false;           // delcalc
  bool step_resolution_enabled = false;  // schri
};
ComparisonMenuState comparison_menu_state(const ComparisonCurve& saved, bool results_valid, bool bore_friction_on);

}  // namespace dravenhol
