/*
 * Checks when shown results count as outdated, and that saving the table as text with nothing
 * selected stops before any file dialog opens.
 */
#include "results/result_files.h"

#include <gtest/gtest.h>

#include "base/file_dialog_request.h"
#include "engine/engine_state.h"
#include "recording_notifier.h"
#include "test_texts.h"

namespace dravenhol {
namespace {

using test::RecordingNotifier;
using test::TaggedTexts;

// Outdated when the results are not valid, or when the view is in load-table mode and the load
// table is not yet done; valid results outside table mode, or with a finished table, stay current.
TEST(ResultFiles, OutdatedWhenStaleOrALoadTableNotYetComputed) {
  const struct {
    bool valid;
    bool load_table_mode;
    bool load_table_done;
    bool outdated;
  } cases[] = {
      {true, false, false, false},
      {false, false, false, true},
      {true, true, true, false},
      {true, true, false, true},
  };
  for (const auto& c : cases) {
    EngineState s;
    s.results_valid = c.valid;
    s.view.load_table_mode = c.load_table_mode;
    s.load_table_done = c.load_table_done;
    EXPECT_EQ(results_outdated(s), c.outdated) << c.valid << c.load_table_mode << c.load_table_done;
  }
}

// Without a selection the user is told to select lines first, and no dialog opens.
TEST(ResultFiles, NothingSelectedSaysSoAndOpensNoDialog) {
  RecordingNotifier notifier;
  TaggedTexts texts;
  int shown = 0;
  // The window only counts how often a dialog is shown.
  const FileDialogWindow window = [&shown](FileDialogRequest&) { ++shown; };
  FileDialogRequest request;
  FileDialogContext dialog{request, window, FileCheckEnv{notifier, texts, "Dravenhol", true}};
  // An empty selection string makes the save return false after one beep and one message, titled
  // with the caption passed in.
  EXPECT_FALSE(save_table_as_text(dialog, "/base/", "", "Dravenhol  Shot course"));
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(notifier.beeps, 1);
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].title, "Dravenhol  Shot course");
  EXPECT_EQ(notifier.messages[0].text, "<msg71>");
}

}  // namespace
}  // namespace dravenhol
