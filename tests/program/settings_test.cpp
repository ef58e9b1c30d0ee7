/*
 * Checks how the program's settings file is read into a ProgramState and written back from it. The
 * SettingsFile fixture points a state's file names at a temporary folder and keeps the settings
 * path that set_file_names derives. Each test fills that file with put, write_ini_value or
 * save_settings and then inspects it. read_back reads the file into a fresh state with the same
 * file names, value reads one key through the ini reader, and stored scans the raw text so that
 * leading blanks and number forms stay visible. Some tests also read the window placement or a
 * load from the same file.
 */
#include "program/settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "../base/temp_folder.h"
#include "base/format.h"
#include "base/ini.h"
#include "base/text_helpers.h"
#include "components/default_state.h"
#include "components/load_file.h"
#include "extreme_numbers.h"
#include "program/base_folder.h"
#include "program/exit.h"
#include "program/program_state.h"
#include "program/window_placement.h"
#include "recording_notifier.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;

class SettingsFile : public testing_support::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // file_ is whatever path set_file_names picks for the settings file inside the folder, so no
    // test spells that name itself.
    set_file_names(state_, folder_.string(), folder_.string());
    file_ = state_.files.settings_file;
  }

  // A fresh state with the default file names, read from the file.
  ProgramState read_back(int color_depth = 24) {
    ProgramState fresh;
    set_file_names(fresh, folder_.string(), folder_.string());
    // A failed read is recorded as a test failure, but the state is still returned, so the
    // caller's checks run against whatever was read or left at its default; the first test relies
    // on a missing file counting as a successful read.
    EXPECT_TRUE(read_startup_settings(file_, color_depth, fresh).ok());
    return fresh;
  }

  // Gives the value as the ini reader returns it; use stored below when the exact bytes matter,
  // such as the blank before a number.
  std::string value(std::string_view section, std::string_view key) const {
    return read_ini_value(section, key, file_);
  }

  // The value as it stands in the file, blanks kept ("" when the key is not
  // there); the writer's keys are unique across its sections.
  std::string stored(std::string_view key) const {
    // The leading newline lets a key on the file's first line match the same pattern as any other,
    // and requiring a line start keeps a key from matching the tail of a longer one, so
    // stored("tiles") cannot hit a line "atiles=...".
    const std::string text = "\n" + get(file_);
    const std::string start = "\n" + std::string(key) + "=";
    const std::size_t at = text.find(start);
    if (at == std::string::npos) return "";
    const std::size_t from = at + start.size();
    // The value runs to the next CRLF; with none left, find gives npos and substr takes the rest,
    // so the line "pri_font_siz= 8\r\n" gives " 8".
    return text.substr(from, text.find("\r\n", from) - from);
  }

  // The fixture's own state: its file names serve the writer tests, and its default stems are the
  // reference for what a read leaves alone.
  ProgramState state_;
  fs::path file_;
};

