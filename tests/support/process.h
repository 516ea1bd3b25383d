// Running outside programs from the tests: commands, polling with a
// deadline (never a fixed sleep), children killed by their own pid.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace test {

constexpr auto POLL_INTERVAL = std::chrono::milliseconds(50);

// Runs a command through /bin/sh and returns its standard output (its
// standard error is dropped).  *status, when given, gets the exit status,
// or -1 when the command could not be run or was killed.
std::string run_command(const std::string &command, int *status = nullptr);

// A program on PATH.
bool have_program(const std::string &name);

// The whole file, or "" when it cannot be read.
std::string read_file(const std::string &path);

// Puts a word between single quotes for /bin/sh.
std::string shell_quote(const std::string &word);

// Calls done() until it returns true or the timeout passes; returns its last
// answer.
template <class F>
bool poll_until(F done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (done()) return true;
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
    return done();
}

// A program started in the background and ended (SIGTERM, then SIGKILL if
// it does not go) when the object goes.
class Background {
public:
    // argv[0] is the path of the program.  Its output goes to output_file.
    Background(const std::vector<std::string> &argv, const std::string &output_file);
    ~Background();
    Background(const Background &) = delete;
    Background &operator=(const Background &) = delete;
    bool started() const { return pid_ > 0; }
    bool running();

private:
    pid_t pid_ = -1;
};

// Whether a process of ours or another's is still running; one that has
// ended but that no one has reaped (a zombie) is not.
bool process_running(pid_t pid);

// Names of the entries of a directory, sorted ("." and ".." left out).
std::vector<std::string> directory_entries(const std::string &path);

}  // namespace test
