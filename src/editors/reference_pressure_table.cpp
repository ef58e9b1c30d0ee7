#include "editors/reference_pressure_table.h"

#include <cmath>

#include "base/file_dialog_request.h"
#include "base/file_reports.h"
#include "base/format.h"
#include "base/language.h"
#include "base/notifier.h"
#include "base/text_file.h"
#include "base/text_helpers.h"
#include "base/window_texts.h"
#include "components/data_files.h"
#include "engine/current_load.h"
#include "engine/view_modes.h"

namespace dravenhol {
namespace {

// The comment box keeps this much of its text in the curve.
constexpr std::size_t kTypedCommentLength = 255;
// Dialog texts, numbered from 0 in the language texts.
constexpr std::size_t kSaveTitle = 0;
constexpr std::size_t kOpenTitle = 10;
constexpr std::size_t kReferenceFilter = 9;

FileDialogCommand reference_dialog(const FileCheckEnv& env, const DataFiles& files, std::string title) {
  FileDialogCommand command;
  command.title = std::move(title);
  command.filter = env.texts.file_dialog_filters[kReferenceFilter];
  command.purpose = file_purpose::reference_curve;
  command.start_path = reference_save_start_path(files);
  return command;
}

// The one way a checked curve becomes the current one: kept in the settings
// file beside the file it came from, and usable by the results window.
void make_current(const ReferenceCurve& checked, ReferenceTableContext& c, const FileCheckEnv& env) {
  c.curve = checked;
  write_reference_curve(c.files.settings_file, c.curve, env.texts, env.notifier);
  c.item.enabled = true;
}

// A pressure as shown (psi, or the metric unit with its factor to MPa) in MPa.
double pressure_mpa(double shown, bool in_psi, double pressure_unit_factor) {
  return in_psi ? shown * kPaPerPsi / 1e6 : shown / (pressure_unit_factor > 0.0 ? pressure_unit_factor : 1.0);
}

}  // namespace

EntryLimits reference_time_limits() { return {0.000001f, 100.0f}; }

EntryLimits reference_pressure_typing_limits(double pressure_unit_factor) {
  return {1.0f, static_cast<float>(10000.0 * pressure_unit_factor)};
}

EntryLimits reference_pressure_entering_limits() { return {1.0f, 100000.0f}; }

std::optional<ReferencePointProblem> check_reference_curve(const ReferenceCurve& curve) {
  for (int i = 1; i <= kReferencePoints; ++i) {
    const double time = curve.reference_times_ms[i];
    const double pressure = curve.reference_pressures_mpa[i];
    // An infinite value passes "above 0" but no file can hold it.
    if (!std::isfinite(time) || !std::isfinite(pressure)) return ReferencePointProblem{kReferenceValueText, i};
    // Point 1 is the time origin.
    if (i >= 2 && !(time > 0.0)) return ReferencePointProblem{kReferenceTimeText, i};
    if (!(pressure > 0.0)) return ReferencePointProblem{kReferencePressureText, i};
  }
  return std::nullopt;
}

ReferenceTableRead read_reference_table(const ReferenceTableTexts& typed, bool pressure_in_psi,
                                        double pressure_unit_factor) {
  ReferenceCurve curve;
  for (int i = 1; i <= kReferencePoints; ++i) {
    curve.reference_times_ms[i] = read_leading_number(typed.times[i]);
    curve.reference_pressures_mpa[i] = pressure_mpa(read_leading_number(typed.pressures[i]), pressure_in_psi,
                                                    pressure_unit_factor);
  }
  ReferenceTableRead read;
  if (const auto problem = check_reference_curve(curve)) {
    read.problem = *problem;
    return read;
  }
  sort_pairs_by_first(curve.reference_times_ms, curve.reference_pressures_mpa, 1, kReferencePoints);
  curve.reference_curve_comment = std::string(utf8_prefix(typed.comment, kTypedCommentLength));
  read.curve = std::move(curve);
  return read;
}

std::string typed_pressure_in_unit(std::string_view typed, bool from_psi, const DisplayUnits& from, bool to_psi,
                                   const DisplayUnits& to) {
  if (trim_view(typed).empty()) return std::string(typed);
  ReferenceCurve point;
  point.reference_pressures_mpa[1] = pressure_mpa(read_leading_number(typed), from_psi, from.pressure_unit_factor);
  return reference_point_texts(point, 1, to_psi, to).pressure;
}

ReferenceSaveResult save_reference_table(const ReferenceTableTexts& typed, ReferenceTableContext& c,
                                         FileDialogContext& dialog) {
  const FileCheckEnv& env = dialog.env;
  ReferenceSaveResult result;
  const ReferenceTableRead read = read_reference_table(typed, c.pressure_in_psi, c.units.pressure_unit_factor);
  if (!read.curve) {
    result.outcome = ReferenceSaveOutcome::refused;
    result.hint_text = read.problem.text;
    return result;
  }
  show_reference_curve(*read.curve, c.pressure_in_psi, c.units, env.notifier);
  const FileDialogCommand command =
      reference_dialog(env, c.files, join_title(env.program_title, env.texts.file_dialog_titles[kSaveTitle]));
  const FileDialogOutcome chosen = run_save_file_dialog(dialog.request, command, dialog.window, env);
  if (chosen.accepted && save_reference_curve_file(chosen.path, *read.curve, c.files, env.texts, env.notifier)) {
    // The current curve is the curve as its file holds it (numbers to their
    // stored digits, the comment cut as stored), so that the curve drawn now
    // is the one the next start and the next load give.
    ReferenceCurve stored;
    if (read_reference_curve_file(chosen.path, stored) && !check_reference_curve(stored)) {
      make_current(stored, c, env);
      show_reference_curve(c.curve, c.pressure_in_psi, c.units, env.notifier);
      result.outcome = ReferenceSaveOutcome::saved;
      return result;
    }
    report_file_not_taken(chosen.path, "", env);
  }
  // The current curve is the one the settings file holds.
  show_reference_curve(c.curve, c.pressure_in_psi, c.units, env.notifier);
  return result;
}

bool load_reference_table(ReferenceTableContext& c, FileDialogContext& dialog) {
  const FileCheckEnv& env = dialog.env;
  const FileDialogCommand command =
      reference_dialog(env, c.files, join_title(env.program_title, env.texts.file_dialog_titles[kOpenTitle]));
  const FileDialogOutcome chosen = run_open_file_dialog(dialog.request, command, OpenChecks::exists, dialog.window, env);
  if (!chosen.accepted) return false;
  ReferenceCurve read;
  if (!read_reference_curve_file(chosen.path, read) || check_reference_curve(read)) {
    report_file_not_taken(chosen.path, "", env);
    return false;
  }
  make_current(read, c, env);
  show_reference_curve(c.curve, c.pressure_in_psi, c.units, env.notifier);
  return true;
}

}  // namespace dravenhol
