#include "base/language_sources.h"

#include <gtest/gtest.h>

#include "base/language.h"
#include "base/language_file.h"
#include "base/tooltips.h"
#include "base/window_texts.h"
#include "temp_folder.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;

// A user's folder made by an older release and the files shipped beside the
// program now: the user's German file holds some keys, leaves one empty and
// lacks the others; the shipped German file has most of them, the shipped
// English one the rest.
class OlderUserLanguageFiles : public testing_support::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    fs::create_directories(at("user/lan"));
    fs::create_directories(at("program/lan"));
    user_ = at("user/lan/dh_german.lan");
    put(user_,
        "[language]\r\nlanguage=german\r\n"
        "[fastmsg]\r\nfpow=eigenes Pulver\r\nfcharge=\r\n"
        "[messages]\r\nmsg5=eigene fünf\r\nmsg6=\r\n"
        "[fileout]\r\ntxt1=eigene eins\r\n"
        "[form5]\r\nLabel3=eigene Ladedichte\r\n");
    put(at("program/lan/dh_german.lan"),
        "[language]\r\nlanguage=german\r\nlocale=de\r\n"
        "[fastmsg]\r\nfpow=Pulver\r\nfcharge=Ladung\r\n"
        "[messages]\r\nmsg5=fünf\r\nmsg6=sechs\r\nmsg7=sieben\r\n"
        "[fileout]\r\ntxt1=eins\r\ntxt2=zwei\r\n"
        "[form5]\r\nLabel3=Ladedichte\r\npsi1=psi\r\n");
    put(at("program/lan/dh_english.lan"),
        "[language]\r\nlanguage=english\r\nlocale=en\r\n"
        "[fastmsg]\r\nfpow=Powder\r\nfcartrd=Cartridge\r\n"
        "[messages]\r\nmsg5=five\r\nmsg8=eight\r\n"
        "[form5]\r\nmm1=mm\r\n");
    texts_.shipped_language_folder = at("program/lan").string();
    set_language_file(texts_, user_.string());
  }

  fs::path user_;
  LanguageTexts texts_;
};

TEST_F(OlderUserLanguageFiles, AKeyTheUsersFileLacksComesFromTheShippedFileOfItsLanguageThenTheEnglishOne) {
  const std::string before = get(user_);
  read_language_texts(texts_);
  const WindowTexts form5 = read_window_texts("Form5", texts_, "Dravenhol");
  const LanguageReader reader(texts_);

  struct Case {
    const char* what;
    std::string read;
    std::string wanted;
  };
  const Case cases[] = {
      // What the user's file holds wins.
      {"message held", texts_.message(5), "eigene fünf"},
      {"output held", texts_.output(1), "eigene eins"},
      {"fastmsg held", texts_.powder_label_text, "eigenes Pulver"},
      {"window text held", form5.of("Label3"), "eigene Ladedichte"},
      // Empty there reads as missing.
      {"message empty", texts_.message(6), "sechs"},
      {"fastmsg empty", texts_.charge_label_text, "Ladung"},
      // Missing there: the shipped file of the language.
      {"message missing", texts_.message(7), "sieben"},
      {"output missing", texts_.output(2), "zwei"},
      {"locale missing", texts_.locale, "de"},
      {"window text missing", form5.of("psi1"), "psi"},
      {"single window text", texts_.window_text("form5", "psi1"), "psi"},
      {"reader", reader.value("messages", "msg7"), "sieben"},
      // Missing in both: the shipped English file.
      {"message english", texts_.message(8), "eight"},
      {"fastmsg english", texts_.cartridge_label_text, "Cartridge"},
      {"window text english", form5.of("mm1"), "mm"},
      // Found nowhere: empty.
      {"message nowhere", texts_.message(9), ""},
      {"fastmsg nowhere", texts_.oal_label_text, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.read, c.wanted) << c.what;
  EXPECT_EQ(texts_.language_name, "german");
  EXPECT_EQ(get(user_), before);
}

TEST_F(OlderUserLanguageFiles, OnlyTheFilesThereAreAndEachOnce) {
  const fs::path program = at("program/lan");
  EXPECT_EQ(language_text_files(texts_), (std::vector<fs::path>{user_, program / "dh_german.lan",
                                                                 program / "dh_english.lan"}));

  // The user's folder is the program's own: its files are the shipped ones.
  set_language_file(texts_, (program / "dh_german.lan").string());
  EXPECT_EQ(language_text_files(texts_),
            (std::vector<fs::path>{program / "dh_german.lan", program / "dh_english.lan"}));

  // A file of the user's own name has no shipped twin; English still stands behind it.
  const fs::path own = at("user/lan/mine.lan");
  put(own, "[language]\r\nlanguage=german\r\n");
  set_language_file(texts_, own.string());
  EXPECT_EQ(language_text_files(texts_), (std::vector<fs::path>{own, program / "dh_english.lan"}));
  EXPECT_EQ(texts_.message(6), "");
  EXPECT_EQ(texts_.message(8), "eight");

  // No shipped folder, or no language file yet: nothing else is read.
  texts_.shipped_language_folder.clear();
  EXPECT_EQ(language_text_files(texts_), std::vector<fs::path>{own});
  texts_.language_file.clear();
  EXPECT_TRUE(language_text_files(texts_).empty());
}

TEST_F(OlderUserLanguageFiles, TipsAndTheUnitTableFollowTheSameOrder) {
  read_language_texts(texts_);
  put(at("user/lan/dh_german.tip"), "[german]\r\nheld=eigener Tipp\r\nempty=\r\n");
  put(at("program/lan/dh_german.tip"),
      "[german]\r\nheld=Tipp\r\nempty=Tipp von _\r\nempty1=zwei Teilen\r\nshipped=mitgeliefert\r\n");
  put(at("program/lan/dh_english.tip"), "[english]\r\nshipped=shipped\r\nenglish=English only\r\n");
  TipSource source;
  source.file = texts_.tip_file;
  source.user_copy = at("appdata/tips/dh_german.tip");
  source.section = texts_.language_name;
  source.shipped = shipped_tip_files(texts_);
  ASSERT_EQ(source.shipped.size(), 2u);
  EXPECT_EQ(source.shipped[1].section, "english");

  const LanguageTexts none;
  EXPECT_EQ(read_tip_text(source, "held", none, false), "eigener Tipp");
  EXPECT_EQ(read_tip_text(source, "empty", none, false), "Tipp von zwei Teilen");
  EXPECT_EQ(read_tip_text(source, "shipped", none, false), "mitgeliefert");
  EXPECT_EQ(read_tip_text(source, "english", none, false), "English only");
  EXPECT_EQ(read_tip_text(source, "nowhere", none, true), "?");

  // The user's table, else the shipped one of the language, else the English one.
  EXPECT_EQ(unit_table_in_use(texts_), texts_.unit_table_file);  // none anywhere: its reading reports it
  put(at("program/lan/english.cnv"), "\" 0 lines\"\r\n");
  EXPECT_EQ(fs::path(unit_table_in_use(texts_)), at("program/lan/english.cnv"));
  put(at("program/lan/german.cnv"), "\" 0 lines\"\r\n");
  EXPECT_EQ(fs::path(unit_table_in_use(texts_)), at("program/lan/german.cnv"));
  put(at("user/lan/german.cnv"), "\" 0 lines\"\r\n");
  EXPECT_EQ(fs::path(unit_table_in_use(texts_)), at("user/lan/german.cnv"));
}

}  // namespace
}  // namespace dravenhol
