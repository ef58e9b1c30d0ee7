/*
 * Tests the reference pressure curve, which is kReferencePoints pairs of a time in ms and a
 * pressure in MPa, indexed from 1, plus a comment. The curve is kept in an ini-style [referenz]
 * section with keys "zeit N" and "druck N", and the comment under "Laborierung". The tests write
 * curves, read them back and compare. They also check how a comment is cut and its line breaks
 * stored, and how an incomplete curve disables and unchecks its menu item without being copied to
 * the settings. Further tests cover sorting pairs by time, showing pressures in the chosen unit,
 * and when a save's stem is remembered. A last test checks the shipped sample curve against the
 * load its comment names.
 */
#include "components/reference_curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>
#include <string>

#include "../base/temp_folder.h"
#include "base/ini.h"
#include "base/language.h"
#include "components/data_files.h"
#include "components/load_file.h"
#include "engine_fixture.h"
#include "engine/view_modes.h"
#include "recording_notifier.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;
using test::RecordingNotifier;

// Gives each test a curve in which point i is i/10 ms and 20i + 0.25 MPa, so point 12 is 1.2 ms
// and 240.25 MPa; index 0 is left unset.
class ReferenceCurveFile : public testing_support::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    files.base_folder = folder_.string() + "/";
    files.settings_file = at("dravnfw.set").string();
    for (int i = 1; i <= kReferencePoints; ++i) {
      curve.reference_times_ms[i] = i / 10.0;
      curve.reference_pressures_mpa[i] = 20.0 * i + 0.25;
    }
    curve.reference_curve_comment = "Piezo, 10 shots\r\nmean curve";
  }

  ReferenceCurve curve;
  DataFiles files;
  RecordingNotifier notifier;
};

TEST_F(ReferenceCurveFile, KeysAndTheirOrder) {
  EXPECT_EQ(reference_time_key(1), "zeit 1");
  EXPECT_EQ(reference_pressure_key(12), "druck 12");
  const fs::path file = at("curve.ref");
  ASSERT_TRUE(write_reference_curve(file, curve, LanguageTexts(), notifier));
  const std::string text = get(file);
  // Values are written after "= " without a leading zero, so 0.1 appears as " .1".
  EXPECT_EQ(text.substr(0, text.find("zeit 2")),
            "[referenz]\r\n"
            "Laborierung=Piezo, 10 shots\xAC" "mean curve\r\n"  // Windows-1252 on disk
            "zeit 1= .1\r\n"
            "druck 1= 20.25\r\n");
  EXPECT_NE(text.find("zeit 12= 1.2\r\ndruck 12= 240.25\r\n"), std::string::npos);
  // 0.1 * 3 is not 0.3: it is stored, and read back, to 15 digits.
  curve.reference_times_ms[3] = 0.1 * 3;
  ASSERT_TRUE(write_reference_curve(file, curve, LanguageTexts(), notifier));
  ReferenceCurve back;
  ReferenceCurveItem item;
  // The fourth argument true marks a start-up read, which does not copy the curve into the
  // settings.
  EXPECT_TRUE(read_reference_curve(file, back, item, true, files.settings_file, LanguageTexts(), notifier).complete);
  for (std::size_t k = 0; k < curve.reference_times_ms.size(); ++k) {
    EXPECT_NEAR(back.reference_times_ms[k], curve.reference_times_ms[k], 1e-14) << k;
    EXPECT_NEAR(back.reference_pressures_mpa[k], curve.reference_pressures_mpa[k], 1e-12) << k;
  }
  // The product 0.1 * 3 is 0.30000000000000004, which rounds to 0.3 at 15 digits, so the value
  // read back equals 0.3 exactly.
  EXPECT_EQ(back.reference_times_ms[3], 0.3);
  EXPECT_EQ(back.reference_curve_comment, curve.reference_curve_comment);
}

