/*
 * Tests for opening a load file, opening a recent entry, the load dialog's start path, the Data
 * menu's enabled and checked states, and re-sorting the cartridge list. Each fixture works in a
 * temporary folder that holds a settings file and a data subfolder. The opening tests check what a
 * successful open updates: the current stem, the settings entry, the caption, the recent list, the
 * results and the focus. They also check that a refused open leaves all of these as they were.
 */
#include "components/data_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../base/temp_folder.h"
#include "base/ini.h"
#include "components/caliber_collection.h"
#include "components/component_tables.h"
#include "components/data_files.h"
#include "components/default_state.h"
#include "components/load_file.h"
#include "components/record_lists.h"
#include "engine/calculation.h"
#include "engine/engine_state.h"
#include "recording_notifier.h"
#include "test_texts.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;
using test::RecordingNotifier;
using test::TaggedTexts;

// The shipped sample load, a complete load file.
std::string sample_load() {
  // Read in binary so the file's bytes arrive unchanged; if the file cannot be opened the result
  // is empty, which the first test's assertion catches.
  std::ifstream in(fs::path(DRAVENHOL_SOURCE_DIR) / "data" / "sample_300wm.dat", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class LoadOpening : public testing_support::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    files.base_folder = folder_.string() + "/";
    files.settings_file = at("dravnfw.set").string();
    files.load_file_stem = files.base_folder + "data/*.";
    fs::create_directories(at("data"));
    // The notifier is replaced after the starting load, so caption, focus and message checks see
    // only what the command under test sends.
    set_starting_load(state, notifier);
    notifier = RecordingNotifier{};
    // Each opened stem goes to the front of the recent list, newest first.
    add_recent = [this](const std::string& stem) { recent.insert(recent.begin(), stem); };
  }

  // Built fresh per test from the fixture's members, so the command's changes land on the fields
  // the expectations read.
  LoadFileContext context() { return LoadFileContext{state, extras, files, notifier, texts, {}, ""}; }

  EngineState state;
  LoadFileExtras extras;
  DataFiles files;
  RecordingNotifier notifier;
  TaggedTexts texts;
  RunServices services;
  std::vector<std::string> recent;
  AddRecentFile add_recent;
};

TEST_F(LoadOpening, ACompleteLoadFileBecomesCurrentGoesOnTheRecentListAndIsCalculated) {
  ASSERT_FALSE(sample_load().empty());
  put(at("data/a.dat"), sample_load());
  // Cleared first so that true afterwards shows the calculation actually ran.
  state.results_valid = false;
  LoadFileContext c = context();
  ASSERT_TRUE(open_load_file_command(at("data/a.dat"), c, services, add_recent));
  // The stem is the path without its "dat" extension but with the trailing dot.
  EXPECT_EQ(files.load_file_stem, at("data/a.").string());
  EXPECT_EQ(read_ini_value("startup", "labfil", files.settings_file), at("data/a.").string());
  EXPECT_EQ(notifier.text_of("Caption"), "Dravenhol   [a.dat]");
  EXPECT_EQ(recent, std::vector<std::string>{at("data/a.").string()});
  EXPECT_TRUE(state.results_valid);  // the calculation ran and succeeded
  EXPECT_GT(state.summary.peak_pressure_pa, 0.0);
  EXPECT_EQ(notifier.last_focus_window, Window::Results);
}

TEST_F(LoadOpening, AnIncompleteLoadFileChangesNothingOfTheOpening) {
  std::string text = sample_load();
  // Removes the whole "kalzug=" line including its newline: the length is the newline's position
  // plus one minus the line's start. Without that entry the file counts as incomplete.
  text.erase(text.find("kalzug="), text.find('\n', text.find("kalzug=")) + 1 - text.find("kalzug="));
  put(at("data/b.dat"), text);
  const std::string stem_before = files.load_file_stem;
  LoadFileContext c = context();
  EXPECT_FALSE(open_load_file_command(at("data/b.dat"), c, services, add_recent));
  EXPECT_EQ(files.load_file_stem, stem_before);
  EXPECT_TRUE(recent.empty());
  EXPECT_TRUE(notifier.focus_requests.empty());
  EXPECT_EQ(notifier.text_of("Caption"), "<unset>");
  EXPECT_FALSE(state.results_valid);
}

TEST_F(LoadOpening, RecentItemsOpenTheirStemWithDat) {
  put(at("data/c.dat"), sample_load());
  const std::vector<std::string> list = {at("data/x.").string(), at("data/c.").string(), ""};
  LoadFileContext c = context();
  // Index -1, index 2 (an empty entry) and index 3 (past the end of the three-entry list) are all
  // refused.
  for (int index : {-1, 2, 3}) {
    EXPECT_FALSE(open_recent_load_file(index, list, c, services, add_recent)) << index;
  }
  // The refusals above show no message.
  EXPECT_TRUE(notifier.messages.empty());
  EXPECT_TRUE(open_recent_load_file(1, list, c, services, add_recent));
  EXPECT_EQ(files.load_file_stem, at("data/c.").string());
  // Without a recent-list service the file is still opened and calculated.
  EXPECT_TRUE(open_recent_load_file(1, list, c, services, {}));
}

