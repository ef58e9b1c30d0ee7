/*
 * Applies the main window's unit commands to the engine state and rewrites the affected boxes
 * through the notifier. set_unit_system switches the result and table units together, marks the
 * results stale and refreshes the start pressure. apply_pressure_unit switches the pressure unit,
 * relabels the boxes, reformats any kept result values, and then restores the validity flag it
 * found on entry.
 */
#include "program/display_units.h"

#include "base/format.h"
#include "base/notifier.h"
#include "base/results_flag.h"
#include "engine/engine_state.h"
#include "engine/pressure_boxes.h"
#include "engine/results_load.h"

namespace dravenhol {

void set_unit_system(EngineState& s, bool imperial, Notifier& n) {
  s.units.imperial_units = imperial;
  s.units.table_imperial_units = imperial;
  set_results_valid(s.results_valid, false, n);
  set_display_units(s.units);
  // The start pressure follows: psi with imperial results, the metric unit otherwise.
  s.pressure_in_psi = imperial;
  show_start_pressure(s, n);
}

void apply_pressure_unit(EngineState& s, bool mpa, Notifier& n) {
  // Saved so that it can be put back at the end: the call leaves the results-valid flag as it
  // found it, whatever the helpers below do with it.
  const bool valid = s.results_valid;
  set_pressure_unit(s.units, mpa);
  set_display_units(s.units);
  const double factor = s.units.pressure_unit_factor;
  const std::string& name = s.units.pressure_unit_name;
  s.entry_range_min = 0.0f;
  s.entry_range_max = 1e9f;
  n.set_text(Window::Estimates, "lblCmbPress", name);
  n.set_text(Window::Estimates, "lblMndPress", name);
  // Stale results keep the last run's values on show: in the new unit too.
  if (estimates_look(s) != EstimatesLook::none) {
    // Pressures are held in pascals: multiplied by the unit factor, divided by 1e6 and formatted
    // without decimals.
    s.estimates.Mgas = format_number(s.summary.peak_pressure_pa * factor / 1e6, "0");
    const auto last = static_cast<std::size_t>(s.course.last_point_index);
    // A negative index turns into a huge size_t and fails this check, as does an index past the
    // end, so Maxpe then keeps its old text.
    if (last < s.course.base_pressure_pa.size()) {
      s.estimates.Maxpe = format_number(s.course.base_pressure_pa[last] * factor / 1e6, "0");
    }
    n.set_text(Window::Estimates, "Mgas", s.estimates.Mgas);
    n.set_text(Window::Estimates, "Maxpe", s.estimates.Maxpe);
  }
  n.set_text(Window::Cartridge, "zulp_nam0", name);
  show_permitted_pressure(s, n);
  show_start_pressure(s, n);
  s.results_valid = valid;
}

}  // namespace dravenhol
