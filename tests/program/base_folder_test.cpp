/*
 * These tests cover how the program picks the folder that holds its settings and data.
 * find_base_folder tries candidate folders for dravnfw.set through an exists check the caller
 * passes in. choose_base_folder falls back to making the user's folder under Documents and seeding
 * it from the shipped files. seed_user_folder copies without overwriting what is already there.
 * set_file_names and the path helpers then build every file name from the chosen folders. The
 * fixture lays out a real folder tree in a temporary folder, so only the tests that pass a
 * set-backed exists check stay off the disk.
 */
#include "program/base_folder.h"

#include <gtest/gtest.h>

#include <set>

#include "../base/temp_folder.h"
#include "base/ini.h"
#include "base/paths.h"
#include "program/program_state.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;

// A home folder with Documents, a program folder and a shipment of lan/ and data/.
class BaseFolder : public testing_support::TempFolderTest {
 protected:
  // The tree has a Documents folder, an empty program folder and a shipment with lan/ and
  // data/powders/. Seeding is expected to copy from this shipment, so later tests compare the
  // copies' contents with these texts.
  void SetUp() override {
    TempFolderTest::SetUp();
    documents_ = at("home/Documents");
    program_ = at("opt/dravenhol");
    shipped_ = at("share/dravenhol");
    fs::create_directories(documents_);
    fs::create_directories(program_);
    fs::create_directories(shipped_ / "lan");
    fs::create_directories(shipped_ / "data/powders");
    put(shipped_ / "lan/dh_english.lan", "[language]\r\nlanguage=english\r\n");
    put(shipped_ / "data/powders/dravnfw.pro", "shipped powders");
    put(shipped_ / "data/powders/dravnfw.bpw", "shipped black powders");
  }

  fs::path documents_;
  fs::path program_;
  fs::path shipped_;
};

// The exists check only looks a path up in the set, so the test decides which settings files
// exist. Documents/Dravenhol is checked before the program folder, and it wins as soon as both
// hold dravnfw.set.
TEST_F(BaseFolder, TheFirstCandidateHoldingTheSettingsFileWins) {
  const fs::path user = documents_ / "Dravenhol";
  std::set<fs::path> files;
  const ExistsCheck exists = [&](const fs::path& p) { return files.count(p) > 0; };

  // With no settings file in any candidate folder, the result is an empty optional rather than
  // some default folder.
  EXPECT_FALSE(find_base_folder(documents_, program_, exists));

  files.insert(program_ / "dravnfw.set");
  auto found = find_base_folder(documents_, program_, exists);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->folder, program_);
  EXPECT_EQ(found->source, BaseFolderSource::program_folder);

  files.insert(user / "dravnfw.set");
  found = find_base_folder(documents_, program_, exists);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->folder, user);
  EXPECT_EQ(found->source, BaseFolderSource::documents);

  // No documents folder known: that candidate is skipped.
  found = find_base_folder({}, program_, exists);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->folder, program_);
}

// On the real disk the first call makes Documents/Dravenhol, seeds it and writes a settings file
// that names the seeded language file and the powder file stem; its source is created. The second
// call finds that settings file, so its source becomes documents.
TEST_F(BaseFolder, WithoutSettingsAnywhereTheUsersFolderIsMadeAndSeeded) {
  const BaseFolderChoice choice = choose_base_folder(documents_, program_, shipped_);
  const fs::path user = documents_ / "Dravenhol";
  EXPECT_EQ(choice.folder, user);
  EXPECT_EQ(choice.source, BaseFolderSource::created);
  EXPECT_EQ(choice.error, "");
  EXPECT_EQ(get(user / "data/powders/dravnfw.pro"), "shipped powders");
  EXPECT_TRUE(fs::exists(user / "lan/dh_english.lan"));
  EXPECT_EQ(read_ini_value("startup", "lanfile", user / "dravnfw.set"), (user / "lan/dh_english.lan").string());
  // The black-powder file has no default name: the settings name the seeded one.
  EXPECT_EQ(read_ini_value("startup", "bpwfil", user / "dravnfw.set"), user.string() + "/data/powders/dravnfw.");
  // Nothing is written beside the program, even though the program folder is also a candidate.
  EXPECT_FALSE(fs::exists(program_ / "dravnfw.set"));

  // The next start finds it.
  const BaseFolderChoice again = choose_base_folder(documents_, program_, shipped_);
  EXPECT_EQ(again.folder, user);
  EXPECT_EQ(again.source, BaseFolderSource::documents);
}

