#include "inputs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

#include "batch.h"
#include "codepage/letters.h"
#include "codepage/utf8.h"
#include "host/host.h"
#include "list_text.h"
#include "lists/directions.h"
#include "lists/stored_list.h"
#include "pages/pages.h"

namespace batch {
namespace {

// No word list or instructions file comes near this; a larger file is
// surely the wrong one.
constexpr std::size_t LARGEST_INPUT_FILE = 1 << 20;

}  // namespace

std::string read_input_file(const std::string &path, const char *what) {
    if (!host::file_exists(path)) fail(EXIT_USAGE, path + ": no such " + what);
    if (!host::is_regular_file(path)) fail(EXIT_USAGE, path + ": not a file");
    std::string bytes;
    if (!host::read_file_head(path, LARGEST_INPUT_FILE, &bytes)) fail(EXIT_USAGE, path + ": cannot be read");
    const bool vowel = std::strchr("aeiou", what[0]) != nullptr;
    if (bytes.size() > LARGEST_INPUT_FILE)
        fail(EXIT_USAGE, path + ": too large to be " + (vowel ? "an " : "a ") + what);
    return bytes;
}

namespace {

// What a line of a word list was refused for, by the store's own reasons.
struct refusal_text {
    lists::skip_reason why;
    const char *text;
};
constexpr refusal_text REFUSALS[] = {
    {lists::SKIP_LENGTH, "a word must have 2 to 25 letters"},
    {lists::SKIP_CHARACTERS, "a word may hold letters only"},
    {lists::SKIP_DIRECTIONS, "directions not understood (names east ... southwest, all, or a number 1-255)"},
};

// The first character of the text for which refused says yes, as the user
// would look it up: "U+2713 (✓)"; "" when there is none.
template <class Refused>
std::string first_character(const std::string &utf8, Refused refused) {
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t cp = static_cast<unsigned char>(utf8[at]);
        std::size_t len = codepage::decode_utf8(std::string_view(utf8).substr(at), &cp);
        if (len == 0) {  // a byte of its own, taken as it stands
            len = 1;
            cp = static_cast<unsigned char>(utf8[at]);
        }
        const std::string one = utf8.substr(at, len);
        if (refused(one)) {
            char name[16];
            std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
            return std::string(name) + " (" + one + ")";
        }
        at += len;
    }
    return "";
}

bool is_utf8(const std::string &text) {
    char32_t cp = 0;
    for (std::size_t at = 0, len; at < text.size(); at += len) {
        len = static_cast<unsigned char>(text[at]) < 0x80 ? 1
                                                          : codepage::decode_utf8(std::string_view(text).substr(at), &cp);
        if (len == 0) return false;
    }
    return true;
}

// A character the code page has no place for.
bool unprintable(const std::string &one) { return one != "?" && host::utf8_to_cp437(one) == "?"; }

// A character past ASCII that no list word can hold: a letter of another
// alphabet, or a sign.
bool no_list_letter(const std::string &one) {
    if (one.size() == 1) return false;  // ASCII, or a byte that is no character at all
    const std::string cp437 = host::utf8_to_cp437(one);
    return cp437.size() != 1 || !lists::list_letter(cp437[0]);
}

std::string refusal_of(lists::skip_reason why, const std::string &typed) {
    if (why == lists::SKIP_CHARACTERS)
        if (const std::string other = first_character(typed, no_list_letter); !other.empty())
            return "a word may hold letters only, from A to Z and the accented Latin ones; " + other + " is not one";
    for (const refusal_text &r : REFUSALS)
        if (r.why == why) return r.text;
    return "not taken";
}

// The wrong file given as a list would be refused on every line.
constexpr int MOST_REFUSALS_SHOWN = 10;

// An entry of the list and where it came from: its file, or the command
// line (its line then the option's place among its kind).
struct list_entry {
    std::string source;
    typed_entry entry;
};

// line and typed, when given, say where an option's entry came from and
// what the user typed for it.
void add_entries(const std::string &text, const std::string &source, int line, std::vector<list_entry> &out,
                 const std::string &typed = "") {
    for (typed_entry &e : as_stored_list(text)) {
        if (line) e.line = line;
        if (!typed.empty()) e.typed = typed;
        out.push_back({source, std::move(e)});
    }
}

const char WORD_OPTION[] = "--word";
const char SECRET_OPTION[] = "--secret";
const char SIMILAR[] = "lies inside another word of the list, or another inside it";

bool inside_one_another(const std::string &a, const std::string &b) {
    return a.find(b) != std::string::npos || b.find(a) != std::string::npos;
}

// Text as the list holds it: the program's characters, raised to capitals
// as the store raises them.
std::string capitals(const std::string &utf8) {
    std::string up;
    for (char c : host::utf8_to_cp437(utf8)) up += codepage::toUpper(c);
    return up;
}

// A list's refused lines, each "SOURCE:LINE: ENTRY: why": one is said on
// one line of its own, several are listed under the list's name.
[[noreturn]] void refuse_list(const std::string &list_name, const std::vector<std::string> &problems) {
    if (problems.size() == 1) fail(EXIT_USAGE, problems.front());
    std::string listed;
    for (std::size_t k = 0; k < problems.size() && k < static_cast<std::size_t>(MOST_REFUSALS_SHOWN); ++k)
        listed += "\n  " + problems[k];
    if (problems.size() > static_cast<std::size_t>(MOST_REFUSALS_SHOWN))
        listed += "\n  and " + std::to_string(problems.size() - MOST_REFUSALS_SHOWN) + " more lines";
    fail(EXIT_USAGE, list_name + ": not a valid word list:" + listed);
}

std::string where(const list_entry &e) { return e.source + ":" + std::to_string(e.entry.line); }

std::string named(const list_entry &e) { return where(e) + ": " + lists::shown_line(e.entry.typed) + ": "; }

// Where an entry came from, as a later entry's message names it: "--word
// 2" for an option, "line 1" of the same file, else the file and line.
std::string place_of(const list_entry &first, const list_entry &again) {
    if (first.source == WORD_OPTION || first.source == SECRET_OPTION)
        return first.source + " " + std::to_string(first.entry.line);
    return first.source == again.source ? "line " + std::to_string(first.entry.line) : where(first);
}

// Every entry, through the store's own reader, so that a list means what it
// means to the program; but a batch run never makes a puzzle from part of a
// list.  A word inside another is no fault of the list (the program's
// editor makes such lists), only worth a warning; so is a word given
// twice, which is taken once.
// A phrase as the list holds it in an alphabet of its own: each of its
// words spelled, one space between them.
std::string spelled_phrase(const lists::alphabet &a, lists::accents how, const std::string &utf8) {
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t end = std::min(utf8.find(' ', at), utf8.size());
        if (end > at) out += std::string(out.empty() ? "" : " ") + lists::spell(a, utf8.substr(at, end - at), how).letters;
        at = end + 1;
    }
    return out;
}

