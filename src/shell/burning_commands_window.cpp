// The burning-function editor's commands: the window menu's item (Ctrl+A),
// which centres the window in the main window, and the Data menu's item with
// its tool button. The window is created by its first command and unloaded by
// its cancel button; while it is open the values of a chosen powder reach it.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "base/format.h"
#include "base/ini.h"
#include "base/stored_text.h"
#include "components/data_commands.h"
#include "components/data_file_commands.h"
#include "editors/burning_function_window.h"
#include "input/charge_window.h"
#include "program/program_state.h"
#include "program/window_placement.h"
#include "results/results_window.h"
#include "shell/main_window.h"
#include "shell/toolbar_widget.h"
#include "widgets/notifier_widget.h"

namespace dravenhol {

namespace {

// Gives the burning-function window shown in a sub-window, or null when there is no sub-window or
// its widget is of another type, so callers can test one pointer.
BurningFunctionWindow* burning_window_of(QMdiSubWindow* sub) {
  return sub ? qobject_cast<BurningFunctionWindow*>(sub->widget()) : nullptr;
}

}  // namespace

void MainWindow::register_burning_handlers() {
  handlers_["abbrandfunktion"] = [this] {
    QMdiSubWindow* sub = open_burning_window();
    if (!sub) return;
    // Centres the sub-window in the MDI area from both sizes: an area of 800×600 and a window of
    // 400×300 give the top-left corner (200, 150).
    sub->move((mdi_->width() - sub->width()) / 2, (mdi_->height() - sub->height()) / 2);
    set_checked("arrng_wins", false);
  };
  handlers_["pow_dat"] = [this] {
    // The tool button runs this too: the powder records need a current powder file.
    ProgramState& p = *context_.program;
    if (!data_menu_state(p.files, p.tables, 0).pow_dat_enabled) {
      if (p.engine.beep_on) notifier_.beep();
      return;
    }
    open_burning_window();
  };
}

void MainWindow::lock_main_menus(bool locked) {
  static constexpr const char* kLockedItems[] = {"bull_dat_start", "cart_cases", "bpcharge"};
  static constexpr int kLockedButtons[] = {2, 3, 4, 5, 6, 15, 17, 18, 19, 20, 21};
  for (const char* name : kLockedItems) set_enabled(name, !locked && (menus_.count(name) || has_command(name)));
  // Returns early when the buttons are already in the asked state (locked with saved looks, or
  // unlocked with none), so a second lock cannot overwrite the saved looks with Disabled. The menu
  // items above are still set on every call.
  if (locked == !locked_button_looks_.empty()) return;
  for (int i : kLockedButtons) {
    ToolButtonBox* button = toolbar_->button(i);
    if (locked) {
      // Each button's look is saved before it is disabled, so unlocking restores pressed or raised
      // looks rather than one default.
      locked_button_looks_[i] = button->look();
      button->set_look(ButtonLook::Disabled);
    } else {
      button->set_look(locked_button_looks_[i]);
    }
  }
  if (!locked) {
    locked_button_looks_.clear();
    // Once the saved looks are restored, the results buttons are shown again by whether the engine
    // holds valid results.
    show_results_buttons(context_.engine && context_.engine->results_valid);
  }
  set_enabled("backlash", recoil_offered());
}

QMdiSubWindow* MainWindow::open_burning_window() {
  ProgramState& p = *context_.program;
  QMdiSubWindow* sub = child(Window::Burning);
  // The window is built only when none is open; an open one is just shown, raised and made active
  // below.
  if (!sub) {
    auto* window = new BurningFunctionWindow(p, notifier_, services(), charge_window_);
    window->window_keys() = child_window_keys();
    sub = mdi_->addSubWindow(window, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowMinimizeButtonHint);
    sub->setObjectName("Form9_frame");
    // Closing destroys the sub-window; the unloading handler then drops it from children_, so no
    // stale pointer is kept.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(window->windowTitle());
    children_[Window::Burning] = sub;
    // The main menus stay locked for as long as the window exists and are unlocked in the
    // unloading handler.
    lock_main_menus(true);
    notifier_.register_window(Window::Burning, window);
    sub->adjustSize();
    // The last place it was closed at, else where it first opens.
    if (!p.files.settings_file.empty()) {
      // The placement is read and returned in twips, so the pixel geometry is converted on the way
      // in and back to pixels on the way out.
      const TwipsRect here = to_twips(PixelRect{sub->x(), sub->y(), sub->width(), sub->height()});
      const PixelRect placed =
          to_pixels(restore_child_window_position(IniReader(p.files.settings_file), ChildWindow::burning, here));
      sub->move(placed.left, placed.top);
    }
    connect(window, &BurningFunctionWindow::close_requested, sub, &QMdiSubWindow::close);
    window->file_dialog = [this](FileDialogRequest& request) { file_dialog_window(request); };
    window->save_powder_file_as = [this] {
      const bool saved = run_data_file_command(save_component_file_as_command, ComponentKind::powder);
      if (saved && charge_window_) charge_window_->refresh_list();
      return saved;
    };
    connect(window, &BurningFunctionWindow::reference_curve_changed, this, [this] {
      show_reference_curve_state();
      if (results_window_) results_window_->refresh();
    });
    // The window learns of each change of the active sub-window: activated when it becomes active,
    // deactivated for any other.
    connect(mdi_, &QMdiArea::subWindowActivated, window, [window, sub](QMdiSubWindow* active) {
      if (active == sub) {
        window->activated();
      } else {
        window->deactivated();
      }
    });
    connect(window, &BurningFunctionWindow::unloading, this, [this, sub] {
      // Gone once closed: the next command creates it anew.
      children_.erase(Window::Burning);
      lock_main_menus(false);
      ProgramState& state = *context_.program;
      // No position is kept without a settings file, or when the window is minimized or maximized,
      // since that geometry is not its normal place.
      if (state.files.settings_file.empty() || sub->isMinimized() || sub->isMaximized()) return;
      const TwipsRect at = to_twips(PixelRect{sub->x(), sub->y(), sub->width(), sub->height()});
      // Left and top go to the "startup" section as form9l and form9t; a failed write of either is
      // reported on its own.
      for (const auto& [key, value] : {std::pair{"form9l", at.left}, std::pair{"form9t", at.top}}) {
        warn_ini_write_failure(state.texts, write_ini_value("startup", key, plain_number_text(value),
                                                            state.files.settings_file),
                               state.files.settings_file, notifier_);
      }
    });
  }
  sub->show();
  sub->raise();
  mdi_->setActiveSubWindow(sub);
  return sub;
}

void MainWindow::show_powder_in_burning_window() {
  // Does nothing while the window is closed.
  if (BurningFunctionWindow* window = burning_window_of(child(Window::Burning))) window->show_powder();
}

}  // namespace dravenhol
