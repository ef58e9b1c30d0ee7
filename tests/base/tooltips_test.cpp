#include "base/tooltips.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <deque>
#include <string>
#include <system_error>
#include <vector>

#include "base/language.h"
#include "base/stored_text.h"
#include "full_disk.h"
#include "recording_notifier.h"
#include "temp_folder.h"
#include "test_texts.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;

const std::string kBreak = "\xC2\xAC";  // "¬"

// A text of n characters, words of nine letters and a blank.
std::string words(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; s.size() < n; ++i) s += (i % 10 == 9) ? ' ' : static_cast<char>('a' + i % 26);
  s.resize(n);
  if (s.back() == ' ') s.back() = 'z';
  return s;
}

class TipFileTest : public testing_support::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    source.file = at("lan") / "dh_english.tip";
    source.user_copy = user_tip_file(source.file, at("user") / "tips");
    source.section = "english";
    fs::create_directories(at("lan"));
  }
  void shipped(std::string_view body) { put(source.file, "[english]\r\n" + std::string(body)); }
  std::string read(std::string_view key, bool edit = false) const { return read_tip_text(source, key, texts, edit); }

  LanguageTexts texts;  // no language file: the tooltip words themselves
  TipSource source;
};

TEST_F(TipFileTest, PiecesEndingInUnderscoreAreJoinedWithoutIt) {
  const std::string a = words(250), b = words(250), c = words(100);
  shipped("long=" + a + "_\r\nlong1=" + b + "_\r\nlong2=" + c + "\r\nshort=One line" + kBreak + "two\r\n");
  EXPECT_EQ(read("long"), a + b + c);
  EXPECT_EQ(read("short"), "One line" + kBreak + "two");
  // A missing continuation ends the text; the "_" that announced it is gone.
  shipped("cut=first part_\r\n");
  EXPECT_EQ(read("cut"), "first part");
}

TEST_F(TipFileTest, AMissingTipShowsTheLanguageNameNeverTheKey) {
  shipped("other=Something\r\n");
  const std::string missing = "No tip - error in english language tip file";
  EXPECT_EQ(read("absent"), missing);
  EXPECT_EQ(read("absent", true), "?");
  EXPECT_EQ(read_tip_text(source, "other", texts, false), "Something");
  // No file at all, and a file in another language's section.
  fs::remove(source.file);
  EXPECT_EQ(read("other"), missing);
  put(source.file, "[german]\r\nother=Etwas\r\n");
  EXPECT_EQ(read("other"), missing);
  // The language file's own words, when it has them.
  const test::TaggedTexts tagged;
  EXPECT_EQ(read_tip_text(source, "other", tagged, false), "<msg990>english<msg991>");
}

TEST_F(TipFileTest, ABrokenChainEndsAtTheLimit) {
  std::string body;
  for (int n = 0; n < kTipMaxPieces + 10; ++n) body += tip_piece_key("loop", n) + "=x_\r\n";
  shipped(body);
  EXPECT_EQ(read("loop"), std::string(kTipMaxPieces, 'x'));
}

TEST_F(TipFileTest, AnOlderSingleByteFileReadsAsText) {
  put(source.file, "[english]\r\nold=Line\xAC" "caf\xE9\r\n");
  EXPECT_EQ(read("old"), "Line" + kBreak + "caf\xC3\xA9");
}

TEST_F(TipFileTest, EditedTipsGoToTheUsersCopyAndWinThere) {
  shipped("same=Shipped text\r\nkept=Shipped only\r\n");
  const std::string before = get(source.file);
  ASSERT_TRUE(store_tip_text(source, "same", "Line one\r\nLine two").ok());
  EXPECT_EQ(get(source.file), before) << "the shipped tip file was written";
  EXPECT_EQ(read("same"), "Line one" + kBreak + "Line two");
  EXPECT_EQ(read("kept"), "Shipped only");
  EXPECT_EQ(tip_edit_proposal(read("same")), "Line one\r\nLine two");
}

TEST_F(TipFileTest, ALongEditIsStoredInPiecesAndReadWhole) {
  shipped("long=" + words(600) + "\r\n");
  const std::string text = words(300);
  ASSERT_TRUE(store_tip_text(source, "long", text).ok());
  const std::string first = read_ini_value("english", "long", source.user_copy);
  EXPECT_EQ(first.back(), '_');
  EXPECT_LE(first.size(), static_cast<std::size_t>(kTipPieceLength) + 2);
  EXPECT_FALSE(read_ini_value("english", "long1", source.user_copy).empty());
  EXPECT_TRUE(read_ini_value("english", "long2", source.user_copy).empty());
  EXPECT_EQ(read("long"), text);
  // A shorter text afterwards: the old second piece stays, unread.
  ASSERT_TRUE(store_tip_text(source, "long", "Short now").ok());
  EXPECT_EQ(read("long"), "Short now");
}

