/*
 * Tests the path and record helpers: splitting paths into drive, folder and name, converting
 * stored separators, picking delimited fields, taking a pattern from a filter description,
 * shortening paths for display, matching file patterns, listing matching files, reading comment
 * lines and laying out saved text files. The pure string helpers run in plain tests over case
 * tables. Helpers that touch the disk use TempFolderTest, which gives each test a fresh folder and
 * reads and writes raw bytes without going through the code under test. Each table loop adds the
 * input to the failure message so a failing row can be found.
 */
#include "base/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;

// The table shows that "\\" and "/" both count as separators, even mixed in one path. A trailing
// separator leaves the name empty but still yields the final folder as last component. Only a
// leading "X:" is a drive, so a colon inside a name is kept. For "C:\\" the folder and the last
// component are both "C:".
TEST(Paths, SplitsDriveFolderAndNameWithEitherSeparator) {
  struct Case {
    const char* path;
    const char* drive;
    const char* folder;
    const char* name;
    // Unlike name, last is filled for a bare name and for a path ending in a separator.
    const char* last;
  };
  const Case cases[] = {
      {"C:\\data\\bullets\\dravnfw.bul", "C:", "C:\\data\\bullets", "dravnfw.bul", "dravnfw.bul"},
      {"/home/hans/dravenhol/data/x.dat", "", "/home/hans/dravenhol/data", "x.dat", "x.dat"},
      {"data\\powders/dravnfw.pro", "", "data\\powders", "dravnfw.pro", "dravnfw.pro"},
      {"dravnfw.set", "", "", "", "dravnfw.set"},  // a bare name has no name part
      {"C:\\prog\\dravenhol\\", "C:", "C:\\prog\\dravenhol", "", "dravenhol"},
      {"/opt/dravenhol/", "", "/opt/dravenhol", "", "dravenhol"},
      {"C:\\", "C:", "C:", "", "C:"},
      {"/data/run:2.txt", "", "/data", "run:2.txt", "run:2.txt"},  // ":" inside a name
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(get_drive_part(c.path), c.drive) << c.path;
    EXPECT_EQ(get_folder_part(c.path), c.folder) << c.path;
    EXPECT_EQ(get_file_name_part(c.path), c.name) << c.path;
    EXPECT_EQ(get_last_path_component(c.path), c.last) << c.path;
  }
}

// Backslashes as stored in the data files become "/". A path that already uses "/" comes back
// unchanged.
TEST(Paths, StoredPathsUseThisPlatformsSeparator) {
  EXPECT_EQ(to_platform_path("data\\powders\\dravnfw.pro"), "data/powders/dravnfw.pro");
  EXPECT_EQ(to_platform_path("data/weapons/x.gun"), "data/weapons/x.gun");
}

