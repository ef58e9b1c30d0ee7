// Loading a language file into LanguageTexts, the road back when the file is
// missing, the language switch, and the texts of the notice banner. Language
// files are read as UTF-8, or as Windows-1252 when they are not valid UTF-8.
// Paths keep their letter case; where names are compared, case is ignored.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/ini.h"
#include "base/language.h"

namespace dravenhol {

class Notifier;

// Texts of the road back, shown before any language file is loaded.
inline constexpr std::string_view kLanguageNotFoundText =
    "Language file not found- unable to proceed\r\nFehler: Sprachdatei nicht gefunden\r\nName: ";
inline constexpr std::string_view kLanguageRetryText = "No valid file found, retry or cancel program?";
inline constexpr std::string_view kLanguageChooserTitle = " Load Language File";
inline constexpr std::string_view kLanguageChooserFilter = "Language data (*.lan)|*.lan";
inline constexpr std::string_view kLanguageChooserPrompt =
    "Please select valid file dh_english.lan\r\nBitte die Datei dh_german.lan suchen";

// The tip file of a language file: the path up to the "." of the first ".lan"
// of its file name, followed by "tip" (any letter case of ".lan"). A name
// without ".lan" gives "tip", which names no file.
std::string tip_file_for(std::string_view language_file);

// The tip file start-up takes: that of the language file, or the base
// folder's English tip file when no language file name is set.
std::string startup_tip_file(std::string_view language_file, std::string_view base_folder);

// The unit converter's table: the language file's folder, then the language
// name in lower case with ".cnv". The name is used as a bare file name only:
// any folder part it holds is dropped.
std::string unit_table_file_for(std::string_view language_file, std::string_view language_name);

// Whether two paths name the same file when letter case is ignored.
bool same_path_ignoring_case(std::string_view a, std::string_view b);

// Whether a language menu item stands for the current language file: the two
// file names (without folder) are equal, letter case ignored. So the item is
// checked wherever the file was found, and a file of another name checks none.
bool is_current_language_file(std::string_view item_file, std::string_view language_file);

// The file on disk for a stored language-file path: the path itself when it
// exists, else a file in the same folder whose name differs only in letter
// case (its real name); "" when there is none or the path is empty.
std::string find_language_file(std::string_view path);

// Whether the file is a language file: section "language" holds a non-empty
// key "language".
bool is_language_file(const std::filesystem::path& path);

// Sets the current language file and its tip file.
void set_language_file(LanguageTexts& texts, std::string_view path);

// Reads the language name and locale, the unit table's name and every text of
// section "fastmsg" from texts.language_file, a key it lacks from the shipped
// files (base/language_sources.h); a key found nowhere gives the empty text.
void read_language_texts(LanguageTexts& texts);

// What the road back asks of the windows.
struct LanguageFileRequest {
  std::string title;       // for a file dialog
  std::string filter;      // description "|" pattern
  std::string prompt;      // for a folder browser that shows files
  std::string start_path;  // where to start looking
};

class LanguageFileChooser {
 public:
  virtual ~LanguageFileChooser() = default;
  // The file the user picked, "" when cancelled.
  virtual std::string choose(const LanguageFileRequest& request) = 0;
  // A question with the buttons Retry and Cancel and a question icon; true for Retry.
  virtual bool retry(std::string_view title, std::string_view text) = 0;
};

enum class LanguageLoadOutcome {
  loaded,       // the current file was there
  recovered,    // the user chose another; it is stored as key "lanfile"
  end_program,  // the user gave up: end at once, saving nothing
};

struct LanguageLoadResult {
  LanguageLoadOutcome outcome = LanguageLoadOutcome::loaded;
  IniWriteResult settings_write;  // of "lanfile" on the road back
};

// Settles the current language file and reads its texts. When the file is
// missing: a notice naming it, then the user chooses files until one is a
// language file (one that is not counts as none chosen) or gives up at the
// Retry/Cancel question.
LanguageLoadResult load_language_file(LanguageTexts& texts, const std::filesystem::path& settings_file,
                                      std::string_view program_title, std::string_view base_folder,
                                      Notifier& notifier, LanguageFileChooser& chooser);

struct LanguageSwitchResult {
  LanguageLoadResult load;
  IniWriteResult settings_write;  // of "lanfile" and "nowarn"
};

// Switches to the language file at path: loads it (with the road back), then
// stores it as "lanfile" with "nowarn" = "0" in one save and switches the
// notice banner on. The windows then re-text themselves, arrange the child
// windows and redraw the banner. Nothing is stored when the program must end.
LanguageSwitchResult switch_language(std::string_view path, LanguageTexts& texts, bool& notice_banner_off,
                                     const std::filesystem::path& settings_file, std::string_view program_title,
                                     std::string_view base_folder, Notifier& notifier,
                                     LanguageFileChooser& chooser);

// The banner's text before wrapping: the notice and the agreement text, every
// line break as one blank, trimmed, with one leading blank.
std::string notice_banner_display_text(const LanguageTexts& texts);

// Whether a change of the cartridge window's measuring-method box switches the
// banner off: the box text in capitals holds the off-phrase as stored. An
// empty off-phrase never does.
bool method_text_switches_banner_off(std::string_view method_text, std::string_view off_phrase);

// Switches the banner off for good: "nowarn" = "-1" and the flag.
[[nodiscard]] IniWriteResult switch_off_notice_banner(bool& notice_banner_off, const std::filesystem::path& settings_file);

}  // namespace dravenhol
