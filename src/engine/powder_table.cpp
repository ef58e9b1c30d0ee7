/*
 * Sorts the powder table's rows, from the first to the last, by the column and direction held in
 * the view settings.
 */
#include "engine/powder_table.h"

#include "engine/engine_state.h"
#include "engine/table_sort.h"

namespace dravenhol {

void sort_powder_results(PowderTable& table, const ViewSettings& view) {
  sort_table_by_column(table.rows, 0, table.last_row(), view.powder_table_sort_column,
                       view.powder_table_sort_ascending);
}

}  // namespace dravenhol
