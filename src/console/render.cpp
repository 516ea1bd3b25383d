// Colour pairs, video attributes and glyph stand-ins for the terminal.
#include "console/render.h"

#include <algorithm>

#include "console/console.h"

namespace con::detail {
namespace {

constexpr int BASE_COLOURS = 8;
constexpr int ALL_COLOURS = 16;
constexpr int BRIGHT_BIT = 0x08;
constexpr int BASE_MASK = 0x07;
constexpr int FG_MASK = 0x0F;
constexpr int BG_SHIFT = 4;

// Eight-colour pairs are numbered so that white on black, the terminal's
// own pair 0, needs no pair of its own: 64 pairs then fit terminals that
// offer exactly 64.
constexpr int EIGHT_PAIRS = BASE_COLOURS * BASE_COLOURS;
constexpr int SIXTEEN_PAIRS = 1 + ALL_COLOURS * BASE_COLOURS;

constexpr int ANSI_OF_CONSOLE[BASE_COLOURS] = {
    ANSI_BLACK, ANSI_BLUE, ANSI_GREEN, ANSI_CYAN, ANSI_RED, ANSI_MAGENTA, ANSI_YELLOW, ANSI_WHITE,
};

int eight_colour_pair(int fg, int bg) { return (BASE_MASK - (fg & BASE_MASK)) * BASE_COLOURS + bg; }
int sixteen_colour_pair(int fg, int bg) { return 1 + bg * ALL_COLOURS + fg; }

struct StandIn {
    char32_t first, last;
    char shown;
};

// Box drawing runs from U+2500 to U+257F; the straight pieces come first.
constexpr StandIn STAND_INS[] = {
    {0x2500, 0x2501, '-'}, {0x2502, 0x2503, '|'}, {0x2550, 0x2550, '='}, {0x2551, 0x2551, '|'},
    {0x2500, 0x257F, '+'}, {0x2580, 0x259F, '#'}, {0x25A0, 0x25A0, '#'},
};

}  // namespace

ColourDepth choose_depth(bool has_colours, int colours, int colour_pairs, bool no_color_requested) {
    if (!has_colours || no_color_requested) return ColourDepth::mono;
    if (colours >= ALL_COLOURS && colour_pairs >= SIXTEEN_PAIRS) return ColourDepth::sixteen;
    if (colours >= BASE_COLOURS && colour_pairs >= EIGHT_PAIRS) return ColourDepth::eight;
    return ColourDepth::mono;
}

int video_mode_for(ColourDepth depth) {
    return depth == ColourDepth::mono ? MODE_MONO : MODE_C80;
}

int ansi_colour(int console_colour) {
    const int c = console_colour & FG_MASK;
    return ANSI_OF_CONSOLE[c & BASE_MASK] + (c & BRIGHT_BIT ? ANSI_BRIGHT : 0);
}

Look look_for(ColourDepth depth, unsigned char attr) {
    const int fg = attr & FG_MASK;
    const int bg = (attr >> BG_SHIFT) & BASE_MASK;
    const bool bright = (fg & BRIGHT_BIT) != 0;
    switch (depth) {
    case ColourDepth::sixteen:
        return {sixteen_colour_pair(fg, bg), ansi_colour(fg), ansi_colour(bg), false, false};
    case ColourDepth::eight:
        return {eight_colour_pair(fg, bg), ansi_colour(fg & BASE_MASK), ansi_colour(bg), bright, false};
    case ColourDepth::mono:
        break;
    }
    // Monochrome: any background is "highlighted", as on a monochrome
    // adapter, so black on grey stays readable.
    return {0, ANSI_WHITE, ANSI_BLACK, bright, bg != 0};
}

int pairs_needed(ColourDepth depth) {
    switch (depth) {
    case ColourDepth::sixteen: return SIXTEEN_PAIRS;
    case ColourDepth::eight: return EIGHT_PAIRS;
    case ColourDepth::mono: break;
    }
    return 1;
}

std::string grow_request(int cols, int rows) {
    const int want_rows = std::max(rows, SCREEN_ROWS), want_cols = std::max(cols, SCREEN_COLS);
    return "\x1b[8;" + std::to_string(want_rows) + ";" + std::to_string(want_cols) + "t";
}

std::string size_request(int cols, int rows) {
    return "Please make the terminal at least " + std::to_string(SCREEN_COLS) + "x" + std::to_string(SCREEN_ROWS) +
           " (now " + std::to_string(cols) + "x" + std::to_string(rows) + "); ESC or q leaves";
}

char ascii_stand_in(char32_t glyph) {
    if (glyph < 0x80) return static_cast<char>(glyph);
    for (const StandIn &s : STAND_INS)
        if (glyph >= s.first && glyph <= s.last) return s.shown;
    return '?';
}

}  // namespace con::detail
