// The goal seek: the charge for a picked peak pressure, muzzle velocity or
// barrel time, or a picked bullet travel or barrel length taken as the new
// one; and the secant search that the powder table shares.
#pragma once

#include <array>

namespace dravenhol {

struct CurrentLoad;
struct EngineState;
class LanguageTexts;
class Notifier;
class RunServices;

// One search at a time; entries 1..count hold the runs so far.
struct SecantHistory {
  int count = 0;
  std::array<double, 51> x{};
  std::array<double, 51> y{};
  void clear() { *this = SecantHistory{}; }
};

inline constexpr int kSecantRunLimit = 39;

// What a search varies; the cap applies to a charge and a case volume.
enum class TrialKind { Charge, CaseVolume, Travel };

// The trial value kept inside the case: a charge whose solid volume would fill
// the effective case volume becomes the charge filling 95 % of it; a case
// volume that would not hold the charge becomes 1.2 times its solid volume.
double limit_trial_value(const CurrentLoad& load, double value, TrialKind kind);

struct SecantOutcome {
  bool met = false;
  bool gave_up = false;
};

// Called after each run with its result. Met: the trial value stays. Else the
// next trial value is left in trial (capped when cap_load is given), or the
// search gives up after run_limit runs or on any arithmetic failure.
SecantOutcome secant_step(SecantHistory& history, double target, double result, double& trial, int run_limit,
                          double tolerance, const CurrentLoad* cap_load, TrialKind kind);

enum GoalKind : int {
  kGoalPressure = 0,      // display pressure unit; changes the charge
  kGoalVelocity = 1,      // display velocity unit; changes the charge
  kGoalTime = 2,          // ms; changes the charge
  kGoalTravel = 3,        // display length unit; the new bullet travel
  kGoalBarrelLength = 4,  // display length unit; the new barrel length
};

enum class GoalSeekEnd {
  Met,         // the target was met and the closing run succeeded
  Failed,      // no convergence or a failed run: messages 159 and 160, charge restored
  TooShort,    // a travel below 1 mm: a beep, nothing changed
};

struct GoalSeekOutcome {
  GoalSeekEnd end = GoalSeekEnd::Failed;
  int search_runs = 0;  // runs of the search, without the closing run
};

// Runs the goal seek for a value read off a diagram axis (already rounded to
// three significant digits) in the unit shown on that axis. A failure brings
// back the charge of before, exactly, and computes it once more. A kind
// outside 0..4 changes nothing.
GoalSeekOutcome run_goal_seek(EngineState& state, double value, int kind, Notifier& notifier, RunServices& services,
                              const LanguageTexts& texts);

}  // namespace dravenhol
