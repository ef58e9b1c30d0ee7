/*
 * Computes a high-accuracy reference solution of the interior-ballistic model for comparison
 * tests. An adaptive Dormand-Prince 5(4) integrator advances a three-component state under error
 * control and hands each accepted step, as a dense-output polynomial, to a visitor.
 * integrate_shot_from drives it through up to three phases: burning in the burnt thickness z for
 * each form-function piece, then expansion in travel x. Each step is stored as a segment with its
 * travel range, and pressure candidates are collected for the peak. at_travel bisects inside the
 * segment that covers a travel, which also yields the muzzle point.
 */
#include "reference_integrator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace dravenhol::reference {

namespace {

// Dormand-Prince 5(4) tableau, the error weights (fifth minus fourth order
// solution) and the weights of the continuous extension.
constexpr double c2 = 1.0 / 5.0, c3 = 3.0 / 10.0, c4 = 4.0 / 5.0, c5 = 8.0 / 9.0;
constexpr double a21 = 1.0 / 5.0;
constexpr double a31 = 3.0 / 40.0, a32 = 9.0 / 40.0;
constexpr double a41 = 44.0 / 45.0, a42 = -56.0 / 15.0, a43 = 32.0 / 9.0;
constexpr double a51 = 19372.0 / 6561.0, a52 = -25360.0 / 2187.0, a53 = 64448.0 / 6561.0,
                 a54 = -212.0 / 729.0;
constexpr double a61 = 9017.0 / 3168.0, a62 = -355.0 / 33.0, a63 = 46732.0 / 5247.0, a64 = 49.0 / 176.0,
                 a65 = -5103.0 / 18656.0;
constexpr double b1 = 35.0 / 384.0, b3 = 500.0 / 1113.0, b4 = 125.0 / 192.0, b5 = -2187.0 / 6784.0,
                 b6 = 11.0 / 84.0;
constexpr double e1 = 71.0 / 57600.0, e3 = -71.0 / 16695.0, e4 = 71.0 / 1920.0,
                 e5 = -17253.0 / 339200.0, e6 = 22.0 / 525.0, e7 = -1.0 / 40.0;
constexpr double d1 = -12715105075.0 / 11282082432.0, d3 = 87487479700.0 / 32700410799.0,
                 d4 = -10690763975.0 / 1880347072.0, d5 = 701980252875.0 / 199316789632.0,
                 d6 = -1453857185.0 / 822651844.0, d7 = 69997945.0 / 29380423.0;

// Forms y + h·Σ weight·k over the listed stages. Each stage input and the fifth-order solution are
// built this way.
State combine(const State& y, double h, std::initializer_list<std::pair<double, const State*>> terms) {
  State out = y;
  for (const auto& [weight, k] : terms) {
    for (std::size_t i = 0; i < out.size(); ++i) out[i] += h * weight * (*k)[i];
  }
  return out;
}

}  // namespace

// Evaluates the quartic continuous extension at s. At θ = 0 it gives c0 = y. At θ = 1 every nested
// term carrying (1 − θ) vanishes, giving c0 + c1 = y1.
State DenseStep::at(double s) const {
  const double theta = (s - s0) / h;
  const double rest = 1.0 - theta;
  State y{};
  for (std::size_t i = 0; i < y.size(); ++i) {
    const auto& c = coefficients;
    y[i] = c[0][i] + theta * (c[1][i] + rest * (c[2][i] + theta * (c[3][i] + rest * c[4][i])));
  }
  return y;
}

