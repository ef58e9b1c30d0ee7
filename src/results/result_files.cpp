/*
 * Handles the results window's outputs as files and notices. save_table_as_text first requires a
 * selection, then runs the program's save dialog with the text filter and a description label, and
 * writes the selected text through save_text_file_reported. choose_picture_file runs the same
 * dialog with the picture filter and no description, and only returns the path. Both take the
 * texts, the beep setting and the notifier from the dialog's FileCheckEnv. results_outdated and
 * report_outdated_results let the output menu test for stale results and announce them.
 */
#include "results/result_files.h"

#include "base/file_dialog_request.h"
#include "base/file_reports.h"
#include "base/language.h"
#include "base/notifier.h"
#include "base/window_texts.h"
#include "engine/engine_state.h"

namespace dravenhol {
namespace {

constexpr int kNothingSelected = 71;
// Dialog title and filters, numbered from 1 in the language file.
constexpr std::size_t kSaveTitle = 0;
constexpr std::size_t kPictureFilter = 1;
constexpr std::size_t kTextFilter = 11;

}  // namespace

bool results_outdated(const EngineState& s) {
  // Valid results still count as stale in load-table mode until load_table_done is set.
  return !s.results_valid || (s.view.load_table_mode && !s.load_table_done);
}

void report_outdated_results(const EngineState& s, const LanguageTexts& texts, Notifier& notifier) {
  if (s.beep_on) notifier.beep();
  notifier.message({s.program_title, texts.result_outdated_message_text, MessageIcon::None, MessageButtons::Ok});
}

bool check_table_selection(const std::string& selected_text, const std::string& window_caption, bool beep_on,
                           const LanguageTexts& texts, Notifier& notifier) {
  // Only an empty selection fails; any non-empty text passes.
  if (!selected_text.empty()) return true;
  if (beep_on) notifier.beep();
  notifier.message({window_caption, texts.message(kNothingSelected), MessageIcon::Exclamation, MessageButtons::Ok});
  return false;
}

bool save_table_as_text(FileDialogContext& dialog, const std::string& base_folder, const std::string& selected_text,
                        const std::string& window_caption) {
  const FileCheckEnv& env = dialog.env;
  if (!check_table_selection(selected_text, window_caption, env.beep_on, env.texts, env.notifier)) return false;
  FileDialogCommand command;
  command.title = join_title(env.program_title, env.texts.file_dialog_titles[kSaveTitle]);
  command.filter = env.texts.file_dialog_filters[kTextFilter];
  command.comment_label = env.texts.file_comment_label_text;
  command.purpose = file_purpose::text_table;
  // The folder is joined without a separator, so base_folder must already end with one.
  command.start_path = base_folder + "data/*.txt";
  const FileDialogOutcome chosen = run_save_file_dialog(dialog.request, command, dialog.window, env);
  // A cancelled dialog writes nothing and returns false, as a failed write does.
  if (!chosen.accepted) return false;
  return save_text_file_reported(chosen.path, chosen.comment, selected_text, env);
}

std::optional<std::string> choose_picture_file(FileDialogContext& dialog, const std::string& base_folder) {
  const FileCheckEnv& env = dialog.env;
  FileDialogCommand command;
  command.title = join_title(env.program_title, env.texts.file_dialog_titles[kSaveTitle]);
  command.filter = env.texts.file_dialog_filters[kPictureFilter];
  command.purpose = file_purpose::bitmap;
  command.start_path = base_folder + "data/*.bmp";
  const FileDialogOutcome chosen = run_save_file_dialog(dialog.request, command, dialog.window, env);
  // On cancel the caller gets nullopt and saves no image.
  if (!chosen.accepted) return std::nullopt;
  return chosen.path;
}

}  // namespace dravenhol
