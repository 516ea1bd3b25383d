#include "inputs.h"

#include <cstdio>
#include <cstring>
#include <iostream>

#include "batch.h"
#include "codepage/letters.h"
#include "codepage/utf8.h"
#include "host/host.h"
#include "list_text.h"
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
    if (bytes.size() > LARGEST_INPUT_FILE) fail(EXIT_USAGE, path + ": too large to be a " + what);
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

std::string refusal_of(lists::skip_reason why) {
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

void add_entries(const std::string &text, int default_directions, const std::string &source, int line,
                 std::vector<list_entry> &out) {
    for (typed_entry &e : as_stored_list(text, default_directions)) {
        if (line) e.line = line;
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

std::string named(const list_entry &e) {
    return e.source + ":" + std::to_string(e.entry.line) + ": " + lists::shown_line(e.entry.typed) + ": ";
}

// Every entry, through the store's own reader, so that a list means what it
// means to the program; but a batch run never makes a puzzle from part of a
// list.  A word inside another is no fault of the list (the program's
// editor makes such lists), only worth a warning.
lists::word_list take_entries(const std::vector<list_entry> &entries, const std::string &list_name) {
    lists::word_list list(MOST_BATCH_WORDS);
    std::vector<std::string> refused, similar;
    for (const list_entry &o : entries) {
        const lists::line_outcome taken = lists::take_list_line(o.entry.stored, list);
        if (taken.what == lists::line_outcome::skipped) {
            refused.push_back(named(o) + refusal_of(taken.why));
            continue;
        }
        if (taken.what != lists::line_outcome::taken) continue;
        if (taken.similar) {
            refused.push_back(named(o) + SIMILAR);
            similar.push_back(named(o) + SIMILAR);
        }
        if (!o.entry.phrase.empty()) list.back().phrase = capitals(o.entry.phrase);
        list.back().secret = o.entry.secret;
    }
    if (refused.size() > similar.size()) refuse_list(list_name, refused);
    if (list.size() < lists::MIN_PUZZLE_WORDS)
        fail(EXIT_USAGE, list_name + ": too few words (" + std::to_string(list.size()) + "); a puzzle needs at least " +
                             std::to_string(lists::MIN_PUZZLE_WORDS));
    list.sort();
    // A secret word inside another would be found as part of it, and
    // nobody would know it was there to find.
    for (const engine::word_record &w : list)
        for (const engine::word_record &v : list)
            if (w.secret && &v != &w && inside_one_another(w.letter, v.letter))
                fail(EXIT_USAGE, list_name + ": the secret word " + host::cp437_to_utf8(w.letter) + " " + SIMILAR);
    // Only a list that is built gets its warnings.
    for (const std::string &warning : similar) std::cerr << PROGRAM << ": " << warning << "; built anyway\n";
    return list;
}

}  // namespace

lists::word_list read_word_list(const std::string &path, const std::vector<std::string> &words,
                                const std::vector<std::string> &secrets, int default_directions) {
    std::vector<list_entry> entries;
    if (!path.empty()) add_entries(read_input_file(path, "word list"), default_directions, path, 0, entries);
    for (std::size_t k = 0; k < words.size(); ++k) {
        if (words[k].find_first_not_of(" \t,;") == std::string::npos) fail(EXIT_USAGE, "--word: an empty word");
        add_entries(words[k], default_directions, WORD_OPTION, static_cast<int>(k) + 1, entries);
    }
    for (std::size_t k = 0; k < secrets.size(); ++k) {
        if (secrets[k].find_first_not_of(" \t,;:") == std::string::npos) fail(EXIT_USAGE, "--secret: an empty word");
        const std::string entry = secrets[k].find(':') == std::string::npos ? secrets[k] + ": secret" : secrets[k] + " secret";
        add_entries(entry, default_directions, SECRET_OPTION, static_cast<int>(k) + 1, entries);
    }
    const std::string list_name = path.empty() ? std::string("the words given") : path;
    if (entries.size() > static_cast<std::size_t>(MOST_BATCH_WORDS))
        refuse_list(list_name, {named(entries[MOST_BATCH_WORDS]) + "more than " + std::to_string(MOST_BATCH_WORDS) + " words"});
    return take_entries(entries, list_name);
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

// The first character of the text that the pages cannot print, as the
// user would look it up: U+2713.
std::string first_unprintable(const std::string &utf8) {
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t cp = static_cast<unsigned char>(utf8[at]);
        std::size_t len = codepage::decode_utf8(std::string_view(utf8).substr(at), &cp);
        if (len == 0) {  // a byte of its own, taken as it stands
            len = 1;
            cp = static_cast<unsigned char>(utf8[at]);
        }
        const std::string one = utf8.substr(at, len);
        if (one != "?" && host::utf8_to_cp437(one) == "?") {
            char name[16];
            std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
            return std::string(name) + " (" + one + ")";
        }
        at += len;
    }
    return "";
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
        fail(EXIT_USAGE, what + " holds a character that cannot be printed: " + first_unprintable(utf8));
    return cp437;
}

}  // namespace

std::string title_of(const std::string &utf8) {
    const std::string title = trimmed(printable(utf8, "the title"));
    if (title.size() > static_cast<std::size_t>(pages::MAX_TITLE_LEN))
        fail(EXIT_USAGE, "the title has more than " + std::to_string(pages::MAX_TITLE_LEN) + " characters");
    return title;
}

// The program's own reader blanks tabs and other control characters, so
// this one does the same; but it refuses what the program would cut.
std::vector<std::string> read_instructions(const std::string &path) {
    const std::vector<std::string> lines = lists::lines_of(read_input_file(path, "instructions file"));
    if (lines.size() > static_cast<std::size_t>(pages::MAX_INSTRUCT))
        fail(EXIT_USAGE, path + ": more than " + std::to_string(pages::MAX_INSTRUCT) + " lines of instructions");
    std::vector<std::string> out;
    for (const std::string &raw : lines) {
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
