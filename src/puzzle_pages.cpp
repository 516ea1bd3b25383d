// PUZZLE: the printed puzzle and solution pages.
#include "lexigrv.h"

void print_title(FILE *, const char *) {}
void print_puzzle(FILE *, const char *) {}
void print_solution(FILE *, const char *) {}
