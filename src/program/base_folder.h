// The base folder holds the settings file, the data folder and the language
// folder. It is the user's own folder "Dravenhol" under the documents folder
// when that holds the settings file, else the program's folder when that
// does; when neither does, the user's folder is made and seeded from the
// shipped files, so that settings never land wherever the program happened to
// be started. Also the file names built from it and the small path lookups of
// start-up.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace dravenhol {

struct ProgramState;

inline constexpr std::string_view kUserFolderName = "Dravenhol";
inline constexpr std::string_view kTransferFileName = "dravnfw.xmt";
inline constexpr std::string_view kDesignDataFileName = "tsrform.tfm";

using ExistsCheck = std::function<bool(const std::filesystem::path&)>;

// A file-system check that never throws.
bool path_exists(const std::filesystem::path& path);

enum class BaseFolderSource { documents, program_folder, created };

struct BaseFolderChoice {
  std::filesystem::path folder;  // empty when no folder could be had
  BaseFolderSource source = BaseFolderSource::created;
  std::string error;             // what went wrong while making the folder; "" when all went well
};

// The first candidate that holds the settings file: documents/Dravenhol, then
// the program folder. nullopt when neither does (an empty candidate is skipped).
std::optional<BaseFolderChoice> find_base_folder(const std::filesystem::path& documents_folder,
                                                 const std::filesystem::path& program_folder,
                                                 const ExistsCheck& exists);

// Makes user_folder and copies the shipped "lan" and "data" folders of
// shipped_folder into it, never replacing a file already there; then, unless
// one exists, a settings file naming the seeded English language file and the
// seeded black-powder file. A folder missing from the shipment is skipped.
// Returns "" or what failed.
std::string seed_user_folder(const std::filesystem::path& user_folder, const std::filesystem::path& shipped_folder);

// find_base_folder; when it finds nothing, documents/Dravenhol made and seeded.
// Without a documents folder nothing is made and the choice's folder is empty.
BaseFolderChoice choose_base_folder(const std::filesystem::path& documents_folder,
                                    const std::filesystem::path& program_folder,
                                    const std::filesystem::path& shipped_folder);

// The folder as the file names start from it: with a final "/".
std::string base_folder_text(const std::filesystem::path& folder);

// Every file name start-up builds from the base folder and the program folder:
// settings and transfer files, the four default data-file stems, the primer
// list stem, the unit table, the four language files and the folder of the
// language files shipped beside the program.
void set_file_names(ProgramState& state, std::string_view base_folder, std::string_view program_folder);

// The documents folder, with a final "/", when it holds `relative`; else "".
std::string find_data_folder(const std::filesystem::path& documents_folder, std::string_view relative,
                             const ExistsCheck& exists);

// The companion design program's data: executable_path is where the program
// was found ("" when not found). Its data file lies under the documents folder
// in a folder named like the program's folder, or beside the program. Returns
// the data stem (ending in "tsrform.") or nullopt when the file is in neither place.
std::optional<std::string> locate_design_data(const std::filesystem::path& documents_folder,
                                              std::string_view executable_path, std::string_view current_folder,
                                              const ExistsCheck& exists);

}  // namespace dravenhol
