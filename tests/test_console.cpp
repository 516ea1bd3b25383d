// The virtual screen's conio rules on the headless backend.
#include "support/harness.h"

using namespace test;

TEST_F(Screen, WritesWrapAtTheWindowEdgeAndScrollAtItsBottom) {
    con::window(1, 1, 80, 2);
    con::clrscr();
    con::gotoxy(79, 2);
    con::cputs("XYZ");
    // X and Y on the last row, then the wrap scrolls: Z lands on row 2.
    EXPECT_EQ(text_at(79, 1, 2), "XY");
    EXPECT_EQ(text_at(1, 2, 1), "Z");
}
