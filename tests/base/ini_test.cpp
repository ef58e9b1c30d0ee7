/*
 * Tests reading and writing INI-style settings files. read_ini_raw returns a fixed 512-character
 * raw form (the value, a NUL, then blanks), and read_ini_value and ini_raw_value give the trimmed
 * value. Lookups ignore case and read Windows-1252 or UTF-8 files, always returning UTF-8. Writes
 * go through write_ini_value, or through an IniWriter that collects set calls and applies them
 * together in commit. Both keep untouched bytes, refuse entries that would not read back, and
 * leave the file as it was when writing fails.
 */
#include "base/ini.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "base/text_file.h"
#include "full_disk.h"
#include "temp_folder.h"
#include "test_texts.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;

// What a read of a missing or empty key gives: a NUL and 511 blanks.
std::string missing_raw() { return std::string(1, '\0') + std::string(511, ' '); }

class Ini : public testing_support::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // file_ is only a path here; each test creates the file itself with put.
    file_ = at("dravnfw.set");
  }
  fs::path file_;
};

TEST_F(Ini, FindsSectionsAndKeysWithoutRegardToCase) {
  put(file_,
      "[Metrics]\r\nPatTyp=.308 Win\r\n"
      "[Fran\xE7" "ais]\r\nFenster=Fen\xEAtre\r\n");  // Windows-1252 file
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  // The last case matches a Windows-1252 section name through an upper-case UTF-8 name. Case
  // folding therefore reaches decoded letters beyond ASCII.
  const Case cases[] = {
      {"metrics", "pattyp", ".308 Win"},
      {"METRICS", "PATTYP", ".308 Win"},
      {"mEtRiCs", "patTYP", ".308 Win"},
      {"FRAN\xC3\x87" "AIS", "fenster", "Fen\xC3\xAAtre"},  // the section name in upper case
  };
  for (const Case& c : cases) {
    EXPECT_EQ(read_ini_value(c.section, c.key, file_), c.value) << c.section << "/" << c.key;
  }
}

TEST_F(Ini, MissingFileSectionOrKeyReadsAsTheEmptyRawForm) {
  // A comment, a key before any section and a line without '=' must not count as keys. An empty or
  // all-blank value reads exactly like a missing key.
  put(file_,
      "; comment=not a key\r\n"
      "orphan=before any section\r\n"
      "[startup]\r\n"
      "empty=\r\n"
      "blanks=    \r\n"
      "bare\r\n"
      "labfil=x\r\n");
  struct Case {
    fs::path file;
    const char* section;
    const char* key;
  };
  // Each case must give the missing raw form: a missing file, a missing section, a missing key, an
  // empty or blank value, a non-key line, or a folder in place of the file.
  const Case cases[] = {
      {at("absent.set"), "startup", "labfil"},
      {file_, "metrics", "labfil"},
      {file_, "startup", "recent0"},
      {file_, "startup", "empty"},
      {file_, "startup", "blanks"},
      {file_, "startup", "bare"},
      {file_, "startup", "orphan"},
      {file_, "startup", "; comment"},
      {folder_, "startup", "labfil"},  // a folder in place of the file
  };
  for (const Case& c : cases) {
    const std::string raw = read_ini_raw(c.section, c.key, c.file);
    EXPECT_EQ(raw, missing_raw()) << c.section << "/" << c.key;
    EXPECT_TRUE(ini_raw_is_missing(raw));
    EXPECT_EQ(read_ini_value(c.section, c.key, c.file), "");
  }
  EXPECT_EQ(read_ini_value("startup", "labfil", file_), "x");
}

