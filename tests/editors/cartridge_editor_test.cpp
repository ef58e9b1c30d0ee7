// Saving and deleting cartridge records: the checks of a save in their order,
// the bore cross-section against the groove calibre, a replacement written
// once with its backup, and the record's fields as the file receives them.
#include "editors/cartridge_editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../base/temp_folder.h"
#include "components/component_records.h"
#include "components/component_tables.h"
#include "components/data_files.h"
#include "components/list_helpers.h"
#include "components/record_lists.h"
#include "engine/engine_state.h"
#include "recording_notifier.h"
#include "test_texts.h"

namespace dravenhol {
namespace {

using test::RecordingNotifier;
using test::TaggedTexts;

// Builds a record from the name, the groove diameter text and the picture, with fixed capacity,
// length and bore area texts. The setup stores two records of one name that differ only in their
// picture, and the replace test tells them apart by it.
ComponentRecord cartridge(const char* name, const char* groove, const char* picture = "") {
  ComponentRecord r;
  r[cartridge_field::name] = name;
  r[cartridge_field::case_capacity_grains] = "56.0";
  r[cartridge_field::case_length_in] = "2.015";
  r[cartridge_field::groove_diameter_in] = groove;
  r[cartridge_field::bore_area_mm2] = "47.32";
  r[cartridge_field::overall_length_in] = "2.81";
  r[cartridge_field::picture_file] = picture;
  return r;
}

// Each test starts with c.vol in a fresh folder holding a .308 Winchester, a .223 Remington and a
// second .308 Winchester, and with the cartridge list filled from that table.
class CartridgeSaveTest : public testing_support::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    files.base_folder = folder_.string() + "/";
    files.cartridge_file_stem = at("c.").string();
    ComponentTable& t = tables.cartridge_records;
    t.make_empty("[patronen]");
    t.comment_lines.push_back(";cartridges");
    t.records = {cartridge(".308 Winchester", ".308", "308win.png"), cartridge(".223 Remington", ".224"),
                 cartridge(".308 Winchester", ".308", "second.png")};
    t.allocated = true;
    // The counter line is written from the record count, so file and table start out alike; a
    // failed write stops the test here.
    ASSERT_TRUE(write_component_file(path(), counter_text(t.count(), "[patronen]"), t, "").ok);
    fill_list_from_table(tables.cartridge_list, t);
  }

  std::string path() const { return at("c.vol").string(); }
  // The context holds references to the fixture's members, so saves change state, tables, files
  // and notifier in place, and the tests read them afterwards.
  ComponentFileContext context() { return ComponentFileContext{state, tables, files, notifier, texts}; }

  // A .308 record as the editor holds it after it was chosen.
  CartridgeRecordInput input(const char* name, double bore_area_mm2) const {
    CartridgeRecordInput in;
    in.name = name;
    in.sebert_text = "0.5";
    in.method_text = "Piezo CIP";
    in.values.case_capacity_grains = 56.0;
    in.values.case_length_in = 2.015;
    in.values.outline_case_length_in = 2.015;
    in.values.groove_diameter_in = 0.308;
    in.values.bore_area_mm2 = bore_area_mm2;
    in.values.max_pressure_mpa = 415.0;
    in.values.cartridge_length_in = 2.81;
    in.values.picture_file = "shown.png";
    return in;
  }

  // listed defaults to the table's record count; passing kCartridgeRecordLimit makes the save see
  // a full file.
  CartridgeSaveOutcome save(const CartridgeRecordInput& in, bool keep_name = false, int listed = -1) {
    ComponentFileContext c = context();
    return save_cartridge_record(c, in, listed < 0 ? tables.cartridge_records.count() : listed, keep_name, {});
  }

  EngineState state;
  ComponentTables tables;
  DataFiles files;
  RecordingNotifier notifier;
  TaggedTexts texts;
};

