// The terminal backend's pure parts: the CP437 table, key decoding, colour
// pairs and attributes, glyph stand-ins and the kbhit poll gate.
#define NCURSES_NOMACROS
#include <curses.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "codepage/cp437.h"
#include "console/backend.h"
#include "console/console.h"
#include "console/keys.h"
#include "console/poll_gate.h"
#include "console/render.h"

using namespace con::detail;

namespace {

// Keys without a character of their own are numbered as EXTENDED plus a keyboard scan code, so the
// up arrow, scan code 72, is ext(72).
constexpr int ext(int scan) { return EXTENDED + scan; }

// ------------------------------------------------------------------ CP437
TEST(Cp437, MatchesThePublishedMapping) {
    // LEXIGRV_FIXTURES has to be a string literal from the build, since it is joined to the file
    // name at compile time.
    std::ifstream in(LEXIGRV_FIXTURES "/cp437.txt");
    ASSERT_TRUE(in) << "fixture missing";
    int checked = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank lines and # lines are left out of the count as well as the checks.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int byte;
        unsigned cp;
        // The byte is read as decimal and only the code point as hex, because std::hex takes
        // effect from where it stands. Each line gets a new stream, so the setting does not leak
        // into the next byte.
        fields >> byte >> std::hex >> cp;
        EXPECT_EQ(codepage::cp437_to_unicode(static_cast<unsigned char>(byte)), cp) << byte;
        EXPECT_EQ(codepage::unicode_to_cp437(cp), byte) << byte;
        ++checked;
    }
    // 95 printable ASCII characters (32 to 126) and the 128 bytes of the upper half make 223.
    // Without this total, an empty or cut-off fixture would pass, as the loop would simply check
    // less.
    EXPECT_EQ(checked, 95 + 128);
}

// These glyphs go one way only: byte 1 shows as ☺, but the test below expects ☺ to map back to -1.
TEST(Cp437, ControlBytesShowTheirScreenGlyphs) {
    const struct {
        unsigned char byte;
        char32_t glyph;
    } cases[] = {
        {0, U' '}, {1, U'☺'}, {3, U'♥'}, {7, U'•'}, {13, U'♪'}, {16, U'►'},
        {24, U'↑'}, {27, U'←'}, {31, U'▼'}, {127, U'⌂'},
    };
    for (const auto &c : cases) EXPECT_EQ(codepage::cp437_to_unicode(c.byte), c.glyph) << int(c.byte);
}

TEST(Cp437, ReverseMapKeepsAsciiAndRefusesTheRest) {
    // Control code points come back as themselves, and a character with no byte gives -1. 0x1F600
    // does not fit in 16 bits, so a lookup that cut it short would be searching for 0xF600
    // instead.
    const struct {
        char32_t cp;
        int byte;
    } cases[] = {
        {U'A', 'A'}, {U'\n', '\n'}, {U'\t', '\t'}, {0x7F, 0x7F}, {U'☺', -1}, {U'€', -1}, {U'ő', -1}, {0x1F600, -1},
    };
    for (const auto &c : cases) EXPECT_EQ(codepage::unicode_to_cp437(c.cp), c.byte) << unsigned(c.cp);
}

// ------------------------------------------------------------------ keys
TEST(Keys, CursesCodesBecomeConsoleCodes) {
    const struct {
        // The flag is needed because a curses key code and a character's code point can be the
        // same number; value alone does not say which is meant.
        bool function_key;
        unsigned value;
        int key;
    } cases[] = {
        {true, KEY_HOME, ext(71)},       {true, KEY_UP, ext(72)},       {true, KEY_PPAGE, ext(73)},
        {true, KEY_LEFT, ext(75)},       {true, KEY_RIGHT, ext(77)},    {true, KEY_END, ext(79)},
        {true, KEY_DOWN, ext(80)},       {true, KEY_NPAGE, ext(81)},    {true, KEY_IC, ext(82)},
        {true, KEY_DC, ext(83)},         {true, KEY_BTAB, ext(15)},     {true, KEY_F(1), ext(59)},
        {true, KEY_F(5), ext(63)},       {true, KEY_F(10), ext(68)},    {true, KEY_A1, ext(71)},
        {true, KEY_C3, ext(81)},         {true, KEY_ENTER, 13},         {true, KEY_BACKSPACE, 8},
        {true, KEY_F(11), NOT_A_KEY},    {true, KEY_MOUSE, NOT_A_KEY},  {false, '\r', 13},
        {false, '\n', 13},               {false, 127, 8},               {false, 8, 8},
        {false, '\t', 9},                {false, 27, 27},               {false, 3, 3},
        {false, 19, 19},                 {false, 'q', 'q'},             {false, U'é', 130},
        {false, U'Ç', 128},              {false, U'ñ', 164},            {false, U'ÿ', 152},
        {false, U'€', NOT_A_KEY},        {false, U'☺', NOT_A_KEY},      {false, 0, NOT_A_KEY},
    };
    for (const auto &c : cases)
        EXPECT_EQ(key_from_curses(c.function_key, c.value), c.key) << c.function_key << " " << c.value;
}

