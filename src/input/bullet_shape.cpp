/*
 * Holds the bullet-shape rules and records: the tail cone's angle text, its diameter limits and
 * acceptance, and the refusal message for the load's cone. It also snapshots the tail fields for
 * restoring, reads a bullet record into values and a coefficient table, and saves one.
 * save_bullet_record checks in a fixed order and stops at the first failure: record count, name
 * length, boxes, cone, a same-name confirmation and file writability. Only then does it store the
 * record, and each refusal returns the box to focus or none.
 */
#include "input/bullet_shape.h"

#include <cmath>

#include "base/format.h"
#include "base/language.h"
#include "base/notifier.h"
#include "base/number_kinds.h"
#include "base/text_file.h"
#include "base/text_helpers.h"
#include "base/window_texts.h"
#include "components/component_records.h"
#include "components/component_tables.h"
#include "components/data_files.h"
#include "components/record_lists.h"
#include "engine/engine_state.h"

namespace dravenhol {
namespace {

// A stored name keeps at most kBulletNameMaxLength characters (not bytes).
std::string stored_name(std::string_view typed) {
  // Trims, cuts to kBulletNameMaxLength code points, then trims again so blanks the cut exposes at
  // the end are dropped.
  std::u32string name = decode_utf8(trim_blanks(typed));
  if (name.size() > kBulletNameMaxLength) name.resize(kBulletNameMaxLength);
  return trim_blanks(encode_utf8(name));
}

std::size_t character_count(std::string_view text) { return decode_utf8(text).size(); }

// Field 0 as the bullet files hold it: filled with blanks to 40 characters.
std::string padded_name(const std::string& name) {
  const std::size_t n = character_count(name);
  // Padding counts characters, so a 38-character name gets two blanks whatever its byte length; 40
  // or more stays as it is.
  return n >= 40 ? name : name + std::string(40 - n, ' ');
}

MessageAnswer say(ComponentFileContext& c, std::string title, std::string text, MessageIcon icon,
                  MessageButtons buttons = MessageButtons::Ok) {
  MessageRequest request;
  request.title = std::move(title);
  request.text = std::move(text);
  request.icon = icon;
  request.buttons = buttons;
  return c.notifier.message(request);
}

}  // namespace

std::string tail_angle_text(double large_mm, double small_mm, double length_mm) {
  // Diameters within 0.01 mm count as a cylinder, which also keeps the division below away from
  // zero.
  if (std::fabs(large_mm - small_mm) < 0.01) return " 0 °";
  // a is atan(length / difference of radii) in degrees and 90 - a the cone's half angle: large 8,
  // small 6 and length 1 give a = 45 and " 45 °"; small 7.8 instead gives about 5.7. A small
  // diameter above the large one makes a negative and the angle -(a + 90), e.g. -45.
  const double a = std::atan(length_mm / (large_mm / 2.0 - small_mm / 2.0)) * 180.0 / kPi;
  const double angle = a > 0.0 ? 90.0 - a : -(a + 90.0);
  return " " + format_kind(angle, NumberKind::angle) + " °";
}

EntryLimits tail_cone_diameter_limits(double bullet_diameter_in, bool large, double per_mm, ConeReference reference) {
  const bool record = reference == ConeReference::record;
  // For a record the diameter is taken as its mask shows it, so the limit matches the shown value.
  const double diameter_in = record ? shown_value(bullet_diameter_in, kBulletDiameterMask) : bullet_diameter_in;
  // A boat tail may start a little wider than the bullet, as bullets are measured.
  double max_mm = diameter_in * kMmPerInch + (large ? 0.02 : 0.0);
  // Down to the hundredths a record keeps, so that the cone's rounding stays
  // inside; the small epsilon keeps a limit already on them where it is.
  if (record) {
    // E.g. 0.308 in is 7.8232 mm, 7.8432 with the 0.02 of the large end, floored to 7.84.
    max_mm = std::floor(max_mm * 100.0 + 1e-6) / 100.0;
    // In inches held inside, so that the cone typed there is within it in mm.
    if (per_mm != 1.0) return twin_limits({0.0f, static_cast<float>(max_mm)}, per_mm);
  }
  // Outside the record case the upper limit is only scaled by per_mm, and the lower limit stays 0.
  return {0.0f, static_cast<float>(max_mm * per_mm)};
}

bool tail_cone_acceptable(double small_mm, double large_mm, double length_mm, double bullet_diameter_in,
                          ConeReference reference) {
  // Every check runs in millimetres (per_mm 1); a zero or negative length, a diameter outside its
  // limit or a small end wider than the large one refuses.
  return length_mm > 0.0 &&
         number_in_range(small_mm, tail_cone_diameter_limits(bullet_diameter_in, false, 1.0, reference)) &&
         number_in_range(large_mm, tail_cone_diameter_limits(bullet_diameter_in, true, 1.0, reference)) &&
         small_mm <= large_mm;
}

namespace {

// Whether the tail window's OK takes the load's tail: a flat base, or a cone it accepts.
bool load_tail_taken(const CurrentLoad& l) {
  // A flat base is taken without looking at the cone values.
  return l.bullet_tail_type == TailType::FlatBase ||
         tail_cone_acceptable(l.tail_cone_small_diameter_mm, l.tail_cone_large_diameter_mm, l.tail_cone_length_mm,
                              l.bullet_diameter_in);
}

}  // namespace

std::optional<MessageRequest> tail_cone_refusal(const EngineState& s, const LanguageTexts& t) {
  // nullopt means nothing to refuse; otherwise message 53 with the error title and an exclamation
  // icon.
  if (load_tail_taken(s.load)) return std::nullopt;
  return MessageRequest{join_title(s.program_title, t.error_title_suffix), t.message(53), MessageIcon::Exclamation,
                        MessageButtons::Ok};
}

std::string shown_tail_angle(const CurrentLoad& l) {
  // Empty when the tail would not be taken, so no angle is shown for a refused cone.
  if (!load_tail_taken(l)) return {};
  // The angle text takes the large diameter first.
  return tail_angle_text(l.tail_cone_large_diameter_mm, l.tail_cone_small_diameter_mm, l.tail_cone_length_mm);
}

TailSnapshot take_tail_snapshot(const CurrentLoad& l) {
  return {l.tail_cone_length_mm, l.tail_cone_small_diameter_mm, l.tail_cone_large_diameter_mm, l.bullet_diameter_in,
          l.bullet_tail_type};
}

void restore_tail_snapshot(CurrentLoad& l, const TailSnapshot& s) {
  l.tail_cone_length_mm = s.length_mm;
  l.tail_cone_small_diameter_mm = s.small_mm;
  l.tail_cone_large_diameter_mm = s.large_mm;
  l.bullet_diameter_in = s.bullet_diameter_in;
  l.bullet_tail_type = s.type;
  // tail_checked is not in the snapshot; it is derived again from the type.
  l.tail_checked = s.type != TailType::FlatBase;
}

BulletRecordView view_bullet_record(const ComponentRecord& r) {
  using namespace bullet_field;
  BulletRecordView v;
  v.values = read_bullet_record(r);
  v.single_coefficient = record_number(r, bc_single);
  // Set once any coefficient row is above 0; without one, the single coefficient fills row 1 and
  // the other rows stay 0.
  bool any_band = false;
  for (int k = 1; k <= kCoefficientRows; ++k) {
    const double bc = record_number(r, bc_first + k - 1);
    v.table.icao[static_cast<std::size_t>(k)] = bc;
    v.table.metro[static_cast<std::size_t>(k)] = metro_from_icao(bc);
    any_band = any_band || bc > 0.0;
    if (k <= kLimitVelocities) {
      const double fps = record_number(r, velocity_limit_first + k - 1);
      v.table.velocity_fps[static_cast<std::size_t>(k)] = fps;
      v.table.velocity_mps[static_cast<std::size_t>(k)] = fps / kFeetPerMetre;
    }
  }
  if (!any_band) {
    v.table.icao[1] = v.single_coefficient;
    v.table.metro[1] = metro_from_icao(v.single_coefficient);
  }
  // The record holds MPa; a value below kRecordStartPressureFloorPa is replaced by the default.
  v.start_pressure_pa = record_number(r, start_pressure_mpa) * 1e6;
  if (v.start_pressure_pa < kRecordStartPressureFloorPa) v.start_pressure_pa = kRecordStartPressureDefaultPa;
  return v;
}

ComponentRecord make_saved_bullet_record(const BulletSaveInput& in) {
  BulletValues b;
  b.name = stored_name(in.name);
  b.mass_grains = in.mass_grains;
  b.length_in = in.length_in;
  b.tail_small_diameter_mm = in.small_mm;
  b.tail_large_diameter_mm = in.large_mm;
  b.tail_length_mm = in.length_mm;
  b.drag_function = in.drag_function;
  b.tail_type = static_cast<int>(in.tail_type);
  b.diameter_in = in.diameter_in;
  // Every row of the working table, empty ones too: a row's place is its band.
  for (int k = 1; k <= kCoefficientRows; ++k) {
    const auto i = static_cast<std::size_t>(k);
    // Row 5 carries no limit velocity and is stored with 0.
    b.bc_table.push_back({in.table.icao[i], k <= kLimitVelocities ? in.table.velocity_fps[i] : 0.0});
  }
  b.start_pressure_mpa = in.start_pressure_pa / 1e6;
  ComponentRecord record = make_bullet_record(b);
  // The name field from make_bullet_record is replaced by the name padded to 40 characters.
  record[bullet_field::name] = padded_name(b.name);
  return record;
}

BulletSaveOutcome save_bullet_record(ComponentFileContext& c, const BulletSaveInput& in,
                                     const std::function<bool(const std::string&)>& file_writable) {
  const LanguageTexts& t = c.texts;
  const EngineState& s = c.state;
  ComponentTable& table = c.tables.bullet_records;
  const std::string data_path = file_of_stem(c.files.bullet_file_stem, ComponentKind::bullet);
  const std::string database_title = join_title(s.program_title, t.message(27));

  // The count is checked first, so a full file refuses before the name or the boxes are looked at.
  if (table.count() >= kBulletRecordLimit) {
    warn_record_file_full(c, data_path, kBulletRecordLimit);
    return {BulletSaveResult::file_full, {}};
  }
  const std::string name = stored_name(in.name);
  // A name under five characters after trimming and cutting refuses, with the focus on GName.
  if (character_count(name) < 5) {
    if (s.beep_on) c.notifier.beep();
    say(c, s.program_title, t.message(305), MessageIcon::None);
    return {BulletSaveResult::name_too_short, "GName"};
  }
  if (const std::optional<BoxRefusal> refusal = check_boxes(in.boxes, s.program_title, t)) {
    tell_refusal(c.notifier, s.beep_on, *refusal);
    return {BulletSaveResult::box_refused, refusal->focus};
  }
  if (in.tail_type != TailType::FlatBase &&
      !tail_cone_acceptable(in.small_mm, in.large_mm, in.length_mm, in.kept_diameter_in, ConeReference::record)) {
    if (s.beep_on) c.notifier.beep();
    say(c, join_title(s.program_title, t.error_title_suffix), t.message(53), MessageIcon::Exclamation);
    // A cone without length at its length's box; any other fault lies in the
    // large diameter, against the small one or the bullet's.
    return {BulletSaveResult::cone_refused, in.length_mm > 0.0 ? "cone_dia_Dm" : "cone_lenmm"};
  }
  // Any record with the same name asks first; any answer but Yes ends without writing, and the
  // records found go on to store_component_record.
  const std::vector<int> same_name = find_records_by_name(table, name);
  if (!same_name.empty()) {
    const MessageAnswer answer =
        say(c, database_title,
            t.message(291) + s.line_break + in.name + s.line_break + t.message(111) + t.message(112),
            MessageIcon::Question, MessageButtons::YesNo);
    if (answer != MessageAnswer::Yes) return {BulletSaveResult::declined, {}};
  }
  // An empty file_writable skips this check.
  if (file_writable && !file_writable(data_path)) return {BulletSaveResult::not_writable, {}};

  // The counter tag is passed with a blank before it.
  const std::string tag_text = " " + std::string(component_kind_info(ComponentKind::bullet).counter_tag);
  const bool stored = store_component_record(c, table, c.tables.bullet_list, make_saved_bullet_record(in), same_name,
                                             data_path, backup_path_for(data_path, ComponentKind::bullet), tag_text);
  // A failed store gives write_failed, with no box to focus.
  return {stored ? BulletSaveResult::saved : BulletSaveResult::write_failed, {}};
}

}  // namespace dravenhol