TEST_F(TipFileTest, ATextEndingInUnderscoreDoesNotRunIntoOldPieces) {
  shipped("");
  ASSERT_TRUE(store_tip_text(source, "k", words(300)).ok());
  ASSERT_TRUE(store_tip_text(source, "k", "ends in_").ok());
  EXPECT_EQ(read("k"), "ends in");
}

TEST_F(TipFileTest, NothingIsWrittenWithoutAUserCopy) {
  shipped("k=Shipped\r\n");
  const std::string before = get(source.file);
  TipSource no_copy = source;
  no_copy.user_copy = source.file;
  EXPECT_FALSE(store_tip_text(no_copy, "k", "Changed").ok());
  no_copy.user_copy.clear();
  EXPECT_FALSE(store_tip_text(no_copy, "k", "Changed").ok());
  EXPECT_EQ(get(source.file), before);
}

// What the editor stores reads back as it was typed, its line breaks as "¬":
// blanks at the ends and where two pieces meet, quotes, the INI file's own
// signs, other scripts. Offered again and stored unchanged, it reads the same
// and the file is not touched.
TEST_F(TipFileTest, AStoredTipReadsBackAsItWasTyped) {
  shipped("k=Shipped\r\n");
  const std::string typed[] = {
      "  blanks at both ends  ",
      "\"quoted\"",
      "'single'",
      " \"q\" ",
      "\"",
      "say \"hi\" now",
      "a;b=c [d]",
      "[section]",
      "caf\xC3\xA9 \xE2\x82\xAC \xD0\x96 \xE6\x97\xA5",
      "tab\tinside",
      "Line one\r\nLine two ",
      words(250) + "  a blank begins the second piece",
      words(250) + " \"" + words(300) + "\"",
      words(700),
  };
  for (const std::string& text : typed) {
    ASSERT_TRUE(store_tip_text(source, "k", text).ok()) << text;
    const std::string stored = read("k");
    EXPECT_EQ(stored, encode_line_breaks(text));
    const std::string bytes = get(source.user_copy);
    ASSERT_TRUE(store_tip_text(source, "k", tip_edit_proposal(stored)).ok()) << text;
    EXPECT_EQ(read("k"), stored);
    EXPECT_EQ(get(source.user_copy), bytes) << text;
  }
  // An emptied text gives the control its tip from the tip file again.
  ASSERT_TRUE(store_tip_text(source, "k", "").ok());
  EXPECT_EQ(read("k"), "Shipped");
}

// A text the tip file cannot keep is stored not at all, not in part, and the
// refusal names the character, which shows nothing of itself.
TEST_F(TipFileTest, AControlCharacterRefusesTheWholeTextAndIsNamed) {
  shipped("k=Shipped\r\n");
  ASSERT_TRUE(store_tip_text(source, "k", "Mine").ok());
  const std::string before = get(source.user_copy);
  struct Case {
    std::string text;
    const char* character;
  };
  const Case cases[] = {{std::string("\0starts with NUL", 16), "U+0000"},
                        {words(300) + "\x01" + words(300), "U+0001"},
                        {"bell\x07", "U+0007"}};
  for (const Case& c : cases) {
    const IniWriteResult result = store_tip_text(source, "k", c.text);
    EXPECT_EQ(result.status, IniWriteStatus::refused);
    ASSERT_EQ(result.refusals.size(), 1u);
    EXPECT_EQ(result.refusals[0].reason, file_reason::value_unfit);
    EXPECT_EQ(result.refusals[0].character, c.character);
    EXPECT_EQ(get(source.user_copy), before);
    EXPECT_EQ(read("k"), "Mine");
  }
}

// The editor has no Cancel: its box gives back what it offered. Nothing is
// written then, not even for a tip that holds what no save could store, or
// for the "?" of a missing tip.
TEST_F(TipFileTest, AnEditLeftAsOfferedWritesNothing) {
  shipped("k=Ship\x01ped\r\n");
  const std::string offered = tip_edit_proposal(read("k", true));
  EXPECT_EQ(offered, "Ship\x01ped");
  EXPECT_TRUE(store_edited_tip_text(source, "k", offered, offered).ok());
  EXPECT_TRUE(store_edited_tip_text(source, "absent", "?", "?").ok());
  EXPECT_FALSE(fs::exists(source.user_copy));
  EXPECT_TRUE(store_edited_tip_text(source, "k", offered, "Shipped").ok());
  EXPECT_EQ(read("k"), "Shipped");
}

