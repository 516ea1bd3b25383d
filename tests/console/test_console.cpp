// The virtual screen's conio rules on the headless console.
#include <cstring>
#include <string>
#include <vector>

#include "support/console.h"

using namespace test;

namespace {

// Corners count from 1 and both belong to the rectangle, so 2, 2, 4, 3 is three columns by two
// rows.
struct Rect {
    int left, top, right, bottom;
};

// Rectangles that do not lie within the 80x25 screen.
const Rect OUTSIDE_SCREEN[] = {
    {0, 1, 10, 1}, {1, 0, 10, 1}, {1, 1, 81, 1}, {1, 1, 10, 26}, {5, 1, 4, 1}, {1, 5, 1, 4},
};

// Gives each row its own letter, A on row 1 to Y on row 25, so a test can tell by the letter where
// a row came from. Column 80 is not written: a character there on row 25 would wrap and scroll the
// screen. The window is left at full size.
void fill_screen_with_letters() {
    con::window(1, 1, con::SCREEN_COLS, con::SCREEN_ROWS);
    for (int y = 1; y <= con::SCREEN_ROWS; ++y) {
        con::gotoxy(1, y);
        for (int x = 1; x < con::SCREEN_COLS; ++x) con::putch('A' + (y - 1) % 26);
    }
}

// Every test on a fresh console.
class Screen : public Console {};

}  // namespace

TEST_F(Screen, WritesWrapAtTheWindowEdgeAndScrollAtItsBottom) {
    con::window(1, 1, 80, 2);
    con::clrscr();
    con::gotoxy(79, 2);
    con::cputs("XYZ");
    // X and Y on the last row, then the wrap scrolls: Z lands on row 2.
    EXPECT_EQ(text_at(79, 1, 2), "XY");
    EXPECT_EQ(text_at(1, 2, 1), "Z");
}

TEST_F(Screen, ScrollingMovesOnlyTheWindow) {
    fill_screen_with_letters();
    con::window(11, 5, 20, 7);
    con::gotoxy(1, 3);
    // Row 3 of the window is screen row 7, so the word overwrites four of its Gs. The line feed on
    // the bottom row then scrolls it up to row 6, and the Es of row 5 drop out.
    con::cputs("last\n");
    // Rows 6 and 7 moved up a row inside columns 11-20; the new bottom row is blank.
    EXPECT_EQ(text_at(11, 5, 10), "FFFFFFFFFF");
    EXPECT_EQ(text_at(11, 6, 10), "lastGGGGGG");
    EXPECT_EQ(text_at(11, 7, 10), "          ");
    EXPECT_EQ(text_at(10, 5, 1), "E");
    EXPECT_EQ(text_at(21, 7, 1), "G");
    EXPECT_EQ(text_at(11, 4, 10), "DDDDDDDDDD");
    EXPECT_EQ(text_at(11, 8, 10), "HHHHHHHHHH");
}

TEST_F(Screen, ControlCodesMoveTheCursorWithoutWriting) {
    con::window(11, 5, 30, 10);
    con::clrscr();
    con::cputs("abc\b\bX");  // backspace moves left without erasing
    EXPECT_EQ(text_at(11, 5, 3), "aXc");
    // After the X the cursor stands in column 3, so two of the six backspaces reach column 1 and
    // the other four must do nothing.
    con::cputs("\b\b\b\b\b\bY");  // but never past the window's left edge
    EXPECT_EQ(text_at(11, 5, 3), "YXc");
    // Column 5, row 2 of the window is screen column 15, row 6; the line feed takes the L to row
    // 7.
    con::gotoxy(5, 2);
    con::cputs("\nL");  // line feed keeps the column
    EXPECT_EQ(con::wherey(), 3);
    EXPECT_EQ(text_at(15, 7, 1), "L");
    con::cputs("\rR");  // carriage return goes to column 1 of the window
    EXPECT_EQ(text_at(11, 7, 1), "R");
    EXPECT_EQ(con::wherex(), 2);
}

