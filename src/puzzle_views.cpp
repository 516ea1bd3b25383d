// PUZZLE: frames and the puzzle and solution views.
#include "lexigrv.h"

void draw_box(int, int, int, int) {}
void see_puzzle() {}
void see_solution() {}
