// The main window's data commands once their windows have done their part:
// opening a load file (chosen, or from the recent-file list) and calculating
// it, the states of the data menu, and re-sorting the cartridge list. The
// design-data import is in design_import.h, the calibre commands in
// caliber_collection.h, opening and saving component files in record_lists.h.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace dravenhol {

struct ComponentFileContext;
struct ComponentTables;
struct DataFiles;
struct LoadFileContext;
class RunServices;

// Puts a load file's stem at the top of the recent-file list, rebuilds its
// menu items and stores the list in the settings file.
using AddRecentFile = std::function<void(const std::string& stem)>;

// Where the load file's open dialog starts: the current load file, else
// base folder + "data/*.dat" (also when the load was detached from its file,
// whose stem then ends in "*.").
std::string load_file_start_path(const DataFiles& files);

// lab_lod after the dialog: reads the load file; only when it was complete
// does it become the current load file (stem, "labfil", caption), go to the
// top of the recent-file list and get calculated, after which the results
// window has the focus. False when the file was incomplete (the reader has
// warned and put the settings file's load in place).
bool open_load_file_command(const std::filesystem::path& path, LoadFileContext& context, RunServices& services,
                            const AddRecentFile& add_recent_file);

// Recent-file item `index`: its stem + "dat" opened as above. An index
// outside the list or an empty entry opens nothing (false).
bool open_recent_load_file(int index, const std::vector<std::string>& recent_load_files, LoadFileContext& context,
                           RunServices& services, const AddRecentFile& add_recent_file);

// The data menu as it opens (tool): an editor only while a file of its kind
// is current (not while a calibre collection with no file is shown), the
// sort items by the stored cartridge order, and saving the weapon table only
// once a weapon file was read or made.
struct DataMenuState {
  bool bull_dat_enabled = false;
  bool case_dat_enabled = false;
  bool pow_dat_enabled = false;
  bool case_sort_name_checked = false;
  bool case_sort_zug_checked = false;
  bool gun_save_as_enabled = false;
};
// cartridge_sort_by_name: the stored value (settings key "sortvol"; -1 by
// name, 0 by groove diameter).
DataMenuState data_menu_state(const DataFiles& files, const ComponentTables& tables, int cartridge_sort_by_name);

// case_sort_name / case_sort_zug: the cartridge order stored (settings key
// "sortvol"), the table sorted and the cartridge list filled again with the
// text it showed. A one-calibre view ends, as the list now holds every record.
// Returns the stored value (-1 by name, 0 by groove diameter).
int resort_cartridge_list(ComponentFileContext& context, bool by_name);

}  // namespace dravenhol
