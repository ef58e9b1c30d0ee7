// The shipped English column heads against the rows they stand over: in the
// fixed-pitch text box every head must end where its column's numbers end.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/language.h"
#include "base/language_sources.h"
#include "engine/engine_state.h"
#include "engine/export_table.h"
#include "results/charge_table.h"
#include "results/powder_table_text.h"
#include "table_text.h"

namespace dravenhol::test {
namespace {

LanguageTexts english_texts() {
  LanguageTexts texts;
  read_fast_messages(texts, LanguageReader({std::filesystem::path(DRAVENHOL_SOURCE_DIR) / "lan" / "dh_english.lan"}));
  return texts;
}

// Columns (from 0) of the last character of every item, an item being words
// joined by single blanks ("Charge 2").
std::vector<std::size_t> item_ends(const std::string& line) {
  std::vector<std::size_t> ends;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == ' ') continue;
    const bool last = i + 1 == line.size() || (line[i + 1] == ' ' && (i + 2 == line.size() || line[i + 2] == ' '));
    if (last) ends.push_back(i);
  }
  return ends;
}

// Every head after the first (a left-aligned name or label) ends within one
// column of where a number of the row ends: metric and imperial fields differ
// by one in places, and one head line serves both.
void expect_heads_over_numbers(const std::string& head, const std::string& row, const std::string& what) {
  const std::vector<std::size_t> heads = item_ends(head);
  const std::vector<std::size_t> numbers = item_ends(row);
  const std::set<std::size_t> number_set(numbers.begin(), numbers.end());
  ASSERT_GE(heads.size(), 2u) << what;
  for (std::size_t k = 1; k < heads.size(); ++k) {
    const std::size_t e = heads[k];
    const bool near = number_set.count(e) || number_set.count(e + 1) || (e > 0 && number_set.count(e - 1));
    EXPECT_TRUE(near) << what << ": head ending at column " << e << "\n" << head << "\n" << row;
  }
}

TEST(EnglishTableHeads, LoadTableHeadsStandOverTheirColumns) {
  const LanguageTexts texts = english_texts();
  EngineState state;
  state.load.bullet_mass_grains = 150.0;
  state.load.powder_bulk_density = 0.9;
  state.load.max_permitted_pressure_mpa = 1000.0;
  state.charge_step_percent = 2.0;
  state.ba_tolerance_percent = 5;
  ChargeSeries& s = state.series;
  s.load_table_last_row = kChargeSeriesLastRow;
  for (int i = 0; i <= kChargeSeriesLastRow; ++i) {
    s.load_table_charge_grains[i] = 50.0;
    s.load_table_muzzle_velocity_mps[i] = 850.0;
    s.load_table_peak_pressure_pa[i] = 350e6;
    s.load_table_muzzle_pressure_pa[i] = 70e6;
    s.load_table_muzzle_burnt_fraction[i] = 0.95;
    s.load_table_barrel_time_s[i] = 0.0012;
  }
  CartridgeWindowReadout cartridge;
  cartridge.capacity_cm3_text = "3.397";
  for (const bool fill : {true, false}) {
    for (const bool imperial : {true, false}) {
      state.charge_window.fill_text = fill ? "95" : "?????";
      state.units.table_imperial_units = imperial;
      ExportTable exported;
      const std::vector<std::string> lines = lines_of(build_charge_table_text(state, cartridge, texts, exported).text);
      // Header (6 lines), empty, heading, step, explanation, empty, heads, units, empty, first row.
      ASSERT_GT(lines.size(), 15u);
      expect_heads_over_numbers(lines[11], lines[14],
                                std::string(fill ? "fill, " : "") + (imperial ? "imperial" : "metric"));
    }
  }
}

TEST(EnglishTableHeads, PowderTableHeadsStandOverTheirColumns) {
  const LanguageTexts texts = english_texts();
  EngineState state;
  state.load.max_permitted_pressure_mpa = 1000.0;
  state.view.powder_table_mode = 2;
  TableRow row(kPowderTableColumns, 0.0);
  row[0] = std::string("N140");
  row[1] = 850.0;
  row[2] = 0.0029;
  row[3] = 430e6;
  row[4] = 0.95;
  row[5] = 95.3;
  row[6] = 0.0012;
  row[8] = 820.0;
  row[10] = 3.6e-6;
  row[11] = 0.6096;
  row[12] = 70e6;
  state.powder_results.rows = {row};
  CartridgeWindowReadout cartridge;
  for (const int mode : {0, 3, 8}) {
    for (const bool imperial : {true, false}) {
      state.powder_table.powder_table_search_mode = mode;
      state.units.table_imperial_units = imperial;
      ExportTable exported;
      const std::vector<std::string> lines = lines_of(build_powder_table_text(state, cartridge, texts, exported).text);
      // The head line is three above the first row, which is followed by the final line end.
      ASSERT_GT(lines.size(), 5u);
      const std::size_t first_row = lines.size() - 2;
      expect_heads_over_numbers(lines[first_row - 3], lines[first_row],
                                "mode " + std::to_string(mode) + (imperial ? " imperial" : " metric"));
    }
  }
}

}  // namespace
}  // namespace dravenhol::test
