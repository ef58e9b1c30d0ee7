/*
 * Tests the text and export of the charge (load) table built from a filled charge series. The
 * fixture fills a table of sixteen 2 % steps around 50 grains plus band rows with fixed
 * velocities, pressures, burnt fraction and barrel time, then calls `build_charge_table_text`.
 * That call returns the table text and window frame and fills an `ExportTable` as a side effect.
 * Each test changes one input, such as the unit system, the pressure unit, a failed row, the fill
 * text, the resolution or an empty table, then reads the lines after the header block or the
 * exported cells.
 */
#include "results/charge_table.h"

#include <string>
#include <vector>

#include "engine/export_table.h"
#include "engine_fixture.h"
#include "table_text.h"

namespace dravenhol::test {
namespace {

// A 2 % table around 50 grains: velocity 800 + i m/s, 300 MPa peak, 80 MPa
// at the muzzle, 98.765 % burnt, 1.23 ms, with 5 % band rows.
class ChargeTableFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The header load and the cartridge readout supply the six header lines that `body()` skips.
    set_header_load(state.load, cartridge);
    CurrentLoad& l = state.load;
    l.bullet_mass_grains = 150.0;
    l.powder_bulk_density = 0.9;
    l.max_permitted_pressure_mpa = 400.0;
    l.step_resolution = StepResolution::Normal;
    state.units.table_imperial_units = false;
    set_pressure_unit(state.units, true);
    state.charge_window.fill_text = "95.3";
    state.charge_step_percent = 2.0;
    state.ba_tolerance_percent = 5;
    // Each table text is a numbered tag, so the output shows which entry was used where.
    for (int k = 0; k < 15; ++k) texts.charge_table_texts[k] = "<fcrgvar" + std::to_string(k) + ">";
    texts.barrel_time_column_head_text = "<fbtim>";
    texts.no_velocity_row_text = "<fldat11>";

    ChargeSeries& s = state.series;
    // Rows 0 to 15 run from 50 × 0.8 = 40 grains at i = 0 to 50 × 1.1 = 55 at i = 15. Later rows
    // hold the nominal 50 for the band rows. The velocity 800 + i makes the nominal row, i = 10,
    // read 810 m/s.
    s.load_table_last_row = kChargeSeriesLastRow;
    for (int i = 0; i <= kChargeSeriesLastRow; ++i) {
      s.load_table_charge_grains[i] = i < 16 ? 50.0 * (1.0 + (i - 10) * 0.02) : 50.0;
      s.load_table_muzzle_velocity_mps[i] = 800.0 + i;
      s.load_table_peak_pressure_pa[i] = 300e6;
      s.load_table_muzzle_pressure_pa[i] = 80e6;
      s.load_table_muzzle_burnt_fraction[i] = 0.98765;
      s.load_table_barrel_time_s[i] = 0.00123;
    }
  }

  // Each call builds the table again and refills `exported`, so a test can read the cells after
  // calling `body()`.
  std::vector<std::string> table_lines() { return lines_of(build().text); }
  TextTableView build() { return build_charge_table_text(state, cartridge, texts, exported); }
  // The lines after the header block (six lines and an empty one).
  std::vector<std::string> body() {
    std::vector<std::string> lines = table_lines();
    // Drops the six header lines and the empty line after them.
    return {lines.begin() + 7, lines.end()};
  }

  EngineState state;
  TaggedTexts texts;
  CartridgeWindowReadout cartridge;
  ExportTable exported;
};

class ChargeTableText : public ChargeTableFixture {};

TEST_F(ChargeTableText, StepsRunFromTwentyBelowToTenAboveThenTheBandRows) {
  const std::vector<std::string> lines = body();
  const std::vector<std::string> heads = {
      "<fcrgvar0>",
      "<fcrgvar1>2.0<fcrgvar2>",
      "<fcrgvar3>",
      "",
      "<fcrgvar4> <fbtim>",
      " %       %    Gramm    m/s   Joule     MPa    MPa      %        ms",
      ""};
  // The 7 head lines and 16 charge rows must all be present before their indices are read.
  ASSERT_GE(lines.size(), heads.size() + 21);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7), heads);
  const std::vector<std::string> labels = {"-20.0", "-18.0", "-16.0", "-14.0", "-12.0", "-10.0", "-08.0", "-06.0",
                                           "-04.0", "-02.0", "+00.0", "+02.0", "+04.0", "+06.0", "+08.0", "+10.0"};
  // Each row starts with its signed step percent: a two-digit integer part and one decimal.
  for (std::size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(lines[7 + i].substr(0, 5), labels[i]);
  EXPECT_EQ(lines[23], "");
  // The band head lines carry the tolerance of 5 from `ba_tolerance_percent`.
  EXPECT_EQ(lines[24], "<fcrgvar7>5<fcrgvar8>");
  EXPECT_EQ(lines[25], "<fcrgvar9>5<fcrgvar10>");
  EXPECT_EQ(lines[26].substr(0, 5), "+Ba  ");
  EXPECT_EQ(lines[27], "<fcrgvar11>5<fcrgvar10>");
  EXPECT_EQ(lines[28].substr(0, 5), "-Ba  ");
  EXPECT_EQ(lines[29], "");  // the text ends with the last row's line end
  // 7 heads + 16 rows + 1 empty line + 5 band lines + the empty piece after the final line end =
  // 30.
  ASSERT_EQ(lines.size(), 30u);

  // The nominal row, field by field: fill, grams, m/s, J, MPa, MPa, % cut to
  // hundredths then shown to tenths, ms.
  EXPECT_EQ(lines[17], "+00.0  106    3.240    810    3189     300     80     98.8    1.230");
  EXPECT_EQ(lines[17].size(), 67u);
  EXPECT_EQ(build().frame.caption, "Dravenhol - <fcrgvar12>");
}

