// The printed load and powder tables on a recording canvas: rows, marks,
// page breaks with the continued text and the heading again, and faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "printed_table_fixtures.h"
#include "printing/printed_tables.h"
#include "program/program_state.h"
#include "recording_canvas.h"
#include "recording_notifier.h"

namespace dravenhol {
namespace {

using test::powder_row;
using test::RecordingCanvas;

// The colour the load table must give rows whose peak pressure reaches 85 % of a given permitted
// pressure but stays below it.
constexpr Color kPurple = 0x800080;

// Builds one program state with a fixed page, resolution and distinct texts. Each test prints a
// table onto the recording canvas and then inspects the recorded texts and lines by page,
// position, font and colour.
class PrintedTables : public ::testing::Test {
 protected:
  PrintedTables() {
    PrintState& print = state.print;
    // Width and height are set to right minus left and bottom minus top, so the rectangle agrees
    // with itself as the page-break checks expect.
    print.page = {1134.0f, 850.0f, 11000.0f, 15300.0f, 11000.0f - 1134.0f, 15300.0f - 850.0f};
    print.printer_dpi_x = 600;
    // Printed page numbers start at 1 while the canvas counts its pages from 0; the page-break
    // tests rely on this offset of one.
    print.print_page_number = 1;
    canvas.set_font_size(8.0);  // a line is 192 twips high

    // Every text is distinct, so a test can find a cell, caption or heading by its exact wording.
    LanguageTexts& t = state.texts;
    t.continued_text = "(continued)";
    t.no_velocity_row_text = "no result";
    t.nominal_charge_row_text = "Nominal";
    t.load_table_print_error_text = "Load table failed:";
    t.powder_table_print_error_text = "Powder table failed:";
    t.powder_table_pmax_text = "Pmax";
    t.mpa_to_psi_text = " MPa =";
    t.powder_table_pmax_end_text = " psi";
    t.ba_variation_heading_text = "Ba varied by ";
    t.ba_plus_row_text = "Ba up ";
    t.ba_minus_row_text = "Ba down ";
    t.ba_row_end_text = " %";
    t.print_powder_label_text = "Powder";
    t.max_pressure_column_head_text = "Pmax";
    t.psi_unit_text = "psi";
    t.case_fill_column_head_text = "Fill";
  }

  PrintContext context() {
    // The callback records each page number the printing code reports when it starts a new sheet;
    // tests compare the list with the numbers they expect.
    return {canvas, state, notifier, [this](int page) { started_pages.push_back(page); }};
  }

  // The texts printed on one line of a page, left to right.
  std::vector<const RecordingCanvas::Text*> line_of(const RecordingCanvas::Text* anchor) const {
    std::vector<const RecordingCanvas::Text*> out;
    // Texts belong to one printed line only when page and y match exactly, because the tables
    // print every cell of a row at the same y.
    for (const auto& t : canvas.texts) {
      if (t.page == anchor->page && t.y == anchor->y) out.push_back(&t);
    }
    // Sorting by x puts cells in column order, so an index into the result is a column index.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->x < b->x; });
    return out;
  }
  std::vector<std::string> line_texts(const std::string& first) const {
    std::vector<std::string> out;
    // A missing anchor gives an empty vector, so the comparison that follows fails with a readable
    // difference instead of dereferencing null.
    const auto* anchor = canvas.find(first);
    if (!anchor) return out;
    for (const auto* t : line_of(anchor)) out.push_back(t->text);
    return out;
  }
  int count(const std::string& text) const {
    // Counts exact matches only, which lets tests prove that a row or head was printed once and
    // not repeated by a page break.
    return static_cast<int>(std::count_if(canvas.texts.begin(), canvas.texts.end(),
                                          [&](const auto& t) { return t.text == text; }));
  }

