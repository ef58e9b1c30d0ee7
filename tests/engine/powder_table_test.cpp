#include "engine/powder_table.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "components/component_records.h"
#include "components/powder_table_run.h"
#include "engine/export_table.h"
#include "engine/view_modes.h"
#include "engine_fixture.h"
#include "results/powder_table_text.h"
#include "table_text.h"

namespace dravenhol::test {
namespace {

ComponentRecord powder(const std::string& name, const char* heat, const char* kappa, const char* density,
                       const char* ba, const char* a0, const char* z1, const char* b, const char* bulk,
                       const char* mean_burning) {
  ComponentRecord r{};
  r[0] = name + std::string(40 - name.size(), ' ');
  r[1] = heat;
  r[2] = kappa;
  r[3] = density;
  r[4] = ba;
  r[5] = a0;
  r[6] = z1;
  r[7] = b;
  r[8] = bulk;
  r[20] = mean_burning;
  return r;
}

// Four powders inside the window 0.362..0.447 (both ends on a powder), one
// without bulk density, and two outside.
ComponentTable fixture_powders() {
  ComponentTable t;
  t.allocated = true;
  t.records = {
      powder("Fast 686", "3959", "1.2310", "1.600", "0.6860", "1.1266", "0.731", "2.6036", "0.866", ".775"),
      powder("Alpha 447", "4069", "1.2347", "1.597", "0.4470", "1.4676", "0.600", "2.1683", "0.889", ".521"),
      powder("Beta 388", "3935", "1.2310", "1.610", "0.3880", "1.4217", "0.595", "2.1342", "0.930", ".451"),
      powder("gamma 416", "3866", "1.2423", "1.576", "0.4160", "1.2421", "0.687", "2.4333", "", ".475"),
      powder("Slow 300", "3882", "1.2437", "1.590", "0.3000", "1.5249", "0.549", "2.0183", "0.932", ".352"),
      powder("Delta 362", "4006", "1.2352", "1.617", "0.3620", "1.3958", "0.599", "2.1398", "0.917", ".419"),
  };
  return t;
}

const std::vector<std::string> kInWindow = {"Alpha 447", "Beta 388", "gamma 416", "Delta 362"};

// Records the table's hooks; Escape can be pressed at the n-th event pass.
class TableServices : public RunServices {
 public:
  explicit TableServices(EngineState& s) : state(s) {}
  void process_pending_events() override {
    if (++event_passes == escape_at_pass) state.view.powder_table_mode = 0;
  }
  void show_table_progress(const std::string& line) override { progress.push_back(line); }
  void save_settings() override { ++settings_saves; }
  void write_transfer_file() override { ++transfer_writes; }
  EngineState& state;
  int escape_at_pass = -1;
  int event_passes = 0;
  int settings_saves = 0;
  int transfer_writes = 0;
  std::vector<std::string> progress;
};

double number(const TableRow& row, int column) {
  const TableCell& cell = row[static_cast<std::size_t>(column)];
  return std::holds_alternative<double>(cell) ? std::get<double>(cell) : std::nan("");
}

bool empty(const TableRow& row, int column) {
  return std::holds_alternative<std::monostate>(row[static_cast<std::size_t>(column)]);
}

struct SingleShot {
  double peak_mpa = 0;
  double velocity = 0;
  double burnt = 0;
  double barrel_time = 0;
  double rise_time = 0;
};

class PowderTableRun : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RunServices plain;
    ASSERT_TRUE(check_and_calculate(state, notifier, plain, texts));
    ASSERT_TRUE(state.results_valid);
    state.powder_table.powder_table_ba_min = 0.362;
    state.powder_table.powder_table_ba_max = 0.447;
    state.powder_table.target_muzzle_velocity_mps = 880.0;
    state.powder_table.powder_table_min_load_ratio_percent = 40.0;
  }

  // The table as the calculation command runs it: in the powder-table view.
  void run_table(int mode, const ComponentTable& powders) {
    state.powder_table.powder_table_search_mode = mode;
    set_view_mode(state.view, kViewPowderTable, state.results_valid);
    notifier = RecordingNotifier{};
    run_powder_table(state, powders, powders.count(), notifier, table_services, texts);
  }

