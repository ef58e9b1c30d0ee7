/*
 * Reads unit pairs from the unit table's records and converts box text between their two units in
 * single precision. A pair's factor and offset are read once as floats; each conversion takes the
 * leading number of a box's text, applies the pair and prints the result with up to seven
 * significant digits.
 */
#include "calculators/unit_converter.h"

#include <charconv>
#include <cmath>

#include "base/format.h"
#include "calculators/calculator_tables.h"
#include "components/component_records.h"
#include "components/list_helpers.h"

namespace dravenhol {
namespace {

// A number as the converter keeps it; 0 for one that single precision cannot hold.
float as_single(double value) { return fits_single(value) ? static_cast<float>(value) : 0.0f; }

}  // namespace

UnitPair read_unit_pair(const ComponentRecord& record) {
  UnitPair pair;
  pair.unit_a = record_text(record, 0);
  pair.unit_b = record_text(record, 1);
  // A factor too large for float becomes 0, which convert_to_unit_a then refuses and
  // convert_to_unit_b turns into the offset alone.
  pair.factor = as_single(record_number(record, 2));
  pair.offset = as_single(record_number(record, 3));
  return pair;
}

std::string unit_pair_list_text(const ComponentRecord& record) {
  return record_text(record, 0) + "  <-->  " + record_text(record, 1);
}

bool read_unit_table(const std::string& path, ComponentTable& table, ComponentList& list,
                     const ComponentReportEnv& env) {
  list.sorted = true;
  return read_calculator_table(path, component_kind_info(ComponentKind::unit_table).reader_tag, kUnitTableLastIndex,
                               table, list, env, unit_pair_list_text);
}

std::string single_precision_text(float value) {
  // Infinity or NaN, such as a float overflow of x x factor + offset, gives an empty text.
  if (!std::isfinite(value)) return {};
  char buffer[32];
  // General format with seven significant digits: 0.0393700787 gives "0.03937008" and 1e10 gives
  // "1e+10".
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
  return std::string(buffer, result.ptr);
}

std::string convert_to_unit_b(std::string_view a_text, const UnitPair& pair) {
  const double x = read_leading_number(a_text);
  if (!fits_single(x)) return {};
  return single_precision_text(static_cast<float>(x) * pair.factor + pair.offset);
}

std::string convert_to_unit_a(std::string_view b_text, const UnitPair& pair) {
  const double x = read_leading_number(b_text);
  // A zero factor would divide to infinity or NaN, so the function returns "" before dividing.
  if (!fits_single(x) || pair.factor == 0.0f) return {};
  return single_precision_text((static_cast<float>(x) - pair.offset) / pair.factor);
}

}  // namespace dravenhol
