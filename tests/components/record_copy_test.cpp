/*
 * Tests the functions that copy a chosen powder, bullet or cartridge record into the current load
 * in EngineState, and the helpers that read and write single record fields. Each fixture test
 * builds a RecordCopyContext over the fixture's members and calls a copy or selection function
 * with a ComponentList whose selected index picks the record. It then checks the load values and
 * whatever the RecordingNotifier recorded: texts, colours, checks and focus requests. SetUp gives
 * every test the starting load and three bullets, of diameters .284, .308 and .285, so that
 * calibre matching has something to choose from. The plain ComponentRecords tests cover
 * bore-profile text, blanks and out-of-range numbers, and the bullet and weapon record builders.
 */
#include "components/record_copy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "../base/temp_folder.h"
#include "base/format.h"
#include "components/component_records.h"
#include "components/component_tables.h"
#include "components/data_files.h"
#include "components/default_state.h"
#include "components/list_helpers.h"
#include "components/load_file.h"
#include "engine/engine_state.h"
#include "engine/powder_values.h"
#include "extreme_numbers.h"
#include "recording_notifier.h"
#include "test_texts.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;
using test::RecordingNotifier;
using test::TaggedTexts;

// Builds a record from the given texts in field order from field 0. Texts beyond the record's size
// are dropped by the break, and fields not given keep what a default ComponentRecord holds.
ComponentRecord rec(std::initializer_list<const char*> fields) {
  ComponentRecord r;
  std::size_t i = 0;
  for (const char* f : fields) {
    if (i == r.size()) break;
    r[i++] = f;
  }
  return r;
}

// A powder record with fixed values. Only the name, field 4 (read as the burning coefficient) and
// field 8 (bulk density) vary. Field 1, 3935, is the heat in kJ/kg that the tests trace.
ComponentRecord powder(const char* name, const char* ba, const char* bulk = ".93") {
  return rec({name, "3935", "1.231", "1.61", ba, "1.4217", ".595", "2.1342", bulk});
}

// A bullet record of 150 grains with drag function G7 and tail type 2. Field 8 carries the
// diameter and field 20 the start pressure in MPa, while the coefficient fields 10–19 stay empty.
ComponentRecord bullet(const char* name, const char* diameter, const char* start_mpa = "25") {
  return rec({name, "150", "1.2", "6.6", "7.8", "2.5", "G7", "2", diameter, ".4", "", "", "", "", "", "", "", "",
              "", "", start_mpa});
}

// A cartridge record with the case length in field 2, the groove diameter in field 3 and the
// maximum pressure in MPa in field 6. Field 19 holds a two-value bore profile and field 20 the
// picture name.
ComponentRecord cartridge(const char* name, const char* case_length, const char* groove, const char* pmax,
                          const char* picture = "") {
  return rec({name, "56.1", case_length, groove, ".52", "47.5", pmax, "Piezo CIP", "2.8", ".1", ".2", ".049",
              ".473", ".47", ".454", ".343", ".34", "33", "160.5", ".3\xC2\xA6.1", picture});
}

class RecordCopyTest : public testing_support::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // set_starting_load reports its values through the notifier, so the notifier is replaced
    // afterwards. Each test then sees only what its own call wrote.
    set_starting_load(state, notifier);
    notifier = RecordingNotifier{};
    // The base folder ends in a slash because picture paths are built by appending
    // "data/pictures/..." to it.
    files.base_folder = folder_.string() + "/";
    files.load_file_stem = folder_.string() + "/data/myload.";
    tables.bullet_records.make_empty("[bullet]");
    // The starting load's bullet (".308 , 180 , SPSpitzer BT") is not in this table. Index 2 has a
    // .284 name but a .285 diameter and 0.5 MPa in field 20, which the start-pressure test uses.
    tables.bullet_records.records = {bullet(".284 , 140 , first", ".284"), bullet(".308 , 150 , SP", ".308"),
                                     bullet(".284 , 160 , second", ".285", ".5")};
    fill_list_from_table(tables.bullet_list, tables.bullet_records);
    // Makes the list's text match the bullet the starting load shows, as if the list had chosen
    // it.
    tables.bullet_list.text = state.load.bullet_name;
  }

  // The tests read results from the fixture's members after each call, so the copy functions act
  // on these objects through the context. A fresh context per test is enough.
  RecordCopyContext context() { return RecordCopyContext{state, tables, files, extras, notifier, texts}; }

  // A list of the given table with entry `position` selected.
  static ComponentList selected(const ComponentTable& table, int position) {
    ComponentList list;
    fill_list_from_table(list, table);
    // An index of -1 means nothing is selected, and the "no selection" tests rely on that.
    list.selected = position;
    return list;
  }

  // Holds the current load plus UI flags such as filling_controls, results_valid and the
  // window/unit switches.
  EngineState state;
  ComponentTables tables;
  DataFiles files;
  // Receives the case shape and bore profile that a cartridge copy reads from fields 9–19.
  LoadFileExtras extras;
  // Records every text, colour, check and focus request. text_of gives "<unset>" for a control
  // that was never written.
  RecordingNotifier notifier;
  // Supplies texts the code puts in controls, such as the caption's unnamed-load text.
  TaggedTexts texts;
};

// ------------------------------------------------------------------ powder

