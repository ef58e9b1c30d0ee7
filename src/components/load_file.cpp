/*
 * Reads and writes load files as INI sections, putting each value into its cartridge or charge
 * window box through the Notifier as it is read. read_load_file runs read_metrics and then
 * read_charge over SectionPair lookups, which try the English section first and the German one
 * after it. The first missing required key ends the read with one warning, and the settings file's
 * load is then read in its place. The writers use the readers' key names: add_load_dimensions and
 * add_charge_data fill one IniWriter, which write_load_file commits once. open_load_file,
 * make_current_load_file and detach_load_file keep DataFiles::load_file_stem, the settings key
 * "labfil" and the main window's caption in step.
 */
#include "components/load_file.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "base/format.h"
#include "base/language.h"
#include "base/notifier.h"
#include "base/number_kinds.h"
#include "base/paths.h"
#include "base/stored_text.h"
#include "base/text_helpers.h"
#include "base/window_texts.h"
#include "components/component_file.h"
#include "components/data_files.h"
#include "components/list_helpers.h"
#include "components/record_copy.h"
#include "engine/calculation.h"
#include "engine/engine_state.h"
#include "engine/geometry.h"
#include "engine/powder_values.h"
#include "engine/pressure_boxes.h"
#include "engine/results_load.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;

// The single coefficient used when no mulbc row is positive and c1icao is missing or not positive.
constexpr double kMissingSingleCoefficient = 4.5;
// The reader takes mulbc1..5 but only trvel1..4, because it forces the last row's velocity limit
// to 0.
constexpr int kMaxCoefficientRows = 5;

// The shape keys in the order both the reader and the writer use.
constexpr std::string_view kShapeKeys[] = {"l1_in", "l2_in", "Ri_in", "R1_in", "P1_in", "P2_in",
                                           "H1_in", "H2_in", "Shape", "caswht", "ZD_in", "FD_in",
                                           "FB_in", "ZZ_no", "ZB_in", "Polyg"};

// A key name with a 1-based row suffix: ("mulbc", 3) gives "mulbc3".
std::string number_key(std::string_view stem, int i) { return std::string(stem) + std::to_string(i); }

// A name the reader requires: stored empty (or blank) it would count as a
// missing key and make the whole file unreadable, so it is stored as the "?"
// that the input check shows for a missing name.
std::string required_name_text(std::string_view name) {
  // Trimming only decides whether the name counts as blank; the stored text is the untrimmed safe
  // text.
  std::string text = ini_safe_text(name);
  return trim_view(text).empty() ? std::string("?") : text;
}

// Every number the readers show goes through here, so the NumberKind picks the formatting for each
// box.
void show(Notifier& n, Window window, std::string_view box, double value, NumberKind kind) {
  n.set_text(window, box, format_kind(value, kind));
}

// Capacity in grains of water as cm³, for the second box of a capacity pair.
double capacity_cm3(const EngineState& s, double grains) {
  // Grains become grams by kGrainsPerGram, and grams become cm³ by dividing by the program's water
  // density.
  return grains / s.constants.water_density / kGrainsPerGram;
}


// A coefficient the load keeps in single precision: one that is not positive,
// or too large for single precision, counts as 0.
double coefficient_value(const SectionPair& p, std::string_view key) {
  // A missing key reads as 0.0 and so also comes back as 0, which ends the run of rows in
  // read_load_coefficient_keys.
  const double value = p.number_or(key, 0.0);
  return value > 0.0 && fits_single(value) ? value : 0.0;
}

