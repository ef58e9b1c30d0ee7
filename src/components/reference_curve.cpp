/*
 * Reads, writes, saves and shows the reference curve: twelve time/pressure points at indices 1 to
 * 12 and a comment, all kept under one section of an INI-style file. Reading clears the points,
 * fills them from the file and rounds each through the stored number form, so a curve that is read
 * and written again stays the same. read_reference_curve then enables the item and, outside
 * start-up, copies a complete curve into the settings file. Writing refuses non-finite points
 * before any file is touched and commits all keys in one save. Saving goes through the same write
 * and only afterwards records the file's stem in DataFiles and in the settings.
 */
#include "components/reference_curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/format.h"
#include "base/ini.h"
#include "base/notifier.h"
#include "base/number_kinds.h"
#include "base/paths.h"
#include "base/stored_text.h"
#include "base/text_file.h"
#include "base/text_helpers.h"
#include "components/data_files.h"
#include "engine/current_load.h"
#include "engine/view_modes.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;

}  // namespace

// The cut comes after decoding, so max_characters counts decoded characters, and the trim comes
// after the cut, so blanks the cut leaves at the end are removed too.
std::string stored_comment_as_read(std::string_view value, std::size_t max_characters) {
  const std::string comment = decode_line_breaks(stored_text_as_read(value));
  return std::string(rtrim_view(utf8_prefix(comment, max_characters)));
}

std::string reference_time_key(int i) { return "zeit" + plain_number_text(i); }
std::string reference_pressure_key(int i) { return "druck" + plain_number_text(i); }

// Formats the value and parses it again, so it carries only the precision that a save writes.
double reference_value_as_stored(double value) { return read_leading_number(stored_number_text(value)); }

bool parse_reference_curve(const IniReader& file, ReferenceCurve& curve) {
  bool complete = true;
  // Index 0 is never read, so these fills keep it at 0 for every curve.
  curve.reference_times_ms.fill(0.0);
  curve.reference_pressures_mpa.fill(0.0);
  for (int i = 1; i <= kReferencePoints; ++i) {
    const std::string time = file.raw(kReferenceSection, reference_time_key(i));
    // A missing key only clears the flag and the loop goes on, so every key that is present is
    // still read.
    if (ini_raw_is_missing(time)) complete = false;
    curve.reference_times_ms[i] = reference_value_as_stored(read_leading_number(ini_raw_value(time)));
    const std::string pressure = file.raw(kReferenceSection, reference_pressure_key(i));
    if (ini_raw_is_missing(pressure)) complete = false;
    curve.reference_pressures_mpa[i] = reference_value_as_stored(read_leading_number(ini_raw_value(pressure)));
  }
  return complete;
}

bool read_reference_curve_file(const fs::path& file, ReferenceCurve& curve) {
  const IniReader reader(to_platform_path(file.string()));
  const std::string comment = reader.raw(kReferenceSection, "Laborierung");
  // A missing comment empties the old one, and the comment is set even when the points turn out to
  // be incomplete.
  curve.reference_curve_comment =
      ini_raw_is_missing(comment) ? std::string()
                                  : stored_comment_as_read(ini_raw_value(comment), kReferenceCommentMaxLength);
  return parse_reference_curve(reader, curve);
}

ReferenceReadResult read_reference_curve(const fs::path& file, ReferenceCurve& curve, ReferenceCurveItem& item,
                                         bool startup_phase, const fs::path& settings_file, const LanguageTexts& texts, Notifier& notifier) {
  // The item is disabled first, so any path that misses the complete branch leaves it off.
  item.enabled = false;
  ReferenceReadResult result;
  result.complete = read_reference_curve_file(file, curve);
  if (result.complete) {
    // The result of this write is not used: a failed copy only warns, and the item is still
    // enabled.
    if (!startup_phase) write_reference_curve(settings_file, curve, texts, notifier);
    item.enabled = true;
  } else {
    item.checked = false;
  }
  return result;
}

bool write_reference_curve(const fs::path& file, const ReferenceCurve& curve, const LanguageTexts& texts, Notifier& notifier) {
  // All points are checked before the writer exists, so a curve with a NaN or infinite value
  // leaves the file as it was.
  for (int i = 1; i <= kReferencePoints; ++i) {
    if (!std::isfinite(curve.reference_times_ms[i]) || !std::isfinite(curve.reference_pressures_mpa[i])) return false;
  }
  IniWriter writer(to_platform_path(file.string()));
  writer.set(kReferenceSection, "Laborierung", stored_comment_cut_first(curve.reference_curve_comment, kReferenceCommentMaxLength));
  for (int i = 1; i <= kReferencePoints; ++i) {
    writer.set(kReferenceSection, reference_time_key(i), stored_number_text(curve.reference_times_ms[i]));
    writer.set(kReferenceSection, reference_pressure_key(i), stored_number_text(curve.reference_pressures_mpa[i]));
  }
  const IniWriteResult result = writer.commit();
  warn_ini_write_failure(texts, result, file, notifier);
  return result.ok();
}