TEST_F(SettingsFile, MissingFileGivesEveryDefaultAndWritesThePrinterFontSizeBack) {
  // The file does not exist yet; reading it must give every default and still leave the file
  // holding the printer font size.
  ProgramState s = read_back(24);
  ProgramState defaults;
  set_file_names(defaults, folder_.string(), folder_.string());

  EXPECT_EQ(s.settings.print_margin_top_cm, 1.5);
  EXPECT_EQ(s.settings.print_margin_left_cm, 2.0);
  EXPECT_EQ(s.settings.print_margin_right_cm, 1.5);
  EXPECT_EQ(s.settings.print_margin_bottom_cm, 1.5);
  EXPECT_EQ(s.engine.view.table_font_name, " ????? ");
  EXPECT_EQ(s.engine.view.table_font_size, 8.0f);
  // The table font's bold flag is a float, -1 for on; a stored 0 reads as 0.0f in the flag test
  // below.
  EXPECT_EQ(s.engine.view.table_font_bold, -1.0f);
  EXPECT_EQ(s.settings.printer_font_name, "Arial");  // the default is not upper-cased
  EXPECT_EQ(s.settings.printer_font_size, 8.0);
  EXPECT_EQ(s.engine.view.diagram_font_name, "Arial");
  EXPECT_EQ(s.settings.screen_font_name, "Microsoft Sans Serif");
  EXPECT_EQ(s.settings.screen_font_size, 8.0);
  EXPECT_TRUE(s.settings.screen_font_bold);
  EXPECT_FALSE(s.settings.screen_font_italic);
  EXPECT_FALSE(s.settings.exit_question_off);
  EXPECT_FALSE(s.engine.view.excel_menu_on);
  EXPECT_FALSE(s.settings.notice_accepted);
  EXPECT_FALSE(s.settings.notice_banner_off);
  EXPECT_FALSE(s.settings.toolbar_on);
  EXPECT_FALSE(s.settings.arrange_windows);
  EXPECT_FALSE(s.settings.fit_windows);
  EXPECT_EQ(s.settings.layout_saved_height, 0.0);
  EXPECT_EQ(s.settings.layout_saved_width, 0.0);
  EXPECT_EQ(s.settings.cartridge_sort_by_name, 0);
  // The default stems depend on the folder given to set_file_names, so they are compared with
  // those of a second state set up the same way.
  EXPECT_EQ(s.files.bullet_file_stem, defaults.files.bullet_file_stem);
  EXPECT_EQ(s.files.cartridge_file_stem, defaults.files.cartridge_file_stem);
  EXPECT_EQ(s.files.powder_file_stem, defaults.files.powder_file_stem);
  EXPECT_EQ(s.files.gun_file_stem, defaults.files.gun_file_stem);
  EXPECT_EQ(s.settings.black_powder_file_stem, "");

  // The leading blank is the writer's form for a number without a sign; the same form shows in "
  // 0" and " .5" further down, while -1 is written with no blank.
  EXPECT_EQ(stored("pri_font_siz"), " 8");
}

TEST_F(SettingsFile, ColoursFollowTheDisplaysDepth) {
  // Depth 8 gives one pair of colours and depth 9 the other; each read_back reads the file anew,
  // so the depth is the only input that differs.
  EXPECT_EQ(read_back(8).settings.readonly_color, 0xFAFAFAu);
  EXPECT_EQ(read_back(8).settings.highlight_color, 0xB0FFFFu);
  EXPECT_EQ(read_back(9).settings.readonly_color, 0xE0E0E0u);
  EXPECT_EQ(read_back(9).settings.highlight_color, 0xD0FFFFu);
}

TEST_F(SettingsFile, OutOfRangeValuesTakeTheirDefaultsAndSizesTheirClamps) {
  struct Case {
    const char* key;
    const char* stored;
    double expected;
  };
  // Each key's border cases: tabsiz keeps the whole 10 and gives 8 for 10.5, 0, -3 or text; scrsiz
  // keeps 9.5 but not 11 or the overflowing 1E400; wisizy gives 0 for 999 but 8040 for 1000 and
  // for 16057, keeping 4020 and 16056; wisizx gives 12084, twice 6042, just outside 6042 to 24168;
  // sortvol rounds halves to even, so 1.5 and 2.5 both give 2, and 99999 gives 0.
  const Case cases[] = {
      {"tabsiz", "10", 10}, {"tabsiz", "10.5", 8}, {"tabsiz", "0", 8}, {"tabsiz", "-3", 8}, {"tabsiz", "abc", 8},
      {"scrsiz", "9.5", 9.5}, {"scrsiz", "11", 8}, {"scrsiz", "1E400", 8},
      {"wisizy", "999", 0}, {"wisizy", "1000", 8040}, {"wisizy", "4020", 4020}, {"wisizy", "16056", 16056},
      {"wisizy", "16057", 8040},
      {"wisizx", "6041", 12084}, {"wisizx", "6042", 6042}, {"wisizx", "24168", 24168}, {"wisizx", "24169", 12084},
      {"pritopcm", "0", 1.5}, {"pritopcm", "-1", 1.5}, {"pritopcm", " 2.5", 2.5},
      {"prileftcm", "x", 2}, {"sortvol", "1.5", 2}, {"sortvol", "2.5", 2}, {"sortvol", "99999", 0},
  };
  // The margins take 0 and -1 as invalid and fall back to their defaults, yet read " 2.5" past its
  // leading blank.
  for (const Case& c : cases) {
    // Each case starts from a file holding only its own key, so no value left by an earlier case
    // can reach the read.
    fs::remove(file_);
    ASSERT_TRUE(write_ini_value("startup", c.key, c.stored, file_).ok());
    const ProgramState s = read_back();
    const std::string key = c.key;
    // Every key in the table has a branch below; got would stay 0 for any other key.
    double got = 0;
    if (key == "tabsiz") got = s.engine.view.table_font_size;
    if (key == "scrsiz") got = s.settings.screen_font_size;
    if (key == "wisizy") got = s.settings.layout_saved_height;
    if (key == "wisizx") got = s.settings.layout_saved_width;
    if (key == "pritopcm") got = s.settings.print_margin_top_cm;
    if (key == "prileftcm") got = s.settings.print_margin_left_cm;
    if (key == "sortvol") got = s.settings.cartridge_sort_by_name;
    EXPECT_EQ(got, c.expected) << c.key << " = " << c.stored;
  }
}

