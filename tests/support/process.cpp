/*
 * Starts outside programs in two ways: through the shell, waiting for the output, or as a
 * Background child that the object owns until it is reaped. The rest reads files, directories and
 * /proc, where an unreadable path gives an empty or false answer. Background's destructor relies
 * on running(), which both asks about the child and reaps it.
 */
#include "support/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace test {

namespace {
constexpr auto STOP_TIMEOUT = std::chrono::seconds(10);
}

std::string run_command(const std::string &command, int *status) {
    std::string out;
    FILE *p = popen((command + " 2>/dev/null").c_str(), "r");
    if (!p) {
        if (status) *status = -1;
        return out;
    }
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int raw = pclose(p);
    // Only a normal exit has an exit status; a shell ended by a signal, or a failed pclose, gives
    // -1.
    if (status) *status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

bool have_program(const std::string &name) {
    int status = 0;
    run_command("command -v " + shell_quote(name) + " >/dev/null", &status);
    return status == 0;
}

std::string read_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A single quote cannot stand inside single quotes, so each one closes the quoting, adds an
// escaped quote and reopens it: it's becomes 'it'\''s'.
std::string shell_quote(const std::string &word) {
    std::string q = "'";
    for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

Background::Background(const std::vector<std::string> &argv, const std::string &output_file) {
    std::vector<char *> args;
    // execv wants pointers to writable characters, so args points into this copy, which has to
    // stay alive and unchanged until the call.
    std::vector<std::string> copy = argv;
    for (std::string &a : copy) args.push_back(a.data());
    args.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        int fd = open(output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, STDOUT_FILENO);
            dup2(fd, STDERR_FILENO);
        }
        int null = open("/dev/null", O_RDONLY);
        if (null >= 0) dup2(null, STDIN_FILENO);
        // Its own process group, so that its children go with it.
        setpgid(0, 0);
        execv(args[0], args.data());
        _exit(127);
    }
}

// Reaps the child once it has ended and forgets its pid, so that no later signal can hit an
// unrelated process that was given the same number. From then on started() is false too.
bool Background::running() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
    }
    return true;
}

Background::~Background() {
    if (!running()) return;
    kill(pid_, SIGTERM);
    if (!poll_until([&] { return !running(); }, std::chrono::duration_cast<std::chrono::milliseconds>(STOP_TIMEOUT))) {
        kill(pid_, SIGKILL);
        // SIGKILL cannot be ignored, so this wait may block without a deadline; it leaves no
        // zombie.
        waitpid(pid_, nullptr, 0);
    }
}

bool process_running(pid_t pid) {
    const std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
    // The state follows the command name, which is in parentheses and may
    // hold anything, blanks and parentheses included.
    const std::size_t close = stat.rfind(')');
    // In "12 (a) b) S 1" the last parenthesis is followed by a blank and then the state, hence +
    // 2. A pid that does not exist reads as "" and counts as not running.
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

std::vector<std::string> directory_entries(const std::string &path) {
    std::vector<std::string> names;
    std::error_code ec;
    // Passing ec makes a directory that cannot be opened give an empty list rather than an
    // exception.
    for (const auto &e : std::filesystem::directory_iterator(path, ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace test
