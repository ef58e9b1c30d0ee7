// The File menu's list of the load files opened in this run: their stems
// (paths without "dat"), newest first, each once without regard to letter
// case. A run starts with one empty entry, which is never shown; the list is
// written to the settings file as recent0, recent1, ... and not read back.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/ini.h"

namespace dravenhol {

// Puts `stem` at the top, written as now given: an entry of the same stem in
// other letter case goes, the empty starting entry is replaced, and a full
// list (max_entries, at least 1) drops its last entry.
void add_recent_file(std::vector<std::string>& list, std::string_view stem, int max_entries);

// The caption of every entry ("" for an empty one): "&", the index as the
// access key, and the entry with "&" doubled (shown, not taken as an access
// key) and the extension appended, shortened to about 55 characters.
std::vector<std::string> recent_menu_captions(const std::vector<std::string>& list, std::string_view extension);

// Keys recent0 .. of `section`, one save; keys of higher indexes written
// earlier stay in the file.
[[nodiscard]] IniWriteResult write_recent_files(std::string_view section, const std::filesystem::path& file,
                                                const std::vector<std::string>& list);

}  // namespace dravenhol
