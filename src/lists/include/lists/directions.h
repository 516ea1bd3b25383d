// The eight directions by name: every name the screens, the pages and the
// stored lists give them.  A direction is a bit of a direction set, in
// the engine's fixed order; 255 (ALL_DIRECTIONS) is all eight.
#pragma once

#include <string>

#include "engine/puzzle.h"

namespace lists {

using engine::ALL_DIRECTIONS;
constexpr int DIAGONALS = 0xF0;
constexpr int N_DIRECTIONS = 8;

struct direction_info {
    int bit;
    int dx, dy;
    const char *option;      // pop-up option text, "   east"
    const char *word_name;   // per-word editor, "East "
    const char *count_line;  // global editor, "East:   %2d"
    const char *listing;     // word listing, "EAST"
    const char *printed;     // printed solution, "right        "
    const char *file_name;   // stored word lists, "east"
};
// In the order the editors list them and the searches try them.
extern const direction_info directions[N_DIRECTIONS];
// nullptr for a value that is not one direction.
const direction_info *direction_by_bit(int bit);

// The set as a mirror shows it, east and west changed over: the same
// reading of a line written the other way.
int mirrored(int set);

// A direction set as a stored list writes it after its word: " all", or
// the names of its directions, each after a blank.
std::string direction_words(int set);

// One direction token of a stored list or a command line: a name in any
// letter case, "all", or a number 1-255; 0 when it is none.
int direction_token(const std::string &token);

}  // namespace lists
