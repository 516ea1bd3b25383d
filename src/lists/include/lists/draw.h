// Words drawn from a longer list for one puzzle (lexigrv-make --pick):
// each puzzle's seed gives its own words, and gives them again whenever
// it builds that puzzle.  The draw has a generator of its own, made from
// the seed, so that the engine's numbers, and so every puzzle built
// without a draw, are what they always were.
#pragma once

#include <cstdint>

#include "lists/word_list.h"

namespace lists {

// The words of a list that are listed (not secret).
int listed_count(const word_list &list);

// n of the list's listed words (all of them when it holds no more), with
// every secret word, in a list's order.
word_list drawn_words(const word_list &from, int n, std::uint32_t seed);

}  // namespace lists
