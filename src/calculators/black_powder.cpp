/*
 * Turns black-powder file records into the figures of the black-powder window. The file is read,
 * or another one is chosen and stored in the settings. A record gives a powder's three K factors
 * and its equivalence data, and choose_weapon_kind and miller_k_text set the options and the K box
 * from them. estimate_black_powder then gives the velocity texts and the substitute-powder hint,
 * taking K from the K box's text rather than from the record, so a K typed by the user counts. The
 * round-ball weight is worked out apart from the estimate.
 */
#include "calculators/black_powder.h"

#include <cmath>

#include "base/file_dialog_request.h"
#include "base/format.h"
#include "base/ini.h"
#include "base/language.h"
#include "base/number_kinds.h"
#include "base/stored_text.h"
#include "base/window_texts.h"
#include "calculators/calculator_tables.h"
#include "components/component_records.h"
#include "components/data_files.h"
#include "components/list_helpers.h"
#include "components/record_lists.h"
#include "engine/current_load.h"

namespace dravenhol {
namespace {

// Grains of a lead ball per cubic inch of its diameter.
constexpr double kLeadBallGrainsPerCubicInch = 1500.0;
// Index into texts.form_misc_texts of the text that leads the equivalence hint.
constexpr int kEquivalenceHintText = 29;

// False for NaN and for either infinity; each result below passes it before it is shown.
bool usable(double value) { return std::isfinite(value); }

}  // namespace

// The three K fields go into miller_k in WeaponKind order, and any nonzero hint flag turns the
// hint on.
BlackPowderValues read_black_powder_record(const ComponentRecord& record) {
  namespace f = black_powder_field;
  BlackPowderValues v;
  v.name = record_text(record, f::name);
  v.miller_k = {record_number(record, f::k_round_ball), record_number(record, f::k_conical),
                record_number(record, f::k_breech_loader)};
  v.equivalence_factor = record_number(record, f::equivalence);
  v.equivalence_hint_on = record_whole_number(record, f::hint_flag) != 0;
  return v;
}

std::string black_powder_file_path(std::string_view stem) { return std::string(stem) + "bpw"; }

bool read_black_powder_file(const std::string& path, ComponentTable& table, ComponentList& list,
                            const ComponentReportEnv& env) {
  // The list is marked sorted before read_calculator_table fills it; the lambda gives each
  // record's name as its list text.
  list.sorted = true;
  return read_calculator_table(path, component_kind_info(ComponentKind::black_powder).reader_tag, kDatabaseLastIndex,
                               table, list, env,
                               [](const ComponentRecord& record) { return record_text(record, black_powder_field::name); });
}

bool choose_black_powder_file(FileDialogContext& dialog, std::string& black_powder_file_stem, const DataFiles& files,
                              ComponentTable& table, ComponentList& list, const ComponentReportEnv& env) {
  // Both numbers count from one, hence the - 1 below: title 13 is element 12 of
  // file_dialog_titles.
  constexpr int kBlackPowderTitle = 13;
  constexpr int kBlackPowderFilter = 1;
  const LanguageTexts& texts = env.texts;
  FileDialogCommand command;
  command.title = join_title(env.program_title, texts.file_dialog_titles[kBlackPowderTitle - 1]);
  command.filter = texts.file_dialog_filters[kBlackPowderFilter - 1];
  command.comment_label = texts.file_comment_label_text;
  const std::string& stem = black_powder_file_stem;
  // With no stem stored yet, the dialog starts on a wildcard pattern in the data/powders folder;
  // otherwise it starts on the current file.
  command.start_path = stem.empty() ? files.base_folder + "data/powders/*.bpw" : black_powder_file_path(stem);
  const FileDialogOutcome chosen =
      run_open_file_dialog(dialog.request, command, OpenChecks::exists_and_name, dialog.window, dialog.env);
  // On cancel or a failed read, the stored stem and the settings file stay as they were.
  if (!chosen.accepted || !read_black_powder_file(chosen.path, table, list, env)) return false;
  black_powder_file_stem = stem_of_path(chosen.path);
  // A failed write is only warned about; the new file is already read and in use, so the call
  // still returns true.
  const IniWriteResult written = write_ini_value("startup", "bpwfil", black_powder_file_stem, files.settings_file);
  warn_ini_write_failure(texts, written, files.settings_file, env.notifier);
  return true;
}

// Example: K = {0, 800, 600} with selected_before 0 gives enabled {false, true, true}; kind 0 is
// off, so the loop picks 1. A selected_before out of range, such as 5, is first taken as 0; when
// no kind is enabled the loop finds none and that clamped value stays.
WeaponKindChoice choose_weapon_kind(const BlackPowderValues& powder, int selected_before) {
  WeaponKindChoice choice;
  for (int i = 0; i < kWeaponKindCount; ++i) choice.enabled[static_cast<std::size_t>(i)] = powder.miller_k[static_cast<std::size_t>(i)] > 0.0;
  choice.selected = selected_before >= 0 && selected_before < kWeaponKindCount ? selected_before : 0;
  if (choice.enabled[static_cast<std::size_t>(choice.selected)]) return choice;
  for (int i = 0; i < kWeaponKindCount; ++i) {
    if (choice.enabled[static_cast<std::size_t>(i)]) {
      choice.selected = i;
      break;
    }
  }
  return choice;
}

// An out-of-range kind gives the empty text.
std::string miller_k_text(const BlackPowderValues& powder, int kind) {
  if (kind < 0 || kind >= kWeaponKindCount) return {};
  return format_number(powder.miller_k[static_cast<std::size_t>(kind)], "0");
}

std::optional<double> miller_velocity_fps(WeaponKind kind, double k, const BlackPowderInputs& in) {
  // The tests are written as !(x > 0) and so on, so that NaN inputs fail too; a zero charge passes
  // and gives a velocity of 0.
  if (!(in.bullet_mass_gr > 0.0) || !(in.barrel_length_in >= 0.0) || !(in.charge_gr >= 0.0) || !usable(k)) {
    return std::nullopt;
  }
  const double r = in.charge_gr / in.bullet_mass_gr;
  const double length_term = std::pow(in.barrel_length_in, 0.25);
  // Example: a charge of 60 gr and a ball of 120 gr give R = 0.5, and L = 16 in gives 16^0.25 = 2.
  // With K = 1000 a round ball gets 2 x 1000 x sqrt(0.5 / 1.25) = 1265 ft/s, and a conical bullet
  // gets 2 x 1000 x 0.7071 x (1 - 0.2121) = 1114 ft/s.
  const double v = kind == WeaponKind::round_ball ? length_term * k * std::sqrt(r / (r / 2.0 + 1.0))
                                                  : length_term * k * std::sqrt(r) * (1.0 - 0.3 * std::sqrt(r));
  if (!usable(v)) return std::nullopt;
  return v;
}

BlackPowderEstimate estimate_black_powder(const BlackPowderInputs& inputs, const WeaponKindChoice& kinds,
                                          std::string_view k_text, const BlackPowderValues& powder,
                                          const LanguageTexts& texts) {
  BlackPowderEstimate e;
  const auto taken = [](double value, const BlackPowderBoxLimits& limits, double factor) {
    return pair_takes(value, limits.first, limits.second, factor);
  };
  // Each input is checked against its pair of box limits; the factor turns the first box's unit
  // into the second's (inches into mm, grains into grams).
  if (!taken(inputs.barrel_length_in, kBlackPowderBarrelLimits, kMmPerInch) ||
      !taken(inputs.bullet_mass_gr, kBlackPowderBulletLimits, 1.0 / kGrainsPerGram) ||
      !taken(inputs.charge_gr, kBlackPowderChargeLimits, 1.0 / kGrainsPerGram)) {
    return e;
  }
  if (kinds.any_enabled()) {
    // K comes from the leading number of the K box's text, and the selected option's index is cast
    // straight to WeaponKind.
    const auto v = miller_velocity_fps(static_cast<WeaponKind>(kinds.selected), read_leading_number(k_text), inputs);
    if (v) {
      // Half a unit is added before the whole-number mask, as the estimate has always been shown.
      e.fps = format_number(*v + 0.5, "0");
      // The m/s figure is the ft/s value with its half unit already added, divided afterwards, so
      // that half unit is counted in feet.
      e.mps = format_number((*v + 0.5) / kFeetPerMetre, "0");
    }
  }
  // The factor must be above 0, so the division below never divides by zero. Example: a charge of
  // 100 gr and a factor of 1.25 give an equivalent of 80 before the half unit is added.
  if (powder.equivalence_hint_on && powder.equivalence_factor > 0.0 && usable(inputs.charge_gr)) {
    const double equivalent = inputs.charge_gr / powder.equivalence_factor;
    if (usable(equivalent)) {
      e.hint_visible = true;
      e.hint = texts.form_misc_texts[kEquivalenceHintText] + format_number(equivalent + 0.5, "0") + " " + texts.grains_unit_text;
    }
  }
  return e;
}

std::string round_ball_weight_text(double diameter_in) {
  if (!usable(diameter_in) || diameter_in <= 0.0) return {};
  // Example: d = 0.5 in gives 1500 x 0.125 = 187.5 grains.
  return format_kind(kLeadBallGrainsPerCubicInch * diameter_in * diameter_in * diameter_in, NumberKind::mass_grains);
}

}  // namespace dravenhol
