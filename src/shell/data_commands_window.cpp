// The Data menu: opening, making and saving component files, collecting one
// calibre, the cartridge order, and the menu's states as it opens.
#include <QMenu>

#include "components/data_commands.h"
#include "components/data_file_commands.h"
#include "components/record_lists.h"
#include "input/cartridge_window.h"
#include "input/charge_window.h"
#include "program/program_state.h"
#include "shell/main_window.h"

namespace dravenhol {

void MainWindow::register_data_handlers() {
  ProgramState& p = *context_.program;
  // The input window that shows a kind's list and file label follows every
  // file read or written.
  const auto show_kind = [this](ComponentKind kind) {
    if (kind == ComponentKind::powder) {
      if (charge_window_) charge_window_->refresh_list();
    } else if (kind != ComponentKind::gun) {
      if (cartridge_window_) cartridge_window_->refresh_lists();
    }
  };
  using FileCommand = bool (*)(ComponentFileContext&, FileDialogContext&, ComponentKind);
  const auto file_command = [this, show_kind](FileCommand command, ComponentKind kind) {
    if (run_data_file_command(command, kind)) show_kind(kind);
  };

  struct KindItems {
    const char* load;
    const char* make;
    const char* save_as;
    ComponentKind kind;
  };
  for (const KindItems& k : {KindItems{"pow_load", "pow_neu", "pow_save_as", ComponentKind::powder},
                             KindItems{"case_load", "case_neu", "case_save_as", ComponentKind::cartridge},
                             KindItems{"bull_load", "bull_neu", "bull_save_as", ComponentKind::bullet},
                             KindItems{"gun_load", "gun_neu", "gun_save_as", ComponentKind::gun}}) {
    const ComponentKind kind = k.kind;
    handlers_[k.load] = [file_command, kind] { file_command(open_component_file_command, kind); };
    handlers_[k.make] = [file_command, kind] { file_command(new_component_file_command, kind); };
    handlers_[k.save_as] = [file_command, kind] { file_command(save_component_file_as_command, kind); };
  }

  // The file labels of the input windows open a file of their kind; the
  // cartridge window refreshes its lists itself.
  if (cartridge_window_) {
    cartridge_window_->open_bullet_file = [this] {
      return run_data_file_command(open_component_file_command, ComponentKind::bullet);
    };
    cartridge_window_->open_cartridge_file = [this] {
      return run_data_file_command(open_component_file_command, ComponentKind::cartridge);
    };
  }
  if (charge_window_) {
    charge_window_->open_powder_file = [file_command] { file_command(open_component_file_command, ComponentKind::powder); };
  }

  for (const bool by_name : {false, true}) {
    handlers_[by_name ? "case_sort_name" : "case_sort_zug"] = [this, &p, by_name] {
      ComponentFileContext files{p.engine, p.tables, p.files, notifier_, p.texts};
      resort_cartridge_list(files, by_name);
      if (cartridge_window_) cartridge_window_->refresh_lists();
    };
  }

  // The editors' windows come later: an item without a handler stays disabled
  // whatever its rule says.
  connect(menus_["tool"], &QMenu::aboutToShow, this, [this, &p] {
    const DataMenuState m = data_menu_state(p.files, p.tables, p.tables.cartridge_sort_by_name ? -1 : 0);
    const std::pair<const char*, bool> enabled[] = {{"bull_dat", m.bull_dat_enabled},
                                                    {"case_dat", m.case_dat_enabled},
                                                    {"pow_dat", m.pow_dat_enabled},
                                                    {"gun_save_as", m.gun_save_as_enabled}};
    for (const auto& [item, on] : enabled) set_enabled(item, on && has_command(item));
    set_checked("case_sort_name", m.case_sort_name_checked);
    set_checked("case_sort_zug", m.case_sort_zug_checked);
  });
}

bool MainWindow::run_data_file_command(bool (*command)(ComponentFileContext&, FileDialogContext&, ComponentKind),
                                       ComponentKind kind) {
  ProgramState& p = *context_.program;
  ComponentFileContext files{p.engine, p.tables, p.files, notifier_, p.texts};
  FileDialogContext dialog = file_dialog_context();
  return command(files, dialog, kind);
}

}  // namespace dravenhol