// A list that has clues wants one for every word it lists: a word shown
// as itself among the clues would stand out as the one answer given.
void refuse_words_without_clues(const std::vector<list_entry> &entries, std::vector<std::string> &refused) {
    const auto clued = [](const list_entry &e) { return !e.entry.clue.empty(); };
    const auto first = std::find_if(entries.begin(), entries.end(), clued);
    if (first == entries.end()) return;
    for (const list_entry &e : entries)
        if (!e.entry.fault && !e.entry.secret && !clued(e))
            refused.push_back(named(e) + "no clue, though " + place_of(*first, e) +
                              " has one; give every word of the list a clue, or none");
}

clued_list take_entries(const std::vector<list_entry> &entries, const std::string &list_name,
                        const direction_limit &limit, const list_reading &how) {
    const lists::alphabet &alphabet = *how.alphabet;
    const bool own_letters = !alphabet.code_page || how.accents == lists::accents::strip;
    clued_list out{lists::word_list(how.most), {}};
    lists::word_list &list = out.list;
    std::vector<std::string> refused, warnings;
    std::size_t similar = 0;
    std::map<std::string, const list_entry *> first_of;  // each word's first entry
    for (const list_entry &o : entries) {
        if (o.entry.fault) {
            refused.push_back(named(o) + o.entry.fault);
            continue;
        }
        char32_t other = 0;
        const lists::line_outcome taken = own_letters ? lists::take_list_line(alphabet, how.accents, o.entry.stored, list, &other)
                                                      : lists::take_list_line(o.entry.stored, list);
        if (taken.what == lists::line_outcome::skipped) {
            refused.push_back(named(o) + (other && own_letters ? lists::named_character(other) + " is not a letter of the " +
                                                                     alphabet.name + " alphabet"
                                                               : refusal_of(taken.why, o.entry.typed)));
            continue;
        }
        if (taken.what != lists::line_outcome::taken) continue;
        if (const auto [at, is_new] = first_of.try_emplace(list.back().letter, &o); !is_new) {
            const list_entry &first = *at->second;
            if (first.entry.secret != o.entry.secret)
                fail(EXIT_USAGE, named(o) + "is also a " + (first.entry.secret ? "secret" : "listed") + " word (" +
                                     place_of(first, o) + "); a word is listed or secret, not both");
            warnings.push_back(named(o) + "the same word as " + place_of(first, o) + "; taken once");
            list.remove(list.size() - 1);
            continue;
        }
        if (taken.similar) {
            refused.push_back(named(o) + SIMILAR);
            warnings.push_back(named(o) + SIMILAR + "; built anyway");
            ++similar;
        }
        if (!o.entry.phrase.empty())
            list.back().phrase = own_letters ? spelled_phrase(alphabet, how.accents, o.entry.phrase) : capitals(o.entry.phrase);
        list.back().secret = o.entry.secret;
        if (!o.entry.clue.empty()) out.clues[list.back().letter] = o.entry.clue;
        if (limit.directions) {
            int &allowed = list.back().direction_allowed;
            if (!(allowed & limit.directions))
                fail(EXIT_USAGE, named(o) + "its directions (" + trimmed(lists::direction_words(allowed)) +
                                     ") share none with " + limit.given);
            allowed &= limit.directions;
        }
    }
    refuse_words_without_clues(entries, refused);
    if (refused.size() > similar) refuse_list(list_name, refused);
    if (list.size() < lists::MIN_PUZZLE_WORDS)
        fail(EXIT_USAGE, list_name + ": too few words (" + std::to_string(list.size()) + "); a puzzle needs at least " +
                             std::to_string(lists::MIN_PUZZLE_WORDS));
    if (std::all_of(list.begin(), list.end(), [](const engine::word_record &w) { return w.secret; }))
        fail(EXIT_USAGE, list_name + ": every word is secret; a puzzle needs words to list");
    list.sort();
    // A secret word inside another would be found as part of it, and
    // nobody would know it was there to find.
    for (const engine::word_record &w : list)
        for (const engine::word_record &v : list)
            if (w.secret && &v != &w && inside_one_another(w.letter, v.letter))
                fail(EXIT_USAGE, list_name + ": the secret word " + host::cp437_to_utf8(w.listed()) + " " + SIMILAR);
    // Only a list that is built gets its warnings.
    if (how.warn)
        for (const std::string &warning : warnings) complain(warning);
    return out;
}

}  // namespace