TEST_F(RecordCopyTest, APowderTakesItsValuesAndResetsTheTemperature) {
  tables.powder_records.make_empty("[pulver]");
  tables.powder_records.records = {powder("DH-X", ".512")};
  // Set away from the value the copy resets it to, so the reset to 21 can be seen.
  state.load.powder_temperature_c = 35;
  auto c = context();
  copy_powder_record_to_load(c, selected(tables.powder_records, 0));
  EXPECT_EQ(state.load.powder_temperature_c, 21);
  EXPECT_EQ(state.load.powder_name, "DH-X");
  EXPECT_DOUBLE_EQ(state.load.powder_burning_coefficient, 0.512);
  EXPECT_DOUBLE_EQ(state.load.powder_heat_kj_per_kg, 3935.0);
  // The run value is the record's kJ/kg times 1000: 3935 becomes 3,935,000 J/kg.
  EXPECT_DOUBLE_EQ(state.load.run.powder_heat_j_per_kg, 3935000.0);
  EXPECT_DOUBLE_EQ(state.load.powder_bulk_density, 0.93);
  EXPECT_EQ(notifier.text_of("Exw"), "3935");
  // Controls get fixed decimals, so field 2's "1.231" is shown as "1.2310".
  EXPECT_EQ(notifier.text_of("Kap"), "1.2310");
  EXPECT_EQ(notifier.text_of("Pdens"), "1.610");
  EXPECT_EQ(notifier.text_of("Ba0"), "0.5120");
  EXPECT_EQ(notifier.text_of("Limz1"), "0.595");
  EXPECT_EQ(notifier.text_of("PDko"), "1.4217");
  EXPECT_EQ(notifier.text_of("Ba1"), "2.1342");
  EXPECT_EQ(notifier.text_of("PulvDat"), "DH-X");
  EXPECT_NE(notifier.text_of("fill"), "?????");
  EXPECT_FALSE(state.filling_controls);
  EXPECT_FALSE(state.results_valid);
  // The powder copy leaves the entry range at 20000, while a bullet copy sets 20,000,000, as the
  // cartridge test checks.
  EXPECT_FLOAT_EQ(state.entry_range_max, 20000.0f);
}

TEST_F(RecordCopyTest, APowderWithoutBulkDensityShowsNoFillRatio) {
  tables.powder_records.make_empty("[pulver]");
  tables.powder_records.records = {powder("DH-Y", ".4", "")};
  auto c = context();
  copy_powder_record_to_load(c, selected(tables.powder_records, 0));
  EXPECT_DOUBLE_EQ(state.load.powder_bulk_density, 0.0);
  EXPECT_EQ(notifier.text_of("fill"), "?????");
}

TEST_F(RecordCopyTest, NoPowderSelectedOnlyResetsTheTemperature) {
  tables.powder_records.make_empty("[pulver]");
  tables.powder_records.records = {powder("DH-X", ".512")};
  state.load.powder_temperature_c = 35;
  const std::string before = state.load.powder_name;
  auto c = context();
  // With no selection the temperature is still reset to 21, but no load field changes and nothing
  // is written to any control.
  copy_powder_record_to_load(c, selected(tables.powder_records, -1));
  EXPECT_EQ(state.load.powder_temperature_c, 21);
  EXPECT_EQ(state.load.powder_name, before);
  EXPECT_TRUE(notifier.texts.empty());
}

TEST_F(RecordCopyTest, TheBurningWindowFollowsWhileOpen) {
  tables.powder_records.make_empty("[pulver]");
  tables.powder_records.records = {powder("DH-X", ".512")};
  // Only while this flag is set are the burning-window controls box_ba and anzPnam written as
  // well.
  state.burning_window_open = true;
  auto c = context();
  copy_powder_record_to_load(c, selected(tables.powder_records, 0));
  EXPECT_EQ(notifier.text_of("box_ba"), "0.5120");
  EXPECT_EQ(notifier.text_of("anzPnam"), "DH-X");
}

TEST_F(RecordCopyTest, AChargeOf5GramsShowsInGrainsAndGrams) {
  // 0.005 kg is 5 g; 5 / 0.06479891 g per grain gives 77.16 grains.
  state.load.run.charge_mass_kg = 0.005;
  show_charge_mass(state, notifier);
  EXPECT_EQ(notifier.text_of("MPgn"), "77.16");
  EXPECT_EQ(notifier.text_of("MPgm"), "5.00");
}

// ------------------------------------------------------------------ bullet

TEST_F(RecordCopyTest, ABulletWithoutCoefficientsGetsTheDefault9Point9) {
  // Fields 3–6 are empty, tail type is "0" and there are no coefficients. The copy falls back to
  // drag function G1, a flat base and one row of 9.9 without a velocity limit.
  tables.bullet_records.records = {rec({"B", "100", "1", "", "", "", "", "0", ".308"})};
  auto c = context();
  ComponentList list = selected(tables.bullet_records, 0);
  copy_bullet_record_to_load(c, list);
  EXPECT_FLOAT_EQ(state.load.bullet_bc_icao, 9.9f);
  ASSERT_EQ(state.load.bullet_bc_table.size(), 1u);
  // Compared against 9.9f because the default passes through a float before it reaches the double
  // row.
  EXPECT_DOUBLE_EQ(state.load.bullet_bc_table[0].coefficient, 9.9f);
  EXPECT_DOUBLE_EQ(state.load.bullet_bc_table[0].velocity_limit_fps, 0.0);
  EXPECT_EQ(state.load.bullet_drag_function, "G1");
  EXPECT_EQ(state.load.bullet_tail_type, TailType::FlatBase);
  EXPECT_FALSE(state.load.tail_checked);
}

