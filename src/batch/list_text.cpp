#include "list_text.h"

#include <algorithm>
#include <cctype>

#include "lists/directions.h"
#include "lists/stored_list.h"

namespace batch {

std::string trimmed(const std::string &s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

namespace {

constexpr char ENTRY_SEPARATORS[] = ",;\t";
constexpr char BLANKS[] = " \t";

std::vector<std::string> tokens_of(const std::string &text) {
    std::vector<std::string> tokens;
    for (std::size_t at = text.find_first_not_of(BLANKS); at != std::string::npos;) {
        const std::size_t end = text.find_first_of(BLANKS, at);
        tokens.push_back(text.substr(at, end == std::string::npos ? end : end - at));
        at = text.find_first_not_of(BLANKS, end);
    }
    return tokens;
}

std::string lower(std::string s) {
    for (char &c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

const char SECRET[] = "secret";

// Any short number counts, so that a number out of range stays a fault
// of the directions rather than making the line a phrase.
bool is_direction(const std::string &token) {
    return lists::direction_token(token) != 0 ||
           (!token.empty() && token.size() <= 3 && token.find_first_not_of("0123456789") == std::string::npos);
}

std::string joined(const std::vector<std::string> &tokens, const char *between) {
    std::string out;
    for (const std::string &t : tokens) {
        if (!out.empty()) out.append(between);
        out.append(t);
    }
    return out;
}

// What one entry means: the line the store reads, the phrase, the mark.
struct entry_meaning {
    std::string stored, phrase;
    bool secret = false;
};

entry_meaning meaning_of(const std::string &entry) {
    entry_meaning m;
    const std::size_t colon = entry.find(':');
    std::vector<std::string> text = tokens_of(entry.substr(0, colon)), rest;
    if (colon != std::string::npos) {
        rest = tokens_of(entry.substr(colon + 1));
    } else if (text.size() > 1) {
        // Without a colon, directions and the mark that end the entry
        // follow a word or a phrase ("BALD EAGLE secret").  Where they are
        // mixed with other words, the words after the first are its
        // directions (the store refuses any it does not know); where none
        // is one, the whole entry is a phrase.
        const auto is_mark = [](const std::string &t) { return is_direction(t) || lower(t) == SECRET; };
        const auto tail = std::find_if_not(text.rbegin(), text.rend() - 1, is_mark).base();
        const bool marks_end_it = tail != text.end() && std::none_of(text.begin() + 1, tail, is_mark);
        const auto from = marks_end_it ? tail
                          : std::any_of(text.begin() + 1, text.end(), is_mark) ? text.begin() + 1
                                                                                : text.end();
        rest.assign(from, text.end());
        text.erase(from, text.end());
    }
    std::vector<std::string> directions;
    for (const std::string &t : rest) {
        if (lower(t) == SECRET)
            m.secret = true;
        else
            directions.push_back(t);
    }
    if (text.size() > 1) m.phrase = joined(text, " ");
    m.stored = joined(text, "");
    if (!directions.empty()) m.stored.append(" ").append(joined(directions, " "));
    return m;
}

}  // namespace

std::vector<typed_entry> as_stored_list(const std::string &utf8) {
    std::vector<typed_entry> out;
    for (const lists::list_line &source : lists::list_lines_of(utf8)) {
        const std::string line = source.text.substr(0, source.text.find('#'));
        std::size_t at = 0;
        for (;;) {
            const std::size_t end = line.find_first_of(ENTRY_SEPARATORS, at);
            const std::string typed = trimmed(line.substr(at, end == std::string::npos ? end : end - at));
            if (!typed.empty()) {
                const entry_meaning m = meaning_of(typed);
                out.push_back({m.stored, source.number, typed, m.phrase, m.secret});
            }
            if (end == std::string::npos) break;
            at = end + 1;
        }
    }
    return out;
}

}  // namespace batch
