// PUZZLE: the build driver and its build screen.
#include "lexigrv.h"

void make_puzzle(int) {}
int longest_unused_word() { return 0; }
int pick_best_word() { return -1; }
int pick_unused_word(int) { return -1; }
