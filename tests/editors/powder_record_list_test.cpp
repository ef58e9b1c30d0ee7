// Adding the edited powder to the powder file and deleting powder records:
// the refusals, one write with its backup, and the record as the file holds it.
#include "editors/powder_record_list.h"

#include <gtest/gtest.h>

#include <deque>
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

// Texts for all eight thermochemical values, with thermochemical_values_valid set so that adds
// pass that check; the refusal test clears it.
NewPowderTexts edited_powder() {
  NewPowderTexts t;
  t.heat_kj_per_kg = "3950";
  t.kappa = "1.22";
  t.density = "1.6";
  t.burning_coefficient = "0.0123";
  t.progressivity = "0.75";
  t.grain_split_limit = "0.4";
  t.second_coefficient = "1.1";
  t.bulk_density = "0.93";
  t.thermochemical_values_valid = true;
  return t;
}

// Each test starts with p.pro holding 123 records named Powder 1000 to Powder 1122, the table's
// list filled from them, and a second, sorted list that add and delete work on.
class PowderRecordListTest : public testing_support::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    files.powder_file_stem = at("p.").string();
    ComponentTable& t = tables.powder_records;
    t.make_empty("[pulver]");
    t.comment_lines.push_back(";powders");
    for (int i = 0; i < 123; ++i) {
      ComponentRecord r;
      r[powder_field::name] = "Powder " + std::to_string(1000 + i);
      r[powder_field::heat_kj_per_kg] = "3800";
      t.records.push_back(r);
    }
    t.allocated = true;
    ASSERT_TRUE(write_component_file(path(), counter_text(t.count(), "[pulver]"), t, "").ok);
    fill_list_from_table(tables.powder_list, t);
    // sorted is set before filling, so listed may order the records differently from the table,
    // while each item's data keeps its record's index.
    listed.sorted = true;
    fill_list_from_table(listed, t);
  }

  std::string path() const { return at("p.pro").string(); }
  // Every add builds a fresh context over the fixture's members and passes listed, so the
  // full-list refusal depends on listed's size.
  PowderAddResult add(std::string_view name, const NewPowderTexts& texts = edited_powder()) {
    ComponentFileContext c{state, tables, files, notifier, texts_};
    return add_powder_record(c, texts, name, listed, {});
  }

  EngineState state;
  ComponentTables tables;
  DataFiles files;
  RecordingNotifier notifier;
  TaggedTexts texts_;
  ComponentList listed;
};

TEST_F(PowderRecordListTest, AddingToA123RecordFileWritesItOnceWithItsBackup) {
  const std::string before = get(path());
  tables.powder_list.text = "N140";
  ASSERT_EQ(add("  N160 test  "), PowderAddResult::added);
  // The backup p.pr$ equals the file as it was before the add.
  EXPECT_EQ(get(at("p.pr$")), before);
  const std::string after = get(path());
  EXPECT_NE(after.find("\" 124 [pulver]\""), std::string::npos);
  // The file holds the new name padded with blanks to a fixed width, followed by the value texts
  // in the order edited_powder sets them.
  EXPECT_NE(after.find("\"N160 test                               \",\"3950\",\"1.22\",\"1.6\",\"0.0123\",\"0.75\","
                       "\"0.4\",\"1.1\",\"0.93\",\"\",\"\""),
            std::string::npos);
  const ComponentRecord& r = tables.powder_records.records.back();
  // In memory the twelve fields after the values hold one blank each.
  for (int f = 9; f <= 20; ++f) EXPECT_EQ(r[static_cast<std::size_t>(f)], " ") << f;
  ASSERT_EQ(tables.powder_list.size(), 124);
  EXPECT_EQ(tables.powder_list.items.back().text, "N160 test");
  // The new list item is trimmed and its data is 123, the index of the appended record; the list's
  // text N140 survives the rebuild.
  EXPECT_EQ(tables.powder_list.items.back().data, 123);
  EXPECT_EQ(tables.powder_list.text, "N140");
}

TEST_F(PowderRecordListTest, RefusalsWriteNothing) {
  const std::string before = get(path());
  EXPECT_EQ(add(" N160 "), PowderAddResult::name_too_short);
  // Powder 1000 with a trailing blank matches the stored name, so names are compared trimmed; the
  // message quotes the name as typed.
  EXPECT_EQ(add("Powder 1000 "), PowderAddResult::duplicate);
  EXPECT_EQ(notifier.messages.back().text,
            "<msg29>\r\n\r\nPowder 1000 \r\n\r\n<msg30>\n<msg301>\n<msg302>\n<msg303>\n<msg304>");
  NewPowderTexts invalid = edited_powder();
  invalid.thermochemical_values_valid = false;
  EXPECT_EQ(add("Fresh powder", invalid), PowderAddResult::values_invalid);
  EXPECT_EQ(notifier.messages.back().text, "<msg28>");
  while (listed.size() < kPowderRecordLimit) listed.add("x", 0);
  EXPECT_EQ(add("Fresh powder"), PowderAddResult::list_full);
  EXPECT_NE(notifier.messages.back().text.find(path() + "\n<msg24> 1999"), std::string::npos);
  EXPECT_EQ(get(path()), before);
  EXPECT_EQ(tables.powder_records.count(), 123);
}

