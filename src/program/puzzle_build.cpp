// PUZZLE: the build screen, watching the engine build the program's puzzle.
#include <cstdio>
#include <cstring>
#include <string>

#include "host/host.h"
#include "program/lexigrv.h"
#include "puzzle_internal.h"

using namespace con;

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

// The build frame's field: field cell (row i, column j) at screen column
// j + 2, row i + 2.
constexpr int FIELD_LEFT = 2, FIELD_TOP = 2;

void draw_build_frame() {
    use_colours(role::pop);
    draw_box(1, FRAME_TOP_ROW, BUILD_FRAME_WIDTH, BUILD_FRAME_HEIGHT);
}

void draw_placed_word_panel() {
    use_colours(role::analysis);
    window(PANEL_LEFT, PANEL_TOP, PANEL_CLEAR_RIGHT, PANEL_BOTTOM);
    clrscr();
    window(1, 1, SCREEN_COLS, SCREEN_ROWS);
    draw_box(PANEL_LEFT, PANEL_TOP, PANEL_RIGHT - PANEL_LEFT + 1, PANEL_BOTTOM - PANEL_TOP + 1);
    gotoxy(PANEL_HEADING_COL, PANEL_TOP);
    cputs(PANEL_HEADING);
}

void erase_esc_prompt() {
    use_colours(role::menu);
    gotoxy(ESC_PROMPT_COL, PROMPT_ROW);
    cprintf("%*s", static_cast<int>(sizeof ESC_PROMPT - 1), "");
}

// Any key but a typed ESC is thrown away, both halves of an extended key
// included, so that nothing typed or pasted during a build reaches the next
// screen.  The console itself asks the terminal only every few
// milliseconds, so asking it before every direction of every search costs
// next to nothing.
bool escape_pressed() {
    if (!kbhit()) return false;
    const int key = getch();
    if (key == K_ESC && !key_pasted()) return true;
    if (key == 0 && kbhit()) getch();
    return false;
}

// The build screen watching a build: the field as words are laid, the
// placed-word panel, the progress on the frame's edges, and ESC.
class build_screen : public engine::build_observer {
public:
    explicit build_screen(const engine::build_method &method) : method_(method) {}

    void build_started(const engine::puzzle &) override { puzzle_screen::draw_build_screen(); }

    void counters(const engine::puzzle &p, int done) override { puzzle_screen::show_build_counters(p, done); }

    // On the edges of the field's frame: the message centred on the top
    // edge, the number of the word being examined on the bottom edge.
    void progress(const engine::puzzle &, const char *message, int k) override {
        draw_build_frame();
        gotoxy((BUILD_FRAME_WIDTH - static_cast<int>(std::strlen(message))) / 2, FRAME_TOP_ROW);
        cputs(message);
        gotoxy(WORD_NUMBER_COL, FRAME_BOTTOM_ROW);
        cprintf(" %d ", k);
    }

    void word_placed(const engine::puzzle &p, int w, std::uint64_t crossed) override {
        puzzle_screen::show_placed_word(p, w, crossed);
        // The opening words of the methods that have them start the list
        // on its first line; every other word goes on a line of its own.
        add_to_placed_list(p.word[w].letter, placed_ > 0 || method_.opening_words == 0);
        ++placed_;
    }

    // The longest word (25 letters) does not fit on the rest of the row, so
    // the message wraps within the right-hand side of the screen rather
    // than onto the field at the left.
    void cannot_fit(const engine::puzzle &p, int w) override {
        use_colours(role::message);
        window(CANNOT_FIT_COL, CANNOT_FIT_ROW, SCREEN_COLS, CANNOT_FIT_ROW + 1);
        cprintf("Cannot fit the word %s.", p.word[w].letter.c_str());
        window(1, 1, SCREEN_COLS, SCREEN_ROWS);
    }

    void build_ended(const engine::puzzle &p, bool complete) override {
        draw_build_frame();
        if (complete) {
            use_colours(role::analysis);
            draw_box(p.start_col + 1, p.start_row + 1, p.n_col + 2, p.n_row + 2);
        }
        erase_esc_prompt();
        use_colours(role::prompt);
        gotoxy(complete ? COUNTER_COL : FAILED_PROMPT_COL, complete ? WORDS_LEFT_ROW : PROMPT_ROW);
        cputs(complete ? COMPLETE_PROMPT : FAILED_PROMPT);
        wait_for_any_key();
    }

    bool should_stop() override { return escape_pressed(); }

private:
    void add_to_placed_list(const std::string &letters, bool new_line) {
        use_colours(role::analysis);
        window(LIST_LEFT, LIST_TOP, LIST_RIGHT, LIST_BOTTOM);
        gotoxy(list_x_, list_y_);
        if (new_line) cputs("\r\n");
        cputs(letters.c_str());
        list_x_ = wherex();
        list_y_ = wherey();
        window(1, 1, SCREEN_COLS, SCREEN_ROWS);
    }

    const engine::build_method &method_;
    int placed_ = 0;
    // Where the next entry of the placed-word list continues, inside the
    // list area (1-based, like the console window it is written through).
    int list_x_ = 1, list_y_ = 1;
};

}  // namespace

namespace puzzle_screen {

void draw_build_screen() {
    clear_menu_screen();
    draw_build_frame();
    draw_placed_word_panel();
    use_colours(role::prompt);
    gotoxy(ESC_PROMPT_COL, PROMPT_ROW);
    cputs(ESC_PROMPT);
}

void show_placed_word(const engine::puzzle &p, int w, std::uint64_t crossed) {
    use_colours(role::menu);
    for (int r = 0; r < p.rows; ++r) {
        gotoxy(FIELD_LEFT, FIELD_TOP + r);
        for (int c = 0; c < p.cols; ++c) putch(static_cast<unsigned char>(p.grid[r][c]));
    }
    const engine::placement &at = p.place[w];
    const engine::step *s = engine::step_of(at.direction);
    const std::string &letters = p.word[w].letter;
    for (int k = 0; s && k < static_cast<int>(letters.size()); ++k) {
        if ((crossed >> k) & 1)
            use_colours(role::cross);
        else
            use_colours(role::new_word);
        gotoxy(FIELD_LEFT + at.col + k * s->dx, FIELD_TOP + at.row + k * s->dy);
        putch(static_cast<unsigned char>(letters[k]));
    }
}

int intersection_percentage(int intersections, int letters) {
    return static_cast<int>(100.0 * intersections / letters + 0.5);
}

void show_build_counters(const engine::puzzle &p, int done) {
    use_colours(role::message);
    gotoxy(COUNTER_COL, WORDS_LEFT_ROW);
    cprintf("Words left to fit:  %2d", p.number_of_words() - done);
    const int letters = p.I_placed + p.L_placed;
    if (letters == 0) return;
    gotoxy(COUNTER_COL, INTERSECTIONS_ROW);
    cprintf("Intersections: %4d (%2d %%) \b", p.I_placed, intersection_percentage(p.I_placed, letters));
}

}  // namespace puzzle_screen

std::unique_ptr<engine::build_observer> puzzle_screen::build_watcher(const engine::build_method &method) {
    return std::make_unique<build_screen>(method);
}

void make_puzzle(const engine::build_method &method) {
    load_word_list_into_puzzle();
    engine::make_puzzle(session.puzzle, method, puzzle_screen::build_watcher(method).get());
}
