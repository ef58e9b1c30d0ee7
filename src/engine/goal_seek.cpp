#include "engine/goal_seek.h"

#include <cmath>
#include <exception>

#include "base/format.h"
#include "base/language.h"
#include "base/notifier.h"
#include "base/number_kinds.h"
#include "base/results_flag.h"
#include "engine/calculation.h"
#include "engine/current_load.h"
#include "engine/engine_state.h"
#include "engine/geometry.h"
#include "engine/powder_values.h"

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

namespace {

struct GoalTarget {
  double value = 0.0;
  double tolerance = 0.0;
};

// The picked value as the quantity the runs are compared with (MPa, m/s, s);
// the velocity and time targets become those of the powder table too.
GoalTarget goal_target(EngineState& s, double value, int kind) {
  const DisplayUnits& u = s.units;
  switch (kind) {
    case kGoalPressure:
      return {value / u.pressure_unit_factor * u.pressure_scale_divisor / 1e6, 0.05};
    case kGoalVelocity:
      s.powder_table.target_muzzle_velocity_mps = value * u.velocity_scale_divisor;
      return {s.powder_table.target_muzzle_velocity_mps, 0.01};
    case kGoalTime:
      s.powder_table.target_barrel_time_s = value / 1000.0;
      return {s.powder_table.target_barrel_time_s, 1e-6};
    default:
      return {};
  }
}

// The last run's value of the quantity the kind aims at.
double goal_result(const EngineState& s, int kind) {
  const ShotCourse& c = s.course;
  switch (kind) {
    case kGoalPressure:
      return s.summary.peak_pressure_pa / 1e6;
    case kGoalVelocity:
      return c.velocity_mps[c.last_point_index];
    default:
      // The time axis ends at the muzzle: its first point lies the barrel time before.
      return std::abs(c.time_s[0]);
  }
}

// A picked travel or barrel length as the new one, shown in the cartridge
// window. False when it would leave less than 1 mm of bullet travel.
bool take_picked_length(EngineState& s, double value, int kind, Notifier& n) {
  CurrentLoad& l = s.load;
  const double length_mm = value * s.units.length_unit_mm;
  // From the bolt face to the bullet's base: the barrel length less this is the travel.
  const double outside_in = l.cartridge_length_in - l.bullet_length_in;
  const double travel_mm = kind == kGoalTravel ? length_mm : (length_mm / kMmPerInch - outside_in) * kMmPerInch;
  if (!(length_mm >= 1.0) || !(travel_mm >= 1.0)) return false;
  if (kind == kGoalBarrelLength) {
    l.barrel_length_in = length_mm / kMmPerInch;
    l.bullet_travel_mm = (l.barrel_length_in - outside_in) * kMmPerInch;
  } else {
    l.bullet_travel_mm = length_mm;
    l.barrel_length_in = length_mm / kMmPerInch + outside_in;
  }
  l.bullet_travel_in = l.bullet_travel_mm / kMmPerInch;
  s.filling_controls = true;
  n.set_text(Window::Cartridge, "Llenz", format_kind(l.barrel_length_in, NumberKind::long_length_in));
  n.set_text(Window::Cartridge, "Llenm", format_kind(l.barrel_length_in * kMmPerInch, NumberKind::long_length_mm));
  show_bullet_travel(l, n);
  s.filling_controls = false;
  convert_load_to_si_units(l, s.constants);
  return true;
}

// Runs the search; true when the target was met. Counts the runs.
bool search_goal(EngineState& s, int kind, const GoalTarget& target, Notifier& n, RunServices& services,
                 const LanguageTexts& t, int& runs) {
  CurrentLoad& l = s.load;
  s.secant.clear();
  for (;;) {
    // A trial charge of nothing cannot be computed: the search has failed.
    if (!(l.run.charge_mass_kg > 0.0)) return false;
    ++runs;
    if (!run_current_load(s, n, services, t)) return false;
    if (kind == kGoalTravel || kind == kGoalBarrelLength) return true;
    double trial = l.run.charge_mass_kg;
    const SecantOutcome step = secant_step(s.secant, target.value, goal_result(s, kind), trial, kSecantRunLimit,
                                           target.tolerance, &l, TrialKind::Charge);
    l.run.charge_mass_kg = trial;
    if (step.met) return true;
    if (step.gave_up) return false;
  }
}

}  // namespace

GoalSeekOutcome run_goal_seek(EngineState& s, double value, int kind, Notifier& n, RunServices& services,
                              const LanguageTexts& t) {
  GoalSeekOutcome outcome;
  if (kind < kGoalPressure || kind > kGoalBarrelLength) return outcome;
  CurrentLoad& l = s.load;
  const double kept_kg = l.run.charge_mass_kg;
  const double kept_grains = l.charge_mass_grains;
  s.view.powder_table_mode = 1;  // the search runs are batch runs
  bool charge_shown = false;
  try {
    const GoalTarget target = goal_target(s, value, kind);
    if ((kind == kGoalTravel || kind == kGoalBarrelLength) && !take_picked_length(s, value, kind, n)) {
      if (s.beep_on) n.beep();  // the sound switch of the extras menu holds here too
      s.view.powder_table_mode = 0;
      outcome.end = GoalSeekEnd::TooShort;
      return outcome;
    }
    const bool met = search_goal(s, kind, target, n, services, t, outcome.search_runs);
    s.secant.clear();
    if (met) {
      s.view.powder_table_mode = 0;
      show_charge_mass(s, n);
      charge_shown = true;
      services.build_load_title_line();
      if (run_current_load(s, n, services, t)) {
        services.save_settings();
        set_results_valid(s.results_valid, true, n);
        outcome.end = GoalSeekEnd::Met;
        return outcome;
      }
    }
  } catch (const std::exception&) {
    s.secant.clear();
  }

  // The charge of before, exactly; its boxes still show it unless the found
  // charge was shown.
  l.run.charge_mass_kg = kept_kg;
  if (charge_shown) show_charge_mass(s, n);
  l.charge_mass_grains = kept_grains;
  s.view.powder_table_mode = 0;
  n.message({s.program_title, get_message_text(t, 159) + "\n" + get_message_text(t, 160), MessageIcon::Exclamation,
             MessageButtons::Ok});
  const bool ok = run_current_load(s, n, services, t);
  set_results_valid(s.results_valid, ok, n);
  n.set_busy(false);
  outcome.end = GoalSeekEnd::Failed;
  return outcome;
}

}  // namespace dravenhol
