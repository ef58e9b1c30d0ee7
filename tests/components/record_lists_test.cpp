/*
 * Tests the component record files for powders, bullets, cartridges and weapons. It covers
 * deleting or replacing a record with the old file kept as a backup, and mending a file with a
 * damaged record after one Yes/No question. It also covers checking cartridge names against a
 * groove diameter, refusing reserved powder file names, and opening, creating and saving files so
 * that their stem becomes current in the settings. Each test builds a ComponentFileContext over
 * the fixture's members, calls one record-list function and then checks the bytes on disk, the
 * tables and lists, and what the recording notifier kept. The notifier answers each question from
 * its queued answers, and records messages, beeps, box texts and check marks.
 */
#include "components/record_lists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../base/temp_folder.h"
#include "base/file_dialog_request.h"
#include "base/ini.h"
#include "components/component_tables.h"
#include "components/data_files.h"
#include "components/file_descriptions.h"
#include "components/list_helpers.h"
#include "engine/engine_state.h"
#include "recording_notifier.h"
#include "test_texts.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;
using test::RecordingNotifier;
using test::TaggedTexts;

// Builds a record from the given fields in order, and fields not given keep their default-built
// value. The break stops at r.size(), so extra fields are dropped instead of being written past
// the record's end. For example, rec({"A"}) sets only field 0.
ComponentRecord rec(std::initializer_list<const char*> fields) {
  ComponentRecord r;
  std::size_t i = 0;
  for (const char* f : fields) {
    if (i == r.size()) break;
    r[i++] = f;
  }
  return r;
}

// Gives each test a temporary folder holding the settings and transfer files, plus the three form
// texts from which the reserved-name message is built. Texts not set here appear in the expected
// messages in their tagged form, such as "<msg27>".
class RecordListsTest : public testing_support::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    files.base_folder = folder_.string() + "/";
    files.settings_file = at("dravnfw.set").string();
    files.transfer_file = at("dravnfw.xmt").string();
    texts.new_file_suffix_text = " (new)";
    texts.form_misc_texts[31] = "reserved:";
    texts.form_misc_texts[32] = " is the program's";
    texts.form_misc_texts[33] = "choose another";
  }

  // Bundles the fixture's state, tables, file names, notifier and texts for one record-list call,
  // so each test calls it after its own setup.
  ComponentFileContext context() { return ComponentFileContext{state, tables, files, notifier, texts}; }

  // A weapon file of the given names written to disk and read into the table.
  void weapons(std::initializer_list<const char*> names, const std::string& path) {
    ComponentTable& t = tables.gun_records;
    // The header line given here is the one counter_text repeats in the file's counter line.
    t.make_empty("[weapons]");
    // This comment line is why every weapon file written by the helper starts with ";weapons".
    t.comment_lines.push_back(";weapons");
    for (const char* n : names) t.records.push_back(rec({n, "600"}));
    // An ASSERT inside a void helper returns only from the helper, so the test goes on even if the
    // write failed.
    ASSERT_TRUE(write_component_file(path, counter_text(t.count(), "[weapons]"), t, "").ok);
    // The list is filled from the table so that a selected index in gun_list names the matching
    // record.
    fill_list_from_table(tables.gun_list, t);
  }

  // Every test starts from these default-built members, so no selection, stem or settings value is
  // carried between tests.
  EngineState state;
  ComponentTables tables;
  DataFiles files;
  RecordingNotifier notifier;
  TaggedTexts texts;
};

// ------------------------------------------------------------------ deleting

