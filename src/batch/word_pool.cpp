#include "word_pool.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "batch.h"
#include "lists/banks.h"
#include "lists/directions.h"
#include "lists/draw.h"
#include "lists/extract.h"

namespace batch {
namespace {

// --text-case: the program's criteria for words taken from a text, by name.
struct letter_case {
    const char *name;
    int criterion;
};
constexpr letter_case LETTER_CASES[lists::N_CRITERIA] = {
    {"all", 0},
    {"lower", 1},
    {"upper", 2},
    {"capitalised", 3},
};

int criterion_named(const std::string &name) {
    for (const letter_case &c : LETTER_CASES)
        if (name == c.name) return c.criterion;
    return 0;  // the parser has already refused any other name
}

std::string offered_names() {
    std::string names;
    for (const lists::word_bank &b : lists::word_banks())
        if (b.offered) names += (names.empty() ? "" : ", ") + b.name;
    return names;
}

const lists::word_bank &bank_of(const std::string &name) {
    const lists::word_bank *b = lists::bank_named(name);
    if (b && b->offered) return *b;
    const std::string why = b ? std::string("its words are not all letters of the ") + b->letters->name + " alphabet"
                              : "no such bank";
    fail(EXIT_USAGE, "--bank " + name + ": " + why + "; the banks are " + offered_names() +
                         " (--bank list tells what each holds)");
}

// A list of the source's own words, and the name its messages give it.
struct listed_source {
    std::string text, name;  // no name: no list but the words of --word
    int most;                // the words it may hold
    int default_pick;        // what each puzzle draws when no count is given
    // The alphabet the source is written in, where it tells one itself
    // (a bank's own, a text's).
    const lists::alphabet *alphabet = nullptr;
};

listed_source file_source(const word_source &s) {
    const std::string text = s.words_file.empty() ? std::string() : read_input_file(s.words_file, "word list");
    return {text, s.words_file, s.pick ? MOST_POOL_WORDS : MOST_BATCH_WORDS, 0};
}

listed_source bank_source(const word_source &s) {
    const lists::word_bank &b = bank_of(s.bank);
    return {b.text, "bank " + b.name, MOST_POOL_WORDS, b.entries > DEFAULT_DRAW ? DEFAULT_DRAW : 0, b.letters};
}

// The alphabet --alphabet names; nullptr when none is asked for.
const lists::alphabet *named_alphabet(const word_source &s) {
    if (s.alphabet.empty()) return nullptr;
    if (const lists::alphabet *a = lists::alphabet_named(s.alphabet)) return a;
    fail(EXIT_USAGE, "--alphabet: no alphabet named " + s.alphabet + "; the alphabets are " + lists::alphabet_names());
}

// The program's "words from a text": without a count, the first words of
// the text until a list of the program's length is full; with one, every
// word of the text to draw from.
listed_source text_source(const word_source &s) {
    const std::string read = read_input_file(s.text_file, "text file");
    const lists::alphabet *named = named_alphabet(s);
    const lists::alphabet &a = named ? *named : lists::alphabet_of_text(read);
    lists::word_list taken(s.pick ? MOST_POOL_WORDS : DEFAULT_DRAW);
    lists::scan_text(a, s.accents, taken, read, s.shortest, criterion_named(s.text_case));
    std::string text;
    for (const engine::word_record &w : taken) text += lists::shown(a, w.letter) + "\n";
    return {text, s.text_file, MOST_POOL_WORDS, 0, &a};
}

listed_source source_of(const word_source &s) {
    if (!s.bank.empty()) return bank_source(s);
    if (!s.text_file.empty()) return text_source(s);
    return file_source(s);
}

const char *count_option(const word_source &s) { return s.text_file.empty() ? "--pick" : "--most"; }

// The alphabet asked for, a bank's own, or the first whose letters spell
// every word (the program's own when none does: its refusals then say why).
const lists::alphabet &alphabet_of(const word_source &s, const listed_source &from) {
    if (const lists::alphabet *a = named_alphabet(s)) return *a;
    if (from.alphabet) return *from.alphabet;
    const lists::alphabet *a = lists::alphabet_of(words_typed(from.text, from.name, s.words, s.secrets));
    return a ? *a : lists::alphabets().front();
}

}  // namespace

std::vector<std::string> letter_case_names() {
    std::vector<std::string> names;
    for (const letter_case &c : LETTER_CASES) names.emplace_back(c.name);
    return names;
}

word_pool read_word_pool(const word_source &s, const direction_limit &limit) {
    const listed_source from = source_of(s);
    const lists::alphabet &alphabet = alphabet_of(s, from);
    direction_limit read_as = limit;
    if (limit.forward && alphabet.right_to_left) read_as.directions = lists::mirrored(limit.directions);
    clued_list read = read_word_list_text(from.text, from.name, s.words, s.secrets, read_as,
                                          {from.most, s.bank.empty(), &alphabet, s.accents});
    word_pool pool{std::move(read.list), s.pick ? s.pick : from.default_pick, &alphabet, std::move(read.clues)};
    if (const int listed = lists::listed_count(pool.list); s.pick > listed)
        fail(EXIT_USAGE, std::string(count_option(s)) + " " + std::to_string(s.pick) + ": more than the " +
                             std::to_string(listed) + " words " + (from.name.empty() ? "given" : "of " + from.name));
    return pool;
}

std::string bank_listing() {
    int width = 0;
    for (const lists::word_bank &b : lists::word_banks()) width = std::max(width, static_cast<int>(b.name.size()));
    std::string out;
    for (const lists::word_bank &b : lists::word_banks()) {
        if (!b.offered) continue;
        char line[256];
        std::snprintf(line, sizeof line, "%-*s %4d words  ", width, b.name.c_str(), b.entries);
        out += line + b.description + "\n";
    }
    return out;
}

}  // namespace batch
