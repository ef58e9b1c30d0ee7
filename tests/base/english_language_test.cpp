// The shipped language files against what the program asks of them: every
// text the sources look up, every key of the sections the shell, the engine and
// the input windows show, and each file's own form (lines, value lengths, line
// ends, quoting of texts that are joined with numbers). The translations are
// held to the English file: every key it has, with the blanks, accelerators,
// shortcuts, formats and patterns the program relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/ini.h"
#include "base/language.h"
#include "base/language_file.h"
#include "base/text_file.h"
#include "base/text_helpers.h"
#include "base/window_texts.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir{DRAVENHOL_SOURCE_DIR};

fs::path language_file(std::string_view name) { return kSourceDir / "lan" / name; }
fs::path english_file() { return language_file("dh_english.lan"); }

std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string_view trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

struct Key {
  std::string section;
  std::string key;
  std::string where;  // the source file that asks for it, or "table"
};

// Sections of a language file. A call that passes one of them and a key as two
// string literals, e.g. value("fastmsg", "fehlEG") or
// caption(Window::Results, "form7", "form7"), is a lookup of that key; a key
// literal followed by "+" is only the stem of a numbered key and is left to
// the tables below.
const std::set<std::string> kLanguageSections = {
    "language", "fastmsg", "messages", "fileout",  "files",     "frmmain",  "form2",
    "form3",    "form4",   "form5",    "form7",    "form8",     "form9",    "form10",
    "form11",   "form12",  "frmbc",    "frmbp",    "frmback",   "frmboref", "frmfast",
    "frmgun",   "frmprimer", "formmoa", "frmgset", "frmpsel",   "frmtail"};

struct Scan {
  int files = 0;
  std::vector<Key> keys;
};

Scan scan_sources() {
  Scan scan;
  // message(75), msg(161), get_message_text(15), output(117), run_remark(7)
  static const std::regex numbered(
      R"(\b(message|msg|get_message_text|output|get_output_text|run_remark)\s*\(\s*(\d+)\s*\))");
  static const std::regex lookup(
      R"re(\b\w+\s*\(\s*(?:[\w:.>-]+\s*,\s*)?"([A-Za-z_]\w*)"\s*,\s*"([A-Za-z_]\w*)"\s*[,)])re");
  for (const auto& entry : fs::recursive_directory_iterator(kSourceDir / "src")) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    ++scan.files;
    const std::string text = read_bytes(entry.path());
    const std::string where = fs::relative(entry.path(), kSourceDir).generic_string();
    for (std::sregex_iterator it(text.begin(), text.end(), numbered), end; it != end; ++it) {
      const std::string call = (*it)[1];
      const std::string n = (*it)[2];
      if (call == "output" || call == "get_output_text") {
        scan.keys.push_back({"fileout", "txt" + n, where});
      } else if (call == "run_remark") {
        scan.keys.push_back({"fastmsg", "fwarn" + n, where});
      } else {
        scan.keys.push_back({"messages", "msg" + n, where});
      }
    }
    for (std::sregex_iterator it(text.begin(), text.end(), lookup), end; it != end; ++it) {
      if (kLanguageSections.count(lower((*it)[1].str())) != 0) {
        scan.keys.push_back({(*it)[1], (*it)[2], where});
      }
    }
  }
  return scan;
}

// ---- What the file must hold, written out so that a removed key is noticed ----

