/*
 * Sets the program's starting state: a fixed load (groove diameter 0.308 in, 180-grain boat-tail
 * bullet, 73-grain charge, 24 in barrel) with its run inputs, the cartridge and charge boxes that
 * show it, the powder-table targets and the first view mode. set_default_state saves the load the
 * settings reader filled, builds the starting load, then copies back the weapon fields and step
 * resolution. filling_controls is raised while boxes are written and lowered before the geometry
 * update and the pressure and length boxes.
 */
#include "components/default_state.h"

#include "base/format.h"
#include "base/notifier.h"
#include "base/number_kinds.h"
#include "base/text_file.h"
#include "engine/engine_state.h"
#include "engine/geometry.h"
#include "engine/powder_values.h"
#include "engine/pressure_boxes.h"
#include "engine/view_modes.h"

namespace dravenhol {
namespace {
// Declared ahead because set_starting_load, outside this namespace, uses it before its definition.
void show_cartridge_boxes(const EngineState& s, Notifier& n);
}  // namespace

void set_starting_load(EngineState& s, Notifier& n) {
  s.filling_controls = true;
  CurrentLoad& l = s.load;
  // Reset first, so every field not set below starts from CurrentLoad's own initial values, the
  // weapon fields included.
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
  // A single row with limit 0 is the one-coefficient table, its coefficient equal to
  // bullet_bc_icao.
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
  // 25 MPa, held in pascals here while the records keep MPa.
  l.start_pressure_pa = 25000000.0;
  l.powder_bulk_density = 0.93;
  l.gun_mass_kg = 4.0;
  l.scope_mass_kg = 0.5;
  l.max_permitted_pressure_mpa = 430.0;
  l.cartridge_length_in = 3.32;

  RunInputs& in = l.run;
  // The run takes the heat in J/kg: 3935 kJ/kg times 1000.
  in.powder_heat_j_per_kg = 3935000.0;
  in.charge_mass_kg = 73.0 / kGrainsPerKilogram;
  in.start_burnt_fraction = 0.0152203124984081;
  in.effective_case_volume_m3 = 79.8 / 0.998 / kGrainsPerCubicMetreOfWater;
  // Free volume is the effective case volume less the charge's solid volume, its mass over the
  // 1.61 g/cm³ powder density written as 1610 kg/m³.
  in.free_volume_m3 = in.effective_case_volume_m3 - in.charge_mass_kg / (1.61 * 1000.0);
  // The boat tail's void is measured in the groove box as it shows: the boxes
  // first, then the geometry from them.
  show_cartridge_boxes(s, n);
  s.filling_controls = false;

  update_cartridge_geometry(s, kGeometryOverallLength, n);
}

namespace {

// Formats by number kind, so each box gets its unit's form.
void show(Notifier& n, Window window, const char* box, double value, NumberKind kind) {
  n.set_text(window, box, format_kind(value, kind));
}

// The cartridge window's boxes of the starting load, from the stored values;
// the geometry update derives the rest from them.
void show_cartridge_boxes(const EngineState& s, Notifier& n) {
  const CurrentLoad& l = s.load;
  constexpr Window w = Window::Cartridge;
  const double water = s.constants.water_density;
  n.set_text(w, "HVolDat", l.cartridge_name);
  n.set_text(w, "Bnam", l.bullet_name);
  show(n, w, "Llenz", l.barrel_length_in, NumberKind::long_length_in);
  // Each length is shown in inches and again in millimetres from the one stored inch value; the 24
  // in barrel shows as about 609.6 mm.
  show(n, w, "Llenm", l.barrel_length_in * kMmPerInch, NumberKind::long_length_mm);
  show(n, w, "Glenz", l.bullet_length_in, NumberKind::length_in);
  show(n, w, "Glenm", l.bullet_length_in * kMmPerInch, NumberKind::length_mm);
  show(n, w, "Hlenz", l.case_length_in, NumberKind::length_in);
  show(n, w, "Hlenm", l.case_length_in * kMmPerInch, NumberKind::length_mm);
  show(n, w, "Zkalz", l.groove_diameter_in, NumberKind::length_in);
  show(n, w, "Zkalm", l.groove_diameter_in * kMmPerInch, NumberKind::length_mm);
  show(n, w, "Bwgn", l.bullet_mass_grains, NumberKind::mass_grains);
  // Grams are grains divided by grains per gram; 180 gr is about 11.66 g.
  show(n, w, "Bwgm", l.bullet_mass_grains / kGrainsPerGram, NumberKind::mass_grams);
  show(n, w, "sebf", l.sebert_factor, NumberKind::factor);
  show(n, w, "Volfgn", l.case_capacity_grains, NumberKind::capacity_grains);
  // The cm³ value divides the capacity's mass in grams by the water density from the engine
  // constants.
  show(n, w, "Volfml", l.case_capacity_grains / water / kGrainsPerGram, NumberKind::capacity_cm3);
  show(n, w, "qfqi", l.bore_area_mm2 / kMm2PerIn2, NumberKind::area_in2);
  show(n, w, "qfqm", l.bore_area_mm2, NumberKind::area_mm2);
  show(n, w, "buldinch", l.bullet_diameter_in, NumberKind::length_in);
  show(n, w, "buldinmm", l.bullet_diameter_in * kMmPerInch, NumberKind::length_mm);
  n.set_checked(w, "TAIL", l.tail_checked);
  // Cut by utf8_prefix to 14; "Piezo CIP" is shown whole.
  n.set_text(w, "method", utf8_prefix(l.pressure_method, 14));
}

void show_charge_boxes(EngineState& s, Notifier& n) {
  const CurrentLoad& l = s.load;
  constexpr Window w = Window::Charge;
  n.set_text(w, "PulvDat", l.powder_name);
  show(n, w, "Limz1", l.powder_grain_split_limit, NumberKind::fraction);
  show(n, w, "Ba0", l.powder_burning_coefficient, NumberKind::powder_coefficient);
  show(n, w, "Ba1", l.powder_second_coefficient, NumberKind::powder_coefficient);
  show(n, w, "Exw", l.powder_heat_kj_per_kg, NumberKind::heat);
  show(n, w, "Kap", l.powder_kappa, NumberKind::powder_coefficient);
  show(n, w, "Pdens", l.powder_density, NumberKind::density);
  show(n, w, "PDko", l.powder_progressivity, NumberKind::powder_coefficient);
  show(n, w, "MPgn", l.charge_mass_grains, NumberKind::mass_grains);
  show(n, w, "MPgm", l.charge_mass_grains / kGrainsPerGram, NumberKind::mass_grams);
  show_start_pressure(s, n);
  show_fill_ratio(s, n);
}

void show_max_pressure_and_length(const EngineState& s, Notifier& n) {
  const CurrentLoad& l = s.load;
  constexpr Window w = Window::Cartridge;
  show_permitted_pressure(s, n);
  n.set_text(w, "zulp_nam(0)", s.units.pressure_unit_name);
  show(n, w, "Plenz", l.cartridge_length_in, NumberKind::length_in);
  show(n, w, "Plenm", l.cartridge_length_in * kMmPerInch, NumberKind::length_mm);
}

}  // namespace

void set_startup_pressure_unit(DisplayUnits& units) { set_pressure_unit(units, false); }

void set_default_state(EngineState& s, TooltipSettings& tooltips, Notifier& n) {
  s.entry_range_min = -2000000.0f;
  s.entry_range_max = 2000000.0f;
  s.constants = EngineConstants{};

  // Tooltips go back to their defaults and the main window's check follows them.
  tooltips = TooltipSettings{};
  n.set_checked(Window::Main, "ttips", tooltips.tooltips_on);
  n.set_text(Window::Estimates, "lblCmbPress", s.units.pressure_unit_name);

  // The settings reader has run before this step: what it read of the weapon
  // and the calculation precision must survive the fresh starting load.
  const CurrentLoad kept = s.load;
  set_starting_load(s, n);
  s.load.gun_name = kept.gun_name;
  s.load.sight_height_in = kept.sight_height_in;
  s.load.twist_length_in = kept.twist_length_in;
  s.load.gun_comment = kept.gun_comment;
  s.load.sight_click_moa = kept.sight_click_moa;
  s.load.sight_distance_metric = kept.sight_distance_metric;
  s.load.step_resolution = kept.step_resolution;
  // Raised again while the charge boxes are written, since set_starting_load ends by clearing it.
  s.filling_controls = true;

  PowderTableSetup& p = s.powder_table;
  p.target_peak_pressure_mpa = 350.0;
  p.target_muzzle_velocity_mps = 500.0;
  p.powder_table_ba_min = 0.3;
  p.powder_table_ba_max = 4.0;
  // The powder file's range (start 0.3 .. 4.0) belongs to the powder reader,
  // which has read the start-up file before this step.
  p.powder_table_load_ratio_percent = 100.0;
  p.powder_table_min_load_ratio_percent = 90.0;
  p.powder_table_case_fill_percent = 100.0;
  p.powder_table_low_pressure_factor = 0.85;

  show_charge_boxes(s, n);
  // Cleared before the pressure and length boxes, which are written with it down.
  s.filling_controls = false;
  show_max_pressure_and_length(s, n);

  set_view_mode(s.view, kViewPressureVelocityTime, s.results_valid);
  // The overlays are set after set_view_mode, so they end as set here whatever that call left.
  s.view.show_pressure_zones = true;
  s.view.show_max_pressure_line = true;
  s.view.show_active_areas = true;
}

}  // namespace dravenhol
