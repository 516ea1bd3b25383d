// The files a run writes, named as the user gave them ("p{n}.pdf" for one
// a puzzle), and the look at every one of them before the first puzzle is
// built, so that a long run never fails at its end for a name that could
// not have worked, and never writes over one of its own inputs.
#pragma once

#include <string>
#include <vector>

namespace batch {

constexpr char NUMBER_PLACEHOLDER[] = "{n}";

bool numbered(const std::string &name);

// {n} is the puzzle's number, as wide as the largest number of the set,
// so that the files list in order.
std::string name_for_puzzle(std::string name, int number, int count);

// The files of a form that takes a file a sheet (SVG, PNG): an output that
// holds both pages of a puzzle gives its answer page the name with
// "-answers" before the ending, and a page's second sheet gets "-2":
// p{n}.png gives p1.png, p1-answers.png and p1-answers-2.png.
std::string answers_file(const std::string &name);
std::string second_sheet_file(const std::string &name);

// A file the run reads, and what it is to the user ("word list").
struct input_file {
    std::string name;
    const char *what;
};

struct destination_rules {
    int count = 1;                      // the puzzles of the set, for {n}
    bool force = false;                 // read-only files may be replaced
    bool standard_output_open = true;   // "-" has somewhere to go
};

// Refuses (status 2, through batch::fail) a name that cannot be written,
// a read-only file without force, two outputs that reach one file (by any
// names: "..", links, absolute paths, {n} filled in) unless it is a device
// or a pipe, and an output that reaches an input.
void check_destinations(const std::vector<std::string> &outputs, const std::vector<input_file> &inputs,
                        const destination_rules &rules);

}  // namespace batch
