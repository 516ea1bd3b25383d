// Temporary files that never outlive the program.  Each one made here is
// listed until it is renamed into place or removed; a signal that would end
// the program removes every listed file first, then gets the end it would
// have had (the handler found in place is chained to, the default
// otherwise).  The list is touched only with those signals held back, and
// threads that hold them back for good (the builders) never run the
// handler, so the handler always sees a list that is whole.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "host/host.h"

namespace host {
namespace {

// Every signal whose default is to end the program and that a user, a
// shell or a closed pipe sends: the program ends, the files go.
constexpr int CLEANUP_SIGNALS[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGPIPE,   SIGUSR1, SIGUSR2,
                                   SIGALRM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGABRT};
constexpr std::size_t N_SIGNALS = std::size(CLEANUP_SIGNALS);

std::vector<std::string> listed;
struct sigaction previous[N_SIGNALS];
pid_t owner = 0;  // a forked child on its way to exec must not remove our files

sigset_t cleanup_set() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : CLEANUP_SIGNALS) sigaddset(&set, sig);
    return set;
}

std::size_t index_of(int sig) {
    return static_cast<std::size_t>(std::find(std::begin(CLEANUP_SIGNALS), std::end(CLEANUP_SIGNALS), sig) -
                                    std::begin(CLEANUP_SIGNALS));
}

extern "C" void on_cleanup_signal(int sig, siginfo_t *info, void *context) {
    const int saved_errno = errno;
    if (getpid() == owner)
        for (const std::string &path : listed) ::unlink(path.c_str());
    const std::size_t i = index_of(sig);
    const struct sigaction &before = previous[i];
    sigaction(sig, &before, nullptr);
    errno = saved_errno;
    if (before.sa_flags & SA_SIGINFO) {
        before.sa_sigaction(sig, info, context);
    } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
        before.sa_handler(sig);
    } else if (before.sa_handler == SIG_DFL) {
        // Blocked while we run: the default action comes as we return.
        raise(sig);
    }
}

bool ours(const struct sigaction &now) {
    return (now.sa_flags & SA_SIGINFO) && now.sa_sigaction == on_cleanup_signal;
}

// Put in (again) at every new file: a screen started since may have put
// its own handler over ours, and ours then chains to it.  A signal the
// program was told to ignore stays ignored.
void install_handlers() {
    owner = getpid();
    struct sigaction sa{};
    sa.sa_sigaction = on_cleanup_signal;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sa.sa_mask = cleanup_set();
    for (std::size_t i = 0; i < N_SIGNALS; ++i) {
        struct sigaction now{};
        if (sigaction(CLEANUP_SIGNALS[i], nullptr, &now) != 0 || ours(now) || now.sa_handler == SIG_IGN) continue;
        previous[i] = now;
        sigaction(CLEANUP_SIGNALS[i], &sa, nullptr);
    }
}

std::string temp_directory() {
    const char *dir = std::getenv("TMPDIR");
    return dir && *dir ? dir : "/tmp";
}

}  // namespace

cleanup_signals_held::cleanup_signals_held() {
    const sigset_t set = cleanup_set();
    pthread_sigmask(SIG_BLOCK, &set, &before_);
}

cleanup_signals_held::~cleanup_signals_held() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

int make_temp_file(const std::string &dir, std::string *path) {
    const cleanup_signals_held held;
    install_handlers();
    std::string name = dir + "/.lexigrv-XXXXXX";
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    listed.push_back(name);
    *path = name;
    return fd;
}

namespace {

// Files are mostly let go of in the order they were made, so the one
// sought is near the front, and its place is filled from the back.
void unlist(const std::string &path) {
    const auto at = std::find(listed.begin(), listed.end(), path);
    if (at == listed.end()) return;
    *at = std::move(listed.back());
    listed.pop_back();
}

}  // namespace

void forget_temp_file(const std::string &path) {
    const cleanup_signals_held held;
    unlist(path);
}

void remove_temp_file(const std::string &path) {
    const cleanup_signals_held held;
    ::unlink(path.c_str());
    unlist(path);
}

int make_unnamed_temp_file(std::string *problem) {
    const std::string dir = temp_directory();
    std::string name = dir + "/.lexigrv-XXXXXX";
    // Removed the moment it is made: only its descriptor holds it, so no
    // signal can leave it behind.
    const cleanup_signals_held held;
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        const bool from_environment = std::getenv("TMPDIR") && *std::getenv("TMPDIR");
        *problem = "cannot make a temporary file in " + dir + (from_environment ? " (TMPDIR)" : "") + ": " +
                   std::strerror(error);
        return -1;
    }
    ::unlink(name.c_str());
    return fd;
}

}  // namespace host