TEST_F(ChargeTableText, ImperialRowsAndUnits) {
  state.units.table_imperial_units = true;
  const std::vector<std::string> lines = body();
  EXPECT_EQ(lines[5], " %       %    Grains   fps   ft.lbs    psi    psi      %        ms");
  // In imperial units, 810 × 3.280839895 ≈ 2657 fps, 300e6 / 6894.76 ≈ 43511 psi and 80e6 /
  // 6894.76 ≈ 11603 psi. The charge stays at 50.00 grains.
  EXPECT_EQ(lines[17], "+00.0  106    50.00   2657    2352   43511  11603     98.8    1.230");
  EXPECT_EQ(exported.export_x_title, "Charge (gr.)");
  EXPECT_EQ(exported.export_column_heads,
            (std::vector<std::string>{"", "mc (gr.)", "V0 (fps)", "E0 (ft.lbs.)", "Pmax (psi)", "Pmzz (psi)", "Z (%)",
                                      "t (ms)"}));
  // The exported cells carry the same imperial conversions unrounded.
  EXPECT_DOUBLE_EQ(number_of(exported.cell(10, 1)), 50.0);
  EXPECT_DOUBLE_EQ(number_of(exported.cell(10, 2)), 810.0 * 3.280839895);
  EXPECT_DOUBLE_EQ(number_of(exported.cell(10, 4)), 300e6 / 6894.76);
}

TEST_F(ChargeTableText, MarkersAreJudgedInMegapascalsWhateverTheUnit) {
  set_pressure_unit(state.units, false);  // bar: shown ten times larger
  ChargeSeries& s = state.series;
  s.load_table_peak_pressure_pa[0] = 399e6;  // 1 MPa below the permitted 400
  s.load_table_peak_pressure_pa[1] = 360e6;  // 90 %
  s.load_table_peak_pressure_pa[2] = 340e6;  // exactly 85 %
  s.load_table_peak_pressure_pa[3] = 395e6;  // exactly permitted less 5
  const std::vector<std::string> lines = body();
  EXPECT_EQ(lines[5], " %       %    Gramm    m/s   Joule     bar    bar      %        ms");
  // 399 MPa shows as 3990 bar. It lies above permitted less 5, i.e. 395 MPa, so it gets the first
  // marker.
  EXPECT_EQ(lines[7].substr(34), "    3990    800     98.8    1.230  <fcrgvar13>");
  // 360 MPa lies above 85 % of 400 = 340 MPa, so it gets the second marker.
  EXPECT_EQ(lines[8].substr(58), "    1.230  <fcrgvar14>");
  // Exactly 340 MPa gets no marker, so the 85 % bound is strict.
  EXPECT_EQ(lines[9].substr(58), "    1.230");
  // Exactly 395 MPa gets only the second marker, so the upper bound is strict as well.
  EXPECT_EQ(lines[10].substr(58), "    1.230  <fcrgvar14>");
  EXPECT_DOUBLE_EQ(number_of(exported.cell(0, 4)), 3990.0);
  EXPECT_DOUBLE_EQ(number_of(exported.cell(0, 5)), 800.0);
  EXPECT_EQ(exported.export_column_heads[4], "Pmax (bar)");
}

TEST_F(ChargeTableText, WithoutAPermittedPressureNoRowIsMarked) {
  // With a permitted pressure of zero, both marker rules are off for every row.
  state.load.max_permitted_pressure_mpa = 0.0;
  for (const std::string& line : body()) {
    EXPECT_EQ(line.find("<fcrgvar13>"), std::string::npos) << line;
    EXPECT_EQ(line.find("<fcrgvar14>"), std::string::npos) << line;
  }
}

