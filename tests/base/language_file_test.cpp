/*
 * Tests loading a language file into LanguageTexts. Each test gets a temporary folder holding
 * lan/dh_english.lan. load() puts the path into texts_ and then calls load_language_file with the
 * settings file, the program title, the folder as base, a recording notifier and a scripted
 * chooser. The tests cover where each fast-message key lands, messages that are read from the file
 * at each call, Windows-1252 conversion, finding a file whose stored name differs in case, and the
 * road back when the file is missing. They also check what switching language and the notice
 * banner write to the settings file.
 */
#include "base/language_file.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "temp_folder.h"
#include "base/ini.h"
#include "program/settings.h"
#include "recording_notifier.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;

// Answers the road back from a script: the files to choose, then the answers
// to the Retry/Cancel question.
class ScriptedChooser : public LanguageFileChooser {
 public:
  // Records every request and hands out queued files front first. An empty queue answers an empty
  // string, which the tests treat as a cancelled choice.
  std::string choose(const LanguageFileRequest& request) override {
    requests.push_back(request);
    if (files.empty()) return {};
    std::string next = files.front();
    files.pop_front();
    return next;
  }
  // Joins title and text with '|' so a test can compare one string. Answers come from the queue,
  // and once it is empty the answer is false, so a test that queues nothing ends at the first
  // question.
  bool retry(std::string_view title, std::string_view text) override {
    questions.emplace_back(std::string(title) + "|" + std::string(text));
    if (retries.empty()) return false;
    const bool answer = retries.front();
    retries.pop_front();
    return answer;
  }

  // Tests fill files and retries before a load; requests and questions keep what the load asked
  // for.
  std::deque<std::string> files;
  std::deque<bool> retries;
  std::vector<LanguageFileRequest> requests;
  std::vector<std::string> questions;
};

// Every fastmsg key with a value naming it, so that a test sees which key
// filled which text.
std::string full_language_file() {
  std::string text = "[language]\r\nlanguage=english\r\n[fastmsg]\r\n";
  // Each value is its own key in angle brackets, so key fpow gets <fpow>.
  for (const std::string& key : all_fast_message_keys()) text += key + "=<" + key + ">\r\n";
  // msg15 is present with no value, and msg-3 shows that a negative number still forms a key.
  text += "[messages]\r\nmsg5=five\r\nmsg-3=minus three\r\nmsg15=\r\n[fileout]\r\ntxt114=label 114\r\n";
  return text;
}

// settings_ is only a path: nothing creates dravnfw.set, so a test can check whether a load wrote
// it.
class LanguageFile : public testing_support::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    fs::create_directories(at("lan"));
    english_ = at("lan/dh_english.lan");
    put(english_, full_language_file());
    settings_ = at("dravnfw.set");
  }

  // The path goes into texts_ first because load_language_file takes no path argument. The base
  // folder is passed with a trailing slash.
  LanguageLoadResult load(std::string_view path) {
    set_language_file(texts_, path);
    return load_language_file(texts_, settings_, "Dravenhol", folder_.string() + "/", notifier_, chooser_);
  }

  fs::path english_;
  fs::path settings_;
  LanguageTexts texts_;
  test::RecordingNotifier notifier_;
  ScriptedChooser chooser_;
};