const std::vector<int> kMessages = {
    15,  21,  23,  24,  25,  26,  27,  31,  43,  44,  49,  50,  53,  59,  60,  61,  62,  66,
    69,  70,  71,  75,  76,  77,  78,  79,  80,  81,  82,  83,  85,  86,  87,  88,  89,  91,
    94,  95,  96,  97,  98,  99,  100, 101, 102, 103, 104, 105, 107, 108, 109, 110, 111, 112,
    113, 117, 118, 119, 123, 124, 125, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138,
    139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154, 155, 156,
    157, 158, 159, 160, 161, 162, 163, 164, 165, 166, 167, 168, 169, 170, 171, 172, 173, 174,
    175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189, 190, 191, 192,
    193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 204, 205, 206, 207, 291, 305, 820, 821,
    // why a data file was not read or written (file_reason), what a read left out
    900, 901, 902, 903, 904, 905, 906, 907, 908, 909, 910, 911, 912, 913, 914, 915, 916, 917,
    918, 919, 920, 921, 922, 923, 924, 925, 926, 927, 928, 929, 930, 931, 932, 933,
    // a box that a command refuses: outside its limits, no number
    961, 965,
    // the file a print without its dialog writes
    962,
    // chronograph values refused, cartridge pictures not shown
    970, 971, 972, 973, 974, 975,
    // tooltips: the missing-tip words, the editor's prompt, the tip-file type
    990, 991, 992, 993};

// The data page fetches labels 8 to 147 in one loop and prints these.
const std::vector<int> kOutputLabels = {
    8,   9,   12,  13,  14,  89,  90,  91,  92,  93,  94,  95,  96,  97,  98,  99,  100, 101,
    102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 120,
    121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138,
    139, 140, 142, 143, 144, 145, 146, 147};

const std::vector<std::string> kFastmsgSingles = {
    // diagrams
    "fchp", "fvel", "fbulttim", "fbultrv", "fptravel", "ftime", "fbulegy", "fbulacc", "fgunacc",
    "fgunrec", "fgunfre", "fchmvlr", "fbulpres", "fprocom", "fcharge4", "fbout", "pzul", "pmin",
    // printed data page
    "fphead2", "fphead3", "fphead4", "fphead5", "fphead6", "fcharge1", "fbullet", "ffriprv",
    "fcharge12", "fcharge13", "fcharge14", "fcharge15", "fcharge16", "fcharge17", "fcharge18",
    // printed powder table
    "ftable1", "ftable2", "ftable3", "ftable4", "ftable5", "ftable6", "ftable7", "ftable8",
    "ftable9", "ftable10", "ftable11", "ftable12", "ftable13", "ftable14", "ftable15",
    "ftable16", "ftable17", "ftable18", "ftable19", "ftable20", "ftable21", "ftable22",
    "ftable23", "ftable24", "ftable25", "ftable26", "ftable27", "ftable28", "ftable29",
    "ftable30",
    // column heads and units
    "fcharge2", "fcharge3", "fcharge5", "fcharge6", "fcharge7", "fcharge8", "fcharge9",
    "fcharge10", "fcharge11", "fbtim", "fproz", "fgramm", "fgrains", "fmps", "ffps", "fccm",
    "fgrh2o", "f_mm", "f_in", "fpsi", "f_ms", "fmpa", "fnom",
    // printed load table
    "fldat1", "fldat2", "fldat3", "fldat4", "fldat5", "fldat6", "fldat7", "fldat8", "fldat9",
    "fldat10", "fldat11", "fldat12", "fnext", "fptprerr",
    // result views
    "fcharge", "fpow", "fcartrd", "fcol", "ftabpoc", "fdiagr", "ftable", "fobsol0", "fobsol1",
    "flinbold", "flinthin", "foal", "fburn100", "fburn95",
    // case-volume calculator
    "fcomp", "fdims",
    // own file dialog and collect commands
    "flfcomm1", "flfcomm2", "flfcomm3", "flfempty",
    // shell
    "fehlEG", "outofmem", "noname", "agreeit1", "agreeit2", "warning0", "warning1", "warning2",
    "warning3", "warning4", "warning5", "warning6"};

struct NumberedKeys {
  const char* prefix;
  int first;
  int last;
};

const std::vector<NumberedKeys> kFastmsgArrays = {
    {"fcrgvar", 0, 14}, {"fproptab", 0, 30}, {"ffrmpow", 0, 35},
    {"flfdial", 1, 13}, {"flffilt", 1, 13}, {"fwarn", 1, 17}};

const std::vector<std::string> kFilesKeys = {"ok",    "cancel",   "filename", "dirs",     "types",
                                             "drives", "fileover", "extonly",  "filexceed"};