// The metrics pass; false at the first required key that is missing.
bool read_metrics(const IniReader& file, LoadFileContext& c) {
  EngineState& s = c.state;
  CurrentLoad& l = s.load;
  Notifier& n = c.notifier;
  const SectionPair p(file, kLoadMetricsSection, kLoadMetricsGermanSection);
  constexpr Window kWin = Window::Cartridge;

  // A required text goes into its field and its box; a missing key leaves the field as it was and
  // stops the pass.
  const auto name = [&](std::string_view key, std::string& field, std::string_view box) {
    const std::optional<std::string> t = p.text(key);
    if (!t) return false;
    field = *t;
    n.set_text(kWin, box, field);
    return true;
  };
  // A required number into its field; false when missing.
  const auto required = [&](std::string_view key, double& field) {
    const std::optional<double> v = p.number(key);
    if (!v) return false;
    field = *v;
    return true;
  };

  // Boxes already filled when a later key turns out missing keep their text; read_load_file then
  // reads the settings file's load over them.
  if (!name("pattyp", l.cartridge_name, "HVolDat")) return false;
  if (!name("bultyp", l.bullet_name, "Bnam")) return false;

  if (!required("laflen", l.barrel_length_in)) return false;
  // Each length is stored in inches and shown twice: as stored, and in millimetres via kMmPerInch.
  show(n, kWin, "Llenz", l.barrel_length_in, NumberKind::long_length_in);
  show(n, kWin, "Llenm", l.barrel_length_in * kMmPerInch, NumberKind::long_length_mm);
  if (!required("patlan", l.cartridge_length_in)) return false;
  show(n, kWin, "Plenz", l.cartridge_length_in, NumberKind::length_in);
  show(n, kWin, "Plenm", l.cartridge_length_in * kMmPerInch, NumberKind::length_mm);
  if (!required("bullen", l.bullet_length_in)) return false;
  show(n, kWin, "Glenz", l.bullet_length_in, NumberKind::length_in);
  show(n, kWin, "Glenm", l.bullet_length_in * kMmPerInch, NumberKind::length_mm);
  if (!required("hullen", l.case_length_in)) return false;
  show(n, kWin, "Hlenz", l.case_length_in, NumberKind::length_in);
  show(n, kWin, "Hlenm", l.case_length_in * kMmPerInch, NumberKind::length_mm);
  if (!required("kalzug", l.groove_diameter_in)) return false;
  show(n, kWin, "Zkalz", l.groove_diameter_in, NumberKind::length_in);
  show(n, kWin, "Zkalm", l.groove_diameter_in * kMmPerInch, NumberKind::length_mm);
  if (!required("bulgew", l.bullet_mass_grains)) return false;
  show(n, kWin, "Bwgn", l.bullet_mass_grains, NumberKind::mass_grains);
  // The gram box gets the grains divided by kGrainsPerGram.
  show(n, kWin, "Bwgm", l.bullet_mass_grains / kGrainsPerGram, NumberKind::mass_grams);
  if (!required("sebert", l.sebert_factor)) return false;
  show(n, kWin, "sebf", l.sebert_factor, NumberKind::factor);
  if (!required("volful", l.case_capacity_grains)) return false;
  show(n, kWin, "Volfgn", l.case_capacity_grains, NumberKind::capacity_grains);
  show(n, kWin, "Volfml", capacity_cm3(s, l.case_capacity_grains), NumberKind::capacity_cm3);
  if (!required("wirkqu", l.bore_area_mm2)) return false;
  // The bore area is stored in mm²; the square-inch box gets it divided by kMm2PerIn2.
  show(n, kWin, "qfqi", l.bore_area_mm2 / kMm2PerIn2, NumberKind::area_in2);
  show(n, kWin, "qfqm", l.bore_area_mm2, NumberKind::area_mm2);
  // wirktr is an optional flag: missing or 0 means not estimated, and any other number sets it.
  l.bore_area_estimated = p.number_or("wirktr", 0.0) != 0.0;
  // These five required values get no box here; show_cartridge_volumes and show_bullet_travel
  // below display what rests on them.
  if (!required("brennr", l.effective_case_capacity_grains)) return false;
  if (!required("gesweg", l.bullet_travel_mm)) return false;
  if (!required("conlen", l.tail_cone_length_mm)) return false;
  if (!required("condia", l.tail_cone_small_diameter_mm)) return false;
  if (!required("condid", l.tail_cone_large_diameter_mm)) return false;

  // buldia is optional and defaults to the groove diameter, so kalzug must be read before it.
  l.bullet_diameter_in = p.number_or("buldia", l.groove_diameter_in);
  show(n, kWin, "buldinch", l.bullet_diameter_in, NumberKind::length_in);
  show(n, kWin, "buldinmm", l.bullet_diameter_in * kMmPerInch, NumberKind::length_mm);

  // ausinn is required. It is made a whole number, cast to TailType, and any type above 0 checks
  // the TAIL box.
  const std::optional<double> tail = p.number("ausinn");
  if (!tail) return false;
  l.bullet_tail_type = static_cast<TailType>(stored_whole_number(*tail));
  l.tail_checked = static_cast<int>(l.bullet_tail_type) > 0;
  n.set_checked(kWin, "TAIL", l.tail_checked);

  l.seating_depth_in = p.number_or("sdepth", 0.0);
  // A missing or zero sdepth is derived from case length + bullet length − cartridge length, e.g.
  // 2.0 + 1.2 − 2.8 = 0.4 in.
  if (l.seating_depth_in == 0.0) {
    l.seating_depth_in = l.case_length_in + l.bullet_length_in - l.cartridge_length_in;
  }
  show(n, kWin, "Bsdz", l.seating_depth_in, NumberKind::length_in);
  show(n, kWin, "Bsdm", l.seating_depth_in * kMmPerInch, NumberKind::length_mm);
  // For a checked boat tail the bearing depth leaves out the cone, whose length is kept in mm: 0.4
  // in with a 5.08 mm cone gives 0.4 − 0.2 = 0.2 in.
  l.bearing_seating_depth_in = l.tail_checked && l.bullet_tail_type == TailType::BoatTail
                                   ? l.seating_depth_in - l.tail_cone_length_mm / kMmPerInch
                                   : l.seating_depth_in;
  show(n, kWin, "ssdz", l.bearing_seating_depth_in, NumberKind::length_in);
  show(n, kWin, "ssdm", l.bearing_seating_depth_in * kMmPerInch, NumberKind::length_mm);
  // The stored volumes and travel, shown once the dimensions they rest on are read.
  show_cartridge_volumes(l, s.constants.water_density, n);
  show_bullet_travel(l, n);

  l.bore_friction_on = p.number_or("friyes", 0.0) != 0.0;
  // Friction on switches the run to the high step resolution; friction off leaves the resolution
  // as it was.
  if (l.bore_friction_on) set_step_resolution(s, static_cast<int>(StepResolution::High), n);
  l.friction_pressure_pa = p.number_or("fripas", 0.0);
  // The moly factor is taken as an absolute value, and anything below 0.4, a missing key included,
  // becomes 0.66.
  l.moly_factor = std::fabs(p.number_or("molyco", 0.0));
  if (l.moly_factor < 0.4) l.moly_factor = 0.66;
  // molydo is a flag: its absolute value, made whole, compared with 0.
  l.moly_coated = stored_whole_number(std::fabs(p.number_or("molydo", 0.0))) != 0;
  n.set_checked(kWin, "fproof", l.moly_coated);
  show_moly_coating_state(s, n, c.texts);

  // The coefficient keys come from the same sections through the public reader, which cannot fail:
  // a coefficient never makes the file unreadable.
  read_load_coefficient_keys(file, kLoadMetricsSection, kLoadMetricsGermanSection, l);

  double max_pressure = 0.0;
  // maxzul is read late, so a file missing only this key has already filled the boxes and the
  // coefficient table before the pass fails.
  if (!required("maxzul", max_pressure)) return false;
  l.max_permitted_pressure_mpa = max_pressure;
  show_permitted_pressure(s, n);
  // The powder table's target peak is 87.5% of the permitted pressure, e.g. 400 MPa gives 350; a
  // zero or negative maxzul leaves the target unchanged.
  if (max_pressure > 0.0) s.powder_table.target_peak_pressure_mpa = 0.875 * max_pressure;

  // The method box trims what it is given; the load keeps the box's text.
  const std::string method = p.text("pmetho").value_or(" ?");
  n.set_text(kWin, "method", method);
  l.pressure_method = ini_raw_value(method);

  // All shape keys are optional, so this step cannot fail the pass.
  read_load_shape_keys(file, kLoadMetricsSection, kLoadMetricsGermanSection, c.extras.case_shape,
                       c.extras.bore_profile);
  return true;
}

