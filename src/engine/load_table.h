// The load table: sixteen runs with the charge stepped around the current one
// and two runs with the burning-rate coefficient raised and lowered by the
// band, then the closing run of the current load; and the commands that set
// the charge step and the band.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/notifier.h"

namespace dravenhol {

struct EngineState;
class LanguageTexts;
class Notifier;
class RunServices;

inline constexpr int kChargeSeriesRows = 21;      // entries 18..20 are never written
inline constexpr int kChargeSeriesLastRow = 17;   // rows 0..15 charges, 16 +Ba, 17 -Ba
inline constexpr int kChargeSeriesNominalRow = 10;

struct ChargeSeries {
  std::array<double, kChargeSeriesRows> load_table_charge_grains{};
  std::array<double, kChargeSeriesRows> load_table_peak_pressure_pa{};
  std::array<double, kChargeSeriesRows> load_table_muzzle_pressure_pa{};
  std::array<double, kChargeSeriesRows> load_table_muzzle_burnt_fraction{};
  std::array<double, kChargeSeriesRows> load_table_barrel_time_s{};
  // 0 marks a row without a valid result.
  std::array<double, kChargeSeriesRows> load_table_muzzle_velocity_mps{};
  int load_table_last_row = 0;  // 17 once a table was computed, 0 before
};

// Computes all rows, then the closing run of the current load, and writes the
// settings. The caller has checked the load and converted it into SI units.
// Rows whose charge would be zero or less are not run (velocity 0). The
// current load (charge, coefficient) is unchanged afterwards.
void run_load_table(EngineState& state, Notifier& notifier, RunServices& services, const LanguageTexts& texts);

// The input box of a user-defined step: prompt, title and default text.
struct ChargeStepQuestion {
  std::string prompt;
  std::string title;
  std::string default_text;
};

// What became of a typed step: taken, or refused with the message that says
// what was typed and why it cannot be the step. A refused answer changes nothing.
struct ChargeStepAnswer {
  bool taken = false;
  std::optional<MessageRequest> refusal;
};

// The step in percent of the current charge (accepted from 0.1 to 9).
ChargeStepQuestion percent_step_question(const EngineState& state, const LanguageTexts& texts);
// Taken: the step is set as the menu's fixed steps set it (a new step leaves
// the load table on show stale), and "inpercent" is to be the one checked step item.
ChargeStepAnswer apply_percent_step_answer(EngineState& state, std::string_view answer, const LanguageTexts& texts,
                                           Notifier& notifier);

// The step as a weight in grains or grams (0.1 to 5 grains).
ChargeStepQuestion weight_step_question(const EngineState& state, const LanguageTexts& texts);
// Taken: the step is set in percent of the current charge as above, and
// "inweight" is to be the one checked step item.
ChargeStepAnswer apply_weight_step_answer(EngineState& state, std::string_view answer, const LanguageTexts& texts,
                                          Notifier& notifier);

}  // namespace dravenhol
