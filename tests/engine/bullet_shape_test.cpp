/*
 * Tests the bullet side of the engine input: the tail cone angle text and acceptance limits, the
 * tail snapshot that a cancel restores, conversion and validation of ballistic coefficient tables,
 * and building and viewing bullet records. The first groups call free functions with fixed cases.
 * BulletSaveTest writes a real bullet file into a temporary folder through write_component_file,
 * fills the list from the table, and then drives save_bullet_record. It checks the result code,
 * the questions and messages recorded by the notifier, and the file and backup on disk.
 */
#include "input/bullet_shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "../base/temp_folder.h"
#include "base/format.h"
#include "base/text_helpers.h"
#include "components/component_tables.h"
#include "components/data_files.h"
#include "components/list_helpers.h"
#include "components/record_lists.h"
#include "engine/engine_state.h"
#include "input/ballistic_coefficients.h"
#include "recording_notifier.h"
#include "test_texts.h"

namespace dravenhol {
namespace {

using test::RecordingNotifier;
using test::TaggedTexts;

// ------------------------------------------------------------ tail cone

TEST(TailAngle, ShowsTheHalfConeAngle) {
  struct Case {
    double large, small, length;
    const char* shown;
  };
  // The angle is the half angle atan2((large - small) / 2, length). For the boat tail that is 0.61
  // over 2.49, about 13.8°. Swapping the diameters gives the negative angle, and a zero length
  // gives -90.
  const Case cases[] = {
      {7.82, 6.6, 2.49, " 13.8 °"},   // boat tail
      {6.6, 7.82, 2.49, " -13.8 °"},  // inner cone, wider at its end
      {7.82, 7.815, 2.49, " 0 °"},    // diameters within 0.01 mm
      {7.82, 6.6, 0.0, " -90.0 °"},   // no length
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tail_angle_text(c.large, c.small, c.length), c.shown) << c.large << " " << c.small << " " << c.length;
  }
  // Against the half angle of the cone's side, computed the other way round.
  const double half_angle = std::atan2((7.82 - 6.6) / 2.0, 2.49) * 180.0 / M_PI;
  EXPECT_NEAR(half_angle, 13.8, 0.05);
}

// The window shows an angle only for a tail it takes: none for a hollow base
// or boat tail that OK refuses, the angle itself for every other.
TEST(TailAngle, ShownOnlyForATailTheWindowTakes) {
  struct Case {
    TailType type;
    double large, small, length;
    const char* shown;
  };
  // The pointed tail gives atan(3.91 / 2.49), about 57.5°, and the hollow base gives atan(1 / 3),
  // about 18.4°. Every case where the end is wider, the length is zero or the large diameter
  // exceeds the bullet's shows an empty text.
  const Case cases[] = {
      {TailType::BoatTail, 7.82, 6.6, 2.49, " 13.8 °"},
      {TailType::HollowBase, 7.0, 5.0, 3.0, " 18.4 °"},
      {TailType::BoatTail, 7.82, 7.815, 2.49, " 0 °"},   // diameters within 0.01 mm
      {TailType::BoatTail, 7.82, 0.0, 2.49, " 57.5 °"},  // a pointed tail
      {TailType::FlatBase, 0.0, 0.0, 0.0, " 0 °"},
      {TailType::BoatTail, 6.6, 7.82, 2.49, ""},         // inverted: its end wider than its start
      {TailType::HollowBase, 6.6, 7.82, 2.49, ""},
      {TailType::BoatTail, 6.6, 6.605, 2.49, ""},        // inverted by less than 0.01 mm
      {TailType::BoatTail, 7.82, 6.6, 0.0, ""},          // no length
      {TailType::BoatTail, 0.0, 0.0, 0.0, ""},
      {TailType::BoatTail, 7.8232 + 0.03, 6.6, 2.49, ""},  // wider than the bullet
  };
  for (const Case& c : cases) {
    CurrentLoad load;
    // The bullet diameter is kept in inches; 0.308 × 25.4 gives the 7.8232 mm that the
    // large-diameter cases are measured against.
    load.bullet_diameter_in = 0.308;  // 7.8232 mm
    load.bullet_tail_type = c.type;
    load.tail_cone_large_diameter_mm = c.large;
    load.tail_cone_small_diameter_mm = c.small;
    load.tail_cone_length_mm = c.length;
    EXPECT_EQ(shown_tail_angle(load), c.shown) << static_cast<int>(c.type) << " " << c.large << " " << c.small << " "
                                               << c.length;
  }
}

TEST(TailCone, OkTakesOnlyACone) {
  const double bullet_in = 0.308;  // 7.8232 mm
  struct Case {
    double small, large, length;
    bool accepted;
  };
  // The large diameter may exceed the bullet's by 0.01 mm but not by 0.03 mm, and a small diameter
  // of zero is a valid pointed tail.
  const Case cases[] = {
      {6.6, 7.8232 + 0.01, 2.49, true},   // large diameter a little above the bullet's
      {6.6, 7.8232 + 0.03, 2.49, false},  // too far above
      {6.6, 7.82, 0.0, false},            // no length
      {7.82, 6.6, 2.49, false},           // small above large
      {-0.1, 7.82, 2.49, false},          // negative diameter
      {0.0, 7.82, 2.49, true},            // a pointed tail
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tail_cone_acceptable(c.small, c.large, c.length, bullet_in), c.accepted)
        << c.small << " " << c.large << " " << c.length;
  }
}

