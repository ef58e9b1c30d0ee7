// The four shipped tip files: their form, their section named as the language
// file names its language, and the same keys in all four, each with a text
// (long texts stored in pieces are read whole).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "base/ini.h"
#include "base/language.h"
#include "base/text_file.h"
#include "base/text_helpers.h"
#include "base/tooltips.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;

const fs::path kLan = fs::path(DRAVENHOL_SOURCE_DIR) / "lan";
const char* const kLanguages[] = {"english", "german", "french", "russian"};

std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct TipFile {
  std::string section;
  std::map<std::string, std::string> values;  // key (lower case) -> value
  std::string problems;
};

// The file line by line, as a tip file must be written.
TipFile parse(const std::string& bytes) {
  TipFile file;
  int number = 0;
  for_each_line(bytes, [&](std::string_view line, std::string_view end) {
    ++number;
    const std::string where = "line " + std::to_string(number) + ": ";
    if (end != "\r\n") file.problems += where + "not ended by CR LF\n";
    const std::string_view t = trim_view(line);
    if (t.empty() || t.front() == ';') return;
    if (t.front() == '[') {
      if (!file.section.empty()) file.problems += where + "a second section\n";
      file.section = std::string(t.substr(1, t.size() - 2));
      return;
    }
    const auto eq = line.find('=');
    if (eq == std::string_view::npos || file.section.empty()) {
      file.problems += where + "not a key of the section\n";
      return;
    }
    const std::string key = lower_ascii(trim_view(line.substr(0, eq)));
    if (!file.values.emplace(key, std::string(trim_view(line.substr(eq + 1)))).second) {
      file.problems += where + key + " twice\n";
    }
  });
  return file;
}

TEST(TipFiles, AreUtf8LinesOfOneSectionNamedAsTheLanguage) {
  for (const char* language : kLanguages) {
    const fs::path tip = kLan / (std::string("dh_") + language + ".tip");
    const std::string bytes = read_bytes(tip);
    ASSERT_FALSE(bytes.empty()) << tip;
    EXPECT_TRUE(is_valid_utf8(bytes)) << tip;
    const TipFile file = parse(bytes);
    EXPECT_EQ(file.problems, "") << tip;
    // The language file, where there is one, names the section tips are read from.
    const fs::path lan = kLan / (std::string("dh_") + language + ".lan");
    const std::string name = read_ini_value("language", "language", lan);
    EXPECT_EQ(file.section, name.empty() ? language : name) << tip;
    for (const auto& [key, value] : file.values) {
      EXPECT_LE(utf8_length(value), kIniMaxValueLength) << tip << " " << key;
    }
  }
}

TEST(TipFiles, EveryLanguageHasATextForEveryKey) {
  std::map<std::string, TipFile> files;
  for (const char* language : kLanguages) {
    files[language] = parse(read_bytes(kLan / (std::string("dh_") + language + ".tip")));
  }
  const TipFile& english = files["english"];
  EXPECT_GT(english.values.size(), 90U);
  const LanguageTexts texts;
  for (const char* language : kLanguages) {
    const TipFile& file = files[language];
    TipSource source;
    source.file = kLan / (std::string("dh_") + language + ".tip");
    source.section = file.section;
    std::string missing;
    std::string extra;
    for (const auto& [key, value] : english.values) {
      if (file.values.count(key) == 0) missing += key + " ";
    }
    for (const auto& [key, value] : file.values) {
      if (english.values.count(key) == 0) extra += key + " ";
      if (value.empty() || read_tip_text(source, key, texts, false) == missing_tip_text(texts, file.section, false)) {
        missing += key + "(empty) ";
      }
    }
    EXPECT_EQ(missing, "") << language;
    EXPECT_EQ(extra, "") << language;
  }
}

}  // namespace
}  // namespace dravenhol