// Warns at most once after a charge is read. A not-found message comes when the lookup is empty or
// lacks the name, a message listing differences when the record differs from the load, and nothing
// otherwise. It never fails the read.
void check_powder_against_list(LoadFileContext& c) {
  const CurrentLoad& l = c.state.load;
  const LanguageTexts& t = c.texts;
  std::optional<PowderRecordRow> record;
  if (c.find_powder) record = c.find_powder(l.powder_name);
  MessageRequest request;
  request.icon = MessageIcon::Exclamation;
  if (!record) {
    request.title = t.message(75);
    request.text = l.powder_name + "\n" + t.message(62);
    c.notifier.message(request);
    return;
  }
  const std::string differences = describe_powder_differences(*record, c.state, t);
  if (differences.empty()) return;
  request.title = t.message(75) + " : " + c.powder_dialog_title;
  request.text = l.powder_name + "\n" + t.message(61) + "\n" + t.message(66) + differences;
  c.notifier.message(request);
}

bool read_charge(const IniReader& file, LoadFileContext& c) {
  EngineState& s = c.state;
  CurrentLoad& l = s.load;
  Notifier& n = c.notifier;
  const SectionPair p(file, kLoadChargeSection, kLoadChargeGermanSection);
  constexpr Window kWin = Window::Charge;

  const auto required = [&](std::string_view key, double& field) {
    const std::optional<double> v = p.number(key);
    if (!v) return false;
    field = *v;
    return true;
  };

  const std::optional<std::string> powder = p.text("pulver");
  // The powder name is the charge section's first required key; without it nothing of the charge
  // is read.
  if (!powder) return false;
  l.powder_name = *powder;
  n.set_text(kWin, "PulvDat", l.powder_name);
  if (!required("limiz1", l.powder_grain_split_limit)) return false;
  show(n, kWin, "Limz1", l.powder_grain_split_limit, NumberKind::fraction);
  if (!required("abkof0", l.powder_burning_coefficient)) return false;
  show(n, kWin, "Ba0", l.powder_burning_coefficient, NumberKind::powder_coefficient);
  if (!required("abkof1", l.powder_second_coefficient)) return false;
  show(n, kWin, "Ba1", l.powder_second_coefficient, NumberKind::powder_coefficient);
  if (!required("exwarm", l.powder_heat_kj_per_kg)) return false;
  // The run inputs keep J/kg, so the stored kJ/kg is multiplied by 1000: 3900 becomes 3 900 000.
  l.run.powder_heat_j_per_kg = l.powder_heat_kj_per_kg * 1000.0;
  show(n, kWin, "Exw", l.powder_heat_kj_per_kg, NumberKind::heat);
  if (!required("kappax", l.powder_kappa)) return false;
  show(n, kWin, "Kap", l.powder_kappa, NumberKind::powder_coefficient);
  if (!required("powden", l.powder_density)) return false;
  show(n, kWin, "Pdens", l.powder_density, NumberKind::density);
  if (!required("prodeg", l.powder_progressivity)) return false;
  show(n, kWin, "PDko", l.powder_progressivity, NumberKind::powder_coefficient);

  const std::optional<double> temperature = p.number("powtmp");
  // A missing temperature is 21 °C, and a stored one outside −30..40 also becomes 21, so 45 reads
  // as 21.
  l.powder_temperature_c = temperature ? stored_whole_number(*temperature) : 21;
  if (l.powder_temperature_c < -30 || l.powder_temperature_c > 40) l.powder_temperature_c = 21;

  if (!required("powwht", l.charge_mass_grains)) return false;
  // The run keeps the charge mass in kg, converted by kGrainsPerKilogram.
  l.run.charge_mass_kg = l.charge_mass_grains / kGrainsPerKilogram;
  show(n, kWin, "MPgn", l.charge_mass_grains, NumberKind::mass_grains);
  show(n, kWin, "MPgm", l.charge_mass_grains / kGrainsPerGram, NumberKind::mass_grams);

  l.start_pressure_pa = p.number_or("anfdru", 0.0);
  // Below kStartPressureThresholdPa the start pressure is off and stored as 0, and the moly
  // coating is cleared and unchecked even when the metrics pass set it; this is why the metrics
  // pass must run first.
  if (l.start_pressure_pa >= kStartPressureThresholdPa) {
    l.run.start_pressure_on = true;
  } else {
    l.start_pressure_pa = 0.0;
    l.run.start_pressure_on = false;
    l.moly_coated = false;
    n.set_checked(Window::Cartridge, "fproof", false);
    show_moly_coating_state(s, n, c.texts);
  }
  show_start_pressure(s, n);
  l.run.start_burnt_fraction = p.number_or("anfpul", 0.0);
  // A negative bulk density is clamped to 0; the start burnt fraction is taken as stored.
  l.powder_bulk_density = std::max(0.0, p.number_or("bulkdn", 0.0));

  show_fill_ratio(s, n);
  // A zero water or powder density in a file must not put an infinite volume
  // into the run inputs; the charge check derives them again before a run.
  RunInputs& in = l.run;
  in.effective_case_volume_m3 = s.constants.water_density != 0.0
                                    ? l.effective_case_capacity_grains / s.constants.water_density /
                                          kGrainsPerCubicMetreOfWater
                                    : 0.0;
  // The free volume subtracts the powder's own volume, charge kg over density × 1000 (g/cm³ to
  // kg/m³): 0.003 kg at 1.6 takes 1.875e-6 m³.
  in.free_volume_m3 = l.powder_density != 0.0
                          ? in.effective_case_volume_m3 - in.charge_mass_kg / (l.powder_density * 1000.0)
                          : 0.0;

  // Runs after every compared value is in the load, and before the optional texts.
  check_powder_against_list(c);

  AdditionalLoadData& a = l.additional;
  // The eleven texts are optional; a missing key sets its field to empty instead of keeping the
  // previous load's text.
  const auto extra = [&](std::string_view key, std::string& field) { field = p.text(key).value_or(""); };
  extra("primer", a.primer_name);
  extra("PrimerLot", a.primer_lot);
  extra("BulletLot", a.bullet_lot);
  extra("PowderLot", a.powder_lot);
  extra("CaseMfg", a.case_manufacturer);
  extra("MuzzleVel_meas", a.measured_velocity);
  extra("MVel_meas_std", a.measured_velocity_sd);
  extra("MVel_meas_unit", a.measured_velocity_unit);
  extra("Press_meas", a.measured_pressure);
  extra("Press_meas_std", a.measured_pressure_sd);
  extra("Press_meas_unit", a.measured_pressure_unit);
  return true;
}

