#include "engine/results_load.h"

#include "base/results_flag.h"
#include "engine/engine_state.h"

namespace dravenhol {
namespace {

// The load without what no run reads and nothing beside its results shows,
// prints or hands on in the transfer file: the comment, the picture, the
// weapon's name, comment and masses (the recoil calculation's own inputs),
// the lots and measurements, and the SI inputs derived anew before every run.
CurrentLoad results_inputs(CurrentLoad load) {
  load.load_comment.clear();
  load.cartridge_picture_file.clear();
  load.gun_name.clear();
  load.gun_comment.clear();
  load.gun_mass_kg = 0.0;
  load.scope_mass_kg = 0.0;
  load.additional = {};
  load.run = {};
  return load;
}

}  // namespace

bool same_results_inputs(const CurrentLoad& a, const CurrentLoad& b) { return results_inputs(a) == results_inputs(b); }

void keep_results_load(EngineState& s) { s.results_load = s.load; }

EstimatesLook estimates_look(const EngineState& s) {
  if (s.results_valid) return EstimatesLook::current;
  return s.estimates_kept ? EstimatesLook::stale : EstimatesLook::none;
}

bool mark_stale_if_load_changed(EngineState& s, Notifier& n) {
  if (s.results_valid && !same_results_inputs(s.results_load, s.load)) set_results_valid(s.results_valid, false, n);
  return s.results_valid;
}

void restore_results_valid(EngineState& s, bool valid_at_open, Notifier& n) {
  if (valid_at_open && !s.results_valid && same_results_inputs(s.results_load, s.load)) {
    set_results_valid(s.results_valid, true, n);
  }
}

}  // namespace dravenhol
