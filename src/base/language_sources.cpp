/*
 * Every lookup here works over the list built by language_text_files. That list is the current
 * file, then shipped files found under shipped_language_folder through find_language_file. A file
 * is dropped when it does not exist or is the same as one before it, by path or by filesystem
 * equivalence. read_language_text builds and reads that list on each call, while LanguageReader
 * parses it once for many keys. Tip files and the unit table follow the same order: the language's
 * own shipped file first, then English.
 */
#include "base/language_sources.h"

#include <system_error>

#include "base/language.h"
#include "base/language_file.h"
#include "base/paths.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kEnglishLanguageFileName = "dh_english.lan";

// The empty check comes first, and any filesystem error counts as no file.
bool is_file(const fs::path& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

// Where the user's folder is the program's own, its files are the shipped ones.
bool same_file(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  // equivalent reports false through ec when either path is missing, so a == b is tried first.
  return a == b || fs::equivalent(a, b, ec);
}

void add_new_file(std::vector<fs::path>& files, const fs::path& file) {
  if (!is_file(file)) return;
  for (const fs::path& before : files) {
    if (same_file(before, file)) return;
  }
  files.push_back(file);
}

// The shipped language file of this name; "" when none is shipped.
std::string shipped_language_file(const LanguageTexts& texts, std::string_view name) {
  if (texts.shipped_language_folder.empty() || name.empty()) return {};
  return find_language_file((fs::path(to_platform_path(texts.shipped_language_folder)) / std::string(name)).string());
}

std::string shipped_own_language_file(const LanguageTexts& texts) {
  // Only the current file's name is used, so the shipped file with that name is found wherever the
  // current one lies.
  return shipped_language_file(texts, get_last_path_component(texts.language_file));
}

}  // namespace

std::vector<fs::path> language_text_files(const LanguageTexts& texts) {
  std::vector<fs::path> files;
  if (texts.language_file.empty()) return files;
  // The current file is added without any check so that it always stays first. Shipped files are
  // added only when they exist and are new.
  files.emplace_back(to_platform_path(texts.language_file));
  add_new_file(files, shipped_own_language_file(texts));
  add_new_file(files, shipped_language_file(texts, kEnglishLanguageFileName));
  return files;
}

std::string read_language_text(const LanguageTexts& texts, std::string_view section, std::string_view key) {
  for (const fs::path& file : language_text_files(texts)) {
    std::string text = read_ini_value(section, key, file);
    // An empty value counts as missing, so a key left empty in the current file falls through to
    // the shipped files.
    if (!text.empty()) return text;
  }
  return {};
}

LanguageReader::LanguageReader(const LanguageTexts& texts) : LanguageReader(language_text_files(texts)) {}

LanguageReader::LanguageReader(const std::vector<fs::path>& files) {
  files_.reserve(files.size());
  for (const fs::path& file : files) files_.emplace_back(file);
}

std::string LanguageReader::value(std::string_view section, std::string_view key) const {
  for (const IniReader& file : files_) {
    std::string text = file.value(section, key);
    if (!text.empty()) return text;
  }
  return {};
}

std::vector<TipFile> shipped_tip_files(const LanguageTexts& texts) {
  std::vector<TipFile> tips;
  if (texts.language_file.empty()) return tips;
  const fs::path current(to_platform_path(texts.tip_file));
  const auto add = [&](const std::string& language_file, std::string_view section) {
    if (language_file.empty()) return;
    const fs::path tip(tip_file_for(language_file));
    // Skipping the current tip file keeps it from being read twice as a fallback.
    if (!is_file(tip) || same_file(tip, current)) return;
    for (const TipFile& before : tips) {
      if (same_file(before.file, tip)) return;
    }
    tips.push_back({tip, std::string(section)});
  };
  add(shipped_own_language_file(texts), texts.language_name);
  add(shipped_language_file(texts, kEnglishLanguageFileName), kEnglishLanguageName);
  return tips;
}

std::string unit_table_in_use(const LanguageTexts& texts) {
  const std::string own = shipped_own_language_file(texts);
  const std::string english = shipped_language_file(texts, kEnglishLanguageFileName);
  // An empty candidate fails is_file because is_file rejects empty paths, so a language without a
  // shipped file is simply passed over.
  const std::string candidates[] = {
      texts.unit_table_file,
      own.empty() ? std::string() : unit_table_file_for(own, texts.language_name),
      english.empty() ? std::string() : unit_table_file_for(english, kEnglishLanguageName),
  };
  for (const std::string& table : candidates) {
    if (is_file(to_platform_path(table))) return table;
  }
  return texts.unit_table_file;
}

}  // namespace dravenhol