// Read, save, read gives the same values and comment, whatever a hand or
// another program left in the file that the reader takes.
TEST_F(ReferenceCurveFile, ACurveReadAndSavedReadsBackTheSame) {
  const std::string numbers[] = {"-0",  "1e-5",  ".5",   "1E+300",  "0.1234567890123456789", "123456789012345678901234",
                                 "3.",  "007",   "2.5d2", "4.9E-320", " 17 ",                  "-2.5"};
  const std::string comments[] = {"",
                                  "  blanks  around and   inside ",
                                  "\"quoted\"",
                                  "'single'",
                                  "a;b",
                                  ";first",
                                  "key=value",
                                  "[referenz]",
                                  "Grüße ¬ Ünïcödé",
                                  "Порох 4711",
                                  "火薬",
                                  std::string(300, 'x'),
                                  std::string(253, 'x') + "¬rest"};
  const fs::path first = at("first.ref");
  const fs::path second = at("second.ref");
  int n = 0;
  for (const std::string& comment : comments) {
    SCOPED_TRACE(comment);
    std::string text = "[referenz]\r\nLaborierung=" + comment + "\r\n";
    for (int i = 1; i <= kReferencePoints; ++i) {
      // Times take numbers[(n + i) % 12] and pressures numbers[(n + 3i) % 12], so each comment is
      // paired with a different mix of values.
      text += reference_time_key(i) + "=" + numbers[(n + i) % std::size(numbers)] + "\r\n";
      text += reference_pressure_key(i) + "=" + numbers[(n + 3 * i) % std::size(numbers)] + "\r\n";
    }
    ++n;
    put(first, text);
    ReferenceCurve read;
    ASSERT_TRUE(read_reference_curve_file(first, read));
    ASSERT_TRUE(write_reference_curve(second, read, LanguageTexts(), notifier));
    ReferenceCurve again;
    // The second read is compared with the first read, not with the hand-written text, since the
    // reader may already have changed that text.
    ASSERT_TRUE(read_reference_curve_file(second, again));
    EXPECT_EQ(again.reference_times_ms, read.reference_times_ms);
    EXPECT_EQ(again.reference_pressures_mpa, read.reference_pressures_mpa);
    EXPECT_EQ(again.reference_curve_comment, read.reference_curve_comment);
  }
  EXPECT_TRUE(notifier.messages.empty());
}

// A value that is not a finite number is never written: it would be stored
// as an empty value, and the file would read back incomplete.
TEST_F(ReferenceCurveFile, ACurveWithANonFiniteValueIsNotWritten) {
  const fs::path file = at("curve.ref");
  ASSERT_TRUE(write_reference_curve(file, curve, LanguageTexts(), notifier));
  const std::string before = get(file);
  // The non-finite value is placed once in a pressure (point 5) and once in a time (point 12), to
  // check both arrays.
  for (const double bad : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()}) {
    ReferenceCurve spoilt = curve;
    spoilt.reference_pressures_mpa[5] = bad;
    EXPECT_FALSE(write_reference_curve(file, spoilt, LanguageTexts(), notifier));
    spoilt = curve;
    spoilt.reference_times_ms[12] = bad;
    EXPECT_FALSE(write_reference_curve(file, spoilt, LanguageTexts(), notifier));
  }
  // A refused write leaves the earlier file byte for byte, and it still reads back complete.
  EXPECT_EQ(get(file), before);
  ReferenceCurve back;
  EXPECT_TRUE(read_reference_curve_file(file, back));
}

TEST_F(ReferenceCurveFile, CommentIsCutBeforeItsLineBreaksAreEncoded) {
  const fs::path file = at("long.ref");
  // This is 253 characters and then CR LF, so the cut at 254 falls between the CR and the LF.
  curve.reference_curve_comment = std::string(253, 'x') + "\r\nrest";
  ASSERT_TRUE(write_reference_curve(file, curve, LanguageTexts(), notifier));
  // The CR LF straddles the cut at 254: its CR is kept and stored as "¬".
  EXPECT_EQ(read_ini_value("referenz", "Laborierung", file), std::string(253, 'x') + "\xC2\xAC");
  curve.reference_curve_comment = std::string(400, 'y');
  ASSERT_TRUE(write_reference_curve(file, curve, LanguageTexts(), notifier));
  // A comment with no line break is simply cut to 254 characters.
  EXPECT_EQ(read_ini_value("referenz", "Laborierung", file), std::string(254, 'y'));
}

