// The frames and the two puzzle views, on hand-made fields.
#include <string>

#include "support/distinct_colours.h"
#include "support/frame.h"
#include "support/harness.h"

namespace {

using namespace test::box;
using test::expect_frame;

// Writes a word into the field running east or south.
void put_word(const char *w, int row, int col, bool down = false) {
    // Nothing here checks bounds, so the caller picks a start that leaves the word room: COW down
    // from 7, 12 sets rows 7, 8 and 9 of column 12. The closing zero is not written.
    for (int k = 0; w[k]; ++k) session.puzzle.grid[row + (down ? k : 0)][col + (down ? 0 : k)] = w[k];
}

// The filler lives in a field of its own, so a word never overwrites it, and a view decides
// whether to show it.
void fill_filler(char c) { session.puzzle.rgrid.fill(c); }

// Start and size are in field cells counted from 0, unlike screen positions, which count from 1.
void set_rectangle(int row, int col, int rows, int cols) {
    session.puzzle.start_row = row;
    session.puzzle.start_col = col;
    session.puzzle.n_row = rows;
    session.puzzle.n_col = cols;
    session.puzzle.puzzle_flag = 1;
}

class Views : public test::Screen {
protected:
    // A 3 x 5 rectangle somewhere in the middle of the field:
    //   CAT.. / O.... / W....   (dots are filler)
    void SetUp() override {
        test::Screen::SetUp();
        // The colour checks compare roles such as new_word and menu, and would prove nothing if
        // two roles looked alike.
        test::use_distinct_colours();
        fill_filler('Q');
        put_word("CAT", 7, 12);
        // Crosses CAT at its C, so the two words cover five cells, not six.
        put_word("COW", 7, 12, true);
        set_rectangle(7, 12, 3, 5);
    }
};

TEST_F(Views, DrawBoxDrawsEdgesOnlyAndPutsTheCursorBack) {
    struct Case {
        int x, y, width, height;
    };
    // From the smallest box, all corners, to one 25 rows high; the third spans columns 48 to 79
    // and rows 5 to 22. None covers the star at 70, 2.
    const Case cases[] = {{1, 1, 2, 2}, {5, 3, 10, 4}, {48, 5, 32, 18}, {1, 1, 42, 25}};
    for (const Case &c : cases) {
        test::reset_program_state();
        con::gotoxy(70, 2);
        con::cputs("*");  // the cursor now rests at 71, 2
        draw_box(c.x, c.y, c.width, c.height);
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.width << "x" << c.height);
        expect_frame(c.x, c.y, c.width, c.height);
        // A box two cells wide or high has no inside to look at.
        if (c.width > 2 && c.height > 2) {
            EXPECT_EQ(test::text_at(c.x + 1, c.y + 1, c.width - 2), std::string(c.width - 2, ' '));
        }
        EXPECT_EQ(con::wherex(), 71);
        EXPECT_EQ(con::wherey(), 2);
    }
}

TEST_F(Views, PuzzleShowsLettersWithFillerThenMarksTheWords) {
    // One key for a view that waits twice: the run stops at the second wait, which leaves the
    // marked words on the screen to be examined.
    test::key('x');
    EXPECT_TRUE(test::run_until_keys_run_out([] { see_puzzle(); }));

    // The frame adds one cell on each side: 5 columns and 3 rows become 7 by 5.
    expect_frame(1, 1, 7, 5);
    EXPECT_EQ(test::fg(1, 1), colours_of(role::analysis).fore);
    EXPECT_EQ(test::bg(1, 1), colours_of(role::analysis).back);
    // Screen cell 2, 2 holds field cell 7, 12, the rectangle's first.
    EXPECT_EQ(test::text_at(2, 2, 5), "CATQQ");
    EXPECT_EQ(test::text_at(2, 3, 5), "OQQQQ");
    EXPECT_EQ(test::text_at(2, 4, 5), "WQQQQ");
    EXPECT_EQ(test::text_at(60, 14, 16), "Hit any key ... ");
    EXPECT_EQ(test::fg(60, 14), colours_of(role::prompt).fore);
    EXPECT_EQ(test::bg(60, 14), colours_of(role::prompt).back);

    // After the first key: word letters (the shared C once) in the
    // new-word colours, filler still in the menu colours.
    struct Cell {
        int x, y;
        bool word;
    };
    const Cell cells[] = {{2, 2, true}, {3, 2, true},  {4, 2, true},  {2, 3, true},
                          {2, 4, true}, {5, 2, false}, {3, 3, false}, {6, 4, false}};
    for (const Cell &c : cells) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(test::fg(c.x, c.y), c.word ? colours_of(role::new_word).fore : colours_of(role::menu).fore);
        EXPECT_EQ(test::bg(c.x, c.y), c.word ? colours_of(role::new_word).back : colours_of(role::menu).back);
    }
}

