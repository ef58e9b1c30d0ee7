// Named so that the build keeps it in the Qt-free core (a name ending in
// "_dialog" would put it with the windows).
#include "ui/file_dialog.h"

namespace dravenhol {

// Placeholders until the checks are built: every path passes.
void show_file_dialog(FileDialogRequest& request, const FileDialogWindow& window, const FileCheckEnv&) {
  if (window) window(request);
}
bool check_file_exists(std::string_view, const FileCheckEnv&) { return true; }
bool check_save_file_name(std::string_view, std::string_view, const FileCheckEnv&) { return true; }
OverwriteVerdict confirm_overwrite(std::string_view, const FileCheckEnv&) { return OverwriteVerdict::new_file; }
bool check_file_writable(std::string_view, const FileCheckEnv&) { return true; }

FileDialogOutcome run_open_file_dialog(FileDialogRequest& request, const FileDialogCommand&, OpenChecks,
                                       const FileDialogWindow&, const FileCheckEnv&) {
  request.make_idle();
  return {};
}

FileDialogOutcome run_save_file_dialog(FileDialogRequest& request, const FileDialogCommand&,
                                       const FileDialogWindow&, const FileCheckEnv&, const ExtraSaveCheck&) {
  request.make_idle();
  return {};
}

}  // namespace dravenhol
