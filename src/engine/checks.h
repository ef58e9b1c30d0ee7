// The checks of a load before a calculation. A fault ends the check with the
// inputs invalid, shows the window that holds the bad value and puts the focus
// into its box; a warning shows its message and lets the check go on.
#pragma once

#include <optional>
#include <string>

#include "base/notifier.h"
#include "base/numeric_entry.h"

namespace dravenhol {

struct CurrentLoad;
struct EngineState;
class LanguageTexts;

// The outcome of a check: valid, or where the focus went.
struct CheckResult {
  bool valid = true;
  Window window = Window::Cartridge;
  std::string focus;  // control that got the focus on a fault; empty when valid
  // Why a fault refused the load when no message box said it: the window tells
  // it by the box that took the focus (a red box shows its limits beside it),
  // and this says the same in words for a caller without the windows.
  std::optional<MessageRequest> unshown;
};

// Cartridge, bullet and barrel. Repairs what it can (estimated bore area, an
// inconsistent tail switched off) and recomputes the cartridge geometry.
CheckResult check_cartridge_input(EngineState& state, Notifier& notifier, const LanguageTexts& texts);

// Powder values and charge; derives the charge inputs of a run and prepares it.
CheckResult check_charge_input(EngineState& state, Notifier& notifier, const LanguageTexts& texts);

// The first powder value of the load outside the range a run can take: the
// charge window's box and the key of its caption. None when all are inside.
struct PowderValueFault {
  const char* box;
  const char* caption_key;
};
std::optional<PowderValueFault> powder_value_out_of_range(const CurrentLoad& load);

// Whether the charge burnt up to the grain split can reach the start pressure.
bool check_start_pressure_reachable(EngineState& state, Notifier& notifier, const LanguageTexts& texts);

// The pressure that the charge burnt up to the grain split gives in one and a
// half times the free volume.
double reachable_start_pressure_pa(const EngineState& state);

}  // namespace dravenhol
