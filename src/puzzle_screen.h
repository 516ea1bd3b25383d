// PUZZLE: small helpers shared by the build screen, the views and the
// puzzle menu, and the build screen's counters (kept here so that their
// wording and rounding can be checked on their own).
#pragma once

#include "lexigrv.h"

namespace puzzle_screen {

inline void set_colours(int fore, int back) {
    con::textcolor(fore);
    con::textbackground(back);
}

// An extended key arrives as 0 and a scan code; both are taken, so that the
// scan code does not reach the next screen as a key of its own.
inline void wait_for_any_key() {
    if (con::getch() == 0) con::getch();
}

// Share of all letters placed that fell on a matching letter, rounded half up.
int intersection_percentage(int intersections, int letters);

// The two counter lines of the build screen, from number_of_words, the
// number of words placed so far, L_placed and I_placed.
void show_build_counters(int done);

}  // namespace puzzle_screen