TEST_F(RecordListsTest, DeletingTheOnlyRecordLeavesAnEmptyFileAndKeepsTheBackup) {
  const std::string path = at("w.gun").string();
  weapons({"Only weapon"}, path);
  const std::string before = get(path);
  tables.gun_list.selected = 0;
  tables.gun_list.text = "typed";
  auto c = context();
  // The true argument deletes without the confirmation question, which is why no message is
  // recorded; the cancel test passes false and is asked.
  ASSERT_TRUE(delete_component_record(c, true, tables.gun_list, tables.gun_list, tables.gun_records, path,
                                      at("w.gu$"), " [weapons]"));
  // With no records left, the file keeps its comment line and a counter of 0.
  EXPECT_EQ(get(path), ";weapons\r\n\" 0 [weapons]\"\r\n");
  // The backup holds the file exactly as it was before the delete.
  EXPECT_EQ(get(at("w.gu$")), before);
  EXPECT_EQ(tables.gun_records.count(), 0);
  EXPECT_EQ(tables.gun_list.size(), 0);
  EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(RecordListsTest, CancellingTheQuestionChangesNothing) {
  const std::string path = at("w.gun").string();
  weapons({"First gun", "Second gun"}, path);
  const std::string before = get(path);
  tables.gun_list.selected = 1;
  // This queued Cancel answers the OkCancel question that the false argument brings up.
  notifier.answers.push_back(MessageAnswer::Cancel);
  auto c = context();
  EXPECT_FALSE(delete_component_record(c, false, tables.gun_list, tables.gun_list, tables.gun_records, path,
                                       at("w.gu$"), " [weapons]"));
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].buttons, MessageButtons::OkCancel);
  // The question names the selected record, "Second gun", and the backup path it would write.
  EXPECT_EQ(notifier.messages[0].text, "<msg140>\r\nSecond gun\r\n<msg85>\n\n<msg141>\n" + at("w.gu$").string());
  EXPECT_EQ(notifier.messages[0].title, "Dravenhol - <msg27>");
  EXPECT_EQ(get(path), before);
  EXPECT_EQ(tables.gun_records.count(), 2);
}

TEST_F(RecordListsTest, NothingSelectedIsReported) {
  const std::string path = at("w.gun").string();
  // The helper fills the list without choosing an entry, so the delete finds no selection, shows
  // one Info message and beeps once.
  weapons({"First gun"}, path);
  auto c = context();
  EXPECT_FALSE(delete_component_record(c, true, tables.gun_list, tables.gun_list, tables.gun_records, path,
                                       at("w.gu$"), " [weapons]"));
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text, "<msg142>\n<msg143>");
  EXPECT_EQ(notifier.messages[0].title, "Dravenhol - Info");
  EXPECT_EQ(notifier.beeps, 1);
}

TEST_F(RecordListsTest, DeletingFromASortedListRemovesTheRecordTheEntryPointsAt) {
  const std::string path = at("p.pro").string();
  ComponentTable& t = tables.powder_records;
  t.make_empty("[pulver]");
  // The records are out of name order, so the sorted list's positions differ from the record
  // indexes.
  t.records = {rec({"Zulu"}), rec({"Alpha"}), rec({"Mike"})};
  ASSERT_TRUE(write_component_file(path, counter_text(3, "[pulver]"), t, "").ok);
  ComponentList sorted;
  sorted.sorted = true;
  // A sorted list orders its entries by text and keeps the record index in each entry's data.
  fill_list_from_table(sorted, t);
  ASSERT_EQ(sorted.items[0].text, "Alpha");
  sorted.selected = 2;  // "Zulu", record 0
  fill_list_from_table(tables.powder_list, t);
  tables.powder_list.text = "kept";
  auto c = context();
  // The selection is read from the sorted list, while powder_list is the table's own list, which
  // is refilled and keeps its typed text "kept".
  ASSERT_TRUE(delete_component_record(c, true, sorted, tables.powder_list, t, path, at("p.pr$"), " [pulver]"));
  ASSERT_EQ(t.count(), 2);
  EXPECT_EQ(t.records[0][0], "Alpha");
  EXPECT_EQ(t.records[1][0], "Mike");
  EXPECT_EQ(tables.powder_list.size(), 2);
  EXPECT_EQ(tables.powder_list.text, "kept");
  EXPECT_EQ(sorted.size(), 2);
  // After "Zulu" (record 0) is gone, "Mike" moves from record 2 to record 1, and the sorted
  // entry's data follows it.
  EXPECT_EQ(sorted.items[1].text, "Mike");
  EXPECT_EQ(sorted.items[1].data, 1);
}

