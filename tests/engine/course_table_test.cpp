/*
 * Checks the plain-text results. build_result_header_text writes the load description that heads
 * each table. build_bore_course_text writes that header, a heading, the column heads, one row per
 * course point and a muzzle line; it also sets the window frame and fills the export column heads.
 * The fixture builds a three-point course by hand, and the last test runs the starting load
 * through the engine and checks the rows against the computed course. Texts are split with
 * lines_of; each header line ends in CR LF, so splitting a header leaves an empty last element.
 */
#include "results/course_table.h"

#include <sstream>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/text_file.h"
#include "engine/export_table.h"
#include "engine/geometry.h"
#include "engine_fixture.h"
#include "table_text.h"

namespace dravenhol::test {
namespace {

class CourseTextFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fills the load and the cartridge readout with the values shown in the expected header lines
    // below; the charge is then set to 43.5 grains.
    set_header_load(state.load, cartridge);
    CurrentLoad& l = state.load;
    l.charge_mass_grains = 43.5;
    texts.cartridge_label_text = "Cartridge";
    texts.bullet_label_text = "Bullet";
    texts.moly_coated_text = "moly-coated";
    texts.oal_label_text = "Overall length";
    texts.barrel_length_label_text = "Barrel length";
    texts.powder_label_text = "Powder";
    texts.charge_label_text = "Charge";
    texts.bore_course_caption_text = "- Shot development table";
    texts.bore_course_heading_text = "Course of the shot";

    // Start, a point on the way, the muzzle (time 0).
    ShotCourse& c = state.course;
    // Point 0 is the start, point 1 lies at 25.4 mm and point 2 is the muzzle at 0.6 m. Times
    // count back to the muzzle at 0, so point 0 is 1.2 ms before it.
    c.last_point_index = 2;
    c.travel_m[1] = 0.0254;
    c.travel_m[2] = 0.6;
    c.velocity_mps[1] = 800.0;
    c.velocity_mps[2] = 900.0;
    c.pressure_pa[0] = 30e6;
    c.pressure_pa[1] = 300e6;
    c.pressure_pa[2] = 50e6;
    c.burnt_fraction[1] = 0.123456;
    c.burnt_fraction[2] = 1.0;
    c.time_s[0] = -0.0012;
    c.time_s[1] = -0.0002;
    c.time_s[2] = 0.0;
  }

  // The separator is the decimal mark used in the table rows.
  std::vector<std::string> table_lines(char separator = '.') {
    return lines_of(build_bore_course_text(state, cartridge, texts, exported, separator).text);
  }

  EngineState state;
  TaggedTexts texts;
  CartridgeWindowReadout cartridge;
  ExportTable exported;
};

class CourseHeader : public CourseTextFixture {};

TEST_F(CourseHeader, VariantsDescribeTheLoadInBothUnits) {
  const std::vector<std::string> all = {
      "Cartridge          : .308 Winchester",
      "Bullet             : Sierra 168 HPBT",
      "Effective capacity : 52.345 grain H2O = 3.397 cm³",
      "Overall length     : 2.800 inch = 71.12 mm",
      "Barrel length      : 24.0 inch = 609.6 mm",
      "Powder             : N140",
      "Charge             : 43.5 grains = 2.82 grams",
  };
  const struct {
    int variant;
    std::size_t lines;
  } cases[] = {{kHeaderPowderTable, 5}, {kHeaderLoadTable, 6}, {kHeaderShotCourse, 7}, {0, 7}, {12, 7}};
  for (const auto& c : cases) {
    // Units in the tables must not change the header.
    state.units.table_imperial_units = c.variant == kHeaderLoadTable;
    const std::string text = build_result_header_text(c.variant, state.load, cartridge, texts);
    std::vector<std::string> lines = lines_of(text);
    ASSERT_EQ(lines.back(), "") << "every line ends in CR LF";
    lines.pop_back();
    EXPECT_EQ(lines, std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(c.lines))) << c.variant;
  }
}

TEST_F(CourseHeader, LabelsArePaddedOrCutByCharacters) {
  // Only the first 19 characters of this label are kept: "A label much longer".
  texts.cartridge_label_text = "A label much longer than nineteen";
  texts.bullet_label_text = "Geschoßlänge";  // non-ASCII: padded by characters, not bytes
  cartridge.moly_coated = true;
  const std::vector<std::string> lines = lines_of(build_result_header_text(kHeaderShotCourse, state.load, cartridge, texts));
  EXPECT_EQ(lines[0], "A label much longer: .308 Winchester");
  EXPECT_EQ(lines[1], "Geschoßlänge       : Sierra 168 HPBT, moly-coated");
  // Every line except the empty last one has exactly 19 characters before ": ", counted as UTF-8
  // characters. The German label has 12 characters but more bytes, and gets 7 blanks.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::size_t colon = lines[i].find(": ");
    ASSERT_NE(colon, std::string::npos);
    EXPECT_EQ(utf8_length(std::string_view(lines[i]).substr(0, colon)), 19u) << lines[i];
  }
}

