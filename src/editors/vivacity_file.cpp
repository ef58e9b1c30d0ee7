/*
 * Reads and writes the vivacity table as INI key-value pairs, keeps the stem of the last table's
 * file in the settings file, and runs the open and save dialogs around them. load_vivacity_table
 * runs the open dialog and then read_vivacity_file, which refuses the whole file at the first
 * value that is not a number the boxes could hold. save_vivacity_table runs the save dialog and
 * then write_vivacity_file. Either one remembers the stem only after its read or write succeeds.
 * Both dialogs start from vivacity_start_path, so the stem remembered by one steers the next
 * dialog of either kind.
 */
#include "editors/vivacity_file.h"

#include "base/file_dialog_request.h"
#include "base/file_reports.h"
#include "base/format.h"
#include "base/ini.h"
#include "base/language.h"
#include "base/numeric_entry.h"
#include "base/paths.h"
#include "base/stored_text.h"
#include "base/text_helpers.h"
#include "base/window_texts.h"
#include "components/data_files.h"
#include "components/reference_curve.h"
#include "editors/burning_function_fits.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kStemKey = "vivfil";
constexpr std::string_view kCommentKey = "vivcommnt";
// Dialog texts, numbered from 0 in the language texts.
constexpr std::size_t kSaveTitle = 0;
constexpr std::size_t kTableTitle = 7;
constexpr std::size_t kVivacityFilter = 5;
// Number of the message text reported after the name of the refused key when a file is not taken.
constexpr int kNotANumber = 971;

// A value the boxes could have held: what typing it into an empty box keeps
// whole (digits, one ".", a leading "-", at most kMaxTypedCharacters). A box
// may hold a sign or a point alone, which the save writes as it is; anything
// else was not written by the program and would read as a wrong number.
bool stored_value_is_number(std::string_view value) {
  // Blanks are trimmed first, so a value kept with the leading blank of a plain number, such as "
  // 0.1", is still judged by its digits.
  const std::string_view text = trim_view(value, kWhiteSpace);
  // The value counts only when pasting it into an empty box at position 0 keeps it unchanged; any
  // character the filter drops or alters makes the comparison fail.
  return filter_pasted_text("", 0, 0, text) == text;
}

// The parts both dialogs share; the caller gives the title, and the save also sets the proposed
// comment.
FileDialogCommand vivacity_dialog(const FileCheckEnv& env, const DataFiles& files, std::string title) {
  FileDialogCommand command;
  command.title = std::move(title);
  command.filter = env.texts.file_dialog_filters[kVivacityFilter];
  command.comment_label = env.texts.file_comment_label_text;
  command.purpose = file_purpose::vivacity_table;
  command.start_path = vivacity_start_path(files);
  return command;
}

}  // namespace

VivacityTable initial_vivacity_table() {
  VivacityTable table;
  // i = 1 gives " 0.1" and i = 9 gives " 0.9"; index 0 stays empty.
  for (int i = 1; i <= kVivacityRows; ++i) table.pressure_ratio[i] = " 0." + std::to_string(i);
  return table;
}

void sort_vivacity_table(VivacityTable& table) {
  // Bubble passes up to the last exchange: stable, so equal P/Pm keep their order.
  int last = kVivacityRows;
  // After a pass, every row above its last exchange is already in order, so the next pass stops
  // there; a pass with no exchange leaves last_swap at 0 and ends the loop. For P/Pm 0.3, 0.1, 0.2
  // the first pass swaps at rows 1 and 2, giving 0.1, 0.2, 0.3 with last = 2, and the second pass
  // swaps nothing.
  while (last != 0) {
    int last_swap = 0;
    for (int i = 1; i < last; ++i) {
      // The strict comparison never swaps equal values, which keeps the sort stable.
      if (read_leading_number(table.pressure_ratio[i + 1]) < read_leading_number(table.pressure_ratio[i])) {
        std::swap(table.pressure_ratio[i], table.pressure_ratio[i + 1]);
        std::swap(table.target[i], table.target[i + 1]);
        last_swap = i;
      }
    }
    last = last_swap;
  }
}

RowColors white_rows() {
  RowColors colors;
  // Index 0 is filled as well, although it is never painted.
  colors.fill(kWhite);
  return colors;
}

void paint_unselected_rows(RowColors& colors, Color color) {
  for (int i = 1; i <= kVivacityRows; ++i) {
    if (colors[i] == kWhite || colors[i] == kRed) colors[i] = color;
  }
}

RowColors support_row_colors(const SupportRows& rows) {
  RowColors colors = white_rows();
  for (const int row : {rows.row1, rows.row2}) {
    // A row outside 1..9, such as 0, colours nothing.
    if (row >= 1 && row <= kVivacityRows) colors[row] = kYellow;
  }
  return colors;
}

std::string vivacity_ratio_key(int row) { return "ppm" + plain_number_text(row); }
std::string vivacity_target_key(int row) { return "viv" + plain_number_text(row); }