TEST_F(CartridgeSaveTest, BoreAreaIsCheckedAgainstTheGrooveCalibre) {
  // C = pi/4 x 7.8232² = 48.07 mm² for .308 in.
  const struct {
    double area;
    BoreAreaVerdict verdict;
    const char* text;
    int beeps;
  } cases[] = {{60.0, BoreAreaVerdict::too_large, "<msg34><msg33>", 1},
               {57.6, BoreAreaVerdict::fits, nullptr, 0},
               {45.0, BoreAreaVerdict::fits, nullptr, 0},
               {38.5, BoreAreaVerdict::fits, nullptr, 0},
               {38.0, BoreAreaVerdict::too_small, "<msg361>", 1},
               {0.0, BoreAreaVerdict::missing, "<msg35>\r<msg36>", 0}};
  // 38.5 is 0.80 × C and passes while 38.0 is refused as too small; 57.6 is 1.198 × C and passes
  // while 60.0 is refused as too large. Both refusals beep once, and an area of 0 is reported as
  // missing without a beep.
  for (const auto& k : cases) {
    EXPECT_EQ(check_record_bore_area(0.308, k.area), k.verdict) << k.area;
    // A fresh notifier per case leaves exactly one message to check, and its Cancel answer turns
    // each warning into a refusal; inputs_valid is set again because a refusal clears it.
    notifier = RecordingNotifier{};
    notifier.answers = {MessageAnswer::Cancel};
    state.inputs_valid = true;
    // A distinct name per case makes each passing save an append, so no replace question comes up.
    const std::string name = ".308 New load " + std::to_string(k.area);
    const CartridgeSaveOutcome out = save(input(name.c_str(), k.area));
    if (k.text == nullptr) {
      EXPECT_EQ(out.result, CartridgeSaveResult::saved) << k.area;
      continue;
    }
    ASSERT_EQ(notifier.messages.size(), 1U) << k.area;
    EXPECT_EQ(notifier.messages[0].text, k.text);
    EXPECT_EQ(notifier.messages[0].title, "Dravenhol - <msg75>");
    EXPECT_EQ(notifier.messages[0].buttons, MessageButtons::OkCancel);
    EXPECT_EQ(notifier.beeps, k.beeps) << k.area;
    EXPECT_EQ(out.result, CartridgeSaveResult::bore_area_refused);
    EXPECT_FALSE(state.inputs_valid);
  }
}

TEST_F(CartridgeSaveTest, AMissingBoreAreaTakesTheEstimateShownInTheBoxes) {
  // The box emptied, as the editor hands it over: the estimate fills it, and the one save passes.
  CartridgeRecordInput in = input(".308 New load", 0.0);
  // The box carries the range and the #.00# form that the estimate is shown in, which is why the
  // box reads 47.30 while the record field keeps 47.3.
  in.boxes = {CheckedBox{"efqmm", "Effective bore cross-section", "mm²", "", {0.0f, 32429.0f}, "#.00#"}};
  const CartridgeSaveOutcome out = save(in);
  ASSERT_EQ(out.result, CartridgeSaveResult::saved);
  EXPECT_TRUE(out.bore_area_estimated);
  EXPECT_EQ(out.estimate.mm2_text, "47.30");
  EXPECT_EQ(out.estimate.in2_text, "0.073314");
  EXPECT_EQ(tables.cartridge_records.records.back()[cartridge_field::bore_area_mm2], "47.3");
}

TEST_F(CartridgeSaveTest, ReplacingTakesTheFirstRecordOfTheNameInOneWriteWithItsBackup) {
  const std::string before = get(path());
  notifier.answers = {MessageAnswer::Yes};
  // keep_name is true and the name has blanks around it: the question quotes it as typed, while
  // name_text and the match with the stored record use it trimmed.
  const CartridgeSaveOutcome out = save(input(" .308 Winchester ", 47.0), true);
  ASSERT_EQ(out.result, CartridgeSaveResult::saved);
  EXPECT_EQ(out.name_text, ".308 Winchester");
  ASSERT_EQ(notifier.messages.size(), 1U);
  EXPECT_EQ(notifier.messages[0].text, "<msg110>\r\n .308 Winchester \r\n<msg111>\n<msg112>");
  EXPECT_TRUE(notifier.messages[0].default_no);

  const auto& records = tables.cartridge_records.records;
  // Replacing removes the first record of that name and appends the new one, so the count stays 3,
  // the .223 record moves to the front and the new record comes last.
  ASSERT_EQ(records.size(), 3U);
  EXPECT_EQ(records[0][cartridge_field::name], ".223 Remington");
  // The later record of the same name stays where it was.
  EXPECT_EQ(records[1][cartridge_field::picture_file], "second.png");
  EXPECT_EQ(records[2][cartridge_field::bore_area_mm2], "47.0");
  EXPECT_EQ(records[2][cartridge_field::picture_file], "shown.png");
  // The backup c.vo$ equals the file as it stood before this save.
  EXPECT_EQ(get(at("c.vo$")), before);
  ComponentTable reread;
  // Reading the file back gives the records the table holds, so what was written and what is in
  // memory agree.
  ASSERT_TRUE(load_component_table(path(), "[patronen]", kDatabaseLastIndex, reread, true).ok);
  EXPECT_EQ(reread.records, records);
  ASSERT_EQ(tables.cartridge_list.size(), 3);
  EXPECT_EQ(tables.cartridge_list.items[2].text, ".308 Winchester");
}