const std::vector<std::string> kMainWindowKeys = {
    // prompts and titles used by other commands
    "pricomText", "fldtabinp", "fldtsteps", "fldtto", "fldtreduc", "fbultrv",
    // menu items
    "Datei_menu", "rech", "asci_print", "ptitle", "PrSetup", "Prfont", "grfpri", "lab_sav",
    "lab_lod", "lab_tfm", "lab_del", "addinfo", "grf_akt", "grf_akt_dat", "grf_weg_zeit",
    "lade_tab", "pulv_tab", "Ende", "tool", "brenn", "pow_dat", "pow_neu", "pow_load",
    "pow_save_as", "cart_cases", "case_dat", "case_sort", "case_sort_zug", "case_sort_name",
    "case_neu", "case_load", "case_save_as", "case_collect", "case_select", "bull_dat_start",
    "bull_dat", "bull_neu", "bull_load", "bul_collect", "bull_save_as", "gun_dat_start",
    "gun_dat", "gun_neu", "gun_load", "gun_save_as", "options", "graf_open", "nodia", "pp_tab",
    "ld_tab", "Zeit_press", "zeit_vel", "Zeit_press_vel", "weg_press", "weg_vel",
    "weg_press_vel", "schri", "schriwh", "schriwn", "schriwg", "ldtabset", "ldtabstp",
    "useproz", "inpercent", "inweight", "ldbatol", "powd_set", "borefriction", "savecalc",
    "delcalc", "backlash", "refdruck", "bpcharge", "pressunit", "mpas", "bars", "outputunits",
    "metric", "imperial", "s_lang", "english", "deutsch", "french", "russian", "sysding",
    "conver", "sysfon", "fenst", "arrng_wins", "arrng_stag", "zoomwin", "zoomin", "zooming",
    "zoominh", "zoominv", "zoomout", "zoomoutg", "zoomouth", "zoomoutv", "zoomdef", "zentral",
    "metr", "powd", "result", "diagra", "abbrandfunktion", "qstart", "ttips", "symbonoff", "who"};

const std::vector<std::string> kNoticeDialogKeys = {"form2",   "schluss", "wechsel", "weiter",
                                                    "accept",  "Check2",  "text_auf", "text_ab"};

const std::vector<std::string> kCartridgeWindowKeys = {
    "form3",   "Patdef",  "TAIL",    "fproof",  "Label4",     "Bezeichnung1", "Label21",
    "Label1",  "Label10", "Label22", "Label20", "Label5",     "Label23",      "Label2",
    "Label6",  "Label14", "Label11", "Label15", "Label16",    "labbulname",   "lblMunname",
    "Label19", "Label24", "lblmethod"};

const std::vector<std::string> kChargeWindowKeys = {
    "form4",  "CalcAll", "Label14", "Label6", "Label5",  "Label4",  "Label2",
    "Label7", "Label3",  "Label8",  "Label1", "Label13", "Label15", "labfill"};

const std::vector<std::string> kEstimatesWindowKeys = {
    "Form5",        "Rahmen1",      "Label3", "Bezeichnung14", "Bezeichnung4", "Bezeichnung3",
    "Bezeichnung2", "Bezeichnung1", "Label2", "Label1",        "Label5",       "Label9",
    "Rahmen2",      "Label22",      "Label19", "Label16",      "Label14",      "Label8"};

const std::vector<std::string> kResultsWindowKeys = {
    "form7",     "Main_men",   "graf_open",   "Zeit_press", "zeit_vel",  "Zeit_press_vel",
    "weg_press", "weg_vel",    "weg_press_vel", "moregraph", "f7_option", "shozone",
    "drawmax",   "showactiv",  "downsort",    "upsort",     "ppsort",    "chrgwht",
    "ppname",    "velocity",   "ppress",      "bartim",     "burnrat",   "ldratio",
    "blensort",  "hvolsort",   "pmuzzsort",   "pburntsort", "C_copy",    "priout",
    "clip_cop",  "filewrite",  "newpic",      "refaxis",    "rax_weg",   "rax_llen",
    "toggleunits", "tfont",    "afonts",      "ax_r",       "ax_l",      "ax_ref",
    "acolor",    "strichst"};

