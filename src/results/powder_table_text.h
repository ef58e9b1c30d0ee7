// The powder table as a text view of the results window: the search rule's
// criterion lines, one row per powder in the table's current order, and the
// export table by search mode; and the results window's sort keys.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/table_sort.h"
#include "results/course_table.h"

namespace dravenhol {

struct EngineState;
struct ExportTable;
class LanguageTexts;

// Header block, criterion and explanation lines of the search mode, the
// dropped-powders line, head, unit and dash lines, then the rows: a row whose
// velocity (or, in mode 3, second velocity) is below 0.2 m/s shows the
// no-velocity text and is not exported. Metric pressures are always MPa.
// Below the heads stands what the rows do not say (powder_table_reasons).
TextTableView build_powder_table_text(const EngineState& engine, const CartridgeWindowReadout& cartridge,
                                      const LanguageTexts& texts, ExportTable& export_table,
                                      char decimal_separator = '.', bool diagram_visible = false);

// Whether a row holds a result to show: a velocity (in search mode 3, of both
// runs) of 0.2 m/s up. Other rows show the no-velocity text and are not exported.
bool powder_row_has_result(const TableRow& row, int search_mode);

// What the rows do not say, a line each (without the leading blank the view
// puts before them), as they stand below the column heads. How many powders
// the charge check refuses, whenever one is. Beyond that, only when no row is
// usable, why: an empty table - none computed for the present data, a powder
// file without a powder, a burning-rate window without one (and where the
// file's powders lie), or every powder dropped for its fill; rows without a
// result - the target that none of the other powders reached.
std::vector<std::string> powder_table_reasons(const EngineState& engine, const LanguageTexts& texts,
                                              char decimal_separator = '.');

// The sort menu's key items and the table column each sorts by.
struct PowderSortKey {
  std::string_view item;
  int column;
};
std::span<const PowderSortKey> powder_sort_keys();

}  // namespace dravenhol
