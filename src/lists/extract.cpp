#include "lists/extract.h"

#include <algorithm>
#include <cstring>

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

}  // namespace lists
