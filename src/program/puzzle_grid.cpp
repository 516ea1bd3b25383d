// PUZZLE: the puzzle the program's screens show.
#include "program/lexigrv.h"

engine::puzzle current_puzzle(GRID_ROWS, GRID_COLS);

void reset_puzzle_state() { current_puzzle = engine::puzzle(GRID_ROWS, GRID_COLS); }

void load_word_list_into_puzzle() { current_puzzle.set_words(session.words.words()); }