const std::vector<std::string> kPowderTableSetupKeys = {
    "FormPsel",    "Label2",      "Label3",      "Label4",      "Label6",      "Label10",     "Label11",
    "Frame1",      "Frame2",      "searchwhat0", "searchwhat1", "searchwhat2", "searchwhat3", "searchwhat4",
    "searchwhat5", "searchwhat6", "searchwhat7", "searchwhat8", "cancelp",     "okproptab"};

const std::vector<std::string> kPrimerDialogKeys = {
    "frmPrimer", "labPrimer", "cmdPrimer", "labBulLot",   "labMVStdd", "labCaseMfg",
    "labMVmes",  "labProLot", "labPresStdd", "labPressure", "labPriLot"};

const std::vector<std::string> kQuickStartKeys = {"frmfast",    "Label11", "Label14", "Label16", "Frame1", "Label7",
                                                  "lblMunname", "TAIL",    "Label2",  "Label1",  "faste",  "met_eng",
                                                  "Proceed",    "unit_length0", "unit_length1", "unit_mass0",
                                                  "unit_mass1"};

std::vector<Key> listed_keys() {
  std::vector<Key> keys;
  keys.push_back({"language", "language", "table"});
  for (int n : kMessages) keys.push_back({"messages", "msg" + std::to_string(n), "table"});
  for (int n : kOutputLabels) keys.push_back({"fileout", "txt" + std::to_string(n), "table"});
  for (const auto& k : kFastmsgSingles) keys.push_back({"fastmsg", k, "table"});
  for (const auto& array : kFastmsgArrays) {
    for (int i = array.first; i <= array.last; ++i) {
      keys.push_back({"fastmsg", array.prefix + std::to_string(i), "table"});
    }
  }
  const std::pair<const char*, const std::vector<std::string>*> windows[] = {
      {"files", &kFilesKeys},           {"frmMAIN", &kMainWindowKeys},
      {"form2", &kNoticeDialogKeys},    {"form3", &kCartridgeWindowKeys},
      {"form4", &kChargeWindowKeys},    {"form5", &kEstimatesWindowKeys},
      {"form7", &kResultsWindowKeys},   {"frmpsel", &kPowderTableSetupKeys},
      {"frmPrimer", &kPrimerDialogKeys}, {"frmfast", &kQuickStartKeys}};
  for (const auto& [section, names] : windows) {
    for (const auto& k : *names) keys.push_back({section, k, "table"});
  }
  // The notice page is drawn line by line from these keys.
  for (int n = 3; n <= 31; ++n) keys.push_back({"form2", "text_2_" + std::to_string(n), "table"});
  for (int n = 2; n <= 26; ++n) keys.push_back({"form2", "text_1_" + std::to_string(n), "table"});
  return keys;
}

// Keys that are missing or empty in the file, one per line.
std::string missing_keys(const fs::path& file, const std::vector<Key>& keys) {
  const IniReader reader(file);
  std::ostringstream missing;
  for (const auto& k : keys) {
    if (reader.value(k.section, k.key).empty()) {
      missing << "[" << k.section << "] " << k.key << "  (" << k.where << ")\n";
    }
  }
  return missing.str();
}

// ---- The file as lines ----

struct Line {
  int number = 0;
  std::string text;
};

std::vector<Line> file_lines(const std::string& bytes) {
  std::vector<Line> lines;
  std::size_t pos = 0;
  int number = 1;
  while (pos < bytes.size()) {
    std::size_t end = bytes.find("\r\n", pos);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back({number++, bytes.substr(pos, end - pos)});
    pos = end + 2;
  }
  return lines;
}

struct Entry {
  int line = 0;
  std::string section;
  std::string key;
  std::string value;  // as the reader gives it: trimmed, one pair of quotes removed
};

