// Ballistic coefficients without their window: the ICAO and Metro
// atmospheres, the working table of up to five coefficients with four limit
// velocities, and the rules a table must meet before it is accepted.
#pragma once

#include <array>
#include <string>

#include "engine/current_load.h"

namespace dravenhol {

class LanguageTexts;

// A coefficient for the Metro atmosphere is the ICAO one divided by this.
inline constexpr double kIcaoPerMetro = 0.982379;
// Entry limits: coefficients, and limit velocities in m/s (the fps box's
// limit is this times kFeetPerMetre, held in single precision).
inline constexpr float kMaxCoefficient = 3.5f;
inline constexpr double kMaxLimitVelocityMps = 1300.0;

inline double metro_from_icao(double icao) { return icao / kIcaoPerMetro; }
inline float metro_from_icao(float icao) { return static_cast<float>(icao / kIcaoPerMetro); }
inline double icao_from_metro(double metro) { return metro * kIcaoPerMetro; }

inline constexpr int kCoefficientRows = 5;
inline constexpr int kLimitVelocities = 4;

// Rows 1..5 are used; element 0 stays 0. Limit velocity k is the lower limit
// of row k, below which row k+1 applies.
struct BcWorkTable {
  std::array<double, 6> icao{};
  std::array<double, 6> metro{};
  std::array<double, 6> velocity_fps{};
  std::array<double, 6> velocity_mps{};

  // Rows 1..n of a bullet's table (n at most 5): coefficient and limit in fps;
  // every other value 0.
  void fill_from(const BallisticCoefficientTable& table);
  // The rows from row 1 on whose coefficient is above 0, up to the first that is not.
  int rows_in_use() const;
};

// The outcome of the rules: valid, or a beep, perhaps a message, and the box
// that gets the focus ("BC_Icao1" or "tvel_fps1" and its row).
struct BcTableCheck {
  bool valid = true;
  std::string message;  // "" = only the beep
  std::string focus_control;
  int focus_row = 0;
};
// In this order: a limit velocity above 0 needs a coefficient above 0 and at
// most 3.5 in the row below it; the limit velocities fall from row to row;
// a coefficient in row k+1 needs limit velocity k above 0.
BcTableCheck validate_bc_table(const BcWorkTable& table, const LanguageTexts& texts);

}  // namespace dravenhol
