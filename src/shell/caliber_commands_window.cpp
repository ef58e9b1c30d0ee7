// Collecting the bullets or cartridges of one calibre from a folder, and the
// one-calibre view of the cartridge list.
#include "shell/main_window.h"
#include "shell/program_state.h"

namespace dravenhol {

void MainWindow::register_caliber_handlers() {}

}  // namespace dravenhol