TEST_F(Ini, RawFormIsTheValueANulAndBlanksTo512Characters) {
  // The 512 are counted in characters, not bytes. "abc" gives 3 + 1 NUL + 508 blanks. The
  // Windows-1252 "wide" value decodes to 5 characters in 7 UTF-8 bytes, so 506 blanks follow its
  // NUL.
  put(file_, "[startup]\r\nname=abc\r\nwide=Gr\xFC\xDF\x65\r\n");
  EXPECT_EQ(read_ini_raw("startup", "name", file_), "abc" + std::string(1, '\0') + std::string(508, ' '));

  const std::string wide = read_ini_raw("startup", "wide", file_);
  EXPECT_EQ(utf8_length(wide), 512u);
  EXPECT_EQ(wide.substr(0, wide.find('\0')), "Gr\xC3\xBC\xC3\x9F\x65");
  EXPECT_FALSE(ini_raw_is_missing(wide));
  EXPECT_EQ(ini_raw_value(wide), "Gr\xC3\xBC\xC3\x9F\x65");
}

TEST_F(Ini, CutsValuesTo511Characters) {
  const std::string ascii(600, 'x');
  const std::string umlauts(600, '\xE4');  // 600 x "ä" in Windows-1252
  // Each line holds 600 characters, so the reader must cut it.
  put(file_, "[s]\r\nascii=" + ascii + "\r\numlauts=" + umlauts + "\r\n");

  EXPECT_EQ(read_ini_value("s", "ascii", file_), std::string(511, 'x'));
  const std::string cut = read_ini_value("s", "umlauts", file_);
  // 600 two-byte letters are cut to 511 characters, which is 1022 bytes, and the cut never splits
  // a UTF-8 sequence.
  EXPECT_EQ(utf8_length(cut), 511u);
  EXPECT_TRUE(is_valid_utf8(cut));
  // For ASCII the raw form is 511 characters plus the NUL and no blanks, which makes 512 bytes.
  EXPECT_EQ(read_ini_raw("s", "ascii", file_).size(), 512u);
}

TEST_F(Ini, TrimsBlanksAroundNamesAndValuesButNotInside) {
  // Blanks and tabs around brackets, names and values are dropped. Inner runs are kept, such as
  // the two blanks in ".308  Win" and the blank in the key "zeit 1".
  put(file_, "  [  metrics ]  \r\n \t pattyp  =  \t.308  Win \t \r\nzeit 1= .5\r\n");
  EXPECT_EQ(read_ini_value("metrics", "pattyp", file_), ".308  Win");
  EXPECT_EQ(read_ini_value("metrics", "zeit 1", file_), ".5");
  EXPECT_EQ(ini_raw_value(read_ini_raw("metrics", "zeit 1", file_)), ".5");
}

TEST_F(Ini, TheFirstOfARepeatedSectionOrKeyCounts) {
  // The later "[A]" names the same section in another case, yet it is ignored. Its "other" key is
  // not found, and the repeated k keeps "first".
  put(file_, "[a]\r\nk=first\r\nk=second\r\n[b]\r\n[A]\r\nk=third\r\nother=x\r\n");
  EXPECT_EQ(read_ini_value("a", "k", file_), "first");
  EXPECT_EQ(read_ini_value("a", "other", file_), "");
}

TEST_F(Ini, FallsBackToTheGermanSectionOnlyWhenTheKeyIsMissingOrEmpty) {
  put(file_,
      "[metrics]\r\nboth=english\r\nempty=\r\n"
      "[abmessungen]\r\nboth=deutsch\r\nempty=leer\r\nonly=nur deutsch\r\n");
  struct Case {
    const char* key;
    const char* value;
  };
  // The second section is used when the first lacks the key or holds it empty. A non-empty first
  // value always wins. When neither section has the key, the result is the missing raw form at
  // full length.
  const Case cases[] = {
      {"both", "english"},
      {"empty", "leer"},
      {"only", "nur deutsch"},
      {"neither", ""},
  };
  for (const Case& c : cases) {
    const std::string raw = read_ini_raw_with_fallback("metrics", "abmessungen", c.key, file_);
    EXPECT_EQ(ini_raw_value(raw), c.value) << c.key;
    EXPECT_EQ(raw.size(), 512u);
  }
  EXPECT_TRUE(ini_raw_is_missing(read_ini_raw_with_fallback("metrics", "abmessungen", "neither", file_)));
  // An IniReader on the same file gives the same raw form, even with upper-case names.
  EXPECT_EQ(IniReader(file_).raw_with_fallback("METRICS", "ABMESSUNGEN", "ONLY"),
            read_ini_raw_with_fallback("metrics", "abmessungen", "only", file_));
}