  std::map<std::string, TableRow> rows_by_name() const {
    std::map<std::string, TableRow> rows;
    for (const TableRow& row : state.powder_results.rows) rows[std::get<std::string>(row[0])] = row;
    return rows;
  }

  // An ordinary single shot of the load of before with the powder and charge
  // (and, in mode 8, the case volume and travel) of a row.
  SingleShot single_shot(const EngineState& before, const std::string& name, double charge_kg,
                         double case_volume_m3 = 0, double travel_m = 0) {
    EngineState s = before;
    for (const ComponentRecord& r : fixture_powders().records) {
      if (record_text(r, 0) == name) take_powder_into_load(read_powder_record(r), s.load);
    }
    s.load.run.charge_mass_kg = charge_kg;
    if (case_volume_m3 > 0) s.load.run.effective_case_volume_m3 = case_volume_m3;
    if (travel_m > 0) s.load.run.bullet_travel_m = travel_m;
    set_view_mode(s.view, kViewPressureVelocityTravel, s.results_valid);
    RecordingNotifier quiet;
    RunServices none;
    EXPECT_TRUE(run_current_load(s, quiet, none, texts)) << name;
    const int last = s.course.last_point_index;
    return {s.summary.peak_pressure_pa / 1e6, s.course.velocity_mps[last], s.course.burnt_fraction[last],
            std::abs(s.summary.tenth_peak_time_s), std::abs(s.summary.rise_time_s)};
  }

  double capacity_cm3(double grains) const { return grains / state.constants.water_density / kGrainsPerGram; }

  TableServices table_services{state};
};