void sort_pairs_by_first(std::span<double> keys, std::span<double> values, int first, int last) {
  // Both spans are cut to the shorter length, and first and last are clamped to its indices; with
  // empty spans last becomes -1 and no pass runs.
  const int size = static_cast<int>(std::min(keys.size(), values.size()));
  first = std::max(first, 0);
  last = std::min(last, size - 1);
  // A pass ends at the last exchange of the pass before: everything after it is in order.
  int bound = last;
  while (bound > first) {
    int last_swap = first;
    bool swapped = false;
    for (int i = first; i < bound; ++i) {
      // The comparison is strict, so equal keys never swap and keep their order. Example keys
      // 3,1,2: the first pass swaps twice and its last swap is at index 1; the second pass, over
      // index 0 only, finds no swap and stops.
      if (keys[i] > keys[i + 1]) {
        std::swap(keys[i], keys[i + 1]);
        std::swap(values[i], values[i + 1]);
        last_swap = i;
        swapped = true;
      }
    }
    if (!swapped) break;
    bound = last_swap;
  }
}

std::string reference_file_stem_of(std::string_view path) {
  const std::string name = get_file_name_part(path);
  // Without a name part the whole path is searched for the dot.
  const std::string_view file_name = name.empty() ? path : std::string_view(name);
  const std::size_t dot = file_name.rfind('.');
  if (dot == std::string_view::npos) return std::string(path) + ".";
  // The cut counts back from the end of path, so it holds as long as file_name ends path. Example:
  // "d/x.ref" (length 7) with name "x.ref" (length 5) and dot 1 gives cut 4 and the stem "d/x.".
  const std::size_t cut = path.size() - file_name.size() + dot + 1;
  return std::string(path.substr(0, cut));
}

std::string reference_save_start_path(const DataFiles& files) {
  // The stem keeps its dot, so "d/x." becomes "d/x.ref".
  if (!files.reference_file_stem.empty()) return files.reference_file_stem + "ref";
  return files.base_folder + "*.ref";
}

bool save_reference_curve_file(const fs::path& chosen_path, const ReferenceCurve& curve, DataFiles& files,
                               const LanguageTexts& texts, Notifier& notifier) {
  // When the curve file could not be written, nothing else changes.
  if (!write_reference_curve(chosen_path, curve, texts, notifier)) return false;
  files.reference_file_stem = reference_file_stem_of(chosen_path.string());
  const IniWriteResult result =
      write_ini_value(kReferenceSection, "reffil", ini_safe_text(files.reference_file_stem),
                      to_platform_path(files.settings_file));
  // A failed settings write only warns: the curve file exists, so true is still returned and the
  // new stem stays in files.
  warn_ini_write_failure(texts, result, files.settings_file, notifier);
  return true;
}

ReferencePointTexts reference_point_texts(const ReferenceCurve& curve, int i, bool pressure_in_psi,
                                          const DisplayUnits& units) {
  const double mpa = curve.reference_pressures_mpa[static_cast<std::size_t>(i)];
  // For psi, MPa times 1e6 gives the pressure in Pa, which is divided by kPaPerPsi; otherwise the
  // display units' factor scales the MPa value.
  const double shown = pressure_in_psi ? mpa * 1e6 / kPaPerPsi : mpa * units.pressure_unit_factor;
  return {format_kind(curve.reference_times_ms[static_cast<std::size_t>(i)], NumberKind::time_ms),
          format_number(shown, "0")};
}

void show_reference_curve(const ReferenceCurve& curve, bool pressure_in_psi, const DisplayUnits& units,
                          Notifier& notifier) {
  for (int i = 1; i <= kReferencePoints; ++i) {
    // Box names such as "zeit(3)" carry the index in parentheses, unlike the file keys.
    const std::string index = "(" + std::to_string(i) + ")";
    const ReferencePointTexts point = reference_point_texts(curve, i, pressure_in_psi, units);
    notifier.set_text(Window::Burning, "zeit" + index, point.time);
    notifier.set_text(Window::Burning, "druck" + index, point.pressure);
  }
  notifier.set_text(Window::Burning, "lab", curve.reference_curve_comment);
}

}  // namespace dravenhol
