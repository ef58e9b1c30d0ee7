// Closed-form solutions of the three phases of a shot. Each phase first gets
// its constants, then points are evaluated where the driver asks for them:
// at a relative travel Λ in the first burning phase and after burn-out, at a
// form coordinate ζ in the second burning phase. Failures throw RunError.
#pragma once

#include "engine/current_load.h"
#include "engine/shot_course.h"

namespace dravenhol {

class PhaseModel {
 public:
  PhaseModel(const CurrentLoad& load, float technical_atmosphere_pa, ShotCourse& course);

  // First burning phase. Returns false, computing nothing else, when k' is
  // exactly 1 (the phase's exponents are then undefined).
  bool compute_phase1_constants();
  void compute_phase1_point(int i, double lambda);

  // Second burning phase, from the grain split to burn-out.
  void compute_phase2_constants();
  // Evaluates point i at ζ and returns its Λ.
  double compute_phase2_point(int i, double zeta);

  // Burn-out state from point i at Λ, after a second phase or after the first alone.
  void compute_expansion_constants(int i, double lambda);
  void compute_expansion_constants_phase1(int i, double lambda);
  void compute_expansion_point(int i, double lambda);

  // The travel function of the start-pressure variant, its argument clamped
  // where a0 ψ <= -1 (by reference) and its result capped below 1.
  double burn_travel_function(double& psi) const;
  // hint: a burnt fraction near the answer (the previous point's), or 0.
  double burnt_fraction_at_travel(double travel_m, double hint = 0.0) const;

  // Constants the driver reads.
  double relative_peak_travel = 0.0;   // estimated Λ of the maximum
  double relative_split_travel = 0.0;  // Λz
  double Yb = 0.0;
  double Ym = 0.0;
  double zeta_s = 0.0;
  double zeta_b = 0.0;

 private:
  double pressure_rule(int i) const;
  void apply_95_rule(int i);
  double travel_function_raw(double psi) const;  // no clamp, no cap; throws
  // The same, with its derivative dF/dψ for the root search.
  double travel_function_and_slope(double psi, double& slope) const;
  double burnt_thickness_since_start(double psi) const;
  // Rt of the second phase from its two bases.
  double travel_ratio(double A, double B) const;
  double bisect_burnt_fraction(double target) const;
  void estimate_peak_burnt_fraction(double& psi_m, double& f_m) const;

  ShotCourse& course_;
  // Inputs of the run (symbols of the model).
  double S_, W0_, omega_, Q_, k_, Ba_, a0_, z1_, b_, mf_, psi0_, LM_, pa_;
  bool variant_;

  // Phase-1 constants.
  double kprime_ = 0.0, zb1_ = 0.0, zs1_ = 0.0, G_ = 0.0, e_ = 0.0, V1_ = 0.0;
  double kappa_ = 0.0, c_ = 0.0, r0_ = 0.0, two_c_over_a0_ = 0.0;
  double ln_psi0_ = 0.0, ln_ratio0_ = 0.0, f_search_limit_ = 0.0;
  bool smooth_ = false;
  // Phase-2 constants.
  double K_ = 0.0, A2_ = 0.0, D_ = 0.0, g_ = 0.0, r1_ = 0.0, r2_ = 0.0, c2_ = 0.0, v_s_ = 0.0;
  double root_unsplit_ = 0.0;  // sqrt(1 - z1), the unburnt share's root at the split
  // Burn-out state.
  double E_ = 0.0, C_ = 0.0, Vb_ = 0.0, vb_ = 0.0, pb_ = 0.0;
};

}  // namespace dravenhol
