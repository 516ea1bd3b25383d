// Time of one refill of the filler letters, with the check that no letter
// completes a second place where a list word reads, around a finished
// puzzle of 20 words: from the alphabet, from the word list, and the
// mending a build does once its words stand.  Counters: cells redrawn and
// cells left unavoidable per refill.
#include <benchmark/benchmark.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/puzzle.h"

namespace {

const char *const TWENTY_WORDS[] = {"ELEPHANT", "GIRAFFE", "ZEBRA", "LION",   "HIPPO",  "TIGER",  "MONKEY",
                                    "PANDA",    "KOALA",   "CAMEL", "BEAVER", "WALRUS", "JAGUAR", "BADGER",
                                    "FERRET",   "OTTER",   "MOOSE", "BISON",  "LLAMA",  "RHINO"};

engine::puzzle built_puzzle() {
    engine::puzzle p(engine::GRID_ROWS, engine::GRID_COLS);
    std::vector<engine::word_record> words;
    for (const char *w : TWENTY_WORDS) words.push_back({w});
    p.set_words(std::move(words));
    p.random.seed(1);
    engine::make_puzzle(p, *engine::method_named("intricate"));
    return p;
}

void BM_refill(benchmark::State &state, void (*refill)(engine::puzzle &)) {
    engine::puzzle p = built_puzzle();
    double redrawn = 0, unavoidable = 0;
    for (auto _ : state) {
        refill(p);
        redrawn += p.filler_redraws;
        unavoidable += p.filler_unavoidable;
    }
    state.counters["redrawn"] = redrawn / state.iterations();
    state.counters["unavoidable"] = unavoidable / state.iterations();
}

}  // namespace

BENCHMARK_CAPTURE(BM_refill, alphabet, engine::truly_random_grid)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_refill, word_list, engine::pseudo_random_grid)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_refill, mend_after_build, engine::mend_filler)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
