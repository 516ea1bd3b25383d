// Time per build as the program makes it: the build screen drawn on the
// headless console and the keyboard asked as the build goes, for each
// method on the animals list.  Run it under `perf record` to see the share
// of the keyboard polls (the console's kbhit and the build screen's ESC
// check) in a build.
#include <benchmark/benchmark.h>

#include "bench_lists.h"
#include "program/lexigrv.h"

namespace {

void BM_screen_build(benchmark::State &state) {
    const engine::build_method &method = engine::BUILD_METHODS[state.range(0)];
    session.words.clear();
    for (const std::string &w : bench::ANIMALS.words) session.words.add({w});
    con::use_headless_backend();
    con::reset();
    con::start_screen();
    con::headless::set_idle_key(con::K_ENTER);  // the build's closing key
    session.colours = default_colours(true);
    unsigned seed = 0;
    for (auto _ : state) {
        session.puzzle.random.seed(++seed);
        make_puzzle(method);
    }
    state.SetLabel(std::string("animals/") + method.name);
}

}  // namespace

// The puzzle menu's four methods, the first four of the table.
BENCHMARK(BM_screen_build)->DenseRange(0, 3)->ArgName("method")->Unit(benchmark::kMillisecond)->MinTime(0.2);

BENCHMARK_MAIN();
