// An independent search for the misleading second places of list words:
// every place where a word of three letters or more reads, in any of the
// eight directions, through at least one filler cell.  It knows nothing of
// how the filler was drawn; it only looks at the letters.
#pragma once

#include <string>
#include <vector>

#include "engine/puzzle.h"

namespace test {

struct word_reading {
    std::string word;
    int row, col;  // the first letter, in the rows given
    int dx, dy;
    std::string describe() const;
};

// rows: the letters shown, one string per row (all of one length);
// filler: the same shape, non-blank where the cell shows a filler letter.
std::vector<word_reading> readings_through_filler(const std::vector<std::string> &rows,
                                                  const std::vector<std::string> &filler,
                                                  const std::vector<std::string> &words);

// The same for a puzzle: its whole field, filler being the cells that are
// blank in grid, words its own list.
std::vector<word_reading> field_readings_through_filler(const engine::puzzle &z);

}  // namespace test
