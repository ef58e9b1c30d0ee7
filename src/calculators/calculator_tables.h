// The tables the calculators read for themselves (black powders, the unit
// table): read whole each time a calculator opens, never written.
#pragma once

#include <functional>
#include <string>

#include "components/component_file.h"

namespace dravenhol {

struct ComponentList;

// Reads the file into `table` and lists its records, each under the text
// `entry_text` gives it, item data = record index. A record the reader found
// broken is reported (with the file's other problems) and left out of the
// list, so that nothing half-read can be chosen. A file that cannot be read
// is reported and leaves table and list empty; false then.
bool read_calculator_table(const std::string& path, std::string_view tag, int last_index, ComponentTable& table,
                           ComponentList& list, const ComponentReportEnv& env,
                           const std::function<std::string(const ComponentRecord&)>& entry_text);

}  // namespace dravenhol
