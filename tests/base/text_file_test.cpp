/*
 * Tests the text codec and file helpers. These cover decoding Windows-1252 or UTF-8 bytes into
 * UTF-8, encoding back for storage, strict UTF-8 validation, counting and cutting whole
 * characters, and writing a file by replacing it through a temporary file beside the target.
 * Conversions run as plain tests. File tests use TempFolderTest and inspect raw bytes through get,
 * so they don't depend on the readers under test. atomic_write_temp_path names the temporary's
 * location, which the tests use both to plant obstacles and to check that nothing is left behind.
 */
#include "base/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "temp_folder.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;

// Decoding all 256 byte values and encoding the result must return the same bytes. So each byte,
// including those the code page leaves undefined, gets a UTF-8 form that maps back to it.
TEST(TextFile, EveryWindows1252ByteSurvivesDecodeAndEncode) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::string decoded = decode_windows_1252(all);
  EXPECT_TRUE(is_valid_utf8(decoded));
  EXPECT_TRUE(fits_windows_1252(decoded));
  EXPECT_EQ(encode_windows_1252(decoded), all);
}

TEST(TextFile, DecodesWindows1252Characters) {
  struct Case {
    const char* bytes;
    const char* utf8;
  };
  const Case cases[] = {
      {"\xA6", "\xC2\xA6"},          // ¦ separates sub-values of records
      {"\xAC", "\xC2\xAC"},          // ¬ stands for a line break in comments
      {"\x80", "\xE2\x82\xAC"},      // €
      {"\x96", "\xE2\x80\x93"},      // en dash
      {"\x9F", "\xC5\xB8"},          // Ÿ
      {"\xB2", "\xC2\xB2"},          // ²
      {"\xE4", "\xC3\xA4"},          // ä
      {"\x81", "\xC2\x81"},          // undefined byte kept as its C1 control
  };
  for (const Case& c : cases) {
    // The unary plus turns the byte into an int, so it prints as a number rather than as a
    // possibly unprintable character.
    EXPECT_EQ(decode_text(c.bytes), c.utf8) << "byte " << +static_cast<unsigned char>(c.bytes[0]);
  }
}

// Input that is valid UTF-8 is kept, with a leading byte-order mark removed. Otherwise every byte
// is read as Windows-1252, a choice made for the whole text rather than per character.
TEST(TextFile, KeepsValidUtf8AndReadsTheRestAsWindows1252) {
  EXPECT_EQ(decode_text("Gr\xC3\xBC\xC3\x9F\x65"), "Gr\xC3\xBC\xC3\x9F\x65");
  EXPECT_EQ(decode_text("\xEF\xBB\xBF[startup]"), "[startup]");
  // One stray Windows-1252 byte makes the whole file Windows-1252, so an
  // earlier byte pair that looked like UTF-8 is read as two characters too.
  EXPECT_EQ(decode_text("\xC3\xA4 \xE4"), "\xC3\x83\xC2\xA4 \xC3\xA4");
}

// A text passes only without overlong forms, surrogates, code points above U+10FFFF, truncated
// sequences or stray continuation bytes.
TEST(TextFile, ValidatesUtf8Strictly) {
  struct Case {
    std::string bytes;
    bool valid;
  };
  const Case cases[] = {
      {"plain", true},
      {"\xF0\x9F\x98\x80", true},          // four bytes
      {"\xEF\xBF\xBF", true},
      {"\xC0\x80", false},                 // overlong NUL
      {"\xE0\x80\x80", false},             // overlong
      {"\xED\xA0\x80", false},             // surrogate
      {"\xF4\x90\x80\x80", false},         // above U+10FFFF
      {"\xE2\x82", false},                 // cut short at the end
      {"\xE2\x82x", false},                // cut short in the middle
      {"\x80", false},                     // lone continuation byte
  };
  for (const Case& c : cases) EXPECT_EQ(is_valid_utf8(c.bytes), c.valid) << c.bytes;
}

