/*
 * Tests the search of a folder for bullet or cartridge records of one diameter. The searched
 * records replace the current table and list, while the current file is left alone. The fixture
 * builds a temporary tree with bullet files of both encodings, a repeated name, a case variant, a
 * record cut off after ten fields, an upper-case extension, a file that is not data, a cartridge
 * file and a backup file. It then drives collect_caliber_records, the collect commands that offer
 * to save, and the one-calibre view of the cartridge list. Checks cover the records kept, the
 * counts, the messages, the box and label texts, and what a later store, delete or save does.
 */
#include "components/caliber_collection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "../base/temp_folder.h"
#include "components/component_tables.h"
#include "components/data_commands.h"
#include "components/data_files.h"
#include "components/default_state.h"
#include "components/load_file.h"
#include "components/record_lists.h"
#include "engine/engine_state.h"
#include "recording_notifier.h"
#include "test_texts.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;
using test::RecordingNotifier;
using test::TaggedTexts;

// One record line as the program writes it: 21 quoted fields, the name padded
// to 40 characters (counted in bytes here: the fixtures' padded names are ASCII).
std::string record_line(std::vector<std::string> fields, std::size_t count = 21) {
  // resize fills missing fields with empty strings or drops the extra ones; a count of 10 is how
  // the cut-off record is made.
  fields.resize(count);
  // Only short names are padded; a name of 40 or more characters is left as it is.
  if (fields[0].size() < 40) fields[0].resize(40, ' ');
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? ",\"" : "\"") + fields[i] + "\"";
  return line + "\r\n";
}

// The diameter goes into the ninth field, the one the bullet search compares against the answer.
std::string bullet(const std::string& name, const std::string& mass, const std::string& diameter) {
  return record_line({name, mass, "1.2", "", "", "", "G1", "0", diameter, ".45"});
}

// For cartridges the compared diameter is the groove in the fourth field.
std::string cartridge(const std::string& name, const std::string& groove) {
  return record_line({name, "56", "2.015", groove, ".5", "47.5", "415", "Piezo CIP", "2.8"});
}

// The count in the header is the number stated, not checked against the records: the cut-off file
// states 5, and the cut record is among them.
std::string data_file(const std::string& tag, int count, const std::string& records) {
  return ";test data\r\n\" " + std::to_string(count) + " " + tag + "\"\r\n" + records;
}

