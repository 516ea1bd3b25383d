// PUZZLE: the puzzle menu.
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

struct menu_entry {
    const char *text;
    const char *pops;
};

// ------------------------------------------------------- no puzzle yet
enum { BUILD_INTRICATE = 1, BUILD_SINGLE = 4, BUILD_COLOURS = 5, BUILD_HELP = 6 };
const menu_entry build_items[] = {
    {LEAVE_TEXT, ""},
    {"Make a very intricate puzzle", ""},
    {"Make a puzzle, fairly quickly", ""},
    {"Make a puzzle, with no (or few) intersections", ""},
    {"Make a puzzle, with single intersections", ""},
    {COLOURS_TEXT, ""},
    {"Help", ""},
};
constexpr int N_BUILD_ITEMS = static_cast<int>(std::size(build_items));

// ------------------------------------------------------- puzzle built
enum {
    SEE_PUZZLE = 1,
    SEE_SOLUTION,
    CHANGE_LETTERS,
    CHANGE_DIMENSIONS,
    PRINT,
    TITLE,
    INSTRUCTIONS,
    PUZZLE_COLOURS
};
const menu_entry puzzle_items[] = {
    {LEAVE_TEXT, "$do nothing$abandon this puzzle"},
    {"See the puzzle", ""},
    {"See the solution", ""},
    {"Change random letters", "$no change$using the alpahabet$using the word list"},
    {"Change the dimensions of the puzzle",
     "$no change$smallest possible$add top row$add bottom row$add left column$add right column"},
    {"Print the puzzle and/or solution",
     "$do nothing$send puzzle and solution to printer$send puzzle to printer$send solution to "
     "printer$send puzzle and solution to file$send puzzle to file$send solution to file"},
    {"Access the Title Menu", ""},
    {"Access the Instructions Menu", ""},
    {COLOURS_TEXT, ""},
};
constexpr int N_PUZZLE_ITEMS = static_cast<int>(std::size(puzzle_items));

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
    int &start = current_puzzle.*side.start, &count = current_puzzle.*side.count;
    const bool room = side.at_start ? start > 0 : start + count < side.field_size;
    if (!room) {
        show_menu_message(side.no_room);
        return;
    }
    if (side.at_start) --start;
    ++count;
}

void change_dimensions(int option) {
    if (option == SMALLEST_POSSIBLE)
        engine::calc_dimensions(current_puzzle);
    else if (option > SMALLEST_POSSIBLE && option <= SMALLEST_POSSIBLE + static_cast<int>(std::size(widenings)))
        widen(widenings[option - SMALLEST_POSSIBLE - 1]);
}

void change_letters(int option) {
    if (option > 0 && option < static_cast<int>(std::size(filler_options))) filler_options[option](current_puzzle);
}

// A printer that fails loses nothing: the puzzle stays and can be sent again.
void send_pages(int option) {
    if (option <= 0 || option >= static_cast<int>(std::size(print_options))) return;
    const print_option &p = print_options[option];
    if (p.to_file) {
        save_user_file(PAGES_FILE_PROMPT, [&p](const std::string &path, std::string *error) {
            return pages::pages_of(pages::format_for_file(path), current_puzzle, current_page_text(), p.puzzle,
                                   p.solution, error);
        });
        return;
    }
    const std::string bytes =
        pages::pages_of(pages::text_format(), current_puzzle, current_page_text(), p.puzzle, p.solution);
    const std::string failure = host::print_bytes(bytes, con::set_child_process);
    if (!failure.empty()) show_menu_message(failure.c_str());
}

void act_on(int chosen, int option) {
    switch (chosen) {
        case SEE_PUZZLE:
            see_puzzle();
            break;
        case SEE_SOLUTION:
            see_solution();
            break;
        case CHANGE_LETTERS:
            change_letters(option);
            break;
        case CHANGE_DIMENSIONS:
            change_dimensions(option);
            break;
        case PRINT:
            send_pages(option);
            break;
        case TITLE:
            title_menu();
            break;
        case INSTRUCTIONS:
            instructions_menu();
            break;
        case PUZZLE_COLOURS:
            colour_menu();
            break;
        default:
            break;
    }
}

void act_on_puzzle_item() {
    const int chosen = chosen_i, option = chosen_p;
    run_sub_menu([chosen, option] { act_on(chosen, option); });
}

void act_on_build_item() {
    const int chosen = chosen_i;
    if (chosen >= BUILD_INTRICATE && chosen <= BUILD_SINGLE) {
        run_sub_menu([chosen] { make_puzzle(engine::BUILD_METHODS[chosen - BUILD_INTRICATE]); });
        // A built puzzle brings the other face of the menu, on its first view.
        if (current_puzzle.puzzle_flag) chosen_i = SEE_PUZZLE;
    } else if (chosen == BUILD_COLOURS) {
        run_sub_menu(colour_menu);
    } else if (chosen == BUILD_HELP) {
        run_sub_menu([] { help(HELP_FILE, HELP_TITLE); });
    }
}

// ------------------------------------------------------- the screen
void show_information_window() {
    open_information_window(INFO_BOTTOM);
    print_words_and_title();
    cprintf("Number of lines of instructions:  %d\r\n", n_instruct);
    if (current_puzzle.puzzle_flag)
        cprintf("Puzzle dimensions:  %d rows by %d columns", current_puzzle.n_row, current_puzzle.n_col);
    else
        cputs("No puzzle built yet.");
    whole_screen_in_menu_colours();
}

void describe_menu() {
    std::snprintf(menu_title, sizeof menu_title, "%s", PUZZLE_MENU_TITLE);
    current_puzzle.break_flag = false;
    spacing = MENU_SPACING;
    columns = MENU_COLUMNS;
    headers = MENU_HEADERS;
    const menu_entry *entries = current_puzzle.puzzle_flag ? puzzle_items : build_items;
    n_items = current_puzzle.puzzle_flag ? N_PUZZLE_ITEMS : N_BUILD_ITEMS;
    for (int i = 0; i < n_items; ++i) set_menu_item(i, entries[i].text, entries[i].pops);
}

void refuse_too_few_words() {
    clear_menu_screen();
    show_message("Too few words available.");
}

}  // namespace

void puzzle_menu() {
    chosen_i = 0;
    current_puzzle.puzzle_flag = false;
    if (session.words.size() < MIN_PUZZLE_WORDS) {
        refuse_too_few_words();
        return;
    }
    current_puzzle.random.seed(host::clock_seed());
    puzzle_screen::run_puzzle_menu();
}

void puzzle_screen::run_puzzle_menu() {
    for (;;) {
        clear_menu_screen();
        show_information_window();
        describe_menu();
        menu();
        if (chosen_i == 0) break;
        if (current_puzzle.puzzle_flag)
            act_on_puzzle_item();
        else
            act_on_build_item();
    }
    // Leaving gives the puzzle up.
    current_puzzle.puzzle_flag = false;
}
