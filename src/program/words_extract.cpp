// WORDS: the dialogue that takes words from a text file into the list.
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/host.h"
#include "lists/extract.h"
#include "words_internal.h"

namespace {

// lexigrv-make --from-text reads a text as this does (lists::scan_text).
constexpr int LINE_BUFFER = lists::TEXT_BUFFER;
constexpr unsigned INPUT_FILE_NAME = CC_LOWER | CC_UPPER | CC_DIGITS | CC_ZERO;
constexpr unsigned INPUT_DIGITS = CC_DIGITS | CC_ZERO;
constexpr unsigned INPUT_LISTED_ONLY = 0;
constexpr int LEAST_DIGITS = 2;
constexpr const char *CRITERION_CHARS = "0123";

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
// dialogue waiting for ever.  It was refused before the questions; this is
// for one that changed since.
FILE *open_text_file(const std::string &path) {
    if (!host::is_regular_file(path)) return nullptr;
    return std::fopen(path.c_str(), "r");
}

void extract_from(FILE *file, int least, int criterion) {
    char buffer[LINE_BUFFER + 1];
    while (!session.words.full() && fgetstr(buffer, LINE_BUFFER, file))
        lists::scan_line(session.words, buffer, least, criterion);
}

}  // namespace

void get_words() {
    if (session.words.full()) {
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
    // What is there but cannot be read is said now, before the questions
    // that would be asked for nothing.
    if (!readable_text_file(path)) return;
    const int least = ask_least_letters();
    const int criterion = ask_criterion(least);
    use_colours(role::menu);
    con::clrscr();
    FILE *file = open_text_file(path);
    if (!file) {
        readable_text_file(path);
        return;
    }
    extract_from(file, least, criterion);
    std::fclose(file);
    sort_words();
}