std::vector<Entry> file_entries(const std::string& bytes) {
  std::vector<Entry> entries;
  std::string section;
  for (const auto& line : file_lines(bytes)) {
    const std::string_view t = trim(line.text);
    if (t.empty() || t.front() == ';') continue;
    if (t.front() == '[') {
      section = std::string(trim(t.substr(1, t.find(']') - 1)));
      continue;
    }
    const auto eq = line.text.find('=');
    if (eq == std::string::npos) continue;
    std::string_view value = trim(std::string_view(line.text).substr(eq + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    entries.push_back({line.number, section, std::string(trim(std::string_view(line.text).substr(0, eq))),
                       std::string(value)});
  }
  return entries;
}

struct ShippedFile {
  const char* file;
  const char* language;  // the name tips, the unit table and English-only behaviour go by
};

const ShippedFile kShippedFiles[] = {{"dh_english.lan", "english"},
                                     {"dh_german.lan", "german"},
                                     {"dh_french.lan", "french"},
                                     {"dh_russian.lan", "russian"}};

class ShippedLanguageFile : public ::testing::TestWithParam<ShippedFile> {
 protected:
  void SetUp() override {
    path_ = language_file(GetParam().file);
    bytes_ = read_bytes(path_);
    ASSERT_FALSE(bytes_.empty()) << path_;
  }
  fs::path path_;
  std::string bytes_;
};

INSTANTIATE_TEST_SUITE_P(Lan, ShippedLanguageFile, ::testing::ValuesIn(kShippedFiles),
                         [](const ::testing::TestParamInfo<ShippedFile>& info) {
                           return std::string(info.param.language);
                         });

TEST(LanguageSources, ScannerFindsTheLookupsOfTheSources) {
  const Scan scan = scan_sources();
  EXPECT_GT(scan.files, 10);
  const auto count = [&](const char* section) {
    return std::count_if(scan.keys.begin(), scan.keys.end(),
                         [&](const Key& k) { return k.section == section; });
  };
  // The engine already asks for messages and run remarks; a scanner that finds
  // none is looking in the wrong place or with a broken pattern.
  EXPECT_GT(count("messages"), 10);
  EXPECT_GT(count("fastmsg"), 5);
}

TEST_P(ShippedLanguageFile, HasEveryKeyTheSourcesAskFor) {
  EXPECT_EQ(missing_keys(path_, scan_sources().keys), "");
}

TEST_P(ShippedLanguageFile, HasEveryTextTheLoaderKeepsInMemory) {
  std::vector<Key> keys;
  for (const std::string& key : all_fast_message_keys()) keys.push_back({"fastmsg", key, "loader"});
  EXPECT_EQ(missing_keys(path_, keys), "");
}

TEST_P(ShippedLanguageFile, LoadingItFillsThePromptsOfTheMainWindowsSection) {
  // The main window sets its own captions; the prompts other commands take
  // from its section must still be there once the file is loaded.
  LanguageTexts texts;
  set_language_file(texts, path_.string());
  read_language_texts(texts);
  EXPECT_FALSE(texts.print_comment_prompt.empty());
  EXPECT_FALSE(texts.charge_step_percent_prompt_text.empty());
  EXPECT_FALSE(texts.charge_step_weight_prompt_text.empty());
  EXPECT_FALSE(texts.print_travel_axis_title_text.empty());
}

TEST_P(ShippedLanguageFile, HasEveryTextOfTheWindowsTheEnglishFileCovers) {
  // A window whose section the English file has must find every key its text
  // setter reads; windows of later work have no section yet and are skipped.
  std::set<std::string> sections;
  for (const auto& e : file_entries(read_bytes(english_file()))) sections.insert(lower(e.section));
  std::vector<Key> keys;
  for (const WindowTextTable& table : window_text_tables()) {
    if (sections.count(lower(table.section)) == 0) continue;
    for (const std::string& key : window_text_keys(table)) {
      keys.push_back({std::string(table.section), key, std::string(table.window)});
    }
  }
  EXPECT_GT(keys.size(), 200U);
  EXPECT_EQ(missing_keys(path_, keys), "");
}

TEST_P(ShippedLanguageFile, HasEveryListedKey) { EXPECT_EQ(missing_keys(path_, listed_keys()), ""); }

TEST_P(ShippedLanguageFile, HasEveryKeyOfTheEnglishFile) {
  std::vector<Key> keys;
  for (const auto& e : file_entries(read_bytes(english_file()))) {
    if (!e.value.empty()) keys.push_back({e.section, e.key, "dh_english.lan line " + std::to_string(e.line)});
  }
  EXPECT_EQ(missing_keys(path_, keys), "");
}

TEST_P(ShippedLanguageFile, NamesItsLanguageAsTheProgramComparesIt) {
  // Tips are looked up under this name, the unit table is named after it, and
  // English-only behaviour compares it with "english" exactly.
  EXPECT_EQ(read_ini_value("language", "language", path_), GetParam().language);
}

TEST_P(ShippedLanguageFile, IsUtf8WithCrLfLineEnds) {
  EXPECT_TRUE(is_valid_utf8(bytes_));
  EXPECT_FALSE(bytes_.starts_with("\xEF\xBB\xBF"));
  ASSERT_GE(bytes_.size(), 2U);
  EXPECT_EQ(bytes_.substr(bytes_.size() - 2), "\r\n");
  for (std::size_t i = 0; i < bytes_.size(); ++i) {
    if (bytes_[i] == '\n') {
      ASSERT_TRUE(i > 0 && bytes_[i - 1] == '\r') << "bare LF at byte " << i;
    }
    if (bytes_[i] == '\r') {
      ASSERT_TRUE(i + 1 < bytes_.size() && bytes_[i + 1] == '\n') << "bare CR at byte " << i;
    }
  }
}

TEST_P(ShippedLanguageFile, EveryLineIsASectionAKeyACommentOrBlank) {
  bool in_section = false;
  for (const auto& line : file_lines(bytes_)) {
    const std::string_view t = trim(line.text);
    if (t.empty() || t.front() == ';') continue;
    if (t.front() == '[') {
      EXPECT_TRUE(t.back() == ']' && t.size() > 2) << "line " << line.number << ": " << line.text;
      in_section = true;
      continue;
    }
    EXPECT_TRUE(in_section) << "line " << line.number << " stands before any section";
    const auto eq = line.text.find('=');
    ASSERT_NE(eq, std::string::npos) << "line " << line.number << " has no '=': " << line.text;
    EXPECT_FALSE(trim(std::string_view(line.text).substr(0, eq)).empty())
        << "line " << line.number << " has no key";
  }
}

TEST_P(ShippedLanguageFile, ValuesFitTheReadBuffer) {
  for (const auto& e : file_entries(bytes_)) {
    EXPECT_LE(utf8_length(e.value), kIniMaxValueLength)
        << "[" << e.section << "] " << e.key << " (line " << e.line << ")";
  }
}

TEST_P(ShippedLanguageFile, NoSectionOrKeyTwice) {
  // The reader takes the first of two equal sections or keys and silently drops
  // the rest, so a second one is always a mistake.
  std::set<std::string> sections;
  std::string section;
  for (const auto& line : file_lines(bytes_)) {
    const std::string_view t = trim(line.text);
    if (!t.empty() && t.front() == '[') {
      section = lower(trim(t.substr(1, t.size() - 2)));
      EXPECT_TRUE(sections.insert(section).second) << "section [" << section << "] twice";
    }
  }
  std::set<std::pair<std::string, std::string>> keys;
  for (const auto& e : file_entries(bytes_)) {
    EXPECT_TRUE(keys.insert({lower(e.section), lower(e.key)}).second)
        << "[" << e.section << "] " << e.key << " twice (line " << e.line << ")";
  }
}

std::vector<std::string> split_at_bars(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, '|');) parts.push_back(part);
  return parts;
}

