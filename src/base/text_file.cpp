/*
 * Reads and writes whole files, and converts their text between UTF-8, the form used inside the
 * program, and Windows-1252. next_code_point is the strict UTF-8 decoder that validation, encoding
 * and decode_utf8 build on, and windows_1252_byte with its table for bytes 0x80..0x9F is the
 * lookup for encoding. read_text_file chains read_file_bytes and decode_text. write_file_atomic
 * goes through a temporary file, and every failure comes back as a FileProblem that
 * file_problem_text and file_reason_text put into words.
 */
#include "base/text_file.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "base/language.h"

#include "base/text_helpers.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;

// Windows-1252 bytes 0x80..0x9F. The undefined bytes map to the C1 control of
// the same number, as the system's own conversion does.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char32_t kReplacement = 0xFFFD;
// Lies above every code point, so no decoded character can be mistaken for it.
constexpr char32_t kInvalid = 0xFFFFFFFF;

// Continuation bytes have the form 10xxxxxx and every other byte starts a character, which is how
// the length, prefix and suffix helpers count characters.
bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes the code point at `pos` and advances `pos`; kInvalid (advancing by
// one byte) when the bytes there are not valid UTF-8.
char32_t next_code_point(std::string_view s, std::size_t& pos) {
  const auto c0 = static_cast<unsigned char>(s[pos]);
  if (c0 < 0x80) {
    ++pos;
    return c0;
  }
  std::size_t extra = 0;
  char32_t cp = 0;
  char32_t min = 0;
  // Lead bytes 0xC0 and 0xC1 could only start overlong forms, and 0xF5 and above would pass
  // U+10FFFF, so none of them opens a sequence.
  if (c0 >= 0xC2 && c0 <= 0xDF) {
    extra = 1;
    cp = c0 & 0x1F;
    min = 0x80;
  } else if (c0 >= 0xE0 && c0 <= 0xEF) {
    extra = 2;
    cp = c0 & 0x0F;
    min = 0x800;
  } else if (c0 >= 0xF0 && c0 <= 0xF4) {
    extra = 3;
    cp = c0 & 0x07;
    min = 0x10000;
  } else {
    ++pos;
    return kInvalid;
  }
  // The lead byte and all its continuation bytes must lie inside the text; a two-byte lead as the
  // last byte (pos + 1 == size) is invalid.
  if (pos + extra >= s.size()) {
    ++pos;
    return kInvalid;
  }
  for (std::size_t i = 1; i <= extra; ++i) {
    const auto c = static_cast<unsigned char>(s[pos + i]);
    if (!is_continuation(c)) {
      // Only the lead byte is skipped, so the next byte is tried as the start of a character of
      // its own.
      ++pos;
      return kInvalid;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  // min rejects overlong forms: E0 80 80 decodes to 0, below 0x800. The other tests reject values
  // above U+10FFFF and UTF-16 surrogates.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return kInvalid;
  }
  pos += extra + 1;
  return cp;
}

// U+00E9 gives 0xC0 | (0xE9 >> 6) = C3, then 0x80 | (0xE9 & 0x3F) = A9.
void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// The Windows-1252 byte of a code point, or -1 when the code page lacks it.
int windows_1252_byte(char32_t cp) {
  // Below 0x80 and from 0xA0 to 0xFF the code page matches Unicode, so the code point is its own
  // byte; only bytes 0x80..0x9F need the table, whose index i stands for byte 0x80 + i.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == cp) return static_cast<int>(0x80 + i);
  }
  return -1;
}

// A zero errno is reported with the text of EIO.
std::string system_text(int err) { return std::generic_category().message(err ? err : EIO); }

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

FileProblem make_problem(const fs::path& path, int reason, std::string detail) {
  return {path.string(), reason, {}, std::move(detail)};
}

std::string file_reason_text(const LanguageTexts& texts, const FileProblem& problem) {
  // Each part is joined to the one before only when that one has words, so a missing reason leaves
  // no leading blank or colon.
  std::string text = problem.reason != 0 ? texts.message(problem.reason) : std::string();
  if (!problem.subject.empty()) text += (text.empty() ? "" : " ") + problem.subject;
  if (!problem.detail.empty()) text += (text.empty() ? "" : ": ") + problem.detail;
  return text;
}

std::string file_problem_text(const LanguageTexts& texts, const FileProblem& problem) {
  const std::string reason = file_reason_text(texts, problem);
  if (problem.path.empty()) return reason;
  return reason.empty() ? problem.path : problem.path + ": " + reason;
}

FileBytes read_file_bytes(const fs::path& path) {
  FileBytes out;
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    out.problem = make_problem(path, file_reason::is_folder);
    return out;
  }
  // Cleared first so that an open failing without setting errno gives no system words rather than
  // stale ones.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    const int err = errno;
    out.problem = make_problem(path, file_reason::cannot_open, err ? system_text(err) : std::string());
    return out;
  }
  out.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    // A failed read returns no bytes, so ok = true only ever comes with the whole file.
    out.bytes.clear();
    out.problem = make_problem(path, file_reason::read_failed);
    return out;
  }
  out.ok = true;
  return out;
}

