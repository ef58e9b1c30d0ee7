// A load table and powder-table rows with round, recognisable values for the
// tests of the printed tables.
#pragma once

#include <string>

#include "engine/engine_state.h"

namespace dravenhol::test {

// Charge step 2 %, band 5 %, 100-grain bullet, 320 MPa permitted: row i at
// 40 grains x (1 + (i - 10) x 2 %), 800 m/s and 300 MPa moving by 10 m/s
// and 5 MPa a step; row 3 failed (no velocity); the raised-Ba row at 300 m/s.
inline void fill_load_series(EngineState& e) {
  e.charge_step_percent = 2.0;
  e.ba_tolerance_percent = 5;
  e.load.bullet_mass_grains = 100.0;
  e.load.max_permitted_pressure_mpa = 320.0;
  e.units.pressure_unit_factor = 1.0;
  e.units.pressure_unit_name = "MPa";
  e.charge_window.fill_text = "?????";
  ChargeSeries& s = e.series;
  s.load_table_last_row = kChargeSeriesLastRow;
  for (int i = 0; i <= kChargeSeriesLastRow; ++i) {
    const auto r = static_cast<std::size_t>(i);
    const int step = i <= 15 ? i - kChargeSeriesNominalRow : 0;
    s.load_table_charge_grains[r] = 40.0 * (1.0 + step * 0.02);
    s.load_table_muzzle_velocity_mps[r] = 800.0 + 10.0 * step;
    s.load_table_peak_pressure_pa[r] = 300e6 + 5e6 * step;
    s.load_table_muzzle_pressure_pa[r] = 60e6;
    s.load_table_muzzle_burnt_fraction[r] = 0.95;
    s.load_table_barrel_time_s[r] = 0.0011;
  }
  s.load_table_muzzle_velocity_mps[3] = 0.0;
  s.load_table_muzzle_velocity_mps[16] = 300.0;
  s.load_table_peak_pressure_pa[17] = 330e6;
}

// One powder's row: burnt 0.98765, barrel time 1.23456 ms.
inline TableRow powder_row(const std::string& name, double velocity, double charge_kg, double peak_pa,
                           double ratio = 95.0) {
  TableRow row(kPowderTableColumns);
  row[0] = name;
  row[1] = velocity;
  row[2] = charge_kg;
  row[3] = peak_pa;
  row[4] = 0.98765;
  row[5] = ratio;
  row[6] = 0.00123456;
  return row;
}

}  // namespace dravenhol::test
