// WORDS: the program's word list, the store every screen shares.
//
// The list is at most MAX_WORDS words of MIN_WORD_LEN to MAX_WORD_LEN
// capitals, each with its set of allowed directions.  A word added may not
// lie inside another (the puzzle could hardly tell them apart), but the word
// editor lets the user make such a list, so a stored list may hold one and
// is taken back as it was.  A direction set always travels with its word.
#include <cstring>
#include <string>

#include "host/host.h"
#include "lists/extract.h"
#include "lists/stored_list.h"
#include "words_internal.h"


namespace {

constexpr int MESSAGE_COLUMN = 40;
// No word list comes near this; a larger file is surely the wrong one.
constexpr std::size_t LARGEST_LIST_FILE = 1 << 20;

// The line editor has ended the line, so the typed answer is the row above.
void go_beside_typed_answer() {
    con::gotoxy(MESSAGE_COLUMN, con::wherey() - 1);
    use_colours(role::message);
}

void tell_user(const std::string &text) {
    use_colours(role::message);
    con::cputs(text.c_str());
    get_c(0);
}

}  // namespace

// ---------------------------------------------------------- the operations
void initialize_word_list() { session.words.clear(); }

void sort_words() { session.words.sort(); }

int compare_words(const char *buffer) { return session.words.similar_to(buffer); }

void add_another_word(char *w) { lists::add_another_word(session.words, w); }

int add_next_word() {
    if (session.words.full()) return 2;
    use_colours(role::prompt);
    con::cprintf("Word # %d:  ", session.words.size() + 1);
    char answer[MAX_WORD_LEN + 1];
    // A pasted list comes in a word a line, as if each were typed; the
    // empty line that ends the list must be typed.
    input(answer, "", 0, MAX_WORD_LEN, INPUT_UPPER_ONLY | CC_PASTE_LINES, "");
    const int len = static_cast<int>(std::strlen(answer));
    if (len == 0) return 2;
    if (len < MIN_WORD_LEN) {
        go_beside_typed_answer();
        con::cputs("*** Too short ***\r\n");
        return 1;
    }
    if (const int k = compare_words(answer)) {
        go_beside_typed_answer();
        con::cprintf("*** Similar to %s ***\r\n", session.words[k - 1].letter.c_str());
        return 1;
    }
    session.words.add({answer});
    return 0;
}

// Taking out any word but the last sorts the list again, as it always has.
void delete_word(int n) {
    if (n < 0 || n >= session.words.size()) return;
    const bool last = n == session.words.size() - 1;
    session.words.remove(n);
    if (!last) sort_words();
}

int count_words_with_direction(int d) { return session.words.count_allowing(d); }

int directions_ok() { return session.words.first_without_direction(); }

// ------------------------------------------------------ stored word lists
void save_word_list() {
    if (session.words.empty()) {
        show_message("There are no words to save.");
        return;
    }
    if (save_user_file("Enter the name of the file to store this list in:  ", lists::word_list_file_text(session.words)))
        note_words_saved();
}

void retrieve_word_list() {
    char name[MAX_PATH_LEN + 1];
    if (get_file_name(name, "*", "R E T R I E V E   A   W O R D   L I S T", "Leave this menu",
                      "There are no files in this directory.") != 0)
        return;
    if (!readable_text_file(name)) return;
    std::string bytes;
    if (!host::read_file_head(name, LARGEST_LIST_FILE, &bytes)) {
        tell_user("Unable to read the file " + screen_file_name(name) + ".\r\n");
        return;
    }
    if (bytes.size() > LARGEST_LIST_FILE) {
        tell_user("The file " + screen_file_name(name) + " is too large to be a word list.\r\n");
        return;
    }
    // Appended to words already there, the list is on no disk as it stands.
    const bool replaced = session.words.empty();
    const lists::word_list_report report = lists::read_word_list_text(bytes, session.words);
    if (replaced) note_words_saved();
    tell_user(lists::word_list_report_text(report));
}