// encode_windows_1252 turns any character outside the code page, and any broken byte, into "?".
// encode_for_storage uses the code page only when the text fits and the resulting bytes would not
// read back as UTF-8. Otherwise it keeps UTF-8, so decode_text recovers the text either way.
// reads_as_utf8 is false for pure ASCII.
TEST(TextFile, StoresWindows1252WhereItCanAndUtf8ElseRatherThanLoseText) {
  EXPECT_EQ(encode_windows_1252("\xC2\xA6\xC2\xAC\xE2\x82\xAC"), "\xA6\xAC\x80");
  EXPECT_EQ(encode_windows_1252("a\xD0\x96" "b"), "a?b");  // Ж is not in the code page
  EXPECT_EQ(encode_windows_1252("a\xFF" "b"), "a?b");       // nor is a broken byte
  EXPECT_FALSE(fits_windows_1252("\xD0\x96"));

  EXPECT_EQ(encode_for_storage("Gr\xC3\xBC\xC3\x9F\x65"), "Gr\xFC\xDF\x65");
  EXPECT_EQ(encode_for_storage("\xD0\x96\xC3\xA4"), "\xD0\x96\xC3\xA4");
  EXPECT_EQ(decode_text(encode_for_storage("\xD0\x96\xC3\xA4")), "\xD0\x96\xC3\xA4");

  // "Ã©" in the code page would be C3 A9, which reads as "é": stored as UTF-8.
  const struct {
    std::string text;
    std::string stored;
  } cases[] = {
      {"\xC3\x83\xC2\xA9", "\xC3\x83\xC2\xA9"},
      {"\xC3\x83\xC2\xA9 caf\xC3\xA9", "\xC3\xA9 caf\xE9"},  // the lone E9 keeps it single-byte
      {"caf\xC3\xA9", "caf\xE9"},
      {"plain", "plain"},
  };
  // Every row must also survive the round trip through decode_text, the property the storage
  // choice exists to keep.
  for (const auto& c : cases) {
    EXPECT_EQ(encode_for_storage(c.text), c.stored) << c.text;
    EXPECT_EQ(decode_text(encode_for_storage(c.text)), c.text);
  }
  EXPECT_TRUE(reads_as_utf8("\xC3\xA9"));
  EXPECT_FALSE(reads_as_utf8("\xC3\xA9\xE9"));
  EXPECT_FALSE(reads_as_utf8("ascii"));
}

// C0 controls, 0x7F and the C1 range count as controls, except the tab. Also excepted are 0x81,
// 0x8D, 0x8F, 0x90 and 0x9D, the bytes Windows-1252 leaves undefined, which decode to those code
// points.
TEST(TextFile, ControlCharactersAreTheC0AndC1ControlsButTheTabAndTheCodePagesOwnBytes) {
  for (char32_t c : {U'\x01', U'\n', U'\r', U'\x1F', U'\x7F', U'\x80', U'\x85', U'\x9F'}) {
    EXPECT_TRUE(is_control_character(c)) << static_cast<unsigned>(c);
  }
  for (char32_t c : {U'\t', U' ', U'~', U'\xA0', U'\x81', U'\x8D', U'\x8F', U'\x90', U'\x9D', U'\x416'}) {
    EXPECT_FALSE(is_control_character(c)) << static_cast<unsigned>(c);
  }
}

// Prefix and suffix counts are in characters. A count beyond the length gives the whole text, and
// decode_utf8 turns an invalid byte into U+FFFD.
TEST(TextFile, CountsAndCutsWholeCharacters) {
  const std::string text = "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80z";  // a ä € 😀 z
  EXPECT_EQ(utf8_length(text), 5u);
  EXPECT_EQ(utf8_prefix(text, 0), "");
  EXPECT_EQ(utf8_prefix(text, 2), "a\xC3\xA4");
  EXPECT_EQ(utf8_prefix(text, 9), text);
  EXPECT_EQ(utf8_suffix(text, 0), "");
  EXPECT_EQ(utf8_suffix(text, 2), "\xF0\x9F\x98\x80z");
  EXPECT_EQ(utf8_suffix(text, 9), text);
  EXPECT_EQ(encode_utf8(decode_utf8(text)), text);
  EXPECT_EQ(decode_utf8("a\xFF"), std::u32string(U"a\uFFFD"));
}

using TextFileAtomicWrite = testing_support::TempFolderTest;