TEST_F(SettingsFile, ExtremeNumbersInEveryKeyGiveFiniteValuesWithinTheirRules) {
  // The numeric keys the reader takes from the startup section; every one gets the same extreme
  // text in a single file.
  const char* startup_keys[] = {"pritopcm", "prileftcm", "prirightcm", "pribottomcm", "tabsiz", "tabbld",
                                "scrsiz",   "scrbld",    "intro_off",  "wisizy",      "wisizx", "sortvol",
                                "srchtl",   "form1l",    "form1t",     "form1w",      "form1h", "form3l",
                                "form3t",   "form7l",    "form7t",     "form7w",      "form7h"};
  // 1280 by 800 pixels at 15 twips to a pixel, the same screen the placement tests use.
  const TwipsRect screen{0, 0, 19200, 12000};
  const TwipsRect design{600, 600, 9000, 7000};
  for (const std::string& number : test::extreme_number_texts()) {
    SCOPED_TRACE("every number key = \"" + number + "\"");
    std::string text = "[startup]\r\n";
    for (const char* key : startup_keys) text += std::string(key) + "=" + number + "\r\n";
    // The printer font size is read from the constants section, not from startup.
    text += "[constants]\r\npri_font_siz=" + number + "\r\n";
    put(file_, text);
    ProgramState s;
    set_file_names(s, folder_.string(), folder_.string());
    (void)read_startup_settings(file_, 24, s);
    const Settings& t = s.settings;
    for (double v : {t.print_margin_top_cm, t.print_margin_left_cm, t.print_margin_right_cm, t.print_margin_bottom_cm,
                     t.printer_font_size, t.screen_font_size, t.layout_saved_height, t.layout_saved_width,
                     t.caliber_search_tolerance_in, static_cast<double>(s.engine.view.table_font_size)}) {
      // Every size and margin must come out as a finite, non-negative number, whatever the text
      // was.
      EXPECT_TRUE(std::isfinite(v) && v >= 0.0) << v;
    }
    // The bounds from the border-case test hold here too: a screen size in (0, 10], a layout width
    // of 0 or within 6042 to 24168, and a sort value in the 16-bit range.
    EXPECT_TRUE(t.screen_font_size > 0.0 && t.screen_font_size <= 10.0);
    EXPECT_TRUE(t.layout_saved_width == 0.0 || (t.layout_saved_width >= 6042 && t.layout_saved_width <= 24168));
    EXPECT_TRUE(t.cartridge_sort_by_name >= -32768 && t.cartridge_sort_by_name <= 32767);

    // The window positions of the same file, down to pixels.
    const IniReader file(file_);
    // The placement readers get the same file: the main window must stay on the screen, and the
    // child positions, which are taken unchecked, must at least stay finite.
    const TwipsRect main = restore_main_window_placement(file, screen, design);
    EXPECT_TRUE(main.left >= 0 && main.width > 0 && main.width <= screen.width) << main.width;
    for (ChildWindow w : {ChildWindow::cartridge, ChildWindow::results}) {
      const TwipsRect child = restore_child_window_position(file, w, design);
      for (double v : {child.left, child.top, child.width, child.height}) EXPECT_TRUE(std::isfinite(v)) << v;
    }
  }
}

