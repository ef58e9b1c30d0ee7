/*
 * Picks the folder that holds settings, data and language files, and builds file names from it.
 * choose_base_folder first asks find_base_folder for a candidate that already holds the settings
 * file. Only when none does is documents/Dravenhol made by seed_user_folder, which copies the
 * shipped lan and data folders and writes a first settings file. set_file_names turns a base
 * folder and the program folder into the paths ProgramState and its texts keep. The lookups take
 * an ExistsCheck, so the existence test can be supplied by the caller.
 */
#include "program/base_folder.h"

#include <system_error>

#include "base/ini.h"
#include "base/language.h"
#include "base/paths.h"
#include "program/program_state.h"
#include "program/settings.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kEnglishLanguageFile = "lan/dh_english.lan";
constexpr std::string_view kBlackPowderFileStem = "data/powders/dravnfw.";

// An empty folder stays empty; "a" becomes "a/", and "a/" is left as it is.
std::string with_separator(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// Copies of shipped files must be the user's to change, whatever mode the
// installation gave them.
void make_owner_writable(const fs::path& root, std::error_code& ec) {
  // The walk stops at the first iteration error, which is left in ec. A failure to change one
  // entry's permissions is ignored.
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    std::error_code ignored;
    const fs::file_status status = it->symlink_status(ignored);
    // Symbolic links are skipped, so the permissions of what they point to are left untouched.
    if (fs::is_symlink(status)) continue;
    // Directories get owner read, write and execute; files get owner read and write. Adding the
    // bits keeps any bits already set.
    const fs::perms wanted = fs::is_directory(status) ? fs::perms::owner_all
                                                      : fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(it->path(), wanted, fs::perm_options::add, ignored);
  }
}

// Several errors end up one per line.
void append_error(std::string& to, const std::string& what) {
  if (!to.empty()) to += '\n';
  to += what;
}

}  // namespace

bool path_exists(const fs::path& path) {
  std::error_code ec;
  // The error_code overload makes a path that cannot be examined count as absent instead of
  // throwing.
  return fs::exists(path, ec);
}

std::optional<BaseFolderChoice> find_base_folder(const fs::path& documents_folder, const fs::path& program_folder,
                                                 const ExistsCheck& exists) {
  if (!documents_folder.empty()) {
    const fs::path user_folder = documents_folder / kUserFolderName;
    // Only the settings file decides: a user folder without it falls through to the program
    // folder.
    if (exists(user_folder / kSettingsFileName)) return BaseFolderChoice{user_folder, BaseFolderSource::documents, {}};
  }
  if (!program_folder.empty() && exists(program_folder / kSettingsFileName)) {
    return BaseFolderChoice{program_folder, BaseFolderSource::program_folder, {}};
  }
  return std::nullopt;
}

std::string seed_user_folder(const fs::path& user_folder, const fs::path& shipped_folder) {
  std::string error;
  std::error_code ec;
  fs::create_directories(user_folder, ec);
  // Without the folder nothing can be copied or written, so this error alone is returned.
  if (ec) return user_folder.string() + ": the folder cannot be made: " + ec.message();

  for (const std::string_view part : {std::string_view("lan"), std::string_view("data")}) {
    const fs::path from = shipped_folder / part;
    // A part missing from the shipment, or an empty shipped folder, is skipped without any error.
    if (shipped_folder.empty() || !fs::is_directory(from, ec)) continue;
    const fs::path to = user_folder / part;
    // skip_existing keeps files the user already has. A failed copy is recorded, and that part
    // gets no permission pass.
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
    if (ec) {
      append_error(error, to.string() + ": the shipped files cannot be copied: " + ec.message());
      continue;
    }
    make_owner_writable(to, ec);
  }

  const fs::path settings = user_folder / kSettingsFileName;
  // An existing settings file is never rewritten, so seeding again keeps the user's choices.
  if (!path_exists(settings)) {
    const fs::path english = user_folder / kEnglishLanguageFile;
    IniWriter writer(settings);
    // The language entry is empty when no English language file was seeded.
    writer.set(kStartupSection, "lanfile", path_exists(english) ? english.string() : std::string());
    // A new user starts with the toolbar shown and the windows side by side.
    writer.set(kStartupSection, "symbol", "True");
    writer.set(kStartupSection, "atiles", "-1");
    // The table font a new user starts with; one the system lacks is asked for.
    writer.set(kStartupSection, "tabfon", "Courier New");
    // The other data files have default names; the black-powder file has
    // none, so the shipped one is named here, or the calculator's first use
    // would meet a missing file.
    const std::string black_powders = base_folder_text(user_folder) + std::string(kBlackPowderFileStem);
    // base_folder_text supplies the separator, so the stem reads "<folder>/data/powders/dravnfw."
    // and the file checked is that stem plus "bpw". The entry is written only when the file is
    // there.
    if (path_exists(black_powders + "bpw")) writer.set(kStartupSection, "bpwfil", black_powders);
    const IniWriteResult result = writer.commit();
    // No language file is loaded yet: the path and the system's own words.
    if (!result.refusals.empty()) append_error(error, ini_refusals_text(LanguageTexts(), settings, result.refusals));
    if (result.status == IniWriteStatus::not_written) append_error(error, file_problem_text(LanguageTexts(), result.problem));
  }
  return error;
}

