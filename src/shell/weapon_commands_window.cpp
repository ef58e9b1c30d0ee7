// The weapon dialog with its records and the sight adjustment.
#include "components/data_file_commands.h"
#include "components/record_lists.h"
#include "input/cartridge_window.h"
#include "input/weapon_dialog.h"
#include "program/program_state.h"
#include "shell/main_window.h"

namespace dravenhol {

void MainWindow::register_weapon_handlers() {
  if (!context_.program) return;
  handlers_["gun_dat"] = [this] {
    const QFont font = input_font();
    WeaponDialog dialog(*context_.program, notifier_, font, this);
    dialog.set_open_weapon_file(
        [this] { return run_data_file_command(open_component_file_command, ComponentKind::gun); });
    dialog.set_save_weapon_file_as(
        [this] { return run_data_file_command(save_component_file_as_command, ComponentKind::gun); });
    // A weapon file that cannot be read has been reported; the dialog closes at once.
    if (!dialog.ready()) return;
    if (dialog.exec() != QDialog::Accepted) return;
    // OK may have chosen a bullet of the weapon's calibre.
    if (cartridge_window_) cartridge_window_->refresh_lists();
  };
}

}  // namespace dravenhol
