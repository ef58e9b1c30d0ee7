/*
 * Tests the component database file code: the writer's fixed layout of quoted fields, reading back
 * with detection of Windows-1252 or UTF-8, the reader's handling of short, long, blank, binary and
 * oversized input, the record limits and their reports, saving through a temporary file with an
 * optional backup, refusal of text that would break the format, the sort order of each component
 * kind, and the two-way conversion between a description and ';' comment lines. The helpers rec,
 * line and table_of build records, expected file lines and tables. The fixture works in a
 * temporary folder, records every report in a RecordingNotifier, and can snapshot the folder to
 * prove that a call wrote nothing. Report texts are compared as the tagged keys that TaggedTexts
 * supplies, such as <msg185>.
 */
#include "components/component_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "../base/temp_folder.h"
#include "base/format.h"
#include "base/text_file.h"
#include "base/text_helpers.h"
#include "components/component_records.h"
#include "components/list_helpers.h"
#include "engine/powder_table_setup.h"
#include "engine/powder_values.h"
#include "recording_notifier.h"
#include "stored_names.h"
#include "test_texts.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;
using test::RecordingNotifier;
using test::TaggedTexts;

// Fills a record in order from field 0. Fields that are not given keep the record's default value.
// Passing more fields than r.size() fails the current test, and only the fields that fit are kept.
ComponentRecord rec(std::initializer_list<const char*> fields) {
  ComponentRecord r;
  std::size_t i = 0;
  for (const char* f : fields) {
    // The check comes before the store, so a 22nd text never indexes past the end of the record.
    // The failure text assumes the record holds 21 fields.
    if (i == r.size()) {
      ADD_FAILURE() << "more than 21 fields";
      break;
    }
    r[i++] = f;
  }
  return r;
}

// A record line as the writer makes it, from up to 21 field texts.
std::string line(std::initializer_list<const char*> fields) {
  // Going through rec means any field that is not given is written as an empty quoted field, so
  // every line has 21 fields like the writer's.
  ComponentRecord r = rec(fields);
  std::string name = r[0];
  const std::size_t length = utf8_length(name);
  // The name is padded with blanks to 40 characters as counted by utf8_length, not as bytes.
  // "Good" gets 36 blanks, while a name of 40 or more characters gets none.
  name.append(length < 40 ? 40 - length : 0, ' ');
  std::string out = "\"" + name + "\"";
  // Fields 1 to 20 each follow a comma in quotes. Together with the name this gives the 21 fields
  // of a written record.
  for (std::size_t f = 1; f < 21; ++f) out += ",\"" + r[f] + "\"";
  return out + "\r\n";
}

// make_empty runs first to set up the table for the tag. Only then are the records replaced, so
// whatever make_empty prepares besides the records stays in place.
ComponentTable table_of(std::vector<ComponentRecord> records, std::string tag = "[bullet]") {
  ComponentTable t;
  t.make_empty(tag);
  t.records = std::move(records);
  return t;
}

// Inherits at, put, get, folder_ and make_write_protected from TempFolderTest. Each test therefore
// works on paths inside its own temporary folder.
class ComponentFileTest : public testing_support::TempFolderTest {
 protected:
  ComponentReportEnv env() { return ComponentReportEnv{notifier, texts, "Dravenhol", true}; }

  // Every file in the folder with its bytes, to show that nothing was written.
  std::vector<std::pair<std::string, std::string>> snapshot() const {
    std::vector<std::pair<std::string, std::string>> files;
    // Each entry becomes a pair of file name and bytes, with "<folder>" for anything that is not a
    // regular file. The list is sorted because directory_iterator gives no fixed order, and two
    // snapshots must compare equal when nothing changed.
    for (const auto& entry : fs::directory_iterator(folder_)) {
      files.emplace_back(entry.path().filename().string(),
                         entry.is_regular_file() ? get(entry.path()) : std::string("<folder>"));
    }
    std::sort(files.begin(), files.end());
    return files;
  }

  // Collects each shown message with its text and title, and counts the beeps, so tests can check
  // exactly what the user would have seen.
  RecordingNotifier notifier;
  TaggedTexts texts;
};

// ------------------------------------------------------------------ layout

TEST_F(ComponentFileTest, WriterProducesTheLayoutByteForByte) {
  // The name has two leading and two trailing blanks. The writer trims it to its 25 characters and
  // pads it back to 40 with 15 blanks, as the expected line shows.
  ComponentTable t = table_of({rec({"  .308 , 180 , SPSpitzer BT  ", "180", "1.344", "", "", "", "G1", "2", ".308",
                                    ".507", "", "", "", "", "", "", "", "", "", "", "25"})});
  t.comment_lines.push_back("; sample bullets");
  const fs::path file = at("b.bul");
  // An empty backup path asks for no backup. The counter text is written in quotes after the
  // comment lines and before the records.
  const ComponentWriteResult result = write_component_file(file, counter_text(1, "[bullet]"), t, "");
  ASSERT_TRUE(result.ok) << result.problem.path;
  // Comment lines come first, then the quoted counter line, then one record. Every line ends in CR
  // LF.
  const std::string expected = std::string("; sample bullets\r\n\" 1 [bullet]\"\r\n") +
                               "\".308 , 180 , SPSpitzer BT               \",\"180\",\"1.344\",\"\",\"\",\"\",\"G1\","
                               "\"2\",\".308\",\".507\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"25\"\r\n";
  EXPECT_EQ(get(file), expected);
}

TEST_F(ComponentFileTest, LongNamesKeepEveryCharacterAndLoseOnlyLeadingBlanks) {
  // Two leading blanks plus 45 'x' make 47 characters. Only the blanks are dropped, and since the
  // name is already over 40 characters it gets no padding before the next field.
  const std::string long_name(45, 'x');
  ComponentTable t = table_of({rec({"  xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"})});
  const fs::path file = at("long.bul");
  ASSERT_TRUE(write_component_file(file, counter_text(1, "[bullet]"), t, "").ok);
  EXPECT_NE(get(file).find("\"" + long_name + "\",\"\""), std::string::npos);
}

TEST_F(ComponentFileTest, CounterTextCarriesTheCountWithItsBlank) {
  // A blank comes before the count and another after it, even for a count of zero.
  EXPECT_EQ(counter_text(12, "[bullet]"), " 12 [bullet]");
  EXPECT_EQ(counter_text(0, "[weapons]"), " 0 [weapons]");
}

