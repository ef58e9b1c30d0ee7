/*
 * Tests the writing of an ExportTable into an xlsx workbook, read back through XlsxBook. The
 * fixture writes each table into a file of a per-test temporary folder, and the tests look at the
 * parts of the package: sheet names, cell types, styles and number formats, the chart kind, its
 * series and their cell references, column letters past Z, the cleaning and cutting of sheet
 * names, saving that never replaces an existing file, and the shotcalc command line's --xlsx
 * output with its exit codes.
 */
#include "results/workbook_export.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../base/temp_folder.h"
#include "base/text_file.h"
#include "engine/current_load.h"
#include "engine/export_table.h"
#include "engine/shot_course.h"
#include "engine/view_modes.h"
#include "run_shotcalc.h"
#include "xlsx_reader.h"

namespace dravenhol::test {
namespace {

namespace fs = std::filesystem;

// Fixture whose written() writes a table to book.xlsx in the test's temporary folder and opens it
// again for reading.
class WorkbookExport : public testing_support::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // folder_ is only set by the base SetUp, so the copy must come after it.
    folder = folder_;
  }

  // The table written to a file of the test's folder, read back.
  XlsxBook written(const ExportTable& table, WorkbookChart chart) {
    // Every call uses the same file name, so a second call in one test writes over the first book.
    const fs::path file = folder / "book.xlsx";
    const FileResult result = write_workbook(table, chart, file);
    // EXPECT rather than ASSERT, since the helper returns a value; a failed write prints the path,
    // reason and detail.
    EXPECT_TRUE(result.ok) << result.problem.path << " " << result.problem.reason << " " << result.problem.detail;
    return XlsxBook(file.string());
  }

  fs::path folder;
};

// A load table as its text view leaves it: seven columns, sixteen rows, a
// failed charge step left empty, a whole number among the values.
ExportTable load_table_fixture() {
  // Column heads have one more entry than the data columns: index 0 is unused and data indices
  // 1..7 become sheet columns A..G.
  ExportTable t;
  t.export_title = "Dravenhol > Excel";
  t.export_x_title = "Charge (g)";
  t.export_y_title = "Y";
  t.export_column_heads = {"", "mc (g)", "V0 (m/s)", "E0 (J)", "Pmax (MPa)", "Pmuz (MPa)", "Z (%)", "t (ms)"};
  // Sixteen rows of seven columns; data row r lands on sheet row r + 2, below the head row, so r =
  // 15 is row 17.
  t.reset_data(16, 7);
  for (int r = 0; r < 16; ++r) {
    // Data row 3 is sheet row 5; its cell B5 is checked as blank below.
    if (r == 3) continue;  // no velocity: the row stays empty
    auto& row = t.export_data[static_cast<std::size_t>(r)];
    row[1] = 2.5 + 0.05 * r;
    row[2] = 800.0 + 10.0 * r;
    row[3] = 3000.0 + 100.0 * r;
    row[4] = 300.0 + r;
    row[5] = 60.0 + r;
    row[6] = 95.0;
    // An integer cell (0LL) in the last column, sheet column G.
    row[7] = 0LL;
  }
  return t;
}

