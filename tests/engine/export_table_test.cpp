/*
 * Tests the export table built from a shot course. set_course_export_heads picks the column heads
 * and titles from the units and from whether a time column is wanted. build_course_export_table
 * writes one row per point up to last_point_index. Column 0 is empty, followed by travel, burnt
 * percent, velocity and pressure, and time when it is included. Every build first drops the
 * earlier content. The CourseExport fixture holds three hand-made points in bar, and
 * CourseExportOfShot checks the rows against a computed course. Cells are variants: empty_cell
 * tests for monostate and number_of reads a number.
 */
#include "engine/export_table.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace dravenhol::test {
namespace {

// Returns a copy, so the comparison sees the heads as they were after the call.
std::vector<std::string> heads_of(const ExportTable& t) { return t.export_column_heads; }

bool empty_cell(const ExportCell& c) { return std::holds_alternative<std::monostate>(c); }

TEST(CourseExportHeads, FollowTheTableUnitsAndTheTimeColumn) {
  const struct {
    bool imperial;
    const char* unit;
    bool time_column;
    std::vector<std::string> heads;
  } cases[] = {
      {false, "bar", true, {"", "X (mm)", "Z (%)", "V (m/s)", "p (bar)", "t(ms)"}},
      {false, "MPa", true, {"", "X (mm)", "Z (%)", "V (m/s)", "p (MPa)", "t(ms)"}},
      {true, "bar", true, {"", "X (in.)", "Z (%)", "V (fps)", "p (psi)", "t(ms)"}},
      {false, "MPa", false, {"", "X (mm)", "Z (%)", "V (m/s)", "p (MPa)"}},
      {true, "MPa", false, {"", "X (in.)", "Z (%)", "V (fps)", "p (psi)"}},
  };
  // Each case starts from eight stale heads and another x title, so an exact match shows that both
  // were replaced.
  for (const auto& c : cases) {
    ExportTable t;
    // What a load table left behind must not reach the shot course's export.
    t.export_column_heads.assign(8, "old");
    t.export_x_title = "Charge (g)";
    set_course_export_heads(t, c.imperial, c.unit, c.time_column);
    EXPECT_EQ(heads_of(t), c.heads) << c.unit << c.imperial << c.time_column;
    EXPECT_EQ(t.export_title, "Dravenhol > Excel");
    EXPECT_EQ(t.export_y_title, "Y");
    // The x axis is titled after the travel column.
    EXPECT_EQ(t.export_x_title, c.heads[1]);
  }
}

// Three hand-made points: start, a point on the way, the muzzle (time 0).
class CourseExport : public ::testing::Test {
 protected:
  void SetUp() override {
    course.last_point_index = 2;
    course.travel_m[0] = 0.0;
    course.travel_m[1] = 0.5;
    course.travel_m[2] = 0.6;
    course.velocity_mps[1] = 800.0;
    course.velocity_mps[2] = 900.0;
    course.pressure_pa[0] = 30e6;
    course.pressure_pa[1] = 300e6;
    // 68947.6 Pa is exactly 10 psi, used for the imperial check of the muzzle row.
    course.pressure_pa[2] = 68947.6;
    course.burnt_fraction[1] = 0.123456;
    course.burnt_fraction[2] = 1.0;
    course.time_s[0] = -0.0012;
    course.time_s[1] = -0.0002;
    course.time_s[2] = 0.0;
    course.base_pressure_pa = {0.0, 250e6, 50e6};
    set_pressure_unit(units, false);  // bar
    course.travel_m[5] = 9.0;         // behind the muzzle: never exported
  }
  ShotCourse course;
  DisplayUnits units;
  ExportTable table;
};

TEST_F(CourseExport, MetricAndImperialValues) {
  build_course_export_table(table, course, units, StepResolution::Normal, false, false);
  ASSERT_EQ(table.row_count(), 3);
  ASSERT_EQ(table.last_column(), 5);
  // 0.5 m travel is 500 mm; the burnt fraction 0.123456 exports as 12.3456 % with every digit
  // kept.
  EXPECT_DOUBLE_EQ(number_of(table.cell(1, 1)), 500.0);
  EXPECT_DOUBLE_EQ(number_of(table.cell(1, 2)), 12.3456);  // not cut like the text table
  EXPECT_DOUBLE_EQ(number_of(table.cell(1, 3)), 800.0);
  // 300e6 Pa is 3000 bar, or 300 MPa in the next build.
  EXPECT_DOUBLE_EQ(number_of(table.cell(1, 4)), 3000.0);  // bar

  set_pressure_unit(units, true);
  build_course_export_table(table, course, units, StepResolution::Normal, false, false);
  EXPECT_DOUBLE_EQ(number_of(table.cell(1, 4)), 300.0);  // MPa

  build_course_export_table(table, course, units, StepResolution::Normal, true, false);
  ASSERT_EQ(table.row_count(), 3);
  const double inches = number_of(table.cell(1, 1));
  // 0.5 m / 0.0254 gives 19.68503937 in., which is not quite the 0.5 x 39.37 of a rounded factor.
  EXPECT_DOUBLE_EQ(inches, 19.68503937);
  EXPECT_NE(inches, 0.5 * 39.37);
  EXPECT_DOUBLE_EQ(number_of(table.cell(1, 2)), 12.3456);
  EXPECT_DOUBLE_EQ(number_of(table.cell(1, 3)), 800.0 * 3.280839895);
  EXPECT_DOUBLE_EQ(number_of(table.cell(1, 4)), 300e6 / 6894.76);
  EXPECT_DOUBLE_EQ(number_of(table.cell(2, 4)), 10.0);
  // The first column of every row stays empty.
  for (int r = 0; r < table.row_count(); ++r) EXPECT_TRUE(empty_cell(table.cell(r, 0))) << r;
}

TEST_F(CourseExport, TimeInMillisecondsFromTheFirstPoint) {
  course.last_point_index = 3;
  course.time_s[2] = 0.0;  // a point before the muzzle without a time
  course.time_s[3] = 0.0;  // the muzzle
  course.time_s[1] = -0.0009;
  // Times are milliseconds after the first point: -0.0009 - (-0.0012) s gives 0.3 ms. A point with
  // time 0 before the last point is left empty. The muzzle row gives 1.2 ms, the barrel time.
  build_course_export_table(table, course, units, StepResolution::High, false, false);
  ASSERT_EQ(table.row_count(), 4);
  EXPECT_TRUE(is_number(table.cell(0, 5)));
  EXPECT_DOUBLE_EQ(number_of(table.cell(0, 5)), 0.0);
  EXPECT_NEAR(number_of(table.cell(1, 5)), 0.3, 1e-12);
  EXPECT_TRUE(empty_cell(table.cell(2, 5)));
  EXPECT_NEAR(number_of(table.cell(3, 5)), 1.2, 1e-12);  // the barrel time

  // At coarse resolution the time column is dropped, so the last column is 4 and each row has five
  // cells.
  build_course_export_table(table, course, units, StepResolution::Coarse, false, false);
  EXPECT_EQ(table.last_column(), 4);
  for (const auto& row : table.export_data) EXPECT_EQ(row.size(), 5u);
}

TEST_F(CourseExport, TipEditModeExportsTheBasePressure) {
  set_pressure_unit(units, true);
  course.base_pressure_pa.resize(2);  // the run's base pressure ends before the muzzle
  // In tip edit mode the pressure column carries the base pressure: 250e6 Pa shows as 250 MPa. A
  // point past the end of the base pressures gets an empty cell while the other columns are still
  // filled.
  build_course_export_table(table, course, units, StepResolution::Normal, false, true);
  EXPECT_DOUBLE_EQ(number_of(table.cell(1, 4)), 250.0);
  EXPECT_TRUE(empty_cell(table.cell(2, 4)));
  EXPECT_TRUE(is_number(table.cell(2, 3)));
}

TEST_F(CourseExport, DiscardsEarlierContentAndGuardsTheCourse) {
  // Forty rows of seven cells with a stray entry; the build must shrink them to three rows of six
  // cells.
  table.reset_data(40, 7);
  table.export_data[1][6] = std::string("N140");
  course.velocity_mps[1] = std::nan("");
  build_course_export_table(table, course, units, StepResolution::Normal, false, false);
  EXPECT_EQ(table.row_count(), 3);
  EXPECT_EQ(table.export_data[1].size(), 6u);
  EXPECT_TRUE(empty_cell(table.cell(1, 3)));  // not finite: left empty

  // The row count is capped at kCourseSize, and a negative last index gives no rows.
  course.last_point_index = 5000;  // never read beyond the fixed arrays
  build_course_export_table(table, course, units, StepResolution::Normal, false, false);
  EXPECT_EQ(table.row_count(), kCourseSize);
  course.last_point_index = -1;
  build_course_export_table(table, course, units, StepResolution::Normal, false, false);
  EXPECT_EQ(table.row_count(), 0);
}

// The starting load computed: one row per point, the last row at the barrel time.
class CourseExportOfShot : public EngineFixture {};

TEST_F(CourseExportOfShot, RowsFollowTheComputedCourse) {
  ASSERT_TRUE(checked_shot().ok());
  const ShotCourse& c = state.course;
  set_pressure_unit(state.units, true);
  ExportTable t;
  build_course_export_table(t, c, state.units, state.load.step_resolution, false, false);
  // One row for every computed point; the last row's time is -time_s[0] in ms because the muzzle
  // time is 0.
  ASSERT_EQ(t.row_count(), c.last_point_index + 1);
  const int last = c.last_point_index;
  EXPECT_DOUBLE_EQ(number_of(t.cell(last, 5)), -c.time_s[0] * 1000.0);
  EXPECT_DOUBLE_EQ(number_of(t.cell(last, 1)), c.travel_m[last] * 1000.0);
  double peak = 0.0;
  // The largest exported MPa value must equal the summary's peak pressure.
  for (int r = 0; r <= last; ++r) peak = std::max(peak, number_of(t.cell(r, 4)));
  EXPECT_DOUBLE_EQ(peak, state.summary.peak_pressure_pa / 1e6);
}

}  // namespace
}  // namespace dravenhol::test
