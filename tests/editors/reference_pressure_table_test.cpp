/*
 * Tests how a typed table of reference times and pressures becomes the current curve:
 * read_reference_table converts and checks the texts, save_reference_table writes the curve
 * through a scripted file dialog to the chosen file and to the settings file, and
 * load_reference_table reads a file back into the current curve and the boxes. The fixture holds
 * the current curve, its item, the typed texts and the file paths, and each save or load builds
 * its contexts over them afresh, so every result is read from these members afterwards. What the
 * boxes show is read from the notifier by the names zeit(i), druck(i) and lab.
 */
#include "editors/reference_pressure_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <vector>
#include <string>

#include "../base/temp_folder.h"
#include "base/file_dialog_request.h"
#include "base/format.h"
#include "components/data_files.h"
#include "engine/view_modes.h"
#include "recording_notifier.h"
#include "scripted_file_dialog.h"
#include "test_texts.h"

namespace dravenhol {
namespace {

namespace fs = std::filesystem;
using test::RecordingNotifier;
using test::ScriptedDialog;
using test::TaggedTexts;

class ReferenceTable : public testing_support::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    files.base_folder = folder_.string() + "/";
    files.settings_file = at("dravnfw.set").string();
    test::tag_file_dialog_texts(texts, "*.ref");
    window = script.window();
    units.pressure_unit_factor = 10.0;  // bar
    // The current curve has times 0, 0.1, 0.2 ms and so on with pressures 101, 102 MPa upwards;
    // the typed table has times 0, 0.07, 0.14 and pressures 2010, 2020 upwards, which the factor
    // of 10 turns into 201, 202 MPa.
    for (int i = 1; i <= kReferencePoints; ++i) {
      current.reference_times_ms[i] = (i - 1) * 0.1;
      current.reference_pressures_mpa[i] = 100.0 + i;
      typed.times[i] = format_number((i - 1) * 0.07, "#.000##");
      typed.pressures[i] = format_number(2000.0 + 10 * i, "0");
    }
    current.reference_curve_comment = "current";
    typed.comment = "typed";
    item.enabled = true;
    item.checked = true;
  }

  // psi makes the typed pressures read as psi; otherwise they are divided by the units' factor.
  ReferenceSaveResult save(bool psi = false) {
    ReferenceTableContext c{current, item, files, psi, units};
    FileDialogContext dialog{request, window, FileCheckEnv{notifier, texts, "Dravenhol", true}};
    return save_reference_table(typed, c, dialog);
  }
  bool load() {
    ReferenceTableContext c{current, item, files, false, units};
    FileDialogContext dialog{request, window, FileCheckEnv{notifier, texts, "Dravenhol", true}};
    return load_reference_table(c, dialog);
  }

  DataFiles files;
  DisplayUnits units;
  RecordingNotifier notifier;
  TaggedTexts texts;
  FileDialogRequest request;
  ScriptedDialog script;
  FileDialogWindow window;
  ReferenceCurve current;
  ReferenceCurveItem item;
  ReferenceTableTexts typed;
};

TEST_F(ReferenceTable, ABadRowRefusesTheWholeTableAndTheCurrentCurveStays) {
  const ReferenceCurve before = current;
  struct Case {
    const char* what;
    int row;
    bool time;
    const char* text;
    int hint;
  };
  for (const Case& k : {Case{"empty time in row 7", 7, true, "", kReferenceTimeText},
                        Case{"zero pressure in row 1", 1, false, "0", kReferencePressureText},
                        Case{"negative time in row 12", 12, true, "-1", kReferenceTimeText}}) {
    // Each case spoils one cell of one row and restores the table afterwards, so the cases do not
    // add up.
    ReferenceTableTexts kept = typed;
    (k.time ? typed.times : typed.pressures)[k.row] = k.text;
    const ReferenceSaveResult result = save();
    EXPECT_EQ(result.outcome, ReferenceSaveOutcome::refused) << k.what;
    EXPECT_EQ(result.hint_text, k.hint) << k.what;
    typed = kept;
  }
  // A refused table opens no dialog, leaves the current curve and the item as they were, and
  // writes no settings file.
  EXPECT_TRUE(script.shown.empty());
  EXPECT_EQ(current.reference_times_ms, before.reference_times_ms);
  EXPECT_EQ(current.reference_pressures_mpa, before.reference_pressures_mpa);
  EXPECT_TRUE(item.enabled);
  EXPECT_FALSE(fs::exists(files.settings_file));
}

