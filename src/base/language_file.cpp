/*
 * Finds, checks and loads the language file named in LanguageTexts, and derives from its path the
 * tip file and the unit table. load_language_file first looks the stored path up on disk with
 * find_language_file. When nothing is found it shows a notice and loops over the chooser until the
 * user picks a language file or gives up. Only then do set_language_file and read_language_texts
 * fill texts. switch_language puts a new path in place, runs that load and then writes "lanfile"
 * and "nowarn" to the settings file. The banner helpers read and write the same "nowarn" key.
 */
#include "base/language_file.h"

#include <system_error>

#include "base/language_sources.h"
#include "base/notifier.h"
#include "base/paths.h"
#include "base/text_file.h"
#include "base/text_helpers.h"
#include "base/window_texts.h"

namespace dravenhol {

namespace fs = std::filesystem;

std::string tip_file_for(std::string_view language_file) {
  const std::string path(language_file);
  const std::string name = get_file_name_part(path);
  // Only the file name is searched, so that a folder such as "my.lanes" does
  // not cut the path short.
  const std::size_t name_start = name.empty() ? 0 : path.size() - name.size();
  // The search runs on a lower-cased copy, but its index cuts the original, so the letter case of
  // the path is kept. Example: "C:/my.lanes/dh_german.LAN" has its name start at 12 and ".lan" at
  // 21, which gives "C:/my.lanes/dh_german.tip". An empty name part searches the whole path.
  const std::size_t found = lower_ascii(path).find(".lan", name_start);
  if (found == std::string::npos) return "tip";
  return path.substr(0, found + 1) + "tip";
}

std::string startup_tip_file(std::string_view language_file, std::string_view base_folder) {
  // base_folder is joined as it stands, so it must end with a separator to give a path inside it.
  if (get_file_name_part(language_file).empty()) return std::string(base_folder) + "lan/dh_english.tip";
  return tip_file_for(language_file);
}

std::string unit_table_file_for(std::string_view language_file, std::string_view language_name) {
  const std::string folder = get_folder_part(language_file);
  // The language file names the table, so it may name no other folder: only
  // what follows the last separator (or drive colon) is taken.
  const std::size_t cut = language_name.find_last_of("/\\:");
  // Example: the name "..\x\German" gives "german.cnv", and with the folder part "C:/lan" the
  // table is "C:/lan/german.cnv".
  const std::string_view bare = cut == std::string_view::npos ? language_name : language_name.substr(cut + 1);
  const std::string name = lower_ascii(bare) + ".cnv";
  return folder.empty() ? name : folder + "/" + name;
}

bool same_path_ignoring_case(std::string_view a, std::string_view b) {
  // Both sides are brought into platform form before case is folded, so "/" and "\" spellings
  // compare equal.
  return upper_case_text(to_platform_path(a)) == upper_case_text(to_platform_path(b));
}

bool is_current_language_file(std::string_view item_file, std::string_view language_file) {
  // A bare name (a file chosen in the program's folder) is its own file name.
  const std::string item_name = get_last_path_component(item_file);
  // An empty item name never matches, even when the language file's name is empty too.
  return !item_name.empty() && upper_case_text(item_name) == upper_case_text(get_last_path_component(language_file));
}

std::string find_language_file(std::string_view path) {
  if (path.empty()) return {};
  const std::string platform = to_platform_path(path);
  std::error_code ec;
  // Errors are kept in ec and not thrown, so a path that cannot be checked goes on to the folder
  // scan.
  if (fs::is_regular_file(platform, ec)) return platform;

  const fs::path wanted(platform);
  const fs::path folder = wanted.has_parent_path() ? wanted.parent_path() : fs::path(".");
  const std::string name = wanted.filename().string();
  if (name.empty()) return {};
  // A missing or unreadable folder sets ec and ends the loop with "". The first match in directory
  // order wins, and that order is not fixed.
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string candidate = it->path().filename().string();
    if (!same_path_ignoring_case(candidate, name)) continue;
    std::error_code file_ec;
    // An entry of the same name that is a folder is passed over.
    if (!fs::is_regular_file(it->path(), file_ec)) continue;
    // The name as it is spelled on disk is returned, so later name comparisons and the tip file
    // use it. A bare input gives a bare result.
    return wanted.has_parent_path() ? (folder / candidate).string() : candidate;
  }
  return {};
}

bool is_language_file(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  // A missing key and an empty value both count as not a language file.
  return !IniReader(path).value("language", "language").empty();
}

void set_language_file(LanguageTexts& texts, std::string_view path) {
  texts.language_file = std::string(path);
  texts.tip_file = tip_file_for(path);
}

