// The rule and limits of a powder table, set in its set-up window and kept
// with the settings.
#pragma once

namespace dravenhol {

struct PowderTableSetup {
  int powder_table_search_mode = 2;  // one of nine search rules, 0..8; a new run starts with both limits
  double target_peak_pressure_mpa = 350.0;
  double target_muzzle_velocity_mps = 500.0;
  double powder_table_load_ratio_percent = 100.0;
  double powder_table_min_load_ratio_percent = 90.0;
  double powder_table_case_fill_percent = 100.0;
  double powder_table_low_pressure_factor = 0.85;
  // The current load's barrel time and rise time, set by the table itself
  // (modes 5 and 6) and by the goal seek (barrel time).
  double target_barrel_time_s = 0.0;
  double target_rise_time_s = 0.0;
  double powder_table_ba_min = 0.3;
  double powder_table_ba_max = 4.0;
  // Burning-rate range of the powder file, recomputed by the powder reader.
  double powder_file_ba_min = 0.3;
  double powder_file_ba_max = 4.0;
};

// The velocity target in whole feet and whole metres per second, each rounded
// from the target, as the set-up window shows it and every heading names it.
// The set-up keeps the target at a whole number of fps, which is seldom a
// whole number of m/s: cut, 1640 fps would read 499 m/s beside a set-up of 500.
struct WholeVelocityTarget {
  double fps = 0.0;
  double mps = 0.0;
};
WholeVelocityTarget whole_velocity_target(double target_mps);

}  // namespace dravenhol
