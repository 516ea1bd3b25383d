// Pop-up choice lists: refusals in their order, box geometry and its
// clamps, the frame, the keys, and the screen and option string given back
// exactly as they were.
#include <string>
#include <vector>

#include "support/harness.h"

namespace {

// Builds n options of equal length, each a '$' followed by one repeated letter that cycles from a
// to z: options(2) gives "$aaa$bbb". With n = 0 the string is empty.
std::string options(int n, int length = 3) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "$" + std::string(static_cast<std::size_t>(length), static_cast<char>('a' + i % 26));
    return s;
}

// Fills every cell with a character and colour of its own, so that any
// cell the pop-up fails to put back, or a scroll, shows.
void fill_screen() {
    std::vector<unsigned char> cells;
    for (int y = 1; y <= 25; ++y)
        for (int x = 1; x <= 80; ++x) {
            // The character runs from 33 to 122, so it is never a blank, and one row further down
            // it differs by one, which makes a scrolled row show. Masking the colour to 7 bits
            // keeps the top attribute bit clear.
            cells.push_back(static_cast<unsigned char>('!' + (x + y) % 90));
            cells.push_back(static_cast<unsigned char>((x * 7 + y) & 0x7F));
        }
    con::puttext(1, 1, 80, 25, cells.data());
}

std::vector<unsigned char> whole_screen() {
    // Two bytes a cell, character then attribute, row by row, the same layout fill_screen writes.
    std::vector<unsigned char> cells(80 * 25 * 2);
    con::gettext(1, 1, 80, 25, cells.data());
    return cells;
}

struct run {
    int result;
    bool ran_out;
};

// Opens the pop-up on the string; the script's keys drive it.
run open(int cx, int cy, std::string &op) {
    // No case expects -99, so it remains as a mark that pop_up did not return because the keys ran
    // out first.
    run r{-99, false};
    // pop_up gets the string's own writable buffer, so a change it leaves behind shows in the
    // caller's op afterwards.
    r.ran_out = test::run_until_keys_run_out([&] { r.result = pop_up(cx, cy, op.data()); });
    return r;
}

// Frame characters such as 201 lie above 127 and would compare as negative numbers where char is
// signed, hence the cast.
unsigned char ch(int x, int y) { return static_cast<unsigned char>(test::text_at(x, y, 1)[0]); }

class PopUp : public test::Screen {};

struct refusal_case {
    std::string op;
    int result;
};

TEST_F(PopUp, RefusesBadStringsInOrderWithoutDrawing) {
    // 79 letters is one more than the 78 that still fit: 78 plus two frame columns fill the
    // 80-column row.
    std::string long_option = "$" + std::string(79, 'x');
    const refusal_case cases[] = {
        {"", -1},
        {"$", -1},
        {"$$", -3},
        {"$a$$", -3},
        {"$$a", -3},
        {"$a$$b", -3},
        {options(21), -2},
        {options(21) + "$$", -2},  // the 21st option is found before the empty one
        {long_option, -4},
        {"$$" + long_option.substr(1), -3},  // empty before too long
    };
    fill_screen();
    const auto before = whole_screen();
    for (const refusal_case &c : cases) {
        SCOPED_TRACE(c.op);
        std::string op = c.op;
        // The Enter is a probe. A pop-up that opened would take it, so one key left over proves
        // the refusal came before any key was read.
        test::enter();
        run r = open(40, 12, op);
        EXPECT_FALSE(r.ran_out);
        EXPECT_EQ(r.result, c.result);
        EXPECT_EQ(op, c.op);
        EXPECT_EQ(con::headless::keys_left(), 1);
        EXPECT_EQ(whole_screen(), before);
        con::headless::clear_keys();
    }
}

// The corners are 1-based screen cells of the frame itself, both ends included.
struct box_case {
    const char *what;
    int cx, cy;
    std::string op;
    int left, top, right, bottom;
};

// googletest finds this through the type's namespace and prints the case name in failures instead
// of raw bytes.
void PrintTo(const box_case &c, std::ostream *os) { *os << c.what; }

class PopUpGeometry : public test::Screen, public ::testing::WithParamInterface<box_case> {};