// Counting directory entries proves the temporary was renamed away and only the target remains.
TEST_F(TextFileAtomicWrite, ReplacesTheFileAndLeavesNoTemporaryBehind) {
  const fs::path file = at("dravnfw.set");
  put(file, "old contents that are longer than the new");
  const FileResult result = write_file_atomic(file, "new");
  ASSERT_TRUE(result.ok) << result.problem.path;
  EXPECT_EQ(get(file), "new");
  EXPECT_FALSE(fs::exists(atomic_write_temp_path(file)));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

// A non-empty directory at the temporary's path cannot be removed. The write therefore stops
// before touching the target and reports a path inside the test folder.
TEST_F(TextFileAtomicWrite, KeepsTheOldFileWhenTheTemporaryCannotBeCreated) {
  const fs::path file = at("load.dat");
  put(file, "[startup]\r\ncommen=kept\r\n");
  // A folder with contents where the temporary file must go cannot be cleared away.
  fs::create_directories(atomic_write_temp_path(file) / "inside");

  const FileResult result = write_file_atomic(file, "replaced");
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.problem.path.find(folder_.string()), std::string::npos) << result.problem.path;
  EXPECT_EQ(get(file), "[startup]\r\ncommen=kept\r\n");
}

// The target's write permission is checked before writing. Renaming a temporary over the file
// would otherwise succeed in a writable folder.
TEST_F(TextFileAtomicWrite, RefusesAWriteProtectedFileThoughRenamingCouldReplaceIt) {
  const fs::path file = at("dravnfw.xmt");
  put(file, "protected");
  make_write_protected(file);

  const FileResult result = write_file_atomic(file, "replaced");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.problem.reason, file_reason::write_protected);
  EXPECT_EQ(get(file), "protected");
  EXPECT_FALSE(fs::exists(atomic_write_temp_path(file)));
}

// A missing folder is not created, and a directory given as the target stays a directory.
TEST_F(TextFileAtomicWrite, FailsWithThePathWhenTheFolderIsMissingOrTheTargetAFolder) {
  const fs::path missing = at("no such folder") / "x.txt";
  const FileResult in_missing = write_file_atomic(missing, "x");
  EXPECT_FALSE(in_missing.ok);
  EXPECT_NE(in_missing.problem.path.find("no such folder"), std::string::npos) << in_missing.problem.path;
  EXPECT_FALSE(fs::exists(missing.parent_path()));

  fs::create_directory(at("folder.txt"));
  EXPECT_FALSE(write_file_atomic(at("folder.txt"), "x").ok);
  EXPECT_TRUE(fs::is_directory(at("folder.txt")));
}

// A temporary left by an interrupted write is overwritten rather than blocking the write.
TEST_F(TextFileAtomicWrite, ReplacesATemporaryFileLeftByAnInterruptedWrite) {
  const fs::path file = at("x.pro");
  put(atomic_write_temp_path(file), "stale");
  ASSERT_TRUE(write_file_atomic(file, "fresh").ok);
  EXPECT_EQ(get(file), "fresh");
  EXPECT_FALSE(fs::exists(atomic_write_temp_path(file)));
}

// Writing through a symbolic link updates the file it points to and keeps the link. The file keeps
// its earlier mode bits.
TEST_F(TextFileAtomicWrite, KeepsTheFileModeAndSymbolicLinks) {
  const fs::path real = at("real.set");
  put(real, "a");
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const fs::path link = at("link.set");
  fs::create_symlink(real, link);

  ASSERT_TRUE(write_file_atomic(link, "b").ok);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(get(real), "b");
  EXPECT_EQ(fs::status(real).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// read_file_bytes fails on a missing path or on a directory and names the path. read_text_file
// also decodes, here from Windows-1252 to UTF-8.
TEST_F(TextFileAtomicWrite, ReadingAMissingFileFailsWithItsPath) {
  const FileBytes read = read_file_bytes(at("absent.dat"));
  EXPECT_FALSE(read.ok);
  EXPECT_NE(read.problem.path.find("absent.dat"), std::string::npos);
  EXPECT_FALSE(read_file_bytes(folder_).ok);

  put(at("cp.txt"), "\xA6\xAC");
  const FileBytes text = read_text_file(at("cp.txt"));
  ASSERT_TRUE(text.ok);
  EXPECT_EQ(text.bytes, "\xC2\xA6\xC2\xAC");
}

}  // namespace
}  // namespace dravenhol
