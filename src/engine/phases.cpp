#include "engine/phases.h"

#include <cmath>

#include "engine/run_error.h"

namespace dravenhol {
namespace {

inline double sq(double x) { return x * x; }

// The result tolerance of the travel function's root, as the model states it.
constexpr double kRootTolerance = 2e-6;
// Above this burnt fraction the bisection gives up: no root in reach.
constexpr double kSearchLimit = 1.4;
// e^x stays a finite normal number for |x| below this.
constexpr double kSafeExponent = 700.0;

}  // namespace

PhaseModel::PhaseModel(const CurrentLoad& load, float technical_atmosphere_pa, ShotCourse& course)
    : course_(course),
      S_(load.run.bore_area_m2),
      W0_(load.run.free_volume_m3),
      omega_(load.run.charge_mass_kg),
      Q_(load.run.powder_heat_j_per_kg),
      k_(load.powder_kappa),
      Ba_(load.powder_burning_coefficient),
      a0_(load.powder_progressivity),
      z1_(load.powder_grain_split_limit),
      b_(load.powder_second_coefficient),
      mf_(load.run.fictitious_mass_kg),
      psi0_(load.run.start_burnt_fraction),
      LM_(load.run.relative_muzzle_travel),
      pa_(static_cast<double>(technical_atmosphere_pa)),
      variant_(load.run.start_pressure_on) {}

double PhaseModel::pressure_rule(int i) const {
  const double psi = course_.burnt_fraction[i];
  const double v = course_.velocity_mps[i];
  return checked_div((omega_ * Q_ * psi - mf_ * v * v / 2.0) * (k_ - 1.0), course_.travel_m[i] * S_ + W0_);
}

void PhaseModel::apply_95_rule(int i) {
  if (course_.burnt_fraction[i] > 0.949 && course_.burnt_95_index == -1) course_.burnt_95_index = i;
}

bool PhaseModel::compute_phase1_constants() {
  kprime_ = k_ - sq(checked_div(Ba_, pa_ * S_)) * (a0_ / 2.0) * mf_ * omega_ * Q_ * (k_ - 1.0);
  if (kprime_ == 1.0) return false;
  zb1_ = a0_ != 0.0 ? 2.0 * (checked_sqrt(a0_ + 1.0) - 1.0) / a0_ : 1.0;
  zs1_ = a0_ != 0.0 ? 2.0 * (checked_sqrt(a0_ * z1_ + 1.0) - 1.0) / a0_ : z1_;
  G_ = checked_div(Ba_ * mf_, pa_ * S_);
  e_ = (kprime_ - 1.0) / 2.0;
  V1_ = checked_div(2.0 * Ba_ * omega_ * Q_ * (k_ - 1.0), pa_ * S_ * (kprime_ - 1.0));

  if (!variant_) {
    Yb = checked_div(zb1_, V1_ * G_);
    const double Yz = checked_div(zs1_, V1_ * G_);
    Ym = checked_div(kprime_ - 1.0, 2.0 * kprime_);
    if (std::fabs(Ym) >= std::fabs(Yb)) Ym = Yb;
    relative_peak_travel = checked_pow(checked_div(1.0, 1.0 - Ym), checked_div(1.0, e_)) - 1.0;
    relative_split_travel =
        Yz >= 1.0 ? LM_ : checked_pow(checked_div(1.0, 1.0 - Yz), checked_div(1.0, e_)) - 1.0;
    return true;
  }

  kappa_ = checked_div(k_ + 1.0, k_ - 1.0);
  c_ = sq(checked_div(1.0, G_)) * checked_div(mf_, 2.0 * omega_ * Q_);
  r0_ = checked_sqrt(a0_ * psi0_ + 1.0);
  if (a0_ != 0.0) two_c_over_a0_ = 2.0 * c_ / a0_;
  // Parts of F that do not change during the run.
  ln_psi0_ = psi0_ > 0.0 ? std::log(psi0_) : 0.0;
  ln_ratio0_ = 0.0;
  if (a0_ != 0.0 && r0_ != 1.0) ln_ratio0_ = std::log(std::fabs((r0_ - 1.0) / (r0_ + 1.0)));
  smooth_ = psi0_ > 0.0 && r0_ != 1.0 && a0_ * 1.5 > -1.0;
  if (smooth_) {
    try {
      f_search_limit_ = travel_function_raw(kSearchLimit);
    } catch (const RunError&) {
      smooth_ = false;
    }
  }
  const double travel_exponent = checked_div(2.0, k_ - 1.0);
  double split = z1_;
  relative_split_travel = checked_div(1.0, checked_pow(1.0 - burn_travel_function(split), travel_exponent)) - 1.0;
  if (relative_split_travel > LM_) relative_split_travel = LM_;
  double whole = 1.0;
  const double lambda_b = checked_div(1.0, checked_pow(1.0 - burn_travel_function(whole), travel_exponent)) - 1.0;
  Yb = 1.0 - checked_div(1.0, checked_pow(lambda_b + 1.0, e_));
  double psi_m = 0.0;
  double f_m = 0.0;
  estimate_peak_burnt_fraction(psi_m, f_m);
  const double x_pk =
      (checked_div(1.0, checked_pow(1.0 - f_m, travel_exponent)) - 1.0) * checked_div(W0_, S_);
  relative_peak_travel = checked_div(S_, W0_) * x_pk;
  Ym = 1.0 - checked_div(1.0, checked_pow(relative_peak_travel + 1.0, e_));
  if (std::fabs(Ym) >= std::fabs(Yb)) Ym = Yb;
  return true;
}

void PhaseModel::compute_phase1_point(int i, double lambda) {
  course_.relative_travel[i] = lambda;
  // Y belongs to the solution without the variant. The variant does not use
  // it, but its power still fails such a run where it would fail: that cannot
  // happen for a finite Λ > -1 and an exponent within ±1, so only then is the
  // power skipped.
  const bool skip_y = variant_ && std::isfinite(lambda) && lambda > -1.0 && std::fabs(e_) <= 1.0;
  const double Y = skip_y ? 0.0 : 1.0 - checked_div(1.0, checked_pow(lambda + 1.0, e_));
  course_.travel_m[i] = checked_div(W0_ * lambda, S_);
  if (!variant_) {
    const double v = std::fabs(Y * V1_);
    const double z = v * G_;
    course_.velocity_mps[i] = finite_or_throw(v);
    course_.burnt_fraction[i] = finite_or_throw((a0_ / 4.0 * z + 1.0) * z);
    apply_95_rule(i);
  } else {
    // The search starts from the burnt fraction extrapolated along the last
    // two points: the root lies close to it.
    double hint = 0.0;
    if (i >= 2) {
      const double dx = course_.travel_m[i - 1] - course_.travel_m[i - 2];
      hint = course_.burnt_fraction[i - 1];
      if (dx > 0.0) {
        hint += (course_.burnt_fraction[i - 1] - course_.burnt_fraction[i - 2]) *
                (course_.travel_m[i] - course_.travel_m[i - 1]) / dx;
      }
    }
    course_.burnt_fraction[i] = i == 0 ? psi0_ : burnt_fraction_at_travel(course_.travel_m[i], hint);
    apply_95_rule(i);
    const double thickness = burnt_thickness_since_start(course_.burnt_fraction[i]);
    // Only the clamp of the travel function acts on the stored value; its result is not used.
    if (a0_ != 0.0 && a0_ * course_.burnt_fraction[i] <= -1.0) course_.burnt_fraction[i] = -0.999 / a0_;
    course_.velocity_mps[i] = checked_div(thickness, G_);
  }
  course_.pressure_pa[i] = pressure_rule(i);
}

void PhaseModel::compute_phase2_constants() {
  // B is b/2 times the thickness burnt from the start of motion to the grain
  // split. With a start pressure the motion starts at ψ0, not at zero thickness,
  // so the burn curve of this phase counts from there, as its ψ and ζ do.
  const double B = variant_ ? b_ * burnt_thickness_since_start(z1_) / 2.0
                   : a0_ != 0.0 ? (checked_sqrt(a0_ * z1_ + 1.0) - 1.0) * b_ / a0_
                                : z1_ * b_ / 2.0;
  root_unsplit_ = checked_sqrt(1.0 - z1_);
  K_ = B + root_unsplit_;
  A2_ = 1.0 - K_ * K_;
  D_ = b_ * K_;
  g_ = checked_div(-D_, A2_);
  const double P = b_ * b_ * sq(checked_div(Ba_, pa_ * S_)) * mf_ * omega_ * Q_ * (k_ - 1.0) * 0.25 + (k_ - 1.0) / 2.0;
  const double R = -(sq(checked_div(pa_ * S_, Ba_)) * sq(checked_div(1.0, D_))) *
                   checked_div(A2_, (k_ - 1.0) * mf_ * omega_ * Q_);
  const double root = checked_sqrt(1.0 - 4.0 * P * R);
  r1_ = checked_div(root + 1.0, 2.0 * P * R);
  r2_ = checked_div(1.0 - root, 2.0 * P * R);
  c2_ = checked_div(1.0, P * (r1_ - r2_));
  if (variant_) {
    zeta_s = burnt_thickness_since_start(z1_) * g_;
    v_s_ = checked_div(zeta_s, g_ * G_);
    zeta_b = zeta_s + checked_div(2.0 * g_ * root_unsplit_, b_);
  } else {
    zeta_s = g_ * zs1_;
    zeta_b = checked_div(2.0 * g_ * K_, b_);
  }
}

double PhaseModel::compute_phase2_point(int i, double zeta) {
  // One form for every b: the inverted form the low-b case was once given
  // yields the reciprocal travel.
  const double A = checked_div(zeta - r2_, zeta_s - r2_);
  const double B = checked_div(zeta_s - r1_, zeta - r1_);
  const double Rt = travel_ratio(A, B);
  const double lambda = finite_or_throw(Rt * (relative_split_travel + 1.0) - 1.0);
  course_.form_coordinate[i] = zeta;
  course_.travel_m[i] = checked_div(W0_ * lambda, S_);
  const double v = checked_div(zeta, G_ * g_);
  course_.velocity_mps[i] = v;
  if (variant_) {
    course_.burnt_fraction[i] = finite_or_throw(1.0 - sq(root_unsplit_ - (v - v_s_) * (b_ / 2.0) * G_));
  } else {
    course_.burnt_fraction[i] =
        finite_or_throw(checked_div(D_ * zeta, g_) + A2_ - sq(checked_div(v * Ba_ * mf_ * b_, 2.0 * pa_ * S_)));
  }
  apply_95_rule(i);
  course_.pressure_pa[i] = pressure_rule(i);
  return lambda;
}

double PhaseModel::travel_ratio(double A, double B) const {
  // A^(c2 r2) x B^(c2 r1) as one exponential of two logarithms: two powers
  // cost more than that, and the result differs only in its last bits. Where
  // a power could fail (a base not above 0) or either factor could leave the
  // normal range, the powers themselves decide, so a failing run fails alike.
  if (A > 0.0 && B > 0.0) {
    const double la = c2_ * r2_ * std::log(A);
    const double lb = c2_ * r1_ * std::log(B);
    if (std::fabs(la) < kSafeExponent && std::fabs(lb) < kSafeExponent) return std::exp(la + lb);
  }
  return checked_pow(A, c2_ * r2_) * checked_pow(B, c2_ * r1_);
}

void PhaseModel::compute_expansion_constants(int i, double lambda) {
  E_ = checked_div(sq(checked_div(pa_ * zeta_b * S_, Ba_ * g_)), 2.0 * mf_ * omega_ * Q_);
  C_ = checked_pow(lambda + 1.0, k_ - 1.0) * (1.0 - E_);
  Vb_ = course_.travel_m[i] * S_ + W0_;
  vb_ = course_.velocity_mps[i];
  pb_ = course_.pressure_pa[i];
}

void PhaseModel::compute_expansion_constants_phase1(int i, double lambda) {
  const double Y = 1.0 - checked_div(1.0, checked_pow(lambda + 1.0, e_));
  E_ = checked_div(k_ - 1.0, kprime_ - 1.0) * Y * zb1_;
  C_ = checked_pow(lambda + 1.0, k_ - 1.0) * (1.0 - E_);
  Vb_ = course_.travel_m[i] * S_ + W0_;
  vb_ = course_.velocity_mps[i];
  pb_ = course_.pressure_pa[i];
}

void PhaseModel::compute_expansion_point(int i, double lambda) {
  course_.travel_m[i] = checked_div(W0_ * lambda, S_);
  course_.burnt_fraction[i] = 1.0;
  if (variant_) {
    const double V = course_.travel_m[i] * S_ + W0_;
    const double ratio = checked_div(Vb_, V);
    course_.pressure_pa[i] = checked_pow(ratio, k_) * pb_;
    course_.velocity_mps[i] = checked_sqrt(
        checked_div((vb_ * vb_ * mf_ * 0.5 + (1.0 - checked_pow(ratio, k_ - 1.0)) * pb_ * Vb_ / (k_ - 1.0)) * 2.0, mf_));
  } else {
    course_.velocity_mps[i] = checked_sqrt(std::fabs(
        (1.0 - checked_div(C_, checked_pow(lambda + 1.0, k_ - 1.0))) * checked_div(2.0 * omega_ * Q_, mf_)));
    course_.pressure_pa[i] = pressure_rule(i);
  }
}

double PhaseModel::travel_function_raw(double psi) const {
  double slope = 0.0;
  return travel_function_and_slope(psi, slope);
}

double PhaseModel::travel_function_and_slope(double psi, double& slope) const {
  if (!(psi0_ > 0.0)) throw RunError{kInvalidArgument};
  if (a0_ == 0.0) {
    const double f = finite_or_throw(c_ * (psi - psi0_ - psi0_ * (checked_log(psi) - ln_psi0_)));
    slope = c_ * (1.0 - psi0_ / psi);
    return f;
  }
  if (r0_ == 1.0) throw RunError{kInvalidArgument};
  const double r = checked_sqrt(a0_ * psi + 1.0);
  const double ln_ratio = checked_log(std::fabs(checked_div(r - 1.0, r + 1.0)));
  const double f = finite_or_throw(two_c_over_a0_ * ((checked_log(psi) - ln_psi0_) - (ln_ratio - ln_ratio0_) * r0_));
  slope = two_c_over_a0_ * (r - r0_) / (psi * r);
  return f;
}

double PhaseModel::burn_travel_function(double& psi) const {
  if (a0_ != 0.0 && a0_ * psi <= -1.0) psi = -0.999 / a0_;
  double result = 0.0;  // what a failing evaluation leaves
  try {
    result = travel_function_raw(psi);
  } catch (const RunError&) {
    result = 0.0;
  }
  if (result >= 1.0) result = 0.999999;
  return result;
}

double PhaseModel::burnt_thickness_since_start(double psi) const {
  if (a0_ == 0.0) return psi - psi0_;
  return (checked_sqrt(a0_ * psi + 1.0) - r0_) * 2.0 / a0_;
}

// The model's own search: bisection between ψ0 and 1.5 down to the tolerance.
double PhaseModel::bisect_burnt_fraction(double target) const {
  double lower = psi0_;
  double upper = 1.5;
  double psi = (psi0_ + 1.5) / 2.0;
  double f = burn_travel_function(psi);
  for (int halvings = 0; halvings < 1000; ++halvings) {
    if (std::fabs(f - target) < kRootTolerance || psi > 1.4) break;
    if (f - target > 0.0) {
      upper = psi;
      psi = (psi + lower) / 2.0;
    } else {
      lower = psi;
      psi = (psi + upper) / 2.0;
    }
    f = burn_travel_function(psi);
  }
  return psi;
}

double PhaseModel::burnt_fraction_at_travel(double travel_m, double hint) const {
  const double target =
      1.0 - checked_pow(checked_div(W0_, travel_m * S_ + W0_), (k_ - 1.0) / 2.0);
  // F rises monotonically from 0 at ψ0. Where neither its clamp nor its cap can
  // act below the search limit, a safeguarded Newton search finds the same root
  // as the bisection, well inside its tolerance, in a few evaluations.
  if (!smooth_ || !(f_search_limit_ < 1.0) || !(f_search_limit_ - target > kRootTolerance)) {
    return bisect_burnt_fraction(target);
  }
  double lower = psi0_;
  double upper = kSearchLimit;
  double psi = hint > lower && hint < upper ? hint : 0.5 * (lower + upper);
  for (int iteration = 0; iteration < 200; ++iteration) {
    double f = 0.0;
    double slope = 0.0;
    try {
      f = travel_function_and_slope(psi, slope) - target;
    } catch (const RunError&) {
      return bisect_burnt_fraction(target);
    }
    if (f > 0.0) {
      upper = psi;
    } else {
      lower = psi;
    }
    if (std::fabs(f) < kRootTolerance) {
      // Inside the tolerance; one more Newton step, which needs no logarithm,
      // takes the root far closer.
      const double polished = slope > 0.0 ? psi - f / slope : psi;
      if (polished > lower && polished < upper) psi = polished;
      break;
    }
    double next = slope > 0.0 ? psi - f / slope : lower - 1.0;
    if (!(next > lower && next < upper)) next = 0.5 * (lower + upper);
    if (std::fabs(next - psi) < 1e-15) break;
    psi = next;
  }
  return psi;
}

void PhaseModel::estimate_peak_burnt_fraction(double& psi_m, double& f_m) const {
  double lower = 0.0;
  double upper = 1.1;
  double psi = 0.55;
  int count = 0;
  double f = 0.0;
  for (;;) {
    double m = 0.0;
    if (a0_ != 0.0) {
      const double r = checked_sqrt(a0_ * psi + 1.0);
      m = 1.0 - two_c_over_a0_ * kappa_ * checked_div(r - r0_, r);
    } else {
      m = 1.0 - (psi - psi0_) * kappa_ * c_;
    }
    f = travel_function_raw(psi);
    if (std::fabs(f - m) < kRootTolerance || psi >= 1.0 || count > 1000) break;
    ++count;
    if (f - m > 0.0) {
      upper = psi;
      psi = (lower + psi) / 2.0;
    } else {
      lower = psi;
      psi = (upper + psi) / 2.0;
    }
    if (psi > 1.0) psi = 1.0;
  }
  psi_m = psi;
  f_m = f;
}

}  // namespace dravenhol
