// The printer is a command that takes the pages on its standard input:
// $LEXIGRV_PRINTER when set (run by the shell, so it may be a pipeline), else
// lpr.  Its output goes to a scratch file, never to the screen we are
// drawing, and its first complaint becomes part of our message.
#include <cstdlib>
#include <cstring>

#include "host/host.h"

namespace host {
namespace {

constexpr int STATUS_NOT_FOUND = 127;  // what a shell reports for a missing command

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

std::string outcome(const child_outcome &run, const std::string &shown) {
    if (!run.forked)
        return std::string("Could not start the printer command:  ") + std::strerror(run.start_error) + ".";
    if (run.stopped) return "Printing was stopped:  the printer command " + shown + " was ended.";
    if (run.signalled)
        return "The printer command " + shown + " was stopped by signal " + std::to_string(run.signal) + ".";
    if (!run.started || run.status == STATUS_NOT_FOUND) return "The printer command " + shown + " was not found.";
    if (run.status == 0) return {};
    std::string msg = "The printer command " + shown + " failed (status " + std::to_string(run.status) + ").";
    if (!run.first_line.empty()) msg += "  " + run.first_line;
    return msg;
}

}  // namespace

std::string print_bytes(const std::string &bytes, child_watch watch, const std::function<bool()> &keep_waiting) {
    printer_command cmd;
    if (!printer_command_for(&cmd)) return "No printer: lpr was not found and LEXIGRV_PRINTER is not set.";
    child_options options;
    options.input = &bytes;
    options.capture_output = true;
    options.watch = watch;
    options.keep_waiting = keep_waiting;
    return outcome(run_child(cmd.argv[0], cmd.argv, options), cmd.shown);
}

}  // namespace host