bool is_valid_utf8(std::string_view bytes) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    if (next_code_point(bytes, pos) == kInvalid) return false;
  }
  return true;
}

std::string decode_windows_1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    // Bytes 0x80..0x9F go through the table; every other byte value is its own code point.
    append_utf8(out, c >= 0x80 && c < 0xA0 ? kHighControls[c - 0x80] : char32_t{c});
  }
  return out;
}

std::string decode_text(std::string_view bytes) {
  if (is_valid_utf8(bytes)) {
    // The mark is looked for only in valid UTF-8; in Windows-1252 text the same three bytes are
    // ordinary characters and stay.
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    return std::string(bytes);
  }
  return decode_windows_1252(bytes);
}

std::string encode_windows_1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t cp = next_code_point(utf8, pos);
    // U+00E9 gives byte 0xE9. Invalid input is consumed one byte at a time, so each such byte
    // gives its own "?".
    const int byte = cp == kInvalid ? -1 : windows_1252_byte(cp);
    out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
  }
  return out;
}

bool fits_windows_1252(std::string_view utf8) {
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t cp = next_code_point(utf8, pos);
    if (cp == kInvalid || windows_1252_byte(cp) < 0) return false;
  }
  return true;
}

bool reads_as_utf8(std::string_view single_byte) {
  // ASCII bytes read the same in both encodings, so only text with a byte above 0x7F can be
  // misread.
  return has_non_ascii(single_byte) && is_valid_utf8(single_byte);
}

std::string encode_for_storage(std::string_view utf8) {
  if (!fits_windows_1252(utf8)) return std::string(utf8);
  std::string single_byte = encode_windows_1252(utf8);
  // decode_text keeps valid UTF-8 as it is, so the UTF-8 form is chosen whenever the single-byte
  // form would be misread.
  return reads_as_utf8(single_byte) ? std::string(utf8) : single_byte;
}

bool is_control_character(char32_t c) {
  if (c == U'\t') return false;
  if (c < 0x20 || c == 0x7F) return true;
  if (c < 0x80 || c > 0x9F) return false;
  return windows_1252_byte(c) < 0;  // the code page's undefined bytes decode to C1 controls
}

FileBytes read_text_file(const fs::path& path) {
  FileBytes file = read_file_bytes(path);
  // Only a successful read is decoded; a failure keeps its problem and empty bytes.
  if (file.ok) file.bytes = decode_text(file.bytes);
  return file;
}

std::u32string decode_utf8(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t cp = next_code_point(utf8, pos);
    out.push_back(cp == kInvalid ? kReplacement : cp);
  }
  return out;
}

std::string encode_utf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t cp : text) {
    // Values that have no UTF-8 form are replaced before append_utf8 sees them.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    append_utf8(out, cp);
  }
  return out;
}

std::size_t utf8_length(std::string_view utf8) {
  std::size_t n = 0;
  for (char c : utf8) {
    if (!is_continuation(static_cast<unsigned char>(c))) ++n;
  }
  return n;
}

