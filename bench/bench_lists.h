// The benchmark word lists, so that figures can be compared from one run
// to the next and between the benchmarks.
#pragma once

#include <string>
#include <vector>

#include "engine/puzzle.h"
#include "lexigrv.h"

namespace bench {

struct word_list {
    const char *name;
    std::vector<std::string> words;
};

inline const word_list ANIMALS = {
    "animals",
    {"ELEPHANT", "GIRAFFE", "KANGAROO", "CROCODILE", "ALLIGATOR", "HIPPOPOTAMUS", "RHINOCEROS", "CHIMPANZEE",
     "GORILLA", "LEOPARD", "CHEETAH", "PANTHER", "BUFFALO", "ANTELOPE", "ZEBRA", "OSTRICH", "PELICAN", "FLAMINGO",
     "PENGUIN", "DOLPHIN"}};

inline const word_list LISTS[] = {
    ANIMALS,
    {"science",
     {"ATOM", "CELL", "GENE", "MASS", "HEAT", "WAVE", "ACID", "BASE", "IRON", "GAS", "ION", "LENS", "ORBIT", "SOLAR",
      "LUNAR", "PRISM", "FORCE", "SPEED", "LIGHT", "SOUND"}},
    {"long",
     {"PHOTOSYNTHESIS", "ELECTROMAGNETIC", "THERMODYNAMICS", "CHROMATOGRAPHY", "SPECTROSCOPY", "BIOLUMINESCENCE",
      "MICROORGANISM", "CONSTELLATION", "EVAPORATION", "CONDENSATION", "PRECIPITATION", "TRANSPIRATION"}},
};
constexpr int N_LISTS = sizeof LISTS / sizeof LISTS[0];

// The puzzle menu's methods by number.
inline const char *const METHOD_NAMES[engine::N_METHODS] = {"intricate", "quick", "sparse", "single"};

// A puzzle of the program's size holding the list, every word in every
// direction.
inline engine::puzzle puzzle_of(const word_list &list) {
    engine::puzzle p(GRID_ROWS, GRID_COLS, MAX_WORDS);
    p.set_words(list.words, std::vector<int>(list.words.size(), ALL_DIRECTIONS));
    return p;
}

}  // namespace bench
