// The load table as a text view of the results window: the charges stepped
// around the nominal one and the two burning-rate rows, in fixed-pitch
// fields, with the export table of the sixteen charge rows.
#pragma once

#include <string>

#include "results/course_table.h"

namespace dravenhol {

struct EngineState;
struct ExportTable;
class LanguageTexts;

// The marker after a row: two blanks and the text for a peak pressure above
// the permitted pressure less 5 MPa, or above 85 % of it; empty otherwise.
// Judged in MPa whatever the display units.
std::string pressure_marker(double peak_pressure_mpa, double permitted_pressure_mpa, const LanguageTexts& texts);

// Header block, heading, step and explanation lines, the column heads in the
// table units, then one row per charge (a failed row shows the no-velocity
// text) and the two burning-rate rows. The fill column appears while the
// charge window's fill box reads above 0. Fills the export table with rows
// 0..15 (a failed row stays empty).
TextTableView build_charge_table_text(const EngineState& engine, const CartridgeWindowReadout& cartridge,
                                      const LanguageTexts& texts, ExportTable& export_table,
                                      char decimal_separator = '.', bool diagram_visible = false);

}  // namespace dravenhol