// Every mode: which powders give rows, and what the row's cells hold, checked
// against an ordinary single shot of the row's charge.
TEST_F(PowderTableRun, EveryModeMeetsItsAim) {
  const ComponentTable powders = fixture_powders();
  const EngineState before = state;
  const double target = 350.0;
  const double velocity = 880.0;
  const SingleShot current = single_shot(before, "Beta 388", before.load.run.charge_mass_kg);
  const double bulk_of[] = {0.889, 0.930, 0.0, 0.917};  // kInWindow order
  int mode2_ratio_rows = 0;
  int mode2_searched_rows = 0;

  for (int mode = 0; mode <= 8; ++mode) {
    SCOPED_TRACE(testing::Message() << "mode " << mode);
    state = before;
    run_table(mode, powders);
    const auto rows = rows_by_name();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(state.powder_results.powder_table_dropped, 0);
    for (std::size_t p = 0; p < kInWindow.size(); ++p) {
      const std::string& name = kInWindow[p];
      const bool no_density = bulk_of[p] == 0.0;
      SCOPED_TRACE(name);
      if ((mode == 1 || mode == 7) && no_density) {
        const TableRow& row = rows.at(name + kNoDensitySuffix);
        for (int c = 1; c < kPowderTableColumns; ++c) EXPECT_TRUE(empty(row, c)) << c;
        continue;
      }
      ASSERT_TRUE(rows.count(name));
      const TableRow& row = rows.at(name);
      const double charge = number(row, 2);
      ASSERT_GT(charge, 0.0);
      EXPECT_EQ(empty(row, 8), mode != 3);
      EXPECT_EQ(number(row, 9), record_number(powders.records[p == 0 ? 1 : p == 1 ? 2 : p == 2 ? 3 : 5], 20));
      if (mode == 8) {
        // The current charge; the case volume and travel found meet pressure, then velocity.
        EXPECT_EQ(charge, before.load.run.charge_mass_kg);
        const double intrusion_m3 = before.load.bullet_intrusion_volume / kGrainsPerGram / 0.998 / 1e6;
        const double case_volume = number(row, 10) - intrusion_m3;
        const double travel = number(row, 11) - (before.load.cartridge_length_in - before.load.bullet_length_in) * 0.0254;
        EXPECT_NE(case_volume, before.load.run.effective_case_volume_m3);
        EXPECT_NE(travel, before.load.run.bullet_travel_m);
        EXPECT_NEAR(number(row, 5), no_density ? 0.0 : charge / (bulk_of[p] * case_volume * 10.0), 1e-6);
        const SingleShot shot = single_shot(before, name, charge, case_volume, travel);
        EXPECT_NEAR(shot.velocity, velocity, 0.02 + 1e-6);
        EXPECT_NEAR(number(row, 1), velocity, 0.02);
        EXPECT_NEAR(number(row, 3) / 1e6, target, 5.0);
        continue;
      }
      const double capacity = capacity_cm3(before.load.effective_case_capacity_grains);
      EXPECT_NEAR(number(row, 5), no_density ? 0.0 : charge * 1000.0 / (bulk_of[p] * capacity) * 100.0, 1e-9);
      EXPECT_EQ(number(row, 10), before.load.bullet_intrusion_volume / kGrainsPerGram / 0.998 / 1e6 +
                                     before.load.run.effective_case_volume_m3);
      EXPECT_NEAR(number(row, 11), before.load.barrel_length_in * 0.0254, 1e-6);
      const SingleShot shot = single_shot(before, name, charge);
      // The row is a single shot of its charge, to the last digit.
      EXPECT_EQ(number(row, 1), shot.burnt > 1.0 ? 0.0 : shot.velocity);
      EXPECT_EQ(number(row, 4), shot.burnt);
      if (mode != 3) {
        EXPECT_EQ(number(row, 6), shot.barrel_time);
        EXPECT_EQ(number(row, 7), shot.burnt);
      }
      const bool pressure_searched = mode == 0 || mode == 3 || (mode == 2 && number(row, 3) == target * 1e6);
      if (pressure_searched) {
        EXPECT_EQ(number(row, 3), target * 1e6);
        EXPECT_NEAR(shot.peak_mpa, target, 0.2);
      } else {
        EXPECT_EQ(number(row, 3) / 1e6, shot.peak_mpa);
      }
      switch (mode) {
        case 1:
          EXPECT_NEAR(number(row, 5), 100.0, 1e-9);
          break;
        case 2:
          // The loading-ratio charge unless it exceeds the target pressure.
          ++(pressure_searched ? mode2_searched_rows : mode2_ratio_rows);
          if (no_density) {
            EXPECT_TRUE(pressure_searched);
          } else if (!pressure_searched) {
            EXPECT_NEAR(number(row, 5), 100.0, 1e-9);
            EXPECT_LE(shot.peak_mpa, target);
          } else {
            EXPECT_GT(single_shot(before, name, capacity_cm3(before.load.effective_case_capacity_grains) *
                                                     bulk_of[p] / 1000.0)
                          .peak_mpa,
                      target);
          }
          break;
        case 3: {
          // The second charge meets the lowered target, from the first one.
          const SingleShot low = single_shot(before, name, number(row, 6));
          EXPECT_LT(number(row, 6), charge);
          EXPECT_NEAR(low.peak_mpa, target * 0.85, 0.2);
          EXPECT_EQ(number(row, 7), low.burnt);
          EXPECT_EQ(number(row, 8), low.velocity);
          break;
        }
        case 4:
          EXPECT_NEAR(shot.velocity, velocity, 0.15);
          break;
        case 5:
          EXPECT_EQ(state.powder_table.target_barrel_time_s, current.barrel_time);
          EXPECT_NEAR(shot.barrel_time, current.barrel_time, 1e-6);
          break;
        case 6:
          EXPECT_EQ(state.powder_table.target_rise_time_s, current.rise_time);
          EXPECT_NEAR(shot.rise_time, current.rise_time, 2e-6);
          break;
        case 7:
          EXPECT_NEAR(charge, 1.0 * capacity_cm3(before.load.case_capacity_grains) * bulk_of[p] / 1000.0, 1e-15);
          break;
        default:
          break;
      }
    }
  }
  // The fixture shows both ways of mode 2.
  EXPECT_GT(mode2_ratio_rows, 0);
  EXPECT_GT(mode2_searched_rows, 1);
}

