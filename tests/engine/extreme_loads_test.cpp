// Loads that the input checks accept although their numbers lie far outside
// any cartridge. Whatever computes them - a single shot, a load table, a
// powder table, a goal seek - either shows finite values of this very run or
// fails as a run error: no infinity, no NaN and no value of an earlier run.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "components/component_records.h"
#include "counting_services.h"
#include "components/powder_table_run.h"
#include "engine/export_table.h"
#include "engine/goal_seek.h"
#include "engine/load_table.h"
#include "engine/powder_table.h"
#include "engine/view_modes.h"
#include "engine_fixture.h"
#include "results/charge_table.h"

namespace dravenhol::test {
namespace {

struct ExtremeLoad {
  const char* name;
  std::function<void(CurrentLoad&)> change;
};

const ExtremeLoad kExtremeLoads[] = {
    {"BulletOf2.4e180Grains", [](CurrentLoad& l) { l.bullet_mass_grains = 2.4e180; }},
    {"BulletNearTheLargestNumber", [](CurrentLoad& l) { l.bullet_mass_grains = 1.7e308; }},
    // Positive in grains, nothing in kilograms.
    {"BulletThatVanishesInKilograms", [](CurrentLoad& l) { l.bullet_mass_grains = 1e-320; }},
    {"BarrelOf1e300Inches", [](CurrentLoad& l) { l.barrel_length_in = 1e300; }},
    {"CaseAndChargeOf1e250Grains",
     [](CurrentLoad& l) {
       l.case_capacity_grains = 1e250;
       l.charge_mass_grains = 5e249;
     }},
    {"BoreOf1e250SquareMillimetres", [](CurrentLoad& l) { l.bore_area_mm2 = 1e250; }},
};

// The values the windows, tables and exports take from a run.
std::string first_non_finite(const EngineState& s) {
  const ShotCourse& c = s.course;
  for (int i = 0; i <= c.last_point_index; ++i) {
    for (const ShotCourse::Points* points : {&c.travel_m, &c.velocity_mps, &c.pressure_pa, &c.burnt_fraction, &c.time_s}) {
      if (!std::isfinite((*points)[static_cast<std::size_t>(i)])) return "course point " + std::to_string(i);
    }
  }
  for (const double p : c.base_pressure_pa) {
    if (!std::isfinite(p)) return "bullet-base pressure";
  }
  const ShotSummary& m = s.summary;
  for (const double v : {m.peak_pressure_pa, m.peak_pressure_travel_m, m.muzzle_velocity_mps, m.muzzle_burnt_fraction,
                         m.tenth_peak_time_s, m.rise_time_s, m.time_axis_start_s, m.max_base_pressure_pa}) {
    if (!std::isfinite(v)) return "summary";
  }
  return {};
}

constexpr const char* kNotWritten = "(not written)";

std::vector<std::string*> estimate_boxes(EstimatesView& e) {
  return {&e.Mgas, &e.Mgaspsi, &e.Xpm,  &e.Xpmzoll, &e.Maxpe, &e.Maxpepsi, &e.Sdau,    &e.Vbrannt,
          &e.Vnull, &e.Vnullfps, &e.Ener, &e.Enerfp,  &e.wgrad, &e.cmratio,  &e.exprat, &e.ptime};
}

bool is_run_error(const RecordingNotifier& n) {
  return !n.messages.empty() && n.messages.back().text.rfind("<msg102> - Nr. ", 0) == 0;
}

ComponentRecord powder(const char* name, const char* ba) {
  ComponentRecord r{};
  r[0] = name;
  r[1] = "4000";
  r[2] = "1.2300";
  r[3] = "1.600";
  r[4] = ba;
  r[5] = "1.4000";
  r[6] = "0.600";
  r[7] = "2.1500";
  r[8] = "0.900";
  return r;
}

class ExtremeLoads : public EngineFixture {
 protected:
  void take(const ExtremeLoad& load) {
    state = EngineState{};
    EngineFixture::SetUp();
    load.change(state.load);
    for (std::string* box : estimate_boxes(state.estimates)) *box = kNotWritten;
  }
  CountingServices counting;
};

TEST_F(ExtremeLoads, ASingleShotShowsItsOwnFiniteValuesOrFails) {
  for (const ExtremeLoad& load : kExtremeLoads) {
    SCOPED_TRACE(load.name);
    take(load);
    counting = CountingServices{};
    ASSERT_TRUE(check_and_calculate(state, notifier, counting, texts));  // the checks accept it
    if (!state.results_valid) {
      EXPECT_TRUE(is_run_error(notifier));
      EXPECT_EQ(counting.transfer_writes, 0);
      continue;
    }
    EXPECT_EQ(first_non_finite(state), "");
    for (std::string* box : estimate_boxes(state.estimates)) {
      EXPECT_NE(*box, kNotWritten);
      EXPECT_EQ(box->find_first_of("in"), std::string::npos) << *box;  // no "inf", no "nan"
    }
    // The power factors in the remarks: a number after each "= ".
    EXPECT_EQ(state.summary.run_remarks.find("=  "), std::string::npos);
    EXPECT_EQ(state.summary.run_remarks.find("= )"), std::string::npos);
  }
}

// Powder values the charge check refuses, run anyway as a batch run would:
// at 41 kJ/kg with a grain-split limit of 0 the run starts with more than the
// whole charge burnt and backs up at the first point of its second phase.
// Every charge ends as a finite run or a failed one, within the course.
TEST_F(ExtremeLoads, APowderBurntBeyondItsSplitAtTheStartStaysInsideTheCourse) {
  ComponentRecord odd{};
  for (const auto& [field, text] : std::vector<std::pair<int, const char*>>{
           {0, "DH-X 41"}, {1, "41"}, {2, "1.2295"}, {3, "1.572"}, {4, "0.8750"}, {5, "0.4038"}, {6, "0"},
           {7, "2.7436"}, {8, "0.864"}, {20, "1.00"}}) {
    odd[static_cast<std::size_t>(field)] = text;
  }
  // 4.4979... g is a charge the pressure search of a powder table tried.
  for (const double charge_kg : {0.001, 0.002, 0.003, 0.004, 0.0044979180354788812, 0.005, 0.006}) {
    SCOPED_TRACE(charge_kg);
    state = EngineState{};
    EngineFixture::SetUp();
    take_powder_into_load(read_powder_record(odd), state.load);
    convert_load_to_si_units(state.load, state.constants);
    state.load.run.charge_mass_kg = charge_kg;
    if (run_current_load(state, notifier, counting, texts)) {
      EXPECT_EQ(first_non_finite(state), "");
    }
    EXPECT_LT(state.course.last_point_index, kCourseSize);
  }
}

// A row whose run fails is a failed row like one without free volume: no
// velocity and nothing of the run before it; the text and the export show it
// as failed.
TEST_F(ExtremeLoads, LoadTableRowsAreFiniteOrFailed) {
  for (const ExtremeLoad& load : kExtremeLoads) {
    SCOPED_TRACE(load.name);
    take(load);
    texts.no_velocity_row_text = "<fldat11>";
    set_view_mode(state.view, kViewLoadTable, state.results_valid);
    ASSERT_TRUE(check_and_calculate(state, notifier, counting, texts));
    const ChargeSeries& rows = state.series;
    int failed = 0;
    for (int i = 0; i <= kChargeSeriesLastRow; ++i) {
      SCOPED_TRACE(i);
      const double values[] = {rows.load_table_peak_pressure_pa[i], rows.load_table_muzzle_pressure_pa[i],
                               rows.load_table_muzzle_burnt_fraction[i], rows.load_table_barrel_time_s[i]};
      const double v = rows.load_table_muzzle_velocity_mps[i];
      EXPECT_TRUE(std::isfinite(v));
      for (const double value : values) {
        EXPECT_TRUE(std::isfinite(value));
        if (v == 0.0) {
          EXPECT_EQ(value, 0.0);
        }
      }
      if (v == 0.0) ++failed;
    }
    ExportTable exported;
    const TextTableView view = build_charge_table_text(state, CartridgeWindowReadout{}, texts, exported, '.', false);
    for (const auto& row : exported.export_data) {
      for (const ExportCell& cell : row) {
        if (is_number(cell)) {
          EXPECT_TRUE(std::isfinite(number_of(cell)));
        }
      }
    }
    std::size_t shown_failed = 0;
    for (std::size_t at = view.text.find(texts.no_velocity_row_text); at != std::string::npos;
         at = view.text.find(texts.no_velocity_row_text, at + 1)) {
      ++shown_failed;
    }
    EXPECT_EQ(shown_failed, static_cast<std::size_t>(failed));
  }
}

TEST_F(ExtremeLoads, ABulletOfTheLargestMassFailsEveryRow) {
  take(kExtremeLoads[1]);
  set_view_mode(state.view, kViewLoadTable, state.results_valid);
  ASSERT_TRUE(check_and_calculate(state, notifier, counting, texts));
  for (int i = 0; i <= kChargeSeriesLastRow; ++i) {
    EXPECT_EQ(state.series.load_table_muzzle_velocity_mps[i], 0.0) << i;
    EXPECT_EQ(state.series.load_table_muzzle_pressure_pa[i], 0.0) << i;
  }
  EXPECT_TRUE(is_run_error(notifier));
  EXPECT_FALSE(state.results_valid);
}

TEST_F(ExtremeLoads, PowderTableRowsAreFinite) {
  ComponentTable powders;
  powders.allocated = true;
  powders.records = {powder("Quick", "0.4400"), powder("Slow", "0.3900")};
  for (const ExtremeLoad& load : kExtremeLoads) {
    SCOPED_TRACE(load.name);
    take(load);
    ASSERT_TRUE(check_and_calculate(state, notifier, counting, texts));
    state.powder_table.powder_table_ba_min = 0.1;
    state.powder_table.powder_table_ba_max = 1.0;
    state.view.powder_table_mode = 1;
    RecordingNotifier quiet;
    run_powder_table(state, powders, powders.count(), quiet, counting, texts);
    EXPECT_EQ(state.powder_results.rows.size() + static_cast<std::size_t>(state.powder_results.powder_table_dropped), 2u);
    for (const TableRow& row : state.powder_results.rows) {
      for (const TableCell& cell : row) {
        if (const double* v = std::get_if<double>(&cell)) {
          EXPECT_TRUE(std::isfinite(*v));
        }
      }
    }
    if (state.results_valid) {
      EXPECT_EQ(first_non_finite(state), "");
    }
  }
}

TEST_F(ExtremeLoads, AGoalSeekEndsFiniteOrFailed) {
  for (const ExtremeLoad& load : kExtremeLoads) {
    SCOPED_TRACE(load.name);
    take(load);
    ASSERT_TRUE(check_and_calculate(state, notifier, counting, texts));
    run_goal_seek(state, 300.0, kGoalPressure, notifier, counting, texts);
    if (state.results_valid) {
      EXPECT_EQ(first_non_finite(state), "");
    }
  }
}

}  // namespace
}  // namespace dravenhol::test