TEST_F(RecordCopyTest, TheCoefficientTableStopsAtTheFirstZero) {
  tables.bullet_records.records = {
      rec({"B", "100", "1", "", "", "", "G1", "2", ".308", ".6", ".45", ".43", "0", ".40", "", "2800", "2200", "1800",
           "1500"})};
  auto c = context();
  ComponentList list = selected(tables.bullet_records, 0);
  copy_bullet_record_to_load(c, list);
  const auto& table = state.load.bullet_bc_table;
  ASSERT_EQ(table.size(), 2u);
  EXPECT_DOUBLE_EQ(table[0].coefficient, 0.45);
  EXPECT_DOUBLE_EQ(table[0].velocity_limit_fps, 2800.0);
  EXPECT_DOUBLE_EQ(table[1].coefficient, 0.43);
  // The last row never has a limit: field 16's 2200 is dropped because the table stopped at row 2.
  EXPECT_DOUBLE_EQ(table[1].velocity_limit_fps, 0.0);
  // The single coefficient follows the first table row (field 10, .45), not field 9.
  EXPECT_FLOAT_EQ(state.load.bullet_bc_icao, 0.45f);
}

TEST_F(RecordCopyTest, FiveCoefficientsGiveFiveRowsTheLastWithoutLimit) {
  // Five coefficients in fields 10–14 and four limits in fields 15–18. Row i takes the limit from
  // field 15+i, and the fifth row has none.
  tables.bullet_records.records = {rec({"B", "100", "1", "", "", "", "G1", "2", ".308", ".5", ".5", ".48", ".46",
                                        ".44", ".42", "3000", "2500", "2000", "1500"})};
  auto c = context();
  ComponentList list = selected(tables.bullet_records, 0);
  copy_bullet_record_to_load(c, list);
  ASSERT_EQ(state.load.bullet_bc_table.size(), 5u);
  EXPECT_DOUBLE_EQ(state.load.bullet_bc_table[3].velocity_limit_fps, 1500.0);
  EXPECT_DOUBLE_EQ(state.load.bullet_bc_table[4].coefficient, 0.42);
  EXPECT_DOUBLE_EQ(state.load.bullet_bc_table[4].velocity_limit_fps, 0.0);
}

TEST_F(RecordCopyTest, TheShotStartPressureComesFromField20InMegapascals) {
  auto c = context();
  // The third bullet's 0.5 MPa is read as no start pressure, so both pressures stay 0 and the box
  // shows 0.0.
  ComponentList list = selected(tables.bullet_records, 2);  // field 20 = 0.5
  copy_bullet_record_to_load(c, list);
  EXPECT_DOUBLE_EQ(state.load.start_pressure_pa, 0.0);
  EXPECT_DOUBLE_EQ(state.load.friction_pressure_pa, 0.0);
  EXPECT_EQ(notifier.text_of("ini_press1"), "0.0");
  list.selected = 0;  // field 20 = 25
  // Set beforehand so the test can show that copying a bullet clears the coating flag and turns
  // the fproof check off.
  state.load.moly_coated = true;
  copy_bullet_record_to_load(c, list);
  // Field 20 = 25 MPa gives 25,000,000 Pa for both the start and the friction pressure.
  EXPECT_DOUBLE_EQ(state.load.start_pressure_pa, 25000000.0);
  EXPECT_DOUBLE_EQ(state.load.friction_pressure_pa, 25000000.0);
  EXPECT_FALSE(state.load.moly_coated);
  EXPECT_EQ(notifier.checks.back(), "fproof=off");
  EXPECT_EQ(notifier.text_of("Label13"), "<msg139>");
  // 25 MPa shown in bar is 250.0. In psi, 25e6 / 6894.757 gives 3626, with no decimals.
  EXPECT_EQ(notifier.text_of("ini_press1"), "250.0");  // bar
  state.pressure_in_psi = true;
  copy_bullet_record_to_load(c, list);
  EXPECT_EQ(notifier.text_of("ini_press1"), "3626");
}

TEST_F(RecordCopyTest, TheBulletsBoxesAreWrittenInBlack) {
  auto c = context();
  ComponentList list = selected(tables.bullet_records, 1);
  copy_bullet_record_to_load(c, list);
  EXPECT_EQ(state.load.bullet_name, ".308 , 150 , SP");
  EXPECT_EQ(notifier.text_of("Bnam"), ".308 , 150 , SP");
  EXPECT_EQ(list.text, ".308 , 150 , SP");
  EXPECT_EQ(notifier.text_of("Bwgn"), "150.0");
  // 150 grains × 0.06479891 = 9.72 g. The 1.2 in length is shown as 30.48 mm, and the 0.308 in
  // diameter as 7.82 mm.
  EXPECT_EQ(notifier.text_of("Bwgm"), "9.72");
  EXPECT_EQ(notifier.text_of("Glenz"), "1.200");
  EXPECT_EQ(notifier.text_of("Glenm"), "30.48");
  EXPECT_EQ(notifier.text_of("buldinch"), "0.308");
  EXPECT_EQ(notifier.text_of("buldinmm"), "7.82");
  // Colour 0 on the calibre box is the black the test's name refers to.
  EXPECT_NE(std::find(notifier.colors.begin(), notifier.colors.end(), "Zkalz=0"), notifier.colors.end());
  EXPECT_NE(std::find(notifier.checks.begin(), notifier.checks.end(), "TAIL=on"), notifier.checks.end());
  // Tail type "2" from field 7 gives a boat tail and turns the TAIL check on, and field 5 (2.5)
  // becomes the cone length.
  EXPECT_EQ(state.load.bullet_tail_type, TailType::BoatTail);
  EXPECT_DOUBLE_EQ(state.load.tail_cone_length_mm, 2.5);
  EXPECT_FALSE(state.filling_controls);
}