class CaliberCollection : public testing_support::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    files.base_folder = folder_.string() + "/";
    files.settings_file = at("dravnfw.set").string();
    files.transfer_file = at("dravnfw.xmt").string();
    fs::create_directories(at("data/bullets"));
    fs::create_directories(at("data/calibers"));
    fs::create_directories(at("coll"));
    // The starting load sets up state, and the notifier is reset afterwards so that its messages
    // are not counted by the tests.
    set_starting_load(state, notifier);
    notifier = RecordingNotifier{};
    // Both list texts are set to known values so the tests can check that a collection or a view
    // never overwrites what the user typed.
    tables.bullet_list.text = "typed text";
    tables.cartridge_list.text = "cartridge text";

    // The folder searched: bullets of several calibres in files of both encodings.
    put(at("coll/a_1252.bul"),
        data_file("[bullet]", 4,
                  bullet(".308 , 150 , Spitzer", "150", ".308") + bullet(".308 , 180 , SPSpitzer BT", "180", ".308") +
                      bullet(".224 , 55 , FMJ", "55", ".224") + bullet("7,62 Gescho\xDF", "147", ".3085")));
    // Of the five records here, the first repeats a name from a_1252.bul with a different mass
    // (151), so the test can tell which copy was kept.
    put(at("coll/b_utf8.bul"),
        data_file("[bullet]", 5,
                  // The same name as in a_1252.bul: only the first one found is kept.
                  bullet(".308 , 150 , Spitzer", "151", ".308") +
                      // Letter case differs: a record of its own.
                      bullet(".308 , 150 , spitzer", "150", ".308") +
                      // The same name as the Windows-1252 record, in UTF-8.
                      bullet("7,62 Gescho\xC3\x9F", "148", ".3085") + bullet(".308 , 168 , HPBT", "168", "  .308") +
                      // Cut off after ten fields: reported, and never collected.
                      record_line({".308 , 200 , cut", "200", "1.4", "", "", "", "G1", "0", ".308", ".5"}, 10)));
    // The extension is upper case, yet its .3075 Varmint is collected, so extensions match
    // whatever their case.
    put(at("coll/c.BUL"), data_file("[bullet]", 1, bullet(".308 , 110 , Varmint", "110", ".3075")));
    // These bytes are not a data file: the search reports the file and skips it, so files_searched
    // counts only the three readable bullet files.
    put(at("coll/junk.bul"), std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    // A cartridge file in the same folder: a bullet search does not read it, while a cartridge
    // search finds its .308 Winchester.
    put(at("coll/cases.vol"), data_file("[patronen]", 1, cartridge(".308 Winchester", ".308")));
    // The .bu$ backup is never searched: its 999-grain record shows up in no collection.
    put(at("coll/old.bu$"), data_file("[bullet]", 1, bullet(".308 , 999 , Backup", "999", ".308")));
    // A folder of sound files only, for what a search says by itself.
    fs::create_directories(at("clean"));
    // The clean folder holds one sound .308 file, so any message there comes from the outcome of
    // the search alone.
    put(at("clean/x.bul"), data_file("[bullet]", 1, bullet(".308 , 150 , Spitzer", "150", ".308")));
  }

  // Both contexts hold references to the fixture's members, so whatever the code under test
  // changes is visible in state, tables, files and notifier.
  ComponentFileContext context() { return ComponentFileContext{state, tables, files, notifier, texts}; }
  RecordCopyContext copy_context() { return RecordCopyContext{state, tables, files, extras, notifier, texts}; }

  // A current bullet file, opened as the program opens one.
  void open_current_bullets() {
    put(at("data/bullets/dravnfw.bul"),
        data_file("[bullet]", 2, bullet(".224 , 40 , V-Max", "40", ".224") + bullet(".308 , 190 , Match", "190", ".308")));
    ComponentFileContext c = context();
    ASSERT_TRUE(open_component_file(c, ComponentKind::bullet, at("data/bullets/dravnfw.bul")));
    // Opening the file posts its own messages; the reset leaves only those of the step under test.
    notifier = RecordingNotifier{};
  }

  void open_current_cartridges() {
    put(at("data/calibers/dravnfw.vol"),
        data_file("[patronen]", 3,
                  cartridge(".308 Winchester", ".308") + cartridge(".223 Remington", ".224") +
                      cartridge(".300 Win Mag", ".308")));
    ComponentFileContext c = context();
    ASSERT_TRUE(open_component_file(c, ComponentKind::cartridge, at("data/calibers/dravnfw.vol")));
    notifier = RecordingNotifier{};
  }

  CaliberCollectResult collect(ComponentKind kind, std::string_view answer, double tolerance,
                               const std::string& folder = "") {
    ComponentFileContext c = context();
    return collect_caliber_records(c, kind, answer, folder.empty() ? at("coll").string() : folder, tolerance);
  }

  std::vector<std::string> names(const ComponentTable& table) const {
    std::vector<std::string> out;
    for (const ComponentRecord& r : table.records) {
      // Trailing padding is cut; a name of blanks only gives npos + 1 = 0 and so an empty string.
      // The list is sorted so that file order does not matter.
      out.push_back(r[0].substr(0, r[0].find_last_not_of(' ') + 1));
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  bool has_message(std::string_view part) const {
    return std::any_of(notifier.messages.begin(), notifier.messages.end(),
                       [&](const test::RecordedMessage& m) { return m.text.find(part) != std::string::npos; });
  }

  EngineState state;
  ComponentTables tables;
  DataFiles files;
  LoadFileExtras extras;
  RecordingNotifier notifier;
  TaggedTexts texts;
};

TEST_F(CaliberCollection, GathersOneCalibreFromEveryFileOfTheFolder) {
  open_current_bullets();
  // 7.82 mm is taken as .308 in, and with ± .001 the range .307–.309 takes in the .3075 and .3085
  // records as well as every .308 one.
  const CaliberCollectResult r = collect(ComponentKind::bullet, "7.82", 0.001);
  ASSERT_EQ(r.status, CaliberCollectStatus::collected);
  EXPECT_DOUBLE_EQ(r.diameter_in, 0.308);
  // The Windows-1252 name is held in UTF-8 in the table, and the cut-off .308 200 record is
  // absent.
  EXPECT_EQ(names(tables.bullet_records),
            (std::vector<std::string>{".308 , 110 , Varmint", ".308 , 150 , Spitzer", ".308 , 150 , spitzer",
                                      ".308 , 168 , HPBT", ".308 , 180 , SPSpitzer BT", "7,62 Gescho\xC3\x9F"}));
  // Of two records of one name the first file's is kept.
  for (const ComponentRecord& rec : tables.bullet_records.records) {
    // a_1252.bul is read before b_utf8.bul, so its 150-grain copy wins over the 151 one, and its
    // 147 over the 148 of the UTF-8 spelling.
    if (rec[0].starts_with(".308 , 150 , Spitzer")) {
      EXPECT_EQ(rec[1], "150");
    }
    if (rec[0].starts_with("7,62")) {
      EXPECT_EQ(rec[1], "147");
    }
  }
  // Six kept: Spitzer, spitzer, SPSpitzer BT, HPBT, Varmint, and one copy of the .3085 record.
  EXPECT_EQ(r.collected, 6);
  EXPECT_EQ(r.files_searched, 3);  // the binary file was reported and skipped
  EXPECT_TRUE(has_message(at("coll/junk.bul").string()));
  EXPECT_TRUE(has_message("<msg185>"));  // the record cut after ten fields
  // ... which the collection left out, and says so.
  EXPECT_EQ(r.skipped_damaged, 1);
  // The summary gives the diameter, then on a new line the count of damaged records left out.
  EXPECT_TRUE(has_message("<msg204>0.308\n1<msg934>"));

  // The list shows the collection, each entry pointing at its record.
  ASSERT_EQ(tables.bullet_list.size(), 6);
  for (const ListItem& item : tables.bullet_list.items) {
    // Each item's data indexes its record, and the item text is the start of the padded name.
    EXPECT_TRUE(tables.bullet_records.records[static_cast<std::size_t>(item.data)][0].starts_with(item.text));
  }
  EXPECT_EQ(tables.bullet_list.text, "typed text");
  EXPECT_EQ(notifier.text_of("Bnam"), "typed text");
  // The bullet label shows the diameter, since the collection has no file name to show.
  EXPECT_EQ(notifier.text_of("labbul"), ".308");
  ASSERT_EQ(tables.bullet_records.comment_lines.size(), 2u);
  // The second comment line records the diameter and tolerance, the tolerance to four decimals, as
  // a saved file keeps them.
  EXPECT_EQ(tables.bullet_records.comment_lines[1], "<msg204>.308 (\xC2\xB1 .0010) in.");
  // The collection belongs to no file.
  EXPECT_EQ(files.bullet_file_stem, "");
  EXPECT_EQ(tables.bullet_records.source_path, "");
  ComponentFileContext c = context();
  // With no file the proposed save path is built from the diameter, .308 giving 308.bul under
  // data/bullets.
  EXPECT_EQ(save_file_start_path(c, ComponentKind::bullet), files.base_folder + "data/bullets/308.bul");
}

TEST_F(CaliberCollection, TheAnswerIsInchesUpToOneAndMillimetresAbove) {
  struct Case {
    const char* answer;
    double tolerance;
    int collected;
  };
  const Case cases[] = {
      {"0.308", 0.0, 4},     // exactly .308 only (the blanks of "  .308" do not count)
      {"7.82", 0.0, 4},      // 7.82 mm is .308
      {"7.83", 0.0, 4},
      {"7.82", 0.001, 6},
      {"7.8", 0.0, 0},       // .307
      {" .3085", 0.0, 1},    // the two spellings of one name: the first one
      {"1", 0.001, 0},       // 1 in, not 1 mm
      {".224", 0.0, 1},
      {"abc", 0.001, 0},     // no number: diameter 0
  };
  // Each case starts from a fresh notifier; the status is collected exactly when at least one
  // record matched.
  for (const Case& c : cases) {
    notifier = RecordingNotifier{};
    const CaliberCollectResult r = collect(ComponentKind::bullet, c.answer, c.tolerance);
    EXPECT_EQ(r.collected, c.collected) << c.answer << " " << c.tolerance;
    EXPECT_EQ(r.status, c.collected ? CaliberCollectStatus::collected : CaliberCollectStatus::not_found) << c.answer;
  }
}

TEST_F(CaliberCollection, NothingFoundKeepsTheCurrentFileAndSaysSo) {
  open_current_bullets();
  const ComponentTable before = tables.bullet_records;
  const CaliberCollectResult r = collect(ComponentKind::bullet, "0.5", 0.001, at("clean").string());
  EXPECT_EQ(r.status, CaliberCollectStatus::not_found);
  EXPECT_FALSE(r.open_file_requested);
  // Nothing found leaves the open file's records, list, file stem and label as they were.
  EXPECT_EQ(tables.bullet_records.records, before.records);
  EXPECT_EQ(tables.bullet_list.size(), 2);
  EXPECT_EQ(files.bullet_file_stem, at("data/bullets/dravnfw.").string());
  EXPECT_EQ(notifier.text_of("labbul"), "<msg192>\\dravnfw");
  EXPECT_EQ(tables.bullet_list.text, "typed text");
  EXPECT_EQ(notifier.beeps, 1);
  ASSERT_EQ(notifier.messages.size(), 1u);
  // The search reports its outcome as one information message with one beep, the diameter shown to
  // three decimals.
  EXPECT_EQ(notifier.messages.back().text, "<msg194>0.500<msg195>\r\n<msg197>");
  EXPECT_EQ(notifier.messages.back().icon, MessageIcon::Information);
}

// A notifier that notes what the bullet box shows when a message comes up.
struct BoxUnderMessages : RecordingNotifier {
  // Keeps the bullet box text as it stands when each message comes up, then answers as the
  // recording notifier does.
  MessageAnswer message(const MessageRequest& request) override {
    shown.emplace_back(request.text, text_of("Bnam"));
    return RecordingNotifier::message(request);
  }
  std::vector<std::pair<std::string, std::string>> shown;
};

// The progress text goes once the search has ended: the messages about its
// outcome stand over the box's own text again.
TEST_F(CaliberCollection, TheOutcomeIsToldOverTheBoxesOwnText) {
  for (const char* answer : {"0.5", "7.82"}) {
    BoxUnderMessages watcher;
    ComponentFileContext c{state, tables, files, watcher, texts};
    collect_caliber_records(c, ComponentKind::bullet, answer, at("coll").string(), 0.001);
    int outcomes = 0;
    for (const auto& [text, box] : watcher.shown) {
      // Only the outcome messages count: the not-found one and the collected summary.
      if (!text.starts_with("<msg194>") && !text.starts_with("<msg204>")) continue;
      ++outcomes;
      EXPECT_EQ(box, "typed text") << answer << ": " << text;
    }
    EXPECT_EQ(outcomes, 1) << answer;
    EXPECT_EQ(watcher.text_of("Bnam"), "typed text") << answer;
  }
}

TEST_F(CaliberCollection, NothingFoundWithoutACurrentFileAsksForOne) {
  const CaliberCollectResult r = collect(ComponentKind::bullet, "0.5", 0.001, at("clean").string());
  EXPECT_EQ(r.status, CaliberCollectStatus::not_found);
  // With no current file, the not-found message ends differently and the result asks the caller to
  // open a file; the label stays blank.
  EXPECT_TRUE(r.open_file_requested);
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages.back().text, "<msg194>0.500<msg195><msg196>");
  EXPECT_EQ(notifier.text_of("labbul"), "");
}

