/*
 * Handles the load-file commands of the file menu: open, save, delete and design import. Each
 * choose_and_ function builds a FileDialogCommand from the language texts and the program title,
 * runs the dialog, and hands the accepted path to its worker. The workers report failures with an
 * exclamation message and return false. A successful save or a delete of the current file updates
 * which load file is current.
 */
#include "components/load_commands.h"

#include <system_error>

#include "base/file_dialog_request.h"
#include "base/ini.h"
#include "base/language.h"
#include "base/notifier.h"
#include "base/paths.h"
#include "base/text_file.h"
#include "base/window_texts.h"
#include "components/data_files.h"
#include "components/load_file.h"
#include "engine/engine_state.h"

namespace dravenhol {
namespace fs = std::filesystem;

namespace {

// Language texts of the load-file commands (section "messages").
constexpr int kDeleteLoadQuestion = 940;
constexpr int kLoadNotDeleted = 941;
constexpr int kNotALoadFileName = 942;

// Dialog titles and filters are numbered from 1 in the language file.
const std::string& dialog_title(const LanguageTexts& t, int n) { return t.file_dialog_titles.at(static_cast<std::size_t>(n - 1)); }
const std::string& dialog_filter(const LanguageTexts& t, int n) { return t.file_dialog_filters.at(static_cast<std::size_t>(n - 1)); }

constexpr int kSaveTitle = 1;
constexpr int kOpenLoadTitle = 9;
constexpr int kOpenDesignTitle = 10;
constexpr int kDeleteLoadTitle = 14;
constexpr int kLoadFilter = 9;

// The open dialog on load files with the description preview.
FileDialogCommand load_file_command(const LoadFileContext& c, int title) {
  FileDialogCommand command;
  command.title = join_title(c.state.program_title, dialog_title(c.texts, title));
  command.filter = dialog_filter(c.texts, kLoadFilter);
  command.comment_label = c.texts.file_comment_label_text;
  command.purpose = file_purpose::load_file;
  command.start_path = load_file_start_path(c.files);
  return command;
}

// Drops the last three characters and keeps the dot: "a/b.dat" gives "a/b."; a path shorter than
// three gives "".
std::string stem_of(const std::string& path) { return path.substr(0, path.size() >= 3 ? path.size() - 3 : 0); }

// Removes the file; a folder is refused rather than removed when empty.
FileResult remove_file(const fs::path& path) {
  FileResult result;
  result.problem.path = path.string();
  std::error_code ec;
  // A folder is reported as is_folder before remove is tried.
  if (fs::is_directory(path, ec)) {
    result.problem.reason = file_reason::is_folder;
    return result;
  }
  // remove returns false without an error when nothing was there, which reads as not_found.
  if (!fs::remove(path, ec) && !ec) {
    result.problem.reason = file_reason::not_found;
    return result;
  }
  if (ec) {
    // Permission errors map to permission_denied; every other error becomes access_error with the
    // system's message.
    result.problem.reason =
        ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ? file_reason::permission_denied
                                                                                          : file_reason::access_error;
    result.problem.detail = ec.message();
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace

bool choose_and_open_load_file(FileDialogContext& dialog, LoadFileContext& c, RunServices& services,
                               const AddRecentFile& add_recent_file) {
  const FileDialogOutcome chosen = run_open_file_dialog(dialog.request, load_file_command(c, kOpenLoadTitle),
                                                        OpenChecks::exists, dialog.window, dialog.env);
  if (!chosen.accepted) return false;
  return open_load_file_command(chosen.path, c, services, add_recent_file);
}

bool save_load_file(const fs::path& path, const std::string& description, LoadFileContext& c) {
  // Works on a copy, so the in-memory load takes the new comment only after the write succeeds;
  // the encode/decode round trip normalises its line breaks.
  CurrentLoad saved = c.state.load;
  saved.load_comment = decode_line_breaks(encode_line_breaks(description));
  if (!write_load_file(path, saved, c.extras, c.texts, c.notifier)) return false;
  c.state.load.load_comment = saved.load_comment;
  make_current_load_file(stem_of(path.string()), c);
  return true;
}

bool choose_and_save_load_file(FileDialogContext& dialog, LoadFileContext& c) {
  FileDialogCommand command;
  command.title = join_title(c.state.program_title, dialog_title(c.texts, kSaveTitle));
  command.filter = dialog_filter(c.texts, kLoadFilter);
  command.comment_label = c.texts.file_comment_label_text;
  command.comment = decode_line_breaks(encode_line_breaks(c.state.load.load_comment));
  command.purpose = file_purpose::load_file;
  command.start_path = load_file_start_path(c.files);
  // The current load file is remembered without its "dat": a file saved under
  // another extension (or "DAT", the names being case-sensitive) would be lost
  // to the next open and the recent-file list.
  const auto not_a_load_file = [&c, &env = dialog.env](const std::string& path) {
    // Returning false accepts the name. Only a lowercase ".dat" ending with something before the
    // dot other than a separator passes, so "dir/.dat" is refused.
    if (path.ends_with(".dat") && path.size() > 4 && !is_path_separator(path[path.size() - 5])) return false;
    if (env.beep_on) env.notifier.beep();
    c.notifier.message({c.state.program_title, c.texts.message(kNotALoadFileName) + c.state.line_break + path,
                        MessageIcon::Exclamation, MessageButtons::Ok});
    return true;
  };
  const FileDialogOutcome chosen =
      run_save_file_dialog(dialog.request, command, dialog.window, dialog.env, not_a_load_file);
  if (!chosen.accepted) return false;
  return save_load_file(chosen.path, chosen.comment, c);
}

bool delete_load_file(const fs::path& path, LoadFileContext& c) {
  const std::string br = c.state.line_break;
  MessageRequest question{c.state.program_title, c.texts.message(kDeleteLoadQuestion) + br + path.string(),
                          MessageIcon::Question, MessageButtons::YesNo};
  // Enter answers No, so the file is kept unless Yes is chosen.
  question.default_no = true;
  if (c.notifier.message(question) != MessageAnswer::Yes) return false;
  const FileResult removed = remove_file(to_platform_path(path.string()));
  if (!removed) {
    if (c.state.beep_on) c.notifier.beep();
    c.notifier.message({c.state.program_title,
                        c.texts.message(kLoadNotDeleted) + br + file_problem_text(c.texts, removed.problem),
                        MessageIcon::Exclamation, MessageButtons::Ok});
    return false;
  }
  // The stems are compared in platform form; deleting the current load file detaches it.
  if (to_platform_path(stem_of(path.string())) == to_platform_path(c.files.load_file_stem)) {
    detach_load_file(c.files, c.state.program_title, c.texts, c.notifier);
  }
  return true;
}

bool choose_and_delete_load_file(FileDialogContext& dialog, LoadFileContext& c) {
  const FileDialogOutcome chosen = run_open_file_dialog(dialog.request, load_file_command(c, kDeleteLoadTitle),
                                                        OpenChecks::exists, dialog.window, dialog.env);
  if (!chosen.accepted) return false;
  return delete_load_file(chosen.path, c);
}

DesignImportResult choose_and_import_design_data(FileDialogContext& dialog, LoadFileContext& c) {
  FileDialogCommand command;
  command.title = join_title(c.state.program_title, dialog_title(c.texts, kOpenDesignTitle));
  command.filter = std::string(kDesignDataFilter);
  command.comment_label = c.texts.file_comment_label_text;
  command.purpose = file_purpose::design_data;
  command.start_path = design_data_start_path(c.files);
  const FileDialogOutcome chosen =
      run_open_file_dialog(dialog.request, command, OpenChecks::exists, dialog.window, dialog.env);
  if (chosen.accepted) return import_design_data(chosen.path, c);
  // Whatever the outcome, the picture of the cartridge before goes.
  c.state.load.cartridge_picture_file.clear();
  return {};
}

}  // namespace dravenhol
