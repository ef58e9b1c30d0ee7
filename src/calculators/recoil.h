// The recoil of the weapon from the last computed shot: peak recoil force and
// the load on the scope mount, momentum, free recoil velocity, travel and
// energy when the bullet leaves the muzzle, and the same after the
// after-effect of the escaping powder gas, with its mean outflow time; in
// metric or imperial units. The window only binds these.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/number_kinds.h"

namespace dravenhol {

struct EngineState;

// Factors from the metric results to the shown units, and the force mask.
struct RecoilUnits {
  double force = 1.0;     // per kN
  double momentum = 1.0;  // per N·s
  double mass = 1.0;      // per kg
  double velocity = 1.0;  // per m/s
  double energy = 1.0;    // per J
  double length = 1.0;    // per mm
  std::string force_format = "0.000";
};
RecoilUnits recoil_units(bool imperial);

// The unit labels of the window, metric or imperial, in the language's words:
// `text(name, system)` gives the language's unit of that name (system 0 metric,
// 1 imperial).
struct RecoilUnitLabels {
  std::string mass, force, momentum, velocity, length, energy, time;
};
RecoilUnitLabels recoil_unit_labels(bool imperial, const std::function<std::string(std::string_view, int)>& text);

// The masses in the units' mass (factor 1: kg, else lb) as every mass box shows them.
NumberKind recoil_mass_kind(double mass_factor);

// What the recoil reads of the last run and the load's SI inputs.
struct RecoilShot {
  double bore_area_m2 = 0.0;
  double peak_pressure_pa = 0.0;
  double charge_mass_kg = 0.0;
  double bullet_mass_kg = 0.0;
  double bullet_travel_m = 0.0;
  double muzzle_velocity_mps = 0.0;  // the course's velocity at its last point
  double muzzle_pressure_pa = 0.0;   // the course's pressure at its last point
};
RecoilShot recoil_shot_of(const EngineState& state);

// The window's three inputs in kilograms (the boxes divided by the mass factor).
struct RecoilInputs {
  double carried_fraction = 0.5;  // part of the charge moving with the bullet, 0..1
  double scope_mass_kg = 0.0;
  double gun_mass_kg = 0.0;
};

// The thirteen outputs as shown. An output whose inputs give no value (a
// divisor of 0, a muzzle velocity of 0) is empty, never an old figure.
struct RecoilTexts {
  std::string peak_force;        // mx_r_kraft
  std::string mount_load;        // mont_kraft
  std::string muzzle_gas_force;  // kraft_muend
  std::string exit_momentum;     // gaus_imp
  std::string exit_velocity;     // gaus_vel
  std::string exit_travel;       // gaus_weg
  std::string exit_energy;       // gaus_ener
  std::string total_impulse;     // ges_imp
  std::string after_impulse;     // nach_imp: the two rounded impulses' difference
  std::string after_velocity;    // ges_vel
  std::string after_energy;      // ges_ener
  std::string outflow_time;      // gas_dau, ms in both unit systems
  std::string after_travel;      // ges_weg
};
RecoilTexts compute_recoil(const RecoilShot& shot, const RecoilInputs& inputs, const RecoilUnits& units);

// The carried fraction's box after an edit: "0" below 0, "1" above 1, else
// nullopt (the text stays).
std::optional<std::string> clamp_carried_fraction_text(std::string_view text);

// An edit of the weapon or scope mass box, in the shown unit. The weapon
// must outweigh the scope and 0.98 x the bullet before its mass is taken.
struct MassEdit {
  std::optional<double> gun_mass_kg;    // taken into the load
  std::optional<double> scope_mass_kg;  // taken into the load
  std::optional<std::string> other_box;  // the other mass box rewritten
  bool recompute = false;
};
// Weapon box: above the scope mass and 0.98 x the bullet: taken and
// recomputed; not above the scope mass: the scope box becomes "0".
MassEdit gun_mass_edited(double gun_value, double scope_value, double bullet_mass_kg, double mass_factor);
// Scope box: below the kept weapon mass it is taken (when not negative), and
// the weapon box's mass taken and recomputed; not below it the weapon box is
// pushed to 1.01 times the scope in the plain number form (which raises its
// own edit).
MassEdit scope_mass_edited(double scope_value, double gun_box_value, double gun_mass_kg, double bullet_mass_kg,
                           double mass_factor);

}  // namespace dravenhol