TEST_F(SettingsFile, ToolbarFlagIsOnOnlyForMinusOneOrTrue) {
  // Only the texts "True" and "-1", with or without blanks around them, switch the toolbar on;
  // lower-case "true" and "1" do not, unlike the number flags in the next test.
  const std::pair<const char*, bool> cases[] = {
      {"True", true}, {"-1", true}, {" -1 ", true}, {"true", false}, {"1", false}, {"False", false}, {"", false}};
  for (const auto& [stored, on] : cases) {
    // Each write replaces the symbol key, so the file needs no removal between cases.
    ASSERT_TRUE(write_ini_value("startup", "symbol", stored, file_).ok());
    EXPECT_EQ(read_back().settings.toolbar_on, on) << "symbol=" << stored;
  }
  // The length-taking constructor keeps the embedded NUL and the blanks after it, which
  // construction from a plain C string would drop at the NUL; the text still normalises to True.
  EXPECT_EQ(normalize_flag_text(std::string("-1\0   ", 6)), "True");
}

TEST_F(SettingsFile, FlagsReadAsOnForAnyNumberButZero) {
  // Here any non-zero number is on, so accept=2 and resize=1 both count, while 1 does not switch
  // the toolbar on.
  put(file_,
      "[startup]\r\nintro_off=-1\r\naccept=2\r\nnowarn=0\r\nscrbld=0\r\nscrita=-1\r\ntabbld=0\r\n"
      "excel_yes=-1\r\natiles=-1\r\nresize=1\r\n");
  const ProgramState s = read_back();
  EXPECT_TRUE(s.settings.exit_question_off);
  EXPECT_TRUE(s.settings.notice_accepted);
  EXPECT_FALSE(s.settings.notice_banner_off);
  EXPECT_FALSE(s.settings.screen_font_bold);
  EXPECT_TRUE(s.settings.screen_font_italic);
  EXPECT_EQ(s.engine.view.table_font_bold, 0.0f);
  EXPECT_TRUE(s.engine.view.excel_menu_on);
  EXPECT_TRUE(s.settings.arrange_windows);
  EXPECT_TRUE(s.settings.fit_windows);
}

TEST_F(SettingsFile, ConstantsComeFromTheGermanSectionOnlyWhenTheEnglishOneLacksThem) {
  // The German section supplies the printer font name and size because the English section lacks
  // them, while the English diagram font wins; names read from the file are upper-cased.
  put(file_,
      "[konstanten]\r\npri_font_nam=courier new\r\npict_font_nam=times\r\npri_font_siz=11\r\n"
      "[constants]\r\npict_font_nam=Verdana\r\n");
  const ProgramState s = read_back();
  EXPECT_EQ(s.settings.printer_font_name, "COURIER NEW");
  EXPECT_EQ(s.engine.view.diagram_font_name, "VERDANA");
  EXPECT_EQ(s.settings.printer_font_size, 11.0);
  // A size found in the German section is not written back to the English one, unlike the case
  // where the file is missing.
  EXPECT_EQ(value("constants", "pri_font_siz"), "");  // nothing written back
}

TEST_F(SettingsFile, TheScreenFontComesBackWithinTheOneAcceptedRange) {
  Settings font;
  font.screen_font_name = "DejaVu Sans";
  font.screen_font_size = 10;
  font.screen_font_bold = false;
  font.screen_font_italic = true;
  ASSERT_TRUE(save_screen_font(font, file_).ok());
  ProgramState s = read_back();
  EXPECT_EQ(s.settings.screen_font_name, "DejaVu Sans");
  EXPECT_EQ(s.settings.screen_font_size, 10.0);
  EXPECT_FALSE(s.settings.screen_font_bold);
  EXPECT_TRUE(s.settings.screen_font_italic);

  // A size the reader would refuse is one the font dialog refuses too.
  font.screen_font_size = 10.5;
  EXPECT_FALSE(font_size_accepted(font.screen_font_size));
  ASSERT_TRUE(save_screen_font(font, file_).ok());
  // A refused size falls back to the default 8 when read.
  EXPECT_EQ(read_back().settings.screen_font_size, 8.0);
}