TEST_F(ComponentFileTest, WrittenAndReadBackGivesTheSameTableTrimmed) {
  // " 150" and "1.1 " carry outer blanks on purpose, so the read-back checks below show that the
  // reader trims them.
  ComponentTable t = table_of({rec({"A bullet", " 150", "1.1 ", "", "", "", "G7", "", ".308"}),
                               rec({"B", "168"})});
  t.comment_lines.push_back(";c1");
  const fs::path file = at("x.bul");
  ASSERT_TRUE(write_component_file(file, counter_text(2, "[bullet]"), t, "").ok);
  ComponentTable back;
  const ComponentReadResult r = load_component_table(file, "[bullet]", kDatabaseLastIndex, back, true);
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.complete());
  ASSERT_EQ(back.count(), 2);
  EXPECT_EQ(back.records[0][0], "A bullet");
  EXPECT_EQ(back.records[0][1], "150");
  EXPECT_EQ(back.records[0][2], "1.1");
  EXPECT_EQ(back.records[1][1], "168");
  // Two comment entries are expected although the table got only ";c1". The list carries a leading
  // entry ahead of the file's own comment lines, which puts ";c1" at index 1.
  ASSERT_EQ(back.comment_lines.size(), 2u);
  EXPECT_EQ(back.comment_lines[1], ";c1");
}

// ------------------------------------------------------------------ round trips

TEST_F(ComponentFileTest, Windows1252FileRoundTripsByteForByte) {
  // 0xA6 (broken bar) joins the bore profile, 0xAC (not sign) is a comment's line break.
  const std::string bytes = std::string("; Cartridges\xAC second line\r\n\" 2 [patronen]\"\r\n") +
                            line({".308 Winchester", "56", "2.015", ".308", ".5", "47.32", "415", "Piezo CIP",
                                  "2.8", "", "", "", "", "", "", "", "", "0", "", ".308\xA6.1\xA6.3\xA6.2\xA6" "4\xA6" "0",
                                  ""}) +
                            line({"6.5x55 SE", "57.5", "2.165", ".264"});
  const fs::path in = at("in.vol");
  put(in, bytes);
  ComponentTable t;
  ASSERT_TRUE(load_component_table(in, "[patronen]", kDatabaseLastIndex, t, true).ok);
  // The reader detects the file's encoding, and the test expects the writer to use the same
  // encoding to reproduce the bytes.
  EXPECT_EQ(t.encoding, TextEncoding::windows_1252);
  EXPECT_EQ(t.records[0][19], ".308\xC2\xA6.1\xC2\xA6.3\xC2\xA6.2\xC2\xA6" "4\xC2\xA6" "0");  // UTF-8 inside
  EXPECT_EQ(t.comment_lines[1], "; Cartridges\xC2\xAC second line");
  const fs::path out = at("out.vol");
  ASSERT_TRUE(write_component_file(out, counter_text(t.count(), "[patronen]"), t, "").ok);
  // This holds because line() pads the same way the writer does, and these names are plain ASCII,
  // so bytes and characters count the same.
  EXPECT_EQ(get(out), bytes);
}

TEST_F(ComponentFileTest, Utf8FileRoundTripsByteForByteWithAndWithoutMark) {
  const std::string body = std::string(";Pulver f\xC3\xBCr Tests \xC2\xAC zweite Zeile\r\n\" 1 [pulver]\"\r\n") +
                           line({"R\xC3\xA9sum\xC3\xA9 \xE2\x82\xAC", "3900", "1.23"});
  // The same body is tested with and without the UTF-8 byte order mark. The writer is expected to
  // keep the mark exactly when the file had one.
  for (const std::string& bytes : {body, std::string("\xEF\xBB\xBF") + body}) {
    const fs::path in = at("in.txt");
    put(in, bytes);
    ComponentTable t;
    ASSERT_TRUE(load_component_table(in, "[pulver]", kDatabaseLastIndex, t, true).ok);
    EXPECT_NE(t.encoding, TextEncoding::windows_1252);
    EXPECT_EQ(t.records[0][0], "R\xC3\xA9sum\xC3\xA9 \xE2\x82\xAC");
    const fs::path out = at("out.txt");
    ASSERT_TRUE(write_component_file(out, counter_text(1, "[pulver]"), t, "").ok);
    EXPECT_EQ(get(out), bytes);
  }
}

TEST_F(ComponentFileTest, ACharacterTheCodePageLacksIsKeptAsUtf8) {
  // The names hold characters the test name says Windows-1252 lacks. The file must still read back
  // to the same UTF-8 text, which shows the table was not forced into the code page.
  ComponentTable t = table_of({rec({"\xE2\x84\xA2 fine", "1"}), rec({"\xE2\x88\x9A root", "2"})});
  const fs::path out = at("u.bul");
  ASSERT_TRUE(write_component_file(out, counter_text(2, "[bullet]"), t, "").ok);
  ComponentTable back;
  ASSERT_TRUE(load_component_table(out, "[bullet]", kDatabaseLastIndex, back, true).ok);
  EXPECT_EQ(back.records[1][0], "\xE2\x88\x9A root");
}

TEST_F(ComponentFileTest, NamesSurviveReadSaveAndReadUnchanged) {
  const fs::path path = at("names.bul");
  // stored_names supplies for each case the raw bytes on disk, the text expected after reading,
  // and whether the file must be Windows-1252. SCOPED_TRACE labels failures with the case.
  for (const test::StoredName& name : test::stored_names()) {
    SCOPED_TRACE(name.what);
    std::string bytes = "; names\r\n\" 2 [bullet]\"\r\n" + line({name.bytes.c_str(), "150", "1.1"});
    // A second record makes the file Windows-1252; the user deletes it before saving.
    if (name.windows_1252) bytes += line({"caf\xE9", "160", "1.2"});
    put(path, bytes);
    ComponentTable t;
    ASSERT_TRUE(load_component_table(path, "[bullet]", kDatabaseLastIndex, t, true).ok);
    EXPECT_EQ(t.records[0][0], name.text);
    t.records.resize(1);

    // Each name is saved both to a fresh file and over the file it came from. Both must read back
    // to the same name.
    for (const fs::path& target : {at("new.bul"), path}) {
      ASSERT_TRUE(write_component_file(target, counter_text(t.count(), "[bullet]"), t, "").ok);
      ComponentTable back;
      ASSERT_TRUE(load_component_table(target, "[bullet]", kDatabaseLastIndex, back, true).ok);
      ASSERT_EQ(back.count(), 1) << target;
      EXPECT_EQ(back.records[0][0], name.text) << target;
    }
  }
}

// ------------------------------------------------------------------ the reader's rules