// The cone boxes' limits are OK's: a diameter typed at the edge is drawn as
// OK judges it, in mm and in inches alike.
TEST(TailCone, TheBoxesLimitsAreWhatOkTakes) {
  const double bullet_in = 0.308;  // 7.8232 mm
  struct Case {
    double large_mm;
    bool taken;
  };
  // The cut lies between 7.8432 and 7.8433 mm, which is 0.02 mm above the bullet's 7.8232.
  const Case cases[] = {{7.8232 + 0.01, true}, {7.8432, true}, {7.8433, false}, {7.8232 + 0.03, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.large_mm);
    EXPECT_EQ(tail_cone_acceptable(6.6, c.large_mm, 2.49, bullet_in), c.taken);
    // The box limit must agree with tail_cone_acceptable for the same text, so the field and OK
    // never disagree.
    EXPECT_EQ(entry_in_range(plain_number_text(c.large_mm), tail_cone_diameter_limits(bullet_in, true)), c.taken);
    // The third argument scales the limits to inches, and the inch text must be judged as its mm
    // value would be.
    const EntryLimits inches = tail_cone_diameter_limits(bullet_in, true, 1 / 25.4);
    EXPECT_EQ(entry_in_range(plain_number_text(c.large_mm / 25.4), inches), c.taken);
  }
  // The small diameter reaches the bullet's and no further.
  EXPECT_TRUE(tail_cone_acceptable(7.8232, 7.83, 2.49, bullet_in));
  EXPECT_TRUE(entry_in_range("7.8232", tail_cone_diameter_limits(bullet_in, false)));
  // 7.824 mm is just above the bullet's 7.8232 mm, so both the check and the box refuse it.
  EXPECT_FALSE(tail_cone_acceptable(7.824, 7.83, 2.49, bullet_in));
  EXPECT_FALSE(entry_in_range("7.824", tail_cone_diameter_limits(bullet_in, false)));
}

TEST(TailSnapshot, CancelGivesBackTheTailAndDiameter) {
  CurrentLoad load;
  load.tail_cone_length_mm = 2.49;
  load.tail_cone_small_diameter_mm = 6.6;
  load.tail_cone_large_diameter_mm = 7.82;
  load.bullet_diameter_in = 0.308;
  load.bullet_tail_type = TailType::BoatTail;
  // The snapshot is taken before the fields are changed, so restoring must bring back each of
  // them.
  const TailSnapshot kept = take_tail_snapshot(load);
  load.tail_cone_length_mm = 0.0;
  load.tail_cone_small_diameter_mm = 0.0;
  load.tail_cone_large_diameter_mm = 0.0;
  load.bullet_diameter_in = 0.284;
  load.bullet_tail_type = TailType::FlatBase;
  load.tail_checked = false;
  restore_tail_snapshot(load, kept);
  EXPECT_EQ(load.tail_cone_length_mm, 2.49);
  EXPECT_EQ(load.tail_cone_small_diameter_mm, 6.6);
  EXPECT_EQ(load.tail_cone_large_diameter_mm, 7.82);
  EXPECT_EQ(load.bullet_diameter_in, 0.308);
  EXPECT_EQ(load.bullet_tail_type, TailType::BoatTail);
  // After the restore tail_checked is true again, although it was cleared before.
  EXPECT_TRUE(load.tail_checked);
}

