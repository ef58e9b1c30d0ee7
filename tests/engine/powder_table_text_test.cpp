/*
 * Checks how build_powder_table_text turns powder-table results into text lines, view positions
 * and an export table, using result rows built by hand instead of a table run. PowderTableFixture
 * sets up a cartridge header, metric pressure units, the search targets and one distinct tag per
 * text, so each expected line shows which text it came from. Each test replaces
 * state.powder_results.rows through rows(), changes the mode, units or counts, then reads the
 * output through build(), body() or from_heads(). Every build also refills the fixture's exported
 * table, so export checks must come after a build within the same test.
 */
#include "results/powder_table_text.h"

#include <string>
#include <vector>

#include "engine/export_table.h"
#include "engine_fixture.h"
#include "table_text.h"

namespace dravenhol::test {
namespace {

struct RowValues {
  std::string name;
  double velocity_mps = 850.0;
  double charge_kg = 0.0029;
  double peak_pa = 430e6;
  double burnt = 0.9512;
  double loading_ratio = 95.3;
  double time_or_second_charge = 0.00115;
  double second_velocity_mps = 0.0;
  double case_volume_m3 = 3.6e-6;
  double barrel_m = 0.6096;
  double muzzle_pa = 70e6;
};

TableRow row_of(const RowValues& v) {
  TableRow row(kPowderTableColumns);
  row[0] = v.name;
  row[1] = v.velocity_mps;
  row[2] = v.charge_kg;
  row[3] = v.peak_pa;
  row[4] = v.burnt;
  row[5] = v.loading_ratio;
  row[6] = v.time_or_second_charge;
  row[7] = v.burnt;
  row[8] = v.second_velocity_mps;
  row[9] = 0.55;
  row[10] = v.case_volume_m3;
  row[11] = v.barrel_m;
  row[12] = v.muzzle_pa;
  return row;
}

class PowderTableFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    set_header_load(state.load, cartridge);
    CurrentLoad& l = state.load;
    l.max_permitted_pressure_mpa = 600.0;  // no markers unless a test asks for them
    l.step_resolution = StepResolution::Normal;
    state.units.table_imperial_units = false;
    set_pressure_unit(state.units, true);
    PowderTableSetup& s = state.powder_table;
    s.powder_table_search_mode = 0;
    s.target_peak_pressure_mpa = 430.0;
    s.target_muzzle_velocity_mps = 900.0;
    s.powder_table_load_ratio_percent = 100.0;
    s.powder_table_case_fill_percent = 98.0;
    s.powder_table_min_load_ratio_percent = 82.5;
    // Mode 3's second target is 430 × 0.85 = 365.5 MPa, which the text cuts to 365 (53011 psi).
    s.powder_table_low_pressure_factor = 0.85;
    // Printed in milliseconds, as 1.234 in mode 5 and 0.456 in mode 6.
    s.target_barrel_time_s = 0.001234;
    s.target_rise_time_s = 0.000456;
    // With 2, an empty table prints the window reasons. EmptyTableRightAfterTheRunAndLater
    // switches to 1 to get the later-rebuild text.
    state.view.powder_table_mode = 2;
    // Head lines are found by the tags 26, 27 and 28, and the criterion blocks end with tags 15–17
    // or 18–23, so all 31 texts need distinct tags.
    for (int k = 0; k < 31; ++k) texts.powder_table_texts[k] = "<fproptab" + std::to_string(k) + ">";
    for (int k = 0; k < 15; ++k) texts.charge_table_texts[k] = "<fcrgvar" + std::to_string(k) + ">";
    texts.powder_table_both_limits_text = "<ftable6>";
    texts.powder_table_velocity_join_text = "<ftable7>";
    texts.fps_to_mps_text = "<ftable14>";
    texts.powder_table_time_end_text = "<ftable18>";
    texts.powder_table_space_join_text = "<ftable23>";
    texts.psi_to_mpa_text = "<ftable24>";
    texts.powder_table_line_end_text = "<ftable30>";
    texts.mpa_unit_text = "<fmpa>";
    texts.fps_unit_text = "<ffps>";
    texts.mps_unit_text = "<fmps>";
    texts.barrel_time_column_head_text = "<fbtim>";
    texts.no_velocity_row_text = "<fldat11>";
    // Every test starts from this single successful row unless it calls rows() again.
    rows({{.name = "Alpha"}});
  }

