// The safety net that gives the terminal back on fatal signals and at exit.
#include "console/restore.h"

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace con::detail {
namespace {

// Termination requests and crashes.  SIGINT is here too: in raw mode Ctrl-C
// is a key, so a SIGINT can only come from kill, and curses' own handler
// would otherwise exit without restoring our settings.
constexpr int FATAL_SIGNALS[] = {SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t N_SIGNALS = std::size(FATAL_SIGNALS);
constexpr std::size_t MAX_RESET_BYTES = 256;
// A stack of its own lets the handler run after a stack overflow.
constexpr std::size_t HANDLER_STACK_BYTES = 64 * 1024;

// Everything the handler touches is set up before the handlers go in and
// is plain data.
int tty = -1;
termios saved_settings;
char reset_sequence[MAX_RESET_BYTES];
std::size_t reset_length = 0;
std::atomic<bool> pending{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");

struct sigaction previous[N_SIGNALS];
bool installed[N_SIGNALS];
void (*hook)() = nullptr;
bool exit_hook_registered = false;
alignas(16) char handler_stack[HANDLER_STACK_BYTES];
// A program we started and wait for (the help viewer, the printer
// command).  If we are ended while it runs it must end too, or it would
// go on reading the user's keys on a terminal nobody else owns.
std::atomic<pid_t> child{0};
static_assert(std::atomic<pid_t>::is_always_lock_free, "the signal handler reads the child's pid");
constexpr int CHILD_GRACE_STEPS = 100;  // of 10 ms: a second to clean up

void write_all(const char *p, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(tty, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
}

// Asks the child to stop as we were asked, gives it a moment to put the
// terminal right itself, then makes sure it is gone.  Async-signal-safe.
void end_child(int sig) {
    const pid_t pid = child.exchange(0);
    if (pid <= 0) return;
    const bool asked = sig == SIGTERM || sig == SIGHUP || sig == SIGQUIT || sig == SIGINT;
    kill(pid, asked ? sig : SIGTERM);
    const timespec step{0, 10 * 1000 * 1000};
    for (int i = 0; i < CHILD_GRACE_STEPS; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) != 0) return;
        nanosleep(&step, nullptr);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

extern "C" void on_fatal_signal(int sig) {
    const int saved_errno = errno;
    end_child(sig);
    restore_terminal_now();
    errno = saved_errno;
    // SA_RESETHAND has put the default action back and the signal is
    // blocked while we run: it takes effect the moment we return.
    raise(sig);
}

void use_handler_stack() {
    stack_t ss{};
    ss.ss_sp = handler_stack;
    ss.ss_size = sizeof handler_stack;
    sigaltstack(&ss, nullptr);
}

void install_handlers() {
    use_handler_stack();
    struct sigaction sa{};
    sa.sa_handler = on_fatal_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND | SA_ONSTACK;
    for (std::size_t i = 0; i < N_SIGNALS; ++i) {
        installed[i] = false;
        struct sigaction old{};
        if (sigaction(FATAL_SIGNALS[i], nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
        installed[i] = sigaction(FATAL_SIGNALS[i], &sa, &previous[i]) == 0;
    }
}

void remove_handlers() {
    for (std::size_t i = 0; i < N_SIGNALS; ++i)
        if (installed[i]) sigaction(FATAL_SIGNALS[i], &previous[i], nullptr);
    std::memset(installed, 0, sizeof installed);
}

void at_exit() {
    if (!pending.load()) return;
    if (hook) hook();
    restore_terminal_now();
}

}  // namespace

void arm_terminal_restore(int tty_fd, const termios &saved, std::string_view reset_bytes,
                          void (*exit_hook)()) {
    tty = tty_fd;
    saved_settings = saved;
    reset_length = std::min(reset_bytes.size(), MAX_RESET_BYTES);
    std::memcpy(reset_sequence, reset_bytes.data(), reset_length);
    hook = exit_hook;
    pending.store(true);
    install_handlers();
    if (!exit_hook_registered) exit_hook_registered = std::atexit(at_exit) == 0;
}

void disarm_terminal_restore() {
    pending.store(false);
    hook = nullptr;
    remove_handlers();
}

void set_child(pid_t pid) { child.store(pid); }

void restore_terminal_now() {
    if (!pending.exchange(false)) return;
    write_all(reset_sequence, reset_length);
    tcsetattr(tty, TCSANOW, &saved_settings);
}

}  // namespace con::detail
