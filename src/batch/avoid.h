// A file of words no puzzle may show, on top of the built-in ones
// (lists::blocked_words): the checker looks for them, and so may a build.
#pragma once

#include <string>
#include <vector>

#include "lists/alphabets.h"

namespace batch {

// One word a line, as a grid would spell it (lists::blocked_form); '#'
// starts a comment, and blank lines are passed over.  A file that cannot
// be read, or a line that is not one word of 3 letters or more, stops the
// run (status 2, through batch::fail) naming the file and the line.
std::vector<std::string> read_avoid_file(const std::string &path);
// The same for a grid of the alphabet, as it spells the words.
std::vector<std::string> read_avoid_file(const std::string &path, const lists::alphabet &a);

}  // namespace batch
