/*
 * Tests reading, writing and sorting vivacity tables, colouring support rows, and the save and
 * load commands that go through a scripted file dialog. Each fixture test starts from a temporary
 * folder with a "data" subfolder and a settings file path, and a table whose rows hold known
 * texts. write_vivacity_file and read_vivacity_file are checked against exact file contents, the
 * comment length limits, rejected numbers and a round trip of whatever the boxes can hold. The
 * dialog tests check the titles shown, the start paths, and that only a good file is remembered in
 * the settings file.
 */
#include "editors/vivacity_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include "../base/temp_folder.h"
#include "base/file_dialog_request.h"
#include "base/format.h"
#include "base/ini.h"
#include "base/text_helpers.h"
#include "components/data_files.h"
#include "editors/burning_function_fits.h"
#include "full_disk.h"
#include "recording_notifier.h"
#include "scripted_file_dialog.h"
#include "test_texts.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;
using test::RecordingNotifier;
using test::ScriptedDialog;
using test::TaggedTexts;

class VivacityFile : public testing_support::TempFolderTest {
 protected:
  // The base SetUp must run first because it creates folder_, which at() and every path below are
  // built from.
  void SetUp() override {
    TempFolderTest::SetUp();
    fs::create_directories(at("data"));
    // The trailing slash matters because data() appends "data/" straight onto base_folder.
    files.base_folder = folder_.string() + "/";
    files.settings_file = at("dravnfw.set").string();
    texts.file_comment_label_text = "Description:";
    // Tags the dialog texts so that titles show as placeholders such as "<flfdial1>", with "*.viv"
    // as the file pattern.
    test::tag_file_dialog_texts(texts, "*.viv");
    window = script.window();
    table = initial_vivacity_table();
    // Gives each row known texts; row 1, for example, gets ratio "0.100" from 1/10 and target
    // "10.2500" from 10 + 1/4, as the first test expects on disk.
    for (int i = 1; i <= kVivacityRows; ++i) {
      table.pressure_ratio[i] = format_number(i / 10.0, "0.000");
      table.target[i] = format_number(10.0 + i / 4.0, "0.0000");
    }
  }

  // Builds a fresh context per command; "Dravenhol" is the program name that begins every dialog
  // title checked below.
  FileDialogContext dialog() { return FileDialogContext{request, window, FileCheckEnv{notifier, texts, "Dravenhol", true}}; }
  std::string data(const std::string& name) const { return files.base_folder + "data/" + name; }

  DataFiles files;
  RecordingNotifier notifier;
  TaggedTexts texts;
  FileDialogRequest request;
  ScriptedDialog script;
  FileDialogWindow window;
  VivacityTable table;
};

TEST_F(VivacityFile, RoundTripKeepsTextsAndATwoLineComment) {
  const fs::path file = at("data/lot.viv");
  ASSERT_TRUE(write_vivacity_file(file, table, "Lot 4711\r\nclosed vessel, 0.2 g/cm3", texts, notifier));
  const std::string stored = get(file);
  // Only the text before "ppm 2" is compared: the header, the one-line comment and row 1. The
  // comment's CR LF is stored as one escaped byte so that the comment stays on a single key line.
  EXPECT_EQ(stored.substr(0, stored.find("ppm 2")),
            "[vivacity]\r\n"
            "vivcommnt=Lot 4711\xAC" "closed vessel, 0.2 g/cm3\r\n"  // Windows-1252 on disk
            "ppm 1=0.100\r\n"
            "viv 1=10.2500\r\n");
  const VivacityRead read = read_vivacity_file(file);
  ASSERT_TRUE(read.content);
  EXPECT_EQ(read.content->comment, "Lot 4711\r\nclosed vessel, 0.2 g/cm3");
  EXPECT_EQ(read.content->table.pressure_ratio, table.pressure_ratio);
  EXPECT_EQ(read.content->table.target, table.target);
}

