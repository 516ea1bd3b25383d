// Time per puzzle build for each building method on three fixed word lists,
// with the quality of the result as counters:
//   crossings  share of the placed letters that fell on a matching letter
//   density    letters placed per cell of the trimmed rectangle
//   complete   share of builds in which every word was placed
// Build n uses seed n, so every run builds the same puzzles.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_lists.h"

namespace {

using bench::LISTS;

// The engine alone, as lexigrv-make drives it: no screen, no keyboard.
void BM_build(benchmark::State &state) {
    const engine::build_method &method = engine::BUILD_METHODS[state.range(0)];
    engine::puzzle p = bench::puzzle_of(LISTS[state.range(1)]);
    unsigned seed = 0;
    double crossings = 0, letters = 0, cells = 0, complete = 0;
    for (auto _ : state) {
        p.random.seed(++seed);
        engine::make_puzzle(p, method);
        state.PauseTiming();
        if (p.puzzle_flag) {
            ++complete;
            crossings += p.I_placed;
            letters += p.I_placed + p.L_placed;
            cells += p.n_row * p.n_col;
        }
        state.ResumeTiming();
    }
    state.counters["crossings"] = letters > 0 ? crossings / letters : 0;
    state.counters["density"] = cells > 0 ? letters / cells : 0;
    state.counters["complete"] = complete / static_cast<double>(seed);
    state.SetLabel(std::string(LISTS[state.range(1)].name) + "/" + method.name);
}

void all_lists_and_methods(benchmark::internal::Benchmark *b) {
    for (int list = 0; list < bench::N_LISTS; ++list)
        for (int method = 0; method < static_cast<int>(engine::BUILD_METHODS.size()); ++method)
            if (bench::on_puzzle_menu(method)) b->Args({method, list});
}

}  // namespace

// Five repetitions give the median time per build.
BENCHMARK(BM_build)
    ->Apply(all_lists_and_methods)
    ->ArgNames({"method", "list"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.2)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