TEST_F(WorkbookExport, LoadTableSheetsHeadsCellsFormatsAndChart) {
  const XlsxBook book = written(load_table_fixture(), WorkbookChart::Scatter);
  EXPECT_EQ(book.sheet_names(), (std::vector<std::string>{"Dravenhol > Excel Results", "Dravenhol > Excel Graph"}));

  const std::string sheet = book.part("xl/worksheets/sheet1.xml");
  // A1:G17 covers seven columns and one head row plus sixteen data rows.
  EXPECT_NE(sheet.find("<dimension ref=\"A1:G17\"/>"), std::string::npos);
  const char* const heads[] = {"mc (g)", "V0 (m/s)", "E0 (J)", "Pmax (MPa)", "Pmuz (MPa)", "Z (%)", "t (ms)"};
  for (int c = 0; c < 7; ++c) {
    // Letters are built as 'A' + c, enough for the seven columns here.
    const XlsxCell head = book.cell(sheet, std::string(1, static_cast<char>('A' + c)) + "1");
    EXPECT_EQ(head.type, "s");
    EXPECT_EQ(head.value, heads[c]);
    EXPECT_NE(book.cell_format(head.style).find("horizontal=\"center\""), std::string::npos);
  }
  const XlsxCell first = book.cell(sheet, "A2");
  // A number cell has no type attribute; the heads have type "s".
  EXPECT_EQ(first.type, "");
  EXPECT_DOUBLE_EQ(std::stod(first.value), 2.5);
  EXPECT_DOUBLE_EQ(std::stod(book.cell(sheet, "G17").value), 0.0);
  // D17 is data row 15, column 4: 300 + 15 = 315.
  EXPECT_DOUBLE_EQ(std::stod(book.cell(sheet, "D17").value), 315.0);
  // The failed step: blank cells in the data format, no value.
  const XlsxCell failed = book.cell(sheet, "B5");
  EXPECT_TRUE(failed.found);
  EXPECT_TRUE(failed.value.empty());
  EXPECT_EQ(failed.style, first.style);
  // Nothing past the last data row is written.
  EXPECT_FALSE(book.cell(sheet, "A18").found);
  const std::string data_format = book.cell_format(first.style);
  EXPECT_EQ(book.number_format(xml_attribute(data_format, "numFmtId")), "0.0000");
  EXPECT_NE(data_format.find("horizontal=\"right\""), std::string::npos);

  const std::string chart = book.part("xl/charts/chart1.xml");
  EXPECT_NE(chart.find("<c:scatterChart>"), std::string::npos);
  EXPECT_EQ(chart.find("<c:barChart>"), std::string::npos);
  // Six series: each of columns B..G plotted against column A.
  EXPECT_EQ(xml_texts(chart, "c:ser").size(), 6u);
  const std::vector<std::string> refs = xml_texts(chart, "c:f");
  const std::string sheet_ref = "'Dravenhol > Excel Results'!";
  // Each series names its head cell first, then the x range, then its y range; the sheet name is
  // quoted because it holds blanks and ">".
  EXPECT_EQ(refs.at(0), sheet_ref + "$B$1");
  EXPECT_EQ(refs.at(1), sheet_ref + "$A$2:$A$17");
  EXPECT_EQ(refs.at(2), sheet_ref + "$B$2:$B$17");
  EXPECT_EQ(refs.back(), sheet_ref + "$G$2:$G$17");
  const std::vector<std::string> titles = xml_texts(chart, "a:t");
  // The chart title is the export title plus " Diagram", followed by the x and y axis titles.
  EXPECT_EQ(titles, (std::vector<std::string>{"Dravenhol > Excel Diagram", "Charge (g)", "Y"}));
  EXPECT_NE(chart.find("<c:legend>"), std::string::npos);
  // The chart sits on the graph sheet.
  EXPECT_NE(book.part("xl/worksheets/_rels/sheet2.xml.rels").find("drawing1.xml"), std::string::npos);
}

TEST_F(WorkbookExport, PowderTableKeepsNamesAsTextAndGetsABarChart) {
  ExportTable t;
  t.export_title = "Dravenhol > Excel";
  t.export_column_heads = {"", "Typ", "mc (g)", "vel (m/s)"};
  t.reset_data(3, 3);
  // Names that start with "=" or "@" must land as plain text and never as formulas.
  const char* const names[] = {"=1+1", "DH-133", "@SUM(A1)"};
  for (int r = 0; r < 3; ++r) {
    auto& row = t.export_data[static_cast<std::size_t>(r)];
    row[1] = std::string(names[r]);
    row[2] = 2.6 + r;
    row[3] = 850.0 + r;
  }
  const XlsxBook book = written(t, WorkbookChart::Bar);
  const std::string sheet = book.part("xl/worksheets/sheet1.xml");
  for (int r = 0; r < 3; ++r) {
    const XlsxCell name = book.cell(sheet, "A" + std::to_string(r + 2));
    EXPECT_EQ(name.type, "s") << names[r];
    EXPECT_EQ(name.value, names[r]);
    EXPECT_FALSE(name.formula);
    // Column B holds the mc numbers, written without a type.
    EXPECT_EQ(book.cell(sheet, "B" + std::to_string(r + 2)).type, "");
  }
  // No formula element appears anywhere in the sheet.
  EXPECT_EQ(sheet.find("<f>"), std::string::npos);
  const std::string chart = book.part("xl/charts/chart1.xml");
  // A bar chart with bars along the horizontal ("bar" direction), and no scatter chart.
  EXPECT_NE(chart.find("<c:barChart><c:barDir val=\"bar\"/>"), std::string::npos);
  EXPECT_EQ(chart.find("<c:scatterChart>"), std::string::npos);
  // Two series, one for each of the value columns.
  EXPECT_EQ(xml_texts(chart, "c:ser").size(), 2u);
  // Neither axis has a title when the table gives none; the chart has its own.
  EXPECT_EQ(xml_texts(chart, "a:t"), (std::vector<std::string>{"Dravenhol > Excel Diagram"}));
}

