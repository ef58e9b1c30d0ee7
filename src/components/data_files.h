// Where the program's files are: the base folder, the settings and transfer
// files, and the data files in use, each remembered as a stem (the full path
// without its extension letters, ending in "."; stem + "pro" is the file,
// stem + "pr$" its backup; an empty stem means no file of that kind is current).
#pragma once

#include <string>

namespace dravenhol {

struct DataFiles {
  std::string base_folder;     // ends in "/"
  std::string settings_file;   // base folder + "dravnfw.set"
  std::string transfer_file;   // base folder + "dravnfw.xmt"
  std::string bullet_file_stem;
  std::string cartridge_file_stem;
  std::string powder_file_stem;
  std::string gun_file_stem;
  std::string design_data_stem;
  std::string reference_file_stem;
  std::string load_file_stem;  // the load file in use ("labfil")
  std::string vivacity_file_stem;  // the burning window's last vivacity table ("vivfil")
};

}  // namespace dravenhol