// The user's own powder file and settings are already there and must come through seeding
// unchanged. extra.pro is new, so it is copied, and it is shipped write-protected.
TEST_F(BaseFolder, SeedingNeverReplacesTheUsersFilesAndMakesCopiesWritable) {
  const fs::path user = documents_ / "Dravenhol";
  fs::create_directories(user / "data/powders");
  put(user / "data/powders/dravnfw.pro", "my own powders");
  put(user / "dravnfw.set", "[startup]\r\nlanfile=/elsewhere/dh_german.lan\r\n");
  put(shipped_ / "data/powders/extra.pro", "extra");
  make_write_protected(shipped_ / "data/powders/extra.pro");

  EXPECT_EQ(seed_user_folder(user, shipped_), "");
  EXPECT_EQ(get(user / "data/powders/dravnfw.pro"), "my own powders");
  EXPECT_EQ(read_ini_value("startup", "lanfile", user / "dravnfw.set"), "/elsewhere/dh_german.lan");
  // The copy must be owner-writable even though its shipped source is write-protected.
  const fs::perms copied = fs::status(user / "data/powders/extra.pro").permissions();
  EXPECT_NE(copied & fs::perms::owner_write, fs::perms::none);
}

// at("nothing-shipped") names a folder that is never created. Seeding still reports no error and
// writes a settings file whose lanfile and bpwfil are empty.
TEST_F(BaseFolder, AShipmentWithoutLanguagesStillGivesASettingsFile) {
  const fs::path user = documents_ / "Dravenhol";
  EXPECT_EQ(seed_user_folder(user, at("nothing-shipped")), "");
  EXPECT_TRUE(fs::exists(user / "dravnfw.set"));
  EXPECT_EQ(read_ini_value("startup", "lanfile", user / "dravnfw.set"), "");
  EXPECT_EQ(read_ini_value("startup", "bpwfil", user / "dravnfw.set"), "");
}

// A plain file at Documents/Dravenhol stops the folder from being made, so an error text is
// expected. With no Documents folder and no settings beside the program, the chosen folder comes
// back empty.
TEST_F(BaseFolder, AFolderThatCannotBeMadeIsReported) {
  put(at("home/Documents/Dravenhol"), "a file where the folder should be");
  const BaseFolderChoice choice = choose_base_folder(documents_, program_, shipped_);
  EXPECT_NE(choice.error, "");
  EXPECT_EQ(choose_base_folder({}, program_, shipped_).folder, fs::path());
}

