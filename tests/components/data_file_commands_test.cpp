/*
 * Tests for the open, new and save-as commands on bullet, cartridge, powder and weapon files,
 * driven through a scripted file dialog. The fixture builds each command's context per call and
 * tags the texts, so the expected titles and filters show which text each command used. The tests
 * cover several things: the request each command shows, a cancel that changes nothing, and the
 * refusal of a missing file, an unsavable name or a reserved name, after which the dialog comes
 * back. They also check what a successful open, new or save-as writes to the files, the settings,
 * the transfer file, the lists and the labels.
 */
#include "components/data_file_commands.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "../base/temp_folder.h"
#include "base/file_dialog_request.h"
#include "base/ini.h"
#include "components/component_tables.h"
#include "components/data_files.h"
#include "components/list_helpers.h"
#include "components/record_lists.h"
#include "engine/engine_state.h"
#include "recording_notifier.h"
#include "scripted_file_dialog.h"
#include "test_texts.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;
using test::RecordingNotifier;
using test::ScriptedDialog;
using test::TaggedTexts;

// A record line of 21 quoted fields: the name, and the diameter in field 8.
std::string record_line(const std::string& name, const std::string& diameter = "") {
  // Field 0 is the name; the loop adds fields 1 to 20, putting the diameter only in field 8, so
  // each line has 21 quoted fields ending in CRLF.
  std::string line = "\"" + name + "\"";
  for (int field = 1; field < 21; ++field) line += ",\"" + std::string(field == 8 ? diameter : "") + "\"";
  return line + "\r\n";
}

class DataFileCommands : public testing_support::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    files.base_folder = folder_.string() + "/";
    files.settings_file = at("dravnfw.set").string();
    files.transfer_file = at("dravnfw.xmt").string();
    // The four data subfolders exist so the dialogs' start paths point into real folders.
    for (const char* folder : {"data/bullets", "data/calibers", "data/powders", "data/weapons"}) {
      fs::create_directories(at(folder));
    }
    texts.file_comment_label_text = "Description:";
    texts.new_file_suffix_text = " (new)";
    // Tags the dialog texts so titles and filters come out as "<tag>" forms, with "*.x" as every
    // filter's pattern.
    test::tag_file_dialog_texts(texts, "*.x");
    // The dialog window replays script.answers one per showing and records each request in
    // script.shown; with no answers queued, the first test's dialogs all end cancelled.
    window = script.window();
  }

  // Builds both contexts afresh on the fixture's members for each command run.
  bool run(bool (*command)(ComponentFileContext&, FileDialogContext&, ComponentKind), ComponentKind kind) {
    ComponentFileContext c{state, tables, files, notifier, texts};
    FileDialogContext dialog{request, window, FileCheckEnv{notifier, texts, state.program_title, state.beep_on}};
    return command(c, dialog, kind);
  }
  std::string data(const std::string& name) const { return files.base_folder + "data/" + name; }

  EngineState state;
  ComponentTables tables;
  DataFiles files;
  RecordingNotifier notifier;
  TaggedTexts texts;
  FileDialogRequest request;
  ScriptedDialog script;
  FileDialogWindow window;
};