TEST_F(CartridgeSaveTest, NoToTheReplaceQuestionWritesNothing) {
  const std::string before = get(path());
  notifier.answers = {MessageAnswer::No};
  // No leaves the file byte for byte as it was and the table at three records.
  EXPECT_EQ(save(input(".308 Winchester", 47.0)).result, CartridgeSaveResult::declined);
  EXPECT_EQ(get(path()), before);
  EXPECT_EQ(tables.cartridge_records.count(), 3);
}

TEST_F(CartridgeSaveTest, ANewRecordIsAppendedAsTheFileHoldsIt) {
  // Quotes, semicolons and line ends in the name and the method are removed rather than written;
  // the method's newline goes without leaving a blank, which gives PiezoCIP.
  CartridgeRecordInput in = input(".308 \"Match\"; load\r\n", 47.0);
  in.method_text = "Piezo\n\"CIP\";";
  in.sebert_text = "0.55";
  in.case_shape.case_length_to_shoulder_in = 1.56;
  in.case_shape.case_shape_code = 17;
  const CartridgeSaveOutcome out = save(in);
  ASSERT_EQ(out.result, CartridgeSaveResult::saved);
  // A new record gives an empty name_text, unlike the replace above.
  EXPECT_EQ(out.name_text, "");
  const ComponentRecord& r = tables.cartridge_records.records.back();
  EXPECT_EQ(r[cartridge_field::name], ".308 Match load");
  EXPECT_EQ(r[cartridge_field::pressure_method], "PiezoCIP");
  // Each number takes its own form in the file: 56.0 keeps one decimal, 0.308 and 0.55 lose the
  // leading zero, 415.0 becomes 415, and fields the input left unset stay empty.
  EXPECT_EQ(r[cartridge_field::case_capacity_grains], "56.0");
  EXPECT_EQ(r[cartridge_field::case_length_in], "2.015");
  EXPECT_EQ(r[cartridge_field::groove_diameter_in], ".308");
  EXPECT_EQ(r[cartridge_field::sebert_factor], ".55");
  EXPECT_EQ(r[cartridge_field::max_pressure_mpa], "415");
  EXPECT_EQ(r[cartridge_field::length_to_shoulder_in], "1.56");
  EXPECT_EQ(r[cartridge_field::length_to_neck_in], "");
  EXPECT_EQ(r[cartridge_field::shape_code], "17");
  EXPECT_EQ(r[cartridge_field::case_mass_grains], "");
  EXPECT_EQ(r[cartridge_field::bore_profile], "\xC2\xA6\xC2\xA6\xC2\xA6\xC2\xA6" "0\xC2\xA6" "0");
  EXPECT_EQ(r[cartridge_field::picture_file], "");
  EXPECT_TRUE(get(path()).find("\" 4 [patronen]\"") != std::string::npos);
}

TEST_F(CartridgeSaveTest, RefusalsComeInTheirOrderAndWriteNothing) {
  const std::string before = get(path());
  // A valid input with kCartridgeRecordLimit records listed is refused as file_full, and the
  // message names the file's path.
  EXPECT_EQ(save(input(".308 New load", 47.0), false, kCartridgeRecordLimit).result, CartridgeSaveResult::file_full);
  EXPECT_NE(notifier.messages.back().text.find(path() + "\n<msg24> 1999<msg25>"), std::string::npos);

  CartridgeRecordInput zero = input(".308 New load", 47.0);
  // Only the cartridge length is zero here, and that alone gives zero_dimension.
  zero.values.cartridge_length_in = 0.0;
  EXPECT_EQ(save(zero).result, CartridgeSaveResult::zero_dimension);
  EXPECT_EQ(notifier.messages.back().text, "<msg362>");

  // ".22" passes the calibre test against .224 but is too short.
  std::string name = ".22";
  ComponentFileContext c = context();
  // confirm_cartridge_name accepts .22 for a 0.224 groove, so the refusal that follows comes from
  // the name's length alone.
  EXPECT_TRUE(confirm_cartridge_name(c, name, 0.224));
  CartridgeRecordInput small = input(".22", 25.0);
  small.values.groove_diameter_in = 0.224;
  EXPECT_EQ(save(small).result, CartridgeSaveResult::name_too_short);
  EXPECT_EQ(notifier.messages.back().text, "<msg305>");
  EXPECT_EQ(get(path()), before);
}

