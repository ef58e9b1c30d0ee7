/*
 * Imports a design data file into the current load. read_design_data first checks that the file is
 * small readable text, then opens it as INI and refuses it unless the metrics section or its
 * German twin holds at least one design key; only then does it change the load. read_cartridge and
 * read_bullet copy each value into the load and mirror it into the cartridge window's boxes,
 * usually once in inches and once in millimetres. import_design_data wraps that read, records the
 * file as the current design file only on success, and asks for the cartridge OK press outside the
 * start-up phase. Every refusal ends in one exclamation message from report_refused.
 */
#include "components/design_import.h"

#include <algorithm>
#include <optional>

#include "base/format.h"
#include "base/ini.h"
#include "base/language.h"
#include "base/notifier.h"
#include "base/number_kinds.h"
#include "base/paths.h"
#include "base/stored_text.h"
#include "base/text_file.h"
#include "base/window_texts.h"
#include "components/data_files.h"
#include "components/file_descriptions.h"
#include "components/load_file.h"
#include "components/record_lists.h"
#include "engine/engine_state.h"
#include "engine/filling_controls.h"
#include "engine/pressure_boxes.h"
#include "engine/results_load.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;

// The load's pressure_method is cut to this many characters too, so what is stored matches what
// the box displays.
constexpr std::size_t kMethodBoxLength = 24;
constexpr const char* kMissingBulletName = "???????";
// Every box this file writes belongs to the cartridge window.
constexpr Window kWin = Window::Cartridge;

// Any of these in the metrics section (or its German twin) makes a design file.
constexpr std::string_view kDesignKeys[] = {"pattyp", "laflen", "patlan", "hullen", "kalzug", "volful",
                                            "wirkqu", "maxzul", "pmetho", "bultyp", "bulgew", "bullen",
                                            "conlen", "condia", "condid", "ausinn", "buldia", "mulbc1",
                                            "c1icao"};

// Formats the value by its kind for one box; the callers set the load field themselves.
void show(Notifier& n, std::string_view box, double value, NumberKind kind) {
  n.set_text(kWin, box, format_kind(value, kind));
}

// The message names the path as the caller gave it, not its platform form; the beep is sounded
// only when beep_on is set.
void report_refused(LoadFileContext& c, const fs::path& path, const FileProblem& problem) {
  const EngineState& s = c.state;
  if (s.beep_on) c.notifier.beep();
  MessageRequest request;
  request.icon = MessageIcon::Exclamation;
  request.title = join_title(s.program_title, c.texts.message(75));
  request.text = c.texts.message(185) + path.string() + "\n" + c.texts.message(191) + file_reason_text(c.texts, problem) + "\n" +
                 c.texts.message(197);
  c.notifier.message(request);
}

// Each missing number reads as 0, and each inch length is shown twice, in inches and converted
// with kMmPerInch.
void read_cartridge(const SectionPair& m, EngineState& s, Notifier& n) {
  CurrentLoad& l = s.load;
  l.cartridge_name = m.text("pattyp").value_or("");
  n.set_text(kWin, "HVolDat", l.cartridge_name);

  l.barrel_length_in = m.number_or("laflen", 0.0);
  show(n, "Llenz", l.barrel_length_in, NumberKind::long_length_in);
  show(n, "Llenm", l.barrel_length_in * kMmPerInch, NumberKind::long_length_mm);
  l.cartridge_length_in = m.number_or("patlan", 0.0);
  show(n, "Plenz", l.cartridge_length_in, NumberKind::length_in);
  show(n, "Plenm", l.cartridge_length_in * kMmPerInch, NumberKind::length_mm);
  l.case_length_in = m.number_or("hullen", 0.0);
  show(n, "Hlenz", l.case_length_in, NumberKind::length_in);
  show(n, "Hlenm", l.case_length_in * kMmPerInch, NumberKind::length_mm);
  l.groove_diameter_in = m.number_or("kalzug", 0.0);
  show(n, "Zkalz", l.groove_diameter_in, NumberKind::length_in);
  show(n, "Zkalm", l.groove_diameter_in * kMmPerInch, NumberKind::length_mm);
  l.case_capacity_grains = m.number_or("volful", 0.0);
  show(n, "Volfgn", l.case_capacity_grains, NumberKind::capacity_grains);
  const double water = s.constants.water_density;
  // A zero or negative water density shows 0 in the cm3 box instead of dividing by it.
  show(n, "Volfml", water > 0.0 ? l.case_capacity_grains / water / kGrainsPerGram : 0.0, NumberKind::capacity_cm3);
  l.bore_area_mm2 = m.number_or("wirkqu", 0.0);
  // The bore area is stored in mm², so the inch box divides by kMm2PerIn2.
  show(n, "qfqi", l.bore_area_mm2 / kMm2PerIn2, NumberKind::area_in2);
  show(n, "qfqm", l.bore_area_mm2, NumberKind::area_mm2);
  // Any nonzero wirktr marks the area as estimated; a missing key reads 0, i.e. not estimated.
  l.bore_area_estimated = m.number_or("wirktr", 0.0) != 0.0;

  l.max_permitted_pressure_mpa = m.number_or("maxzul", 0.0);
  show_permitted_pressure(s, n);
  // The target peak is 87.5 % of the permitted maximum, e.g. 400 MPa gives 350 MPa; a missing or
  // zero maximum leaves the previous target.
  if (l.max_permitted_pressure_mpa > 0.0) s.powder_table.target_peak_pressure_mpa = 0.875 * l.max_permitted_pressure_mpa;

  // The method box holds 24 characters; the load keeps what the box holds.
  const std::string method(utf8_prefix(m.text("pmetho").value_or(" ?"), kMethodBoxLength));
  n.set_text(kWin, "method", method);
  l.pressure_method = ini_raw_value(method);
}