TEST_F(RecordListsTest, AFailedWriteLeavesTableListsAndFileAsTheyWere) {
  const std::string path = at("w.gun").string();
  weapons({"First gun", "Second gun"}, path);
  // The write of the shortened file fails, so nothing that depends on it may change.
  make_write_protected(path);
  const std::string before = get(path);
  tables.gun_list.selected = 0;
  auto c = context();
  EXPECT_FALSE(delete_component_record(c, true, tables.gun_list, tables.gun_list, tables.gun_records, path,
                                       at("w.gu$"), " [weapons]"));
  EXPECT_EQ(tables.gun_records.count(), 2);
  EXPECT_EQ(tables.gun_list.size(), 2);
  EXPECT_EQ(tables.gun_list.selected, 0);
  EXPECT_EQ(get(path), before);
  ASSERT_EQ(notifier.messages.size(), 1u);
  // The check rfind(..., 0) == 0 tests only that the message starts with the path placed between
  // the two tagged texts.
  EXPECT_EQ(notifier.messages[0].text.rfind("<msg98>\n" + path + "\n<msg99>\n", 0), 0u);
}

TEST_F(RecordListsTest, AReplacedRecordIsWrittenOnceWithItsBackup) {
  const std::string path = at("w.gun").string();
  weapons({"First gun", "Second gun", "Third gun"}, path);
  const std::string before = get(path);
  tables.gun_list.text = "Second gun";
  auto c = context();
  // Finds the indexes of every record with this name; here there is one, record 1.
  const auto same = find_records_by_name(tables.gun_records, "Second gun");
  ASSERT_EQ(same, std::vector<int>{1});
  // The matched indexes are removed and the new record is added at the end, so "650" lands at
  // index 2 and the counter stays at 3.
  ASSERT_TRUE(store_component_record(c, tables.gun_records, tables.gun_list, rec({"Second gun", "650"}), same, path,
                                     at("w.gu$"), " [weapons]"));
  // The backup still equals the file before the store, which shows the file was written once; a
  // second write would have backed up the first one.
  EXPECT_EQ(get(at("w.gu$")), before);
  ASSERT_EQ(tables.gun_records.count(), 3);
  EXPECT_EQ(tables.gun_records.records[2][1], "650");
  EXPECT_EQ(tables.gun_list.items[2].text, "Second gun");
  EXPECT_EQ(tables.gun_list.text, "Second gun");
  EXPECT_NE(get(path).find("\" 3 [weapons]\""), std::string::npos);
}

