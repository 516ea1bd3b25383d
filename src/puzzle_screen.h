// PUZZLE: small helpers shared by the build screen, the views and the
// puzzle menu, and the pieces of those screens that can be run on their
// own (the build screen's counters, the puzzle menu's loop).
#pragma once

#include "lexigrv.h"

namespace puzzle_screen {

// The build screen as a build starts: the framed field, the placed-word
// panel and the ESC prompt.
void draw_build_screen();

// Share of all letters placed that fell on a matching letter, rounded half up.
int intersection_percentage(int intersections, int letters);

// The two counter lines of the build screen, from number_of_words, the
// number of words placed so far, L_placed and I_placed.
void show_build_counters(int done);

// The puzzle menu's display loop, run with whatever puzzle state there is
// (puzzle_menu enters it after its own checks and seeding).  Returns when
// the user leaves the menu.
void run_puzzle_menu();

}  // namespace puzzle_screen