TEST_F(VivacityFile, InitialTableAndCommentEdges) {
  const fs::path file = at("data/empty.viv");
  // A 300-character comment is written with the initial table to test the comment's length limit.
  ASSERT_TRUE(write_vivacity_file(file, initial_vivacity_table(), std::string(300, 'c'), texts, notifier));
  VivacityRead read = read_vivacity_file(file);
  ASSERT_TRUE(read.content);
  // The comment is cut to its first 254 characters.
  EXPECT_EQ(read.content->comment, std::string(254, 'c'));
  for (int i = 1; i <= kVivacityRows; ++i) {
    // The initial table has ratios i/10 in every row and empty targets.
    EXPECT_DOUBLE_EQ(read_leading_number(read.content->table.pressure_ratio[i]), i / 10.0);
    EXPECT_EQ(read.content->table.target[i], "") << i;
  }

  // With no vivcommnt key the comment reads as empty, and rows missing from the file read as empty
  // texts, not as an error.
  put(file, "[vivacity]\r\nppm 1=0.3\r\n");
  read = read_vivacity_file(file);
  ASSERT_TRUE(read.content);
  EXPECT_EQ(read.content->comment, "");
  EXPECT_EQ(read.content->table.pressure_ratio[1], "0.3");
  EXPECT_EQ(read.content->table.pressure_ratio[2], "");
}

TEST_F(VivacityFile, AValueThatIsNoNumberRefusesTheWholeFile) {
  const fs::path file = at("data/bad.viv");
  // Each of these values, one by one, is put in row 2's target. The read gives no content and
  // bad_key names "viv 2", which is the first bad key even though the rows before it are valid.
  for (const char* value : {"abc", "0.3x", "1e5", "nan", "inf", "1.2.3", "--1", "1-", "1234567890123456789"}) {
    put(file, std::string("[vivacity]\r\nppm 1=0.1\r\nviv 1=12\r\nppm 2=0.2\r\nviv 2=") + value + "\r\n");
    const VivacityRead read = read_vivacity_file(file);
    EXPECT_FALSE(read.content) << value;
    EXPECT_EQ(read.bad_key, "viv 2") << value;
  }
  // What the boxes can hold passes, a value outside the box's limits and a
  // sign or point without digits included.
  put(file, "[vivacity]\r\nppm 1=1.500\r\nviv 1=-3\r\nppm 2= .5 \r\nviv 2=-\r\nppm 3=.\r\nviv 3=-.\r\n");
  // Blanks around a value, a lone "-", "." or "-." and a negative number are all accepted.
  EXPECT_TRUE(read_vivacity_file(file).content);
}