// A pressure that becomes infinite in MPa (1E+308 psi) would pass as greater
// than 0 and be saved as an empty value: the table is refused instead.
TEST_F(ReferenceTable, AValueThatIsNotFiniteInMpaRefusesTheTable) {
  const ReferenceCurve before = current;
  typed.pressures[4] = "1E+308";
  // Read in psi, row 4 gives no curve and a problem naming row 4 with kReferenceValueText, not the
  // pressure hint that a zero gets.
  const ReferenceTableRead read = read_reference_table(typed, true, 10.0);
  EXPECT_FALSE(read.curve);
  EXPECT_EQ(read.problem.text, kReferenceValueText);
  EXPECT_EQ(read.problem.row, 4);
  const ReferenceSaveResult result = save(true);
  EXPECT_EQ(result.outcome, ReferenceSaveOutcome::refused);
  EXPECT_EQ(result.hint_text, kReferenceValueText);
  EXPECT_TRUE(script.shown.empty());
  EXPECT_EQ(current.reference_pressures_mpa, before.reference_pressures_mpa);
  EXPECT_FALSE(fs::exists(files.settings_file));
  // The check itself refuses what no file can hold.
  ReferenceCurve spoilt = current;
  spoilt.reference_times_ms[9] = std::numeric_limits<double>::infinity();
  // Given a curve directly, check_reference_curve returns a problem for an infinite time, here
  // naming row 9.
  ASSERT_TRUE(check_reference_curve(spoilt));
  EXPECT_EQ(check_reference_curve(spoilt)->row, 9);
}