TEST_F(SettingsFile, StemsFromTheFileReplaceTheDefaults) {
  // Blanks at both ends of a stem are dropped and an inner blank is kept; a stem the file does not
  // name keeps the default from set_file_names.
  put(file_, "[startup]\r\nvolfil= /data/my calibers/own. \r\nibulfil=/b/x.\r\nbpwfil=/bp/black.\r\n");
  const ProgramState s = read_back();
  EXPECT_EQ(s.files.cartridge_file_stem, "/data/my calibers/own.");
  EXPECT_EQ(s.files.bullet_file_stem, "/b/x.");
  EXPECT_EQ(s.settings.black_powder_file_stem, "/bp/black.");
  EXPECT_EQ(s.files.powder_file_stem, state_.files.powder_file_stem);
}

// Everything the reader takes back comes back as it was written.
TEST_F(SettingsFile, WhatTheWriterStoresTheReaderReadsBack) {
  SilentNotifier quiet;
  // set_starting_load fills the load with its starting values, so save_settings has a full load to
  // write for the checks at the end.
  set_starting_load(state_.engine, quiet);
  ViewSettings& view = state_.engine.view;
  view.table_font_name = "COURIER";
  view.table_font_size = 9.5f;
  view.table_font_bold = 0.0f;
  view.diagram_font_name = "TIMES";
  state_.settings.printer_font_name = "HELVETICA";
  state_.files.gun_file_stem = folder_.string() + "/data/weapons/mine.";

  ASSERT_TRUE(save_settings(state_, WindowPlacements{}).ok());
  const ProgramState s = read_back();
  EXPECT_EQ(s.engine.view.table_font_name, "COURIER");
  EXPECT_EQ(s.engine.view.table_font_size, 9.5f);
  EXPECT_EQ(s.engine.view.table_font_bold, 0.0f);
  EXPECT_EQ(s.engine.view.diagram_font_name, "TIMES");
  EXPECT_EQ(s.settings.printer_font_name, "HELVETICA");
  EXPECT_EQ(s.files.gun_file_stem, state_.files.gun_file_stem);
  // arrange_windows stays off here and is written in the number form " 0".
  EXPECT_EQ(stored("atiles"), " 0");

  // The load's numbers come back exactly.
  const CurrentLoad& load = state_.engine.load;
  // These are compared for exact equality, so the writer must store the doubles with enough digits
  // to read back the same value.
  EXPECT_EQ(read_leading_number(value("chargedata", "powwht")), load.charge_mass_grains);
  EXPECT_EQ(read_leading_number(value("metrics", "laflen")), load.barrel_length_in);
  EXPECT_EQ(value("metrics", "pattyp"), load.cartridge_name);
  EXPECT_EQ(value("chargedata", "pulver"), load.powder_name);
}

// Texts of the settings file as the program holds them.
struct Texts {
  // The seven texts the settings file carries; the defaulted == and the printer below let
  // EXPECT_EQ compare them and show them.
  std::string table_font, gun_stem, cartridge, bullet, powder, comment, primer;
  bool operator==(const Texts&) const = default;
};

// Joins the texts with | so that a failed comparison shows every field.
std::ostream& operator<<(std::ostream& out, const Texts& t) {
  return out << t.table_font << "|" << t.gun_stem << "|" << t.cartridge << "|" << t.bullet << "|" << t.powder
             << "|" << t.comment << "|" << t.primer;
}