TEST_F(RecordListsTest, AFileWithADamagedRecordIsMendedAfterOneQuestion) {
  const std::string path = at("p.pro").string();
  const std::string backup = at("p.pr$").string();
  ComponentTable good;
  good.make_empty("[pulver]");
  good.comment_lines.push_back(";my powders");
  good.records = {rec({"N140", "3850", "1.24"}), rec({"N150", "3900", "1.23"})};
  // The counter claims 3 records, but the third line has only two fields, so the file opens with
  // its table marked incomplete.
  const std::string damaged =
      component_file_text(counter_text(3, "[pulver]"), good) + "\"Broken\",\"12\"\r\n";
  put(path, damaged);
  auto c = context();
  ASSERT_TRUE(open_component_file(c, ComponentKind::powder, path));
  ASSERT_FALSE(tables.powder_records.complete);
  // ASSERT_GE inside the lambda returns only from the lambda, so a missing "Broken" entry fails
  // the test without stopping it.
  const auto select_broken = [&] {
    tables.powder_list.selected = -1;
    for (int i = 0; i < tables.powder_list.size(); ++i) {
      if (tables.powder_list.items[static_cast<std::size_t>(i)].text == "Broken") tables.powder_list.selected = i;
    }
    ASSERT_GE(tables.powder_list.selected, 0);
  };
  const auto delete_broken = [&] {
    return delete_component_record(c, true, tables.powder_list, tables.powder_list, tables.powder_records, path,
                                   backup, " [pulver]");
  };
  // The question names the file to be mended and the backup that will keep the damaged bytes.
  const std::string question = "<msg932>\n" + path + "\n\n<msg933>\n" + backup + "\n\n<msg97>";

  // No: nothing written, nothing more said.
  notifier.messages.clear();
  select_broken();
  notifier.answers = {MessageAnswer::No};
  EXPECT_FALSE(delete_broken());
  EXPECT_EQ(get(path), damaged);
  // Answering No writes neither the file nor its backup.
  EXPECT_FALSE(fs::exists(backup));
  EXPECT_EQ(tables.powder_records.count(), 3);
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text, question);
  EXPECT_EQ(notifier.messages[0].title, "Dravenhol - <msg27>");
  EXPECT_EQ(notifier.messages[0].buttons, MessageButtons::YesNo);
  EXPECT_TRUE(notifier.messages[0].default_no);

  // Yes: the file is whole again and the damaged one is the backup.
  notifier.messages.clear();
  select_broken();
  notifier.answers = {MessageAnswer::Yes};
  ASSERT_TRUE(delete_broken());
  EXPECT_EQ(notifier.messages.size(), 1u);
  // Answering Yes moves the damaged bytes to the backup and writes the file out again with its two
  // good records.
  EXPECT_EQ(get(backup), damaged);
  ComponentTable back;
  EXPECT_TRUE(load_component_table(path, "[pulver]", kDatabaseLastIndex, back, true).complete());
  EXPECT_EQ(back.count(), 2);
  EXPECT_EQ(tables.powder_list.size(), 2);

  // Asked once: later writes go ahead without a question.
  notifier.messages.clear();
  // An empty index list replaces nothing, so the record is only appended.
  ASSERT_TRUE(store_component_record(c, tables.powder_records, tables.powder_list, rec({"N160", "3950", "1.22"}), {},
                                     path, backup, " [pulver]"));
  // Once the question has been answered Yes, neither the store nor the save asks again.
  ASSERT_TRUE(write_kind_file(c, ComponentKind::powder, path, "my powders"));
  EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(RecordListsTest, SavingAnIncompleteTableAsksAndNoLeavesTheFileAlone) {
  const std::string path = at("w.gun").string();
  // The counter promises 2 records, but there is only one, and it is too short, so the table loads
  // incomplete.
  const std::string cut = "\" 2 [weapons]\"\r\n\"Bad\",\"only two\"\r\n";
  put(path, cut);
  auto c = context();
  ASSERT_TRUE(open_component_file(c, ComponentKind::gun, path));
  notifier.messages.clear();
  notifier.answers = {MessageAnswer::No};
  // Saving over the incomplete file asks one question; the No answer leaves its bytes as read.
  EXPECT_FALSE(write_kind_file(c, ComponentKind::gun, path, "weapons"));
  EXPECT_EQ(get(path), cut);
  EXPECT_EQ(notifier.messages.size(), 1u);
  EXPECT_FALSE(tables.gun_records.complete);
  // Saved under another name it replaces nothing and is not asked about.
  notifier.messages.clear();
  // A different path replaces no incomplete file, so the save is not asked about.
  EXPECT_TRUE(write_kind_file(c, ComponentKind::gun, at("copy.gun"), "weapons"));
  EXPECT_TRUE(notifier.messages.empty());
  EXPECT_EQ(get(path), cut);
}

// ------------------------------------------------------------------ names