// Every command fills the request with its own title, filter, preview kind,
// start and description; a cancelled dialog changes nothing and leaves the
// request idle.
TEST_F(DataFileCommands, EachCommandAsksForItsKindAndCancelChangesNothing) {
  const auto open = open_component_file_command;
  const auto make = new_component_file_command;
  const auto save = save_component_file_as_command;
  tables.powder_records.make_empty("[pulver]");
  tables.powder_records.comment_lines = build_comment_lines("Powders\r\nof the test");
  tables.gun_records.make_empty("[weapons]");
  // Marking the weapon table allocated lets weapon Save As show its dialog, unlike the last test,
  // where it only beeps.
  tables.gun_records.allocated = true;
  // With a current cartridge stem, the cartridge start path names that file (mine.vol) instead of
  // the "*.vol" pattern.
  files.cartridge_file_stem = data("calibers/mine.");
  struct Case {
    bool (*command)(ComponentFileContext&, FileDialogContext&, ComponentKind);
    ComponentKind kind;
    const char* title;
    const char* filter;
    int purpose;
    int mode;
    std::string start;
    const char* comment;
  };
  // One row per command and kind, giving the title, filter, purpose and mode expected in the shown
  // request; open rows use mode 1, new and save-as rows use mode 2. Only the powder save-as row
  // carries the table's existing description as the dialog comment.
  const Case cases[] = {
      {open, ComponentKind::powder, "Dravenhol - <flfdial7>", "<flffilt8>|*.x", 7, 1, data("powders/*.pro"), ""},
      {open, ComponentKind::bullet, "Dravenhol - <flfdial5>", "<flffilt4>|*.x", 5, 1, data("bullets/*.bul"), ""},
      {open, ComponentKind::cartridge, "Dravenhol - <flfdial4>", "<flffilt3>|*.x", 6, 1, data("calibers/mine.vol"), ""},
      {open, ComponentKind::gun, "Dravenhol - <flfdial12>", "<flffilt13>|*.x", 9, 1, data("weapons/*.gun"), ""},
      {make, ComponentKind::powder, "Dravenhol - <msg59>", "<flffilt8>|*.x", 7, 2, data("powders/*.pro"), ""},
      {make, ComponentKind::cartridge, "Dravenhol - <msg59>", "<flffilt3>|*.x", 6, 2, data("calibers/mine.vol"), ""},
      {make, ComponentKind::gun, "Dravenhol - <msg59>", "<flffilt13>|*.x", 9, 2, data("weapons/*.gun"), ""},
      {save, ComponentKind::powder, "Dravenhol - <flfdial1>", "<flffilt8>|*.x", 7, 2, data("powders/*.pro"),
       "Powders\r\nof the test"},
      {save, ComponentKind::gun, "Dravenhol - <flfdial1>", "<flffilt13>|*.x", 9, 2, data("weapons/*.gun"), ""},
  };
  for (const Case& k : cases) {
    script.shown.clear();
    EXPECT_FALSE(run(k.command, k.kind));
    ASSERT_EQ(script.shown.size(), 1u) << k.title;
    const FileDialogRequest& shown = script.shown[0];
    EXPECT_EQ(shown.title, k.title);
    EXPECT_EQ(shown.filter, k.filter) << k.title;
    EXPECT_EQ(shown.purpose, k.purpose) << k.title;
    EXPECT_EQ(shown.mode, k.mode) << k.title;
    EXPECT_EQ(shown.start_path, k.start) << k.title;
    EXPECT_EQ(shown.comment_label, "Description:");
    EXPECT_EQ(shown.comment, k.comment) << k.title;
    // After the dialog the request is reset to cancelled and idle.
    EXPECT_EQ(request.mode, file_dialog_mode::cancelled);
    EXPECT_EQ(request.purpose, file_purpose::idle);
  }
  EXPECT_EQ(files.cartridge_file_stem, data("calibers/mine."));
  EXPECT_TRUE(files.powder_file_stem.empty());
  EXPECT_EQ(description_from_comment_lines(tables.powder_records.comment_lines), "Powders\r\nof the test");
  // No settings file is created, so no command wrote to it.
  EXPECT_FALSE(fs::exists(files.settings_file));
  EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(DataFileCommands, OpeningAnotherBulletFileMakesItCurrentEverywhere) {
  const std::string path = data("bullets/Match.bul");
  // A file with a comment line, a header counting 2 bullet records, and the two records.
  put(path, ";match bullets\r\n\" 2 [bullet]\"\r\n" + record_line("SMK 168", ".308") + record_line("V-Max 55", ".224"));
  files.bullet_file_stem = data("bullets/dravnfw.");
  tables.bullet_list.text = "what the box showed";
  script.answers.push_back({false, path, ""});
  ASSERT_TRUE(run(open_component_file_command, ComponentKind::bullet));
  ASSERT_EQ(tables.bullet_list.size(), 2);
  EXPECT_EQ(tables.bullet_list.items[1].text, "V-Max 55");
  // Opening refills the items but keeps the box text as it was.
  EXPECT_EQ(tables.bullet_list.text, "what the box showed");
  // The label is the tagged text, a backslash, and the file's base name in lower case ("Match.bul"
  // gives "match").
  EXPECT_EQ(tables.bullet_file_label, "<msg192>\\match");
  EXPECT_EQ(notifier.text_of("labbul"), "<msg192>\\match");
  EXPECT_EQ(files.bullet_file_stem, data("bullets/Match."));
  EXPECT_EQ(read_ini_value("startup", "ibulfil", files.settings_file), data("bullets/Match."));
  EXPECT_EQ(read_ini_value("transfer", "bfile", files.transfer_file), data("bullets/Match."));
  // The start path is built from the previous stem plus "bul".
  EXPECT_EQ(script.shown[0].start_path, data("bullets/dravnfw.bul"));
  EXPECT_EQ(request.mode, file_dialog_mode::cancelled);
  EXPECT_EQ(request.purpose, file_purpose::idle);
}

// Bullet, cartridge and powder files must have a name the program could save
// under; weapon files need only exist.
TEST_F(DataFileCommands, OpenRefusesAMissingFileAndAnUnsavableName) {
  const std::string odd_bullets = data("bullets/50%.bul");
  put(odd_bullets, "\" 1 [bullet]\"\r\n" + record_line("B", ".308"));
  // The answers are a missing file, then a name containing "%", then a cancel (the true flag).
  // Each refusal shows one message and brings the dialog back, so it is shown three times and the
  // stem stays empty.
  script.answers = {{false, data("bullets/none.bul"), ""}, {false, odd_bullets, ""}, {true, "", ""}};
  EXPECT_FALSE(run(open_component_file_command, ComponentKind::bullet));
  EXPECT_EQ(script.shown.size(), 3u);
  EXPECT_EQ(notifier.messages.size(), 2u);  // missing, then the "%"
  EXPECT_TRUE(files.bullet_file_stem.empty());

  const std::string odd_weapons = data("weapons/50%.gun");
  put(odd_weapons, "\" 1 [weapons]\"\r\n" + record_line("Rifle"));
  script.answers = {{false, odd_weapons, ""}};
  // A weapon file containing "%" in its name is accepted, because weapon files only need to exist.
  EXPECT_TRUE(run(open_component_file_command, ComponentKind::gun));
  EXPECT_EQ(files.gun_file_stem, data("weapons/50%."));
}

TEST_F(DataFileCommands, ANewCartridgeFileIsEmptyWithTheDescriptionTyped) {
  tables.cartridge_records.make_empty("[patronen]");
  tables.cartridge_records.records.push_back(ComponentRecord{"Old"});
  fill_list_from_table(tables.cartridge_list, tables.cartridge_records);
  const std::string path = data("calibers/new.vol");
  script.answers.push_back({false, path, "My cases"});
  ASSERT_TRUE(run(new_component_file_command, ComponentKind::cartridge));
  // The new file holds the typed description as a ";" comment line and a header counting 0
  // records.
  EXPECT_EQ(get(path), ";My cases\r\n\" 0 [patronen]\"\r\n");
  EXPECT_EQ(tables.cartridge_records.count(), 0);
  EXPECT_EQ(tables.cartridge_list.size(), 0);
  EXPECT_EQ(tables.cartridge_list.text, "<msg192>\\new (new)");
  EXPECT_EQ(files.cartridge_file_stem, data("calibers/new."));
  EXPECT_EQ(read_ini_value("startup", "volfil", files.settings_file), files.cartridge_file_stem);
}

TEST_F(DataFileCommands, AReservedPowderNameIsRefusedAndTheDialogComesAgain) {
  // Text 31 is the start of the refusal message, which then names the file in upper case.
  texts.form_misc_texts[31] = "reserved:";
  script.answers = {{false, data("powders/AllPowdr.pro"), ""}, {false, data("powders/mine.pro"), "Mine"}};
  ASSERT_TRUE(run(new_component_file_command, ComponentKind::powder));
  EXPECT_EQ(script.shown.size(), 2u);
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text.rfind("reserved:\nALLPOWDR.PRO", 0), 0u);
  // The refused name is never created; the second answer's file is written instead.
  EXPECT_FALSE(fs::exists(data("powders/AllPowdr.pro")));
  EXPECT_EQ(get(data("powders/mine.pro")), ";Mine\r\n\" 0 [pulver]\"\r\n");
  EXPECT_EQ(files.powder_file_stem, data("powders/mine."));
  EXPECT_EQ(tables.powder_list.text, "<msg192>\\mine (new)");
}

