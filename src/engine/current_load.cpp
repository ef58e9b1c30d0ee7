/*
 * Turns the load's entered values into the SI inputs of a run and keeps the derived ones, free
 * volume, relative travel and fictitious mass, in step with the charge. The converters skip a step
 * that would divide by zero and keep the old value instead. Separate helpers forget a lot's
 * measured values.
 */
#include "engine/current_load.h"

namespace dravenhol {

void convert_load_to_si_units(CurrentLoad& load, const EngineConstants& constants) {
  RunInputs& run = load.run;
  run.bullet_mass_kg = load.bullet_mass_grains / kGrainsPerKilogram;
  run.bullet_travel_m = load.bullet_travel_mm * 0.001;
  // A zero water density would make the volume infinite: keep the previous value.
  if (constants.water_density != 0.0) {
    run.effective_case_volume_m3 =
        load.effective_case_capacity_grains / constants.water_density / kGrainsPerCubicMetreOfWater;
  }
  run.bore_area_m2 = load.bore_area_mm2 / 1000000.0;
}

void update_free_volume(CurrentLoad& load) {
  RunInputs& run = load.run;
  if (load.powder_density != 0.0) {
    // Worked example: 2.5 g of powder at density 1.6 takes 0.0025 / 1600 = 1.5625e-6 m³ from the
    // case volume.
    run.free_volume_m3 = run.effective_case_volume_m3 - run.charge_mass_kg / (load.powder_density * 1000.0);
  }
}

void derive_charge_inputs(CurrentLoad& load, bool derive_charge) {
  RunInputs& run = load.run;
  if (derive_charge) {
    run.powder_heat_j_per_kg = load.powder_heat_kj_per_kg * 1000.0;
    run.charge_mass_kg = load.charge_mass_grains / kGrainsPerKilogram;
  }
  update_free_volume(load);
  // Skipped at zero, leaving the previous relative travel.
  if (run.free_volume_m3 != 0.0) {
    run.relative_muzzle_travel = run.bore_area_m2 / run.free_volume_m3 * run.bullet_travel_m;
  }
  // The charge counts in the moving mass weighted by the factor, then the bullet is added.
  run.fictitious_mass_kg = run.charge_mass_kg * load.sebert_factor + run.bullet_mass_kg;
}

namespace {

// Both lot-forgetting helpers share this, since a new bullet lot or powder lot each voids all
// measured values.
void forget_measured_values(AdditionalLoadData& data) {
  data.measured_velocity.clear();
  data.measured_velocity_sd.clear();
  data.measured_pressure.clear();
  data.measured_pressure_sd.clear();
}

}  // namespace

void forget_bullet_measurements(AdditionalLoadData& data) {
  data.bullet_lot.clear();
  forget_measured_values(data);
}

void forget_powder_measurements(AdditionalLoadData& data) {
  data.powder_lot.clear();
  forget_measured_values(data);
}

}  // namespace dravenhol