TEST_F(PowderRecordListTest, NamesDifferingInLetterCaseAreTwoPowders) {
  // POWDER 1000 is added although Powder 1000 exists, so the duplicate check tells letter case
  // apart.
  EXPECT_EQ(add("POWDER 1000"), PowderAddResult::added);
}

TEST_F(PowderRecordListTest, TextsThatWouldBreakTheFileAreCleaned) {
  NewPowderTexts texts = edited_powder();
  texts.kappa = "1.2\"2;\r\n";
  ASSERT_EQ(add("Quote \"d\"; name\n"), PowderAddResult::added);
  const ComponentRecord& r = tables.powder_records.records.back();
  // Quotes, semicolons and line ends are dropped from the name and the values alike, the name's
  // trailing newline included.
  EXPECT_EQ(r[powder_field::name], "Quote d name");
  EXPECT_EQ(r[powder_field::kappa], "1.22");
}

TEST_F(PowderRecordListTest, ASamplePowderFileIsRefusedWithTheWayOn) {
  ComponentFileContext c{state, tables, files, notifier, texts_};
  EXPECT_TRUE(powder_file_takes_records(c, {}));
  EXPECT_TRUE(notifier.messages.empty());

  files.powder_file_stem = "/data/powders/dravnfw.";
  // Without a save-as road the refusal only says so.
  EXPECT_FALSE(powder_file_takes_records(c, {}));
  ASSERT_EQ(notifier.messages.size(), 1U);
  EXPECT_EQ(notifier.messages[0].buttons, MessageButtons::Ok);
  // The OK message names the sample file in upper case with its .PRO extension.
  EXPECT_NE(notifier.messages[0].text.find("DRAVNFW.PRO"), std::string::npos);

  // No: nothing is saved. Yes: the save-as; cancelled, the list stays shut;
  // a name that is again a sample file is asked about again.
  const std::string own_stem = at("own.").string();
  int saves = 0;
  std::deque<std::string> chosen;
  // Counts its calls and moves the next chosen stem into files, returning false, as a cancelled
  // dialog would, once none are left.
  const auto save_as = [&] {
    ++saves;
    if (chosen.empty()) return false;
    files.powder_file_stem = chosen.front();
    chosen.pop_front();
    return true;
  };
  const struct {
    std::deque<MessageAnswer> answers;
    std::deque<std::string> stems;
    bool opens;
    int saves;
    int questions;
  } cases[] = {{{MessageAnswer::No}, {}, false, 0, 1},
               {{MessageAnswer::Yes}, {}, false, 1, 1},
               {{MessageAnswer::Yes}, {own_stem}, true, 1, 1},
               {{MessageAnswer::Yes, MessageAnswer::Yes}, {at("ALLPOWDR.").string(), own_stem}, true, 2, 2}};
  // In the last case the first chosen name is again a sample file, so the question is asked twice
  // and only the second save-as lands on own.; each case opens with a Yes/No question carrying
  // msg950.
  for (const auto& k : cases) {
    // Each case starts from the sample stem again, because a case that opens changes it.
    files.powder_file_stem = "/data/powders/dravnfw.";
    notifier.messages.clear();
    notifier.answers = k.answers;
    chosen = k.stems;
    saves = 0;
    EXPECT_EQ(powder_file_takes_records(c, save_as), k.opens);
    EXPECT_EQ(saves, k.saves);
    ASSERT_EQ(static_cast<int>(notifier.messages.size()), k.questions);
    EXPECT_EQ(notifier.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_NE(notifier.messages[0].text.find("<msg950>"), std::string::npos);
    if (k.opens) {
      EXPECT_EQ(files.powder_file_stem, own_stem);
    }
  }
}

TEST_F(PowderRecordListTest, DeletingTheSelectedRecordOfTheSortedList) {
  listed.selected = 0;
  // The record index and the name are taken before the delete, which rebuilds the lists.
  const int record = listed.items[0].data;
  const std::string name = listed.items[0].text;
  ComponentFileContext c{state, tables, files, notifier, texts_};
  ASSERT_TRUE(delete_powder_record(c, listed, {}));
  EXPECT_EQ(tables.powder_records.count(), 122);
  // No record of that name remains, the list shrinks with the table, and the backup p.pr$ exists.
  EXPECT_TRUE(find_records_by_name(tables.powder_records, name).empty());
  EXPECT_NE(record, -1);
  EXPECT_EQ(tables.powder_list.size(), 122);
  EXPECT_TRUE(std::filesystem::exists(at("p.pr$")));
}

}  // namespace
}  // namespace dravenhol
