/*
 * Drives the component file dialogs. Each command builds a FileDialogCommand from the kind's
 * language-file title and filter numbers, its file purpose and a start path, then runs the open or
 * save dialog. Only when the user accepts does it pass the chosen path to the matching
 * record_lists routine, so a cancel returns false without touching the tables.
 */
#include "components/data_file_commands.h"

#include "base/file_dialog_request.h"
#include "base/language.h"
#include "base/window_texts.h"
#include "components/record_lists.h"
#include "engine/engine_state.h"

namespace dravenhol {
namespace {

// The dialog texts of a kind: numbers of the language file's flfdial and
// flffilt keys, and the preview the open dialog shows.
struct KindDialog {
  // Both numbers are 1-based: the lookups subtract 1, so title 7 reads file_dialog_titles[6].
  int open_title;
  int filter;
  int purpose;
  OpenChecks open_checks;
};

KindDialog dialog_of(ComponentKind kind) {
  switch (kind) {
    case ComponentKind::powder:
      return {7, 8, file_purpose::powder_file, OpenChecks::exists_and_name};
    case ComponentKind::bullet:
      return {5, 4, file_purpose::bullet_file, OpenChecks::exists_and_name};
    case ComponentKind::cartridge:
      return {4, 3, file_purpose::cartridge_file, OpenChecks::exists_and_name};
    // Any kind not named above takes the weapon file's texts, purpose and existence-only check.
    default:
      return {12, 13, file_purpose::gun_file, OpenChecks::exists};
  }
}

constexpr int kSaveAsTitle = 1;
constexpr int kNewFileTitleMessage = 59;

std::string dialog_title(const ComponentFileContext& c, int title_key) {
  return join_title(c.state.program_title, c.texts.file_dialog_titles[static_cast<std::size_t>(title_key - 1)]);
}

FileDialogCommand dialog_command(const ComponentFileContext& c, ComponentKind kind, std::string title) {
  const KindDialog d = dialog_of(kind);
  FileDialogCommand command;
  command.title = std::move(title);
  command.filter = c.texts.file_dialog_filters[static_cast<std::size_t>(d.filter - 1)];
  command.comment_label = c.texts.file_comment_label_text;
  command.purpose = d.purpose;
  // The open-dialog start path; save-as replaces it below.
  command.start_path = open_file_start_path(c, kind);
  return command;
}

}  // namespace

bool open_component_file_command(ComponentFileContext& c, FileDialogContext& dialog, ComponentKind kind) {
  const KindDialog d = dialog_of(kind);
  const FileDialogCommand command = dialog_command(c, kind, dialog_title(c, d.open_title));
  const FileDialogOutcome chosen = run_open_file_dialog(dialog.request, command, d.open_checks, dialog.window, dialog.env);
  return chosen.accepted && open_component_file(c, kind, chosen.path);
}

bool new_component_file_command(ComponentFileContext& c, FileDialogContext& dialog, ComponentKind kind) {
  const FileDialogCommand command =
      dialog_command(c, kind, join_title(c.state.program_title, c.texts.message(kNewFileTitleMessage)));
  const FileDialogOutcome chosen = run_save_file_dialog(
      dialog.request, command, dialog.window, dialog.env,
      [&c, kind](const std::string& path) { return refuse_reserved_file_name(c, kind, path); });
  return chosen.accepted && new_component_file(c, kind, chosen.path, chosen.comment);
}

bool save_component_file_as_command(ComponentFileContext& c, FileDialogContext& dialog, ComponentKind kind) {
  // Checked before the dialog, so a refused table opens no dialog at all.
  if (!may_save_component_table(c, kind)) return false;
  FileDialogCommand command = dialog_command(c, kind, dialog_title(c, kSaveAsTitle));
  command.start_path = save_file_start_path(c, kind);
  // The table's comment lines are proposed as the description; whatever the user leaves there is
  // written with the file.
  command.comment = save_file_description(c, kind);
  const FileDialogOutcome chosen = run_save_file_dialog(dialog.request, command, dialog.window, dialog.env);
  return chosen.accepted && save_component_file_as(c, kind, chosen.path, chosen.comment);
}

}  // namespace dravenhol
