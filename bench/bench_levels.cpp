// The three levels of lexigrv-make side by side: 1,000 seeds of each on
// the three benchmark lists, run as a user runs it (a set of its own
// sizes, so that puzzle n is the one its seed builds alone), timed on the
// wall clock.  The counters are the means of the report's difficulty:
//   decoys   false starts of the list's words the filler reads
//   planted  decoys drawn in on purpose (hard)
//   score    the difficulty score, 0 to 100
// and puzzles_per_second, the time the decoys cost included.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "batch_maker.h"

#include "bench_lists.h"

namespace {

constexpr int SEEDS = 1000;

using bench::run_batch_maker;
using bench::work_dir;

void BM_level(benchmark::State &state, const bench::word_list &list, const char *level) {
    const work_dir dir;
    {
        std::ofstream words(dir.file("list.txt"));
        for (const std::string &w : list.words) words << w << "\n";
    }
    const std::vector<std::string> args = {dir.file("list.txt"), "--level", level, "-s", "1",
                                           "-n", std::to_string(SEEDS), "--own-sizes", "-o", "/dev/null",
                                           "-j", dir.file("report.json")};
    for (auto _ : state)
        if (run_batch_maker(args) != 0) state.SkipWithError("lexigrv-make failed");
    std::ifstream in(dir.file("report.json"));
    const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    if (report.is_discarded()) return state.SkipWithError("no report");
    double decoys = 0, planted = 0, score = 0;
    for (const nlohmann::json &p : report["puzzles"]) {
        decoys += p["difficulty"]["decoys"].get<double>();
        planted += p["difficulty"]["decoys_planted"].get<double>();
        score += p["difficulty"]["score"].get<double>();
    }
    const double n = static_cast<double>(report["puzzles"].size());
    state.counters["decoys"] = decoys / n;
    state.counters["planted"] = planted / n;
    state.counters["score"] = score / n;
    state.counters["puzzles_per_second"] =
        benchmark::Counter(static_cast<double>(SEEDS) * state.iterations(), benchmark::Counter::kIsRate);
}

void register_levels() {
    for (const bench::word_list &list : bench::LISTS)
        for (const char *level : {"easy", "medium", "hard"})
            benchmark::RegisterBenchmark((std::string("BM_level/") + list.name + "/" + level).c_str(), BM_level, list,
                                         level)
                ->Iterations(1)
                ->UseRealTime()
                ->Unit(benchmark::kSecond);
}

}  // namespace

int main(int argc, char **argv) {
    register_levels();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
