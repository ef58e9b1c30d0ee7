// The roads into a calculation: check and calculate, one calculation command
// (single shot, load table or powder table), one run of the current load, and
// the single shot with what it shows.
#pragma once

#include <string>

#include "engine/checks.h"

namespace dravenhol {

struct EngineState;
class LanguageTexts;
class Notifier;

// What a calculation needs of the rest of the program: the windows, files and
// series that later parts provide. Every hook is a no-op by default.
class RunServices {
 public:
  virtual ~RunServices() = default;
  virtual void write_transfer_file() {}
  virtual void save_settings() {}
  virtual void build_load_title_line() {}
  // The powder table over the powder file in use (the engine state does not
  // hold the component tables).
  virtual void run_powder_table() {}
  // Between the powders of a powder table: the windows handle pending events
  // (Escape), and the results window shows the progress line.
  virtual void process_pending_events() {}
  virtual void show_table_progress(const std::string& /*line*/) {}
  // The window-menu item that arranges the windows after every calculation.
  virtual bool arrange_windows_checked() const { return false; }
  virtual void arrange_windows() {}
  virtual void set_timer_enabled(bool /*enabled*/) {}
  virtual void unload_quick_start() {}
  virtual void show_powder_in_burning_window() {}
  virtual bool reference_curve_checked() const { return false; }
  // After a failed run: the diagram is cleared and a shown table gets the remarks.
  virtual void show_failed_run(const std::string& /*remarks*/) {}
};

// The road of every trigger but the cartridge window's OK: checks, then the calculation.
bool check_and_calculate(EngineState& state, Notifier& notifier, RunServices& services, const LanguageTexts& texts);

// One calculation command by view: load table, powder table or single shot.
void run_calculation(EngineState& state, Notifier& notifier, RunServices& services, const LanguageTexts& texts);

// One run of the current load for the load table and the goal seek (the
// caller has set the charge mass in kg).
bool run_current_load(EngineState& state, Notifier& notifier, RunServices& services, const LanguageTexts& texts);

// One shot of the current load with its display; false when it failed.
bool run_shot(EngineState& state, Notifier& notifier, RunServices& services, const LanguageTexts& texts);

// The calculation precision; returns the menu item that carries the check mark.
const char* set_step_resolution(EngineState& state, int value, Notifier& notifier);

// Decimal exponent of a value rounded to one digit (12345 -> 4, 0.0123 -> -2; 0 for negatives).
int get_decimal_exponent(double value);
double round_to_places(double value, int places, double base);

}  // namespace dravenhol
