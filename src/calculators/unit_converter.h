// The unit converter: a value converted between the two units of a pair from
// the language's unit table, in both directions, by value in B = value in A x
// factor + offset, in single precision as the table's numbers are kept.
#pragma once

#include <string>
#include <string_view>

#include "components/component_file.h"

namespace dravenhol {

struct ComponentList;

struct UnitPair {
  std::string unit_a;  // the left box's unit
  std::string unit_b;  // the right box's unit
  float factor = 0.0f;
  float offset = 0.0f;
};
UnitPair read_unit_pair(const ComponentRecord& record);

// "inch  <-->  mm": the list entry of a row.
std::string unit_pair_list_text(const ComponentRecord& record);
// Reads the unit table (at most 101 rows) into `table` and the sorted list:
// one entry per row, item data = row, so that the entries appear in the
// order of their texts and each converts with its own row.
bool read_unit_table(const std::string& path, ComponentTable& table, ComponentList& list,
                     const ComponentReportEnv& env);

// A single-precision number as the converter shows it: up to seven
// significant digits, "." as decimal point, no trailing zeros.
std::string single_precision_text(float value);

// Left to right: the leading number of the left box x factor + offset.
std::string convert_to_unit_b(std::string_view a_text, const UnitPair& pair);
// Right to left: (the right box's number - offset) / factor; "" when the
// factor is 0 or the result is not a number, so that no old figure stays.
std::string convert_to_unit_a(std::string_view b_text, const UnitPair& pair);

}  // namespace dravenhol