// ------------------------------------------------------------ coefficients

TEST(Coefficients, MetroIsIcaoOverTheAtmosphereRatio) {
  // METRO is ICAO divided by 0.982379, so 0.507 gives about 0.516094. The float overload gives the
  // same result, and the inverse returns the input to within 1e-12.
  EXPECT_NEAR(metro_from_icao(0.507), 0.516094, 1e-6);
  EXPECT_NEAR(metro_from_icao(0.507f), 0.516094f, 1e-6f);
  EXPECT_NEAR(icao_from_metro(metro_from_icao(0.4567)), 0.4567, 1e-12);
}

// Fills rows from 1 upwards in order; rows not given keep the table's default values, and row 0 is
// never set.
BcWorkTable table_of(std::initializer_list<double> icao, std::initializer_list<double> fps) {
  BcWorkTable t;
  int k = 1;
  for (double v : icao) t.icao[static_cast<std::size_t>(k++)] = v;
  k = 1;
  for (double v : fps) t.velocity_fps[static_cast<std::size_t>(k++)] = v;
  return t;
}

TEST(CoefficientRules, AcceptOrPointAtTheBadBox) {
  TaggedTexts texts;
  struct Case {
    const char* what;
    BcWorkTable table;
    bool valid;
    const char* control;
    int row;
    std::string message;
  };
  // A valid table gives empty focus and message. Focus names the box and row the user is sent to,
  // as "tvel_fps1" row 2 for limits that do not fall. Some refusals give a focus but no message
  // text.
  const Case cases[] = {
      {"all zero", table_of({}, {}), true, "", 0, ""},
      {"single", table_of({0.5}, {}), true, "", 0, ""},
      {"three bands", table_of({0.5, 0.45, 0.4}, {2500, 2000}), true, "", 0, ""},
      {"rising limits", table_of({0.5, 0.45, 0.4}, {2000, 2500}), false, "tvel_fps1", 2,
       "<msg128> 2<msg129> 1<msg130>"},
      {"limit without coefficient", table_of({0.5, 0.0}, {2500}), false, "BC_Icao1", 2, ""},
      {"coefficient too large", table_of({0.5, 3.6}, {2500}), false, "BC_Icao1", 2, ""},
      {"coefficient without limit", table_of({0.5, 0.45, 0.4}, {2500, 0}), false, "BC_Icao1", 3,
       "<msg102> 3<msg124>\n 2<msg125>"},
  };
  for (const Case& c : cases) {
    const BcTableCheck check = validate_bc_table(c.table, texts);
    EXPECT_EQ(check.valid, c.valid) << c.what;
    EXPECT_EQ(check.focus_control, c.control) << c.what;
    EXPECT_EQ(check.focus_row, c.row) << c.what;
    EXPECT_EQ(check.message, c.message) << c.what;
  }
}

TEST(CoefficientTable, FillsTheRowsOfTheBulletAndZeroesTheRest) {
  // Rows 4 and 5 are set beforehand so the test can see fill_from zero every row past the three it
  // is given.
  BcWorkTable t = table_of({0.9, 0.9, 0.9, 0.9, 0.9}, {9, 9, 9, 9});
  t.fill_from({{0.5, 2500}, {0.45, 2000}, {0.4, 0}});
  EXPECT_EQ(t.rows_in_use(), 3);
  EXPECT_EQ(t.icao[2], 0.45);
  // METRO and m/s are derived on fill: 0.45 / 0.982379 and 2500 fps × 0.3048 = 762 m/s.
  EXPECT_NEAR(t.metro[2], 0.45 / 0.982379, 1e-12);
  EXPECT_EQ(t.velocity_fps[1], 2500);
  EXPECT_NEAR(t.velocity_mps[1], 762.0, 1e-6);
  EXPECT_EQ(t.icao[4], 0.0);
  EXPECT_EQ(t.icao[5], 0.0);
  EXPECT_EQ(t.velocity_fps[4], 0.0);
}

// ------------------------------------------------------------ records

ComponentRecord record(std::initializer_list<std::pair<int, const char*>> fields) {
  ComponentRecord r;
  // Unlisted fields stay as the record's default text.
  for (const auto& [i, text] : fields) r[static_cast<std::size_t>(i)] = text;
  return r;
}

