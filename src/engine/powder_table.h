// The powder table: the current cartridge, bullet and barrel computed with
// every powder of the powder file inside a burning-rate window, each under the
// search rule of the set-up, one row of thirteen cells per powder.
#pragma once

#include <string>
#include <vector>

#include "engine/table_sort.h"

namespace dravenhol {

struct ViewSettings;

inline constexpr int kPowderTableColumns = 13;
inline constexpr const char* kNoDensitySuffix = " , no density";

// Cells by column: 0 name, 1 muzzle velocity m/s, 2 charge kg, 3 peak pressure
// Pa, 4 muzzle burnt fraction, 5 loading ratio %, 6 barrel time s (mode 3: the
// second charge kg), 7 burnt fraction (mode 3: of the second run), 8 mode 3:
// velocity of the second run, 9 mean burning function of the record, 10 brim
// case volume m³, 11 barrel length m, 12 bullet-base pressure at the muzzle Pa.
struct PowderTable {
  std::vector<TableRow> rows;  // each kPowderTableColumns cells
  int powder_table_dropped = 0;
  // What a table without a usable row is told by: how many powders the
  // burning-rate window held, and for how many a run failed or a search gave
  // up before the first target was met, or before the second (the reduced
  // pressure of the two-pressure rule, the velocity of the space-and-travel rule).
  int powders_in_window = 0;
  int missed_first_target = 0;
  int missed_second_target = 0;
  // Powders not run because the charge check refuses one of their values, and
  // whether the powder file held no powder at all.
  int refused_by_check = 0;
  bool no_powder_in_file = false;
  int last_row() const { return static_cast<int>(rows.size()) - 1; }
};

// Orders the rows by the view's sort column and direction (the results
// window's sort menu), whole rows moving together.
void sort_powder_results(PowderTable& table, const ViewSettings& view);

}  // namespace dravenhol