TEST_F(ReferenceCurveFile, IncompleteCurveKeepsThePointsFoundAndUnchecksTheMenu) {
  const fs::path file = at("gap.ref");
  ASSERT_TRUE(write_reference_curve(file, curve, LanguageTexts(), notifier));
  // Blanking one time makes the curve incomplete without removing the key.
  ASSERT_TRUE(write_ini_value("referenz", "zeit 3", "", file).ok());
  ReferenceCurve read;
  ReferenceCurveItem item{true, true};  // a complete curve was shown before
  EXPECT_FALSE(read_reference_curve(file, read, item, false, files.settings_file, LanguageTexts(), notifier).complete);
  // The blanked point reads as 0, while its pressure and every other point keep their values.
  EXPECT_EQ(read.reference_times_ms[3], 0.0);
  EXPECT_EQ(read.reference_pressures_mpa[3], curve.reference_pressures_mpa[3]);
  EXPECT_EQ(read.reference_times_ms[4], curve.reference_times_ms[4]);
  EXPECT_FALSE(item.enabled);
  EXPECT_FALSE(item.checked);
  EXPECT_FALSE(fs::exists(files.settings_file));  // only a complete curve is copied

  // A file without the section: all points 0, empty comment.
  put(at("empty.ref"), "[other]\r\nx=1\r\n");
  // A file without the [referenz] section also reads as incomplete.
  EXPECT_FALSE(read_reference_curve(at("empty.ref"), read, item, false, files.settings_file, LanguageTexts(), notifier).complete);
  EXPECT_EQ(read.reference_pressures_mpa[5], 0.0);
  EXPECT_EQ(read.reference_curve_comment, "");
}

TEST_F(ReferenceCurveFile, CompleteCurveIsCopiedIntoTheSettingsOutsideTheStartUp) {
  const fs::path file = at("full.ref");
  ASSERT_TRUE(write_reference_curve(file, curve, LanguageTexts(), notifier));
  ReferenceCurve read;
  ReferenceCurveItem item{false, true};
  // A start-up read leaves the check mark as the user set it and does not create the settings
  // file.
  EXPECT_TRUE(read_reference_curve(file, read, item, true, files.settings_file, LanguageTexts(), notifier).complete);
  EXPECT_TRUE(item.enabled);
  EXPECT_TRUE(item.checked);  // the check mark stays the user's
  EXPECT_FALSE(fs::exists(files.settings_file));
  // The same read outside start-up copies the values and the comment into the settings.
  EXPECT_TRUE(read_reference_curve(file, read, item, false, files.settings_file, LanguageTexts(), notifier).complete);
  EXPECT_EQ(read_ini_value("referenz", "druck 7", files.settings_file), "140.25");
  EXPECT_EQ(read_ini_value("referenz", "Laborierung", files.settings_file), "Piezo, 10 shots\xC2\xAC" "mean curve");
}

TEST_F(ReferenceCurveFile, SortOrdersPairsByTime) {
  struct Case {
    std::vector<double> times;
    std::vector<double> pressures;
    std::vector<double> sorted_times;
    std::vector<double> sorted_pressures;
  };
  const Case cases[] = {
      {{0, 2.0, 1.0, 3.0}, {0, 20, 10, 30}, {0, 1.0, 2.0, 3.0}, {0, 10, 20, 30}},
      {{0, 1.0, 2.0, 3.0}, {0, 10, 20, 30}, {0, 1.0, 2.0, 3.0}, {0, 10, 20, 30}},
      {{0, 3.0, 2.0, 1.0}, {0, 30, 20, 10}, {0, 1.0, 2.0, 3.0}, {0, 10, 20, 30}},
      // Equal times keep their order.
      {{0, 2.0, 1.0, 2.0, 1.0}, {0, 21, 11, 22, 12}, {0, 1.0, 1.0, 2.0, 2.0}, {0, 11, 12, 21, 22}},
  };
  for (Case c : cases) {
    // Sorts indexes 1 to size-1 by time. Each pressure moves with its time, and pairs with equal
    // times keep their order.
    sort_pairs_by_first(c.times, c.pressures, 1, static_cast<int>(c.times.size()) - 1);
    EXPECT_EQ(c.times, c.sorted_times);
    EXPECT_EQ(c.pressures, c.sorted_pressures);
  }
  // Index 0 lies outside the range and stays where it is; a range past the end is cut.
  std::vector<double> keys{9.0, 3.0, 1.0};
  std::vector<double> values{90, 30, 10};
  // The range 1..12 is cut to the last index, 2, so only 3.0 and 1.0 swap, and index 0 stays at
  // 9.0.
  sort_pairs_by_first(keys, values, 1, 12);
  EXPECT_EQ(keys, (std::vector<double>{9.0, 1.0, 3.0}));
  EXPECT_EQ(values, (std::vector<double>{90, 10, 30}));
}

