/*
 * Tests that the file-report helpers show exactly one message box for each failure and show
 * nothing on success. A RecordingNotifier keeps every box it is asked to show. Texts come from
 * test::TaggedTexts and appear as markers such as "<msg104>", which the assertions match directly.
 */
#include "base/file_reports.h"

#include <gtest/gtest.h>

#include <string>

#include "recording_notifier.h"
#include "temp_folder.h"
#include "test_texts.h"

namespace dravenhol {
namespace {

using test::RecordingNotifier;

class FileReportsTest : public testing_support::TempFolderTest {
 protected:
  // Each call builds a fresh FileCheckEnv from the fixture's notifier and texts. The tests then
  // read notifier.messages, so every env() must reach this same notifier.
  FileCheckEnv env() { return FileCheckEnv{notifier, texts, "DH 1.0", true}; }
  RecordingNotifier notifier;
  test::TaggedTexts texts;
};

TEST_F(FileReportsTest, AFailedTextSaveIsReportedWithTheReasonAndThePath) {
  // The folder "missing" is never created, so the save cannot open its file and must fail.
  const std::string path = at("missing/table.txt").string();
  EXPECT_FALSE(save_text_file_reported(path, "description", "1 2 3", env()));
  ASSERT_EQ(notifier.messages.size(), 1u);
  const auto& box = notifier.messages[0];
  EXPECT_EQ(box.title, "Dravenhol");
  EXPECT_EQ(box.icon, MessageIcon::Exclamation);
  // "Error :" and the reason, CR, then the file.
  EXPECT_EQ(box.text.rfind("<msg931><msg913>", 0), 0u) << box.text;
  // The path must follow a lone CR, which puts it on its own line after the reason.
  EXPECT_NE(box.text.find("\r<msg103>" + path), std::string::npos) << box.text;

  // Clearing the messages lets the second save prove that a success adds no box at all.
  notifier.messages.clear();
  EXPECT_TRUE(save_text_file_reported(at("table.txt").string(), "", "1 2 3", env()));
  EXPECT_TRUE(notifier.messages.empty());
  // Even with an empty description, the saved file begins with 75 '+' characters.
  EXPECT_EQ(get(at("table.txt")).substr(0, 75), std::string(75, '+'));
}

TEST_F(FileReportsTest, AFilterWithoutPatternIsWarnedOfAndGivesNone) {
  EXPECT_EQ(filter_pattern_or_warn("Tips (*.tip)", env()), "*.tip");
  EXPECT_TRUE(notifier.messages.empty());
  // Without parentheses there is no pattern. The result is nullopt and there is exactly one
  // warning box.
  EXPECT_EQ(filter_pattern_or_warn("Tips *.tip", env()), std::nullopt);
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text, "<msg104>");
  EXPECT_EQ(notifier.messages[0].title, "Dravenhol");
  EXPECT_EQ(notifier.messages[0].icon, MessageIcon::Exclamation);
}

TEST_F(FileReportsTest, TheNoDataFileNoticeIsAnInformation) {
  // Unlike the error boxes, this notice takes its title from the argument. It joins its two texts
  // with CR LF rather than a lone CR.
  show_no_data_file_notice("Cartridge editor", env());
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text, "<msg148>\r\n<msg149>");
  EXPECT_EQ(notifier.messages[0].title, "Cartridge editor");
  EXPECT_EQ(notifier.messages[0].icon, MessageIcon::Information);
  EXPECT_EQ(notifier.messages[0].buttons, MessageButtons::Ok);
}

}  // namespace
}  // namespace dravenhol