// The trimmed, lower-cased form that both sides of the powder-name comparison use.
std::string folded_name(std::string_view name) { return lower_ascii(trim_view(name)); }

}  // namespace

void set_coefficient_keys(IniWriter& w, std::string_view section, const BallisticCoefficientTable& table) {
  // At most five rows are written; a longer table keeps only its first five.
  const int rows = std::min(static_cast<int>(table.size()), kMaxCoefficientRows);
  for (int i = 1; i <= rows; ++i) {
    w.set(section, number_key("mulbc", i), stored_number_text(table[i - 1].coefficient));
    w.set(section, number_key("trvel", i), stored_number_text(table[i - 1].velocity_limit_fps));
  }
  // A shorter table must not let rows of an earlier save come back.
  for (int j = rows + 1; j <= kMaxCoefficientRows; ++j) {
    w.set(section, number_key("mulbc", j), "0");
    // trvel5 is left alone, since the reader never takes it.
    if (j < kMaxCoefficientRows) w.set(section, number_key("trvel", j), "0");
  }
}

PowderLookup powder_lookup_in(const ComponentTable& powder_records, const ComponentList& powder_list) {
  // The lambda holds both tables by reference. The first entry whose name matches decides: if its
  // data is not a valid record index, the result is nullopt and later entries are not tried.
  return [&powder_records, &powder_list](std::string_view name) -> std::optional<PowderRecordRow> {
    const std::string wanted = folded_name(name);
    for (const ListItem& item : powder_list.items) {
      if (folded_name(item.text) != wanted) continue;
      if (item.data < 0 || item.data >= powder_records.count()) return std::nullopt;
      return powder_records.records[static_cast<std::size_t>(item.data)];
    }
    return std::nullopt;
  };
}