TEST_F(CaliberCollection, AFolderWithoutFilesOfTheKindChangesNothing) {
  open_current_bullets();
  fs::create_directories(at("empty"));
  put(at("empty/x.vol"), data_file("[patronen]", 1, cartridge(".308 Winchester", ".308")));
  // An empty folder with only a .vol file, and a folder that does not exist, both give no_files
  // with the same message naming the bul extension.
  for (const std::string& folder : {at("empty").string(), at("no such folder").string()}) {
    notifier = RecordingNotifier{};
    const CaliberCollectResult r = collect(ComponentKind::bullet, "0.308", 0.001, folder);
    EXPECT_EQ(r.status, CaliberCollectStatus::no_files) << folder;
    ASSERT_EQ(notifier.messages.size(), 1u) << folder;
    EXPECT_EQ(notifier.messages[0].text, "<msg205>bul<msg206>\r\n<msg207>");
    EXPECT_EQ(notifier.messages[0].title, state.program_title);
    // Neither case touches the two open records or the current file stem.
    EXPECT_EQ(tables.bullet_records.count(), 2);
    EXPECT_EQ(files.bullet_file_stem, at("data/bullets/dravnfw.").string());
  }
}

TEST_F(CaliberCollection, AnEmptyAnswerOrNoFolderCancels) {
  open_current_bullets();
  ComponentFileContext c = context();
  // A blank answer, or one of spaces only, cancels, as does an empty folder, all without a
  // message.
  for (const char* answer : {"", "   "}) {
    EXPECT_EQ(collect_caliber_records(c, ComponentKind::bullet, answer, at("coll").string(), 0.001).status,
              CaliberCollectStatus::cancelled);
  }
  EXPECT_EQ(collect_caliber_records(c, ComponentKind::bullet, "0.308", "", 0.001).status,
            CaliberCollectStatus::cancelled);
  EXPECT_TRUE(notifier.messages.empty());
  EXPECT_EQ(tables.bullet_records.count(), 2);
  EXPECT_EQ(files.bullet_file_stem, at("data/bullets/dravnfw.").string());
}