// Whatever the boxes and the comment box can hold is saved so that it reads
// back: read, save, read gives the same comment and texts.
TEST_F(VivacityFile, ATableSavedReadsBackWithTheSameTextsAndComment) {
  // These sixteen texts are spread over the rows by index, so each comment pass sees a different
  // mix of them in the table.
  const std::string values[] = {"-",    ".",        "-.",      "-0",    ".5",    "0.",   "-.5", "0.00001",
                                "1.500", "12.5000", "",        "007",   "123456789012345678", "-99999999999999999",
                                "0.000000000000001", "3."};
  const std::string comments[] = {"",
                                  "  blanks  around and   inside ",
                                  "\"quoted\"",
                                  "'single'",
                                  "a;b",
                                  ";first",
                                  "key=value",
                                  "[vivacity]",
                                  "[vivacity]\r\nppm 1=0.9",
                                  "Grüße, Ünïcödé – ¬ mark",
                                  "Порох 4711, партия №7",
                                  "火薬",
                                  "tab\there",
                                  "line one\r\nline two\r\n",
                                  std::string(300, 'x'),
                                  std::string(120, 'a') + "é" + std::string(200, 'b')};
  const fs::path first = at("data/first.viv");
  const fs::path second = at("data/second.viv");
  int n = 0;
  for (const std::string& comment : comments) {
    VivacityTable typed = initial_vivacity_table();
    for (int i = 1; i <= kVivacityRows; ++i) {
      // With n = 0 and i = 1, the ratio is values[1] = "." and the target is values[(0 + 2 + 1) %
      // 16] = "-0".
      typed.pressure_ratio[i] = values[(n + i) % std::size(values)];
      typed.target[i] = values[(n + 2 * i + 1) % std::size(values)];
    }
    ++n;
    SCOPED_TRACE(comment);
    ASSERT_TRUE(write_vivacity_file(first, typed, comment, texts, notifier));
    const VivacityRead read = read_vivacity_file(first);
    // On failure bad_key is printed to show which key the reader refused.
    ASSERT_TRUE(read.content) << read.bad_key;
    // The boxes' texts come back as they were.
    EXPECT_EQ(read.content->table.pressure_ratio, typed.pressure_ratio);
    EXPECT_EQ(read.content->table.target, typed.target);
    // A second save of what was read must read back identically, so reading gives the saved form
    // after at most one pass.
    ASSERT_TRUE(write_vivacity_file(second, read.content->table, read.content->comment, texts, notifier));
    const VivacityRead again = read_vivacity_file(second);
    ASSERT_TRUE(again.content) << again.bad_key;
    EXPECT_EQ(again.content->comment, read.content->comment);
    EXPECT_EQ(again.content->table.pressure_ratio, read.content->table.pressure_ratio);
    EXPECT_EQ(again.content->table.target, read.content->table.target);
    // Within the stored length a comment comes back as typed but for blanks
    // at its ends; "¬" is the file's line break.
    if (comment.size() < 200 && comment.find('\t') == std::string::npos) {
      std::string expected(trim_view(comment));
      // Replaces the two-byte UTF-8 form of "¬" with CR LF, because a "¬" typed in the comment
      // reads back as a line break.
      for (std::size_t at; (at = expected.find("¬")) != std::string::npos;) expected.replace(at, 2, "\r\n");
      EXPECT_EQ(read.content->comment, expected);
    }
  }
  // A comment made longer by hand than a save writes, or whose line breaks
  // take it beyond, reads as a save keeps it.
  for (const std::string& stored : {std::string(300, 'h'), std::string(240, 'h') + "¬a¬b¬c¬d¬e¬f¬g¬h¬i¬j  ",
                                    std::string(253, 'h') + "¬" + std::string(20, 't')}) {
    // Written by hand, these comment lines are longer than a save writes, once the "¬" line breaks
    // are counted.
    put(first, "[vivacity]\r\nvivcommnt=" + stored + "\r\n");
    const VivacityRead read = read_vivacity_file(first);
    ASSERT_TRUE(read.content);
    ASSERT_TRUE(write_vivacity_file(second, read.content->table, read.content->comment, texts, notifier));
    // Saving what was read and reading it again gives the same comment, so the reader already cuts
    // to what a save keeps.
    EXPECT_EQ(read_vivacity_file(second).content->comment, read.content->comment);
  }
  // None of the saves above may have raised a message.
  EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(VivacityFile, SortingMovesTargetsWithTheirRatiosAndKeepsEqualOnesInOrder) {
  // Index 0 is left empty because the rows are numbered from 1.
  const char* ratios[] = {"", "0.5", "0.2", "0.2", "0.9", "0.1", "0.7", "0.3", "0.8", "0.6"};
  for (int i = 1; i <= kVivacityRows; ++i) {
    table.pressure_ratio[i] = ratios[i];
    table.target[i] = "t" + std::to_string(i);
  }
  sort_vivacity_table(table);
  // The sort is stable: both "0.2" rows keep t2 before t3, and each target moves with its ratio,
  // so "0.1" brings t5 to row 1.
  const char* sorted[] = {"", "0.1", "0.2", "0.2", "0.3", "0.5", "0.6", "0.7", "0.8", "0.9"};
  const char* targets[] = {"", "t5", "t2", "t3", "t7", "t1", "t9", "t6", "t8", "t4"};
  for (int i = 1; i <= kVivacityRows; ++i) {
    EXPECT_EQ(table.pressure_ratio[i], sorted[i]) << i;
    EXPECT_EQ(table.target[i], targets[i]) << i;
  }
}

TEST_F(VivacityFile, RowColours) {
  // The assertions below show rows 3 and 6 coloured yellow and row 4 white.
  RowColors colors = support_row_colors(SupportRows{2, 3, 6});
  EXPECT_EQ(colors[3], kYellow);
  EXPECT_EQ(colors[4], kWhite);
  // Painting changes only the rows that are not yellow, and painting with white undoes an earlier
  // red.
  paint_unselected_rows(colors, kRed);
  EXPECT_EQ(colors[3], kYellow);
  EXPECT_EQ(colors[4], kRed);
  paint_unselected_rows(colors, kWhite);
  EXPECT_EQ(colors[4], kWhite);
  EXPECT_EQ(colors[6], kYellow);
}

TEST_F(VivacityFile, SaveAndLoadCommandsRememberTheFile) {
  const std::string path = data("mine.viv");
  // The scripted answer is not cancelled, chooses path and types a two-line comment that ends up
  // in the saved file.
  script.answers = {{false, path, "typed\r\ncomment"}};
  FileDialogContext save = dialog();
  // The "of the last file" text is what the dialog's comment box shows first.
  ASSERT_TRUE(save_vivacity_table(save, files, table, "of the last file"));
  ASSERT_EQ(script.shown.size(), 1u);
  EXPECT_EQ(script.shown[0].title, "Dravenhol - <flfdial1>");
  EXPECT_EQ(script.shown[0].comment, "of the last file");
  // The save dialog starts in the data folder with the "*.viv" pattern when no file has been
  // remembered.
  EXPECT_EQ(script.shown[0].start_path, data("*.viv"));
  // The stem is kept without its extension, as "mine.", both in files and in the settings file.
  EXPECT_EQ(files.vivacity_file_stem, data("mine."));
  EXPECT_EQ(read_vivacity_file_stem(files.settings_file), data("mine."));

  script.shown.clear();
  script.answers = {{false, path, ""}};
  // A new context is needed because the scripted answers and the shown list were reset above.
  FileDialogContext load = dialog();
  const auto loaded = load_vivacity_table(load, files);
  ASSERT_TRUE(loaded);
  // The title text begins with its own blank: one blank between program and title, as in every dialog title.
  EXPECT_EQ(script.shown[0].title, "Dravenhol - <flfdial8>");
  // The load dialog starts at the file the save just remembered.
  EXPECT_EQ(script.shown[0].start_path, path);
  EXPECT_EQ(loaded->comment, "typed\r\ncomment");
  EXPECT_EQ(loaded->table.target, table.target);
  EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(VivacityFile, ABadFileIsReportedWithItsPathAndNotRemembered) {
  const std::string path = data("bad.viv");
  // A semicolon inside the value makes "0.3;0.4" no number, so row 3's ratio is refused.
  put(path, "[vivacity]\r\nppm 3=0.3;0.4\r\n");
  script.answers = {{false, path, ""}};
  FileDialogContext load = dialog();
  EXPECT_FALSE(load_vivacity_table(load, files));
  ASSERT_EQ(notifier.messages.size(), 1u);
  // The message joins the path, the bad key and its reason, each on its own line.
  EXPECT_EQ(notifier.messages[0].text, "<msg185>" + path + "\nppm 3: <msg971>\n<msg197>");
  EXPECT_EQ(files.vivacity_file_stem, "");
  // A refused file leaves nothing remembered, and the settings file is never created.
  EXPECT_FALSE(fs::exists(files.settings_file));
}

// On a full disk the save says so, not that the file is write-protected.
TEST_F(VivacityFile, AFullDiskIsReportedWithTheSystemsReason) {
  const fs::path file = at("data/lot.viv");
  bool written = true;
  {
    // Disk writes fail as on a full disk while this guard is in scope.
    test::FullDisk full;
    written = write_vivacity_file(file, table, "Lot 4711", texts, notifier);
  }
  EXPECT_FALSE(written);
  // A failed write leaves no partial file behind.
  EXPECT_FALSE(fs::exists(file));
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text,
            file.string() + "\r\n<msg191><msg914>: " + std::generic_category().message(EFBIG));
}

}  // namespace
}  // namespace dravenhol