std::optional<std::string> SectionPair::text(std::string_view key) const {
  const std::optional<std::string> value = stored_value(key);
  if (!value) return std::nullopt;
  // Passed through stored_text_as_read, so text read and then saved again is stored as before.
  return stored_text_as_read(*value);
}

std::optional<double> SectionPair::number(std::string_view key) const {
  const std::optional<std::string> value = stored_value(key);
  if (!value) return std::nullopt;
  // A value with no leading number reads as 0, not as missing, so a required key that holds text
  // still passes.
  return read_leading_number(*value);
}

std::optional<std::string> SectionPair::stored_value(std::string_view key) const {
  // An empty value counts as missing just as an absent key does, so the German section is
  // consulted for both.
  const std::string raw = file_.raw_with_fallback(english_, german_, key);
  if (ini_raw_is_missing(raw)) return std::nullopt;
  return ini_raw_value(raw);
}

void read_load_coefficient_keys(const IniReader& file, std::string_view section, std::string_view german_section,
                                CurrentLoad& l) {
  const SectionPair p(file, section, german_section);
  // Rows start zeroed, so any row the file lacks has a coefficient of 0.
  std::array<BallisticCoefficientRow, kMaxCoefficientRows> rows{};
  for (int i = 1; i <= kMaxCoefficientRows; ++i) rows[i - 1].coefficient = coefficient_value(p, number_key("mulbc", i));
  for (int i = 1; i < kMaxCoefficientRows; ++i) {
    // Negative velocity limits are clamped to 0.
    rows[i - 1].velocity_limit_fps = std::max(0.0, p.number_or(number_key("trvel", i), 0.0));
  }
  int n = 0;
  while (n < kMaxCoefficientRows && rows[n].coefficient > 0.0) ++n;
  if (n == 0) {
    double single = coefficient_value(p, "c1icao");
    if (single == 0.0) single = kMissingSingleCoefficient;
    // The single coefficient is kept as float and the one-row table takes it back from there, so
    // both hold the same single-precision value.
    l.bullet_bc_icao = static_cast<float>(single);
    l.bullet_bc_table = {BallisticCoefficientRow{static_cast<double>(l.bullet_bc_icao), 0.0}};
    return;
  }
  // The last row covers every velocity left, so its limit is forced to 0 whatever trvel held.
  rows[n - 1].velocity_limit_fps = 0.0;
  l.bullet_bc_table.assign(rows.begin(), rows.begin() + n);
  // With rows present, c1icao is ignored and the single coefficient is the first row's.
  l.bullet_bc_icao = static_cast<float>(rows[0].coefficient);
}