TEST_F(Ini, ReadsWindows1252AndUtf8FilesAlike) {
  // In Windows-1252, 0xAC is U+00AC, the mark decode_line_breaks turns into CR LF. 0xA6 becomes
  // U+00A6.
  put(file_, "[startup]\r\ncommen=Zeile 1\xACZeile 2\r\nfeld=a\xA6" "b\r\n");
  EXPECT_EQ(read_ini_value("startup", "feld", file_), "a\xC2\xA6" "b");
  EXPECT_EQ(decode_line_breaks(read_ini_value("startup", "commen", file_)), "Zeile 1\r\nZeile 2");

  // A byte-order mark must not hide the first section.
  const fs::path utf8 = at("dh_russian.lan");
  put(utf8, "\xEF\xBB\xBF[Language]\r\nlanguage=\xD0\xA0\xD1\x83\xD1\x81\r\n");
  // The UTF-8 value comes back byte for byte; it is not decoded again as Windows-1252.
  EXPECT_EQ(read_ini_value("language", "language", utf8), "\xD0\xA0\xD1\x83\xD1\x81");
}

TEST(IniRawForm, TellsMissingFromPresentValues) {
  struct Case {
    std::string raw;
    bool missing;
    const char* value;
  };
  // Both missing cases begin with the NUL. ini_raw_value takes the text before the NUL and trims
  // it, so " 12 " gives "12".
  const Case cases[] = {
      {missing_raw(), true, ""},
      {std::string(1, '\0'), true, ""},
      {"abc" + std::string(1, '\0') + std::string(508, ' '), false, "abc"},
      {" 12 " + std::string(1, '\0') + "   ", false, "12"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ini_raw_is_missing(c.raw), c.missing);
    EXPECT_EQ(ini_raw_value(c.raw), c.value);
  }
}

TEST(IniLineBreaks, StoreEachBreakAsOneMark) {
  // CR LF, a lone LF and a lone CR each become one U+00AC. Decoding turns every mark into CR LF,
  // so only CR LF comes back exactly as it was.
  EXPECT_EQ(encode_line_breaks("a\r\nb\nc\rd\r\n\r\ne"), "a\xC2\xAC" "b\xC2\xAC" "c\xC2\xAC" "d\xC2\xAC\xC2\xAC" "e");
  EXPECT_EQ(decode_line_breaks("a\xC2\xAC\xC2\xAC" "b\xC2\xAC"), "a\r\n\r\nb\r\n");
  EXPECT_EQ(decode_line_breaks(encode_line_breaks("one\r\ntwo")), "one\r\ntwo");
}

// ---- Writing ----

using IniWrite = Ini;

TEST_F(IniWrite, ReplacesAValueAndKeepsEveryOtherByte) {
  // The file mixes line ends, repeats the key in another section and holds a Windows-1252 byte,
  // and all of these must survive the write.
  const std::string before =
      "; settings\r\n"
      "[startup]\n"                         // a line end without CR
      "  labfil = old.dat   \r\n"
      "LDSTEP=2\r\n"
      "\r\n"
      "[metrics]\r\n"
      "labfil=not this one\r\n"
      "comment=Gr\xFC\xDF\x65\r\n";         // Windows-1252 byte
  put(file_, before);

  ASSERT_TRUE(write_ini_value("STARTUP", "LabFil", "new.dat", file_).ok());
  // Only the value of the matched line changes. The key keeps its leading blanks and the blank
  // before '=', while the blanks after the old value go. The first "labfil" in [startup] is the
  // one replaced.
  EXPECT_EQ(get(file_),
            "; settings\r\n"
            "[startup]\n"
            "  labfil =new.dat\r\n"
            "LDSTEP=2\r\n"
            "\r\n"
            "[metrics]\r\n"
            "labfil=not this one\r\n"
            "comment=Gr\xFC\xDF\x65\r\n");
}

