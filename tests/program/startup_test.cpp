/*
 * Tests read_startup_component_files, which reads the cartridge, bullet and powder lists from the
 * file stems in a ProgramState. It reports each failure through the notifier and carries on
 * instead of stopping. The files come from the shipped data folder, or, for the burning-rate test,
 * from a small powder file written into a temporary folder.
 */
#include "program/startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "components/default_state.h"
#include "program/program_state.h"
#include "recording_notifier.h"

namespace dravenhol::test {
namespace {

TEST(StartupFiles, ShippedDatabasesFillTheirLists) {
  ProgramState state;
  const std::string data = std::string(DRAVENHOL_SOURCE_DIR) + "/data/";
  state.files.cartridge_file_stem = data + "calibers/dravnfw.";
  state.files.bullet_file_stem = data + "bullets/dravnfw.";
  state.files.powder_file_stem = data + "powders/dravnfw.";
  RecordingNotifier notifier;
  read_startup_component_files(state, notifier);
  EXPECT_TRUE(notifier.messages.empty());
  // These are lower bounds, not exact counts, so records added to the shipped files keep the test
  // passing.
  EXPECT_GE(state.tables.cartridge_list.items.size(), 25u);
  EXPECT_GE(state.tables.bullet_list.items.size(), 60u);
  EXPECT_GE(state.tables.powder_list.items.size(), 40u);
  EXPECT_NE(state.tables.powder_file_label.find("dravnfw"), std::string::npos);
}

TEST(StartupFiles, AMissingFileIsReportedAndTheStartGoesOn) {
  ProgramState state;
  state.files.cartridge_file_stem = "/nonexistent/folder/dravnfw.";
  state.files.powder_file_stem = std::string(DRAVENHOL_SOURCE_DIR) + "/data/powders/dravnfw.";
  RecordingNotifier notifier;
  read_startup_component_files(state, notifier);
  // Only one message in all, and the powder list still fills even though the cartridge file is
  // missing.
  EXPECT_EQ(notifier.messages.size(), 1u);
  EXPECT_TRUE(state.tables.cartridge_list.items.empty());
  EXPECT_FALSE(state.tables.powder_list.items.empty());
}

// The set-up's burning-rate bars span the file read at start, also after the
// starting load's defaults.
TEST(StartupFiles, ThePowderFilesBurningRateRangeSurvivesTheStartingDefaults) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "startup_powder_range";
  std::filesystem::create_directories(folder);
  {
    std::ofstream out(folder / "p.pro", std::ios::binary);
    // A header line and two records whose fifth fields, .45 and 2.5, are the lowest and highest
    // burning-rate values the test expects back.
    out << "\" 2 [pulver]\"\r\n"
        << "\"Slow\",\"3800\",\"1.23\",\"1.6\",\".45\",\"1.2\",\".6\",\"2\",\".9\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
        << "\"Fast\",\"4100\",\"1.22\",\"1.6\",\"2.5\",\"1.1\",\"1\",\"0\",\".8\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
  }
  ProgramState state;
  state.files.powder_file_stem = (folder / "p.").string();
  RecordingNotifier notifier;
  read_startup_component_files(state, notifier);
  ASSERT_EQ(state.tables.powder_list.items.size(), 2u);
  TooltipSettings tooltips;
  // set_default_state runs after the files are read, as at start, and must keep the range taken
  // from the powder file.
  set_default_state(state.engine, tooltips, notifier);
  EXPECT_DOUBLE_EQ(state.engine.powder_table.powder_file_ba_min, 0.45);
  EXPECT_DOUBLE_EQ(state.engine.powder_table.powder_file_ba_max, 2.5);
}

}  // namespace
}  // namespace dravenhol::test
