// PUZZLE: the build driver and its build screen.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "host/host.h"
#include "lexigrv.h"
#include "puzzle_screen.h"

using namespace con;

int unfit_word = -1;

namespace {

// The field in its frame at the top-left of the screen.
constexpr int BUILD_FRAME_WIDTH = GRID_COLS + 2;
constexpr int BUILD_FRAME_HEIGHT = GRID_ROWS + 2;
constexpr int FRAME_TOP_ROW = 1;
constexpr int FRAME_BOTTOM_ROW = BUILD_FRAME_HEIGHT;
constexpr int WORD_NUMBER_COL = 21;

// The placed-word panel: the frame, and the list area inside it, which
// scrolls on its own because it is a console window of its own.
constexpr int PANEL_LEFT = 48, PANEL_RIGHT = 79, PANEL_TOP = 5, PANEL_BOTTOM = 22;
constexpr int PANEL_CLEAR_RIGHT = SCREEN_COLS;
constexpr int PANEL_HEADING_COL = 53;
constexpr int LIST_LEFT = 49, LIST_RIGHT = 78, LIST_TOP = 6, LIST_BOTTOM = 21;
const char PANEL_HEADING[] = "Words Already Placed";

constexpr int COUNTER_COL = 50, WORDS_LEFT_ROW = 2, INTERSECTIONS_ROW = 3;
constexpr int CANNOT_FIT_COL = 50, CANNOT_FIT_ROW = 10;
constexpr int ESC_PROMPT_COL = 49, PROMPT_ROW = 24;
constexpr int FAILED_PROMPT_COL = 45;
const char ESC_PROMPT[] = "Hit ESC to stop puzzle creation";
const char COMPLETE_PROMPT[] = "         Hit any key ... ";
const char FAILED_PROMPT[] = "               Hit any key ...      ";

constexpr int OPENING_WORDS = 2;
constexpr int METHOD_INTRICATE = 0;
constexpr int FIRST_WORST_FIT_METHOD = 2;
constexpr int METHOD_SINGLE = 3;

// Progress messages of pick_best_word, one per value of rm: the text
// before the argument, the argument, the text after it.
enum class progress_arg { none, examined_word, best_word, letters_placed };
struct progress_message {
    const char *before;
    progress_arg arg;
    const char *after;
};
constexpr progress_message progress_messages[] = {
    {" Checking ", progress_arg::examined_word, " "},
    {" Checking ", progress_arg::examined_word, " "},
    {" Checking ", progress_arg::examined_word, " "},
    {" Checking ", progress_arg::examined_word, " "},
    {" ", progress_arg::best_word, " looks good "},
    {" ", progress_arg::best_word, " looks good "},
    {" ", progress_arg::best_word, " looks good "},
    {" Working ... ", progress_arg::none, ""},
    {" Thinking ... ", progress_arg::none, ""},
    {" Slow, isn't it? ", progress_arg::none, ""},
    {" Be patient -- I'll get there! ", progress_arg::none, ""},
    {" Isn't this fun? ", progress_arg::none, ""},
    {" ", progress_arg::letters_placed, " letters placed, so far "},
    {" This may take a long time! ", progress_arg::none, ""},
};
constexpr int N_PROGRESS_MESSAGES = static_cast<int>(std::size(progress_messages));
// Above this, the messages are the chatty ones, which change more often.
constexpr int LAST_WORD_MESSAGE = 6;
constexpr int ASSURE_SIZE = 43;

// Where the next entry of the placed-word list continues, inside the list
// area (1-based, like the console window it is written through).
int list_x, list_y;

bool is_placed(int w) { return direction[w] != 0; }

int lowest_unused_word() {
    int w = 0;
    while (is_placed(w)) ++w;
    return w;
}

void draw_build_frame() {
    set_colours(pop_fore, pop_back);
    draw_box(1, FRAME_TOP_ROW, BUILD_FRAME_WIDTH, BUILD_FRAME_HEIGHT);
}

void clear_field() {
    for (int w = 0; w < number_of_words; ++w) direction[w] = 0;
    std::memset(grid, ' ', sizeof grid);
    L_placed = 0;
    I_placed = 0;
    truly_random_grid();
}

void draw_placed_word_panel() {
    set_colours(analysis_fore, analysis_back);
    window(PANEL_LEFT, PANEL_TOP, PANEL_CLEAR_RIGHT, PANEL_BOTTOM);
    clrscr();
    window(1, 1, SCREEN_COLS, SCREEN_ROWS);
    draw_box(PANEL_LEFT, PANEL_TOP, PANEL_RIGHT - PANEL_LEFT + 1, PANEL_BOTTOM - PANEL_TOP + 1);
    gotoxy(PANEL_HEADING_COL, PANEL_TOP);
    cputs(PANEL_HEADING);
}

void add_to_placed_list(int w, bool new_line) {
    set_colours(analysis_fore, analysis_back);
    window(LIST_LEFT, LIST_TOP, LIST_RIGHT, LIST_BOTTOM);
    gotoxy(list_x, list_y);
    if (new_line) cputs("\r\n");
    cputs(word[w].letter);
    list_x = wherex();
    list_y = wherey();
    window(1, 1, SCREEN_COLS, SCREEN_ROWS);
}

// The longest word (25 letters) does not fit on the rest of the row, so
// the message wraps within the right-hand side of the screen rather than
// onto the field at the left.
void show_cannot_fit(int w) {
    unfit_word = w;
    set_colours(message_fore, message_back);
    window(CANNOT_FIT_COL, CANNOT_FIT_ROW, SCREEN_COLS, CANNOT_FIT_ROW + 1);
    cprintf("Cannot fit the word %s.", word[w].letter);
    window(1, 1, SCREEN_COLS, SCREEN_ROWS);
}

void erase_esc_prompt() {
    set_colours(menu_fore, menu_back);
    gotoxy(ESC_PROMPT_COL, PROMPT_ROW);
    cprintf("%*s", static_cast<int>(sizeof ESC_PROMPT - 1), "");
}

void end_failed_build() {
    draw_build_frame();
    erase_esc_prompt();
    set_colours(prompt_fore, prompt_back);
    gotoxy(FAILED_PROMPT_COL, PROMPT_ROW);
    cputs(FAILED_PROMPT);
    wait_for_any_key();
    puzzle_flag = 0;
}

void end_complete_build() {
    mend_filler();
    calc_dimensions();
    draw_build_frame();
    set_colours(analysis_fore, analysis_back);
    draw_box(start_col + 1, start_row + 1, n_col + 2, n_row + 2);
    erase_esc_prompt();
    set_colours(prompt_fore, prompt_back);
    gotoxy(COUNTER_COL, WORDS_LEFT_ROW);
    cputs(COMPLETE_PROMPT);
    wait_for_any_key();
    puzzle_flag = 1;
}

// Methods 0 and 1 start from the two longest words; false when the build
// has to stop.
bool place_opening_words(int *done) {
    for (int n = 0; n < OPENING_WORDS; ++n) {
        const int w = longest_unused_word();
        best_fit(w);
        if (break_flag) return false;
        if (bestd == 0) {
            show_cannot_fit(w);
            return false;
        }
        place_word(w);
        ++*done;
        add_to_placed_list(w, n > 0);
    }
    return true;
}

int choose_next_word(int method) {
    return method == METHOD_INTRICATE ? pick_best_word() : pick_unused_word(method);
}

bool place_remaining_words(int method, int *done) {
    while (*done < number_of_words) {
        puzzle_screen::show_build_counters(*done);
        const int w = choose_next_word(method);
        if (w < 0 || break_flag) return false;
        place_word(w);
        add_to_placed_list(w, true);
        ++*done;
    }
    return true;
}

void run_search(int method, int w) {
    if (method < FIRST_WORST_FIT_METHOD)
        best_fit(w);
    else if (method == METHOD_SINGLE)
        one_intersection_fit(w);
    else
        worst_fit(w);
}

// The search result stands for w unless the user stopped the build or no
// position exists, which is told on the build screen.
int result_of_search(int w) {
    if (break_flag) return -1;
    if (bestd != 0) return w;
    show_cannot_fit(w);
    return -1;
}

bool redraw_progress_message(int rm) {
    return host::rand() % 2 == 0 || (rm > LAST_WORD_MESSAGE && host::rand() % 3 == 0);
}

void build_progress_message(char *assure, int rm, int k, int w) {
    const progress_message &m = progress_messages[rm];
    switch (m.arg) {
    case progress_arg::examined_word:
        std::snprintf(assure, ASSURE_SIZE, "%s%s%s", m.before, word[k].letter, m.after);
        break;
    case progress_arg::best_word:
        std::snprintf(assure, ASSURE_SIZE, "%s%s%s", m.before, word[w].letter, m.after);
        break;
    case progress_arg::letters_placed:
        std::snprintf(assure, ASSURE_SIZE, "%s%d%s", m.before, L_placed + I_placed, m.after);
        break;
    case progress_arg::none: std::snprintf(assure, ASSURE_SIZE, "%s%s", m.before, m.after); break;
    }
}

// On the edges of the field's frame: the message centred on the top edge,
// the number of the word being examined on the bottom edge.
void show_progress(const char *assure, int k) {
    draw_build_frame();
    gotoxy((BUILD_FRAME_WIDTH - static_cast<int>(std::strlen(assure))) / 2, FRAME_TOP_ROW);
    cputs(assure);
    gotoxy(WORD_NUMBER_COL, FRAME_BOTTOM_ROW);
    cprintf(" %d ", k);
}

}  // namespace

