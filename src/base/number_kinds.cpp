/*
 * Maps each NumberKind to the mask format_number uses, so a kind of value reads the same in every
 * place. format_kind only joins the two, and pressure_kind chooses between the three pressure
 * kinds.
 */
#include "base/number_kinds.h"

#include "base/format.h"

namespace dravenhol {

std::string_view number_mask(NumberKind kind) {
  switch (kind) {
    case NumberKind::length_in: return "0.000";
    case NumberKind::length_mm: return "0.00";
    case NumberKind::long_length_in: return "0.0##";
    case NumberKind::long_length_mm: return "0.0#";
    case NumberKind::area_in2: return "0.000###";
    case NumberKind::area_mm2: return "0.00#";
    case NumberKind::mass_grains: return "0.0#";
    case NumberKind::mass_grams: return "0.00#";
    case NumberKind::mass_kg: return "0.0##";
    case NumberKind::mass_lb: return "0.00#";
    case NumberKind::capacity_grains: return "0.000";
    case NumberKind::capacity_cm3: return "0.000";
    case NumberKind::pressure_psi: return "0";
    case NumberKind::pressure_mpa: return "0.0##";
    case NumberKind::pressure_bar: return "0.0#";
    case NumberKind::velocity_fps: return "0";
    // A metre is three feet: one decimal keeps a velocity typed in fps.
    case NumberKind::velocity_mps: return "0.#";
    case NumberKind::ballistic_coefficient: return "0.000";
    case NumberKind::powder_coefficient: return "0.0000";
    case NumberKind::fraction: return "0.000";
    case NumberKind::density: return "0.000";
    case NumberKind::heat: return "0";
    case NumberKind::percent: return "0.0";
    case NumberKind::factor: return "0.0#";
    case NumberKind::time_ms: return "0.000##";
    case NumberKind::angle: return "0.0";
    case NumberKind::moa: return "0.000#";
    case NumberKind::click_shift_in: return "0.00##";
    case NumberKind::click_shift_cm: return "0.00#";
    case NumberKind::profile_in: return "0.0000";
    case NumberKind::profile_mm: return "0.000";
    case NumberKind::profile_area_in2: return "0.00000";
    case NumberKind::profile_area_mm2: return "0.0000";
  }
  // A value outside the listed enumerators, for example one cast from an integer, falls out of the
  // switch and gets this mask.
  return "0.0##";
}

// All rounding and padding are done by format_number under the mask.
std::string format_kind(double value, NumberKind kind) { return format_number(value, number_mask(kind)); }

NumberKind pressure_kind(bool psi, double metric_unit_factor) {
  if (psi) return NumberKind::pressure_psi;
  // The test is an exact equality, so any factor other than 1.0 (10, but also 0.999) gives bar.
  return metric_unit_factor == 1.0 ? NumberKind::pressure_mpa : NumberKind::pressure_bar;
}

}  // namespace dravenhol