TEST_F(ComponentFileTest, ARecordOfTwoFieldsIsReportedForField3AndKeptWithEmptyFields) {
  // A record with only two fields is treated as bad.
  put(at("f.bul"), "\" 1 [bullet]\"\r\n\"Two\",\"fields\"\r\n");
  ComponentTable t;
  ComponentList list;
  ASSERT_TRUE(read_component_file(at("f.bul"), "[bullet]", t, &list, kDatabaseLastIndex, env()));
  ASSERT_EQ(t.count(), 1);
  EXPECT_EQ(t.records[0][1], "fields");
  for (int f = 2; f < 21; ++f) EXPECT_EQ(t.records[0][static_cast<std::size_t>(f)], "");
  ASSERT_EQ(notifier.messages.size(), 1u);
  // The report names the file, the record index (0, the first record), the record's name and the
  // field number 3, which is the first field that is missing.
  EXPECT_EQ(notifier.messages[0].text, "<msg185>" + at("f.bul").string() +
                                           "\n<msg186> 0\n<msg187>Two\n<msg188> 3\n<msg189>");
  EXPECT_EQ(notifier.beeps, 1);
  // A bad record marks the table incomplete, but the record is still kept in both the table and
  // the list.
  EXPECT_FALSE(t.complete);
  EXPECT_EQ(list.size(), 1);
}

TEST_F(ComponentFileTest, FieldsAfterThe21stAreIgnoredWithoutWarning) {
  std::string l = "\"N\"";
  // The test line has the name plus 24 numbered fields. Fields 21 to 24 are dropped and no report
  // is made.
  for (int i = 1; i < 25; ++i) l += ",\"" + std::to_string(i) + "\"";
  put(at("f.bul"), l + "\r\n");
  ComponentTable t;
  // The file has no counter line. The expectations show that the reader accepts this.
  ASSERT_TRUE(read_component_file(at("f.bul"), "[bullet]", t, nullptr, kDatabaseLastIndex, env()));
  EXPECT_EQ(t.records[0][20], "20");
  EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(ComponentFileTest, ARecordHoldingASemicolonBecomesACommentLineAheadOfTheCounter) {
  // "Bad;name" is written by line() as a normal record, but the ';' keeps the reader from counting
  // it as a record.
  put(at("f.bul"), "\" 2 [bullet]\"\r\n" + line({"Good"}) + line({"Bad;name"}));
  ComponentTable t;
  ASSERT_TRUE(read_component_file(at("f.bul"), "[bullet]", t, nullptr, kDatabaseLastIndex, env()));
  EXPECT_EQ(t.count(), 1);
  ASSERT_TRUE(write_component_file(at("g.bul"), counter_text(t.count(), "[bullet]"), t, "").ok);
  const std::string written = get(at("g.bul"));
  // With no other comment lines, the record turned comment is the very first thing in the written
  // file. It comes before the counter line, which now says 1.
  EXPECT_EQ(written.find("\"Bad;name"), 0u);
  EXPECT_LT(written.find("Bad;name"), written.find("\" 1 [bullet]\""));
}

TEST_F(ComponentFileTest, MissingOrWrongCounterLineStillReadsEveryRecordAndWritesTheTrueCount) {
  // The file is tried first with no counter line at all and then with a counter of 7 for 2
  // records. In both cases the written counter must be the true count, 2.
  for (const std::string& head : {std::string(), std::string("\" 7 [bullet]\"\r\n")}) {
    put(at("f.bul"), head + line({"A", "1"}) + line({"B", "2"}));
    ComponentTable t;
    ASSERT_TRUE(read_component_file(at("f.bul"), "[bullet]", t, nullptr, kDatabaseLastIndex, env()));
    EXPECT_EQ(t.count(), 2);
    ASSERT_TRUE(write_component_file(at("g.bul"), counter_text(t.count(), "[bullet]"), t, "").ok);
    EXPECT_NE(get(at("g.bul")).find("\" 2 [bullet]\"\r\n"), std::string::npos);
  }
  EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(ComponentFileTest, ABlankLineIsAnEmptyRecordAndAnEmptyLineIsSkipped) {
  // A file of no sorted kind, so that the records stay in file order.
  put(at("f.txt"), line({"A", "1"}) + "\r\n" + "   \r\n" + line({"B", "2"}));
  ComponentTable t;
  ASSERT_TRUE(read_component_file(at("f.txt"), "[bullet]", t, nullptr, kDatabaseLastIndex, env()));
  ASSERT_EQ(t.count(), 3);
  EXPECT_EQ(t.records[1][0], "");
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_NE(notifier.messages[0].text.find("<msg186> 1\n"), std::string::npos);
  EXPECT_NE(notifier.messages[0].text.find("<msg188> 1\n"), std::string::npos);
}

TEST_F(ComponentFileTest, LinesMayEndInCrLfLfOrCr) {
  // The line endings are LF, CR, and none at all on the last line. The expectations show that all
  // three end a record.
  put(at("f.bul"), "\"A\",\"1\"\n\"B\",\"2\"\r\"C\",\"3\"");
  ComponentTable t;
  ComponentReadResult r = load_component_table(at("f.bul"), "[bullet]", kDatabaseLastIndex, t, true);
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(t.count(), 3);
  EXPECT_EQ(t.records[2][1], "3");
}

TEST_F(ComponentFileTest, AMissingFileIsReportedWithError53AndLeavesTheTableAsItWas) {
  // The table and list both start with one record so the test can show that a failed read leaves
  // them unchanged.
  ComponentTable t = table_of({rec({"kept"})});
  ComponentList list;
  fill_list_from_table(list, t);
  EXPECT_FALSE(read_component_file(at("none.bul"), "[bullet]", t, &list, kDatabaseLastIndex, env()));
  ASSERT_EQ(notifier.messages.size(), 1u);
  // Beyond the path, the report carries the error code 53. Its title is the program name given in
  // env().
  EXPECT_EQ(notifier.messages[0].text,
            "<msg192>" + at("none.bul").string() + "   <msg190>\n<msg191>53, <msg900>");
  EXPECT_EQ(notifier.messages[0].title, "Dravenhol");
  EXPECT_EQ(notifier.beeps, 1);
  EXPECT_EQ(t.count(), 1);
  EXPECT_EQ(list.size(), 1);
}

TEST_F(ComponentFileTest, TheRecordsTwinHasItsOwnFailureTextAndKeepsNoComments) {
  ComponentTable t;
  // read_component_records reports a missing file with its own key <msg23> and gives no error
  // number.
  EXPECT_FALSE(read_component_records(at("none.vol"), "[patronen]", t, kDatabaseLastIndex, env()));
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text,
            "<msg23> " + at("none.vol").string() + "   <msg190>\n<msg191><msg900>");
  // The same table t is reused after the failed read.
  put(at("c.vol"), ";comment\r\n" + line({"Z"}) + line({"A"}));
  // The .vol records keep file order (Z before A). The comment list ends with one entry even
  // though the file has a comment line.
  ASSERT_TRUE(read_component_records(at("c.vol"), "[patronen]", t, kDatabaseLastIndex, env()));
  EXPECT_EQ(t.comment_lines.size(), 1u);
  EXPECT_EQ(t.records[0][0], "Z");  // not sorted
}

TEST_F(ComponentFileTest, AFolderGivenAsFileIsReportedNotRead) {
  // A folder is created under a .bul name, so the path exists but cannot be read as a file.
  fs::create_directories(at("dir.bul"));
  ComponentTable t;
  EXPECT_FALSE(read_component_file(at("dir.bul"), "[bullet]", t, nullptr, kDatabaseLastIndex, env()));
  EXPECT_EQ(notifier.messages.size(), 1u);
}

// ------------------------------------------------------------------ record limit

TEST_F(ComponentFileTest, The2001stRecordIsNotReadAndTheCutIsReported) {
  // The file has 2005 records, 5 past the limit set by kDatabaseLastIndex, followed by a trailing
  // comment line.
  std::string bytes = ";head\r\n\" 2005 [bullet]\"\r\n";
  for (int i = 0; i < 2005; ++i) bytes += line({("B" + std::to_string(i)).c_str(), "1", "1", "", "", "", "", "", ".308"});
  bytes += ";a comment after the records\r\n";
  put(at("big.bul"), bytes);
  ComponentTable t;
  ComponentList list;
  ASSERT_TRUE(read_component_file(at("big.bul"), "[bullet]", t, &list, kDatabaseLastIndex, env()));
  EXPECT_EQ(t.count(), 2000);
  EXPECT_EQ(list.size(), 2000);
  EXPECT_FALSE(t.complete);
  ASSERT_EQ(notifier.messages.size(), 1u);
  // One report gives both the count that was read, 2000, and the count that was cut, 5.
  EXPECT_NE(notifier.messages[0].text.find("<msg24> 2000<msg25>"), std::string::npos);
  EXPECT_NE(notifier.messages[0].text.find("\n5<msg921><msg923>"), std::string::npos);

  // Never written back over the file it came from; a save under another name is fine.
  const auto before = snapshot();
  // The table is incomplete, so writing it over its own source is refused before any change. The
  // snapshot shows that neither a backup nor a temporary file appears.
  const ComponentWriteResult same = write_component_file(at("big.bul"), counter_text(2000, "[bullet]"), t, at("big.bu$"));
  EXPECT_FALSE(same.ok);
  EXPECT_TRUE(same.refused);
  EXPECT_EQ(snapshot(), before);
  EXPECT_TRUE(write_component_file(at("other.bul"), counter_text(2000, "[bullet]"), t, "").ok);
}

TEST_F(ComponentFileTest, ThePrimerListStopsAt301Records) {
  // The file has 305 primer records, but only 301 are read under kPrimerLastIndex. That makes
  // index 300 the last record kept.
  std::string bytes = "\" 305 [primertypes]\"\r\n";
  for (int i = 0; i < 305; ++i) bytes += line({"P", std::to_string(i).c_str(), "Large Rifle"});
  put(at("nameprim.txt"), bytes);
  ComponentTable t;
  ASSERT_TRUE(read_component_file(at("nameprim.txt"), "primertype", t, nullptr, kPrimerLastIndex, env()));
  EXPECT_EQ(t.count(), 301);
  // primer_list_text joins the first three fields with blanks, as the expected text "P 300 Large
  // Rifle" shows.
  EXPECT_EQ(primer_list_text(t.records[300]), "P 300 Large Rifle");
}

// ------------------------------------------------------------------ malformed input

TEST_F(ComponentFileTest, ABinaryFileIsReportedAndNothingIsRead) {
  std::string bytes;
  // A fixed seed makes the 4096 bytes the same on every run. The NUL byte set at index 100 is what
  // marks the file as binary.
  std::mt19937 random(7);
  for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>(random() & 0xFF));
  bytes[100] = '\0';
  put(at("bin.bul"), bytes);
  ComponentTable t = table_of({rec({"old"})});
  const auto before = snapshot();
  EXPECT_FALSE(read_component_file(at("bin.bul"), "[bullet]", t, nullptr, kDatabaseLastIndex, env()));
  ASSERT_EQ(notifier.messages.size(), 1u);
  // The table still holds its old record and the folder is unchanged. Refusing a binary file
  // leaves both as they were.
  EXPECT_NE(notifier.messages[0].text.find("<msg902>: <msg907>"), std::string::npos);
  EXPECT_EQ(t.records[0][0], "old");
  EXPECT_EQ(snapshot(), before);
}

