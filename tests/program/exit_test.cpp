/*
 * These tests check exit_program. When the exit question is on, the notifier shows it and pops the
 * queued answer. Ending the program writes the settings and transfer files, but Cancel leaves both
 * files byte for byte as they were.
 */
#include "program/exit.h"

#include <gtest/gtest.h>

#include "../base/temp_folder.h"
#include "base/ini.h"
#include "program/base_folder.h"
#include "program/program_state.h"
#include "program/window_placement.h"
#include "recording_notifier.h"

namespace dravenhol {
namespace {

class ExitProgram : public testing_support::TempFolderTest {
 protected:
  // Messages 145 and 146 are the two halves of the question, and the expected text puts the
  // program title between them. The files are preloaded with a lanfile, bfile and btype, so the
  // tests can see which keys an exit keeps or clears.
  void SetUp() override {
    TempFolderTest::SetUp();
    set_file_names(state_, folder_.string(), folder_.string());
    state_.texts.messages[145] = "Do you want to leave";
    state_.texts.messages[146] = "now?";
    put(state_.files.settings_file, "[startup]\r\nlanfile=/l/dh_english.lan\r\n");
    put(state_.files.transfer_file, "[transfer]\r\nbfile=/d/bullets/dravnfw.\r\nbtype=x\r\n");
    windows_.main = WindowGeometry{{150, 150, 12000, 9000}, WindowState::normal};
  }

  ProgramState state_;
  WindowPlacements windows_;
  test::RecordingNotifier notifier_;
};

TEST_F(ExitProgram, CancelKeepsTheProgramRunningAndWritesNothing) {
  const std::string settings = get(state_.files.settings_file);
  const std::string transfer = get(state_.files.transfer_file);
  notifier_.answers.push_back(MessageAnswer::Cancel);

  EXPECT_FALSE(exit_program(state_, windows_, notifier_).end_program);
  ASSERT_EQ(notifier_.messages.size(), 1u);
  EXPECT_EQ(notifier_.messages[0].text, "Do you want to leave Dravenhol now?");
  EXPECT_EQ(notifier_.messages[0].title, "Dravenhol");
  EXPECT_EQ(notifier_.messages[0].buttons, MessageButtons::OkCancel);
  EXPECT_EQ(notifier_.messages[0].icon, MessageIcon::Question);
  EXPECT_EQ(get(state_.files.settings_file), settings);
  EXPECT_EQ(get(state_.files.transfer_file), transfer);
}

// The main window's width of 12000 is written as "form1w= 12000". lanfile and btype stay as they
// were, while bfile is emptied.
TEST_F(ExitProgram, OkSavesTheSettingsAndWithdrawsTheBulletFile) {
  notifier_.answers.push_back(MessageAnswer::Ok);
  const ExitResult result = exit_program(state_, windows_, notifier_);
  EXPECT_TRUE(result.end_program);
  EXPECT_TRUE(result.settings_write.ok());
  EXPECT_TRUE(result.transfer_write.ok());
  EXPECT_EQ(notifier_.messages.size(), 1u);  // the question only

  EXPECT_NE(get(state_.files.settings_file).find("form1w= 12000\r\n"), std::string::npos);
  EXPECT_EQ(read_ini_value("startup", "lanfile", state_.files.settings_file), "/l/dh_english.lan");
  EXPECT_EQ(read_ini_value("transfer", "btype", state_.files.transfer_file), "x");
  EXPECT_NE(get(state_.files.transfer_file).find("bfile=\r\n"), std::string::npos);
}

// Even without asking, ending the program clears bfile in the transfer file.
TEST_F(ExitProgram, WithTheQuestionSwitchedOffItEndsAtOnce) {
  state_.settings.exit_question_off = true;
  EXPECT_TRUE(exit_program(state_, windows_, notifier_).end_program);
  EXPECT_TRUE(notifier_.messages.empty());
  EXPECT_EQ(read_ini_value("transfer", "bfile", state_.files.transfer_file), "");
}

}  // namespace
}  // namespace dravenhol
