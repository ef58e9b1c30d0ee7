// The powder table as a text view of the results window: the search rule's
// criterion lines, one row per powder in the table's current order, and the
// export table by search mode; and the results window's sort keys.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "results/course_table.h"

namespace dravenhol {

struct EngineState;
struct ExportTable;
class LanguageTexts;

// Header block, criterion and explanation lines of the search mode, the
// dropped-powders line, head, unit and dash lines, then the rows: a row whose
// velocity (or, in mode 3, second velocity) is below 0.2 m/s shows the
// no-velocity text and is not exported. Metric pressures are always MPa.
// Below the heads, a table without a usable row says why (powder_table_reasons).
TextTableView build_powder_table_text(const EngineState& engine, const CartridgeWindowReadout& cartridge,
                                      const LanguageTexts& texts, ExportTable& export_table,
                                      char decimal_separator = '.', bool diagram_visible = false);

// Why the table shows no usable row, a line each (without the leading blank
// the view puts before them), as they stand below the column heads; none when
// a row is usable. An empty table: none computed for the present data, a
// powder file without a powder, a burning-rate window without one (and where
// the file's powders lie), or every powder dropped for its fill. Rows without
// a result: how many powders the charge check refuses, and the target that
// none of the others reached.
std::vector<std::string> powder_table_reasons(const EngineState& engine, const LanguageTexts& texts,
                                              char decimal_separator = '.');

// The sort menu's key items and the table column each sorts by.
struct PowderSortKey {
  std::string_view item;
  int column;
};
std::span<const PowderSortKey> powder_sort_keys();

}  // namespace dravenhol
