// Whole files as bytes and as text. Inside the program every text is UTF-8;
// data files written by older programs are in Windows-1252, so reading decodes
// whatever a file holds and writing stores Windows-1252 where it can.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace dravenhol {

// Outcome of a read or write; `error` names the path and the reason.
struct FileResult {
  bool ok = false;
  std::string error;
  explicit operator bool() const { return ok; }
};

struct FileBytes {
  bool ok = false;
  std::string bytes;
  std::string error;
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

// How the program stores a text it writes: Windows-1252 when that code page
// holds every character, else UTF-8, so that no character is lost.
// decode_text reads both back.
std::string encode_for_storage(std::string_view utf8);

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
// backup of the old file, say); a non-empty result is the error that stops the
// write, and the old file stays as it was.
using BeforeReplace =
    std::function<std::string(const std::filesystem::path& target, const std::filesystem::path& temporary)>;

// Replaces the file in one step: the bytes go to a temporary file in the same
// folder, which is flushed, closed and renamed over the file, so a failure at
// any point leaves the old file as it was. A file without write permission is
// refused (renaming would otherwise replace it regardless), as is a folder.
// A symbolic link is kept and the file it points to replaced. A missing folder
// is not created.
FileResult write_file_atomic(const std::filesystem::path& path, std::string_view bytes,
                             const BeforeReplace& before_replace = {});

}  // namespace dravenhol
