// The primer and lot data, the quick-start window and the cartridge picture.
#include "shell/main_window.h"
#include "shell/program_state.h"

namespace dravenhol {

void MainWindow::register_load_data_handlers() {}

}  // namespace dravenhol
