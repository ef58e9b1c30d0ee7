/*
 * Tests the weapon dialog's logic without a window: twin boxes that show one value in two units,
 * which box decides the working value, Cancel undoing an automatic sight choice, the checks made
 * on OK, applying a weapon to the current load, and saving and deleting weapon records along with
 * their backup. Boxes are given as lists of box and text in which the last text for a box wins;
 * each text is read by its leading number into a WeaponWorking. The fixture writes a weapon file
 * into a temp folder, fills the table and the list from it, and keeps every message, focus request
 * and shown text in the notifier.
 */
#include "input/weapon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "../base/temp_folder.h"
#include "base/format.h"
#include "components/component_tables.h"
#include "components/data_files.h"
#include "components/default_state.h"
#include "components/list_helpers.h"
#include "components/load_file.h"
#include "components/record_copy.h"
#include "components/record_lists.h"
#include "engine/engine_state.h"
#include "recording_notifier.h"
#include "test_texts.h"

namespace dravenhol {
namespace {

using test::RecordingNotifier;
using test::TaggedTexts;

// Throwing, rather than returning a bad reference, makes a box with no pair fail the test at once.
const WeaponBoxPair& pair_of(WeaponBox first) {
  for (const WeaponBoxPair& p : weapon_box_pairs()) {
    if (p.first == first) return p;
  }
  throw std::logic_error("no pair");
}

// Acts as if each box were left in order: each text is read by its leading number and stored, so a
// later box of a pair overwrites an earlier one.
WeaponWorking written(const std::vector<WeaponBoxText>& texts) {
  WeaponWorking w;
  for (const WeaponBoxText& t : texts) store_weapon_box(w, t.box, read_leading_number(t.text));
  return w;
}

// The last text wins, as in written. "<unset>" marks a box that got no text at all.
std::string text_of(const std::vector<WeaponBoxText>& texts, WeaponBox box) {
  std::string last = "<unset>";
  for (const WeaponBoxText& t : texts) {
    if (t.box == box) last = t.text;
  }
  return last;
}

TEST(WeaponBoxes, PoundsAndKilogramsFollowEachOther) {
  const WeaponBoxPair& mass = pair_of(WeaponBox::gun_weight_kg);
  const TwinConversion conversion{mass.factor, std::string(mass.first_mask), std::string(mass.second_mask), false};
  // 10 lb typed: the kilogram box shows the kilograms as it always does.
  EXPECT_EQ(twin_text(conversion, TwinSide::second, "10").value_or(""), "4.536");
  // 4.54 × 2.204622962 = 10.0090, so going back from the kilogram box shows 10.009 lb, not the 10
  // that was first typed.
  EXPECT_EQ(twin_text(conversion, TwinSide::first, "4.54").value_or(""), "10.009");
  // Leaving the pound box rewrites the kilogram box; the mass is what that box shows.
  const std::string kilograms = kilogram_text_for_pounds("10");
  EXPECT_EQ(kilograms, "4.536");
  WeaponWorking w;
  store_weapon_box(w, WeaponBox::gun_weight_lb, 10.0);
  // The pound box stores the mass in kilograms, dividing by kPoundsPerKilogram.
  EXPECT_DOUBLE_EQ(w.mass_kg, 10.0 / kPoundsPerKilogram);
  store_weapon_box(w, WeaponBox::gun_weight_kg, read_leading_number(kilograms));
  // The kilogram box, stored after it, sets exactly 4.536, so the rounding of the shown kilograms
  // stays in the working value.
  EXPECT_DOUBLE_EQ(w.mass_kg, 4.536);
  // Reading the pound box back multiplies by the factor: 4.536 × 2.204622962 ≈ 10.00017, not 10.
  EXPECT_DOUBLE_EQ(weapon_box_value(w, WeaponBox::gun_weight_lb), 4.536 * 2.204622962);
}

TEST(WeaponBoxes, TheBoxWrittenLastDecidesTheWorkingValue) {
  WeaponValues record;
  record.barrel_length_mm_text = "610";
  record.twist_length_in_text = "-10";  // a left-hand twist
  record.sight_height_mm_text = "38";
  record.mass_kg_text = "4.2";
  const auto from_record = weapon_boxes_from_record(record);
  EXPECT_EQ(text_of(from_record, WeaponBox::Llenm), "610");
  EXPECT_EQ(text_of(from_record, WeaponBox::Llenz), "24.016");
  // -10 in × 25.4 gives -254.0 mm, and the left-hand sign is kept.
  EXPECT_EQ(text_of(from_record, WeaponBox::twlenmm), "-254.0");
  // 38 mm / 25.4 = 1.4961, shown with three decimals.
  EXPECT_EQ(text_of(from_record, WeaponBox::vhinch), "1.496");
  // 4.2 kg × 2.204622962 = 9.2594, shown as 9.259.
  EXPECT_EQ(text_of(from_record, WeaponBox::gun_weight_lb), "9.259");
  const WeaponWorking w = written(from_record);
  EXPECT_DOUBLE_EQ(w.barrel_length_in, 24.016);  // as the inch box shows it, not 610 / 25.4
  EXPECT_DOUBLE_EQ(w.twist_length_in, -10.0);
  EXPECT_DOUBLE_EQ(w.sight_height_in, 1.496);
  // The pound text decides the mass: 9.259 lb gives about 4.1998 kg rather than the 4.2 in the
  // record.
  EXPECT_DOUBLE_EQ(w.mass_kg, 9.259 / kPoundsPerKilogram);

  CurrentLoad load;
  load.barrel_length_in = 24.0;
  load.twist_length_in = 11.0;
  load.sight_height_in = 1.5;
  load.gun_mass_kg = 4.0;
  const auto from_load = weapon_boxes_from_load(load);
  // 24 in × 25.4 = 609.6 mm; likewise 11 in gives 279.4 mm for the twist below.
  EXPECT_EQ(text_of(from_load, WeaponBox::Llenm), "609.6");
  EXPECT_EQ(text_of(from_load, WeaponBox::twlenmm), "279.4");
  EXPECT_EQ(text_of(from_load, WeaponBox::vhinch), "1.500");
  EXPECT_EQ(text_of(from_load, WeaponBox::gun_weight_kg), "4.0");
  EXPECT_EQ(text_of(from_load, WeaponBox::gun_weight_lb), "8.818");
  // From the load, too, the pound box decides: 4.0 kg shows as 8.818 lb, so the working mass is
  // 8.818 / kPoundsPerKilogram and not exactly 4.0.
  EXPECT_NEAR(written(from_load).mass_kg, 8.818 / kPoundsPerKilogram, 1e-12);
}

TEST(WeaponSight, CancelGivesBackOnlyWhatTheOpeningsChoiceChanged) {
  CurrentLoad load;
  load.sight_click_moa = 0.25;
  load.sight_distance_metric = false;
  WeaponValues first;
  first.click_moa = 0.3438;
  first.sight_distance_metric = true;

  // choice keeps the sight from before the weapon's values were taken; after is filled once they
  // have been taken.
  AutomaticSightChoice choice{true, sight_of(load), {}};
  take_weapon_sight(load, first);
  choice.after = sight_of(load);
  // Nothing changed in between, so Cancel gives back 0.25 MOA and the non-metric distance.
  undo_automatic_sight_choice(load, choice);
  EXPECT_EQ(sight_of(load), (SightSetting{0.25, false}));

  // Changed by the user after the opening: Cancel keeps it.
  take_weapon_sight(load, first);
  // Only the click changes; the metric flag still matches choice.after.
  load.sight_click_moa = 0.5;
  undo_automatic_sight_choice(load, choice);
  // The sight no longer equals choice.after, so nothing is undone, not even the metric flag the
  // user left alone.
  EXPECT_EQ(sight_of(load), (SightSetting{0.5, true}));
}

// OK takes no box that holds no number or one outside its limits, in the unit
// it was typed in, and takes a weapon without a name; the message names the
// box by the caption beside it, with its text, and gives the limits as the
// yellow box does.
TEST(WeaponOk, RefusesValuesOutsideTheirBoxesAndTakesANamelessWeapon) {
  TaggedTexts texts;
  const WeaponCaptions captions{"Barrel length", "Twist length (1 turn in)", "Sight line above bore axis",
                                "Weapon mass"};
  WeaponDialogValues sound;
  sound.gun_name = "Bench rifle";
  // sound holds one box of each of the four quantities, all within limits, in the slots that
  // holding indexes.
  sound.shown = {{WeaponBox::Llenz, "24.0"},
                 {WeaponBox::twLenin, "12.0"},
                 {WeaponBox::vhinch, "1.500"},
                 {WeaponBox::gun_weight_kg, "4.0"}};
  // The pair's box that holds the value: 0 barrel, 1 twist, 2 sight height, 3 mass.
  const auto holding = [](std::size_t pair, WeaponBox box, const char* text) {
    // Replaces the box in slot pair, so the case tests a value held in that box and unit in place
    // of the sound one.
    return [=](WeaponDialogValues& v) { v.shown[pair] = {box, text}; };
  };
  struct Case {
    const char* what;
    std::function<void(WeaponDialogValues&)> change;
    const char* focus;  // "" = accepted
    std::string text;
  };
  // Limits are shown in the unit of the box that was typed: the barrel's 400 in and 0.4 in appear
  // as 10160.0 and 10.16 mm. An empty box gets a different message and no text after its caption.
  // The limit values themselves are accepted.
  const Case cases[] = {
      {"as it is", [](WeaponDialogValues&) {}, "", ""},
      {"blank name", [](WeaponDialogValues& v) { v.gun_name = "  "; }, "", ""},
      {"no barrel", holding(0, WeaponBox::Llenz, "0.0"), "Llenz",
       "Barrel length: 0.0 in\n<msg961>\nMax: 400.0\r\nMin: 0.4"},
      {"a barrel typed in mm", holding(0, WeaponBox::Llenm, "25374.6"), "Llenm",
       "Barrel length: 25374.6 mm\n<msg961>\nMax: 10160.0\r\nMin: 10.16"},
      {"twist beyond a left-hand 400 in", holding(1, WeaponBox::twLenin, "-500.0"), "twLenin",
       "Twist length (1 turn in): -500.0 in\n<msg961>\nMax: 400.0\r\nMin: -400.0"},
      {"sight line 30 in above the bore", holding(2, WeaponBox::vhinch, "30.000"), "vhinch",
       "Sight line above bore axis: 30.000 in\n<msg961>\nMax: 24.000\r\nMin: 0.040"},
      {"no mass", holding(3, WeaponBox::gun_weight_kg, "0.0"), "gun_weight_kg",
       "Weapon mass: 0.0 kg\n<msg961>\nMax: 99998.0\r\nMin: 0.01"},
      {"no number at all", holding(3, WeaponBox::gun_weight_lb, ""), "gun_weight_lb",
       "Weapon mass:\n<msg965>\nMax: 220458.00\r\nMin: 0.022"},
      // A left-hand twist is a negative length; 0 twist and 0 sight height stand for none given.
      {"left-hand twist", holding(1, WeaponBox::twlenmm, "-254.0"), "", ""},
      {"no twist, no sight line",
       [](WeaponDialogValues& v) {
         v.shown[1] = {WeaponBox::twLenin, ""};
         v.shown[2] = {WeaponBox::vhmm, "0.00"};
       },
       "", ""},
      {"the limits themselves",
       [](WeaponDialogValues& v) {
         v.shown[0] = {WeaponBox::Llenz, "400"};
         v.shown[3] = {WeaponBox::gun_weight_kg, "0.01"};
       },
       "", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    WeaponDialogValues v = sound;
    k.change(v);
    // Returns nothing when every box passes. Otherwise it returns the name of the box to focus and
    // a message whose title is the given program name plus " - Error".
    const std::optional<BoxRefusal> refusal = check_weapon_dialog(v, captions, "Dravenhol", texts);
    // An empty focus marks a case that must pass.
    if (std::string(k.focus).empty()) {
      EXPECT_FALSE(refusal);
      continue;
    }
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->focus, k.focus);
    EXPECT_EQ(refusal->message.title, "Dravenhol - Error");
    EXPECT_EQ(refusal->message.icon, MessageIcon::Exclamation);
    EXPECT_EQ(refusal->message.text, k.text);
  }
}

class WeaponTest : public testing_support::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    set_starting_load(state, notifier);
    // set_starting_load may notify, so the notifier is replaced to make counts start at zero.
    notifier = RecordingNotifier{};
    files.base_folder = folder_.string() + "/";
    files.settings_file = at("dravnfw.set").string();
    // A named load file stem, so the OK test can see it detached.
    files.load_file_stem = folder_.string() + "/data/myload.";
    files.gun_file_stem = at("w.").string();
  }

