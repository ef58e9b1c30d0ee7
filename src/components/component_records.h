// The fields of the component records (powders, bullets, cartridges, weapons,
// black powders and primer names) and typed access to them. Every field is text; numbers are
// read by their leading number, and a value that reads as infinite or NaN is
// taken as 0, so that no non-finite number leaves a record.
#pragma once

#include <string>
#include <string_view>

#include "components/case_shape.h"
#include "components/component_file.h"
#include "engine/current_load.h"

namespace dravenhol {

namespace powder_field {
enum : int {
  name = 0,
  heat_kj_per_kg = 1,
  kappa = 2,
  density = 3,
  burning_coefficient = 4,
  progressivity = 5,
  grain_split_limit = 6,
  second_coefficient = 7,
  bulk_density = 8,
  second_density = 9,  // carried through reading and writing, never used
  mean_burn_rate = 20,
};
}

namespace bullet_field {
enum : int {
  name = 0,
  mass_grains = 1,
  length_in = 2,
  tail_small_diameter_mm = 3,
  tail_large_diameter_mm = 4,
  tail_length_mm = 5,
  drag_function = 6,
  tail_type = 7,
  diameter_in = 8,
  bc_single = 9,
  bc_first = 10,           // 10..14: coefficients of bands 1..5
  velocity_limit_first = 15,  // 15..18: limits of bands 1..4, ft/s
  start_pressure_mpa = 20,
};
}

namespace cartridge_field {
enum : int {
  name = 0,
  case_capacity_grains = 1,
  case_length_in = 2,
  groove_diameter_in = 3,
  sebert_factor = 4,
  bore_area_mm2 = 5,
  max_pressure_mpa = 6,
  pressure_method = 7,
  overall_length_in = 8,
  length_to_shoulder_in = 9,
  length_to_neck_in = 10,
  rim_thickness_in = 11,
  rim_diameter_in = 12,
  base_diameter_in = 13,
  shoulder_diameter_in = 14,
  neck_diameter_in = 15,
  mouth_diameter_in = 16,
  shape_code = 17,
  case_mass_grains = 18,
  bore_profile = 19,
  picture_file = 20,
};
}

namespace weapon_field {
enum : int {
  name = 0,
  barrel_length_mm = 1,
  sight_height_mm = 2,
  mass_kg = 3,
  cartridge_name = 4,
  case_capacity_grains = 5,
  case_length_in = 6,
  groove_diameter_in = 7,
  sebert_factor = 8,
  bore_area_mm2 = 9,
  max_pressure_mpa = 10,
  pressure_method = 11,
  overall_length_in = 12,
  sight_distance_metric = 13,
  click_moa = 14,
  twist_length_in = 15,
  comment = 20,
};
}

namespace black_powder_field {
enum : int { name = 0, k_round_ball = 1, k_conical = 2, k_breech_loader = 3, equivalence = 4, hint_flag = 5 };
}

// The broken bar that joins the bore-profile sub-values of cartridge field 19.
inline constexpr std::string_view kBoreProfileSeparator = "\xC2\xA6";  // "¦"

// Field `field` read by its leading number; 0 for an empty, non-numeric or
// non-finite text.
double record_number(const ComponentRecord& record, int field);
// Field `field` trimmed of blanks.
std::string record_text(const ComponentRecord& record, int field);
// A leading number taken to the nearest whole number, halves to even.
int record_whole_number(const ComponentRecord& record, int field);

struct PowderValues {
  std::string name;
  double heat_kj_per_kg = 0.0;
  double kappa = 0.0;
  double density = 0.0;
  double burning_coefficient = 0.0;
  double progressivity = 0.0;
  double grain_split_limit = 0.0;
  double second_coefficient = 0.0;
  double bulk_density = 0.0;
};
PowderValues read_powder_record(const ComponentRecord& record);
// The powder's values as the current load's powder (heat in J/kg for the run too).
void take_powder_into_load(const PowderValues& powder, CurrentLoad& load);

// Field 20 of a powder record: the mean burning function between burnt
// fractions 0.1 and 0.4; "" when it cannot be computed.
std::string powder_mean_burn_rate_text(const ComponentRecord& record);

struct BulletValues {
  std::string name;
  double mass_grains = 0.0;
  double length_in = 0.0;
  double tail_small_diameter_mm = 0.0;
  double tail_large_diameter_mm = 0.0;
  double tail_length_mm = 0.0;
  std::string drag_function;  // "G1" when the field is empty
  int tail_type = 0;
  double diameter_in = 0.0;
  float bc_icao = 0.0f;       // 9.9 when field 9 reads 0; row 1's coefficient when the table has rows
  BallisticCoefficientTable bc_table;
  double start_pressure_mpa = 0.0;
};
BulletValues read_bullet_record(const ComponentRecord& record);

// Fields 9 to 18 as the coefficient table: the leading rows of
// fields 10..14 that are above 0, each with its limit from fields 15..18, the
// last row's limit 0; without such a row one row of the single coefficient.
BallisticCoefficientTable bullet_bc_table_from_record(const ComponentRecord& record, float& single_coefficient);

// Field 19's six sub-values by position (get_delimited_field with "¦"); a
// missing sub-value reads 0.
BoreProfile parse_bore_profile(std::string_view field);
// The editor's form: four dimensions "#.0###" (blank when 0), count and type
// as whole numbers, joined by "¦".
std::string format_bore_profile(const BoreProfile& profile);

struct CartridgeValues {
  std::string name;
  double case_capacity_grains = 0.0;
  double case_length_in = 0.0;
  double groove_diameter_in = 0.0;
  double sebert_factor = 0.0;
  double bore_area_mm2 = 0.0;
  double max_pressure_mpa = 0.0;
  std::string pressure_method;
  double overall_length_in = 0.0;
  CaseShape case_shape;
  BoreProfile bore_profile;
  std::string picture_file;  // the bare file name as stored
};
CartridgeValues read_cartridge_record(const ComponentRecord& record);

struct WeaponValues {
  std::string name;
  std::string barrel_length_mm_text;  // texts as the dialog shows them
  std::string sight_height_mm_text;
  std::string mass_kg_text;
  std::string cartridge_name;
  double case_capacity_grains = 0.0;
  double case_length_in = 0.0;
  double groove_diameter_in = 0.0;
  double sebert_factor = 0.0;
  double bore_area_mm2 = 0.0;
  double max_pressure_mpa = 0.0;
  std::string pressure_method;
  double overall_length_in = 0.0;
  bool sight_distance_metric = false;  // whole part (towards minus infinity) not 0
  double click_moa = 0.0;
  std::string twist_length_in_text;
  std::string comment;
};
WeaponValues read_weapon_record(const ComponentRecord& record);

// How a bullet record keeps its diameter (inches) and its tail cone (mm).
inline constexpr std::string_view kBulletDiameterMask = "#.000";
inline constexpr std::string_view kTailConeMask = "#.00";

// A record as the program's own editors store it.
ComponentRecord make_bullet_record(const BulletValues& bullet);
ComponentRecord make_cartridge_record(const CartridgeValues& cartridge);
ComponentRecord make_weapon_record(const WeaponValues& weapon);

// A primer record's list entry: fields 0, 1 and 2 trimmed, joined by blanks.
std::string primer_list_text(const ComponentRecord& record);

// Whether a cartridge picture name is a bare file name: not empty, no folder
// separator, no drive, not "." or "..".
bool is_bare_picture_name(std::string_view name);

// Where a picture of that bare name lies: base folder and "data/pictures/".
std::string cartridge_picture_path(std::string_view base_folder, std::string_view name);

// The full path of a cartridge's picture: base folder, "data/pictures/" and the
// trimmed field 20, only when that is a bare file name and the file exists;
// "" otherwise.
std::string cartridge_picture_file(std::string_view base_folder, std::string_view picture_field);

}  // namespace dravenhol
