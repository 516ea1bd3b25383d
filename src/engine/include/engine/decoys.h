// Decoys: false starts of the list's words in the filler.
//
// A solver scans for a word's first letters and follows them; where the
// letters shown read the first three letters or more of a list word, but
// stop short of the whole word, the solver is led on and let down.  Such a
// place is a decoy when the filler has a part in it: at least one of the
// letters read is a filler letter (a message's letters count as filler),
// so that the layout of the words alone (ANT inside ELEPHANT, the first
// letters of one word at its own place) makes none.
#pragma once

#include <vector>

#include "engine/puzzle.h"

namespace engine {

// The fewest first letters a decoy reads: fewer turn up by chance all
// over any field.  Words of this length or shorter have no decoys.
constexpr int SHORTEST_DECOY = 3;

// A decoy: where it starts, its step, and the word of which it reads the
// most first letters (the longest such reading, should it read several).
struct decoy {
    int word;
    int row, col;
    int dx, dy;
    int length;  // how many first letters of the word it reads
};

// Every decoy among the letters the pages show (the rectangle, inside the
// shape), once for each first cell and step.
std::vector<decoy> find_decoys(const puzzle &p);

// Redraws filler cells of the rectangle so that they spell false starts:
// up to per_word decoys for each word longer than SHORTEST_DECOY, each in
// a direction the word may run in.  A decoy is planted only where it
// completes no word, makes no second reading of a list word anywhere on
// the field and spells no blocked word; it never changes a word's letter,
// a message's letter or an earlier decoy.  The draws come from a stream
// derived from the puzzle's, which is left as it was.  Returns how many
// were planted (kept in decoys_planted too).
int plant_decoys(puzzle &p, int per_word);

}  // namespace engine