// After any table the load is the one of before, and the closing run is an
// ordinary calculation of it: valid results, transfer file, settings.
TEST_F(PowderTableRun, CurrentLoadUnchangedAndClosingRun) {
  const EngineState before = state;
  for (const int mode : {0, 3, 5, 8}) {
    SCOPED_TRACE(mode);
    table_services.transfer_writes = 0;
    table_services.settings_saves = 0;
    state.results_valid = true;
    run_table(mode, fixture_powders());
    const CurrentLoad& l = state.load;
    const CurrentLoad& b = before.load;
    EXPECT_EQ(l.powder_name, b.powder_name);
    EXPECT_EQ(l.powder_heat_kj_per_kg, b.powder_heat_kj_per_kg);
    EXPECT_EQ(l.powder_kappa, b.powder_kappa);
    EXPECT_EQ(l.powder_density, b.powder_density);
    EXPECT_EQ(l.powder_burning_coefficient, b.powder_burning_coefficient);
    EXPECT_EQ(l.powder_progressivity, b.powder_progressivity);
    EXPECT_EQ(l.powder_grain_split_limit, b.powder_grain_split_limit);
    EXPECT_EQ(l.powder_second_coefficient, b.powder_second_coefficient);
    EXPECT_EQ(l.powder_bulk_density, b.powder_bulk_density);
    EXPECT_EQ(l.charge_mass_grains, b.charge_mass_grains);
    EXPECT_EQ(l.run.charge_mass_kg, b.run.charge_mass_kg);
    EXPECT_EQ(l.run.powder_heat_j_per_kg, b.run.powder_heat_j_per_kg);
    EXPECT_EQ(l.run.effective_case_volume_m3, b.run.effective_case_volume_m3);
    EXPECT_EQ(l.run.bullet_travel_m, b.run.bullet_travel_m);
    EXPECT_EQ(l.run.free_volume_m3, b.run.free_volume_m3);
    EXPECT_EQ(l.run.fictitious_mass_kg, b.run.fictitious_mass_kg);
    EXPECT_EQ(l.step_resolution, b.step_resolution);
    EXPECT_EQ(state.powder_table.target_peak_pressure_mpa, 350.0);
    // The closing run is the current load's own shot.
    EXPECT_EQ(state.summary.peak_pressure_pa, before.summary.peak_pressure_pa);
    EXPECT_TRUE(state.results_valid);
    EXPECT_EQ(table_services.transfer_writes, 1);
    EXPECT_EQ(table_services.settings_saves, 1);
    EXPECT_TRUE(state.powder_table_done);
    EXPECT_EQ(state.view.powder_table_mode, 2);
    EXPECT_EQ(state.secant.count, 0);
    // Nothing was written into the charge window's boxes.
    for (const auto& [control, text] : notifier.texts) EXPECT_TRUE(control == "merker") << control;
    EXPECT_TRUE(notifier.messages.empty());
  }
}

TEST_F(PowderTableRun, WindowEndsDroppedRowsAndProgress) {
  const ComponentTable powders = fixture_powders();
  run_table(0, powders);
  EXPECT_EQ(table_services.progress,
            (std::vector<std::string>{"<fwarn15>Alpha 447", "<fwarn15>Beta 388", "<fwarn15>gamma 416",
                                      "<fwarn15>Delta 362"}));
  EXPECT_EQ(table_services.event_passes, 1);  // after the fourth powder
  // Sorted by velocity, descending (the results window's default).
  for (std::size_t i = 1; i < state.powder_results.rows.size(); ++i) {
    EXPECT_GE(number(state.powder_results.rows[i - 1], 1), number(state.powder_results.rows[i], 1));
  }

  // A loading ratio equal to the minimum is dropped; one just below is kept.
  // A powder without bulk density is never dropped.
  const double alpha_ratio = number(rows_by_name().at("Alpha 447"), 5);
  state.powder_table.powder_table_min_load_ratio_percent = alpha_ratio;
  run_table(0, powders);
  EXPECT_EQ(rows_by_name().count("Alpha 447"), 0u);
  EXPECT_EQ(rows_by_name().count("gamma 416"), 1u);
  const int dropped = state.powder_results.powder_table_dropped;
  EXPECT_GE(dropped, 1);
  EXPECT_EQ(state.powder_results.rows.size() + static_cast<std::size_t>(dropped), 4u);
  state.powder_table.powder_table_min_load_ratio_percent = std::nextafter(alpha_ratio, 0.0);
  run_table(0, powders);
  EXPECT_EQ(rows_by_name().count("Alpha 447"), 1u);

  state.powder_table.powder_table_min_load_ratio_percent = 1000.0;
  run_table(0, powders);
  EXPECT_EQ(state.powder_results.powder_table_dropped, 3);
  ASSERT_EQ(state.powder_results.rows.size(), 1u);
  EXPECT_EQ(std::get<std::string>(state.powder_results.rows[0][0]), "gamma 416");

  // No powder in the window: an empty table, nothing dropped.
  state.powder_table.powder_table_ba_min = 5.0;
  state.powder_table.powder_table_ba_max = 6.0;
  run_table(0, powders);
  EXPECT_EQ(state.powder_results.last_row(), -1);
  EXPECT_EQ(state.powder_results.powder_table_dropped, 0);
}

