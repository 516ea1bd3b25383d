// What the terminal type can do, asked of its terminfo description apart
// from curses' own (term.h defines macros such as `bell` and `lines` that
// must stay out of the backend).
#pragma once

#include <string>

namespace con::detail {

// Why the terminal type in TERM cannot show the screen (unknown, or no
// cursor addressing, as with TERM=dumb), or "" when it can.  Call before
// curses takes the terminal.
std::string terminal_type_problem(int tty_fd);

}  // namespace con::detail
