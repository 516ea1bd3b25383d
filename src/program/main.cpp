// MAIN: the program's entry, its start-up, the main menu and the helpers the
// MAIN screens share.
#include <cstring>
#include <exception>
#include <string>

#include "host/host.h"
#include "lists/stored_list.h"
#include "main_internal.h"

session_state session;

void reset_session() { session = session_state{}; }

namespace {

// Command-line words longer than this are skipped without a word.
constexpr int MAX_ARGUMENT_LEN = 80;
// What a run returns that has no terminal to show its screens on, or no
// seed it can use, or that the user left because the terminal was too
// small for the screen.
constexpr int STATUS_NO_TERMINAL = 1;
constexpr int STATUS_NO_SEED = 1;
constexpr int STATUS_TERMINAL_TOO_SMALL = 1;
// What a run that ended on an unexpected internal failure returns (EX_SOFTWARE).
constexpr int STATUS_INTERNAL_ERROR = 70;

// Problems told on standard error may quote the environment (TERM,
// LEXIGRV_SEED), so their control bytes are shown escaped, never sent.
void tell_problem(const std::string &problem) {
    std::fprintf(stderr, "lexigrv: %s\n", lists::shown_line(problem, lists::NO_CUT).c_str());
}

// Looked for on PATH only: a file that happens to lie in the directory the
// user starts in must not choose which program shows the help.
void set_start_flags() {
    if (!host::find_on_path("LIST.COM").empty()) session.start.list_flag = 1;
}

void handle_command_line(int argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strlen(argv[i]) > static_cast<std::size_t>(MAX_ARGUMENT_LEN)) continue;
        char argument[MAX_ARGUMENT_LEN + 1];
        std::strcpy(argument, argv[i]);
        process_argument(argument);
    }
}

// Without a terminal that can show the screens the program would run
// blind.  The command-line words come first, so that the syntax banner
// works anywhere.
void check_terminal() {
    const std::string problem = con::screen_problem();
    if (problem.empty()) return;
    tell_problem(problem);
    end_program(STATUS_NO_TERMINAL);
}

// A seed asked for but out of range would build another puzzle than the
// one asked for, so the run stops before it starts, as lexigrv-make's does.
void check_seed() {
    const std::string problem = host::seed_from_environment().problem;
    if (problem.empty()) return;
    tell_problem(problem);
    end_program(STATUS_NO_SEED);
}

void start_up(int argc, char **argv) {
    reset_session();
    set_start_flags();
    move_to_correct_directory();
    handle_command_line(argc, argv);
    check_seed();
    check_terminal();
    configure_text();
}

// Whatever ended the run, the user gets the terminal and the directory back
// as they were.
void give_back_terminal() {
    if (con::screen_started()) restore_text();
    if (!session.start.initial_directory.empty()) host::change_directory(session.start.initial_directory);
    con::end_screen();
}

}  // namespace

[[noreturn]] void end_program(int status) { throw ProgramExit{status}; }

int lexigrv_main(int argc, char **argv) {
    try {
        start_up(argc, argv);
        main_menu();
        restore_text();
        return 0;
    } catch (const ProgramExit &exit) {
        give_back_terminal();
        return exit.status;
    } catch (const con::EndOfInput &) {
        // A scripted run whose keys ran out: an ordinary end.
        give_back_terminal();
        return 0;
    } catch (const con::LeftWhileTooSmall &) {
        give_back_terminal();
        return STATUS_TERMINAL_TOO_SMALL;
    } catch (const std::exception &e) {
        give_back_terminal();
        tell_problem(e.what());
        return STATUS_INTERNAL_ERROR;
    }
}

// ---------------------------------------------------------- shared helpers
std::string screen_text(const std::string &utf8) { return host::utf8_to_cp437(lists::shown_line(utf8, lists::NO_CUT)); }

bool readable_text_file(const std::string &path) {
    const std::string problem = host::text_file_problem(path);
    if (problem.empty()) return true;
    show_message((screen_file_name(path) + " " + problem + ".").c_str());
    return false;
}

void print_words_and_title() {
    con::cprintf("Number of words being used:  %d\r\n", session.words.size());
    if (!session.text.title.empty())
        con::cprintf("Title:  %s\r\n", session.text.title.c_str());
    else
        con::cputs("The puzzle has no title.\r\n");
}

// ------------------------------------------------------------- unsaved work
// An empty list or set loses nothing, whatever was saved before; and work
// edited back to what was saved is the saved work, so comparing with what
// was saved beats a flag set by every edit.
bool work_unsaved() {
    const bool words = !session.words.empty() && session.words.words() != session.saved.words;
    const std::vector<std::string> &lines = session.text.instructions;
    const bool instructions = !lines.empty() && lines != session.saved.instructions;
    return words || instructions || !session.text.title.empty();
}

void note_words_saved() { session.saved.words = session.words.words(); }
void note_instructions_saved() { session.saved.instructions = session.text.instructions; }

// ---------------------------------------------------------------- main menu
namespace {

constexpr int MAIN_SPACING = 2;
constexpr int MAIN_HEADERS = 6;
// Leaving with work that was never saved asks first; staying comes first.
const char LEAVE_UNSAVED_POP_UP[] = "$stay in the program$leave without saving the changes";

void show_main_information() {
    clear_menu_screen();
    open_information_window(WORDS_AND_TITLE_BOTTOM);
    print_words_and_title();
    // No line end after the last line: the window must not scroll.
    con::cprintf("Number of lines of instructions:  %d", static_cast<int>(session.text.instructions.size()));
    whole_screen_in_menu_colours();
}

menu_description main_menu_description() {
    return {"W O R D   D E D A R I D E Z   ---   M A I N   M E N U",
            1,
            MAIN_SPACING,
            MAIN_HEADERS,
            {
                {"Leave this menu", work_unsaved() ? LEAVE_UNSAVED_POP_UP : "", nullptr},
                opening("Word List Menu", word_list_menu),
                opening("Make a puzzle", puzzle_menu),
                opening("Access the Title Menu", title_menu),
                opening("Access the Instructions Menu", instructions_menu),
                opening("Change Screen Colours", colour_menu),
            }};
}

}  // namespace

// Start-up leaves the highlight on "Leave this menu".
void main_menu() {
    run_menu([]() -> std::optional<menu_description> {
        show_main_information();
        return main_menu_description();
    });
}