// On a full disk the save fails with the system's reason, which the editor's
// warning shows, and the user's copy stays as it was.
TEST_F(TipFileTest, AFullDiskIsReportedWithTheSystemsReason) {
  shipped("k=Shipped\r\n");
  ASSERT_TRUE(store_tip_text(source, "k", "Mine").ok());
  const std::string before = get(source.user_copy);
  IniWriteResult result;
  {
    test::FullDisk full;
    result = store_tip_text(source, "k", "Changed");
  }
  EXPECT_EQ(result.status, IniWriteStatus::not_written);
  EXPECT_EQ(get(source.user_copy), before);
  test::RecordingNotifier notifier;
  warn_ini_write_failure(test::TaggedTexts(), result, source.user_copy, notifier);
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text, source.user_copy.string() + "\r\n<msg191><msg914>: " +
                                           std::generic_category().message(EFBIG));
}

TEST(TipPieces, CutAt250CharactersOr251WithABlank) {
  const std::vector<std::string> pieces = tip_pieces(std::string(250, 'a') + " " + std::string(100, 'b'));
  ASSERT_EQ(pieces.size(), 2U);
  EXPECT_EQ(pieces[0], std::string(250, 'a') + " _");
  EXPECT_EQ(pieces[1], std::string(100, 'b'));
  const std::vector<std::string> plain = tip_pieces(std::string(600, 'c'));
  ASSERT_EQ(plain.size(), 3U);
  EXPECT_EQ(plain[0], std::string(250, 'c') + "_");
  EXPECT_EQ(plain[2], std::string(100, 'c'));
  // Characters, not bytes: Cyrillic text is cut at the same length.
  std::string cyrillic;
  for (int i = 0; i < 300; ++i) cyrillic += "\xD0\x96";  // "Ж"
  const std::vector<std::string> ru = tip_pieces(cyrillic);
  ASSERT_EQ(ru.size(), 2U);
  EXPECT_EQ(utf8_length(ru[0]), 251U);
  EXPECT_EQ(tip_pieces("a\r\nb\nc"), std::vector<std::string>{"a" + kBreak + "b" + kBreak + "c"});
}

// Ten twips a character, so that widths are easy to count.
double ten_twips(std::string_view text) { return 10.0 * static_cast<double>(utf8_length(text)); }

TEST(WrapTextToWidth, BreaksAtBlanksAndMarksAndCutsLongWords) {
  struct Case {
    const char* text;
    double width;  // 98 % usable
    std::string wrapped;
  };
  const Case cases[] = {
      {"short text", 1000, "short text"},
      {"aaaa bbbb cccc dddd eeee", 204, "aaaa bbbb cccc dddd\r\n eeee"},  // 19.992 characters fit
      {"one\xC2\xACtwo", 1000, "one\r\n two"},
      {"abcdefghijklmnopqrstuvwxy", 204, "abcdefghijklmnopqrs_\r\n tuvwxy"},  // no blank: cut with "_"
      {"x abcdefghijklmnopqrstuvwxy", 204, "x\r\n abcdefghijklmnopqrs_\r\n tuvwxy"},
  };
  for (const Case& c : cases) EXPECT_EQ(wrap_text_to_width(c.text, c.width, ten_twips), c.wrapped) << c.text;
  // 160 twips at least: 15 characters of ten twips fit, the 16th goes on.
  EXPECT_EQ(wrap_text_to_width(std::string(16, 'w'), 0, ten_twips), std::string(15, 'w') + "_\r\n w");
  // A character wider than the line still stands on a line of its own.
  const auto wide = [](std::string_view t) { return 1000.0 * static_cast<double>(utf8_length(t)); };
  EXPECT_EQ(wrap_text_to_width("ab", 160, wide), "a_\r\n b");
}

TEST(TipDisplayTime, GrowsWithTheText) {
  EXPECT_NEAR(tip_display_seconds(std::string(600, 'a'), 0.5), 600.0 / 18.0 + 0.5, 1e-9);
  EXPECT_NEAR(tip_display_seconds("", 0.5), 0.5, 1e-9);
}

// The poller driven tick by tick; each step gives what the tick sees and what it must do.
class PollTip : public ::testing::Test {
 protected:
  TipPollResult tick(std::uintptr_t window, int x, double now, bool visible) {
    in.window = window;
    in.x = x;
    in.now_s = now;
    in.tip_visible = visible;
    return poll_tip(state, in);
  }
  TipPollState state;
  TipPollInput in;
};

