/*
 * Holds the four thermochemical boxes' names, tooltip keys, limits, leave masks and Enter targets
 * in one static table, and maps each box to its validity flag.
 */
#include "editors/thermochemical_values.h"

#include "base/number_kinds.h"

namespace dravenhol {

const std::array<ThermochemicalBoxSpec, 4>& thermochemical_boxes() {
  // Entries stand in enum order, because thermochemical_box uses the enum's value as the index;
  // reordering either one breaks the lookup.
  static const std::array<ThermochemicalBoxSpec, 4> boxes{{
      // cp/cv takes the range of the checks before a run: a value the editor
      // accepts is one the calculation takes.
      {ThermochemicalBox::cp_cv, "cp_cv", "gamma", 1.001f, 1.999f, number_mask(NumberKind::powder_coefficient), "man_Qex", false},
      {ThermochemicalBox::heat_of_explosion, "man_Qex", "qex", 100.0f, 10000.0f, number_mask(NumberKind::heat), "man_pd", true},
      {ThermochemicalBox::solid_density, "man_pd", "spdens", 0.1f, 10.0f, number_mask(NumberKind::density), "man_bdens", true},
      {ThermochemicalBox::bulk_density, "man_bdens", "bulkd", 0.0f, 10.0f, number_mask(NumberKind::density), "save", true},
  }};
  return boxes;
}

const ThermochemicalBoxSpec& thermochemical_box(ThermochemicalBox box) {
  return thermochemical_boxes()[static_cast<std::size_t>(box)];
}

bool& validity_flag(ThermochemicalValidity& validity, ThermochemicalBox box) {
  switch (box) {
    case ThermochemicalBox::cp_cv:
      return validity.cp_cv_valid;
    case ThermochemicalBox::heat_of_explosion:
      return validity.heat_valid;
    // Both density boxes reach this default, so they share one flag.
    default:
      return validity.density_valid;
  }
}

}  // namespace dravenhol
