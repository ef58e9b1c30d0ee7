// The powder table as a text view of the results window: the search rule's
// criterion lines, one row per powder in the table's current order, and the
// export table by search mode; and the results window's sort keys.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "results/course_table.h"

namespace dravenhol {

struct EngineState;
struct ExportTable;
class LanguageTexts;

// Header block, criterion and explanation lines of the search mode, the
// dropped-powders line, head, unit and dash lines, then the rows: a row whose
// velocity (or, in mode 3, second velocity) is below 0.2 m/s shows the
// no-velocity text and is not exported. Metric pressures are always MPa.
// An empty table shows the found-nothing text right after a run (mode 2),
// the no-table text at a later rebuild; a table without a usable row names,
// above its rows, the target that no powder reached.
TextTableView build_powder_table_text(const EngineState& engine, const CartridgeWindowReadout& cartridge,
                                      const LanguageTexts& texts, ExportTable& export_table,
                                      char decimal_separator = '.', bool diagram_visible = false);

// The sort menu's key items and the table column each sorts by.
struct PowderSortKey {
  std::string_view item;
  int column;
};
std::span<const PowderSortKey> powder_sort_keys();

}  // namespace dravenhol