TEST_F(IniWrite, AppendsANewKeyAfterTheLastKeyOfItsSection) {
  // The file ends without a line end, and a comment and a blank line follow the last key of
  // [startup].
  put(file_, "[startup]\r\na=1\r\n; about metrics\r\n\r\n[metrics]\r\nb=2");
  ASSERT_TRUE(write_ini_value("startup", "c", "3", file_).ok());
  ASSERT_TRUE(write_ini_value("metrics", "d", "4", file_).ok());
  // A new key goes straight after the last key of its section, ahead of any comment or blank line
  // after it. A missing final line end is added before the new line, and every added line ends
  // with CR LF.
  EXPECT_EQ(get(file_),
            "[startup]\r\na=1\r\nc=3\r\n; about metrics\r\n\r\n[metrics]\r\nb=2\r\nd=4\r\n");
}

TEST_F(IniWrite, AppendsANewSectionAtTheEndAndCreatesAMissingFile) {
  put(file_, "[startup]\r\na=1");  // no line end after the last line
  ASSERT_TRUE(write_ini_value("chargedata", "pulver", "N140", file_).ok());
  // A section that is not there yet is appended at the end of the file.
  EXPECT_EQ(get(file_), "[startup]\r\na=1\r\n[chargedata]\r\npulver=N140\r\n");

  const fs::path fresh = at("dravnfw.xmt");
  ASSERT_TRUE(write_ini_value("transfer", "isneu", "-1", fresh).ok());
  // A missing file is created holding only the new section.
  EXPECT_EQ(get(fresh), "[transfer]\r\nisneu=-1\r\n");
}

TEST_F(IniWrite, ValuesReadBackAsWrittenLessTheirOuterBlanks) {
  struct Case {
    std::string value;
    std::string read;
  };
  // Values keep ';', '[', '=', tabs and backslashes as they stand. Outer blanks and one pair of
  // outer double quotes are dropped on reading. 511 characters, the reader's cut, is the longest
  // value that reads back whole.
  const Case cases[] = {
      {" .5", ".5"},  // the plain number form's leading blank
      {"-1", "-1"},
      {"a = b", "a = b"},
      {"[not a section]", "[not a section]"},
      {";not a comment", ";not a comment"},
      {"\"quoted\"", "quoted"},  // one pair of outer quotes is not part of the value
      {"data\\powders\\dravnfw.pro", "data\\powders\\dravnfw.pro"},
      {"a\xC2\xA6" "b\xC2\xAC" "c", "a\xC2\xA6" "b\xC2\xAC" "c"},
      {"tab\tinside", "tab\tinside"},
      {"", ""},
      {std::string(511, 'v'), std::string(511, 'v')},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string key = "key" + std::to_string(n++);
    ASSERT_TRUE(write_ini_value("s", key, c.value, file_).ok()) << key;
    EXPECT_EQ(read_ini_value("s", key, file_), c.read) << key;
  }
  // Overwriting keeps one line per key.
  ASSERT_TRUE(write_ini_value("s", "key0", "2", file_).ok());
  EXPECT_EQ(read_ini_value("s", "key0", file_), "2");
  // A second "key0=" is searched for after the first. Not finding one shows that overwriting edits
  // the line in place.
  EXPECT_EQ(get(file_).find("key0=", get(file_).find("key0=") + 1), std::string::npos);
}