TEST_P(PopUpGeometry, FramesTheOptionsWhereTheClampsPutThem) {
    const box_case &c = GetParam();
    fill_screen();
    const auto before = whole_screen();
    std::string op = c.op;
    // No key is queued, so pop_up draws the box and stops while waiting, leaving the open box on
    // the screen to be inspected.
    run r = open(c.cx, c.cy, op);
    ASSERT_TRUE(r.ran_out);

    EXPECT_EQ(ch(c.left, c.top), 201);
    EXPECT_EQ(ch(c.right, c.top), 187);
    EXPECT_EQ(ch(c.left, c.bottom), 200);
    EXPECT_EQ(ch(c.right, c.bottom), 188);
    for (int x = c.left + 1; x < c.right; ++x) {
        EXPECT_EQ(ch(x, c.top), 205) << x;
        EXPECT_EQ(ch(x, c.bottom), 205) << x;
    }
    for (int y = c.top + 1; y < c.bottom; ++y) {
        EXPECT_EQ(ch(c.left, y), 186) << y;
        EXPECT_EQ(ch(c.right, y), 186) << y;
    }
    for (int y = c.top; y <= c.bottom; ++y) {
        EXPECT_EQ(test::fg(c.left, y), colours_of(role::pop).fore);
        EXPECT_EQ(test::bg(c.right, y), colours_of(role::pop).back);
    }
    // Nothing outside the box moved: no scroll.
    std::vector<unsigned char> now = whole_screen();
    for (int y = 1; y <= 25; ++y)
        for (int x = 1; x <= 80; ++x) {
            if (x >= c.left && x <= c.right && y >= c.top && y <= c.bottom) continue;
            // Offset of the cell's character byte, with its attribute one further on: column 1 of
            // row 2 is at (80 + 0) * 2 = 160.
            std::size_t at = static_cast<std::size_t>(((y - 1) * 80 + (x - 1)) * 2);
            ASSERT_EQ(now[at], before[at]) << x << "," << y;
            ASSERT_EQ(now[at + 1], before[at + 1]) << x << "," << y;
        }
}

// Worked example, "centred": the longest of three options has 4 letters, so the box is 6 by 5.
// Left is 40 - 4/2 - 1 = 37 and top is 12 - 3/2 - 1 = 10. At point 80,25 the same sum gives left
// 77 and top 23, which would end at 82 and 27, so the box moves back to 75 and 21.
INSTANTIATE_TEST_SUITE_P(
    Table, PopUpGeometry,
    ::testing::Values(
        // One option of one letter, centred on the point asked for.
        box_case{"one_option", 40, 12, "$a", 39, 11, 41, 13},
        box_case{"trailing_separator_adds_none", 40, 12, "$a$", 39, 11, 41, 13},
        box_case{"centred", 40, 12, "$abcd$ef$ghi", 37, 10, 42, 14},
        box_case{"top_left_corner", 1, 1, "$abcd$ef$ghi", 1, 1, 6, 5},
        box_case{"bottom_right_corner", 80, 25, "$abcd$ef$ghi", 75, 21, 80, 25},
        box_case{"twenty_options", 40, 12, options(20), 38, 1, 42, 22},
        box_case{"option_of_78", 40, 12, "$" + std::string(78, 'w'), 1, 11, 80, 13},
        box_case{"full_width_at_the_bottom", 80, 25, "$" + std::string(78, 'w') + options(19), 1, 4, 80, 25}),
    [](const auto &param_info) { return std::string(param_info.param.what); });

