// Child processes: the printer command and the help viewer, each run from
// an argument vector (never a command line a shell would read, unless the
// program run is the shell itself) and waited for.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/host.h"

namespace host {
namespace {

constexpr int STATUS_NOT_STARTED = 127;  // what a shell reports for a missing command
constexpr std::size_t MAX_FIRST_LINE = 60;
// A child told to stop gets this long to end by itself before it is killed.
constexpr int STOP_GRACE_MS = 1000;
constexpr int STOP_STEP_MS = 10;

// Runs in the child between fork and exec: only async-signal-safe calls.
// A failed exec is sent back through report, which closes by itself when
// the exec succeeds.
[[noreturn]] void exec_child(const char *program, char *const argv[], int stdin_fd, int output_fd, int report,
                             bool own_group) {
    if (own_group) setpgid(0, 0);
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

void pause_ms(int ms) {
    const timespec step{ms / 1000, (ms % 1000) * 1000L * 1000L};
    nanosleep(&step, nullptr);
}

// Whether the caller still wants to wait; without a question, always.
bool still_wanted(const std::function<bool()> &keep_waiting) { return !keep_waiting || keep_waiting(); }

// Feeds the bytes; a command that stops reading early is not an error of
// ours (its exit status tells whether it worked).  With keep_waiting the
// pipe does not block, so that a command that never reads cannot hold us
// once the pipe is full.  False when keep_waiting said to stop.
bool feed(int fd, const std::string &bytes, const std::function<bool()> &keep_waiting) {
    if (keep_waiting) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n >= 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (errno == EINTR) continue;
        if (errno != EAGAIN) return true;
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, KEEP_WAITING_MS) == 0 && !still_wanted(keep_waiting)) return false;
    }
    return true;
}

// The child and, when it leads a group of its own, everything it started.
void signal_child(pid_t pid, bool own_group, int sig) {
    if (!own_group || kill(-pid, sig) != 0) kill(pid, sig);
}

// A child that is still running when we stop waiting for it (asked to, or
// unwinding past it) is ended: asked first, then killed, and always reaped,
// so that nothing of it is left running or as a zombie.
class running_child {
public:
    running_child(pid_t pid, bool own_group, child_watch watch) : pid_(pid), own_group_(own_group), watch_(watch) {
        if (watch_) watch_(pid_);
    }
    ~running_child() {
        if (!reaped_) end();
        if (watch_) watch_(0);
    }
    running_child(const running_child &) = delete;
    running_child &operator=(const running_child &) = delete;

    // True once it has ended, its status in *status.
    bool ended(int *status) {
        if (reaped_) return true;
        pid_t got;
        do got = waitpid(pid_, status, WNOHANG);
        while (got < 0 && errno == EINTR);
        reaped_ = got == pid_ || got < 0;
        return reaped_;
    }
    // Waits until it ends, asking keep_waiting in between; false when it
    // said to stop (the child still runs then).
    bool wait(int *status, const std::function<bool()> &keep_waiting) {
        if (!keep_waiting) {
            while (waitpid(pid_, status, 0) < 0 && errno == EINTR) {
            }
            reaped_ = true;
            return true;
        }
        while (!ended(status)) {
            pause_ms(KEEP_WAITING_MS);
            if (!ended(status) && !keep_waiting()) return false;
        }
        return true;
    }
    int end() {
        int status = 0;
        signal_child(pid_, own_group_, SIGTERM);
        for (int waited = 0; waited < STOP_GRACE_MS; waited += STOP_STEP_MS) {
            if (ended(&status)) return status;
            pause_ms(STOP_STEP_MS);
        }
        signal_child(pid_, own_group_, SIGKILL);
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        reaped_ = true;
        return status;
    }

private:
    pid_t pid_;
    bool own_group_;
    child_watch watch_;
    bool reaped_ = false;
};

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

// The pipes and scratch file of one run, closed however the run ends (a
// keep_waiting that throws included).
struct run_files {
    int report[2] = {-1, -1}, input[2] = {-1, -1};
    std::FILE *output = nullptr;
    run_files() = default;
    run_files(const run_files &) = delete;
    run_files &operator=(const run_files &) = delete;
    ~run_files() {
        for (int *fd : {&report[0], &report[1], &input[0], &input[1]}) close_fd(*fd);
        if (output) std::fclose(output);
    }
};

}  // namespace

child_outcome run_child(const std::string &program, const std::vector<std::string> &args,
                        const child_options &options) {
    child_outcome out;
    std::vector<char *> argv;
    for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);

    run_files f;
    f.output = options.capture_output ? std::tmpfile() : nullptr;
    if ((options.capture_output && !f.output) || pipe2(f.report, O_CLOEXEC) != 0 ||
        (options.input && pipe2(f.input, O_CLOEXEC) != 0)) {
        out.start_error = errno;
        return out;
    }
    const shielded_signals shield(options.input != nullptr, options.shield_interrupts);
    const bool own_group = static_cast<bool>(options.keep_waiting);
    const pid_t pid = fork();
    if (pid == 0)
        exec_child(program.c_str(), argv.data(), f.input[0], f.output ? fileno(f.output) : -1, f.report[1],
                   own_group);
    close_fd(f.report[1]);
    close_fd(f.input[0]);
    if (pid < 0) {
        out.start_error = errno;
        return out;
    }
    out.forked = true;
    // Both sides set the group, so that it exists whichever runs first.
    if (own_group) setpgid(pid, pid);
    running_child child(pid, own_group, options.watch);
    int error = 0;
    ssize_t got;
    do got = ::read(f.report[0], &error, sizeof error);
    while (got < 0 && errno == EINTR);
    out.started = got == 0;
    out.start_error = out.started ? 0 : error;
    bool waiting = !options.input || feed(f.input[1], *options.input, options.keep_waiting);
    close_fd(f.input[1]);
    int status = 0;
    if (waiting) waiting = child.wait(&status, options.keep_waiting);
    // Told to stop: unless it ended meanwhile, it is ended, and says so.
    if (!waiting && !child.ended(&status)) {
        status = child.end();
        out.stopped = true;
    }
    out.signalled = WIFSIGNALED(status);
    out.signal = out.signalled ? WTERMSIG(status) : 0;
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (f.output) out.first_line = first_line_of(f.output);
    return out;
}

}  // namespace host