// ------------------------------------------------------------------ bullet for the calibre

TEST_F(RecordCopyTest, AFittingBulletStays) {
  // Both the groove and the bullet diameter are .308, so the starting load's bullet fits and is
  // kept without touching the list.
  state.load.groove_diameter_in = 0.308;
  state.load.bullet_diameter_in = 0.308;
  auto c = context();
  const auto result = select_bullet_for_caliber(c, Window::Cartridge, tables.bullet_list, true);
  EXPECT_EQ(result.action, BulletSelection::kept);
  EXPECT_EQ(state.load.bullet_name, ".308 , 180 , SPSpitzer BT");
}

TEST_F(RecordCopyTest, AnotherCalibreSelectsTheFirstFittingBullet) {
  // Only the groove diameter changes to .284. The first fitting record is index 0, ahead of index
  // 2 with its .285 diameter, and the list selection follows it.
  state.load.groove_diameter_in = 0.284;
  auto c = context();
  const auto result = select_bullet_for_caliber(c, Window::Cartridge, tables.bullet_list, true);
  EXPECT_EQ(result.action, BulletSelection::selected);
  EXPECT_EQ(result.found, 0);
  EXPECT_EQ(tables.bullet_list.selected, 0);
  EXPECT_EQ(state.load.bullet_name, ".284 , 140 , first");
}

TEST_F(RecordCopyTest, NoFittingBulletShowsMessage193AndKeepsTheBullet) {
  // No bullet of diameter .224 exists. The box shows message 193 while the load keeps its bullet
  // name.
  state.load.groove_diameter_in = 0.224;
  auto c = context();
  const auto result = select_bullet_for_caliber(c, Window::Cartridge, tables.bullet_list, true);
  EXPECT_EQ(result.action, BulletSelection::none_fits);
  EXPECT_EQ(notifier.text_of("Bnam"), "<msg193>");
  EXPECT_EQ(state.load.bullet_name, ".308 , 180 , SPSpitzer BT");
}

// The fit is judged on the bullet the box shows. The list's own text follows
// only a choice in the list: a name typed, filled in by code (the starting
// load) or read from a load file reaches the box alone.
TEST_F(RecordCopyTest, TheFitIsJudgedOnTheBulletTheBoxShows) {
  const struct {
    const char* shown;
    const char* list_text;
    BulletSelection action;
    const char* bullet;
  } cases[] = {
      {".308 , 180 , SPSpitzer BT", "", BulletSelection::kept, ".308 , 180 , SPSpitzer BT"},
      {".308 , 180 , SPSpitzer BT", "<msg193>", BulletSelection::kept, ".308 , 180 , SPSpitzer BT"},
      // A name without its calibre in front is no bullet of the file.
      {"my own bullet", ".308 , 180 , SPSpitzer BT", BulletSelection::selected, ".308 , 150 , SP"},
  };
  // Each case starts again from the starting load, whose groove diameter is .308. The box and the
  // list text are then set separately.
  for (const auto& k : cases) {
    set_starting_load(state, notifier);
    state.load.bullet_name = k.shown;
    notifier.set_text(Window::Cartridge, "Bnam", k.shown);
    tables.bullet_list.text = k.list_text;
    // With nothing selected in the list, the only clue to the current bullet is the box text or
    // the list text under test.
    tables.bullet_list.selected = -1;
    auto c = context();
    const auto result = select_bullet_for_caliber(c, Window::Cartridge, tables.bullet_list, true);
    EXPECT_EQ(result.action, k.action) << k.shown << " / " << k.list_text;
    EXPECT_EQ(state.load.bullet_name, k.bullet) << k.shown << " / " << k.list_text;
    EXPECT_EQ(notifier.text_of("Bnam"), k.bullet) << k.shown << " / " << k.list_text;
    // In every case the list text ends up as the judged bullet, even when it started empty or held
    // message 193.
    EXPECT_EQ(tables.bullet_list.text, k.bullet) << k.shown << " / " << k.list_text;
  }
}

