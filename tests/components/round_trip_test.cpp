// Read, save and read again: the load file and the component files of every
// kind give back the values and texts they gave the first time, over texts and
// numbers a user can type that are odd for the file formats (quotes, the
// separators of INI and of the component layout, non-ASCII letters, texts at
// the field's limit, numbers at the ends of the double range). A number that
// is not finite reads as any other text without a number does.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "../base/temp_folder.h"
#include "base/format.h"
#include "base/text_helpers.h"
#include "components/component_file.h"
#include "components/component_records.h"
#include "components/data_files.h"
#include "components/default_state.h"
#include "components/load_file.h"
#include "engine/engine_state.h"
#include "recording_notifier.h"
#include "test_texts.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;
using test::RecordingNotifier;
using test::TaggedTexts;

// What was typed, and what a name box shows after the file was read: blanks
// at the ends go, an INI value keeps 511 characters, a blank name reads as
// the "?" of a missing name.
struct OddText {
  const char* what;
  std::string typed;
  std::string name_read;
};

const std::vector<OddText>& odd_texts() {
  static const std::vector<OddText> texts = {
      {"blanks at the ends", "  7mm-08 Rem.  ", "7mm-08 Rem."},
      {"quotes around", "\"quoted\"", "\"quoted\""},
      {"a quote inside", "Sierra \"MatchKing\" 168", "Sierra \"MatchKing\" 168"},
      {"single quotes", "'single'", "'single'"},
      {"commas", ".308 , 168 , HPBT", ".308 , 168 , HPBT"},
      {"separators", "a;b=c [d] ]e[", "a;b=c [d] ]e["},
      {"only separators", ";=[]", ";=[]"},
      {"accents and Cyrillic", "Caf\xC3\xA9 Stra\xC3\x9F" "e \xD0\x9F\xD0\xBE\xD1\x80\xD0\xBE\xD1\x85", "Caf\xC3\xA9 Stra\xC3\x9F" "e \xD0\x9F\xD0\xBE\xD1\x80\xD0\xBE\xD1\x85"},
      {"at the INI limit", std::string(511, 'y'), std::string(511, 'y')},
      {"beyond the INI limit", std::string(600, 'z'), std::string(511, 'z')},
      {"empty", "", "?"},
      {"blanks only", "   ", "?"},
  };
  return texts;
}

// Numbers as typed into a box, read by their leading number.
const std::vector<std::string> kOddNumbers = {"-0",     "1e-5",   ".5",    "-.5",   "0.1",   "123456789012345678",
                                              "1E+300", "1e-300", "4.9e-324", "2.2250738585072014e-308",
                                              "1.7976931348623157e308", "-1.7976931348623157e308"};

// The texts of non-finite numbers, and a text without any number.
const std::vector<std::string> kNotFinite = {"inf", "-inf", "nan", "NaN", "1E+400", "-1E+400", "1e99999"};

#define EXPECT_STORED(a, b) EXPECT_NEAR((a), (b), 1e-14 * std::fabs(b))

class RoundTrip : public testing_support::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    files.base_folder = folder_.string() + "/";
    files.settings_file = at("dravnfw.set").string();
    set_starting_load(state, notifier);
    notifier = RecordingNotifier{};
  }

  // Saves the load, reads it back (whole, without a warning), saves and reads
  // again; the load of the first read is returned, the second read must agree.
  CurrentLoad save_and_read_twice(const fs::path& path) {
    EXPECT_TRUE(write_load_file(path, state.load, extras, texts, notifier));
    EXPECT_TRUE(read(path));
    const CurrentLoad first = state.load;
    const LoadFileExtras first_extras = extras;
    EXPECT_TRUE(write_load_file(path, state.load, extras, texts, notifier));
    EXPECT_TRUE(read(path));
    EXPECT_EQ(extras.print_comment, first_extras.print_comment);
    // No warning of an incomplete file (the powder is in no list here: that note may come).
    for (const auto& message : notifier.messages) EXPECT_EQ(message.text.find("<msg197>"), std::string::npos);
    return first;
  }

  bool read(const fs::path& path) {
    LoadFileContext c{state, extras, files, notifier, texts, {}, "<flfdial9>"};
    return read_load_file(path, c);
  }

  EngineState state;
  LoadFileExtras extras;
  DataFiles files;
  RecordingNotifier notifier;
  TaggedTexts texts;
};

TEST_F(RoundTrip, LoadFileTexts) {
  using Text = std::string CurrentLoad::*;
  const Text names[] = {&CurrentLoad::cartridge_name, &CurrentLoad::bullet_name, &CurrentLoad::powder_name};
  const fs::path path = at("texts.dat");
  for (const OddText& odd : odd_texts()) {
    SCOPED_TRACE(odd.what);
    set_starting_load(state, notifier);
    for (const Text name : names) state.load.*name = odd.typed;
    state.load.additional.primer_name = odd.typed;
    state.load.load_comment = odd.typed + "\r\nsecond line";
    extras.print_comment = odd.typed;
    const CurrentLoad first = save_and_read_twice(path);
    for (const Text name : names) {
      EXPECT_EQ(first.*name, odd.name_read);
      EXPECT_EQ(state.load.*name, first.*name);
    }
    EXPECT_EQ(state.load.additional.primer_name, first.additional.primer_name);
    EXPECT_EQ(state.load.load_comment, first.load_comment);
    // The comment keeps its line break, or its first 255 characters.
    if (odd.typed.size() < 200) {
      EXPECT_EQ(first.load_comment, std::string(ltrim_view(odd.typed)) + "\r\nsecond line");
    } else {
      EXPECT_EQ(first.load_comment, std::string(kLoadCommentMaxLength, odd.typed[0]));
    }
  }
}