TEST_F(CourseHeader, ReadoutMatchesWhatTheCartridgeWindowShows) {
  EngineState s;
  RecordingNotifier n;
  set_starting_load(s, n);
  s.load.moly_coated = true;
  update_cartridge_geometry(s, kGeometryOther, n);
  const CartridgeWindowReadout r = cartridge_window_readout(s.load, s.constants, "Effective capacity");
  // The capacity text must be the same string the geometry update sent to the notifier under that
  // key, so the header and the cartridge window show the same text.
  EXPECT_EQ(r.capacity_cm3_text, n.text_of("Veffm"));
  EXPECT_NE(r.capacity_cm3_text, "");
  EXPECT_TRUE(r.moly_coated);
  EXPECT_EQ(r.capacity_label, "Effective capacity");
}

class CourseTable : public CourseTextFixture {};

TEST_F(CourseTable, ColumnLayoutByUnitsAndResolution) {
  // For row 1 in each unit: 25.4 mm is 1.00000 in, 800 m/s is 2624.7 fps, and 300 MPa is 3000 bar
  // or 43511 psi. Its time is 1.0 ms after point 0 (-0.2 ms minus -1.2 ms). Coarse resolution
  // drops the time column.
  const struct {
    bool imperial;
    bool mpa;
    StepResolution resolution;
    const char* head;
    const char* row1;
  } cases[] = {
      {false, true, StepResolution::Normal, "   NR.:   x(mm)      Z(%)    v(m/s)   p(MPa)    t (ms)",
       "     1     25.400   12.34    800.0     300.0    1.0000"},
      {false, false, StepResolution::High, "   NR.:   x(mm)      Z(%)    v(m/s)   p(bar)    t (ms)",
       "     1     25.400   12.34    800.0    3000.0    1.0000"},
      {true, true, StepResolution::Normal, "   NR.:   x(in.)     Z(%)    v(fps)   p(psi)    t (ms)",
       "     1    1.00000   12.34   2624.7     43511    1.0000"},
      {false, false, StepResolution::Coarse, "   NR.:   x(mm)      Z(%)    v(m/s)   p(bar)",
       "     1     25.400   12.34    800.0    3000.0"},
      {true, false, StepResolution::Coarse, "   NR.:   x(in.)     Z(%)    v(fps)   p(psi)",
       "     1    1.00000   12.34   2624.7     43511"},
  };
  for (const auto& c : cases) {
    state.units.table_imperial_units = c.imperial;
    set_pressure_unit(state.units, c.mpa);
    state.load.step_resolution = c.resolution;
    const std::vector<std::string> lines = table_lines();
    // 7 header lines, an empty line, the heading, the heads, an empty line.
    ASSERT_EQ(lines.size(), 11u + 3u + 1u) << c.head;
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8], "Course of the shot");
    EXPECT_EQ(lines[9], c.head);
    EXPECT_EQ(lines[10], "");
    EXPECT_EQ(lines[12], c.row1);
    const std::size_t width = c.resolution == StepResolution::Coarse ? 44u : 54u;
    for (std::size_t i = 9; i <= 13; ++i) {
      if (i != 10) {
        EXPECT_EQ(lines[i].size(), width) << lines[i];
      }
    }
    EXPECT_EQ(lines[14], " Muzzle");
    // The export gets an empty first head plus one head per column, so the time column makes the
    // difference between 5 and 6.
    const std::size_t heads = c.resolution == StepResolution::Coarse ? 5u : 6u;
    EXPECT_EQ(exported.export_column_heads.size(), heads);
    EXPECT_EQ(exported.export_x_title, c.imperial ? "X (in.)" : "X (mm)");
  }
}

TEST_F(CourseTable, TimeRunsFromTheFirstPointToTheMuzzle) {
  state.load.step_resolution = StepResolution::Normal;
  const std::vector<std::string> lines = table_lines();
  // The time field is the last 10 characters, from column 44 on. Row 0 reads 0 and the muzzle row
  // 1.2 ms, so times are measured from point 0 rather than counted back from the muzzle.
  EXPECT_EQ(lines[11].substr(44), "    0.0000");
  EXPECT_EQ(lines[13].substr(44), "    1.2000");
  // The value appears only once, so no other column of that row happens to hold it.
  EXPECT_EQ(lines[13].find("1.2000"), lines[13].rfind("1.2000"));
}

TEST_F(CourseTable, BurntFractionIsCutToHundredths) {
  // Fractions are cut, not rounded: 0.99996 is 99.996 % and shows as 99.99, where rounding would
  // give 100.00. The field is 8 characters wide from column 17, right-aligned.
  const struct {
    double fraction;
    const char* shown;
  } cases[] = {{0.123456, "12.34"}, {0.99996, "99.99"}, {1.0, "100.00"}, {0.0, "0.00"}};
  for (const auto& c : cases) {
    state.course.burnt_fraction[1] = c.fraction;
    EXPECT_EQ(table_lines()[12].substr(17, 8), std::string(8 - std::string(c.shown).size(), ' ') + c.shown);
  }
}