TEST_F(RecordListsTest, ACartridgeNameIsCheckedAgainstItsCalibre) {
  struct Case {
    const char* name;
    double groove;
    bool fits;
    const char* tidied;
  };
  const Case cases[] = {
      {"7mm Rem. Mag.", 0.284, true, "7 mm Rem. Mag."},
      {".308 Win.", 0.308, true, ".308 Win."},
      {"30-06 Springfield", 0.308, false, "30-06 Springfield"},
      {"8x57IS", 0.323, true, "8 x57IS"},
      {"   6.5x55 SE", 0.264, true, "6.5 x55 SE"},
      {"9mm Luger", 0.355, true, "9 mm Luger"},
      {".223, Remington", 0.224, true, ".223, Remington"},
      {"Wildcat", 0.308, false, "Wildcat"},
  };
  // The name is tidied in place even when it does not fit. Leading blanks go, and a blank is put
  // after the leading number before "mm" or "x": "8x57IS" becomes "8 x57IS". "30-06 Springfield"
  // is left as given and does not fit 0.308.
  for (const Case& k : cases) {
    std::string name = k.name;
    EXPECT_EQ(check_name_matches_caliber(name, k.groove), k.fits) << k.name;
    EXPECT_EQ(name, k.tidied);
  }
  // The name is 40 characters long ("8x" plus 38 a's). After tidying it is "8 x" plus 32 a's, so
  // the result is cut to 35 characters.
  std::string long_name = "8x" + std::string(38, 'a');
  check_name_matches_caliber(long_name, 0.323);
  EXPECT_EQ(long_name, "8 x" + std::string(32, 'a'));
}

TEST_F(RecordListsTest, ReservedPowderFileNamesAreRefused) {
  auto c = context();
  // The match ignores case and the folder, but not extra characters in the name, so
  // "allpowdr2.pro" is allowed.
  EXPECT_TRUE(is_reserved_powder_file_name("/x/AllPowdr.pro"));
  EXPECT_TRUE(is_reserved_powder_file_name("/x/dravnfw.PRO"));
  EXPECT_FALSE(is_reserved_powder_file_name("/x/allpowdr2.pro"));
  EXPECT_FALSE(new_component_file(c, ComponentKind::powder, at("allpowdr.pro"), ""));
  EXPECT_FALSE(fs::exists(at("allpowdr.pro")));
  ASSERT_EQ(notifier.messages.size(), 1u);
  // The refusal shows the file name in upper case between texts 31 and 32, and adds " !" after
  // text 33.
  EXPECT_EQ(notifier.messages[0].text, "reserved:\nALLPOWDR.PRO is the program's\nchoose another !");
  EXPECT_EQ(notifier.messages[0].title, "Dravenhol - <msg75>");
  EXPECT_TRUE(new_component_file(c, ComponentKind::powder, at("allpowdr2.pro"), "My powders"));
  EXPECT_EQ(get(at("allpowdr2.pro")), ";My powders\r\n\" 0 [pulver]\"\r\n");
  // The list text is a tag, a backslash, the lower-case file name without its extension, and the "
  // (new)" suffix from SetUp.
  EXPECT_EQ(tables.powder_list.text, "<msg192>\\allpowdr2 (new)");
  // The stem keeps the trailing dot, so adding an extension gives the full path back.
  EXPECT_EQ(files.powder_file_stem, at("allpowdr2.").string());
  EXPECT_EQ(read_ini_value("startup", "profil", files.settings_file), at("allpowdr2.").string());
}

// ------------------------------------------------------------------ opening and saving