TEST_F(PowderTableRun, LowTargetAimsAtThePermittedPressure) {
  state.powder_table.target_peak_pressure_mpa = 10.0;
  run_table(0, fixture_powders());
  ASSERT_FALSE(state.powder_results.rows.empty());
  for (const TableRow& row : state.powder_results.rows) EXPECT_EQ(number(row, 3), 430e6);
  EXPECT_EQ(state.powder_table.target_peak_pressure_mpa, 10.0);
}

TEST_F(PowderTableRun, CoarseResolutionBecomesNormalForTheTimeModes) {
  for (const int mode : {5, 6}) {
    state.load.step_resolution = StepResolution::Coarse;
    run_table(mode, fixture_powders());
    EXPECT_EQ(state.load.step_resolution, StepResolution::Normal) << mode;
  }
  state.load.step_resolution = StepResolution::Coarse;
  run_table(4, fixture_powders());
  EXPECT_EQ(state.load.step_resolution, StepResolution::Coarse);
}

TEST_F(PowderTableRun, FailedRunsAndSearchesGivenUp) {
  ComponentTable powders = fixture_powders();
  powders.records[2][3] = "0";  // Beta without solid density: no run possible
  // Velocity beyond reach: the search gives up with the name alone.
  state.powder_table.target_muzzle_velocity_mps = 5000.0;
  run_table(4, powders);
  const auto rows = rows_by_name();
  ASSERT_EQ(rows.size(), 4u);
  for (int c = 1; c < kPowderTableColumns; ++c) EXPECT_EQ(number(rows.at("Beta 388"), c), 0.0) << c;
  for (int c = 1; c < kPowderTableColumns; ++c) EXPECT_TRUE(empty(rows.at("Alpha 447"), c)) << c;
  EXPECT_TRUE(notifier.messages.empty());
}

