/*
 * Keeps the load's bore-friction switch and resistance pressure in step with the dialog's two
 * pressure boxes, converting between pascals, the metric display unit and psi. BoreFrictionForm
 * snapshots both values and the results' validity when constructed, writes each edit straight into
 * the load and marks results stale, and then either restores the snapshot on cancel or
 * range-checks the pressure on accept. The psi box never sets the pressure itself: its text is
 * first converted into metric text.
 */
#include "calculators/bore_friction.h"

#include <cmath>

#include "base/format.h"
#include "base/number_kinds.h"
#include "engine/calculation.h"
#include "engine/engine_state.h"
#include "engine/results_load.h"

namespace dravenhol {

TwinConversion friction_box_pair(const DisplayUnits& units) {
  TwinConversion pair;
  // TwinConversion writes second = first x factor: psi per metric unit.
  pair.factor = 1e6 / (units.pressure_unit_factor * kPascalPerPsi);
  pair.first_mask = number_mask(pressure_kind(false, units.pressure_unit_factor));
  pair.second_mask = number_mask(NumberKind::pressure_psi);
  pair.addend_rule = true;
  return pair;
}

EntryLimits friction_box_limits(FrictionBox box, const DisplayUnits& units) {
  // round(3e7 / 6894.76) = round(4351.1) gives the whole-psi limit.
  if (box == FrictionBox::psi) return {0.0f, static_cast<float>(std::round(kMaxFrictionPressurePa / kPascalPerPsi))};
  return {0.0f, static_cast<float>(units.pressure_unit_factor * 30.0)};
}

double friction_pressure_from_metric_text(std::string_view text, const DisplayUnits& units) {
  // A zero unit factor, or a text whose value is not finite, gives 0 Pa. Example: 2.5 in bar
  // (factor 10) is 2.5 · 1e6 / 10 = 250000 Pa.
  if (units.pressure_unit_factor == 0.0) return 0.0;
  const double pa = read_leading_number(text) * 1e6 / units.pressure_unit_factor;
  return std::isfinite(pa) ? pa : 0.0;
}

bool friction_pressure_accepted(double pressure_pa) {
  return pressure_pa >= 0.0 && pressure_pa <= kMaxFrictionPressurePa;
}

// The values taken here are what cancel restores, so the form must exist before any edit reaches
// the load.
BoreFrictionForm::BoreFrictionForm(EngineState& state, Notifier& notifier)
    : state_(state),
      notifier_(notifier),
      on_at_open_(state.load.bore_friction_on),
      pressure_pa_at_open_(state.load.friction_pressure_pa),
      results_valid_at_open_(state.results_valid) {}

void BoreFrictionForm::take_metric_text(std::string_view text) {
  state_.load.friction_pressure_pa = friction_pressure_from_metric_text(text, state_.units);
  // Opening the dialog on the pressure the run had changes nothing.
  mark_stale_if_load_changed(state_, notifier_);
}

FrictionBoxTexts BoreFrictionForm::open() {
  const DisplayUnits& u = state_.units;
  const double pa = state_.load.friction_pressure_pa;
  FrictionBoxTexts t;
  t.metric = format_kind(pa * u.pressure_unit_factor / 1e6, pressure_kind(false, u.pressure_unit_factor));
  t.psi = format_kind(pa / kPascalPerPsi, NumberKind::pressure_psi);
  take_metric_text(t.metric);
  return t;
}

std::string BoreFrictionForm::typed(FrictionBox box, std::string_view text, std::string_view other_text) {
  const TwinConversion pair = friction_box_pair(state_.units);
  const bool metric = box == FrictionBox::metric;
  const std::string other =
      twin_text(pair, metric ? TwinSide::first : TwinSide::second, text).value_or(std::string(other_text));
  take_metric_text(metric ? text : std::string_view(other));
  return other;
}

void BoreFrictionForm::switch_on(bool on) {
  state_.load.bore_friction_on = on;
  mark_stale_if_load_changed(state_, notifier_);
}

void BoreFrictionForm::cancel() {
  state_.load.bore_friction_on = on_at_open_;
  state_.load.friction_pressure_pa = pressure_pa_at_open_;
  restore_results_valid(state_, results_valid_at_open_, notifier_);
}

bool BoreFrictionForm::accept() {
  // Cleared first, so a refused OK, or one with the simulation off, reports no item.
  resolution_item_ = nullptr;
  if (!friction_pressure_accepted(state_.load.friction_pressure_pa)) return false;
  if (state_.load.bore_friction_on) resolution_item_ = set_step_resolution(state_, 1, notifier_);
  return true;
}

}  // namespace dravenhol
