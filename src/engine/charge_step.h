// The load table's charge step: the percent of the current charge between two
// rows, and the menu item that shows it.
#pragma once

#include <string_view>

namespace dravenhol {

struct EngineState;
class Notifier;

// Stores a new step in percent, from the menu or typed. A step that differs
// from the current one makes the load table not done, and the results stale
// while the load table is the view (only the table on show was computed with
// the old step).
void store_charge_step_percent(EngineState& s, double percent, Notifier& n);

// Sets the step in percent (store_charge_step_percent). Returns the menu item to
// check: "oneproz", "twoproz" or "threeproz" for 1, 2 or 3 %, else "inpercent".
std::string_view set_charge_step_percent(EngineState& s, double percent, Notifier& n);

// The menu items of the step, of which one is checked.
inline constexpr std::string_view kChargeStepItems[] = {"oneproz", "twoproz", "threeproz", "inpercent", "inweight"};

}  // namespace dravenhol