  // Replaces the whole row list. The counts in powder_results, such as powder_table_dropped, are
  // left as they were.
  void rows(const std::vector<RowValues>& values) {
    state.powder_results.rows.clear();
    for (const RowValues& v : values) state.powder_results.rows.push_back(row_of(v));
  }

  TextTableView build() { return build_powder_table_text(state, cartridge, texts, exported); }
  // The lines after the header block (five lines and an empty one).
  std::vector<std::string> body() {
    // Assumes at least six lines; the first six are the header block and its empty line.
    const std::vector<std::string> lines = lines_of(build().text);
    return {lines.begin() + 6, lines.end()};
  }
  // The head, unit and dash lines and the rows after them.
  std::vector<std::string> from_heads() {
    // Finds the first head line: tag 26 is mode 3's head, 27 is mode 8's and 28 belongs to every
    // other mode. If none is found, i ends at size() and the result is empty.
    std::vector<std::string> lines = body();
    std::size_t i = 0;
    for (; i < lines.size(); ++i) {
      if (lines[i].rfind("<fproptab26>", 0) == 0 || lines[i].rfind("<fproptab27>", 0) == 0 ||
          lines[i].rfind("<fproptab28>", 0) == 0) {
        break;
      }
    }
    return {lines.begin() + static_cast<long>(i), lines.end()};
  }

  EngineState state;
  TaggedTexts texts;
  CartridgeWindowReadout cartridge;
  ExportTable exported;
};

class PowderTableText : public PowderTableFixture {};

// A name in its field of 35 and the fill in its field of 5.
std::string name_and_fill(const std::string& name, const std::string& fill) {
  // The name must be at most 35 characters, because the pad count is unsigned.
  return name + std::string(35 - name.size(), ' ') + fill;
}

// Dash line of the tables other than modes 3 and 8. Tests append eight more dashes when the
// millisecond column is shown.
const std::string kOthersDashes =
    "---------------------------------  ---------------------------------------------------------";

TEST_F(PowderTableText, CriterionLinesBySearchMode) {
  // 430 MPa with its psi value: 430 × 145.04 ≈ 62366.
  const std::string pressure = " 62366<ftable24> 430";
  const struct {
    int mode;
    std::vector<std::string> lines;
  } cases[] = {
      {0, {"<fproptab1>", "<fproptab2>" + pressure + " MPa"}},
      {1, {"<fproptab1>", "<fproptab3> 100 %"}},
      {2, {"<fproptab1>", "<fproptab2>" + pressure + " MPa", "<ftable6> 100 %"}},
      // 15 % less: 365.5 MPa shown as 365 (and 53011 psi), cut, not rounded.
      {3,
       {"<fproptab1>", "<fproptab5>", " 15<fproptab6> 53011<ftable24> 365 <fmpa>.",
        "<fproptab7>" + pressure + " <fmpa>."}},
      {4, {"<fproptab1>", "<fproptab8> 2953<ftable14> 900 m/s"}},
      {5, {"<fproptab1>", "<fproptab9> 1.234<ftable18>"}},
      {6, {"<fproptab1>", "<fproptab10> 0.456<ftable18>"}},
      {7, {"<fproptab1>", "<fproptab4> 98 %"}},
      {8,
       {"<fproptab11>", "<fproptab12>",
        "<fproptab13>" + pressure + "<ftable23>2953 <ffps> <ftable7> 900 <fmps><ftable30>"}},
  };
  for (const auto& c : cases) {
    state.powder_table.powder_table_search_mode = c.mode;
    const std::vector<std::string> lines = body();
    std::vector<std::string> expected = c.lines;
    // Mode 8 closes its criterion block with tags 15–17, every other mode with 18–23, and each
    // block is followed by an empty line.
    const int first = c.mode == 8 ? 15 : 18;
    const int last = c.mode == 8 ? 17 : 23;
    for (int k = first; k <= last; ++k) expected.push_back("<fproptab" + std::to_string(k) + ">");
    expected.push_back("");
    ASSERT_GE(lines.size(), expected.size()) << c.mode;
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(expected.size())), expected)
        << "mode " << c.mode;
  }
  // The caption joins the program name to text 0.
  EXPECT_EQ(build().frame.caption, "Dravenhol - <fproptab0>");
}

