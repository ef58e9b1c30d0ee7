/*
 * Runs the editor's single shot: cartridge check, conversion of the load to SI units, charge
 * check, settings saved, then the shot. The main window's timer stays off throughout.
 */
#include "editors/reference_shot.h"

#include "base/notifier.h"
#include "engine/calculation.h"
#include "engine/checks.h"
#include "engine/current_load.h"
#include "engine/engine_state.h"

namespace dravenhol {

std::optional<double> run_reference_shot(EngineState& s, Notifier& n, RunServices& services,
                                         const LanguageTexts& texts) {
  services.set_timer_enabled(false);
  // Turns the timer back on as the function returns, on every path, including the early returns
  // after a failed check.
  struct TimerBack {
    RunServices& services;
    ~TimerBack() { services.set_timer_enabled(true); }
  } timer_back{services};

  if (!check_cartridge_input(s, n, texts).valid) {
    if (s.beep_on) n.beep();
    n.show_window(Window::Cartridge);
    return std::nullopt;
  }
  convert_load_to_si_units(s.load, s.constants);
  if (!check_charge_input(s, n, texts).valid) {
    if (s.beep_on) n.beep();
    n.show_window(Window::Charge);
    return std::nullopt;
  }
  services.save_settings();
  if (!run_shot(s, n, services, texts)) return std::nullopt;
  return s.summary.muzzle_burnt_fraction;
}

}  // namespace dravenhol
