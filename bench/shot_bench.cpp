// One shot of the starting load at normal resolution, with post-processing
// and evaluation: the work behind every calculation command. The batch
// figure is one row of a load table: the same shot without the evaluation.
#include <benchmark/benchmark.h>

#include "checked_starting_load.h"

#include "base/language.h"
#include "base/notifier.h"
#include "components/default_state.h"
#include "engine/calculation.h"
#include "engine/checks.h"
#include "engine/engine_state.h"
#include "engine/evaluation.h"

namespace {

using namespace dravenhol;

void run_one_shot(benchmark::State& bench, double start_pressure_pa) {
  EngineState state = checked_starting_load(start_pressure_pa);
  LanguageTexts texts;
  ShotOptions options;
  for (auto _ : bench) {
    reset_run_state(state.run, state.course, state.summary);
    set_initial_step(state.load, state.run);
    const ShotOutcome outcome =
        compute_shot(state.load, state.constants, state.run, state.course, state.summary, texts, options);
    evaluate_shot(state, texts);
    benchmark::DoNotOptimize(outcome);
    benchmark::DoNotOptimize(state.summary.peak_pressure_pa);
  }
  bench.counters["points"] = state.course.last_point_index + 1;
}

// The starting load itself: 25 MPa start pressure, so the start-pressure variant.
void BM_ShotStartingLoad(benchmark::State& bench) { run_one_shot(bench, 25e6); }
// The same load without the start-pressure variant.
void BM_ShotWithoutStartPressure(benchmark::State& bench) { run_one_shot(bench, 5e5); }

// One run of the current load as a load-table row runs it: in batch mode
// nothing is evaluated or shown.
void BM_BatchShotStartingLoad(benchmark::State& bench) {
  EngineState state = checked_starting_load(25e6);
  SilentNotifier notifier;
  LanguageTexts texts;
  RunServices services;
  state.view.load_table_mode = true;
  for (auto _ : bench) {
    const bool ok = run_current_load(state, notifier, services, texts);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(state.summary.peak_pressure_pa);
  }
  if (!state.view.is_batch() || state.course.last_point_index <= 0) bench.SkipWithError("not a batch run");
  bench.counters["points"] = state.course.last_point_index + 1;
}

BENCHMARK(BM_ShotStartingLoad);
BENCHMARK(BM_ShotWithoutStartPressure);
BENCHMARK(BM_BatchShotStartingLoad);

}  // namespace

BENCHMARK_MAIN();
