/*
 * Reads a calculator's table file afresh into the given table and list, leaves out the records the
 * reader marked broken, and reports the read once the busy state is cleared.
 */
#include "calculators/calculator_tables.h"

#include <algorithm>

#include "base/notifier.h"
#include "components/list_helpers.h"

namespace dravenhol {

bool read_calculator_table(const std::string& path, std::string_view tag, int last_index, ComponentTable& table,
                           ComponentList& list, const ComponentReportEnv& env,
                           const std::function<std::string(const ComponentRecord&)>& entry_text) {
  env.notifier.set_busy(true);
  table = ComponentTable{};
  list.clear();
  const ComponentReadResult result = load_component_table(path, tag, last_index, table, true);
  if (result.ok) {
    for (int i = 0; i < table.count(); ++i) {
      // The bad records are searched once for each record. A record found there is skipped, so
      // list positions and record indices can differ, which is why each entry carries its index.
      const bool bad = std::any_of(result.bad_records.begin(), result.bad_records.end(),
                                   [i](const BadRecord& b) { return b.index == i; });
      if (!bad) list.add(entry_text(table.records[static_cast<std::size_t>(i)]), i);
    }
  } else {
    // Whatever the failed read left in the table is dropped, so the caller only ever sees an empty
    // table on false.
    table = ComponentTable{};
  }
  env.notifier.set_busy(false);
  report_component_read(result, env, false);
  return result.ok;
}

}  // namespace dravenhol