TEST_F(WorkbookExport, ShotCourseOfThreeHundredPointsFillsItsRows) {
  ShotCourse course;
  // Points 0..300, so 301 data rows.
  course.last_point_index = 300;
  for (int i = 0; i <= 300; ++i) {
    course.travel_m[i] = 0.002 * i;
    course.velocity_mps[i] = 3.0 * i;
    course.pressure_pa[i] = 1e6 * (1 + i % 17);
    course.burnt_fraction[i] = i / 300.0;
    course.time_s[i] = -0.001 + i * 1e-5;
  }
  DisplayUnits units;
  ExportTable t;
  set_course_export_heads(t, false, units.pressure_unit_name, true);
  build_course_export_table(t, course, units, StepResolution::Normal, false, false);
  const XlsxBook book = written(t, WorkbookChart::Scatter);
  const std::string sheet = book.part("xl/worksheets/sheet1.xml");
  // One head row plus 301 data rows makes 302, in five columns A..E.
  EXPECT_NE(sheet.find("<dimension ref=\"A1:E302\"/>"), std::string::npos);
  EXPECT_EQ(xml_texts(sheet, "row").size(), 302u);
  // The last point's travel is 0.002 × 300 = 0.6 m and shows as 600; its velocity is 3 × 300 =
  // 900.
  EXPECT_DOUBLE_EQ(std::stod(book.cell(sheet, "A302").value), 600.0);
  EXPECT_DOUBLE_EQ(std::stod(book.cell(sheet, "C302").value), 900.0);
  // 3.0 matches point 300's time of 0.002 s counted from the first point's -0.001 s, in ms.
  EXPECT_NEAR(std::stod(book.cell(sheet, "E302").value), 3.0, 1e-9);
  EXPECT_EQ(book.cell(sheet, "E1").value, "t(ms)");
  const std::string chart = book.part("xl/charts/chart1.xml");
  // Four series: the five columns less the x column.
  EXPECT_EQ(xml_texts(chart, "c:ser").size(), 4u);
  EXPECT_NE(chart.find("!$A$2:$A$302</c:f>"), std::string::npos);
}

TEST_F(WorkbookExport, ColumnsPastZHoldEveryValue) {
  ExportTable t;
  t.export_title = "Wide";
  // 31 heads: the unused index 0 and 30 data columns.
  t.export_column_heads.assign(31, "");
  t.reset_data(2, 30);
  for (int c = 1; c <= 30; ++c) {
    t.export_column_heads[static_cast<std::size_t>(c)] = "h" + std::to_string(c);
    for (int r = 0; r < 2; ++r) t.export_data[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = c * 10.0 + r;
  }
  const XlsxBook book = written(t, WorkbookChart::Scatter);
  const std::string sheet = book.part("xl/worksheets/sheet1.xml");
  // Column 30 is AD: A..Z take 26, then AA, AB, AC, AD.
  EXPECT_NE(sheet.find("<dimension ref=\"A1:AD3\"/>"), std::string::npos);
  // Z is column 26 (260 + row 0), AA is 27 (270), and AD3 is column 30 on data row 1 (300 + 1).
  const std::pair<const char*, double> cells[] = {{"Z2", 260.0}, {"AA2", 270.0}, {"AD3", 301.0}};
  for (const auto& [ref, value] : cells) EXPECT_DOUBLE_EQ(std::stod(book.cell(sheet, ref).value), value) << ref;
  EXPECT_EQ(book.cell(sheet, "AD1").value, "h30");
  const std::string data_format = book.cell_format(book.cell(sheet, "AD3").style);
  EXPECT_EQ(book.number_format(xml_attribute(data_format, "numFmtId")), "0.0000");
  const std::string chart = book.part("xl/charts/chart1.xml");
  // 29 series: the 30 columns less the x column.
  EXPECT_EQ(xml_texts(chart, "c:ser").size(), 29u);
  EXPECT_NE(chart.find("'Wide Results'!$AD$2:$AD$3</c:f>"), std::string::npos);
}

TEST(WorkbookSheetName, ValidWithinThirtyOneCharactersAndDistinct) {
  const struct {
    const char* title;
    const char* results;
    const char* graph;
  } cases[] = {
      {"Dravenhol > Excel", "Dravenhol > Excel Results", "Dravenhol > Excel Graph"},
      {"", " Results", " Graph"},
      {"a[b]c:d*e?f/g\\h", "a_b_c_d_e_f_g_h Results", "a_b_c_d_e_f_g_h Graph"},
      {"'quoted'", "_quoted' Results", "_quoted' Graph"},
      // Cut to 31 characters with the suffix whole; the two names stay apart.
      {"An export title far longer than a sheet may be", "An export title far lon Results",
       "An export title far longe Graph"},
      // Characters, not bytes: "é" is one, and is never cut in two.
      {"éééééééééééééééééééééééééééééé", "ééééééééééééééééééééééé Results", "ééééééééééééééééééééééééé Graph"},
  };
  // Each name ends with its whole suffix within 31 characters: the long title keeps 23 characters
  // before " Results" (8) and 25 before " Graph" (6); an empty title leaves just the suffix with
  // its blank.
  for (const auto& c : cases) {
    const std::string results = workbook_sheet_name(c.title, kResultsSheetSuffix);
    const std::string graph = workbook_sheet_name(c.title, kGraphSheetSuffix);
    EXPECT_EQ(results, c.results);
    EXPECT_EQ(graph, c.graph);
    // utf8_length counts characters, which for "é" is fewer than bytes.
    EXPECT_LE(utf8_length(results), 31u);
    EXPECT_LE(utf8_length(graph), 31u);
  }
}

TEST_F(WorkbookExport, AnyTitleGivesValidSheetNames) {
  ExportTable t = load_table_fixture();
  // A title with brackets, a colon, a slash, a question mark, a star and more than 31 characters.
  t.export_title = "[Load] table: 2.5/3.0 grains? * a title far too long";
  const XlsxBook book = written(t, WorkbookChart::Scatter);
  const std::vector<std::string> names = book.sheet_names();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], workbook_sheet_name(t.export_title, kResultsSheetSuffix));
  // The chart title keeps the title as given, without the cleaning done to sheet names.
  EXPECT_EQ(xml_texts(book.part("xl/charts/chart1.xml"), "a:t").front(), t.export_title + " Diagram");
}