TEST_F(ComponentFileTest, ReportsCarryTheLanguageFileTextsAndNeverAKeyWithoutOne) {
  // 2003 records give a cut of 3, which is what the check for "\n3" below looks for.
  std::string bytes = "\" 2003 [bullet]\"\r\n";
  for (int i = 0; i < 2003; ++i) bytes += line({("B" + std::to_string(i)).c_str(), "1"});
  put(at("big.bul"), bytes);
  const fs::path nowhere = at("gone") / "b.bul";
  ComponentTable t = table_of({rec({"One"})});
  // The folder "gone" is never created, so this write fails. Its result is reported below under
  // each language.
  const ComponentWriteResult write = write_component_file(nowhere, counter_text(1, "[bullet]"), t, "");
  ASSERT_FALSE(write.ok);

  LanguageTexts english;
  // The English language file is taken from the source folder given by DRAVENHOL_SOURCE_DIR.
  english.language_file = (fs::path(DRAVENHOL_SOURCE_DIR) / "lan" / "dh_english.lan").string();
  const LanguageTexts none;  // no language file loaded
  for (const LanguageTexts* language : std::vector<const LanguageTexts*>{&english, &none}) {
    RecordingNotifier shown;
    ComponentTable read;
    ASSERT_TRUE(read_component_file(at("big.bul"), "[bullet]", read, nullptr, kDatabaseLastIndex,
                                    ComponentReportEnv{shown, *language, "Dravenhol", false}));
    report_component_write(write, ComponentReportEnv{shown, *language, "Dravenhol", false});
    std::string all;
    for (const auto& m : shown.messages) all += m.text + "\n";
    // Neither the language file nor the empty language may let a raw key through, whether "<msg"
    // or a bare "msg9".
    EXPECT_EQ(all.find("<msg"), std::string::npos);
    EXPECT_EQ(all.find("msg9"), std::string::npos);
    // Paths, counts and the folder stay readable whatever the language holds.
    EXPECT_NE(all.find(at("big.bul").string()), std::string::npos);
    // The count of cut records starts a line, which is why the check looks for "\n3".
    EXPECT_NE(all.find("\n3"), std::string::npos);
    EXPECT_NE(all.find(nowhere.string() + ": "), std::string::npos);
    EXPECT_NE(all.find(nowhere.parent_path().string()), std::string::npos);
    if (language == &english) {
      EXPECT_NE(all.find("\n3 records after the limit were not read; before this table is written over the file, you will be "
                         "asked."),
                std::string::npos)
          << all;
      EXPECT_NE(all.find(nowhere.string() + ": this folder does not exist: " + nowhere.parent_path().string()),
                std::string::npos)
          << all;
    }
  }
}