void read_bullet(const SectionPair& m, CurrentLoad& l, Notifier& n) {
  l.bullet_name = m.text("bultyp").value_or(kMissingBulletName);
  n.set_text(kWin, "Bnam", l.bullet_name);
  l.bullet_mass_grains = m.number_or("bulgew", 0.0);
  show(n, "Bwgn", l.bullet_mass_grains, NumberKind::mass_grains);
  show(n, "Bwgm", l.bullet_mass_grains / kGrainsPerGram, NumberKind::mass_grams);
  l.bullet_length_in = m.number_or("bullen", 0.0);
  show(n, "Glenz", l.bullet_length_in, NumberKind::length_in);
  show(n, "Glenm", l.bullet_length_in * kMmPerInch, NumberKind::length_mm);
  // The tail cone sizes go into the load only; no box shows them here.
  l.tail_cone_length_mm = m.number_or("conlen", 0.0);
  l.tail_cone_small_diameter_mm = m.number_or("condia", 0.0);
  l.tail_cone_large_diameter_mm = m.number_or("condid", 0.0);

  // ausinn is rounded to a whole TailType; a missing key gives type 0, which leaves TAIL
  // unchecked, while any positive type checks it.
  l.bullet_tail_type = static_cast<TailType>(stored_whole_number(m.number_or("ausinn", 0.0)));
  l.tail_checked = static_cast<int>(l.bullet_tail_type) > 0;
  n.set_checked(kWin, "TAIL", l.tail_checked);

  // Unlike a load file, a design without a bullet diameter gets 0, not the groove diameter.
  l.bullet_diameter_in = m.number_or("buldia", 0.0);
  show(n, "buldinch", l.bullet_diameter_in, NumberKind::length_in);
  show(n, "buldinmm", l.bullet_diameter_in * kMmPerInch, NumberKind::length_mm);
}

}  // namespace

std::string design_data_start_path(const DataFiles& files) {
  // "tfm" is appended directly to the stored stem; without a stem the dialog starts on the
  // wildcard in the base folder.
  if (!files.design_data_stem.empty()) return files.design_data_stem + "tfm";
  return files.base_folder + "*.tfm";
}

bool read_design_data(const fs::path& given, LoadFileContext& c) {
  // The checks and the read use the platform form of the path; warnings still name the path as
  // given.
  const fs::path path = to_platform_path(given.string());
  if (const std::optional<FileProblem> problem = text_data_file_problem(path)) {
    report_refused(c, given, *problem);
    return false;
  }
  const IniReader file(path);
  const SectionPair metrics(file, kLoadMetricsSection, kLoadMetricsGermanSection);
  // A key that is present counts even when its value is empty.
  const bool holds_design = std::any_of(std::begin(kDesignKeys), std::end(kDesignKeys),
                                        [&](std::string_view key) { return metrics.text(key).has_value(); });
  if (!holds_design) {
    report_refused(c, given, FileProblem{given.string(), file_reason::no_design_data, {}, {}});
    return false;
  }

  EngineState& s = c.state;
  Notifier& n = c.notifier;
  // Kept alive to the end of the function so that filling_controls stays set while the boxes are
  // written.
  FillingControls filling(s.filling_controls);
  // The design program's comment is taken as stored, "¬" and all.
  s.load.load_comment = stored_text_as_read(ini_raw_value(file.raw(kLoadStartupSection, "commen")));
  s.entry_range_min = -2000000.0f;
  s.entry_range_max = 2000000.0f;

  read_cartridge(metrics, s, n);
  // Both shape and coefficient keys use the same section pair; the case shape and bore profile go
  // into the context's extras, not the engine state.
  read_load_shape_keys(file, kLoadMetricsSection, kLoadMetricsGermanSection, c.extras.case_shape,
                       c.extras.bore_profile);
  read_load_coefficient_keys(file, kLoadMetricsSection, kLoadMetricsGermanSection, s.load);
  read_bullet(metrics, s.load, n);
  // Unlocked only after every cartridge and bullet box is filled.
  unlock_cartridge_inputs(n);
  // Read as code fills: no box marked the results, the rule of every road does.
  mark_stale_if_load_changed(s, n);
  return true;
}

DesignImportResult import_design_data(const fs::path& path, LoadFileContext& c) {
  DesignImportResult result;
  result.imported = read_design_data(path, c);
  if (result.imported) {
    // A failed settings write only warns: the stem in memory stays set.
    c.files.design_data_stem = stem_of_path(path.string());
    const IniWriteResult written = write_ini_value(kLoadStartupSection, "tfmfil",
                                                   ini_safe_text(c.files.design_data_stem),
                                                   to_platform_path(c.files.settings_file));
    warn_ini_write_failure(c.texts, written, c.files.settings_file, c.notifier);
  }
  c.state.load.cartridge_picture_file.clear();
  // During start-up the focus is left alone and press_cartridge_ok stays false.
  if (result.imported && !c.state.startup_phase) {
    c.notifier.focus(Window::Results, "");
    result.press_cartridge_ok = true;
  }
  return result;
}

}  // namespace dravenhol
