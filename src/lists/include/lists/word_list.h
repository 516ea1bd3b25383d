// A word list: the words of a puzzle with the directions each may run in,
// and the rule that keeps one word from hiding inside another.  Nothing
// here knows of a screen or a file; a list is a value, as long as its
// owner lets it grow (the program's holds 20 words, lexigrv-make's more).
#pragma once

#include <string>
#include <vector>

#include "engine/puzzle.h"

namespace lists {

constexpr int MAX_WORD_LEN = 25;
constexpr int MIN_WORD_LEN = 2;
// Fewer words than this make no puzzle worth the name.
constexpr int MIN_PUZZLE_WORDS = 4;

using engine::word_record;

class word_list {
public:
    explicit word_list(int capacity) : capacity_(capacity) {}

    int size() const { return static_cast<int>(words_.size()); }
    int capacity() const { return capacity_; }
    bool empty() const { return words_.empty(); }
    bool full() const { return size() >= capacity_; }
    const word_record &operator[](int k) const { return words_[static_cast<std::size_t>(k)]; }
    word_record &operator[](int k) { return words_[static_cast<std::size_t>(k)]; }
    const std::vector<word_record> &words() const { return words_; }
    std::vector<word_record>::const_iterator begin() const { return words_.begin(); }
    std::vector<word_record>::const_iterator end() const { return words_.end(); }
    word_record &back() { return words_.back(); }

    // 1 + the place of the first word, in list order, that lies inside w or
    // that w lies inside; 0 when there is none.
    int similar_to(const std::string &w) const;
    // Appends the word; false, with nothing changed, when the list is full.
    bool add(word_record w);
    // Takes word n out; the others keep their order.
    void remove(int n);
    // In byte order of the letters, as strcmp gives it, so that the accented
    // capitals (Ç É Ñ, 128 and up) come after Z.
    void sort();
    void clear() { words_.clear(); }

    int count_allowing(int direction) const;
    // The first word that may run in no direction at all, or -1.
    int first_without_direction() const;

    bool operator==(const word_list &) const = default;

private:
    int capacity_;
    std::vector<word_record> words_;
};

}  // namespace lists
