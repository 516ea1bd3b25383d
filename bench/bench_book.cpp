// A print-on-demand book of 500 puzzles from 5 lists, keys 4 to a page,
// on 2 threads, run as a user runs it; and its peak memory beside one of
// 100 puzzles, which streaming the pages keeps about the same.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "batch_maker.h"

namespace {

// Lists of the sizes a puzzle book holds, 12 to 20 words, on grids of 12
// to 17 cells a side; a list of a hundred words makes a different book.
const char *const LISTS[] = {"animals.txt", "ocean.txt"};
const char SCIENCE[] = "ATOM\nCELL\nGENE\nMASS\nHEAT\nWAVE\nACID\nBASE\nIRON\nGAS\nION\nLENS\nORBIT\nSOLAR\nLUNAR\n"
                       "PRISM\nFORCE\nSPEED\nLIGHT\nSOUND\n";
const char BIRDS[] = "ROBIN\nEAGLE\nHERON\nSWIFT\nRAVEN\nFALCON\nPIGEON\nSPARROW\nOWL\nCRANE\nSTORK\nFINCH\n";
const char TWENTY_WORDS[] =
    "ELEPHANT\nGIRAFFE\nZEBRA\nLION\nHIPPO\nTIGER\nMONKEY\nPANDA\nKOALA\nCAMEL\n"
    "BEAVER\nWALRUS\nJAGUAR\nBADGER\nFERRET\nOTTER\nMOOSE\nBISON\nLLAMA\nRHINO\n";

void BM_book(benchmark::State &state) {
    const int puzzles = static_cast<int>(state.range(0));
    const bench::work_dir dir;
    std::ofstream(dir.file("twenty.txt")) << TWENTY_WORDS;
    std::ofstream(dir.file("birds.txt")) << BIRDS;
    std::ofstream(dir.file("science.txt")) << SCIENCE;
    std::vector<std::string> args = {"--book", "-w", dir.file("twenty.txt"), "-w", dir.file("birds.txt"),
                                     "-w", dir.file("science.txt")};
    for (const char *list : LISTS) args.insert(args.end(), {"-w", std::string(EXAMPLES_DIR) + "/" + list});
    args.insert(args.end(), {"-n", std::to_string(puzzles), "-s", "1", "--keys-per-page", "4", "-J", "2", "-o",
                             dir.file("book.pdf")});
    long peak = 0;
    for (auto _ : state) {
        const bench::finished f = bench::run_measured(args);
        if (f.status != 0) state.SkipWithError("lexigrv-make failed");
        peak = f.peak_kb;
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024;
    state.counters["puzzles_per_second"] =
        benchmark::Counter(static_cast<double>(puzzles) * state.iterations(), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_book)->Arg(100)->Arg(500)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