TEST_F(IniWrite, StoresWindows1252UnlessTheFileOrTheTextNeedsUtf8) {
  // A new file gets the older programs' code page.
  ASSERT_TRUE(write_ini_value("s", "k", "a\xC2\xA6" "b\xC2\xAC" "c", file_).ok());
  // With no file to follow, the two marks are stored as the single bytes A6 and AC.
  EXPECT_EQ(get(file_), "[s]\r\nk=a\xA6" "b\xAC" "c\r\n");

  // A UTF-8 file stays UTF-8.
  const fs::path utf8 = at("utf8.lan");
  put(utf8, "[s]\r\nname=\xD0\xA0\r\n");
  ASSERT_TRUE(write_ini_value("s", "k", "\xC2\xAC", utf8).ok());
  EXPECT_EQ(get(utf8), "[s]\r\nname=\xD0\xA0\r\nk=\xC2\xAC\r\n");

  // Text the code page lacks makes a plain-ASCII file UTF-8 instead of "?".
  const fs::path ascii = at("ascii.tip");
  put(ascii, "[s]\r\n");
  // This value holds a letter Windows-1252 lacks, so the file is written in UTF-8 and the text
  // reads back unchanged.
  ASSERT_TRUE(write_ini_value("s", "k", "\xD0\x96\xC3\xA4", ascii).ok());
  EXPECT_EQ(read_ini_value("s", "k", ascii), "\xD0\x96\xC3\xA4");
}

TEST_F(IniWrite, SingleByteTextThatWouldReadAsUtf8IsStoredAsUtf8) {
  // "Ã©" in the code page is C3 A9, which reads back as "é".
  const std::string mojibake = "\xC3\x83\xC2\xA9";
  ASSERT_TRUE(write_ini_value("s", "k", mojibake, file_).ok());
  EXPECT_EQ(read_ini_value("s", "k", file_), mojibake);

  // A Windows-1252 file whose only other byte above 0x7F is replaced: the
  // whole file turns UTF-8, every text kept.
  const fs::path old_file = at("old.set");
  put(old_file, "[s]\r\nname=\xC3\xA9\r\nk=caf\xE9\r\n");
  ASSERT_EQ(read_ini_value("s", "name", old_file), mojibake);
  // Without the E9, the bytes C3 A9 would read as one UTF-8 character. The writer therefore
  // rewrites "name" as its four UTF-8 bytes, so its text stays the same.
  ASSERT_TRUE(write_ini_value("s", "k", "cafe", old_file).ok());
  EXPECT_EQ(read_ini_value("s", "name", old_file), mojibake);
  EXPECT_EQ(get(old_file), "[s]\r\nname=" + mojibake + "\r\nk=cafe\r\n");

  // While another byte keeps the file from reading as UTF-8 it stays single-byte.
  put(old_file, "[s]\r\nname=\xC3\xA9\r\nk=caf\xE9\r\n");
  ASSERT_TRUE(write_ini_value("s", "x", "1", old_file).ok());
  EXPECT_EQ(get(old_file), "[s]\r\nname=\xC3\xA9\r\nk=caf\xE9\r\nx=1\r\n");
}

TEST_F(IniWrite, RefusesControlCharactersAndLeavesTheFileAsItWas) {
  const std::string before = "[startup]\r\ncommen=old\r\n";
  put(file_, before);
  // The values hold C0 controls, a NUL, ESC, DEL, C1 controls, or the invalid byte FF. Only FF
  // gets entry_not_utf8; all the others get value_unfit.
  const std::string values[] = {
      "line 1\r\nline 2", "line 1\nline 2", "line 1\rline 2", std::string("nul\0inside", 10),
      "escape\x1b", "delete\x7f", "next line\xC2\x85", "c1 \xC2\x80", "not utf-8 \xFF"};
  for (const std::string& value : values) {
    const IniWriteResult result = write_ini_value("startup", "commen", value, file_);
    EXPECT_EQ(result.status, IniWriteStatus::refused);
    ASSERT_EQ(result.refusals.size(), 1u);
    EXPECT_EQ(result.refusals[0].key, "commen");
    EXPECT_EQ(result.refusals[0].reason, value.back() == '\xFF' ? file_reason::entry_not_utf8 : file_reason::value_unfit);
    // The file is compared byte for byte after each refusal, so a refused value must not even
    // change the layout.
    EXPECT_EQ(get(file_), before);
  }
}