  ComponentFileContext file_context() { return ComponentFileContext{state, tables, files, notifier, texts}; }
  RecordCopyContext copy_context() { return RecordCopyContext{state, tables, files, extras, notifier, texts}; }
  std::string weapon_file() const { return at("w.gun").string(); }
  std::string backup_file() const { return at("w.gu$").string(); }

  // A weapon file of these names, read into the table and the list.
  void weapons(std::initializer_list<std::string> names) {
    // Builds the table by hand, one record per name with a barrel text of 600, writes it to the
    // weapon file and fills the list from it, so table, list and file agree when a test begins.
    ComponentTable& t = tables.gun_records;
    t.make_empty("[weapons]");
    t.allocated = true;
    t.comment_lines.push_back(";weapons");
    for (const std::string& n : names) {
      ComponentRecord r;
      r[0] = n;
      r[1] = "600";
      t.records.push_back(r);
    }
    ASSERT_TRUE(write_component_file(weapon_file(), counter_text(t.count(), "[weapons]"), t, "").ok);
    fill_list_from_table(tables.gun_list, t);
  }

  // The name is given by each test. The comment has quotes, a semicolon and trailing blanks, and
  // the cartridge name has trailing blanks, so saving can be checked for how it cleans them.
  WeaponRecordInput input(std::string name) {
    WeaponRecordInput in;
    in.name_text = std::move(name);
    in.barrel_mm_text = "610";
    in.sight_height_mm_text = "38.00";
    in.mass_kg_text = "4.2";
    in.cartridge_name = ".308 Winchester  ";
    in.comment = "Bench rifle \"heavy\"; new  ";
    in.working.twist_length_in = 12.0;
    in.working.cartridge = {56.0, 2.015, 0.308, 0.5, 47.32, 415.0, 2.81, "Piezo CIP"};
    in.shown = {{WeaponBox::Llenm, "610"}, {WeaponBox::twLenin, "12.0"}, {WeaponBox::vhmm, "38.00"},
                {WeaponBox::gun_weight_kg, "4.2"}};
    return in;
  }

  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const ComponentRecord& r : tables.gun_records.records) out.push_back(r[0]);
    return out;
  }

  EngineState state;
  ComponentTables tables;
  DataFiles files;
  LoadFileExtras extras;
  RecordingNotifier notifier;
  TaggedTexts texts;
};

