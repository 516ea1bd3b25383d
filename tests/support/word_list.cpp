#include "support/word_list.h"

#include <cstdio>

#include "lexigrv.h"

namespace test {

void set_list(const std::vector<std::string> &words) {
    number_of_words = 0;
    for (const std::string &w : words) {
        std::snprintf(word[number_of_words].letter, sizeof word[0].letter, "%s", w.c_str());
        direction_allowed[number_of_words] = ALL_DIRECTIONS;
        ++number_of_words;
    }
}

}  // namespace test