TEST_F(ComponentFileTest, GarbageWithoutNulBytesGivesBadRecordsInBoundedBoxes) {
  std::string bytes;
  // Each line starts with two bytes that are not a quote and holds no NUL. The file is therefore
  // read as text, and each of the 500 lines becomes a bad record.
  for (int i = 0; i < 500; ++i) bytes += "\x81\xFE garbage line " + std::to_string(i) + "\r\n";
  put(at("junk.bul"), bytes);
  ComponentTable t;
  EXPECT_TRUE(read_component_file(at("junk.bul"), "[bullet]", t, nullptr, kDatabaseLastIndex, env()));
  EXPECT_EQ(t.count(), 500);
  // Only kMaxBadRecordBoxes reports are shown one by one, plus one summary. The summary's 490
  // means 500 - 490 = 10 boxes.
  EXPECT_EQ(notifier.messages.size(), static_cast<std::size_t>(kMaxBadRecordBoxes) + 1);
  EXPECT_NE(notifier.messages.back().text.find("490<msg924>"), std::string::npos);
  EXPECT_FALSE(t.complete);
}

TEST_F(ComponentFileTest, AHundredThousandLineFileIsReadUpToTheLimitAndReportedOnce) {
  std::string bytes = "\" 100000 [bullet]\"\r\n";
  // Reserving room up front avoids repeated reallocation while the 100000 lines are appended.
  bytes.reserve(100000 * 30);
  for (int i = 0; i < 100000; ++i) bytes += "\"R" + std::to_string(i) + "\",\"1\"\r\n";
  put(at("huge.bul"), bytes);
  ComponentTable t;
  const auto before = snapshot();
  EXPECT_TRUE(read_component_file(at("huge.bul"), "[bullet]", t, nullptr, kDatabaseLastIndex, env()));
  EXPECT_EQ(t.count(), 2000);
  // Each short record is bad (2 fields): ten boxes, one summary, one limit report.
  EXPECT_EQ(notifier.messages.size(), static_cast<std::size_t>(kMaxBadRecordBoxes) + 2);
  EXPECT_NE(notifier.messages.back().text.find("98000<msg921>"), std::string::npos);
  // Reading even a huge, bad file must leave the folder untouched.
  EXPECT_EQ(snapshot(), before);
}

TEST_F(ComponentFileTest, AOneMegabyteLineIsReadWithoutTrouble) {
  // 1 << 20 is 1048576 bytes.
  const std::string big(1 << 20, 'x');
  // A line of 1 MB without quotes: one bad record.
  put(at("l1.bul"), big + "\r\n" + line({"After"}));
  ComponentTable t;
  EXPECT_TRUE(read_component_file(at("l1.bul"), "[bullet]", t, nullptr, kDatabaseLastIndex, env()));
  ASSERT_EQ(t.count(), 2);
  ASSERT_EQ(notifier.messages.size(), 1u);
  // The report for the 1 MB bad record stays under 2000 bytes, so the record's text cannot appear
  // in it whole.
  EXPECT_LT(notifier.messages[0].text.size(), 2000u);
  // A 1 MB field inside quotes is a field like any other and survives a save.
  put(at("l2.bul"), "\"" + big + "\",\"1\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
                    "\"\",\"\",\"\",\"\"\r\n");
  ComponentTable u;
  ASSERT_TRUE(load_component_table(at("l2.bul"), "[bullet]", kDatabaseLastIndex, u, true).ok);
  EXPECT_EQ(u.records[0][0].size(), big.size());
  ASSERT_TRUE(write_component_file(at("l3.bul"), counter_text(1, "[bullet]"), u, "").ok);
  // The expected file is the counter line plus the input. That works because the name is far over
  // 40 characters, so it needs no padding, and all 21 fields are already present.
  EXPECT_EQ(get(at("l3.bul")), "\" 1 [bullet]\"\r\n" + get(at("l2.bul")));
}

// ------------------------------------------------------------------ safe saving

TEST_F(ComponentFileTest, SavingKeepsThePreviousFileAsTheBackupAndAnEmptyBackupPathKeepsNone) {
  ComponentTable t = table_of({rec({"One"})});
  const fs::path file = at("b.bul");
  const fs::path backup = at("b.bu$");
  // The first save creates the file. There is no earlier version yet, so the backup must not
  // appear.
  ASSERT_TRUE(write_component_file(file, counter_text(1, "[bullet]"), t, backup).ok);
  EXPECT_FALSE(fs::exists(backup));  // a new file has nothing to keep
  const std::string first = get(file);
  t.records.push_back(rec({"Two"}));
  ASSERT_TRUE(write_component_file(file, counter_text(2, "[bullet]"), t, backup).ok);
  // The second save moves the first version into the backup.
  EXPECT_EQ(get(backup), first);
  const std::string second = get(file);
  t.records.pop_back();
  // An empty backup path skips the backup step, so the backup still holds the first version while
  // the file gets the new contents.
  ASSERT_TRUE(write_component_file(file, counter_text(1, "[bullet]"), t, "").ok);
  EXPECT_EQ(get(backup), first);  // untouched: no backup step
  EXPECT_NE(get(file), second);
  // After a successful save, no temporary file is left next to the target.
  EXPECT_FALSE(fs::exists(atomic_write_temp_path(file)));
}

TEST_F(ComponentFileTest, AMissingFolderIsReportedAndNothingIsCreated) {
  ComponentTable t = table_of({rec({"One"})});
  const fs::path file = at("no/such/folder/b.bul");
  const ComponentWriteResult r = write_component_file(file, counter_text(1, "[bullet]"), t, "");
  EXPECT_FALSE(r.ok);
  // A failed save into a missing folder must not create any of the folders on the way.
  EXPECT_FALSE(fs::exists(at("no")));
  report_component_write(r, env());
  ASSERT_EQ(notifier.messages.size(), 1u);
  // The reason is the language's text; the folder it names follows it.
  EXPECT_EQ(notifier.messages[0].text, "<msg98>\n" + file.string() + "\n<msg99>\n" + file.string() + ": <msg909> " +
                                           file.parent_path().string());
}

TEST_F(ComponentFileTest, AFolderWhereTheTemporaryFileGoesLeavesTheOldFileAndBackupIntact) {
  const fs::path file = at("b.bul");
  const fs::path backup = at("b.bu$");
  put(file, "old contents\r\n");
  put(backup, "old backup\r\n");
  // A folder placed at the temporary path makes the first write step fail.
  fs::create_directories(atomic_write_temp_path(file));
  ComponentTable t = table_of({rec({"New"})});
  const ComponentWriteResult r = write_component_file(file, counter_text(1, "[bullet]"), t, backup);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.problem.reason, 0);
  // The old file and the old backup both survive. The backup is not replaced before the new
  // contents have been written.
  EXPECT_EQ(get(file), "old contents\r\n");
  EXPECT_EQ(get(backup), "old backup\r\n");
}

