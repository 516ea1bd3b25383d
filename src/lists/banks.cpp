#include "lists/banks.h"

#include <algorithm>

#include "lists/alphabets.h"
#include "lists/stored_list.h"

namespace lists {
namespace detail {
extern const bank_file BANK_FILES[];
extern const std::size_t N_BANK_FILES;
}  // namespace detail

namespace {

constexpr char BLANKS[] = " \t";

std::string trimmed(const std::string &s) {
    const std::size_t first = s.find_first_not_of(BLANKS);
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(BLANKS) - first + 1);
}

std::string without_blanks(std::string s) {
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t'; }), s.end());
    return s;
}

// The alphabet of each language's banks.  French and Spanish ones keep to
// the program's own letters (É, Ç and Ñ kept, the other accents plain), as
// they always have; German and Russian need letters of their own.
struct bank_alphabet {
    const char *language, *alphabet;
};
constexpr bank_alphabet BANK_ALPHABETS[] = {{"de", "de"}, {"ru", "ru"}};

const alphabet &alphabet_of_language(const std::string &language) {
    for (const bank_alphabet &b : BANK_ALPHABETS)
        if (language == b.language) return *alphabet_named(b.alphabet);
    return alphabets().front();
}

// A phrase is hidden without its spaces, so its letters are what the
// alphabet must spell.
bool spelt_in(const alphabet &a, const std::string &entry) {
    return !spell(a, without_blanks(entry)).letters.empty();
}

std::string description_of(const std::string &text) {
    const std::vector<list_line> lines = list_lines_of(text);
    if (lines.empty() || lines[0].text.rfind('#', 0) != 0) return {};
    return trimmed(lines[0].text.substr(1));
}

word_bank bank_of(const detail::bank_file &f) {
    word_bank b;
    b.language = f.language;
    b.letters = &alphabet_of_language(b.language);
    b.name = b.language == FIRST_LANGUAGE ? f.name : b.language + "-" + f.name;
    b.text = f.text;
    b.description = description_of(b.text);
    const std::vector<std::string> entries = list_entries(b.text);
    b.entries = static_cast<int>(entries.size());
    b.offered = !entries.empty() && std::all_of(entries.begin(), entries.end(),
                                                      [&b](const std::string &e) { return spelt_in(*b.letters, e); });
    return b;
}

}  // namespace

std::vector<std::string> list_entries(const std::string &text) {
    std::vector<std::string> entries;
    for (const list_line &line : list_lines_of(text))
        if (std::string entry = trimmed(line.text.substr(0, line.text.find('#'))); !entry.empty())
            entries.push_back(std::move(entry));
    return entries;
}

const std::vector<word_bank> &word_banks() {
    static const std::vector<word_bank> banks = [] {
        std::vector<word_bank> all;
        for (std::size_t k = 0; k < detail::N_BANK_FILES; ++k) all.push_back(bank_of(detail::BANK_FILES[k]));
        std::sort(all.begin(), all.end(), [](const word_bank &a, const word_bank &b) { return a.name < b.name; });
        return all;
    }();
    return banks;
}

const word_bank *bank_named(const std::string &name) {
    for (const word_bank &b : word_banks())
        if (b.name == name) return &b;
    return nullptr;
}

}  // namespace lists
