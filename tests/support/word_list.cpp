#include "support/word_list.h"

#include <cstdio>
#include <cstring>

#include "program/lexigrv.h"

namespace test {

void set_list(const std::vector<std::string> &words) {
    number_of_words = 0;
    for (const std::string &w : words) {
        std::snprintf(word[number_of_words].letter, sizeof word[0].letter, "%s", w.c_str());
        direction_allowed[number_of_words] = ALL_DIRECTIONS;
        ++number_of_words;
    }
    load_word_list_into_puzzle();
}

void put_words(std::initializer_list<std::pair<const char *, int>> entries) {
    initialize_word_list();
    for (const auto &[text, set] : entries) {
        std::strcpy(word[number_of_words].letter, text);
        direction_allowed[number_of_words++] = set;
    }
    load_word_list_into_puzzle();
}

void hand_list_to_puzzle() {
    current_puzzle.word.clear();
    for (int k = 0; k < number_of_words; ++k) current_puzzle.word.push_back({word[k].letter, direction_allowed[k]});
    current_puzzle.place.resize(static_cast<std::size_t>(number_of_words));
    engine::index_field(current_puzzle);
}

std::vector<std::string> words_now() {
    std::vector<std::string> out;
    for (int i = 0; i < number_of_words; ++i) out.emplace_back(word[i].letter);
    return out;
}

}  // namespace test