// The base folder gets a trailing slash, and each data stem ends in "dravnfw." so that the caller
// adds the extension. The primer stem and the shipped language folder come from the program folder
// instead. An empty base folder gives relative names with no leading slash.
TEST(FileNames, AreBuiltFromTheBaseAndProgramFolders) {
  ProgramState s;
  set_file_names(s, "/home/u/Documents/Dravenhol", "/opt/dravenhol");
  EXPECT_EQ(s.files.base_folder, "/home/u/Documents/Dravenhol/");
  EXPECT_EQ(s.files.settings_file, "/home/u/Documents/Dravenhol/dravnfw.set");
  EXPECT_EQ(s.files.transfer_file, "/home/u/Documents/Dravenhol/dravnfw.xmt");
  EXPECT_EQ(s.files.bullet_file_stem, "/home/u/Documents/Dravenhol/data/bullets/dravnfw.");
  EXPECT_EQ(s.files.powder_file_stem, "/home/u/Documents/Dravenhol/data/powders/dravnfw.");
  EXPECT_EQ(s.files.cartridge_file_stem, "/home/u/Documents/Dravenhol/data/calibers/dravnfw.");
  EXPECT_EQ(s.files.gun_file_stem, "/home/u/Documents/Dravenhol/data/weapons/dravnfw.");
  EXPECT_EQ(s.primer_file_stem, "/opt/dravenhol/nameprim.");
  EXPECT_EQ(s.texts.english_language_file, "/home/u/Documents/Dravenhol/lan/dh_english.lan");
  EXPECT_EQ(s.texts.russian_language_file, "/home/u/Documents/Dravenhol/lan/dh_russian.lan");
  EXPECT_EQ(s.texts.unit_table_file, "/home/u/Documents/Dravenhol/lan/english.cnv");
  // What the user's language files lack comes from those beside the program.
  EXPECT_EQ(s.texts.shipped_language_folder, "/opt/dravenhol/lan");

  ProgramState relative;
  set_file_names(relative, "", "/opt/dravenhol");
  EXPECT_EQ(relative.files.settings_file, "dravnfw.set");
  EXPECT_EQ(relative.files.bullet_file_stem, "data/bullets/dravnfw.");
}

// Backslashes become slashes and a trailing slash is dropped, but "/tsrform" keeps "/" as its
// folder. A bare name or an empty path has no folder part, so the second argument is returned.
TEST(PathHelpers, DirectoryOfPath) {
  const std::pair<const char*, const char*> cases[] = {
      {"/opt/tsrform/tsrform", "/opt/tsrform"},
      {"C:\\Programs\\TSRForm\\TSRFORM.EXE", "C:/Programs/TSRForm"},
      {"/opt/tsrform/", "/opt/tsrform"},
      {"/tsrform", "/"},
      {"tsrform", "/current"},
      {"", "/current"},
  };
  for (const auto& [path, folder] : cases) {
    EXPECT_EQ(get_directory_of_path(path, "/current"), folder) << path;
  }
}

// Expected search order: Documents/TSRForm/tsrform.tfm first, then tsrform.tfm beside the program
// path. The result is the stem with a trailing dot, or nothing when neither exists.
// find_data_folder returns the Documents folder with a trailing slash, or "" when the file is
// absent. An empty program path searches the current folder.
TEST(PathHelpers, DesignDataIsLookedForUnderTheDocumentsThenBesideTheProgram) {
  std::set<fs::path> files;
  const ExistsCheck exists = [&](const fs::path& p) { return files.count(p) > 0; };
  const fs::path documents = "/home/u/Documents";

  EXPECT_FALSE(locate_design_data(documents, "/opt/TSRForm/tsrform", "/cwd", exists));
  EXPECT_EQ(find_data_folder(documents, "TSRForm/tsrform.tfm", exists), "");

  files.insert("/opt/TSRForm/tsrform.tfm");
  EXPECT_EQ(locate_design_data(documents, "/opt/TSRForm/tsrform", "/cwd", exists), "/opt/TSRForm/tsrform.");

  files.insert("/home/u/Documents/TSRForm/tsrform.tfm");
  EXPECT_EQ(locate_design_data(documents, "/opt/TSRForm/tsrform", "/cwd", exists),
            "/home/u/Documents/TSRForm/tsrform.");
  EXPECT_EQ(find_data_folder(documents, "TSRForm/tsrform.tfm", exists), "/home/u/Documents/");

  // Not on the path: the current folder stands in for the program's.
  files.insert("/cwd/tsrform.tfm");
  EXPECT_EQ(locate_design_data({}, "", "/cwd", exists), "/cwd/tsrform.");
}

}  // namespace
}  // namespace dravenhol