TEST_F(WorkbookExport, SavingNeverWritesOverAnExistingFile) {
  {
    // The stream is scoped so the file is closed and complete before the save looks at it.
    std::ofstream(folder / "Results.xlsx") << "keep me";
  }
  // The folder "sub" does not exist yet; the save makes it, and the name is free there, so it
  // takes no number.
  const SavedWorkbook first = save_new_workbook(load_table_fixture(), WorkbookChart::Scatter, folder / "sub", "Results");
  ASSERT_TRUE(first.result.ok);
  EXPECT_EQ(first.path, folder / "sub" / "Results.xlsx");
  // In the main folder "Results.xlsx" is taken, so the save takes "Results (2).xlsx" and the old
  // file keeps its bytes.
  const SavedWorkbook taken = save_new_workbook(load_table_fixture(), WorkbookChart::Scatter, folder, "Results");
  ASSERT_TRUE(taken.result.ok);
  EXPECT_EQ(taken.path, folder / "Results (2).xlsx");
  EXPECT_EQ(read_file_bytes(folder / "Results.xlsx").bytes, "keep me");
  EXPECT_EQ(XlsxBook(taken.path.string()).sheet_names().size(), 2u);
  // A folder that cannot be made is reported, nothing is written.
  const SavedWorkbook refused =
      save_new_workbook(load_table_fixture(), WorkbookChart::Scatter, folder / "Results.xlsx" / "x", "Results");
  EXPECT_FALSE(refused.result.ok);
  EXPECT_EQ(refused.result.problem.reason, file_reason::folder_missing);
}

TEST_F(WorkbookExport, ShotcalcWritesTheWorkbookOfItsOutput) {
  // The powder file the powder-table run reads.
  const std::string powders = std::string(DRAVENHOL_SOURCE_DIR) + "/data/powders/dravnfw.pro";
  const struct {
    std::string args;
    const char* chart;
    const char* first_head;
  } cases[] = {
      {"--load-table", "<c:scatterChart>", "mc (g)"},
      {"--course", "<c:scatterChart>", "X (mm)"},
      {"--powder-table " + powders +
           " --mode 0 --set powder_table_ba_min=0.3 --set powder_table_ba_max=0.486 --set target_peak_pressure_mpa=360",
       "<c:barChart>", "Typ"},
  };
  for (const auto& c : cases) {
    const fs::path file = folder / "out.xlsx";
    // Removed first so a book left by the previous case cannot pass the checks.
    fs::remove(file);
    // The command line is the case's arguments with --xlsx and the path added at the end.
    const ShotcalcResult r = run_shotcalc(c.args + " --xlsx " + file.string());
    ASSERT_EQ(r.exit_code, 0) << c.args << r.out;
    const XlsxBook book(file.string());
    const std::string sheet = book.part("xl/worksheets/sheet1.xml");
    // A1 holds the first head of that kind of table, and B3, the second data row, must exist.
    EXPECT_EQ(book.cell(sheet, "A1").value, c.first_head) << c.args;
    EXPECT_TRUE(book.cell(sheet, "B3").found) << c.args;
    EXPECT_NE(book.part("xl/charts/chart1.xml").find(c.chart), std::string::npos) << c.args;
  }
  // --xlsx without a table option and --xlsx without a path both end with 2; a path in a folder
  // that does not exist ends with 1.
  EXPECT_EQ(run_shotcalc("--xlsx " + (folder / "alone.xlsx").string()).exit_code, 2);
  EXPECT_EQ(run_shotcalc("--course --xlsx").exit_code, 2);
  EXPECT_EQ(run_shotcalc("--course --xlsx /nonexistent/folder/out.xlsx").exit_code, 1);
}

}  // namespace
}  // namespace dravenhol::test
