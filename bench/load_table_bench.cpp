// The load table of the starting load: sixteen charges, the two band rows and
// the closing run with its evaluation, as one calculation command computes it.
#include <benchmark/benchmark.h>

#include "checked_starting_load.h"

#include "base/language.h"
#include "base/notifier.h"
#include "components/default_state.h"
#include "engine/calculation.h"
#include "engine/charge_step.h"
#include "engine/checks.h"
#include "engine/engine_state.h"
#include "engine/load_table.h"
#include "engine/powder_values.h"

namespace {

using namespace dravenhol;

void BM_LoadTableStartingLoad(benchmark::State& bench) {
  EngineState state = checked_starting_load();
  SilentNotifier notifier;
  LanguageTexts texts;
  RunServices services;
  // As after start-up: a step of 2 %; a band of 5 % so the band rows differ.
  set_charge_step_percent(state, 2.0, notifier);
  set_ba_tolerance(state, 5);
  set_view_mode(state.view, kViewLoadTable, state.results_valid);
  for (auto _ : bench) {
    run_load_table(state, notifier, services, texts);
    benchmark::DoNotOptimize(state.series.load_table_peak_pressure_pa[0]);
  }
  bench.counters["rows"] = state.series.load_table_last_row + 1;
}

BENCHMARK(BM_LoadTableStartingLoad)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
