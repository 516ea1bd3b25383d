// PUZZLE: the puzzle the program's screens show.
#include "lists/blocked.h"
#include "program/lexigrv.h"

// The built-in blocked words, as lexigrv-make reads them, so that a seed
// gives the same puzzle in both programs.
void load_word_list_into_puzzle() {
    session.puzzle.set_words(session.words.words());
    session.puzzle.blocked = lists::blocked_index();
}