TEST_F(CaliberCollection, TheCollectionStopsAtTwoThousandRecordsAndSaysSo) {
  fs::create_directories(at("many"));
  std::string first, second;
  for (int i = 0; i < 1500; ++i) first += bullet(".308 , A" + std::to_string(i), "150", ".308");
  for (int i = 0; i < 600; ++i) second += bullet(".308 , B" + std::to_string(i), "150", ".308");
  put(at("many/1.bul"), data_file("[bullet]", 1500, first));
  put(at("many/2.bul"), data_file("[bullet]", 600, second));
  // The first file gives 1500 and the second 600, 2100 in all; the search stops at 2000 and counts
  // the 100 left over.
  const CaliberCollectResult r = collect(ComponentKind::bullet, ".308", 0.0, at("many").string());
  EXPECT_EQ(r.status, CaliberCollectStatus::collected);
  EXPECT_EQ(r.collected, 2000);
  EXPECT_EQ(r.skipped_by_limit, 100);
  EXPECT_EQ(tables.bullet_records.count(), 2000);
  EXPECT_TRUE(has_message("100<msg925>"));
}

TEST_F(CaliberCollection, DecliningToSaveLeavesNoFileBehindTheCollection) {
  open_current_bullets();
  const std::string previous = get(at("data/bullets/dravnfw.bul"));
  // The queued No declines the offer to save that follows a collection.
  notifier.answers.push_back(MessageAnswer::No);
  RecordCopyContext rc = copy_context();
  bool save_shown = false;
  const CollectCommandResult r =
      collect_bullets_command(rc, "0.308", at("coll").string(), 0.001, [&] { return save_shown = true; });
  EXPECT_EQ(r.collection.status, CaliberCollectStatus::collected);
  EXPECT_FALSE(r.save_wanted);
  EXPECT_FALSE(save_shown);
  EXPECT_EQ(notifier.messages.back().text, "<msg69>");
  EXPECT_EQ(notifier.messages.back().buttons, MessageButtons::YesNo);
  // The list keeps the collection; the file it replaced is not named as the
  // current file, so no editor can write the collection over it.
  EXPECT_EQ(tables.bullet_records.count(), 6);
  EXPECT_EQ(files.bullet_file_stem, "");
  // With the stem cleared, the data menu entry for the bullet file is disabled.
  EXPECT_FALSE(data_menu_state(files, tables, 0).bull_dat_enabled);
  EXPECT_EQ(get(at("data/bullets/dravnfw.bul")), previous);

  // A record stored or deleted next goes to the kind's current file: there is
  // none, so both are refused (and reported) instead of writing anywhere.
  ComponentFileContext c = context();
  // With an empty stem this path names no real file, and the backup path is built from it in turn.
  const std::string current = file_of_stem(files.bullet_file_stem, ComponentKind::bullet);
  const std::string backup = backup_path_for(current, ComponentKind::bullet);
  tables.bullet_list.selected = 0;
  notifier = RecordingNotifier{};
  EXPECT_FALSE(delete_component_record(c, true, tables.bullet_list, tables.bullet_list, tables.bullet_records, current,
                                       backup, " [bullet]"));
  const ComponentRecord record = tables.bullet_records.records[0];
  EXPECT_FALSE(store_component_record(c, tables.bullet_records, tables.bullet_list, record, {}, current, backup,
                                      " [bullet]"));
  // Delete and store are both refused with one message each; the table, list, old file and backup
  // are untouched.
  EXPECT_EQ(notifier.messages.size(), 2u);
  EXPECT_EQ(tables.bullet_records.count(), 6);
  EXPECT_EQ(tables.bullet_list.size(), 6);
  EXPECT_EQ(get(at("data/bullets/dravnfw.bul")), previous);
  EXPECT_FALSE(fs::exists(at("data/bullets/dravnfw.bu$")));
}

