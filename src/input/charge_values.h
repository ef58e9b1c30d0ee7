// The arithmetic of the charge window: the factor b of the second burning
// phase, the " ?" mark of an edited powder, the start pressure and its box,
// the charge that a typed fill ratio stands for, and the powder temperature
// with its correction of the burning-rate coefficient and its note in the
// powder name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dravenhol {

// ------------------------------------------------------------ powder values

// The lowest progressivity the form function takes; a0 at or below -1 is
// raised to it, and b is then this fixed value.
inline constexpr double kLowestProgressivity = -0.99;
inline constexpr double kSecondCoefficientAtLowestProgressivity = 1.001;

struct SecondCoefficient {
  double b = 0.0;
  // Set when a0 was at or below -1 and has to be raised (the box shows it).
  std::optional<double> raised_progressivity;
};

// b from z1 and a0: 0 when z1 is 1 or more (no second phase),
// sqrt(1 + a0 z1) / sqrt(1 - z1) for a0 above -1, else a0 raised to -0.99 and
// b = 1.001. nullopt when the values give no finite b (a z1 far out of its
// range); b then stays as it was.
std::optional<SecondCoefficient> second_coefficient(double z1, double a0);

// The powder name with the mark of edited values, " ?" appended; nullopt when
// the name already holds a "?" (marked once only).
std::optional<std::string> powder_name_marked_changed(std::string_view name);

// ------------------------------------------------------------ start pressure

// Below this the shot starts without a start pressure (10 bar, about 145 psi).
inline constexpr double kStartPressureMinimumPa = 1000000.0;
// What the box shows for a start pressure that is switched off, in either unit.
inline constexpr std::string_view kStartPressureOffText = " 0.0";

// The box's number in Pa: psi, or the metric unit (unit_factor per MPa).
double start_pressure_from_box(double number, bool psi, double unit_factor);

// A start pressure as it stands once the box is left: kept and switched on
// from 1 MPa up, 0 and off from 0 up, and a negative one kept, off, for the
// charge check to refuse.
struct StartPressureSetting {
  double pressure_pa = 0.0;
  bool on = false;
};
StartPressureSetting settle_start_pressure(double pressure_pa);

// ------------------------------------------------------------ charge

// The charge boxes' texts for a fill ratio in % of the effective case volume
// (cm³, as its box shows it) filled with powder of the bulk density (g/cm³):
// grams in "0.00#", grains in "0.0#". nullopt without a bulk density or a
// capacity; both texts empty for a charge that neither charge box takes.
struct ChargeTexts {
  std::string grams;
  std::string grains;
};
std::optional<ChargeTexts> charge_for_fill_ratio(double fill_percent, double bulk_density, double capacity_cm3);

// ------------------------------------------------------------ powder temperature

// The burning-rate coefficient of a record applies at this temperature.
inline constexpr int kRecordTemperatureC = 21;
// Relative change of the burning-rate coefficient per degree Celsius.
inline constexpr double kBurningRatePerDegree = 0.0017316;

// What the temperature input asks: the unit (°F in imperial units), its
// limits and the current temperature in that unit.
struct TemperatureQuestion {
  bool fahrenheit = false;
  int lower = -40;
  int upper = 50;
  int current = kRecordTemperatureC;
  std::string unit_text;       // " °C" or " °F", with the leading blank
  std::string default_answer;  // the current value in the plain form (" 21")
};
TemperatureQuestion temperature_question(int temperature_c, bool imperial_units);

// The prompt: the lead text, the lower limit with its sign, the unit, the
// range word, the upper limit with its sign and the unit ("... -40 °C to +50 °C").
std::string temperature_prompt(const TemperatureQuestion& question, std::string_view lead_text,
                               std::string_view range_to_text);

enum class TemperatureAnswerKind {
  cancelled,  // empty answer: nothing changes
  ask_again,  // not a number, or outside the limits
  accepted,
};
struct TemperatureAnswer {
  TemperatureAnswerKind kind = TemperatureAnswerKind::cancelled;
  int temperature_c = kRecordTemperatureC;  // whole degrees Celsius, when accepted
  std::string shown;  // the answer for the note: trimmed, "," as "."
};
// Reads an answer. Only a whole number text counts (sign, digits, one
// decimal point): an answer that is no number is asked again, never taken as
// 0 degrees. Fahrenheit becomes Celsius; both round to whole degrees with
// halves to the even number.
TemperatureAnswer read_temperature_answer(std::string_view answer, const TemperatureQuestion& question);

// Ba at the new temperature from Ba at the previous one: times (1 + f d) when
// warmer, divided by (1 + f |d|) when colder, d in whole degrees Celsius.
double burning_coefficient_for_temperature(double ba, int previous_c, int new_c);

// The powder name with the temperature note: the name up to and including its
// first " ?" (or the whole name and " ?" when it has none), ", ", the note
// word, the answer and the unit. A second note replaces the first; a name
// that merely holds a "?" is kept whole.
std::string powder_name_with_temperature_note(std::string_view powder_name, std::string_view note_word,
                                              std::string_view answer, std::string_view unit_text);

}  // namespace dravenhol