void read_load_shape_keys(const IniReader& file, std::string_view section, std::string_view german_section,
                          CaseShape& shape, BoreProfile& bore) {
  const SectionPair p(file, section, german_section);
  // The index order below must match kShapeKeys and the writer's shape_values array; a reordering
  // in one place silently swaps fields.
  double v[std::size(kShapeKeys)];
  for (std::size_t i = 0; i < std::size(kShapeKeys); ++i) v[i] = p.number_or(kShapeKeys[i], 0.0);
  shape.case_length_to_shoulder_in = v[0];
  shape.case_length_to_neck_in = v[1];
  shape.case_rim_thickness_in = v[2];
  shape.case_rim_diameter_in = v[3];
  shape.case_base_diameter_in = v[4];
  shape.case_shoulder_diameter_in = v[5];
  shape.case_neck_diameter_in = v[6];
  shape.case_mouth_diameter_in = v[7];
  // Integer fields go through stored_whole_number, and a missing key gives 0.
  shape.case_shape_code = stored_whole_number(v[8]);
  shape.case_mass_grains = v[9];
  bore.bore_groove_diameter_in = v[10];
  bore.bore_land_diameter_in = v[11];
  bore.bore_land_width_in = v[12];
  bore.bore_groove_count = stored_whole_number(v[13]);
  bore.bore_groove_width_in = v[14];
  bore.bore_profile_type = stored_whole_number(v[15]);
}

bool read_load_file(const fs::path& path, LoadFileContext& c) {
  EngineState& s = c.state;
  Notifier& n = c.notifier;
  // filling_controls stays true for the whole read, the fall-back read included, and both exits
  // clear it.
  s.filling_controls = true;
  // The cartridge picture is dropped before reading, whatever the outcome.
  s.load.cartridge_picture_file.clear();

  const IniReader file(to_platform_path(path.string()));
  // The print comment is taken without a missing check. The load comment is empty when missing,
  // and its stored line-break marks are turned back into line breaks.
  c.extras.print_comment = stored_text_as_read(ini_raw_value(file.raw(kLoadStartupSection, "pricomment")));
  const std::string comment = file.raw(kLoadStartupSection, "commen");
  s.load.load_comment =
      ini_raw_is_missing(comment) ? std::string() : decode_line_breaks(stored_text_as_read(ini_raw_value(comment)));

  s.entry_range_min = -2000000.0f;
  s.entry_range_max = 2000000.0f;

  // read_charge runs only after read_metrics succeeded; a failure in either goes to the warning
  // and the fall-back.
  if (read_metrics(file, c) && read_charge(file, c)) {
    unlock_cartridge_inputs(n);
    // The powder box's change handler marks the results stale when a window
    // shows the load; the caller recalculates.
    mark_stale_if_load_changed(s, n);
    s.filling_controls = false;
    return true;
  }

  // Beeps only when beeping is on, before the one warning that names the file.
  if (s.beep_on) n.beep();
  MessageRequest request;
  request.icon = MessageIcon::Exclamation;
  request.title = join_title(s.program_title, c.texts.message(75));
  request.text = c.texts.message(185) + path.string() + "\n" + c.texts.message(197);
  n.message(request);
  // The fall-back reads the settings file with this same function; the path check keeps an
  // incomplete settings file from starting the fall-back again. The fall-back's result is ignored,
  // and this call returns false either way.
  if (path.string() != c.files.settings_file) read_load_file(c.files.settings_file, c);
  mark_stale_if_load_changed(s, n);
  s.filling_controls = false;
  return false;
}

