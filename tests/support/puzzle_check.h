// An independent check of a built puzzle: reads only what the puzzle holds
// (its word list, grid, placement record, rectangle, counters) and works
// out the geometry on its own, so that it does not share a mistake with
// the code under test.
#pragma once

#include <string>
#include <vector>

#include "engine/puzzle.h"

namespace test {

struct puzzle_check_options {
    // Every word of the list must be placed (a finished build).  When false,
    // unplaced words are skipped and only the placed ones are checked.
    bool all_placed = true;
    // The rectangle must lie inside the field and hold every letter (set
    // false for a build that failed before the rectangle was trimmed).
    bool rectangle = true;
    // The rectangle must be the bounding box of the letters (after a build
    // or "smallest possible"); otherwise it need only contain them.
    bool tight_rectangle = true;
    // L_placed counts the covered cells and I_placed the rest of the letters.
    bool counters = true;
};

// Every problem found, in words; empty when the puzzle is sound.
std::vector<std::string> puzzle_problems(const engine::puzzle &p, const puzzle_check_options &options = {});

}  // namespace test
