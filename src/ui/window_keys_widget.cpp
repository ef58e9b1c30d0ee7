/*
 * Maps the key presses that all child windows share to their hooks and reports whether a key was
 * one of them, even when its hook is empty. Modifiers must match exactly, so Ctrl+Alt+F4 is not
 * taken.
 */
#include "ui/window_keys_widget.h"

namespace dravenhol {

bool handle_child_window_key(int key, Qt::KeyboardModifiers mods, const ChildWindowKeyHooks& hooks) {
  // A null pointer leaves Alt+Page Up untaken, and the call then returns false.
  if (mods == Qt::AltModifier && key == Qt::Key_PageUp && hooks.focus_main_window) {
    if (*hooks.focus_main_window) (*hooks.focus_main_window)();
    return true;
  }
  if (mods == Qt::AltModifier && key == Qt::Key_F4) {
    if (hooks.exit_program) hooks.exit_program();
    return true;
  }
  if (mods == Qt::ShiftModifier && (key == Qt::Key_F4 || key == Qt::Key_F5 || key == Qt::Key_F12)) {
    if (hooks.set_window_layout) hooks.set_window_layout(key == Qt::Key_F4 ? 1 : key == Qt::Key_F5 ? 2 : 3);
    return true;
  }
  return false;
}

}  // namespace dravenhol