lists::word_list read_word_list(const std::string &path, const std::vector<std::string> &words,
                                const std::vector<std::string> &secrets, const direction_limit &limit, int most) {
    return read_word_list_text(path.empty() ? std::string() : read_input_file(path, "word list"), path, words,
                               secrets, limit, {most, true})
        .list;
}

namespace {

std::vector<list_entry> entries_of(const std::string &text, const std::string &name,
                                   const std::vector<std::string> &words, const std::vector<std::string> &secrets) {
    std::vector<list_entry> entries;
    if (!name.empty()) add_entries(text, name, 0, entries);
    for (std::size_t k = 0; k < words.size(); ++k) {
        if (words[k].find_first_not_of(" \t,;") == std::string::npos) fail(EXIT_USAGE, "--word: an empty word");
        add_entries(words[k], WORD_OPTION, static_cast<int>(k) + 1, entries);
    }
    for (std::size_t k = 0; k < secrets.size(); ++k) {
        if (secrets[k].find_first_not_of(" \t,;:") == std::string::npos) fail(EXIT_USAGE, "--secret: an empty word");
        if (secrets[k].find('|') != std::string::npos)
            fail(EXIT_USAGE, "--secret: a secret word is not listed, so it takes no clue");
        const std::string entry = secrets[k].find(':') == std::string::npos ? secrets[k] + ": secret" : secrets[k] + " secret";
        add_entries(entry, SECRET_OPTION, static_cast<int>(k) + 1, entries, secrets[k]);
    }
    return entries;
}

}  // namespace

std::vector<std::string> words_typed(const std::string &text, const std::string &name,
                                     const std::vector<std::string> &words, const std::vector<std::string> &secrets) {
    std::vector<std::string> typed;
    for (const list_entry &e : entries_of(text, name, words, secrets)) {
        const std::string &stored = e.entry.stored;
        typed.push_back(stored.substr(0, stored.find(' ')));
    }
    return typed;
}

clued_list read_word_list_text(const std::string &text, const std::string &name,
                                     const std::vector<std::string> &words, const std::vector<std::string> &secrets,
                                     const direction_limit &limit, const list_reading &how) {
    const std::vector<list_entry> entries = entries_of(text, name, words, secrets);
    const std::string list_name = name.empty() ? std::string("the words given") : name;
    if (entries.size() > static_cast<std::size_t>(how.most))
        refuse_list(list_name, {named(entries[static_cast<std::size_t>(how.most)]) + "more than " +
                                std::to_string(how.most) + " words; a list holds at most " + std::to_string(how.most)});
    return take_entries(entries, list_name, limit, how);
}

