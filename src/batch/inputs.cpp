#include "inputs.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <algorithm>
#include <map>

#include "batch.h"
#include "list_text.h"
#include "codepage/utf8.h"
#include "host/host.h"
#include "program/lexigrv.h"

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

// What a line of a word list was refused for, by the store's own reasons.
struct refusal_text {
    skip_reason why;
    const char *text;
};
constexpr refusal_text REFUSALS[] = {
    {SKIP_LENGTH, "a word must have 2 to 25 letters"},
    {SKIP_CHARACTERS, "a word may hold letters only"},
    {SKIP_DIRECTIONS, "directions not understood (names east ... southwest, all, or a number 1-255)"},
};

std::string refusal_of(skip_reason why) {
    for (const refusal_text &r : REFUSALS)
        if (r.why == why) return r.text;
    return "not taken";
}

// The wrong file given as a list would be refused on every line.
constexpr int MOST_REFUSALS_SHOWN = 10;

// Where an entry of the list came from: its file (or the command line),
// its line there, and the entry as it was written.
struct entry_origin {
    std::string source;
    int line;
    std::string text;
    std::string phrase;
    bool secret;
};

void add_entries(const std::string &text, int default_directions, const std::string &source, int line,
                 std::string &stored, std::vector<entry_origin> &origins) {
    const stored_list_text entries = as_stored_list(text, default_directions);
    stored += entries.text;
    for (std::size_t k = 0; k < entries.line_of.size(); ++k)
        origins.push_back({source, line ? line : entries.line_of[k], entries.entry_of[k], entries.phrase_of[k],
                           entries.secret_of[k] != 0});
}

const char WORD_OPTION[] = "--word";

// Through the store's own reader, so that a list means what it means to
// the program; but a batch run never makes a puzzle from part of a list.
// A word inside another is no fault of the list (the program's editor
// makes such lists), only worth a warning.
// The store's reader takes the program's 20 words at a time; a longer
// list is read in parts of 20 entries, and words inside one another are
// then looked for across the parts too.
struct list_part {
    word_list_copy words;
    word_list_report report;
};

std::vector<list_part> read_in_parts(const std::string &stored) {
    std::vector<list_part> parts;
    std::string part;
    int lines = 0;
    const auto close_part = [&] {
        if (lines == 0) return;
        list_part p;
        p.report = read_word_list_text(part, p.words);
        const int offset = static_cast<int>(parts.size()) * MAX_WORDS;
        for (skipped_line &s : p.report.skipped_lines) s.line.number += offset;
        for (list_line &l : p.report.similar_lines) l.number += offset;
        parts.push_back(std::move(p));
        part.clear();
        lines = 0;
    };
    for (std::size_t at = 0; at < stored.size();) {
        const std::size_t end = stored.find('\n', at);
        part += stored.substr(at, end - at + 1);
        at = end + 1;
        if (++lines == MAX_WORDS) close_part();
    }
    close_part();
    return parts;
}

bool inside_one_another(const std::string &a, const std::string &b) {
    return a.find(b) != std::string::npos || b.find(a) != std::string::npos;
}

// Text as the list holds it: the program's characters, raised to capitals
// as the store raises them.
std::string capitals(const std::string &utf8) {
    std::string up;
    for (char c : host::utf8_to_cp437(utf8)) up += toUpper(c);
    return up;
}

