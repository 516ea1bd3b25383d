// The puzzle menu on the headless console: both faces, the refusal of a
// short list, the dimension, filler and print options, and the way back
// from the menus it opens.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "puzzle_internal.h"
#include "support/distinct_colours.h"
#include "support/harness.h"
#include "support/process.h"
#include "support/puzzle_check.h"
#include "support/word_list.h"

namespace {

using test::set_list;

constexpr int FIRST_ITEM_ROW = 9;  // headers 8, spacing 1
const char MENU_TITLE[] = "D E D A R I D E Z   P U Z Z L E   M E N U";

// The index of a text here is its item number in choose and expect_highlight. Items 1 to 4 build
// with method 0 to 3, so the two numberings differ by one.
const std::vector<std::string> BUILD_ITEMS = {"Leave this menu",
                                              "Make a very intricate puzzle",
                                              "Make a puzzle, fairly quickly",
                                              "Make a puzzle, with no (or few) intersections",
                                              "Make a puzzle, with single intersections",
                                              "Change Screen Colours",
                                              "Help"};
const std::vector<std::string> PUZZLE_ITEMS = {"Leave this menu",
                                               "See the puzzle",
                                               "See the solution",
                                               "Change random letters",
                                               "Change the dimensions of the puzzle",
                                               "Print the puzzle and/or solution",
                                               "Access the Title Menu",
                                               "Access the Instructions Menu",
                                               "Change Screen Colours"};
// Positions in PUZZLE_ITEMS, starting at 1 because 0 is the leave item. The order must follow that
// list: DIMENSIONS is 4, and PUZZLE_ITEMS[4] is the line about the dimensions.
enum { SEE_PUZZLE = 1, SEE_SOLUTION, LETTERS, DIMENSIONS, PRINT, TITLE, INSTRUCTIONS, COLOURS };

int item_row(int i) { return FIRST_ITEM_ROW + i; }

// Writes word w into the solution grid letter by letter and records where it starts. Direction 1
// runs right and 2 runs down. Another value leaves both steps at 0, so the letters would overwrite
// each other in one cell.
void place(int w, int row, int col, int dir) {
    const int dx = dir == 1 ? 1 : 0, dy = dir == 2 ? 1 : 0;
    // The word ends at its first zero letter; the grid bounds are not checked here, so the caller
    // picks a start that leaves room.
    for (int k = 0; session.words[w].letter[k]; ++k) session.puzzle.grid[row + k * dy][col + k * dx] = session.words[w].letter[k];
    session.puzzle.place[w].col = col;
    session.puzzle.place[w].row = row;
    session.puzzle.place[w].direction = dir;
}

// A finished puzzle made by hand: rows 5-11, columns 10-16 of the field.
void hand_made_puzzle() {
    // The order matters, since place takes words by index. CAT covers row 5, columns 10-12; COW
    // goes down from the same C to row 7; DOG covers row 9, columns 10-12; EMU covers row 11,
    // columns 14-16.
    set_list({"CAT", "COW", "DOG", "EMU"});
    session.puzzle.grid.fill(' ');
    // None of the four words has a Q, so a Q on the screen or in a refilled grid can be told from
    // a word's letter.
    session.puzzle.rgrid.fill('Q');
    place(0, 5, 10, 1);
    place(1, 5, 10, 2);
    place(2, 9, 10, 1);
    place(3, 11, 14, 1);
    // Must follow the placing, because the rectangle is worked out from the letters: rows 5-11 and
    // columns 10-16 give start 5, 10 and size 7 by 7.
    engine::calc_dimensions(session.puzzle);
    session.puzzle.puzzle_flag = 1;
}

// Queues the arrow keys from the highlighted item to the wanted one, then ENTER. With from equal
// to to, ENTER alone is sent. The keys are read later, when the menu runs, so a wrong from
// silently picks another item.
void choose(int from, int to) {
    if (to > from) test::down(to - from);
    if (to < from) test::up(from - to);
    test::enter();
}

// For a pop-up, which opens with option 0 highlighted, so the option number is also the number of
// steps down.
void choose_option(int option) {
    test::down(option);
    test::enter();
}

std::string row_text(int y) { return test::trimmed_row(y); }

void expect_items(const std::vector<std::string> &items) {
    for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(row_text(item_row(static_cast<int>(i))), items[i]);
    // The row below the last item must be blank. This catches surplus items, such as the longer
    // puzzle face showing where the build face is expected: its eighth item would stand on row 16.
    EXPECT_EQ(row_text(item_row(static_cast<int>(items.size()))), "");
}

// Looks at column 1 of the item's row. The check means something only while the highlight and the
// ordinary menu colours differ, which is why the fixture sets distinct colours.
void expect_highlight(int i) {
    EXPECT_EQ(test::fg(1, item_row(i)), colours_of(role::menu_hi).fore) << "item " << i;
    EXPECT_EQ(test::bg(1, item_row(i)), colours_of(role::menu_hi).back) << "item " << i;
}

// Top left corner, counted from 0, and size of the part of the field that the puzzle uses. The
// defaulted comparison covers the four numbers.
struct Rectangle {
    int row, col, rows, cols;
    bool operator==(const Rectangle &) const = default;
};
Rectangle rectangle() {
    return {session.puzzle.start_row, session.puzzle.start_col, session.puzzle.n_row, session.puzzle.n_col};
}
// Changes the rectangle but not the letters, so it can be set larger than the words need.
void set_rectangle(const Rectangle &r) {
    session.puzzle.start_row = r.row;
    session.puzzle.start_col = r.col;
    session.puzzle.n_row = r.rows;
    session.puzzle.n_col = r.cols;
}

class PuzzleMenu : public test::Screen {
protected:
    // Tests that need a printer command set their own with setenv in the test body.
    test::EnvVar printer{"LEXIGRV_PRINTER", nullptr};
    // BuildsFollowTheSeedTakenOnEntry seeds the generator with this same number by hand, so the
    // two must be changed together.
    test::EnvVar seed{"LEXIGRV_SEED", "4242"};

