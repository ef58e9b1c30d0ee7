// A numerical reference for the shot engine. The engine evaluates closed-form
// solutions of its ballistic model; this integrates the same model's
// differential equations step by step with an adaptive Dormand-Prince 5(4)
// method, so that tests can hold the two against each other.
#pragma once

#include <array>
#include <functional>
#include <vector>

namespace dravenhol::reference {

using State = std::array<double, 3>;
using Derivative = std::function<State(double s, const State& y)>;

// One accepted Dormand-Prince step with its continuous extension (fourth
// order), so that values between the step's ends can be read back.
struct DenseStep {
  double s0 = 0.0;
  double h = 0.0;
  std::array<State, 5> coefficients{};

  State at(double s) const;
};

// Adaptive Dormand-Prince 5(4) integration of y' = f(s, y) from s0 to s1.
// The error of each step is held below tolerance relative to the larger of
// |y| at its ends (plus a tiny absolute floor, so that states starting at
// zero are controlled relatively as well). The visitor sees every accepted
// step and may stop the integration by returning false.
struct IntegrationResult {
  double s = 0.0;
  State y{};
  int accepted_steps = 0;
  int rejected_steps = 0;
};
IntegrationResult integrate_dormand_prince(const Derivative& f, double s0, double s1, const State& y0,
                                           double tolerance,
                                           const std::function<bool(const DenseStep&)>& visit);

// The model's inputs in SI units.
struct BallisticModel {
  double bore_area_m2 = 0.0;          // S
  double free_volume_m3 = 0.0;        // W0
  double charge_mass_kg = 0.0;        // ω
  double heat_j_per_kg = 0.0;         // Q
  double kappa = 0.0;                 // k
  double burning_coefficient = 0.0;   // Ba, 1/(s kp/cm²)
  double progressivity = 0.0;         // a0
  double grain_split_limit = 1.0;     // z1; 1 = no second burning phase
  double second_coefficient = 0.0;    // b
  double moved_mass_kg = 0.0;         // m_f, bullet plus the moving share of the charge
  double atmosphere_pa = 98066.5;     // pa of the burning law
  double travel_m = 0.0;              // bullet travel to the muzzle
  double start_pressure_pa = 0.0;     // the bullet rests until this pressure; 0 = it moves at once
};

struct ModelPoint {
  double travel_m = 0.0;
  double velocity_mps = 0.0;
  double pressure_pa = 0.0;
  double burnt_fraction = 0.0;
};

enum class ModelPhase { FirstBurning, SecondBurning, Expansion };

// The integrated course of one shot, readable at any travel up to a little
// beyond the muzzle.
class ReferenceShot {
 public:
  double peak_pressure_pa = 0.0;
  double peak_travel_m = 0.0;
  ModelPoint muzzle;
  bool muzzle_before_burnout = false;
  double split_travel_m = -1.0;     // where ψ reached z1; -1 when not inside the integrated range
  double burnout_travel_m = -1.0;   // where ψ reached 1; -1 likewise
  // Largest |p V - (k - 1)(ω Q ψ - m_f v² / 2)| / ((k - 1) ω Q) at the ends of the
  // steps: the energy equation is not used to advance p, so it measures the drift.
  double largest_energy_residual = 0.0;
  int accepted_steps = 0;

  ModelPoint at_travel(double x) const;

 private:
  friend ReferenceShot integrate_shot_from(const BallisticModel& model, const ModelPoint& start,
                                          double tolerance);
  struct Segment {
    ModelPhase phase;
    DenseStep step;
    double x0;
    double x1;
  };
  BallisticModel model_;
  std::vector<Segment> segments_;

  ModelPoint point_of(const Segment& segment, double s) const;
};

// Integrates the shot from the start of motion to 2 % past the muzzle.
ReferenceShot integrate_shot(const BallisticModel& model, double tolerance = 1e-10);

// The same from any state of the motion (travel, velocity, burnt fraction; the
// pressure follows from the energy equation), to see whether a later stretch
// of a course solves the model when started where that stretch starts.
ReferenceShot integrate_shot_from(const BallisticModel& model, const ModelPoint& start,
                                  double tolerance = 1e-10);

}  // namespace dravenhol::reference
