/*
 * Looks TERM up in terminfo and returns why it cannot be used, or an empty string.
 */
#include "console/terminal_type.h"

#include <curses.h>
#include <term.h>

#include <cstdlib>

namespace con::detail {

std::string terminal_type_problem(int tty_fd) {
    const char *term = std::getenv("TERM");
    const std::string name = term ? term : "";
    if (name.empty()) return "TERM is not set, so the terminal cannot be driven";
    int error = 0;
    // With a null error pointer, setupterm would print and exit on failure.
    if (setupterm(name.c_str(), tty_fd, &error) != OK) return "the terminal type \"" + name + "\" is unknown";
    const char *cup = tigetstr("cup");
    const bool moves_cursor = cup && cup != reinterpret_cast<char *>(-1);
    // Frees the entry cup may point into, so cup is tested before.
    del_curterm(cur_term);
    if (!moves_cursor) return "the terminal type \"" + name + "\" cannot move the cursor";
    return {};
}

}  // namespace con::detail
