// INI files: settings, load files, reference curves, vivacity tables, the
// transfer file, design data, language and tip files. The behaviour is that of
// the Windows profile-string functions the older files were written with:
// section and key names without regard to letter case, values without the
// blanks around them, a value read cut to 511 characters, and anything missing
// read as empty. Files are never kept open: each call reads or rewrites the
// whole file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/text_file.h"

namespace dravenhol {

// The settings file's section of the program's own keys (file stems, switches,
// texts typed last).
inline constexpr std::string_view kStartupSection = "startup";

// Reads went through a buffer of this many characters: the value, a NUL, blanks.
inline constexpr std::size_t kIniBufferSize = 512;
inline constexpr std::size_t kIniMaxValueLength = kIniBufferSize - 1;

// Tail of the write warning: the box shows the file's path followed by this,
// with the path as its title.
inline constexpr std::string_view ini_write_error_text = "\r\nError file is write protected";

// The key's value in the buffer form callers test: the value (at most 511
// characters), one NUL, then blanks up to 512 characters (counted as
// characters, not bytes). A key that is missing or empty, and a missing section
// or file, give a NUL followed by 511 blanks.
std::string read_ini_raw(std::string_view section, std::string_view key,
                         const std::filesystem::path& file);

// The value itself, or "" when the key, section or file is missing.
std::string read_ini_value(std::string_view section, std::string_view key,
                           const std::filesystem::path& file);

// read_ini_raw from first_section; when the key is missing or empty there, from
// second_section (the German name of the same section, e.g. "abmessungen").
std::string read_ini_raw_with_fallback(std::string_view first_section,
                                       std::string_view second_section, std::string_view key,
                                       const std::filesystem::path& file);

// True when a raw read found nothing: the raw text, trimmed, is the lone NUL.
bool ini_raw_is_missing(std::string_view raw);

// The value of a raw read: cut at the NUL, blanks trimmed.
std::string ini_raw_value(std::string_view raw);

// Whether a value as it stands in the file is enclosed in a pair of like
// quotes (" or '), which the reader takes off, as the profile functions did.
bool ini_quotes_enclose(std::string_view value);

// The form in which a value must stand in the file to read back as it is:
// the reader drops the blanks around a value and one pair of quotes that
// encloses it, so a value with a blank at either end, or one enclosed in like
// quotes, is given one more pair of quotes.
std::string ini_kept_value(std::string_view value);

// Multi-line texts kept in one INI value store each line break as "¬".
// CR LF, a lone CR and a lone LF each become one "¬".
std::string encode_line_breaks(std::string_view text);
// Each "¬" back to CR LF.
std::string decode_line_breaks(std::string_view text);

enum class IniWriteStatus {
  stored,       // every key is in the file
  refused,      // a section, key or value could not be stored safely; those keys were
                // left out, the others stored
  not_written,  // the file could not be written; it is as it was
};

// An entry that was not stored: its section, its key, the language file's
// message that says why (file_reason::entry_not_utf8 and the three after it)
// and, for a control character, that character's code ("U+0001").
struct IniRefusal {
  std::string section;
  std::string key;
  int reason = 0;
  std::string character;
};

// Why IniWriter::set would refuse this entry, or nothing when it stores it.
std::optional<IniRefusal> ini_entry_refusal(std::string_view section, std::string_view key, std::string_view value);

struct IniWriteResult {
  IniWriteStatus status = IniWriteStatus::stored;
  std::vector<IniRefusal> refusals;  // the entries left out (refused)
  FileProblem problem;               // why the file could not be written (not_written)
  bool ok() const { return status == IniWriteStatus::stored; }
};

// "file: reason [section] key: character", a line per refused entry; without
// a language the reason is left out, never replaced by an internal name.
std::string ini_refusals_text(const LanguageTexts& texts, const std::filesystem::path& file,
                              const std::vector<IniRefusal>& refusals);

// Stores value under key in section of file, creating file, section and key as
// needed and keeping every other line byte for byte. Values are stored as
// given; numbers are formatted by the caller. A value holding a line break or
// another control character is refused, as it would break the file's lines.
// The caller turns a failure into its one warning (see ini_write_error_text).
[[nodiscard]] IniWriteResult write_ini_value(std::string_view section, std::string_view key,
                                             std::string_view value,
                                             const std::filesystem::path& file);

// One parse of a file for many reads (language files are read key by key in
// the thousands). Same results as the free functions for the file as it was
// when read.
class IniReader {
 public:
  explicit IniReader(const std::filesystem::path& file);

  std::string raw(std::string_view section, std::string_view key) const;
  std::string value(std::string_view section, std::string_view key) const;
  std::string raw_with_fallback(std::string_view first_section, std::string_view second_section,
                                std::string_view key) const;

 private:
  const std::string* find(std::string_view section, std::string_view key) const;

  // Folded section name -> folded key name -> trimmed value.
  std::unordered_map<std::string, std::unordered_map<std::string, std::string>> sections_;
};

// Many keys into one file with one read and one atomic rewrite, so a save of
// the whole settings list either lands whole or leaves the file untouched and
// yields one failure. The result is the same as writing the keys one by one
// in the order given.
class IniWriter {
 public:
  explicit IniWriter(std::filesystem::path file);

  void set(std::string_view section, std::string_view key, std::string_view value);

  // Writes what was set and starts afresh.
  [[nodiscard]] IniWriteResult commit();

 private:
  struct Entry {
    std::string section;
    std::string key;
    std::string value;
  };

  std::filesystem::path file_;
  std::vector<Entry> entries_;
  std::vector<IniRefusal> refusals_;
};

}  // namespace dravenhol
