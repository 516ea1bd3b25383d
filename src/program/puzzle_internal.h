// PUZZLE: small helpers shared by the build screen, the views and the
// puzzle menu, and the pieces of those screens that can be run on their
// own (the build screen's counters, the puzzle menu's loop).
#pragma once

#include <memory>

#include "program/lexigrv.h"

namespace puzzle_screen {

// The build screen as a build starts: the framed field, the placed-word
// panel and the ESC prompt.
void draw_build_screen();

// The field as it stands after word w was laid, with the word in the new
// word colours and its crossings (bit k of crossed: letter k) in the
// crossing colours.
void show_placed_word(const engine::puzzle &p, int w, std::uint64_t crossed);

// The build screen as a watcher of a build by the given method: it draws
// the build as it goes, reads ESC, and waits for a key at the end.
std::unique_ptr<engine::build_observer> build_watcher(const engine::build_method &method);

// Share of all letters placed that fell on a matching letter, rounded half up.
int intersection_percentage(int intersections, int letters);

// The two counter lines of the build screen: words left, and the share of
// crossings among the letters placed so far.
void show_build_counters(const engine::puzzle &p, int done);

// The puzzle menu's display loop, run with whatever puzzle state there is
// (puzzle_menu enters it after its own checks and seeding), the highlight
// first on the item given.  Returns when the user leaves the menu.
void run_puzzle_menu(int highlight = 0);

}  // namespace puzzle_screen
