/*
 * Copies a bullet's coefficient table into the 1-based working table, counts the rows in use and
 * checks the rules in turn. validate_bc_table returns the first broken rule with its message and
 * the box to focus.
 */
#include "input/ballistic_coefficients.h"

#include <algorithm>

#include "base/language.h"

namespace dravenhol {
namespace {

// The numbers of the rules' messages stand with a blank before them.
std::string row_number(int row) { return " " + std::to_string(row); }

}  // namespace

void BcWorkTable::fill_from(const BallisticCoefficientTable& table) {
  *this = BcWorkTable{};
  // A longer table is cut to five rows; the reset before it leaves every row past n, and limit
  // velocity 5, at 0.
  const int n = std::min<int>(static_cast<int>(table.size()), kCoefficientRows);
  for (int k = 1; k <= n; ++k) {
    const BallisticCoefficientRow& row = table[static_cast<std::size_t>(k - 1)];
    icao[static_cast<std::size_t>(k)] = row.coefficient;
    metro[static_cast<std::size_t>(k)] = metro_from_icao(row.coefficient);
    if (k <= kLimitVelocities) {
      velocity_fps[static_cast<std::size_t>(k)] = row.velocity_limit_fps;
      velocity_mps[static_cast<std::size_t>(k)] = row.velocity_limit_fps / kFeetPerMetre;
    }
  }
}

// Row 1 at 0 gives 0, and rows after the first gap are not counted even when they are set.
int BcWorkTable::rows_in_use() const {
  int n = 0;
  while (n < kCoefficientRows && icao[static_cast<std::size_t>(n + 1)] > 0.0) ++n;
  return n;
}

BcTableCheck validate_bc_table(const BcWorkTable& t, const LanguageTexts& texts) {
  const auto fail = [](std::string message, const char* control, int row) {
    return BcTableCheck{false, std::move(message), control, row};
  };
  const auto v = [&t](int k) { return t.velocity_fps[static_cast<std::size_t>(k)]; };
  const auto bc = [&t](int k) { return t.icao[static_cast<std::size_t>(k)]; };
  for (int k = 2; k <= kCoefficientRows; ++k) {
    // !(bc(k) > 0.0) also rejects a NaN; the empty message means only the beep.
    if (v(k - 1) > 0.0 && (!(bc(k) > 0.0) || bc(k) > kMaxCoefficient)) return fail("", "BC_Icao1", k);
  }
  for (int k = 1; k <= kLimitVelocities - 1; ++k) {
    // Equal neighbours pass; a zero limit followed by a higher one fails here, before the third
    // rule sees it.
    if (v(k) < v(k + 1)) {
      return fail(texts.message(128) + row_number(k + 1) + texts.message(129) + row_number(k) + texts.message(130),
                  "tvel_fps1", k + 1);
    }
  }
  for (int k = 1; k <= kLimitVelocities; ++k) {
    if (v(k) == 0.0 && bc(k + 1) > 0.0) {
      return fail(texts.message(102) + row_number(k + 1) + texts.message(124) + "\n" + row_number(k) +
                      texts.message(125),
                  "BC_Icao1", k + 1);
    }
  }
  // The default check is valid, with no message and no focus.
  return {};
}

}  // namespace dravenhol
