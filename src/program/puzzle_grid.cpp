// PUZZLE: the puzzle the program's screens show.
#include "program/lexigrv.h"

engine::puzzle current_puzzle(GRID_ROWS, GRID_COLS);

void reset_puzzle_state() { current_puzzle = engine::puzzle(GRID_ROWS, GRID_COLS); }

void load_word_list_into_puzzle() {
    std::vector<engine::word_record> words;
    for (int w = 0; w < number_of_words; ++w) words.push_back({word[w].letter, direction_allowed[w]});
    current_puzzle.set_words(std::move(words));
}