TEST_F(CaliberCollection, ASavedCollectionBecomesTheCurrentBulletFile) {
  open_current_bullets();
  const std::string previous = get(at("data/bullets/dravnfw.bul"));
  RecordCopyContext rc = copy_context();
  ComponentFileContext c = context();
  std::string saved_to;
  // The save callback goes through the program's own save path and description, so the proposed
  // name is tested too.
  const CollectCommandResult r = collect_bullets_command(rc, "7.82", at("coll").string(), 0.001, [&] {
    saved_to = save_file_start_path(c, ComponentKind::bullet);
    return save_component_file_as(c, ComponentKind::bullet, saved_to, save_file_description(c, ComponentKind::bullet));
  });
  ASSERT_TRUE(r.saved);
  EXPECT_EQ(saved_to, files.base_folder + "data/bullets/308.bul");
  // Once saved, the collection's file becomes the current bullet file, and the label and menu
  // follow; the old file is unchanged.
  EXPECT_EQ(files.bullet_file_stem, files.base_folder + "data/bullets/308.");
  EXPECT_EQ(notifier.text_of("labbul"), "<msg192>\\308");
  EXPECT_TRUE(data_menu_state(files, tables, 0).bull_dat_enabled);
  EXPECT_EQ(get(at("data/bullets/dravnfw.bul")), previous);

  // Read back independently: six records, the comment and the count, in Windows-1252.
  const std::string bytes = get(saved_to);
  // On disk the comment and the name are in Windows-1252, each one byte where the table held two,
  // with the true count of 6 in the header.
  EXPECT_NE(bytes.find(";<msg204>.308 (\xB1 .0010) in.\r\n\" 6 [bullet]\"\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\"7,62 Gescho\xDF"), std::string::npos);
  ComponentTable back;
  // Reading the file back as an independent table gives the same names as the collection.
  EXPECT_TRUE(load_component_table(saved_to, "[bullet]", kDatabaseLastIndex, back, true).complete());
  EXPECT_EQ(names(back), names(tables.bullet_records));
}

