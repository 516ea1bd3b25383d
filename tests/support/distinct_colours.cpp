/*
 * Recolours the session's roles and the console's current colours to match.
 */
#include "support/distinct_colours.h"

#include "program/lexigrv.h"

namespace test {

void use_distinct_colours() {
    constexpr int BACKGROUNDS = 8;
    // Role 8 gets {9, 0}: backgrounds repeat after eight roles, foregrounds do not.
    for (int n = 0; n < N_COLOUR_ROLES; ++n) session.colours[static_cast<std::size_t>(n)] = {n + 1, n % BACKGROUNDS};
    con::textcolor(colours_of(role::menu).fore);
    con::textbackground(colours_of(role::menu).back);
}

}  // namespace test