void add_load_dimensions(IniWriter& w, std::string_view section, const CurrentLoad& l,
                         const LoadFileExtras& extras) {
  const auto number = [&](std::string_view key, double value) { w.set(section, key, stored_number_text(value)); };
  // The names go through required_name_text, so a blank name cannot make the file unreadable on
  // its next read.
  w.set(section, "pattyp", required_name_text(l.cartridge_name));
  number("laflen", l.barrel_length_in);
  number("patlan", l.cartridge_length_in);
  number("sdepth", l.seating_depth_in);
  number("hullen", l.case_length_in);
  number("kalzug", l.groove_diameter_in);
  number("sebert", l.sebert_factor);
  number("volful", l.case_capacity_grains);
  number("wirkqu", l.bore_area_mm2);
  w.set(section, "wirktr", flag_text(l.bore_area_estimated));
  number("brennr", l.effective_case_capacity_grains);
  number("gesweg", l.bullet_travel_mm);
  number("maxzul", l.max_permitted_pressure_mpa);
  // The pressure method goes through ini_raw_value, as the reader does, and is then made safe for
  // the file.
  w.set(section, "pmetho", ini_safe_text(ini_raw_value(l.pressure_method)));
  w.set(section, "bultyp", required_name_text(l.bullet_name));
  number("bulgew", l.bullet_mass_grains);
  number("bullen", l.bullet_length_in);
  number("conlen", l.tail_cone_length_mm);
  number("condia", l.tail_cone_small_diameter_mm);
  number("condid", l.tail_cone_large_diameter_mm);
  // The tail type is stored as its integer value, and the reader turns it back into a whole
  // number.
  number("ausinn", static_cast<int>(l.bullet_tail_type));
  number("buldia", l.bullet_diameter_in);
  // c1icao is written in single-precision form, matching the float that the reader keeps.
  w.set(section, "c1icao", stored_single_text(l.bullet_bc_icao));
  set_coefficient_keys(w, section, l.bullet_bc_table);
  w.set(section, "friyes", flag_text(l.bore_friction_on));
  number("fripas", l.friction_pressure_pa);
  number("molyco", l.moly_factor);
  // molydo is written as 1 or 0, which the reader compares with 0.
  number("molydo", l.moly_coated ? 1 : 0);

  const CaseShape& c = extras.case_shape;
  const BoreProfile& b = extras.bore_profile;
  const double shape_values[std::size(kShapeKeys)] = {
      c.case_length_to_shoulder_in, c.case_length_to_neck_in, c.case_rim_thickness_in, c.case_rim_diameter_in,
      c.case_base_diameter_in,      c.case_shoulder_diameter_in, c.case_neck_diameter_in, c.case_mouth_diameter_in,
      static_cast<double>(c.case_shape_code), c.case_mass_grains, b.bore_groove_diameter_in,
      b.bore_land_diameter_in,      b.bore_land_width_in,        static_cast<double>(b.bore_groove_count),
      b.bore_groove_width_in,       static_cast<double>(b.bore_profile_type)};
  // Pairs kShapeKeys with shape_values by index, in the order read_load_shape_keys reads them.
  for (std::size_t i = 0; i < std::size(kShapeKeys); ++i) number(kShapeKeys[i], shape_values[i]);
}

bool write_load_dimensions(std::string_view section, const fs::path& path, const CurrentLoad& load,
                           const LoadFileExtras& extras, const LanguageTexts& texts, Notifier& notifier) {
  IniWriter writer(to_platform_path(path.string()));
  add_load_dimensions(writer, section, load, extras);
  // One commit writes every key added above; a failure is warned about once, and the result says
  // whether the file was written.
  const IniWriteResult result = writer.commit();
  warn_ini_write_failure(texts, result, path, notifier);
  return result.ok();
}

void add_charge_data(IniWriter& w, std::string_view section, const CurrentLoad& l) {
  const auto number = [&](std::string_view key, double value) { w.set(section, key, stored_number_text(value)); };
  // Writes every key read_charge requires, so a saved charge reads back; the powder name is
  // guarded like the other names.
  w.set(section, "pulver", required_name_text(l.powder_name));
  number("abkof0", l.powder_burning_coefficient);
  number("abkof1", l.powder_second_coefficient);
  number("exwarm", l.powder_heat_kj_per_kg);
  number("kappax", l.powder_kappa);
  number("powden", l.powder_density);
  number("prodeg", l.powder_progressivity);
  number("powwht", l.charge_mass_grains);
  number("limiz1", l.powder_grain_split_limit);
  number("anfdru", l.start_pressure_pa);
  number("anfpul", l.run.start_burnt_fraction);
  number("bulkdn", l.powder_bulk_density);
  // The temperature is written as held, a whole number already limited to −30..40 when it was
  // read.
  number("powtmp", l.powder_temperature_c);

  const AdditionalLoadData& a = l.additional;
  // The eleven texts are made safe for the file; an empty one is written empty and reads back
  // empty.
  const auto text = [&](std::string_view key, const std::string& value) { w.set(section, key, ini_safe_text(value)); };
  text("primer", a.primer_name);
  text("PrimerLot", a.primer_lot);
  text("BulletLot", a.bullet_lot);
  text("PowderLot", a.powder_lot);
  text("CaseMfg", a.case_manufacturer);
  text("MuzzleVel_meas", a.measured_velocity);
  text("MVel_meas_std", a.measured_velocity_sd);
  text("MVel_meas_unit", a.measured_velocity_unit);
  text("Press_meas", a.measured_pressure);
  text("Press_meas_std", a.measured_pressure_sd);
  text("Press_meas_unit", a.measured_pressure_unit);
}

