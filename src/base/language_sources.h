// Where the texts of the language in use are read. The language, tip and unit
// files are copied into the user's folder at its first start, by the release
// that made it, and read from there ever after, so a later release finds them
// without the keys it added. A key is therefore read from the current file
// first; a key that file lacks or leaves empty is read from the file of the
// same name shipped beside the program, then from the shipped English file.
// What the current file holds always wins, and no file is written here.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/ini.h"

namespace dravenhol {

class LanguageTexts;

// The name the shipped English files give their language (the section of
// their tip file).
inline constexpr std::string_view kEnglishLanguageName = "english";

// The files a key of the language file is read from, in this order: the
// current file, the shipped file of its name, the shipped English file; each
// only when it exists and is not one before it. None while no language file
// is set.
std::vector<std::filesystem::path> language_text_files(const LanguageTexts& texts);

// A key read from those files at this call: the first of them that holds a
// text for it, "" when none does.
std::string read_language_text(const LanguageTexts& texts, std::string_view section, std::string_view key);

// The same rule over files parsed once, for the many keys of a load or a
// window's texts.
class LanguageReader {
 public:
  explicit LanguageReader(const LanguageTexts& texts);
  explicit LanguageReader(const std::vector<std::filesystem::path>& files);

  std::string value(std::string_view section, std::string_view key) const;

 private:
  std::vector<IniReader> files_;
};

// A tip file and the section its tips stand in.
struct TipFile {
  std::filesystem::path file;
  std::string section;
};

// The shipped tip files a tip the current tip file lacks is read from, in
// order: that of the language's shipped file (section: the language's name),
// then the English one; each only when it exists and is not the current tip
// file.
std::vector<TipFile> shipped_tip_files(const LanguageTexts& texts);

// The unit converter's table: the current one when it exists, else the
// shipped table of the language, else the shipped English table. The current
// one's name when none exists, so that its reading reports it.
std::string unit_table_in_use(const LanguageTexts& texts);

}  // namespace dravenhol
