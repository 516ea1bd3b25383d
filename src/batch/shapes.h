// The shapes a puzzle may take: built-in ones drawn for any size, and
// masks from a file ('#' a cell of the puzzle, '.' or a blank outside).
#pragma once

#include <string>
#include <vector>

namespace batch {

using shape_mask = std::vector<std::string>;  // a row each, '#' inside

bool is_builtin_shape(const std::string &name);
// The built-in shape drawn on rows by cols cells.
shape_mask builtin_shape(const std::string &name, int rows, int cols);
// A mask from the text of a file; *problem names what is wrong ("" when
// nothing is).
shape_mask shape_from_text(const std::string &text, std::string *problem);

}  // namespace batch