TEST_F(WeaponTest, OkAppliesTheWeaponAndItsCartridgeAndDetachesTheLoad) {
  extras.case_shape.case_shape_code = 33;
  state.load.cartridge_picture_file = "kept.png";
  state.load.load_comment = "old";
  // Set before OK: the case shape, picture and powder target must survive, while the load comment
  // and results_valid must be cleared.
  state.powder_table.target_peak_pressure_mpa = 123.0;
  state.results_valid = true;
  WeaponDialogValues v;
  v.gun_name = "  Bench rifle ";
  v.comment = " heavy barrel ";
  v.cartridge_name = ".308 Winchester";
  v.working.barrel_length_in = 24.02;
  v.working.twist_length_in = 12.0;
  v.working.sight_height_in = 1.5;
  v.working.mass_kg = 6.5;
  // The sixth cartridge value is 0 here and 415.0 in the other tests; with 0, the pressure box
  // below shows question marks.
  v.working.cartridge = {56.0, 2.015, 0.308, 0.5, 47.32, 0.0, 2.81, "Piezo CIP"};
  auto c = copy_context();
  apply_weapon_to_load(c, v);

  const CurrentLoad& l = state.load;
  // Name and comment are stored trimmed.
  EXPECT_EQ(l.gun_name, "Bench rifle");
  EXPECT_EQ(l.gun_comment, "heavy barrel");
  EXPECT_DOUBLE_EQ(l.barrel_length_in, 24.02);
  EXPECT_DOUBLE_EQ(l.twist_length_in, 12.0);
  EXPECT_DOUBLE_EQ(l.sight_height_in, 1.5);
  EXPECT_DOUBLE_EQ(l.gun_mass_kg, 6.5);
  EXPECT_EQ(l.cartridge_name, ".308 Winchester");
  EXPECT_DOUBLE_EQ(l.case_capacity_grains, 56.0);
  EXPECT_DOUBLE_EQ(l.groove_diameter_in, 0.308);
  EXPECT_DOUBLE_EQ(l.cartridge_length_in, 2.81);
  EXPECT_EQ(notifier.text_of("HVolDat"), ".308 Winchester");
  EXPECT_EQ(tables.cartridge_list.text, ".308 Winchester");
  EXPECT_EQ(notifier.text_of("Llenz"), "24.02");
  // 24.02 in × 25.4 = 610.108, shown as 610.11.
  EXPECT_EQ(notifier.text_of("Llenm"), "610.11");
  // No permitted pressure: question marks, and the powder table's target stays.
  EXPECT_EQ(notifier.text_of("zul_P(0)"), " ?");
  EXPECT_DOUBLE_EQ(state.powder_table.target_peak_pressure_mpa, 123.0);
  // The case outline and the picture stay those of the cartridge before.
  EXPECT_EQ(extras.case_shape.case_shape_code, 33);
  EXPECT_EQ(l.cartridge_picture_file, "kept.png");
  // The next OK of the cartridge window asks for the charge first.
  EXPECT_TRUE(state.cartridge_changed);
  EXPECT_FALSE(state.results_valid);
  EXPECT_FALSE(state.filling_controls);
  EXPECT_TRUE(l.load_comment.empty());
  // The stem keeps its folder, but its name becomes *, so the load is no longer tied to myload.
  EXPECT_EQ(files.load_file_stem, folder_.string() + "/data/*.");
}

