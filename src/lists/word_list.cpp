#include "lists/word_list.h"

#include <cstring>
#include <utility>

namespace lists {

int word_list::similar_to(const std::string &w) const {
    for (int i = 0; i < size(); ++i) {
        const std::string &there = words_[static_cast<std::size_t>(i)].letter;
        if (there.find(w) != std::string::npos || w.find(there) != std::string::npos) return i + 1;
    }
    return 0;
}

bool word_list::add(word_record w) {
    if (full()) return false;
    words_.push_back(std::move(w));
    return true;
}

void word_list::remove(int n) {
    if (n >= 0 && n < size()) words_.erase(words_.begin() + n);
}

// A list of equal words (a stored list may hold the same word twice) keeps
// the order this exchange sort has always given them, so that a seed builds
// the same puzzle from such a list as it always did.
void word_list::sort() {
    for (std::size_t i = 0; i + 1 < words_.size(); ++i)
        for (std::size_t j = i + 1; j < words_.size(); ++j)
            if (std::strcmp(words_[i].letter.c_str(), words_[j].letter.c_str()) > 0) std::swap(words_[i], words_[j]);
}

int word_list::count_allowing(int direction) const {
    int count = 0;
    for (const word_record &w : words_) count += (w.direction_allowed & direction) != 0;
    return count;
}

int word_list::first_without_direction() const {
    for (int i = 0; i < size(); ++i)
        if (words_[static_cast<std::size_t>(i)].direction_allowed == 0) return i;
    return -1;
}

}  // namespace lists