TEST_F(CaliberCollection, ACancelledSaveKeepsTheCollectionWithoutAFile) {
  open_current_bullets();
  RecordCopyContext rc = copy_context();
  const CollectCommandResult r =
      collect_bullets_command(rc, "0.308", at("coll").string(), 0.0, [] { return false; });
  EXPECT_TRUE(r.save_wanted);
  EXPECT_FALSE(r.saved);
  EXPECT_EQ(files.bullet_file_stem, "");
  EXPECT_EQ(tables.bullet_records.count(), 4);
}

TEST_F(CaliberCollection, ABulletOfTheCollectionFittingTheGrooveIsTakenIntoTheLoad) {
  // With a .224 groove, the only .224 bullet of the collection is chosen into the load, taking its
  // name and mass.
  state.load.groove_diameter_in = 0.224;
  notifier.answers.push_back(MessageAnswer::No);
  RecordCopyContext rc = copy_context();
  const CollectCommandResult r = collect_bullets_command(rc, ".224", at("coll").string(), 0.0, {});
  EXPECT_EQ(r.bullet_selection.action, BulletSelection::selected);
  EXPECT_EQ(state.load.bullet_name, ".224 , 55 , FMJ");
  EXPECT_EQ(state.load.bullet_mass_grains, 55.0);
  // The bullet changed behind the main window's command: the cartridge
  // window comes forward with its bullet box.
  ASSERT_EQ(notifier.focus_requests.size(), 1U);
  EXPECT_EQ(notifier.focus_requests[0], "Bnam");
  // The load's bullet changed, so one focus request brings the cartridge window forward on its
  // bullet box.
  EXPECT_EQ(notifier.last_focus_window, Window::Cartridge);
}

// The bullet the cartridge window shows fits the groove: it stays, though the
// list's own text (typed before) names none, and nothing is brought forward.
TEST_F(CaliberCollection, TheShownBulletThatFitsTheGrooveStays) {
  // The box shows the starting load's bullet; it lies within .308 ± .001, so it is kept as shown
  // and no focus is requested.
  notifier.set_text(Window::Cartridge, "Bnam", state.load.bullet_name);
  notifier.answers.push_back(MessageAnswer::No);
  RecordCopyContext rc = copy_context();
  const CollectCommandResult r = collect_bullets_command(rc, "0.308", at("coll").string(), 0.001, {});
  EXPECT_EQ(r.bullet_selection.action, BulletSelection::shown);
  EXPECT_EQ(state.load.bullet_name, ".308 , 180 , SPSpitzer BT");
  EXPECT_DOUBLE_EQ(state.load.bullet_mass_grains, 180.0);
  EXPECT_TRUE(notifier.focus_requests.empty());
}