TEST_F(ComponentFileTest, AFolderWhereTheBackupGoesLeavesTheOldFileIntact) {
  const fs::path file = at("b.bul");
  put(file, "old contents\r\n");
  // Here the temporary file can be written, but a folder blocks the backup name.
  fs::create_directories(at("b.bu$"));
  ComponentTable t = table_of({rec({"New"})});
  const ComponentWriteResult r = write_component_file(file, counter_text(1, "[bullet]"), t, at("b.bu$"));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(get(file), "old contents\r\n");
  // The failed backup step must still remove the temporary file.
  EXPECT_FALSE(fs::exists(atomic_write_temp_path(file)));
}

TEST_F(ComponentFileTest, WriteProtectedFileAndFolderAreRefused) {
  const fs::path file = at("b.bul");
  put(file, "old\r\n");
  // The protected file is refused, with the write_protected flag set and no backup made.
  make_write_protected(file);
  ComponentTable t = table_of({rec({"New"})});
  ComponentWriteResult r = write_component_file(file, counter_text(1, "[bullet]"), t, at("b.bu$"));
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.write_protected);
  EXPECT_EQ(get(file), "old\r\n");
  EXPECT_FALSE(fs::exists(at("b.bu$")));

  fs::create_directories(at("ro"));
  put(at("ro/c.bul"), "old\r\n");
  make_write_protected(at("ro"));
  r = write_component_file(at("ro/c.bul"), counter_text(1, "[bullet]"), t, at("ro/c.bu$"));
  // Write permission is given back right after the call and before the checks. That way the
  // temporary folder can be removed however the checks end.
  fs::permissions(at("ro"), fs::perms::owner_all, fs::perm_options::add);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.write_protected);
  EXPECT_EQ(get(at("ro/c.bul")), "old\r\n");
}

TEST_F(ComponentFileTest, AFailingWriteLikeAFullDiskLeavesTheOldFileIntact) {
  const fs::path file = at("b.bul");
  const fs::path backup = at("b.bu$");
  put(file, "old contents\r\n");
  ComponentTable t;
  t.make_empty("[bullet]");
  for (int i = 0; i < 200; ++i) t.records.push_back(rec({"A long enough record name", "123.4", "1.234"}));
  // The file size limit makes the write fail part-way as a full disk would.
  auto* old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit old_limit{};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  rlimit small = old_limit;
  // 200 records of 21 quoted fields, each with a name padded to 40, need far more than 4096 bytes,
  // so the write stops part-way.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const ComponentWriteResult r = write_component_file(file, counter_text(200, "[bullet]"), t, backup);
  // The limit and the signal handler are restored right after the call, so the checks and the rest
  // of the suite run without the 4096-byte cap.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.problem.reason, file_reason::write_failed);
  EXPECT_FALSE(r.problem.detail.empty());  // the system's own words
  EXPECT_EQ(get(file), "old contents\r\n");
  EXPECT_FALSE(fs::exists(backup));
  EXPECT_FALSE(fs::exists(atomic_write_temp_path(file)));
}