    void SetUp() override {
        test::Screen::SetUp();
        test::use_distinct_colours();
    }
    // True means that the queued keys ran out while the menu was still waiting for input, so the
    // screen can be examined as it stood. False means that the menu returned by itself. The tests
    // use this to tell staying from leaving.
    static bool run_menu() {
        return test::run_until_keys_run_out([] { puzzle_menu(); });
    }
    // Opens the puzzle face directly, since puzzle_menu drops an existing puzzle on entry.
    // SEE_PUZZLE is the item highlighted at the start, and therefore the from of the first choose
    // in these tests.
    static bool run_puzzle_face() {
        return test::run_until_keys_run_out([] { puzzle_screen::run_puzzle_menu(SEE_PUZZLE); });
    }
};

// ------------------------------------------------------------ entry
TEST_F(PuzzleMenu, TooFewWordsIsRefused) {
    // Three words is the largest list refused; the next test shows that four are enough.
    set_list({"CAT", "DOG", "EMU"});
    // Answers the message, after which the menu returns instead of waiting, hence the false below.
    test::enter();
    EXPECT_FALSE(run_menu());
    EXPECT_EQ(test::text_at(1, 1, 24), "Too few words available.");
    EXPECT_EQ(test::fg(1, 1), colours_of(role::message).fore);
    EXPECT_EQ(test::bg(1, 1), colours_of(role::message).back);
}

TEST_F(PuzzleMenu, FourWordsOpenTheBuildFace) {
    set_list({"CAT", "DOG", "EMU", "GNU"});
    // Two empty lines still count as two lines of instructions.
    session.text = {"Animals of the World", {"", ""}};
    EXPECT_TRUE(run_menu());

    EXPECT_NE(row_text(2).find(MENU_TITLE), std::string::npos);
    EXPECT_EQ(row_text(4), "Number of words being used:  4");
    EXPECT_EQ(row_text(5), "Title:  Animals of the World");
    EXPECT_EQ(row_text(6), "Number of lines of instructions:  2");
    EXPECT_EQ(row_text(7), "No puzzle built yet.");
    for (int y = 4; y <= 7; ++y) {
        // Column 80 lies beyond these short texts, so this shows that the colour reaches the right
        // edge and not just the end of the words.
        EXPECT_EQ(test::fg(80, y), colours_of(role::analysis).fore);
        EXPECT_EQ(test::bg(80, y), colours_of(role::analysis).back);
    }
    expect_items(BUILD_ITEMS);
    expect_highlight(0);
    EXPECT_EQ(test::fg(1, item_row(1)), colours_of(role::menu).fore);
}

TEST_F(PuzzleMenu, AnEmptyTitleIsSaidInWords) {
    set_list({"CAT", "DOG", "EMU", "GNU"});
    EXPECT_TRUE(run_menu());
    EXPECT_EQ(row_text(5), "The puzzle has no title.");
}

TEST_F(PuzzleMenu, EveryVisitStartsWithoutAPuzzle) {
    // Leaves puzzle_flag at 1, so the 0 found afterwards must come from the menu's entry.
    hand_made_puzzle();
    EXPECT_TRUE(run_menu());
    EXPECT_EQ(session.puzzle.puzzle_flag, 0);
    EXPECT_EQ(row_text(7), "No puzzle built yet.");
    expect_items(BUILD_ITEMS);
}

TEST_F(PuzzleMenu, LeaveWithoutAPuzzleLeavesAtOnce) {
    set_list({"CAT", "DOG", "EMU", "GNU"});
    // ENTER on item 0, highlighted at the start. With no puzzle to lose there is no pop-up, so one
    // key is enough; compare DoNothingStaysAndAbandonLeaves.
    test::enter();
    EXPECT_FALSE(run_menu());
}

// ------------------------------------------------------------ building
TEST_F(PuzzleMenu, EachBuildItemRunsItsMethod) {
    // Methods 2 and 3 write their first word after a line break.
    struct Case {
        int item;
        bool list_starts_on_second_line;
    };
    const Case cases[] = {{1, false}, {2, false}, {3, true}, {4, true}};
    for (const Case &c : cases) {
        test::reset_program_state();
        set_list({"ELEPHANT", "GIRAFFE", "ZEBRA", "LION", "HIPPO"});
        choose(0, c.item);
        SCOPED_TRACE(c.item);
        EXPECT_TRUE(run_menu());  // waits for the key that closes the build
        for (const std::string &problem : test::puzzle_problems(session.puzzle)) ADD_FAILURE() << problem;
        // Column 49, row 6 is where the word list begins. A blank there means that the first word
        // was moved down by the line break.
        EXPECT_EQ(test::text_at(49, 6, 1) == " ", c.list_starts_on_second_line);
        if (c.item < 3) {
            EXPECT_EQ(test::text_at(49, 6, 8), "ELEPHANT");
        }
    }
}

TEST_F(PuzzleMenu, BuildsFollowTheSeedTakenOnEntry) {
    set_list({"ELEPHANT", "GIRAFFE", "ZEBRA", "LION", "HIPPO"});
    choose(0, 1);
    // The run stops at the key that closes the build, with the finished grid still in the session.
    EXPECT_TRUE(run_menu());
    const std::string from_menu = session.puzzle.grid.as_text();

    test::reset_program_state();
    set_list({"ELEPHANT", "GIRAFFE", "ZEBRA", "LION", "HIPPO"});
    // Stands in for the seeding that puzzle_menu does on entry. The grids can match only if the
    // menu draws no random numbers between seeding and building, and if item 1 runs method 0.
    session.puzzle.random.seed(4242);
    EXPECT_TRUE(test::run_until_keys_run_out([] { make_puzzle(engine::BUILD_METHODS[0]); }));
    EXPECT_EQ(session.puzzle.grid.as_text(), from_menu);
}

TEST_F(PuzzleMenu, AStoppedBuildKeepsTheBuildFaceAndItsItem) {
    set_list({"ELEPHANT", "GIRAFFE", "ZEBRA", "LION"});
    choose(0, 2);
    // Already waiting when the build starts, so the build is stopped before it has a puzzle.
    test::esc();
    test::key('x');  // closes the build
    EXPECT_TRUE(run_menu());
    EXPECT_EQ(session.puzzle.puzzle_flag, 0);
    EXPECT_EQ(row_text(7), "No puzzle built yet.");
    expect_items(BUILD_ITEMS);
    // The highlight stays on the item that was chosen and does not fall back to item 0.
    expect_highlight(2);
}

// ------------------------------------------------------------ puzzle face
TEST_F(PuzzleMenu, PuzzleFaceShowsItsItemsAndSize) {
    hand_made_puzzle();
    EXPECT_TRUE(run_puzzle_face());
    EXPECT_EQ(row_text(7), "Puzzle dimensions:  7 rows by 7 columns");
    expect_items(PUZZLE_ITEMS);
    expect_highlight(SEE_PUZZLE);
}

TEST_F(PuzzleMenu, DoNothingStaysAndAbandonLeaves) {
    hand_made_puzzle();
    choose(SEE_PUZZLE, 0);
    test::enter();  // "do nothing"
    EXPECT_TRUE(run_puzzle_face());
    EXPECT_EQ(session.puzzle.puzzle_flag, 1);
    expect_items(PUZZLE_ITEMS);

    // The second run starts on SEE_PUZZLE again, whatever was highlighted when the first one
    // ended.
    choose(SEE_PUZZLE, 0);
    choose_option(1);  // "abandon this puzzle"
    EXPECT_FALSE(run_puzzle_face());
    EXPECT_EQ(session.puzzle.puzzle_flag, 0);
}

TEST_F(PuzzleMenu, ViewItemsShowThePuzzleAndTheSolution) {
    struct Case {
        int item;
        std::string first_row;
    };
    // The first row shown is field row 5: CAT in columns 10-12, then four cells without a word
    // letter. The puzzle fills those four from rgrid, which holds Q, and the solution leaves them
    // blank.
    const Case cases[] = {{SEE_PUZZLE, "CATQQQQ"}, {SEE_SOLUTION, "CAT    "}};
    for (const Case &c : cases) {
        test::reset_program_state();
        hand_made_puzzle();
        choose(SEE_PUZZLE, c.item);
        EXPECT_TRUE(run_puzzle_face());  // waits in the view
        EXPECT_EQ(test::text_at(2, 2, 7), c.first_row);
        EXPECT_EQ(test::text_at(60, 14, 16), "Hit any key ... ");
    }
}

TEST_F(PuzzleMenu, DimensionOptionsGrowTheRectangleOrSayThereIsNoRoom) {
    const Rectangle letters = {5, 10, 7, 7};
    struct Case {
        Rectangle before;
        int option;
        Rectangle after;
        const char *no_room;  // nullptr when the rectangle grows
    };
    // Options 2 to 5 add a row on top, a row below, a column on the left and a column on the
    // right. Adding on top or left also moves the start: row 5 with 7 rows becomes row 4 with 8.
    // The refusals sit on the edges of a field of 23 rows and 40 columns: start 0, 5 + 18 = 23 and
    // 10 + 30 = 40. Option 1 shrinks the full field back to the letters.
    const Case cases[] = {
        {letters, 2, {4, 10, 8, 7}, nullptr},
        {letters, 3, {5, 10, 8, 7}, nullptr},
        {letters, 4, {5, 9, 7, 8}, nullptr},
        {letters, 5, {5, 10, 7, 8}, nullptr},
        {{0, 10, 12, 7}, 2, {0, 10, 12, 7}, "No room to add a top row."},
        {{5, 10, 18, 7}, 3, {5, 10, 18, 7}, "No room to add a bottom row."},
        {{5, 0, 7, 17}, 4, {5, 0, 7, 17}, "No room to add a left column."},
        {{5, 10, 7, 30}, 5, {5, 10, 7, 30}, "No room to add a right column."},
        {{0, 0, 23, 40}, 1, letters, nullptr},
    };
    for (const Case &c : cases) {
        test::reset_program_state();
        test::use_distinct_colours();
        hand_made_puzzle();
        // Has to come after hand_made_puzzle, whose calc_dimensions would set the rectangle back
        // to the letters.
        set_rectangle(c.before);
        choose(SEE_PUZZLE, DIMENSIONS);
        choose_option(c.option);
        SCOPED_TRACE(testing::Message() << "option " << c.option << " from row " << c.before.row);
        EXPECT_TRUE(run_puzzle_face());
        EXPECT_TRUE(rectangle() == c.after);
        if (c.no_room) {
            EXPECT_EQ(row_text(1).substr(0, std::strlen(c.no_room)), c.no_room);
            EXPECT_EQ(test::fg(1, 1), colours_of(role::message).fore);
            EXPECT_EQ(test::bg(1, 1), colours_of(role::message).back);
        } else {
            EXPECT_EQ(row_text(7), "Puzzle dimensions:  " + std::to_string(c.after.rows) + " rows by " +
                                       std::to_string(c.after.cols) + " columns");
        }
    }
}

TEST_F(PuzzleMenu, WideningThenSmallestPossibleGivesTheLettersBack) {
    hand_made_puzzle();
    const Rectangle letters = rectangle();
    choose(SEE_PUZZLE, DIMENSIONS);
    choose_option(2);
    for (int option = 3; option <= 5; ++option) {
        // After a change the menu is back on DIMENSIONS, so this sends ENTER alone.
        choose(DIMENSIONS, DIMENSIONS);
        choose_option(option);
    }
    EXPECT_TRUE(run_puzzle_face());
    // Top and left each move the start back by one, and each direction gains two lines: 5, 10, 7,
    // 7 becomes 4, 9, 9, 9.
    EXPECT_TRUE(rectangle() == (Rectangle{letters.row - 1, letters.col - 1, letters.rows + 2, letters.cols + 2}));
    EXPECT_EQ(row_text(7), "Puzzle dimensions:  9 rows by 9 columns");

    choose(SEE_PUZZLE, DIMENSIONS);
    choose_option(1);
    EXPECT_TRUE(run_puzzle_face());
    EXPECT_TRUE(rectangle() == letters);
    EXPECT_EQ(row_text(7), "Puzzle dimensions:  7 rows by 7 columns");
    // The words were placed by hand and not by a build, so the check of the counters is switched
    // off.
    for (const std::string &problem : test::puzzle_problems(session.puzzle, {.counters = false})) ADD_FAILURE() << problem;
}

TEST_F(PuzzleMenu, FillerOptionsLeaveTheSolutionAlone) {
    for (int option = 1; option <= 2; ++option) {
        test::reset_program_state();
        hand_made_puzzle();
        const std::string solution = session.puzzle.grid.as_text();
        const std::string filler = session.puzzle.rgrid.as_text();
        choose(SEE_PUZZLE, LETTERS);
        choose_option(option);
        SCOPED_TRACE(option);
        EXPECT_TRUE(run_puzzle_face());
        EXPECT_EQ(session.puzzle.grid.as_text(), solution);
        const std::string refilled = session.puzzle.rgrid.as_text();
        EXPECT_NE(refilled, filler);
        // Option 1 draws from the whole alphabet, option 2 from the letters of the words: CAT,
        // COW, DOG and EMU have these ten between them. Q is not among them, so under option 2 a
        // single cell left unfilled would fail the test.
        const std::string allowed = option == 1 ? "ABCDEFGHIJKLMNOPQRSTUVWXYZ" : "CATOWDGEMU";
        EXPECT_EQ(refilled.find_first_not_of(allowed), std::string::npos);
        EXPECT_EQ(session.puzzle.puzzle_flag, 1);
    }
}

// ------------------------------------------------------------ printing
TEST_F(PuzzleMenu, PrintOptionsSendTheirPagesToThePrinterCommand) {
    struct Case {
        int option;
        bool puzzle, solution;
    };
    const Case cases[] = {{1, true, true}, {2, true, false}, {3, false, true}};
    for (const Case &c : cases) {
        test::reset_program_state();
        test::TempDir dir;
        // The command gets the pages on its standard input, so cat stores exactly what a printer
        // would receive.
        setenv("LEXIGRV_PRINTER", ("cat > " + dir.file("printed")).c_str(), 1);
        hand_made_puzzle();
        choose(SEE_PUZZLE, PRINT);
        choose_option(c.option);
        SCOPED_TRACE(c.option);
        EXPECT_TRUE(run_puzzle_face());
        EXPECT_EQ(dir.read("printed"), test::printed_pages(c.puzzle, c.solution));
        // Guards the comparison above, which would also pass if both sides were empty.
        EXPECT_FALSE(test::printed_pages(c.puzzle, c.solution).empty());
        expect_items(PUZZLE_ITEMS);  // nothing shown, the menu is back
    }
}

TEST_F(PuzzleMenu, AFailingPrinterIsReportedAndThePuzzleStays) {
    setenv("LEXIGRV_PRINTER", "exit 3", 1);
    hand_made_puzzle();
    choose(SEE_PUZZLE, PRINT);
    choose_option(1);
    EXPECT_TRUE(run_puzzle_face());  // waits after the message
    // The message names the failing command, so its text is looked for instead of the full
    // wording.
    EXPECT_NE(row_text(1).find("exit 3"), std::string::npos) << row_text(1);
    EXPECT_EQ(test::fg(1, 1), colours_of(role::message).fore);
    EXPECT_EQ(test::bg(1, 1), colours_of(role::message).back);
    EXPECT_EQ(session.puzzle.puzzle_flag, 1);

    test::reset_program_state();
    hand_made_puzzle();
    choose(SEE_PUZZLE, PRINT);
    choose_option(1);
    // Without this key the run would end at the message, as it did above; with it the menu is
    // drawn again.
    test::enter();  // after the message
    EXPECT_TRUE(run_puzzle_face());
    expect_items(PUZZLE_ITEMS);
    EXPECT_EQ(row_text(7), "Puzzle dimensions:  7 rows by 7 columns");
}

// A printer command that does not end: after a moment the menu's message
// place says that printing goes on, and ESC opens a pop-up whose second
// option ends the command and says so.  The first goes on waiting.
TEST_F(PuzzleMenu, APrinterThatDoesNotEndCanBeLeft) {
    test::TempDir dir;
    const std::string pid_file = dir.file("pid");
    // The shell writes its own process number and exec then turns that same process into sleep, so
    // the number in the file belongs to the command that has to be ended.
    setenv("LEXIGRV_PRINTER", ("echo $$ > '" + pid_file + "'; exec sleep 30").c_str(), 1);
    hand_made_puzzle();
    choose(SEE_PUZZLE, PRINT);
    choose_option(1);
    test::esc();  // and the keys run out with the pop-up open
    // Taken once and used for the later runs too, so the 15 seconds cover them together. That is
    // half of one sleep 30, so passing shows that no run sat the command out.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(run_puzzle_face());
    EXPECT_EQ(row_text(1).substr(0, 54), "Printing ...  Hit ESC to stop waiting for the printer.");
    EXPECT_EQ(test::fg(1, 1), colours_of(role::message).fore);
    EXPECT_EQ(test::bg(1, 1), colours_of(role::message).back);
    const std::string screen = con::headless::dump();
    EXPECT_NE(screen.find("go on waiting"), std::string::npos) << screen;
    EXPECT_NE(screen.find("stop waiting and end the printer command"), std::string::npos) << screen;
    // Even a run that ends there leaves no printer command behind.
    const pid_t pid = static_cast<pid_t>(std::atoi(dir.read("pid").c_str()));
    // atoi gives 0 when the file holds no number, and 0 names no single process, so the test stops
    // here before asking about it.
    ASSERT_GT(pid, 0);
    EXPECT_FALSE(test::process_running(pid));

    // Option 1 ends the command and brings a message that needs ENTER. Option 0 goes on waiting:
    // the command finishes after its one second and the menu returns with no message, which told
    // marks with nullptr.
    const struct {
        const char *what;
        std::string command;
        int option;
        const char *told;
    } cases[] = {
        {"stop", "sleep 30", 1, "Printing was stopped:  the printer command sleep 30 was ended."},
        {"go on", "sleep 1; cat > '" + dir.file("printed") + "'", 0, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        test::reset_program_state();
        setenv("LEXIGRV_PRINTER", c.command.c_str(), 1);
        hand_made_puzzle();
        choose(SEE_PUZZLE, PRINT);
        choose_option(1);
        test::esc();
        choose_option(c.option);
        if (c.told) test::enter();  // after the message
        EXPECT_TRUE(run_puzzle_face());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
        expect_items(PUZZLE_ITEMS);
        EXPECT_EQ(session.puzzle.puzzle_flag, 1);
        if (!c.told) {
            // Going on must lose nothing: print option 1 asks for puzzle and solution, and both
            // have to arrive in full.
            EXPECT_EQ(dir.read("printed"), test::printed_pages(true, true));
        }
    }
    // The message itself, when it is still waiting for ENTER.
    test::reset_program_state();
    setenv("LEXIGRV_PRINTER", "sleep 30", 1);
    hand_made_puzzle();
    choose(SEE_PUZZLE, PRINT);
    choose_option(1);
    test::esc();
    choose_option(1);
    EXPECT_TRUE(run_puzzle_face());
    // The text repeats the command, so the command set for this run must stay the same as the one
    // in cases[0].
    EXPECT_EQ(row_text(1), cases[0].told);
    EXPECT_EQ(test::fg(1, 1), colours_of(role::message).fore);
    EXPECT_EQ(row_text(2), "");
}

// The command and its complaint come from outside: their control bytes are
// shown written out, and none reaches the screen as a control.
TEST_F(PuzzleMenu, APrinterMessageShowsControlBytesWrittenOut) {
    // In the first case the shell's printf turns the escapes into real ESC and BEL bytes on the
    // error output. In the second the raw bytes are in the command itself, behind a # so that the
    // shell skips them and just exits with 4. The expected texts hold a backslash, an x and two
    // digits as plain characters.
    const struct {
        std::string command, shown;
    } cases[] = {
        {"printf 'jam\\033]2;x\\007\\n' >&2; exit 2", "jam\\x1b]2;x\\x07"},
        {"exit 4 # \x1b[2J\a", "exit 4 # \\x1b[2J\\x07 failed"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        test::reset_program_state();
        setenv("LEXIGRV_PRINTER", c.command.c_str(), 1);
        hand_made_puzzle();
        choose(SEE_PUZZLE, PRINT);
        choose_option(1);
        EXPECT_TRUE(run_puzzle_face());
        std::string screen = con::headless::dump();
        // The dump puts a line break after a row, which could split the expected text where the
        // message wraps.
        std::erase(screen, '\n');  // the message runs on over the rows
        EXPECT_NE(screen.find(c.shown), std::string::npos) << con::headless::dump();
        EXPECT_EQ(screen.find('\x1b'), std::string::npos);
        // A BEL sent to the console would ring instead of showing in the dump, so it is counted
        // separately.
        EXPECT_EQ(test::bells(), 0);
    }
}

TEST_F(PuzzleMenu, PagesCanBeWrittenToAFile) {
    struct Case {
        int option;
        bool puzzle, solution;
    };
    // Options 4 to 6 ask for the same choice of pages as 1 to 3, but go on to ask for a file name.
    const Case cases[] = {{4, true, true}, {5, true, false}, {6, false, true}};
    for (const Case &c : cases) {
        test::reset_program_state();
        test::TempDir dir;
        hand_made_puzzle();
        choose(SEE_PUZZLE, PRINT);
        choose_option(c.option);
        // Typed as the answer to the file name question; the first ENTER below confirms it.
        test::keys(dir.file("pages.txt"));
        test::enter();
        test::enter();  // after the report
        SCOPED_TRACE(c.option);
        EXPECT_TRUE(run_puzzle_face());
        EXPECT_EQ(dir.read("pages.txt"), test::printed_pages(c.puzzle, c.solution));
        expect_items(PUZZLE_ITEMS);
    }
}

// A name ending in .pdf, in any case, gets the same pages as a PDF.
TEST_F(PuzzleMenu, AFileNameEndingInPdfGetsAPdf) {
    for (const char *name : {"pages.pdf", "PAGES.PDF"}) {
        test::reset_program_state();
        test::TempDir dir;
        hand_made_puzzle();
        choose(SEE_PUZZLE, PRINT);
        choose_option(4);
        test::keys(dir.file(name));
        test::enter();
        test::enter();  // after the report
        SCOPED_TRACE(name);
        EXPECT_TRUE(run_puzzle_face());
        const std::string written = dir.read(name);
        // rfind with position 0 can match at the very start only, so this tests for the PDF
        // signature as a prefix.
        EXPECT_EQ(written.rfind("%PDF-", 0), 0u) << written.substr(0, 20);
        expect_items(PUZZLE_ITEMS);
    }
}

// ------------------------------------------------------------ other menus
TEST_F(PuzzleMenu, OtherMenusComeBackToTheirItem) {
    for (int item : {TITLE, INSTRUCTIONS, COLOURS}) {
        test::reset_program_state();
        // Set again after the reset, because expect_highlight needs the highlight to differ from
        // the other items.
        test::use_distinct_colours();
        hand_made_puzzle();
        choose(SEE_PUZZLE, item);
        // The menus opened here start on their leaving item too, so one ENTER brings the puzzle
        // menu back.
        test::enter();  // leave the menu just opened
        SCOPED_TRACE(item);
        EXPECT_TRUE(run_puzzle_face());
        expect_items(PUZZLE_ITEMS);
        expect_highlight(item);
    }
}

TEST_F(PuzzleMenu, ColourMenuFromTheBuildFaceComesBackToItsItem) {
    set_list({"CAT", "DOG", "EMU", "GNU"});
    choose(0, 5);
    test::enter();  // "Exit this menu."
    EXPECT_TRUE(run_menu());
    expect_items(BUILD_ITEMS);
    expect_highlight(5);
}

// ------------------------------------------------------------ from the menu
class HtmlFromMenu : public test::Screen {
protected:
    test::EnvVar printer{"LEXIGRV_PRINTER", nullptr};
};

// Whichever pages are asked for, a file named .html gets the one page that
// plays the puzzle and shows its answers on request.
TEST_F(HtmlFromMenu, APagesFileNamedHtmlGetsThePage) {
    // These hide the enumerators of the same names and have the same values, so PRINT - SEE_PUZZLE
    // is four steps down.
    constexpr int SEE_PUZZLE = 1, PRINT = 5;
    for (const int option : {4, 5, 6}) {
        test::reset_program_state();
        test::TempDir dir;
        test::set_list({"CAT", "COW", "DOG", "EMU"});
        session.puzzle.grid.fill(' ');
        session.puzzle.rgrid.fill('Q');
        // Puts the four words below each other, each running right: word 0 on row 2 to word 3 on
        // row 5, in columns 3 to 5. The inner loop relies on words of exactly three letters.
        for (int w = 0; w < 4; ++w) {
            for (int k = 0; k < 3; ++k) session.puzzle.grid[2 + w][3 + k] = session.words[w].letter[k];
            session.puzzle.place[w].col = 3, session.puzzle.place[w].row = 2 + w, session.puzzle.place[w].direction = 1;
        }
        engine::calc_dimensions(session.puzzle);
        session.puzzle.puzzle_flag = 1;
        test::down(PRINT - SEE_PUZZLE);
        test::enter();
        test::down(option);
        test::enter();
        // The last round also covers the short ending and capital letters.
        test::keys(dir.file(option == 6 ? "PAGES.HTM" : "pages.html"));
        test::enter();
        test::enter();  // after the report
        SCOPED_TRACE(option);
        // The lambda needs no capture, since a constexpr local can be read by value without one.
        EXPECT_TRUE(test::run_until_keys_run_out([] { puzzle_screen::run_puzzle_menu(SEE_PUZZLE); }));
        // The last two arguments stay the same for the three options: the choice of pages must
        // make no difference to an HTML file.
        EXPECT_EQ(dir.read(option == 6 ? "PAGES.HTM" : "pages.html"),
                  pages::pages_of(*pages::format_named("html"), session.puzzle, session.text, true, false));
    }
}

}  // namespace
