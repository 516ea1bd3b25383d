// Child processes: the printer command and the help viewer, each run from
// an argument vector (never a command line a shell would read, unless the
// program run is the shell itself) and waited for.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/host.h"

namespace host {
namespace {

constexpr int STATUS_NOT_STARTED = 127;  // what a shell reports for a missing command
constexpr std::size_t MAX_FIRST_LINE = 60;

// Runs in the child between fork and exec: only async-signal-safe calls.
// A failed exec is sent back through report, which closes by itself when
// the exec succeeds.
[[noreturn]] void exec_child(const char *program, char *const argv[], int stdin_fd, int output_fd, int report) {
    signal(SIGINT, SIG_DFL);
    signal(SIGQUIT, SIG_DFL);
    signal(SIGPIPE, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (stdin_fd >= 0) dup2(stdin_fd, STDIN_FILENO);
    if (output_fd >= 0) {
        dup2(output_fd, STDOUT_FILENO);
        dup2(output_fd, STDERR_FILENO);
    }
    execv(program, argv);
    const int error = errno;
    const ssize_t ignored = write(report, &error, sizeof error);
    (void)ignored;
    _exit(STATUS_NOT_STARTED);
}

// Feeds the bytes; a command that stops reading early is not an error of
// ours (its exit status tells whether it worked).
void feed(int fd, const std::string &bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

std::string first_line_of(std::FILE *f) {
    std::rewind(f);
    char line[256];
    if (!std::fgets(line, sizeof line, f)) return {};
    std::string s(line);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    if (s.size() > MAX_FIRST_LINE) s = s.substr(0, MAX_FIRST_LINE) + "...";
    return s;
}

// The dispositions this program changes while a child runs, and puts back.
class shielded_signals {
public:
    shielded_signals(bool feeding, bool interrupts) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        // A child that exits before reading everything must not take the
        // program down with SIGPIPE.
        if (feeding) keep(SIGPIPE, ignore);
        // The terminal's interrupt keys are the child's while it runs.
        if (interrupts) keep(SIGINT, ignore), keep(SIGQUIT, ignore);
    }
    ~shielded_signals() {
        for (int k = n_ - 1; k >= 0; --k) sigaction(kept_[k].signal, &kept_[k].previous, nullptr);
    }
    shielded_signals(const shielded_signals &) = delete;
    shielded_signals &operator=(const shielded_signals &) = delete;

private:
    struct kept {
        int signal;
        struct sigaction previous;
    };
    void keep(int signal, const struct sigaction &now) {
        kept_[n_].signal = signal;
        sigaction(signal, &now, &kept_[n_].previous);
        ++n_;
    }
    kept kept_[3] = {};
    int n_ = 0;
};

void close_fd(int &fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

child_outcome run_child(const std::string &program, const std::vector<std::string> &args,
                        const child_options &options) {
    child_outcome out;
    std::vector<char *> argv;
    for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);

    std::FILE *output = options.capture_output ? std::tmpfile() : nullptr;
    int report[2] = {-1, -1}, input[2] = {-1, -1};
    if ((options.capture_output && !output) || pipe2(report, O_CLOEXEC) != 0 ||
        (options.input && pipe2(input, O_CLOEXEC) != 0)) {
        out.start_error = errno;
        for (int *fd : {&report[0], &report[1], &input[0], &input[1]}) close_fd(*fd);
        if (output) std::fclose(output);
        return out;
    }
    const shielded_signals shield(options.input != nullptr, options.shield_interrupts);
    const pid_t pid = fork();
    if (pid == 0) exec_child(program.c_str(), argv.data(), input[0], output ? fileno(output) : -1, report[1]);
    close_fd(report[1]);
    close_fd(input[0]);
    if (pid < 0) {
        out.start_error = errno;
    } else {
        out.forked = true;
        if (options.watch) options.watch(pid);
        int error = 0;
        ssize_t got;
        do got = ::read(report[0], &error, sizeof error);
        while (got < 0 && errno == EINTR);
        out.started = got == 0;
        out.start_error = out.started ? 0 : error;
        if (options.input) feed(input[1], *options.input);
        close_fd(input[1]);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (options.watch) options.watch(0);
        out.signalled = WIFSIGNALED(status);
        out.signal = out.signalled ? WTERMSIG(status) : 0;
        out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (output) out.first_line = first_line_of(output);
    }
    close_fd(report[0]);
    close_fd(input[1]);
    if (output) std::fclose(output);
    return out;
}

}  // namespace host
