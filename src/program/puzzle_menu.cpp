// PUZZLE: the puzzle menu.
#include <chrono>
#include <cstdio>
#include <iterator>
#include <string>

#include "host/host.h"
#include "program/lexigrv.h"
#include "puzzle_internal.h"

using namespace con;

namespace {

constexpr int INFO_BOTTOM = 7;
constexpr int MENU_SPACING = 1, MENU_COLUMNS = 1, MENU_HEADERS = 8;
const char PUZZLE_MENU_TITLE[] = "D E D A R I D E Z   P U Z Z L E   M E N U";
const char HELP_FILE[] = "DEVOZOD.LXG";
const char HELP_TITLE[] = "Help Making a Puzzle";
const char PAGES_FILE_PROMPT[] = "Name of the file for the pages:  ";

const char LEAVE_TEXT[] = "Leave this menu";
const char COLOURS_TEXT[] = "Change Screen Colours";

// ------------------------------------------------------- item actions
void (*const filler_options[])(engine::puzzle &) = {nullptr, engine::truly_random_grid,
                                                    engine::pseudo_random_grid};

// One way to widen the rectangle by a row or column.  A side "at the start"
// (top, left) moves the rectangle's start back; the others only grow it.
struct widening {
    int engine::puzzle::*start;
    int engine::puzzle::*count;
    int field_size;
    bool at_start;
    const char *no_room;
};
const widening widenings[] = {
    {&engine::puzzle::start_row, &engine::puzzle::n_row, GRID_ROWS, true, "No room to add a top row."},
    {&engine::puzzle::start_row, &engine::puzzle::n_row, GRID_ROWS, false, "No room to add a bottom row."},
    {&engine::puzzle::start_col, &engine::puzzle::n_col, GRID_COLS, true, "No room to add a left column."},
    {&engine::puzzle::start_col, &engine::puzzle::n_col, GRID_COLS, false, "No room to add a right column."},
};
constexpr int SMALLEST_POSSIBLE = 1;

struct print_option {
    bool puzzle, solution, to_file;
};
const print_option print_options[] = {
    {false, false, false},                                              // do nothing
    {true, true, false},   {true, false, false}, {false, true, false},  // printer
    {true, true, true},    {true, false, true},  {false, true, true},   // file
};

// Messages go at the top-left of the screen, which the menu engine has
// just cleared, and wait for ENTER.
void show_menu_message(const char *text) {
    gotoxy(1, 1);
    show_message(text);
}

void widen(const widening &side) {
    int &start = session.puzzle.*side.start, &count = session.puzzle.*side.count;
    const bool room = side.at_start ? start > 0 : start + count < side.field_size;
    if (!room) {
        show_menu_message(side.no_room);
        return;
    }
    if (side.at_start) --start;
    ++count;
}

void change_dimensions(menu_turn &turn) {
    const int option = turn.option;
    if (option == SMALLEST_POSSIBLE)
        engine::calc_dimensions(session.puzzle);
    else if (option > SMALLEST_POSSIBLE && option <= SMALLEST_POSSIBLE + static_cast<int>(std::size(widenings)))
        widen(widenings[option - SMALLEST_POSSIBLE - 1]);
}

void change_letters(menu_turn &turn) {
    if (turn.option > 0 && turn.option < static_cast<int>(std::size(filler_options)))
        filler_options[turn.option](session.puzzle);
}

// A printer command that never ends must not hold the menu.  A moment
// after it starts (long enough that a quick printer shows nothing and keeps
// the keys typed ahead) the screen says that printing goes on, and ESC
// offers to stop waiting.
constexpr auto PRINTING_NOTICE_DELAY = std::chrono::milliseconds(300);
const char PRINTING_NOTICE[] = "Printing ...  Hit ESC to stop waiting for the printer.";
const char STOP_PRINTING_POP_UP[] = "$go on waiting$stop waiting and end the printer command";
constexpr int STOP_PRINTING = 1;
constexpr int STOP_POP_UP_X = 40, STOP_POP_UP_Y = 5;

class printer_wait {
public:
    bool keep_waiting() {
        if (std::chrono::steady_clock::now() < notice_at_) return true;
        if (!shown_) show_notice();
        while (kbhit()) {
            const int key = getch();
            if (key == K_ESC) {
                if (pop_up(STOP_POP_UP_X, STOP_POP_UP_Y, STOP_PRINTING_POP_UP) == STOP_PRINTING) return false;
                continue;
            }
            if (key == 0) getch();  // both halves of an extended key
            bell();
        }
        return true;
    }
    // The notice goes before any message takes its place.
    void clear_notice() const {
        if (shown_) clear_menu_screen();
    }

private:
    void show_notice() {
        gotoxy(1, 1);
        use_colours(role::message);
        cputs(PRINTING_NOTICE);
        shown_ = true;
    }
    std::chrono::steady_clock::time_point notice_at_ = std::chrono::steady_clock::now() + PRINTING_NOTICE_DELAY;
    bool shown_ = false;
};

// A printer that fails loses nothing: the puzzle stays and can be sent again.
void send_pages(menu_turn &turn) {
    if (turn.option <= 0 || turn.option >= static_cast<int>(std::size(print_options))) return;
    const print_option &p = print_options[turn.option];
    if (p.to_file) {
        save_user_file(PAGES_FILE_PROMPT, [&p](const std::string &path, std::string *error) {
            return pages::pages_of(pages::format_for_file(path), session.puzzle, session.text, p.puzzle, p.solution,
                                   error);
        });
        return;
    }
    const std::string bytes = pages::pages_of(pages::text_format(), session.puzzle, session.text, p.puzzle, p.solution);
    printer_wait wait;
    const std::string failure = host::print_bytes(bytes, con::set_child_process, [&wait] { return wait.keep_waiting(); });
    wait.clear_notice();
    // The message quotes the command and its first complaint, both from outside.
    if (!failure.empty()) show_menu_message(screen_text(failure).c_str());
}

// ------------------------------------------------------- no puzzle yet
// A built puzzle brings the other face of the menu, on its first view.
constexpr int SEE_PUZZLE = 1;

menu_item building_by(const engine::build_method &method) {
    return {method.menu_text, "", [&method](menu_turn &turn) {
                make_puzzle(method);
                if (session.puzzle.puzzle_flag) turn.highlight = SEE_PUZZLE;
            }};
}

menu_description build_items() {
    menu_description m{PUZZLE_MENU_TITLE, MENU_COLUMNS, MENU_SPACING, MENU_HEADERS, {{LEAVE_TEXT, "", nullptr}}};
    for (const engine::build_method &method : engine::BUILD_METHODS)
        if (method.menu_text) m.items.push_back(building_by(method));
    m.items.push_back(opening(COLOURS_TEXT, colour_menu));
    m.items.push_back(opening("Help", [] { help(HELP_FILE, HELP_TITLE); }));
    return m;
}

// ------------------------------------------------------- puzzle built
menu_description puzzle_items() {
    return {PUZZLE_MENU_TITLE,
            MENU_COLUMNS,
            MENU_SPACING,
            MENU_HEADERS,
            {
                {LEAVE_TEXT, "$do nothing$abandon this puzzle", nullptr},
                opening("See the puzzle", see_puzzle),
                opening("See the solution", see_solution),
                {"Change random letters", "$no change$using the alpahabet$using the word list", change_letters},
                {"Change the dimensions of the puzzle",
                 "$no change$smallest possible$add top row$add bottom row$add left column$add right column",
                 change_dimensions},
                {"Print the puzzle and/or solution",
                 "$do nothing$send puzzle and solution to printer$send puzzle to printer$send solution to "
                 "printer$send puzzle and solution to file$send puzzle to file$send solution to file",
                 send_pages},
                opening("Access the Title Menu", title_menu),
                opening("Access the Instructions Menu", instructions_menu),
                opening(COLOURS_TEXT, colour_menu),
            }};
}

// ------------------------------------------------------- the screen
void show_information_window() {
    open_information_window(INFO_BOTTOM);
    print_words_and_title();
    cprintf("Number of lines of instructions:  %d\r\n", static_cast<int>(session.text.instructions.size()));
    if (session.puzzle.puzzle_flag)
        cprintf("Puzzle dimensions:  %d rows by %d columns", session.puzzle.n_row, session.puzzle.n_col);
    else
        cputs("No puzzle built yet.");
    whole_screen_in_menu_colours();
}

std::optional<menu_description> puzzle_menu_pass() {
    clear_menu_screen();
    show_information_window();
    session.puzzle.break_flag = false;
    return session.puzzle.puzzle_flag ? puzzle_items() : build_items();
}

void refuse_too_few_words() {
    clear_menu_screen();
    show_message("Too few words available.");
}

}  // namespace

void puzzle_menu() {
    session.puzzle.puzzle_flag = false;
    if (session.words.size() < MIN_PUZZLE_WORDS) {
        refuse_too_few_words();
        return;
    }
    session.puzzle.random.seed(host::clock_seed());
    puzzle_screen::run_puzzle_menu();
}

void puzzle_screen::run_puzzle_menu(int highlight) {
    run_menu(puzzle_menu_pass, highlight);
    // Leaving gives the puzzle up.
    session.puzzle.puzzle_flag = false;
}
