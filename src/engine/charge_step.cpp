/*
 * Keeps the load table's charge step in percent and derives its weight in grains from the current
 * charge. The percent setter stores first, then recomputes the grains and clears the weight flag,
 * so the step is afterwards taken as a percent.
 */
#include "engine/charge_step.h"

#include "base/results_flag.h"
#include "engine/engine_state.h"

namespace dravenhol {

void store_charge_step_percent(EngineState& s, double percent, Notifier& n) {
  if (percent == s.charge_step_percent) return;
  // A shot and its diagrams do not depend on the step.
  if (s.view.load_table_mode) set_results_valid(s.results_valid, false, n);
  s.load_table_done = false;
  s.charge_step_percent = percent;
}

std::string_view set_charge_step_percent(EngineState& s, double percent, Notifier& n) {
  store_charge_step_percent(s, percent, n);
  // Worked example: a 2 % step on a 40 grain charge gives 0.8 grains between rows.
  s.charge_step_grains = s.charge_step_percent * s.load.charge_mass_grains / 100.0;
  s.charge_step_in_weight = false;
  // Exact comparisons, so a typed 1.0 also checks the menu item for one percent.
  if (percent == 1.0) return "oneproz";
  if (percent == 2.0) return "twoproz";
  if (percent == 3.0) return "threeproz";
  return "inpercent";
}

}  // namespace dravenhol
