// The File menu's file commands: loads, the design-data import, the results
// as text and picture files, and the recent-file items.
#include "shell/main_window.h"
#include "shell/program_state.h"

namespace dravenhol {

FileDialogContext MainWindow::file_dialog_context() {
  ProgramState& p = *context_.program;
  return FileDialogContext{p.file_dialog, file_dialog_window,
                           FileCheckEnv{notifier_, p.texts, p.engine.program_title, p.engine.beep_on}};
}

void MainWindow::register_file_handlers() {}

}  // namespace dravenhol