std::string_view utf8_prefix(std::string_view utf8, std::size_t count) {
  std::size_t pos = 0;
  std::size_t seen = 0;
  while (pos < utf8.size()) {
    // The loop stops at the lead byte of character count + 1, so the last kept character keeps its
    // continuation bytes: "éa" with count 1 gives both bytes of "é".
    if (!is_continuation(static_cast<unsigned char>(utf8[pos]))) {
      if (seen == count) break;
      ++seen;
    }
    ++pos;
  }
  return utf8.substr(0, pos);
}

std::string_view utf8_suffix(std::string_view utf8, std::size_t count) {
  // With count 0 the loop below would never match and would return the whole text.
  if (count == 0) return utf8.substr(utf8.size());
  std::size_t pos = utf8.size();
  std::size_t seen = 0;
  while (pos > 0) {
    --pos;
    // When count exceeds the characters, pos reaches 0 and the whole text is returned. "aé" with
    // count 1 stops at C3 and gives "é".
    if (!is_continuation(static_cast<unsigned char>(utf8[pos])) && ++seen == count) break;
  }
  return utf8.substr(pos);
}

fs::path atomic_write_temp_path(const fs::path& path) {
  fs::path temp = path;
  // Appended to the full name, so "load.dat" becomes "load.dat.tmp" in the same folder, and the
  // rename stays within one file system.
  temp += ".tmp";
  return temp;
}

FileResult write_file_atomic(const fs::path& path, std::string_view bytes, const BeforeReplace& before_replace) {
  FileResult result;
  std::error_code ec;

  // Replace the file a link points to, not the link.
  fs::path target = path;
  if (fs::is_symlink(path, ec)) {
    // If resolving fails, the write goes to the path as given.
    const fs::path resolved = fs::weakly_canonical(path, ec);
    if (!ec) target = resolved;
  }

  // A missing file has a status that does not exist, so the folder and permission checks apply
  // only to an existing file.
  const fs::file_status status = fs::status(target, ec);
  const bool existed = fs::exists(status);
  if (existed) {
    if (fs::is_directory(status)) {
      result.problem = make_problem(path, file_reason::is_folder);
      return result;
    }
    if ((status.permissions() & fs::perms::owner_write) == fs::perms::none) {
      result.problem = make_problem(path, file_reason::write_protected);
      return result;
    }
  }

  const fs::path temp = atomic_write_temp_path(target);
  // A temporary file left by an interrupted write is ours to replace.
  if (fs::is_regular_file(fs::symlink_status(temp, ec))) fs::remove(temp, ec);

  errno = 0;
  // "x" makes the open fail when the name exists, so nothing already at that name is written
  // through.
  std::FILE* file = std::fopen(temp.c_str(), "wbx");
  if (file == nullptr) {
    const int err = errno;
    result.problem = make_problem(temp, file_reason::temporary_not_made, system_text(err));
    return result;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Flushed to the disk before the rename, so that a power cut cannot leave
  // the renamed file empty.
  const bool flushed = std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
  // errno is read before fclose can change it.
  const int err = errno;
  const bool closed = std::fclose(file) == 0;
  if (!written || !flushed || !closed) {
    fs::remove(temp, ec);
    result.problem = make_problem(path, file_reason::write_failed, system_text(err));
    return result;
  }

  // Set before the rename; a failure here is ignored and leaves the mode fopen gave.
  if (existed) fs::permissions(temp, status.permissions(), ec);  // keep the file's mode

  if (before_replace) {
    FileProblem stop = before_replace(target, temp);
    // Only a non-zero reason stops the write.
    if (stop.reason != 0) {
      fs::remove(temp, ec);
      result.problem = std::move(stop);
      return result;
    }
  }

  fs::rename(temp, target, ec);
  if (ec) {
    // Copied first because the remove below reuses ec.
    const std::string reason = ec.message();
    fs::remove(temp, ec);
    result.problem = make_problem(path, file_reason::not_replaced, reason);
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace dravenhol