TEST_F(ReferenceCurveFile, PressuresShownInTheChosenUnit) {
  curve.reference_pressures_mpa[1] = 300.0;
  curve.reference_times_ms[1] = 0.5;
  DisplayUnits units;
  struct Case {
    bool mpa;
    bool psi;
    const char* shown;
  };
  // Shows 300 MPa as 3000 in bar, 300 in MPa, and as 43511 in psi, since 300 × 145.038 is about
  // 43511.
  for (const Case& c : {Case{false, false, "3000"}, Case{true, false, "300"}, Case{false, true, "43511"}}) {
    set_pressure_unit(units, c.mpa);
    show_reference_curve(curve, c.psi, units, notifier);
    EXPECT_EQ(notifier.text_of("druck(1)"), c.shown);
  }
  // Times are shown with three decimals.
  EXPECT_EQ(notifier.text_of("zeit(1)"), "0.500");
  EXPECT_EQ(notifier.text_of("lab"), curve.reference_curve_comment);
}

TEST_F(ReferenceCurveFile, SavingRemembersTheStemOnlyWhenTheFileWasWritten) {
  // The folder name holds a dot, to check that the stem is cut at the file's extension only.
  fs::create_directories(at("runs.2024"));
  const fs::path chosen = at("runs.2024/lot7.ref");
  // Before any save, the dialog starts at a wildcard in the base folder.
  EXPECT_EQ(reference_save_start_path(files), files.base_folder + "*.ref");
  ASSERT_TRUE(save_reference_curve_file(chosen, curve, files, LanguageTexts(), notifier));
  EXPECT_EQ(files.reference_file_stem, at("runs.2024/lot7.").string());
  EXPECT_EQ(read_ini_value("referenz", "reffil", files.settings_file), files.reference_file_stem);
  // After a save, the dialog starts at the full path that was chosen.
  EXPECT_EQ(reference_save_start_path(files), chosen.string());

  // A folder that does not exist: one warning, the stem and reffil unchanged.
  EXPECT_FALSE(save_reference_curve_file(at("gone/x.ref"), curve, files, LanguageTexts(), notifier));
  EXPECT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(files.reference_file_stem, at("runs.2024/lot7.").string());
  EXPECT_EQ(read_ini_value("referenz", "reffil", files.settings_file), files.reference_file_stem);

  // A path whose only dot is in a folder name has no extension to cut, so "." is added at its end.
  EXPECT_EQ(reference_file_stem_of("C:\\data.old\\curve"), "C:\\data.old\\curve.");
  EXPECT_EQ(reference_file_stem_of("curve.ref"), "curve.");
}

// The shipped sample curve belongs to the sample load its comment names: that
// load is shipped beside it and computes the curve's peak. Its boxes show the
// pressures in the unit the user chose, so the comment names no unit of them.
class SampleReferenceCurve : public test::EngineFixture {};

TEST_F(SampleReferenceCurve, BelongsToTheShippedLoadItNames) {
  const fs::path data = fs::path(DRAVENHOL_SOURCE_DIR) / "data";
  ReferenceCurve sample;
  ASSERT_TRUE(read_reference_curve_file(data / "sample_300wm.ref", sample));
  const std::string& comment = sample.reference_curve_comment;
  const std::size_t name_at = comment.find("sample_");
  const std::size_t name_end = comment.find(".dat", name_at);
  ASSERT_NE(name_end, std::string::npos) << comment;
  // The load name runs from "sample_" to the end of ".dat", and that file must lie beside the
  // curve.
  const std::string load_name = comment.substr(name_at, name_end + 4 - name_at);
  ASSERT_TRUE(fs::exists(data / load_name)) << load_name;
  std::string words = comment;
  // Every non-letter becomes a blank, so a unit is found as a whole word even right after a digit
  // or a sign.
  for (char& c : words) {
    if (!std::isalpha(static_cast<unsigned char>(c))) c = ' ';
  }
  for (const char* unit : {" MPa ", " bar ", " psi ", " kPa "}) {
    EXPECT_EQ((" " + words + " ").find(unit), std::string::npos) << unit << "in: " << comment;
  }

  LoadFileExtras extras;
  DataFiles files;
  LoadFileContext context{state, extras, files, notifier, texts, {}, ""};
  ASSERT_TRUE(read_load_file(data / load_name, context));
  ASSERT_TRUE(checked_shot().ok());
  const double curve_peak_mpa =
      *std::max_element(sample.reference_pressures_mpa.begin() + 1, sample.reference_pressures_mpa.end());
  // The curve's peak must lie within 5% of the peak pressure that the engine computes for the
  // named load, converted from Pa to MPa.
  EXPECT_NEAR(curve_peak_mpa, state.summary.peak_pressure_pa / 1e6, 0.05 * curve_peak_mpa);
}

}  // namespace
}  // namespace dravenhol