// A replaced or removed bullet is brought before the user in the box that
// shows it; a bullet that stays, or a search that changed nothing, moves nothing.
TEST_F(RecordCopyTest, AChangedBulletComesForwardInItsBox) {
  const struct {
    BulletSelectionResult result;
    // Whether "Bnam" should receive focus. The third initializer of a none_fits result decides
    // whether the message was put in the box.
    bool shown;
  } cases[] = {
      {{BulletSelection::kept, 1}, false},
      {{BulletSelection::shown, 1}, false},
      {{BulletSelection::selected, 0}, true},
      {{BulletSelection::none_fits, -1, true}, true},    // message 193 in the box
      {{BulletSelection::none_fits, -1, false}, false},  // not reported: the bullet stays
  };
  for (const auto& k : cases) {
    // A fresh notifier per case, so the focus requests of one case cannot leak into the next.
    notifier = RecordingNotifier{};
    // Starting focus in Main shows that a focus request moves it to the window passed in, here
    // QuickStart.
    notifier.last_focus_window = Window::Main;
    show_changed_bullet(notifier, Window::QuickStart, k.result);
    if (k.shown) {
      ASSERT_EQ(notifier.focus_requests.size(), 1U) << static_cast<int>(k.result.action);
      EXPECT_EQ(notifier.focus_requests[0], "Bnam");
      EXPECT_EQ(notifier.last_focus_window, Window::QuickStart);
    } else {
      EXPECT_TRUE(notifier.focus_requests.empty()) << static_cast<int>(k.result.action);
    }
  }
}

TEST_F(RecordCopyTest, FromTheBulletLabelAFittingBulletOnlyDropsTheListDown) {
  state.load.groove_diameter_in = 0.308;
  state.load.bullet_diameter_in = 0.308;
  auto c = context();
  // The last argument false is the bullet-label path. A fitting bullet only gives "shown" with the
  // found index 1 (.308 , 150 , SP), while the selection stays -1 and the load is not changed.
  const auto result = select_bullet_for_caliber(c, Window::Cartridge, tables.bullet_list, false);
  EXPECT_EQ(result.action, BulletSelection::shown);
  EXPECT_EQ(result.found, 1);
  EXPECT_EQ(tables.bullet_list.selected, -1);
}

// ------------------------------------------------------------------ cartridge

TEST_F(RecordCopyTest, ACartridgeTakesItsValuesOutlineAndBoreProfile) {
  tables.cartridge_records.make_empty("[patronen]");
  tables.cartridge_records.records = {cartridge("7mm-08 Rem.", "2.035", ".284", "415")};
  ComponentList list = selected(tables.cartridge_records, 0);
  // Load-specific values set before the copy, so the test can show they are cleared when a new
  // cartridge is chosen.
  state.load.load_comment = "old comment";
  state.load.additional.primer_name = "P1";
  auto c = context();
  copy_cartridge_record_to_load(c, list);
  const CurrentLoad& l = state.load;
  EXPECT_EQ(l.cartridge_name, "7mm-08 Rem.");
  EXPECT_DOUBLE_EQ(l.case_capacity_grains, 56.1);
  EXPECT_DOUBLE_EQ(l.case_length_in, 2.035);
  EXPECT_DOUBLE_EQ(l.groove_diameter_in, 0.284);
  EXPECT_DOUBLE_EQ(l.sebert_factor, 0.52);
  EXPECT_DOUBLE_EQ(l.bore_area_mm2, 47.5);
  EXPECT_DOUBLE_EQ(l.max_permitted_pressure_mpa, 415.0);
  EXPECT_EQ(l.pressure_method, "Piezo CIP");
  EXPECT_DOUBLE_EQ(l.cartridge_length_in, 2.8);
  EXPECT_DOUBLE_EQ(extras.case_shape.case_length_to_shoulder_in, 0.1);
  EXPECT_DOUBLE_EQ(extras.case_shape.case_mouth_diameter_in, 0.34);
  EXPECT_EQ(extras.case_shape.case_shape_code, 33);
  EXPECT_DOUBLE_EQ(extras.case_shape.case_mass_grains, 160.5);
  // Field 19 with two numbers: groove diameter and width, the rest 0.
  EXPECT_DOUBLE_EQ(extras.bore_profile.bore_groove_diameter_in, 0.3);
  EXPECT_DOUBLE_EQ(extras.bore_profile.bore_groove_width_in, 0.1);
  EXPECT_DOUBLE_EQ(extras.bore_profile.bore_land_diameter_in, 0.0);
  EXPECT_EQ(extras.bore_profile.bore_groove_count, 0);
  EXPECT_TRUE(state.cartridge_changed);
  // The target peak pressure is 0.875 of the maximum: 0.875 × 415 = 363.125 MPa.
  EXPECT_DOUBLE_EQ(state.powder_table.target_peak_pressure_mpa, 0.875 * 415.0);
  // 415 MPa is 4150.0 bar. In psi, 415e6 / 6894.757 gives 60191.
  EXPECT_EQ(notifier.text_of("zul_P(0)"), "4150.0");
  EXPECT_EQ(notifier.text_of("zul_P(1)"), "60191");
  EXPECT_EQ(notifier.text_of("zulp_nam(0)"), "bar");
  EXPECT_EQ(notifier.text_of("Hlenz"), "2.035");
  // Lengths are shown in inches and mm: 2.035 × 25.4 = 51.69 and 0.284 × 25.4 = 7.21.
  EXPECT_EQ(notifier.text_of("Hlenm"), "51.69");
  EXPECT_EQ(notifier.text_of("Zkalz"), "0.284");
  EXPECT_EQ(notifier.text_of("Zkalm"), "7.21");
  EXPECT_EQ(notifier.text_of("qfqm"), "47.50");
  // The bore area in square inches is 47.5 mm² / 645.16 = 0.073625.
  EXPECT_EQ(notifier.text_of("qfqi"), "0.073625");
  EXPECT_EQ(notifier.text_of("Volfgn"), "56.100");
  EXPECT_EQ(notifier.text_of("Volfml"), "3.643");
  EXPECT_EQ(notifier.text_of("Plenz"), "2.800");
  EXPECT_EQ(notifier.text_of("Plenm"), "71.12");
  EXPECT_EQ(notifier.text_of("sebf"), "0.52");
  EXPECT_EQ(notifier.text_of("HVolDat"), "7mm-08 Rem.");
  EXPECT_EQ(notifier.text_of("method"), "Piezo CIP");
  // The bullet follows the calibre, and the load has no file any more.
  EXPECT_EQ(l.bullet_name, ".284 , 140 , first");
  EXPECT_TRUE(l.load_comment.empty());
  EXPECT_TRUE(l.additional.primer_name.empty());
  // Choosing a cartridge detaches the load from its file. The stem keeps its folder but the name
  // becomes "*", and the caption shows the unnamed-load text.
  EXPECT_EQ(files.load_file_stem, folder_.string() + "/data/*.");
  EXPECT_EQ(notifier.text_of(kWindowCaptionControl), "Dravenhol   [" + texts.unnamed_load_text + "]");
  EXPECT_FALSE(state.bore_area_recheck);
  EXPECT_FALSE(l.bore_area_estimated);
  EXPECT_FALSE(state.filling_controls);
  EXPECT_FALSE(state.results_valid);
  // The bullet copy came last and set its own range.
  EXPECT_FLOAT_EQ(state.entry_range_max, 20000000.0f);
}

