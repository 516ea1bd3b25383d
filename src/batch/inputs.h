// lexigrv-make's inputs: the word list, the title and the instructions.
// Each refuses, through batch::fail, what the program would cut or drop.
#pragma once

#include <string>
#include <vector>

#include "lists/alphabets.h"
#include "lists/word_list.h"
#include "pages/pages.h"

namespace batch {

// The whole of a file, refused when it is not a file or is far larger than
// any such file (what names the kind of file in the messages).
std::string read_input_file(const std::string &path, const char *what);

// A word list as the batch maker builds it: longer than the program's, up
// to as many words as the pages of the largest field list in type a reader
// can still read.
constexpr int MOST_BATCH_WORDS = 150;

// The directions every word of a run may take (--level, --directions),
// and the option that set them, for the messages.
struct direction_limit {
    int directions = 0;  // 0: no limit
    std::string given;   // "--level easy"
    // The directions are a level's, forward being east: for an alphabet
    // read right to left, forward is west, and they are mirrored.
    bool forward = false;
};

// The list from the file (when path is not empty) and the words given on
// the command line.  A word's directions are those of the limit, narrowed
// by its own where its line names fewer than all eight; a word left with
// none is refused.  secrets are words hidden but not listed, as "secret"
// marks them in a list.
// most: the words the list may hold (more when each puzzle draws from it).
lists::word_list read_word_list(const std::string &path, const std::vector<std::string> &words,
                                const std::vector<std::string> &secrets, const direction_limit &limit,
                                int most = MOST_BATCH_WORDS);

// How a list is read: the words it may hold, whether to tell of the words
// it takes that lie inside others or that it holds twice (a bank's are its
// own choice, and no user's to mend), and the alphabet that spells them.
struct list_reading {
    int most = MOST_BATCH_WORDS;
    bool warn = true;
    const lists::alphabet *alphabet = &lists::alphabets().front();
    lists::accents accents = lists::accents::keep;
};
// A list as lexigrv-make reads it: its words, and the clues the pages show
// in their place ("WORD | clue" lines).  A list gives a clue to every
// listed word or to none.
struct clued_list {
    lists::word_list list;
    pages::clue_map clues;
};
// The same for a list that is not a file (a bank, the words of a text):
// its text, and the name messages give it.
clued_list read_word_list_text(const std::string &text, const std::string &name,
                                     const std::vector<std::string> &words, const std::vector<std::string> &secrets,
                                     const direction_limit &limit, const list_reading &how);
// The words of such a list and of the command line as they were typed,
// without their directions, for the alphabet that spells them.
std::vector<std::string> words_typed(const std::string &text, const std::string &name,
                                     const std::vector<std::string> &words, const std::vector<std::string> &secrets);

// The title and the instruction lines as the pages print them: in the
// program's characters, or as UTF-8 for an alphabet of their own.
std::string title_of(const std::string &utf8);
std::vector<std::string> read_instructions(const std::string &path);
std::string utf8_title_of(const std::string &utf8);
std::vector<std::string> read_utf8_instructions(const std::string &path);

}  // namespace batch
