/*
 * Fills the primer list from component records and hands chronograph values from the settings file
 * over to the load's additional data. read_chronograph_keys() reads the three raw keys;
 * chronograph_offers_values() judges them to enable the take-over button, and
 * take_over_chronograph_values() checks and copies them, reports all refusals in one message and
 * then empties the keys. read_value() is the shared parser: it keeps the number for range checks
 * and the text stored into the fields.
 */
#include "input/primer_data.h"

#include <optional>

#include "base/format.h"
#include "base/ini.h"
#include "base/language.h"
#include "base/stored_text.h"
#include "base/text_helpers.h"
#include "base/window_texts.h"
#include "components/component_file.h"
#include "components/component_records.h"
#include "components/list_helpers.h"
#include "engine/current_load.h"

namespace dravenhol {
namespace {

constexpr std::string_view kMuzzleVelocityKey = "Muzvel_mps";
constexpr std::string_view kAverageVelocityKey = "AvgVel_mps";
constexpr std::string_view kSpreadKey = "StdDev_mps";

std::string key_text(const IniReader& reader, std::string_view key) {
  return ini_raw_value(reader.raw(kChronographSection, key));
}

// A value of the chronograph section read as the program reads typed numbers;
// the text kept is the number as this program writes it ("," becomes ".").
struct ChronographValue {
  std::optional<double> number;
  std::string text;
};

ChronographValue read_value(std::string_view text) {
  ChronographValue v;
  v.number = read_typed_number(text);
  // The stored text is decided apart from the number: " 812,5 " is kept as "812.5".
  v.text = replace_all(trim_view(text), ",", ".");
  return v;
}

}  // namespace

std::filesystem::path primer_list_path(std::string_view primer_file_stem) {
  // The stem ends in "." and "txt" is appended without one: "nameprim." gives "nameprim.txt".
  return std::filesystem::path(std::string(primer_file_stem) + "txt");
}

void fill_primer_list(const ComponentTable& records, ComponentList& list) {
  list.clear();
  list.sorted = true;
  for (int i = 0; i < records.count(); ++i) {
    // The record index rides along as item data, so an entry still finds its record after the box
    // sorts it.
    list.add(primer_list_text(records.records[static_cast<std::size_t>(i)]), i);
  }
}

const std::vector<std::string>& measured_velocity_units() {
  // "m/s" must stay first: the take-over writes front() as the unit of a velocity it takes.
  static const std::vector<std::string> units = {"m/s", "fps"};
  return units;
}

const std::vector<std::string>& measured_pressure_units() {
  static const std::vector<std::string> units = {"MPa", "bar", "psi", "CUP"};
  return units;
}

ChronographKeys read_chronograph_keys(const std::filesystem::path& settings_file) {
  const IniReader reader(settings_file);
  return {key_text(reader, kMuzzleVelocityKey), key_text(reader, kAverageVelocityKey), key_text(reader, kSpreadKey)};
}

bool chronograph_offers_values(const ChronographKeys& keys) {
  // Only the velocity keys count. "0" offers nothing, while "abc" or "-5" offer a refusal to
  // report, so the button is enabled for them too.
  for (const std::string* text : {&keys.muzzle_velocity, &keys.average_velocity}) {
    if (text->empty()) continue;
    const ChronographValue v = read_value(*text);
    if (!v.number || *v.number != 0.0) return true;
  }
  return false;
}

ChronographTakeOver take_over_chronograph_values(AdditionalLoadData& data, const std::filesystem::path& settings_file,
                                                 const LanguageTexts& texts, std::string_view program_title,
                                                 bool beep_on, Notifier& notifier) {
  const ChronographKeys keys = read_chronograph_keys(settings_file);
  ChronographTakeOver out;
  // A number within (0, max] is taken, 0 means nothing measured, the rest is refused.
  const auto velocity = [&](std::string_view key, const std::string& text) {
    if (text.empty()) return false;
    const ChronographValue v = read_value(text);
    // A zero is neither taken nor refused: nothing was measured under this key.
    if (v.number && *v.number == 0.0) return false;
    if (!v.number || *v.number < 0.0 || *v.number > kMaxMeasuredVelocityMps) {
      out.refused.push_back({std::string(key), text, !v.number, kMaxMeasuredVelocityMps});
      return false;
    }
    data.measured_velocity = v.text;
    data.measured_velocity_unit = measured_velocity_units().front();
    return true;
  };
  // The average is read only when the muzzle velocity was not taken. Example: Muzvel_mps "0" and
  // AvgVel_mps "800" take 800; a refused Muzvel_mps also lets AvgVel_mps be tried, so both may be
  // refused.
  out.velocity_taken = velocity(kMuzzleVelocityKey, keys.muzzle_velocity) ||
                       velocity(kAverageVelocityKey, keys.average_velocity);
  if (!keys.spread.empty()) {
    const ChronographValue v = read_value(keys.spread);
    // Unlike a velocity, a spread of 0 is taken.
    if (v.number && *v.number >= 0.0 && *v.number <= kMaxMeasuredSpreadMps) {
      data.measured_velocity_sd = v.text;
      out.spread_taken = true;
    } else {
      out.refused.push_back({std::string(kSpreadKey), keys.spread, !v.number, kMaxMeasuredSpreadMps});
    }
  }

  if (!out.refused.empty()) {
    if (beep_on) notifier.beep();
    notifier.message({join_title(program_title, texts.error_title_suffix),
                      chronograph_refusal_message(texts, out.refused), MessageIcon::Exclamation, MessageButtons::Ok});
  }
  // The keys are emptied after refusals too, so the same values are never offered a second time.
  IniWriter writer(settings_file);
  for (std::string_view key : {kMuzzleVelocityKey, kAverageVelocityKey, kSpreadKey}) {
    writer.set(kChronographSection, key, "");
  }
  const IniWriteResult written = writer.commit();
  out.keys_emptied = written.ok();
  warn_ini_write_failure(texts, written, settings_file, notifier);
  return out;
}

std::string chronograph_refusal_message(const LanguageTexts& texts, const std::vector<ChronographRefusal>& refused) {
  std::string text = texts.message(970);
  for (const ChronographRefusal& r : refused) {
    text += "\n" + r.key + " = " + r.value + ": ";
    // Example: Muzvel_mps "6000" adds the line "Muzvel_mps = 6000: " followed by message 972 and
    // "5000 m/s"; text that is not a number gets message 971 alone.
    text += r.not_a_number ? texts.message(971) : texts.message(972) + format_number(r.max, "0") + " m/s";
  }
  return text;
}

}  // namespace dravenhol