namespace puzzle_screen {

void draw_build_screen() {
    set_colours(menu_fore, menu_back);
    clrscr();
    draw_build_frame();
    draw_placed_word_panel();
    set_colours(prompt_fore, prompt_back);
    gotoxy(ESC_PROMPT_COL, PROMPT_ROW);
    cputs(ESC_PROMPT);
}

int intersection_percentage(int intersections, int letters) {
    return static_cast<int>(100.0 * intersections / letters + 0.5);
}

void show_build_counters(int done) {
    set_colours(message_fore, message_back);
    gotoxy(COUNTER_COL, WORDS_LEFT_ROW);
    cprintf("Words left to fit:  %2d", number_of_words - done);
    const int letters = I_placed + L_placed;
    if (letters == 0) return;
    gotoxy(COUNTER_COL, INTERSECTIONS_ROW);
    cprintf("Intersections: %4d (%2d %%) \b", I_placed, intersection_percentage(I_placed, letters));
}

}  // namespace puzzle_screen

void make_puzzle(int method) {
    int done = 0;
    clear_field();
    puzzle_screen::draw_build_screen();
    break_flag = 0;
    unfit_word = -1;
    list_x = list_y = 1;

    const bool opened = method >= FIRST_WORST_FIT_METHOD || place_opening_words(&done);
    if (opened && place_remaining_words(method, &done))
        end_complete_build();
    else
        end_failed_build();
}

int longest_unused_word() {
    int w = lowest_unused_word();
    for (int k = w + 1; k < number_of_words; ++k)
        if (!is_placed(k) && std::strlen(word[k].letter) > std::strlen(word[w].letter)) w = k;
    return w;
}

int pick_best_word() {
    char assure[ASSURE_SIZE];
    int w = lowest_unused_word();
    best_fit(w);
    int iw = besti;
    int rm = 0;
    for (int k = w + 1; k < number_of_words; ++k) {
        user_break();
        if (break_flag) return -1;
        if (is_placed(k)) continue;
        if (redraw_progress_message(rm)) rm = host::rand() % N_PROGRESS_MESSAGES;
        build_progress_message(assure, rm, k, w);
        show_progress(assure, k);
        best_fit(k);
        if (break_flag) return -1;
        if (besti > iw || (besti == iw && host::rand() % 2 == 0)) {
            iw = besti;
            w = k;
        }
    }
    best_fit(w);
    return result_of_search(w);
}

int pick_unused_word(int method) {
    int w;
    do {
        w = host::rand() % number_of_words;
        user_break();
    } while (is_placed(w) && !break_flag);
    if (break_flag) return -1;
    run_search(method, w);
    return result_of_search(w);
}