TEST_F(RecordListsTest, OpeningABulletFileMakesItCurrent) {
  fs::create_directories(at("Data"));
  const std::string path = at("Data/MyBul.bul").string();
  // The file holds two bullets in file order ".308" then ".224", each with its diameter in field
  // 8.
  put(path, "\" 2 [bullet]\"\r\n\"B .308\",\"150\",\"\",\"\",\"\",\"\",\"\",\"\",\".308\",\"\",\"\",\"\",\"\",\"\","
            "\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n\"A .224\",\"55\",\"\",\"\",\"\",\"\",\"\",\"\",\".224\",\"\",\"\","
            "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
  tables.bullet_list.text = "what the box showed";
  auto c = context();
  ASSERT_TRUE(open_component_file(c, ComponentKind::bullet, path));
  EXPECT_EQ(files.bullet_file_stem, at("Data/MyBul.").string());
  // Opening writes the stem both to the settings, under startup/ibulfil, and to the transfer file,
  // under transfer/bfile.
  EXPECT_EQ(read_ini_value("startup", "ibulfil", files.settings_file), files.bullet_file_stem);
  EXPECT_EQ(read_ini_value("transfer", "bfile", files.transfer_file), files.bullet_file_stem);
  EXPECT_EQ(tables.bullet_file_label, "<msg192>\\mybul");
  EXPECT_EQ(notifier.text_of("labbul"), "<msg192>\\mybul");
  ASSERT_EQ(tables.bullet_list.size(), 2);
  EXPECT_EQ(tables.bullet_list.items[0].text, "A .224");  // sorted by diameter
  // Opening a file refills the list's entries but leaves the text in the box alone.
  EXPECT_EQ(tables.bullet_list.text, "what the box showed");
}

// A new empty file's note in the box belongs to that file: another file
// opened after it shows the load's own record again, in each kind's box.
TEST_F(RecordListsTest, OpeningAFileAfterANewOneTakesTheNewFilesNoteAway) {
  // The names the load itself uses for each kind; these are what each box must show again once the
  // new file's note is gone.
  state.load.powder_name = "N140";
  state.load.bullet_name = ".308 , 150 , Spitzer";
  state.load.cartridge_name = ".308 Winchester";
  const struct {
    ComponentKind kind;
    const char* new_file;
    const char* other_file;
    const char* other;
    ComponentList* list;
    const char* shown;
    const char* box;
  } kinds[] = {
      {ComponentKind::powder, "new.pro", "other.pro", "\" 0 [pulver]\"\r\n", &tables.powder_list, "N140", "PulvDat"},
      {ComponentKind::bullet, "new.bul", "other.bul", "\" 0 [bullet]\"\r\n", &tables.bullet_list,
       ".308 , 150 , Spitzer", "Bnam"},
      {ComponentKind::cartridge, "new.vol", "other.vol", "\" 0 [patronen]\"\r\n", &tables.cartridge_list,
       ".308 Winchester", "HVolDat"},
  };
  for (const auto& k : kinds) {
    put(at(k.other_file), k.other);
    auto c = context();
    ASSERT_TRUE(new_component_file(c, k.kind, at(k.new_file), "new"));
    // A new empty file puts its " (new)" note into the list text.
    ASSERT_TRUE(k.list->text.ends_with(" (new)")) << k.new_file;
    ASSERT_TRUE(open_component_file(c, k.kind, at(k.other_file))) << k.other_file;
    EXPECT_EQ(k.list->text, k.shown) << k.other_file;
    // The notifier's box of that kind shows the same text as the list.
    EXPECT_EQ(notifier.text_of(k.box), k.shown) << k.other_file;
  }
}

TEST_F(RecordListsTest, AFileThatCannotBeReadDoesNotBecomeCurrent) {
  files.gun_file_stem = at("old.").string();
  weapons({"Kept gun"}, at("old.gun").string());
  tables.gun_records.source_path = at("old.gun").string();
  auto c = context();
  // A file that cannot be read leaves the stem, the settings, the table and the list as they were,
  // and brings one message.
  EXPECT_FALSE(open_component_file(c, ComponentKind::gun, at("missing.gun")));
  EXPECT_EQ(files.gun_file_stem, at("old.").string());
  // The settings file was never written, so the key reads back as empty.
  EXPECT_EQ(read_ini_value("startup", "gunfil", files.settings_file), "");
  EXPECT_EQ(tables.gun_records.count(), 1);
  EXPECT_EQ(tables.gun_list.size(), 1);
  ASSERT_EQ(notifier.messages.size(), 1u);
}

TEST_F(RecordListsTest, OpeningACartridgeFileEndsTheCalibreView) {
  // The file has one cartridge record line and no counter line, yet it still opens.
  put(at("c.vol"), "\"Z\",\"\",\"\",\".308\"\r\n");
  tables.caliber_filter_on = true;
  auto c = context();
  EXPECT_TRUE(open_component_file(c, ComponentKind::cartridge, at("c.vol")));
  EXPECT_FALSE(tables.caliber_filter_on);
  // Opening a cartridge file turns the calibre filter off and records that menu check as
  // "case_select=off".
  EXPECT_NE(std::find(notifier.checks.begin(), notifier.checks.end(), "case_select=off"), notifier.checks.end());
  EXPECT_EQ(tables.cartridge_file_label, "<msg192>\\c");
}

TEST_F(RecordListsTest, DialogStartPaths) {
  auto c = context();
  // Without a stem, the open dialog starts at a wildcard in the kind's data subfolder.
  EXPECT_EQ(open_file_start_path(c, ComponentKind::bullet), files.base_folder + "data/bullets/*.bul");
  EXPECT_EQ(open_file_start_path(c, ComponentKind::gun), files.base_folder + "data/weapons/*.gun");
  files.powder_file_stem = "/x/p.";
  // With a stem, the dialog starts at the stem plus the kind's extension.
  EXPECT_EQ(open_file_start_path(c, ComponentKind::powder), "/x/p.pro");
  tables.cartridge_file_label = ".308";
  // The save dialog builds its name from the cartridge label, and here ".308" becomes "308.vol".
  EXPECT_EQ(save_file_start_path(c, ComponentKind::cartridge), files.base_folder + "data/calibers/308.vol");
  tables.cartridge_file_label.clear();
  EXPECT_EQ(save_file_start_path(c, ComponentKind::cartridge), files.base_folder + "data/calibers/*.vol");
}

TEST_F(RecordListsTest, SavingABulletTableUnderAName) {
  tables.bullet_records.make_empty("[bullet]");
  tables.bullet_records.records = {rec({"A"}), rec({"B"}), rec({"C"})};
  put(at("b.bul"), "previous\r\n");
  auto c = context();
  // The previous bytes move to "b.bu$" before the new file is written.
  ASSERT_TRUE(save_component_file_as(c, ComponentKind::bullet, at("b.bul"), "Three\r\nbullets"));
  EXPECT_EQ(get(at("b.bu$")), "previous\r\n");
  const std::string written = get(at("b.bul"));
  // The CR LF inside the description is stored as the single byte 0xAC on the one comment line,
  // and save_file_description turns it back into CR LF.
  EXPECT_EQ(written.rfind(";Three\xAC" "bullets\r\n\" 3 [bullet]\"\r\n", 0), 0u);
  EXPECT_EQ(files.bullet_file_stem, at("b.").string());
  EXPECT_EQ(save_file_description(c, ComponentKind::bullet), "Three\r\nbullets");
}

// The lines of a file that hold ";": its comment lines as they stand.
std::vector<std::string> comment_lines_of(const std::string& bytes) {
  // Splits on CR LF. A last line without CR LF runs to the end of the bytes, and "start = end + 2"
  // steps past the separator. Any line holding ";" is kept, including a record line with ";"
  // inside a field.
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    const std::string line = bytes.substr(start, end - start);
    if (line.find(';') != std::string::npos) lines.push_back(line);
    start = end + 2;
  }
  return lines;
}