TEST_F(CartridgeSaveTest, ANameThatMissesItsCalibreAsksFirst) {
  std::string name = ".223 Wrong";
  ComponentFileContext c = context();
  notifier.answers = {MessageAnswer::Yes};
  // With Yes to the question the function returns false, with No it returns true; the message
  // quotes the name on a line of its own.
  EXPECT_FALSE(confirm_cartridge_name(c, name, 0.308));
  EXPECT_EQ(notifier.messages.back().text, "<msg63>\n.223 Wrong\n<msg64>\n<msg65>\n<msg651>");
  notifier.answers = {MessageAnswer::No};
  EXPECT_TRUE(confirm_cartridge_name(c, name, 0.308));
}

TEST_F(CartridgeSaveTest, ChoosingARecordShowsItsNumbersInTheirKindsAndABarePictureName) {
  ComponentRecord r = cartridge(".308 Winchester", ".308", "..\\pictures\\308win.png");
  const CartridgeEditorValues v = cartridge_editor_values_from_record(r);
  // The folder part of the picture path is dropped, and C: alone leaves an empty name.
  EXPECT_EQ(v.picture_file, "308win.png");
  EXPECT_DOUBLE_EQ(v.groove_diameter_in, 0.308);
  EXPECT_DOUBLE_EQ(v.outline_case_length_in, 2.015);
  r[cartridge_field::picture_file] = "C:";
  EXPECT_EQ(cartridge_editor_values_from_record(r).picture_file, "");

  DisplayUnits units;
  // calmm is 0.308 in × 25.4 = 7.8232 mm shown with two decimals, and calin shows 0.308 with its
  // leading zero although the record holds .308.
  const auto shown = cartridge_editor_texts_from_record(r, units, 0.998);
  const auto text_of = [&shown](CartridgeEditorBox b) {
    for (const auto& t : shown) {
      if (t.box == b) return t.text;
    }
    return std::string("<none>");
  };
  // The record's numbers as every box of their kind shows them, whatever form the file holds.
  EXPECT_EQ(text_of(CartridgeEditorBox::calin), "0.308");
  EXPECT_EQ(text_of(CartridgeEditorBox::calmm), "7.82");
  EXPECT_EQ(text_of(CartridgeEditorBox::hvolgn), "56.000");
  EXPECT_EQ(text_of(CartridgeEditorBox::hvolgm), "3.636");
}

TEST_F(CartridgeSaveTest, DeletingRemovesTheChosenRecordWithItsBackup) {
  const std::string before = get(path());
  ComponentList names;
  fill_list_from_table(names, tables.cartridge_records);
  names.selected = 1;
  tables.cartridge_list.text = "kept";
  ComponentFileContext c = context();
  notifier.answers = {MessageAnswer::Cancel};
  // Without the flag an OK/Cancel question is asked, and Cancel leaves the record in place.
  EXPECT_FALSE(delete_cartridge_record(c, names, false, {}));
  EXPECT_EQ(notifier.messages.back().buttons, MessageButtons::OkCancel);
  // With the flag true the chosen record goes: the list is rebuilt to two items while its text
  // stays "kept", the backup holds the earlier file and filling_controls is left false.
  EXPECT_TRUE(delete_cartridge_record(c, names, true, {}));
  EXPECT_EQ(tables.cartridge_records.count(), 2);
  EXPECT_EQ(tables.cartridge_list.size(), 2);
  EXPECT_EQ(tables.cartridge_list.text, "kept");
  EXPECT_EQ(get(at("c.vo$")), before);
  EXPECT_FALSE(state.filling_controls);
}

}  // namespace
}  // namespace dravenhol