TEST_F(PowderTableText, ColumnsBySearchModeAndUnits) {
  const std::string others_imperial =
      "                                      %     Grains    Gramm   fps     %       psi     psi   ";
  const std::string others_metric =
      "                                      %     Grains    Gramm   m/s     %       MPa     MPa   ";
  const std::string& others_dashes = kOthersDashes;
  const std::string mode8_imperial =
      "                                      %     Grains    Gramm   fps     %       psi     psi   gr.H2O    in.    ";
  const std::string mode8_metric =
      "                                      %     Grains    Gramm   m/s     %       MPa    MPa     ccm      mm     ";
  const std::string mode8_dashes =
      "---------------------------------  -----------------------------------------------------------------------";
  // Fill 95.3 and charge 2.90 g (44.8 gr), the part of the row every mode shares.
  const std::string alpha = name_and_fill("Alpha", " 95.3") + "     44.8     2.90";
  // Worked values: 850 m/s prints as 2789 fps, 70 MPa as 10153 psi and burnt 0.9512 as 95.1.
  // Coarse resolution drops the ms column. Mode 8 adds 3.60 ccm for 3.6e-6 m³ and 610 mm or 24.0
  // in for 0.6096 m. Mode 3's second charge of 2.60 g is 40.1 gr, and 820 m/s is 2690 fps.
  const struct {
    int mode;
    bool imperial;
    bool coarse;
    std::string head, units, dashes, row;
  } cases[] = {
      {0, false, false, "<fproptab28>  <fbtim>", others_metric + " ms", others_dashes + "--------",
       alpha + "     850    95.1     430     70    1.150"},
      {0, true, false, "<fproptab28>  <fbtim>", others_imperial + " ms", others_dashes + "--------",
       alpha + "    2789    95.1    62366   10153   1.150"},
      {4, false, true, "<fproptab28>", others_metric, others_dashes, alpha + "     850    95.1     430     70"},
      {8, false, false, "<fproptab27>  <fbtim>", mode8_metric + " ms", mode8_dashes + "--------",
       alpha + "     850    95.1     430     70    3.60     610    1.150"},
      {8, true, false, "<fproptab27>  <fbtim>", mode8_imperial + " ms", mode8_dashes + "--------",
       alpha + "    2789    95.1    62366   10153    55.4   24.0   1.150"},
      // Two charges: never a muzzle pressure or a time column.
      {3, false, false, "<fproptab26>",
       "                                      %     Grains    Gramm    m/s     %       MPa      Gramm     m/s",
       "---------------------------------  ---------------------------------------    -------------------------",
       alpha + "     850    95.1     430       2.60     820"},
      {3, true, false, "<fproptab26>",
       "                                      %     Grains    Gramm    fps     %       psi      Grains    fps",
       "---------------------------------  ---------------------------------------    -------------------------",
       alpha + "    2789    95.1    62366      40.1    2690"},
  };
  // Each case sets mode, units and resolution before rows() and from_heads() rebuild the text, so
  // one case's settings never carry into the next.
  for (const auto& c : cases) {
    state.powder_table.powder_table_search_mode = c.mode;
    state.units.table_imperial_units = c.imperial;
    state.load.step_resolution = c.coarse ? StepResolution::Coarse : StepResolution::Normal;
    rows({{.name = "Alpha",
           .time_or_second_charge = c.mode == 3 ? 0.0026 : 0.00115,
           .second_velocity_mps = c.mode == 3 ? 820.0 : 0.0}});
    // Indices 0–2 are the head, unit and dash lines; index 3 is the first row.
    const std::vector<std::string> lines = from_heads();
    ASSERT_GE(lines.size(), 4u) << c.mode;
    EXPECT_EQ(lines[0], c.head) << c.mode << c.imperial;
    EXPECT_EQ(lines[1], c.units) << c.mode << c.imperial;
    EXPECT_EQ(lines[2], c.dashes) << c.mode << c.imperial;
    EXPECT_EQ(lines[3], c.row) << c.mode << c.imperial;
  }
}

