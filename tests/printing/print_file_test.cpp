// The file a print-out may write: a print to a device or after the print
// dialog asks nothing; one onto a file without a print dialog asks for the
// file in the save dialog, and without an answer prints nothing.
#include "printing/print_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "base/file_dialog_request.h"
#include "base/language.h"
#include "recording_notifier.h"
#include "scripted_file_dialog.h"

namespace dravenhol {
namespace {

using test::RecordingNotifier;
using test::ScriptedDialog;

TEST(PrintFile, OnlyAPrintOntoAFileWithoutPrintDialogAsksForTheFile) {
  LanguageTexts texts;
  texts.messages[962] = "PDF documents (*.pdf)|*.pdf";
  texts.file_dialog_titles[0] = " - Save file as";
  // A folder that exists and holds neither file.
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "print_file_test";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string last = (folder / "last print.pdf").generic_string();
  const std::string chosen = (folder / "chosen.pdf").generic_string();
  const struct {
    const char* what;
    PrintOutput output;
    bool with_dialog;
    bool cancel;
    std::optional<std::string> file;
    std::size_t dialogs;
  } cases[] = {
      {"to a device", {false, "", false}, false, false, "", 0},
      {"after the print dialog", {true, last, true}, true, false, last, 0},
      {"asked, chosen", {true, last, false}, true, false, chosen, 1},
      {"asked, cancelled", {true, last, false}, true, true, std::nullopt, 1},
      {"no dialog to ask with", {true, last, false}, false, false, std::nullopt, 0},
  };
  for (const auto& c : cases) {
    RecordingNotifier notifier;
    ScriptedDialog script;
    script.answers = {c.cancel ? ScriptedDialog::Answer{true, "", ""} : ScriptedDialog::Answer{false, chosen, ""}};
    FileDialogRequest request;
    const FileDialogWindow window = script.window();
    FileDialogContext dialog{request, window, FileCheckEnv{notifier, texts, "Dravenhol", false}};
    EXPECT_EQ(settle_print_file(c.output, c.with_dialog ? &dialog : nullptr), c.file) << c.what;
    ASSERT_EQ(script.shown.size(), c.dialogs) << c.what;
    if (c.dialogs > 0) {
      EXPECT_EQ(script.shown[0].mode, file_dialog_mode::save);
      EXPECT_EQ(script.shown[0].title, "Dravenhol - Save file as");
      EXPECT_EQ(script.shown[0].filter, "PDF documents (*.pdf)|*.pdf");
      EXPECT_EQ(script.shown[0].start_path, last);  // the last file is offered
    }
    // Cancel says nothing more; a new file needs no question.
    EXPECT_TRUE(notifier.messages.empty()) << c.what;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace dravenhol
