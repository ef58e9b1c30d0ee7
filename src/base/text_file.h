// Whole files as bytes and as text. Inside the program every text is UTF-8;
// data files written by older programs are in Windows-1252, so reading decodes
// whatever a file holds and writing stores Windows-1252 where it can.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace dravenhol {

class LanguageTexts;

// The messages of the language file that say why a file was not read or
// written (the data layer keeps the number; the report looks the text up).
namespace file_reason {
inline constexpr int not_found = 900;               // File not found
inline constexpr int permission_denied = 901;       // Permission denied
inline constexpr int access_error = 902;            // Path/File access error
inline constexpr int path_not_found = 903;          // Path not found
inline constexpr int device_error = 904;            // Device I/O error
inline constexpr int is_folder = 905;
inline constexpr int too_large = 906;
inline constexpr int not_text = 907;
inline constexpr int write_protected = 908;
inline constexpr int folder_missing = 909;          // the folder follows
inline constexpr int folder_write_protected = 910;  // the folder follows
inline constexpr int cannot_open = 911;
inline constexpr int read_failed = 912;
inline constexpr int temporary_not_made = 913;
inline constexpr int write_failed = 914;
inline constexpr int not_replaced = 915;
inline constexpr int backup_not_kept = 916;
inline constexpr int read_incomplete = 917;
inline constexpr int counter_line_unfit = 918;
inline constexpr int comment_line_unfit = 919;      // the line number follows
inline constexpr int record_unfit = 920;            // the record number and name follow
inline constexpr int no_design_data = 926;
// INI entries refused before a save (section and key named before the reason)
inline constexpr int entry_not_utf8 = 927;
inline constexpr int section_name_unfit = 928;
inline constexpr int key_name_unfit = 929;
inline constexpr int value_unfit = 930;
}  // namespace file_reason

// Why a file was not read or written: the path, the language file's message
// `reason` (0: none), what the reason names (a folder, a line; may be empty)
// and the system's own description (may be empty).
struct FileProblem {
  std::string path;
  int reason = 0;
  std::string subject;
  std::string detail;
};

// A problem with the path, the reason and the system's description.
FileProblem make_problem(const std::filesystem::path& path, int reason, std::string detail = {});

// "path: reason subject: detail", each part only where it is there. A reason
// missing from the language file leaves the path and the system's words.
std::string file_problem_text(const LanguageTexts& texts, const FileProblem& problem);
// The same without the path, for a report that names the path already.
std::string file_reason_text(const LanguageTexts& texts, const FileProblem& problem);

// Outcome of a read or write; `problem` says why it failed.
struct FileResult {
  bool ok = false;
  FileProblem problem;
  explicit operator bool() const { return ok; }
};

struct FileBytes {
  bool ok = false;
  std::string bytes;
  FileProblem problem;
};

// The whole file. A missing file, a folder or an unreadable file gives ok = false.
FileBytes read_file_bytes(const std::filesystem::path& path);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::string_view bytes);

// Every byte to its Windows-1252 character. The five bytes that code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become U+0081 and so on, so that
// any file survives decoding and encoding unchanged.
std::string decode_windows_1252(std::string_view bytes);

// File bytes as UTF-8 text: valid UTF-8 is kept (a leading byte-order mark
// dropped), anything else is read as Windows-1252.
std::string decode_text(std::string_view bytes);

// UTF-8 text to Windows-1252; a character that code page lacks (and a byte that
// is not valid UTF-8) becomes "?".
std::string encode_windows_1252(std::string_view utf8);

// Whether encode_windows_1252 would keep every character of the text.
bool fits_windows_1252(std::string_view utf8);

// Whether single-byte (Windows-1252) bytes would be taken for UTF-8 by
// decode_text: they hold a byte above 0x7F and are valid UTF-8, as "Ã©"
// stored as C3 A9 is, which would read back as "é".
bool reads_as_utf8(std::string_view single_byte);

// How the program stores a text it writes: Windows-1252 when that code page
// holds every character and its bytes would not read back as UTF-8, else
// UTF-8, so that no character is lost or changed. decode_text reads both back.
std::string encode_for_storage(std::string_view utf8);

// A character that a stored one-line text cannot keep: the C0 controls but the
// tab, DEL, and the C1 controls but the five that the undefined Windows-1252
// bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to, which are a file's own bytes
// and are stored as they came.
bool is_control_character(char32_t c);

// Decoded contents of a text file; ok = false when it cannot be read.
FileBytes read_text_file(const std::filesystem::path& path);

// Code points of UTF-8 text (a byte that is not valid UTF-8 becomes U+FFFD),
// and back.
std::u32string decode_utf8(std::string_view utf8);
std::string encode_utf8(std::u32string_view text);

// Number of characters (code points) of valid UTF-8 text.
std::size_t utf8_length(std::string_view utf8);

// The first `count` characters of UTF-8 text; never cuts inside a character.
std::string_view utf8_prefix(std::string_view utf8, std::size_t count);

// The last `count` characters of UTF-8 text.
std::string_view utf8_suffix(std::string_view utf8, std::size_t count);

// Name of the temporary file write_file_atomic uses beside `path`.
std::filesystem::path atomic_write_temp_path(const std::filesystem::path& path);

// Runs between writing the temporary file and renaming it over the file (a
// backup of the old file, say); a problem with a reason stops the write, and
// the old file stays as it was.
using BeforeReplace =
    std::function<FileProblem(const std::filesystem::path& target, const std::filesystem::path& temporary)>;

// Replaces the file in one step: the bytes go to a temporary file in the same
// folder, which is flushed, closed and renamed over the file, so a failure at
// any point leaves the old file as it was. A file without write permission is
// refused (renaming would otherwise replace it regardless), as is a folder.
// A symbolic link is kept and the file it points to replaced. A missing folder
// is not created.
FileResult write_file_atomic(const std::filesystem::path& path, std::string_view bytes,
                             const BeforeReplace& before_replace = {});

}  // namespace dravenhol
