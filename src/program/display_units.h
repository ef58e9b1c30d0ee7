// The main window's unit commands: the unit system of the results and the
// metric pressure unit, and what they rewrite in the windows.
#pragma once

namespace dravenhol {

struct EngineState;
class Notifier;

// Metric or imperial results: the display factors, the start pressure shown in
// psi (imperial) or the metric unit, and the results marked stale; the caller
// calculates again outside the start-up phase.
void set_unit_system(EngineState& state, bool imperial, Notifier& notifier);

// MPa or bar: the unit's factor, name and mask, and every pressure box and
// unit label rewritten, the kept values of stale results too; whether the
// results count as valid is kept, and the windows stay where they are.
void apply_pressure_unit(EngineState& state, bool mpa, Notifier& notifier);

}  // namespace dravenhol
