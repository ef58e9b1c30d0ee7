// The component databases of the running program: each kind's table with its
// comment lines, the lists that show them, and the file labels. The data-file
// stems that say which file each table came from live in DataFiles.
#pragma once

#include <string>

#include "components/component_file.h"
#include "components/list_helpers.h"

namespace dravenhol {

struct ComponentTables {
  ComponentTable powder_records;     // powder_records, powder_comment_lines
  ComponentTable bullet_records;
  ComponentTable cartridge_records;
  ComponentTable gun_records;
  ComponentTable primer_records;

  // The boxes that show the tables: the charge window's powder box `PulvDat`,
  // the cartridge window's bullet box `Bnam` and cartridge box `HVolDat`, the
  // weapon dialog's `GunNam`. Windows mirror these lists.
  ComponentList powder_list;
  ComponentList bullet_list;
  ComponentList cartridge_list;
  ComponentList gun_list;

  // Captions of the file labels `Form4.LabPro`, `Form3.labbul`, `Form3.Labvol`
  // (the save dialogs propose a name from the last two).
  std::string powder_file_label;
  std::string bullet_file_label;
  std::string cartridge_file_label;

  // Order of the cartridge table: by the name's leading number (true) or by
  // groove diameter.
  bool cartridge_sort_by_name = false;
  // The main window's one-calibre view of the cartridge list (`case_select`).
  bool caliber_filter_on = false;
  // The list text kept while a file is read into a box.
  std::string kept_combo_text;
};

}  // namespace dravenhol
