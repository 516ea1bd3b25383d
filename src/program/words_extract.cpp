// WORDS: extracting words from a text file.
//
// Every run of ASCII letters in the file is a word; the ones long enough
// and in the chosen pattern of capitals are added in file order until the
// list is full.  The file is read as raw bytes: anything from 128 on is a
// separator, like digits and punctuation, so no text conversion is needed.
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/host.h"
#include "words_internal.h"

namespace {

constexpr int LINE_BUFFER = 512;
constexpr unsigned INPUT_FILE_NAME = CC_LOWER | CC_UPPER | CC_DIGITS | CC_ZERO;
constexpr unsigned INPUT_DIGITS = CC_DIGITS | CC_ZERO;
constexpr unsigned INPUT_LISTED_ONLY = 0;
constexpr int LEAST_DIGITS = 2;
constexpr const char *CRITERION_CHARS = "0123";

bool is_capital(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool is_small(unsigned char c) { return c >= 'a' && c <= 'z'; }
bool is_letter(unsigned char c) { return is_capital(c) || is_small(c); }
bool any_letter(unsigned char c) { return is_letter(c); }

// A criterion: what the first letter must be, and what every other letter.
struct criterion_rule {
    bool (*first)(unsigned char);
    bool (*rest)(unsigned char);
};
constexpr criterion_rule CRITERIA[] = {
    {any_letter, any_letter},  // 0  all words
    {is_small, is_small},      // 1  lower case only
    {is_capital, is_capital},  // 2  upper case only
    {is_capital, is_small},    // 3  capital first, then lower case
};
constexpr int N_CRITERIA = static_cast<int>(sizeof CRITERIA / sizeof CRITERIA[0]);

void say(const char *text) {
    use_colours(role::message);
    con::cputs(text);
}

void ask(const char *text) {
    use_colours(role::prompt);
    con::cputs(text);
}

int ask_least_letters() {
    use_colours(role::message);
    con::cprintf("\r\nAll words are assumed to have between 2 and %d letters.\r\n", MAX_WORD_LEN);
    ask("What minimum number of letters do you wnat?  ");
    char answer[LEAST_DIGITS + 1];
    input(answer, "", 1, LEAST_DIGITS, INPUT_DIGITS, nullptr);
    const int least = std::atoi(answer);
    return least < MIN_WORD_LEN ? MIN_WORD_LEN : least > MAX_WORD_LEN ? MAX_WORD_LEN : least;
}

int ask_criterion(int least) {
    say("\r\nThe following word selection criteria are possible:\r\n");
    con::cprintf("  0.  All words (of at least %d characters) are eligible.\r\n", least);
    say("  1.  Eligible words appear only in lower case letters.\r\n"
        "  2.  Eligible words appear only in UPPER case letters.\r\n"
        "  3.  Eligible words appear in lower case, except that\r\n"
        "      the first letter must be in upper case.\r\n\r\n");
    ask("Your choice (0-3):  ");
    char answer[2];
    input(answer, "", 1, 1, INPUT_LISTED_ONLY, CRITERION_CHARS);
    return answer[0] - '0';
}

// A directory, a device or a pipe is not a text file: a pipe could keep the
// dialogue waiting for ever.
FILE *open_text_file(const std::string &path) {
    if (!host::is_regular_file(path)) return nullptr;
    return std::fopen(path.c_str(), "r");
}

void extract_from(FILE *file, int least, int criterion) {
    char buffer[LINE_BUFFER + 1];
    while (number_of_words < MAX_WORDS && fgetstr(buffer, LINE_BUFFER, file))
        scan_line(buffer, least, criterion);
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

void scan_line(const char *line, int least, int criterion) {
    const int len = static_cast<int>(std::strlen(line));
    char word_buff[MAX_WORD_LEN + 1];
    int at = 0;
    do {
        at += fetch_word(word_buff, line + at);
        if (static_cast<int>(std::strlen(word_buff)) >= least &&
            passes_criterion(word_buff, criterion))
            add_another_word(word_buff);
    } while (at < len);
}

void get_words() {
    if (number_of_words >= MAX_WORDS) {
        show_message("The current list is full.");
        return;
    }
    ask("Enter the name of the ASCII file to read:  ");
    char name[MAX_PATH_LEN + 1];
    input(name, "", 1, MAX_PATH_LEN, INPUT_FILE_NAME, file_name_chars);
    const std::string path = host::resolve_path(host::cp437_to_utf8(name));
    if (!host::file_exists(path)) {
        show_message("Unable to access that file name.");
        return;
    }
    const int least = ask_least_letters();
    const int criterion = ask_criterion(least);
    use_colours(role::menu);
    con::clrscr();
    FILE *file = open_text_file(path);
    if (!file) return;
    extract_from(file, least, criterion);
    std::fclose(file);
    sort_words();
}
