#include "engine/goal_seek.h"

#include <cmath>

#include "engine/current_load.h"
#include "engine/engine_state.h"

namespace dravenhol {

double limit_trial_value(const CurrentLoad& load, double value, TrialKind kind) {
  const double case_volume = load.run.effective_case_volume_m3;
  const double density = load.powder_density * 1000.0;
  if (!(density > 0.0)) return value;
  if (kind == TrialKind::Charge) {
    if (case_volume - value / density > 0.0) return value;
    return 0.95 * case_volume * density;
  }
  if (kind == TrialKind::CaseVolume) {
    const double solid = load.run.charge_mass_kg / density;
    if (value - solid > 0.0) return value;
    return 1.2 * solid;
  }
  return value;
}

SecantOutcome secant_step(SecantHistory& h, double target, double result, double& trial, int run_limit,
                          double tolerance, const CurrentLoad* cap_load, TrialKind kind) {
  SecantOutcome outcome;
  if (std::abs(target - result) <= tolerance) {
    h.clear();
    outcome.met = true;
    return outcome;
  }
  auto give_up = [&] {
    h.clear();
    outcome.gave_up = true;
    return outcome;
  };
  // Room for the next trial value too.
  if (h.count + 2 >= static_cast<int>(h.x.size())) return give_up();
  const int n = ++h.count;
  h.x[n] = trial;
  h.y[n] = result;
  if (n == 1) {
    h.x[2] = h.x[1] + 0.00001;
    trial = h.x[2];
    return outcome;
  }
  double next = 0.0;
  if (h.y[n - 1] != h.y[n]) {
    next = (target - h.y[n]) * (h.x[n - 1] - h.x[n]) / (h.y[n - 1] - h.y[n]) + h.x[n];
  } else {
    next = h.x[n] - 0.000011;
  }
  if (!std::isfinite(next)) return give_up();
  if (n >= run_limit) return give_up();
  if (cap_load) next = limit_trial_value(*cap_load, next, kind);
  h.x[n + 1] = next;
  trial = next;
  return outcome;
}

GoalSeekOutcome run_goal_seek(EngineState&, double, int, Notifier&, RunServices&, const LanguageTexts&) { return {}; }

}  // namespace dravenhol