// The bullet is changed behind the dialog, in the cartridge window: when the
// weapon's calibre takes the chosen bullet away, that window comes forward
// with its bullet box; a bullet that still fits is left alone.
TEST_F(WeaponTest, OkShowsTheBulletBoxWhenTheCalibreTakesTheBulletAway) {
  tables.bullet_list.text = state.load.bullet_name;  // the cartridge window's bullet, .308
  WeaponDialogValues v;
  v.gun_name = "Bench rifle";
  v.cartridge_name = ".308 Winchester";
  v.working.barrel_length_in = 24.0;
  v.working.mass_kg = 4.0;
  v.working.cartridge = {56.0, 2.015, 0.308, 0.5, 47.32, 415.0, 2.81, "Piezo CIP"};
  auto c = copy_context();
  apply_weapon_to_load(c, v);
  // A .308 weapon keeps the .308 bullet: there is no focus request, and the bullet box is never
  // written.
  EXPECT_TRUE(notifier.focus_requests.empty());
  EXPECT_EQ(notifier.text_of("Bnam"), "<unset>");

  v.cartridge_name = "6.5x55 SE";
  // A .264 groove no longer fits the chosen .308 bullet.
  v.working.cartridge.groove_diameter_in = 0.264;
  apply_weapon_to_load(c, v);
  // No bullet of that calibre in the (empty) bullet table.
  EXPECT_EQ(notifier.text_of("Bnam"), "<msg193>");
  ASSERT_EQ(notifier.focus_requests.size(), 1U);
  EXPECT_EQ(notifier.focus_requests[0], "Bnam");
  // The focus goes to the cartridge window, not the weapon dialog.
  EXPECT_EQ(notifier.last_focus_window, Window::Cartridge);
}