IntegrationResult integrate_dormand_prince(const Derivative& f, double s0, double s1, const State& y0,
                                           double tolerance,
                                           const std::function<bool(const DenseStep&)>& visit) {
  IntegrationResult result;
  result.s = s0;
  result.y = y0;
  // An empty, reversed or NaN interval takes no step and returns the start unchanged.
  if (!(s1 > s0)) return result;

  State largest{};
  for (std::size_t i = 0; i < largest.size(); ++i) largest[i] = std::fabs(y0[i]);
  // The first step is a millionth of the interval; each accepted step may grow it up to fivefold.
  double h = (s1 - s0) * 1e-6;
  double s = s0;
  State y = y0;
  State k1 = f(s, y);
  bool last_rejected = false;

  while (s < s1) {
    bool final_step = false;
    // The last step is cut to end at s1, and s_next is then set to s1 exactly rather than to the
    // rounded s + h.
    if (s + h >= s1) {
      h = s1 - s;
      final_step = true;
    }
    const State k2 = f(s + c2 * h, combine(y, h, {{a21, &k1}}));
    const State k3 = f(s + c3 * h, combine(y, h, {{a31, &k1}, {a32, &k2}}));
    const State k4 = f(s + c4 * h, combine(y, h, {{a41, &k1}, {a42, &k2}, {a43, &k3}}));
    const State k5 = f(s + c5 * h, combine(y, h, {{a51, &k1}, {a52, &k2}, {a53, &k3}, {a54, &k4}}));
    const State k6 =
        f(s + h, combine(y, h, {{a61, &k1}, {a62, &k2}, {a63, &k3}, {a64, &k4}, {a65, &k5}}));
    const State y1 = combine(y, h, {{b1, &k1}, {b3, &k3}, {b4, &k4}, {b5, &k5}, {b6, &k6}});
    const double s_next = final_step ? s1 : s + h;
    const State k7 = f(s_next, y1);

    // Relative error per component; the floor of 1e-9 of the component's
    // largest magnitude keeps a crossing of zero from forcing tiny steps.
    double sum = 0.0;
    for (std::size_t i = 0; i < y.size(); ++i) {
      const double err =
          h * (e1 * k1[i] + e3 * k3[i] + e4 * k4[i] + e5 * k5[i] + e6 * k6[i] + e7 * k7[i]);
      double scale = tolerance * std::max({std::fabs(y[i]), std::fabs(y1[i]), 1e-9 * largest[i]});
      // A zero scale, which happens when a component and its history are all zero, is replaced by
      // a tiny one so that the ratio is not a division by zero.
      if (scale == 0.0) scale = 1e-300;
      sum += (err / scale) * (err / scale);
    }
    // The step is accepted when the RMS of the scaled errors is at most 1. For example, three
    // components each at half their scale give a norm of 0.5.
    const double norm = std::sqrt(sum / static_cast<double>(y.size()));
    // A NaN or infinite error means f left its valid range. This is raised instead of shrinking
    // the step without end.
    if (!std::isfinite(norm)) throw std::runtime_error("reference integration left the model's range");

    if (norm <= 1.0) {
      DenseStep step;
      step.s0 = s;
      step.h = s_next - s;
      // The coefficients make at() match y and y1 at the ends and h·k1 and h·k7 as end slopes (c1
      // + c2 = h·k1 and c1 − c2 − c3 = h·k7). The c4 term adds the fourth-order correction.
      for (std::size_t i = 0; i < y.size(); ++i) {
        const double diff = y1[i] - y[i];
        const double spline = h * k1[i] - diff;
        step.coefficients[0][i] = y[i];
        step.coefficients[1][i] = diff;
        step.coefficients[2][i] = spline;
        step.coefficients[3][i] = diff - h * k7[i] - spline;
        step.coefficients[4][i] =
            h * (d1 * k1[i] + d3 * k3[i] + d4 * k4[i] + d5 * k5[i] + d6 * k6[i] + d7 * k7[i]);
      }
      s = s_next;
      y = y1;
      // The stage at the accepted end point becomes the next step's first stage, saving one
      // evaluation per step.
      k1 = k7;
      // largest only grows, so the relative-error floor follows the biggest magnitude each
      // component has reached.
      for (std::size_t i = 0; i < y.size(); ++i) largest[i] = std::max(largest[i], std::fabs(y[i]));
      ++result.accepted_steps;
      result.s = s;
      result.y = y;
      // The visitor may stop the integration; result already holds the accepted end point.
      if (!visit(step)) break;
      // The step factor is 0.9·norm^(−1/5), clamped to between 0.2 and 5. For example, norm 0.1
      // gives about 1.43, and a zero error gives 5. After a rejection the step may shrink but not
      // grow.
      const double grow = norm > 0.0 ? 0.9 * std::pow(norm, -0.2) : 5.0;
      h *= last_rejected ? std::min(1.0, grow) : std::clamp(grow, 0.2, 5.0);
      last_rejected = false;
    } else {
      ++result.rejected_steps;
      h *= std::max(0.2, 0.9 * std::pow(norm, -0.2));
      last_rejected = true;
      // The step is too small once it drops below about 1e-15 relative to s, where adding it to s
      // barely moves s.
      if (h < 1e-15 * std::max(1.0, std::fabs(s))) {
        throw std::runtime_error("reference integration step became too small");
      }
    }
  }
  return result;
}