// The texts of the settings file over odd but typeable inputs: read back as
// typed (blanks at the ends are not kept, long texts are cut to what their
// key holds), and saved again they read the same and leave the file as it is.
TEST_F(SettingsFile, TextsReadBackAsTypedAndAgainAfterTheNextSave) {
  // Six hundred characters, longer than the 255 the comment holds, so the comment is cut as well
  // as the other keys at kIniMaxValueLength.
  const std::string long_text = std::string(300, 'L') + std::string(300, 'M');
  // Blanks, quotes, ini syntax characters, multi-byte UTF-8, a tab, backslashes and one long text.
  const std::string typed[] = {
      "  blanks at both ends  ", "\"quoted\"", "'single'", " \"q\" ", "\"", "''", "say \"hi\" now",
      "a;b", "x=y", "[section]", "[a]=b;c", "caf\xC3\xA9 Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC",
      "\xD0\x9F\xD1\x83\xD0\xBB\xD1\x8F", "\xE6\x97\xA5\xE6\x9C\xAC", "tab\there", "C:\\data\\x",
      long_text};
  // Saves every text through a fresh state, then reads both the startup settings and the load from
  // the same settings file into another fresh state, and returns the seven texts as read.
  const auto save_and_read = [&](const Texts& in) {
    ProgramState state;
    set_file_names(state, folder_.string(), folder_.string());
    SilentNotifier quiet;
    set_starting_load(state.engine, quiet);
    CurrentLoad& load = state.engine.load;
    state.engine.view.table_font_name = in.table_font;
    state.files.gun_file_stem = in.gun_stem;
    load.cartridge_name = in.cartridge;
    load.bullet_name = in.bullet;
    load.powder_name = in.powder;
    load.load_comment = in.comment;
    load.additional.primer_name = in.primer;
    EXPECT_TRUE(save_settings(state, WindowPlacements{}).ok());

    ProgramState fresh = read_back();
    // The settings file serves as a load file here; read_load_file takes the load keys from it.
    LoadFileContext context{fresh.engine, fresh.load_extras, fresh.files, quiet, fresh.texts, {}, ""};
    EXPECT_TRUE(read_load_file(file_, context));
    const CurrentLoad& read = fresh.engine.load;
    return Texts{fresh.engine.view.table_font_name, fresh.files.gun_file_stem, read.cartridge_name,
                 read.bullet_name, read.powder_name, read.load_comment, read.additional.primer_name};
  };
  for (const std::string& text : typed) {
    // Each text starts from no file, so nothing from the previous text's saves remains.
    fs::remove(file_);
    const Texts first = save_and_read({text, text, text, text, text, text, text});
    const std::string trimmed(trim_view(text, " \t"));
    const std::string name = trimmed.substr(0, kIniMaxValueLength);
    // Blanks and tabs at both ends are trimmed and inner ones kept, then the text is cut to
    // kIniMaxValueLength, or to 255 for the comment.
    EXPECT_EQ(first, (Texts{name, name, name, name, name, trimmed.substr(0, 255), name})) << text;
    const std::string bytes = get(file_);
    // Saving what was read must read back the same and leave the file byte for byte as it was, so
    // repeated saves never drift.
    EXPECT_EQ(save_and_read(first), first) << text;
    EXPECT_EQ(get(file_), bytes) << text;
  }
}

TEST_F(SettingsFile, WritesThePlainNumberFormsAndMenuStates) {
  state_.settings.tip_base_time_s = 0.5f;
  state_.settings.tooltips_on = true;
  state_.engine.charge_step_in_weight = false;
  state_.engine.load.step_resolution = StepResolution::Normal;
  state_.engine.units.imperial_units = true;
  state_.engine.load.load_comment = "first line\r\nsecond line";
  state_.engine.view.view_mode = kViewLoadTable;
  state_.engine.charge_step_percent = 2.0;
  ASSERT_TRUE(save_settings(state_, WindowPlacements{}).ok());

  // Numbers below one lose their leading zero, so 0.5 is stored as " .5".
  EXPECT_EQ(stored("tiptim"), " .5");
  EXPECT_EQ(stored("tipwid"), " 3000");
  // Some flags are written as True or False text and others as -1 and 0, as metyes and grftyp
  // show.
  EXPECT_EQ(value("tiphelp", "toltip"), "True");
  EXPECT_EQ(value("startup", "ldweight"), "False");
  EXPECT_EQ(value("startup", "ldperc"), "True");
  EXPECT_EQ(stored("schrit"), " 0");
  EXPECT_EQ(value("startup", "metyes"), "-1");
  EXPECT_EQ(value("startup", "grftyp"), "-1");
  EXPECT_EQ(stored("ldstep"), " 2");
  // The CRLF inside the comment is stored as the byte pair shown, so the comment stays on one ini
  // line; the exact bytes are compared.
  EXPECT_EQ(value("startup", "commen"), "first line\xC2\xACsecond line");
  // This test sets neither gunmas nor lod2nd; both are written from the state's own values.
  EXPECT_EQ(stored("gunmas"), " 4");
  EXPECT_EQ(stored("lod2nd"), " .85");
}

TEST_F(SettingsFile, ALongCommentIsCutTo255Characters) {
  state_.engine.load.load_comment = std::string(300, 'x');
  ASSERT_TRUE(save_settings(state_, WindowPlacements{}).ok());
  EXPECT_EQ(value("startup", "commen"), std::string(255, 'x'));
}

