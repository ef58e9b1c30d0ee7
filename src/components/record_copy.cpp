/*
 * Copies the selected powder, bullet or cartridge record into the current load and mirrors the
 * values into the Charge and Cartridge window boxes. Each copy resolves the list's selection to a
 * record and sets an entry range. It then writes load fields and boxes inside a FillingControls
 * scope before calling mark_stale_if_load_changed. A cartridge copy also defaults the start
 * pressure and barrel length and picks a bullet that fits the groove diameter, which can copy a
 * bullet record in turn. Finally it clears the load comment and additional data and detaches the
 * load file.
 */
#include "components/record_copy.h"

#include <cmath>
#include <string>

#include "base/format.h"
#include "base/language.h"
#include "base/number_kinds.h"
#include "base/paths.h"
#include "components/component_records.h"
#include "components/component_tables.h"
#include "components/data_files.h"
#include "components/list_helpers.h"
#include "components/load_file.h"
#include "engine/engine_state.h"
#include "engine/filling_controls.h"
#include "engine/geometry.h"
#include "engine/powder_values.h"
#include "engine/pressure_boxes.h"
#include "engine/results_load.h"

namespace dravenhol {
namespace {

// Diameters within 0.0025 in of the groove diameter count as fitting, both for the current bullet
// and for the list search.
constexpr double kBulletFitToleranceIn = 0.0025;

// The selected entry's record, or nullptr when nothing is selected or the
// entry points outside the table.
const ComponentRecord* selected_record(const ComponentList& list, const ComponentTable& table) {
  const auto index = list.selected_data();
  // Negative or too-large indices are rejected as well as no selection.
  if (!index || *index < 0 || *index >= table.count()) return nullptr;
  return &table.records[static_cast<std::size_t>(*index)];
}

void write_box(Notifier& n, Window w, std::string_view control, double value, NumberKind kind,
               bool reset_colour = false) {
  if (reset_colour) n.set_text_color(w, control, kBlack);
  n.set_text(w, control, format_kind(value, kind));
}

}  // namespace

void copy_powder_record_to_load(RecordCopyContext& c, const ComponentList& list) {
  EngineState& s = c.state;
  CurrentLoad& load = s.load;
  // This is set before the selection check, so the powder temperature is reset to 21 even when
  // nothing is selected.
  load.powder_temperature_c = 21;
  const ComponentRecord* record = selected_record(list, c.tables.powder_records);
  if (record == nullptr) return;
  // Each copy sets its own entry range: ±20000 here, ±2e7 for bullets and ±2e8 for cartridges.
  s.entry_range_min = -20000.0f;
  s.entry_range_max = 20000.0f;

  take_powder_into_load(read_powder_record(*record), load);

  Notifier& n = c.notifier;
  {
    // The boxes are written inside the FillingControls scope, which ends before
    // mark_stale_if_load_changed.
    FillingControls filling(s.filling_controls);
    write_box(n, Window::Charge, "Exw", load.powder_heat_kj_per_kg, NumberKind::heat);
    write_box(n, Window::Charge, "Kap", load.powder_kappa, NumberKind::powder_coefficient);
    write_box(n, Window::Charge, "Pdens", load.powder_density, NumberKind::density);
    write_box(n, Window::Charge, "Ba0", load.powder_burning_coefficient, NumberKind::powder_coefficient);
    write_box(n, Window::Charge, "Limz1", load.powder_grain_split_limit, NumberKind::fraction);
    write_box(n, Window::Charge, "PDko", load.powder_progressivity, NumberKind::powder_coefficient);
    write_box(n, Window::Charge, "Ba1", load.powder_second_coefficient, NumberKind::powder_coefficient);
    c.tables.powder_list.text = load.powder_name;
    n.set_text(Window::Charge, "PulvDat", load.powder_name);
    show_fill_ratio(s, n);
  }
  mark_stale_if_load_changed(s, n);
  if (s.burning_window_open) {
    // The burning window's powder entries are updated only while that window is open.
    for (const auto& [control, text] : powder_in_burning_window(s, load.powder_name)) {
      n.set_text(Window::Burning, control, text);
    }
  }
}

void copy_bullet_record_to_load(RecordCopyContext& c, ComponentList& list) {
  EngineState& s = c.state;
  CurrentLoad& load = s.load;
  Notifier& n = c.notifier;
  const ComponentRecord* record = selected_record(list, c.tables.bullet_records);
  if (record == nullptr) return;
  const BulletValues b = read_bullet_record(*record);
  {
    FillingControls filling(s.filling_controls);
    load.bullet_name = b.name;
    load.bullet_mass_grains = b.mass_grains;
    load.bullet_length_in = b.length_in;
    load.bullet_tail_type = static_cast<TailType>(b.tail_type);
    // A tail_type of 0 leaves TAIL unchecked; any other value checks it.
    load.tail_checked = b.tail_type != 0;
    n.set_checked(Window::Cartridge, "TAIL", load.tail_checked);

    load.tail_cone_small_diameter_mm = b.tail_small_diameter_mm;
    load.tail_cone_large_diameter_mm = b.tail_large_diameter_mm;
    load.tail_cone_length_mm = b.tail_length_mm;
    load.bullet_drag_function = b.drag_function;
    load.bullet_diameter_in = b.diameter_in;
    load.bullet_bc_icao = b.bc_icao;
    load.bullet_bc_table = b.bc_table;

    s.entry_range_min = -20000000.0f;
    s.entry_range_max = 20000000.0f;

    // Moly coating is cleared for every copied bullet, and its box is unchecked as well.
    load.moly_coated = false;
    n.set_checked(Window::Cartridge, "fproof", false);
    show_moly_coating_state(s, n, c.texts);

    double start = b.start_pressure_mpa * 1000000.0;
    // The MPa value becomes Pa, so 20 MPa gives 2e7. A non-finite value or one below
    // kStartPressureThresholdPa becomes 0.
    if (!std::isfinite(start) || start < kStartPressureThresholdPa) start = 0.0;
    load.start_pressure_pa = start;
    show_start_pressure(s, n);
    // The friction pressure follows the start pressure just set.
    load.friction_pressure_pa = load.start_pressure_pa;

    // The groove-diameter boxes Zkalz and Zkalm are reset to black here although this copy does
    // not rewrite them.
    for (const char* control : {"Zkalz", "Zkalm", "buldinch", "buldinmm", "Bwgn", "Bwgm", "Glenz", "Glenm"}) {
      n.set_text_color(Window::Cartridge, control, kBlack);
    }
    write_box(n, Window::Cartridge, "Bwgn", load.bullet_mass_grains, NumberKind::mass_grains);
    write_box(n, Window::Cartridge, "Bwgm", load.bullet_mass_grains / kGrainsPerGram, NumberKind::mass_grams);
    write_box(n, Window::Cartridge, "Glenz", load.bullet_length_in, NumberKind::length_in);
    write_box(n, Window::Cartridge, "Glenm", load.bullet_length_in * kMmPerInch, NumberKind::length_mm);
    write_box(n, Window::Cartridge, "buldinch", load.bullet_diameter_in, NumberKind::length_in);
    write_box(n, Window::Cartridge, "buldinmm", load.bullet_diameter_in * kMmPerInch, NumberKind::length_mm);
    list.text = load.bullet_name;
    n.set_text(Window::Cartridge, "Bnam", load.bullet_name);

    // The geometry update runs after the new bullet length is in the load.
    update_cartridge_geometry(s, kGeometryBulletLength, n);
  }
  mark_stale_if_load_changed(s, n);
}

BulletSelectionResult select_bullet_for_caliber(RecordCopyContext& c, Window form, ComponentList& bullet_list,
                                                bool report_when_none) {
  const CurrentLoad& load = c.state.load;
  BulletSelectionResult result;
  // The list's own text follows only a choice in the list; a name typed, or
  // filled in by code or a load file, reaches the box alone.
  bullet_list.text = c.notifier.text(form, "Bnam").value_or(bullet_list.text);
  const double leading = read_leading_number(bullet_list.text);
  const bool current_fits = std::fabs(load.groove_diameter_in - load.bullet_diameter_in) <= kBulletFitToleranceIn &&
                            std::isfinite(leading) && leading != 0.0;
  // found is the list index of a fitting bullet record, or negative when none fits.
  result.found = find_list_item_by_value(c.tables.bullet_records, load.groove_diameter_in, kBulletFitToleranceIn,
                                         bullet_field::diameter_in, bullet_list);
  if (current_fits) {
    // A fitting current bullet is kept. The action is shown when a fitting record also exists and
    // no report was asked for.
    result.action = result.found >= 0 && !report_when_none ? BulletSelection::shown : BulletSelection::kept;
    return result;
  }
  if (result.found >= 0) {
    bullet_list.selected = result.found;
    // Selecting the found entry copies that bullet into the load, inside its own FillingControls
    // scope.
    copy_bullet_record_to_load(c, bullet_list);
    result.action = BulletSelection::selected;
    return result;
  }
  result.action = BulletSelection::none_fits;
  if (report_when_none) {
    // When nothing fits and a report is asked for, a language message replaces the bullet name in
    // both the list and the box.
    bullet_list.text = c.texts.message(193);
    c.notifier.set_text(form, "Bnam", bullet_list.text);
    result.reported = true;
  }
  return result;
}

void show_changed_bullet(Notifier& n, Window form, const BulletSelectionResult& result) {
  // Focus moves to the bullet name only when it was changed or replaced by the message.
  if (result.action == BulletSelection::selected || result.reported) n.focus(form, "Bnam");
}

void copy_cartridge_record_to_load(RecordCopyContext& c, ComponentList& list) {
  EngineState& s = c.state;
  CurrentLoad& load = s.load;
  Notifier& n = c.notifier;
  const ComponentRecord* record = selected_record(list, c.tables.cartridge_records);
  if (record == nullptr) return;
  s.cartridge_changed = true;
  const CartridgeValues cv = read_cartridge_record(*record);

  load.case_capacity_grains = cv.case_capacity_grains;
  load.case_length_in = cv.case_length_in;
  load.groove_diameter_in = cv.groove_diameter_in;
  load.sebert_factor = cv.sebert_factor;
  load.cartridge_name = cv.name;
  load.bore_area_mm2 = cv.bore_area_mm2;
  load.max_permitted_pressure_mpa = cv.max_pressure_mpa;
  load.pressure_method = cv.pressure_method;
  load.cartridge_length_in = cv.overall_length_in;
  c.extras.case_shape = cv.case_shape;
  c.extras.bore_profile = cv.bore_profile;

  load.cartridge_picture_file = cartridge_picture_file(c.files.base_folder, cv.picture_file);

  s.entry_range_min = -200000000.0f;
  s.entry_range_max = 200000000.0f;
  {
    FillingControls filling(s.filling_controls);
    const Window w = Window::Cartridge;
    show_cartridge_boxes(c, list);

    // The negated test also catches NaN. A start pressure below 5 MPa becomes 25 MPa for cases of
    // 1.3 in or longer and 15 MPa otherwise, so a 2.0 in case gets 2.5e7 Pa.
    if (!(load.start_pressure_pa >= 5000000.0)) {
      load.start_pressure_pa = load.case_length_in >= 1.3 ? 25000000.0 : 15000000.0;
    }

    // A missing or non-positive barrel length defaults to 24 in, written to both the inch and the
    // mm box.
    if (!(load.barrel_length_in > 0.0)) {
      load.barrel_length_in = 24.0;
      n.set_text(w, "Llenz", "24.0");
      n.set_text(w, "Llenm", format_kind(24.0 * kMmPerInch, NumberKind::long_length_mm));
    }

    show_start_pressure(s, n);
    // With report_when_none set, a cartridge that no bullet fits shows the message in the name
    // box.
    select_bullet_for_caliber(c, Window::Cartridge, c.tables.bullet_list, true);
    // The bullet copy ends its own fill; this fill is still going on.
    s.filling_controls = true;
    // The overall-length geometry is updated after the bullet selection, so it sees a newly copied
    // bullet.
    update_cartridge_geometry(s, kGeometryOverallLength, n);
  }
  mark_stale_if_load_changed(s, n);

  // A new cartridge no longer matches the load file, so the comment and additional data are
  // cleared.
  load.load_comment.clear();
  clear_additional_load_data(load.additional);
  detach_load_file(c.files, s.program_title, c.texts, n);
}

void show_cartridge_boxes(RecordCopyContext& c, ComponentList& list) {
  EngineState& s = c.state;
  CurrentLoad& load = s.load;
  Notifier& n = c.notifier;
  const Window w = Window::Cartridge;
  n.set_text(w, "method", load.pressure_method);
  write_box(n, w, "Hlenz", load.case_length_in, NumberKind::length_in, true);
  write_box(n, w, "Hlenm", load.case_length_in * kMmPerInch, NumberKind::length_mm, true);
  write_box(n, w, "Zkalz", load.groove_diameter_in, NumberKind::length_in, true);
  write_box(n, w, "Zkalm", load.groove_diameter_in * kMmPerInch, NumberKind::length_mm, true);
  write_box(n, w, "qfqm", load.bore_area_mm2, NumberKind::area_mm2, true);
  write_box(n, w, "qfqi", load.bore_area_mm2 / kMm2PerIn2, NumberKind::area_in2, true);
  // Values from a record replace any estimated bore area, so both the estimate and recheck flags
  // are cleared.
  load.bore_area_estimated = false;
  s.bore_area_recheck = false;
  write_box(n, w, "Volfgn", load.case_capacity_grains, NumberKind::capacity_grains, true);
  const double water = s.constants.water_density;
  // Capacity in cm³ is grains divided by the water density and kGrainsPerGram; a non-positive
  // water density shows 0.
  write_box(n, w, "Volfml", water > 0.0 ? load.case_capacity_grains / water / kGrainsPerGram : 0.0, NumberKind::capacity_cm3, true);
  write_box(n, w, "Plenz", load.cartridge_length_in, NumberKind::length_in, true);
  write_box(n, w, "Plenm", load.cartridge_length_in * kMmPerInch, NumberKind::length_mm, true);
  write_box(n, w, "sebf", load.sebert_factor, NumberKind::factor, true);
  list.text = load.cartridge_name;
  n.set_text(w, "HVolDat", load.cartridge_name);
  n.set_text(w, "zulp_nam(0)", s.units.pressure_unit_name);

  show_permitted_pressure(s, n);
  if (load.max_permitted_pressure_mpa > 0.0) {
    // The powder table's pressure target becomes 87.5% of the permitted pressure, so 380 MPa gives
    // 332.5 MPa. Without a permitted pressure the target stays as it was.
    s.powder_table.target_peak_pressure_mpa = 0.875 * load.max_permitted_pressure_mpa;
  }
}

}  // namespace dravenhol