// The view finds the column heads, the rows and each sort column's characters
// again, for a sort that keeps them in view.
TEST_F(PowderTableText, TheViewKnowsWhereTheRowsAndColumnsStand) {
  const struct {
    int mode;
    bool imperial;
    std::string velocity, peak, time_or_second_charge, muzzle, barrel;
  } cases[] = {
      {0, false, "850", "430", "1.150", "70", ""},
      {8, true, "2789", "62366", "1.150", "10153", "24.0"},
      {3, false, "850", "430", "2.60", "", ""},
  };
  for (const auto& c : cases) {
    state.powder_table.powder_table_search_mode = c.mode;
    state.units.table_imperial_units = c.imperial;
    // Bravo's velocity of 0.1 gives a row without a result, as in RowsWithoutAResultOrADensity.
    // This checks that first_row_line + 1 still finds it.
    rows({{.name = "Alpha", .time_or_second_charge = c.mode == 3 ? 0.0026 : 0.00115, .second_velocity_mps = 820.0},
          {.name = "Bravo", .velocity_mps = 0.1}});
    const TextTableView view = build();
    const std::vector<std::string> lines = lines_of(view.text);
    ASSERT_GE(view.head_line, 0);
    ASSERT_EQ(view.row_count, 2);
    ASSERT_LT(static_cast<std::size_t>(view.first_row_line + 1), lines.size());
    EXPECT_EQ(lines[static_cast<std::size_t>(view.head_line)].substr(0, 9), "<fproptab") << c.mode;
    EXPECT_EQ(lines[static_cast<std::size_t>(view.first_row_line)].substr(0, 5), "Alpha") << c.mode;
    EXPECT_EQ(lines[static_cast<std::size_t>(view.first_row_line) + 1].substr(0, 5), "Bravo") << c.mode;
    const std::string& row = lines[static_cast<std::size_t>(view.first_row_line)];
    // Cuts a column's characters out of Alpha's row using the view's span and drops the leading
    // spaces. An empty span, meaning a column not shown in that mode, gives "".
    const auto field = [&](int column) {
      const TextSpan span = view.column_spans[static_cast<std::size_t>(column)];
      if (span.empty()) return std::string();
      const std::string text = row.substr(static_cast<std::size_t>(span.first),
                                          static_cast<std::size_t>(span.end - span.first));
      // When the field is all spaces, find_first_not_of returns npos; min clamps it to size(), so
      // the result is "" and no exception is thrown.
      return text.substr(std::min(text.find_first_not_of(' '), text.size()));
    };
    // The name span covers the whole 35-character name field, trailing spaces included.
    EXPECT_EQ(field(0), "Alpha" + std::string(30, ' ')) << c.mode;
    EXPECT_EQ(field(5), "95.3") << c.mode;
    EXPECT_EQ(field(1), c.velocity) << c.mode;
    EXPECT_EQ(field(3), c.peak) << c.mode;
    EXPECT_EQ(field(6), c.time_or_second_charge) << c.mode;
    // Mode 3 shows no muzzle-pressure column; only mode 8 shows the barrel column.
    EXPECT_EQ(field(12), c.muzzle) << c.mode;
    EXPECT_EQ(field(11), c.barrel) << c.mode;
    EXPECT_EQ(field(9), "") << c.mode;  // the burning function is not shown
  }
}

TEST_F(PowderTableText, RowsWithoutAResultOrADensity) {
  state.powder_table.powder_table_search_mode = 1;
  state.load.max_permitted_pressure_mpa = 434.0;  // 430 is within 5 MPa of it
  rows({{.name = "Alpha"},
        {.name = "Bravo", .velocity_mps = 0.1},
        {.name = "Charlie", .loading_ratio = 0.0},
        {.name = "Delta , no density"}});
  // Delta's row keeps only its name, and every other cell is empty, as the engine leaves a powder
  // without bulk density in modes 1 and 7.
  state.powder_results.rows[3] = TableRow(kPowderTableColumns);
  state.powder_results.rows[3][0] = std::string("Delta , no density");
  const std::vector<std::string> lines = from_heads();
  ASSERT_GE(lines.size(), 7u);
  // Alpha is a full row with the time column, followed by a marker text.
  EXPECT_EQ(lines[3], name_and_fill("Alpha", " 95.3") + "     44.8     2.90     850    95.1     430     70    1.150  "
                      "<fcrgvar13>");
  // A failed row prints only its name, fill and the no-velocity text.
  EXPECT_EQ(lines[4], name_and_fill("Bravo", " 95.3") + "  <fldat11> ");
  EXPECT_EQ(lines[5].substr(0, 40), name_and_fill("Charlie", "  ???"));
  EXPECT_EQ(lines[6], name_and_fill("Delta , no density", "  ???") + "  <fldat11> ");

  // Bravo and Delta are not exported: Bravo's row stays empty, Delta's is missing.
  ASSERT_EQ(exported.row_count(), 3);
  EXPECT_EQ(std::get<std::string>(exported.cell(0, 1)), "Alpha");
  EXPECT_EQ(std::get<long long>(exported.cell(0, 3)), 95);  // the fill as the whole number shown
  // Bravo's export row stays, but every cell in it is empty.
  for (int c = 0; c <= exported.last_column(); ++c) {
    EXPECT_TRUE(std::holds_alternative<std::monostate>(exported.cell(1, c))) << c;
  }
  EXPECT_EQ(std::get<std::string>(exported.cell(2, 1)), "Charlie");
  // Charlie is exported with its fill of 0, unlike the failed rows.
  EXPECT_EQ(std::get<long long>(exported.cell(2, 3)), 0);

  // Two charges: a failed second run ends the row although the first succeeded.
  state.powder_table.powder_table_search_mode = 3;
  // In mode 3 a second velocity of 0.1 ends the row, although the first velocity is 850.
  rows({{.name = "Echo", .second_velocity_mps = 0.1}});
  EXPECT_EQ(from_heads()[3], name_and_fill("Echo", " 95.3") + "  <fldat11> ");
}