// Fields count from 1. Index 0, a negative index or one past the last field gives "". The
// delimiter may span several bytes, as "¦" takes two in UTF-8. Leading blanks of the text are
// dropped, which is why the first field is ".308 Win" and a text of blanks gives "".
TEST(Paths, PicksDelimitedFields) {
  const std::string record = "   .308 Win\xC2\xA6" "51.18\xC2\xA6" "2.8";  // fields split by "¦"
  struct Case {
    std::string text;
    int n;
    const char* delimiter;
    const char* field;
  };
  // The two 8-byte strings are built with an explicit length so the NUL inside them survives
  // construction. "b" is still field 2, but "c" after the NUL is not reached.
  const Case cases[] = {
      {record, 1, "\xC2\xA6", ".308 Win"},
      {record, 2, "\xC2\xA6", "51.18"},
      {record, 3, "\xC2\xA6", "2.8"},
      {record, 4, "\xC2\xA6", ""},
      {record, 0, "\xC2\xA6", ""},
      {record, -1, "\xC2\xA6", ""},
      {std::string("a\xC2\xA6" "b\0\xC2\xA6" "c", 8), 2, "\xC2\xA6", "b"},
      {std::string("a\xC2\xA6" "b\0\xC2\xA6" "c", 8), 3, "\xC2\xA6", ""},  // NUL ends the text
      {"C:\\data\\x.dat", 2, "\\", "data"},
      {"a\\\\c", 2, "\\", ""},  // an empty field is still a field
      {"", 1, "\\", ""},
      {"   ", 1, "\\", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(get_delimited_field(c.text, c.n, c.delimiter), c.field) << c.text << " #" << c.n;
  }
}

// The pattern is the text inside the first pair of parentheses, so an empty pair gives "". When
// "(" or ")" is missing the result is no value at all, which callers can tell apart from an empty
// pattern.
TEST(Paths, TakesThePatternOutOfAFilterDescription) {
  EXPECT_EQ(get_filter_pattern("Tips (*.tip)"), "*.tip");
  EXPECT_EQ(get_filter_pattern("Loads (*.dat) (*.x)"), "*.dat");
  EXPECT_EQ(get_filter_pattern("Empty ()"), "");
  EXPECT_EQ(get_filter_pattern("No pattern"), std::nullopt);
  EXPECT_EQ(get_filter_pattern("Open (*.dat"), std::nullopt);
  EXPECT_EQ(get_filter_pattern("Closed *.dat)"), std::nullopt);
}

TEST(Paths, ShortensLongPathsAroundAFolderSeparator) {
  struct Case {
    const char* path;
    const char* shortened;
  };
  const Case cases[] = {
      // Fits: whole, behind one blank.
      {"C:\\data\\x.dat", " C:\\data\\x.dat"},
      {"x.dat", " x.dat"},
      // 70 characters; the last 55 start inside "Documents"; drive, first folder,
      // "..." and the tail would exceed 55, so the drive alone leads.
      {"C:\\Users\\hans\\Documents\\Dravenhol\\data\\loads\\308win_n140_168smk_v2.dat",
       " C:\\...\\Dravenhol\\data\\loads\\308win_n140_168smk_v2.dat"},
      // Room for the first folder.
      {"C:\\a\\Dokumente und Einstellungen\\Dravenhol\\loads\\308win_n140_v2.dat",
       " C:\\a\\...\\Dravenhol\\loads\\308win_n140_v2.dat"},
      {"/home/hans/Dokumente/Dravenhol/data/loads/308win_n140_168smk_v2.dat",
       " /.../Dravenhol/data/loads/308win_n140_168smk_v2.dat"},
  };
  for (const Case& c : cases) {
    const std::string shortened = shorten_path(c.path, 55, 0);
    EXPECT_EQ(shortened, c.shortened) << c.path;
    EXPECT_LE(shortened.size(), 56u);
  }
}

// The name alone is 64 characters, longer than the width, so mode 0 also cuts inside the name. The
// other modes keep the name whole even past the width, each with the folders its assertion shows.
TEST(Paths, ShortensALongFileNameByMode) {
  const std::string name = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWX.dat";  // 64
  const std::string path = "C:\\one\\two\\three\\" + name;
  // Mode 0: Int(55 x 0.31) = 17 characters of the start, Int(55 x 0.64) = 35 of the end.
  EXPECT_EQ(shorten_path(path, 55, 0),
            " C:\\...\\abcdefghijklmnopq...3456789ABCDEFGHIJKLMNOPQRSTUVWX.dat");
  EXPECT_EQ(shorten_path(path, 55, 1), " C:\\...\\" + name);
  EXPECT_EQ(shorten_path(path, 55, 3), " C:\\...\\two\\three\\" + name);
  EXPECT_EQ(shorten_path("/srv/one/" + name, 55, 2), " /.../one/" + name);

  // Characters, not bytes: "ä" counts once and is never cut in half.
  const std::string umlauts = "/d/" + std::string(30, 'x') + std::string(30, 'y') + "\xC3\xA4.dat";
  // Trace for width 20: Int(20 x 0.31) = 6 x's from the start, and Int(20 x 0.64) = 12 characters
  // from the end, which are 7 y's, the "ä" and ".dat". The two-byte "ä" counts as one of the 12.
  const std::string cut = shorten_path(umlauts, 20, 0);
  EXPECT_TRUE(is_valid_utf8(cut));
  EXPECT_EQ(cut, " /.../xxxxxx...yyyyyyy\xC3\xA4.dat");
}

// The pattern must cover the whole name, so "dravnfw.bul.bak" fails. "?" stands for exactly one
// character, "*" may span dots, and "*.*" also matches a name without a dot. Case is ignored for
// non-ASCII letters as well.
TEST(Paths, MatchesFilePatternsLikeTheSystemListing) {
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  };
  const Case cases[] = {
      {"dravnfw.bul", "*.bul", true},    {"DRAVNFW.BUL", "*.bul", true},
      {"dravnfw.bu$", "*.bul", false},   {"dravnfw.bul.bak", "*.bul", false},
      {"x.bul", "?.bul", true},          {"xy.bul", "?.bul", false},
      {"README", "*.*", true},           {"dravnfw.", "dravnfw.*", true},
      {"a.b.c.pro", "*.pro", true},      {"\xC3\x84rger.dat", "\xC3\xA4*.DAT", true},
      {"abc", "a*b*c", true},            {"acb", "a*b*c", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(matches_file_pattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
  }
}

using PathsFiles = testing_support::TempFolderTest;

// Matches come back sorted without regard to case, after an empty entry at index 0. Directories
// and names starting with "." are left out. The folder argument gets a final "/" appended in
// place. When nothing matches, or the folder is absent, the result is false and the vector is left
// as it was.
TEST_F(PathsFiles, ListsMatchingFilesFromIndexOne) {
  put(at("b.bul"), "");
  put(at("A.BUL"), "");
  put(at("c.pro"), "");
  put(at(".hidden.bul"), "");
  fs::create_directory(at("folder.bul"));

  // Giving no final separator shows that the function adds one to the caller's string.
  std::string folder = folder_.string();  // no final separator
  std::vector<std::string> files = {"left", "as", "it", "was"};
  ASSERT_TRUE(list_matching_files(folder, "*.bul", files));
  EXPECT_EQ(folder, folder_.string() + "/");
  EXPECT_EQ(files, (std::vector<std::string>{"", folder + "A.BUL", folder + "b.bul"}));

  std::vector<std::string> untouched = {"left", "as", "it", "was"};
  EXPECT_FALSE(list_matching_files(folder, "*.gun", untouched));
  EXPECT_EQ(untouched, (std::vector<std::string>{"left", "as", "it", "was"}));

  std::string missing = (folder_ / "absent").string();
  EXPECT_FALSE(list_matching_files(missing, "*.bul", untouched));
  EXPECT_EQ(untouched.size(), 4u);
}

// A folder stored with backslashes is converted before listing, so the returned path uses "/" and
// exists on disk.
TEST_F(PathsFiles, ListsAFolderStoredWithBackslashes) {
  fs::create_directories(at("data") / "powders");
  put(at("data") / "powders" / "dravnfw.pro", "");
  std::string folder = folder_.string() + "\\data\\powders";
  std::vector<std::string> files;
  ASSERT_TRUE(list_matching_files(folder, "*.pro", files));
  EXPECT_EQ(files.at(1), folder_.string() + "/data/powders/dravnfw.pro");
  EXPECT_TRUE(fs::exists(files.at(1)));
}

// Only lines starting with ";" are kept, with their ";". They are decoded from Windows-1252, so
// "¬" becomes two UTF-8 bytes, and joined without their line breaks. A missing file gives "".
TEST_F(PathsFiles, ReadsAndJoinsCommentLines) {
  // A component file in Windows-1252: comment lines hold ";", the line break of
  // a description is stored as "¬".
  put(at("x.bul"),
      ";Meine Geschosse\xAC" "zweite Zeile\r\n"
      ";Stand 2024\r\n"
      "\" 2 [bullet]\"\r\n"
      "\"Sierra 168\",\"168\"\r\n");
  EXPECT_EQ(read_comment_lines(at("x.bul")),
            ";Meine Geschosse\xC2\xAC" "zweite Zeile;Stand 2024");
  EXPECT_EQ(read_comment_lines(at("absent.bul")), "");

  // join_comment_lines skips element 0 and removes every ";" from the rest before joining them.
  EXPECT_EQ(join_comment_lines({"ignored;", ";first", "second;;"}), "firstsecond");
  EXPECT_EQ(join_comment_lines({}), "");
  EXPECT_EQ(join_comment_lines({"only element 0"}), "");
}

// The layout is a rule of 75 "+", then the description wrapped into lines of 75 characters each
// ending in CRLF, then a second rule, an empty line and the table. An empty description leaves one
// empty line between the rules, and 80 characters wrap as 75 then 5.
TEST(PathsTextFile, LaysOutTheDescriptionHeader) {
  const std::string rule(75, '+');
  EXPECT_EQ(text_file_contents("", "table"),
            rule + "\r\n\r\n" + rule + "\r\n\r\ntable\r\n");

  const std::string eighty(80, 'd');
  EXPECT_EQ(text_file_contents(eighty, "t"),
            rule + "\r\n" + std::string(75, 'd') + "\r\nddddd\r\n" + rule + "\r\n\r\nt\r\n");

  // A whole number of lines ends in an empty line.
  EXPECT_EQ(text_file_contents(std::string(150, 'd'), "t"),
            rule + "\r\n" + std::string(75, 'd') + "\r\n" + std::string(75, 'd') + "\r\n\r\n" +
                rule + "\r\n\r\nt\r\n");

  // Lines are 75 characters, not bytes.
  std::string umlauts;
  for (int i = 0; i < 76; ++i) umlauts += "\xC3\xA4";
  const std::string contents = text_file_contents(umlauts, "t");
  // Trace: the first rule and its CRLF take 77 bytes. The 75 two-byte characters of the first line
  // take 150 bytes, followed by CRLF, then the 76th character with its own CRLF.
  EXPECT_EQ(contents.substr(77, 150 + 2 + 2 + 2), umlauts.substr(0, 150) + "\r\n" + "\xC3\xA4" + "\r\n");
}

// The saved bytes stay UTF-8 rather than code page, and substr(75 + 2) skips the first rule with
// its CRLF. When the folder is missing, ok is false and problem.path names the target.
TEST_F(PathsFiles, SavesTextFilesInUtf8) {
  ASSERT_TRUE(save_text_file(at("t.txt"), "cm\xC2\xB3", "p\xC2\xB2").ok);
  EXPECT_EQ(get(at("t.txt")).substr(75 + 2), "cm\xC2\xB3\r\n" + std::string(75, '+') + "\r\n\r\np\xC2\xB2\r\n");

  const FileResult failed = save_text_file(at("none") / "t.txt", "", "x");
  EXPECT_FALSE(failed.ok);
  EXPECT_NE(failed.problem.path.find("none"), std::string::npos);
}

}  // namespace
}  // namespace dravenhol
