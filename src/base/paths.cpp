/*
 * Path texts that take "\" and "/" alike as separators, folder listings and the program's plain
 * text tables. The anonymous helpers find a path's root, its last separator and the separator it
 * uses; the splitters and shorten_path build on them. Texts bound for the file system pass through
 * to_platform_path first. folder_file_names filters a listing with matches_file_pattern and sorts
 * it, and list_matching_files turns those names into full paths. text_file_contents lays out a
 * table, which save_text_file writes atomically; no state is kept between calls.
 */
#include "base/paths.h"
#include "base/text_helpers.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace dravenhol {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSeparators = "\\/";
constexpr std::string_view kCrLf = "\r\n";
constexpr std::size_t kTextFileWidth = 75;

std::size_t last_separator(std::string_view path) { return path.find_last_of(kSeparators); }

// Only an ASCII letter before the colon counts, so "1:x" or ":x" has no drive.
bool starts_with_drive(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

// The part of the path that shorten_path always keeps: "C:\" of a drive path,
// "/" of an absolute path, nothing of a relative one.
std::string_view path_root(std::string_view path) {
  if (starts_with_drive(path)) {
    // "C:\data" keeps "C:\" (3 characters); "C:data" or "C:" keeps only "C:".
    return path.substr(0, path.size() > 2 && is_path_separator(path[2]) ? 3 : 2);
  }
  if (!path.empty() && is_path_separator(path[0])) return path.substr(0, 1);
  return {};
}

// The separator a shortened path inserts: the one the path itself uses.
char separator_of(std::string_view path) {
  const std::size_t last = last_separator(path);
  // A path without any separator falls back to "/".
  return last == std::string_view::npos ? '/' : path[last];
}

}  // namespace

bool is_path_separator(char c) { return c == '\\' || c == '/'; }

std::string to_platform_path(std::string_view stored) {
  std::string out(stored);
#ifndef _WIN32
  // Elsewhere a "\" would be read as part of a file name.
  std::replace(out.begin(), out.end(), '\\', '/');
#endif
  return out;
}

std::string get_drive_part(std::string_view path) {
  return starts_with_drive(path) ? std::string(path.substr(0, 2)) : std::string();
}

std::string get_folder_part(std::string_view path) {
  const std::size_t last = last_separator(path);
  return last == std::string_view::npos ? std::string() : std::string(path.substr(0, last));
}

std::string get_file_name_part(std::string_view path) {
  const std::size_t last = last_separator(path);
  return last == std::string_view::npos ? std::string() : std::string(path.substr(last + 1));
}

std::string stem_file_name(std::string_view stem) {
  std::string name = get_file_name_part(stem);
  if (!name.empty() && name.back() == '.') name.pop_back();
  return name;
}

std::string get_last_path_component(std::string_view path) {
  // Only one final separator is dropped: "dir//" gives "".
  if (!path.empty() && is_path_separator(path.back())) path.remove_suffix(1);
  const std::size_t last = last_separator(path);
  return std::string(last == std::string_view::npos ? path : path.substr(last + 1));
}

std::string get_delimited_field(std::string_view text, int n, std::string_view delimiter) {
  // The cut at NUL comes before trimming, so a fixed-size buffer padded with zeros yields only its
  // text.
  text = text.substr(0, text.find('\0'));
  text = ltrim_view(text);
  if (n < 1 || text.empty() || delimiter.empty()) return {};
  std::size_t start = 0;
  for (int field = 1; field < n; ++field) {
    const std::size_t next = text.find(delimiter, start);
    if (next == std::string_view::npos) return {};
    // Stepping by delimiter.size() rather than 1 skips a multi-byte UTF-8 delimiter such as "¦"
    // whole.
    start = next + delimiter.size();
  }
  const std::size_t stop = text.find(delimiter, start);
  // The last field runs to the end of the text.
  return std::string(text.substr(start, stop == std::string_view::npos ? text.npos : stop - start));
}

std::optional<std::string> get_filter_pattern(std::string_view description) {
  const std::size_t open = description.find('(');
  if (open == std::string_view::npos) return std::nullopt;
  // The search starts after "(", so "A ) (*.x)" still gives "*.x".
  const std::size_t close = description.find(')', open + 1);
  if (close == std::string_view::npos) return std::nullopt;
  return std::string(description.substr(open + 1, close - open - 1));
}