// What kept the powders of the window out of the table is counted, so that
// a table without a usable row can say which target or window it was.
TEST_F(PowderTableRun, WhatKeptThePowdersOutIsCounted) {
  const ComponentTable powders = fixture_powders();
  const auto counts = [this] {
    const PowderTable& t = state.powder_results;
    return std::vector<int>{t.powders_in_window, t.powder_table_dropped, t.missed_first_target, t.missed_second_target,
                            t.refused_by_check};
  };
  run_table(0, powders);
  EXPECT_EQ(counts(), (std::vector<int>{4, 0, 0, 0, 0}));
  state.powder_table.powder_table_min_load_ratio_percent = 1000.0;
  run_table(0, powders);
  EXPECT_EQ(counts(), (std::vector<int>{4, 3, 0, 0, 0}));  // the powder without bulk density stays
  state.powder_table.powder_table_min_load_ratio_percent = 40.0;

  // A velocity beyond reach: the charge search of every powder gives up.
  state.powder_table.target_muzzle_velocity_mps = 5000.0;
  run_table(4, powders);
  EXPECT_EQ(counts(), (std::vector<int>{4, 0, 4, 0, 0}));
  // The combustion space meets the pressure; the travel cannot bring the velocity.
  run_table(8, powders);
  EXPECT_EQ(counts(), (std::vector<int>{4, 0, 0, 4, 0}));

  state.powder_table.powder_table_ba_min = 5.0;
  state.powder_table.powder_table_ba_max = 6.0;
  run_table(0, powders);
  EXPECT_EQ(counts(), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_FALSE(state.powder_results.no_powder_in_file);
  run_table(0, ComponentTable{});
  EXPECT_TRUE(state.powder_results.no_powder_in_file);
}

TEST_F(PowderTableRun, EscapeStopsTheTable) {
  ComponentTable powders = fixture_powders();
  const auto records = powders.records;
  for (int copy = 0; copy < 3; ++copy) powders.records.insert(powders.records.end(), records.begin(), records.end());
  table_services.escape_at_pass = 1;  // Escape is seen after the fourth powder
  run_table(0, powders);
  EXPECT_EQ(state.powder_results.rows.size(), 4u);
  EXPECT_EQ(table_services.progress.size(), 4u);
  EXPECT_EQ(state.view.view_mode, kViewPressureVelocityTravel);
  EXPECT_EQ(state.view.powder_table_mode, 2);
  EXPECT_TRUE(state.results_valid);
  EXPECT_EQ(table_services.transfer_writes, 1);
}

// Powders the charge check refuses (41 kJ/kg and a grain-split limit of 0:
// the run would start with more than the whole charge burnt; a limit z1 of 7;
// a heat of explosion that is no number) are run in no mode: each row has no
// valid result, as a single shot of it is refused. The table says how many
// there are below its heads, beside the good powders' rows too, and shows
// their rows with the text of a row without a result, not exported.
TEST_F(PowderTableRun, PowdersTheChargeCheckRefusesAreSaidInEveryMode) {
  ComponentTable powders = fixture_powders();
  powders.records.push_back(
      powder("DH-X 41", "41", "1.2295", "1.572", "0.8750", "0.4038", "0", "2.7436", "0.864", "1.00"));
  powders.records.push_back(
      powder("Zed 400", "3900", "1.2300", "1.600", "0.4000", "1.4000", "7", "2.1000", "0.900", ".45"));
  powders.records.push_back(
      powder("Heat 420", "n/a", "1.2300", "1.600", "0.4200", "1.4000", "0.600", "2.1000", "0.900", ".46"));
  const std::vector<std::string> refused = {"DH-X 41", "Zed 400", "Heat 420"};
  state.powder_table.powder_table_ba_max = 0.9;
  texts.no_velocity_row_text = "<fldat11>";
  const EngineState before = state;
  for (int mode = 0; mode <= 8; ++mode) {
    SCOPED_TRACE(testing::Message() << "mode " << mode);
    state = before;
    run_table(mode, powders);
    const auto rows = rows_by_name();
    for (const std::string& name : refused) {
      ASSERT_EQ(rows.count(name), 1u) << name;
      for (int c = 1; c < kPowderTableColumns; ++c) EXPECT_EQ(number(rows.at(name), c), 0.0) << name << " " << c;
    }
    // Counted as refused, not as a search that missed its target.
    EXPECT_EQ(state.powder_results.refused_by_check, 3);
    EXPECT_EQ(state.powder_results.missed_first_target, 0);
    EXPECT_TRUE(notifier.messages.empty());
    // The good powders give rows with a result in every mode.
    EXPECT_TRUE(powder_row_has_result(rows.at("Beta 388"), mode));

    ExportTable exported;
    const TextTableView view = build_powder_table_text(state, CartridgeWindowReadout{}, texts, exported);
    const std::vector<std::string> lines = lines_of(view.text);
    const auto first_row = static_cast<std::size_t>(view.first_row_line);
    ASSERT_LT(first_row, lines.size());
    EXPECT_EQ(lines[first_row - 2].substr(0, 10), "----------");
    EXPECT_EQ(lines[first_row - 1], " <msg1311> 3.");
    for (const std::string& name : refused) {
      const auto row = std::find_if(lines.begin() + static_cast<long>(first_row), lines.end(),
                                    [&](const std::string& line) { return line.rfind(name + " ", 0) == 0; });
      ASSERT_NE(row, lines.end()) << name;
      EXPECT_EQ(*row, name + std::string(35 - name.size(), ' ') + "  ???  <fldat11> ");
    }
    for (int r = 0; r < exported.row_count(); ++r) {
      const ExportCell& cell = exported.cell(r, 1);
      if (const auto* name = std::get_if<std::string>(&cell)) {
        EXPECT_EQ(std::count(refused.begin(), refused.end(), *name), 0) << *name;
      }
    }
  }
}

// A table over fewer list items than records reads only those.
TEST_F(PowderTableRun, OnlyTheListedPowders) {
  const ComponentTable powders = fixture_powders();
  state.powder_table.powder_table_search_mode = 1;
  set_view_mode(state.view, kViewPowderTable, state.results_valid);
  run_powder_table(state, powders, 3, notifier, table_services, texts);
  EXPECT_EQ(state.powder_results.rows.size(), 2u);  // Alpha and Beta
}

}  // namespace
}  // namespace dravenhol::test
