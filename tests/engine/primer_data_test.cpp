/*
 * Checks how chronograph readings in a settings file are taken over into a load's
 * measured-velocity fields, and how primer records become list entries. Each chronograph case
 * writes a fresh file and presets the fields to 3000 fps and 9. It then runs the take-over and
 * checks the fields, the refused keys and the single error notice. Last, it checks that the
 * chronograph keys were emptied while the other sections stayed.
 */
#include "input/primer_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/ini.h"
#include "components/component_file.h"
#include "components/list_helpers.h"
#include "engine/current_load.h"
#include "recording_notifier.h"
#include "test_texts.h"

namespace dravenhol::test {
namespace {

namespace fs = std::filesystem;

class ChronographTakeOverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Naming the folder after the running test keeps tests apart, and remove_all first clears
    // anything a broken earlier run left.
    folder = fs::temp_directory_path() /
             ("dravenhol-chrono-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    settings = folder / "dravnfw.set";
  }
  void TearDown() override { fs::remove_all(folder); }

  // The section as an outside program leaves it; an absent key is not written.
  void leave(const char* muzzle, const char* average, const char* spread) {
    std::ofstream out(settings, std::ios::binary);
    // CRLF line ends and a [startup] entry ahead of the section let the test see that the rest of
    // the file survives the take-over.
    out << "[startup]\r\nquikst=-1\r\n[chronograph]\r\n";
    if (muzzle) out << "Muzvel_mps=" << muzzle << "\r\n";
    if (average) out << "AvgVel_mps=" << average << "\r\n";
    if (spread) out << "StdDev_mps=" << spread << "\r\n";
  }