TEST_F(ComponentFileTest, FieldsThatWouldBreakTheFormatAreRefusedAndNothingIsWritten) {
  const fs::path file = at("b.bul");
  put(file, "old\r\n");
  // Each table breaks the format in one way: a quote, a ';' in a field, a line break, or the tag
  // text inside a name.
  const std::vector<ComponentTable> bad = {
      table_of({rec({"Quote\"d"})}),
      table_of({rec({"Semi", "a;b"})}),
      table_of({rec({"Line", "a\nb"})}),
      table_of({rec({"Tagged [bullet] name"})}),
  };
  // t is taken by copy, because the vector of bad tables is const.
  for (ComponentTable t : bad) {
    const ComponentWriteResult r = write_component_file(file, counter_text(1, "[bullet]"), t, at("b.bu$"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.refused);
  }
  ComponentTable comment = table_of({rec({"ok"})});
  // A comment line holding a line break, and a comment line that does not start with ';', are both
  // refused as well.
  comment.comment_lines.push_back(";line\r\nbreak");
  EXPECT_TRUE(write_component_file(file, counter_text(1, "[bullet]"), comment, "").refused);
  comment.comment_lines.back() = "no semicolon";
  EXPECT_TRUE(write_component_file(file, counter_text(1, "[bullet]"), comment, "").refused);
  // None of the refused saves touched the file or created a backup.
  EXPECT_EQ(get(file), "old\r\n");
  EXPECT_FALSE(fs::exists(at("b.bu$")));
}

TEST_F(ComponentFileTest, TypedOrPastedFieldTextLosesWhatWouldBreakTheFile) {
  // The input is split after "\x7F" so the 'f' is not swallowed into the hex escape. Quote, ';',
  // CR, LF, tab and DEL are removed, while the blank and the two-byte character at the end are
  // kept.
  EXPECT_EQ(clean_record_field_text("a\"b;c\r\nd\te\x7F" "f \xC2\xA6"), "abcdef \xC2\xA6");
  EXPECT_FALSE(is_record_field_char(U'"'));
  EXPECT_FALSE(is_record_field_char(U';'));
  EXPECT_FALSE(is_record_field_char(U'\n'));
  EXPECT_TRUE(is_record_field_char(U'\u00A6'));
}

// ------------------------------------------------------------------ post-processing and sorting

TEST_F(ComponentFileTest, APowderFileGetsItsMeanBurnRateAndBaRange) {
  // Slow's field 20 holds "garbage", which the reader replaces with its computed value.
  put(at("p.pro"), "\" 2 [pulver]\"\r\n" +
                       line({"Slow", "3800", "1.23", "1.6", ".45", "1.2", ".6", "2", ".9", "", "", "", "", "", "",
                             "", "", "", "", "", "garbage"}) +
                       line({"Fast", "4100", "1.22", "1.6", "400", "1.1", "1", "0", ".8"}));
  ComponentTable t;
  PowderTableSetup range;
  ComponentReadOptions options;
  options.powder_range = &range;
  ASSERT_TRUE(read_component_file(at("p.pro"), "[pulver]", t, nullptr, kDatabaseLastIndex, env(), options));
  // The range comes from field 4 over all powders: the least is 0.45 (Slow), and Fast's 400 is
  // capped at 320.
  EXPECT_DOUBLE_EQ(range.powder_file_ba_min, 0.45);
  EXPECT_DOUBLE_EQ(range.powder_file_ba_max, 320.0);  // capped
  ASSERT_EQ(t.count(), 2);
  // After reading, the powders are sorted by name, so "Fast" comes before "Slow" and Slow ends up
  // at index 1.
  EXPECT_EQ(t.records[1][0], "Slow");  // by name
  // Slow's fields 4 to 7 (.45, 1.2, .6, 2) are the first four arguments. The stored text must
  // equal both this computation and powder_mean_burn_rate_text of the record.
  EXPECT_EQ(t.records[1][20], *compute_mean_burn_rate(0.45, 1.2, 0.6, 2, 0.1, 0.4));
  EXPECT_EQ(t.records[1][20], powder_mean_burn_rate_text(t.records[1]));
}

TEST_F(ComponentFileTest, PowdersOfOneNamePrefixAreOrderedByField20AsTextDescending) {
  // Both names share the "ABC" prefix, so field 20 decides their order.
  ComponentTable t = table_of({rec({"ABC two"}), rec({"ABC one"})}, "[pulver]");
  t.records[0][20] = "10.2";
  t.records[1][20] = "9.87";
  sort_powder_table(t);
  // As text, "9.87" sorts above "10.2" because '9' > '1'. In descending order it therefore comes
  // first, although numerically it is the smaller value.
  EXPECT_EQ(t.records[0][20], "9.87");
}

TEST_F(ComponentFileTest, BulletsOfOneDiameterAndMassAreOrderedByName) {
  // Diameter (field 8) sorts first, so .224 comes before .308. Then mass (field 1) puts 150 before
  // 180, and the name puts Alpha before Zeta.
  ComponentTable t = table_of({rec({"Zeta", "150", "", "", "", "", "", "", ".308"}),
                               rec({"Small", "55", "", "", "", "", "", "", ".224"}),
                               rec({"Alpha", "150", "", "", "", "", "", "", ".308"}),
                               rec({"Heavy", "180", "", "", "", "", "", "", ".308"})});
  sort_bullet_table(t);
  EXPECT_EQ(t.records[0][0], "Small");
  EXPECT_EQ(t.records[1][0], "Alpha");
  EXPECT_EQ(t.records[2][0], "Zeta");
  EXPECT_EQ(t.records[3][0], "Heavy");
}

TEST_F(ComponentFileTest, ATableOfExactlyTwoRecordsIsSorted) {
  ComponentTable t = table_of({rec({"b"}), rec({"a"})});
  // The range runs from the first to the last index, so 0 to 1 covers both rows. Two rows are the
  // smallest range that can need a swap.
  sort_component_rows(t, 0, 1, 0, true, false);
  EXPECT_EQ(t.records[0][0], "a");
}

TEST_F(ComponentFileTest, CartridgesSortByGrooveDiameterOrByTheNamesNumber) {
  ComponentTable t = table_of({rec({"8x57 IS", "", "", ".323"}), rec({".223 Rem", "", "", ".224"}),
                               rec({"30-06", "", "", ".308"}), rec({".308 Win", "", "", ".308"})},
                              "[patronen]");
  sort_cartridge_table(t, false);
  EXPECT_EQ(t.records[0][0], ".223 Rem");
  // Both cartridges have a groove diameter of .308. As text, '.' (0x2E) comes before '3' (0x33),
  // so ".308 Win" precedes "30-06".
  EXPECT_EQ(t.records[1][0], ".308 Win");  // same groove, by name as text
  EXPECT_EQ(t.records[2][0], "30-06");
  EXPECT_EQ(t.records[3][0], "8x57 IS");
  // The second argument true asks for the order by the number in the name, which swaps "8x57 IS"
  // and "30-06" relative to the groove order.
  sort_cartridge_table(t, true);
  EXPECT_EQ(t.records[0][0], ".223 Rem");
  EXPECT_EQ(t.records[1][0], ".308 Win");
  EXPECT_EQ(t.records[2][0], "8x57 IS");
  EXPECT_EQ(t.records[3][0], "30-06");
}

TEST_F(ComponentFileTest, ShellSortOrdersAnyRangeAndKeepsEveryRow) {
  std::mt19937 random(11);
  // The sizes cover the smallest sortable range, small odd counts and larger ones, so gaps of
  // different lengths in the shell sort are exercised.
  for (int n : {2, 3, 9, 11, 50, 333}) {
    ComponentTable t;
    t.make_empty("[bullet]");
    for (int i = 0; i < n; ++i) {
      // Field 0 holds the row's starting position and field 1 a random value from 0 to 39, so many
      // values repeat.
      t.records.push_back(rec({std::to_string(i).c_str(), std::to_string(random() % 40).c_str()}));
    }
    for (bool ascending : {true, false}) {
      sort_component_rows(t, 0, t.last_index(), 1, ascending, true);
      for (int i = 0; i + 1 < n; ++i) {
        // Field 1 is compared through read_leading_number, matching the numeric sort requested
        // above.
        const double a = read_leading_number(t.records[static_cast<std::size_t>(i)][1]);
        const double b = read_leading_number(t.records[static_cast<std::size_t>(i + 1)][1]);
        EXPECT_TRUE(ascending ? a <= b : a >= b) << n;
      }
    }
    std::vector<std::string> names;
    for (const auto& r : t.records) names.push_back(r[0]);
    // Sorting the names back by their numbers must give exactly 0 to n-1. That proves each row
    // survived both sorts once, with none lost or duplicated.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return std::stoi(a) < std::stoi(b); });
    for (int i = 0; i < n; ++i) EXPECT_EQ(names[static_cast<std::size_t>(i)], std::to_string(i));
  }
}

TEST_F(ComponentFileTest, TextOrderFollowsTheSingleByteCodes) {
  // € is 0x80 and é 0xE9 in the code page: € first, although U+20AC > U+00E9.
  ComponentTable t = table_of({rec({"\xC3\xA9"}), rec({"\xE2\x82\xAC"})});
  // This is the same call as in the two-row test, now on names whose UTF-8 order and code-page
  // order differ.
  sort_component_rows(t, 0, 1, 0, true, false);
  EXPECT_EQ(t.records[0][0], "\xE2\x82\xAC");
}

// ------------------------------------------------------------------ comments

TEST_F(ComponentFileTest, ADescriptionBecomesCommentLines) {
  for (const char* description : {"abc\r\ndef", "abc\ndef", "abc\rdef"}) {
    // CR LF, LF and CR each become the line-break sign inside a single comment line. Index 0 is
    // the leading entry.
    const auto lines = build_comment_lines(description);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], ";abc\xC2\xAC" "def");
  }
  // 160 characters are cut into 75 + 75 + 10, giving three comment lines after the leading entry.
  const auto lines = build_comment_lines(std::string(160, 'q'));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], ";" + std::string(75, 'q'));
  EXPECT_EQ(lines[2], ";" + std::string(75, 'q'));
  EXPECT_EQ(lines[3], ";" + std::string(10, 'q'));
  // An empty description still gives one comment line, holding ';' alone.
  EXPECT_EQ(build_comment_lines("")[1], ";");
}