TEST_F(PowderTableText, ExportHeadsAndCellsBySearchMode) {
  const struct {
    int mode;
    bool imperial;
    std::vector<std::string> heads;
  } cases[] = {
      {0, false, {"", "Typ", "mc (g)", "fill (%)", "vel (m/s)", "Pmax (MPa)", "Z (%)", "t (ms)", "Pmuz (MPa)"}},
      {6, true, {"", "Type", "mc (gr)", "fill (%)", "vel (fps)", "Pmax (psi)", "Z (%)", "t (ms)", "Pmuz (psi)"}},
      {8,
       false,
       {"", "Typ", "mc (g)", "fill (%)", "vel (m/s)", "Pmax (MPa)", "Z (%)", "t (ms)", "CCap (ccm)", "Blen (mm)",
        "Pmuz (MPa)"}},
      {8,
       true,
       {"", "Type", "mc (gr)", "fill (%)", "vel (fps)", "Pmax (psi)", "Z (%)", "t (ms)", "CCap (grH2O)", "Blen (in.)",
        "Pmuz (psi)"}},
      {3, false, {"", "Typ", "1.mc(g)[ 430 MPa]", "1.vel(m/s)", "2.mc(g)[ 365 MPa]", "2.vel(m/s)"}},
      {3, true, {"", "Type", "1.mc(gr)[ 62366 psi]", "1.vel(fps)", "2.mc(gr)[ 53011 psi]", "2.vel(fps)"}},
  };
  // Heads change with units and mode: mode 8 adds case capacity and barrel length, and mode 3
  // carries both pressure targets (430 and 365 MPa) in its charge heads.
  for (const auto& c : cases) {
    state.powder_table.powder_table_search_mode = c.mode;
    state.units.table_imperial_units = c.imperial;
    // A name that a spreadsheet would take for a formula stays a text.
    rows({{.name = "=SUM(A1)", .second_velocity_mps = 820.0}});
    build();
    EXPECT_EQ(exported.export_column_heads, c.heads) << c.mode << c.imperial;
    EXPECT_EQ(exported.export_title, "Dravenhol > Excel");
    EXPECT_EQ(exported.export_x_title, "");
    EXPECT_EQ(exported.export_y_title, "");
    ASSERT_EQ(exported.row_count(), 1);
    EXPECT_EQ(exported.last_column(), static_cast<int>(c.heads.size()) - 1);
    EXPECT_EQ(std::get<std::string>(exported.cell(0, 1)), "=SUM(A1)");
    // The imperial charge cell is the gram value times 15.432358353, left unrounded.
    EXPECT_DOUBLE_EQ(number_of(exported.cell(0, 2)), c.imperial ? 2.9 * 15.432358353 : 2.9);
  }
  // Metric velocities are the table's own; the rest unrounded in the shown units.
  state.powder_table.powder_table_search_mode = 8;
  state.units.table_imperial_units = false;
  rows({{.name = "Alpha"}});
  build();
  // Metric cells: 95.12 is burnt 0.9512 × 100, 1.15 ms is 0.00115 s, 3.6 ccm is 3.6e-6 m³ and
  // 609.6 mm is 0.6096 m.
  EXPECT_DOUBLE_EQ(number_of(exported.cell(0, 4)), 850.0);
  EXPECT_DOUBLE_EQ(number_of(exported.cell(0, 5)), 430.0);
  EXPECT_DOUBLE_EQ(number_of(exported.cell(0, 6)), 95.12);
  EXPECT_DOUBLE_EQ(number_of(exported.cell(0, 7)), 1.15);
  EXPECT_DOUBLE_EQ(number_of(exported.cell(0, 8)), 3.6);
  EXPECT_DOUBLE_EQ(number_of(exported.cell(0, 9)), 609.6);
  EXPECT_DOUBLE_EQ(number_of(exported.cell(0, 10)), 70.0);
  state.load.step_resolution = StepResolution::Coarse;
  build();
  // With coarse resolution the time cell becomes the whole number 0 rather than a double.
  EXPECT_EQ(std::get<long long>(exported.cell(0, 7)), 0);
}