// Save as offers the file's comment in the dialog with its line breaks, as
// the open dialog's preview shows it; saved
// unchanged, the comment lines are those of the file read, byte for byte; an
// edited comment is what the next Save as offers.
TEST_F(RecordListsTest, SaveAsKeepsTheCommentOfEveryShippedFile) {
  // Each shipped data file is read from the source folder together with the purpose that the open
  // dialog's preview is asked for.
  const struct {
    ComponentKind kind;
    const char* shipped;
    int purpose;
  } cases[] = {
      {ComponentKind::powder, "data/powders/dravnfw.pro", file_purpose::powder_file},
      {ComponentKind::bullet, "data/bullets/dravnfw.bul", file_purpose::bullet_file},
      {ComponentKind::cartridge, "data/calibers/dravnfw.vol", file_purpose::cartridge_file},
      {ComponentKind::gun, "data/weapons/dravnfw.gun", file_purpose::gun_file},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.shipped);
    const std::string original = get(fs::path(DRAVENHOL_SOURCE_DIR) / k.shipped);
    const std::string extension(component_kind_info(k.kind).extension);
    // The shipped file is copied first so that no save can touch the one in the source folder.
    put(at("read." + extension), original);
    auto c = context();
    ASSERT_TRUE(open_component_file(c, k.kind, at("read." + extension)));
    const std::string description = save_file_description(c, k.kind);
    // The open dialog's preview of the file shows the same.
    EXPECT_EQ(describe_file(at("read." + extension), k.purpose), description);
    ASSERT_TRUE(save_component_file_as(c, k.kind, at("saved." + extension), description));
    EXPECT_EQ(comment_lines_of(get(at("saved." + extension))), comment_lines_of(original));

    // The added line holds ";" to check that a separator inside the text is stored as text and
    // read back unchanged.
    const std::string edited = description + "\r\nChecked; kept.";
    ASSERT_TRUE(save_component_file_as(c, k.kind, at("edited." + extension), edited));
    ASSERT_TRUE(open_component_file(c, k.kind, at("edited." + extension)));
    EXPECT_EQ(save_file_description(c, k.kind), edited);
  }
  auto c = context();
  // Opening the shipped powder file directly and checking where its line breaks fall shows that
  // the comment's line breaks are restored in the text.
  ASSERT_TRUE(open_component_file(c, ComponentKind::powder, fs::path(DRAVENHOL_SOURCE_DIR) / "data/powders/dravnfw.pro"));
  const std::string powders = save_file_description(c, ComponentKind::powder);
  EXPECT_NE(powders.find("measured data:\r\nthe names"), std::string::npos) << powders;
  EXPECT_NE(powders.find("from them.\r\nFields:"), std::string::npos) << powders;
  EXPECT_NE(powders.find("g/cm3; the mean"), std::string::npos) << powders;
  EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(RecordListsTest, ASaveThatFailsChangesNeitherTheStemNorTheTable) {
  tables.bullet_records.make_empty("[bullet]");
  tables.bullet_records.records = {rec({"A"})};
  files.bullet_file_stem = "/old/stem.";
  auto c = context();
  // The folder "missing" does not exist, so the write fails with one message.
  EXPECT_FALSE(save_component_file_as(c, ComponentKind::bullet, at("missing/b.bul"), "new comment"));
  EXPECT_EQ(files.bullet_file_stem, "/old/stem.");
  // The table keeps its single comment line, so the new comment is not taken in when the save
  // fails.
  EXPECT_EQ(tables.bullet_records.comment_lines.size(), 1u);
  EXPECT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(read_ini_value("startup", "ibulfil", files.settings_file), "");
}