TEST_F(ChargeTableText, FailedRowShowsTheNoVelocityTextAndExportsNothing) {
  // A zero muzzle velocity marks row 3 as failed, whatever else the row holds.
  state.series.load_table_muzzle_velocity_mps[3] = 0.0;
  state.series.load_table_peak_pressure_pa[3] = 900e6;  // left over from the failed run: no marker
  const std::vector<std::string> lines = body();
  // Row 3 is 50 × 0.86 = 43 grains = 2.786 g. The fill and the charge are still shown before the
  // no-velocity text.
  EXPECT_EQ(lines[10], "-14.0   91    2.786  <fldat11>");
  ASSERT_EQ(exported.row_count(), 16);
  ASSERT_EQ(exported.last_column(), 7);
  // Every cell of the failed row is a non-number, while its neighbours keep their numbers.
  for (int c = 0; c <= 7; ++c) EXPECT_FALSE(is_number(exported.cell(3, c))) << c;
  EXPECT_TRUE(is_number(exported.cell(2, 1)));
  EXPECT_TRUE(is_number(exported.cell(15, 7)));
}

TEST_F(ChargeTableText, ExportHoldsTheSixteenChargeRowsUnrounded) {
  build();
  EXPECT_EQ(exported.export_title, "Dravenhol > Excel");
  EXPECT_EQ(exported.export_y_title, "Y");
  EXPECT_EQ(exported.export_x_title, "Charge (g)");
  EXPECT_EQ(exported.export_column_heads,
            (std::vector<std::string>{"", "mc (g)", "V0 (m/s)", "E0 (J)", "Pmax (MPa)", "Pmzz (MPa)", "Z (%)",
                                      "t (ms)"}));
  ASSERT_EQ(exported.row_count(), 16);  // the band rows are not exported
  // Row 0 exports 40 grains as grams, unrounded.
  EXPECT_DOUBLE_EQ(number_of(exported.cell(0, 1)), 40.0 / 15.432358353);
  EXPECT_DOUBLE_EQ(number_of(exported.cell(0, 2)), 800.0);
  // The energy uses the same formula as the text column, without rounding.
  EXPECT_DOUBLE_EQ(number_of(exported.cell(0, 3)), 800.0 * 800.0 * 150.0 / 30860.0);
  EXPECT_DOUBLE_EQ(number_of(exported.cell(0, 6)), 98.765);  // not cut
  EXPECT_DOUBLE_EQ(number_of(exported.cell(0, 7)), 1.23);
}

TEST_F(ChargeTableText, WithoutBulkDensityThereIsNoFillColumn) {
  // A fill text that is unreadable, zero or empty drops the fill column and switches the heading
  // tag to the fifth entry.
  for (const char* fill : {"?????", "0", ""}) {
    state.charge_window.fill_text = fill;
    const std::vector<std::string> lines = body();
    EXPECT_EQ(lines[4], "<fcrgvar5> <fbtim>") << fill;
    EXPECT_EQ(lines[5], " %       Gramm    m/s   Joule     MPa    MPa      %        ms") << fill;
    EXPECT_EQ(lines[17], "+00.0    3.240    810    3189     300     80     98.8    1.230") << fill;
  }
}

TEST_F(ChargeTableText, CoarseResolutionHasNoTimeColumn) {
  // Coarse resolution drops the barrel time column. Export column 7 still exists but holds the
  // integer 0 in every row.
  state.load.step_resolution = StepResolution::Coarse;
  const std::vector<std::string> lines = body();
  EXPECT_EQ(lines[4], "<fcrgvar4>");
  EXPECT_EQ(lines[5], " %       %    Gramm    m/s   Joule     MPa    MPa      %");
  EXPECT_EQ(lines[17], "+00.0  106    3.240    810    3189     300     80     98.8");
  ASSERT_EQ(exported.row_count(), 16);
  for (int i = 0; i < 16; ++i) {
    ASSERT_TRUE(std::holds_alternative<long long>(exported.cell(i, 7))) << i;
    EXPECT_EQ(std::get<long long>(exported.cell(i, 7)), 0);
  }
}

TEST_F(ChargeTableText, WithoutATableTheHeadsAreFollowedByTheNoTableText) {
  // A last row of 0 means there is no table. The heads are followed by the no-table text, and
  // nothing is exported.
  state.series.load_table_last_row = 0;
  const std::vector<std::string> lines = body();
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[4], "<fcrgvar4> <fbtim>");
  EXPECT_EQ(lines[7], " <fcrgvar6>");
  EXPECT_EQ(exported.row_count(), 0);
}

}  // namespace
}  // namespace dravenhol::test