void read_language_texts(LanguageTexts& texts) {
  // All the keys below are read through this one reader, which falls back from the current file to
  // the shipped files.
  const LanguageReader file(texts);
  texts.language_name = file.value("language", "language");
  texts.locale = file.value("language", "locale");
  // This must follow the read of the language name, because the table's file name is made from it.
  texts.unit_table_file = unit_table_file_for(texts.language_file, texts.language_name);
  read_fast_messages(texts, file);
  read_main_window_texts(texts);
}

LanguageLoadResult load_language_file(LanguageTexts& texts, const fs::path& settings_file,
                                      std::string_view program_title, std::string_view base_folder,
                                      Notifier& notifier, LanguageFileChooser& chooser) {
  LanguageLoadResult result;
  // An empty stored path also gives "" here and leads to the notice.
  const std::string found = find_language_file(texts.language_file);
  if (!found.empty()) {
    // The on-disk spelling replaces the stored one, and the tip file is derived again from it.
    set_language_file(texts, found);
  } else {
    MessageRequest notice;
    notice.title = std::string(program_title);
    notice.text = std::string(kLanguageNotFoundText) + texts.language_file;
    notice.icon = MessageIcon::None;
    notice.buttons = MessageButtons::Ok;
    notifier.message(notice);
    // Clearing the path means language_text_files lists no files until a file is chosen.
    texts.language_file.clear();

    // No language texts are loaded yet: the file dialog gets built-in ones.
    texts.file_dialog_titles[5] = std::string(kLanguageChooserTitle);
    texts.file_dialog_filters[4] = std::string(kLanguageChooserFilter);
    LanguageFileRequest request;
    request.title = join_title(program_title, kLanguageChooserTitle);
    request.filter = std::string(kLanguageChooserFilter);
    request.prompt = std::string(kLanguageChooserPrompt);
    request.start_path = std::string(base_folder) + "lan/";

    // The loop ends only when a valid file is chosen or the user cancels.
    for (;;) {
      const std::string chosen = chooser.choose(request);
      // A file without a language name would leave every text of the program
      // empty until another file is chosen from the menu.
      if (!chosen.empty() && is_language_file(to_platform_path(chosen))) {
        set_language_file(texts, chosen);
        result.outcome = LanguageLoadOutcome::recovered;
        IniWriter writer(settings_file);
        writer.set(kStartupSection, "lanfile", chosen);
        // A failed write is only reported in the result; the chosen file is still loaded.
        result.settings_write = writer.commit();
        break;
      }
      if (!chooser.retry(program_title, kLanguageRetryText)) {
        result.outcome = LanguageLoadOutcome::end_program;
        // This returns before read_language_texts, so texts stay without a language file.
        return result;
      }
    }
  }
  read_language_texts(texts);
  return result;
}

LanguageSwitchResult switch_language(std::string_view path, LanguageTexts& texts, bool& notice_banner_off,
                                     const fs::path& settings_file, std::string_view program_title,
                                     std::string_view base_folder, Notifier& notifier,
                                     LanguageFileChooser& chooser) {
  LanguageSwitchResult result;
  // The new path must be set first, because load_language_file looks up texts.language_file.
  set_language_file(texts, path);
  result.load = load_language_file(texts, settings_file, program_title, base_folder, notifier, chooser);
  if (result.load.outcome == LanguageLoadOutcome::end_program) return result;

  IniWriter writer(settings_file);
  // After the load this is the on-disk or chosen spelling. On the road back "lanfile" is written a
  // second time here.
  writer.set(kStartupSection, "lanfile", texts.language_file);
  writer.set(kStartupSection, "nowarn", "0");
  result.settings_write = writer.commit();
  notice_banner_off = false;
  return result;
}

std::string notice_banner_display_text(const LanguageTexts& texts) {
  // Only "\r\n" pairs are replaced. Example: "Note\r\nRead" + " Agree" gives " Note Read Agree".
  const std::string text = replace_all(texts.notice_banner_text + texts.notice_agree_text, "\r\n", " ");
  return " " + trim_blanks(text);
}

bool method_text_switches_banner_off(std::string_view method_text, std::string_view off_phrase) {
  if (off_phrase.empty()) return false;
  return upper_case_text(method_text).find(off_phrase) != std::string::npos;
}

IniWriteResult switch_off_notice_banner(bool& notice_banner_off, const fs::path& settings_file) {
  notice_banner_off = true;
  // The flag is set before the write, so it stays set even when the returned write result reports
  // a failure.
  return write_ini_value(kStartupSection, "nowarn", "-1", settings_file);
}

}  // namespace dravenhol
