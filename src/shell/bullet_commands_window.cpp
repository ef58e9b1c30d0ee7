// The bullet shape window in its two modes and the ballistic coefficients.
#include <new>

#include "components/data_commands.h"
#include "engine/geometry.h"
#include "engine/results_load.h"
#include "input/bullet_shape_dialog.h"
#include "input/cartridge_window.h"
#include "program/program_state.h"
#include "shell/main_window.h"

namespace dravenhol {
namespace {

// Shows the window modally; a window that cannot be made for lack of memory
// is reported with the language file's text.
void run_bullet_window(ProgramState& p, WidgetNotifier& notifier, BulletShapeMode mode, const QFont& font,
                       QWidget* parent, const std::function<void(BulletShapeDialog&)>& prepare) {
  try {
    BulletShapeDialog dialog(p, notifier, mode, font, parent);
    if (prepare) prepare(dialog);
    dialog.exec();
  } catch (const std::bad_alloc&) {
    report_out_of_memory(p, notifier);
  }
}

}  // namespace

// The screen font of the input windows, at its full size also while a small
// client area shows them smaller.
QFont MainWindow::input_font() const {
  if (screen_font_set_) return screen_font_;
  return cartridge_window_ ? cartridge_window_->font() : font();
}

void MainWindow::register_bullet_handlers() {
  ProgramState& p = *context_.program;
  handlers_["bull_dat"] = [this, &p] {
    // The tool button runs this too: the editor needs a current bullet file.
    if (!data_menu_state(p.files, p.tables, 0).bull_dat_enabled) {
      if (p.engine.beep_on) notifier_.beep();
      return;
    }
    run_bullet_window(p, notifier_, BulletShapeMode::full, input_font(), this, [this](BulletShapeDialog& dialog) {
      dialog.bullet_list_changed = [this] {
        if (cartridge_window_) cartridge_window_->refresh_lists();
      };
    });
    // Cancel gave the load back its tail and diameter: the cartridge window shows them.
    if (cartridge_window_) cartridge_window_->fill_from_load();
    mark_stale_if_load_changed(p.engine, notifier_);
  };
  if (cartridge_window_) cartridge_window_->show_bullet_shape = [this] { show_bullet_shape_dialog(); };
}

void MainWindow::show_bullet_shape_dialog() {
  ProgramState& p = *context_.program;
  if (p.engine.filling_controls) return;
  run_bullet_window(p, notifier_, BulletShapeMode::tail_only, input_font(), this, {});
  update_cartridge_geometry(p.engine, kGeometrySeatingDepth, notifier_);
  // The tail type chosen alone marks nothing in the window.
  mark_stale_if_load_changed(p.engine, notifier_);
}

}  // namespace dravenhol
