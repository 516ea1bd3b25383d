// Word banks: lists of words on a theme (animals, the Dolch sight words,
// French fruit), built into the program from data/banks/LANGUAGE/NAME.txt
// (their sources in data/banks/SOURCE.md), so that a puzzle needs no list
// of one's own.  A bank's file is a word list as any other, its first line
// a comment that describes it.
#pragma once

#include <string>
#include <vector>

namespace lists {

namespace detail {
// A file of data/banks as the build holds it.
struct bank_file {
    const char *name, *language, *text;
};
}  // namespace detail

// The language whose banks go by their names alone; the others' names
// start with their language ("fr-animals").
constexpr char FIRST_LANGUAGE[] = "en";

struct alphabet;

struct word_bank {
    std::string name;
    std::string language;     // as its folder names it: "en", "fr"
    const alphabet *letters;  // the alphabet its words are spelled in
    std::string description;  // its first line, without the "#"
    std::string text;         // the list, UTF-8, as its file holds it
    int entries = 0;          // the words and phrases it holds
    // Every entry is spelt in the letters of its alphabet; a bank that is
    // not is kept, but not offered.
    bool offered = false;
};

// Every bank, offered or not, in order of name.
const std::vector<word_bank> &word_banks();
// The bank of that name, or nullptr.
const word_bank *bank_named(const std::string &name);

// The entries of a list's text as its lines hold them: the text before any
// "#", without the blanks round it, blank lines left out.
std::vector<std::string> list_entries(const std::string &text);

}  // namespace lists