TEST_F(PopUp, OptionsArePaddedAndTheFirstIsHighlighted) {
    std::string op = "$no change$smallest possible$add top row";
    EXPECT_TRUE(open(40, 12, op).ran_out);
    // nx 17, ny 3: options from column 32, rows 11 to 13.
    EXPECT_EQ(test::text_at(32, 11, 17), "no change        ");
    EXPECT_EQ(test::text_at(32, 12, 17), "smallest possible");
    EXPECT_EQ(test::text_at(32, 13, 17), "add top row      ");
    // Column 48 is the last of the 17 columns and holds padding here, so the highlight must cover
    // the full width, not just the words.
    EXPECT_EQ(test::fg(48, 11), colours_of(role::pop_hi).fore);
    EXPECT_EQ(test::bg(48, 11), colours_of(role::pop_hi).back);
    EXPECT_EQ(test::fg(32, 12), colours_of(role::pop).fore);
    EXPECT_EQ(test::bg(48, 13), colours_of(role::pop).back);
    // The cursor rests on the last column of the highlighted option.
    EXPECT_EQ(con::wherex(), 18);
    // Cursor positions count from the box's own corner at 31,10: column 18 is screen column 48 and
    // row 2 is screen row 11.
    EXPECT_EQ(con::wherey(), 2);
}

struct pop_key_case {
    const char *what;
    std::vector<int> keys;  // raw getch codes
    int result;
};

TEST_F(PopUp, KeysMoveWithoutWrapAndOthersAreIgnoredSilently) {
    using namespace con;
    // A 0 announces an extended key and the next code names it. On PC keyboards the second codes
    // of Down and Up equal the letters P and H, so those letters must do nothing when no 0 came
    // before them.
    const pop_key_case cases[] = {
        {"enter on option 0", {}, 0},
        {"down", {0, SC_DOWN}, 1},
        {"down past the last stays", {0, SC_DOWN, 0, SC_DOWN, 0, SC_DOWN, 0, SC_DOWN}, 3},
        {"up on option 0 stays", {0, SC_UP}, 0},
        {"end then up", {0, SC_END, 0, SC_UP}, 2},
        {"pgdn then home", {0, SC_PGDN, 0, SC_HOME}, 0},
        {"end then pgup", {0, SC_END, 0, SC_PGUP}, 0},
        {"ESC, letters, Ins and a capital P are ignored",
         {0, SC_DOWN, K_ESC, 'x', 'P', 'H', 0, SC_INS, 0, SC_LEFT}, 1},
    };
    for (const pop_key_case &c : cases) {
        SCOPED_TRACE(c.what);
        std::string op = "$stay$one$two$three";
        for (int k : c.keys) test::key(k);
        test::enter();
        run r = open(40, 12, op);
        EXPECT_FALSE(r.ran_out);
        EXPECT_EQ(r.result, c.result);
        EXPECT_EQ(op, "$stay$one$two$three");
    }
    // Checked once after the loop, so a bell in whichever case fails it.
    EXPECT_EQ(test::bells(), 0);
}

TEST_F(PopUp, MovingRepaintsBothOptions) {
    std::string op = "$stay$one$two";
    // Down without Enter leaves the pop-up open on option 1, so both the old and the new highlight
    // can be seen.
    test::down();
    EXPECT_TRUE(open(40, 12, op).ran_out);
    // nx 4, ny 3: options from column 38, rows 11 to 13.
    EXPECT_EQ(test::fg(38, 11), colours_of(role::pop).fore);
    EXPECT_EQ(test::fg(41, 12), colours_of(role::pop_hi).fore);
    EXPECT_EQ(test::bg(41, 12), colours_of(role::pop_hi).back);
    EXPECT_EQ(test::text_at(38, 12, 4), "one ");
    EXPECT_EQ(con::wherey(), 3);
}

TEST_F(PopUp, ClosingPutsTheScreenBackByteForByte) {
    fill_screen();
    con::window(1, 1, 80, 25);
    const auto before = whole_screen();
    std::string op = "$do nothing$send puzzle and solution to printer$send puzzle to printer";
    test::down();
    test::enter();
    // The point is low enough for the bottom clamp: three options around row 24 would end at row
    // 26, so the box occupies rows 21 to 25 and touches the last row.
    run r = open(60, 24, op);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(whole_screen(), before);
    EXPECT_EQ(op, "$do nothing$send puzzle and solution to printer$send puzzle to printer");
    // The window is the whole screen again.
    con::gotoxy(80, 25);
    // A window still shrunk to the box could not report 80,25 here.
    EXPECT_EQ(con::wherex(), 80);
    EXPECT_EQ(con::wherey(), 25);
}

}  // namespace
