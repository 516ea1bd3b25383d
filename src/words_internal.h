// WORDS: what the module's files share with each other and with its tests,
// but not with the rest of the program.
#pragma once

#include <string>
#include <vector>

#include "lexigrv.h"

// The line editor's class code for a word: letters only, raised to capitals.
constexpr unsigned INPUT_UPPER_ONLY = CC_UPPER;

// ------------------------------------------------------- stored word lists
// A word list held apart from the globals, so that reading and writing the
// stored form can be tested (and checked) without touching the live list.
struct word_list_copy {
    int n = 0;
    word_record words[MAX_WORDS] = {};
    int allowed[MAX_WORDS] = {};
};

word_list_copy current_word_list();
void install_word_list(const word_list_copy &list);

enum skip_reason {
    SKIP_LENGTH,
    SKIP_SIMILAR,
    SKIP_CHARACTERS,
    SKIP_DIRECTIONS,
    SKIP_FULL,
    N_SKIP_REASONS
};

struct word_list_report {
    int taken = 0;
    int skipped[N_SKIP_REASONS] = {};
};

// The stored form: UTF-8 lines "WORD direction ..." under a "#" header.
std::string word_list_file_text(const word_list_copy &list);
// Adds the words of a stored list (UTF-8) to list, keeping every invariant
// of the live list, and sorts it.  Blank lines and "#" lines are not counted.
word_list_report read_word_list_text(const std::string &utf8, word_list_copy &list);
// The lines telling the user what a retrieval took and skipped.
std::string word_list_report_text(const word_list_report &report);
// The lines of a text file, without their line ends ("\n" or "\r\n").
std::vector<std::string> lines_of(const std::string &text);

// ---------------------------------------------------------------- extraction
// Passes when the word, in the case it has in the file, fits the pattern
// of upper and lower case numbered criterion (0 to 3).
bool passes_criterion(const char *w, int criterion);
// Looks at every word of one line and hands the eligible ones to
// add_another_word.
void scan_line(const char *line, int least, int criterion);

// -------------------------------------------------------------------- menus
// Sets item i of the shared menu description.  The texts are copied into
// storage of this module: the pop-up splits its option string in place, so
// it must not be a literal.
void set_menu_item(int i, const char *text, const char *options);
void open_window_in_colours(int top, int bottom, int fore, int back);
void whole_screen_in_menu_colours();
void clear_whole_screen();
// Runs the colour menu, then puts chosen_i back on the item that called it.
void change_colours_then(int back_to);