namespace {

// Typographic marks that word processors put in, with the plain forms the
// printed pages have room for.
struct plain_form {
    const char *typed;  // UTF-8
    const char *plain;
};
constexpr plain_form PLAIN_FORMS[] = {
    {"\u2018", "'"}, {"\u2019", "'"}, {"\u201A", "'"}, {"\u201B", "'"}, {"\u2032", "'"},
    {"\u201C", "\""}, {"\u201D", "\""}, {"\u201E", "\""}, {"\u201F", "\""}, {"\u2033", "\""},
    {"\u2010", "-"}, {"\u2011", "-"}, {"\u2012", "-"}, {"\u2013", "-"}, {"\u2014", "-"},
    {"\u2015", "-"}, {"\u2212", "-"}, {"\u2026", "..."}, {"\u00A0", " "}, {"\u202F", " "},
};

std::string in_plain_forms(std::string text) {
    for (const plain_form &f : PLAIN_FORMS)
        for (std::size_t at; (at = text.find(f.typed)) != std::string::npos;)
            text.replace(at, std::strlen(f.typed), f.plain);
    return text;
}

// CP437 text for the pages; a character CP437 cannot hold, or a control
// character, is refused rather than printed as something else.
std::string printable(const std::string &typed, const std::string &what) {
    const std::string utf8 = in_plain_forms(typed);
    const std::string cp437 = host::utf8_to_cp437(utf8);
    std::size_t marks_before = 0, marks_after = 0;
    for (char c : utf8) marks_before += c == '?';
    for (char c : cp437) {
        marks_after += c == '?';
        if (static_cast<unsigned char>(c) < ' ') fail(EXIT_USAGE, what + " holds a control character");
    }
    if (marks_after != marks_before)
        fail(EXIT_USAGE, what + " holds a character that cannot be printed: " + first_character(utf8, unprintable));
    return cp437;
}

}  // namespace

std::string title_of(const std::string &utf8) {
    const std::string title = trimmed(printable(utf8, "the title"));
    if (title.size() > static_cast<std::size_t>(pages::MAX_TITLE_LEN))
        fail(EXIT_USAGE, "the title has more than " + std::to_string(pages::MAX_TITLE_LEN) + " characters");
    return title;
}

// A page's own text in UTF-8, for pages whose letters are an alphabet's of
// their own: control characters refused, as the program's text refuses
// them, and its length counted in characters.
std::string utf8_text(const std::string &typed, const std::string &what, std::size_t most) {
    if (!is_utf8(typed)) fail(EXIT_USAGE, what + " is not UTF-8");
    std::size_t characters = 0;
    for (const char c : typed) {
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7F') fail(EXIT_USAGE, what + " holds a control character");
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    if (characters > most) fail(EXIT_USAGE, what + " has more than " + std::to_string(most) + " characters");
    return typed;
}

std::string utf8_title_of(const std::string &utf8) {
    return utf8_text(trimmed(utf8), "the title", static_cast<std::size_t>(pages::MAX_TITLE_LEN));
}

std::vector<std::string> read_utf8_instructions(const std::string &path) {
    const std::vector<std::string> lines = lists::lines_of(read_input_file(path, "instructions file"));
    if (lines.size() > static_cast<std::size_t>(pages::MAX_INSTRUCT))
        fail(EXIT_USAGE, path + ": more than " + std::to_string(pages::MAX_INSTRUCT) + " lines of instructions");
    std::vector<std::string> out;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        std::string line = lines[k];
        for (char &c : line)
            if (c == '\t') c = ' ';
        out.push_back(utf8_text(line, path + ":" + std::to_string(k + 1), static_cast<std::size_t>(pages::MAX_INSTRUCT_LEN)));
    }
    return out;
}

// The program's own reader blanks tabs and other control characters, so
// this one does the same; but it refuses what the program would cut.
std::vector<std::string> read_instructions(const std::string &path) {
    const std::vector<std::string> lines = lists::lines_of(read_input_file(path, "instructions file"));
    if (lines.size() > static_cast<std::size_t>(pages::MAX_INSTRUCT))
        fail(EXIT_USAGE, path + ": more than " + std::to_string(pages::MAX_INSTRUCT) + " lines of instructions");
    std::vector<std::string> out;
    bool told_of_code_page = false;
    for (const std::string &raw : lines) {
        // Bytes that are not UTF-8 are what an old DOS editor saved: they
        // are read as its code page, and the user is told.
        if (!told_of_code_page && !is_utf8(raw)) {
            complain(path + ":" + std::to_string(out.size() + 1) +
                     ": not UTF-8; its bytes are read as code page 437, as DOS saved them");
            told_of_code_page = true;
        }
        std::string line = raw;
        for (char &c : line)
            if (static_cast<unsigned char>(c) < ' ') c = ' ';
        const std::string where = path + ":" + std::to_string(out.size() + 1);
        line = printable(line, where);
        if (line.size() > static_cast<std::size_t>(pages::MAX_INSTRUCT_LEN))
            fail(EXIT_USAGE, where + ": longer than " + std::to_string(pages::MAX_INSTRUCT_LEN) + " characters");
        out.push_back(line);
    }
    return out;
}

}  // namespace batch
