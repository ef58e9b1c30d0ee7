#include "engine/table_sort.h"

namespace dravenhol {

int compare_cells(const TableCell&, const TableCell&) { return 0; }
void sort_table_by_column(std::vector<TableRow>&, int, int, int, bool) {}

}  // namespace dravenhol