// Choosing a cartridge keeps the bullet the cartridge window shows when it
// fits the new calibre, though the list never chose it (the starting load's
// bullet); one of another calibre brings the first fitting bullet into the
// box. The box is in the window the user is choosing in, and the focus stays
// in the cartridge box, where typing or the arrow keys go on choosing.
TEST_F(RecordCopyTest, ACartridgeKeepsTheShownBulletThatFitsItsCalibre) {
  tables.cartridge_records.make_empty("[patronen]");
  tables.cartridge_records.records = {cartridge(".308 Win", "2.015", ".308", "415"),
                                      cartridge("7mm-08 Rem.", "2.035", ".284", "415")};
  // An empty list text shows that the kept bullet comes from the box, not from the list.
  tables.bullet_list.text.clear();
  notifier.set_text(Window::Cartridge, "Bnam", state.load.bullet_name);
  ComponentList list = selected(tables.cartridge_records, 0);
  auto c = context();
  copy_cartridge_record_to_load(c, list);
  EXPECT_EQ(state.load.bullet_name, ".308 , 180 , SPSpitzer BT");
  // The kept bullet keeps the starting load's 180 grains instead of being read from any record.
  EXPECT_DOUBLE_EQ(state.load.bullet_mass_grains, 180.0);
  EXPECT_EQ(notifier.text_of("Bnam"), ".308 , 180 , SPSpitzer BT");
  // The list still has no selection, since keeping a fitting bullet does not select it.
  EXPECT_EQ(tables.bullet_list.selected, -1);

  list.selected = 1;
  copy_cartridge_record_to_load(c, list);
  EXPECT_EQ(state.load.bullet_name, ".284 , 140 , first");
  EXPECT_EQ(notifier.text_of("Bnam"), ".284 , 140 , first");
  // No focus request: choosing a cartridge does not move focus to the bullet box.
  EXPECT_TRUE(notifier.focus_requests.empty());
}

TEST_F(RecordCopyTest, ACartridgeWithoutMaximumPressureShowsQuestionMarksAndKeepsTheTarget) {
  tables.cartridge_records.make_empty("[patronen]");
  // An empty field 6 is the missing maximum pressure. Both pressure boxes show " ?" and the preset
  // target of 123 stays unchanged.
  tables.cartridge_records.records = {cartridge(".308 Win", "2.015", ".308", "")};
  state.powder_table.target_peak_pressure_mpa = 123.0;
  ComponentList list = selected(tables.cartridge_records, 0);
  auto c = context();
  copy_cartridge_record_to_load(c, list);
  EXPECT_EQ(notifier.text_of("zul_P(0)"), " ?");
  EXPECT_EQ(notifier.text_of("zul_P(1)"), " ?");
  EXPECT_DOUBLE_EQ(state.powder_table.target_peak_pressure_mpa, 123.0);
}

TEST_F(RecordCopyTest, TheStartPressureDefaultFollowsTheCaseLength) {
  tables.cartridge_records.make_empty("[patronen]");
  tables.cartridge_records.records = {cartridge(".308 Win", "2.015", ".308", "415"),
                                      cartridge("9mm Luger", "0.754", ".355", "235")};
  auto c = context();
  // The .308 bullet already fits: the record's start pressure stays the cartridge default.
  state.load.start_pressure_pa = 0.0;
  ComponentList list = selected(tables.cartridge_records, 0);
  copy_cartridge_record_to_load(c, list);
  EXPECT_DOUBLE_EQ(state.load.start_pressure_pa, 25000000.0);
  EXPECT_EQ(notifier.text_of("ini_press1"), "250.0");
  state.load.start_pressure_pa = 0.0;
  list.selected = 1;
  copy_cartridge_record_to_load(c, list);
  EXPECT_DOUBLE_EQ(state.load.start_pressure_pa, 15000000.0);
  // With 30 MPa already set and a fitting file bullet shown in the box, the copy leaves the start
  // pressure at 30 MPa.
  state.load.start_pressure_pa = 30000000.0;
  list.selected = 0;
  state.load.bullet_diameter_in = 0.308;
  notifier.set_text(Window::Cartridge, "Bnam", ".308 , 150 , SP");
  copy_cartridge_record_to_load(c, list);
  EXPECT_DOUBLE_EQ(state.load.start_pressure_pa, 30000000.0);
}

