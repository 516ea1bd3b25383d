// WORDS: what the module's files share with each other and with its tests,
// but not with the rest of the program.
#pragma once

#include "program/lexigrv.h"
#include "program/words.h"

// The line editor's class code for a word: letters only, raised to capitals.
constexpr unsigned INPUT_UPPER_ONLY = CC_UPPER;

// ---------------------------------------------------------------- extraction
// Passes when the word, in the case it has in the file, fits the pattern
// of upper and lower case numbered criterion (0 to 3).
bool passes_criterion(const char *w, int criterion);
// Looks at every word of one line and hands the eligible ones to
// add_another_word.
void scan_line(const char *line, int least, int criterion);
