// The texts of each window: one section of the language file per window, key
// = control name (with the element's index for control arrays). A window reads
// its section when it loads; a key found in none of the language files read
// (base/language_sources.h) gives the empty text, except in the own file
// dialog, which keeps its design texts then. Nothing here writes to a
// language file.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace dravenhol {

class LanguageTexts;

enum class TextProperty { caption, text, tag };

// One key of a window's section and the control it goes to.
struct WindowTextEntry {
  std::string_view key;
  std::string_view control;
  int index = -1;  // element of a control array; -1 for a single control
  TextProperty property = TextProperty::caption;
};

// A caption or a message title made of the program title and a text:
// "Dravenhol - text", the text without a separator of its own (" - " or
// "- " at its start). Language files of earlier releases write some of these
// texts with the separator and some without, and a user's copy of them wins
// over the shipped one, so the separator is written here once, whatever the
// text holds. An empty text gives the program title alone.
std::string join_title(std::string_view program_title, std::string_view text);

// The built-in title text of the information boxes, the same in every language.
inline constexpr std::string_view kInfoTitleText = "Info";

enum class CaptionRule {
  none,                   // the window's own code sets it
  program_title,          // the program title alone
  program_title_and_key,  // join_title of the program title and the caption key's text
  key_only,               // the caption key's text alone
  product_and_key,        // join_title of "Dravenhol" and the caption key's text
};

struct WindowTextTable {
  std::string_view window;  // the window's object name, e.g. "Form3"
  std::string_view section;
  CaptionRule caption_rule = CaptionRule::none;
  std::string_view caption_key;
  std::vector<WindowTextEntry> entries;  // in reading order
};

// Every window that has a section, in the order of their setters.
const std::vector<WindowTextTable>& window_text_tables();
// nullptr for a window without a section.
const WindowTextTable* find_window_text_table(std::string_view window);

// Where a text goes, as the map of read_window_texts names it: "Label8",
// "moa_dist(0)" for an array element, "Label8.Tag" for a tag.
std::string control_text_id(std::string_view control, int index = -1, TextProperty property = TextProperty::caption);

struct WindowTexts {
  bool sets_caption = false;
  std::string caption;
  std::map<std::string, std::string> controls;  // control_text_id -> text

  // The control's text, "" when the window sets none.
  std::string of(std::string_view control, int index = -1, TextProperty property = TextProperty::caption) const;
};

// Reads a window's texts from texts.language_file (a key it lacks from the
// shipped files, base/language_sources.h) with the window's rules and
// extra steps: the results-and-estimates window's burn-out caption, the
// cartridge editor's labels that take a text twice, the black-powder note, the
// own file dialog's texts (only those not empty) and messages, and the main
// window's prompts. The last two are kept in `texts` for other windows.
WindowTexts read_window_texts(const WindowTextTable& table, LanguageTexts& texts, std::string_view program_title);
// The prompts and titles other commands take from the main window's section
// (the print comment, the charge step questions); read with the language
// file, since the main window sets its own captions itself.
void read_main_window_texts(LanguageTexts& texts);

// The same for a window by name; an unknown window gets no texts.
WindowTexts read_window_texts(std::string_view window, LanguageTexts& texts, std::string_view program_title);

// Every key a window reads from its section, for checks of a language file.
std::vector<std::string> window_text_keys(const WindowTextTable& table);

// The main window's menu items in reading order (key = item name except
// "Prfont" for prifontsel and "russian" for russisch), and the results
// window's.
const std::vector<std::string_view>& main_window_menu_items();
const std::vector<std::string_view>& results_window_menu_items();

}  // namespace dravenhol
