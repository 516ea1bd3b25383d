// Time per puzzle build for each building method on three fixed word lists,
// with the quality of the result as counters:
//   crossings  share of the placed letters that fell on a matching letter
//   density    letters placed per cell of the trimmed rectangle
//   complete   share of builds in which every word was placed
// Build n uses seed n, so every run builds the same puzzles.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "host/host.h"
#include "lexigrv.h"

namespace {

struct word_list {
    const char *name;
    std::vector<const char *> words;
};

const word_list LISTS[] = {
    {"animals",
     {"ELEPHANT", "GIRAFFE", "KANGAROO", "CROCODILE", "ALLIGATOR", "HIPPOPOTAMUS", "RHINOCEROS",
      "CHIMPANZEE", "GORILLA", "LEOPARD", "CHEETAH", "PANTHER", "BUFFALO", "ANTELOPE", "ZEBRA",
      "OSTRICH", "PELICAN", "FLAMINGO", "PENGUIN", "DOLPHIN"}},
    {"science",
     {"ATOM", "CELL", "GENE", "MASS", "HEAT", "WAVE", "ACID", "BASE", "IRON", "GAS", "ION", "LENS",
      "ORBIT", "SOLAR", "LUNAR", "PRISM", "FORCE", "SPEED", "LIGHT", "SOUND"}},
    {"long",
     {"PHOTOSYNTHESIS", "ELECTROMAGNETIC", "THERMODYNAMICS", "CHROMATOGRAPHY", "SPECTROSCOPY",
      "BIOLUMINESCENCE", "MICROORGANISM", "CONSTELLATION", "EVAPORATION", "CONDENSATION",
      "PRECIPITATION", "TRANSPIRATION"}},
};
constexpr int N_LISTS = sizeof LISTS / sizeof LISTS[0];
constexpr int N_METHODS = 4;
const char *const METHOD_NAMES[N_METHODS] = {"intricate", "quick", "sparse", "single"};

void use_list(const word_list &list) {
    number_of_words = 0;
    for (const char *w : list.words) {
        std::strcpy(word[number_of_words].letter, w);
        direction_allowed[number_of_words++] = ALL_DIRECTIONS;
    }
}

bool every_word_placed() {
    for (int k = 0; k < number_of_words; ++k)
        if (direction[k] == 0) return false;
    return true;
}

// The build ends waiting for a key; the headless console has none, and
// says so by throwing once the result is on the screen.
void build(int method) {
    try {
        make_puzzle(method);
    } catch (const con::EndOfInput &) {
    }
}

void BM_build(benchmark::State &state) {
    const int method = static_cast<int>(state.range(0));
    use_list(LISTS[state.range(1)]);
    con::use_headless_backend();
    con::reset();
    con::start_screen();
    set_default_colours(true);

    unsigned seed = 0;
    double crossings = 0, letters = 0, cells = 0, complete = 0;
    for (auto _ : state) {
        host::srand(++seed);
        build(method);
        state.PauseTiming();
        if (every_word_placed()) {
            ++complete;
            crossings += I_placed;
            letters += I_placed + L_placed;
            cells += n_row * n_col;
        }
        state.ResumeTiming();
    }
    state.counters["crossings"] = letters > 0 ? crossings / letters : 0;
    state.counters["density"] = cells > 0 ? letters / cells : 0;
    state.counters["complete"] = complete / static_cast<double>(seed);
    state.SetLabel(std::string(LISTS[state.range(1)].name) + "/" + METHOD_NAMES[method]);
}

void all_lists_and_methods(benchmark::internal::Benchmark *b) {
    for (int list = 0; list < N_LISTS; ++list)
        for (int method = 0; method < N_METHODS; ++method) b->Args({method, list});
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