TEST_F(CourseTable, RegionalSeparatorOnlyInTheRows) {
  set_pressure_unit(state.units, true);
  // A comma separator reaches the table rows only; the header lines keep their points.
  const std::vector<std::string> lines = table_lines(',');
  EXPECT_EQ(lines[3], "Overall length     : 2.800 inch = 71.12 mm");
  EXPECT_EQ(lines[12], "     1     25,400   12,34    800,0     300,0    1,0000");
}

// The box is made for 32000 characters: the row that passes them is the last,
// complete, and a line says the rest was left out (no muzzle line).
TEST_F(CourseTable, TextStopsWithTheOverflowLineAfterTheRowPast32000Characters) {
  // This gives kPointLimit points with travel 0.6 mm apart and times counting back 1 µs per point,
  // the last point at 0.
  ShotCourse& c = state.course;
  c.last_point_index = kPointLimit - 1;
  for (int i = 0; i <= c.last_point_index; ++i) {
    c.travel_m[static_cast<std::size_t>(i)] = 0.0006 * i;
    c.time_s[static_cast<std::size_t>(i)] = -1e-6 * (c.last_point_index - i);
  }
  const std::string text = build_bore_course_text(state, cartridge, texts, exported).text;
  const std::string tail = "\r\nToo much text - Window overflow";
  ASSERT_GT(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  EXPECT_EQ(text.find(" Muzzle"), std::string::npos);
  const std::string rows = text.substr(0, text.size() - tail.size());  // ends with the last row's line end
  // The search starts before the final CR LF, so it finds the line end before the last row; adding
  // 2 steps past it to the row's first character.
  const std::size_t last_row = rows.rfind("\r\n", rows.size() - 3) + 2;
  EXPECT_GT(rows.size(), 32000u);
  // The last row starts at or before character 32000 and the text runs past it.
  EXPECT_LE(last_row, 32000u);
  EXPECT_EQ(rows.size() - last_row, 56u);  // a whole row with its time field and line end
  // A course that fits ends with its muzzle row and the muzzle line.
  c.last_point_index = 300;
  const std::vector<std::string> short_lines = lines_of(build_bore_course_text(state, cartridge, texts, exported).text);
  EXPECT_EQ(short_lines.back(), " Muzzle");
  // The row number fills the first 6 characters, right-aligned.
  EXPECT_EQ(short_lines[short_lines.size() - 2].substr(0, 6), "   300");
}

TEST_F(CourseTable, CaptionMenusAndExportHeads) {
  state.view.optional_diagram_shown = true;
  set_pressure_unit(state.units, false);
  // Eight unrelated heads are set first, so the test shows that the table replaces them rather
  // than appending to them.
  exported.export_column_heads.assign(8, "load table");
  const TextTableView v = build_bore_course_text(state, cartridge, texts, exported);
  // The caption is the program name followed by the caption text.
  EXPECT_EQ(v.frame.caption, "Dravenhol - Shot development table");
  EXPECT_TRUE(v.frame.newpic_visible);
  EXPECT_FALSE(v.frame.f7_option_visible);
  // Pressure is in bar here, and the first head is empty.
  EXPECT_EQ(exported.export_column_heads,
            (std::vector<std::string>{"", "X (mm)", "Z (%)", "V (m/s)", "p (bar)", "t(ms)"}));
  EXPECT_EQ(exported.export_title, "Dravenhol > Excel");
  EXPECT_EQ(exported.export_y_title, "Y");
  EXPECT_TRUE(exported.export_data.empty()) << "cells are filled at export time";
}

// The starting load computed and shown: one row per point, the muzzle row at the barrel time.
class CourseTableOfShot : public EngineFixture {};

TEST_F(CourseTableOfShot, RowsFollowTheComputedCourse) {
  ASSERT_TRUE(checked_shot().ok());
  const CartridgeWindowReadout r = cartridge_window_readout(state.load, state.constants, "Effective capacity");
  ExportTable t;
  const std::vector<std::string> lines = lines_of(build_bore_course_text(state, r, texts, t).text);
  const int last = state.course.last_point_index;
  // The count is 11 lines before the rows, rows 0..last, then the muzzle line, so 11 + last + 2.
  ASSERT_EQ(lines.size(), 11u + static_cast<std::size_t>(last) + 2u);
  const std::string& muzzle = lines[lines.size() - 2];
  std::istringstream fields(muzzle);
  int number = -1;
  fields >> number;
  EXPECT_EQ(number, last);
  // The muzzle row's time is the whole barrel time: -time_s[0] in ms with four places,
  // right-aligned in the 10-character field.
  EXPECT_EQ(muzzle.substr(44), std::string(10 - format_number(-state.course.time_s[0] * 1000.0, "0.0000").size(), ' ') +
                                   format_number(-state.course.time_s[0] * 1000.0, "0.0000"));
  // Every row up to and including the muzzle row is 54 characters wide.
  for (std::size_t i = 11; i + 1 < lines.size(); ++i) ASSERT_EQ(lines[i].size(), 54u) << i;
}

}  // namespace
}  // namespace dravenhol::test
