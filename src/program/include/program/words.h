// WORDS: the stored word lists, as other parts of the program and the
// batch maker read and write them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "program/lexigrv.h"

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
    SKIP_CHARACTERS,
    SKIP_DIRECTIONS,
    SKIP_FULL,
    N_SKIP_REASONS
};

// A line of a stored list worth naming to the user.
struct list_line {
    int number;        // counted from 1
    std::string text;  // the bytes the file holds, without the line end
};

struct skipped_line {
    list_line line;
    skip_reason why;
};

struct word_list_report {
    int taken = 0;
    int skipped[N_SKIP_REASONS] = {};
    std::vector<skipped_line> skipped_lines;  // in file order
    // Taken, though the word lies inside another word of the list or
    // another inside it: the word editor allows that, so a saved list
    // may hold such words and must come back whole.
    std::vector<list_line> similar_lines;
};

// The stored form: UTF-8 lines "WORD direction ..." under a "#" header;
// "#" starts a comment anywhere on a line.
std::string word_list_file_text(const word_list_copy &list);
// Adds the words of a stored list (UTF-8) to list, keeping the invariants
// of the live list that the word editor keeps, and sorts it.  Lines end in
// LF, CR LF or a lone CR.  Blank lines and comments are not counted.
word_list_report read_word_list_text(const std::string &utf8, word_list_copy &list);
// The lines telling the user what a retrieval took and skipped.
std::string word_list_report_text(const word_list_report &report);
// A line of a file made safe to show on a screen or a terminal: control
// characters and bytes that are not UTF-8 written as \x1b, and the line cut
// after SHOWN_LINE_LENGTH characters, "..." telling that it was.
constexpr std::size_t SHOWN_LINE_LENGTH = 60;
std::string shown_line(const std::string &utf8);
// A letter of a list word as the store keeps it (raised to its capital),
// or 0 for a character no word may hold.
char list_letter(char c);
// One direction token of a stored list: a name, "all", or a number 1-255;
// 0 when it is none.
int direction_token(const std::string &token);
// The lines of a stored list, numbered from 1: a line ends in LF, CR LF or
// a lone CR.
std::vector<list_line> list_lines_of(const std::string &text);
// The lines of a text file, without their line ends ("\n" or "\r\n"); a
// lone CR stays in its line, as the program's own instructions reader has it.
std::vector<std::string> lines_of(const std::string &text);

