// The bullet shape window in its two modes and the ballistic coefficients.
#include "shell/main_window.h"
#include "shell/program_state.h"

namespace dravenhol {

void MainWindow::register_bullet_handlers() {}

}  // namespace dravenhol