TEST_F(Views, PuzzleReturnsAfterTheSecondKey) {
    test::keys("ab");
    EXPECT_FALSE(test::run_until_keys_run_out([] { see_puzzle(); }));
}

TEST_F(Views, SolutionShowsWordsAloneWithAPlainPrompt) {
    // A single key is enough here, as the solution has no second stage.
    test::key('x');
    EXPECT_FALSE(test::run_until_keys_run_out([] { see_solution(); }));

    expect_frame(1, 1, 7, 5);
    EXPECT_EQ(test::text_at(2, 2, 5), "CAT  ");
    EXPECT_EQ(test::text_at(2, 3, 5), "O    ");
    EXPECT_EQ(test::text_at(2, 4, 5), "W    ");
    EXPECT_EQ(test::fg(2, 2), colours_of(role::menu).fore);
    EXPECT_EQ(test::text_at(60, 14, 16), "Hit any key ... ");
    EXPECT_EQ(test::fg(60, 14), colours_of(role::menu).fore);
    EXPECT_EQ(test::bg(60, 14), colours_of(role::menu).back);
}

TEST_F(Views, WidenedRectangleShowsFillerInThePuzzleAndSpacesInTheSolution) {
    set_rectangle(6, 11, 5, 7);  // one more row and column on every side
    test::keys("ab");
    see_puzzle();
    EXPECT_EQ(test::text_at(2, 2, 7), "QQQQQQQ");
    EXPECT_EQ(test::text_at(2, 3, 7), "QCATQQQ");
    // Screen row 6 is field row 10, the last of the five that start at 6.
    EXPECT_EQ(test::text_at(2, 6, 7), "QQQQQQQ");
    expect_frame(1, 1, 9, 7);

    // Starts afresh so that nothing the puzzle view drew can pass for the solution; the field is
    // then laid out again.
    test::reset_program_state();
    fill_filler('Q');
    put_word("CAT", 7, 12);
    put_word("COW", 7, 12, true);
    set_rectangle(6, 11, 5, 7);
    test::key('x');
    see_solution();
    EXPECT_EQ(test::text_at(2, 2, 7), "       ");
    EXPECT_EQ(test::text_at(2, 3, 7), " CAT   ");
    EXPECT_EQ(test::text_at(2, 5, 7), " W     ");
}

TEST_F(Views, LargestPuzzleFillsTheScreenTopToBottom) {
    // Clears CAT and COW from the set-up, which this rectangle would otherwise take in.
    session.puzzle.grid.fill(' ');
    put_word("TOPLEFT", 0, 0);
    put_word("BOTTOMRIGHT", GRID_ROWS - 1, GRID_COLS - 11);
    set_rectangle(0, 0, GRID_ROWS, GRID_COLS);
    test::keys("ab");
    see_puzzle();

    expect_frame(1, 1, GRID_COLS + 2, GRID_ROWS + 2);
    EXPECT_EQ(test::text_at(2, 2, 8), "TOPLEFTQ");
    // The word starts at field column GRID_COLS - 11, which is screen column GRID_COLS - 9; its 11
    // letters are followed directly by the right edge at GRID_COLS + 2.
    EXPECT_EQ(test::text_at(GRID_COLS - 9, GRID_ROWS + 1, 12), std::string("BOTTOMRIGHT") + VT);
    EXPECT_EQ(test::text_at(60, 14, 16), "Hit any key ... ");
    // On the prompt's row, the 17 columns right of the frame must stay blank.
    EXPECT_EQ(test::text_at(GRID_COLS + 3, 14, 17), std::string(17, ' '));
}

TEST_F(Views, FrameStaysAtTopLeftWhereverTheRectangleLies) {
    session.puzzle.grid.fill(' ');
    put_word("END", GRID_ROWS - 1, GRID_COLS - 3);
    // One row of three cells in the field's last corner, so any offset left in the drawing would
    // move the frame away from 1, 1.
    set_rectangle(GRID_ROWS - 1, GRID_COLS - 3, 1, 3);
    test::key('x');
    see_solution();
    expect_frame(1, 1, 5, 3);
    EXPECT_EQ(test::text_at(2, 2, 3), "END");
}

}  // namespace
