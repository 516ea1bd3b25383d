// The word list filled in the order given, for tests that need a word at a
// known index (test::set_words sorts).
#pragma once

#include <string>
#include <vector>

namespace test {

// The list in the order given (no sorting), all directions allowed.
void set_list(const std::vector<std::string> &words);

}  // namespace test
