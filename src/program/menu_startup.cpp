// MENU: start-up and screen set-up: the command-line words, the directory
// and screen state recorded at start and put back at exit, the choice of
// colour set and the credits screen.
#include <cstdio>
#include <cstring>
#include <string>

#include "host/host.h"
#include "lists/stored_list.h"
#include "program/lexigrv.h"

namespace {

constexpr char ROOT_DIRECTORY[] = "/";
const char VERSION_LINE[] = "LEXIGRV:  Version 1.0:  January 1992 - August 1994\n";

// The old "?" word ends with 1; help and the version asked for the way
// every other program is asked (--help, --version) are answers, not
// failures, so that scripts and packaging tools can ask.
constexpr int STATUS_SYNTAX = 1;
constexpr int STATUS_ANSWERED = 0;
// A word not understood, with no terminal to wait on for ENTER.
constexpr int STATUS_NOT_UNDERSTOOD = 1;

void flip(char &flag) { flag = flag ? 0 : 1; }

// One drive on this host: making the start directory current is all that
// "local" and the syntax exit have to do.
void make_initial_directory_current() { host::change_directory(session.start.initial_directory); }

// Nothing is on the screen yet, so start-up messages go to standard output
// as the user left the terminal.
void say(const char *text) {
    std::fputs(text, stdout);
    std::fflush(stdout);
}

[[noreturn]] void end_at_start(int status) {
    make_initial_directory_current();
    end_program(status);
}

struct argument_word {
    const char *word;
    void (*act)();
};
constexpr argument_word argument_words[] = {
    {"mono", [] { flip(session.start.mono_flag); }},
    {"list", [] { flip(session.start.list_flag); }},
    {"colour", [] { flip(session.start.libcolr_flag); }},
    {"local", make_initial_directory_current},
    {"--help", [] {
         syntax();
         end_at_start(STATUS_ANSWERED);
     }},
    {"-h", [] {
         syntax();
         end_at_start(STATUS_ANSWERED);
     }},
    {"--version", [] {
         say(VERSION_LINE);
         end_at_start(STATUS_ANSWERED);
     }},
};

// Modes with 40 columns are switched to their 80-column partners.
struct mode_switch {
    int from, to;
};
constexpr mode_switch mode_switches[] = {
    {con::MODE_BW40, con::MODE_BW80},
    {con::MODE_C40, con::MODE_C80},
};

bool is_colour_mode(int mode) { return mode == con::MODE_C40 || mode == con::MODE_C80; }

void select_80_columns(int mode) {
    for (const mode_switch &m : mode_switches)
        if (m.from == mode) con::textmode(m.to);
}

void write_at(int x, int y, const char *text) {
    con::gotoxy(x, y);
    con::cputs(text);
}

}  // namespace

// -------------------------------------------------------- command line
void process_argument(char *argument) {
    strlwr(argument);
    strip_blanks(argument);
    for (const argument_word &w : argument_words)
        if (std::strcmp(argument, w.word) == 0) {
            w.act();
            return;
        }
    if (argument[0] == '?') {
        syntax();
        end_at_start(STATUS_SYNTAX);
    }
    // The word goes to the terminal as it stands on the screen: escaped, so
    // that no byte of it can act on the terminal (retitle it, move the
    // cursor, send an answerback).
    std::printf("Argument not understood:  \"%s\"\n", lists::shown_line(argument, lists::NO_CUT).c_str());
    std::fflush(stdout);
    // Without a terminal no one can press ENTER, and the run could not go
    // on anyway: a script learns of its mistake from the status.
    if (!con::screen_problem().empty()) end_at_start(STATUS_NOT_UNDERSTOOD);
    get_c(0);
}

void syntax() {
    say("--------------------------------------------------------\n");
    say(VERSION_LINE);
    say("Syntax:  lexigrv [mono] [list] [colour] [local]\n");
    say("--------------------------------------------------------\n");
}

void move_to_correct_directory() {
    const std::string here = host::current_directory();
    if (!here.empty() && here.size() <= static_cast<std::size_t>(MAX_PATH_LEN)) {
        session.start.initial_directory = here;
        return;
    }
    say("Error reading current directory.\n");
    get_c(0);
    session.start.initial_directory = std::string(ROOT_DIRECTORY);
}

// -------------------------------------------------------------- screen
void configure_text() {
    con::start_screen();
    start_up_record &start = session.start;
    con::gettextinfo(&start.initial_info);
    int mode = start.initial_info.currmode;
    start.colour_flag = is_colour_mode(mode) && !start.mono_flag ? 1 : 0;
    session.colours = default_colours(start.colour_flag != 0);
    if (start.libcolr_flag) read_libcolr();
    select_80_columns(mode);
    credits();
    use_colours(role::menu);
}

void credits() {
    clear_menu_screen();
    use_colours(role::menu_hi);
    write_at(32, 5, "Word Lexigrove");
    write_at(34, 16, "Version 1.0");
    write_at(33, 17, "January, 1992");
    con::window(25, 24, 55, 24);
    use_colours(role::title);
    con::clrscr();
    write_at(2, 1, "Hit any key to continue ... ");
    wait_for_any_key();
    clear_menu_screen();
}

void restore_text() {
    con::textmode(session.start.initial_info.currmode);
    con::textattr(session.start.initial_info.attribute);
    make_initial_directory_current();
    con::clrscr();
    con::end_screen();
}
