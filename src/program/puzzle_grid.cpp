// PUZZLE: the puzzle the program's screens show.
#include "program/lexigrv.h"

void load_word_list_into_puzzle() { session.puzzle.set_words(session.words.words()); }
