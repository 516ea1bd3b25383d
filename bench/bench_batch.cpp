// Puzzles per second of lexigrv-make at scale: 1,000 puzzles of 20 words
// by each method, run as a user runs it (a seed, text pages and the JSON
// report written to files), timed on the wall clock since the work is done
// by the child process.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "batch_maker.h"

namespace {

constexpr int PUZZLES = 1000;
const char TWENTY_WORDS[] =
    "ELEPHANT\nGIRAFFE\nZEBRA\nLION\nHIPPO\nTIGER\nMONKEY\nPANDA\nKOALA\nCAMEL\n"
    "BEAVER\nWALRUS\nJAGUAR\nBADGER\nFERRET\nOTTER\nMOOSE\nBISON\nLLAMA\nRHINO\n";

using bench::run_batch_maker;
using bench::work_dir;

void BM_batch(benchmark::State &state, const char *method) {
    const work_dir dir;
    std::ofstream(dir.file("twenty.txt")) << TWENTY_WORDS;
    const std::vector<std::string> args = {dir.file("twenty.txt"), "-m", method, "-s", "1",
                                           "-n", std::to_string(PUZZLES), "-o", dir.file("pages.txt"),
                                           "-j", dir.file("report.json")};
    for (auto _ : state)
        if (run_batch_maker(args) != 0) state.SkipWithError("lexigrv-make failed");
    state.counters["puzzles_per_second"] =
        benchmark::Counter(static_cast<double>(PUZZLES) * state.iterations(), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK_CAPTURE(BM_batch, intricate, "intricate")->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_batch, quick, "quick")->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_batch, sparse, "sparse")->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_batch, single, "single")->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
