// How each kind of value is shown: one display mask per kind, used by every
// window, calculator, message and limits hint that shows such a value, so that
// a length in inches reads 0.308 wherever it appears. Every mask writes a "0"
// before the point of a value under 1 and pads no whole part with zeros; the
// digits after the point follow the unit. The stored files keep their own
// number forms (component records, load, settings and transfer files).
#pragma once

#include <string>
#include <string_view>

namespace dravenhol {

enum class NumberKind {
  length_in,          // dimensions, seating depths, sight height: 0.308
  length_mm,          // the same in mm: 7.82
  long_length_in,     // barrel and twist length, bullet travel: 24.0, 22.024
  long_length_mm,     // 609.6, 559.41
  area_in2,           // bore cross-section: 0.073346
  area_mm2,           // 47.32
  mass_grains,        // bullet, charge and case mass: 180.0, 73.25
  mass_grams,         // 11.664, 4.73
  mass_kg,            // weapon and scope mass: 4.5
  mass_lb,            // 9.921
  capacity_grains,    // case capacity and volumes in grains of water: 92.000
  capacity_cm3,       // 5.973
  pressure_psi,       // 62366
  pressure_mpa,       // 430.0
  pressure_bar,       // 4300.0
  velocity_fps,       // 2650
  velocity_mps,       // 807.7
  ballistic_coefficient,  // 0.505
  powder_coefficient,     // heat ratio, burning-rate coefficient, progressivity, factor b: 1.2310
  fraction,           // limit z1, ratios: 0.595
  density,            // g/cm³: 1.610
  heat,               // kJ/kg: 3935
  percent,            // 97.7
  factor,             // Sebert factor, moly factor: 0.5
  time_ms,            // times of a measured pressure curve: 0.050, 1.23457
  angle,              // degrees: 13.5
  moa,                // minutes of angle: 0.250
  click_shift_in,     // a sight click's shift of the point of impact: 0.2618
  click_shift_cm,     // 0.665
  // The bore cross-section calculator works a land's width to a tenth of a thou.
  profile_in,         // 0.3080
  profile_mm,         // 7.823
  profile_area_in2,   // 0.07334
  profile_area_mm2,   // 47.3200
};

// The display mask of a kind (a mask in the sense of format_number).
std::string_view number_mask(NumberKind kind);

// format_number under the kind's mask.
std::string format_kind(double value, NumberKind kind);

// The pressure kind of a box: psi, or the metric unit (factor 1 for MPa, 10 for bar).
NumberKind pressure_kind(bool psi, double metric_unit_factor);

}  // namespace dravenhol