VivacityRead read_vivacity_file(const fs::path& file) {
  const IniReader reader(to_platform_path(file.string()));
  VivacityRead read;
  VivacityFileContent content;
  const std::string comment = reader.raw(kVivacitySection, kCommentKey);
  // A raw read tells a missing key from an empty one: a missing comment leaves the comment empty.
  if (!ini_raw_is_missing(comment)) {
    content.comment = stored_comment_as_read(ini_raw_value(comment), kVivacityCommentMaxLength);
  }
  for (int i = 1; i <= kVivacityRows; ++i) {
    // The P/Pm of a row is read before its target, so bad_key names the first refused key in that
    // order.
    for (const bool target : {false, true}) {
      const std::string key = target ? vivacity_target_key(i) : vivacity_ratio_key(i);
      std::string value = reader.value(kVivacitySection, key);
      if (!stored_value_is_number(value)) {
        // content stays empty and the rest of the file is not read: nothing of a refused file
        // reaches the table.
        read.bad_key = key;
        return read;
      }
      (target ? content.table.target : content.table.pressure_ratio)[i] = std::move(value);
    }
  }
  read.content = std::move(content);
  return read;
}

bool write_vivacity_file(const fs::path& file, const VivacityTable& table, std::string_view comment,
                         const LanguageTexts& texts, Notifier& notifier) {
  IniWriter writer(to_platform_path(file.string()));
  writer.set(kVivacitySection, kCommentKey, stored_comment_cut_first(comment, kVivacityCommentMaxLength));
  for (int i = 1; i <= kVivacityRows; ++i) {
    writer.set(kVivacitySection, vivacity_ratio_key(i), ini_safe_text(table.pressure_ratio[i]));
    writer.set(kVivacitySection, vivacity_target_key(i), ini_safe_text(table.target[i]));
  }
  // All values go out in one commit, so a failed write gives a single warning.
  const IniWriteResult result = writer.commit();
  warn_ini_write_failure(texts, result, file, notifier);
  return result.ok();
}

std::string read_vivacity_file_stem(const fs::path& settings_file) {
  return std::string(trim_view(read_ini_value(kStartupSection, kStemKey, to_platform_path(settings_file.string()))));
}

void remember_vivacity_file_stem(DataFiles& files, std::string_view path, const LanguageTexts& texts,
                                 Notifier& notifier) {
  // The stem rule of every data file: up to and including the extension's dot.
  files.vivacity_file_stem = reference_file_stem_of(path);
  const IniWriteResult result = write_ini_value(kStartupSection, kStemKey, ini_safe_text(files.vivacity_file_stem),
                                                to_platform_path(files.settings_file));
  warn_ini_write_failure(texts, result, files.settings_file, notifier);
}

std::string vivacity_start_path(const DataFiles& files) {
  // The stem ends with the extension's dot, so a stem "tables/a." gives "tables/a.viv".
  if (!files.vivacity_file_stem.empty()) return files.vivacity_file_stem + "viv";
  return files.base_folder + "data/*.viv";
}

std::optional<VivacityFileContent> load_vivacity_table(FileDialogContext& dialog, DataFiles& files) {
  const FileCheckEnv& env = dialog.env;
  const FileDialogCommand command =
      vivacity_dialog(env, files, join_title(env.program_title, env.texts.file_dialog_titles[kTableTitle]));
  const FileDialogOutcome chosen =
      run_open_file_dialog(dialog.request, command, OpenChecks::exists_and_name, dialog.window, env);
  // Cancel: the table and the stem stay as they were.
  if (!chosen.accepted) return std::nullopt;
  VivacityRead read = read_vivacity_file(chosen.path);
  if (!read.content) {
    // The caller gets nullopt, so the table stays as it was.
    report_file_not_taken(chosen.path, read.bad_key + ": " + env.texts.message(kNotANumber), env);
    return std::nullopt;
  }
  remember_vivacity_file_stem(files, chosen.path, env.texts, env.notifier);
  return std::move(read.content);
}

bool save_vivacity_table(FileDialogContext& dialog, DataFiles& files, const VivacityTable& table,
                         const std::string& comment) {
  const FileCheckEnv& env = dialog.env;
  FileDialogCommand command =
      vivacity_dialog(env, files, join_title(env.program_title, env.texts.file_dialog_titles[kSaveTitle]));
  // Only the proposal: the comment written is the one returned by the dialog.
  command.comment = comment;
  const FileDialogOutcome chosen = run_save_file_dialog(dialog.request, command, dialog.window, env);
  if (!chosen.accepted) return false;
  // A failed write returns before the stem is remembered.
  if (!write_vivacity_file(chosen.path, table, chosen.comment, env.texts, env.notifier)) return false;
  remember_vivacity_file_stem(files, chosen.path, env.texts, env.notifier);
  return true;
}

}  // namespace dravenhol