TEST(Keys, TerminalBytesSplitIntoKeys) {
    const struct {
        // A hex escape takes in as many hex digits as follow it, so ESC and b are written as two
        // adjacent literals; in one literal the b would become part of the escape.
        const char *bytes;
        std::size_t length;  // of the first key; 0: wait for more
        int key;             // of those bytes
    } cases[] = {
        {"a", 1, 'a'},
        {"ab", 1, 'a'},
        {"\r", 1, 13},
        {"\x7f", 1, 8},
        {"\x1b", 0, 27},  // a lone ESC: the key once the wait is over
        {"\x1b[", 0, NOT_A_KEY},
        {"\x1b[A", 3, ext(72)},
        {"\x1bOB", 3, ext(80)},
        {"\x1b[3~", 4, ext(83)},
        {"\x1b[15~x", 5, ext(63)},
        {"\x1b[[A", 4, ext(59)},
        {"\x1b[Z", 3, ext(15)},
        {"\x1b[99~", 5, NOT_A_KEY},
        {"\x1bx", 2, ext(45)},  // Alt-X
        {"\x1b" "b", 2, ext(48)},
        {"\x1b\x7f", 2, ext(14)},
        {"\x1b\xc3\xa9", 3, NOT_A_KEY},  // Alt-é: no such key
        {"\x1b\xc3", 0, NOT_A_KEY},
        {"\x1b\x1b[A", 4, NOT_A_KEY},
        {"\xc3\xa9", 2, 130},          // é
        {"\xc3", 0, NOT_A_KEY},        // the rest of é still to come
        {"\xc3" "A", 1, NOT_A_KEY},    // broken UTF-8 is not a key
        {"\xff", 1, NOT_A_KEY},
        {"\xe2\x82\xac", 3, NOT_A_KEY},  // € has no CP437 byte
        {"\xc0\x80", 1, NOT_A_KEY},    // overlong NUL
        {"\x1b[200~", 6, PASTE_START},
        {"\x1b[201~\r", 6, PASTE_END},
        {"\x1b[200", 0, NOT_A_KEY},     // the rest of the bracket still to come
    };
    for (const auto &c : cases) {
        // The view ends at the first NUL, so this table cannot hold a NUL byte; the next test
        // covers that one.
        const std::string_view bytes(c.bytes);
        // The label skips the first byte so that a failure does not send a raw ESC to the terminal
        // running the tests. Every entry has at least one byte, so the pointer stays inside the
        // literal.
        EXPECT_EQ(key_length(bytes), c.length) << c.bytes + 1;
        // With length 0 the whole buffer is decoded, as when the wait runs out: a lone ESC becomes
        // 27, while ESC and [ give no key. Otherwise only the first key's bytes go on, so the x
        // after F5's five bytes is dropped.
        const std::size_t n = c.length ? c.length : bytes.size();
        EXPECT_EQ(key_from_bytes(bytes.substr(0, n)), c.key) << c.bytes + 1;
    }
}

TEST(Keys, ANulIsNoKeySoTheNextKeyStaysItself) {
    // The lengths are given by hand because a view made from the bare literal would stop at the
    // NUL and be empty.
    const std::string_view nul("\0", 1), nul_then_key("\0k", 2);
    // The NUL must count as one finished byte: 0 would mean waiting for more, and 2 would swallow
    // the k.
    EXPECT_EQ(key_length(nul_then_key), 1u);
    EXPECT_EQ(key_from_bytes(nul), NOT_A_KEY);
    EXPECT_EQ(key_from_bytes(nul_then_key.substr(1)), 'k');
}

