#include "engine/load_table.h"

#include <cmath>

#include "base/format.h"
#include "base/language.h"
#include "base/notifier.h"
#include "base/number_kinds.h"
#include "base/numeric_entry.h"
#include "base/text_helpers.h"
#include "base/window_texts.h"
#include "engine/calculation.h"
#include "engine/charge_step.h"
#include "engine/engine_state.h"

namespace dravenhol {
namespace {

constexpr double kSmallestPercentStep = 0.1;
constexpr double kLargestPercentStep = 9.0;
constexpr double kSmallestWeightStepGrains = 0.1;
constexpr double kLargestWeightStepGrains = 5.0;

// One batch run of the current load at the given charge, into row i.
void run_row(EngineState& s, Notifier& n, RunServices& services, const LanguageTexts& t, int i, double grains,
             double kg) {
  ChargeSeries& series = s.series;
  const auto row = static_cast<std::size_t>(i);
  series.load_table_charge_grains[row] = grains;
  series.load_table_peak_pressure_pa[row] = 0.0;
  series.load_table_muzzle_pressure_pa[row] = 0.0;
  series.load_table_muzzle_burnt_fraction[row] = 0.0;
  series.load_table_barrel_time_s[row] = 0.0;
  series.load_table_muzzle_velocity_mps[row] = 0.0;
  // A large weight step below a small charge: nothing to compute, and a
  // negative charge would only end in an arithmetic failure per row.
  if (!(kg > 0.0)) return;

  s.load.run.charge_mass_kg = kg;
  // A charge that fills the case is not computed, and a run that failed has
  // no results: either way the course is not this row's, and the row stays
  // empty rather than show the values of an earlier run or of the failure.
  if (!run_current_load(s, n, services, t)) return;

  const ShotCourse& c = s.course;
  const int last = c.last_point_index;
  series.load_table_peak_pressure_pa[row] = s.summary.peak_pressure_pa;
  if (last >= 0 && static_cast<std::size_t>(last) < c.base_pressure_pa.size()) {
    series.load_table_muzzle_pressure_pa[row] = c.base_pressure_pa[static_cast<std::size_t>(last)];
  }
  const double burnt = c.burnt_fraction[last];
  series.load_table_muzzle_burnt_fraction[row] = burnt;
  series.load_table_barrel_time_s[row] = std::abs(s.summary.tenth_peak_time_s);
  if (burnt <= 1.0) series.load_table_muzzle_velocity_mps[row] = c.velocity_mps[last];
}

ChargeStepQuestion question(const EngineState& s, std::string prompt, double default_value,
                            std::string_view default_mask) {
  return {std::move(prompt), s.program_title, format_number(default_value, default_mask)};
}

// Grains per unit of the weight step as the user types it.
double weight_step_factor(const EngineState& s) { return s.units.imperial_units ? 1.0 : kGrainsPerGram; }

// The limits of the weight step in the unit the user types, as the question shows them.
EntryLimits weight_step_limits(const EngineState& s) {
  const double f = weight_step_factor(s);
  return {static_cast<float>(read_leading_number(format_number(kSmallestWeightStepGrains / f, "0.0#"))),
          static_cast<float>(read_leading_number(format_number(kLargestWeightStepGrains / f, "0.0#")))};
}

// A typed step that is not taken: the answer as typed and the reason.
ChargeStepAnswer refused(const EngineState& s, const LanguageTexts& t, std::string_view answer,
                         std::string_view unit, const std::string& why) {
  std::string typed(trim_view(answer));
  if (!unit.empty() && read_typed_number(answer)) typed += " " + std::string(unit);
  return {false,
          MessageRequest{join_title(s.program_title, t.error_title_suffix), t.message(1260) + " " + typed + "\n" + why,
                         MessageIcon::Exclamation, MessageButtons::Ok}};
}

std::string outside(const LanguageTexts& t, EntryLimits limits) {
  return t.message(961) + "\n" + limits_box_text(limits);
}

}  // namespace

void run_load_table(EngineState& s, Notifier& n, RunServices& services, const LanguageTexts& t) {
  CurrentLoad& load = s.load;
  ChargeSeries& series = s.series;
  n.set_busy(true);
  const double w = load.charge_mass_grains;
  const double w_kg = load.run.charge_mass_kg;
  const double ba = load.powder_burning_coefficient;
  services.set_timer_enabled(false);
  series.load_table_last_row = kChargeSeriesLastRow;
  if (s.charge_step_in_weight && w > 0.0) s.charge_step_percent = s.charge_step_grains * 100.0 / w;

  // The rows are batch runs whatever view asked for the table.
  const bool table_view = s.view.load_table_mode;
  s.view.load_table_mode = true;
  const double p = s.charge_step_percent;
  for (int i = 0; i <= 15; ++i) {
    const double grains = w * (1.0 + (i - kChargeSeriesNominalRow) * p / 100.0);
    run_row(s, n, services, t, i, grains, grains / kGrainsPerKilogram);
  }
  const double band = s.ba_tolerance_percent / 100.0;
  load.powder_burning_coefficient = ba * (1.0 + band);
  run_row(s, n, services, t, 16, w, w_kg);
  load.powder_burning_coefficient = ba * (1.0 - band);
  run_row(s, n, services, t, 17, w, w_kg);

  s.load_table_done = true;
  n.show_window(Window::Results);
  n.restore_window(Window::Results);
  n.set_busy(false);

  load.powder_burning_coefficient = ba;
  load.charge_mass_grains = w;
  load.run.charge_mass_kg = w_kg;
  s.view.load_table_mode = false;
  run_current_load(s, n, services, t);
  services.save_settings();
  s.view.load_table_mode = table_view;
  services.set_timer_enabled(true);
}

ChargeStepQuestion percent_step_question(const EngineState& s, const LanguageTexts& t) {
  return question(s, t.charge_step_percent_prompt_text, s.charge_step_percent, "0.0###");
}

ChargeStepAnswer apply_percent_step_answer(EngineState& s, std::string_view answer, const LanguageTexts& t,
                                           Notifier& n) {
  const std::optional<double> v = read_typed_number(answer);
  if (!v) return refused(s, t, answer, "", t.message(1261));
  if (!(*v >= kSmallestPercentStep && *v <= kLargestPercentStep)) {
    return refused(s, t, answer, "%", outside(t, {static_cast<float>(kSmallestPercentStep),
                                                  static_cast<float>(kLargestPercentStep)}));
  }
  store_charge_step_percent(s, *v, n);
  s.charge_step_in_weight = false;
  return {true, std::nullopt};
}

ChargeStepQuestion weight_step_question(const EngineState& s, const LanguageTexts& t) {
  const double f = weight_step_factor(s);
  const std::string& unit = s.units.imperial_units ? t.grains_unit_text : t.grams_unit_text;
  const std::string_view mask = number_mask(s.units.imperial_units ? NumberKind::mass_grains : NumberKind::mass_grams);
  // The range as a limits box gives it: each end is itself accepted.
  std::string prompt = t.charge_step_weight_prompt_text +
                       limit_text(static_cast<float>(kSmallestWeightStepGrains / f), mask, false) + t.range_to_text +
                       limit_text(static_cast<float>(kLargestWeightStepGrains / f), mask, true) + " " + unit +
                       t.charge_step_weight_prompt_end_text;
  return question(s, std::move(prompt), s.charge_step_grains / f, mask);
}

ChargeStepAnswer apply_weight_step_answer(EngineState& s, std::string_view answer, const LanguageTexts& t,
                                          Notifier& n) {
  const std::string& unit = s.units.imperial_units ? t.grains_unit_text : t.grams_unit_text;
  const std::optional<double> v = read_typed_number(answer);
  if (!v) return refused(s, t, answer, unit, t.message(1261));
  const double grains = *v * weight_step_factor(s);
  if (!(grains >= kSmallestWeightStepGrains && grains <= kLargestWeightStepGrains)) {
    return refused(s, t, answer, unit, outside(t, weight_step_limits(s)));
  }
  const double w = s.load.charge_mass_grains;
  // The rows are shares of the charge: without one the step has nothing to be a share of.
  if (!(w > 0.0)) return refused(s, t, answer, unit, t.message(1262));
  store_charge_step_percent(s, grains * 100.0 / w, n);
  s.charge_step_in_weight = true;
  s.charge_step_grains = grains;
  return {true, std::nullopt};
}

}  // namespace dravenhol