TEST_F(PowderTableText, DroppedPowdersLine) {
  state.powder_results.powder_table_dropped = 3;
  // In mode 0 the body holds two criterion lines, tags 18–23 and an empty line, so index 8 is that
  // empty line and index 9 is where the dropped-powders line goes.
  const std::vector<std::string> lines = body();
  EXPECT_EQ(lines[8], "");
  // The dropped count comes before text 24, and the minimum fill of 82.5 before text 25.
  EXPECT_EQ(lines[9], "3 <fproptab24> 82.5<fproptab25>");
  EXPECT_EQ(lines[10], "<fproptab28>  <fbtim>");
  state.powder_results.powder_table_dropped = 0;
  EXPECT_EQ(body()[9], "<fproptab28>  <fbtim>");
}

TEST_F(PowderTableText, BarIsShownAsMegapascalsHere) {
  // Switches the pressure unit away from the set-up's choice; the table still prints MPa.
  set_pressure_unit(state.units, false);
  const std::vector<std::string> lines = from_heads();
  EXPECT_NE(lines[1].find("MPa     MPa"), std::string::npos);
  // Characters 74–88 of the first row hold the peak and muzzle-pressure fields.
  EXPECT_EQ(lines[3].substr(74, 15), "     430     70");
  EXPECT_DOUBLE_EQ(number_of(exported.cell(0, 5)), 430.0);
}

// An empty table says, right after the run, which window held no powder and
// where the file's powders lie; at a later rebuild that no table was computed.
TEST_F(PowderTableText, EmptyTableRightAfterTheRunAndLater) {
  // With no rows, a window of 0.50–0.50 and the file's range 0.30–4.00, the last four lines are
  // the dashes, text 29 and the two ranges.
  rows({});
  state.powder_table.powder_table_ba_min = 0.5;
  state.powder_table.powder_table_ba_max = 0.5;
  state.powder_table.powder_file_ba_min = 0.3;
  state.powder_table.powder_file_ba_max = 4.0;
  std::vector<std::string> lines = body();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[lines.size() - 3], " <fproptab29>");
  EXPECT_EQ(lines[lines.size() - 2], " <msg1263> 0.50 - 0.50");
  EXPECT_EQ(lines.back(), " <msg1264> 0.30 - 4.00");
  EXPECT_EQ(lines[lines.size() - 4], kOthersDashes + "--------");
  // The empty table still exports one row with the nine mode-0 columns, indices 0 to 8.
  EXPECT_EQ(exported.row_count(), 1);
  EXPECT_EQ(exported.last_column(), 8);
  state.view.powder_table_mode = 1;
  lines = body();
  EXPECT_EQ(lines.back(), " <fcrgvar6>");
}

// The set-up keeps a velocity target at a whole number of fps; the heading
// and the reasons name it in both units as the set-up shows it, rounded.
TEST_F(PowderTableText, TheVelocityTargetReadsAsTheSetUpShowsIt) {
  // 1640 / 3.2808 = 499.87 m/s. The heading converts it back to 1640 fps and rounds the m/s value
  // to 500.
  state.powder_table.target_muzzle_velocity_mps = 1640.0 / 3.280839895;  // 499.87 m/s
  state.powder_table.powder_table_search_mode = 4;
  EXPECT_EQ(body()[1], "<fproptab8> 1640<ftable14> 500 m/s");
  state.powder_table.powder_table_search_mode = 8;
  EXPECT_EQ(body()[2], "<fproptab13> 62366<ftable24> 430<ftable23>1640 <ffps> <ftable7> 500 <fmps><ftable30>");
}