// A 180-grain 0.308 boat tail with one G7 coefficient and a start pressure of 25e6 Pa, the base
// every save test changes.
BulletSaveInput boat_tail_bullet(std::string name) {
  BulletSaveInput in;
  in.name = std::move(name);
  in.mass_grains = 180;
  in.length_in = 1.344;
  in.small_mm = 6.6;
  in.large_mm = 7.82;
  in.length_mm = 2.49;
  in.tail_type = TailType::BoatTail;
  in.drag_function = "G7";
  in.diameter_in = in.kept_diameter_in = 0.308;
  in.table.icao[1] = 0.507;
  in.start_pressure_pa = 25e6;
  return in;
}

TEST(BulletRecord, SavedFieldsOfABoatTailAndAFlatBase) {
  ComponentRecord r = make_saved_bullet_record(boat_tail_bullet("Test bullet 180"));
  // The name is padded with blanks to 40 characters.
  EXPECT_EQ(r[0], "Test bullet 180" + std::string(25, ' '));
  // Diameters and coefficients lose their leading zero, the tail type is stored as "2", the single
  // coefficient fills fields 9 and 10, and 25e6 Pa is stored as "25".
  const char* expected[] = {"180", "1.344", "6.60", "7.82", "2.49", "G7", "2", ".308", ".507", ".507",
                            "",    "",      "",     "",     "",     "",   "",  "",     "",     "25"};
  for (int i = 1; i <= 20; ++i) EXPECT_EQ(r[static_cast<std::size_t>(i)], expected[i - 1]) << "field " << i;

  BulletSaveInput flat = boat_tail_bullet("Flat base bullet");
  flat.tail_type = TailType::FlatBase;
  flat.small_mm = flat.large_mm = flat.length_mm = 0.0;
  r = make_saved_bullet_record(flat);
  // A flat base leaves the three cone fields and field 7 empty.
  for (int i : {3, 4, 5, 7}) EXPECT_EQ(r[static_cast<std::size_t>(i)], "") << "field " << i;
}

TEST(BulletRecord, SavesEveryBandOfTheWorkingTable) {
  BulletSaveInput in = boat_tail_bullet("Banded bullet");
  // Three coefficients with two velocity limits, the limits not whole numbers.
  in.table = table_of({0.5123, 0.45, 0.4}, {2500.4, 1999.6});
  const ComponentRecord r = make_saved_bullet_record(in);
  // Field 9 takes row 1's value with its four decimals, and the shorter values are padded to three
  // decimals.
  EXPECT_EQ(r[9], ".5123");
  EXPECT_EQ(r[10], ".5123");
  EXPECT_EQ(r[11], ".450");
  EXPECT_EQ(r[12], ".400");
  EXPECT_EQ(r[13], "");
  // Velocity limits are rounded to whole numbers: 2500.4 to 2500 and 1999.6 to 2000.
  EXPECT_EQ(r[15], "2500");
  EXPECT_EQ(r[16], "2000");
  EXPECT_EQ(r[17], "");
}

TEST(BulletRecord, ViewOfAChosenRecord) {
  // No bands: field 9 is row 1.
  BulletRecordView v = view_bullet_record(record({{0, "Single bc bullet   "}, {1, "150"}, {6, ""}, {9, ".4"}}));
  EXPECT_EQ(v.values.name, "Single bc bullet");
  EXPECT_EQ(v.values.drag_function, "G1");
  EXPECT_EQ(v.table.icao[1], 0.4);
  EXPECT_EQ(v.table.rows_in_use(), 1);
  EXPECT_EQ(v.start_pressure_pa, 25e6);  // no start pressure stored

  // Bands: rows from fields 10..14 and 15..18; field 9 stays the single value.
  v = view_bullet_record(record({{7, "2"}, {9, ".45"}, {10, ".5"}, {11, ".45"}, {15, "2500"}, {20, "30"}}));
  EXPECT_EQ(v.values.tail_type, 2);
  EXPECT_EQ(v.single_coefficient, 0.45);
  EXPECT_EQ(v.table.icao[1], 0.5);
  EXPECT_EQ(v.table.rows_in_use(), 2);
  EXPECT_EQ(v.table.velocity_fps[1], 2500);
  EXPECT_EQ(v.start_pressure_pa, 30e6);
}

// ------------------------------------------------------------ saving

