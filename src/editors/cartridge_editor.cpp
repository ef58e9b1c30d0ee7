/*
 * Moves cartridge values between the current load, cartridge records and the editor's paired
 * boxes. Twin boxes show one quantity in inches and millimetres, square millimetres and square
 * inches, grains and cubic centimetres of water, or the display pressure unit and psi. Box limits
 * are derived the same way: a twin's limits come from its partner's through the pair factor.
 * Saving checks, in a fixed order, file capacity, bore area against the groove circle, non-zero
 * dimensions, name length, each box's range and a name already present, then writes the record
 * with a backup. Deleting refills the name list from the table, and a successful save or delete
 * clears the caliber filter.
 */
#include "editors/cartridge_editor.h"

#include <cmath>

#include "base/format.h"
#include "base/language.h"
#include "base/notifier.h"
#include "base/number_kinds.h"
#include "base/paths.h"
#include "base/text_file.h"
#include "base/text_helpers.h"
#include "base/window_texts.h"
#include "components/component_records.h"
#include "components/component_tables.h"
#include "components/data_files.h"
#include "components/record_lists.h"
#include "engine/current_load.h"
#include "engine/engine_state.h"

namespace dravenhol {
namespace {

using Box = CartridgeEditorBox;

// The longest name a record keeps; a longer one is cut before it is compared.
constexpr std::size_t kNameMaxLength = 255;
// Counted in decoded characters, so a letter of several UTF-8 bytes counts once.
constexpr std::size_t kMinimumNameLength = 5;

// The grains of water filling one cm³ at this density; case capacities are kept in grains.
double grains_per_cm3(double water_density) { return water_density * kGrainsPerGram; }

// The picture of a record or of the load as a bare file name; "" when the
// text names none (a folder, a drive, nothing).
std::string bare_picture_name(std::string_view text) {
  // Keeps only the last path part when there is one, and gives "" for anything
  // is_bare_picture_name refuses.
  std::string name = trim_blanks(text);
  const std::string last = get_file_name_part(name);
  if (!last.empty()) name = last;
  return is_bare_picture_name(name) ? name : std::string();
}

std::string clean_name(std::string_view text) {
  // Cleans the field text, trims it, cuts it to kNameMaxLength and trims the right again, so the
  // cut leaves no trailing blanks. Saving stores and compares this form.
  return std::string(rtrim_view(utf8_prefix(trim_blanks(clean_record_field_text(text)), kNameMaxLength)));
}

MessageAnswer ask(ComponentFileContext& c, std::string title, std::string text, MessageIcon icon,
                  MessageButtons buttons = MessageButtons::Ok, bool default_no = false) {
  MessageRequest request;
  request.title = std::move(title);
  request.text = std::move(text);
  request.icon = icon;
  request.buttons = buttons;
  request.default_no = default_no;
  return c.notifier.message(request);
}

void beep(ComponentFileContext& c) {
  if (c.state.beep_on) c.notifier.beep();
}

constexpr std::string_view kTagText = " [patronen]";

}  // namespace

// The boxes' control names; the save matches them against CheckedBox::control when it swaps in an
// estimated bore area.
std::string_view cartridge_editor_box_name(CartridgeEditorBox box) {
  switch (box) {
    case Box::l6mm: return "l6mm";
    case Box::l6in: return "l6in";
    case Box::hlenmm: return "hlenmm";
    case Box::hlenin: return "hlenin";
    case Box::calmm: return "calmm";
    case Box::calin: return "calin";
    case Box::efqmm: return "efqmm";
    case Box::efqin: return "efqin";
    case Box::hvolgm: return "hvolgm";
    case Box::hvolgn: return "hvolgn";
    case Box::sebert: return "sebert";
    case Box::maxdruck0: return "maxdruck(0)";
    case Box::maxdruck1: return "maxdruck(1)";
    case Box::messmet: return "messmet";
  }
  return {};
}

std::vector<CartridgeEditorPair> cartridge_editor_pairs(double water_density) {
  using V = CartridgeEditorValues;
  // Each pair means second = first × factor; both masks serve for entry and for leaving, and kept
  // names the value field both boxes stand for. For example, 1 in l6in shows kMmPerInch in l6mm.
  const auto pair = [](Box first, Box second, double factor, NumberKind first_kind, NumberKind second_kind,
                       double V::*kept) {
    const std::string_view a = number_mask(first_kind);
    const std::string_view b = number_mask(second_kind);
    return CartridgeEditorPair{first, second, factor, a, b, a, b, kept};
  };
  return {
      pair(Box::l6in, Box::l6mm, kMmPerInch, NumberKind::length_in, NumberKind::length_mm, &V::cartridge_length_in),
      pair(Box::hlenin, Box::hlenmm, kMmPerInch, NumberKind::length_in, NumberKind::length_mm, &V::case_length_in),
      pair(Box::calin, Box::calmm, kMmPerInch, NumberKind::length_in, NumberKind::length_mm, &V::groove_diameter_in),
      pair(Box::efqmm, Box::efqin, 1.0 / kMm2PerIn2, NumberKind::area_mm2, NumberKind::area_in2, &V::bore_area_mm2),
      pair(Box::hvolgn, Box::hvolgm, 1.0 / grains_per_cm3(water_density), NumberKind::capacity_grains,
           NumberKind::capacity_cm3, &V::case_capacity_grains),
  };
}

EntryLimits cartridge_editor_limits(CartridgeEditorBox box, double pressure_unit_factor, double water_density) {
  // A box that is a pair's second takes its partner's limits scaled by the pair factor; all
  // partners are firsts, so the recursion ends one level down.
  for (const CartridgeEditorPair& pair : cartridge_editor_pairs(water_density)) {
    if (box == pair.second) return twin_limits(cartridge_editor_limits(pair.first, pressure_unit_factor, water_density),
                                               pair.factor);
  }
  switch (box) {
    case Box::l6in:
    case Box::hlenin: return {0.04f, 40.0f};
    case Box::calin: return {0.04f, 24.0f};
    case Box::efqmm: return {0.0f, 32429.0f};
    case Box::hvolgn: return {1.0f, 154323.0f};
    case Box::sebert: return {0.0f, 2.0f};
    // The metric box is in the display unit, so its limit is 1500 MPa times the unit factor.
    case Box::maxdruck0: return {0.0f, static_cast<float>(1500.0 * pressure_unit_factor)};
    case Box::maxdruck1:
      // Scales by 1e6 / (Pa per psi × unit factor): from the display unit back to MPa, then to
      // pascals, then to psi.
      return twin_limits(cartridge_editor_limits(Box::maxdruck0, pressure_unit_factor, water_density),
                         1000000.0 / (kPaPerPsi * pressure_unit_factor));
    default: break;
  }
  return {-2000000.0f, 2000000.0f};
}

std::string metric_pressure_text(double mpa, const DisplayUnits& units) {
  return format_kind(mpa * units.pressure_unit_factor, pressure_kind(false, units.pressure_unit_factor));
}

std::string psi_pressure_text(double mpa) { return format_kind(mpa * 1000000.0 / kPaPerPsi, NumberKind::pressure_psi); }

std::vector<CartridgeEditorText> cartridge_editor_texts_from_load(const CurrentLoad& l, const DisplayUnits& units,
                                                                  double water_density) {
  const double per_cm3 = grains_per_cm3(water_density);
  // Both boxes of a twin are formatted from the same stored value, so they agree. The cm³ box
  // stays empty when grains per cm³ is not positive, which keeps the division away from zero.
  return {{Box::hlenmm, format_kind(l.case_length_in * kMmPerInch, NumberKind::length_mm)},
          {Box::hlenin, format_kind(l.case_length_in, NumberKind::length_in)},
          {Box::calmm, format_kind(l.groove_diameter_in * kMmPerInch, NumberKind::length_mm)},
          {Box::calin, format_kind(l.groove_diameter_in, NumberKind::length_in)},
          {Box::l6mm, format_kind(l.cartridge_length_in * kMmPerInch, NumberKind::length_mm)},
          {Box::l6in, format_kind(l.cartridge_length_in, NumberKind::length_in)},
          {Box::efqin, format_kind(l.bore_area_mm2 / kMm2PerIn2, NumberKind::area_in2)},
          {Box::efqmm, format_kind(l.bore_area_mm2, NumberKind::area_mm2)},
          {Box::hvolgm,
           per_cm3 > 0.0 ? format_kind(l.case_capacity_grains / per_cm3, NumberKind::capacity_cm3) : std::string()},
          {Box::hvolgn, format_kind(l.case_capacity_grains, NumberKind::capacity_grains)},
          {Box::sebert, format_kind(l.sebert_factor, NumberKind::factor)},
          {Box::maxdruck1, psi_pressure_text(l.max_permitted_pressure_mpa)},
          {Box::maxdruck0, metric_pressure_text(l.max_permitted_pressure_mpa, units)},
          {Box::messmet, l.pressure_method}};
}

CartridgeEditorValues cartridge_editor_values_from_load(const CurrentLoad& l) {
  CartridgeEditorValues v;
  v.case_capacity_grains = l.case_capacity_grains;
  v.case_length_in = l.case_length_in;
  v.groove_diameter_in = l.groove_diameter_in;
  v.bore_area_mm2 = l.bore_area_mm2;
  v.max_pressure_mpa = l.max_permitted_pressure_mpa;
  v.cartridge_length_in = l.cartridge_length_in;
  // The case length is kept twice; the saved record takes outline_case_length_in as its case
  // length.
  v.outline_case_length_in = l.case_length_in;
  v.picture_file = bare_picture_name(l.cartridge_picture_file);
  return v;
}

std::vector<CartridgeEditorText> cartridge_editor_texts_from_record(const ComponentRecord& r,
                                                                    const DisplayUnits& units, double water_density) {
  using namespace cartridge_field;
  const double per_cm3 = grains_per_cm3(water_density);
  const double capacity = record_number(r, case_capacity_grains);
  const double pressure = record_number(r, max_pressure_mpa);
  const double area = record_number(r, bore_area_mm2);
  const auto shown = [&r](int field, NumberKind kind, double factor = 1.0) {
    return format_kind(record_number(r, field) * factor, kind);
  };
  // As from the load, except that the cartridge length comes from the record's overall length
  // field.
  return {{Box::hvolgm, per_cm3 > 0.0 ? format_kind(capacity / per_cm3, NumberKind::capacity_cm3) : std::string()},
          {Box::hvolgn, shown(case_capacity_grains, NumberKind::capacity_grains)},
          {Box::hlenmm, shown(case_length_in, NumberKind::length_mm, kMmPerInch)},
          {Box::hlenin, shown(case_length_in, NumberKind::length_in)},
          {Box::calmm, shown(groove_diameter_in, NumberKind::length_mm, kMmPerInch)},
          {Box::calin, shown(groove_diameter_in, NumberKind::length_in)},
          {Box::sebert, shown(sebert_factor, NumberKind::factor)},
          {Box::efqin, format_kind(area / kMm2PerIn2, NumberKind::area_in2)},
          {Box::efqmm, format_kind(area, NumberKind::area_mm2)},
          {Box::maxdruck1, psi_pressure_text(pressure)},
          {Box::maxdruck0, metric_pressure_text(pressure, units)},
          {Box::messmet, record_text(r, pressure_method)},
          {Box::l6mm, shown(overall_length_in, NumberKind::length_mm, kMmPerInch)},
          {Box::l6in, shown(overall_length_in, NumberKind::length_in)}};
}

CartridgeEditorValues cartridge_editor_values_from_record(const ComponentRecord& r) {
  const CartridgeValues c = read_cartridge_record(r);
  CartridgeEditorValues v;
  v.case_capacity_grains = c.case_capacity_grains;
  v.case_length_in = c.case_length_in;
  v.groove_diameter_in = c.groove_diameter_in;
  v.bore_area_mm2 = c.bore_area_mm2;
  v.max_pressure_mpa = c.max_pressure_mpa;
  v.cartridge_length_in = c.overall_length_in;
  v.outline_case_length_in = c.case_length_in;
  v.picture_file = bare_picture_name(c.picture_file);
  return v;
}

std::vector<CartridgeEditorText> cartridge_editor_case_length_texts(double case_length_in) {
  // The water density of 1.0 only builds the list, because the case-length pair does not use it.
  // Both texts use the leave masks, as leaving the boxes does.
  for (const CartridgeEditorPair& pair : cartridge_editor_pairs(1.0)) {
    if (pair.kept != &CartridgeEditorValues::case_length_in) continue;
    return {{pair.second, format_number(case_length_in * pair.factor, pair.second_leave_mask)},
            {pair.first, format_number(case_length_in, pair.first_leave_mask)}};
  }
  return {};
}

BoreAreaVerdict check_record_bore_area(double groove_diameter_in, double bore_area_mm2) {
  // Compares the area with the circle on the groove diameter. For example, 0.308 in is 7.823 mm,
  // giving a circle of about 48.07 mm², so areas from about 38.45 to 57.68 mm² fit.
  const double d = groove_diameter_in * kMmPerInch;
  const double circle = kPi / 4.0 * d * d;
  // Too large is tested before missing, so with a zero diameter any positive area is too large,
  // and only a zero or negative area counts as missing.
  if (bore_area_mm2 > 1.2 * circle) return BoreAreaVerdict::too_large;
  if (bore_area_mm2 <= 0.0) return BoreAreaVerdict::missing;
  if (bore_area_mm2 < 0.8 * circle) return BoreAreaVerdict::too_small;
  return BoreAreaVerdict::fits;
}

BoreAreaEstimate estimate_record_bore_area(double groove_diameter_in) {
  const double d = groove_diameter_in * kMmPerInch;
  // 0.984 of the groove circle: 48.07 mm² for 0.308 in gives about 47.30 mm².
  const double area = 0.984 * kPi / 4.0 * d * d;
  BoreAreaEstimate e;
  // A rough estimate: kept to hundredths of a mm², as the records have always stored it.
  e.mm2 = read_leading_number(format_number(area, "0.00"));
  // The mm² text comes from the rounded value, the in² text from the unrounded area.
  e.mm2_text = format_kind(e.mm2, NumberKind::area_mm2);
  e.in2_text = format_kind(area / kMm2PerIn2, NumberKind::area_in2);
  return e;
}

ComponentRecord make_saved_cartridge_record(const CartridgeRecordInput& in, std::string_view picture_file) {
  CartridgeValues c;
  c.name = clean_name(in.name);
  c.case_capacity_grains = in.values.case_capacity_grains;
  c.case_length_in = in.values.outline_case_length_in;
  c.groove_diameter_in = in.values.groove_diameter_in;
  // The leading number of the text; a non-finite result is stored as 0.
  const double sebert = read_leading_number(clean_record_field_text(in.sebert_text));
  c.sebert_factor = std::isfinite(sebert) ? sebert : 0.0;
  c.bore_area_mm2 = in.values.bore_area_mm2;
  c.max_pressure_mpa = in.values.max_pressure_mpa;
  c.pressure_method = clean_record_field_text(in.method_text);
  c.overall_length_in = in.values.cartridge_length_in;
  c.case_shape = in.case_shape;
  c.bore_profile = in.bore_profile;
  c.picture_file = bare_picture_name(picture_file);
  return make_cartridge_record(c);
}

bool confirm_cartridge_name(ComponentFileContext& c, std::string& name, double groove_diameter_in) {
  // A name that fits the groove diameter passes without a question.
  if (check_name_matches_caliber(name, groove_diameter_in)) return true;
  beep(c);
  const LanguageTexts& t = c.texts;
  const MessageAnswer answer =
      ask(c, join_title(c.state.program_title, t.message(113)),
          t.message(63) + "\n" + name + "\n" + t.message(64) + "\n" + t.message(65) + "\n" + t.message(651),
          MessageIcon::Question, MessageButtons::YesNo);
  // False only on a Yes; any other answer gives true, as a matching name does.
  return answer != MessageAnswer::Yes;
}

CartridgeSaveOutcome save_cartridge_record(ComponentFileContext& c, CartridgeRecordInput in, int listed_names,
                                           bool keep_name,
                                           const std::function<bool(const std::string&)>& file_writable) {
  CartridgeSaveOutcome out;
  out.name_text = in.name;
  const LanguageTexts& t = c.texts;
  const std::string& title = c.state.program_title;
  const std::string path = file_of_stem(c.files.cartridge_file_stem, ComponentKind::cartridge);

  // A full file refuses before any other check or question.
  if (listed_names >= kCartridgeRecordLimit) {
    warn_record_file_full(c, path, kCartridgeRecordLimit);
    out.result = CartridgeSaveResult::file_full;
    return out;
  }

  const BoreAreaVerdict verdict = check_record_bore_area(in.values.groove_diameter_in, in.values.bore_area_mm2);
  // Too large and too small beep, while missing does not. Each asks OK or Cancel, and any answer
  // but OK marks the inputs invalid and stops.
  if (verdict != BoreAreaVerdict::fits) {
    std::string text;
    switch (verdict) {
      case BoreAreaVerdict::too_large:
        beep(c);
        text = t.message(34) + t.message(33);
        break;
      case BoreAreaVerdict::missing:
        text = t.message(35) + "\r" + t.message(36);
        break;
      default:
        beep(c);
        text = t.message(361);
        break;
    }
    if (ask(c, join_title(title, t.message(75)), text, MessageIcon::Exclamation, MessageButtons::OkCancel) !=
        MessageAnswer::Ok) {
      c.state.inputs_valid = false;
      out.result = CartridgeSaveResult::bore_area_refused;
      return out;
    }
    // After OK on a missing area, the estimate replaces both the value and the two box texts; a
    // too-large or too-small area goes on unchanged.
    if (verdict == BoreAreaVerdict::missing) {
      out.bore_area_estimated = true;
      out.estimate = estimate_record_bore_area(in.values.groove_diameter_in);
      in.values.bore_area_mm2 = out.estimate.mm2;
      // The boxes show the estimate now, and the save judges them so.
      for (CheckedBox& box : in.boxes) {
        if (box.control == cartridge_editor_box_name(CartridgeEditorBox::efqmm)) box.text = out.estimate.mm2_text;
        if (box.control == cartridge_editor_box_name(CartridgeEditorBox::efqin)) box.text = out.estimate.in2_text;
      }
    }
  }

  const CartridgeEditorValues& v = in.values;
  // Written as a negated conjunction, so a NaN in any of the four dimensions refuses as well.
  if (!(v.case_capacity_grains > 0.0 && v.case_length_in > 0.0 && v.groove_diameter_in > 0.0 &&
        v.cartridge_length_in > 0.0)) {
    beep(c);
    ask(c, join_title(title, t.error_title_suffix), t.message(362), MessageIcon::Exclamation);
    out.result = CartridgeSaveResult::zero_dimension;
    return out;
  }

  const std::string name = clean_name(in.name);
  // Length is judged on the cleaned name, after cutting and trimming.
  if (decode_utf8(name).size() < kMinimumNameLength) {
    beep(c);
    ask(c, join_title(title, kInfoTitleText), t.message(305), MessageIcon::Exclamation);
    out.result = CartridgeSaveResult::name_too_short;
    return out;
  }
  // Box ranges are checked after the fixed checks; a refusal names the box to focus.
  if (const std::optional<BoxRefusal> refusal = check_boxes(in.boxes, title, t)) {
    tell_refusal(c.notifier, c.state.beep_on, *refusal);
    out.result = CartridgeSaveResult::box_refused;
    out.focus = refusal->focus;
    return out;
  }

  ComponentTable& table = c.tables.cartridge_records;
  if (!table.allocated) {
    table.make_empty(component_kind_info(ComponentKind::cartridge).reader_tag);
    table.allocated = true;
  }
  std::vector<int> replace;
  const std::vector<int> same = find_records_by_name(table, name);
  // An existing name is replaced only after a Yes, with No as the default, and only its first
  // match is replaced.
  if (!same.empty()) {
    beep(c);
    const MessageAnswer answer =
        ask(c, join_title(title, t.message(113)),
            t.message(110) + "\r\n" + in.name + "\r\n" + t.message(111) + "\n" + t.message(112),
            MessageIcon::Question, MessageButtons::YesNo, true);
    if (answer != MessageAnswer::Yes) {
      out.result = CartridgeSaveResult::declined;
      return out;
    }
    replace.push_back(same.front());
  }
  // Without a writability callback this check is skipped.
  if (file_writable && !file_writable(path)) {
    out.result = CartridgeSaveResult::not_writable;
    return out;
  }

  const ComponentRecord record =
      make_saved_cartridge_record(in, replace.empty() ? std::string_view() : std::string_view(v.picture_file));
  ComponentList& list = c.tables.cartridge_list;
  if (!store_component_record(c, table, list, record, replace, path,
                              backup_path_for(path, ComponentKind::cartridge), kTagText)) {
    out.result = CartridgeSaveResult::write_failed;
    return out;
  }
  clear_caliber_filter(c);
  out.result = CartridgeSaveResult::saved;
  // Only a stored record returns the cleaned name, and only when keep_name is set; every refusal
  // returns the name as typed.
  out.name_text = keep_name ? name : std::string();
  return out;
}

bool delete_cartridge_record(ComponentFileContext& c, ComponentList& names, bool quiet,
                             const std::function<bool(const std::string&)>& file_writable) {
  const std::string path = file_of_stem(c.files.cartridge_file_stem, ComponentKind::cartridge);
  // Writability is checked before any state changes.
  if (file_writable && !file_writable(path)) return false;
  const bool was_filling = c.state.filling_controls;
  // Raised for the delete and put back to its earlier value afterwards, whether or not a record
  // was deleted.
  c.state.filling_controls = true;
  const bool deleted = delete_component_record(c, quiet, names, names, c.tables.cartridge_records, path,
                                               backup_path_for(path, ComponentKind::cartridge), kTagText);
  if (deleted) {
    ComponentList& list = c.tables.cartridge_list;
    // The list's text is saved around the refill and put back, so the typed text stays.
    const std::string kept = list.text;
    fill_list_from_table(list, c.tables.cartridge_records);
    list.text = kept;
    clear_caliber_filter(c);
  }
  c.state.filling_controls = was_filling;
  return deleted;
}

}  // namespace dravenhol