TEST_F(SettingsFile, KeysTheWriterDoesNotNameStayAsTheyWere) {
  // accept and wisizx are read at start but not written by save_settings, so their file values
  // survive, as do whole sections the writer never touches.
  put(file_,
      "[startup]\r\nlanfile=/x/lan/dh_german.lan\r\naccept=-1\r\nwisizx=13000\r\n"
      "[referenz]\r\nLaborierung=curve\r\n[chronograph]\r\nMuzvel_mps=812\r\n");
  ASSERT_TRUE(save_settings(state_, WindowPlacements{}).ok());
  EXPECT_EQ(value("startup", "lanfile"), "/x/lan/dh_german.lan");
  EXPECT_EQ(value("startup", "accept"), "-1");
  EXPECT_EQ(value("startup", "wisizx"), "13000");
  EXPECT_EQ(value("referenz", "Laborierung"), "curve");
  EXPECT_EQ(value("chronograph", "Muzvel_mps"), "812");
}

TEST_F(SettingsFile, WindowPositionsAreWrittenOnlyInTheStatesThatKeepThem) {
  put(file_, "[startup]\r\nform1l=11\r\nform3l=33\r\nform3t=34\r\nform5h=55\r\n");
  const TwipsRect rect{150, 300, 9000, 6000};
  WindowPlacements windows;
  // Neither the minimised main window nor the maximised cartridge window keeps a position, so the
  // form1 and form3 keys keep their old values; the normal estimates window writes all four form5
  // keys and replaces the old form5h.
  windows.main = WindowGeometry{rect, WindowState::minimized};
  windows.cartridge = WindowGeometry{rect, WindowState::maximized};
  windows.estimates = WindowGeometry{{15, 30, 4500, 3000}, WindowState::normal};
  ASSERT_TRUE(save_settings(state_, windows).ok());
  EXPECT_EQ(value("startup", "form1l"), "11");
  EXPECT_EQ(value("startup", "form3l"), "33");
  EXPECT_EQ(value("startup", "form3t"), "34");
  EXPECT_EQ(stored("form5l"), " 15");
  EXPECT_EQ(stored("form5h"), " 3000");
  EXPECT_EQ(stored("form5w"), " 4500");
  EXPECT_EQ(value("startup", "form7l"), "");  // no results window

  // form1max is not written for a minimised main window.
  EXPECT_EQ(value("startup", "form1max"), "");

  // Maximised, the main window covers the work area, and says so.
  windows.main->state = WindowState::maximized;
  ASSERT_TRUE(save_settings(state_, windows).ok());
  EXPECT_EQ(stored("form1l"), " 150");
  EXPECT_EQ(stored("form1h"), " 6000");
  EXPECT_EQ(stored("form1max"), "-1");
  windows.main->state = WindowState::normal;
  ASSERT_TRUE(save_settings(state_, windows).ok());
  // In the normal state form1max is still written, as 0.
  EXPECT_EQ(stored("form1max"), " 0");
}

TEST_F(SettingsFile, AProtectedFileGivesOneFailureAndStaysAsItWas) {
  const std::string before = "[startup]\r\nlanfile=x\r\n";
  put(file_, before);
  make_write_protected(file_);

  // save_settings reports not_written and leaves every byte of the protected file as it was.
  const IniWriteResult result = save_settings(state_, WindowPlacements{});
  EXPECT_EQ(result.status, IniWriteStatus::not_written);
  EXPECT_EQ(get(file_), before);

  // Exit saves the settings and the transfer file: one warning for the
  // protected settings file, none for the transfer file.
  test::RecordingNotifier notifier;
  state_.settings.exit_question_off = true;
  // exit_program still ends the program after the failed save.
  const ExitResult exit = exit_program(state_, WindowPlacements{}, notifier);
  EXPECT_TRUE(exit.end_program);
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_NE(notifier.messages[0].text.find("Error file is write protected"), std::string::npos);
  // The warning's title names the settings file that could not be written.
  EXPECT_EQ(notifier.messages[0].title, file_.string());
}

}  // namespace
}  // namespace dravenhol