TEST(Keys, AltKeysGetTheScanCodesOfTheDosKeyboard) {
    // Letters give the same code in either case. A key that is already extended, or has no Alt
    // form here, such as ! or the space, gives NOT_A_KEY.
    const struct {
        int key;
        int alt;
    } cases[] = {
        {'a', ext(30)},   {'A', ext(30)},  {'l', ext(38)},   {'q', ext(16)},    {'p', ext(25)},
        {'z', ext(44)},   {'m', ext(50)},  {'b', ext(48)},   {'1', ext(120)},   {'0', ext(129)},
        {'-', ext(130)},  {'=', ext(131)}, {'[', ext(26)},   {';', ext(39)},    {'`', ext(41)},
        {'\\', ext(43)}, {'/', ext(53)},  {27, ext(1)},     {8, ext(14)},      {13, ext(28)},
        {9, ext(165)},    {'!', NOT_A_KEY}, {' ', NOT_A_KEY}, {24, NOT_A_KEY},  {130, NOT_A_KEY},
        {ext(72), NOT_A_KEY}, {NOT_A_KEY, NOT_A_KEY},
    };
    for (const auto &c : cases) EXPECT_EQ(alt_key(c.key), c.alt) << c.key;
}

TEST(Keys, EveryKnownEscapeSequenceIsOneWholeKey) {
    const EscapeSequenceTable table = escape_sequences();
    // An empty table would skip the loop and pass without checking anything.
    ASSERT_GT(table.count, 0u);
    for (std::size_t i = 0; i < table.count; ++i) {
        // Entries must not be empty, or substr(1) in the labels would throw.
        const std::string_view bytes(table.entries[i].bytes);
        EXPECT_EQ(key_length(bytes), bytes.size()) << bytes.substr(1);
        EXPECT_GE(key_from_bytes(bytes), EXTENDED) << bytes.substr(1);
        // Both ways in must agree: the raw bytes and the curses code of one table entry have to
        // give the same key.
        EXPECT_EQ(key_from_bytes(bytes), key_from_curses(true, table.entries[i].curses_code)) << bytes.substr(1);
    }
}

// What comes between the brackets is marked pasted, and a paste is text: an
// arrow key or an Alt key inside one is nothing.
TEST(Keys, PasteBracketsMarkTheCharactersBetweenThem) {
    // The rows are one stream and their order matters, since a single PasteBrackets carries its
    // state from row to row. The same 13 is marked between the brackets and plain after them.
    const struct {
        int key, passed;
    } stream[] = {
        {'a', 'a'},
        {PASTE_START, NOT_A_KEY},
        {'C', 'C' | PASTED},
        {13, 13 | PASTED},
        {130, 130 | PASTED},
        {ext(72), NOT_A_KEY},
        {ext(16), NOT_A_KEY},
        {27, 27 | PASTED},
        {NOT_A_KEY, NOT_A_KEY},
        {PASTE_END, NOT_A_KEY},
        {13, 13},
        {ext(72), ext(72)},
        {PASTE_END, NOT_A_KEY},  // an end without a start changes nothing
        {'q', 'q'},
        {PASTE_START, NOT_A_KEY},
        {'x', 'x' | PASTED},
    };
    PasteBrackets brackets;
    for (const auto &k : stream) EXPECT_EQ(brackets.pass(k.key), k.passed) << k.key;
    // Lent to another program, the terminal may have given it the end.
    brackets.forget();
    // The stream above ends inside an open paste, so this y would come back marked as PASTED had
    // forget() not cleared the state.
    EXPECT_EQ(brackets.pass('y'), 'y');
}