TEST_F(Screen, BellSoundsWithoutTouchingTheScreen) {
    con::clrscr();
    con::gotoxy(3, 3);
    con::putch(7);
    // The bell code inside the string takes up no cell, so a and b land side by side. With
    // putch(7) before and bell() after, that makes three bells.
    con::cputs("a\ab");
    con::bell();
    EXPECT_EQ(bells(), 3);
    EXPECT_EQ(text_at(3, 3, 3), "ab ");
}

TEST_F(Screen, OutputUsesTheCurrentAttribute) {
    con::textattr(0x1E);
    con::cputs("A");
    con::textcolor(12);  // keeps the background
    con::cputs("B");
    con::textbackground(4);  // keeps the foreground
    con::cputs("C");
    con::textbackground(9);  // backgrounds are 0-7
    con::cputs("D");
    // Foreground and background of A to D. 0x1E is 14 on 1, and background 9 keeps only its low
    // three bits, which gives 1 again.
    const int expected[][2] = {{14, 1}, {12, 1}, {12, 4}, {12, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(fg(1 + i, 1), expected[i][0]) << i;
        EXPECT_EQ(bg(1 + i, 1), expected[i][1]) << i;
    }
}

TEST_F(Screen, ClrscrBlanksTheWindowInTheCurrentAttribute) {
    fill_screen_with_letters();
    con::window(3, 3, 6, 4);
    con::gotoxy(2, 2);
    con::textattr(0x4F);
    con::clrscr();
    // Read one column wider than the window on each side: the letters at columns 2 and 7 must
    // survive around the four blanks.
    EXPECT_EQ(text_at(2, 3, 6), "C    C");
    EXPECT_EQ(text_at(2, 4, 6), "D    D");
    EXPECT_EQ(bg(3, 3), 4);
    EXPECT_EQ(fg(6, 4), 15);
    // The cell just left of the window keeps the background it was filled with, not the new 4.
    EXPECT_EQ(bg(2, 3), 0);
    EXPECT_EQ(con::wherex(), 1);
    EXPECT_EQ(con::wherey(), 1);
}

TEST_F(Screen, InslineShiftsTheWindowRowsBelowTheCursor) {
    fill_screen_with_letters();
    con::window(11, 5, 20, 8);
    con::textattr(0x20);
    // Row 2 of the window is screen row 6. The cursor is in column 4, yet the whole width of the
    // window row is blanked, in the current attribute, and the cursor stays where it was.
    con::gotoxy(4, 2);
    con::insline();
    EXPECT_EQ(text_at(11, 5, 10), "EEEEEEEEEE");
    EXPECT_EQ(text_at(11, 6, 10), "          ");
    EXPECT_EQ(bg(11, 6), 2);
    EXPECT_EQ(text_at(11, 7, 10), "FFFFFFFFFF");
    EXPECT_EQ(text_at(11, 8, 10), "GGGGGGGGGG");  // H, the bottom row, is lost
    EXPECT_EQ(text_at(11, 9, 10), "IIIIIIIIII");  // below the window: untouched
    EXPECT_EQ(text_at(21, 6, 1), "F");            // right of it too
    EXPECT_EQ(con::wherex(), 4);
    EXPECT_EQ(con::wherey(), 2);
}

TEST_F(Screen, GettextAndPuttextCopyCellsBothWays) {
    fill_screen_with_letters();
    con::gotoxy(2, 2);
    con::textattr(0x5A);
    con::cputs("xyz");
    // Three columns by two rows, two bytes a cell: the character, then its attribute. A row takes
    // 6 bytes, so the second one starts at index 6.
    std::vector<unsigned char> saved(3 * 2 * 2);
    ASSERT_EQ(con::gettext(2, 2, 4, 3, saved.data()), 1);
    EXPECT_EQ(saved[0], 'x');
    EXPECT_EQ(saved[1], 0x5A);
    EXPECT_EQ(saved[6], 'C');  // second row of the rectangle
    // Wiping the screen first means the text read back below can only have come from puttext.
    con::window(1, 1, 80, 25);
    con::clrscr();
    ASSERT_EQ(con::puttext(10, 20, 12, 21, saved.data()), 1);
    EXPECT_EQ(text_at(10, 20, 3), "xyz");
    EXPECT_EQ(text_at(10, 21, 3), "CCC");
    EXPECT_EQ(fg(11, 20), 10);
    EXPECT_EQ(bg(11, 20), 5);
}

TEST_F(Screen, GettextAndPuttextRefuseRectanglesOffTheScreen) {
    fill_screen_with_letters();
    const std::string before = con::headless::dump();
    for (const Rect &r : OUTSIDE_SCREEN) {
        unsigned char buffer[2 * 100];
        // The marker shows whether a refused gettext wrote to the buffer. The same bytes then go
        // to puttext, where any cell written would change the dump compared at the end.
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(con::gettext(r.left, r.top, r.right, r.bottom, buffer), 0) << r.left << "," << r.top;
        EXPECT_EQ(buffer[0], '#');
        EXPECT_EQ(con::puttext(r.left, r.top, r.right, r.bottom, buffer), 0) << r.left << "," << r.top;
    }
    EXPECT_EQ(con::headless::dump(), before);
}

TEST_F(Screen, WindowOutsideTheScreenIsIgnored) {
    con::window(5, 5, 20, 10);
    con::gotoxy(3, 3);
    for (const Rect &r : OUTSIDE_SCREEN) {
        con::window(r.left, r.top, r.right, r.bottom);
        con::text_info info;
        con::gettextinfo(&info);
        EXPECT_EQ(info.winleft, 5);
        EXPECT_EQ(info.wintop, 5);
        EXPECT_EQ(info.winright, 20);
        EXPECT_EQ(info.winbottom, 10);
        // An accepted window would send the cursor home, so column 3 shows that the refused call
        // left the cursor alone too.
        EXPECT_EQ(con::wherex(), 3);
    }
    con::window(7, 8, 7, 8);  // one cell is a window; the cursor goes home
    EXPECT_EQ(con::wherex(), 1);
    EXPECT_EQ(con::wherey(), 1);
}

TEST_F(Screen, GotoxyOutsideTheWindowIsIgnored) {
    con::window(5, 5, 20, 10);  // 16 columns, 6 rows
    con::gotoxy(15, 6);
    // 17 and 7 are one past the window's last column and row; 80, 25 lies on the screen but
    // outside the window, and it is the window that counts.
    const int refused[][2] = {{0, 1}, {1, 0}, {17, 1}, {1, 7}, {-1, -1}, {80, 25}};
    for (const auto &xy : refused) {
        con::gotoxy(xy[0], xy[1]);
        EXPECT_EQ(con::wherex(), 15) << xy[0] << "," << xy[1];
        EXPECT_EQ(con::wherey(), 6) << xy[0] << "," << xy[1];
    }
    con::cputs("@");
    // Window column 15, row 6 is screen column 5 + 15 - 1 = 19, row 5 + 6 - 1 = 10.
    EXPECT_EQ(text_at(19, 10, 1), "@");
}

TEST_F(Screen, GettextinfoReportsTheConsoleState) {
    con::headless::set_video_mode(con::MODE_MONO);
    con::window(3, 4, 50, 20);
    con::gotoxy(7, 9);
    con::textattr(0x3B);
    con::text_info info;
    con::gettextinfo(&info);
    EXPECT_EQ(info.winleft, 3);
    EXPECT_EQ(info.wintop, 4);
    EXPECT_EQ(info.winright, 50);
    EXPECT_EQ(info.winbottom, 20);
    EXPECT_EQ(info.attribute, 0x3B);
    // The normal attribute stays 7 although the current one was changed to 0x3B.
    EXPECT_EQ(info.normattr, 7);
    EXPECT_EQ(info.currmode, con::MODE_MONO);
    EXPECT_EQ(info.screenwidth, 80);
    EXPECT_EQ(info.screenheight, 25);
    // The cursor is reported relative to the window, while the width and height above are those of
    // the whole screen.
    EXPECT_EQ(info.curx, 7);
    EXPECT_EQ(info.cury, 9);
}

TEST_F(Screen, TextmodeRecordsTheModeAndResetsTheWindow) {
    con::window(3, 4, 50, 20);
    con::gotoxy(5, 5);
    con::textmode(con::MODE_BW80);
    con::text_info info;
    con::gettextinfo(&info);
    EXPECT_EQ(info.currmode, con::MODE_BW80);
    EXPECT_EQ(info.winleft, 1);
    EXPECT_EQ(info.wintop, 1);
    EXPECT_EQ(info.winright, 80);
    EXPECT_EQ(info.winbottom, 25);
    EXPECT_EQ(con::wherex(), 1);
    EXPECT_EQ(con::wherey(), 1);
}

TEST_F(Screen, ExtendedKeysArriveAsZeroThenTheScanCode) {
    keys("a");
    ext(con::SC_DEL);
    key(con::K_ESC);
    EXPECT_TRUE(con::kbhit());
    EXPECT_EQ(con::getch(), 'a');
    // An extended key takes two reads. The zero announces it, and the next getch gives the scan
    // code, which must not be taken for a character.
    EXPECT_EQ(con::getch(), 0);
    EXPECT_TRUE(con::kbhit());  // the scan code is still waiting
    EXPECT_EQ(con::getch(), con::SC_DEL);
    EXPECT_EQ(con::getch(), con::K_ESC);
    EXPECT_FALSE(con::kbhit());
    // With the queue empty, getch throws instead of waiting, so a test that reads too much ends.
    EXPECT_THROW(con::getch(), con::EndOfInput);
}

TEST_F(Screen, PastedKeysAreToldFromTypedOnes) {
    keys("a");
    paste("b\nc");
    ext(con::SC_DOWN);
    // key_pasted() speaks of the key getch last returned, so it is asked after each read. The
    // pasted line feed arrives as Enter, and both halves of the extended key count as typed.
    const struct {
        int key;
        bool pasted;
    } expected[] = {{'a', false}, {'b', true}, {con::K_ENTER, true}, {'c', true}, {0, false}, {con::SC_DOWN, false}};
    for (const auto &e : expected) {
        EXPECT_EQ(con::getch(), e.key);
        EXPECT_EQ(con::key_pasted(), e.pasted) << e.key;
    }
}

TEST_F(Screen, LongFormattedOutputIsWrittenWhole) {
    const std::string long_text(700, 'q');
    con::window(1, 1, 80, 25);
    // The result counts all characters written: 700 and the exclamation mark.
    EXPECT_EQ(con::cprintf("%s!", long_text.c_str()), 701);
    EXPECT_EQ(text_at(1, 9, 20), std::string(20, 'q'));
    EXPECT_EQ(text_at(61, 9, 1), "!");  // 700 = 8 rows of 80 and 60 more
}

// Sets up the backend itself instead of using the Screen fixture, since it needs a console whose
// screen has not started; the assertion makes sure of that before any output.
TEST(LineMode, OutputGoesToStandardOutputNotTheScreen) {
    con::use_headless_backend();
    con::reset();
    ASSERT_FALSE(con::screen_started());
    testing::internal::CaptureStdout();
    con::cprintf("Argument %d\n", 7);
    con::putch('!');
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "Argument 7\n!");
    // The first screen row is still blank, so the text was not written to both places.
    EXPECT_EQ(con::headless::row_text(1), std::string(80, ' '));
}
