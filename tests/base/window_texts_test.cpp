/*
 * Tests how read_window_texts builds a WindowTexts for one window from a language file that the
 * fixture writes into a temporary folder. The section is matched to the window, and keys are
 * matched without regard to case. Keys ending in a digit become indexed array entries, and the
 * caption is joined to the program title through join_title. Some windows take extra steps that
 * copy texts between the file, other controls and the shared LanguageTexts. The last test checks
 * the static window tables behind all of this: one section each and no repeated key.
 */
#include "base/window_texts.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "temp_folder.h"
#include "base/language.h"

namespace dravenhol {
namespace {

class WindowTextsFile : public testing_support::TempFolderTest {
 protected:
  // Each call overwrites dh_test.lan with file_text, points texts_ at it and reads with the title
  // "Dravenhol", so several windows can be read from one file text in one test.
  WindowTexts read(std::string_view window, std::string_view file_text) {
    put(at("dh_test.lan"), file_text);
    texts_.language_file = at("dh_test.lan").string();
    return read_window_texts(window, texts_, "Dravenhol");
  }

  // Kept as a member because read_window_texts also writes into it. Its fields therefore carry
  // over from one read to the next within a test, and tests set some before a read and inspect
  // others after.
  LanguageTexts texts_;
};

TEST_F(WindowTextsFile, AWindowWithoutItsSectionGetsEmptyTextsAndTheBareTitle) {
  // Form4 has no section in this file, yet its 18 controls are all listed, each with an empty
  // text, and the caption is the bare title.
  const WindowTexts form4 = read("Form4", "[form3]\r\nPatdef=OK\r\n");
  EXPECT_TRUE(form4.sets_caption);
  EXPECT_EQ(form4.caption, "Dravenhol");
  ASSERT_EQ(form4.controls.size(), 18u);
  for (const auto& [control, text] : form4.controls) EXPECT_EQ(text, "") << control;
  EXPECT_EQ(form4.of("CalcAll"), "");
}

TEST_F(WindowTextsFile, CaptionRules) {
  const char* file =
      "[form3]\r\nform3= - Cartridge\r\n[frmPrimer]\r\nfrmPrimer=\" - Primer and lots\"\r\n"
      "[frmpsel]\r\nFormPsel=Powder table\r\n[frmgset]\r\nFormGset=\r\n"
      "[frmBP]\r\nFormBP=Black powder\r\n"
      "[frmGun]\r\nformGun= - Weapon\r\n[frmtail]\r\nfrmtail=not a caption\r\n";
  // The value read is "- Cartridge", and join_title puts exactly one dash between it and the
  // title.
  EXPECT_EQ(read("Form3", file).caption, "Dravenhol - Cartridge");  // the value lost its leading blank
  // The surrounding quotes are removed before joining.
  EXPECT_EQ(read("frmPrimer", file).caption, "Dravenhol - Primer and lots");
  EXPECT_EQ(read("FormPsel", file).caption, "Dravenhol - Powder table");
  EXPECT_EQ(read("FormGset", file).caption, "Dravenhol");
  // FormBP's value becomes the whole caption, not joined to the title.
  EXPECT_EQ(read("FormBP", file).caption, "Black powder");
  EXPECT_EQ(read("FormGun", file).caption, "Dravenhol - Weapon");
  // A key in frmtail's section that is not the caption key leaves sets_caption false.
  EXPECT_FALSE(read("FormTail", file).sets_caption);
  // Form1's section is not in this file, so its caption is the bare title.
  EXPECT_EQ(read("Form1", file).caption, "Dravenhol");
}

TEST(JoinTitle, OneDashBetweenTheTitleAndTheTextWhateverTheTextStartsWith) {
  // Leading blanks and a separating dash are dropped before one " - " is inserted, and a text that
  // is only a separator gives the bare title.
  const std::pair<const char*, const char*> cases[] = {
      {" - Notice", "Dravenhol - Notice"},
      {"- Database", "Dravenhol - Database"},
      {"Warning", "Dravenhol - Warning"},
      {"   -   Records", "Dravenhol - Records"},
      {"", "Dravenhol"},
      {" - ", "Dravenhol"},
      // A dash that is no separator stays.
      {"-5 °C", "Dravenhol - -5 °C"},
      {"Text - with a dash", "Dravenhol - Text - with a dash"},
  };
  for (const auto& [text, title] : cases) EXPECT_EQ(join_title("Dravenhol", text), title) << text;
}

TEST_F(WindowTextsFile, ArrayElementsTakeTheirIndexFromTheKey) {
  // The last digit of the key is the index: profil10 gives element 0 of profil1, and profil11
  // gives element 1.
  const WindowTexts form11 = read("Form11", "[form11]\r\nprofil10=Grooves\r\nprofil11=Polygon\r\n");
  EXPECT_EQ(form11.of("profil1", 0), "Grooves");
  EXPECT_EQ(form11.of("profil1", 1), "Polygon");

  const WindowTexts psel = read("FormPsel", "[frmpsel]\r\nLabel10=first\r\nLabel11=second\r\nsearchwhat8=nine\r\n");
  EXPECT_EQ(psel.of("Label1", 0), "first");
  EXPECT_EQ(psel.of("Label1", 1), "second");
  // An array key is stored only under its base name and index, never under its full key.
  EXPECT_EQ(psel.controls.count("Label10"), 0u);
  // searchwhat8 is element 8 of searchwhat, kept under the id "searchwhat(8)".
  EXPECT_EQ(psel.of("searchwhat", 8), "nine");
  EXPECT_EQ(control_text_id("searchwhat", 8), "searchwhat(8)");
}

TEST_F(WindowTextsFile, KeysAreMatchedWithoutRegardToCase) {
  // Both the section name "[FRMbc]" and the key TEXT1 match regardless of case.
  const WindowTexts bc = read("FormBC", "[FRMbc]\r\nLabel22=Velocity\r\nTEXT1=Note\r\n");
  EXPECT_EQ(bc.of("Label22"), "Velocity");
  // Here -1 means no array index, and TextProperty::text asks for the control's text rather than
  // its caption.
  EXPECT_EQ(bc.of("Text1", -1, TextProperty::text), "Note");
}

TEST_F(WindowTextsFile, ExtraStepsOfSingleWindows) {
  // Form5's Labelaburn takes its text from LanguageTexts, not from the file.
  texts_.burnout_values_caption_text = "At burn-out";
  EXPECT_EQ(read("Form5", "[form5]\r\nLabel3=x\r\n").of("Labelaburn"), "At burn-out");

  const WindowTexts editor =
      read("Form11", "[form11]\r\nBezeichnung1=Groove width\r\nBezeichnung11=Land width\r\nBezeichnung2=Depth\r\n");
  // Bezeichnung1 fills both Bezeichnung1 and Label8, Bezeichnung11 becomes Label8's tag, and
  // Bezeichnung2 fills Label9, whose tag stays empty.
  EXPECT_EQ(editor.of("Label8"), "Groove width");
  EXPECT_EQ(editor.of("Bezeichnung1"), "Groove width");
  EXPECT_EQ(editor.of("Label8", -1, TextProperty::tag), "Land width");
  EXPECT_EQ(editor.of("Label9"), "Depth");
  EXPECT_EQ(editor.of("Label9", -1, TextProperty::tag), "");

  const WindowTexts bp = read("FormBP", "[frmBP]\r\nthank1=T1\r\nthank2=T2\r\nwarn1=W1\r\nwarn2=W2\r\n");
  // Text1 joins the thank lines, then a blank line, then the warn lines, all with CR LF.
  EXPECT_EQ(bp.of("Text1", -1, TextProperty::text), "T1\r\nT2\r\n\r\nW1\r\nW2");
}

TEST_F(WindowTextsFile, TheFileDialogKeepsItsDesignTextsWhereTheLanguageHasNone) {
  // frmLongFile reads the section "files". When that section is missing it gets no controls, and
  // the LanguageTexts fields keep their defaults.
  const WindowTexts none = read("frmLongFile", "[form3]\r\nx=y\r\n");
  EXPECT_TRUE(none.controls.empty());
  EXPECT_EQ(texts_.file_list_overflow_text, "");
  EXPECT_EQ(texts_.path_too_long_text, "\n");

  // ok maps to accept. The empty cancel value adds no abbruch entry, so that control keeps its
  // design text. The filexceed value gains a trailing "\n", as the default does.
  const WindowTexts some = read("frmLongFile", "[files]\r\nok=&Open\r\ncancel=\r\nfilexceed=Too long\r\nextonly=Ext\r\n");
  EXPECT_EQ(some.controls.size(), 1u);
  EXPECT_EQ(some.of("accept"), "&Open");
  EXPECT_EQ(some.controls.count("abbruch"), 0u);
  EXPECT_EQ(texts_.path_too_long_text, "Too long\n");
  EXPECT_EQ(texts_.extension_only_text, "Ext");
}

TEST_F(WindowTextsFile, TheMainWindowsSectionFeedsPromptsAndReplacesTheTravelTitle) {
  // A value from the main window's section replaces this text, which was set earlier.
  texts_.print_travel_axis_title_text = "from fastmsg";
  const WindowTexts main =
      read("Form1", "[frmMAIN]\r\npricomText=Comment:\r\nfbultrv=Travel (print)\r\nPrfont=Printer &font\r\n"
                    "russian=&Russian\r\ninfbutton=never read\r\n");
  EXPECT_EQ(texts_.print_comment_prompt, "Comment:");
  EXPECT_EQ(texts_.print_travel_axis_title_text, "Travel (print)");
  EXPECT_EQ(main.of("prifontsel"), "Printer &font");
  EXPECT_EQ(main.of("russisch"), "&Russian");
  EXPECT_EQ(main.controls.count("infbutton"), 0u);
  // The 110 controls match the 110 main window menu items counted below, and infbutton is not
  // among them.
  EXPECT_EQ(main.controls.size(), 110u);
}

TEST(WindowTextTables, EveryWindowHasItsSectionAndNoKeyTwice) {
  const std::set<std::string_view> sections = {
      "frmMAIN", "form2",  "form3", "form4",  "form5",   "form7",  "form8",    "form9",   "form10",  "form11",   "form12",
      "frmBC",   "frmBP",  "frmback", "frmboref", "frmgset", "frmGun", "FormMOA", "frmpsel", "frmtail", "frmfast",
      "files",   "frmPrimer"};
  std::set<std::string_view> seen;
  for (const WindowTextTable& table : window_text_tables()) {
    // insert returns false for a section seen before, so each repeated section is reported by
    // name.
    EXPECT_TRUE(seen.insert(table.section).second) << table.section;
    const std::vector<std::string> keys = window_text_keys(table);
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size()) << table.section;
  }
  // The tables must cover exactly the 23 sections listed above, no more and no fewer.
  EXPECT_EQ(seen, sections);
  EXPECT_EQ(main_window_menu_items().size(), 110u);
  EXPECT_EQ(results_window_menu_items().size(), 43u);
  EXPECT_EQ(find_window_text_table("FormGset")->entries.size(), 3u + 16u + 6u);
  // The burning-function editor's caption, its 27 captions, the vivacity table's three buttons,
  // the coefficients' Calc, their five labels, the reference table's time unit and
  // three thermochemical units.
  EXPECT_EQ(find_window_text_table("Form9")->entries.size(), 27u + 3u + 1u + 6u + 3u);
}

}  // namespace
}  // namespace dravenhol
