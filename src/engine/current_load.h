// The load being worked on, in its stored units, and the SI run inputs the
// engine derives from it before every run.
#pragma once

#include <string>
#include <vector>

namespace dravenhol {

// Fixed conversion factors of the stored units.
inline constexpr double kGrainsPerGram = 15.432358353;
inline constexpr double kGrainsPerKilogram = kGrainsPerGram * 1000.0;
// Grains of water per cubic metre at 1 g/cm³: a capacity in grains of water,
// divided by the water density in g/cm³ and by this, is a volume in m³.
inline constexpr double kGrainsPerCubicMetreOfWater = kGrainsPerGram * 1000000.0;
inline constexpr double kMmPerInch = 25.4;
inline constexpr double kPaPerPsi = 6894.76;
inline constexpr double kMm2PerIn2 = 645.16;
inline constexpr double kFeetPerMetre = 3.280839895;
inline constexpr double kMetresPerFoot = 0.3048;
inline constexpr double kInchesPerFoot = 12.0;
// The rounded factors the displayed scales were drawn with (not 1e6 / kPaPerPsi
// nor 1000 / kMmPerInch): the diagrams' imperial axes and limit lines use them.
inline constexpr double kPsiPerMpa = 145.032;
inline constexpr double kInchesPerMetre = 39.37;
// Energy from m/s and grains: v² x grains divided by these gives joules and ft.lbs.
inline constexpr double kGrainMpsSquaredPerJoule = 30860.0;
inline constexpr double kGrainMpsSquaredPerFootPound = 41840.0;
inline constexpr double kPi = 3.141592654;  // the value the stored formulas were fitted with
inline constexpr double kStartPressureThresholdPa = 1000000.0;
inline constexpr double kSmallestFreeVolumeM3 = 2e-8;

struct EngineConstants {
  double water_density = 0.998;                 // g/cm³
  float technical_atmosphere_pa = 98066.5f;     // Pa per kp/cm²; single precision as stored
  float brass_density = 8.65f;
  float steel_density = 7.87f;
  float aluminium_density = 2.75f;
};

// One row of a bullet's coefficient table: the coefficient (ICAO) and the
// upper velocity limit of its band in ft/s (0 for the last band).
struct BallisticCoefficientRow {
  double coefficient = 0.0;
  double velocity_limit_fps = 0.0;
  bool operator==(const BallisticCoefficientRow&) const = default;
};
using BallisticCoefficientTable = std::vector<BallisticCoefficientRow>;

enum class TailType { FlatBase = 0, HollowBase = 1, BoatTail = 2 };

enum class StepResolution { Normal = 0, High = 1, Coarse = 2 };

// Primer, lots, case maker and measured values of the load: eleven texts kept
// with the load file and the settings.
struct AdditionalLoadData {
  std::string primer_name;
  std::string primer_lot;
  std::string powder_lot;
  std::string bullet_lot;
  std::string case_manufacturer;
  std::string measured_velocity;
  std::string measured_velocity_sd;
  std::string measured_velocity_unit;   // "m/s" or "fps"
  std::string measured_pressure;
  std::string measured_pressure_sd;
  std::string measured_pressure_unit;   // "MPa", "bar", "psi" or "CUP"
  bool operator==(const AdditionalLoadData&) const = default;
};

// Derived in SI units before every run (Pa, m, m³, kg, s).
struct RunInputs {
  double bullet_mass_kg = 0.0;
  double bullet_travel_m = 0.0;
  double effective_case_volume_m3 = 0.0;
  double bore_area_m2 = 0.0;
  double charge_mass_kg = 0.0;
  double powder_heat_j_per_kg = 0.0;
  double free_volume_m3 = 0.0;           // W0
  double relative_muzzle_travel = 0.0;   // ΛM
  double fictitious_mass_kg = 0.0;       // m_f
  bool start_pressure_on = false;
  double start_burnt_fraction = 0.0;     // ψ0
  bool operator==(const RunInputs&) const = default;
};

struct CurrentLoad {
  // Cartridge and barrel.
  std::string cartridge_name;
  double case_capacity_grains = 0.0;
  double case_length_in = 0.0;
  double groove_diameter_in = 0.0;
  double sebert_factor = 0.5;
  double bore_area_mm2 = 0.0;
  bool bore_area_estimated = false;
  double max_permitted_pressure_mpa = 0.0;
  std::string pressure_method;
  double cartridge_length_in = 0.0;
  double seating_depth_in = 0.0;
  double bearing_seating_depth_in = 0.0;
  double bullet_intrusion_volume = 0.0;         // grains of water
  double bullet_tail_volume_cm3 = 0.0;
  double effective_case_capacity_grains = 0.0;
  double barrel_length_in = 24.0;
  double bullet_travel_mm = 0.0;
  double bullet_travel_in = 0.0;
  std::string load_comment;
  std::string cartridge_picture_file;

  // Bullet.
  std::string bullet_name;
  double bullet_mass_grains = 0.0;
  double bullet_length_in = 0.0;
  double bullet_diameter_in = 0.0;
  TailType bullet_tail_type = TailType::FlatBase;
  bool tail_checked = false;  // the cartridge window's tail box; takes part in every tail decision
  double tail_cone_length_mm = 0.0;
  double tail_cone_small_diameter_mm = 0.0;
  double tail_cone_large_diameter_mm = 0.0;
  std::string bullet_drag_function;
  float bullet_bc_icao = 0.0f;
  BallisticCoefficientTable bullet_bc_table;
  double start_pressure_pa = 0.0;
  double moly_factor = 0.66;
  bool moly_coated = false;

  // Propellant and charge.
  std::string powder_name;
  double powder_heat_kj_per_kg = 0.0;
  double powder_kappa = 0.0;
  double powder_density = 0.0;               // g/cm³
  double powder_burning_coefficient = 0.0;   // Ba, 1/(s kp/cm²)
  double powder_progressivity = 0.0;         // a0
  double powder_grain_split_limit = 1.0;     // z1
  double powder_second_coefficient = 0.0;    // b
  double powder_bulk_density = 0.0;          // g/cm³, 0 = not given
  int powder_temperature_c = 21;
  double charge_mass_grains = 0.0;

  // Weapon (read by calculators and the transfer file, not by the shot).
  std::string gun_name;
  double gun_mass_kg = 4.0;
  double scope_mass_kg = 0.5;
  double sight_height_in = 0.0;
  double twist_length_in = 0.0;
  std::string gun_comment;
  double sight_click_moa = 0.0;
  bool sight_distance_metric = false;

  AdditionalLoadData additional;

  // Options of a run.
  bool bore_friction_on = false;
  double friction_pressure_pa = 0.0;
  StepResolution step_resolution = StepResolution::Normal;

  RunInputs run;
  bool operator==(const CurrentLoad&) const = default;
};

// Sets bullet_mass_kg, bullet_travel_m, effective_case_volume_m3 and bore_area_m2.
void convert_load_to_si_units(CurrentLoad& load, const EngineConstants& constants);

// Free volume = case volume left by the powder's solid volume; kept when the
// powder density is 0.
void update_free_volume(CurrentLoad& load);

// A user's choice or edit of the bullet or the powder: its lot and the
// measured velocity and pressure with their spreads no longer apply.
void forget_bullet_measurements(AdditionalLoadData& data);
void forget_powder_measurements(AdditionalLoadData& data);

// The charge quantities of a run: charge mass and heat are taken from the load
// only when derive_charge is set (the load and powder tables write them directly).
void derive_charge_inputs(CurrentLoad& load, bool derive_charge);

}  // namespace dravenhol
