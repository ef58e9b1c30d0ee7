// The starting load checked and converted into SI units, as a calculation
// command leaves it before it runs: the ground of every benchmark here.
#pragma once

#include "base/language.h"
#include "base/notifier.h"
#include "components/default_state.h"
#include "engine/checks.h"
#include "engine/engine_state.h"

namespace dravenhol {

inline EngineState checked_starting_load(double start_pressure_pa = -1.0) {
  EngineState state;
  SilentNotifier notifier;
  LanguageTexts texts;
  set_starting_load(state, notifier);
  if (start_pressure_pa >= 0.0) state.load.start_pressure_pa = start_pressure_pa;
  check_cartridge_input(state, notifier, texts);
  convert_load_to_si_units(state.load, state.constants);
  check_charge_input(state, notifier, texts);
  return state;
}

}  // namespace dravenhol
