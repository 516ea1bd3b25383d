// The benchmark word lists, so that figures can be compared from one run
// to the next and between the benchmarks.
#pragma once

#include <string>
#include <vector>

#include "engine/puzzle.h"
#include "lists/blocked.h"

namespace bench {

// The methods of the puzzle menu, by their place in the table.
inline bool on_puzzle_menu(int method) { return engine::BUILD_METHODS[method].menu_text != nullptr; }
inline int method_index(const char *name) { return static_cast<int>(engine::method_named(name) - engine::BUILD_METHODS.data()); }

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

// A puzzle of the program's size holding the list, every word in every
// direction, with the blocked words the programs keep out.
inline engine::puzzle puzzle_of(const word_list &list) {
    engine::puzzle p(engine::GRID_ROWS, engine::GRID_COLS);
    std::vector<engine::word_record> words;
    for (const std::string &w : list.words) words.push_back({w});
    p.set_words(std::move(words));
    p.blocked = lists::blocked_index();
    return p;
}

}  // namespace bench
