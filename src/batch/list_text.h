// Word lists as people type them, made into the stored form that the
// program's own reader takes: entries may be separated by commas,
// semicolons and tabs as well as by line ends.
#pragma once

#include <string>
#include <vector>

namespace batch {

// One entry of a list as it was typed, and what the store is to make of it.
struct typed_entry {
    std::string stored;  // the line the store reads
    int line;            // its line in the source, from 1
    std::string typed;   // the entry as the source has it
    // The phrase it names, with its spaces ("" for a word), and whether it
    // is secret (hidden, not listed): what the stored line cannot say.
    std::string phrase;
    bool secret;
    // What a "WORD | clue" line gives in place of the word on the pages
    // (UTF-8, as typed), and why such a line cannot be taken (nullptr
    // when it can).
    std::string clue;
    const char *fault = nullptr;
};

// An entry may be a phrase ("SEA TURTLE", or with directions "SEA TURTLE:
// east south"), stored without its spaces, and may be marked "secret".  A
// "#" starts a comment to the end of its line, as in a stored list.  A
// line with a "|" is one entry, its clue after the "|": commas and
// semicolons in a clue are the clue's own.
std::vector<typed_entry> as_stored_list(const std::string &utf8);

// The text without its leading and trailing spaces.
std::string trimmed(const std::string &s);

}  // namespace batch