std::string without_spaces(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

// Phrases and secret words are the batch maker's: the store reads their
// letters, and they are given back their spaces and marks by those.
void mark_phrases_and_secrets(batch_list &list, const std::vector<entry_origin> &origins) {
    list.phrases.assign(list.words.size(), std::string());
    list.secret.assign(list.words.size(), 0);
    for (const entry_origin &o : origins) {
        if (o.phrase.empty() && !o.secret) continue;
        const std::string shown = capitals(o.phrase.empty() ? o.text.substr(0, o.text.find_first_of(" :")) : o.phrase);
        for (std::size_t w = 0; w < list.words.size(); ++w)
            if (list.words[w] == without_spaces(shown)) {
                if (!o.phrase.empty()) list.phrases[w] = shown;
                list.secret[w] = o.secret;
            }
    }
}

const char SECRET_OPTION[] = "--secret";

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

batch_list read_word_list(const std::string &path, const std::vector<std::string> &words,
                          const std::vector<std::string> &secrets, int default_directions) {
    const char similar[] = "lies inside another word of the list, or another inside it";
    std::string stored;
    std::vector<entry_origin> origins;
    if (!path.empty())
        add_entries(read_input_file(path, "word list"), default_directions, path, 0, stored, origins);
    for (std::size_t k = 0; k < words.size(); ++k) {
        if (words[k].find_first_not_of(" \t,;") == std::string::npos) fail(EXIT_USAGE, "--word: an empty word");
        add_entries(words[k], default_directions, WORD_OPTION, static_cast<int>(k) + 1, stored, origins);
    }
    for (std::size_t k = 0; k < secrets.size(); ++k) {
        if (secrets[k].find_first_not_of(" \t,;:") == std::string::npos) fail(EXIT_USAGE, "--secret: an empty word");
        const std::string entry = secrets[k].find(':') == std::string::npos ? secrets[k] + ": secret" : secrets[k] + " secret";
        add_entries(entry, default_directions, SECRET_OPTION, static_cast<int>(k) + 1, stored, origins);
    }
    const std::string list_name = path.empty() ? std::string("the words given") : path;
    if (origins.size() > static_cast<std::size_t>(MOST_BATCH_WORDS)) {
        const entry_origin &o = origins[MOST_BATCH_WORDS];
        refuse_list(list_name, {o.source + ":" + std::to_string(o.line) + ": " + shown_line(o.text) + ": more than " +
                                std::to_string(MOST_BATCH_WORDS) + " words"});
    }
    const std::vector<list_part> parts = read_in_parts(stored);
    word_list_report report;
    batch_list list;
    for (const list_part &p : parts) {
        report.skipped_lines.insert(report.skipped_lines.end(), p.report.skipped_lines.begin(),
                                    p.report.skipped_lines.end());
        report.similar_lines.insert(report.similar_lines.end(), p.report.similar_lines.begin(),
                                    p.report.similar_lines.end());
        for (int w = 0; w < p.words.n; ++w) {
            list.words.emplace_back(p.words.words[w].letter);
            list.allowed.push_back(p.words.allowed[w]);
        }
    }
    const auto named = [&origins](const list_line &line) {
        const entry_origin &o = origins[static_cast<std::size_t>(line.number - 1)];
        return o.source + ":" + std::to_string(o.line) + ": " + shown_line(o.text) + ": ";
    };
    if (!report.skipped_lines.empty()) {
        std::map<int, std::string> problems;  // by entry, so in the order given
        for (const skipped_line &s : report.skipped_lines) problems[s.line.number] = named(s.line) + refusal_of(s.why);
        for (const list_line &line : report.similar_lines) problems[line.number] = named(line) + similar;
        std::vector<std::string> in_order;
        for (const auto &problem : problems) in_order.push_back(problem.second);
        refuse_list(list_name, in_order);
    }
    const int n = static_cast<int>(list.words.size());
    if (n < MIN_PUZZLE_WORDS)
        fail(EXIT_USAGE, list_name + ": too few words (" + std::to_string(n) + "); a puzzle needs at least " +
                             std::to_string(MIN_PUZZLE_WORDS));
    // The program keeps its list sorted; so does a long one, as one list.
    std::vector<std::size_t> order(list.words.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return list.words[x] < list.words[y]; });
    batch_list sorted;
    for (std::size_t k : order) {
        sorted.words.push_back(list.words[k]);
        sorted.allowed.push_back(list.allowed[k]);
    }
    mark_phrases_and_secrets(sorted, origins);
    // A secret word inside another would be found as part of it, and
    // nobody would know it was there to find.
    for (std::size_t w = 0; w < sorted.words.size(); ++w)
        for (std::size_t v = 0; v < sorted.words.size() && sorted.secret[w]; ++v)
            if (v != w && inside_one_another(sorted.words[w], sorted.words[v]))
                fail(EXIT_USAGE, list_name + ": the secret word " + host::cp437_to_utf8(sorted.words[w]) + " " + similar);
    // Only a list that is built gets its warnings.
    for (const list_line &line : report.similar_lines)
        std::cerr << PROGRAM << ": " << named(line) << similar << "; built anyway\n";
    // Across the parts of a long list: each part has been looked at already.
    for (std::size_t a = 0; a < parts.size(); ++a)
        for (std::size_t b = a + 1; b < parts.size(); ++b)
            for (int i = 0; i < parts[a].words.n; ++i)
                for (int j = 0; j < parts[b].words.n; ++j)
                    if (inside_one_another(parts[a].words.words[i].letter, parts[b].words.words[j].letter))
                        std::cerr << PROGRAM << ": " << host::cp437_to_utf8(parts[b].words.words[j].letter) << ": "
                                  << similar << "; built anyway\n";
    return sorted;
}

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
std::string page_text(const std::string &typed, const std::string &what) {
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

void set_title(const std::string &utf8) {
    const std::string title = trimmed(page_text(utf8, "the title"));
    if (title.size() > static_cast<std::size_t>(MAX_TITLE_LEN))
        fail(EXIT_USAGE, "the title has more than " + std::to_string(MAX_TITLE_LEN) + " characters");
    std::strcpy(puzzle_title, title.c_str());
}

// The program's own reader blanks tabs and other control characters, so
// this one does the same; but it refuses what the program would cut.
void read_instructions(const std::string &path) {
    const std::vector<std::string> lines = lines_of(read_input_file(path, "instructions file"));
    if (lines.size() > static_cast<std::size_t>(MAX_INSTRUCT))
        fail(EXIT_USAGE, path + ": more than " + std::to_string(MAX_INSTRUCT) + " lines of instructions");
    n_instruct = 0;
    for (const std::string &raw : lines) {
        std::string line = raw;
        for (char &c : line)
            if (static_cast<unsigned char>(c) < ' ') c = ' ';
        line = page_text(line, path + ":" + std::to_string(n_instruct + 1));
        if (line.size() > static_cast<std::size_t>(MAX_INSTRUCT_LEN))
            fail(EXIT_USAGE, path + ":" + std::to_string(n_instruct + 1) + ": longer than " +
                                 std::to_string(MAX_INSTRUCT_LEN) + " characters");
        std::strcpy(instruc[n_instruct++].tion, line.c_str());
    }
}

}  // namespace batch
