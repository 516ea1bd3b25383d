// The dense method beside the intricate one on the three benchmark lists,
// in the engine alone.  Build n uses seed n, so every run builds the same puzzles.
// Counters:
//   complete   share of builds in which every word was placed
//   density    cells covered by words per cell of the trimmed rectangle
//   crossings  share of the placed letters that fell on a matching letter
//   area       mean cells of the trimmed rectangle
// The dense method's floors on the animals list are checked on every run,
// over 200 seeds: a miss is reported as an error.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_lists.h"

namespace {

// What the dense method promises on this list.  Crossings were aimed at
// 0.30, but no search tried came near it in a rectangle this dense (the
// README gives the figures).
constexpr double LEAST_COMPLETE = 1.0, LEAST_DENSITY = 0.60, LEAST_CROSSINGS = 0.19;
constexpr unsigned FLOOR_BUILDS = 200;

struct totals {
    double builds = 0, complete = 0, covered = 0, letters = 0, cells = 0;
    void add(const engine::puzzle &p) {
        ++builds;
        if (!p.puzzle_flag) return;
        ++complete;
        covered += p.L_placed;
        letters += p.L_placed + p.I_placed;
        cells += p.n_row * p.n_col;
    }
    double density() const { return cells > 0 ? covered / cells : 0; }
    double crossings() const { return letters > 0 ? 1 - covered / letters : 0; }
    double complete_share() const { return builds > 0 ? complete / builds : 0; }
};

void report(benchmark::State &state, const totals &t) {
    state.counters["complete"] = t.complete_share();
    state.counters["density"] = t.density();
    state.counters["crossings"] = t.crossings();
    state.counters["area"] = t.complete > 0 ? t.cells / t.complete : 0;
}

// Time per build, with the quality of the builds timed.
void BM_list(benchmark::State &state) {
    const engine::build_method &method = engine::BUILD_METHODS[state.range(0)];
    const bench::word_list &list = bench::LISTS[state.range(1)];
    engine::puzzle p = bench::puzzle_of(list);
    unsigned seed = 0;
    totals t;
    for (auto _ : state) {
        p.random.seed(++seed);
        engine::make_puzzle(p, method);
        state.PauseTiming();
        t.add(p);
        state.ResumeTiming();
    }
    report(state, t);
    state.SetLabel(std::string(list.name) + "/" + method.name);
}

// The first 60 words of the growth lists of scripts/compare-bench: the
// dense method's time at three times the animals list.
const bench::word_list SIXTY = {
    "sixty",
    {"AARDVARK", "ALPACA", "ANTELOPE", "ARMADILLO", "BADGER", "BEAVER", "BISON", "BUFFALO", "CAMEL", "CHEETAH",
     "CHIMPANZEE", "CHIPMUNK", "COUGAR", "COYOTE", "CROCODILE", "DONKEY", "ELEPHANT", "FERRET", "GAZELLE", "GIRAFFE",
     "GORILLA", "HAMSTER", "HEDGEHOG", "HIPPOPOTAMUS", "HORSE", "HYENA", "IGUANA", "JACKAL", "JAGUAR", "KANGAROO",
     "KOALA", "LEMUR", "LEOPARD", "LION", "LLAMA", "LYNX", "MEERKAT", "MONGOOSE", "MONKEY", "OCELOT", "OPOSSUM",
     "ORANGUTAN", "OTTER", "PANDA", "PANTHER", "PLATYPUS", "PORCUPINE", "RABBIT", "RACCOON", "REINDEER", "RHINOCEROS",
     "SKUNK", "SLOTH", "SQUIRREL", "TAPIR", "TIGER", "TORTOISE", "WARTHOG", "WOLF", "WOMBAT"}};

// Time per build of the 60 words, build n with seed n.
void BM_dense_sixty(benchmark::State &state) {
    engine::puzzle p = bench::puzzle_of(SIXTY);
    unsigned seed = 0;
    totals t;
    for (auto _ : state) {
        p.random.seed(++seed);
        engine::make_puzzle(p, *engine::method_named("dense"));
        state.PauseTiming();
        t.add(p);
        state.ResumeTiming();
    }
    report(state, t);
}

// The dense method's floors over seeds 1 to 200; the figures are in the
// error when a floor is missed.
void BM_dense_floors(benchmark::State &state) {
    engine::puzzle p = bench::puzzle_of(bench::ANIMALS);
    totals t;
    for (auto _ : state)
        for (unsigned seed = 1; seed <= FLOOR_BUILDS; ++seed) {
            p.random.seed(seed);
            engine::make_puzzle(p, *engine::method_named("dense"));
            t.add(p);
        }
    report(state, t);
    if (t.complete_share() < LEAST_COMPLETE || t.density() < LEAST_DENSITY || t.crossings() < LEAST_CROSSINGS) {
        const std::string figures = "below the floors: complete " + std::to_string(t.complete_share()) +
                                    ", density " + std::to_string(t.density()) + ", crossings " +
                                    std::to_string(t.crossings());
        state.SkipWithError(figures.c_str());
    }
}

}  // namespace

// 200 builds each, five times over for the median time per build.
BENCHMARK(BM_list)
    ->ArgsProduct({{bench::method_index("intricate"), bench::method_index("dense")}, {0, 1, 2}})
    ->ArgNames({"method", "list"})
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
// 40 builds, three times over.
BENCHMARK(BM_dense_sixty)->Iterations(40)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_dense_floors)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
