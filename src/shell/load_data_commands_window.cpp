// The primer and lot data, the quick-start window and the cartridge picture.
#include <QAction>

#include "input/cartridge_window.h"
#include "input/charge_window.h"
#include "input/picture_window.h"
#include "input/primer_dialog.h"
#include "input/quick_start_window.h"
#include "program/program_state.h"
#include "shell/main_window.h"

namespace dravenhol {

void MainWindow::register_load_data_handlers() {
  ProgramState& p = *context_.program;
  handlers_["addinfo"] = [this, &p] {
    p.additional_load_data_on = action("addinfo")->isChecked();
    if (p.additional_load_data_on) show_primer_dialog();
  };
  if (cartridge_window_) {
    cartridge_window_->show_cartridge_picture = [this, &p] {
      CartridgePictureWindow picture(p, notifier_, this);
      if (picture.loaded()) picture.exec();
    };
  }
}

void MainWindow::show_primer_dialog() {
  const QFont font = input_font();
  PrimerDialog dialog(*context_.program, notifier_, font, this);
  dialog.exec();
}

void MainWindow::show_quick_start() {
  QuickStartHooks hooks;
  if (cartridge_window_) hooks.open_bullet_file = cartridge_window_->open_bullet_file;
  hooks.show_tail_shape = [this] { show_bullet_shape_dialog(); };
  const QFont font = input_font();
  QuickStartWindow quick_start(*context_.program, notifier_, std::move(hooks), font, this);
  // Its bullet box is where a bullet is judged and shown after its bullet file
  // was opened.
  notifier_.register_window(Window::QuickStart, &quick_start);
  quick_start.exec();
}

}  // namespace dravenhol