// ------------------------------------------------------------------ colours
TEST(Colours, DepthFollowsWhatTheTerminalOffers) {
    // Eight colours need 8 x 8 = 64 pairs, so 32 pairs fall back to mono. Sixteen are chosen with
    // 129 pairs, enough for 128 attributes beside pair 0; with 100 the choice drops to eight. The
    // no_color flag overrides whatever the terminal offers.
    const struct {
        bool has_colours;
        int colours, pairs;
        bool no_color;
        ColourDepth depth;
    } cases[] = {
        {false, 0, 0, false, ColourDepth::mono},      {true, 8, 64, false, ColourDepth::eight},
        {true, 8, 32, false, ColourDepth::mono},      {true, 16, 100, false, ColourDepth::eight},
        {true, 16, 129, false, ColourDepth::sixteen}, {true, 256, 65536, false, ColourDepth::sixteen},
        {true, 256, 65536, true, ColourDepth::mono},  {true, -1, -1, false, ColourDepth::mono},
    };
    for (const auto &c : cases)
        EXPECT_EQ(choose_depth(c.has_colours, c.colours, c.pairs, c.no_color), c.depth)
            << c.colours << " " << c.pairs << " " << c.no_color;
    EXPECT_EQ(video_mode_for(ColourDepth::mono), con::MODE_MONO);
    EXPECT_EQ(video_mode_for(ColourDepth::eight), con::MODE_C80);
    EXPECT_EQ(video_mode_for(ColourDepth::sixteen), con::MODE_C80);
}

TEST(Colours, ConsoleColoursBecomeAnsiColours) {
    // blue, red, cyan, brown and their bright forms trade places
    const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    // The mapping swaps bits 0 and 2 and leaves bits 1 and 3 alone: 3 (0011) becomes 6 (0110), and
    // 9 (1001) becomes 12 (1100).
    for (int c = 0; c < 16; ++c) EXPECT_EQ(ansi_colour(c), ansi[c]) << c;
}

TEST(Colours, EveryAttributeGetsItsOwnPairWithTheRightColours) {
    for (ColourDepth depth : {ColourDepth::eight, ColourDepth::sixteen}) {
        std::set<int> pairs;
        // Attributes stop at 127, leaving bit 7 out, so there are 16 foregrounds but only 8
        // backgrounds.
        for (int attr = 0; attr < 128; ++attr) {
            // The low four bits are the foreground and the next three the background: 0x1E is
            // colour 14 on colour 1.
            const int fg = attr & 15, bg = attr >> 4;
            const Look look = look_for(depth, static_cast<unsigned char>(attr));
            // pairs_needed is an exclusive bound, so it has to count pair 0 too.
            EXPECT_LT(look.pair, pairs_needed(depth)) << attr;
            EXPECT_FALSE(look.reverse) << attr;
            EXPECT_EQ(look.pair_bg, ansi_colour(bg)) << attr;
            if (depth == ColourDepth::sixteen) {
                EXPECT_EQ(look.pair_fg, ansi_colour(fg)) << attr;
                EXPECT_FALSE(look.bold) << attr;
                EXPECT_GE(look.pair, 1) << attr;
                pairs.insert(look.pair);
            } else {
                // Bright colours share the pair of their dark form and are bold.
                EXPECT_EQ(look.pair_fg, ansi_colour(fg & 7)) << attr;
                EXPECT_EQ(look.bold, fg >= 8) << attr;
                if (fg < 8) pairs.insert(look.pair);
                // Clearing bit 3 turns a bright foreground into its dark form, 0x1E into 0x16, and
                // both must use one pair.
                EXPECT_EQ(look.pair, look_for(depth, static_cast<unsigned char>(attr & ~8)).pair) << attr;
                // pair 0 is the terminal's own white on black
                EXPECT_EQ(look.pair == 0, (fg & 7) == 7 && bg == 0) << attr;
            }
        }
        // A set drops duplicates, so its size shows that no two combinations share a pair: 16 x 8
        // = 128 at sixteen colours, 8 x 8 = 64 at eight.
        EXPECT_EQ(pairs.size(), depth == ColourDepth::sixteen ? 128u : 64u);
    }
}

TEST(Colours, MonochromeUsesReverseForBackgroundsAndBoldForBright) {
    // Bold follows bit 3 of the foreground and reverse follows a background other than black, each
    // on its own: 0x1E has both, 0x08 only bold.
    const struct {
        unsigned char attr;
        bool bold, reverse;
    } cases[] = {
        {0x07, false, false}, {0x0F, true, false}, {0x70, false, true},
        {0x1E, true, true},   {0x40, false, true}, {0x08, true, false},
    };
    for (const auto &c : cases) {
        const Look look = look_for(ColourDepth::mono, c.attr);
        EXPECT_EQ(look.pair, 0) << int(c.attr);
        EXPECT_EQ(look.bold, c.bold) << int(c.attr);
        EXPECT_EQ(look.reverse, c.reverse) << int(c.attr);
    }
}

