// Readings: where a word can be read on the field, in any of the eight
// directions.  A puzzle is fair when every word of its list reads at its
// own place and nowhere else, and when no blocked word (a word a teacher
// would not hand a class) reads anywhere, except where one lies wholly
// inside a listed word, which is the list's own choice.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/puzzle.h"

namespace engine {

// Words of fewer letters turn up by chance all over any field.
constexpr int SHORTEST_READ_WORD = 3;

// A set of words made ready for finding them on a field, forwards and
// backwards: built once (the blocked words of a run) and shared by every
// puzzle that reads it.
class word_index;
std::shared_ptr<const word_index> index_words(const std::vector<std::string> &words);
// A list's words, as its records hold their letters.
std::shared_ptr<const word_index> index_words(const std::vector<word_record> &words);
// Whether a word of the index lies inside another, either way round, or
// is another read backwards (PEN in PENGUIN, GOD and DOG).
bool holds_words_inside_others(const word_index &index);

// A reading found on the field: a word of the list (word >= 0) or of the
// blocked words (blocked >= 0), its first letter and its step.
struct found_reading {
    int word = -1;
    int blocked = -1;
    int row = 0, col = 0;
    int dx = 0, dy = 0;
    int length = 0;
    std::string letters;  // the word read
    // The listed word whose cells hold it wholly (a word inside another,
    // a word read backwards in its partner), or -1.
    int inside = -1;
};

// Every reading on the puzzle as it is shown (words, filler, message)
// that is not a listed word at its own place: second readings of listed
// words, and blocked words.  Words of fewer than three letters are not
// looked for.
std::vector<found_reading> stray_readings(const puzzle &p);

}  // namespace engine