// A refused entry is named with the reason and, for a control character
// (which shows nothing of itself), that character's code.
TEST_F(IniWrite, ARefusalIsReportedInTheLanguageAndNeverByAnInternalName) {
  // A ']' in a section or a key starting with '=' gets its own reason marker, apart from the
  // control-character values. For these values, the first control character is given as U+ with
  // four hex digits.
  IniWriter writer(file_);
  writer.set("startup", "commen", "two\r\nlines");
  writer.set("start]up", "k", "1");
  writer.set("startup", "=k", "1");
  writer.set("startup", "tip", std::string("\0starts with NUL", 16));
  writer.set("startup", "tip1", "a\xC2\x85" "b");
  const IniWriteResult result = writer.commit();
  const std::string f = file_.string();
  EXPECT_EQ(ini_refusals_text(test::TaggedTexts(), file_, result.refusals),
            f + ": <msg930> [startup] commen: U+000D\n" + f + ": <msg928> [start]up] k\n" + f +
                ": <msg929> [startup] =k\n" + f + ": <msg930> [startup] tip: U+0000\n" + f +
                ": <msg930> [startup] tip1: U+0085");
  // Without a language: where and which entry, no reason text of our own.
  EXPECT_EQ(ini_refusals_text(LanguageTexts(), file_, result.refusals),
            f + ": [startup] commen: U+000D\n" + f + ": [start]up] k\n" + f + ": [startup] =k\n" + f +
                ": [startup] tip: U+0000\n" + f + ": [startup] tip1: U+0085");
}

TEST_F(IniWrite, TextTheCodePageLacksTurnsTheWholeFileUtf8AndLosesNothing) {
  // A save whose first text fits Windows-1252 and a later one does not.
  IniWriter writer(file_);
  writer.set("s", "commen", "one\xC2\xACtwo");
  writer.set("s", "name", "\xD0\x9F\xD0\xB0\xD1\x82\xD1\x80\xD0\xBE\xD0\xBD");
  ASSERT_TRUE(writer.commit().ok());
  // Once one text needs UTF-8, the whole file is written in UTF-8, including the first text that
  // would fit the code page.
  EXPECT_EQ(get(file_), "[s]\r\ncommen=one\xC2\xACtwo\r\nname=\xD0\x9F\xD0\xB0\xD1\x82\xD1\x80\xD0\xBE\xD0\xBD\r\n");

  // A Windows-1252 file: its own texts are kept, now in UTF-8.
  put(file_, "[s]\r\nold=caf\xE9\r\n");
  ASSERT_TRUE(write_ini_value("s", "name", "\xD0\x96", file_).ok());
  // The old byte E9 is re-encoded as C3 A9, so "caf" plus its accented letter keeps its meaning.
  EXPECT_EQ(get(file_), "[s]\r\nold=caf\xC3\xA9\r\nname=\xD0\x96\r\n");
}

TEST_F(IniWrite, TheUndefinedWindows1252BytesAreTextNotControls) {
  // They decode to C1 controls, but they are a file's own bytes.
  const std::string value = "A\xC2\x81" "B\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D";
  ASSERT_TRUE(write_ini_value("s", "k", value, file_).ok());
  // Stored as single bytes, these C1 code points read back as the same code points; they are not
  // refused as controls.
  EXPECT_EQ(get(file_), "[s]\r\nk=A\x81" "B\x8D\x8F\x90\x9D\r\n");
  EXPECT_EQ(read_ini_value("s", "k", file_), value);
}

TEST_F(IniWrite, RefusesNamesThatWouldNotReadBack) {
  put(file_, "[s]\r\n");
  // Refused names: an empty section or key, a ']' in a section, a key with '=' or a leading ';' or
  // '[', and a line break. None of these changes the file.
  const std::pair<const char*, const char*> names[] = {
      {"", "k"}, {"a]b", "k"}, {"s", ""}, {"s", "a=b"}, {"s", ";k"}, {"s", "[k"}, {"s", "k\n"}};
  for (const auto& [section, key] : names) {
    EXPECT_EQ(write_ini_value(section, key, "v", file_).status, IniWriteStatus::refused)
        << section << "/" << key;
  }
  EXPECT_EQ(get(file_), "[s]\r\n");
}

