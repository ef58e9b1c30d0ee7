// What the engine keeps for the whole run of the program: the current load,
// the last shot and its evaluation, the view and units, and the flags of the
// calculation road. Owned by the program state and passed by reference.
#pragma once

#include <string>

#include "engine/comparison_curve.h"
#include "engine/current_load.h"
#include "engine/evaluation.h"
#include "engine/goal_seek.h"
#include "engine/load_table.h"
#include "engine/powder_table.h"
#include "engine/powder_table_setup.h"
#include "engine/shot.h"
#include "engine/shot_course.h"
#include "engine/view_modes.h"

namespace dravenhol {

// The charge window's derived boxes that the engine writes and reads back.
struct ChargeWindowValues {
  std::string fill_text;     // fill ratio in %, "?????" when it cannot be computed
  bool fill_read_only = true;
};

struct EngineState {
  CurrentLoad load;
  // The load of the single shot whose results are on show (results_load.h).
  CurrentLoad results_load;
  EngineConstants constants;
  ShotRunState run;
  ShotCourse course;
  ShotSummary summary;
  ViewSettings view;
  DisplayUnits units;
  EstimatesView estimates;
  ChargeWindowValues charge_window;
  PowderTableSetup powder_table;
  ComparisonCurve comparison;  // the kept run drawn beside the current one
  ChargeSeries series;         // the last load table
  PowderTable powder_results;  // the last powder table, in its sort order
  SecantHistory secant;        // the running goal seek or powder search

  bool inputs_valid = true;
  bool results_valid = false;
  // The estimates hold the evaluation of the last single shot, which
  // succeeded: they stay on show, greyed, while the results are stale. A run
  // that starts leaves none until it succeeds.
  bool estimates_kept = false;
  bool filling_controls = false;
  bool bore_area_recheck = false;
  bool startup_phase = false;
  bool beep_on = true;
  bool cartridge_changed = false;
  bool burning_window_open = false;
  bool pressure_in_psi = false;
  bool load_table_done = false;
  bool powder_table_done = false;
  float entry_range_min = -2000000.0f;
  float entry_range_max = 2000000.0f;
  int ba_tolerance_percent = 0;
  // The load table's step: 0 until start-up sets it (after the first calculation).
  double charge_step_percent = 0.0;
  double charge_step_grains = 0.0;
  // The step item inweight is checked: the step is kept in grains when the
  // current charge changes.
  bool charge_step_in_weight = false;

  std::string program_title = "Dravenhol";
  std::string line_break = "\r\n";
};

}  // namespace dravenhol
