// The main window's menu tree as data: item names (the language file's keys
// and the windows' object names), shortcuts, check items and separators. The
// window builds its menus from it; captions come from the language file.
#pragma once

#include <string_view>
#include <vector>

namespace dravenhol {

struct MenuItem {
  std::string_view name;
  std::string_view shortcut;              // Qt key-sequence text, e.g. "Ctrl+S"; empty for none
  bool checkable = false;
  bool separator = false;
  std::string_view fixed_caption;         // items that keep one caption in every language
  std::vector<MenuItem> children;         // a sub-menu when not empty
};

// File, Data, Extras, Window and Info menus, top to bottom.
const std::vector<MenuItem>& main_menu_tree();

// Every item name of the tree, depth first (separators left out).
std::vector<std::string_view> main_menu_item_names();

}  // namespace dravenhol
