// Word lists as people type them, made into the stored form that the
// program's own reader takes: entries may be separated by commas,
// semicolons and tabs as well as by line ends, and an entry that names no
// directions may be given the run's default directions.
#pragma once

#include <string>
#include <vector>

namespace batch {

struct stored_list_text {
    std::string text;          // one entry a line, LF line ends
    // For each line of text (from 0): its line in the source (from 1), and
    // the entry as the source has it.
    std::vector<int> line_of;
    std::vector<std::string> entry_of;
    // For each entry: the phrase it names with its spaces ("" for a
    // word), and whether it is secret (hidden, not listed).
    std::vector<std::string> phrase_of;
    std::vector<char> secret_of;
};

// default_directions 0 leaves an entry without directions as it is (all
// directions, as the program has it).  An entry may be a phrase ("SEA
// TURTLE", or with directions "SEA TURTLE: east south"), stored without its
// spaces, and may be marked "secret".  A "#" starts a comment to the end
// of its line, as in a stored list.
stored_list_text as_stored_list(const std::string &utf8, int default_directions);

// The text without its leading and trailing spaces.
std::string trimmed(const std::string &s);

}  // namespace batch
