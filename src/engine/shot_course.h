// The computed course of one shot and its scalar results.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace dravenhol {

inline constexpr int kCourseSize = 1001;     // fixed point arrays, indices 0..1000
inline constexpr int kPointLimit = 998;      // a run fills at most points 0..997

struct ShotCourse {
  using Points = std::array<double, kCourseSize>;
  Points travel_m{};
  Points velocity_mps{};
  Points pressure_pa{};
  Points burnt_fraction{};
  Points relative_travel{};
  Points form_coordinate{};
  Points time_s{};
  Points time_step_s{};
  std::vector<double> base_pressure_pa;  // sized to the run's points; elements 0 and 1 stay 0
  // Above this index travel, velocity, pressure, form coordinate and time are
  // 0, so a run clears only what an earlier run may have written (a shot
  // clears them all, batch work runs thousands of shots). Whoever writes those
  // arrays elsewhere raises it to the index written.
  int written_through = kCourseSize - 1;

  int last_point_index = 0;
  int peak_pressure_index = 0;
  int burnout_index = -1;
  int burnt_95_index = -1;
  int grain_split_index = -1;
  int tenth_peak_index = 1;
  int time_axis_first_index = 2;
};

// How the maximum was found.
enum class PeakState { NotFound = 0, MuzzleFirst = 1, PressureDrop = 2, AtBurnout = 3 };

struct ShotSummary {
  double peak_pressure_pa = 0.0;
  double peak_pressure_travel_m = 0.0;
  double muzzle_velocity_mps = 0.0;
  double muzzle_burnt_fraction = 0.0;
  double tenth_peak_time_s = 0.0;
  double rise_time_s = 0.0;
  double time_axis_start_s = 0.0;
  double max_base_pressure_pa = 0.0;
  double relative_peak_travel = 0.0;
  PeakState peak_pressure_state = PeakState::NotFound;
  int muzzle_before_burnout = 0;
  std::string phase_name;
  std::string run_remarks;
  // What the run's remarks say, so that they can be said again in another
  // language: the fill ratio above 100 % (0 when not above) and the numbers
  // of the run remarks in their order.
  double overfill_percent = 0.0;
  std::vector<int> run_remark_numbers;
  std::string run_date_text;
  std::string run_time_text;
};

}  // namespace dravenhol
