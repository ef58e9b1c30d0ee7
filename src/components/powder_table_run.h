// The powder-table run: the current cartridge, bullet and barrel computed with
// every powder record of the powder file inside the set-up's burning-rate
// window; the rows land in the engine's PowderTable.
#pragma once

namespace dravenhol {

struct ComponentTable;
struct EngineState;
class LanguageTexts;
class Notifier;
class RunServices;

// Computes the table over powder_count records of powder_records, sorts it by
// the view's sort column and direction, runs the current load once more as an
// ordinary calculation, writes the settings and leaves powder_table_mode at 2.
// Between powders it lets the windows process events (services) so that
// Escape can clear powder_table_mode, which ends the table early.
void run_powder_table(EngineState& state, const ComponentTable& powder_records, int powder_count,
                      Notifier& notifier, RunServices& services, const LanguageTexts& texts);

}  // namespace dravenhol