  // Each test gets a fresh copy of these four fields, so nothing carries over between tests.
  ProgramState state;
  RecordingCanvas canvas;
  test::RecordingNotifier notifier;
  std::vector<int> started_pages;
};

// ---- Powder table -------------------------------------------------------

TEST_F(PrintedTables, SixtyPowdersSpanPagesWithContinuedTextAndHeadingAgain) {
  // Mode 0 searches for a peak pressure, so the heading carries only the Pmax line.
  state.engine.powder_table.powder_table_search_mode = 0;
  state.engine.powder_table.target_peak_pressure_mpa = 380.0;
  // Sixty rows from y 9000 cannot fit on one page: the page ends at 15300, and 192-twip lines
  // leave room for roughly 32 rows.
  for (int i = 0; i < 60; ++i) {
    state.engine.powder_results.rows.push_back(powder_row("P" + std::to_string(i), 800.0, 0.003, 350e6));
  }
  canvas.current_y = 9000.0;  // below the data page
  auto ctx = context();
  print_powder_table(ctx);

  const PageRect& page = state.print.page;
  // Each row's top plus one line height must stay above the page bottom, so no row is clipped by a
  // break.
  const double h = canvas.text_height();
  ASSERT_GE(canvas.page, 1);
  // After n breaks the canvas is on page n, and the printed page number has risen from 1 to n + 1.
  EXPECT_EQ(state.print.print_page_number, canvas.page + 1);
  std::vector<int> expected_pages;
  // Breaks report the numbers 2, 3 and so on, one for each sheet added.
  for (int p = 2; p <= canvas.page + 1; ++p) expected_pages.push_back(p);
  EXPECT_EQ(started_pages, expected_pages);

  for (int i = 0; i < 60; ++i) {
    const auto* name = canvas.find("P" + std::to_string(i));
    ASSERT_NE(name, nullptr) << i;
    EXPECT_EQ(count("P" + std::to_string(i)), 1);
    EXPECT_LE(name->y + h, page.bottom) << "row " << i << " runs past the page's bottom";
  }
  // Rows stay in order across the break.
  EXPECT_LT(canvas.find("P0")->page, canvas.find("P59")->page);

  // 380 MPa gives 55114.3 psi; the heading cuts the decimals rather than rounding.
  const std::string criterion = "Pmax 380 MPa = 55114 psi";
  // Every sheet, the first included, must carry the bold criterion heading and exactly one Powder
  // column head.
  for (int p = 0; p <= canvas.page; ++p) {
    const auto heading = std::find_if(canvas.texts.begin(), canvas.texts.end(),
                                      [&](const auto& t) { return t.page == p && t.text == criterion; });
    ASSERT_NE(heading, canvas.texts.end()) << "no heading on page " << p;
    EXPECT_TRUE(heading->font.bold);
    EXPECT_EQ(std::count_if(canvas.texts.begin(), canvas.texts.end(),
                            [&](const auto& t) { return t.page == p && t.text == "Powder"; }),
              1);
    // Only added sheets get a frame and the continued text.
    if (p == 0) continue;
    // Each added sheet: a frame, then the continued text 20 twips inside it.
    const auto continued = std::find_if(canvas.texts.begin(), canvas.texts.end(),
                                        [&](const auto& t) { return t.page == p && t.text == "(continued)"; });
    ASSERT_NE(continued, canvas.texts.end());
    EXPECT_DOUBLE_EQ(continued->y, page.top + 20.0);
    EXPECT_LT(continued->y, heading->y);
    // Only lines of width 1 lying exactly on the page's top edge or left edge are counted; two
    // such lines are expected on each added sheet.
    const int frame_edges = static_cast<int>(std::count_if(canvas.lines.begin(), canvas.lines.end(), [&](const auto& l) {
      return l.page == p && l.width == 1 &&
             ((l.y1 == page.top && l.y2 == page.top) || (l.x1 == page.left && l.x2 == page.left));
    }));
    EXPECT_EQ(frame_edges, 2);
  }
  // One continued text for each added sheet, and none on the first.
  EXPECT_EQ(count("(continued)"), canvas.page);
  EXPECT_TRUE(notifier.messages.empty());
  // Bold and underline must be switched off after printing, so whatever is drawn next starts from
  // a plain font.
  EXPECT_FALSE(canvas.font().bold);
  EXPECT_FALSE(canvas.font().underline);
}

// Placeholder texts show where each piece of text lands in the heading lines of every search mode.
TEST_F(PrintedTables, PowderHeadingStatesTheSearchRuleOfEveryMode) {
  LanguageTexts t;
  t.powder_table_pmax_text = "<1>";
  t.mpa_to_psi_text = "<2>";
  t.powder_table_pmax_end_text = "<3>";
  t.powder_table_loading_ratio_text = "<4>";
  t.powder_table_case_fill_text = "<5>";
  t.powder_table_both_limits_text = "<6>";
  t.powder_table_two_charges_text = "<8>";
  t.powder_table_first_charge_text = "<9>";
  t.powder_table_first_charge_end_text = "<10>";
  t.powder_table_second_charge_text = "<11>";
  t.powder_table_second_charge_end_text = "<12>";
  t.powder_table_velocity_text = "<13>";
  t.fps_to_mps_text = "<14>";
  t.powder_table_velocity_end_text = "<15>";
  t.powder_table_barrel_time_heading_text = "<16>";
  t.powder_table_barrel_time_text = "<17>";
  t.powder_table_time_end_text = "<18>";
  t.powder_table_rise_time_heading_text = "<19>";
  t.powder_table_rise_time_text = "<20>";
  t.powder_table_space_heading1_text = "<21>";
  t.powder_table_space_heading2_text = "<22>";
  t.powder_table_space_join_text = "<23>";
  t.psi_to_mpa_text = "<24>";
  t.powder_table_line_end_text = "<30>";

  PowderTableSetup setup;
  setup.target_peak_pressure_mpa = 400.0;
  setup.powder_table_low_pressure_factor = 0.8;
  setup.powder_table_load_ratio_percent = 100.0;
  setup.powder_table_case_fill_percent = 97.9;
  setup.target_muzzle_velocity_mps = 300.0;
  setup.target_barrel_time_s = 0.0012345;
  setup.target_rise_time_s = 0.00025;
  struct Case {
    int mode;
    std::vector<std::string> lines;
  };
  // Examples worked from the set-up: 400 MPa is 58015 psi; the second charge uses 400 x 0.8 = 320
  // MPa, which is 46412 psi; 300 m/s is 984 fps; 0.0012345 s prints as 1.235 ms and 0.00025 s as
  // 0.250; the case fill of 97.9 is cut to 97; mode 8 prints psi before MPa.
  const std::vector<Case> cases = {
      {0, {"<1> 400<2> 58015<3>"}},
      {1, {"<4> 100 % "}},
      {2, {"<1> 400<2> 58015<3>", "<6> 100 % <30>"}},
      {3, {"<8>", "<9> 400<2> 58015<10>", "<11> 320<2> 46412<12>"}},
      {4, {"<13>984<14> 300<15>"}},
      {5, {"<16>", "<17>1.235<18>"}},
      {6, {"<19>", "<20>0.250<18>"}},
      {7, {"<5> 97 % "}},
      {8, {"<21>", "<22>", "<23> 58015<24> 400<23>984<14> 300<15>"}},
  };
  for (const Case& c : cases) {
    setup.powder_table_search_mode = c.mode;
    EXPECT_EQ(powder_table_criterion_lines(setup, t), c.lines) << "mode " << c.mode;
  }
  // Pressures are cut, not rounded.
  setup.powder_table_search_mode = 0;
  // 379.99 MPa prints as 379, not 380.
  setup.target_peak_pressure_mpa = 379.99;
  EXPECT_EQ(powder_table_criterion_lines(setup, t).front().substr(0, 7), "<1> 379");
  // The set-up keeps a velocity at a whole fps: 1640 fps reads as the 500 m/s the set-up shows.
  setup.target_muzzle_velocity_mps = 1640.0 / 3.280839895;
  setup.powder_table_search_mode = 4;
  EXPECT_EQ(powder_table_criterion_lines(setup, t), (std::vector<std::string>{"<13>1640<14> 500<15>"}));
  setup.powder_table_search_mode = 8;
  // 379.99 MPa gives 55112.9 psi, which is cut to 55112, and the MPa value shows as 379.
  EXPECT_EQ(powder_table_criterion_lines(setup, t).back(), "<23> 55112<24> 379<23>1640<14> 500<15>");
}

TEST_F(PrintedTables, PowderRowsUnderlinePressuresOnlyAboveAGivenPermittedPressure) {
  state.engine.powder_table.powder_table_search_mode = 0;
  // A factor of 10 turns MPa into bar, so 380 MPa prints as 3800.
  state.engine.units.pressure_unit_factor = 10.0;  // bar
  auto& rows = state.engine.powder_results.rows;
  // The padded name must print trimmed, since line_texts looks it up as "Over".
  rows.push_back(powder_row("  Over  ", 800.0, 0.003, 380e6));
  rows.push_back(powder_row("Equal", 800.0, 0.003, 350e6));
  // A velocity of 0.1 m/s prints as a failed row: name, loading ratio, then the no-result text in
  // place of the remaining cells.
  rows.push_back(powder_row("Failed", 0.1, 0.003, 350e6));
  // The extra zero argument makes the loading-ratio cell print as a question mark.
  rows.push_back(powder_row("NoDensity", 800.0, 0.003, 300e6, 0.0));

  // The same rows are printed with a permitted pressure given (350) and not given (0).
  for (double permitted : {350.0, 0.0}) {
    SCOPED_TRACE(permitted);
    // A fresh canvas per pass makes find() see only this pass's texts.
    canvas = RecordingCanvas();
    canvas.set_font_size(8.0);
    canvas.current_y = 5000.0;
    state.engine.load.max_permitted_pressure_mpa = permitted;
    auto ctx = context();
    print_powder_table(ctx);

    // Name trimmed; loading ratio, g, grains, m/s, fps, bar, psi, burnt %, ms.
    EXPECT_EQ(line_texts("Over"), (std::vector<std::string>{"Over", "95", "3.00", "46.3", "800", "2625", "3800",
                                                              "55114", "98.8", "1.235"}));
    const auto over = line_of(canvas.find("Over"));
    for (const auto* cell : over) {
      const bool pressure_cell = cell->text == "3800" || cell->text == "55114";
      // 380 MPa lies above 350, so only its two pressure cells are underlined, and only while a
      // permitted pressure is given; the Equal row at 350 stays plain.
      EXPECT_EQ(cell->font.underline, pressure_cell && permitted > 0.0) << cell->text;
      EXPECT_EQ(cell->color, kBlack);
    }
    for (const auto* cell : line_of(canvas.find("Equal"))) EXPECT_FALSE(cell->font.underline) << cell->text;
    EXPECT_EQ(line_texts("Failed"), (std::vector<std::string>{"Failed", "95", "no result"}));
    // The no-result text starts at the left edge of column 6 of the powder table's grid.
    EXPECT_DOUBLE_EQ(canvas.find("no result")->x, table_grid(state.print.page, 14.1f).x[6]);
    EXPECT_EQ(line_texts("NoDensity")[1], "   ? ");
  }
}

TEST_F(PrintedTables, PowderRowsOfTheTwoChargeAndCombustionSpaceSearches) {
  TableRow second = powder_row("Two", 800.0, 0.003, 380e6);
  // 0.0025 kg of second charge prints as 2.50 g and 38.6 grains; the 700 in index 8 prints as 700
  // m/s and 2297 fps.
  second[6] = 0.0025;  // second charge, kg
  second[8] = 700.0;
  TableRow space = powder_row("Space", 800.0, 0.003, 380e6);
  space[10] = 3.7e-6;
  space[11] = 0.6;
  state.engine.load.max_permitted_pressure_mpa = 350.0;
  // With coarse steps the time column prints "----" instead of a value.
  state.engine.load.step_resolution = StepResolution::Coarse;

  state.engine.powder_table.powder_table_search_mode = 3;
  state.engine.powder_results.rows = {second};
  auto ctx = context();
  print_powder_table(ctx);
  EXPECT_EQ(line_texts("Two"), (std::vector<std::string>{"Two", "95", "3.00", "46.3", "800", "2625", "2.50", "38.6",
                                                           "700", "2297"}));

  canvas = RecordingCanvas();
  state.engine.powder_table.powder_table_search_mode = 8;
  state.engine.powder_results.rows = {space};
  print_powder_table(ctx);
  EXPECT_EQ(line_texts("Space"), (std::vector<std::string>{"Space", "95", "3.00", "46.3", "3.70", "57.0", "600",
                                                             "23.6", "98.8", "----"}));
  // In the combustion-space search no cell is underlined, even though the row's 380 MPa is above
  // the 350 permitted.
  for (const auto& t : canvas.texts) EXPECT_FALSE(t.font.underline) << t.text;
}

TEST_F(PrintedTables, PowderTableFaultEndsTheRowsWithOneMessage) {
  state.engine.powder_table.powder_table_search_mode = 0;
  for (int i = 0; i < 10; ++i) state.engine.powder_results.rows.push_back(powder_row("P" + std::to_string(i), 800, 0.003, 3e8));
  // Makes the recording canvas fail partway through the rows.
  canvas.fail_at_call = 40;
  auto ctx = context();
  print_powder_table(ctx);
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text, "Powder table failed: 482");
  EXPECT_EQ(notifier.messages[0].title, state.engine.program_title);
  EXPECT_EQ(notifier.messages[0].icon, MessageIcon::None);
  // Printing stops at the failure, so the last row never appears, and only one message is shown.
  EXPECT_EQ(canvas.find("P9"), nullptr);
}

// ---- Load table ---------------------------------------------------------

class PrintedLoadTable : public PrintedTables {
 protected:
  PrintedLoadTable() {
    // Fills the engine with the load series the following tests read; the table starts at y 6000.
    test::fill_load_series(state.engine);
    canvas.current_y = 6000.0;
  }
  // The texts on the line of row r's charge in grains.
  std::vector<const RecordingCanvas::Text*> row(const std::string& grains) const {
    return line_of(canvas.find(grains));
  }
};

TEST_F(PrintedLoadTable, RowsLabelsAndBurningRateRows) {
  auto ctx = context();
  print_load_table(ctx);

  // Labels from -10 steps to +5, the nominal row in bold.
  const std::vector<std::string> labels = {"-20.0", "-18.0", "-16.0", "-14.0", "-12.0", "-10.0", "-8.0", "-6.0",
                                           "-4.0",  "-2.0",  "+2.0",  "+4.0",  "+6.0",  "+8.0",  "+10.0"};
  double previous_y = 0.0;
  for (const std::string& label : labels) {
    const auto* t = canvas.find(label);
    ASSERT_NE(t, nullptr) << label;
    // Rising y proves the rows are printed in order on one sheet.
    EXPECT_GT(t->y, previous_y);
    previous_y = t->y;
  }
  // The nominal text appears three times, and its 40.0-grain charge appears three times as well.
  EXPECT_EQ(count("Nominal"), 3);
  for (const auto* cell : row("40.0")) EXPECT_TRUE(cell->font.bold) << cell->text;

  // A full row: step, g, grains, m/s, fps, J, ft.lbs, MPa, psi, MPa, psi, burnt, ms.
  const auto first = row("32.0");
  std::vector<std::string> texts;
  for (const auto* cell : first) texts.push_back(cell->text);
  EXPECT_EQ(texts, (std::vector<std::string>{"-20.0", "2.07", "32.0", "700", "2297", "1588", "1171", "250", "36259",
                                             "60", "8702", "95.0", "1.100"}));
  for (const auto* cell : first) EXPECT_FALSE(cell->font.bold);

  // The failed row: label, charge, then the no-result text from column 3.
  const auto failed = row("34.4");
  // A failed row has only four cells: label, grams, grains and the no-result text.
  ASSERT_EQ(failed.size(), 4u);
  EXPECT_EQ(failed[3]->text, "no result");
  const TableGrid grid = table_grid(state.print.page, 13.1f);
  // The no-result text starts at column 3 of the load table's 13.1 grid.
  EXPECT_DOUBLE_EQ(failed[3]->x, grid.x[3]);

  // The burning-rate captions, then the raised row (300 m/s, 100 grains).
  const auto* varied = canvas.find("Ba varied by 5");
  const auto* up = canvas.find("Ba up 5 %");
  const auto* down = canvas.find("Ba down 5 %");
  ASSERT_TRUE(varied && up && down);
  EXPECT_TRUE(varied->font.bold);
  // The burning-rate captions follow the last step row.
  EXPECT_LT(canvas.find("+10.0")->y, varied->y);
  EXPECT_LT(up->y, down->y);
  bool raised_row_seen = false;
  for (const auto& t : canvas.texts) {
    // Only a 984 below the raised caption belongs to the raised row; the cells checked next are
    // m/s, fps and the two energies.
    if (t.text != "984" || t.y <= up->y) continue;
    raised_row_seen = true;
    std::vector<std::string> cells;
    for (const auto* cell : line_of(&t)) cells.push_back(cell->text);
    EXPECT_EQ(std::vector<std::string>(cells.begin() + 3, cells.begin() + 7),
              (std::vector<std::string>{"300", "984", "292", "215"}));
  }
  EXPECT_TRUE(raised_row_seen);
  // Without a known case fill, neither the Fill head nor its column is printed.
  EXPECT_EQ(canvas.find("Fill"), nullptr);  // no case fill known
  EXPECT_EQ(canvas.fore_color, kBlack);
  EXPECT_FALSE(canvas.font().bold);
  EXPECT_EQ(canvas.page, 0);
}

TEST_F(PrintedLoadTable, RowColoursAndUnderlinesFollowAGivenPermittedPressure) {
  // 320 MPa permitted: +4 steps reaches it exactly (red, not underlined),
  // +5 steps is above it; from 85 % (272 MPa) rows are purple.
  const auto check = [&](const std::string& grains, Color color, bool underlined) {
    SCOPED_TRACE(grains);
    const auto cells = row(grains);
    ASSERT_FALSE(cells.empty());
    for (const auto* cell : cells) EXPECT_EQ(cell->color, color) << cell->text;
    for (const auto* cell : cells) {
      // Cells 7 and 8 hold the peak pressure in MPa and psi, the only cells marked when the limit
      // is exceeded.
      const bool peak_cell = cell == cells[7] || cell == cells[8];
      EXPECT_EQ(cell->font.underline, underlined && peak_cell) << cell->text;
      // Pressures above the limit are set in italic as well as underlined.
      EXPECT_EQ(cell->font.italic, underlined && peak_cell) << cell->text;
    }
  };
  {
    auto ctx = context();
    print_load_table(ctx);
    check("35.2", kBlack, false);   // -6 steps: 270 MPa
    check("36.0", kPurple, false);  // -5 steps: 275 MPa
    check("43.2", kRed, false);     // +4 steps: 320 MPa, equal
    check("44.0", kRed, true);      // +5 steps: 325 MPa
  }
  canvas = RecordingCanvas();
  canvas.set_font_size(8.0);
  // With no permitted pressure given, every row stays black and plain.
  state.engine.load.max_permitted_pressure_mpa = 0.0;  // not given
  auto ctx = context();
  print_load_table(ctx);
  for (const auto& t : canvas.texts) {
    EXPECT_EQ(t.color, kBlack) << t.text;
    EXPECT_FALSE(t.font.underline) << t.text;
  }
}

TEST_F(PrintedLoadTable, CaseFillColumnAndCoarseTimes) {
  state.engine.charge_window.fill_text = "95.3";
  state.engine.load.powder_bulk_density = 0.9;
  // Stores a case capacity of 3.5 cm³ expressed as grains of water.
  state.engine.load.effective_case_capacity_grains = 3.5 * 15.432358353 * state.engine.constants.water_density;
  state.engine.load.step_resolution = StepResolution::Coarse;
  auto ctx = context();
  print_load_table(ctx);
  const auto cells = row("40.0");
  // The Fill column adds a fourteenth cell to the row.
  ASSERT_EQ(cells.size(), 14u);
  EXPECT_EQ(cells[12]->text, "----");
  // 40 grains = 2.592 g in 0.9 g/cm³ x 3.5 cm³.
  EXPECT_EQ(cells[13]->text, "82");
  const TableGrid grid = table_grid(state.print.page, 14.1f);
  // The fill value is right-aligned to the right edge of column 13.
  EXPECT_NEAR(cells[13]->x + canvas.text_width("82"), grid.x[13] + grid.cell_width, 0.01);
  EXPECT_NE(canvas.find("Fill"), nullptr);
}

TEST_F(PrintedLoadTable, BreaksPagesOnAShortPage) {
  const PageRect& page = state.print.page;
  // Leaves room for only 14 lines, forcing a break inside the table.
  canvas.current_y = page.bottom - 14 * canvas.text_height();
  auto ctx = context();
  print_load_table(ctx);

  EXPECT_GE(canvas.page, 1);
  EXPECT_EQ(started_pages.front(), 2);
  EXPECT_EQ(state.print.print_page_number, canvas.page + 1);
  const auto* continued = canvas.find("(continued)");
  ASSERT_NE(continued, nullptr);
  EXPECT_DOUBLE_EQ(continued->y, page.top + 20.0);
  EXPECT_EQ(continued->color, kBlack);  // not the colour of the row before the break
  // Rows stand close here: the lowered-Ba caption stays clear of the raised row.
  const auto* down = canvas.find("Ba down 5 %");
  const auto* raised = canvas.find("984");  // the raised row's fps
  ASSERT_TRUE(down && raised);
  // The lowered-Ba caption must start at least one full line below the raised row.
  EXPECT_GE(down->y, raised->y + canvas.text_height());
  // The heads are printed again on the new sheet.
  EXPECT_EQ(std::count_if(canvas.texts.begin(), canvas.texts.end(),
                          [](const auto& t) { return t.page == 1 && t.text == "Pmax "; }),
            1);
  const double h = canvas.text_height();
  for (const auto& t : canvas.texts) EXPECT_LE(t.y + h, page.bottom) << t.text << " on page " << t.page;
  // No row is duplicated by the break; only the nominal charge appears three times.
  for (const std::string grains : {"32.0", "40.0", "44.0"}) EXPECT_EQ(count(grains), grains == "40.0" ? 3 : 1);
  EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(PrintedLoadTable, FaultEndsTheTableWithOneMessage) {
  // The failure comes later than in the powder test, but still before the last step row.
  canvas.fail_at_call = 60;
  auto ctx = context();
  print_load_table(ctx);
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text, "Load table failed: 482");
  EXPECT_EQ(notifier.messages[0].buttons, MessageButtons::Ok);
  // Printing stops before the +10.0 row.
  EXPECT_EQ(canvas.find("+10.0"), nullptr);
  // The underline is switched off even after a failure.
  EXPECT_FALSE(canvas.font().underline);
}

}  // namespace
}  // namespace dravenhol