TEST_F(CaliberCollection, CollectedCartridgesEndTheOneCalibreView) {
  open_current_cartridges();
  // From coll/cases.vol and more.vol, .308 takes the Winchester and the Norma Mag; 7x64 at .284 is
  // left out.
  put(at("coll/more.vol"), data_file("[patronen]", 2, cartridge(".308 Norma Mag", ".308") + cartridge("7x64", ".284")));
  tables.caliber_filter_on = true;
  ComponentFileContext c = context();
  const CollectCommandResult r = collect_cartridges_command(c, ".308", at("coll").string(), 0.0, [&] {
    // Saving ends the one-calibre view: the filter is switched off, its check is cleared, and the
    // new file becomes current.
    return save_component_file_as(c, ComponentKind::cartridge, at("data/calibers/308.vol"), "collected");
  });
  ASSERT_TRUE(r.saved);
  EXPECT_EQ(names(tables.cartridge_records), (std::vector<std::string>{".308 Norma Mag", ".308 Winchester"}));
  EXPECT_EQ(notifier.messages.back().text, "<msg70>");
  EXPECT_FALSE(tables.caliber_filter_on);
  EXPECT_EQ(notifier.checks.back(), "case_select=off");
  EXPECT_EQ(files.cartridge_file_stem, at("data/calibers/308.").string());
  EXPECT_EQ(notifier.text_of("Labvol"), "<msg192>\\308");
  EXPECT_EQ(tables.cartridge_list.text, "cartridge text");
}

TEST_F(CaliberCollection, UnsavedCartridgesKeepTheirDiameterLabel) {
  open_current_cartridges();
  notifier.answers.push_back(MessageAnswer::No);
  ComponentFileContext c = context();
  collect_cartridges_command(c, ".308", at("coll").string(), 0.0, {});
  EXPECT_EQ(files.cartridge_file_stem, "");
  // Unsaved, the cartridge label falls back to the diameter, and the menu entry for the cartridge
  // file is disabled.
  EXPECT_EQ(notifier.text_of("Labvol"), ".308");
  EXPECT_EQ(notifier.checks.back(), "case_select=off");
  EXPECT_FALSE(data_menu_state(files, tables, 0).case_dat_enabled);
}

TEST_F(CaliberCollection, TheOneCalibreViewNarrowsAndWidensTheCartridgeList) {
  open_current_cartridges();
  ComponentFileContext c = context();
  // 7.82 mm gives .308, which keeps the Winchester and the Win Mag out of three cartridges; the
  // label adds "= .308" to the file name.
  const CaliberViewResult on = toggle_caliber_view(c, "7.82", 0.001);
  EXPECT_TRUE(on.view_on);
  EXPECT_TRUE(on.button_pressed);
  ASSERT_EQ(tables.cartridge_list.size(), 2);
  for (const ListItem& item : tables.cartridge_list.items) EXPECT_NE(item.text, ".223 Remington");
  EXPECT_EQ(notifier.text_of("Labvol"), "<msg192>\\dravnfw = .308");
  EXPECT_EQ(notifier.checks.back(), "case_select=on");
  EXPECT_EQ(tables.cartridge_list.text, "cartridge text");

  // A second toggle with an empty answer ends the view and brings back all three entries without
  // touching the typed text.
  const CaliberViewResult off = toggle_caliber_view(c, "", 0.001);
  EXPECT_FALSE(off.view_on);
  EXPECT_FALSE(off.button_pressed);
  EXPECT_EQ(tables.cartridge_list.size(), 3);
  EXPECT_EQ(notifier.text_of("Labvol"), "<msg192>\\dravnfw");
  EXPECT_EQ(notifier.checks.back(), "case_select=off");
  EXPECT_EQ(tables.cartridge_list.text, "cartridge text");
}

