// The weapon dialog with its records and the sight adjustment.
#include "shell/main_window.h"
#include "shell/program_state.h"

namespace dravenhol {

void MainWindow::register_weapon_handlers() {}

}  // namespace dravenhol
