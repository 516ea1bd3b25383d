// Words a teacher would not hand a class, which no puzzle may show by
// chance: the built-in list (see data/blocked/SOURCE.md) and the user's
// own, made into what a grid can hold.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/readings.h"

namespace lists {

// Words of fewer letters turn up by chance all over any grid.
constexpr int SHORTEST_BLOCKED_WORD = 3;

// The built-in words, as a grid would spell them: capitals of the
// program's characters, sorted, each once.
const std::vector<std::string> &blocked_words();

// An entry of a list (UTF-8) as a grid would spell it, or "" when it
// cannot be one word of a grid (spaces, digits, signs, too short).
std::string blocked_form(const std::string &utf8);

// The built-in words made ready for the engine, once for the whole run,
// and the same with the user's own words added.
std::shared_ptr<const engine::word_index> blocked_index();
std::shared_ptr<const engine::word_index> blocked_index(const std::vector<std::string> &more);

// The same for a grid of the alphabet: the words of the languages it
// writes (those of the program's own letters above), as it spells them.
struct alphabet;
std::string blocked_form(const alphabet &a, const std::string &utf8);
const std::vector<std::string> &blocked_words(const alphabet &a);
std::shared_ptr<const engine::word_index> blocked_index(const alphabet &a);
std::shared_ptr<const engine::word_index> blocked_index(const alphabet &a, const std::vector<std::string> &more);

}  // namespace lists
