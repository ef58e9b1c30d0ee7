#include "components/load_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../base/temp_folder.h"
#include "base/file_dialog_request.h"
#include "base/ini.h"
#include "components/data_files.h"
#include "components/default_state.h"
#include "components/load_file.h"
#include "engine/engine_state.h"
#include "recording_notifier.h"
#include "test_texts.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;
using test::RecordingNotifier;
using test::TaggedTexts;

class LoadCommands : public testing_support::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    files.base_folder = folder_.string() + "/";
    files.settings_file = at("dravnfw.set").string();
    fs::create_directories(at("data"));
    files.load_file_stem = files.base_folder + "data/*.";
    set_starting_load(state, notifier);
    notifier = RecordingNotifier{};
    // The caption uses this text after the current load file is deleted.
    texts.unnamed_load_text = "unnamed";
  }

  LoadFileContext context() { return LoadFileContext{state, extras, files, notifier, texts, {}, ""}; }

  EngineState state;
  LoadFileExtras extras;
  DataFiles files;
  RecordingNotifier notifier;
  TaggedTexts texts;
};

// Saved with a two-line description, changed, and opened again: the load and
// its description are those saved, and a second save writes the same bytes.
TEST_F(LoadCommands, ASavedLoadOpensAgainAsItWasSaved) {
  const std::string description = "Hunting load\r\nLot 42, 20 degrees";
  state.load.charge_mass_grains = 71.3;
  LoadFileContext c = context();
  // A save stores the description as the load comment and makes the file current.
  ASSERT_TRUE(save_load_file(at("data/mine.dat"), description, c));
  EXPECT_EQ(state.load.load_comment, description);
  EXPECT_EQ(files.load_file_stem, at("data/mine.").string());
  EXPECT_EQ(read_ini_value("startup", "labfil", files.settings_file), at("data/mine.").string());
  EXPECT_EQ(notifier.text_of("Caption"), "Dravenhol   [mine.dat]");
  EXPECT_TRUE(notifier.messages.empty());

  state.load.charge_mass_grains = 60.0;
  state.load.load_comment = "other";
  state.load.cartridge_name = "other";
  ASSERT_TRUE(open_load_file(at("data/mine.dat"), c));
  EXPECT_EQ(state.load.load_comment, description);
  EXPECT_DOUBLE_EQ(state.load.charge_mass_grains, 71.3);
  ASSERT_TRUE(save_load_file(at("data/again.dat"), state.load.load_comment, c));
  // The reopened load, saved again under another name, must give a byte-for-byte identical file.
  EXPECT_EQ(get(at("data/again.dat")), get(at("data/mine.dat")));
}

// The save dialog proposes the load comment; a name that does not end in
// ".dat" is refused and the dialog shown again.
TEST_F(LoadCommands, TheSaveDialogTakesOnlyLoadFileNames) {
  state.load.load_comment = "one\ntwo";
  std::vector<FileDialogRequest> asked;
  std::vector<std::string> answers = {at("data/x.txt").string(), at("data/x.DAT").string(), at("data/x.dat").string()};
  // Each time it is shown, the dialog answers with the next path from the list and marks the
  // request as accepted.
  const FileDialogWindow window = [&](FileDialogRequest& request) {
    asked.push_back(request);
    request.path = answers.at(asked.size() - 1);
    request.mode = file_dialog_mode::accepted;
  };
  FileDialogRequest request;
  FileDialogContext dialog{request, window, FileCheckEnv{notifier, texts, "Dravenhol", true}};
  LoadFileContext c = context();
  ASSERT_TRUE(choose_and_save_load_file(dialog, c));
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].mode, file_dialog_mode::save);
  EXPECT_EQ(asked[0].purpose, file_purpose::load_file);
  // The load comment's "\n" is offered as "\r\n" in the dialog.
  EXPECT_EQ(asked[0].comment, "one\r\ntwo");
  EXPECT_EQ(asked[0].start_path, files.base_folder + "data/*.dat");
  ASSERT_EQ(notifier.messages.size(), 2u);
  // The second refusal sends its message with <msg942>; the refused names write no file.
  EXPECT_NE(notifier.messages[1].text.find("<msg942>"), std::string::npos);
  EXPECT_FALSE(fs::exists(at("data/x.txt")));
  EXPECT_FALSE(fs::exists(at("data/x.DAT")));
  EXPECT_TRUE(fs::exists(at("data/x.dat")));
  EXPECT_EQ(files.load_file_stem, at("data/x.").string());
  EXPECT_EQ(request.mode, file_dialog_mode::cancelled);  // idle again
}