TEST_F(LanguageFile, ReadsEveryRunTimeTextUnderItsKey) {
  EXPECT_EQ(load(english_.string()).outcome, LanguageLoadOutcome::loaded);
  EXPECT_TRUE(notifier_.messages.empty());
  EXPECT_EQ(texts_.language_name, "english");
  // The table name comes from language=english inside the file, not from the file name. The tip
  // file replaces the file's .lan ending with .tip.
  EXPECT_EQ(texts_.unit_table_file, at("lan/english.cnv").string());
  EXPECT_EQ(texts_.tip_file, at("lan/dh_english.tip").string());

  // Each of the 126 entries points at one field of LanguageTexts. The written file uses
  // all_fast_message_keys, which also holds keys such as warning0 and fcrgvar14 that feed the
  // arrays and joined texts checked below.
  ASSERT_EQ(fast_message_keys().size(), 126u);
  std::set<std::string_view> keys;
  for (const FastMessageKey& k : fast_message_keys()) {
    EXPECT_TRUE(keys.insert(k.key).second) << "key twice: " << k.key;
    // texts_.*k.text reads the member the entry points to, so each field must hold <key> of its
    // own key, and no key may appear twice.
    EXPECT_EQ(texts_.*k.text, "<" + std::string(k.key) + ">");
  }
  EXPECT_EQ(all_fast_message_keys().size(), 259u);

  EXPECT_EQ(texts_.error_title_suffix, "<fehlEG>");
  EXPECT_EQ(texts_.print_heading_line6_text, "<fphead6>");
  EXPECT_EQ(texts_.notice_off_phrase, "<agreeit2>");
  // warning0 is followed by a CRLF, and warning1 to warning6 follow with nothing between them.
  EXPECT_EQ(texts_.notice_banner_text, "<warning0>\r\n<warning1><warning2><warning3><warning4><warning5><warning6>");
  EXPECT_EQ(texts_.charge_table_texts[0], "<fcrgvar0>");
  EXPECT_EQ(texts_.charge_table_texts[14], "<fcrgvar14>");
  EXPECT_EQ(texts_.powder_table_texts[30], "<fproptab30>");
  EXPECT_EQ(texts_.form_misc_texts[35], "<ffrmpow35>");
  // Slot and key numbers may differ: dialog title slot 0 reads flfdial1 and filter slot 12 reads
  // flffilt13, while the charge and powder slots match their key numbers.
  EXPECT_EQ(texts_.file_dialog_titles[0], "<flfdial1>");
  EXPECT_EQ(texts_.file_dialog_filters[12], "<flffilt13>");
  EXPECT_EQ(texts_.run_remark(1), "<fwarn1>");
  EXPECT_EQ(texts_.run_remark(17), "<fwarn17>");
}

// Messages are looked up in the file on each call, so a value changed with write_ini_value shows
// in the next call without a reload.
TEST_F(LanguageFile, MessagesAreReadFromTheFileAtEveryUse) {
  load(english_.string());
  EXPECT_EQ(get_message_text(texts_, 5), "five");
  EXPECT_EQ(get_message_text(texts_, -3), "minus three");
  EXPECT_EQ(get_message_text(texts_, 15), "");  // present but empty reads as missing
  // msg16 is absent and reads the same as the empty msg15.
  EXPECT_EQ(get_message_text(texts_, 16), "");
  // Output texts come from the [fileout] section, so number 114 reads txt114.
  EXPECT_EQ(get_output_text(texts_, 114), "label 114");
  EXPECT_EQ(message_key(5), "msg5");
  EXPECT_EQ(output_key(114), "txt114");

  ASSERT_TRUE(write_ini_value("messages", "msg5", "five, edited", english_).ok());
  EXPECT_EQ(get_message_text(texts_, 5), "five, edited");
}

// The file is written with Windows-1252 bytes and the texts come back as UTF-8. The blank at the
// start of the fehlEG value is trimmed. The unit table follows language=deutsch, not the file
// name.
TEST_F(LanguageFile, AWindows1252FileIsReadAsSuch) {
  const fs::path german = at("lan/dh_german.lan");
  put(german,
      "[language]\r\nlanguage=deutsch\r\n[fastmsg]\r\nfehlEG= - Eingabefehler \xFC\x62\x65r\r\n"
      "noname=unbenannt \x80\r\n[messages]\r\nmsg7=Gr\xF6\xDF\x65\r\n");
  load(german.string());
  EXPECT_EQ(texts_.error_title_suffix, "- Eingabefehler \xC3\xBC" "ber");
  EXPECT_EQ(texts_.unnamed_load_text, "unbenannt \xE2\x82\xAC");
  EXPECT_EQ(texts_.message(7), "Gr\xC3\xB6\xC3\x9F" "e");
  EXPECT_EQ(texts_.out_of_memory_text, "");  // missing keys are empty
  EXPECT_EQ(texts_.charge_table_texts[3], "");
  EXPECT_EQ(texts_.unit_table_file, at("lan/deutsch.cnv").string());
}

