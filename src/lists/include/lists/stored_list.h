// Word lists as files hold them, for the program and lexigrv-make alike:
// UTF-8 lines "WORD direction ..." under a "#" header, where "#" starts a
// comment anywhere on a line and a plain list of words is a list too.
// Reading keeps every rule of the list it reads into and says what it
// skipped and why.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "lists/word_list.h"

namespace lists {

enum skip_reason { SKIP_LENGTH, SKIP_CHARACTERS, SKIP_DIRECTIONS, SKIP_FULL, N_SKIP_REASONS };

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
    int capacity = 0;  // of the list read into, for "no room left"
};

std::string word_list_file_text(const word_list &list);

// What became of one line of a stored list (UTF-8, without its line end).
struct line_outcome {
    enum { blank, taken, skipped } what;
    skip_reason why;  // when skipped
    bool similar;     // when taken: it lies inside a word already there, or one inside it
};
// A line that names a word is taken into the list (at its end) when the
// word keeps the list's rules; blank lines and comments are neither.
line_outcome take_list_line(const std::string &utf8, word_list &list);

// Adds the words of a stored list to list, as take_list_line takes each
// line, and sorts it.  Lines end in LF, CR LF or a lone CR.
word_list_report read_word_list_text(const std::string &utf8, word_list &list);
// The lines telling the user what a retrieval took and skipped, in the
// program's characters, each ended by CR LF.
std::string word_list_report_text(const word_list_report &report);

// A line of a file made safe to show on a screen or a terminal: control
// characters, the marks that turn text round, and bytes that are not UTF-8
// written as \x1b, and the line cut after limit characters, "..." telling
// that it was.  A text that must be shown whole (a word from the command
// line) passes NO_CUT.
constexpr std::size_t SHOWN_LINE_LENGTH = 60;
constexpr std::size_t NO_CUT = static_cast<std::size_t>(-1) / 2;
std::string shown_line(const std::string &utf8, std::size_t limit = SHOWN_LINE_LENGTH);
// A message made safe the same way, whole, its line ends kept.
std::string shown_text(const std::string &utf8);
// A letter of a list word as the store keeps it (raised to its capital),
// or 0 for a character no word may hold.
char list_letter(char c);
// The lines of a stored list, numbered from 1: a line ends in LF, CR LF or
// a lone CR.
std::vector<list_line> list_lines_of(const std::string &text);
// The lines of a text file, without their line ends ("\n" or "\r\n"); a
// lone CR stays in its line, as the program's own instructions reader has it.
std::vector<std::string> lines_of(const std::string &text);

}  // namespace lists
