// How a cell's attribute and character look on a terminal.  Pure functions
// (no curses here), so the colour and glyph mapping is tested on its own.
#pragma once

#include <string>

namespace con::detail {

// What the terminal can show.  `eight` covers most terminals that say
// "xterm": bright foregrounds are then drawn bold.
enum class ColourDepth { mono, eight, sixteen };

ColourDepth choose_depth(bool has_colours, int colours, int colour_pairs, bool no_color_requested);
// The video mode gettextinfo reports for it: 3 with colours, 7 without.
int video_mode_for(ColourDepth depth);

// The terminal's (ANSI) colour numbers, the order curses uses.
constexpr int ANSI_BLACK = 0, ANSI_RED = 1, ANSI_GREEN = 2, ANSI_YELLOW = 3, ANSI_BLUE = 4,
              ANSI_MAGENTA = 5, ANSI_CYAN = 6, ANSI_WHITE = 7, ANSI_BRIGHT = 8;

// The ANSI colour of a console colour (0-15): the two number blue and red,
// cyan and brown the other way round.
int ansi_colour(int console_colour);

// A cell attribute as a colour pair and video attributes.  pair_fg and
// pair_bg are the ANSI colours the pair must be given (pair 0 is the
// terminal's own white on black and is never redefined).
struct Look {
    int pair;
    int pair_fg, pair_bg;
    bool bold;
    bool reverse;
};
Look look_for(ColourDepth depth, unsigned char attr);
// One more than the highest pair look_for uses.
int pairs_needed(ColourDepth depth);

// The xterm window-size request (CSI 8 ; rows ; cols t) that asks a
// terminal of cols x rows to grow until it holds the screen.  Each
// dimension keeps the larger of what it has and what is needed, so the
// request never shrinks it.
std::string grow_request(int cols, int rows);
// What a terminal of cols x rows shows instead of the screen: the size it
// needs, the size it has, and the way out.
std::string size_request(int cols, int rows);

// A plain ASCII stand-in for a glyph the terminal's character set cannot
// show: lines for box drawing, '#' for blocks, '?' for the rest.
char ascii_stand_in(char32_t glyph);

}  // namespace con::detail
