#include "components/default_state.h"

#include "engine/engine_state.h"
#include "engine/geometry.h"
#include "engine/powder_values.h"
#include "shell/notifier.h"

namespace dravenhol {

void set_starting_load(EngineState& s, Notifier& n) {
  s.filling_controls = true;
  CurrentLoad& l = s.load;
  l = CurrentLoad{};
  l.cartridge_name = kStartingCartridgeName;
  l.bullet_name = kStartingBulletName;
  l.barrel_length_in = 24.0;
  l.bullet_length_in = 1.344;
  l.case_length_in = 2.618;
  l.groove_diameter_in = 0.308;
  l.bullet_mass_grains = 180.0;
  l.sebert_factor = 0.5;
  l.case_capacity_grains = 92.0;
  l.bore_area_mm2 = 47.32;
  l.effective_case_capacity_grains = 79.8;
  l.bullet_travel_mm = 549.63;
  l.tail_cone_length_mm = 2.5;
  l.tail_cone_small_diameter_mm = 6.6;
  l.tail_cone_large_diameter_mm = 7.82;
  l.bullet_diameter_in = 0.308;
  l.bullet_bc_table = {BallisticCoefficientRow{0.507, 0.0}};
  l.bullet_bc_icao = 0.507f;
  l.bullet_tail_type = TailType::BoatTail;
  l.tail_checked = true;
  l.pressure_method = "Piezo CIP";
  l.cartridge_picture_file.clear();

  l.powder_name = kStartingPowderName;
  l.powder_grain_split_limit = 0.595;
  l.powder_burning_coefficient = 0.388;
  l.powder_second_coefficient = 2.1342;
  l.powder_heat_kj_per_kg = 3935.0;
  l.powder_kappa = 1.231;
  l.powder_density = 1.61;
  l.powder_progressivity = 1.4217;
  l.charge_mass_grains = 73.0;
  l.start_pressure_pa = 25000000.0;
  l.powder_bulk_density = 0.93;
  l.gun_mass_kg = 4.0;
  l.scope_mass_kg = 0.5;
  l.max_permitted_pressure_mpa = 430.0;
  l.cartridge_length_in = 3.32;

  RunInputs& in = l.run;
  in.powder_heat_j_per_kg = 3935000.0;
  in.charge_mass_kg = 73.0 / (kGrainsPerGram * 1000.0);
  in.start_burnt_fraction = 0.0152203124984081;
  in.effective_case_volume_m3 = 79.8 / 0.998 / 15432358.353;
  in.free_volume_m3 = in.effective_case_volume_m3 - in.charge_mass_kg / (1.61 * 1000.0);
  s.filling_controls = false;

  update_cartridge_geometry(s, kGeometryOverallLength, n);
}

}  // namespace dravenhol
