// The 118 chemical elements on a 32 by 32 field, by every build method, in
// the engine alone: the largest list lexigrv-make takes on a field hardly
// larger than its letters (923 letters on 1,024 cells).  Build n uses seed
// n, so every run builds the same puzzles.
// Counters:
//   fit       share of the builds in which every word was placed
//   slowest   the longest build, in seconds
// The time is the mean of one build, whether it fits or not.
//
//   build/bench/bench_elements --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "engine/puzzle.h"
#include "lists/blocked.h"

namespace {

constexpr int SEEDS = 100;
constexpr int SIDE = 32;

// The example list, a name a line (# starts a comment), in the order
// lexigrv-make builds a list in: sorted, so that a seed here is the seed
// of lexigrv-make's puzzle.
std::vector<engine::word_record> elements() {
    std::ifstream in(ELEMENTS_LIST);
    std::vector<engine::word_record> words;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') words.emplace_back(line);
    std::sort(words.begin(), words.end(),
              [](const engine::word_record &a, const engine::word_record &b) { return a.letter < b.letter; });
    return words;
}

void BM_elements(benchmark::State &state) {
    const engine::build_method &method = engine::BUILD_METHODS[static_cast<std::size_t>(state.range(0))];
    engine::puzzle p(SIDE, SIDE);
    p.set_words(elements());
    p.blocked = lists::blocked_index();
    if (p.number_of_words() != 118) {
        state.SkipWithError("the elements list is not where the build says");
        return;
    }
    unsigned seed = 0;
    double fits = 0, slowest = 0;
    for (auto _ : state) {
        p.random.seed(++seed);
        const auto start = std::chrono::steady_clock::now();
        engine::make_puzzle(p, method);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        slowest = std::max(slowest, took.count());
        fits += p.puzzle_flag;
    }
    state.counters["fit"] = fits / static_cast<double>(seed);
    state.counters["slowest"] = slowest;
    state.SetLabel(method.name);
}

void methods(benchmark::internal::Benchmark *b) {
    for (std::size_t m = 0; m < engine::BUILD_METHODS.size(); ++m) b->Arg(static_cast<int>(m));
}

}  // namespace

BENCHMARK(BM_elements)->Apply(methods)->ArgName("method")->Iterations(SEEDS)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
