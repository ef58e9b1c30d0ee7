// The pressure boxes of the input windows, each written from the load by one
// writer: the permitted pressure of the cartridge window and the start
// pressure of the charge window.
#pragma once

#include "base/numeric_entry.h"

namespace dravenhol {

struct EngineState;
class Notifier;

// zul_P(0) in the metric pressure unit (pressure_format) and zul_P(1) in psi
// ("0"); both " ?" while no permitted pressure is known (not above 0).
void show_permitted_pressure(const EngineState& state, Notifier& notifier);

// ini_press1 in psi ("0") or in the metric unit ("0.0"), and the unit on its
// button sspress.
void show_start_pressure(const EngineState& state, Notifier& notifier);

// The upper limit of the start-pressure box in its unit: the reachable start
// pressure as the box would show it (whole psi, or the metric unit with one
// decimal); 0 when it is negative or not finite (no free volume yet).
float start_pressure_upper_limit(double reachable_pa, bool psi, double unit_factor);

// The limits of the start-pressure box in its unit: from 0 up to the start
// pressure that the charge of the last charge check can reach.
EntryLimits start_pressure_box_limits(const EngineState& state);

}  // namespace dravenhol