TEST(LoadFileStartPath, TheCurrentFileOrTheDataFolder) {
  DataFiles files;
  files.base_folder = "/u/Dravenhol/";
  EXPECT_EQ(load_file_start_path(files), "/u/Dravenhol/data/*.dat");
  // A stem whose name is "*" counts as no current file, so the start path stays the data folder
  // pattern.
  files.load_file_stem = "/u/Dravenhol/data/*.";  // detached from its file by a cartridge choice
  EXPECT_EQ(load_file_start_path(files), "/u/Dravenhol/data/*.dat");
  files.load_file_stem = "/u/loads/7x64.";
  EXPECT_EQ(load_file_start_path(files), "/u/loads/7x64.dat");
}

TEST(DataMenu, EditorsNeedAFileOfTheirKindAndTheSortItemsFollowTheOrder) {
  DataFiles files;
  ComponentTables tables;
  // The third argument is the cartridge sort order: 0 checks the groove sort item and -1 the name
  // sort item, the same values that resort_cartridge_list returns.
  DataMenuState m = data_menu_state(files, tables, 0);
  EXPECT_FALSE(m.bull_dat_enabled);
  EXPECT_FALSE(m.case_dat_enabled);
  EXPECT_FALSE(m.pow_dat_enabled);
  EXPECT_FALSE(m.gun_save_as_enabled);
  EXPECT_FALSE(m.case_sort_name_checked);
  EXPECT_TRUE(m.case_sort_zug_checked);

  files.bullet_file_stem = "/b/x.";
  files.cartridge_file_stem = "/c/x.";
  files.powder_file_stem = "/p/x.";
  // An existing weapon table, even an empty one, enables Save As for weapons.
  tables.gun_records.make_empty("[weapons]");
  m = data_menu_state(files, tables, -1);
  EXPECT_TRUE(m.bull_dat_enabled);
  EXPECT_TRUE(m.case_dat_enabled);
  EXPECT_TRUE(m.pow_dat_enabled);
  EXPECT_TRUE(m.gun_save_as_enabled);
  EXPECT_TRUE(m.case_sort_name_checked);
  EXPECT_FALSE(m.case_sort_zug_checked);
}

class CartridgeOrder : public testing_support::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    files.base_folder = folder_.string() + "/";
    files.settings_file = at("dravnfw.set").string();
    files.cartridge_file_stem = at("dravnfw.").string();
    ComponentTable& t = tables.cartridge_records;
    t.make_empty("[patronen]");
    // Field 0 holds the name and field 3 the groove, and the sorts disagree: by groove the order
    // is .224, .284, .308, while by name it is ".223", ".308", "7x64".
    for (auto [name, groove] : {std::pair{".308 Winchester", ".308"}, {".223 Remington", ".224"}, {"7x64", ".284"}}) {
      ComponentRecord r;
      r[0] = name;
      r[3] = groove;
      t.records.push_back(r);
    }
    fill_list_from_table(tables.cartridge_list, t);
    tables.cartridge_list.text = ".308 Winchester";
  }

  std::vector<std::string> listed() const {
    std::vector<std::string> out;
    for (const ListItem& item : tables.cartridge_list.items) {
      // Each list item's data must index the record whose name the item shows, so a refill keeps
      // the items and records paired.
      EXPECT_EQ(tables.cartridge_records.records[static_cast<std::size_t>(item.data)][0], item.text);
      out.push_back(item.text);
    }
    return out;
  }

  ComponentFileContext context() { return ComponentFileContext{state, tables, files, notifier, texts}; }

  EngineState state;
  ComponentTables tables;
  DataFiles files;
  RecordingNotifier notifier;
  TaggedTexts texts;
};

TEST_F(CartridgeOrder, ResortingStoresTheOrderAndRefillsTheListKeepingItsText) {
  ComponentFileContext c = context();
  // The groove sort returns 0 and stores "0" under sortvol; the name sort returns -1 and stores
  // "-1".
  EXPECT_EQ(resort_cartridge_list(c, false), 0);
  EXPECT_EQ(listed(), (std::vector<std::string>{".223 Remington", "7x64", ".308 Winchester"}));
  EXPECT_EQ(read_ini_value("startup", "sortvol", files.settings_file), "0");
  EXPECT_FALSE(tables.cartridge_sort_by_name);

  EXPECT_EQ(resort_cartridge_list(c, true), -1);
  // '.' sorts before '7', so both dotted names come ahead of "7x64".
  EXPECT_EQ(listed(), (std::vector<std::string>{".223 Remington", ".308 Winchester", "7x64"}));
  EXPECT_EQ(read_ini_value("startup", "sortvol", files.settings_file), "-1");
  EXPECT_TRUE(tables.cartridge_sort_by_name);
  // The list text stays the same through the refill and is also sent to HVolDat.
  EXPECT_EQ(tables.cartridge_list.text, ".308 Winchester");
  EXPECT_EQ(notifier.text_of("HVolDat"), ".308 Winchester");
}

TEST_F(CartridgeOrder, ResortingEndsTheOneCalibreView) {
  ComponentFileContext c = context();
  // The one-calibre view filters the list to the single .308 cartridge; resorting refills all
  // three and unchecks the case selection.
  ASSERT_TRUE(toggle_caliber_view(c, ".308", 0.0).view_on);
  ASSERT_EQ(tables.cartridge_list.size(), 1);
  resort_cartridge_list(c, true);
  EXPECT_EQ(tables.cartridge_list.size(), 3);
  EXPECT_FALSE(tables.caliber_filter_on);
  EXPECT_EQ(notifier.checks.back(), "case_select=off");
}

}  // namespace
}  // namespace dravenhol
