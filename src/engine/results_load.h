// The load the results on show were computed from, and the one rule by which
// a change of the load makes them stale.
#pragma once

namespace dravenhol {

struct CurrentLoad;
struct EngineState;
class Notifier;

// Whether two loads agree in every value a run reads and every value shown,
// printed or written to the transfer file beside its results. The load
// comment, the picture, the weapon's name, comment and masses, the lots and
// measurements and the SI inputs (derived anew before every run) do not count.
bool same_results_inputs(const CurrentLoad& a, const CurrentLoad& b);

// The single shot that puts its results on show keeps the load they belong to.
void keep_results_load(EngineState& state);

// The rule every road calls after it changed stored values of the load (a
// record chosen, the weapon applied, the tail edited, a file or design read):
// results computed from other values are marked stale. True while they stay valid.
bool mark_stale_if_load_changed(EngineState& state, Notifier& notifier);

}  // namespace dravenhol