BaseFolderChoice choose_base_folder(const fs::path& documents_folder, const fs::path& program_folder,
                                    const fs::path& shipped_folder) {
  // A folder that already holds the settings file is returned without touching the file system.
  if (std::optional<BaseFolderChoice> found = find_base_folder(documents_folder, program_folder, path_exists)) {
    return *found;
  }
  BaseFolderChoice choice;
  // The source is "created" even when nothing can be made, so a caller tells failure by the empty
  // folder and the error text.
  choice.source = BaseFolderSource::created;
  if (documents_folder.empty()) {
    choice.error = "The documents folder is not known: no folder for the settings can be made.";
    return choice;
  }
  choice.folder = documents_folder / kUserFolderName;
  // The folder is kept even when seeding reported errors, so the caller gets both the path and
  // what failed.
  choice.error = seed_user_folder(choice.folder, shipped_folder);
  return choice;
}

std::string base_folder_text(const fs::path& folder) { return with_separator(folder.string()); }

void set_file_names(ProgramState& state, std::string_view base_folder, std::string_view program_folder) {
  // Example: "/docs/Dravenhol" becomes "/docs/Dravenhol/", and the bullet stem becomes
  // "/docs/Dravenhol/data/bullets/dravnfw.".
  const std::string base = with_separator(std::string(base_folder));
  DataFiles& files = state.files;
  files.base_folder = base;
  files.settings_file = base + std::string(kSettingsFileName);
  files.bullet_file_stem = base + "data/bullets/dravnfw.";
  files.powder_file_stem = base + "data/powders/dravnfw.";
  files.cartridge_file_stem = base + "data/calibers/dravnfw.";
  files.gun_file_stem = base + "data/weapons/dravnfw.";
  files.transfer_file = base + std::string(kTransferFileName);

  state.program_folder = std::string(program_folder);
  // The primer stem follows the program folder, not the base folder. With an empty program folder
  // it is the relative "nameprim.".
  state.primer_file_stem = with_separator(state.program_folder) + "nameprim.";

  LanguageTexts& texts = state.texts;
  texts.unit_table_file = base + "lan/english.cnv";
  texts.english_language_file = base + "lan/dh_english.lan";
  texts.german_language_file = base + "lan/dh_german.lan";
  texts.french_language_file = base + "lan/dh_french.lan";
  texts.russian_language_file = base + "lan/dh_russian.lan";
  // The user's folder may come from an older release: what its files lack is
  // read from the files shipped beside the program.
  texts.shipped_language_folder =
      state.program_folder.empty() ? std::string() : with_separator(state.program_folder) + "lan";
}

std::string find_data_folder(const fs::path& documents_folder, std::string_view relative, const ExistsCheck& exists) {
  if (documents_folder.empty()) return {};
  const std::string folder = with_separator(documents_folder.string());
  // The documents folder itself is returned, not the found file, so the caller appends what it
  // needs.
  if (exists(fs::path(folder + std::string(relative)))) return folder;
  return {};
}

std::optional<std::string> locate_design_data(const fs::path& documents_folder, std::string_view executable_path,
                                              std::string_view current_folder, const ExistsCheck& exists) {
  const std::string folder = get_directory_of_path(executable_path, current_folder);
  const std::string component = get_last_path_component(folder);
  // With an empty or root component there is no folder name to look for under documents, so only
  // the program's own folder is tried.
  if (!component.empty() && component != "/") {
    const std::string relative = component + "/" + std::string(kDesignDataFileName);
    const std::string documents = find_data_folder(documents_folder, relative, exists);
    if (!documents.empty()) return documents + component + "/tsrform.";
  }
  // This fallback looks beside the program. Both results end in "tsrform.", leaving the extension
  // to the caller.
  if (exists(fs::path(with_separator(folder) + std::string(kDesignDataFileName)))) {
    return with_separator(folder) + "tsrform.";
  }
  return std::nullopt;
}

}  // namespace dravenhol