// After a calibre collection no file stands behind the table: the dialog
// proposes the calibre as the name, and the saved file becomes current.
TEST_F(DataFileCommands, SaveAsProposesTheCollectedCalibreAsTheName) {
  tables.bullet_records.make_empty("[bullet]");
  tables.bullet_records.comment_lines = build_comment_lines("Collected .308");
  tables.bullet_records.records = {ComponentRecord{"SMK 168"}, ComponentRecord{"Scenar 167"}};
  // A label with no file stem standing behind it makes the dialog propose the calibre, with the
  // dot dropped, as "308.bul".
  tables.bullet_file_label = ".308";
  script.answers.push_back({false, data("bullets/308.bul"), "All of .308"});
  ASSERT_TRUE(run(save_component_file_as_command, ComponentKind::bullet));
  EXPECT_EQ(script.shown[0].start_path, data("bullets/308.bul"));
  // The dialog offers the table's current description, but the file is saved with the one typed in
  // the answer.
  EXPECT_EQ(script.shown[0].comment, "Collected .308");
  EXPECT_EQ(get(data("bullets/308.bul")).rfind(";All of .308\r\n\" 2 [bullet]\"\r\n", 0), 0u);
  EXPECT_EQ(files.bullet_file_stem, data("bullets/308."));
  EXPECT_EQ(tables.bullet_file_label, "<msg192>\\308");
}

TEST_F(DataFileCommands, SavingTheWeaponTableBeforeAnyWeaponFileOnlyBeeps) {
  // Without an allocated weapon table the command beeps once, shows no dialog and returns false.
  EXPECT_FALSE(run(save_component_file_as_command, ComponentKind::gun));
  EXPECT_EQ(notifier.beeps, 1);
  EXPECT_TRUE(script.shown.empty());
  EXPECT_TRUE(notifier.messages.empty());
}

}  // namespace
}  // namespace dravenhol
