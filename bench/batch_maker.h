// lexigrv-make run as a user runs it, for the benchmarks that time the
// whole program: a scratch folder of its own, and the program started
// with arguments and waited for.
#pragma once

#include <spawn.h>
#include <sys/resource.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char **environ;

namespace bench {

class work_dir {
public:
    work_dir() {
        char name[] = "/tmp/lexigrv-bench-XXXXXX";
        path_ = mkdtemp(name) ? name : "";
    }
    ~work_dir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    work_dir(const work_dir &) = delete;
    work_dir &operator=(const work_dir &) = delete;
    std::string file(const std::string &name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Its exit status (-1 when it could not be run or did not exit) and its
// peak resident memory in kilobytes.
struct finished {
    int status = -1;
    long peak_kb = 0;
};

inline finished run_measured(const std::vector<std::string> &args) {
    std::vector<char *> argv;
    std::string program = LEXIGRV_MAKE_BINARY;
    argv.push_back(program.data());
    for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    finished f;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return f;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return f;
    f.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    f.peak_kb = usage.ru_maxrss;
    return f;
}

inline int run_batch_maker(const std::vector<std::string> &args) { return run_measured(args).status; }

}  // namespace bench