TEST_F(IniWrite, LeavesTheFileIntactAndSaysWhyWhenItCannotBeWritten) {
  const std::string before = "[startup]\r\nlabfil=old\r\n";
  put(file_, before);
  make_write_protected(file_);
  IniWriteResult result = write_ini_value("startup", "labfil", "new", file_);
  EXPECT_EQ(result.status, IniWriteStatus::not_written);
  EXPECT_EQ(result.problem.path, file_.string());
  EXPECT_EQ(result.problem.reason, file_reason::write_protected);
  EXPECT_EQ(get(file_), before);

  const fs::path blocked = at("load.dat");
  put(blocked, before);
  // A folder at the temp path of the atomic write blocks the temp file. The write then fails
  // before the original is touched.
  fs::create_directories(atomic_write_temp_path(blocked) / "inside");
  EXPECT_EQ(write_ini_value("startup", "labfil", "new", blocked).status,
            IniWriteStatus::not_written);
  EXPECT_EQ(get(blocked), before);

  const fs::path nowhere = at("missing folder") / "dravnfw.set";
  result = write_ini_value("startup", "labfil", "new", nowhere);
  EXPECT_EQ(result.status, IniWriteStatus::not_written);
  EXPECT_NE(result.problem.path.find("missing folder"), std::string::npos) << result.problem.path;
  // A missing parent folder is reported through problem.path and is never created.
  EXPECT_FALSE(fs::exists(nowhere.parent_path()));
}

TEST_F(IniWrite, AFullDiskLeavesTheFileAsItWasAndKeepsTheSystemsReason) {
  const std::string before = "[startup]\r\nlabfil=old\r\n";
  put(file_, before);
  IniWriteResult result;
  {
    test::FullDisk full;
    result = write_ini_value("startup", "labfil", "new", file_);
  }
  EXPECT_EQ(result.status, IniWriteStatus::not_written);
  EXPECT_EQ(result.problem.reason, file_reason::write_failed);
  // The detail is the system's own message for EFBIG, passed through unchanged.
  EXPECT_EQ(result.problem.detail, std::generic_category().message(EFBIG));
  EXPECT_EQ(get(file_), before);
  // The atomic write's temp file is removed after the failure.
  EXPECT_FALSE(fs::exists(atomic_write_temp_path(file_)));
}

TEST_F(IniWrite, AnUnchangedValueLeavesEvenAProtectedFileAlone) {
  put(file_, "[startup]\r\nlabfil = same \r\n");
  make_write_protected(file_);
  // The stored "same" equals the new value after trimming, so nothing is written. The call
  // succeeds even on a protected file, and its blanks stay.
  EXPECT_TRUE(write_ini_value("startup", "labfil", "same", file_).ok());
  EXPECT_EQ(get(file_), "[startup]\r\nlabfil = same \r\n");
}

// ---- Many keys in one save ----

using IniSave = Ini;

TEST_F(IniSave, GivesTheSameFileAsWritingKeyByKey) {
  const std::string start = "; kept\r\n[startup]\r\nschrit=1\r\n\r\n[Metrics]\nPatTyp=old\r\n";
  const fs::path one_by_one = at("one.set");
  const fs::path batched = at("batch.set");
  put(one_by_one, start);
  put(batched, start);
  // A batched commit must give the same bytes as eight single writes. That covers the
  // case-insensitive match of [Metrics], new sections in order of first use, and "schrit", which
  // is set twice and keeps its last value.
  const std::vector<std::vector<std::string>> keys = {
      {"startup", "schrit", " 2"},   {"metrics", "pattyp", ".223 Rem"},
      {"metrics", "laflen", " 24"},  {"chargedata", "pulver", "N140"},
      {"startup", "commen", "a\xC2\xAC" "b"}, {"chargedata", "powwht", " 25.5"},
      {"startup", "schrit", " 3"},   {"konstanten", "x", "\xC3\xA4"}};

  IniWriter writer(batched);
  for (const auto& k : keys) {
    ASSERT_TRUE(write_ini_value(k[0], k[1], k[2], one_by_one).ok());
    writer.set(k[0], k[1], k[2]);
  }
  ASSERT_TRUE(writer.commit().ok());
  EXPECT_EQ(get(batched), get(one_by_one));
  EXPECT_EQ(read_ini_value("startup", "schrit", batched), "3");
}