TEST_P(ShippedLanguageFile, FileTypesNameTheirPatterns) {
  // The file dialog takes the pattern from the parentheses of the description;
  // without them it warns and lists nothing. The patterns are the program's,
  // the same in every language.
  for (int n = 1; n <= 13; ++n) {
    const std::string key = "flffilt" + std::to_string(n);
    const std::vector<std::string> parts = split_at_bars(read_ini_value("fastmsg", key, path_));
    const std::vector<std::string> english = split_at_bars(read_ini_value("fastmsg", key, english_file()));
    ASSERT_TRUE(!parts.empty() && parts.size() % 2 == 0 && parts.size() == english.size()) << key;
    for (std::size_t i = 0; i < parts.size(); i += 2) {
      EXPECT_NE(parts[i].find("(" + parts[i + 1] + ")"), std::string::npos) << key << ": " << parts[i];
      EXPECT_EQ(parts[i + 1], english[i + 1]) << key;
    }
  }
}

TEST_P(ShippedLanguageFile, KeepsTheFormOfEveryEnglishText) {
  // What the program does with a text besides showing it: the blanks at its
  // ends join it to a title, number or path; "&" marks an access key; a tab
  // parts a menu caption from its shortcut; a notice line ends in its look
  // after "|"; a column head line is as wide as the numbers under it.
  const IniReader reader(path_);
  for (const auto& e : file_entries(read_bytes(english_file()))) {
    if (e.value.empty()) continue;
    const std::string where = "[" + e.section + "] " + e.key;
    const std::string value = reader.value(e.section, e.key);
    if (value.empty()) continue;  // reported as missing
    EXPECT_EQ(value.front() == ' ', e.value.front() == ' ') << where << ": \"" << value << "\"";
    EXPECT_EQ(value.back() == ' ', e.value.back() == ' ') << where << ": \"" << value << "\"";
    EXPECT_EQ(value.find('&') != std::string::npos, e.value.find('&') != std::string::npos) << where;
    EXPECT_EQ(value.find('\t') != std::string::npos, e.value.find('\t') != std::string::npos) << where;
    const auto bar = e.value.find('|');
    if (lower(e.section) == "form2" && bar != std::string::npos) {
      EXPECT_EQ(value.substr(value.find('|')), e.value.substr(bar)) << where;
    }
    if (e.value.find("   ") != std::string::npos) {
      EXPECT_EQ(utf8_length(value), utf8_length(e.value)) << where << ": \"" << value << "\"";
    }
  }
}

