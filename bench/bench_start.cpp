// What a short run of lexigrv-make costs, start-up most of all: --version,
// one puzzle as text pages, and one as a PDF, which alone loads the drawn
// pages' module and cairo, fontconfig and the fonts with it.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "batch_maker.h"

namespace {

const char WORDS[] = "ELEPHANT\nGIRAFFE\nZEBRA\nLION\nHIPPO\nTIGER\nMONKEY\nPANDA\n";

void BM_start(benchmark::State &state, const char *output) {
    const bench::work_dir dir;
    std::ofstream(dir.file("words.txt")) << WORDS;
    const std::vector<std::string> args =
        *output ? std::vector<std::string>{dir.file("words.txt"), "-s", "1", "-o", dir.file(output)}
                : std::vector<std::string>{"--version"};
    for (auto _ : state)
        if (bench::run_batch_maker(args) != 0) state.SkipWithError("lexigrv-make failed");
}

}  // namespace

BENCHMARK_CAPTURE(BM_start, version, "")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_start, text_puzzle, "pages.txt")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_start, pdf_puzzle, "pages.pdf")->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
