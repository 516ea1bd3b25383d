// Puzzles per second of lexigrv-make at scale: 1,000 puzzles of 20 words
// by each method, run as a user runs it (a seed, text pages and the JSON
// report written to files), timed on the wall clock since the work is done
// by the child process.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char **environ;

namespace {

constexpr int PUZZLES = 1000;
const char TWENTY_WORDS[] =
    "ELEPHANT\nGIRAFFE\nZEBRA\nLION\nHIPPO\nTIGER\nMONKEY\nPANDA\nKOALA\nCAMEL\n"
    "BEAVER\nWALRUS\nJAGUAR\nBADGER\nFERRET\nOTTER\nMOOSE\nBISON\nLLAMA\nRHINO\n";

class work_dir {
public:
    work_dir() {
        char name[] = "/tmp/lexigrv-bench-XXXXXX";
        path_ = mkdtemp(name) ? name : "";
        std::ofstream(file("twenty.txt")) << TWENTY_WORDS;
    }
    ~work_dir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    std::string file(const std::string &name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

int run_batch_maker(const std::vector<std::string> &args) {
    std::vector<char *> argv;
    std::string program = LEXIGRV_MAKE_BINARY;
    argv.push_back(program.data());
    for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_batch(benchmark::State &state, const char *method) {
    const work_dir dir;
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
