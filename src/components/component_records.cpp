/*
 * Converts between the 21 text fields of a component record and the value structs of powders,
 * bullets, cartridges and weapons, and back. Readers take each value from its field by index:
 * numbers are the field's leading number made finite, texts are trimmed, so a blank or unreadable
 * field gives 0 or "" rather than an error. Writers format each value with a fixed number mask,
 * and many masks leave zero as an empty field. A bullet record packs a table of up to five
 * ballistic coefficients, and a cartridge record packs a six-part bore profile into one field.
 * Cartridge picture names resolve to files under data/pictures only when the name has no path
 * parts and the file exists.
 */
#include "components/component_records.h"

#include <cmath>
#include <filesystem>

#include "base/format.h"
#include "base/paths.h"
#include "base/text_file.h"
#include "base/text_helpers.h"
#include "components/list_helpers.h"
#include "engine/powder_values.h"

namespace dravenhol {
namespace {

// NaN and infinities become 0, so later rounding and arithmetic only ever see finite values.
double finite_or_zero(double v) { return std::isfinite(v) ? v : 0.0; }

// A whole number beyond int is not a value the record can mean.
int whole(double v) {
  // Values outside the int range give 0 instead of an overflowing conversion; values inside it are
  // rounded by round_half_even.
  v = finite_or_zero(v);
  if (v > 2147483647.0 || v < -2147483648.0) return 0;
  return round_half_even(v);
}

// A coefficient kept in single precision; one too large for it reads as 0.
double coefficient(const ComponentRecord& r, int field) {
  const double v = record_number(r, field);
  return fits_single(v) ? v : 0.0;
}

void set(ComponentRecord& r, int field, std::string text) { r[static_cast<std::size_t>(field)] = std::move(text); }

}  // namespace

// A field index outside 0..20 gives 0 instead of indexing past the array.
double record_number(const ComponentRecord& record, int field) {
  if (field < 0 || field >= kComponentFieldCount) return 0.0;
  return finite_or_zero(read_leading_number(record[static_cast<std::size_t>(field)]));
}

// A field index outside 0..20 gives an empty text.
std::string record_text(const ComponentRecord& record, int field) {
  if (field < 0 || field >= kComponentFieldCount) return {};
  return trim_blanks(record[static_cast<std::size_t>(field)]);
}

int record_whole_number(const ComponentRecord& record, int field) { return whole(record_number(record, field)); }

PowderValues read_powder_record(const ComponentRecord& r) {
  using namespace powder_field;
  PowderValues p;
  p.name = record_text(r, name);
  p.heat_kj_per_kg = record_number(r, heat_kj_per_kg);
  p.kappa = record_number(r, kappa);
  p.density = record_number(r, density);
  p.burning_coefficient = record_number(r, burning_coefficient);
  p.progressivity = record_number(r, progressivity);
  p.grain_split_limit = record_number(r, grain_split_limit);
  p.second_coefficient = record_number(r, second_coefficient);
  p.bulk_density = record_number(r, bulk_density);
  return p;
}

void take_powder_into_load(const PowderValues& p, CurrentLoad& load) {
  load.powder_name = p.name;
  load.powder_heat_kj_per_kg = p.heat_kj_per_kg;
  load.powder_kappa = p.kappa;
  load.powder_density = p.density;
  load.powder_burning_coefficient = p.burning_coefficient;
  load.powder_progressivity = p.progressivity;
  load.powder_grain_split_limit = p.grain_split_limit;
  load.powder_second_coefficient = p.second_coefficient;
  load.powder_bulk_density = p.bulk_density;
  // The run block keeps the heat in J/kg, so the kJ/kg value is scaled by 1000, e.g. 3900 kJ/kg
  // becomes 3,900,000 J/kg.
  load.run.powder_heat_j_per_kg = p.heat_kj_per_kg * 1000.0;
}

std::string powder_mean_burn_rate_text(const ComponentRecord& r) {
  using namespace powder_field;
  // The constants 0.1 and 0.4 are passed as they stand; when compute_mean_burn_rate yields no
  // value, the text is empty.
  return compute_mean_burn_rate(record_number(r, burning_coefficient), record_number(r, progressivity),
                                record_number(r, grain_split_limit), record_number(r, second_coefficient), 0.1,
                                0.4)
      .value_or(std::string());
}

// Row i takes its coefficient from field bc_single + i and, for the first four rows, its velocity
// limit from field velocity_limit_first - 1 + i. Reading stops at the first coefficient that is
// not above zero (NaN included). With no rows, `single` becomes the only row with limit 0.
// Otherwise the last row's limit is forced to 0 and `single` takes the first row's coefficient.
// Example: coefficients 0.45, 0.42, 0, 0.40 give two rows, the second with limit 0, and `single`
// becomes 0.45.
BallisticCoefficientTable bullet_bc_table_from_record(const ComponentRecord& r, float& single) {
  using namespace bullet_field;
  BallisticCoefficientTable table;
  for (int i = 1; i <= 5; ++i) {
    const double bc = coefficient(r, bc_single + i);
    if (!(bc > 0.0)) break;  // later rows are dropped even when positive
    const double limit = i <= 4 ? record_number(r, velocity_limit_first - 1 + i) : 0.0;
    table.push_back({bc, limit});
  }
  if (table.empty()) {
    table.push_back({static_cast<double>(single), 0.0});
  } else {
    table.back().velocity_limit_fps = 0.0;
    single = static_cast<float>(table.front().coefficient);
  }
  return table;
}

BulletValues read_bullet_record(const ComponentRecord& r) {
  using namespace bullet_field;
  BulletValues b;
  b.name = record_text(r, name);
  b.mass_grains = record_number(r, mass_grains);
  b.length_in = record_number(r, length_in);
  b.tail_type = record_whole_number(r, tail_type);
  b.tail_small_diameter_mm = record_number(r, tail_small_diameter_mm);
  b.tail_large_diameter_mm = record_number(r, tail_large_diameter_mm);
  b.tail_length_mm = record_number(r, tail_length_mm);
  b.drag_function = record_text(r, drag_function);
  // A blank drag-function field reads as G1.
  if (b.drag_function.empty()) b.drag_function = "G1";
  b.diameter_in = record_number(r, diameter_in);
  b.bc_icao = static_cast<float>(coefficient(r, bc_single));
  // A zero single coefficient (blank, unreadable or too large for single precision) becomes 9.9
  // before the table is built, and it survives only when the table ends up with no rows.
  if (b.bc_icao == 0.0f) b.bc_icao = 9.9f;
  b.bc_table = bullet_bc_table_from_record(r, b.bc_icao);
  b.start_pressure_mpa = record_number(r, start_pressure_mpa);
  return b;
}

// Subfields are numbered from 1 and split on kBoreProfileSeparator; a missing or unreadable
// subfield reads as 0, and the two counts go through whole.
BoreProfile parse_bore_profile(std::string_view field) {
  auto sub = [&](int n) {
    return finite_or_zero(read_leading_number(get_delimited_field(field, n, kBoreProfileSeparator)));
  };
  BoreProfile p;
  p.bore_groove_diameter_in = sub(1);
  p.bore_groove_width_in = sub(2);
  p.bore_land_diameter_in = sub(3);
  p.bore_land_width_in = sub(4);
  p.bore_groove_count = whole(sub(5));
  p.bore_profile_type = whole(sub(6));
  return p;
}

// Writes the subfields in the order parse_bore_profile reads them. Zero diameters and widths are
// left blank, which reads back as 0, while the two whole numbers are always written.
std::string format_bore_profile(const BoreProfile& p) {
  const std::string sep(kBoreProfileSeparator);
  return format_number_blank_zero(p.bore_groove_diameter_in, "#.0###") + sep +
         format_number_blank_zero(p.bore_groove_width_in, "#.0###") + sep +
         format_number_blank_zero(p.bore_land_diameter_in, "#.0###") + sep +
         format_number_blank_zero(p.bore_land_width_in, "#.0###") + sep + std::to_string(p.bore_groove_count) +
         sep + std::to_string(p.bore_profile_type);
}

CartridgeValues read_cartridge_record(const ComponentRecord& r) {
  using namespace cartridge_field;
  CartridgeValues c;
  c.name = record_text(r, name);
  c.case_capacity_grains = record_number(r, case_capacity_grains);
  c.case_length_in = record_number(r, case_length_in);
  c.groove_diameter_in = record_number(r, groove_diameter_in);
  c.sebert_factor = record_number(r, sebert_factor);
  c.bore_area_mm2 = record_number(r, bore_area_mm2);
  c.max_pressure_mpa = record_number(r, max_pressure_mpa);
  c.pressure_method = record_text(r, pressure_method);
  c.overall_length_in = record_number(r, overall_length_in);
  CaseShape& s = c.case_shape;
  s.case_length_to_shoulder_in = record_number(r, length_to_shoulder_in);
  s.case_length_to_neck_in = record_number(r, length_to_neck_in);
  s.case_rim_thickness_in = record_number(r, rim_thickness_in);
  s.case_rim_diameter_in = record_number(r, rim_diameter_in);
  s.case_base_diameter_in = record_number(r, base_diameter_in);
  s.case_shoulder_diameter_in = record_number(r, shoulder_diameter_in);
  s.case_neck_diameter_in = record_number(r, neck_diameter_in);
  s.case_mouth_diameter_in = record_number(r, mouth_diameter_in);
  s.case_shape_code = record_whole_number(r, shape_code);
  s.case_mass_grains = record_number(r, case_mass_grains);
  // The raw field is passed untrimmed; each subfield's leading number is read on its own.
  c.bore_profile = parse_bore_profile(r[bore_profile]);
  c.picture_file = record_text(r, picture_file);
  return c;
}

WeaponValues read_weapon_record(const ComponentRecord& r) {
  using namespace weapon_field;
  WeaponValues w;
  w.name = record_text(r, name);
  w.barrel_length_mm_text = record_text(r, barrel_length_mm);
  w.sight_height_mm_text = record_text(r, sight_height_mm);
  w.mass_kg_text = record_text(r, mass_kg);
  w.cartridge_name = record_text(r, cartridge_name);
  w.case_capacity_grains = record_number(r, case_capacity_grains);
  w.case_length_in = record_number(r, case_length_in);
  w.groove_diameter_in = record_number(r, groove_diameter_in);
  w.sebert_factor = record_number(r, sebert_factor);
  w.bore_area_mm2 = record_number(r, bore_area_mm2);
  w.max_pressure_mpa = record_number(r, max_pressure_mpa);
  w.pressure_method = record_text(r, pressure_method);
  w.overall_length_in = record_number(r, overall_length_in);
  // Any value whose floor is nonzero counts as true: "-1" (as the writer puts it) and "-0.2" give
  // true, while "0" and "0.7" give false.
  w.sight_distance_metric = std::floor(record_number(r, sight_distance_metric)) != 0.0;
  w.click_moa = record_number(r, click_moa);
  w.twist_length_in_text = record_text(r, twist_length_in);
  w.comment = record_text(r, comment);
  return w;
}

ComponentRecord make_bullet_record(const BulletValues& b) {
  using namespace bullet_field;
  ComponentRecord r;
  set(r, name, trim_blanks(b.name));
  set(r, mass_grains, format_number(b.mass_grains, "0.#"));
  set(r, length_in, format_number(b.length_in, "#.000"));
  set(r, tail_small_diameter_mm, format_number_blank_zero(b.tail_small_diameter_mm, kTailConeMask));
  set(r, tail_large_diameter_mm, format_number_blank_zero(b.tail_large_diameter_mm, kTailConeMask));
  set(r, tail_length_mm, format_number_blank_zero(b.tail_length_mm, kTailConeMask));
  set(r, drag_function, b.drag_function);
  set(r, tail_type, format_number_blank_zero(b.tail_type, "0"));
  set(r, diameter_in, format_number(b.diameter_in, kBulletDiameterMask));
  // When the table has rows, the single coefficient field takes the first row's coefficient, the
  // same value the reader copies back into bc_icao.
  const double first = b.bc_table.empty() ? static_cast<double>(b.bc_icao) : b.bc_table.front().coefficient;
  set(r, bc_single, format_number(first, "#.000#"));
  // All five coefficient fields and four limit fields are written. Rows past the table's end write
  // 0, which blank-zero formatting leaves empty, so the reader stops there. Limits are rounded
  // half up, e.g. 2499.5 becomes 2500.
  for (std::size_t i = 0; i < 5; ++i) {
    const double bc = i < b.bc_table.size() ? b.bc_table[i].coefficient : 0.0;
    set(r, bc_first + static_cast<int>(i), format_number_blank_zero(bc, "#.000#"));
    if (i < 4) {
      const double limit = i < b.bc_table.size() ? std::floor(b.bc_table[i].velocity_limit_fps + 0.5) : 0.0;
      set(r, velocity_limit_first + static_cast<int>(i), format_number_blank_zero(limit, "0"));
    }
  }
  set(r, 19, "");
  set(r, start_pressure_mpa, format_number(b.start_pressure_mpa, "0.#"));
  return r;
}

ComponentRecord make_cartridge_record(const CartridgeValues& c) {
  using namespace cartridge_field;
  ComponentRecord r;
  set(r, name, trim_blanks(c.name));
  set(r, case_capacity_grains, format_number(c.case_capacity_grains, "#.0#"));
  set(r, case_length_in, format_number(c.case_length_in, "#.0##"));
  set(r, groove_diameter_in, format_number(c.groove_diameter_in, "#.0###"));
  set(r, sebert_factor, format_number(c.sebert_factor, "#.##"));
  set(r, bore_area_mm2, format_number(c.bore_area_mm2, "#.0##"));
  set(r, max_pressure_mpa, format_number(c.max_pressure_mpa, "#.###"));
  set(r, pressure_method, c.pressure_method);
  set(r, overall_length_in, format_number(c.overall_length_in, "#.0##"));
  const CaseShape& s = c.case_shape;
  const double outline[] = {s.case_length_to_shoulder_in, s.case_length_to_neck_in,    s.case_rim_thickness_in,
                            s.case_rim_diameter_in,       s.case_base_diameter_in,     s.case_shoulder_diameter_in,
                            s.case_neck_diameter_in,      s.case_mouth_diameter_in};
  // Relies on the eight fields from length_to_shoulder_in being consecutive, in the same order as
  // the outline array.
  for (int i = 0; i < 8; ++i) set(r, length_to_shoulder_in + i, format_number_blank_zero(outline[i], "#.0##"));
  set(r, shape_code, std::to_string(s.case_shape_code));
  set(r, case_mass_grains, format_number_blank_zero(s.case_mass_grains, "#.0#"));
  set(r, bore_profile, format_bore_profile(c.bore_profile));
  set(r, picture_file, c.picture_file);
  return r;
}

// The sight-distance flag is written as "-1" or "0" for the floor test of read_weapon_record. Only
// the twist text's leading number is kept, so any text after it is lost.
ComponentRecord make_weapon_record(const WeaponValues& w) {
  using namespace weapon_field;
  ComponentRecord r;
  std::string weapon_name = trim_blanks(w.name);
  // The trimmed name is cut by utf8_prefix to 50, then trailing blanks are removed again because
  // the cut can end on a blank.
  weapon_name = std::string(rtrim_view(utf8_prefix(weapon_name, 50)));
  set(r, name, weapon_name);
  set(r, barrel_length_mm, w.barrel_length_mm_text);
  set(r, sight_height_mm, w.sight_height_mm_text);
  set(r, mass_kg, w.mass_kg_text);
  set(r, cartridge_name, std::string(rtrim_view(w.cartridge_name)));
  set(r, case_capacity_grains, format_number(w.case_capacity_grains, "#.###"));
  set(r, case_length_in, format_number(w.case_length_in, "#.###"));
  set(r, groove_diameter_in, format_number(w.groove_diameter_in, "#.###"));
  set(r, sebert_factor, format_number(w.sebert_factor, "#.0##"));
  set(r, bore_area_mm2, format_number(w.bore_area_mm2, "#.0##"));
  set(r, max_pressure_mpa, format_number(w.max_pressure_mpa, "#.0##"));
  set(r, pressure_method, w.pressure_method);
  set(r, overall_length_in, format_number(w.overall_length_in, "#.0##"));
  set(r, sight_distance_metric, w.sight_distance_metric ? "-1" : "0");
  set(r, click_moa, format_number(w.click_moa, "#.0###"));
  set(r, twist_length_in, format_number(finite_or_zero(read_leading_number(w.twist_length_in_text)), "#.0##"));
  set(r, comment, std::string(rtrim_view(w.comment)));
  return r;
}

std::string primer_list_text(const ComponentRecord& r) {
  // Fields 0 to 2 are trimmed and joined with single blanks; a blank field still keeps its blanks,
  // e.g. "A", "", "C" gives "A  C".
  return record_text(r, 0) + " " + record_text(r, 1) + " " + record_text(r, 2);
}

bool is_bare_picture_name(std::string_view name) {
  // Rejects "", "." and "..", and any name holding a slash, backslash, colon or control character,
  // so only an entry directly inside the pictures folder can be named.
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

std::string cartridge_picture_path(std::string_view base_folder, std::string_view name) {
  std::string path(base_folder);
  // A separator is added only after a non-empty folder that does not already end in one; an empty
  // folder gives the relative "data/pictures/<name>".
  if (!path.empty() && !is_path_separator(path.back())) path += "/";
  path += "data/pictures/";
  path += name;
  return path;
}

std::string cartridge_picture_file(std::string_view base_folder, std::string_view picture_field) {
  const std::string name = trim_blanks(picture_field);
  if (!is_bare_picture_name(name)) return {};
  const std::string path = cartridge_picture_path(base_folder, name);
  std::error_code ec;
  // The error_code overload reports failures through ec instead of throwing; a failure, or an
  // entry that is not a regular file, gives "", as does a rejected name.
  if (!std::filesystem::is_regular_file(to_platform_path(path), ec)) return {};
  return path;
}

}  // namespace dravenhol
