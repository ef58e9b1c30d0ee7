/*
 * Turns the last run's shot and the window's three masses into the recoil figures as display
 * texts. recoil_shot_of copies what the run left in the engine state, recoil_units picks the
 * conversion factors, and compute_recoil does the momentum balances. Any figure that comes out
 * non-finite is shown as an empty text. The two mass-edit helpers decide what a typed weapon or
 * scope mass changes, and the caller applies the result.
 */
#include "calculators/recoil.h"

#include <cmath>

#include "base/format.h"
#include "base/number_kinds.h"
#include "engine/engine_state.h"

namespace dravenhol {
namespace {

// NaN from divide, and infinities, count as not computable.
bool usable(double v) { return std::isfinite(v); }

// A shown value, or "" when it could not be computed.
std::string shown(double value, std::string_view mask) { return usable(value) ? format_number(value, mask) : std::string(); }

// x / d, or NaN for a divisor of 0 (the output is then blanked).
double divide(double x, double d) { return d != 0.0 ? x / d : std::nan(""); }

}  // namespace

RecoilUnits recoil_units(bool imperial) {
  // Metric uses the defaults: every factor 1 and the force mask "0.000".
  if (!imperial) return {};
  // The imperial values fill the RecoilUnits fields in their declared order: force, momentum,
  // mass, velocity, energy, length, then the force mask.
  return {224.808, 7.2333, 2.2046, kFeetPerMetre, 0.7376, 1.0 / kMmPerInch, "0"};
}

// The comparison is exact, so only the metric factor 1.0 selects kilograms.
NumberKind recoil_mass_kind(double mass_factor) { return mass_factor == 1.0 ? NumberKind::mass_kg : NumberKind::mass_lb; }

RecoilUnitLabels recoil_unit_labels(bool imperial, const std::function<std::string(std::string_view, int)>& text) {
  const int system = imperial ? 1 : 0;
  return {text("unit_mass", system),   text("unit_force", system),  text("unit_momentum", system),
          text("unit_velocity", system), text("unit_length", system), text("unit_energy", system),
          text("unit_time", system)};
}

RecoilShot recoil_shot_of(const EngineState& s) {
  RecoilShot shot;
  shot.bore_area_m2 = s.load.run.bore_area_m2;
  shot.peak_pressure_pa = s.summary.peak_pressure_pa;
  shot.charge_mass_kg = s.load.run.charge_mass_kg;
  shot.bullet_mass_kg = s.load.run.bullet_mass_kg;
  shot.bullet_travel_m = s.load.run.bullet_travel_m;
  const int last = s.course.last_point_index;
  // With no valid last point, muzzle velocity and pressure stay 0. Every after-effect figure then
  // blanks, because k = 1300 / 0 becomes NaN.
  if (last >= 0 && last < static_cast<int>(s.course.velocity_mps.size())) {
    shot.muzzle_velocity_mps = s.course.velocity_mps[static_cast<std::size_t>(last)];
    shot.muzzle_pressure_pa = s.course.pressure_pa[static_cast<std::size_t>(last)];
  }
  return shot;
}

RecoilTexts compute_recoil(const RecoilShot& shot, const RecoilInputs& in, const RecoilUnits& u) {
  RecoilTexts t;
  const double beta = in.carried_fraction;
  const double vm = shot.muzzle_velocity_mps;
  const double charge = shot.charge_mass_kg;
  const double bullet = shot.bullet_mass_kg;

  // Peak force in kN, held in single precision as the window has always shown it.
  const double fp = static_cast<float>(shot.bore_area_m2 * shot.peak_pressure_pa / 1000.0);
  t.peak_force = shown(fp * u.force, u.force_format);
  // The scope's share of the peak force is its mass over the weapon's mass. A weapon mass of 0
  // leaves this box empty.
  t.mount_load = shown(fp * u.force * divide(in.scope_mass_kg, in.gun_mass_kg), u.force_format);

  // For example, beta 0.5, a charge of 0.003 kg and a bullet of 0.010 kg give me = 0.0115 kg.
  const double me = static_cast<float>(beta * charge + bullet);  // mass moving with the bullet
  t.exit_momentum = shown(vm * u.momentum * me, "0.00");
  // The force of the pressure at the bullet base as the bullet leaves the muzzle, N.
  const double fm = shot.bore_area_m2 * shot.muzzle_pressure_pa * divide(bullet, bullet + beta * charge);
  // fm is in N, so it is divided by 1000 to give kN before the force factor applies.
  t.muzzle_gas_force = shown(fm * u.force / 1000.0, u.force_format);

  const double m = static_cast<float>((1.0 - beta) * charge + in.gun_mass_kg);  // recoiling mass
  // Momentum balance: with me = 0.0115 kg, vm = 800 m/s and m ≈ 4.0015 kg, v1 ≈ 2.299 m/s.
  const double v1 = divide(me * vm, m);
  t.exit_velocity = shown(v1 * u.velocity, "##0.00");
  // The weapon moves me/m of the bullet's travel. The factor 1000 turns metres into millimetres
  // before the length factor applies.
  t.exit_travel = shown(divide(me * shot.bullet_travel_m, m) * u.length * 1000.0, "0.000");
  t.exit_energy = shown(v1 * v1 * (m / 2.0) * u.energy, "0.00");

  // After-effect factor: the gas leaves at about 1300 m/s.
  const double k = divide(1300.0, vm);
  // With vm = 800 m/s, k = 1.625, so the gas carries 1.625 times its own mass worth of momentum.
  const double v2 = divide((k * charge + bullet) * vm, m);
  t.total_impulse = shown(m * v2 * u.momentum, "0.00");
  if (!t.total_impulse.empty() && !t.exit_momentum.empty()) {
    // The difference is taken from the two rounded texts, so it matches the boxes shown.
    t.after_impulse = format_number(read_leading_number(t.total_impulse) - read_leading_number(t.exit_momentum), "0.00");
  }
  t.after_velocity = shown(v2 * u.velocity, "0.00");
  t.after_energy = shown(v2 * v2 * (m / 2.0) * u.energy, "0.00");
  // Time is the gas momentum beyond the part carried with the bullet, divided by the mean force fm
  // / 2.
  const double time = divide((k - beta) * charge * vm, fm / 2.0);
  t.outflow_time = shown(time * 1000.0, "0.00");
  // The factor (1/2 + 1/6) makes this two thirds of (v1 + v2) times the outflow time.
  const double x2 = ((v2 + v1) / 2.0 + (v2 + v1) / 6.0) * time;
  t.after_travel = shown(x2 * 1000.0 * u.length, "0.000");
  return t;
}

std::optional<std::string> clamp_carried_fraction_text(std::string_view text) {
  const double value = read_leading_number(text);
  // A returned text is meant to be written back into the box.
  if (value < 0.0) return std::string("0");
  if (value > 1.0) return std::string("1");
  return std::nullopt;
}

MassEdit gun_mass_edited(double gun_value, double scope_value, double bullet_mass_kg, double mass_factor) {
  MassEdit edit;
  if (gun_value > scope_value) {
    // The weapon must also exceed 0.98 times the bullet, in the shown unit. A factor of 0 is
    // rejected before it is used as a divisor.
    if (gun_value > 0.98 * bullet_mass_kg * mass_factor && mass_factor != 0.0) {
      edit.gun_mass_kg = gun_value / mass_factor;
      edit.recompute = true;
    }
  } else {
    // A weapon mass not above the scope mass clears the scope instead.
    edit.other_box = "0";
  }
  return edit;
}

MassEdit scope_mass_edited(double scope_value, double gun_box_value, double gun_mass_kg, double bullet_mass_kg,
                           double mass_factor) {
  MassEdit edit;
  // With a factor of 0 nothing changes.
  if (mass_factor == 0.0) return edit;
  // The scope is compared with the weapon mass already kept in the load, converted to the shown
  // unit.
  if (scope_value < mass_factor * gun_mass_kg) {
    if (scope_value >= 0.0) edit.scope_mass_kg = scope_value / mass_factor;
    if (gun_box_value > 0.98 * bullet_mass_kg * mass_factor) {
      edit.gun_mass_kg = gun_box_value / mass_factor;
      edit.recompute = true;
    }
  } else {
    // 1.01 times the scope puts the weapon above it. The weapon box's own edit then sees a valid
    // mass.
    edit.other_box = format_kind(scope_value * 1.01, recoil_mass_kind(mass_factor));
  }
  return edit;
}

}  // namespace dravenhol
