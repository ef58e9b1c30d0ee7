// A powder table of the starting load under search mode 0 (the charge for the
// target pressure) over 500 powders: the shipped powder file's records
// repeated, every powder inside the burning-rate window.
#include <benchmark/benchmark.h>

#include "checked_starting_load.h"

#include <cstdlib>

#include "base/language.h"
#include "base/notifier.h"
#include "components/component_file.h"
#include "components/default_state.h"
#include "components/powder_table_run.h"
#include "engine/calculation.h"
#include "engine/checks.h"
#include "engine/engine_state.h"

#ifndef DRAVENHOL_SOURCE_DIR
// Without a source folder from the build, the powder file is looked up from the current working
// folder.
#define DRAVENHOL_SOURCE_DIR "."
#endif

namespace {

using namespace dravenhol;

constexpr int kPowders = 500;

// Any load failure or an empty file aborts, so no run times an empty table.
ComponentTable powders_of_shipped_file() {
  ComponentTable shipped;
  const auto path = std::filesystem::path(DRAVENHOL_SOURCE_DIR) / "data" / "powders" / "dravnfw.pro";
  const std::string_view tag = component_kind_info(ComponentKind::powder).reader_tag;
  if (!load_component_table(path, tag, kDatabaseLastIndex, shipped, false).ok || shipped.count() == 0) {
    std::abort();
  }
  post_process_component_table(path.string(), shipped, {});
  // The copy keeps the post-processed table's other fields; only its records are replaced.
  ComponentTable table = shipped;
  table.records.clear();
  // Records cycle through the file: if it held 40, record i would be shipped record i % 40, each
  // appearing 12 or 13 times.
  for (int i = 0; i < kPowders; ++i) table.records.push_back(shipped.records[static_cast<std::size_t>(i % shipped.count())]);
  return table;
}

void BM_PowderTablePressureSearch(benchmark::State& bench) {
  const ComponentTable powders = powders_of_shipped_file();
  EngineState state = checked_starting_load();
  SilentNotifier notifier;
  LanguageTexts texts;
  RunServices services;
  state.powder_table.powder_table_search_mode = 0;
  // The band limits and zero minimum load ratio keep every powder inside the window, so none is
  // skipped.
  state.powder_table.powder_table_ba_min = 0.0;
  state.powder_table.powder_table_ba_max = 1e9;
  state.powder_table.powder_table_min_load_ratio_percent = 0.0;
  for (auto _ : bench) {
    // Set before each run, so every iteration starts with the same mode whatever the previous run
    // left.
    state.view.powder_table_mode = 1;
    run_powder_table(state, powders, powders.count(), notifier, services, texts);
    benchmark::DoNotOptimize(state.powder_results.rows.data());
  }
  bench.counters["rows"] = static_cast<double>(state.powder_results.rows.size());
}

// Five repetitions, reporting only their mean, median and spread.
BENCHMARK(BM_PowderTablePressureSearch)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