// A reload clears the fields first, so keys the French file lacks read empty instead of keeping
// the English texts. The table name keeps the language name's UTF-8 letters.
TEST_F(LanguageFile, AReloadReplacesTheTextsOfTheFileBefore) {
  load(english_.string());
  const fs::path sparse = at("lan/dh_french.lan");
  put(sparse, "[language]\r\nlanguage=fran\xC3\xA7" "ais\r\n[fastmsg]\r\nfpow=Poudre\r\n");
  load(sparse.string());
  EXPECT_EQ(texts_.powder_label_text, "Poudre");
  EXPECT_EQ(texts_.error_title_suffix, "");
  // With all warning keys gone, the banner keeps only the CRLF that joins them.
  EXPECT_EQ(texts_.notice_banner_text, "\r\n");
  EXPECT_EQ(texts_.form_misc_texts[0], "");
  EXPECT_EQ(texts_.unit_table_file, at("lan/fran\xC3\xA7" "ais.cnv").string());
}

// The stored path differs in case from the file in the folder. The load stores the name as found,
// and the tip file is derived from that name.
TEST_F(LanguageFile, AStoredNameInOtherLettersFindsTheRealFile) {
  const std::string upper = at("lan/DH_ENGLISH.LAN").string();
  EXPECT_EQ(load(upper).outcome, LanguageLoadOutcome::loaded);
  EXPECT_EQ(texts_.language_file, english_.string());
  EXPECT_EQ(texts_.tip_file, at("lan/dh_english.tip").string());
  EXPECT_TRUE(same_path_ignoring_case(upper, texts_.language_file));
  EXPECT_FALSE(same_path_ignoring_case(upper, at("lan/dh_german.lan").string()));
}

