/*
 * Keeps the recent-file list in order, turns it into File-menu captions and writes it to the
 * settings file. Only add_recent_file changes the list. The other two number entries from 0, so
 * caption &1 and key recent1 name the same stem.
 */
#include "base/recent_files.h"

#include <algorithm>

#include "base/paths.h"
#include "base/stored_text.h"
#include "base/text_helpers.h"

namespace dravenhol {

void add_recent_file(std::vector<std::string>& list, std::string_view stem, int max_entries) {
  const std::string key = lower_case_text(stem);
  // Empty entries are dropped here as well, which is what removes the run's empty starting entry
  // once a first file is added.
  std::erase_if(list, [&key](const std::string& entry) { return entry.empty() || lower_case_text(entry) == key; });
  list.insert(list.begin(), std::string(stem));
  // max(1, ...) keeps the new stem even when max_entries is 0 or less.
  list.resize(std::min(list.size(), static_cast<std::size_t>(std::max(1, max_entries))));
}

std::vector<std::string> recent_menu_captions(const std::vector<std::string>& list, std::string_view extension) {
  std::vector<std::string> captions;
  captions.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].empty()) {
      captions.emplace_back();
      continue;
    }
    // shorten_path begins its result with a blank, which parts the number from the path.
    std::string shown;
    for (char c : list[i]) shown += c == '&' ? std::string("&&") : std::string(1, c);
    captions.push_back("&" + std::to_string(i) + shorten_path(shown + std::string(extension), 55, 0));
  }
  return captions;
}

IniWriteResult write_recent_files(std::string_view section, const std::filesystem::path& file,
                                  const std::vector<std::string>& list) {
  IniWriter writer(file);
  for (std::size_t i = 0; i < list.size(); ++i) writer.set(section, "recent" + std::to_string(i), ini_safe_text(list[i]));
  return writer.commit();
}

}  // namespace dravenhol