namespace {

// Thickness at which the first form function ψ = z (1 + a0 z / 4) reaches ψ,
// written so that it stays exact for a0 = 0.
double first_phase_thickness(double a0, double psi) {
  // Solves z(1 + a0 z/4) = ψ with the root rationalised. For example, a0 = 0.8 and ψ = 1 give
  // 2/(√1.8 + 1) ≈ 0.854, and 0.854 × 1.171 ≈ 1.
  return 2.0 * psi / (std::sqrt(a0 * psi + 1.0) + 1.0);
}

struct Shape {
  double a0;
  double z1;
  double b;
  double split_thickness;    // z where ψ = z1 (or where ψ = 1 when z1 = 1)
  double burnout_thickness;  // z where ψ = 1

  // In the first phase ψ is a quadratic. In the second phase ψ = 1 − u², where u falls linearly
  // from √(1 − z1) at the split (ψ = z1) to 0 at burn-out (ψ = 1). In expansion ψ stays 1.
  double psi(ModelPhase phase, double z) const {
    switch (phase) {
      case ModelPhase::FirstBurning:
        return z * (1.0 + a0 * z / 4.0);
      case ModelPhase::SecondBurning: {
        const double u = std::sqrt(1.0 - z1) - 0.5 * b * (z - split_thickness);
        return 1.0 - u * u;
      }
      case ModelPhase::Expansion:
        break;
    }
    return 1.0;
  }
  // The slope of psi in the same phase, used as the gas-release rate in burning_derivative.
  double dpsi_dz(ModelPhase phase, double z) const {
    switch (phase) {
      case ModelPhase::FirstBurning:
        return 1.0 + a0 * z / 2.0;
      case ModelPhase::SecondBurning:
        return b * (std::sqrt(1.0 - z1) - 0.5 * b * (z - split_thickness));
      case ModelPhase::Expansion:
        break;
    }
    return 0.0;
  }
};

Shape shape_of(const BallisticModel& m) {
  // Aggregate initialisation in field order: a0, z1, b, then both thicknesses, which are filled
  // below.
  Shape shape{m.progressivity, m.grain_split_limit, m.second_coefficient, 0.0, 0.0};
  // With z1 < 1 the grain splits, and burn-out lies where u reaches 0, that is 2√(1 − z1)/b past
  // the split. Otherwise the first form function runs all the way to ψ = 1.
  if (m.grain_split_limit < 1.0) {
    shape.split_thickness = first_phase_thickness(m.progressivity, m.grain_split_limit);
    shape.burnout_thickness =
        shape.split_thickness + 2.0 * std::sqrt(1.0 - m.grain_split_limit) / m.second_coefficient;
  } else {
    shape.split_thickness = first_phase_thickness(m.progressivity, 1.0);
    shape.burnout_thickness = shape.split_thickness;
  }
  return shape;
}

// State (x, v, p). While the powder burns the independent variable is the
// burnt thickness z: dz/dt = Ba p / pa turns the motion m_f dv/dt = S p into
// dv/dz = S pa / (Ba m_f), dx/dt = v into dx/dz = v pa / (Ba p), and the energy
// balance d(p V) = (k - 1)(ω Q dψ - p dV) into an equation for p. After
// burn-out z stands still and the travel x takes its place.
Derivative burning_derivative(const BallisticModel& m, const Shape& shape, ModelPhase phase) {
  // The model is captured by reference, so the returned function must not outlive it;
  // integrate_shot_from passes its shot's own copy.
  return [&m, shape, phase](double z, const State& y) {
    const double volume = m.free_volume_m3 + m.bore_area_m2 * y[0];
    const double pa_over_ba = m.atmosphere_pa / m.burning_coefficient;
    const double dv = m.bore_area_m2 * pa_over_ba / m.moved_mass_kg;
    // V dp = (κ − 1)ωQ dψ − κ p dV, and p dV/dz = S v pa/Ba, so p cancels from the work term.
    const double dp = ((m.kappa - 1.0) * m.charge_mass_kg * m.heat_j_per_kg * shape.dpsi_dz(phase, z) -
                       m.kappa * m.bore_area_m2 * y[1] * pa_over_ba) /
                      volume;
    // At the very start without a start pressure v and p are both 0; dx/dz
    // then is the ratio of their slopes.
    const double dx = y[2] > 0.0 ? y[1] * pa_over_ba / y[2] : (y[1] > 0.0 ? 0.0 : dv / dp * pa_over_ba);
    return State{dx, dv, dp};
  };
}

Derivative expansion_derivative(const BallisticModel& m) {
  return [&m](double x, const State& y) {
    const double volume = m.free_volume_m3 + m.bore_area_m2 * x;
    // Travel is the variable here, giving dv/dx = S p/(m v) and the adiabatic dp/dx = −κ S p/V.
    return State{1.0, m.bore_area_m2 * y[2] / (m.moved_mass_kg * y[1]),
                 -m.kappa * m.bore_area_m2 * y[2] / volume};
  };
}

// The mismatch of p V against (κ − 1)(ωQψ − m v²/2), relative to (κ − 1)ωQ, used as an accuracy
// check on the integration.
double energy_residual(const BallisticModel& m, double psi, const State& y) {
  const double volume = m.free_volume_m3 + m.bore_area_m2 * y[0];
  const double released = m.charge_mass_kg * m.heat_j_per_kg;
  const double gas = (m.kappa - 1.0) * (released * psi - m.moved_mass_kg * y[1] * y[1] / 2.0);
  return std::fabs(y[2] * volume - gas) / ((m.kappa - 1.0) * released);
}

}  // namespace

