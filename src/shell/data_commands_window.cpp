// The Data menu: opening, making and saving component files, collecting one
// calibre, the cartridge order, and the menu's states as it opens.
#include "shell/main_window.h"
#include "shell/program_state.h"

namespace dravenhol {

void MainWindow::register_data_handlers() {}

}  // namespace dravenhol