std::string shorten_path(std::string_view path, int length, int mode) {
  // A length of 0 or less shortens every non-empty path.
  const std::size_t limit = length > 0 ? static_cast<std::size_t>(length) : 0;
  // The fit is counted in UTF-8 characters, and the leading blank is not counted.
  if (utf8_length(path) <= limit) return " " + std::string(path);

  const std::string_view head = path_root(path);
  const std::string_view rest = path.substr(head.size());
  const std::size_t first_folder_end = rest.find_first_of(kSeparators);
  // For "C:\data\proj\x.dat" lead is "C:\data\"; a path with no folder after its root keeps the
  // root alone.
  const std::string_view lead =
      path.substr(0, head.size() + (first_folder_end == std::string_view::npos
                                        ? 0
                                        : first_folder_end + 1));

  // Cutting the tail at its first separator keeps only whole folder names. For
  // "C:\data\proj\sub\x.dat" at 12 the tail is "oj\sub\x.dat" and part is "\sub\x.dat"; "C:\data\"
  // + 3 + 10 = 21 > 12, so the result is " C:\...\sub\x.dat", which may be longer than the limit.
  const std::string_view tail = utf8_suffix(path, limit);
  const std::size_t tail_separator = tail.find_first_of(kSeparators);
  if (tail_separator != std::string_view::npos) {
    const std::string_view part = tail.substr(tail_separator);
    const std::string_view keep =
        utf8_length(lead) + 3 + utf8_length(part) > limit ? head : lead;
    return " " + std::string(keep) + "..." + std::string(part);
  }

  // Even the file name is longer than the room there is.
  const std::size_t name_start = last_separator(path);
  const std::string_view name =
      name_start == std::string_view::npos ? path : path.substr(name_start + 1);
  const char separator = separator_of(path);
  std::string out = " " + std::string(head) + "..." + separator;
  if (mode == 0) {
    // For length 40 the name keeps its first floor(12.4) = 12 and last floor(25.6) = 25 characters
    // around "...".
    const auto start_chars = static_cast<std::size_t>(std::floor(length * 0.31));
    const auto end_chars = static_cast<std::size_t>(std::floor(length * 0.64));
    out += utf8_prefix(name, start_chars);
    out += "...";
    out += utf8_suffix(name, end_chars);
    return out;
  }

  // The last mode - 1 folders: fields c + 2 - mode to c of the path split at
  // the separators (c separators); fields before the first are empty.
  std::vector<std::string_view> fields;
  std::size_t pos = 0;
  // Each field is the text before a separator; the name after the last one is not a field.
  // "C:\a\b\c\n" gives "C:", "a", "b", "c", so c = 4.
  for (;;) {
    const std::size_t next = path.find_first_of(kSeparators, pos);
    if (next == std::string_view::npos) break;
    fields.push_back(path.substr(pos, next - pos));
    pos = next + 1;
  }
  const long long c = static_cast<long long>(fields.size());
  // With c = 4, mode 3 appends fields 3 and 4, giving " C:\...\b\c\n". Mode 1 appends nothing
  // here. A mode larger than c + 1 reaches fields below 1, which add only a separator.
  for (long long field = c + 2 - mode; field <= c; ++field) {
    if (field >= 1) out += fields[static_cast<std::size_t>(field - 1)];
    out += separator;
  }
  out += name;
  return out;
}

bool matches_file_pattern(std::string_view name, std::string_view pattern) {
  // The shortcut also matches names without a ".", which the loop below would refuse.
  if (pattern == "*.*") return true;
  // Decoding to code points lets "?" stand for one character of a UTF-8 name, not one byte.
  const std::u32string n = decode_utf8(lower_case_text(name));
  const std::u32string p = decode_utf8(lower_case_text(pattern));
  // Greedy match with one point to return to after the last "*".
  std::size_t i = 0, j = 0, star = std::u32string::npos, resume = 0;
  while (i < n.size()) {
    if (j < p.size() && (p[j] == U'?' || p[j] == n[i])) {
      ++i;
      ++j;
    } else if (j < p.size() && p[j] == U'*') {
      star = j++;
      resume = i;
    } else if (star != std::u32string::npos) {
      // On a mismatch after a "*", that star takes one more character of the name, and matching
      // resumes just after the star.
      j = star + 1;
      i = ++resume;
    } else {
      return false;
    }
  }
  while (j < p.size() && p[j] == U'*') ++j;
  return j == p.size();
}