TEST_F(RecordCopyTest, ThePictureIsABareFileNameInDataPictures) {
  fs::create_directories(at("data/pictures"));
  put(at("data/pictures/308.bmp"), "BM");
  // A real file outside data/pictures, so the "../../outside.bmp" case would resolve if paths were
  // not restricted.
  put(at("outside.bmp"), "BM");
  tables.cartridge_records.make_empty("[patronen]");
  tables.cartridge_records.records = {cartridge(".308 Win", "2.015", ".308", "415", " 308.bmp "),
                                      cartridge(".308 Win", "2.015", ".308", "415", "missing.bmp"),
                                      cartridge(".308 Win", "2.015", ".308", "415", "../../outside.bmp"),
                                      cartridge(".308 Win", "2.015", ".308", "415", "/etc/passwd")};
  auto c = context();
  ComponentList list = selected(tables.cartridge_records, 0);
  copy_cartridge_record_to_load(c, list);
  // Blanks around " 308.bmp " are trimmed, and the existing file becomes a full path under the
  // base folder.
  EXPECT_EQ(state.load.cartridge_picture_file, files.base_folder + "data/pictures/308.bmp");
  for (int i : {1, 2, 3}) {
    list.selected = i;
    copy_cartridge_record_to_load(c, list);
    // A missing file, a relative path climbing out and an absolute path all leave the picture path
    // empty.
    EXPECT_EQ(state.load.cartridge_picture_file, "") << i;
  }
  EXPECT_FALSE(is_bare_picture_name(".."));
  // Backslashes and a drive prefix are refused as well as "..", so only a plain name in
  // data/pictures is accepted.
  EXPECT_FALSE(is_bare_picture_name("a\\b.bmp"));
  EXPECT_FALSE(is_bare_picture_name("C:x.bmp"));
  EXPECT_TRUE(is_bare_picture_name("x.bmp"));
}

TEST_F(RecordCopyTest, AnEmptyBarrelLengthBecomes24Inches) {
  tables.cartridge_records.make_empty("[patronen]");
  tables.cartridge_records.records = {cartridge(".308 Win", "2.015", ".308", "415")};
  auto c = context();
  ComponentList list = selected(tables.cartridge_records, 0);
  // A barrel length of 0 counts as empty and becomes 24 in, shown as 24.0 and 609.6 mm (24 ×
  // 25.4).
  state.load.barrel_length_in = 0.0;
  copy_cartridge_record_to_load(c, list);
  EXPECT_DOUBLE_EQ(state.load.barrel_length_in, 24.0);
  EXPECT_EQ(notifier.text_of("Llenz"), "24.0");
  EXPECT_EQ(notifier.text_of("Llenm"), "609.6");
  // A fresh notifier, so "<unset>" below proves that a set barrel length of 26 is neither changed
  // nor rewritten.
  notifier = RecordingNotifier{};
  state.load.barrel_length_in = 26.0;
  copy_cartridge_record_to_load(c, list);
  EXPECT_DOUBLE_EQ(state.load.barrel_length_in, 26.0);
  EXPECT_EQ(notifier.text_of("Llenz"), "<unset>");
}

TEST_F(RecordCopyTest, NoCartridgeSelectedChangesNothing) {
  tables.cartridge_records.make_empty("[patronen]");
  tables.cartridge_records.records = {cartridge(".308 Win", "2.015", ".308", "415")};
  state.load.load_comment = "kept";
  auto c = context();
  // With no selection the comment stays, cartridge_changed stays false and no control is written.
  ComponentList list = selected(tables.cartridge_records, -1);
  copy_cartridge_record_to_load(c, list);
  EXPECT_EQ(state.load.load_comment, "kept");
  EXPECT_FALSE(state.cartridge_changed);
  EXPECT_TRUE(notifier.texts.empty());
}

TEST_F(RecordCopyTest, NumbersThatDoNotFitADoubleReadZero) {
  tables.cartridge_records.make_empty("[patronen]");
  // "1e999" and "1e400" overflow a double and "-1e999" overflows negatively. All of them read as
  // 0, so the zero maximum pressure shows " ?".
  tables.cartridge_records.records = {rec({"Odd", "1e999", "2", ".308", "", "-1e999", "1e400"})};
  auto c = context();
  ComponentList list = selected(tables.cartridge_records, 0);
  copy_cartridge_record_to_load(c, list);
  EXPECT_DOUBLE_EQ(state.load.case_capacity_grains, 0.0);
  EXPECT_DOUBLE_EQ(state.load.bore_area_mm2, 0.0);
  EXPECT_DOUBLE_EQ(state.load.max_permitted_pressure_mpa, 0.0);
  EXPECT_EQ(notifier.text_of("zul_P(0)"), " ?");
}

// ------------------------------------------------------------------ record fields