TEST_P(ShippedLanguageFile, TheBannerNamesThePhraseThatHidesIt) {
  // The phrase is looked for in the capitalised box text, so one with small
  // letters could never be typed; the banner tells the user what to type.
  const std::string phrase = read_ini_value("fastmsg", "agreeit2", path_);
  ASSERT_FALSE(phrase.empty());
  EXPECT_EQ(upper_case_text(phrase), phrase);
  EXPECT_NE(read_ini_value("fastmsg", "agreeit1", path_).find(phrase), std::string::npos);
}

TEST_P(ShippedLanguageFile, JoinedTextsKeepTheirBlanks) {
  // These texts are put directly before or after a title, a number or a path;
  // a lost pair of quotes would glue the words together.
  struct Case {
    const char* section;
    const char* key;
    bool leading;
    bool trailing;
  };
  const Case cases[] = {
      {"fastmsg", "fehlEG", true, false},     {"fastmsg", "foal", true, true},
      {"fastmsg", "flfempty", true, false},   {"fastmsg", "flfdial1", true, false},
      {"fastmsg", "flfdial9", true, false},   {"fastmsg", "fwarn1", true, false},
      {"fastmsg", "fwarn8", true, false},     {"fastmsg", "fwarn14", true, false},
      {"fastmsg", "fwarn15", false, true},    {"fastmsg", "ftable2", true, false},
      {"fastmsg", "ftable24", true, false},   {"fastmsg", "fcrgvar1", false, true},
      {"fastmsg", "fcrgvar2", true, false},   {"fastmsg", "pmin", false, true},
      {"fastmsg", "warning1", false, true},   {"fastmsg", "agreeit1", true, false},
      {"messages", "msg59", true, false},     {"messages", "msg82", true, false},
      {"messages", "msg87", true, false},     {"messages", "msg100", false, true},
      {"messages", "msg151", true, false},    {"messages", "msg167", false, true},
      {"messages", "msg168", true, false},    {"messages", "msg179", false, true},
      {"messages", "msg185", false, true},    {"messages", "msg192", false, true},
      {"messages", "msg921", true, false},    {"messages", "msg923", true, false},
      {"messages", "msg924", true, false},    {"messages", "msg925", true, false},
      {"messages", "msg1273", true, true},    {"messages", "msg1274", true, true},
      {"frmMAIN", "fldtto", true, true},      {"form3", "form3", true, false},
      {"form4", "form4", true, false},        {"form5", "Form5", true, false},
      {"frmpsel", "FormPsel", true, false},   {"frmgset", "FormGset", true, false},
      {"frmPrimer", "frmPrimer", true, false}, {"frmfast", "frmfast", true, false},
      {"messages", "msg183", true, false},    {"messages", "msg198", true, false},
      {"fileout", "txt8", false, true},       {"fileout", "txt9", false, true},
      {"fileout", "txt90", false, true},      {"fileout", "txt125", true, false}};
  const IniReader reader(path_);
  for (const auto& c : cases) {
    const std::string value = reader.value(c.section, c.key);
    ASSERT_FALSE(value.empty()) << c.key;
    if (c.leading) {
      EXPECT_EQ(value.front(), ' ') << "[" << c.section << "] " << c.key;
    }
    if (c.trailing) {
      EXPECT_EQ(value.back(), ' ') << "[" << c.section << "] " << c.key;
    }
  }
}

