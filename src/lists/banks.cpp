#include "lists/banks.h"

#include <algorithm>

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

// A phrase is hidden without its spaces, so its letters are what the list
// must take.
bool spelt_in_list_letters(const std::string &entry) {
    word_list scratch(1);
    const line_outcome o = take_list_line(without_blanks(entry), scratch);
    return !(o.what == line_outcome::skipped && o.why == SKIP_CHARACTERS);
}

std::string description_of(const std::string &text) {
    const std::vector<list_line> lines = list_lines_of(text);
    if (lines.empty() || lines[0].text.rfind('#', 0) != 0) return {};
    return trimmed(lines[0].text.substr(1));
}

word_bank bank_of(const detail::bank_file &f) {
    word_bank b;
    b.language = f.language;
    b.name = b.language == FIRST_LANGUAGE ? f.name : b.language + "-" + f.name;
    b.text = f.text;
    b.description = description_of(b.text);
    const std::vector<std::string> entries = list_entries(b.text);
    b.entries = static_cast<int>(entries.size());
    b.offered = !entries.empty() && std::all_of(entries.begin(), entries.end(), spelt_in_list_letters);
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
