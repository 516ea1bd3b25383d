// Time of one refill of the filler letters, with the check that no letter
// completes a second place where a list word reads, around a finished
// puzzle of 20 words: from the alphabet, from the word list, and the
// mending a build does once its words stand.  Counters: cells redrawn and
// cells left unavoidable per refill.
#include <benchmark/benchmark.h>

#include <cstring>

#include "host/host.h"
#include "lexigrv.h"

namespace {

const char *const TWENTY_WORDS[] = {"ELEPHANT", "GIRAFFE", "ZEBRA",  "LION",   "HIPPO",  "TIGER",  "MONKEY",
                                    "PANDA",    "KOALA",   "CAMEL",  "BEAVER", "WALRUS", "JAGUAR", "BADGER",
                                    "FERRET",   "OTTER",   "MOOSE",  "BISON",  "LLAMA",  "RHINO"};

void built_puzzle() {
    number_of_words = 0;
    for (const char *w : TWENTY_WORDS) {
        std::strcpy(word[number_of_words].letter, w);
        direction_allowed[number_of_words++] = ALL_DIRECTIONS;
    }
    con::use_headless_backend();
    con::reset();
    con::start_screen();
    con::headless::set_idle_key(con::K_ENTER);
    set_default_colours(true);
    host::srand(1);
    make_puzzle(0);
}

void BM_refill(benchmark::State &state, void (*refill)()) {
    built_puzzle();
    double redrawn = 0, unavoidable = 0;
    for (auto _ : state) {
        refill();
        redrawn += filler_redraws;
        unavoidable += filler_unavoidable;
    }
    state.counters["redrawn"] = redrawn / state.iterations();
    state.counters["unavoidable"] = unavoidable / state.iterations();
}

}  // namespace

BENCHMARK_CAPTURE(BM_refill, alphabet, truly_random_grid)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_refill, word_list, pseudo_random_grid)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_refill, mend_after_build, mend_filler)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
