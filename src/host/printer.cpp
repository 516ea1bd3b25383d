// The printer is a command that takes the pages on its standard input:
// $LEXIGRV_PRINTER when set (run by the shell, so it may be a pipeline), else
// lpr.  Its output goes to a scratch file, never to the screen we are
// drawing, and its first complaint becomes part of our message.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/host.h"

namespace host {
namespace {

constexpr int STATUS_NOT_FOUND = 127;  // what a shell reports for a missing command
constexpr std::size_t MAX_COMPLAINT = 60;

struct printer_command {
    std::vector<std::string> argv;
    std::string shown;  // how the message names it
};

bool printer_command_for(printer_command *cmd) {
    if (const char *env = std::getenv("LEXIGRV_PRINTER"); env && *env) {
        cmd->argv = {"/bin/sh", "-c", env};
        cmd->shown = env;
        return true;
    }
    std::string lpr = find_program("lpr");
    if (lpr.empty()) return false;
    cmd->argv = {lpr};
    cmd->shown = "lpr";
    return true;
}

// Runs in the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void exec_child(char *const argv[], int stdin_fd, int output_fd) {
    signal(SIGPIPE, SIG_DFL);
    dup2(stdin_fd, STDIN_FILENO);
    dup2(output_fd, STDOUT_FILENO);
    dup2(output_fd, STDERR_FILENO);
    execv(argv[0], argv);
    _exit(STATUS_NOT_FOUND);
}

// Feeds the bytes; a command that stops reading early is not an error of
// ours (its exit status tells whether it worked).
void feed(int fd, const std::string &bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

std::string first_line_of(FILE *f) {
    std::rewind(f);
    char line[256];
    if (!std::fgets(line, sizeof line, f)) return {};
    std::string s(line);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    if (s.size() > MAX_COMPLAINT) s = s.substr(0, MAX_COMPLAINT) + "...";
    return s;
}

std::string outcome(int status, const std::string &shown, FILE *output) {
    if (WIFSIGNALED(status))
        return "The printer command " + shown + " was stopped by signal " +
               std::to_string(WTERMSIG(status)) + ".";
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 0) return {};
    if (code == STATUS_NOT_FOUND) return "The printer command " + shown + " was not found.";
    std::string msg = "The printer command " + shown + " failed (status " + std::to_string(code) + ").";
    std::string said = first_line_of(output);
    if (!said.empty()) msg += "  " + said;
    return msg;
}

std::string start_failure(int error) {
    return std::string("Could not start the printer command:  ") + std::strerror(error) + ".";
}

}  // namespace

std::string print_bytes(const std::string &bytes, child_watch watch) {
    printer_command cmd;
    if (!printer_command_for(&cmd))
        return "No printer: lpr was not found and LEXIGRV_PRINTER is not set.";

    std::vector<char *> argv;
    for (std::string &a : cmd.argv) argv.push_back(a.data());
    argv.push_back(nullptr);

    FILE *output = std::tmpfile();
    int pipe_fds[2];
    if (!output || pipe2(pipe_fds, O_CLOEXEC) != 0) {
        std::string msg = start_failure(errno);
        if (output) std::fclose(output);
        return msg;
    }

    // A printer that exits before reading everything must not take the
    // program down with SIGPIPE.
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);

    pid_t pid = fork();
    if (pid == 0) exec_child(argv.data(), pipe_fds[0], fileno(output));
    ::close(pipe_fds[0]);
    std::string result;
    if (pid < 0) {
        result = start_failure(errno);
        ::close(pipe_fds[1]);
    } else {
        if (watch) watch(pid);
        feed(pipe_fds[1], bytes);
        ::close(pipe_fds[1]);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (watch) watch(0);
        result = outcome(status, cmd.shown, output);
    }
    sigaction(SIGPIPE, &previous, nullptr);
    std::fclose(output);
    return result;
}

}  // namespace host
