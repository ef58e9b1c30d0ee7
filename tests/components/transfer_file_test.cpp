/*
 * Tests the writer of the [transfer] section built from the current load: the order of its keys,
 * the forms of its numbers, how coefficient rows fill a fixed set of keys, and what happens with a
 * write-protected file or a missing folder. The fixture gives each test the starting load in a
 * temp folder and empties the notifier after set_starting_load, so only warnings from the writes
 * are counted. Results are read either through the INI reader or straight from the file's bytes.
 */
#include "components/transfer_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../base/temp_folder.h"
#include "base/ini.h"
#include "base/language.h"
#include "components/default_state.h"
#include "engine/engine_state.h"
#include "recording_notifier.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;
using test::RecordingNotifier;

class TransferFile : public testing_support::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    file = at("dravnfw.xmt");
    set_starting_load(state, notifier);
    notifier = RecordingNotifier{};
  }

  // value goes through the INI reader and drops the leading blank. stored keeps that blank, which
  // matters because the number form is part of what is tested.
  std::string value(const char* key) const { return read_ini_value("transfer", key, file); }
  // The value as the file holds it, leading blank included.
  std::string stored(const std::string& key) const {
    const std::string text = get(file);
    // Searching for the newline before the key means a key whose name ends another key's name
    // cannot match, and the section line is skipped.
    const std::size_t at = text.find("\n" + key + "=");
    if (at == std::string::npos) return "<missing>";
    // Adding key.size() + 2 skips the newline, the key and the equals sign. The value runs to the
    // next carriage return.
    const std::size_t start = at + key.size() + 2;
    return text.substr(start, text.find('\r', start) - start);
  }

  EngineState state;
  RecordingNotifier notifier;
  fs::path file;
};

TEST_F(TransferFile, StartingLoadGivesTheKeysInOrder) {
  CurrentLoad& l = state.load;
  l.twist_length_in = 11.0;
  l.sight_height_in = 1.5;
  l.sight_click_moa = 0.25;
  l.sight_distance_metric = true;
  ASSERT_TRUE(write_transfer_file(l, "2953", file, LanguageTexts(), notifier));
  // Numbers taken from the load have a leading blank, while padding keys and vnull (the text
  // passed in) have none. clidst is -1 here for a metric sight distance and 0 in NumberForms for a
  // non-metric one.
  EXPECT_EQ(get(file),
            "[transfer]\r\n"
            "btype=.308 , 180 , SPSpitzer BT\r\n"
            "ptype=.300 Winchester Magnum\r\n"
            "pgewi= 180\r\n"
            "gfunc=G1\r\n"
            "bcica= .507\r\n"
            "mulbc1= .507\r\n"
            "trvel1= 0\r\n"
            "mulbc2=0\r\n"
            "trvel2=0\r\n"
            "mulbc3=0\r\n"
            "trvel3=0\r\n"
            "mulbc4=0\r\n"
            "trvel4=0\r\n"
            "mulbc5=0\r\n"
            "vnull=2953\r\n"
            "isneu=-1\r\n"
            "pdiam= .308\r\n"
            "cnlen= 2.5\r\n"
            "cndia= 6.6\r\n"
            "cndid= 7.82\r\n"
            "bllen= 1.344\r\n"
            "twilen= 11\r\n"
            "hosin= 1.5\r\n"
            "asinn= 2\r\n"
            "clidst=-1\r\n"
            "moacli= .25\r\n");
  // The empty drag function became G1 in the load as well.
  EXPECT_EQ(l.bullet_drag_function, "G1");
  EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(TransferFile, CoefficientKeysArePaddedWithZeros) {
  CurrentLoad& l = state.load;
  l.bullet_drag_function = "G7";
  struct Case {
    BallisticCoefficientTable table;
    const char* expected[9];  // mulbc1..5, trvel1..4
  };
  // A table of n rows fills mulbc1..n and trvel1..n in the blank-led form and pads the rest of
  // mulbc1..5 and trvel1..4 with a bare 0. For example, two rows give mulbc1 " .5", mulbc2 " .45",
  // trvel1 " 2000" and trvel2 " 0".
  const Case cases[] = {
      {{{0.5, 0.0}}, {" .5", "0", "0", "0", "0", " 0", "0", "0", "0"}},
      {{{0.5, 2000.0}, {0.45, 0.0}}, {" .5", " .45", "0", "0", "0", " 2000", " 0", "0", "0"}},
      {{{0.5, 2800.0}, {0.48, 2400.0}, {0.46, 0.0}}, {" .5", " .48", " .46", "0", "0", " 2800", " 2400", " 0", "0"}},
      {{{0.5, 2800.0}, {0.48, 2400.0}, {0.46, 2000.0}, {0.44, 1600.0}, {0.42, 0.0}},
       {" .5", " .48", " .46", " .44", " .42", " 2800", " 2400", " 2000", " 1600"}},
  };
  for (const Case& c : cases) {
    // Removing the file each time means keys left by an earlier, longer table cannot hide missing
    // padding.
    fs::remove(file);
    l.bullet_bc_table = c.table;
    ASSERT_TRUE(write_transfer_file(l, "2953", file, LanguageTexts(), notifier));
    for (int i = 1; i <= 5; ++i) {
      EXPECT_EQ(stored("mulbc" + std::to_string(i)), c.expected[i - 1]) << c.table.size() << " rows";
    }
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(stored("trvel" + std::to_string(i)), c.expected[4 + i]) << c.table.size() << " rows";
    }
  }
  EXPECT_EQ(value("gfunc"), "G7");
  // Each case removed the file first, so trvel5 here comes from the five-row case; the four-row
  // write below shows that shorter tables leave it untouched.
  EXPECT_EQ(stored("trvel5"), " 0");  // from the five-row run

  // Four rows after five: mulbc5 is emptied, trvel4 is the last row's 0 and
  // trvel5 keeps what the earlier run wrote.
  l.bullet_bc_table = {{0.5, 2800.0}, {0.48, 2400.0}, {0.46, 2000.0}, {0.44, 0.0}};
  ASSERT_TRUE(write_transfer_file(l, "2953", file, LanguageTexts(), notifier));
  EXPECT_EQ(stored("mulbc5"), "0");
  EXPECT_EQ(stored("trvel4"), " 0");
  EXPECT_EQ(stored("trvel5"), " 0");
}

