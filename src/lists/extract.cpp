#include "lists/extract.h"

#include <algorithm>
#include <cstring>
#include <locale.h>
#include <wctype.h>

#include "codepage/utf8.h"

namespace lists {
namespace {

bool is_capital(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool is_small(unsigned char c) { return c >= 'a' && c <= 'z'; }
bool is_letter(unsigned char c) { return is_capital(c) || is_small(c); }
bool any_letter(unsigned char c) { return is_letter(c); }

// A criterion: what the first letter must be, and what every other letter.
struct criterion_rule {
    bool (*first)(unsigned char);
    bool (*rest)(unsigned char);
};
constexpr criterion_rule CRITERIA[N_CRITERIA] = {
    {any_letter, any_letter},  // 0  all words
    {is_small, is_small},      // 1  lower case only
    {is_capital, is_capital},  // 2  upper case only
    {is_capital, is_small},    // 3  capital first, then lower case
};

// Words from a text are plain ASCII; only a-z change.
void raise_ascii(char *w) {
    for (; *w; ++w)
        if (*w >= 'a' && *w <= 'z') *w = static_cast<char>(*w - 'a' + 'A');
}

}  // namespace

bool passes_criterion(const char *w, int criterion) {
    if (criterion < 0 || criterion >= N_CRITERIA || !w[0]) return false;
    const criterion_rule &rule = CRITERIA[criterion];
    if (!rule.first(static_cast<unsigned char>(w[0]))) return false;
    for (const char *p = w + 1; *p; ++p)
        if (!rule.rest(static_cast<unsigned char>(*p))) return false;
    return true;
}

// A run of more than MAX_WORD_LEN letters cannot be a list word, and cutting
// it would make up a word the text does not hold, so the whole run goes.
int fetch_word(char *puthere, const char *source) {
    puthere[0] = 0;
    const int len = static_cast<int>(std::strlen(source));
    if (len == 0) return 0;
    int at = 0;
    while (at < len && !is_letter(static_cast<unsigned char>(source[at]))) ++at;
    if (at == len) return len;
    const int start = at;
    while (at < len && is_letter(static_cast<unsigned char>(source[at]))) ++at;
    const int run = at - start;
    if (run <= MAX_WORD_LEN) {
        std::memcpy(puthere, source + start, static_cast<std::size_t>(run));
        puthere[run] = 0;
    }
    return at + 1;
}

void add_another_word(word_list &list, char *w) {
    if (list.full()) return;
    raise_ascii(w);
    if (list.similar_to(w)) return;
    list.add({w});
}

void scan_line(word_list &list, const char *line, int least, int criterion) {
    const int len = static_cast<int>(std::strlen(line));
    char word_buff[MAX_WORD_LEN + 1];
    int at = 0;
    do {
        at += fetch_word(word_buff, line + at);
        if (static_cast<int>(std::strlen(word_buff)) >= least && passes_criterion(word_buff, criterion))
            add_another_word(list, word_buff);
    } while (at < len);
}

void scan_text(word_list &list, const std::string &text, int least, int criterion) {
    // fgets keeps a byte of the buffer for its NUL, and stops after a LF.
    const std::size_t most = TEXT_BUFFER - 1;
    for (std::size_t at = 0; at < text.size() && !list.full();) {
        const std::size_t lf = text.find('\n', at);
        const std::size_t end = std::min(lf == std::string::npos ? text.size() : lf + 1, at + most);
        const std::string piece = text.substr(at, end - at);
        at = end;
        scan_line(list, piece.substr(0, piece.find_first_of("\r\n")).c_str(), least, criterion);
    }
}

namespace {

// The case of a character, by Unicode's mapping (the C.UTF-8 locale's);
// without that locale every letter counts as caseless.
enum class letter_kind { none, small, capital, caseless };

letter_kind case_of(char32_t c) {
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (!utf8) return letter_kind::caseless;
    const auto w = static_cast<wint_t>(c);
    if (towupper_l(w, utf8) != w) return letter_kind::small;
    if (towlower_l(w, utf8) != w) return letter_kind::capital;
    return letter_kind::caseless;
}

bool fits(letter_kind k, letter_kind wanted) {
    return wanted == letter_kind::none || k == wanted || k == letter_kind::caseless;
}

// What each criterion asks of the first letter and of the others.
constexpr letter_kind FIRST[N_CRITERIA] = {letter_kind::none, letter_kind::small, letter_kind::capital,
                                           letter_kind::capital};
constexpr letter_kind REST[N_CRITERIA] = {letter_kind::none, letter_kind::small, letter_kind::capital,
                                          letter_kind::small};

// One character of a text: the alphabet's letters it is written for
// (none for a separator) and its case.
struct text_character {
    std::size_t length;
    std::string letters;
    letter_kind kind;
};

text_character character_at(const alphabet &a, accents how, std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t n = std::min<std::size_t>(codepage::utf8_length(lead), text.size());
    const spelled_word w = spell(a, text.substr(0, n), how);
    if (w.letters.empty()) return {n, "", letter_kind::none};
    char32_t code = lead;
    if (lead >= 0x80) codepage::decode_utf8(text.substr(0, n), &code);
    return {n, w.letters, case_of(code)};
}

}  // namespace

void scan_text(const alphabet &a, accents how, word_list &list, const std::string &text, int least, int criterion) {
    if (a.code_page) {
        scan_text(list, text, least, criterion);
        return;
    }
    if (criterion < 0 || criterion >= N_CRITERIA) return;
    std::string word;
    bool fitting = true;
    const auto end_word = [&]() {
        if (fitting && static_cast<int>(word.size()) >= least && static_cast<int>(word.size()) <= MAX_WORD_LEN &&
            !list.full() && !list.similar_to(word))
            list.add({word});
        word.clear();
        fitting = true;
    };
    for (std::size_t at = 0; at < text.size() && !list.full();) {
        const text_character ch = character_at(a, how, std::string_view(text).substr(at));
        at += ch.length;
        if (ch.letters.empty()) {
            end_word();
            continue;
        }
        fitting = fitting && fits(ch.kind, word.empty() ? FIRST[criterion] : REST[criterion]);
        word += ch.letters;
    }
    end_word();
}

const alphabet &alphabet_of_text(const std::string &text) {
    // A book's first pages tell its alphabet as well as the whole of it.
    constexpr std::size_t SAMPLE = 1 << 16;
    const std::string_view sample = std::string_view(text).substr(0, SAMPLE);
    const alphabet *best = &alphabets().front();
    std::size_t most = 0;
    for (const alphabet &a : alphabets()) {
        std::size_t written = 0;
        for (std::size_t at = 0; at < sample.size();) {
            const text_character ch = character_at(a, accents::keep, sample.substr(at));
            at += ch.length;
            written += !ch.letters.empty();
        }
        if (written > most) best = &a, most = written;
    }
    return *best;
}

}  // namespace lists
