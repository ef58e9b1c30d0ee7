/*
 * Checks the pure helpers behind the file dialog form, each one driven by a table of cases run in
 * a loop. The helpers covered are: filter-string parsing, pattern and default extension from a
 * description, splitting a start path, building the chosen path with its refusals, the name box
 * colour, and mapping a folder to a drive root. dialog_texts supplies the texts the helpers fall
 * back on or put into warnings, so expected strings can be matched exactly.
 */
#include "base/file_dialog_form.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/language.h"

namespace dravenhol {
namespace {

// Each field the tests read gets a distinct text, so every expected description or warning traces
// back to one field.
LanguageTexts dialog_texts() {
  LanguageTexts t;
  t.all_files_filter_text = "All Files (*.*)";
  t.text_files_filter_text = "Text (*.txt)";
  t.extension_only_text = "Only the extension";
  t.path_too_long_text = "Too long:\n";
  return t;
}

// number is one-based while chosen is zero-based: in the second case, 2 selects "B (*.b)" at index
// 1. A number past the list (3 with one pair) falls back to 0. An empty filter lists all-files
// before text, but a filter with no bar lists text before all-files. A trailing bar adds nothing,
// and a description whose pattern is left out is still listed.
TEST(FileDialogForm, ParsesFilterPairsAndTheDefaultLists) {
  const LanguageTexts texts = dialog_texts();
  struct Case {
    const char* filter;
    int number;
    std::vector<std::string> descriptions;
    int chosen;
  };
  const Case cases[] = {
      {"Bullet data (*.bul)|*.bul", 1, {"Bullet data (*.bul)"}, 0},
      {"A (*.a)|*.a|B (*.b)|*.b|", 2, {"A (*.a)", "B (*.b)"}, 1},
      {"A (*.a)|*.a|B (*.b)", 1, {"A (*.a)", "B (*.b)"}, 0},  // a pattern left out at the end
      {"A (*.a)|*.a", 3, {"A (*.a)"}, 0},                     // a number past the list
      {"", 1, {"All Files (*.*)", "Text (*.txt)"}, 0},
      {"Tips (*.tip)", 1, {"Text (*.txt)", "All Files (*.*)"}, 0},  // no bar at all
  };
  for (const Case& c : cases) {
    const FilterList list = parse_filter_list(c.filter, c.number, texts);
    EXPECT_EQ(list.descriptions, c.descriptions) << c.filter;
    EXPECT_EQ(list.chosen, c.chosen) << c.filter;
  }
}

// The default extension is the pattern without its leading "*": "*.bul" gives ".bul", "*.*" gives
// ".*" and "*" gives "". A description without a parenthesised pattern sets pattern_missing and
// leaves both strings empty.
TEST(FileDialogForm, FilterGivesPatternAndDefaultExtension) {
  struct Case {
    const char* description;
    const char* pattern;
    const char* extension;
    bool missing;
  };
  const Case cases[] = {
      {"Bullet data (*.bul)", "*.bul", ".bul", false},
      {"All Files (*.*)", "*.*", ".*", false},
      {"Everything (*)", "*", "", false},
      {"Bullet data", "", "", true},  // no pattern: nothing listed, no extension
  };
  for (const Case& c : cases) {
    const FilterChoice choice = choose_filter(c.description);
    EXPECT_EQ(choice.pattern, c.pattern) << c.description;
    EXPECT_EQ(choice.default_extension, c.extension) << c.description;
    EXPECT_EQ(choice.pattern_missing, c.missing) << c.description;
  }
}

// The folder runs up to and including the last slash and the name is what follows it. "/x.dat"
// gives "/" and "x.dat", and a trailing slash gives an empty name. Only an empty start gives no
// name at all (nullopt), which differs from an empty name.
TEST(FileDialogForm, StartPathGivesFolderAndProposedName) {
  struct Case {
    const char* start;
    const char* folder;
    std::optional<std::string> name;
  };
  const Case cases[] = {
      {"/home/ann/data/bullets/*.bul", "/home/ann/data/bullets/", "*.bul"},
      {"/home/ann/data/x.dat", "/home/ann/data/", "x.dat"},
      {"/x.dat", "/", "x.dat"},
      {"/home/ann/", "/home/ann/", ""},
      {"*.dat", "", "*.dat"},  // no folder: the current one
      {"", "", std::nullopt},
  };
  for (const Case& c : cases) {
    const StartPlace place = start_place(c.start);
    EXPECT_EQ(place.folder, c.folder) << c.start;
    EXPECT_EQ(place.name, c.name) << c.start;
  }
}

// A folder without a trailing slash gets one. The extension is added only when the last path
// component has no dot, and ".*" or "" adds nothing. A name holding a slash is an absolute path on
// its own or relative to the folder, and dots in its folder parts ("/other.d/x") are ignored.
TEST(FileDialogForm, ChosenPathAddsTheExtensionOnlyToANameWithoutDot) {
  const LanguageTexts texts = dialog_texts();
  struct Case {
    const char* folder;
    const char* name;
    const char* extension;
    const char* path;
  };
  const Case cases[] = {
      {"/data/", "x", ".dat", "/data/x.dat"},
      {"/data", "x", ".dat", "/data/x.dat"},
      {"/data/", "x.txt", ".dat", "/data/x.txt"},
      {"/data/", "README", ".*", "/data/README"},  // all files: a name without extension stays one
      {"/data/", "x", "", "/data/x"},
      // A typed path is taken as it is; only its file name's dot counts.
      {"/data/", "/other/x", ".dat", "/other/x.dat"},
      {"/data/", "/other/x.txt", ".dat", "/other/x.txt"},
      {"/data/", "/other.d/x", ".dat", "/other.d/x.dat"},
      {"/data/", "sub.d/x", ".dat", "/data/sub.d/x.dat"},
  };
  for (const Case& c : cases) {
    const ChosenPath chosen = build_chosen_path(c.folder, c.name, c.extension, texts, "Dravenhol");
    EXPECT_EQ(chosen.path, c.path) << c.name;
    EXPECT_FALSE(chosen.refused) << c.name;
    EXPECT_FALSE(chosen.warning) << c.name;
  }
}

// The extension alone, compared without regard to case, is refused with an exclamation warning
// whose title is the last argument.
TEST(FileDialogForm, ChosenPathRefusesTheExtensionAloneAndPathsOf256Characters) {
  const LanguageTexts texts = dialog_texts();
  for (const char* name : {".dat", ".DAT"}) {
    const ChosenPath chosen = build_chosen_path("/data/", name, ".dat", texts, "Dravenhol");
    EXPECT_TRUE(chosen.refused) << name;
    EXPECT_EQ(chosen.path, "");
    ASSERT_TRUE(chosen.warning);
    EXPECT_EQ(chosen.warning->text, "Only the extension");
    EXPECT_EQ(chosen.warning->title, "Dravenhol");
    EXPECT_EQ(chosen.warning->icon, MessageIcon::Exclamation);
  }

  // Characters count, not bytes: "ä" takes two bytes.
  const auto umlauts = [](std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += "\xC3\xA4";
    return s;
  };
  // 3 characters of "/d/" plus 248 two-byte characters plus 4 of ".dat" make 255 characters, which
  // is accepted though it is 503 bytes.
  const ChosenPath fits = build_chosen_path("/d/", umlauts(248), ".dat", texts, "Dravenhol");  // 255 characters
  EXPECT_EQ(fits.path, "/d/" + umlauts(248) + ".dat");

  // One more character gives 256, which is refused; the warning is path_too_long_text followed by
  // the path between ">> " and " <<".
  const std::string long_path = "/d/" + umlauts(249) + ".dat";  // 256 characters
  const ChosenPath too_long = build_chosen_path("/d/", umlauts(249), ".dat", texts, "Dravenhol");
  EXPECT_TRUE(too_long.refused);
  EXPECT_EQ(too_long.path, "");
  ASSERT_TRUE(too_long.warning);
  EXPECT_EQ(too_long.warning->text, "Too long:\n>> " + long_path + " <<");
}

// The limit is counted in characters: 255 two-byte characters (510 bytes) still stay black.
TEST(FileDialogForm, NameBoxTurnsRedAt256Characters) {
  EXPECT_EQ(name_box_text_color(std::string(255, 'a')), kBlack);
  EXPECT_EQ(name_box_text_color(std::string(256, 'a')), kRed);
  std::string umlauts;
  for (int i = 0; i < 255; ++i) umlauts += "\xC3\xA4";
  EXPECT_EQ(name_box_text_color(umlauts), kBlack);
}

// The deepest root that holds the folder at a path boundary wins. "/home/anna" is not under
// "/home/ann", so it falls to "/" at index 0. A root's trailing slash does not matter
// ("/media/usb" matches "/media/usb/"), and a folder under no root gives -1.
TEST(FileDialogForm, FolderBelongsToTheDeepestDriveHoldingIt) {
  const std::vector<std::string> roots = {"/", "/home/ann", "/media/usb/"};
  struct Case {
    const char* folder;
    int drive;
  };
  const Case cases[] = {
      {"/home/ann/data", 1}, {"/home/ann", 1}, {"/home/anna", 0}, {"/media/usb", 2}, {"/media/usb/x", 2}, {"/etc", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(drive_of_folder(roots, c.folder), c.drive) << c.folder;
  EXPECT_EQ(drive_of_folder({"/home/ann"}, "/etc"), -1);
}

}  // namespace
}  // namespace dravenhol