// What the program wrote is one text cut at 75 characters, with "¬" for its
// line breaks; what was written by hand keeps its lines. A ";" inside a
// line belongs to the comment.
TEST_F(ComponentFileTest, CommentLinesGiveTheDescriptionBack) {
  // The cut after 75 'a' falls right before the blank, and the round trip must not lose that
  // blank.
  const std::string cut_before_blank = std::string(75, 'a') + " " + std::string(10, 'b');
  for (const std::string& description :
       {std::string("Line one\r\nLine; two"), std::string(160, 'q'), cut_before_blank,
        std::string(74, 'c') + "\r\n" + std::string(80, 'd'), std::string(), std::string("  padded  ")}) {
    // Each description, including the empty one and one with outer blanks, must come back
    // unchanged after building lines and reading them again.
    EXPECT_EQ(description_from_comment_lines(build_comment_lines(description)), description);
  }
  const std::vector<std::string> by_hand = {"", ";Sample powders: not measured", ";Fields: name, density; the rest",
                                            std::string(";") + std::string(75, 'e'), "no semicolon first;"};
  // Hand-written lines stay separate lines joined by CR LF with the leading ';' dropped. A line
  // that does not start with ';' is kept as it stands.
  EXPECT_EQ(description_from_comment_lines(by_hand),
            "Sample powders: not measured\r\nFields: name, density; the rest\r\n" + std::string(75, 'e') +
                "\r\nno semicolon first;");
  EXPECT_EQ(description_from_comment_lines({""}), "");
}

// A description left as the lines give it keeps the lines byte for byte; an
// edited one is built anew.
TEST_F(ComponentFileTest, AnUnchangedDescriptionKeepsTheCommentLines) {
  const std::vector<std::string> by_hand = {"", ";first line", "  ;second; line", ";"};
  const std::string shown = description_from_comment_lines(by_hand);
  // Lines with leading blanks or a ';' alone are kept byte for byte when the description is handed
  // back unchanged.
  EXPECT_EQ(comment_lines_for_description(by_hand, shown), by_hand);
  // The dialog may hand the line breaks back as LF alone.
  EXPECT_EQ(comment_lines_for_description(by_hand, replace_all(shown, "\r\n", "\n")), by_hand);
  // Any change to the description drops the old lines and builds new ones.
  const auto edited = comment_lines_for_description(by_hand, shown + "\r\nthird");
  EXPECT_EQ(edited, build_comment_lines(shown + "\r\nthird"));
  EXPECT_EQ(description_from_comment_lines(edited), shown + "\r\nthird");
  // Without comment lines of a file (a new file, a collection) they are built.
  EXPECT_EQ(comment_lines_for_description({""}, ""), build_comment_lines(""));
  // A list with only the leading entry, or with a line that is not a ';' comment, is not kept and
  // gets built lines instead.
  EXPECT_EQ(comment_lines_for_description({"", "Collected"}, "Collected"), build_comment_lines("Collected"));
}

TEST_F(ComponentFileTest, BackupPathsReplaceTheExtensionLetters) {
  // The backup path keeps the folder and name and replaces the extension's last letter with '$'.
  // Black powder gets no backup, shown by the empty path.
  EXPECT_EQ(backup_path_for("/d/bullets.bul", ComponentKind::bullet), "/d/bullets.bu$");
  EXPECT_EQ(backup_path_for("/d/x.gun", ComponentKind::gun), "/d/x.gu$");
  EXPECT_EQ(backup_path_for("/p/nameprim.txt", ComponentKind::primer), "/p/nameprim.tx$");
  EXPECT_EQ(backup_path_for("/d/x.bpw", ComponentKind::black_powder), "");
}

TEST_F(ComponentFileTest, ABackupFileIsReadLikeItsKind) {
  // Z is on .308 and listed first, A on .224. Reading the .bu$ file under the bullet tag sorts it
  // as bullets, so A comes first.
  put(at("x.bu$"), line({"Z", "1", "", "", "", "", "", "", ".308"}) + line({"A", "1", "", "", "", "", "", "", ".224"}));
  ComponentTable t;
  ASSERT_TRUE(read_component_file(at("x.bu$"), "[bullet]", t, nullptr, kDatabaseLastIndex, env()));
  EXPECT_EQ(t.records[0][0], "A");
}

}  // namespace
}  // namespace dravenhol

namespace dravenhol {
namespace {

// Every shipped database reads without a report and writes back byte for byte:
// it is stored in the reader's order, with field 20 of each powder as the
// reader computes it.
class ShippedComponentFiles : public ComponentFileTest, public ::testing::WithParamInterface<ComponentKind> {};

TEST_P(ShippedComponentFiles, ReadAndWrittenBackByteForByte) {
  const ComponentKindInfo& info = component_kind_info(GetParam());
  // The data folder is picked by kind, and the file name takes the kind's extension.
  const fs::path shipped = fs::path(DRAVENHOL_SOURCE_DIR) / "data" /
                           (GetParam() == ComponentKind::powder   ? "powders"
                            : GetParam() == ComponentKind::bullet ? "bullets"
                            : GetParam() == ComponentKind::cartridge ? "calibers"
                                                                      : "weapons") /
                           ("dravnfw." + std::string(info.extension));
  // The test is skipped, not failed, when the data file is absent.
  if (!fs::exists(shipped)) GTEST_SKIP() << shipped << " is not there yet";
  ComponentTable t;
  ComponentList list;
  ASSERT_TRUE(read_component_file(shipped, info.reader_tag, t, &list, info.last_index, env()));
  // The streamed message is built only when the check fails, so messages[0] is read only when
  // there is at least one message.
  EXPECT_TRUE(notifier.messages.empty()) << notifier.messages[0].text;
  EXPECT_TRUE(t.complete);
  EXPECT_GT(t.count(), 0);
  const fs::path copy = at("copy." + std::string(info.extension));
  // The counter uses the kind's counter_tag, which can differ from the reader_tag used for
  // reading.
  ASSERT_TRUE(write_component_file(copy, counter_text(t.count(), info.counter_tag), t, "").ok);
  EXPECT_EQ(get(copy), get(shipped));
}

// The suite runs once for each of the four kinds that have a shipped database file.
INSTANTIATE_TEST_SUITE_P(Kinds, ShippedComponentFiles,
                         ::testing::Values(ComponentKind::powder, ComponentKind::bullet, ComponentKind::cartridge,
                                           ComponentKind::gun));

}  // namespace
}  // namespace dravenhol