TEST_F(PollTip, ATipComesUpStaysWhileMovedAndGoesAfterItsTime) {
  in.display_limit_s = 2.0;
  TipPollResult r = tick(1, 10, 0.0, false);
  EXPECT_EQ(r.action, TipPollAction::show);
  EXPECT_TRUE(r.new_window);
  EXPECT_EQ(r.interval_ms, kTipPendingIntervalMs);
  state.shown = true;
  EXPECT_EQ(tick(1, 12, 1.0, true).action, TipPollAction::none);  // moved over the same control
  EXPECT_EQ(tick(1, 12, 2.5, true).action, TipPollAction::none);  // 1.5 s still
  EXPECT_EQ(tick(1, 12, 3.1, true).action, TipPollAction::hide);  // 2.1 s still
  // Moved again over the same control: it comes back.
  r = tick(1, 14, 3.2, false);
  EXPECT_EQ(r.action, TipPollAction::show);
  EXPECT_FALSE(r.new_window);
}

TEST_F(PollTip, ANewControlHidesTheTipFirstAndShowsItsOwnAtTheNextTick) {
  in.display_limit_s = 10.0;
  tick(1, 10, 0.0, false);
  state.shown = true;
  TipPollResult r = tick(2, 40, 0.1, true);
  EXPECT_EQ(r.action, TipPollAction::hide);
  EXPECT_EQ(r.interval_ms, kTipIdleIntervalMs);
  r = tick(2, 40, 1.1, false);
  EXPECT_EQ(r.action, TipPollAction::show);
  EXPECT_EQ(r.interval_ms, kTipPendingIntervalMs);
}

TEST_F(PollTip, SwitchesAndStatesThatStopTips) {
  in.input_box_visible = true;
  EXPECT_EQ(tick(1, 10, 0.0, true).action, TipPollAction::none);
  in.input_box_visible = false;
  in.tips_on = false;
  EXPECT_EQ(tick(1, 10, 0.0, true).action, TipPollAction::hide);
  EXPECT_EQ(tick(1, 10, 0.0, false).action, TipPollAction::none);
  in.tips_on = true;
  in.has_active_window = false;
  const TipPollResult r = tick(1, 10, 0.0, true);
  EXPECT_EQ(r.action, TipPollAction::hide);
  EXPECT_EQ(r.interval_ms, kTipIdleIntervalMs);
  in.has_active_window = true;
  in.on_tip_window = true;
  EXPECT_EQ(tick(7, 10, 0.0, false).action, TipPollAction::hide);
}

class ChooseTipsFile : public testing_support::TempFolderTest {
 protected:
  FileDialogWindow scripted(std::deque<std::string> answers) {
    return [this, answers](FileDialogRequest& request) mutable {
      shown.push_back(request);
      request.path = answers.front();
      request.mode = answers.front().empty() ? file_dialog_mode::cancelled : file_dialog_mode::accepted;
      answers.pop_front();
    };
  }
  test::RecordingNotifier notifier;
  test::TaggedTexts texts;
  FileDialogRequest request;
  std::vector<FileDialogRequest> shown;
};

TEST_F(ChooseTipsFile, AsksUntilAnExistingFileOrCancel) {
  put(at("mine.tip"), "[english]\r\n");
  const FileDialogWindow window = scripted({at("nothere.tip").string(), at("mine.tip").string()});
  FileDialogContext dialog{request, window, FileCheckEnv{notifier, texts, "DH", false}};
  std::string tip_file = "/old/dh_english.tip";
  EXPECT_TRUE(choose_tips_file(tip_file, "/base/", "DH", dialog));
  EXPECT_EQ(tip_file, at("mine.tip").string());
  ASSERT_EQ(shown.size(), 2U);
  EXPECT_EQ(shown[0].start_path, "/old/dh_english.tip");
  EXPECT_EQ(shown[0].filter, "<msg993>");
  EXPECT_EQ(request.mode, file_dialog_mode::cancelled);

  const FileDialogWindow cancel = scripted({""});
  FileDialogContext cancelled{request, cancel, FileCheckEnv{notifier, texts, "DH", false}};
  std::string none;
  EXPECT_FALSE(choose_tips_file(none, "/base/", "DH", cancelled));
  EXPECT_EQ(none, "");
  EXPECT_EQ(shown.back().start_path, "/base/lan/*.tip");
}

}  // namespace
}  // namespace dravenhol
