// Names as data files hold them, for read-save-read checks: the bytes in the
// file, whether the file is Windows-1252 or UTF-8, and the text the program
// must show and keep. A Windows-1252 test file needs a byte of its own that is
// not UTF-8 (a lone 0xE9) outside the name; the checks drop that byte before
// saving, so that the saved name alone decides the file's coding.
#pragma once

#include <string>
#include <vector>

namespace dravenhol::test {

struct StoredName {
  const char* what;
  std::string bytes;
  bool windows_1252;
  std::string text;  // UTF-8
};

inline std::vector<StoredName> stored_names() {
  return {
      {"accented, Windows-1252", "Caf\xE9 Cr\xE8me", true, "Caf\xC3\xA9 Cr\xC3\xA8me"},
      {"accented, UTF-8", "Caf\xC3\xA9", false, "Caf\xC3\xA9"},
      // The UTF-8 bytes of "é" in a Windows-1252 file: "Ã©".
      {"mojibake", "\xC3\xA9t\xC3\xA9", true, "\xC3\x83\xC2\xA9t\xC3\x83\xC2\xA9"},
      // The bytes Windows-1252 leaves undefined.
      {"undefined bytes", "A\x81" "B\x8D" "C\x8F\x90\x9D", true, "A\xC2\x81" "B\xC2\x8D" "C\xC2\x8F\xC2\x90\xC2\x9D"},
      {"Cyrillic", "\xD0\x9F\xD0\xB0\xD1\x82\xD1\x80\xD0\xBE\xD0\xBD", false,
       "\xD0\x9F\xD0\xB0\xD1\x82\xD1\x80\xD0\xBE\xD0\xBD"},
  };
}

}  // namespace dravenhol::test
