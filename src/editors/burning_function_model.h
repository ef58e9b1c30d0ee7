// The burning function of the current powder without its window: the
// two-part rate Ba x f(z) over the burnt fraction z, its 41 points, the checks
// a recomputation makes, the two-point fit every fit and drag ends in, the
// drags of the plot and what the charge window is handed.
//
//   z <  z1:  Ba x sqrt(1 + a0 x z)
//   z >= z1:  Ba x b x sqrt(1 - z),  b = sqrt(1 + a0 x z1) / sqrt(1 - z1)
//
// Ba is in 1/(bar s), as the powder records hold it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dravenhol {

class LanguageTexts;
struct CurrentLoad;

inline constexpr int kBurningCurvePoints = 41;  // z = 0, 0.025, ..., 1
inline constexpr double kBurningCurveStep = 0.025;

struct BurningCoefficients {
  double z1 = 0.5;
  double a0 = 0.0;
  double ba = 0.0;
  double b = 0.0;
};

// The limits of the coefficient boxes: those of the charge window's boxes and
// of the checks before a run, so that a curve the editor accepts is a powder
// the calculation takes.
struct CoefficientRange {
  double min = 0.0;
  double max = 0.0;
};
inline constexpr CoefficientRange kBurningBaRange{0.001, 1000.0};
inline constexpr CoefficientRange kBurningA0Range{-0.99, 10000.0};
inline constexpr CoefficientRange kBurningZ1Range{0.01, 1.0};

// The refusals of a recomputation: burning texts (section fastmsg, ffrmpow n).
inline constexpr int kRefuseBaNotPositive = 0;
inline constexpr int kRefuseA0TimesZ1 = 1;      // 1 + a0 x z1 must stay above 0
inline constexpr int kRefuseZ1OutsideUnit = 2;
inline constexpr int kRefuseOutOfRange = 3;
inline constexpr int kRefuseFit = 14;

struct BurningCurve {
  // As computed: a b of exactly 1 stands for a0 = -1 and is replaced by
  // a0 = -0.99999 and b = 1.0001.
  BurningCoefficients coefficients;
  std::array<double, kBurningCurvePoints> values{};
  double rate_at_z1 = 0.0;     // the second part at z1 (0 for z1 = 1)
  double rate_axis_max = 0.0;  // 1.3 x the largest point, 0 when none is positive
};

// The 41 points. Every point is computed from these coefficients; a point
// whose square root would be of a negative number is 0 (the checks before
// keep that from happening for an accepted curve).
BurningCurve compute_burning_curve(BurningCoefficients coefficients);

// b from z1 and a0 as the a0 and z1 boxes derive it when left: 0 for z1 >= 1;
// an a0 of -1 or less becomes -0.99 with b = 1.001.
struct DerivedFactorB {
  double a0 = 0.0;
  double b = 0.0;
  bool a0_changed = false;
};
DerivedFactorB derive_factor_b(double z1, double a0);

// The two points the fits and the drags start from: after every computed
// curve the start (0, Ba) and the point at z1.
struct SupportPoints {
  double x1 = 0.0, y1 = 0.0;
  double x2 = 0.0, y2 = 0.0;
};

// The editor's model as long as its window lives.
struct BurningModel {
  BurningCoefficients coefficients;
  std::array<double, kBurningCurvePoints> curve_values{};
  double rate_at_z1 = 0.0;
  double rate_axis_max = 0.0;
  // A valid curve is shown; mouse editing waits for one.
  bool curve_ready = false;
  SupportPoints support;
  double rate_at_08 = 0.0;
  bool averages_fit_done = false;
};

// Takes a computed curve into the model (store_model): coefficients, points,
// the rate axis and the support points.
void store_curve(BurningModel& model, const BurningCurve& curve);

// The coefficient boxes' texts: z1 "0.000", the others "0.0000".
struct CoefficientTexts {
  std::string z1, a0, ba, b;
};
CoefficientTexts coefficient_texts(const BurningCoefficients& c);

// Whether the boxes hold a curve that may be computed and handed to the load:
// Ba above 0, 1 + a0 x z1 above 0, z1 within 0..1, then every box within its
// own range and b a number not below 0. The refusal's burning text, or none.
std::optional<int> check_coefficient_texts(const CoefficientTexts& shown);

// The same for coefficients as the boxes would show them.
std::optional<int> check_coefficients(const BurningCoefficients& c);

// Validates the boxes and computes the curve from them into the model
// (curve_ready is cleared first and set only on success). The refusal's
// burning text, or none.
std::optional<int> recompute_burning_model(BurningModel& model, const CoefficientTexts& shown);

// The first part through (x1, y1) and (x2, y2) with the limit z1: the
// coefficients, or none when the points cannot be fitted.
std::optional<BurningCoefficients> two_point_fit(double x1, double x2, double z1, double y1, double y2);

// The fit computed into the model; false (model unchanged) when refused or
// when its curve could not go to the load (check_coefficients).
bool fit_two_points(BurningModel& model, double x1, double x2, double z1, double y1, double y2);

// The drags of the plot. drag_rate: a drag that began in the first part
// (before 0.9 x z1) moves the start to the rate and the point at z1 by as
// much; else the point at z1 follows the rate. drag_limit_z1: the limit moves
// to z (kept within 0.01 .. 0.999999), Ba and a0 stay. Each keeps the model
// as it was (false) when the fit is refused or its curve could not be handed
// to the load.
bool drag_rate(BurningModel& model, double rate, double drag_start_z);
bool drag_limit_z1(BurningModel& model, double z);

// The charge window's boxes as the hand-over writes them, in order: the
// powder name marked " ?" once (left alone when it holds "?"), z1, b, Ba and
// a0 from the model, heat, cp/cv and solid density as the editor's boxes show
// them. The bulk density goes to the load directly. Only a value that differs
// from the load's as its box shows it is handed over, and the name is marked
// only beside such a value: a powder shown and left as it was keeps its name
// and its unrounded values. None while the model's coefficients would be
// refused by the checks (check_coefficients) or a thermochemical box lies
// outside its limits (check_thermochemical_texts): nothing out of range
// reaches the load.
struct HandOver {
  std::vector<std::pair<std::string, std::string>> boxes;  // control name, text
  std::optional<double> bulk_density;
};
struct ThermochemicalTexts {
  std::string heat, kappa, density, bulk_density;
};
// Every thermochemical box within its own limits, or the refusal's burning text.
std::optional<int> check_thermochemical_texts(const ThermochemicalTexts& shown);
std::optional<HandOver> hand_over(const BurningModel& model, const CurrentLoad& load,
                                  const ThermochemicalTexts& values);

// Burning text n; empty when the language file has none.
const std::string& burning_text(const LanguageTexts& texts, int n);

}  // namespace dravenhol
