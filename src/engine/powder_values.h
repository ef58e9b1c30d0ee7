// Small computations around the propellant: the mean burn rate kept with a
// powder record, the fill ratio of the case, differences between the load's
// powder and a record, and the load table's burning-rate band.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/numeric_entry.h"

namespace dravenhol {

struct CurrentLoad;
struct EngineState;
class LanguageTexts;
class Notifier;

// Mean of dψ/(p dt) over ψ from lower to upper in steps of 0.05, as the five
// characters kept in a powder record; none when no point lies in the range.
std::optional<std::string> compute_mean_burn_rate(double ba, double a0, double z1, double b, double lower,
                                                  double upper);

// The limits of the charge boxes, in grains (MPgn) and in grams (MPgm).
inline constexpr EntryLimits kChargeGrainsLimits{0.5f, 1543230.0f};
inline constexpr EntryLimits kChargeGramsLimits{0.0324f, 100000.0f};
// A charge one of its boxes takes.
bool charge_taken(double grains);

// Writes the charge window's fill box from the charge and effective capacity
// as the windows show them. Without an effective capacity on show (or with
// no bulk density) there is no fill ratio and the box takes none; a charge
// that neither charge box takes, or whose solid powder would not fit into the
// case, has none either.
void show_fill_ratio(EngineState& state, Notifier& notifier);

// The run's charge in kilograms taken as the load's charge and shown in grains
// and grams, then the fill ratio.
void show_charge_mass(EngineState& state, Notifier& notifier);

// A line per powder value of the load that differs from a powder record's
// fields (texts 0..20); empty when all agree.
std::string describe_powder_differences(const std::array<std::string, 21>& record, const EngineState& state,
                                        const LanguageTexts& texts);

// The start-pressure box's look for a moly-coated bullet: background and label text.
void show_moly_coating_state(const EngineState& state, Notifier& notifier, const LanguageTexts& texts);
// The caption of the start-pressure box, which says whether the bullet is moly-coated.
std::string start_pressure_caption(const CurrentLoad& load, const LanguageTexts& texts);

// Stores the band and returns the menu item that carries the check mark.
const char* set_ba_tolerance(EngineState& state, int percent);
// The menu item of a band; the 5 % item for any band but 3, 10 and 15 %.
const char* ba_tolerance_item(int percent);

// The burning window's boxes (control name, text) for the load's powder.
std::vector<std::pair<std::string, std::string>> powder_in_burning_window(const EngineState& state,
                                                                          const std::string& powder_combo_text);

// The effective capacity in cm³ and the charge in grams as their boxes show them.
double shown_effective_capacity_cm3(const EngineState& state);
double shown_charge_grams(const EngineState& state);

}  // namespace dravenhol
