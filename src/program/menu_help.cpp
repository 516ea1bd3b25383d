// MENU: the help viewer.  Help texts are shown by an outside program, list
// or viewfile, given the file (and the title) as separate arguments and run
// without a shell, so no name or title can change what is run.
#include <cstring>
#include <string>
#include <vector>

#include "host/host.h"
#include "program/lexigrv.h"

namespace {

// Where a bare help-file name is looked for after the current directory:
// the installed data, then the source tree so that a build runs in place.
constexpr const char *help_directories[] = {LEXIGRV_DATADIR, LEXIGRV_SOURCE_DATADIR};
// Where a viewer is looked for after PATH.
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

// Never from the current directory: a program lying there (a VIEWFILE in
// a downloaded folder) would run as soon as Help is chosen.
std::string locate_viewer(const std::string &name) {
    std::string found = host::find_program(name);
    if (!found.empty()) return found;
    for (const char *dir : viewer_directories) {
        std::string there = host::find_program(std::string(dir) + "/" + name);
        if (!there.empty()) return there;
    }
    return {};
}

void tell(const std::string &text) {
    use_colours(role::message);
    con::cputs(text.c_str());
    get_c(0);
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
    if (session.start.list_flag)
        args = {"list", file};
    else
        args = {"viewfile", file, std::string("t=") + title};
    std::string viewer = locate_viewer(args[0]);
    if (viewer.empty()) {
        tell("The help viewer " + args[0] + " cannot be found.\r\n");
        return;
    }

    host::child_options options;
    options.shield_interrupts = true;
    options.watch = con::set_child_process;
    con::suspend_screen();
    const host::child_outcome run = host::run_child(viewer, args, options);
    con::resume_screen();
    if (!run.started)
        tell("The help viewer " + args[0] + " cannot be started.\r\n");
    else if (run.status != 0)
        tell("The help viewer " + args[0] + " ended with an error.\r\n");
}
