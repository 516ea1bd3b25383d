/*
 * Reads a file of words to avoid, one entry a line, into a sorted list without repeats, each word
 * in the form lists::blocked_form gives it for the chosen alphabet.
 */
#include "avoid.h"

#include <algorithm>

#include "batch.h"
#include "inputs.h"
#include "list_text.h"
#include "lists/alphabets.h"
#include "lists/blocked.h"
#include "lists/stored_list.h"

namespace batch {
namespace {

constexpr char UTF8_BOM[] = "\xEF\xBB\xBF";

std::string without_bom(const std::string &text) {
    // The array's size counts its closing NUL, so 4 - 1 drops just the mark's three bytes.
    return text.rfind(UTF8_BOM, 0) == 0 ? text.substr(sizeof UTF8_BOM - 1) : text;
}

}  // namespace

std::vector<std::string> read_avoid_file(const std::string &path) {
    return read_avoid_file(path, lists::alphabets().front());
}

std::vector<std::string> read_avoid_file(const std::string &path, const lists::alphabet &a) {
    std::vector<std::string> words;
    for (const lists::list_line &line : lists::list_lines_of(without_bom(read_input_file(path, "avoid file")))) {
        // Without a '#', find gives npos and substr keeps the whole line; a line that is all
        // comment ends up empty and is skipped.
        const std::string entry = trimmed(line.text.substr(0, line.text.find('#')));
        if (entry.empty()) continue;
        const std::string word = lists::blocked_form(a, entry);
        if (word.empty())
            fail(EXIT_USAGE, path + ":" + std::to_string(line.number) + ": " + lists::shown_line(entry) +
                                 ": not a word of " + std::to_string(lists::SHORTEST_BLOCKED_WORD) +
                                 " letters or more");
        words.push_back(word);
    }
    std::sort(words.begin(), words.end());
    // unique drops only neighbouring equals, so the sort must come first.
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

}  // namespace batch
