// The burning-function editor's one calculation: a single shot of the current
// load, whatever the view mode, with the main window's timer stopped.
#pragma once

#include <optional>

namespace dravenhol {

struct EngineState;
class LanguageTexts;
class Notifier;
class RunServices;

// Checks the cartridge and the charge (a failed check beeps when sound is on
// and shows the window with the bad input), writes the settings file and runs
// the shot. The burnt fraction at the muzzle when the run succeeded; none
// when a check or the run failed, so that no marker stands for a run that
// did not reach the muzzle.
std::optional<double> run_reference_shot(EngineState& state, Notifier& notifier, RunServices& services,
                                         const LanguageTexts& texts);

}  // namespace dravenhol