TEST_F(WeaponTest, SavingAppendsTheRecordWithTheBackup) {
  weapons({"Old rifle one"});
  const std::string before = get(weapon_file());
  state.load.sight_click_moa = 0.25;
  state.load.sight_distance_metric = true;
  auto c = file_context();
  // The name is saved trimmed. name_text is empty because Shift was not held, so the weapon box is
  // emptied.
  const WeaponSaveOutcome outcome = save_weapon_record(c, input("  New rifle  "), false);
  EXPECT_TRUE(outcome.saved);
  EXPECT_EQ(outcome.name_text, "");
  // The backup holds the file as it was just before this save.
  EXPECT_EQ(get(backup_file()), before);
  ASSERT_EQ(tables.gun_records.count(), 2);
  const ComponentRecord& r = tables.gun_records.records[1];
  // Box texts stay as typed (38.00, 12.0), names are trimmed, numbers such as 56.0 and 0.308
  // appear as 56 and .308, the load's metric sight gives -1 and .25, and the comment loses its
  // quotes, semicolon and trailing blanks.
  const std::vector<std::string> expected = {"New rifle", "610", "38.00", "4.2", ".308 Winchester", "56", "2.015",
                                             ".308", ".5", "47.32", "415.0", "Piezo CIP", "2.81", "-1", ".25",
                                             "12.0", "", "", "", "", "Bench rifle heavy new"};
  EXPECT_EQ(std::vector<std::string>(r.begin(), r.end()), expected);
  // In the file, the name sits inside quotes, padded with blanks to a fixed width.
  EXPECT_NE(get(weapon_file()).find("\"New rifle                               \""), std::string::npos);
  EXPECT_EQ(tables.gun_list.size(), 2);

  // Shift held: the weapon box keeps the name.
  EXPECT_EQ(save_weapon_record(c, input("Third rifle"), true).name_text, "Third rifle");
}

