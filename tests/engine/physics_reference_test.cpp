// The shot engine's closed-form phase solutions against an independent
// numerical integration of the same ballistic model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "base/language.h"
#include "engine/current_load.h"
#include "engine/shot.h"
#include "engine/shot_course.h"
#include "reference_integrator.h"

namespace dravenhol {
namespace {

using reference::BallisticModel;
using reference::ModelPoint;
using reference::ReferenceShot;

struct LoadCase {
  const char* name;
  double bullet_grains;
  double travel_mm;
  double capacity_grains;  // effective, water
  double bore_mm2;
  double charge_grains;
  double heat_kj_per_kg;
  double kappa;
  double density;
  double burning_coefficient;
  double progressivity;
  double split_limit;
  double second_coefficient;  // negative: the value that keeps the burning rate continuous at z1
  StepResolution resolution;
};

double second_coefficient_of(const LoadCase& c) {
  if (c.second_coefficient >= 0.0) return c.second_coefficient;
  if (c.split_limit >= 1.0) return 0.0;
  return std::sqrt(1.0 + c.progressivity * c.split_limit) / std::sqrt(1.0 - c.split_limit);
}

const LoadCase kLoads[] = {
    // A .308-like rifle load; b as stored, slightly below the continuous value.
    {"Rifle", 180.0, 559.0, 80.0, 47.32, 73.0, 3935.0, 1.231, 1.61, 0.388, 1.4217, 0.595, 2.1342,
     StepResolution::Normal},
    {"RifleHighResolution", 180.0, 559.0, 80.0, 47.32, 73.0, 3935.0, 1.231, 1.61, 0.388, 1.4217, 0.595,
     2.1342, StepResolution::High},
    // Short barrel, small case, fast powder: burnt out early in the second phase.
    {"Handgun", 124.0, 100.0, 13.0, 63.2, 5.5, 4400.0, 1.22, 1.6, 3.5, 0.5, 0.6, -1.0,
     StepResolution::Normal},
    // The same with a slower powder: a light load, still burning at the muzzle,
    // where a start pressure is a large share of the peak.
    {"HandgunLightLoad", 124.0, 100.0, 13.0, 63.2, 5.5, 4400.0, 1.22, 1.6, 2.0, 0.5, 0.6, -1.0,
     StepResolution::Normal},
    // Slow powder in a big case: still burning at the muzzle.
    {"MagnumSlowPowder", 200.0, 610.0, 92.0, 47.32, 80.0, 3800.0, 1.235, 1.6, 0.38, 0.3, 0.7, -1.0,
     StepResolution::Normal},
    // The rifle load in a stub barrel: the muzzle comes before the grain split
    // and before the pressure stops rising.
    {"ShortBarrel", 180.0, 60.0, 80.0, 47.32, 73.0, 3935.0, 1.231, 1.61, 0.388, 1.4217, 0.595, 2.1342,
     StepResolution::Normal},
    // z1 = 1: no second burning phase, burn-out straight from the first.
    {"NoSecondPhase", 140.0, 600.0, 52.0, 33.6, 40.0, 3900.0, 1.23, 1.6, 0.45, 0.9, 1.0, -1.0,
     StepResolution::Normal},
    // a0 = 0: a form function without progressivity in the first phase.
    {"NoProgressivity", 55.0, 500.0, 28.0, 24.5, 25.0, 3900.0, 1.23, 1.6, 0.6, 0.0, 0.55, -1.0,
     StepResolution::High},
};

struct Variant {
  const char* name;
  double start_pressure_pa;
  double tolerance;  // relative agreement required of peak pressure and muzzle velocity
};

// A phase whose closed form solves the model exactly must agree this well.
constexpr double kExactPhaseAgreement = 5e-4;

// Below 1 MPa the bullet moves from the first instant and the engine's phases
// solve the model exactly; at 25 MPa its first phase is an approximation.
const Variant kMovesAtOnce{"MovesAtOnce", 5e5, kExactPhaseAgreement};
const Variant kStartPressure{"StartPressure", 25e6, 1.5e-2};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const Variant& v, std::ostream* os) { *os << v.name; }

CurrentLoad make_load(const LoadCase& c, double start_pressure_pa) {
  CurrentLoad load;
  load.bullet_mass_grains = c.bullet_grains;
  load.bullet_travel_mm = c.travel_mm;
  load.effective_case_capacity_grains = c.capacity_grains;
  load.bore_area_mm2 = c.bore_mm2;
  load.charge_mass_grains = c.charge_grains;
  load.powder_heat_kj_per_kg = c.heat_kj_per_kg;
  load.powder_kappa = c.kappa;
  load.powder_density = c.density;
  load.powder_burning_coefficient = c.burning_coefficient;
  load.powder_progressivity = c.progressivity;
  load.powder_grain_split_limit = c.split_limit;
  load.powder_second_coefficient = second_coefficient_of(c);
  load.sebert_factor = 0.5;
  load.start_pressure_pa = start_pressure_pa;
  load.step_resolution = c.resolution;
  return load;
}

struct EngineShot {
  CurrentLoad load;
  ShotOutcome outcome;
  ShotRunState run;
  ShotCourse course;
  ShotSummary summary;
};

std::unique_ptr<EngineShot> run_engine(const LoadCase& c, double start_pressure_pa) {
  auto shot = std::make_unique<EngineShot>();
  shot->load = make_load(c, start_pressure_pa);
  const EngineConstants constants;
  convert_load_to_si_units(shot->load, constants);
  derive_charge_inputs(shot->load, true);
  reset_run_state(shot->run, shot->course, shot->summary);
  set_initial_step(shot->load, shot->run);
  const LanguageTexts texts;
  const ShotOptions options;
  shot->outcome = compute_shot(shot->load, constants, shot->run, shot->course, shot->summary, texts, options);
  return shot;
}

// The model's inputs exactly as the engine derived them for its run.
BallisticModel model_of(const CurrentLoad& load) {
  BallisticModel m;
  m.bore_area_m2 = load.run.bore_area_m2;
  m.free_volume_m3 = load.run.free_volume_m3;
  m.charge_mass_kg = load.run.charge_mass_kg;
  m.heat_j_per_kg = load.run.powder_heat_j_per_kg;
  m.kappa = load.powder_kappa;
  m.burning_coefficient = load.powder_burning_coefficient;
  m.progressivity = load.powder_progressivity;
  m.grain_split_limit = load.powder_grain_split_limit;
  m.second_coefficient = load.powder_second_coefficient;
  m.moved_mass_kg = load.run.fictitious_mass_kg;
  m.atmosphere_pa = static_cast<double>(EngineConstants{}.technical_atmosphere_pa);
  m.travel_m = load.run.bullet_travel_m;
  m.start_pressure_pa = load.start_pressure_pa >= kStartPressureThresholdPa ? load.start_pressure_pa : 0.0;
  return m;
}

BallisticModel model_of(const LoadCase& c, double start_pressure_pa) {
  CurrentLoad load = make_load(c, start_pressure_pa);
  convert_load_to_si_units(load, EngineConstants{});
  derive_charge_inputs(load, true);
  return model_of(load);
}

double relative_difference(double engine, double reference) {
  return std::fabs(engine - reference) / std::fabs(reference);
}

// A harmonic oscillator and a decay: the integrator's end values and its
// readings between steps against the exact solution.
TEST(PhysicsReferenceIntegrator, FollowsKnownSolutionAtAndBetweenSteps) {
  const reference::Derivative f = [](double, const reference::State& y) {
    return reference::State{y[1], -y[0], -0.5 * y[2]};
  };
  auto exact = [](double s) { return reference::State{std::cos(s), -std::sin(s), std::exp(-0.5 * s)}; };
  double worst_between = 0.0;
  int steps = 0;
  const auto result = reference::integrate_dormand_prince(
      f, 0.0, 20.0, exact(0.0), 1e-10, [&](const reference::DenseStep& step) {
        ++steps;
        for (double theta : {0.25, 0.5, 0.75}) {
          const double s = step.s0 + theta * step.h;
          const auto y = step.at(s);
          const auto e = exact(s);
          for (std::size_t i = 0; i < 3; ++i) worst_between = std::max(worst_between, std::fabs(y[i] - e[i]));
        }
        return true;
      });
  EXPECT_DOUBLE_EQ(result.s, 20.0);
  const auto e = exact(20.0);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(result.y[i], e[i], 1e-8) << "component " << i;
  EXPECT_LT(worst_between, 1e-8);
  EXPECT_GT(steps, 20);  // the tolerance was honoured by stepping, not by luck
}

class PhysicsReferenceModel : public ::testing::TestWithParam<LoadCase> {};

// The pressure is advanced by the differential energy balance, so the closed
// energy equation is a check of the whole state; tightening the tolerance must
// not move the results.
TEST_P(PhysicsReferenceModel, KeepsEnergyBalanceAndConverges) {
  for (const Variant& variant : {kMovesAtOnce, kStartPressure}) {
    SCOPED_TRACE(variant.name);
    const BallisticModel model = model_of(GetParam(), variant.start_pressure_pa);
    const ReferenceShot normal = reference::integrate_shot(model, 1e-10);
    const ReferenceShot tight = reference::integrate_shot(model, 1e-12);
    const ReferenceShot loose = reference::integrate_shot(model, 1e-7);
    EXPECT_LT(normal.largest_energy_residual, 1e-9);
    EXPECT_LT(relative_difference(normal.peak_pressure_pa, tight.peak_pressure_pa), 1e-9);
    EXPECT_LT(relative_difference(normal.muzzle.velocity_mps, tight.muzzle.velocity_mps), 1e-9);
    EXPECT_LT(relative_difference(loose.muzzle.velocity_mps, tight.muzzle.velocity_mps), 1e-6);
    EXPECT_LT(loose.accepted_steps, tight.accepted_steps);
    EXPECT_GT(normal.peak_pressure_pa, model.start_pressure_pa);
  }
}

INSTANTIATE_TEST_SUITE_P(PhysicsReferenceLoads, PhysicsReferenceModel, ::testing::ValuesIn(kLoads),
                         [](const ::testing::TestParamInfo<LoadCase>& load) { return std::string(load.param.name); });

class PhysicsReferenceShot : public ::testing::TestWithParam<std::tuple<LoadCase, Variant>> {};

TEST_P(PhysicsReferenceShot, MatchesIntegratedPeakPressureAndMuzzleVelocity) {
  const auto& [load_case, variant] = GetParam();
  const auto engine = run_engine(load_case, variant.start_pressure_pa);
  ASSERT_TRUE(engine->outcome.ok()) << "phase " << engine->summary.phase_name;
  const ReferenceShot ref = reference::integrate_shot(model_of(engine->load));

  EXPECT_LE(relative_difference(engine->summary.peak_pressure_pa, ref.peak_pressure_pa), variant.tolerance)
      << "engine " << engine->summary.peak_pressure_pa << " Pa at " << engine->summary.peak_pressure_travel_m
      << " m, integrated " << ref.peak_pressure_pa << " Pa at " << ref.peak_travel_m << " m";
  EXPECT_LE(relative_difference(engine->summary.muzzle_velocity_mps, ref.muzzle.velocity_mps), variant.tolerance)
      << "engine " << engine->summary.muzzle_velocity_mps << " m/s, integrated " << ref.muzzle.velocity_mps;
  EXPECT_EQ(engine->summary.muzzle_before_burnout != 0, ref.muzzle_before_burnout)
      << "integrated burn-out at " << ref.burnout_travel_m << " m";
}

INSTANTIATE_TEST_SUITE_P(PhysicsReferenceLoads, PhysicsReferenceShot,
                         ::testing::Combine(::testing::ValuesIn(kLoads),
                                            ::testing::Values(kMovesAtOnce, kStartPressure)),
                         [](const ::testing::TestParamInfo<std::tuple<LoadCase, Variant>>& pair) {
                           return std::string(std::get<0>(pair.param).name) + "_" + std::get<1>(pair.param).name;
                         });

// The largest relative deviation of the engine's points from an integrated
// course over a stretch of points, per quantity, with where it occurred.
struct Deviation {
  double relative = 0.0;
  int point = -1;
  double travel_m = 0.0;
  double engine = 0.0;
  double reference = 0.0;
};

void record(Deviation& worst, int point, double travel_m, double engine, double reference, double least_scale) {
  const double relative = std::fabs(engine - reference) / (std::fabs(reference) + least_scale);
  if (relative > worst.relative) worst = {relative, point, travel_m, engine, reference};
}

std::ostream& operator<<(std::ostream& os, const Deviation& d) {
  return os << 100.0 * d.relative << " % at point " << d.point << " (x = " << d.travel_m << " m): engine "
            << d.engine << ", integrated " << d.reference;
}

struct Stretch {
  const char* phase;
  int first;
  int last;
};

// The stretches of a course by phase; empty ones are left out.
std::vector<Stretch> phases_of(const ShotCourse& course) {
  const int last = course.last_point_index;
  const int burnout = course.burnout_index >= 0 ? course.burnout_index : last;
  const int split = course.grain_split_index >= 0 ? course.grain_split_index : burnout;
  std::vector<Stretch> stretches{{"first burning phase", 0, split}};
  if (split < burnout) stretches.push_back({"second burning phase", split, burnout});
  if (burnout < last) stretches.push_back({"expansion", burnout, last});
  return stretches;
}

// Holds the points first..last of the course against the integrated course
// and fails with the worst point of each quantity.
void expect_on_course(const ShotCourse& course, const Stretch& stretch, const ReferenceShot& ref, double tolerance) {
  Deviation velocity, pressure, burnt;
  for (int i = stretch.first; i <= stretch.last; ++i) {
    const auto index = static_cast<std::size_t>(i);
    const double x = course.travel_m[index];
    // The engine lands its last point up to 10 µm past the muzzle.
    const ModelPoint at = ref.at_travel(std::min(x, 1.019 * ref.muzzle.travel_m));
    // The floors only matter at the start of motion, where every value is 0.
    record(velocity, i, x, course.velocity_mps[index], at.velocity_mps, 1e-9 * ref.muzzle.velocity_mps);
    record(pressure, i, x, course.pressure_pa[index], at.pressure_pa, 1e-9 * ref.peak_pressure_pa);
    record(burnt, i, x, course.burnt_fraction[index], at.burnt_fraction, 1e-12);
  }
  EXPECT_LE(velocity.relative, tolerance) << stretch.phase << ", velocity off by " << velocity;
  EXPECT_LE(pressure.relative, tolerance) << stretch.phase << ", pressure off by " << pressure;
  EXPECT_LE(burnt.relative, tolerance) << stretch.phase << ", burnt fraction off by " << burnt;
}

class PhysicsReferenceCourse : public ::testing::TestWithParam<LoadCase> {};

// When the bullet moves at once, each phase's closed form solves the model:
// every point the engine places lies on the course integrated from the start.
TEST_P(PhysicsReferenceCourse, EveryPointLiesOnIntegratedCourse) {
  const auto engine = run_engine(GetParam(), kMovesAtOnce.start_pressure_pa);
  ASSERT_TRUE(engine->outcome.ok()) << "phase " << engine->summary.phase_name;
  ASSERT_GT(engine->course.last_point_index, 10);
  const ReferenceShot ref = reference::integrate_shot(model_of(engine->load));
  for (const Stretch& stretch : phases_of(engine->course)) {
    expect_on_course(engine->course, stretch, ref, kExactPhaseAgreement);
  }
}

// With a start pressure only the first phase is an approximation: the second
// phase and the expansion must solve the model from the state at which the
// engine enters them.
TEST_P(PhysicsReferenceCourse, LaterPhasesFollowModelFromWhereTheyStart) {
  const auto engine = run_engine(GetParam(), kStartPressure.start_pressure_pa);
  ASSERT_TRUE(engine->outcome.ok()) << "phase " << engine->summary.phase_name;
  const ShotCourse& course = engine->course;
  const BallisticModel model = model_of(engine->load);
  for (const Stretch& stretch : phases_of(course)) {
    if (stretch.first == 0) continue;
    const auto index = static_cast<std::size_t>(stretch.first);
    const ModelPoint entry{course.travel_m[index], course.velocity_mps[index], course.pressure_pa[index],
                           course.burnt_fraction[index]};
    const ReferenceShot ref = reference::integrate_shot_from(model, entry);
    expect_on_course(course, stretch, ref, kExactPhaseAgreement);
  }
}

INSTANTIATE_TEST_SUITE_P(PhysicsReferenceLoads, PhysicsReferenceCourse, ::testing::ValuesIn(kLoads),
                         [](const ::testing::TestParamInfo<LoadCase>& load) { return std::string(load.param.name); });

}  // namespace
}  // namespace dravenhol