// ------------------------------------------------------------------ size
TEST(Size, ASmallTerminalIsAskedToGrowNeverToShrink) {
    // Each side is raised to its minimum separately, so 120x20 keeps its 120 columns and asks for
    // 25 rows. The escape sequence names rows before columns, the other way round from the fields
    // here.
    const struct {
        int cols, rows;
        const char *request;
    } cases[] = {
        {70, 20, "\x1b[8;25;80t"},
        {80, 24, "\x1b[8;25;80t"},
        {79, 25, "\x1b[8;25;80t"},
        {120, 20, "\x1b[8;25;120t"},
        {60, 40, "\x1b[8;40;80t"},
    };
    for (const auto &c : cases) EXPECT_EQ(grow_request(c.cols, c.rows), c.request) << c.cols << "x" << c.rows;
}

TEST(Size, ASmallTerminalSaysHowToLeaveAndOnlyThoseKeysDo) {
    EXPECT_EQ(size_request(70, 20), "Please make the terminal at least 80x25 (now 70x20); ESC or q leaves");
    // The key must match exactly, so a q or ESC carrying the PASTED mark does not leave, and
    // neither do their Alt forms.
    const struct {
        int key;
        bool leaves;
    } cases[] = {
        {27, true},      {'q', true},           {'Q', true},          {'x', false},
        {13, false},     {3, false},            {ext(1), false},      {ext(16), false},  // Alt-ESC, Alt-q
        {NOT_A_KEY, false}, {'q' | PASTED, false}, {27 | PASTED, false},
    };
    for (const auto &c : cases) EXPECT_EQ(leaves_small_terminal(c.key), c.leaves) << c.key;
}

TEST(Glyphs, StandInsKeepFramesRecognisable) {
    const struct {
        char32_t glyph;
        char shown;
    } cases[] = {
        {U'A', 'A'}, {U'═', '='}, {U'║', '|'}, {U'─', '-'}, {U'│', '|'}, {U'╔', '+'},
        {U'┼', '+'}, {U'░', '#'}, {U'█', '#'}, {U'■', '#'}, {U'é', '?'}, {U'☺', '?'},
    };
    for (const auto &c : cases) EXPECT_EQ(ascii_stand_in(c.glyph), c.shown) << unsigned(c.glyph);
}

// ------------------------------------------------------------------ poll gate
PollGate::Time fake_now;
PollGate::Time read_fake_clock() { return fake_now; }
// Returns which call, counting from 1, was the first to be due, or 0 if none was within the limit.
// The calls go to the real gate, so they use up its batch and a due one counts as a poll.
int calls_until_due(PollGate &gate, int limit) {
    for (int n = 1; n <= limit; ++n)
        if (gate.due()) return n;
    return 0;
}

TEST(PollGate, AsksTheTerminalAtMostEveryFewMilliseconds) {
    // The fake time is shared by the whole file, so it is set before the gate that reads it is
    // built.
    fake_now = PollGate::Time{} + std::chrono::hours(1);
    PollGate gate(read_fake_clock);
    EXPECT_TRUE(gate.due());  // the first question goes through
    // Time stands still: however many calls, no poll.
    EXPECT_EQ(calls_until_due(gate, 100000), 0);
    // Once the interval has passed, a poll comes within one batch of calls.
    fake_now += PollGate::POLL_INTERVAL;
    const int n = calls_until_due(gate, 100000);
    // The lower bound matters because 0 means that no call was due, and 0 would pass the upper
    // bound.
    EXPECT_GE(n, 1);
    // The clock is read once per batch of calls, so the passing of the interval may go unnoticed
    // until the batch is used up.
    EXPECT_LE(n, PollGate::CALLS_PER_CLOCK_READ);
    EXPECT_EQ(calls_until_due(gate, 1000), 0);
    // After a key is read the next call asks at once.
    gate.open();
    // The clock has not moved since the last poll, so only open() can make this call due.
    EXPECT_TRUE(gate.due());
}

}  // namespace
