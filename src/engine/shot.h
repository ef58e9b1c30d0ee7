// The shot computation: points placed by the engine's own step control over
// the relative travel, through the first burning phase, the second burning
// phase and the expansion after burn-out, then post-processing. Qt-free and
// silent: what must be shown is returned in the outcome.
#pragma once

#include <string>

#include "engine/current_load.h"
#include "engine/shot_course.h"

namespace dravenhol {

class LanguageTexts;

// Working state of a run that the preparers set before it starts.
struct ShotRunState {
  double relative_travel = 0.0;
  double initial_step = 0.0;
  double current_step = 0.0;
  double form_coordinate = 0.0;
  double form_coordinate_step = 0.0;
};

enum class ShotEnd {
  Success,
  NoFreeVolume,   // W0 below the smallest free volume: nothing computed
  PointLimit,     // the run would need a 998th point
  BulletStuck,    // bore friction stopped the bullet
  RunError,       // an arithmetic failure, named by phase and error number
};

struct ShotOutcome {
  ShotEnd end = ShotEnd::Success;
  int error_number = 0;
  bool k_prime_is_one = false;     // the phase-1 constants were undefined
  bool peak_found_by_drop = false; // the first or second phase saw the pressure fall
  bool ok() const { return end == ShotEnd::Success; }
};

struct ShotOptions {
  // The charge window's fill ratio in percent (a remark above 100).
  double fill_percent = 0.0;
  // The pressure at the bullet base is skipped inside a running powder table.
  bool compute_base_pressure = true;
};

// Sets Λ, the last point, the peak state and values to their start.
void reset_run_state(ShotRunState& run, ShotCourse& course, ShotSummary& summary);
// Base step of Λ from the bullet travel, bore, free volume and resolution.
void set_initial_step(const CurrentLoad& load, ShotRunState& run);

// Computes one shot of the load into course and summary. Appends the run's
// remarks from the language texts. Derives start_pressure_on and ψ0 first.
ShotOutcome compute_shot(CurrentLoad& load, const EngineConstants& constants, ShotRunState& run,
                         ShotCourse& course, ShotSummary& summary, const LanguageTexts& texts,
                         const ShotOptions& options);

// The remarks a run left in its summary, in these texts: the fill ratio above
// 100 % and the run remarks, as the run wrote them.
std::string shot_run_remarks(const ShotSummary& summary, const LanguageTexts& texts);

// The phase names shown in failure titles.
namespace phase {
inline constexpr const char* kPhase1Constants = "Ca_Knst_v_Z1";
inline constexpr const char* kPhase1Points = "Ca_All_v_Z1";
inline constexpr const char* kPhase2Constants = "Ca_Knst_n_Z1";
inline constexpr const char* kPhase2Points = "Ca_All_n_Z1";
inline constexpr const char* kMuzzleBeforeBurnout = "End_V_Brs";
inline constexpr const char* kExpansion = "Calc_n_Brs";
inline constexpr const char* kEnd = "End_N_Brs";
}  // namespace phase

}  // namespace dravenhol