TEST_F(RecordListsTest, SavingTheWeaponTableBeforeAnyWeaponFileOnlyBeeps) {
  auto c = context();
  // No weapon file has been read, so the save only beeps, writes nothing and shows no message.
  EXPECT_FALSE(save_component_file_as(c, ComponentKind::gun, at("g.gun"), ""));
  EXPECT_EQ(notifier.beeps, 1);
  EXPECT_FALSE(fs::exists(at("g.gun")));
}

TEST_F(RecordListsTest, ANewCartridgeFileIsEmptyAndCurrent) {
  tables.cartridge_records.make_empty("[patronen]");
  tables.cartridge_records.records = {rec({"Old"})};
  fill_list_from_table(tables.cartridge_list, tables.cartridge_records);
  auto c = context();
  ASSERT_TRUE(new_component_file(c, ComponentKind::cartridge, at("n.vol"), ""));
  // An empty description still gives a comment line that holds only ";".
  EXPECT_EQ(get(at("n.vol")), ";\r\n\" 0 [patronen]\"\r\n");
  // The old record and its list entry are cleared, so the new file starts empty in memory as well
  // as on disk.
  EXPECT_EQ(tables.cartridge_records.count(), 0);
  EXPECT_EQ(tables.cartridge_list.size(), 0);
  EXPECT_EQ(files.cartridge_file_stem, at("n.").string());
  EXPECT_EQ(read_ini_value("startup", "volfil", files.settings_file), files.cartridge_file_stem);
}

}  // namespace
}  // namespace dravenhol
