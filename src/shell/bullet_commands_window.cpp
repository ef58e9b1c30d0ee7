// The bullet shape window in its two modes and the ballistic coefficients.
#include "engine/geometry.h"
#include "shell/main_window.h"
#include "shell/program_state.h"

namespace dravenhol {

void MainWindow::register_bullet_handlers() {}

void MainWindow::show_bullet_shape_dialog() {
  EngineState& s = *context_.engine;
  if (s.filling_controls) return;
  update_cartridge_geometry(s, kGeometrySeatingDepth, notifier_);
}

}  // namespace dravenhol
