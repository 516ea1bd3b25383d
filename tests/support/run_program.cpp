/*
 * Runs a program to its end in a forked child and returns its exit status with the text of both
 * output streams. Each stream goes to a temporary file that the parent creates before the fork and
 * reads and removes after the wait, when the output is complete.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace test {
namespace {

// Output goes to files rather than pipes, so that a program writing much
// to both streams can never block on a full pipe.
int capture_file(std::string *path) {
    // mkstemp replaces the X's in place with a unique name, so this must be a writable array, and
    // the path is copied only after the call.
    char name[] = "/tmp/lexigrv-run-XXXXXX";
    const int fd = mkstemp(name);
    *path = name;
    return fd;
}

std::string slurp_and_remove(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::remove(path.c_str());
    return text.str();
}

// Runs in the child and never returns: it ends in the new program or in _exit, with 126 when the
// directory cannot be entered and 127 when the program cannot be started.
[[noreturn]] void exec_child(const std::string &path, const std::vector<std::string> &args,
                             const std::vector<std::pair<std::string, std::string>> &env,
                             const std::string &directory, int out_fd, int err_fd) {
    const int null_fd = open("/dev/null", O_RDONLY);
    dup2(null_fd, STDIN_FILENO);
    dup2(out_fd, STDOUT_FILENO);
    dup2(err_fd, STDERR_FILENO);
    // Unset before the caller's variables are applied, so that a seed given in env still takes
    // effect.
    unsetenv("LEXIGRV_SEED");
    for (const auto &[name, value] : env) {
        if (value.empty())
            unsetenv(name.c_str());
        else
            setenv(name.c_str(), value.c_str(), 1);
    }
    // The directory changes before execv, so a relative program path is looked up from the new
    // directory.
    if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(126);
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(path.c_str()));
    for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
    _exit(127);
}

}  // namespace

program_run run_program(const std::string &path, const std::vector<std::string> &args,
                        const std::vector<std::pair<std::string, std::string>> &env,
                        const std::string &directory) {
    std::string out_path, err_path;
    const int out_fd = capture_file(&out_path);
    const int err_fd = capture_file(&err_path);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) exec_child(path, args, env, directory, out_fd, err_fd);
    close(out_fd);
    close(err_fd);
    int status = 0;
    program_run run{-1, "", ""};
    // A child ended by signal 9 gives 137. The status stays -1 when the fork or the wait fails.
    if (pid > 0 && waitpid(pid, &status, 0) == pid)
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = slurp_and_remove(out_path);
    run.err = slurp_and_remove(err_path);
    return run;
}

}  // namespace test