TEST_F(CaliberCollection, AViewOfACalibreTheFileLacksEndsAtOnce) {
  open_current_cartridges();
  ComponentFileContext c = context();
  // No cartridge of .500 is in the file, so the view ends at once with the not-found message and a
  // beep.
  const CaliberViewResult r = toggle_caliber_view(c, ".500", 0.001);
  EXPECT_FALSE(r.view_on);
  EXPECT_FALSE(r.button_pressed);
  EXPECT_FALSE(tables.caliber_filter_on);
  EXPECT_EQ(tables.cartridge_list.size(), 3);
  EXPECT_EQ(notifier.checks.back(), "case_select=off");
  EXPECT_EQ(notifier.messages.back().text, "<msg194>0.500<msg195>\r\n<msg197>");
  EXPECT_EQ(notifier.beeps, 1);

  notifier = RecordingNotifier{};
  // Toggling off a view that is already off does nothing and says nothing.
  const CaliberViewResult cancelled = toggle_caliber_view(c, "", 0.001);
  EXPECT_FALSE(cancelled.view_on);
  EXPECT_TRUE(notifier.messages.empty());
  EXPECT_EQ(tables.cartridge_list.size(), 3);
}

TEST_F(CaliberCollection, CartridgesNotFoundBringTheWholeFileBackIntoTheList) {
  open_current_cartridges();
  ComponentFileContext c = context();
  ASSERT_TRUE(toggle_caliber_view(c, ".224", 0.0).view_on);
  ASSERT_EQ(tables.cartridge_list.size(), 1);
  // A cartridge search that finds nothing brings back the whole file into the list and turns the
  // view off.
  const CaliberCollectResult r = collect(ComponentKind::cartridge, ".500", 0.0);
  EXPECT_EQ(r.status, CaliberCollectStatus::not_found);
  EXPECT_EQ(tables.cartridge_list.size(), 3);
  EXPECT_FALSE(tables.caliber_filter_on);
  EXPECT_EQ(notifier.checks.back(), "case_select=off");
  EXPECT_EQ(notifier.text_of("Labvol"), "<msg192>\\dravnfw");
  EXPECT_EQ(tables.cartridge_list.text, "cartridge text");
}

TEST(CaliberQuestions, TitlesPromptsAndProposedDiameters) {
  TaggedTexts texts;
  texts.inch_unit_text = "<f_in>";
  // The title begins with the program's, as every window's does; the tolerance
  // is in the language's inch unit.
  const DiameterQuestion collect =
      caliber_collection_question(texts, "Dravenhol", ComponentKind::cartridge, 0.001, 0.308);
  EXPECT_EQ(collect.title, "Dravenhol - <msg198>vol<msg199>");
  // The tolerance is given to four decimals in the language's inch unit, and the proposed answer
  // to three decimals.
  EXPECT_EQ(collect.prompt, "<msg200>0.0010 <f_in>).\r\n<msg201>");
  EXPECT_EQ(collect.default_answer, "0.308");
  const DiameterQuestion filter = caliber_filter_question(texts, "Dravenhol", 0.0, 0.2245);
  EXPECT_EQ(filter.title, "Dravenhol - <msg183>");
  EXPECT_EQ(filter.prompt, "<msg184>0.0000 <f_in>).\r\n<msg60>");
  // The proposed diameter 0.2245 is shown to three decimals as 0.225.
  EXPECT_EQ(filter.default_answer, "0.225");

  test::RecordingNotifier notifier;
  report_caliber_not_found(notifier, texts, 0.25, kCaliberNotFoundText);
  EXPECT_EQ(notifier.messages.back().text, "<msg194>0.250<msg195>\r\n<msg197>");
}

TEST(CaliberFolders, TheBrowserStartsBesideTheCurrentFile) {
  DataFiles files;
  files.base_folder = "/home/u/Dravenhol/";
  // With no current files, bullets start in data/bullets under the base folder and cartridges in
  // the base folder itself.
  EXPECT_EQ(bullet_folder_start(files), "/home/u/Dravenhol/data/bullets");
  EXPECT_EQ(cartridge_folder_start(files), "/home/u/Dravenhol/");
  files.bullet_file_stem = "/mnt/shared/bullets/mine.";
  files.cartridge_file_stem = "C:\\Data\\calibers\\dravnfw.";
  EXPECT_EQ(bullet_folder_start(files), "/mnt/shared/bullets");
  // With current files, each search starts in its file's folder, and backslashes become forward
  // slashes.
  EXPECT_EQ(cartridge_folder_start(files), "C:/Data/calibers");
}

}  // namespace
}  // namespace dravenhol
