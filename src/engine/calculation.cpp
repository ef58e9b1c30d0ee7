/*
 * Runs one calculation from checked input to shown results. check_and_calculate checks the
 * cartridge input, converts the load to SI units, checks the charge input and the start pressure,
 * then calls run_calculation. run_calculation runs a load table, a powder table or a single shot
 * through run_shot. run_shot calls compute_shot, turns each ShotEnd into its messages and
 * validity, and on success evaluates the shot, stamps date and time, writes the transfer file and
 * keeps the estimates. results_valid is changed through set_results_valid so the notifier hears of
 * each change, and the timer is off while run_calculation works.
 */
#include "engine/calculation.h"

#include <cmath>
#include <ctime>

#include "base/format.h"
#include "base/language.h"
#include "base/notifier.h"
#include "base/results_flag.h"
#include "base/window_texts.h"
#include "engine/engine_state.h"
#include "engine/load_table.h"
#include "engine/powder_values.h"
#include "engine/results_load.h"
#include "engine/run_error.h"

namespace dravenhol {
namespace {

std::string date_text(const std::tm& now) {
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // English month abbreviations whatever the language, the day without padding, and tm_year offset
  // by 1900; the modulo keeps the month index inside the array.
  return std::to_string(now.tm_mday) + "-" + months[now.tm_mon % 12] + "-" + std::to_string(now.tm_year + 1900);
}

std::string time_text(const std::tm& now) {
  char buffer[16];
  // Hours, minutes and seconds, each padded to two digits.
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", now.tm_hour, now.tm_min, now.tm_sec);
  return buffer;
}

void report_run_error(EngineState& s, Notifier& n, RunServices& services, const LanguageTexts& t,
                      const ShotOutcome& outcome) {
  // In a powder-table run, errors show no message and get no evaluation or failed-run display.
  if (s.view.powder_table_mode != 0) return;  // a powder table goes on silently
  if (outcome.k_prime_is_one) {
    n.message({s.program_title, t.message(150), MessageIcon::Information, MessageButtons::Ok});
    n.show_window(Window::Charge);
  }
  const bool load_table = s.view.load_table_mode;
  // Load-table mode has its own set of three message texts.
  const int first = load_table ? 153 : 155;
  const int second = load_table ? 154 : 156;
  const int third = load_table ? 157 : 158;
  const std::string text = t.message(102) + " - Nr. " + std::to_string(outcome.error_number) + "\n" +
                           t.message(first) + "\n\n" + t.message(second) + "\n" + t.message(third);
  n.message({s.program_title + ": " + s.summary.phase_name, text, MessageIcon::Exclamation, MessageButtons::Ok});
  s.summary.run_remarks = t.run_remark(14);
  services.show_failed_run(s.summary.run_remarks);
  // The shot is evaluated even after the error, after the remark is set.
  evaluate_shot(s, t);
}

}  // namespace

bool run_shot(EngineState& s, Notifier& n, RunServices& services, const LanguageTexts& t) {
  // Cleared first, so every failure path leaves the estimates marked as not kept.
  s.estimates_kept = false;
  // Old results are marked invalid before the shot, so a failure cannot leave them shown as valid.
  if (s.results_valid) set_results_valid(s.results_valid, false, n);
  const bool batch = s.view.is_batch();
  if (s.load.run.free_volume_m3 >= kSmallestFreeVolumeM3) {
    n.set_busy(true);
    // The status text, unless the remarks box shows the notice (red).
    if (n.back_color(Window::Estimates, "merker") != kRed) {
      s.estimates.merker = t.run_remark(7);
      n.set_text(Window::Estimates, "merker", s.estimates.merker);
    }
    if (!batch) {
      s.estimates.background = kLightRed;
      n.set_background(Window::Estimates, kLightRed);
      n.show_window(Window::Estimates);
    } else {
      n.hide_window(Window::Results);
    }
  }

  ShotOptions options;
  options.fill_percent = read_leading_number(s.charge_window.fill_text);
  // The base pressure is computed only in powder-table modes 0 and 1.
  options.compute_base_pressure = s.view.powder_table_mode == 0 || s.view.powder_table_mode == 1;
  const ShotOutcome outcome = compute_shot(s.load, s.constants, s.run, s.course, s.summary, t, options);
  if (outcome.peak_found_by_drop && !batch) s.estimates.background = kYellow;

  switch (outcome.end) {
    // No message and no busy reset here.
    case ShotEnd::NoFreeVolume:
      return false;
    case ShotEnd::RunError:
      report_run_error(s, n, services, t, outcome);
      n.set_busy(false);
      set_results_valid(s.results_valid, false, n);
      return false;
    case ShotEnd::PointLimit:
      n.message(
          {join_title(s.program_title, t.message(75)), t.message(152), MessageIcon::Exclamation, MessageButtons::Ok});
      n.set_busy(false);
      return false;
    case ShotEnd::BulletStuck:
      if (s.beep_on) n.beep();
      n.message({join_title(s.program_title, t.message(75)),
                 t.message(134) + "\n" + t.message(135) + "\n" + t.message(136) + "\n" + t.message(137),
                 MessageIcon::Exclamation, MessageButtons::Ok});
      s.estimates.merker = t.error_title_suffix;
      evaluate_shot(s, t);
      n.set_busy(false);
      set_results_valid(s.results_valid, false, n);
      return false;
    case ShotEnd::Success:
      break;
  }

  // A shot inside a load table or a powder table ends here: the table run that called it handles
  // dates, evaluation and display.
  if (s.view.load_table_mode || s.view.powder_table_mode == 1) return true;

  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  s.summary.run_date_text = date_text(local);
  s.summary.run_time_text = time_text(local);
  n.focus(Window::Estimates, {});
  // A failed evaluation goes the same way as a run error, with kOverflow as its number.
  if (!evaluate_shot(s, t)) {
    // A result the shot gave is beyond what its evaluation can compute (a
    // bullet of almost no mass): a failed run, not boxes left from the last one.
    ShotOutcome overflow;
    overflow.end = ShotEnd::RunError;
    overflow.error_number = kOverflow;
    report_run_error(s, n, services, t, overflow);
    n.set_busy(false);
    set_results_valid(s.results_valid, false, n);
    return false;
  }
  // The transfer file is written before the results are marked valid and the Results window is
  // shown.
  services.write_transfer_file();
  s.estimates.background = kGrey;
  n.set_background(Window::Estimates, kGrey);
  keep_results_load(s);
  s.estimates_kept = true;
  set_results_valid(s.results_valid, true, n);
  n.show_window(Window::Results);
  n.set_busy(false);
  // The measured curve is compared beside the other windows, not over them.
  if (services.reference_curve_checked()) n.restore_window(Window::Results);
  return true;
}

bool check_and_calculate(EngineState& s, Notifier& n, RunServices& services, const LanguageTexts& t) {
  // Only the first calculation leaves the startup phase and unloads the quick start.
  if (s.startup_phase) {
    s.startup_phase = false;
    services.unload_quick_start();
  }
  if (!check_cartridge_input(s, n, t).valid) {
    if (s.beep_on) n.beep();
    n.show_window(Window::Cartridge);
    return false;
  }
  // The charge check runs on the load after its conversion to SI units.
  convert_load_to_si_units(s.load, s.constants);
  if (!check_charge_input(s, n, t).valid) {
    if (s.beep_on) n.beep();
    n.show_window(Window::Charge);
    return false;
  }
  if (s.burning_window_open) services.show_powder_in_burning_window();
  // An unreachable start pressure stops the run without a beep from here.
  if (!check_start_pressure_reachable(s, n, t)) return false;
  show_fill_ratio(s, n);
  run_calculation(s, n, services, t);
  return true;
}

void run_calculation(EngineState& s, Notifier& n, RunServices& services, const LanguageTexts& t) {
  services.set_timer_enabled(false);
  // Mode 2 switches the view to pressure, velocity and travel before anything runs.
  if (s.view.powder_table_mode == 2) set_view_mode(s.view, kViewPressureVelocityTravel, s.results_valid);

  services.build_load_title_line();
  if (!s.results_valid) {
    // With results invalid, both tables count as not computed and are run again in full.
    s.load_table_done = false;
    s.powder_table_done = false;
  }

  if (s.view.load_table_mode || s.view.powder_table_mode == 1) {
    if (s.view.load_table_mode) {
      run_load_table(s, n, services, t);
    } else {
      services.run_powder_table();
    }
    if (services.arrange_windows_checked()) services.arrange_windows();
    // The closing run told the windows of its results while the table was not
    // yet marked as computed: now they show the table.
    n.results_valid_changed(s.results_valid);
  } else if (s.view.powder_table_mode == 0) {
    const bool ok = run_shot(s, n, services, t);
    if (services.arrange_windows_checked()) services.arrange_windows();
    services.save_settings();
    // Validity follows the shot's outcome once more, after the settings are saved.
    set_results_valid(s.results_valid, ok, n);
  }
  services.set_timer_enabled(true);
}

bool run_current_load(EngineState& s, Notifier& n, RunServices& services, const LanguageTexts& t) {
  CurrentLoad& l = s.load;
  // The free volume is derived again from the current load. Exactly the smallest volume stops
  // here, while run_shot already accepts it for its status display.
  update_free_volume(l);
  if (l.run.free_volume_m3 <= kSmallestFreeVolumeM3) return false;
  derive_charge_inputs(l, false);
  reset_run_state(s.run, s.course, s.summary);
  // Run state is reset and the first step set before the shot, so no value is left from the last
  // run.
  set_initial_step(l, s.run);
  return run_shot(s, n, services, t);
}

const char* set_step_resolution(EngineState& s, int value, Notifier& n) {
  const int current = static_cast<int>(s.load.step_resolution);
  // Any change of resolution makes the results invalid, even for an unknown value.
  if (current != value) {
    set_results_valid(s.results_valid, false, n);
    s.load.step_resolution = static_cast<StepResolution>(value);
  }
  switch (value) {
    case 1:
      return "schriwh";
    case 2:
      return "schriwg";
    case 0:
      return "schriwn";
    default:
      // An unknown value, say 5, falls back to Normal and its key "schriwn" after the results were
      // already made invalid.
      s.load.step_resolution = StepResolution::Normal;
      return "schriwn";
  }
}

int get_decimal_exponent(double value) {
  // A negative value has its exponent letter where the number is read: 0.
  if (!(value > 0.0) || !std::isfinite(value)) return 0;
  int exponent = static_cast<int>(std::floor(std::log10(value)));
  const double mantissa = std::round(value / std::pow(10.0, exponent));
  // Rounding can carry the mantissa to 10: for 950, log10 is 2.98, so the exponent is 2 and the
  // mantissa rounds from 9.5 to 10, which raises the exponent to 3. For 0.0123 the exponent stays
  // -2, with mantissa 1.
  if (mantissa >= 10.0) ++exponent;
  return exponent;
}

double round_to_places(double value, int places, double base) {
  const double scale = std::pow(base, places);
  // Rounds half up in the given base: 2.346 with 2 places in base 10 gives floor(234.6 + 0.5) /
  // 100 = 2.35.
  const double result = std::floor(value * scale + 0.5) / scale;
  // A non-finite result, such as one from a scale that overflows, returns the value unrounded.
  return std::isfinite(result) ? result : value;
}

}  // namespace dravenhol
