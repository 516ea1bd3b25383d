#include "support/harness.h"

#include "pages/pages.h"
#include "support/program_state.h"

namespace test {

void reset_program_state() {
    fresh_console();
    reset_session_for_tests();
    con::textcolor(colours_of(role::menu).fore);
    con::textbackground(colours_of(role::menu).back);
}

std::string printed_pages(bool puzzle, bool solution) {
    return pages::pages_of(pages::text_format(), session.puzzle, session.text, puzzle, solution);
}

void set_words(std::initializer_list<const char *> words) {
    initialize_word_list();
    for (const char *w : words) session.words.add({std::string(w).substr(0, MAX_WORD_LEN)});
    sort_words();
}

}  // namespace test