std::string stored_load_comment(std::string_view comment) {
  return stored_comment_text(comment, kLoadCommentMaxLength);
}

bool write_load_file(const fs::path& path, const CurrentLoad& load, const LoadFileExtras& extras,
                     const LanguageTexts& texts, Notifier& notifier) {
  // One writer collects the comments and both sections, so the whole load goes out in a single
  // commit.
  IniWriter writer(to_platform_path(path.string()));
  writer.set(kLoadStartupSection, "commen", stored_load_comment(load.load_comment));
  writer.set(kLoadStartupSection, "pricomment", ini_safe_text(extras.print_comment));
  add_load_dimensions(writer, kLoadMetricsSection, load, extras);
  add_charge_data(writer, kLoadChargeSection, load);
  const IniWriteResult result = writer.commit();
  warn_ini_write_failure(texts, result, path, notifier);
  return result.ok();
}

void clear_additional_load_data(AdditionalLoadData& data) { data = AdditionalLoadData{}; }

void unlock_cartridge_inputs(Notifier& n) {
  static constexpr std::string_view kEditable[] = {"Llenz", "Llenm", "Plenz", "Plenm",    "Hlenz",   "Hlenm",
                                                   "Zkalz", "Zkalm", "Volfgn", "Volfml",  "Bsdz",    "Bsdm",
                                                   "ssdz",  "ssdm",  "Glenm", "Glenz",    "buldinch", "buldinmm"};
  static constexpr std::string_view kComputed[] = {"Vvgm", "Vvgn", "Veffz", "Veffm", "Wobm", "Wobz"};
  // Editable boxes lose the read-only look, and the computed volume and travel boxes gain it.
  for (std::string_view box : kEditable) n.set_read_only_look(Window::Cartridge, box, false);
  for (std::string_view box : kComputed) n.set_read_only_look(Window::Cartridge, box, true);
}

bool open_load_file(const fs::path& path, LoadFileContext& c) {
  if (!read_load_file(path, c)) return false;
  const std::string text = path.string();
  // The stem drops the last three characters, the extension, and keeps the dot: "loads/x.dat"
  // gives "loads/x.", which load_window_caption turns back into "x.dat". A path shorter than three
  // characters gives an empty stem.
  make_current_load_file(text.substr(0, text.size() >= 3 ? text.size() - 3 : 0), c);
  return true;
}

void make_current_load_file(const std::string& stem, LoadFileContext& c) {
  // The stem is set before the settings write; a failed write is warned about, but the stem and
  // caption still change.
  c.files.load_file_stem = stem;
  const IniWriteResult result = write_ini_value(kLoadStartupSection, "labfil", ini_safe_text(stem),
                                                to_platform_path(c.files.settings_file));
  warn_ini_write_failure(c.texts, result, c.files.settings_file, c.notifier);
  c.notifier.set_text(Window::Main, kWindowCaptionControl, load_window_caption(c.state.program_title, stem));
}

void detach_load_file(DataFiles& files, std::string_view program_title, const LanguageTexts& texts,
                      Notifier& notifier) {
  const std::string& stem = files.load_file_stem;
  const bool backslashes = stem.find('\\') != std::string::npos && stem.find('/') == std::string::npos;
  files.load_file_stem = get_folder_part(stem) + (backslashes ? "\\*." : "/*.");
  notifier.set_text(Window::Main, kWindowCaptionControl,
                    std::string(program_title) + "   [" + texts.unnamed_load_text + "]");
}

std::string load_window_caption(std::string_view program_title, std::string_view load_file_stem) {
  // Appends "dat" to the stem and keeps only the file name: stem "data/x." shows "x.dat".
  return std::string(program_title) + "   [" + get_file_name_part(std::string(load_file_stem) + "dat") + "]";
}

}  // namespace dravenhol
