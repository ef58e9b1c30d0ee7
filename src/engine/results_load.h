// The load the results on show were computed from, the one rule by which
// a change of the load makes them stale, and how stale estimates are shown.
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

// How the results-and-estimates window shows the estimates: as current while
// the results are valid; greyed beside the stale remark while they belong to
// inputs since changed; none before the first run and after one that failed,
// as no run gave values to show.
enum class EstimatesLook { current, stale, none };
EstimatesLook estimates_look(const EngineState& state);

// The rule every road calls after it changed stored values of the load (a
// record chosen, the weapon applied, the tail edited, a file or design read):
// results computed from other values are marked stale. True while they stay valid.
bool mark_stale_if_load_changed(EngineState& state, Notifier& notifier);

// A window's Cancel that gave the load back the values it had when the window
// opened: results that were valid then belong to the load again and are
// valid again, whatever the edits in between marked.
void restore_results_valid(EngineState& state, bool valid_at_open, Notifier& notifier);

}  // namespace dravenhol