TEST_F(TransferFile, NumberForms) {
  CurrentLoad& l = state.load;
  struct Case {
    double mass;
    const char* pgewi;
  };
  // Whole masses are written without a point, and fractions below 1 without the leading zero, each
  // after the blank.
  for (const Case& c : {Case{180.0, " 180"}, Case{147.4, " 147.4"}, Case{0.5, " .5"}}) {
    l.bullet_mass_grains = c.mass;
    ASSERT_TRUE(write_transfer_file(l, "", file, LanguageTexts(), notifier));
    EXPECT_NE(get(file).find(std::string("pgewi=") + c.pgewi + "\r\n"), std::string::npos) << c.mass;
  }
  l.sight_distance_metric = false;
  l.bullet_tail_type = TailType::FlatBase;
  ASSERT_TRUE(write_transfer_file(l, "", file, LanguageTexts(), notifier));
  EXPECT_NE(get(file).find("clidst= 0\r\n"), std::string::npos);
  EXPECT_NE(get(file).find("asinn= 0\r\n"), std::string::npos);
}

TEST_F(TransferFile, WriteProtectedFileWarnsOncePerSaveAndStaysAsItWas) {
  // The bfile path uses backslashes. The bytes must be the same after the refused write, which
  // shows the file was neither rewritten nor cut short.
  put(file, "[transfer]\r\nbfile=C:\\data\\bullets\\dravnfw.\r\n");
  make_write_protected(file);
  EXPECT_FALSE(write_transfer_file(state.load, "2953", file, LanguageTexts(), notifier));
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].title, file.string());
  EXPECT_EQ(notifier.messages[0].text, file.string() + "\r\nError file is write protected");
  EXPECT_EQ(get(file), "[transfer]\r\nbfile=C:\\data\\bullets\\dravnfw.\r\n");
}

TEST_F(TransferFile, BulletFileKeyIsWrittenAndEmptiedOnItsOwn) {
  ASSERT_TRUE(write_transfer_file(state.load, "2953", file, LanguageTexts(), notifier));
  // The bullet-file key is written by a call of its own after the section exists, and the keys
  // from the first write, such as vnull and btype, are kept.
  ASSERT_TRUE(write_transfer_bullet_file("/home/u/Dravenhol/data/bullets/dravnfw.", file, LanguageTexts(), notifier));
  EXPECT_EQ(value("bfile"), "/home/u/Dravenhol/data/bullets/dravnfw.");
  EXPECT_EQ(value("vnull"), "2953");
  ASSERT_TRUE(write_transfer_bullet_file("", file, LanguageTexts(), notifier));
  EXPECT_EQ(value("bfile"), "");
  EXPECT_EQ(value("btype"), ".308 , 180 , SPSpitzer BT");

  // A missing folder: one warning, nothing created.
  const fs::path nowhere = at("missing/dravnfw.xmt");
  EXPECT_FALSE(write_transfer_bullet_file("x.", nowhere, LanguageTexts(), notifier));
  EXPECT_EQ(notifier.messages.size(), 1u);
  EXPECT_FALSE(fs::exists(at("missing")));
}

}  // namespace
}  // namespace dravenhol
