// PUZZLE: the letter field, the puzzle rectangle and the filler letters.
#include "lexigrv.h"

char grid[GRID_ROWS][GRID_COLS];
char rgrid[GRID_ROWS][GRID_COLS];
int start_row, start_col, n_row, n_col;
int xplace[MAX_WORDS], yplace[MAX_WORDS], direction[MAX_WORDS];
int bestx, besty, bestd, besti;
int L_placed, I_placed;
char puzzle_flag, break_flag;

void calc_dimensions() {}
void truly_random_grid() {}
void pseudo_random_grid() {}