TEST_F(IniSave, AProtectedFileGivesOneFailureForTheWholeSave) {
  const std::string before = "[startup]\r\nschrit=1\r\n";
  put(file_, before);
  make_write_protected(file_);
  IniWriter writer(file_);
  for (int i = 0; i < 50; ++i) writer.set("startup", "key" + std::to_string(i), "v");
  // All 50 keys fail together as one not_written result, with no refusal for any of them.
  const IniWriteResult result = writer.commit();
  EXPECT_EQ(result.status, IniWriteStatus::not_written);
  EXPECT_TRUE(result.refusals.empty());
  EXPECT_EQ(get(file_), before);
}

TEST_F(IniSave, StoresTheGoodKeysAndNamesTheRefusedOnes) {
  IniWriter writer(file_);
  writer.set("startup", "good", "1");
  writer.set("startup", "commen", "two\r\nlines");
  writer.set("startup", "also", "2");
  const IniWriteResult result = writer.commit();
  // Refused entries are left out while the others are written, and the status still reports the
  // refusal.
  EXPECT_EQ(result.status, IniWriteStatus::refused);
  ASSERT_EQ(result.refusals.size(), 1u);
  EXPECT_EQ(result.refusals[0].key, "commen");
  EXPECT_EQ(get(file_), "[startup]\r\ngood=1\r\nalso=2\r\n");

  // The writer starts afresh after a commit.
  EXPECT_TRUE(writer.commit().ok());
}

// A value in its kept form reads back as it is, whatever blanks and quotes it
// has at its ends; one without them is stored as it stands.
TEST_F(IniSave, AKeptValueReadsBackAsItIs) {
  // Each value has outer blanks, quotes or quote-like characters that the reader would otherwise
  // strip. ini_kept_value must give a stored form from which the original comes back exactly.
  const std::string values[] = {"  both ends  ", "\tleading tab", "\"quoted\"", "'single'", " \"q\" ", "\"",
                                "''", "\"open", "a;b=c [d]", "=", "caf\xC3\xA9 \xD0\x96", ""};
  for (const std::string& v : values) {
    ASSERT_TRUE(write_ini_value("s", "k", ini_kept_value(v), file_).ok()) << v;
    EXPECT_EQ(read_ini_value("s", "k", file_), v);
  }
  EXPECT_EQ(ini_kept_value("plain text"), "plain text");
  EXPECT_EQ(ini_kept_value("\"open"), "\"open");
}

}  // namespace
}  // namespace dravenhol

namespace dravenhol {
namespace {

TEST(IniQuotes, MatchingQuotesAroundAValueAreNotPartOfIt) {
  // This test builds its own folder under the system temp directory instead of using the fixture,
  // and it removes that folder at the end.
  const auto dir = std::filesystem::temp_directory_path() / "dravenhol_ini_quotes";
  std::filesystem::create_directories(dir);
  const auto file = dir / "quotes.ini";
  {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    // a and b have matching double or single quotes at both ends. c has only an opening quote, and
    // d is a single quote character alone.
    std::fputs("[s]\r\na=\"  n.a.\"\r\nb='x'\r\nc=\"half\r\nd=\"\r\n", f);
    std::fclose(f);
  }
  // Quotes are stripped only as a matching pair, and the blanks inside them are kept.
  EXPECT_EQ(read_ini_value("s", "a", file), "  n.a.");
  EXPECT_EQ(read_ini_value("s", "b", file), "x");
  EXPECT_EQ(read_ini_value("s", "c", file), "\"half");
  EXPECT_EQ(read_ini_value("s", "d", file), "\"");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace dravenhol