TEST_F(LoadCommands, AFailedSaveIsReportedAndChangesNothing) {
  state.load.load_comment = "kept";
  const std::string stem = files.load_file_stem;
  LoadFileContext c = context();
  // The "missing" folder does not exist, so the save fails with one message.
  EXPECT_FALSE(save_load_file(at("missing/x.dat"), "new text", c));
  EXPECT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(state.load.load_comment, "kept");
  EXPECT_EQ(files.load_file_stem, stem);
  // The caption is never written, and no settings file is created.
  EXPECT_EQ(notifier.text_of("Caption"), "<unset>");
  EXPECT_FALSE(fs::exists(files.settings_file));
}

TEST_F(LoadCommands, DeletingAsksFirstAndDetachesTheCurrentLoad) {
  struct Case {
    const char* name;
    MessageAnswer answer;
    bool current;
    bool deleted;
  };
  const Case cases[] = {
      {"No keeps the file", MessageAnswer::No, true, false},
      {"another file", MessageAnswer::Yes, false, true},
      {"the current file", MessageAnswer::Yes, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    put(at("data/a.dat"), "[startup]\r\n");
    files.load_file_stem = k.current ? at("data/a.").string() : at("data/b.").string();
    const std::string stem_before = files.load_file_stem;
    notifier = RecordingNotifier{};
    // The notifier gives this answer to the confirmation question.
    notifier.answers.push_back(k.answer);
    LoadFileContext c = context();
    EXPECT_EQ(delete_load_file(at("data/a.dat"), c), k.deleted);
    ASSERT_EQ(notifier.messages.size(), 1u);
    // Every case asks a Yes/No question with No as the default, naming the file.
    EXPECT_EQ(notifier.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_TRUE(notifier.messages[0].default_no);
    EXPECT_NE(notifier.messages[0].text.find(at("data/a.dat").string()), std::string::npos);
    EXPECT_EQ(fs::exists(at("data/a.dat")), !k.deleted);
    if (k.deleted && k.current) {
      // Deleting the current file sets the stem back to the folder's "*." form, and the caption
      // shows the unnamed text.
      EXPECT_EQ(files.load_file_stem, at("data").string() + "/*.");
      EXPECT_EQ(notifier.text_of("Caption"), "Dravenhol   [unnamed]");
    } else {
      EXPECT_EQ(files.load_file_stem, stem_before);
      EXPECT_EQ(notifier.text_of("Caption"), "<unset>");
    }
  }
}

TEST_F(LoadCommands, AFileThatCannotBeDeletedIsReported) {
  // A folder named like a load file cannot be deleted as a file.
  fs::create_directories(at("data/folder.dat"));
  LoadFileContext c = context();
  EXPECT_FALSE(delete_load_file(at("data/folder.dat"), c));
  EXPECT_TRUE(fs::exists(at("data/folder.dat")));
  ASSERT_EQ(notifier.messages.size(), 2u);  // the question, then the report
  EXPECT_NE(notifier.messages[1].text.find("<msg941>"), std::string::npos);
  EXPECT_NE(notifier.messages[1].text.find("<msg905>"), std::string::npos);
}

}  // namespace
}  // namespace dravenhol