  fs::path folder;
  fs::path settings;
  TaggedTexts texts;
  RecordingNotifier notifier;
};

TEST_F(ChronographTakeOverTest, TakesTheMeasuredValuesOnceAndRefusesWhatIsNoNumber) {
  struct Case {
    const char* muzzle;
    const char* average;
    const char* spread;
    std::string velocity, unit, sd;  // the fields afterwards (before: "3000" fps, "9")
    std::vector<std::string> refused;
  };
  // In the comma row, "901,5" and "4,25" become 901.5 m/s and 4.25. In the last row, -5 and 6000
  // fall outside the velocity range and 1500 outside the spread range, so every preset stays.
  const Case cases[] = {
      // Muzvel_mps wins over AvgVel_mps.
      {"912.4", "850", "11.2", "912.4", "m/s", "11.2", {}},
      // 0 means nothing measured under that name.
      {"0", "850", nullptr, "850", "m/s", "9", {}},
      // Neither velocity: both stay; a spread is still taken.
      {nullptr, nullptr, "7.5", "3000", "fps", "7.5", {}},
      {"", " ", "", "3000", "fps", "9", {}},
      // A comma is read as the decimal point.
      {"901,5", nullptr, "4,25", "901.5", "m/s", "4.25", {}},
      // A text is refused aloud, never read as 0; the other name still counts.
      {"abc", "850", "abc", "850", "m/s", "9", {"Muzvel_mps", "StdDev_mps"}},
      {"912x", nullptr, nullptr, "3000", "fps", "9", {"Muzvel_mps"}},
      // Out of range, both ways.
      {"-5", "6000", "1500", "3000", "fps", "9", {"Muzvel_mps", "AvgVel_mps", "StdDev_mps"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.muzzle ? c.muzzle : "-") + " / " + (c.average ? c.average : "-") + " / " +
                 (c.spread ? c.spread : "-"));
    leave(c.muzzle, c.average, c.spread);
    // The notifier is shared by all cases, so each case must start with no messages.
    notifier.messages.clear();
    AdditionalLoadData data;
    data.measured_velocity = "3000";
    data.measured_velocity_unit = "fps";
    data.measured_velocity_sd = "9";
    const ChronographTakeOver taken =
        take_over_chronograph_values(data, settings, texts, "Dravenhol", true, notifier);
    EXPECT_EQ(data.measured_velocity, c.velocity);
    EXPECT_EQ(data.measured_velocity_unit, c.unit);
    EXPECT_EQ(data.measured_velocity_sd, c.sd);
    std::vector<std::string> refused;
    for (const ChronographRefusal& r : taken.refused) refused.push_back(r.key);
    EXPECT_EQ(refused, c.refused);
    // All refusals of one call go into a single notice, never one per key.
    ASSERT_EQ(notifier.messages.size(), c.refused.empty() ? 0u : 1u);
    if (!c.refused.empty()) {
      EXPECT_EQ(notifier.messages[0].title, "Dravenhol - Error");
      // rfind with position 0 can only match at the start, so this checks that the text begins
      // with the <msg970> tag.
      EXPECT_EQ(notifier.messages[0].text.rfind("<msg970>", 0), 0u);
    }
    // The hand-over happens once: every key is empty now, the rest of the file kept.
    const ChronographKeys after = read_chronograph_keys(settings);
    EXPECT_TRUE(after.muzzle_velocity.empty() && after.average_velocity.empty() && after.spread.empty());
    EXPECT_FALSE(chronograph_offers_values(after));
    EXPECT_EQ(read_ini_value("startup", "quikst", settings), "-1");
  }
}

TEST_F(ChronographTakeOverTest, RefusalNamesKeyValueAndRange) {
  const std::string text = chronograph_refusal_message(
      texts, {{"Muzvel_mps", "abc", true, 5000.0}, {"StdDev_mps", "1500", false, 1000.0}});
  // The refusal flagged true is followed by <msg971> alone, while the one flagged false gets
  // <msg972> with its limit 1000 and the unit m/s.
  EXPECT_EQ(text, "<msg970>\nMuzvel_mps = abc: <msg971>\nStdDev_mps = 1500: <msg972>1000 m/s");
}

TEST_F(ChronographTakeOverTest, ButtonIsOfferedForAVelocityOrForATextToRefuse) {
  struct Case {
    ChronographKeys keys;
    bool offered;
  };
  // A velocity key offers the take-over when it is neither empty nor 0, including a text or a
  // negative number that will then be refused. A spread alone never offers it.
  const Case cases[] = {
      {{"", "", ""}, false},      {{"0", "", "12"}, false}, {{"", "0", ""}, false},
      {{"850", "", ""}, true},    {{"0", "850", ""}, true}, {{"abc", "", ""}, true},
      {{"", "", "12"}, false},    {{"-3", "", ""}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chronograph_offers_values(c.keys), c.offered) << c.keys.muzzle_velocity << "|" << c.keys.average_velocity;
  }
}

TEST(PrimerList, EntriesJoinTheFirstThreeFieldsSortedWithTheirRecord) {
  ComponentTable table;
  const auto record = [](const char* a, const char* b, const char* c) {
    ComponentRecord r;
    r[0] = a;
    r[1] = b;
    r[2] = c;
    r[3] = "carried";
    return r;
  };
  // Each field is trimmed and the three are joined by single spaces, keeping empty ones. "ABC  ",
  // "" and " Small Pistol" give "ABC  Small Pistol", and field 3 never shows.
  table.records = {record("Small Rifle", "Magnum", ""), record("ABC  ", "", " Small Pistol"),
                   record("Large Rifle ", "Standard", "209")};
  ComponentList list;
  fill_primer_list(table, list);
  ASSERT_EQ(list.size(), 3);
  EXPECT_EQ(list.items[0].text, "ABC  Small Pistol");
  // data holds the record's table index, so ABC, sorted first, points back to record 1.
  EXPECT_EQ(list.items[0].data, 1);
  EXPECT_EQ(list.items[1].text, "Large Rifle Standard 209");
  EXPECT_EQ(list.items[2].text, "Small Rifle Magnum ");
  EXPECT_EQ(list.items[2].data, 0);
  EXPECT_EQ(primer_list_path("/p/nameprim.").string(), "/p/nameprim.txt");
}

}  // namespace
}  // namespace dravenhol::test
