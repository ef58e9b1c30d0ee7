#include "printing/print_file.h"

#include "base/file_dialog_request.h"
#include "base/language.h"
#include "base/window_texts.h"

namespace dravenhol {
namespace {

// The save dialog's title, numbered from 1 in the language file.
constexpr std::size_t kSaveTitle = 0;
// The filter of the files the printer writes (PDF).
constexpr int kPrintFileFilter = 962;

}  // namespace

std::optional<std::string> settle_print_file(const PrintOutput& output, FileDialogContext* dialog) {
  if (!output.to_file || output.print_dialog_shown) return output.file;
  if (!dialog) return std::nullopt;
  const FileCheckEnv& env = dialog->env;
  FileDialogCommand command;
  command.title = join_title(env.program_title, env.texts.file_dialog_titles[kSaveTitle]);
  command.filter = env.texts.message(kPrintFileFilter);
  command.start_path = output.file.empty() ? "*.pdf" : output.file;
  const FileDialogOutcome chosen = run_save_file_dialog(dialog->request, command, dialog->window, env);
  if (!chosen.accepted) return std::nullopt;
  return chosen.path;
}

}  // namespace dravenhol
