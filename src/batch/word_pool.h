// Where a run's words come from (a list, a built-in bank, the words of a
// text) and how many of them each puzzle draws (--pick, --most), for a
// build and for the checker alike.
#pragma once

#include <string>
#include <vector>

#include "inputs.h"
#include "lists/word_list.h"

namespace batch {

// What a bank, or the words of a text, gives a puzzle when no count is
// given: as many words as the program's own list holds.
constexpr int DEFAULT_DRAW = 20;
// The most words a list may hold when each puzzle draws its own from it.
constexpr int MOST_POOL_WORDS = 1000;

// --bank's word for the names of the banks rather than one of them.
constexpr char BANK_LIST[] = "list";

struct word_source {
    std::string words_file;                   // --words, or the list operand
    std::vector<std::string> words, secrets;  // --word, --secret
    std::string bank;                         // --bank
    std::string text_file;                    // --from-text
    int shortest = lists::MIN_WORD_LEN;       // --shortest
    std::string text_case = "all";            // --text-case
    int pick = 0;                             // --pick or --most; 0 for none
    std::string alphabet;                     // --alphabet; "" to take the first that spells them
    lists::accents accents = lists::accents::keep;
};

// The names --text-case takes, the program's criteria in their order.
std::vector<std::string> letter_case_names();

// Every word a puzzle may take, and how many listed ones each puzzle
// draws from them (0: every puzzle takes them all).  Secret words go into
// every puzzle.
struct word_pool {
    lists::word_list list;
    int pick = 0;
    const lists::alphabet *alphabet = &lists::alphabets().front();  // whose letters they are
    pages::clue_map clues;  // a drawn word keeps its clue
};

// The words as the source gives them, refused (through batch::fail, status
// 2) as a list is, or when a puzzle would draw more than there are.
word_pool read_word_pool(const word_source &source, const direction_limit &limit);

// The lines of --bank list: each bank offered, its words and what it holds.
std::string bank_listing();

}  // namespace batch
