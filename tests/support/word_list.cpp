/*
 * Fills the session's word list and hands it to the puzzle, either through the program's own
 * loader or, for hand-laid puzzles, by copying the words directly.
 */
#include "support/word_list.h"

#include <cstdio>
#include <cstring>

#include "program/lexigrv.h"

namespace test {

void set_list(const std::vector<std::string> &words) {
    initialize_word_list();
    for (const std::string &w : words) session.words.add({w});
    load_word_list_into_puzzle();
}

void put_words(std::initializer_list<std::pair<const char *, int>> entries) {
    initialize_word_list();
    for (const auto &[text, set] : entries) session.words.add({text, set});
    load_word_list_into_puzzle();
}

void hand_list_to_puzzle() {
    session.puzzle.word = session.words.words();
    // Resizing keeps existing placements and gives added words default ones; indexing follows once
    // both lists match in length.
    session.puzzle.place.resize(session.puzzle.word.size());
    engine::index_field(session.puzzle);
}

std::vector<std::string> words_now() {
    std::vector<std::string> out;
    for (const engine::word_record &w : session.words) out.push_back(w.letter);
    return out;
}

}  // namespace test