// A table of powders that were all dropped for their fill, or none of which
// reached its target, says which target: in the table's units, the second
// target of a two-target rule where only that was missed. The reason stands
// right below the column heads, above any rows.
TEST_F(PowderTableText, ATableWithoutAUsableRowNamesTheTargetThatEmptiedIt) {
  PowderTable& results = state.powder_results;
  results.powders_in_window = 45;
  // Builds the text in a given mode and units and returns the line after head, units and dashes,
  // or "" if there is none.
  const auto last_line = [&](int mode, bool imperial) {
    state.powder_table.powder_table_search_mode = mode;
    state.units.table_imperial_units = imperial;
    const std::vector<std::string> lines = from_heads();
    return lines.size() > 3 ? lines[3] : std::string();
  };
  // Mode 4 at a low velocity: every powder's charge falls below the minimum fill.
  rows({});
  // Every powder in the window was dropped for its fill, so the reason names the fill or velocity
  // target of the mode.
  results.powder_table_dropped = 45;
  EXPECT_EQ(last_line(4, false), " <msg1265> <msg1268> 900 m/s.");
  EXPECT_EQ(last_line(4, true), " <msg1265> <msg1268> 2953 fps.");
  EXPECT_EQ(last_line(1, false), " <msg1265> <msg1271> 100 %.");
  EXPECT_EQ(last_line(7, false), " <msg1265> <msg1272> 98 %.");

  // Rows without a result only: the line after them names the missed target.
  rows({{.name = "Alpha", .velocity_mps = 0.0}, {.name = "Bravo", .velocity_mps = 0.0}});
  results.powder_table_dropped = 0;
  results.missed_first_target = 0;
  results.missed_second_target = 2;
  // Only the second target of mode 8's two-target rule was missed, so only the velocity is named.
  EXPECT_EQ(last_line(8, false), " <msg1266> <msg1268> 900 m/s.");
  results.missed_first_target = 1;
  results.missed_second_target = 1;
  // Both targets were missed, so both are named, joined by text 1273.
  EXPECT_EQ(last_line(8, false), " <msg1266> <msg1267> 430 MPa<msg1273><msg1268> 900 m/s.");
  results.missed_first_target = 2;
  results.missed_second_target = 0;
  EXPECT_EQ(last_line(0, false), " <msg1266> <msg1267> 430 MPa.");
  EXPECT_EQ(last_line(0, true), " <msg1266> <msg1267> 62366 psi.");
  // Mode 2 names both its fill and pressure targets, joined by text 1274.
  EXPECT_EQ(last_line(2, false), " <msg1266> <msg1271> 100 %<msg1274><msg1267> 430 MPa.");
  EXPECT_EQ(last_line(5, false), " <msg1266> <msg1269> 1.234 ms.");
  EXPECT_EQ(last_line(6, false), " <msg1266> <msg1270> 0.456 ms.");
  state.powder_table.target_peak_pressure_mpa = 10.0;  // run at the permitted pressure
  // The reason names the maximum permitted pressure of 600 MPa from SetUp instead of the low
  // target.
  EXPECT_EQ(last_line(0, false), " <msg1266> <msg1267> 600 MPa.");

  // The default velocity rule over 45 powders: the reason comes before the
  // 45 rows, which follow it whole.
  state.powder_table.target_muzzle_velocity_mps = 500.0;
  // 45 failed rows, all named Alpha, follow the reason line whole.
  rows(std::vector<RowValues>(45, RowValues{.name = "Alpha", .velocity_mps = 0.0}));
  results.missed_first_target = 45;
  EXPECT_EQ(last_line(4, false), " <msg1266> <msg1268> 500 m/s.");
  const TextTableView view = build();
  const std::vector<std::string> lines = lines_of(view.text);
  const auto first_row = static_cast<std::size_t>(view.first_row_line);
  ASSERT_EQ(lines.size(), first_row + 46);  // and the empty piece after the last line end
  EXPECT_EQ(lines[first_row - 1], " <msg1266> <msg1268> 500 m/s.");
  EXPECT_EQ(lines[first_row + 44], name_and_fill("Alpha", " 95.3") + "  <fldat11> ");
  state.powder_table.target_muzzle_velocity_mps = 900.0;
  results.missed_first_target = 2;

  // One usable row is enough, and rows that missed no target need no such line.
  rows({{.name = "Alpha", .velocity_mps = 0.0}, {.name = "Bravo"}});
  // Bravo is usable, so no reason line is printed.
  EXPECT_EQ(build().text.find("<msg126"), std::string::npos);
  rows({{.name = "Alpha", .velocity_mps = 0.0}, {.name = "Bravo", .velocity_mps = 0.0}});
  results.missed_first_target = 0;
  state.powder_table.powder_table_search_mode = 1;
  // In mode 1, with nothing missed and nothing dropped, there is no reason to give.
  EXPECT_EQ(build().text.find("<msg126"), std::string::npos);
}