std::optional<std::vector<std::string>> folder_file_names(std::string_view folder, std::string_view pattern) {
  std::string where = to_platform_path(folder);
  if (where.empty()) where = ".";
  std::vector<std::string> names;
  std::error_code ec;
  // A missing folder, or one whose type cannot be read, gives an empty list, not nullopt.
  if (!fs::is_directory(where, ec)) return names;
  for (fs::directory_iterator it(where, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code type_ec;
    // An entry whose type cannot be read is skipped.
    if (!it->is_regular_file(type_ec)) continue;
    std::string name = it->path().filename().string();
    if (name.starts_with('.') || !matches_file_pattern(name, pattern)) continue;
    names.push_back(std::move(name));
  }
  // An error partway through the listing discards the names found so far.
  if (ec) return std::nullopt;

  // Name order without regard to case, as the system's listing shows them.
  std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
    const std::string fa = lower_ascii(a), fb = lower_ascii(b);
    // Names equal after lower_ascii are ordered by their bytes, so the order does not depend on
    // the listing's order.
    return fa != fb ? fa < fb : a < b;
  });
  return names;
}

bool list_matching_files(std::string& folder, std::string_view pattern,
                         std::vector<std::string>& files) {
  folder = to_platform_path(folder);
  if (folder.empty()) folder = ".";
  // This changes the caller's folder text, so that folder + name is a path.
  if (!is_path_separator(folder.back())) folder += fs::path::preferred_separator;

  const std::optional<std::vector<std::string>> names = folder_file_names(folder, pattern);
  // No match and a failed listing both return false and leave files untouched.
  if (!names || names->empty()) return false;
  // files[0] is empty, and matches start at index 1.
  files.assign(1, std::string());
  for (const std::string& name : *names) files.push_back(folder + name);
  return true;
}

std::string join_comment_lines(const std::vector<std::string>& lines) {
  std::string out;
  // Starting at 1 skips element 0, which is not a comment line.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    for (char c : lines[i]) {
      if (c != ';') out += c;
    }
  }
  return out;
}

std::string read_comment_lines(const fs::path& path) {
  const FileBytes file = read_text_file(path);
  if (!file.ok) return {};
  std::string out;
  for_each_line(file.bytes, [&](std::string_view line, std::string_view) {
    // The callback's second argument is unused, so kept lines run together with nothing between
    // them.
    if (line.find(';') != std::string_view::npos) out += line;
  });
  return out;
}

std::string text_file_contents(std::string_view description, std::string_view text) {
  const std::string rule(kTextFileWidth, '+');
  std::string out = rule;
  out += kCrLf;
  // Using ">=" means a description exactly 75 characters long is written as a full line followed
  // by an empty one.
  while (utf8_length(description) >= kTextFileWidth) {
    const std::string_view line = utf8_prefix(description, kTextFileWidth);
    out += line;
    out += kCrLf;
    // utf8_prefix counts characters, but the line is removed by its size in bytes.
    description.remove_prefix(line.size());
  }
  out += description;
  out += kCrLf;
  out += rule;
  out += kCrLf;
  out += kCrLf;
  out += text;
  out += kCrLf;
  return out;
}

FileResult save_text_file(const fs::path& path, std::string_view description,
                          std::string_view text) {
  // UTF-8, as the language files are: a table is read in an editor, where
  // single-byte "cm³" is a bad byte, and nothing of ours reads it as a record.
  return write_file_atomic(path, text_file_contents(description, text));
}

std::string get_directory_of_path(std::string_view path, std::string_view current_folder) {
  std::string p = to_platform_path(path);
  for (char& c : p) {
    // This also runs on Windows, where to_platform_path leaves "\" as it is.
    if (c == '\\') c = '/';
  }
  const std::size_t last = p.rfind('/');
  if (last == std::string::npos) return std::string(current_folder);
  std::string folder = p.substr(0, last);
  // "dir/" names dir itself; drop further separators of "dir//".
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (folder.empty()) return "/";
  return folder;
}

std::string get_directory_of_path(std::string_view path) {
  std::error_code ec;
  const fs::path current = fs::current_path(ec);
  // If the current folder cannot be read, a bare name gives "".
  return get_directory_of_path(path, ec ? std::string() : current.string());
}

}  // namespace dravenhol
