/*
 * Arithmetic for the charge window that uses no widgets: each function takes plain numbers or
 * texts and returns a value or an optional, which the window then writes into its boxes or the
 * load. The temperature functions run in order: temperature_question sets the unit, limits and
 * preset, temperature_prompt builds the dialog text from it, read_temperature_answer judges each
 * reply against the same question, and the last two apply an accepted answer.
 */
#include "input/charge_values.h"

#include <cmath>
#include <cstdlib>

#include "base/format.h"
#include "base/number_kinds.h"
#include "base/text_helpers.h"
#include "engine/current_load.h"
#include "engine/powder_values.h"

namespace dravenhol {
namespace {

std::string signed_whole(int value) { return (value < 0 ? "-" : "+") + std::to_string(std::abs(value)); }

}  // namespace

std::optional<SecondCoefficient> second_coefficient(double z1, double a0) {
  if (z1 >= 1.0) return SecondCoefficient{0.0, std::nullopt};
  if (a0 > -1.0) {
    // Example: z1 = 0.5 and a0 = 1 give sqrt(1.5) / sqrt(0.5) = sqrt(3), about 1.732. A negative 1
    // + a0 z1 gives NaN, which is caught below.
    const double b = std::sqrt(1.0 + a0 * z1) / std::sqrt(1.0 - z1);
    if (!std::isfinite(b)) return std::nullopt;
    return SecondCoefficient{b, std::nullopt};
  }
  return SecondCoefficient{kSecondCoefficientAtLowestProgressivity, kLowestProgressivity};
}

std::optional<std::string> powder_name_marked_changed(std::string_view name) {
  if (name.find('?') != std::string_view::npos) return std::nullopt;
  return std::string(name) + " ?";
}

double start_pressure_from_box(double number, bool psi, double unit_factor) {
  // Metric example: with a unit factor of 10 per MPa, a box number of 15 gives 15 * 1000000 / 10 =
  // 1.5e6 Pa.
  return psi ? number * kPaPerPsi : number * 1000000.0 / unit_factor;
}

StartPressureSetting settle_start_pressure(double pressure_pa) {
  if (pressure_pa >= kStartPressureMinimumPa) return {pressure_pa, true};
  // Example: 0.5 MPa becomes 0 and off, while -0.2 MPa stays as it is, off. A NaN fails both tests
  // and becomes 0.
  return {pressure_pa < 0.0 ? pressure_pa : 0.0, false};
}

std::optional<ChargeTexts> charge_for_fill_ratio(double fill_percent, double bulk_density, double capacity_cm3) {
  // Example: a bulk density of 0.9 g/cm³, a capacity of 4.0 cm³ and 50 % give 0.9 * 4.0 * 0.5 =
  // 1.8 g. Grains are the same product times kGrainsPerGram.
  const double grams = bulk_density * capacity_cm3 * fill_percent / 100.0;
  const double grains = fill_percent * kGrainsPerGram * bulk_density * capacity_cm3 / 100.0;
  if (!std::isfinite(grams) || !std::isfinite(grains) || !(bulk_density > 0.0) || !(capacity_cm3 > 0.0)) {
    return std::nullopt;
  }
  // A ratio that gives no charge the charge boxes take leaves them empty.
  if (!charge_taken(grains)) return ChargeTexts{};
  return ChargeTexts{format_kind(grams, NumberKind::mass_grams), format_kind(grains, NumberKind::mass_grains)};
}

TemperatureQuestion temperature_question(int temperature_c, bool imperial_units) {
  TemperatureQuestion q;
  q.fahrenheit = imperial_units;
  if (imperial_units) {
    q.lower = -40;
    q.upper = 122;
    // Example: 21 °C gives 21 * 1.8 + 32 = 69.8, which rounds to 70 °F. The limits of -40 and 122
    // °F match -40 and 50 °C.
    q.current = static_cast<int>(round_half_even(temperature_c * 1.8 + 32.0));
    q.unit_text = " \xC2\xB0" "F";
  } else {
    q.lower = -40;
    q.upper = 50;
    q.current = temperature_c;
    q.unit_text = " \xC2\xB0" "C";
  }
  q.default_answer = plain_number_text(q.current);
  return q;
}

std::string temperature_prompt(const TemperatureQuestion& q, std::string_view lead_text,
                               std::string_view range_to_text) {
  std::string text(lead_text);
  text += signed_whole(q.lower) + q.unit_text;
  text += range_to_text;
  text += signed_whole(q.upper) + q.unit_text;
  return text;
}

TemperatureAnswer read_temperature_answer(std::string_view answer, const TemperatureQuestion& q) {
  TemperatureAnswer out;
  std::string text(trim_view(answer, kWhiteSpace));
  if (text.empty()) return out;
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  out.shown = text;
  out.kind = TemperatureAnswerKind::ask_again;
  if (!is_plain_number(text)) return out;
  const double value = std::strtod(text.c_str(), nullptr);
  // The test is written negated so that a NaN also counts as out of range and is asked again.
  if (!(value >= q.lower && value <= q.upper)) return out;
  out.kind = TemperatureAnswerKind::accepted;
  out.temperature_c = static_cast<int>(round_half_even(q.fahrenheit ? (value - 32.0) / 1.8 : value));
  return out;
}

double burning_coefficient_for_temperature(double ba, int previous_c, int new_c) {
  const int d = new_c - previous_c;
  // Warming multiplies and cooling divides by the same factor, so going from 21 to 31 °C and back
  // restores Ba: Ba * 1.017316 / 1.017316.
  if (d > 0) return ba * (1.0 + kBurningRatePerDegree * d);
  if (d < 0) return ba / (1.0 + kBurningRatePerDegree * -d);
  return ba;
}

std::string powder_name_with_temperature_note(std::string_view powder_name, std::string_view note_word,
                                              std::string_view answer, std::string_view unit_text) {
  const std::size_t mark = powder_name.find(" ?");
  std::string base = mark == std::string_view::npos ? std::string(powder_name) + " ?"
                                                    : std::string(powder_name.substr(0, mark + 2));
  base += ", ";
  base += note_word;
  base += answer;
  base += unit_text;
  return base;
}

}  // namespace dravenhol