TEST_F(RoundTrip, LoadFileNumbers) {
  using Number = double CurrentLoad::*;
  // Fields the reader takes as they are (no limit, no default for 0).
  const Number fields[] = {&CurrentLoad::barrel_length_in,   &CurrentLoad::bullet_mass_grains,
                           &CurrentLoad::charge_mass_grains, &CurrentLoad::powder_burning_coefficient,
                           &CurrentLoad::case_capacity_grains, &CurrentLoad::max_permitted_pressure_mpa,
                           &CurrentLoad::friction_pressure_pa, &CurrentLoad::powder_kappa};
  const fs::path path = at("numbers.dat");
  for (const std::string& typed : kOddNumbers) {
    SCOPED_TRACE(typed);
    set_starting_load(state, notifier);
    const double value = read_leading_number(typed);
    for (const Number field : fields) state.load.*field = value;
    const CurrentLoad first = save_and_read_twice(path);
    for (const Number field : fields) {
      EXPECT_STORED(first.*field, value);
      EXPECT_EQ(state.load.*field, first.*field);
    }
  }
}

// A number that is not finite in a file reads as a text without a number:
// every reader sees 0 there, as for "garbage".
TEST_F(RoundTrip, NotFiniteNumbersReadAsTextsWithoutANumber) {
  for (const std::string& text : kNotFinite) {
    EXPECT_EQ(read_leading_number(text), read_leading_number("garbage")) << text;
    ComponentRecord record{};
    record[1] = text;
    EXPECT_EQ(record_number(record, 1), 0.0) << text;
  }
  const fs::path path = at("not_finite.dat");
  ASSERT_TRUE(write_load_file(path, state.load, extras, texts, notifier));
  for (const std::string& text : kNotFinite) {
    SCOPED_TRACE(text);
    std::string bytes = get(path);
    for (const char* key : {"laflen=", "bulgew=", "powwht="}) {
      const std::size_t at_key = bytes.find(key) + std::string(key).size();
      bytes.replace(at_key, bytes.find('\r', at_key) - at_key, text);
    }
    put(path, bytes);
    ASSERT_TRUE(read(path));
    EXPECT_EQ(state.load.barrel_length_in, 0.0);
    EXPECT_EQ(state.load.bullet_mass_grains, 0.0);
    EXPECT_EQ(state.load.charge_mass_grains, 0.0);
    ASSERT_TRUE(write_load_file(path, state.load, extras, texts, notifier));
  }
}

// Every kind of component file, with a record of odd fields (as the input
// windows let them be typed) and a comment of odd text.
TEST_F(RoundTrip, ComponentFilesOfEveryKind) {
  for (const ComponentKind kind : {ComponentKind::powder, ComponentKind::bullet, ComponentKind::cartridge,
                                   ComponentKind::gun, ComponentKind::primer}) {
    const ComponentKindInfo& info = component_kind_info(kind);
    const fs::path path = at("odd." + std::string(info.extension));
    for (const OddText& odd : odd_texts()) {
      SCOPED_TRACE(std::string(info.extension) + ": " + odd.what);
      ComponentTable table;
      table.make_empty(info.reader_tag);
      ComponentRecord record{};
      const std::string field = clean_record_field_text(odd.typed);
      for (std::size_t f = 0; f < record.size(); ++f) record[f] = field;
      record[1] = kOddNumbers[static_cast<std::size_t>(odd.typed.size()) % kOddNumbers.size()];
      table.records = {record, ComponentRecord{}};
      table.records[1][0] = "Second";
      table.comment_lines = build_comment_lines(odd.typed + "\r\n\r\nafter an empty line");

      ComponentTable first;
      ComponentTable second;
      ASSERT_TRUE(write_component_file(path, counter_text(table.count(), info.counter_tag), table, "").ok);
      ASSERT_TRUE(load_component_table(path, info.reader_tag, info.last_index, first, true).complete());
      ASSERT_TRUE(write_component_file(path, counter_text(first.count(), info.counter_tag), first, "").ok);
      ASSERT_TRUE(load_component_table(path, info.reader_tag, info.last_index, second, true).complete());
      EXPECT_EQ(second.records, first.records);
      EXPECT_EQ(second.comment_lines, first.comment_lines);

      // Fields come back trimmed, the comment as it was typed.
      ASSERT_EQ(first.count(), 2);
      for (std::size_t f = 0; f < record.size(); ++f) {
        EXPECT_EQ(first.records[0][f], std::string(trim_view(record[f]))) << f;
      }
      EXPECT_EQ(description_from_comment_lines(first.comment_lines), odd.typed + "\r\n\r\nafter an empty line");
    }
  }
}

}  // namespace
}  // namespace dravenhol
