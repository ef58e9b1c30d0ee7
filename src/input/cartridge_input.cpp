/*
 * Runs the cartridge window's decisions that need no widgets. It holds the OK sequence, which
 * checks the input, converts the load to SI units and then either sends the user to the charge
 * window or calculates. It converts between seating depth and bearing depth through the boat-tail
 * cone, reads a typed moly factor and applies it to the shot-start pressure. It also resets a load
 * that a renamed cartridge cuts loose from its file. Each function works only on the state and
 * services passed in.
 */
#include "input/cartridge_input.h"

#include <cmath>
#include <string>

#include "base/format.h"
#include "base/language.h"
#include "base/notifier.h"
#include "base/paths.h"
#include "base/text_helpers.h"
#include "components/data_files.h"
#include "components/load_file.h"
#include "components/record_copy.h"
#include "engine/calculation.h"
#include "engine/checks.h"
#include "engine/engine_state.h"
#include "engine/powder_values.h"
#include "engine/results_load.h"

namespace dravenhol {

CartridgeOkOutcome press_cartridge_ok(EngineState& s, Notifier& n, RunServices& services, const LanguageTexts& t) {
  if (!check_cartridge_input(s, n, t).valid) {
    if (s.beep_on) n.beep();
    return CartridgeOkOutcome::cartridge_refused;
  }
  // The conversion comes before the start-up branch, so even a press that computes nothing leaves
  // the load in SI units.
  convert_load_to_si_units(s.load, s.constants);

  if (s.startup_phase) {
    // The start-up's own press: the charge window's OK makes the first run.
    n.show_window(Window::Charge);
    // The flag drops before the quick-start help is unloaded and the focus is set, so this branch
    // is taken once only.
    s.startup_phase = false;
    services.unload_quick_start();
    n.focus(Window::Charge, "MPgn");
    return CartridgeOkOutcome::startup_ended;
  }

  if (!check_charge_input(s, n, t).valid) {
    if (s.beep_on) n.beep();
    n.show_window(Window::Charge);
    return CartridgeOkOutcome::charge_refused;
  }
  if (!check_start_pressure_reachable(s, n, t)) return CartridgeOkOutcome::start_pressure_unreachable;
  show_fill_ratio(s, n);

  // A new cartridge leaves the old charge in place; the user sees it first.
  if (s.view.powder_table_mode != 1 && s.cartridge_changed) {
    // The flag is cleared here, so the user's next press passes this test and goes on to
    // calculate.
    n.show_window(Window::Charge);
    s.cartridge_changed = false;
    n.focus(Window::Charge, "MPgn");
    return CartridgeOkOutcome::charge_asked;
  }
  run_calculation(s, n, services, t);
  return CartridgeOkOutcome::calculated;
}

bool boat_tail_counts(const CurrentLoad& load) {
  return load.tail_checked && load.bullet_tail_type == TailType::BoatTail;
}

double bearing_depth_for_seating(const CurrentLoad& load, double seating_depth_in) {
  // With the tail box unchecked, or with a flat base, both depths are equal. Example: a boat tail
  // with a 5.08 mm cone and a 0.35 in seating depth gives a bearing depth of 0.35 - 0.2 = 0.15 in.
  return boat_tail_counts(load) ? seating_depth_in - load.tail_cone_length_mm / kMmPerInch : seating_depth_in;
}

double seating_depth_for_bearing(const CurrentLoad& load, double bearing_depth_in) {
  return boat_tail_counts(load) ? bearing_depth_in + load.tail_cone_length_mm / kMmPerInch : bearing_depth_in;
}

MolyFactorAnswer read_moly_factor_answer(std::string_view answer) {
  std::string text(answer);
  if (trim_view(text).empty()) return {MolyFactorAnswer::Kind::cancelled, 0.0};
  // Typed "," is the decimal separator as everywhere in the program.
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  const double factor = read_leading_number(text);
  // The negated test also sends a NaN factor to out_of_range. Example: "0,5" becomes "0.5" and is
  // accepted, while "1,2" reads as 1.2 and is out of range.
  if (!(factor >= kMolyFactorMin && factor <= kMolyFactorMax)) return {MolyFactorAnswer::Kind::out_of_range, factor};
  return {MolyFactorAnswer::Kind::accepted, factor};
}

double start_pressure_after_moly_switch(double start_pressure_pa, double moly_factor, bool checked) {
  if (!(moly_factor >= kMolyFactorMin && moly_factor <= kMolyFactorMax)) return start_pressure_pa;
  // Example: 40 MPa checked with 0.66 gives 26.4 MPa; unchecking divides 26.4 by 0.66 and returns
  // 40.
  return checked ? start_pressure_pa * moly_factor : start_pressure_pa / moly_factor;
}

void detach_load_for_new_cartridge(EngineState& s, DataFiles& files, Notifier& n, const LanguageTexts& t) {
  // The staleness test runs on the load as the edit left it, before its comment and additional
  // data are emptied.
  mark_stale_if_load_changed(s, n);
  s.cartridge_changed = true;
  CurrentLoad& load = s.load;
  load.load_comment.clear();
  clear_additional_load_data(load.additional);
  detach_load_file(files, s.program_title, t, n);
}


}  // namespace dravenhol
