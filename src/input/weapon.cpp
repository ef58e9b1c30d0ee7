/*
 * Holds the weapon dialog's logic apart from its widgets. Eight unit boxes form four pairs, and
 * each pair holds one working value kept in inches or kilograms; store_weapon_box and
 * weapon_box_value convert between a box's unit and that value. The box texts built from a load or
 * from a record are listed so that the second box of each pair decides. A table of per-box shapes
 * feeds the range check that both OK and saving use. apply_weapon_to_load copies the working
 * values and the weapon's own cartridge into the load, while save_weapon_record and
 * delete_weapon_record change the weapon file through the component table.
 */
#include "input/weapon.h"

#include <cmath>

#include "base/file_reports.h"
#include "base/format.h"
#include "base/language.h"
#include "base/notifier.h"
#include "base/number_kinds.h"
#include "base/text_file.h"
#include "base/text_helpers.h"
#include "base/window_texts.h"
#include "components/component_tables.h"
#include "components/data_files.h"
#include "components/list_helpers.h"
#include "components/record_copy.h"
#include "components/record_lists.h"
#include "engine/engine_state.h"
#include "engine/geometry.h"
#include "input/cartridge_input.h"

namespace dravenhol {
namespace {

// The reciprocal of the millimetres in an inch, so a length in millimetres times this gives
// inches.
constexpr double kInchPerMm = 0.03937007874015748;
// Counted in decoded characters of the trimmed name, not in bytes.
constexpr std::size_t kMinimumNameLength = 5;
constexpr std::size_t kStoredNameLength = 50;

// The name as the record stores it: without what would break the record
// line (quotes, ";", line breaks), trimmed, cut to 50 characters, trailing
// blanks off.
std::string stored_weapon_name(std::string_view name) {
  // The steps run in this order so that the cut is made on the cleaned, trimmed text; the final
  // right trim removes a blank that the 50-character cut can leave at the end.
  return std::string(rtrim_view(utf8_prefix(trim_blanks(clean_record_field_text(name)), kStoredNameLength)));
}

// How one box is checked: the caption of its pair (a member of WeaponCaptions), its unit text, its
// number kind for the mask, and how an empty or zero entry is read.
struct WeaponBoxShape {
  const std::string WeaponCaptions::*caption;
  const char* unit;
  NumberKind kind;
  EntryReading reading;
};

// A twist or a sight height of 0, or none typed, stands for none given.
const WeaponBoxShape& weapon_box_shape(WeaponBox box) {
  // Indexed by the WeaponBox value, so the entries must stay in the enum's order: inch before mm,
  // and kg before lb.
  static const WeaponBoxShape kShapes[kWeaponBoxCount] = {
      {&WeaponCaptions::barrel, "in", NumberKind::long_length_in, EntryReading::typed_number},
      {&WeaponCaptions::barrel, "mm", NumberKind::long_length_mm, EntryReading::typed_number},
      {&WeaponCaptions::twist, "in", NumberKind::long_length_in, EntryReading::typed_or_none},
      {&WeaponCaptions::twist, "mm", NumberKind::long_length_mm, EntryReading::typed_or_none},
      {&WeaponCaptions::sight_height, "in", NumberKind::length_in, EntryReading::typed_or_none},
      {&WeaponCaptions::sight_height, "mm", NumberKind::length_mm, EntryReading::typed_or_none},
      {&WeaponCaptions::mass, "kg", NumberKind::mass_kg, EntryReading::typed_number},
      {&WeaponCaptions::mass, "lb", NumberKind::mass_lb, EntryReading::typed_number}};
  return kShapes[static_cast<std::size_t>(box)];
}

// The boxes that hold the pairs' values, as a refusal names them: by the
// quantity's caption, with the box's text, unit, limits and mask.
std::optional<BoxRefusal> check_weapon_boxes(const std::vector<WeaponBoxText>& shown, const WeaponCaptions& captions,
                                             std::string_view program_title, const LanguageTexts& t) {
  // Both boxes of a pair carry the same caption, so a refusal names the quantity in whichever unit
  // it was typed.
  std::vector<CheckedBox> boxes;
  for (const WeaponBoxText& b : shown) {
    const WeaponBoxShape& shape = weapon_box_shape(b.box);
    CheckedBox checked;
    checked.control = weapon_box_name(b.box);
    checked.caption = captions.*shape.caption;
    checked.unit = shape.unit;
    checked.text = b.text;
    checked.limits = weapon_box_limits(b.box);
    checked.mask = number_mask(shape.kind);
    checked.reading = shape.reading;
    boxes.push_back(std::move(checked));
  }
  return check_boxes(boxes, program_title, t);
}

void warn(ComponentFileContext& c, std::string title, std::string text) {
  c.notifier.message({std::move(title), std::move(text), MessageIcon::Exclamation, MessageButtons::Ok});
}

}  // namespace

std::string_view weapon_box_name(WeaponBox box) {
  // These are in the same order as WeaponBox and become the control names put into each
  // CheckedBox.
  static constexpr std::array<std::string_view, kWeaponBoxCount> kNames = {
      "Llenz", "Llenm", "twLenin", "twlenmm", "vhinch", "vhmm", "gun_weight_kg", "gun_weight_lb"};
  return kNames[static_cast<std::size_t>(box)];
}

EntryReading weapon_box_reading(WeaponBox box) { return weapon_box_shape(box).reading; }

EntryLimits weapon_box_limits(WeaponBox box) {
  // Each pair takes one range: the box that shows a chosen record's value (the
  // box weapon_boxes_from_record writes last) has the limits, and its twin the
  // same in its unit, so that a value typed at a limit of either box comes
  // back within them.
  switch (box) {
    case WeaponBox::Llenz:
      return {0.4f, 400.0f};
    case WeaponBox::Llenm:
      // Each twin is derived from a case that returns literals, so the recursion stops after one
      // step.
      return twin_limits(weapon_box_limits(WeaponBox::Llenz), kMmPerInch);
    case WeaponBox::twLenin:
      // Example: the ±10160 mm limits times kInchPerMm give ±400 inches for the inch box.
      return twin_limits(weapon_box_limits(WeaponBox::twlenmm), kInchPerMm);
    case WeaponBox::twlenmm:
      return {-10160.0f, 10160.0f};  // a left-hand twist is given as a negative length
    case WeaponBox::vhinch:
      return {0.04f, 24.0f};
    case WeaponBox::vhmm:
      return twin_limits(weapon_box_limits(WeaponBox::vhinch), kMmPerInch);
    case WeaponBox::gun_weight_kg:
      return twin_limits(weapon_box_limits(WeaponBox::gun_weight_lb), 1.0 / kPoundsPerKilogram);
    default:
      // Reached by gun_weight_lb, the box that the kilogram limits are derived from.
      return {0.022f, 220458.0f};
  }
}

const std::array<WeaponBoxPair, 4>& weapon_box_pairs() {
  // The pound box is left without a rewrite of its own: leaving it rewrites
  // the kilogram box (kilogram_text_for_pounds).
  const auto pair = [](WeaponBox first, WeaponBox second, double factor, NumberKind first_kind,
                       NumberKind second_kind, bool second_rewritten) {
    // The first box's leave mask is always its own mask; the second box gets one only when
    // second_rewritten is true.
    return WeaponBoxPair{first,
                         second,
                         factor,
                         number_mask(first_kind),
                         number_mask(second_kind),
                         number_mask(first_kind),
                         second_rewritten ? number_mask(second_kind) : std::string_view()};
  };
  // Built once, on the first call. Each factor turns the first box's unit into the second's:
  // inches to mm for three pairs, and kg to lb for the mass.
  static const std::array<WeaponBoxPair, 4> kPairs = {{
      pair(WeaponBox::Llenz, WeaponBox::Llenm, kMmPerInch, NumberKind::long_length_in, NumberKind::long_length_mm, true),
      pair(WeaponBox::twLenin, WeaponBox::twlenmm, kMmPerInch, NumberKind::long_length_in, NumberKind::long_length_mm,
           true),
      pair(WeaponBox::vhinch, WeaponBox::vhmm, kMmPerInch, NumberKind::length_in, NumberKind::length_mm, true),
      pair(WeaponBox::gun_weight_kg, WeaponBox::gun_weight_lb, kPoundsPerKilogram, NumberKind::mass_kg,
           NumberKind::mass_lb, false),
  }};
  return kPairs;
}

WeaponCartridge cartridge_of_load(const CurrentLoad& l) {
  // The braced values follow WeaponCartridge's field order, so the load's maximum permitted
  // pressure and cartridge length land in max_pressure_mpa and overall_length_in.
  return {l.case_capacity_grains, l.case_length_in,    l.groove_diameter_in, l.sebert_factor,
          l.bore_area_mm2,        l.max_permitted_pressure_mpa, l.cartridge_length_in, l.pressure_method};
}

WeaponCartridge cartridge_of_weapon(const WeaponValues& w) {
  return {w.case_capacity_grains, w.case_length_in,   w.groove_diameter_in, w.sebert_factor,
          w.bore_area_mm2,        w.max_pressure_mpa, w.overall_length_in,  w.pressure_method};
}

WeaponCartridge cartridge_of_record(const CartridgeValues& c) {
  return {c.case_capacity_grains, c.case_length_in,   c.groove_diameter_in, c.sebert_factor,
          c.bore_area_mm2,        c.max_pressure_mpa, c.overall_length_in,  c.pressure_method};
}

void store_weapon_box(WeaponWorking& w, WeaponBox box, double number) {
  // Inches and kilograms are stored as given, and mm and lb are divided back. Example: 11.02311481
  // lb divided by 2.204622962 gives 5 kg.
  switch (box) {
    case WeaponBox::Llenz:
      w.barrel_length_in = number;
      break;
    case WeaponBox::Llenm:
      w.barrel_length_in = number / kMmPerInch;
      break;
    case WeaponBox::twLenin:
      w.twist_length_in = number;
      break;
    case WeaponBox::twlenmm:
      w.twist_length_in = number / kMmPerInch;
      break;
    case WeaponBox::vhinch:
      w.sight_height_in = number;
      break;
    case WeaponBox::vhmm:
      w.sight_height_in = number / kMmPerInch;
      break;
    case WeaponBox::gun_weight_kg:
      w.mass_kg = number;
      break;
    case WeaponBox::gun_weight_lb:
      w.mass_kg = number / kPoundsPerKilogram;
      break;
  }
}

double weapon_box_value(const WeaponWorking& w, WeaponBox box) {
  switch (box) {
    case WeaponBox::Llenz:
      return w.barrel_length_in;
    case WeaponBox::Llenm:
      return w.barrel_length_in * kMmPerInch;
    case WeaponBox::twLenin:
      return w.twist_length_in;
    case WeaponBox::twlenmm:
      return w.twist_length_in * kMmPerInch;
    case WeaponBox::vhinch:
      return w.sight_height_in;
    case WeaponBox::vhmm:
      return w.sight_height_in * kMmPerInch;
    case WeaponBox::gun_weight_kg:
      return w.mass_kg;
    case WeaponBox::gun_weight_lb:
      return w.mass_kg * kPoundsPerKilogram;
  }
  // Only reached for a value outside the eight enumerators.
  return 0.0;
}

std::vector<WeaponBoxText> weapon_boxes_from_load(const CurrentLoad& l) {
  // Both boxes of a pair are formatted from the same stored inch or kilogram value; the unit twin
  // comes second, matching the order in which a later box decides.
  return {{WeaponBox::Llenz, format_kind(l.barrel_length_in, NumberKind::long_length_in)},
          {WeaponBox::Llenm, format_kind(l.barrel_length_in * kMmPerInch, NumberKind::long_length_mm)},
          {WeaponBox::twLenin, format_kind(l.twist_length_in, NumberKind::long_length_in)},
          {WeaponBox::twlenmm, format_kind(l.twist_length_in * kMmPerInch, NumberKind::long_length_mm)},
          {WeaponBox::vhinch, format_kind(l.sight_height_in, NumberKind::length_in)},
          {WeaponBox::vhmm, format_kind(l.sight_height_in * kMmPerInch, NumberKind::length_mm)},
          {WeaponBox::gun_weight_kg, format_kind(l.gun_mass_kg, NumberKind::mass_kg)},
          {WeaponBox::gun_weight_lb, format_kind(l.gun_mass_kg * kPoundsPerKilogram, NumberKind::mass_lb)}};
}

std::vector<WeaponBoxText> weapon_boxes_from_record(const WeaponValues& w) {
  // The record keeps the barrel and sight height as mm text, the twist as inch text and the mass
  // as kg text. Those texts go in unchanged, and each twin is computed from the leading number of
  // its text and listed after it, so the twin decides.
  const auto number = [](const std::string& text) { return read_leading_number(text); };
  return {{WeaponBox::Llenm, w.barrel_length_mm_text},
          {WeaponBox::Llenz, format_kind(number(w.barrel_length_mm_text) / kMmPerInch, NumberKind::long_length_in)},
          {WeaponBox::twLenin, w.twist_length_in_text},
          {WeaponBox::twlenmm, format_kind(number(w.twist_length_in_text) * kMmPerInch, NumberKind::long_length_mm)},
          {WeaponBox::vhmm, w.sight_height_mm_text},
          {WeaponBox::vhinch, format_kind(number(w.sight_height_mm_text) * kInchPerMm, NumberKind::length_in)},
          {WeaponBox::gun_weight_kg, w.mass_kg_text},
          {WeaponBox::gun_weight_lb, format_kind(number(w.mass_kg_text) * kPoundsPerKilogram, NumberKind::mass_lb)}};
}

std::string kilogram_text_for_pounds(std::string_view pound_text) {
  // Example: "11.02311481" is read as 11.02311481 lb and becomes 5, formatted as a kilogram value.
  return format_kind(read_leading_number(pound_text) / kPoundsPerKilogram, NumberKind::mass_kg);
}

SightSetting sight_of(const CurrentLoad& l) { return {l.sight_click_moa, l.sight_distance_metric}; }

void take_weapon_sight(CurrentLoad& l, const WeaponValues& w) {
  // Writes the record's sight unit and click straight into the load, without waiting for OK.
  l.sight_distance_metric = w.sight_distance_metric;
  l.sight_click_moa = w.click_moa;
}

void undo_automatic_sight_choice(CurrentLoad& l, const AutomaticSightChoice& choice) {
  // Nothing is undone when no choice was made, or when either sight value differs from what the
  // choice set; the defaulted == compares both exactly.
  if (!choice.made || sight_of(l) != choice.after) return;
  l.sight_click_moa = choice.before.click_moa;
  l.sight_distance_metric = choice.before.metric;
}

std::optional<BoxRefusal> check_weapon_dialog(const WeaponDialogValues& v, const WeaponCaptions& captions,
                                              std::string_view program_title, const LanguageTexts& t) {
  // Only the boxes in v.shown are judged; the weapon's name and comment are not checked here.
  return check_weapon_boxes(v.shown, captions, program_title, t);
}

void apply_weapon_to_load(RecordCopyContext& c, const WeaponDialogValues& v) {
  EngineState& s = c.state;
  CurrentLoad& load = s.load;
  Notifier& n = c.notifier;
  const Window w = Window::Cartridge;
  // The boxes written here show no range error; the cartridge window's OK checks the load.
  s.entry_range_min = -2e8f;
  s.entry_range_max = 2e8f;
  // filling_controls stays true while the boxes and the bullet are written.
  s.filling_controls = true;
  // The name and comment are trimmed, while the cartridge name below is taken as given.
  load.gun_name = trim_blanks(v.gun_name);
  load.gun_comment = trim_blanks(v.comment);

  const WeaponWorking& working = v.working;
  load.barrel_length_in = working.barrel_length_in;
  // Of the four pairs, only the barrel boxes are rewritten in the cartridge window, each reset to
  // black first; the twist, sight height and mass go into the load alone.
  n.set_text_color(w, "Llenz", kBlack);
  n.set_text_color(w, "Llenm", kBlack);
  n.set_text(w, "Llenz", format_kind(load.barrel_length_in, NumberKind::long_length_in));
  n.set_text(w, "Llenm", format_kind(load.barrel_length_in * kMmPerInch, NumberKind::long_length_mm));
  load.twist_length_in = working.twist_length_in;
  load.sight_height_in = working.sight_height_in;
  load.gun_mass_kg = working.mass_kg;

  load.cartridge_name = v.cartridge_name;
  const WeaponCartridge& cartridge = working.cartridge;
  load.case_capacity_grains = cartridge.case_capacity_grains;
  load.case_length_in = cartridge.case_length_in;
  load.groove_diameter_in = cartridge.groove_diameter_in;
  load.sebert_factor = cartridge.sebert_factor;
  load.bore_area_mm2 = cartridge.bore_area_mm2;
  load.pressure_method = cartridge.pressure_method;
  load.cartridge_length_in = cartridge.overall_length_in;
  load.max_permitted_pressure_mpa = cartridge.max_pressure_mpa;
  // The cartridge boxes are shown only after every cartridge field of the load has been set.
  show_cartridge_boxes(c, c.tables.cartridge_list);

  // A bullet changed behind this dialog is shown in the cartridge window.
  show_changed_bullet(n, w, select_bullet_for_caliber(c, w, c.tables.bullet_list, true));
  // A bullet copy ends its own fill; this one is still going on.
  s.filling_controls = true;
  // The geometry is recomputed from the overall length just copied, while the load is still marked
  // as filling; the flag is cleared before the load is detached.
  update_cartridge_geometry(s, kGeometryOverallLength, n);
  s.filling_controls = false;
  detach_load_for_new_cartridge(s, c.files, n, c.texts);
}

// ------------------------------------------------------------ records

WeaponValues weapon_record_values(const WeaponRecordInput& in, const SightSetting& sight) {
  WeaponValues w;
  // The name, cartridge name, pressure method and comment are cleaned so they cannot break the
  // record line. The barrel, sight height and mass keep the texts as typed, while the twist is
  // written from its working inch value.
  w.name = stored_weapon_name(in.name_text);
  w.barrel_length_mm_text = in.barrel_mm_text;
  w.sight_height_mm_text = in.sight_height_mm_text;
  w.mass_kg_text = in.mass_kg_text;
  w.cartridge_name = clean_record_field_text(in.cartridge_name);
  const WeaponCartridge& c = in.working.cartridge;
  w.case_capacity_grains = c.case_capacity_grains;
  w.case_length_in = c.case_length_in;
  w.groove_diameter_in = c.groove_diameter_in;
  w.sebert_factor = c.sebert_factor;
  w.bore_area_mm2 = c.bore_area_mm2;
  w.max_pressure_mpa = c.max_pressure_mpa;
  w.pressure_method = clean_record_field_text(c.pressure_method);
  w.overall_length_in = c.overall_length_in;
  w.sight_distance_metric = sight.metric;
  w.click_moa = sight.click_moa;
  w.twist_length_in_text = plain_number_text(in.working.twist_length_in);
  w.comment = clean_record_field_text(in.comment);
  return w;
}

std::string weapon_file_path(const ComponentFileContext& c) {
  return file_of_stem(c.files.gun_file_stem, ComponentKind::gun);
}

WeaponSaveOutcome save_weapon_record(ComponentFileContext& c, const WeaponRecordInput& input, bool keep_name) {
  // The checks run in a fixed order, and each returns early with saved false: the record limit,
  // the name length, the boxes, then the replace question; only after all of them is the record
  // written.
  WeaponSaveOutcome outcome;
  outcome.name_text = input.name_text;
  const LanguageTexts& t = c.texts;
  const std::string path = weapon_file_path(c);
  ComponentList& list = c.tables.gun_list;
  // A file with 1999 or more records takes no new record, not even one that would replace an
  // existing record.
  if (list.size() >= kWeaponSaveLimit) {
    warn_record_file_full(c, path, kWeaponSaveLimit);
    return outcome;
  }
  const std::string trimmed = trim_blanks(input.name_text);
  // Example: "  Abc  " trims to 3 characters, which is below 5, so the save is refused and the
  // name box gets the focus.
  if (decode_utf8(trimmed).size() < kMinimumNameLength) {
    if (c.state.beep_on) c.notifier.beep();
    warn(c, join_title(c.state.program_title, kInfoTitleText), t.message(305));
    outcome.focus = "GunNam";
    return outcome;
  }
  if (const std::optional<BoxRefusal> refusal =
          check_weapon_boxes(input.shown, input.captions, c.state.program_title, t)) {
    tell_refusal(c.notifier, c.state.beep_on, *refusal);
    outcome.focus = refusal->focus;
    return outcome;
  }
  ComponentTable& table = c.tables.gun_records;
  // The table is created empty on the first save, with the gun kind's reader tag.
  if (!table.allocated) {
    table.make_empty(component_kind_info(ComponentKind::gun).reader_tag);
    table.allocated = true;
  }
  // Compared as stored, so that a long name replaces its own record rather than adding a twin.
  const std::vector<int> replace = find_records_by_name(table, stored_weapon_name(input.name_text));
  if (!replace.empty()) {
    if (c.state.beep_on) c.notifier.beep();
    MessageRequest question;
    question.title = join_title(c.state.program_title, t.message(113));
    question.text = t.message(110) + "\r\n" + input.name_text + "\r\n" + t.message(111) + "\n" + t.message(112);
    question.icon = MessageIcon::Question;
    question.buttons = MessageButtons::YesNo;
    // Any answer other than Yes leaves the file unchanged and sends the focus back to the name
    // box.
    if (c.notifier.message(question) != MessageAnswer::Yes) {
      outcome.focus = "GunNam";
      return outcome;
    }
  }
  // The sight values come from the load at the time of saving, not from the dialog's boxes.
  const ComponentRecord record = make_weapon_record(weapon_record_values(input, sight_of(c.state.load)));
  if (!store_component_record(c, table, list, record, replace, path, backup_path_for(path, ComponentKind::gun),
                              kWeaponTagText)) {
    // A failed write leaves saved false and no focus to set.
    return outcome;
  }
  outcome.saved = true;
  // With keep_name, the trimmed name stays in the box and in the list; otherwise both are emptied.
  outcome.name_text = keep_name ? trimmed : std::string();
  list.text = outcome.name_text;
  return outcome;
}

bool delete_weapon_record(ComponentFileContext& c, bool quiet, std::string_view caption,
                          const std::function<bool()>& save_as) {
  if (c.files.gun_file_stem.empty()) {
    if (c.state.beep_on) c.notifier.beep();
    show_no_data_file_notice(caption, FileCheckEnv{c.notifier, c.texts, c.state.program_title, c.state.beep_on});
    // Nothing is deleted when there is no callback, when save_as fails, or when there is still no
    // file stem afterwards.
    if (!save_as || !save_as() || c.files.gun_file_stem.empty()) return false;
  }
  const std::string path = weapon_file_path(c);
  ComponentList& list = c.tables.gun_list;
  const bool was_filling = c.state.filling_controls;
  // filling_controls is set during the delete and then put back to its earlier value, so a caller
  // that was already filling stays filling.
  c.state.filling_controls = true;
  const bool deleted = delete_component_record(c, quiet, list, list, c.tables.gun_records, path,
                                               backup_path_for(path, ComponentKind::gun), kWeaponTagText);
  c.state.filling_controls = was_filling;
  // The weapon box is emptied only when a record was actually deleted.
  if (deleted) list.text.clear();
  return deleted;
}

}  // namespace dravenhol