// A menu item is checked when its file name equals the current one's last path part, whatever the
// case or folder. Backslashes also count as separators, and an empty name checks nothing.
TEST(LanguageMenu, TheCurrentFileIsFoundByItsNameWhereverItLies) {
  struct Case {
    const char* item;
    const char* current;
    bool checked;
  };
  const Case cases[] = {
      {"/b/lan/dh_german.lan", "/b/lan/dh_german.lan", true},
      {"/b/lan/dh_german.lan", "/b/lan/DH_German.LAN", true},
      {"/b/lan/dh_german.lan", "/home/u/backup/dh_german.lan", true},  // chosen on the road back
      {"/b/lan/dh_german.lan", "C:\\lan\\DH_GERMAN.LAN", true},
      {"/b/lan/dh_german.lan", "dh_german.lan", true},
      {"/b/lan/dh_german.lan", "/b/lan/dh_english.lan", false},
      {"/b/lan/dh_german.lan", "/b/lan/my_german.lan", false},  // another name checks none
      {"/b/lan/dh_german.lan", "/b/dh_german.lan/x.lan", false},
      {"/b/lan/dh_german.lan", "", false},
      {"", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_current_language_file(c.item, c.current), c.checked) << c.current;
}

// The chooser first cancels, then offers notes.lan whose only section is [other], then the English
// file. Each of the first two leads to a retry answered true.
TEST_F(LanguageFile, AMissingFileLeadsToTheRoadBackUntilALanguageFileIsChosen) {
  const fs::path not_language = at("notes.lan");
  put(not_language, "[other]\r\nlanguage=english\r\n");
  chooser_.files = {"", not_language.string(), english_.string()};
  chooser_.retries = {true, true};

  const LanguageLoadResult result = load(at("lan/dh_gone.lan").string());
  // The chosen file is written to [startup] lanfile, and settings_write reports that write.
  EXPECT_EQ(result.outcome, LanguageLoadOutcome::recovered);
  EXPECT_TRUE(result.settings_write.ok());

  ASSERT_EQ(notifier_.messages.size(), 1u);
  // One notice in two languages names the missing path after "Name: ".
  EXPECT_EQ(notifier_.messages[0].text, "Language file not found- unable to proceed\r\n"
                                        "Fehler: Sprachdatei nicht gefunden\r\nName: " +
                                            at("lan/dh_gone.lan").string());
  EXPECT_EQ(notifier_.messages[0].icon, MessageIcon::None);
  // A cancelled choice and a file that is no language file each ask again.
  EXPECT_EQ(chooser_.requests.size(), 3u);
  ASSERT_EQ(chooser_.questions.size(), 2u);
  EXPECT_EQ(chooser_.questions[0], "Dravenhol|No valid file found, retry or cancel program?");

  EXPECT_EQ(texts_.language_file, english_.string());
  EXPECT_EQ(texts_.tip_file, at("lan/dh_english.tip").string());
  EXPECT_EQ(texts_.language_name, "english");
  EXPECT_EQ(read_ini_value("startup", "lanfile", settings_), english_.string());
}

// An empty path with nothing queued gives an empty name in the notice. The retry is answered
// false, and the settings file is never created.
TEST_F(LanguageFile, CancelOnTheRoadBackEndsTheProgramWithoutWriting) {
  const LanguageLoadResult result = load("");
  EXPECT_EQ(result.outcome, LanguageLoadOutcome::end_program);
  ASSERT_EQ(notifier_.messages.size(), 1u);
  EXPECT_TRUE(notifier_.messages[0].text.ends_with("Name: "));
  EXPECT_FALSE(fs::exists(settings_));
}

// The flag is passed by reference. After the switch it is false and the stored nowarn=-1 becomes
// 0, so the banner shows again, while accept keeps its -1.
TEST_F(LanguageFile, SwitchingStoresTheFileAndShowsTheBannerAgain) {
  Settings settings;
  settings.notice_banner_off = true;
  put(settings_, "[startup]\r\nnowarn=-1\r\naccept=-1\r\n");

  const LanguageSwitchResult result = switch_language(english_.string(), texts_, settings.notice_banner_off, settings_, "Dravenhol",
                                                      folder_.string() + "/", notifier_, chooser_);
  EXPECT_EQ(result.load.outcome, LanguageLoadOutcome::loaded);
  EXPECT_TRUE(result.settings_write.ok());
  EXPECT_FALSE(settings.notice_banner_off);
  EXPECT_EQ(read_ini_value("startup", "lanfile", settings_), english_.string());
  EXPECT_EQ(read_ini_value("startup", "nowarn", settings_), "0");
  EXPECT_EQ(read_ini_value("startup", "accept", settings_), "-1");
  EXPECT_EQ(texts_.fps_unit_text, "<ffps>");
}

// A missing file with nothing to choose ends the program, leaving the banner flag set and no
// settings file.
TEST_F(LanguageFile, ASwitchThatEndsTheProgramStoresNothing) {
  Settings settings;
  settings.notice_banner_off = true;
  const LanguageSwitchResult result = switch_language(at("lan/dh_russian.lan").string(), texts_, settings.notice_banner_off, settings_,
                                                      "Dravenhol", folder_.string() + "/", notifier_, chooser_);
  EXPECT_EQ(result.load.outcome, LanguageLoadOutcome::end_program);
  EXPECT_TRUE(settings.notice_banner_off);
  EXPECT_FALSE(fs::exists(settings_));
}

// A final .lan in any case becomes .tip even when a folder name holds ".lan". A name without that
// ending gives just "tip".
TEST(LanguagePaths, TipFileAndUnitTable) {
  const std::pair<const char*, const char*> tips[] = {
      {"/b/lan/dh_english.lan", "/b/lan/dh_english.tip"},
      {"/b/lan/DH_German.LAN", "/b/lan/DH_German.tip"},
      {"/home/u/my.landing/lan/dh_french.lan", "/home/u/my.landing/lan/dh_french.tip"},
      {"dh_english.lan", "dh_english.tip"},
      {"/b/lan/english.txt", "tip"},
      {"", "tip"},
  };
  for (const auto& [language, tip] : tips) EXPECT_EQ(tip_file_for(language), tip) << language;
  EXPECT_EQ(startup_tip_file("/b/lan/dh_german.lan", "/b/"), "/b/lan/dh_german.tip");
  // With no stored file, the tip file falls back to lan/dh_english.tip under the base folder.
  EXPECT_EQ(startup_tip_file("", "/b/"), "/b/lan/dh_english.tip");
  // The table is the lower-cased language name plus .cnv, in the language file's folder.
  EXPECT_EQ(unit_table_file_for("/b/Lan/dh_english.lan", "English"), "/b/Lan/english.cnv");
  EXPECT_EQ(unit_table_file_for("/b/lan/dh_english.lan", ""), "/b/lan/.cnv");
  // A language name that holds a path cannot lead the table out of the language folder.
  EXPECT_EQ(unit_table_file_for("/b/lan/dh_english.lan", "../../etc/Passwd"), "/b/lan/passwd.cnv");
  EXPECT_EQ(unit_table_file_for("/b/lan/dh_english.lan", "C:\\tables\\English"), "/b/lan/english.cnv");
  // Only the part after the last slash or backslash is kept, so a trailing separator leaves an
  // empty name and just .cnv.
  EXPECT_EQ(unit_table_file_for("/b/lan/dh_english.lan", "/english/"), "/b/lan/.cnv");
}

// Banner and agree texts are joined, line breaks become blanks, the ends are trimmed and one blank
// is put in front. With both texts empty, only that blank remains.
TEST(NoticeBanner, TextIsOneLineWithOneLeadingBlank) {
  LanguageTexts texts;
  texts.notice_banner_text = "  Notice.\r\nRead it.";
  texts.notice_agree_text = " Type AGREE.\r\n ";
  EXPECT_EQ(notice_banner_display_text(texts), " Notice. Read it. Type AGREE.");
  EXPECT_EQ(notice_banner_display_text(LanguageTexts{}), " ");
}

// The method text is compared in capitals, including non-ASCII letters, so only a phrase written
// in capitals can match. An empty phrase never matches.
TEST(NoticeBanner, OffPhraseIsFoundInTheCapitalisedMethodText) {
  EXPECT_TRUE(method_text_switches_banner_off("cip i agree", "I AGREE"));
  EXPECT_TRUE(method_text_switches_banner_off("\xC3\xBC" "bernommen", "\xC3\x9C" "BERNOMMEN"));
  EXPECT_FALSE(method_text_switches_banner_off("cip i agree", "i agree"));  // a phrase in small letters never matches
  EXPECT_FALSE(method_text_switches_banner_off("CIP", ""));                 // no phrase never hides the banner
  EXPECT_FALSE(method_text_switches_banner_off("", ""));
}

class NoticeBannerFile : public testing_support::TempFolderTest {};

// The settings file does not exist beforehand; the call sets the flag and writes nowarn=-1.
TEST_F(NoticeBannerFile, SwitchingOffIsStoredForGood) {
  Settings settings;
  ASSERT_TRUE(switch_off_notice_banner(settings.notice_banner_off, at("dravnfw.set")).ok());
  EXPECT_TRUE(settings.notice_banner_off);
  EXPECT_EQ(read_ini_value("startup", "nowarn", at("dravnfw.set")), "-1");
}

}  // namespace
}  // namespace dravenhol
