// The rules of the program's own file dialog without the window: its filter
// list, the default extension, where it starts, the path it hands back and
// the colour of the name box. Each returns what the window shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/notifier.h"

namespace dravenhol {

class LanguageTexts;

// A path the dialog hands back has fewer characters than this.
inline constexpr std::size_t kMaxChosenPathLength = 256;

// The filter box: the descriptions of the pairs "description|pattern|...",
// and the entry applied first. An empty filter offers all files, then text
// files; a filter without any "|" offers text files, then all files.
struct FilterList {
  std::vector<std::string> descriptions;
  int chosen = 0;
};
// `number` counts from 1; one outside the list chooses the first entry.
FilterList parse_filter_list(std::string_view filter, int number, const LanguageTexts& texts);

// The name from its first "." on; "" when it has none.
std::string default_extension_of(std::string_view name);

// What choosing a filter entry sets: the pattern the files are listed by and
// the name box proposes, and the default extension that follows from it.
// A description without a pattern in parentheses lists nothing and has no
// extension; the window reports it.
struct FilterChoice {
  std::string pattern;
  std::string default_extension;
  bool pattern_missing = false;
};
FilterChoice choose_filter(std::string_view description);

// Where the dialog opens for its start path: the folder (with a final "/")
// and the proposed name or pattern. An empty start stays in the current
// folder (folder "") and proposes nothing new; a bare name or pattern stays
// in the current folder and proposes it.
struct StartPlace {
  std::string folder;
  std::optional<std::string> name;
};
StartPlace start_place(std::string_view start_path);

// The path the dialog hands back for the current folder and the name box; a
// full path typed into the name box is taken as it is. A name that is only
// the default extension, or a path of 256 characters or more, is refused: the
// warning to show, an empty path, and the name box emptied. A file name
// without "." gets the default extension, unless that is a wildcard (".*" of
// all files), which names no extension.
struct ChosenPath {
  std::string path;
  bool refused = false;
  std::optional<MessageRequest> warning;
};
ChosenPath build_chosen_path(std::string_view folder, std::string_view name, std::string_view default_extension,
                             const LanguageTexts& texts, std::string_view program_title);

// The name box turns red at the length no path can take.
Color name_box_text_color(std::string_view name);

// The entry of `roots` (drive list: volume roots and the home folder) that
// holds `folder`, the deepest one; -1 when none does.
int drive_of_folder(const std::vector<std::string>& roots, std::string_view folder);

}  // namespace dravenhol