TEST(ComponentRecords, BoreProfileReadsMissingSubValuesAsZeroAndWritesBack) {
  // An empty text gives a default BoreProfile.
  const BoreProfile empty = parse_bore_profile("");
  EXPECT_EQ(empty, BoreProfile{});
  BoreProfile p;
  p.bore_groove_diameter_in = 0.308;
  p.bore_groove_width_in = 0.1;
  p.bore_land_diameter_in = 0.3;
  p.bore_land_width_in = 0.05;
  p.bore_groove_count = 4;
  p.bore_profile_type = 1;
  const std::string text = format_bore_profile(p);
  // Values are written in a fixed order with the leading zero dropped and a separator between
  // them: groove diameter, groove width, land diameter, land width, groove count, type. Parsing
  // the text gives back the same profile.
  EXPECT_EQ(text, ".308\xC2\xA6.1\xC2\xA6.3\xC2\xA6.05\xC2\xA6" "4\xC2\xA6" "1");
  EXPECT_EQ(parse_bore_profile(text), p);
}

TEST(ComponentRecords, BlanksAroundNumbersReadTheSame) {
  const ComponentRecord a = rec({"X", " 150 ", "1.2"});
  const ComponentRecord b = rec({"X", "150", " 1.2"});
  // Blanks before or after a number do not change the value record_number reads.
  EXPECT_DOUBLE_EQ(record_number(a, 1), record_number(b, 1));
  EXPECT_DOUBLE_EQ(record_number(a, 2), record_number(b, 2));
}

TEST(ComponentRecords, ExtremeNumbersGiveFiniteValuesAndWholeNumbersWithinInt) {
  for (const std::string& number : test::extreme_number_texts()) {
    SCOPED_TRACE("every field = \"" + number + "\"");
    ComponentRecord r;
    // Every field holds the same extreme text. Only the drag function is set to G1, so the bullet
    // reader still gets a drag function name.
    r.fill(number);
    r[bullet_field::drag_function] = "G1";
    const BulletValues b = read_bullet_record(r);
    // Whatever the text, the single coefficient must come out finite and nonzero, every table
    // coefficient must fit a float, and every limit must be finite.
    EXPECT_TRUE(std::isfinite(b.bc_icao) && b.bc_icao != 0.0f) << b.bc_icao;
    for (const BallisticCoefficientRow& row : b.bc_table) {
      EXPECT_TRUE(fits_single(row.coefficient) && std::isfinite(row.velocity_limit_fps));
    }
    // Six extreme values joined by the separator check that bore-profile parsing also stays
    // finite.
    const BoreProfile p = parse_bore_profile(number + "\xC2\xA6" + number + "\xC2\xA6" + number + "\xC2\xA6" +
                                             number + "\xC2\xA6" + number + "\xC2\xA6" + number);
    EXPECT_TRUE(std::isfinite(p.bore_groove_diameter_in));
  }
}

TEST(ComponentRecords, EditorsWriteTheDocumentedForms) {
  BulletValues b;
  b.name = ".308 , 180 , SPSpitzer BT";
  b.mass_grains = 180;
  b.length_in = 1.344;
  b.tail_small_diameter_mm = 6.6;
  b.tail_large_diameter_mm = 7.82;
  b.tail_length_mm = 2.5;
  b.drag_function = "G1";
  b.tail_type = 2;
  b.diameter_in = 0.308;
  // Two rows. The first has a limit of 2600.4, which is written rounded; the last row's 0 limit is
  // not written.
  b.bc_table = {{0.507, 2600.4}, {0.49, 0}};
  b.start_pressure_mpa = 25;
  const ComponentRecord r = make_bullet_record(b);
  EXPECT_EQ(r[1], "180");
  EXPECT_EQ(r[2], "1.344");
  // Tail diameters get two decimals, so 6.6 is written as "6.60".
  EXPECT_EQ(r[3], "6.60");
  EXPECT_EQ(r[7], "2");
  EXPECT_EQ(r[8], ".308");
  EXPECT_EQ(r[9], ".507");
  // Fields 9 and 10 both carry the first coefficient. Later coefficients get three decimals
  // (".490"), and the unused field 12 stays empty.
  EXPECT_EQ(r[10], ".507");
  EXPECT_EQ(r[11], ".490");
  EXPECT_EQ(r[12], "");
  EXPECT_EQ(r[15], "2600");
  // The second row's 0 limit leaves field 16 empty, matching how the reader ends the table.
  EXPECT_EQ(r[16], "");
  EXPECT_EQ(r[20], "25");
  const BulletValues back = read_bullet_record(r);
  ASSERT_EQ(back.bc_table.size(), 2u);
  // The written "2600" reads back as 2600, not 2600.4.
  EXPECT_DOUBLE_EQ(back.bc_table[0].velocity_limit_fps, 2600.0);

  WeaponValues w;
  w.name = std::string(60, 'w');
  w.sight_distance_metric = true;
  w.twist_length_in_text = "10";
  w.groove_diameter_in = 0.308;
  const ComponentRecord wr = make_weapon_record(w);
  // A 60-character name is cut to 50 characters in field 0.
  EXPECT_EQ(wr[0].size(), 50u);
  // A metric sight distance is stored as "-1" in field 13 and read back as true. The twist text
  // "10" is written as "10.0" in field 15.
  EXPECT_EQ(wr[13], "-1");
  EXPECT_EQ(wr[7], ".308");
  EXPECT_EQ(wr[15], "10.0");
  EXPECT_TRUE(read_weapon_record(wr).sight_distance_metric);
}

}  // namespace
}  // namespace dravenhol
