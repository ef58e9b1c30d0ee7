/*
 * Writes the cartridge window's two permitted-pressure boxes and the charge window's
 * start-pressure box and its unit caption through the Notifier. It also works out the
 * start-pressure box's upper limit by converting the reachable start pressure into the box's unit
 * and reading it back from its formatted text.
 */
#include "engine/pressure_boxes.h"

#include <cmath>

#include "base/format.h"
#include "base/notifier.h"
#include "base/number_kinds.h"
#include "engine/checks.h"
#include "engine/engine_state.h"

namespace dravenhol {

void show_permitted_pressure(const EngineState& s, Notifier& n) {
  const double mpa = s.load.max_permitted_pressure_mpa;
  const bool known = mpa > 0.0;
  n.set_text(Window::Cartridge, "zul_P(0)",
             known ? format_kind(mpa * s.units.pressure_unit_factor, pressure_kind(false, s.units.pressure_unit_factor))
                   : " ?");
  // The psi box goes from MPa to Pa (times 1000000) and then divides by the pascals per psi.
  n.set_text(Window::Cartridge, "zul_P(1)",
             known ? format_kind(mpa * 1000000.0 / kPascalPerPsi, NumberKind::pressure_psi) : " ?");
}

void show_start_pressure(const EngineState& s, Notifier& n) {
  const PressureText shown = pressure_value_text(s.load.start_pressure_pa, s.pressure_in_psi,
                                                 s.units.pressure_unit_name, s.units.pressure_unit_factor);
  n.set_text(Window::Charge, "sspress", shown.caption);
  n.set_text(Window::Charge, "ini_press1", shown.text);
}

float start_pressure_upper_limit(double reachable_pa, bool psi, double unit_factor) {
  // The psi branch divides pascals by kPaPerPsi. The metric branch turns pascals into MPa (divides
  // by 1000000) and scales them by the unit factor.
  const double box_value = psi ? reachable_pa / kPaPerPsi : reachable_pa * unit_factor / 1000000.0;
  // Reading the number back from the formatted text makes the limit the rounded value the box
  // shows, not the raw conversion.
  const double shown = read_leading_number(format_kind(box_value, pressure_kind(psi, unit_factor)));
  // format_number gives "" (read as 0) for a value that is not finite.
  if (!std::isfinite(reachable_pa) || !(shown > 0.0)) return 0.0f;
  return static_cast<float>(shown);
}

EntryLimits start_pressure_box_limits(const EngineState& s) {
  return {0.0f, start_pressure_upper_limit(reachable_start_pressure_pa(s), s.pressure_in_psi, s.units.pressure_unit_factor)};
}

}  // namespace dravenhol
