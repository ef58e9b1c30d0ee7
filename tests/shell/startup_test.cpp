/*
 * Checks the start-up read of the three component databases. With every stem pointing at the
 * shipped data, each list fills and no message is shown. With the cartridge stem pointing at a
 * missing folder, one message is reported, yet the powder list still fills.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "recording_notifier.h"
#include "shell/program_state.h"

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
  // These are lower bounds rather than exact counts, so adding records to the shipped files keeps
  // the test passing.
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
  EXPECT_EQ(notifier.messages.size(), 1u);
  EXPECT_TRUE(state.tables.cartridge_list.items.empty());
  EXPECT_FALSE(state.tables.powder_list.items.empty());
}

}  // namespace
}  // namespace dravenhol::test