class BulletSaveTest : public testing_support::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    files.base_folder = folder_.string() + "/";
    files.settings_file = at("dravnfw.set").string();
    // With stem "b.", the data file is "b.bul" and its backup "b.bu$".
    files.bullet_file_stem = at("b.").string();
  }

  ComponentFileContext context() { return ComponentFileContext{state, tables, files, notifier, texts}; }

  // Writes a bullet file with one comment line, a counter header and one record per name, and
  // fills the list from the same table, as a loaded file would be.
  void bullets(std::initializer_list<const char*> names) {
    ComponentTable& t = tables.bullet_records;
    t.make_empty("[bullet]");
    t.comment_lines.push_back(";bullets");
    for (const char* n : names) t.records.push_back(record({{0, n}, {1, "150"}}));
    // counter_text makes the header line, such as "\" 1 [bullet]\"" for one record.
    ASSERT_TRUE(write_component_file(data(), counter_text(t.count(), "[bullet]"), t, "").ok);
    fill_list_from_table(tables.bullet_list, t);
  }
  std::filesystem::path data() const { return at("b.bul"); }
  std::filesystem::path backup() const { return at("b.bu$"); }
  int count_named(std::string_view name) const { return static_cast<int>(find_records_by_name(tables.bullet_records, name).size()); }

  EngineState state;
  ComponentTables tables;
  DataFiles files;
  RecordingNotifier notifier;
  TaggedTexts texts;
  bool file_writable = true;
  // The callback reads file_writable at each call, so a test can make the file protected part way
  // through.
  std::function<bool(const std::string&)> writable = [this](const std::string&) { return file_writable; };
};

TEST_F(BulletSaveTest, FirstRecordOfAnEmptyFile) {
  bullets({});
  auto c = context();
  ASSERT_EQ(save_bullet_record(c, boat_tail_bullet("Test bullet 180"), writable).result, BulletSaveResult::saved);
  const std::string written = get(data());
  // The new file keeps the comment line, with the counter header raised to 1 before the record.
  EXPECT_EQ(written.substr(0, written.find("\r\n\"Test")), ";bullets\r\n\" 1 [bullet]\"");
  ASSERT_EQ(tables.bullet_records.count(), 1);
  ASSERT_EQ(tables.bullet_list.size(), 1);
  EXPECT_EQ(tables.bullet_list.items[0].text, "Test bullet 180");
  // The list item's data is the record's index in the table.
  EXPECT_EQ(tables.bullet_list.items[0].data, 0);
}

TEST_F(BulletSaveTest, ReplacingIsOneWriteWhoseBackupIsTheFileBefore) {
  bullets({"Match 168 HPBT", "Hunting 150 SP"});
  const std::string before = get(data());
  // The queued Yes answers the question whether to replace the bullet of the same name.
  notifier.answers.push_back(MessageAnswer::Yes);
  auto c = context();
  // Typed with blanks around it, as stored with blanks behind it.
  ASSERT_EQ(save_bullet_record(c, boat_tail_bullet("  Match 168 HPBT "), writable).result, BulletSaveResult::saved);
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(count_named("Match 168 HPBT"), 1);
  EXPECT_EQ(tables.bullet_records.count(), 2);
  // The replaced record is removed and the new one appended, so the count stays at 2.
  EXPECT_EQ(trim_blanks(tables.bullet_records.records.back()[0]), "Match 168 HPBT");  // at the end
  // The backup holds the file exactly as it was before the one write.
  EXPECT_EQ(get(backup()), before);
}

TEST_F(BulletSaveTest, NoToTheQuestionOrAProtectedFileSavesNothing) {
  bullets({"Match 168 HPBT"});
  const std::string before = get(data());
  notifier.answers.push_back(MessageAnswer::No);
  auto c = context();
  EXPECT_EQ(save_bullet_record(c, boat_tail_bullet("Match 168 HPBT"), writable).result,
            BulletSaveResult::declined);
  // The next save finds the file protected; neither save may change the file or create a backup.
  file_writable = false;
  EXPECT_EQ(save_bullet_record(c, boat_tail_bullet("Another bullet"), writable).result,
            BulletSaveResult::not_writable);
  EXPECT_EQ(tables.bullet_records.count(), 1);
  EXPECT_EQ(get(data()), before);
  EXPECT_FALSE(std::filesystem::exists(backup()));
}

