// PUZZLE: the puzzle the program's screens show.
#include "lexigrv.h"

// Keeps one global puzzle, replaced whole on reset and handed the words of the global list.
engine::puzzle current_puzzle(GRID_ROWS, GRID_COLS, MAX_WORDS);

void reset_puzzle_state() { current_puzzle = engine::puzzle(GRID_ROWS, GRID_COLS, MAX_WORDS); }

void load_word_list_into_puzzle() {
    std::vector<std::string> words;
    std::vector<int> allowed;
    for (int w = 0; w < number_of_words; ++w) {
        words.emplace_back(word[w].letter);
        // Pushed alongside the word so both vectors share index w.
        allowed.push_back(direction_allowed[w]);
    }
    current_puzzle.set_words(words, allowed);
}
