#include "list_text.h"

#include <algorithm>
#include <cctype>

#include "codepage/utf8.h"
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

// ------------------------------------------------------------------ clues
constexpr char CLUE_MARK = '|';
// A clue longer than this would fill a page's list on its own.
constexpr std::size_t MOST_CLUE_CHARACTERS = 150;

std::string without_blanks_round(const std::string &s) {
    const std::size_t first = s.find_first_not_of(BLANKS);
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(BLANKS) - first + 1);
}

std::size_t entries_in(const std::string &text) {
    std::size_t n = 0;
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find_first_of(ENTRY_SEPARATORS, at), text.size());
        n += text.substr(at, end - at).find_first_not_of(BLANKS) != std::string::npos;
        at = end + 1;
    }
    return n;
}

// Characters counted, or npos for text that is not UTF-8 or holds a
// control character (a tab is the clue's blank).
constexpr std::size_t NOT_TEXT = std::string::npos;
std::size_t characters_in(const std::string &utf8) {
    std::size_t n = 0;
    for (std::size_t at = 0; at < utf8.size(); ++n) {
        char32_t c = static_cast<unsigned char>(utf8[at]);
        const std::size_t len = c < 0x80 ? 1 : codepage::decode_utf8(std::string_view(utf8).substr(at), &c);
        if (len == 0 || c < 0x20 || (c >= 0x7F && c <= 0x9F)) return NOT_TEXT;
        at += len;
    }
    return n;
}

// Why a clue line cannot be taken, the word and the clue as typed; nullptr
// when it can.
const char *clue_fault(const std::string &word, const entry_meaning &m, const std::string &clue) {
    if (word.empty()) return "no word before the | of its clue";
    if (entries_in(word) > 1) return "a clue is for one word, and this line has several before its |";
    if (clue.empty()) return "no clue after the |";
    if (m.secret) return "a secret word is not listed, so it takes no clue";
    const std::size_t n = characters_in(clue);
    if (n == NOT_TEXT) return "the clue holds a control character or bytes that are not UTF-8";
    if (n > MOST_CLUE_CHARACTERS) return "the clue is longer than 150 characters";
    return nullptr;
}

// "WORD | clue" and "WORD: directions | clue": one entry, whatever its clue
// holds.
typed_entry clue_entry(const std::string &line, std::size_t bar, int number) {
    const std::string word = without_blanks_round(line.substr(0, bar));
    std::string clue = line.substr(bar + 1);
    for (char &c : clue)
        if (c == '\t') c = ' ';
    clue = without_blanks_round(clue);
    const entry_meaning m = word.empty() ? entry_meaning{} : meaning_of(word);
    return {m.stored, number, without_blanks_round(line), m.phrase, m.secret, clue, clue_fault(word, m, clue)};
}

}  // namespace

std::vector<typed_entry> as_stored_list(const std::string &utf8) {
    std::vector<typed_entry> out;
    for (const lists::list_line &source : lists::list_lines_of(utf8)) {
        const std::string line = source.text.substr(0, source.text.find('#'));
        if (const std::size_t bar = line.find(CLUE_MARK); bar != std::string::npos) {
            out.push_back(clue_entry(line, bar, source.number));
            continue;
        }
        std::size_t at = 0;
        for (;;) {
            const std::size_t end = line.find_first_of(ENTRY_SEPARATORS, at);
            const std::string typed = trimmed(line.substr(at, end == std::string::npos ? end : end - at));
            if (!typed.empty()) {
                const entry_meaning m = meaning_of(typed);
                out.push_back({m.stored, source.number, typed, m.phrase, m.secret, {}, nullptr});
            }
            if (end == std::string::npos) break;
            at = end + 1;
        }
    }
    return out;
}

}  // namespace batch
