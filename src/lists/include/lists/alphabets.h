// Alphabets of letters written one to a cell: which letters a language's
// grid holds and in which order, how a letter as it is written (either
// case, with its accent or final form) becomes one of them, the byte each
// is kept as in a grid, and the share of each in the language's text, for
// a filler that reads like the language.  The engine sees bytes only;
// the pages ask the alphabet what a byte looks like.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lists {

enum class accents { keep, strip };
enum class letter_case { upper, lower };

// A letter of an alphabet: its capital and small forms (UTF-8) and its
// share of the letters of the language's text, in percent.
struct alphabet_letter {
    const char *capital;
    const char *small;
    double share;
};

// A way of writing that is taken as a letter: a small or accented form
// that is not one of the letters, and the capitals it stands for (ß for
// SS, Ά for Α, the final ך for כ).
struct letter_fold {
    const char *written;
    const char *as;
};

struct alphabet {
    const char *name;
    const char *description;
    bool right_to_left;
    std::span<const alphabet_letter> letters;
    std::span<const letter_fold> folds;
    // The folds that make its accented letters plain, for --accents strip
    // (none where the accents are letters of their own).
    std::span<const letter_fold> stripped;
    // The blocked words of these languages' lists apply to its grids.
    std::span<const char *const> blocked_languages;
    // The filler's letters by share; none where a filler of even chances
    // is the alphabet's own (the program's letters).
    bool weighted_filler;
    // Its letters are the program's code page's, read and shown as the
    // program's own word lists are.
    bool code_page = false;
    // Letters written otherwise at the end of a word (the usual form as
    // shown, then the final one): a list of words shows them so, the grid
    // keeps the usual letter.
    std::span<const letter_fold> finals = {};
};

// latin (the program's own letters, the default) first.
std::span<const alphabet> alphabets();
// nullptr for a name no alphabet has.
const alphabet *alphabet_named(std::string_view name);
// "latin, de, es, ..." for messages.
std::string alphabet_names();

// The byte a grid keeps letter k of the alphabet as, and back (-1 for a
// byte that is none of its letters).  The latin alphabet keeps the
// program's own code page, so that its grids are what they always were.
char letter_byte(const alphabet &a, int k);
int letter_index(const alphabet &a, char byte);

// A written word as the grid's bytes: letters raised to capitals, folded,
// and with accents stripped when asked; signs and blanks are the caller's
// to take out before.  On a character that is no letter of the alphabet,
// letters is empty and refused holds it.
struct spelled_word {
    std::string letters;
    char32_t refused = 0;
};
spelled_word spell(const alphabet &a, std::string_view utf8, accents how = accents::keep);

// Bytes of a grid or a word as they are shown, in the case asked.
std::string shown(const alphabet &a, std::string_view letters, letter_case c = letter_case::upper);

// A word's (or words') letters as a list shows them: as shown(), with the
// alphabet's final forms at the end of each word.
std::string shown_word(const alphabet &a, std::string_view letters, letter_case c = letter_case::upper);

// Whether a comes before b in the alphabet's order (a word list's order).
bool before(const alphabet &a, std::string_view x, std::string_view y);

// The alphabet whose letters spell every character of the words, the
// program's own first; nullptr when none does.
const alphabet *alphabet_of(const std::vector<std::string> &utf8_words);

// The filler's letters as bytes, each as often as its share asks, for a
// draw of one at random (empty for a filler of even chances).
std::string filler_letters(const alphabet &a, accents how = accents::keep);

}  // namespace lists

#include "lists/stored_list.h"

namespace lists {

// A line of a stored list ("WORD direction ...", UTF-8) taken into the
// list as take_list_line takes it, the word spelled in the alphabet; a
// character that is none of its letters skips the line, and refused
// then holds it.
line_outcome take_list_line(const alphabet &a, accents how, const std::string &utf8, word_list &list,
                            char32_t *refused);

// "U+0416 (Ж)": a character as a message names it.
std::string named_character(char32_t c);

}  // namespace lists