TEST_F(WeaponTest, ReplacingIsOneWriteWithoutATwinEvenForALongName) {
  const std::string long_name(60, 'L');
  // A 50-character name is stored. A 60-character name of the same letter matches it once cut to
  // the stored length.
  weapons({"First rifle", std::string(50, 'L'), "Last rifle"});
  const std::string before = get(weapon_file());
  auto c = file_context();
  // The name typed is longer than a stored one; as stored it is the same.
  const WeaponSaveOutcome outcome = save_weapon_record(c, input(long_name), false);
  EXPECT_TRUE(outcome.saved);
  // One Yes/No question is asked. With no answer queued, the replace goes ahead.
  ASSERT_EQ(notifier.messages.size(), 1U);
  EXPECT_EQ(notifier.messages[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(notifier.messages[0].text, "<msg110>\r\n" + long_name + "\r\n<msg111>\n<msg112>");
  // The replaced record does not stay in its place: it moves to the end.
  EXPECT_EQ(names(), (std::vector<std::string>{"First rifle", "Last rifle", std::string(50, 'L')}));
  // The backup is the file from before the save, not an intermediate one.
  EXPECT_EQ(get(backup_file()), before);

  // A name differing only in letter case is another weapon.
  notifier.messages.clear();
  // Matching is case-sensitive, so this name is added as a fourth record without a question.
  EXPECT_TRUE(save_weapon_record(c, input("first rifle"), false).saved);
  EXPECT_TRUE(notifier.messages.empty());
  EXPECT_EQ(tables.gun_records.count(), 4);
}

TEST_F(WeaponTest, RefusedSavesLeaveTheFileAsItWas) {
  weapons({"Old rifle one"});
  const std::string before = get(weapon_file());
  auto c = file_context();
  struct Case {
    const char* what;
    std::string name;
    MessageAnswer answer;
    std::string message;
  };
  // A name of four characters after trimming is refused, and so is a replace the user declines; in
  // both cases the file stays byte for byte.
  const Case cases[] = {
      {"four characters", "  abcd  ", MessageAnswer::Yes, "<msg305>"},
      {"replace declined", "Old rifle one", MessageAnswer::No, "<msg110>\r\nOld rifle one\r\n<msg111>\n<msg112>"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    notifier.messages.clear();
    // Queues the reply to the next question, which only the replace case asks.
    notifier.answers = {k.answer};
    const WeaponSaveOutcome outcome = save_weapon_record(c, input(k.name), false);
    EXPECT_FALSE(outcome.saved);
    // Each refusal sends the focus back to the name box.
    EXPECT_EQ(outcome.focus, "GunNam");
    ASSERT_FALSE(notifier.messages.empty());
    EXPECT_EQ(notifier.messages[0].text, k.message);
    EXPECT_EQ(get(weapon_file()), before);
  }
  // Five characters are enough for a name.
  EXPECT_TRUE(save_weapon_record(c, input("abcde"), false).saved);

  // At 1999 entries the limit is named.
  std::vector<std::string> many;
  for (int i = 0; i < kWeaponSaveLimit; ++i) many.push_back("Rifle number " + std::to_string(i));
  tables.gun_list.clear();
  // Only the list is filled up to kWeaponSaveLimit; the table holds two records. So the limit is
  // judged by the list's size.
  for (int i = 0; i < kWeaponSaveLimit; ++i) tables.gun_list.add(many[static_cast<std::size_t>(i)], i);
  notifier.messages.clear();
  EXPECT_FALSE(save_weapon_record(c, input("One too many"), false).saved);
  ASSERT_EQ(notifier.messages.size(), 1U);
  EXPECT_EQ(notifier.messages[0].text, "<msg23>\n" + weapon_file() + "\n<msg24> 1999<msg25>\n<msg26>");
}

TEST_F(WeaponTest, DeletingWithoutTheQuestionEmptiesTheWeaponBox) {
  weapons({"First rifle", "Second rifle"});
  tables.gun_list.selected = 0;
  tables.gun_list.text = "First rifle";
  auto c = file_context();
  // The true flag deletes without the question, so no message appears. The selected first record
  // goes, and the box is emptied.
  EXPECT_TRUE(delete_weapon_record(c, true, "Dravenhol - Weapon", nullptr));
  EXPECT_TRUE(notifier.messages.empty());
  EXPECT_EQ(names(), std::vector<std::string>{"Second rifle"});
  EXPECT_EQ(tables.gun_list.text, "");
  EXPECT_FALSE(state.filling_controls);
}

// Without a weapon file the notice comes first and the table may be written
// to a new file; the record is then deleted from that file.
TEST_F(WeaponTest, DeletingWithoutAWeaponFileOffersToSaveTheTableFirst) {
  weapons({"First rifle", "Second rifle"});
  // With no stem there is no weapon file to delete from.
  files.gun_file_stem.clear();
  tables.gun_list.selected = 0;
  tables.gun_list.text = "First rifle";
  auto c = file_context();
  int offered = 0;
  // The callback is called once, after the notice. Returning false ends the delete with both
  // records kept.
  EXPECT_FALSE(delete_weapon_record(c, true, "Dravenhol - Weapon", [&] {
    ++offered;
    return false;  // the user cancels the file dialog
  }));
  EXPECT_EQ(offered, 1);
  ASSERT_EQ(notifier.messages.size(), 1U);
  EXPECT_EQ(notifier.messages[0].title, "Dravenhol - Weapon");
  EXPECT_EQ(notifier.messages[0].text, "<msg148>\r\n<msg149>");
  EXPECT_EQ(notifier.messages[0].icon, MessageIcon::Information);
  EXPECT_EQ(names(), (std::vector<std::string>{"First rifle", "Second rifle"}));

  const std::string fresh = at("fresh.gun").string();
  // This time the callback saves the table to fresh.gun, which also sets the stem. The record is
  // then deleted from that new file.
  EXPECT_TRUE(delete_weapon_record(c, true, "Dravenhol - Weapon",
                                   [&] { return save_component_file_as(c, ComponentKind::gun, fresh, ""); }));
  EXPECT_EQ(files.gun_file_stem, at("fresh.").string());
  EXPECT_EQ(names(), std::vector<std::string>{"Second rifle"});
  EXPECT_EQ(get(fresh).find("First rifle"), std::string::npos);
  EXPECT_NE(get(fresh).find("Second rifle"), std::string::npos);
  EXPECT_EQ(tables.gun_list.text, "");
}

}  // namespace
}  // namespace dravenhol
