// PUZZLE: grid, placement searches, build driver, views, pages, puzzle menu.
#include "lexigrv.h"

char grid[GRID_ROWS][GRID_COLS];
char rgrid[GRID_ROWS][GRID_COLS];
int start_row, start_col, n_row, n_col;
// A direction of 0 marks a word that is not placed; the build driver resets all used entries to it
// before starting.
int xplace[MAX_WORDS], yplace[MAX_WORDS], direction[MAX_WORDS];
// Results of the latest search. A bestd of 0 means no position was found.
int bestx, besty, bestd, besti;
int L_placed, I_placed;
char puzzle_flag, break_flag;

void calc_dimensions() {}
void truly_random_grid() {}
void pseudo_random_grid() {}
void best_fit(int) {}
void worst_fit(int) {}
void one_intersection_fit(int) {}
void user_break() {}
void place_word(int) {}
void make_puzzle(int) {}
int longest_unused_word() { return 0; }
// A negative index tells the build driver to stop, as no word was chosen.
int pick_best_word() { return -1; }
int pick_unused_word(int) { return -1; }
void draw_box(int, int, int, int) {}
void see_puzzle() {}
void see_solution() {}
void print_title(FILE *, const char *) {}
void print_puzzle(FILE *, const char *) {}
void print_solution(FILE *, const char *) {}
void puzzle_menu() {}