TEST_F(BulletSaveTest, NamesAreComparedAsStored) {
  // A name only differing in letter case is another bullet.
  bullets({"Match 168 HPBT"});
  auto c = context();
  // Names differ by case here, so no question is asked and a second record is added.
  EXPECT_EQ(save_bullet_record(c, boat_tail_bullet("MATCH 168 HPBT"), writable).result, BulletSaveResult::saved);
  EXPECT_TRUE(notifier.messages.empty());
  EXPECT_EQ(tables.bullet_records.count(), 2);

  // A typed name longer than a record keeps is the record of its first 255 characters.
  const std::string long_name = "L" + std::string(254, 'x');
  notifier.answers.push_back(MessageAnswer::Yes);
  ASSERT_EQ(save_bullet_record(c, boat_tail_bullet(long_name + "tail that no record keeps"), writable).result,
            BulletSaveResult::saved);
  notifier.answers.push_back(MessageAnswer::Yes);
  ASSERT_EQ(save_bullet_record(c, boat_tail_bullet(long_name + "another tail"), writable).result,
            BulletSaveResult::saved);
  EXPECT_EQ(count_named(long_name), 1);
  EXPECT_EQ(tables.bullet_records.count(), 3);
}

// A hollow base or boat tail is saved only as the tail's OK would take it:
// message 53, the focus on the cone, and the file as it was.
TEST_F(BulletSaveTest, AConeTheTailsOkRefusesIsNotSaved) {
  bullets({"Match 168 HPBT"});
  const std::string before = get(data());
  auto c = context();
  // Beeps are switched on for the refusals below.
  state.beep_on = true;
  struct Case {
    const char* what;
    std::function<void(BulletSaveInput&)> change;
    const char* focus;
  };
  // Each case breaks the cone in one way, and the focus goes to the box that holds the fault.
  const Case cases[] = {
      {"wider than the bullet", [](BulletSaveInput& b) { b.large_mm = 8.5; }, "cone_dia_Dm"},
      {"no length", [](BulletSaveInput& b) { b.length_mm = 0.0; }, "cone_lenmm"},
      {"a hollow base wider at its end",
       [](BulletSaveInput& b) {
         b.tail_type = TailType::HollowBase;
         b.small_mm = 7.0;
         b.large_mm = 6.0;
       },
       "cone_dia_Dm"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    notifier.messages.clear();
    BulletSaveInput in = boat_tail_bullet("Test bullet 180");
    // Each case starts from a fresh valid bullet with just its one change.
    k.change(in);
    const BulletSaveOutcome out = save_bullet_record(c, in, writable);
    EXPECT_EQ(out.result, BulletSaveResult::cone_refused);
    EXPECT_EQ(out.focus, k.focus);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, "<msg53>");
    EXPECT_EQ(notifier.messages[0].title, "Dravenhol - Error");
    EXPECT_EQ(get(data()), before);
  }
  // A flat base has no cone to check.
  BulletSaveInput flat = boat_tail_bullet("Flat base bullet");
  flat.tail_type = TailType::FlatBase;
  flat.small_mm = flat.large_mm = flat.length_mm = 0.0;
  // The same save goes through once the bullet is a flat base with zero cone values.
  EXPECT_EQ(save_bullet_record(c, flat, writable).result, BulletSaveResult::saved);
}

TEST_F(BulletSaveTest, ShortNamesAndFullFilesAreRefused) {
  bullets({"Match 168 HPBT"});
  const std::string before = get(data());
  auto c = context();
  // The name is trimmed first, so " Abcd " has four letters and is refused with a beep, while the
  // five-letter "Abcde" is saved.
  EXPECT_EQ(save_bullet_record(c, boat_tail_bullet(" Abcd "), writable).result, BulletSaveResult::name_too_short);
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text, "<msg305>");
  EXPECT_EQ(notifier.beeps, 1);
  EXPECT_EQ(get(data()), before);
  EXPECT_EQ(save_bullet_record(c, boat_tail_bullet("Abcde"), writable).result, BulletSaveResult::saved);

  // With 1999 records in the table a further save is refused, and the message names the file and
  // that count.
  tables.bullet_records.records.resize(1999);
  notifier.messages.clear();
  EXPECT_EQ(save_bullet_record(c, boat_tail_bullet("One too many"), writable).result, BulletSaveResult::file_full);
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text,
            "<msg23>\n" + data().string() + "\n<msg24> 1999<msg25>\n<msg26>");
  EXPECT_EQ(notifier.messages[0].title, "Dravenhol - <msg27>");
}

}  // namespace
}  // namespace dravenhol
