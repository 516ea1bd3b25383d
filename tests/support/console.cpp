/*
 * Puts the headless console into a known state and reads rows back without padding.
 */
#include "support/console.h"

namespace test {

void fresh_console() {
    con::use_headless_backend();
    con::reset();
    con::start_screen();
}

std::string trimmed_row(int y) {
    std::string s = row(y);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace test
