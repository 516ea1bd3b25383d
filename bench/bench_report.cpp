// Time to lay out one puzzle's entry of lexigrv-make's JSON report, for a
// built puzzle of the animals list, as lexigrv-make lays out each of its
// puzzles (a set of 10,000 lays out 10,000 entries).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_lists.h"
#include "report.h"

namespace {

engine::puzzle built_animals() {
    engine::puzzle p = bench::puzzle_of(bench::ANIMALS);
    p.random.seed(1);
    engine::make_puzzle(p, *engine::method_named("quick"));
    return p;
}

void BM_report_entry(benchmark::State &state) {
    const engine::puzzle p = built_animals();
    const pages::clue_map clues;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string entry = batch::report_entry(p, clues, 2, 1, false);
        bytes += entry.size();
        benchmark::DoNotOptimize(entry.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

}  // namespace

BENCHMARK(BM_report_entry)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