// What a save makes the current curve is what its file holds: the file read
// back gives the same points and comment, and the table shows it alike.
TEST_F(ReferenceTable, ASavedTableIsTheCurveItsFileHolds) {
  const char* times[] = {"0.1", ".5", "1.234567", "0.000001", "99.99999999999999", "3.", "007", "12.3456789012345678"};
  const char* pressures[] = {"50000", "1", "999999999999999999", "0.5", "12345.6789", "7.", ".25", "43511"};
  // The comments cover blanks, quotes, the file's own punctuation, non-Latin text, line ends and
  // lengths of 300 and of 253 or 254 characters followed by a line end; whatever the save keeps of
  // them must read back unchanged.
  const std::string comments[] = {"",
                                  "  blanks  around ",
                                  "\"quoted\"",
                                  "a;b=c [referenz]",
                                  "Grüße\r\nÜnïcödé",
                                  "Порох 4711\r\nпартия №7",
                                  std::string(300, 'x'),
                                  std::string(254, 'x') + "\r\nrest",
                                  std::string(253, 'x') + "\r\nrest"};
  int n = 0;
  for (const bool psi : {true, false}) {
    for (const std::string& comment : comments) {
      SCOPED_TRACE(comment);
      // Row 1 always gets 0 and the other rows rotate through the lists by n, so each run mixes
      // different texts, among them forms without a leading zero, with a trailing point, with
      // extra leading zeros and with more digits than a double holds.
      for (int i = 1; i <= kReferencePoints; ++i) {
        typed.times[i] = i == 1 ? "0" : times[(n + i) % std::size(times)];
        typed.pressures[i] = pressures[(n + 2 * i) % std::size(pressures)];
      }
      typed.comment = comment;
      ++n;
      const std::string path = at("run" + std::to_string(n) + ".ref").string();
      // The scripted answer is an uncancelled dialog with a fresh path per run, so no run reads
      // another run's file.
      script.answers = {{false, path, ""}};
      ASSERT_EQ(save(psi).outcome, ReferenceSaveOutcome::saved);
      // Both the chosen file and the settings file must give back the current curve's points and
      // comment exactly.
      for (const std::string& file : {path, files.settings_file}) {
        ReferenceCurve stored;
        ASSERT_TRUE(read_reference_curve_file(file, stored)) << file;
        EXPECT_EQ(stored.reference_times_ms, current.reference_times_ms) << file;
        EXPECT_EQ(stored.reference_pressures_mpa, current.reference_pressures_mpa) << file;
        EXPECT_EQ(stored.reference_curve_comment, current.reference_curve_comment) << file;
      }
      // What the boxes show after the save is recorded, and the same texts must appear again after
      // loading the same file.
      std::vector<std::string> shown;
      for (int i = 1; i <= kReferencePoints; ++i) {
        shown.push_back(notifier.text_of("zeit(" + std::to_string(i) + ")"));
        shown.push_back(notifier.text_of("druck(" + std::to_string(i) + ")"));
      }
      const std::string shown_comment = notifier.text_of("lab");
      script.answers = {{false, path, ""}};
      ReferenceTableContext c{current, item, files, psi, units};
      FileDialogContext dialog{request, window, FileCheckEnv{notifier, texts, "Dravenhol", true}};
      ASSERT_TRUE(load_reference_table(c, dialog));
      for (int i = 1; i <= kReferencePoints; ++i) {
        EXPECT_EQ(notifier.text_of("zeit(" + std::to_string(i) + ")"), shown[2 * (i - 1)]) << i;
        EXPECT_EQ(notifier.text_of("druck(" + std::to_string(i) + ")"), shown[2 * (i - 1) + 1]) << i;
      }
      EXPECT_EQ(notifier.text_of("lab"), shown_comment);
    }
  }
  EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(ReferenceTable, PsiTypedAreStoredInMpaAndShownAgainInPsi) {
  typed.pressures[3] = "50000";
  // 50000 psi is stored as 344.738 MPa, and after the save the box shows 50000 again.
  const ReferenceTableRead read = read_reference_table(typed, true, 10.0);
  ASSERT_TRUE(read.curve);
  EXPECT_NEAR(read.curve->reference_pressures_mpa[3], 344.738, 1e-9);
  script.answers = {{false, at("proof.ref").string(), ""}};
  ASSERT_EQ(save(true).outcome, ReferenceSaveOutcome::saved);
  EXPECT_EQ(notifier.text_of("druck(3)"), "50000");
  // Metric: bar to MPa by the unit's factor.
  EXPECT_DOUBLE_EQ(read_reference_table(typed, false, 10.0).curve->reference_pressures_mpa[1], 201.0);
}

TEST_F(ReferenceTable, PointsAreOrderedByTimeWithTheirPressures) {
  // Rows 2 to 4 get 0.5, 0.3 and 1.234567, while the later rows hold 0.28 and above, so the read
  // has to reorder them.
  typed.times[2] = "0.5";
  typed.times[3] = "0.3";
  typed.times[4] = "1.234567";
  script.answers = {{true, "", ""}};
  const ReferenceTableRead read = read_reference_table(typed, false, 10.0);
  ASSERT_TRUE(read.curve);
  for (int i = 2; i <= kReferencePoints; ++i) {
    EXPECT_LE(read.curve->reference_times_ms[i - 1], read.curve->reference_times_ms[i]) << i;
  }
  ReferenceCurve ordered = *read.curve;
  int at_03 = 0;
  for (int i = 1; i <= kReferencePoints; ++i) {
    if (ordered.reference_times_ms[i] == 0.3) at_03 = i;
  }
  ASSERT_NE(at_03, 0);
  // The pressure typed in row 3 beside 0.3, 2030 bar, ends up beside that time as 203 MPa.
  EXPECT_DOUBLE_EQ(ordered.reference_pressures_mpa[at_03], 203.0);
  // What the boxes show while the save dialog is open.
  script.answers = {{false, at("sorted.ref").string(), ""}};
  ASSERT_EQ(save().outcome, ReferenceSaveOutcome::saved);
  // The boxes show the sorted order: 0.3 as 0.300, and the largest time 1.234567 in the last row
  // as 1.23457.
  EXPECT_EQ(notifier.text_of("zeit(" + std::to_string(at_03) + ")"), "0.300");
  EXPECT_EQ(notifier.text_of("zeit(12)"), "1.23457");
}

TEST_F(ReferenceTable, ASavedTableBecomesTheCurrentCurveEverywhere) {
  // The item starts disabled, and the save enables it.
  item.enabled = false;
  const std::string path = at("proof.ref").string();
  script.answers = {{false, path, ""}};
  ASSERT_EQ(save().outcome, ReferenceSaveOutcome::saved);
  EXPECT_EQ(script.shown[0].title, "Dravenhol - <flfdial1>");
  EXPECT_EQ(script.shown[0].comment_label, "");
  EXPECT_EQ(current.reference_curve_comment, "typed");
  EXPECT_DOUBLE_EQ(current.reference_pressures_mpa[12], 212.0);
  EXPECT_TRUE(item.enabled);
  // The reference stem becomes the chosen path without its ref extension.
  EXPECT_EQ(files.reference_file_stem, at("proof.").string());
  for (const std::string& file : {path, files.settings_file}) {
    ReferenceCurve back;
    EXPECT_TRUE(read_reference_curve_file(file, back)) << file;
    EXPECT_EQ(back.reference_pressures_mpa, current.reference_pressures_mpa) << file;
  }
}

TEST_F(ReferenceTable, CancellingDropsTheEdits) {
  const ReferenceCurve before = current;
  // A first answer field of true cancels the dialog.
  script.answers = {{true, "", ""}};
  EXPECT_EQ(save().outcome, ReferenceSaveOutcome::cancelled);
  EXPECT_EQ(current.reference_pressures_mpa, before.reference_pressures_mpa);
  EXPECT_EQ(notifier.text_of("druck(5)"), "1050");  // 105 MPa in bar
  // The boxes go back to the current curve and its comment.
  EXPECT_EQ(notifier.text_of("lab"), "current");
  EXPECT_FALSE(fs::exists(files.settings_file));
}

TEST_F(ReferenceTable, LoadTakesOnlyACompleteUsableCurve) {
  const std::string good = at("good.ref").string();
  ReferenceCurve stored = current;
  stored.reference_pressures_mpa[4] = 333.0;
  ASSERT_TRUE(write_reference_curve(good, stored, texts, notifier));
  const std::string partial = at("partial.ref").string();
  // A hand-written file with a single point.
  put(partial, "[referenz]\r\nzeit 1=0\r\ndruck 1=100\r\n");
  const std::string zero_time = at("zero.ref").string();
  // A second bad file is the good curve with a time of 0 at row 6.
  stored.reference_times_ms[6] = 0.0;
  ASSERT_TRUE(write_reference_curve(zero_time, stored, texts, notifier));

  const ReferenceCurve before = current;
  for (const std::string& bad : {partial, zero_time}) {
    script.answers = {{false, bad, ""}};
    notifier.messages.clear();
    EXPECT_FALSE(load()) << bad;
    ASSERT_EQ(notifier.messages.size(), 1u) << bad;
    // Each bad file is refused with one message naming it, and the current curve, the item and the
    // settings file stay as they were.
    EXPECT_EQ(notifier.messages[0].text, "<msg185>" + bad + "\n<msg197>");
    EXPECT_EQ(current.reference_pressures_mpa, before.reference_pressures_mpa);
    EXPECT_TRUE(item.enabled);
  }
  EXPECT_FALSE(fs::exists(files.settings_file));

  script.answers = {{false, good, ""}};
  ASSERT_TRUE(load());
  EXPECT_EQ(script.shown.back().title, "Dravenhol - <flfdial11>");
  EXPECT_DOUBLE_EQ(current.reference_pressures_mpa[4], 333.0);
  // The good file's 333 MPa shows as 3330 in bar, and the load also writes the settings file.
  EXPECT_EQ(notifier.text_of("druck(4)"), "3330");
  ReferenceCurve settings;
  EXPECT_TRUE(read_reference_curve_file(files.settings_file, settings));
}

}  // namespace
}  // namespace dravenhol