TEST_P(ShippedLanguageFile, NoticeLinesCarryReadableFormats) {
  // A notice line is "text|bold,italic,underline,colour"; each part of the
  // format is a whole number (or True/False), else the line loses its look.
  static const std::regex format(R"(^(-?\d+|True|False)?(,(-?\d+|True|False)?){0,2}(,-?\d+)?$)");
  for (int n = 3; n <= 31; ++n) {
    const std::string value = read_ini_value("form2", "text_2_" + std::to_string(n), path_);
    const auto bar = value.find('|');
    if (bar == std::string::npos) continue;
    const std::string style = value.substr(bar + 1);
    EXPECT_TRUE(std::regex_match(style, format)) << "text_2_" << n << ": " << value;
  }
}

TEST_P(ShippedLanguageFile, TheRestartNoticeNamesItsButtonsAsTheyAreLabelled) {
  // Lines 30 and 31 show beside Continue and the button that ends the
  // program; a line that names another word sends the user looking for it.
  const auto caption = [&](const char* key) {
    std::string text = read_ini_value("form2", key, path_);
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    return text;
  };
  const std::string line = read_ini_value("form2", "text_2_30", path_) + " " + read_ini_value("form2", "text_2_31", path_);
  for (const char* button : {"weiter", "schluss"}) {
    const std::string name = caption(button);
    ASSERT_FALSE(name.empty()) << button;
    EXPECT_NE(line.find(name), std::string::npos) << button << " \"" << name << "\" in: " << line;
  }
}

TEST_P(ShippedLanguageFile, ThePowderTablePlaceholderNamesTheSetUpAsTheMenuLabelsIt) {
  // While a powder table is the view only the set-up's OK computes it; the
  // placeholder sends the user there by the words of the menu and the button.
  const auto caption = [&](const char* section, const char* key) {
    std::string text = read_ini_value(section, key, path_);
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    return text;
  };
  const std::string line = read_ini_value("messages", "msg1313", path_);
  ASSERT_FALSE(line.empty());
  for (const auto& [section, key] : {std::pair{"frmMAIN", "options"}, std::pair{"frmMAIN", "powd_set"},
                                     std::pair{"frmpsel", "okproptab"}}) {
    const std::string name = caption(section, key);
    ASSERT_FALSE(name.empty()) << key;
    EXPECT_NE(line.find(name), std::string::npos) << key << " \"" << name << "\" in: " << line;
  }
}

}  // namespace
}  // namespace dravenhol
