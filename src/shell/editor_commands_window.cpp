// The record editors of the Data menu: the cartridge record editor.
#include <new>

#include "components/data_commands.h"
#include "components/data_file_commands.h"
#include "editors/cartridge_editor_window.h"
#include "input/cartridge_window.h"
#include "program/program_state.h"
#include "shell/main_window.h"

namespace dravenhol {

void MainWindow::register_editor_handlers() {
  ProgramState& p = *context_.program;
  handlers_["case_dat"] = [this, &p] {
    // The tool button runs this too: the editor needs a current cartridge file.
    if (!data_menu_state(p.files, p.tables, 0).case_dat_enabled) {
      if (p.engine.beep_on) notifier_.beep();
      return;
    }
    try {
      CartridgeEditorWindow editor(p, notifier_, input_font(), this);
      editor.cartridge_list_changed = [this] {
        if (cartridge_window_) cartridge_window_->refresh_lists();
      };
      editor.save_cartridge_file_as = [this] {
        const bool saved = run_data_file_command(save_component_file_as_command, ComponentKind::cartridge);
        if (saved && cartridge_window_) cartridge_window_->refresh_lists();
        return saved;
      };
      editor.exit_program = [this] { exit_program(); };
      editor.exec();
    } catch (const std::bad_alloc&) {
      report_out_of_memory(p, notifier_);
    }
  };
}

}  // namespace dravenhol
