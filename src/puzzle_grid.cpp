// PUZZLE: the letter field, the puzzle rectangle and the filler letters.
#include <cstring>

#include "host/host.h"
#include "lexigrv.h"

char grid[GRID_ROWS][GRID_COLS];
char rgrid[GRID_ROWS][GRID_COLS];
int start_row, start_col, n_row, n_col;
int xplace[MAX_WORDS], yplace[MAX_WORDS], direction[MAX_WORDS];
int bestx, besty, bestd, besti;
int L_placed, I_placed;
char puzzle_flag, break_flag;

namespace {

constexpr char BLANK = ' ';
constexpr int ALPHABET_SIZE = 26;

bool row_has_letter(int r) {
    for (int c = 0; c < GRID_COLS; ++c)
        if (grid[r][c] != BLANK) return true;
    return false;
}

bool column_has_letter(int c) {
    for (int r = 0; r < GRID_ROWS; ++r)
        if (grid[r][c] != BLANK) return true;
    return false;
}

}  // namespace

// The callers only trim a field that holds letters; should an empty one
// ever get here, the whole field is a rectangle that every reader can
// still walk safely.
void calc_dimensions() {
    int top = 0;
    while (top < GRID_ROWS && !row_has_letter(top)) ++top;
    if (top == GRID_ROWS) {
        start_row = start_col = 0;
        n_row = GRID_ROWS;
        n_col = GRID_COLS;
        return;
    }
    int bottom = GRID_ROWS - 1;
    while (!row_has_letter(bottom)) --bottom;
    int left = 0;
    while (!column_has_letter(left)) ++left;
    int right = GRID_COLS - 1;
    while (!column_has_letter(right)) --right;

    start_row = top;
    n_row = bottom - top + 1;
    start_col = left;
    n_col = right - left + 1;
}

void truly_random_grid() {
    for (auto &row : rgrid)
        for (char &cell : row) cell = static_cast<char>('A' + host::rand() % ALPHABET_SIZE);
}

// Each word is drawn with the same chance whatever its length, then one of
// its letters; so the letters of short words weigh more.  The draws come in
// that order for every cell, which keeps a seeded filler reproducible.
void pseudo_random_grid() {
    if (number_of_words < 1) {
        truly_random_grid();
        return;
    }
    for (auto &row : rgrid)
        for (char &cell : row) {
            const char *letters = word[host::rand() % number_of_words].letter;
            const int len = static_cast<int>(std::strlen(letters));
            cell = len > 0 ? letters[host::rand() % len] : 'A' + host::rand() % ALPHABET_SIZE;
        }
}
