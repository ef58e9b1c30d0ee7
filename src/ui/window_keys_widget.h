// The keys every child window of the main window shares: Alt+Page Up to the
// main window, Alt+F4 the exit, Shift+F4/F5/F12 the window layouts 1 to 3.
#pragma once

#include <Qt>
#include <functional>

namespace dravenhol {

struct ChildWindowKeyHooks {
  // Null when the window does not take Alt+Page Up.
  const std::function<void()>* focus_main_window = nullptr;
  const std::function<void()>& exit_program;
  const std::function<void(int layout)>& set_window_layout;
};

// True when the key was one of them (its hook, when set, has run).
// `mods` are the modifiers the window compares for equality.
bool handle_child_window_key(int key, Qt::KeyboardModifiers mods, const ChildWindowKeyHooks& hooks);

}  // namespace dravenhol
