// PUZZLE: the puzzle menu.
#include "lexigrv.h"

void puzzle_menu() {}