// Powders whose values the charge check refuses are counted where the other
// reasons stand, below the column heads, whether or not a row is usable:
// first, then a target missed by the others. A powder file without a powder says so in place of the window's
// lines, which would name the burning rates of an earlier file.
TEST_F(PowderTableText, RefusedPowdersAndAnEmptyPowderFileSayWhy) {
  PowderTable& results = state.powder_results;
  results.powders_in_window = 2;
  rows({{.name = "Alpha", .velocity_mps = 0.0}, {.name = "Bravo", .velocity_mps = 0.0}});
  results.refused_by_check = 2;
  std::vector<std::string> lines = from_heads();
  // Head, units, dashes, the refused line, two rows and the empty piece after the final line end.
  ASSERT_EQ(lines.size(), 7u);  // and the empty piece after the last line end
  EXPECT_EQ(lines[3], " <msg1311> 2.");
  EXPECT_EQ(lines[4], name_and_fill("Alpha", " 95.3") + "  <fldat11> ");
  results.refused_by_check = 1;
  results.missed_first_target = 1;
  lines = from_heads();
  EXPECT_EQ(lines[3], " <msg1311> 1.");
  // The refused count comes first, then the missed-target reason.
  EXPECT_EQ(lines[4], " <msg1266> <msg1267> 430 MPa.");
  // Beside a usable row the refused powders are still said; the missed target is not.
  rows({{.name = "Alpha", .velocity_mps = 0.0}, {.name = "Bravo"}});
  lines = from_heads();
  EXPECT_EQ(lines[3], " <msg1311> 1.");
  EXPECT_EQ(lines[4], name_and_fill("Alpha", " 95.3") + "  <fldat11> ");
  EXPECT_EQ(build().text.find("<msg1266>"), std::string::npos);
  results.refused_by_check = 0;
  EXPECT_EQ(build().text.find("<msg1311>"), std::string::npos);

  rows({});
  // Resets every count so that only no_powder_in_file is set.
  results = PowderTable{};
  results.no_powder_in_file = true;
  lines = body();
  // The no-powder text replaces the window lines that would otherwise follow the dashes.
  EXPECT_EQ(lines.back(), " <msg1310>");
  EXPECT_EQ(lines[lines.size() - 2], kOthersDashes + "--------");
}

TEST_F(PowderTableText, SortedRowsAndTheirExportFollowTheNewOrder) {
  rows({{.name = "Bravo", .velocity_mps = 800.0},
        {.name = "alpha", .velocity_mps = 900.0},
        {.name = "Charlie", .velocity_mps = 0.1}});
  // Rebuilds the text and collects each row's name up to its first space, from index 3 to the
  // empty piece at the end. Calling it also refills exported for exported_names().
  const auto shown = [this] {
    std::vector<std::string> names;
    const std::vector<std::string> lines = from_heads();
    for (std::size_t i = 3; i + 1 < lines.size(); ++i) names.push_back(lines[i].substr(0, lines[i].find(' ')));
    return names;
  };
  // Reads column 1 of each export row; an empty cell, as for a failed row, becomes "-".
  const auto exported_names = [this] {
    std::vector<std::string> names;
    for (int r = 0; r < exported.row_count(); ++r) {
      const ExportCell& cell = exported.cell(r, 1);
      names.push_back(std::holds_alternative<std::string>(cell) ? std::get<std::string>(cell) : "-");
    }
    return names;
  };
  // Name order is by character code, so Bravo and Charlie sort before alpha.
  const struct {
    int column;
    bool ascending;
    std::vector<std::string> rows, exported;
  } cases[] = {
      {1, false, {"alpha", "Bravo", "Charlie"}, {"alpha", "Bravo"}},        // the failed last row is not exported
      {1, true, {"Charlie", "Bravo", "alpha"}, {"-", "Bravo", "alpha"}},    // a failed first row stays empty
      {0, true, {"Bravo", "Charlie", "alpha"}, {"Bravo", "-", "alpha"}},    // by character code
      {0, false, {"alpha", "Charlie", "Bravo"}, {"alpha", "-", "Bravo"}},
  };
  for (const auto& c : cases) {
    state.view.powder_table_sort_column = c.column;
    state.view.powder_table_sort_ascending = c.ascending;
    // Sorts the stored rows in place; the following shown() call then builds the text and export
    // from the new order.
    sort_powder_results(state.powder_results, state.view);
    EXPECT_EQ(shown(), c.rows) << c.column << c.ascending;
    EXPECT_EQ(exported_names(), c.exported) << c.column << c.ascending;
  }
}

}  // namespace
}  // namespace dravenhol::test
