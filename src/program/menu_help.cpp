// MENU: the help viewer.  Help texts are shown by an outside program, list
// or viewfile, given the file (and the title) as separate arguments and run
// without a shell, so no name or title can change what is run.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "host/host.h"
#include "program/lexigrv.h"

namespace {

// Where a bare help-file name is looked for after the current directory:
// the installed data, then the source tree so that a build runs in place.
constexpr const char *help_directories[] = {LEXIGRV_DATADIR, LEXIGRV_SOURCE_DATADIR};
// Where a viewer is looked for after the current directory and PATH.
constexpr const char *viewer_directories[] = {LEXIGRV_LIBEXECDIR, LEXIGRV_SOURCE_DATADIR};

bool has_directory_part(const char *name) { return std::strchr(name, '/') != nullptr; }

// The name as the caller gave it when it exists as it stands (so a name in
// lower case reaches the viewer in lower case), else the name it was found
// under, ignoring letter case.
std::string locate_help_file(const char *filename) {
    std::string here = host::resolve_path(filename);
    if (host::is_regular_file(here)) return here;
    if (has_directory_part(filename)) return {};
    for (const char *dir : help_directories) {
        std::string there = host::resolve_path(std::string(dir) + "/" + filename);
        if (host::is_regular_file(there)) return there;
    }
    return {};
}

bool is_program(const std::string &path) {
    return !path.empty() && host::is_regular_file(path) && access(path.c_str(), X_OK) == 0;
}

std::string locate_viewer(const std::string &name) {
    std::string found = host::searchpath(name);
    if (is_program(found)) return found;
    for (const char *dir : viewer_directories) {
        std::string there = std::string(dir) + "/" + name;
        if (is_program(there)) return there;
    }
    return {};
}

void tell(const std::string &text) {
    use_colours(role::message);
    con::cputs(text.c_str());
    get_c(0);
}

// The outcome of running the viewer: started or not, and how it ended.
struct run_result {
    bool started;
    int status;  // exit status when it exited, -1 when a signal ended it
};

// Runs the program and waits for it, as system() would, but with an
// argument vector.  The terminal's interrupt keys reach the viewer; while
// it runs they must not end this program.  An exec failure in the child is
// sent back through a pipe that closes by itself on a successful exec.
run_result run_viewer(const std::string &program, const std::vector<std::string> &args) {
    std::vector<char *> argv;
    for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);

    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return {false, 0};

    struct sigaction ignore{}, old_int{}, old_quit{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &old_int);
    sigaction(SIGQUIT, &ignore, &old_quit);

    pid_t pid = fork();
    if (pid == 0) {
        signal(SIGINT, SIG_DFL);
        signal(SIGQUIT, SIG_DFL);
        signal(SIGPIPE, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        close(report[0]);
        execv(program.c_str(), argv.data());
        int error = errno;
        ssize_t ignored = write(report[1], &error, sizeof error);
        (void)ignored;
        _exit(127);
    }
    close(report[1]);
    run_result result{false, 0};
    if (pid > 0) {
        con::set_child_process(pid);
        int error = 0;
        ssize_t got;
        do got = read(report[0], &error, sizeof error);
        while (got < 0 && errno == EINTR);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        con::set_child_process(0);
        result.started = got == 0;
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    close(report[0]);
    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
    return result;
}

}  // namespace

void help(const char *filename, const char *title) {
    char upper[MAX_PATH_LEN + 1];
    std::snprintf(upper, sizeof upper, "%s", filename);
    strupr(upper);
    std::string file = locate_help_file(filename);
    if (file.empty()) {
        tell("The file " + host::utf8_to_cp437(upper) + " is missing.\r\n");
        return;
    }

    std::vector<std::string> args;
    if (list_flag)
        args = {"list", file};
    else
        args = {"viewfile", file, std::string("t=") + title};
    std::string viewer = locate_viewer(args[0]);
    if (viewer.empty()) {
        tell("The help viewer " + args[0] + " cannot be found.\r\n");
        return;
    }

    con::suspend_screen();
    run_result run = run_viewer(viewer, args);
    con::resume_screen();
    if (!run.started)
        tell("The help viewer " + args[0] + " cannot be started.\r\n");
    else if (run.status != 0)
        tell("The help viewer " + args[0] + " ended with an error.\r\n");
}
