/*
 * Carries out the main window's data commands after their dialogs: where the load-file dialog
 * starts, opening a load file by path or by recent-list entry, the data menu's states, and
 * re-sorting the cartridge table. Opening runs open_load_file first. Only when that succeeds does
 * it update the recent list, run check_and_calculate and focus the results window. Re-sorting
 * stores the order in the settings file, sorts and refills the cartridge box, then restores the
 * text the box showed.
 */
#include "components/data_commands.h"

#include "base/format.h"
#include "base/ini.h"
#include "base/language.h"
#include "base/notifier.h"
#include "base/paths.h"
#include "base/stored_text.h"
#include "components/caliber_collection.h"
#include "components/component_file.h"
#include "components/component_tables.h"
#include "components/data_files.h"
#include "components/list_helpers.h"
#include "components/load_file.h"
#include "components/record_lists.h"
#include "engine/calculation.h"
#include "engine/engine_state.h"

namespace dravenhol {

std::string load_file_start_path(const DataFiles& files) {
  const std::string& stem = files.load_file_stem;
  // A stem ending in "*." marks a load detached from its file and falls back like an empty stem,
  // while "/x/load." gives "/x/load.dat".
  if (!stem.empty() && !stem.ends_with("*.")) return stem + "dat";
  return files.base_folder + "data/*.dat";
}

bool open_load_file_command(const std::filesystem::path& path, LoadFileContext& c, RunServices& services,
                            const AddRecentFile& add_recent_file) {
  if (!open_load_file(path, c)) return false;
  // An empty callback leaves the recent list alone; the file still opens and gets calculated.
  if (add_recent_file) add_recent_file(c.files.load_file_stem);
  check_and_calculate(c.state, c.notifier, services, c.texts);
  c.notifier.focus(Window::Results, "");
  return true;
}

bool open_recent_load_file(int index, const std::vector<std::string>& recent, LoadFileContext& c,
                           RunServices& services, const AddRecentFile& add_recent_file) {
  if (index < 0 || index >= static_cast<int>(recent.size())) return false;
  // Copied: opening the file reorders the list the entry lives in.
  const std::string stem = recent[static_cast<std::size_t>(index)];
  if (stem.empty()) return false;
  return open_load_file_command(stem + "dat", c, services, add_recent_file);
}

DataMenuState data_menu_state(const DataFiles& files, const ComponentTables& tables, int cartridge_sort_by_name) {
  DataMenuState m;
  m.bull_dat_enabled = !files.bullet_file_stem.empty();
  m.case_dat_enabled = !files.cartridge_file_stem.empty();
  m.pow_dat_enabled = !files.powder_file_stem.empty();
  m.case_sort_name_checked = cartridge_sort_by_name != 0;
  // The two checks are not exclusive: -1 checks only the name item, 0 only the groove item, and
  // any other stored value checks both.
  m.case_sort_zug_checked = cartridge_sort_by_name != -1;
  m.gun_save_as_enabled = tables.gun_records.allocated;
  return m;
}

int resort_cartridge_list(ComponentFileContext& c, bool by_name) {
  ComponentList& list = c.tables.cartridge_list;
  // Read before the refill so the box shows the same text afterwards.
  const std::string kept = shown_list_text(c.notifier, ComponentKind::cartridge, list);
  c.tables.cartridge_sort_by_name = by_name;
  const int stored = by_name ? -1 : 0;
  const IniWriteResult written =
      write_ini_value("startup", "sortvol", plain_number_text(stored), to_platform_path(c.files.settings_file));
  // A failed write only warns; the sort goes ahead either way.
  warn_ini_write_failure(c.texts, written, c.files.settings_file, c.notifier);

  c.notifier.set_busy(true);
  c.notifier.set_text(Window::Cartridge, "HVolDat", c.texts.sorting_text);
  sort_cartridge_table(c.tables.cartridge_records, by_name);
  fill_list_from_table(list, c.tables.cartridge_records);
  if (c.tables.caliber_filter_on) end_caliber_view(c);
  list.text = kept;
  c.notifier.set_text(Window::Cartridge, "HVolDat", kept);
  c.notifier.set_busy(false);
  return stored;
}

}  // namespace dravenhol
