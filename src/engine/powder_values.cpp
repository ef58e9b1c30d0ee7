/*
 * Computes the values that the charge and burning windows show for the load's propellant, and
 * writes some of them through the notifier. Shown values are formatted and read back, so the fill
 * ratio is worked from the numbers as displayed. show_charge_mass sets the load's grains from the
 * run's kilograms before show_fill_ratio reads them, and both write the charge window's fill state
 * in EngineState. The other functions are lookups: a record's differing fields, the moly caption,
 * a band's menu item and the burning window's box texts.
 */
#include "engine/powder_values.h"

#include <cmath>

#include "base/format.h"
#include "base/language.h"
#include "base/notifier.h"
#include "base/number_kinds.h"
#include "engine/engine_state.h"
#include "engine/geometry.h"

namespace dravenhol {

std::optional<std::string> compute_mean_burn_rate(double ba, double a0, double z1, double b, double lower,
                                                  double upper) {
  double b2 = ba * b;
  // When b·ba is exactly 1, both a0 and that product are replaced by fixed values for the whole
  // sum.
  if (b2 == 1.0) {
    a0 = -0.99999;
    b2 = 1.0001;
  }
  double sum = 0.0;
  int count = 0;
  // ψ is accumulated by repeated addition: the last point falls just below
  // the upper bound and counts.
  for (double psi = lower; psi <= upper; psi += 0.05) {
    ++count;
    // A term whose root cannot be taken is left out; the point still counts.
    const double root_of = psi > z1 ? 1.0 - psi : 1.0 + a0 * psi;
    if (root_of >= 0.0) sum += (psi > z1 ? b2 : ba) * std::sqrt(root_of);
  }
  // No point lies in the range when lower exceeds upper. A non-finite mean also gives none, and
  // the text is cut to five characters.
  if (count == 0) return std::nullopt;
  const double mean = sum / count;
  if (!std::isfinite(mean)) return std::nullopt;
  return plain_number_text(mean).substr(0, 5);
}

double shown_effective_capacity_cm3(const EngineState& s) {
  // Grains are divided by the water density and by grains per gram, formatted as a capacity and
  // read back, so the value carries the box's rounding.
  return read_leading_number(
      format_kind(s.load.effective_case_capacity_grains / s.constants.water_density / kGrainsPerGram,
                  NumberKind::capacity_cm3));
}

double shown_charge_grams(const EngineState& s) {
  return read_leading_number(format_kind(s.load.charge_mass_grains / kGrainsPerGram, NumberKind::mass_grams));
}

bool charge_taken(double grains) {
  // Passes the grains, both boxes' limits and the grains-to-grams factor to pair_takes.
  return pair_takes(grains, kChargeGrainsLimits, kChargeGramsLimits, 1.0 / kGrainsPerGram);
}

void show_fill_ratio(EngineState& s, Notifier& notifier) {
  const double capacity = shown_effective_capacity_cm3(s);
  const CurrentLoad& l = s.load;
  // When the bulk density is known but the cartridge volumes are not on show, the box is emptied
  // and locked.
  if (l.powder_bulk_density > 0.0 && !cartridge_volumes_shown(l, s.constants.water_density)) {
    s.charge_window.fill_read_only = true;
    s.charge_window.fill_text.clear();
  } else if (!(capacity > 0.0 && l.powder_bulk_density > 0.0)) {
    s.charge_window.fill_read_only = true;
    s.charge_window.fill_text = "?????";
  } else {
    s.charge_window.fill_read_only = false;
    const double grams = shown_charge_grams(s);
    // The charge's solid volume fills the case at most: more is no load at all.
    const bool fits = l.powder_density > 0.0 && grams / l.powder_density < capacity;
    // This is the charge over the bulk-density volume of the case: 40 g at bulk density 0.9 and 50
    // cm³ gives 40·100/45 = 88.9 %.
    const double percent = grams * 100.0 / (l.powder_bulk_density * capacity);
    s.charge_window.fill_text =
        charge_taken(l.charge_mass_grains) && fits ? format_kind(percent, NumberKind::percent) : std::string();
  }
  notifier.set_read_only_look(Window::Charge, "fill", s.charge_window.fill_read_only);
  notifier.set_text(Window::Charge, "fill", s.charge_window.fill_text);
}

void show_charge_mass(EngineState& s, Notifier& n) {
  // The grains must be set first, because show_fill_ratio reads them through shown_charge_grams
  // and charge_taken.
  s.load.charge_mass_grains = s.load.run.charge_mass_kg * kGrainsPerKilogram;
  n.set_text(Window::Charge, "MPgn", format_kind(s.load.charge_mass_grains, NumberKind::mass_grains));
  n.set_text(Window::Charge, "MPgm", format_kind(s.load.charge_mass_grains / kGrainsPerGram, NumberKind::mass_grams));
  show_fill_ratio(s, n);
}

std::string describe_powder_differences(const std::array<std::string, 21>& record, const EngineState& s,
                                        const LanguageTexts& texts) {
  const CurrentLoad& l = s.load;
  const struct {
    int field;
    double value;
    int label;
  } pairs[] = {
      {6, l.powder_grain_split_limit, 114}, {4, l.powder_burning_coefficient, 112},
      {7, l.powder_second_coefficient, 116}, {1, l.powder_heat_kj_per_kg, 108},
      {2, l.powder_kappa, 111},              {3, l.powder_density, 110},
      {5, l.powder_progressivity, 115},      {8, l.powder_bulk_density, 117},
  };
  std::string out;
  for (const auto& pair : pairs) {
    // The comparison is exact, so a record number that differs from the load's value in any digit
    // adds a line.
    if (read_leading_number(record[static_cast<std::size_t>(pair.field)]) != pair.value) {
      out += "\n  - " + texts.output(pair.label);
    }
  }
  return out;
}

void show_moly_coating_state(const EngineState& s, Notifier& notifier, const LanguageTexts& texts) {
  // Only the label's caption is written here.
  notifier.set_text(Window::Charge, "Label13", start_pressure_caption(s.load, texts));
}

std::string start_pressure_caption(const CurrentLoad& load, const LanguageTexts& texts) {
  // Message 138 is used when the bullet is moly-coated, otherwise message 139.
  return texts.message(load.moly_coated ? 138 : 139);
}

const char* set_ba_tolerance(EngineState& s, int percent) {
  s.ba_tolerance_percent = percent;
  return ba_tolerance_item(percent);
}

const char* ba_tolerance_item(int percent) {
  switch (percent) {
    case 3:
      return "ldba3";
    case 10:
      return "ldba10";
    case 15:
      return "ldba15";
    default:
      return "ldba5";
  }
}

std::vector<std::pair<std::string, std::string>> powder_in_burning_window(const EngineState& s,
                                                                          const std::string& powder_combo_text) {
  const CurrentLoad& l = s.load;
  // lblRefPress shows psi when pressure is set to psi; lblmaxgasunit always shows the unit name.
  return {
      {"box_ba", format_kind(l.powder_burning_coefficient, NumberKind::powder_coefficient)},
      {"box_fakB", format_kind(l.powder_second_coefficient, NumberKind::powder_coefficient)},
      {"boxa0", format_kind(l.powder_progressivity, NumberKind::powder_coefficient)},
      {"boxzx", format_kind(l.powder_grain_split_limit, NumberKind::fraction)},
      {"man_Qex", format_kind(l.powder_heat_kj_per_kg, NumberKind::heat)},
      {"cp_cv", format_kind(l.powder_kappa, NumberKind::powder_coefficient)},
      {"man_pd", format_kind(l.powder_density, NumberKind::density)},
      {"man_bdens", format_kind(l.powder_bulk_density, NumberKind::density)},
      {"anzPnam", powder_combo_text},
      {"lblRefPress", s.pressure_in_psi ? std::string("psi") : s.units.pressure_unit_name},
      {"lblmaxgasunit", s.units.pressure_unit_name},
  };
}

}  // namespace dravenhol
