// The pressure boxes of the input windows, each written from the load by one
// writer: the permitted pressure of the cartridge window and the start
// pressure of the charge window.
#pragma once

namespace dravenhol {

struct EngineState;
class Notifier;

// zul_P(0) in the metric pressure unit (pressure_format) and zul_P(1) in psi
// ("0"); both " ?" while no permitted pressure is known (not above 0).
void show_permitted_pressure(const EngineState& state, Notifier& notifier);

// ini_press1 in psi ("0") or in the metric unit ("0.0"), and the unit on its
// button sspress.
void show_start_pressure(const EngineState& state, Notifier& notifier);

}  // namespace dravenhol
