// Words taken from a text: every run of the ASCII letters is a word; the
// ones long enough, and in the chosen pattern of capitals, go into the list
// in the order of the text until it is full.  Anything from byte 128 on is
// a separator, like digits and punctuation, so no text conversion is needed.
#pragma once

#include <string>

#include "lists/word_list.h"

namespace lists {

// Criteria 0 to 3: all words; lower case only; upper case only; a capital
// first, then lower case.
constexpr int N_CRITERIA = 4;
// Passes when the word, in the case it has in the text, fits the pattern
// of upper and lower case numbered criterion.
bool passes_criterion(const char *w, int criterion);
// The next word of source, into puthere (MAX_WORD_LEN + 1 characters;
// empty when the run is too long to be a word); returns how far it read.
int fetch_word(char *puthere, const char *source);
// A word of the text raised to capitals and added to the end of the list,
// every direction allowed, unless the list is full or a word of it is
// similar.
void add_another_word(word_list &list, char *w);
// Looks at every word of one line and adds the eligible ones.
void scan_line(word_list &list, const char *line, int least, int criterion);
// Every line of a whole text, read as the program reads a text file for
// its list (fgets into its buffer of TEXT_BUFFER bytes, each piece ended at
// its first CR or LF), until the list is full.
constexpr int TEXT_BUFFER = 512;
void scan_text(word_list &list, const std::string &text, int least, int criterion);

}  // namespace lists

#include "lists/alphabets.h"

namespace lists {

// The same rules in any alphabet: a word is a run of the characters its
// letters are written with (a word of more than MAX_WORD_LEN letters goes
// whole), and a letter without case (Hebrew's) fits any pattern of case.
// The program's own letters are read exactly as scan_text reads them.
void scan_text(const alphabet &a, accents how, word_list &list, const std::string &text, int least, int criterion);

// The alphabet that writes the most letters of a text, the program's own
// first where two write as many.
const alphabet &alphabet_of_text(const std::string &text);

}  // namespace lists