// The burnt fraction comes from the segment's phase at its own variable s, so in expansion it is
// 1.
ModelPoint ReferenceShot::point_of(const Segment& segment, double s) const {
  const State y = segment.step.at(s);
  const Shape shape = shape_of(model_);
  ModelPoint point;
  point.travel_m = y[0];
  point.velocity_mps = y[1];
  point.pressure_pa = y[2];
  point.burnt_fraction = shape.psi(segment.phase, s);
  return point;
}

ModelPoint ReferenceShot::at_travel(double x) const {
  if (segments_.empty() || x > segments_.back().x1 || x < segments_.front().x0) {
    throw std::out_of_range("travel outside the integrated course");
  }
  // Finds the first segment whose end travel reaches x; this needs the segment ends to rise along
  // the list.
  const auto it = std::lower_bound(segments_.begin(), segments_.end(), x,
                                   [](const Segment& seg, double value) { return seg.x1 < value; });
  const DenseStep& step = it->step;
  double lo = step.s0;
  double hi = step.s0 + step.h;
  // Bisects the segment's variable for the point whose interpolated travel is x, using at most 200
  // halvings or stopping at rounding level.
  for (int i = 0; i < 200 && hi - lo > 1e-16 * std::max(1.0, std::fabs(hi)); ++i) {
    const double mid = 0.5 * (lo + hi);
    if (step.at(mid)[0] < x) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return point_of(*it, 0.5 * (lo + hi));
}

ReferenceShot integrate_shot(const BallisticModel& model, double tolerance) {
  // Without a start pressure the motion starts from nothing; with one, at the
  // burnt fraction whose gas fills the free volume to that pressure.
  ModelPoint start;
  // The energy balance with v = 0 and x = 0, solved for ψ: ψ = pV/(ωQ(κ − 1)).
  if (model.start_pressure_pa > 0.0) {
    start.burnt_fraction = model.start_pressure_pa * model.free_volume_m3 /
                           (model.charge_mass_kg * model.heat_j_per_kg * (model.kappa - 1.0));
  }
  return integrate_shot_from(model, start, tolerance);
}

ReferenceShot integrate_shot_from(const BallisticModel& model, const ModelPoint& start, double tolerance) {
  ReferenceShot shot;
  shot.model_ = model;
  const BallisticModel& m = shot.model_;
  const Shape shape = shape_of(m);
  // Integrates 2 % past the barrel length so that the muzzle lies inside a segment and at_travel
  // can reach it.
  const double stop_travel = 1.02 * m.travel_m;

  const double psi0 = start.burnt_fraction;
  // Written as a negation so that NaN is refused as well.
  if (!(psi0 <= 1.0)) throw std::domain_error("start beyond burn-out");
  double z = 0.0;
  ModelPhase phase = ModelPhase::FirstBurning;
  // Maps the start ψ back to z in the phase that holds it. ψ = 1 starts in expansion; below the
  // split, or with no split, the first form function is inverted; otherwise the second one is.
  if (psi0 == 1.0) {
    phase = ModelPhase::Expansion;
  } else if (psi0 < m.grain_split_limit || m.grain_split_limit >= 1.0) {
    z = first_phase_thickness(m.progressivity, psi0);
  } else {
    phase = ModelPhase::SecondBurning;
    z = shape.split_thickness +
        2.0 / m.second_coefficient * (std::sqrt(1.0 - m.grain_split_limit) - std::sqrt(1.0 - psi0));
  }
  // The start pressure comes from the energy balance, so the state agrees with ψ0.
  State y{start.travel_m, start.velocity_mps,
          (m.kappa - 1.0) *
              (m.charge_mass_kg * m.heat_j_per_kg * psi0 - m.moved_mass_kg * start.velocity_mps * start.velocity_mps / 2.0) /
              (m.free_volume_m3 + m.bore_area_m2 * start.travel_m)};

  struct Candidate {
    double p;
    double x;
  };
  // Peak candidates are the start, each step end inside the barrel, each interior maximum and,
  // last, the muzzle.
  std::vector<Candidate> candidates{{y[2], y[0]}};
  bool stopped = false;

  auto run_phase = [&](ModelPhase this_phase, const Derivative& f, double s0, double s1) {
    const IntegrationResult result = integrate_dormand_prince(
        f, s0, s1, y, tolerance, [&](const DenseStep& step) {
          const double s_end = step.s0 + step.h;
          const State begin = step.at(step.s0);
          const State end = step.at(s_end);
          shot.segments_.push_back({this_phase, step, begin[0], end[0]});
          const double psi_end = this_phase == ModelPhase::Expansion ? 1.0 : shape.psi(this_phase, s_end);
          shot.largest_energy_residual =
              std::max(shot.largest_energy_residual, energy_residual(m, psi_end, end));
          if (end[0] <= m.travel_m) candidates.push_back({end[2], end[0]});
          // A maximum inside the step: dp/ds changes sign from rising to falling.
          const double rise_start = f(step.s0, begin)[2];
          const double rise_end = f(s_end, end)[2];
          if (this_phase != ModelPhase::Expansion && rise_start > 0.0 && rise_end <= 0.0) {
            double lo = step.s0;
            double hi = s_end;
            for (int i = 0; i < 200 && hi - lo > 1e-16 * std::max(1.0, std::fabs(hi)); ++i) {
              const double mid = 0.5 * (lo + hi);
              if (f(mid, step.at(mid))[2] > 0.0) {
                lo = mid;
              } else {
                hi = mid;
              }
            }
            const State top = step.at(0.5 * (lo + hi));
            if (top[0] <= m.travel_m) candidates.push_back({top[2], top[0]});
          }
          // Reaching the stop travel ends this phase, and stopped skips every later phase.
          if (end[0] >= stop_travel) {
            stopped = true;
            return false;
          }
          return true;
        });
    shot.accepted_steps += result.accepted_steps;
    // The next phase starts from this phase's end state.
    y = result.y;
  };

  const double first_end = shape.split_thickness;
  // Skipped when the start already lies at or past the split.
  if (phase == ModelPhase::FirstBurning && z < first_end) {
    run_phase(ModelPhase::FirstBurning, burning_derivative(m, shape, ModelPhase::FirstBurning), z,
              first_end);
    z = first_end;
  }
  if (!stopped && m.grain_split_limit < 1.0 && phase != ModelPhase::Expansion) {
    shot.split_travel_m = y[0];
    run_phase(ModelPhase::SecondBurning, burning_derivative(m, shape, ModelPhase::SecondBurning),
              std::max(z, shape.split_thickness), shape.burnout_thickness);
  }
  if (!stopped) {
    shot.burnout_travel_m = y[0];
    // Expansion runs in travel, so its variable starts at the current x.
    run_phase(ModelPhase::Expansion, expansion_derivative(m), y[0], stop_travel);
  }

  shot.muzzle = shot.at_travel(m.travel_m);
  shot.muzzle_before_burnout = shot.burnout_travel_m < 0.0 || shot.burnout_travel_m > m.travel_m;
  candidates.push_back({shot.muzzle.pressure_pa, m.travel_m});
  // The largest candidate pressure is the peak; on a tie max_element keeps the earliest recorded.
  const auto top = std::max_element(candidates.begin(), candidates.end(),
                                    [](const Candidate& a, const Candidate& b) { return a.p < b.p; });
  shot.peak_pressure_pa = top->p;
  shot.peak_travel_m = top->x;
  return shot;
}

}  // namespace dravenhol::reference
