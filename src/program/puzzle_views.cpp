// PUZZLE: frames and the puzzle and solution views.
#include "program/lexigrv.h"
#include "puzzle_internal.h"

using namespace con;

namespace {

using namespace frame_glyph;

// The views put the rectangle at the top-left, inside a one-cell frame.
constexpr int VIEW_LEFT = 1, VIEW_TOP = 1, FRAME = 1;
constexpr int PROMPT_COL = 60, PROMPT_ROW = 14;
const char ANY_KEY[] = "Hit any key ... ";

// The width counts both corners: 12 gives two corners with 10 horizontals between them.
void frame_edge(int tx, int y, int width, int left_corner, int right_corner) {
    gotoxy(tx, y);
    putch(left_corner);
    for (int i = 0; i < width - 2; ++i) putch(HORIZONTAL);
    putch(right_corner);
}

void frame_view() {
    use_colours(role::analysis);
    draw_box(VIEW_LEFT, VIEW_TOP, session.puzzle.n_col + 2 * FRAME, session.puzzle.n_row + 2 * FRAME);
}

// Here i and j count from the rectangle's own corner, so the start offsets turn them into grid
// indexes. Nothing checks the range; callers keep i below n_row and j below n_col.
char field_char(int i, int j) {
    return session.puzzle.grid[session.puzzle.start_row + i][session.puzzle.start_col + j];
}
bool on_a_word(int i, int j) { return field_char(i, j) != ' '; }

void put_view_cell(int i, int j, char c) {
    // Column comes first for gotoxy, so j goes before i. Cell (0, 0) lands at column 2, row 2,
    // just inside the frame.
    gotoxy(VIEW_LEFT + FRAME + j, VIEW_TOP + FRAME + i);
    putch(static_cast<unsigned char>(c));
}

// Writes every cell of the rectangle (or only the word cells) with the
// character that show_cell gives it, in the current colours.
template <class ShowCell>
void write_rectangle(bool words_only, ShowCell show_cell) {
    for (int i = 0; i < session.puzzle.n_row; ++i)
        for (int j = 0; j < session.puzzle.n_col; ++j)
            if (!words_only || on_a_word(i, j)) put_view_cell(i, j, show_cell(i, j));
}

char rectangle_letter(int i, int j) {
    return session.puzzle.puzzle_letter(session.puzzle.start_row + i, session.puzzle.start_col + j);
}

void prompt_and_wait(role colours) {
    use_colours(colours);
    gotoxy(PROMPT_COL, PROMPT_ROW);
    cputs(ANY_KEY);
    wait_for_any_key();
}

}  // namespace

void draw_box(int tx, int ty, int width, int height) {
    // The cursor is put back at the end, but colours are left alone, so the caller sets them
    // beforehand.
    const int x = wherex(), y = wherey();
    frame_edge(tx, ty, width, TOP_LEFT, TOP_RIGHT);
    // Corner rows belong to frame_edge. With ty 1 and height 5, the sides fill rows 2 to 4.
    for (int row = ty + 1; row <= ty + height - 2; ++row) {
        gotoxy(tx, row);
        putch(VERTICAL);
        gotoxy(tx + width - 1, row);
        putch(VERTICAL);
    }
    frame_edge(tx, ty + height - 1, width, BOTTOM_LEFT, BOTTOM_RIGHT);
    gotoxy(x, y);
}

void see_puzzle() {
    frame_view();
    use_colours(role::menu);
    write_rectangle(false, rectangle_letter);
    prompt_and_wait(role::prompt);

    use_colours(role::new_word);
    // Only word cells are rewritten, so the filler letters from the first pass stay on screen in
    // the menu colours around them.
    write_rectangle(true, field_char);
    prompt_and_wait(role::prompt);
}

void see_solution() {
    frame_view();
    use_colours(role::menu);
    write_rectangle(false, field_char);
    prompt_and_wait(role::menu);
}
