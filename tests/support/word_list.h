// The word list filled in the order given, for tests that need a word at a
// known index (test::set_words sorts), and read back.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace test {

// Both also hand the list to session.puzzle, every word unplaced.

// The list in the order given (no sorting), all directions allowed.
void set_list(const std::vector<std::string> &words);

// A fresh list in the order given, each word with its direction set.
void put_words(std::initializer_list<std::pair<const char *, int>> entries);

// For a puzzle laid by hand: session.puzzle gets the list as it stands,
// keeping the placements already written, and its field is indexed for
// the searches.
void hand_list_to_puzzle();

// The words of the list, in its order.
std::vector<std::string> words_now();

}  // namespace test
