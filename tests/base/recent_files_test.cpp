#include "base/recent_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ini.h"
#include "temp_folder.h"

namespace dravenhol {
namespace {

using List = std::vector<std::string>;

// Each step opens one stem into the list the step before left.
TEST(RecentFiles, NewestFirstOnceEachWithoutRegardToCase) {
  struct Step {
    const char* opened;
    List expected;
  };
  const Step steps[] = {
      {"/d/A.", {"/d/A."}},  // replaces the empty starting entry
      {"/d/B.", {"/d/B.", "/d/A."}},
      {"/d/C.", {"/d/C.", "/d/B.", "/d/A."}},
      {"/d/B.", {"/d/B.", "/d/C.", "/d/A."}},
      {"/d/a.", {"/d/a.", "/d/B.", "/d/C."}},  // other case: to the top as now written, same length
      {"/d/a.", {"/d/a.", "/d/B.", "/d/C."}},
  };
  List list{""};
  for (const Step& step : steps) {
    add_recent_file(list, step.opened, 8);
    EXPECT_EQ(list, step.expected) << "after " << step.opened;
  }
}

TEST(RecentFiles, AFullListDropsItsLastEntry) {
  List list{""};
  for (const char* stem : {"/a.", "/b.", "/c.", "/d."}) add_recent_file(list, stem, 3);
  EXPECT_EQ(list, (List{"/d.", "/c.", "/b."}));
  // Reopening one of them keeps the length; a maximum below 1 still holds the newest.
  add_recent_file(list, "/b.", 3);
  EXPECT_EQ(list, (List{"/b.", "/d.", "/c."}));
  add_recent_file(list, "/e.", 0);
  EXPECT_EQ(list, List{"/e."});
}

TEST(RecentFiles, CaptionsNumberTheEntriesAndShowTheirAmpersands) {
  EXPECT_EQ(recent_menu_captions(List{""}, "dat"), List{""});
  EXPECT_EQ(recent_menu_captions(List{"/l/7x64.", "/l/R&D & co."}, "dat"),
            (List{"&0 /l/7x64.dat", "&1 /l/R&&D && co.dat"}));
  // A long path keeps its root and its file name around "...".
  const std::string stem = "/home/user/loads/rifles/hunting/long-range/magnum/archive/2024/300wm.";
  const std::string caption = recent_menu_captions(List{stem}, "dat").at(0);
  EXPECT_EQ(caption.rfind("&0 /", 0), 0u) << caption;
  EXPECT_NE(caption.find("..."), std::string::npos) << caption;
  EXPECT_TRUE(caption.ends_with("/300wm.dat")) << caption;
  EXPECT_LE(caption.size(), 2u + 1u + 55u + 3u) << caption;
}

class RecentFilesWrite : public testing_support::TempFolderTest {};

TEST_F(RecentFilesWrite, EveryEntryUnderItsIndexAndHigherKeysStay) {
  const auto file = at("dravnfw.set");
  ASSERT_TRUE(write_recent_files("startup", file, List{"/a.", "/b.", "/c."}).ok());
  ASSERT_TRUE(write_recent_files("startup", file, List{"/c.", "/a."}).ok());
  EXPECT_EQ(read_ini_value("startup", "recent0", file), "/c.");
  EXPECT_EQ(read_ini_value("startup", "recent1", file), "/a.");
  EXPECT_EQ(read_ini_value("startup", "recent2", file), "/c.");
}

}  // namespace
}  // namespace dravenhol
