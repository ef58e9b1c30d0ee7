/*
 * Holds the burning-function editor's model: the coefficients, the curve sampled on a fixed z
 * grid, its two support points and the plot's rate axis. Typed coefficients go through
 * check_coefficient_texts, compute_burning_curve and store_curve. Fits and drags build
 * coefficients with two_point_fit and keep them only when take_fit's check_coefficients accepts
 * them, so the model never takes a curve the load would refuse. Checks run on the formatted texts,
 * so each value is judged as its box would show it. hand_over lists the boxes whose shown values
 * differ from the load and marks the powder name when any do.
 */
#include "editors/burning_function_model.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/language.h"
#include "base/number_kinds.h"
#include "base/numeric_entry.h"
#include "editors/burning_function_fits.h"
#include "editors/thermochemical_values.h"
#include "engine/current_load.h"

namespace dravenhol {

namespace {

// EntryLimits holds floats, so the range is narrowed to float here.
EntryLimits limits_of(CoefficientRange r) { return {static_cast<float>(r.min), static_cast<float>(r.max)}; }

// Ba as the actual-value column shows it at z = 0: the drags refit from the
// shown start, so that a drag of z1 keeps Ba to its four decimals.
double shown_start(const BurningModel& m) { return shown_value(m.curve_values[0], "0.0000"); }

// A fitted curve replaces the model only when it could go to the load.
bool take_fit(BurningModel& m, const std::optional<BurningCoefficients>& fit) {
  // A refusal is a text number, so any value in the optional means the fit is refused.
  if (!fit || check_coefficients(*fit)) return false;
  store_curve(m, compute_burning_curve(*fit));
  return true;
}

}  // namespace

BurningCurve compute_burning_curve(BurningCoefficients c) {
  BurningCurve curve;
  if (c.b == 1.0) {
    // b = 1 is the record's way of writing a0 = -1, which the first part
    // cannot take: just above it.
    c.a0 = -0.99999;
    c.b = 1.0001;
  }
  curve.coefficients = c;
  double rate = c.ba;
  double coefficient = c.a0;
  double largest = 0.0;
  for (int i = 0; i < kBurningCurvePoints; ++i) {
    const double z = kBurningCurveStep * i;
    // From the first z at or past z1 the second part b Ba sqrt(1 - z) applies. Example with Ba 1,
    // a0 0, z1 0.5 and b = sqrt 2: at z = 0.5 both parts give 1.0.
    if (z >= c.z1) {
      coefficient = -1.0;
      rate = c.b * c.ba;
      // This is set again at each point from z1 on, always to the same value; when z1 lies past
      // the grid, it keeps its default.
      curve.rate_at_z1 = c.z1 <= 1.0 ? rate * std::sqrt(1.0 - c.z1) : 0.0;
    }
    const double inside = 1.0 + coefficient * z;
    // Each point is its own: never a value of an earlier curve.
    const double value = inside >= 0.0 ? rate * std::sqrt(inside) : 0.0;
    curve.values[static_cast<std::size_t>(i)] = std::isfinite(value) ? value : 0.0;
    largest = std::max(largest, curve.values[static_cast<std::size_t>(i)]);
  }
  // The axis leaves 30 % above the highest point; a curve of zeros gives 0.
  curve.rate_axis_max = 1.3 * largest;
  return curve;
}

DerivedFactorB derive_factor_b(double z1, double a0) {
  // Example z1 0.5, a0 6: b = 2 / sqrt(0.5), about 2.83. At z1 of 1 or more there is no second
  // part, and b is 0.
  if (z1 >= 1.0) return {a0, 0.0, false};
  // An a0 at or below -1 is replaced by -0.99 with b 1.001, and the third field is set.
  if (a0 <= -1.0) return {-0.99, 1.001, true};
  const double inside = 1.0 + a0 * z1;
  if (!(inside >= 0.0) || !(z1 < 1.0)) return {a0, 0.0, false};
  return {a0, std::sqrt(inside) / std::sqrt(1.0 - z1), false};
}

void store_curve(BurningModel& m, const BurningCurve& curve) {
  m.coefficients = curve.coefficients;
  m.curve_values = curve.values;
  m.rate_at_z1 = curve.rate_at_z1;
  m.rate_axis_max = curve.rate_axis_max;
  // The support points (0, Ba) and (z1, rate at z1) are the values the drags read back as y1, x2
  // and y2.
  m.support = {0.0, curve.coefficients.ba, curve.coefficients.z1, curve.rate_at_z1};
}

CoefficientTexts coefficient_texts(const BurningCoefficients& c) {
  return {format_kind(c.z1, NumberKind::fraction), format_kind(c.a0, NumberKind::powder_coefficient),
          format_kind(c.ba, NumberKind::powder_coefficient), format_kind(c.b, NumberKind::powder_coefficient)};
}

std::optional<int> check_coefficient_texts(const CoefficientTexts& shown) {
  const double ba = read_leading_number(shown.ba);
  const double a0 = read_leading_number(shown.a0);
  const double z1 = read_leading_number(shown.z1);
  const double b = read_leading_number(shown.b);
  // The refusals are tried in this order, and only the first one found is returned.
  if (!(ba > 0.0)) return kRefuseBaNotPositive;
  // Below this the first part has no real value before z1.
  if (!(1.0 + a0 * z1 > 0.0)) return kRefuseA0TimesZ1;
  if (!(z1 >= 0.0 && z1 <= 1.0)) return kRefuseZ1OutsideUnit;
  // Every box against its own limits, not only the one changed last.
  if (!entry_in_range(shown.ba, limits_of(kBurningBaRange)) || !entry_in_range(shown.a0, limits_of(kBurningA0Range)) ||
      !entry_in_range(shown.z1, limits_of(kBurningZ1Range)) || !(b >= 0.0) || !std::isfinite(b)) {
    return kRefuseOutOfRange;
  }
  return std::nullopt;
}

std::optional<int> check_coefficients(const BurningCoefficients& c) {
  // Non-finite values are refused before any text is made; everything else is judged through the
  // texts, against the same limits as the boxes.
  for (double v : {c.z1, c.a0, c.ba, c.b})
    if (!std::isfinite(v)) return kRefuseOutOfRange;
  return check_coefficient_texts(coefficient_texts(c));
}

std::optional<int> recompute_burning_model(BurningModel& m, const CoefficientTexts& shown) {
  // Cleared first: a refusal leaves the old curve in the model, but not ready to hand over.
  m.curve_ready = false;
  if (const auto refusal = check_coefficient_texts(shown)) return refusal;
  // The values are read back from the texts, so the curve uses the rounded values the boxes show.
  const BurningCoefficients typed{read_leading_number(shown.z1), read_leading_number(shown.a0),
                                  read_leading_number(shown.ba), read_leading_number(shown.b)};
  const BurningCurve curve = compute_burning_curve(typed);
  // A b of exactly 1 stands for an a0 of -1, below the box's limit: the load
  // would refuse such a powder, so the editor does not take it either.
  if (const auto refusal = check_coefficients(curve.coefficients)) return refusal;
  store_curve(m, curve);
  m.curve_ready = true;
  return std::nullopt;
}

std::optional<BurningCoefficients> two_point_fit(double x1, double x2, double z1, double y1, double y2) {
  const auto fit = fit_two_points(x1, x2, z1, y1, y2);
  if (!fit) return std::nullopt;
  // z1 comes from the caller, not from the fit.
  return BurningCoefficients{z1, fit->a0, fit->ba, fit->b};
}

bool fit_two_points(BurningModel& m, double x1, double x2, double z1, double y1, double y2) {
  return take_fit(m, two_point_fit(x1, x2, z1, y1, y2));
}

bool drag_rate(BurningModel& m, double rate, double drag_start_z) {
  // A rate at or below 0 becomes 0.001, so the fit always gets a positive rate.
  if (!(rate > 0.0)) rate = 0.001;
  const double z1 = m.coefficients.z1;
  // The first part moves only when the drag starts well before z1, below 90 % of it.
  if (0.9 * z1 > drag_start_z) {
    // The first part moves as a whole.
    return take_fit(m, two_point_fit(0.0, z1, z1, rate, rate - m.support.y1 + m.rate_at_z1));
  }
  // Near or past z1, the start stays as shown and the end at z1 takes the dragged rate.
  return take_fit(m, two_point_fit(0.0, z1, z1, shown_start(m), rate));
}

bool drag_limit_z1(BurningModel& m, double z) {
  // z is kept between 0.01 and 0.999999, so that 1 - z stays above 0.
  if (z >= 1.0) z = 0.999999;
  if (z <= 0.01) z = 0.01;
  // The old end point (x2, y2) and the shown start keep the first part's shape, while only the
  // limit moves.
  return take_fit(m, two_point_fit(0.0, m.support.x2, z, shown_start(m), m.support.y2));
}

std::optional<int> check_thermochemical_texts(const ThermochemicalTexts& v) {
  const std::pair<ThermochemicalBox, const std::string*> shown[] = {
      {ThermochemicalBox::cp_cv, &v.kappa},
      {ThermochemicalBox::heat_of_explosion, &v.heat},
      {ThermochemicalBox::solid_density, &v.density},
      {ThermochemicalBox::bulk_density, &v.bulk_density}};
  for (const auto& [box, text] : shown) {
    const ThermochemicalBoxSpec& spec = thermochemical_box(box);
    // Each of the four boxes is checked against its own spec, and the first one out of range
    // refuses.
    if (!entry_in_range(*text, {spec.min, spec.max})) return kRefuseOutOfRange;
  }
  return std::nullopt;
}

std::optional<HandOver> hand_over(const BurningModel& m, const CurrentLoad& load, const ThermochemicalTexts& v) {
  // Nothing is handed over while any coefficient or box would be refused.
  if (check_coefficients(m.coefficients) || check_thermochemical_texts(v)) return std::nullopt;
  // A value differs from the load's only beyond the rounding of its box.
  const auto differs = [](const std::string& text, double loaded, NumberKind kind) {
    return read_leading_number(text) != shown_value(loaded, number_mask(kind));
  };
  const BurningCoefficients& c = m.coefficients;
  const struct {
    const char* box;
    std::string text;
    double loaded;
    NumberKind kind;
  } values[] = {
      {"Limz1", format_kind(c.z1, NumberKind::fraction), load.powder_grain_split_limit, NumberKind::fraction},
      {"Ba1", format_kind(c.b, NumberKind::powder_coefficient), load.powder_second_coefficient,
       NumberKind::powder_coefficient},
      {"Ba0", format_kind(c.ba, NumberKind::powder_coefficient), load.powder_burning_coefficient,
       NumberKind::powder_coefficient},
      {"PDko", format_kind(c.a0, NumberKind::powder_coefficient), load.powder_progressivity,
       NumberKind::powder_coefficient},
      {"Exw", v.heat, load.powder_heat_kj_per_kg, NumberKind::heat},
      {"Kap", v.kappa, load.powder_kappa, NumberKind::powder_coefficient},
      {"Pdens", v.density, load.powder_density, NumberKind::density},
  };
  HandOver h;
  for (const auto& value : values) {
    // Only the changed boxes enter the list, in the order of values.
    if (differs(value.text, value.loaded, value.kind)) h.boxes.emplace_back(value.box, value.text);
  }
  if (differs(v.bulk_density, load.powder_bulk_density, NumberKind::density)) {
    // Bulk density goes over as a number, not as a box text.
    h.bulk_density = read_leading_number(v.bulk_density);
  }
  const std::string& name = load.powder_name;
  // When anything changed, the powder name gets " ?" unless it already holds a '?'; inserting at
  // the beginning puts it first in the list.
  if ((!h.boxes.empty() || h.bulk_density) && name.find('?') == std::string::npos) {
    h.boxes.emplace(h.boxes.begin(), "PulvDat", name + " ?");
  }
  return h;
}

const std::string& burning_text(const LanguageTexts& texts, int n) {
  static const std::string none;
  // An index outside the texts returns the static empty string, which outlives the call as the
  // returned reference requires.
  if (n < 0 || static_cast<std::size_t>(n) >= texts.form_misc_texts.size()) return none;
  return texts.form_misc_texts[static_cast<std::size_t>(n)];
}

}  // namespace dravenhol
