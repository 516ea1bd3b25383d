// The build driver on the headless console: the build screen, its
// counters, the word choices, both endings, and whole builds checked by the
// independent puzzle checker.
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "puzzle_internal.h"
#include "support/distinct_colours.h"
#include "support/frame.h"
#include "support/harness.h"
#include "support/puzzle_check.h"
#include "support/word_list.h"

namespace {

using test::set_list;

using namespace test::box;
using test::expect_frame;
// The blanks are part of what is checked: this prompt is 36 characters wide and fills columns 45
// to 80, so it covers what stood there before. The other is 25 wide.
const std::string FAILED_PROMPT = "               Hit any key ...      ";
const std::string COMPLETE_PROMPT = "         Hit any key ... ";
// The inside of the word panel, whose frame starts at column 48, row 5 and is 32 by 18: 30 columns
// and 16 rows remain for words.
constexpr int LIST_COL = 49, LIST_TOP = 6, LIST_BOTTOM = 21, LIST_WIDTH = 30;
// The tests use the numbers 0 to 3 as indexes into engine::BUILD_METHODS.
constexpr int METHODS = 4;

// Gives -1 for text that is not in the list, which includes the empty string of a blank panel row.
int index_of(const std::string &w) {
    for (int i = 0; i < session.words.size(); ++i)
        if (w == session.words[i].letter) return i;
    return -1;
}

// Strips blanks at the end only, so a word drawn too far to the right would still fail a
// comparison.
std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string list_line(int row) { return trimmed(test::text_at(LIST_COL, row, LIST_WIDTH)); }

void expect_colours(int x, int y, int fore, int back) {
    EXPECT_EQ(test::fg(x, y), fore) << x << "," << y;
    EXPECT_EQ(test::bg(x, y), back) << x << "," << y;
}

// Runs a build that waits for its closing key at the end (no key queued).
void build_until_closing_key(int method) {
    // Running out of keys is the expected end here: the build has finished and waits at its last
    // prompt, so the closing screen stays up for inspection.
    EXPECT_TRUE(test::run_until_keys_run_out([method] { make_puzzle(engine::BUILD_METHODS[method]); }));
}

class Build : public test::Screen {
protected:
    // The colours are laid on after the base set-up. Tests that call reset_program_state on the
    // way and then check colours by role must call use_distinct_colours again.
    void SetUp() override {
        test::Screen::SetUp();
        test::use_distinct_colours();
    }
};

// ------------------------------------------------------------ the screen
TEST_F(Build, ScreenAsABuildStarts) {
    puzzle_screen::draw_build_screen();

    expect_frame(1, 1, 42, 25);
    expect_colours(1, 1, colours_of(role::pop).fore, colours_of(role::pop).back);
    expect_colours(42, 25, colours_of(role::pop).fore, colours_of(role::pop).back);

    // The title takes the place of part of the top edge: corner, 4 line characters, 20 letters, 6
    // line characters and corner make 32.
    EXPECT_EQ(test::text_at(48, 5, 32),
              TL + std::string(4, HZ) + "Words Already Placed" + std::string(6, HZ) + TR);
    expect_frame(48, 5, 32, 18, false);
    // The frame ends at column 79, so this checks the panel's colour one column beyond it, along
    // its full height.
    for (int y = 5; y <= 22; ++y) expect_colours(80, y, colours_of(role::analysis).fore, colours_of(role::analysis).back);
    expect_colours(53, 5, colours_of(role::analysis).fore, colours_of(role::analysis).back);
    EXPECT_EQ(test::text_at(49, 6, 30), std::string(30, ' '));
    expect_colours(60, 12, colours_of(role::analysis).fore, colours_of(role::analysis).back);

    EXPECT_EQ(test::text_at(49, 24, 31), "Hit ESC to stop puzzle creation");
    expect_colours(49, 24, colours_of(role::prompt).fore, colours_of(role::prompt).back);
    expect_colours(2, 2, colours_of(role::menu).fore, colours_of(role::menu).back);
}

TEST_F(Build, CountersShowWordsLeftAndRoundedPercentage) {
    struct Case {
        int words, done, intersections, letters;
        const char *words_left, *intersections_line;
    };
    // The percentage is intersections over letters, with halves rounded up: 1 of 8 is 12.5 and
    // shows 13, 1 of 40 is 2.5 and shows 3, 2 of 3 shows 67. With no letters there is nothing to
    // divide by and the line stays blank. Words left is words minus done, as in 20 - 3 = 17.
    const Case cases[] = {
        {4, 2, 1, 8, "Words left to fit:   2", "Intersections:    1 (13 %) "},
        {4, 2, 1, 3, "Words left to fit:   2", "Intersections:    1 (33 %) "},
        {20, 3, 1, 40, "Words left to fit:  17", "Intersections:    1 ( 3 %) "},
        {20, 3, 2, 3, "Words left to fit:  17", "Intersections:    2 (67 %) "},
        {5, 4, 0, 12, "Words left to fit:   1", "Intersections:    0 ( 0 %) "},
        {9, 0, 0, 0, "Words left to fit:   9", ""},
    };
    for (const Case &c : cases) {
        test::reset_program_state();
        test::use_distinct_colours();
        // The count of records is what the counter needs, so they can all hold the same word.
        session.puzzle.word.assign(static_cast<std::size_t>(c.words), engine::word_record("WORD"));
        session.puzzle.I_placed = c.intersections;
        // L_placed holds the letters without the crossings. For 8 letters with 1 crossing it is 7,
        // and the display has to add the two again to get its divisor.
        session.puzzle.L_placed = c.letters - c.intersections;
        puzzle_screen::show_build_counters(session.puzzle, c.done);
        SCOPED_TRACE(c.words_left);
        EXPECT_EQ(test::text_at(50, 2, 22), c.words_left);
        expect_colours(50, 2, colours_of(role::message).fore, colours_of(role::message).back);
        const std::string line = c.intersections_line;
        // Compared at 28 columns, one more than the longest line, so the blank case also proves
        // that the row holds no text.
        EXPECT_EQ(test::text_at(50, 3, 28), line + std::string(28 - line.size(), ' '));
        if (!line.empty()) {
            expect_colours(50, 3, colours_of(role::message).fore, colours_of(role::message).back);
            // The line is 27 characters, so the cursor is at 50 + 27 - 1 = 76, on its trailing
            // blank.
            EXPECT_EQ(con::wherex(), 50 + static_cast<int>(line.size()) - 1);  // on the blank
        }
    }
}

// ------------------------------------------------------------ failures
TEST_F(Build, EscBeforeTheBuildEndsItWithTheFailedPrompt) {
    for (int method = 0; method < METHODS; ++method) {
        test::reset_program_state();
        test::use_distinct_colours();
        set_list({"ELEPHANT", "GIRAFFE", "ZEBRA", "LION"});
        // ESC stops the build and the x closes the failed prompt. The run must then return by
        // itself, with no further key needed.
        test::esc();
        test::key('x');
        SCOPED_TRACE(method);
        EXPECT_FALSE(test::run_until_keys_run_out([method] { make_puzzle(engine::BUILD_METHODS[method]); }));
        EXPECT_EQ(test::text_at(45, 24, 36), FAILED_PROMPT);
        expect_colours(60, 24, colours_of(role::prompt).fore, colours_of(role::prompt).back);
        EXPECT_EQ(session.puzzle.puzzle_flag, 0);
        // Both of the first two rows are checked, because methods 2 and 3 start their list on the
        // second one.
        EXPECT_EQ(list_line(LIST_TOP), "");
        EXPECT_EQ(list_line(LIST_TOP + 1), "");
        expect_frame(1, 1, 42, 25);
    }
}

TEST_F(Build, AWordThatFitsNowhereEndsEveryMethod) {
    // 25 letters would fit across the 40 columns of the field, so it takes the limit on directions
    // below to make the word impossible.
    const std::string longest = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    for (int method = 0; method < METHODS; ++method) {
        test::reset_program_state();
        test::use_distinct_colours();
        session.puzzle.random.seed(3);
        set_list({"CAT", longest, "DOG", "EMU"});
        // Set after set_list, which puts the word records in place. The value is a bit mask of
        // permitted directions.
        session.words[1].direction_allowed = 2 | 8;  // south and north only: 25 letters, 23 rows
        SCOPED_TRACE(method);
        build_until_closing_key(method);
        // The message wraps within the right-hand side, off the field.
        EXPECT_EQ(test::text_at(50, 10, 31), "Cannot fit the word " + longest.substr(0, 11));
        EXPECT_EQ(test::text_at(50, 11, 15), longest.substr(11) + ".");
        expect_colours(50, 10, colours_of(role::message).fore, colours_of(role::message).back);
        expect_colours(64, 11, colours_of(role::message).fore, colours_of(role::message).back);
        // The left edge of the big frame is intact on the second message row, so the text did not
        // wrap round to column 1.
        EXPECT_EQ(test::text_at(1, 11, 1), std::string(1, VT));
        EXPECT_EQ(test::text_at(45, 24, 36), FAILED_PROMPT);
        // Direction 0 means the word has no place in the puzzle.
        EXPECT_EQ(session.puzzle.place[1].direction, 0);
        EXPECT_EQ(session.puzzle.puzzle_flag, 0);
    }
}

// ------------------------------------------------------------ word choices
TEST_F(Build, LongestUnusedWordPrefersTheEarlierOfEqualLengths) {
    set_list({"AB", "ABCD", "ABCE", "ABC"});
    struct Case {
        std::vector<int> placed;
        int expected;
    };
    // The lengths are 2, 4, 4 and 3. With nothing placed, word 1 wins over word 2 by coming first;
    // with 1 placed it is 2, then 3, then 0. Placing 0 and 2 leaves 1 as the longest.
    const Case cases[] = {{{}, 1}, {{1}, 2}, {{1, 2}, 3}, {{1, 2, 3}, 0}, {{0, 2}, 1}};
    for (const Case &c : cases) {
        // Clears the marks of the previous case. A direction other than 0 counts as used.
        for (int w = 0; w < session.words.size(); ++w) session.puzzle.place[w].direction = 0;
        for (int w : c.placed) session.puzzle.place[w].direction = 1;
        EXPECT_EQ(engine::longest_unused_word(session.puzzle), c.expected);
    }
}

TEST_F(Build, MethodsZeroAndOneOpenWithTheTwoLongestWords) {
    for (int method = 0; method < 2; ++method) {
        test::reset_program_state();
        set_list({"CAT", "GIRAFFE", "ELEPHANT", "BUFFALO", "DOG"});
        SCOPED_TRACE(method);
        build_until_closing_key(method);
        EXPECT_EQ(list_line(LIST_TOP), "ELEPHANT");
        EXPECT_EQ(list_line(LIST_TOP + 1), "GIRAFFE");
        // ELEPHANT has 8 letters, and GIRAFFE comes before BUFFALO, which also has 7. The order of
        // the remaining three is left to the method, so they are compared as a set.
        std::set<std::string> rest = {list_line(LIST_TOP + 2), list_line(LIST_TOP + 3), list_line(LIST_TOP + 4)};
        EXPECT_EQ(rest, (std::set<std::string>{"CAT", "BUFFALO", "DOG"}));
        // Five words take five rows, and nothing may follow them.
        EXPECT_EQ(list_line(LIST_TOP + 5), "");
    }
}

TEST_F(Build, MethodsTwoAndThreeStartTheListOnItsSecondLine) {
    for (int method = 2; method < METHODS; ++method) {
        test::reset_program_state();
        set_list({"CAT", "GIRAFFE", "ELEPHANT", "BUFFALO", "DOG"});
        SCOPED_TRACE(method);
        build_until_closing_key(method);
        EXPECT_EQ(list_line(LIST_TOP), "");
        // A set again, since these methods need not open with the longest words. Five rows giving
        // these five names also shows that none appears twice.
        std::set<std::string> shown;
        for (int r = LIST_TOP + 1; r <= LIST_TOP + 5; ++r) shown.insert(list_line(r));
        EXPECT_EQ(shown, (std::set<std::string>{"CAT", "GIRAFFE", "ELEPHANT", "BUFFALO", "DOG"}));
    }
}

TEST_F(Build, PickBestWordShowsItsProgressOnTheFrameEdges) {
    set_list({"MOUSE", "HORSE", "SHEEP", "GOAT"});
    puzzle_screen::draw_build_screen();
    // Sets up by hand the state after a first word: letters in the grid from row 5, column 5, its
    // place record, and the letter count.
    std::memcpy(&session.puzzle.grid[5][5], "MOUSE", 5);
    session.puzzle.place[0].direction = 1;
    session.puzzle.place[0].col = 5;
    session.puzzle.place[0].row = 5;
    session.puzzle.L_placed = 5;
    // The field was written directly, so its index has to be rebuilt before pick_best_word looks
    // for crossings.
    engine::index_field(session.puzzle);

    // The watcher is a temporary that lives until the end of this statement, so the raw pointer
    // taken from it may not be kept beyond the call.
    const int w = engine::pick_best_word(session.puzzle, puzzle_screen::build_watcher(*engine::method_named("intricate")).get());
    // Word 0 is already placed, so the choice must be one of words 1 to 3.
    EXPECT_GE(w, 1);
    EXPECT_NE(session.puzzle.bestd, 0);
    // The last word examined was word 3; its message is centred on the top edge.
    EXPECT_EQ(test::text_at(21, 25, 3), " 3 ");
    // The message shown can vary, so any of these is accepted. Those that name a word are limited
    // to the three still unplaced, and the count of letters is the 5 set above.
    const std::vector<std::string> messages = {" Checking GOAT ",
                                               " HORSE looks good ",
                                               " SHEEP looks good ",
                                               " GOAT looks good ",
                                               " Working ... ",
                                               " Thinking ... ",
                                               " Slow, isn't it? ",
                                               " Be patient -- I'll get there! ",
                                               " Isn't this fun? ",
                                               " 5 letters placed, so far ",
                                               " This may take a long time! "};
    int matches = 0;
    for (const std::string &m : messages) {
        // Each text has its own centred start: " Checking GOAT " has 15 characters and begins at
        // column (42 - 15) / 2 = 13.
        const int col = (42 - static_cast<int>(m.size())) / 2;
        if (test::text_at(col, 1, static_cast<int>(m.size())) == m) ++matches;
    }
    // Exactly one may match; the whole top row is printed if not.
    EXPECT_EQ(matches, 1) << test::row(1);
    expect_colours(21, 25, colours_of(role::pop).fore, colours_of(role::pop).back);
}

// ------------------------------------------------------------ whole builds
const std::vector<std::string> ANIMALS = {"ELEPHANT", "GIRAFFE", "BUFFALO", "CHEETAH", "LEOPARD",
                                          "ZEBRA",    "HIPPO",   "RHINO",   "JACKAL",  "HYENA"};

TEST_F(Build, EveryMethodBuildsASoundPuzzle) {
    for (int method = 0; method < METHODS; ++method)
        for (unsigned seed : {1u, 7u, 4242u}) {
            test::reset_program_state();
            test::use_distinct_colours();
            // The seed has to follow the reset and come before the build. Fixed seeds make a
            // failing combination repeatable.
            session.puzzle.random.seed(seed);
            set_list(ANIMALS);
            SCOPED_TRACE(testing::Message() << "method " << method << " seed " << seed);
            build_until_closing_key(method);

            // Each problem found becomes a failure of its own, so one run reports them together
            // under the method and seed in the trace.
            for (const std::string &problem : test::puzzle_problems(session.puzzle)) ADD_FAILURE() << problem;
            // The closing screen: prompt over the counters, ESC prompt gone,
            // progress erased from the big frame, a frame round the puzzle.
            EXPECT_EQ(test::text_at(50, 2, 25), COMPLETE_PROMPT);
            expect_colours(60, 2, colours_of(role::prompt).fore, colours_of(role::prompt).back);
            // The ESC prompt is overwritten with 31 blanks in the menu colours, since ESC no
            // longer stops anything once the build is complete.
            EXPECT_EQ(test::text_at(49, 24, 31), std::string(31, ' '));
            expect_colours(49, 24, colours_of(role::menu).fore, colours_of(role::menu).back);
            // (Where the rectangle reaches the top row, its frame lies on the big one.)
            if (session.puzzle.start_row > 0) {
                // Unbroken line characters between the corners mean that the last progress message
                // was erased.
                EXPECT_EQ(test::text_at(2, 1, 40), std::string(40, HZ));
            }
            // A field column c is at screen column c + 2, so a frame one cell outside starts at
            // start_col + 1. With start_col 10 and n_col 12 the letters fill columns 12 to 23 and
            // the frame runs from 11 to 24, which is 14 wide.
            const int x = session.puzzle.start_col + 1, y = session.puzzle.start_row + 1,
                      w = session.puzzle.n_col + 2, h = session.puzzle.n_row + 2;
            EXPECT_EQ(test::text_at(x, y, 1), std::string(1, TL));
            EXPECT_EQ(test::text_at(x + w - 1, y, 1), std::string(1, TR));
            EXPECT_EQ(test::text_at(x, y + h - 1, 1), std::string(1, BL));
            EXPECT_EQ(test::text_at(x + w - 1, y + h - 1, 1), std::string(1, BR));
            expect_colours(x, y, colours_of(role::analysis).fore, colours_of(role::analysis).back);
            expect_colours(x + w - 1, y + h - 1, colours_of(role::analysis).fore, colours_of(role::analysis).back);
        }
}

TEST_F(Build, SameSeedGivesTheSamePuzzle) {
    for (int method = 0; method < METHODS; ++method) {
        std::string first;
        for (int run = 0; run < 2; ++run) {
            test::reset_program_state();
            // Seeding again in both runs is what makes them comparable, as the first build draws
            // on the generator.
            session.puzzle.random.seed(99);
            set_list(ANIMALS);
            build_until_closing_key(method);
            // The whole field is compared as text, blanks included, so a puzzle that is merely
            // shifted counts as different.
            const std::string field = session.puzzle.grid.as_text();
            if (run == 0)
                first = field;
            else
                EXPECT_EQ(field, first) << "method " << method;
        }
    }
}

TEST_F(Build, CountersAfterTheLastWordShowTheStateBeforeIt) {
    for (int method = 0; method < 2; ++method) {
        test::reset_program_state();
        test::use_distinct_colours();
        // ABC and CDE go first and cross at C. XY then makes 8 letters in the words with 1
        // crossing, which is 13 %. The last word shares no letter with the others; had it been
        // counted, 1 of 10 would show 10 %. XY and ZW can change places without altering the
        // result.
        set_list({"ABC", "CDE", "XY", "ZW"});  // one crossing among the first 8 letters
        build_until_closing_key(method);
        EXPECT_EQ(test::text_at(50, 3, 27), "Intersections:    1 (13 %) ");
        // The prompt replaces the words-left counter on row 2, while the intersections on row 3
        // stay readable.
        EXPECT_EQ(test::text_at(50, 2, 25), COMPLETE_PROMPT);
    }
}

TEST_F(Build, PanelScrollsInsideItsFrameWithManyWords) {
    const std::vector<std::string> twenty = {"ELEPHANT", "GIRAFFE", "BUFFALO", "CHEETAH",  "LEOPARD",
                                             "ZEBRA",    "HIPPO",   "RHINO",   "JACKAL",   "HYENA",
                                             "MEERKAT",  "OKAPI",   "GAZELLE", "IMPALA",   "WARTHOG",
                                             "BABOON",   "GORILLA", "OSTRICH", "MONGOOSE", "PANGOLIN"};
    for (int method = 1; method < METHODS; ++method) {
        test::reset_program_state();
        session.puzzle.random.seed(5);
        // Twenty words for 16 rows, so the panel has to scroll in each of these methods.
        set_list(twenty);
        SCOPED_TRACE(method);
        build_until_closing_key(method);
        for (const std::string &problem : test::puzzle_problems(session.puzzle)) ADD_FAILURE() << problem;

        // The frame and its title must survive the scrolling, which may move the inside of the
        // panel only.
        expect_frame(48, 5, 32, 18, false);
        EXPECT_EQ(test::text_at(48, 5, 32),
                  TL + std::string(4, HZ) + "Words Already Placed" + std::string(6, HZ) + TR);
        std::set<std::string> shown;
        for (int r = LIST_TOP; r <= LIST_BOTTOM; ++r) {
            const std::string w = list_line(r);
            // A blank row or a piece of the frame scrolled into the list gives -1 here.
            EXPECT_GE(index_of(w), 0) << "row " << r << ": " << w;
            shown.insert(w);
        }
        // A set drops duplicates, so 16 entries from 16 rows mean that no word is shown twice.
        EXPECT_EQ(shown.size(), 16u);  // the last 16 of the 20 words placed
    }
}

// On the build screen a typed ESC stops the build; any other key typed or
// pasted meanwhile is read and thrown away, both halves of an extended key
// included.
TEST_F(Build, KeysTypedDuringABuild) {
    const struct {
        const char *what;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*queue)();
        bool built;
    } cases[] = {
        {"nothing typed", [] {}, true},
        {"ESC", [] { test::esc(); }, false},
        {"letters are thrown away", [] { test::keys("hello"); }, true},
        {"both halves of an extended key", [] { test::ext(con::SC_UP); }, true},
        {"ESC behind other keys",
         [] {
             test::keys("ab");
             test::ext(con::SC_DOWN);
             test::esc();
         },
         false},
        {"an ESC in a paste is text", [] { test::paste("a\x1b\r"); }, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        set_list({"ZEBRA", "LION", "TIGER", "CAMEL"});
        // Drops keys left by the previous case before this one queues its own.
        con::headless::clear_keys();
        c.queue();
        // This Enter arrives when the program waits for a key. Queued up front, it would be read
        // and thrown away during the build, and the closing prompt would find nothing.
        test::key_on_wait(con::K_ENTER);  // the build's closing "Hit any key"
        make_puzzle(*engine::method_named("intricate"));
        EXPECT_EQ(session.puzzle.puzzle_flag, c.built);
        // Nothing may remain, whether the build was completed or stopped: typed keys must not leak
        // into what comes next.
        EXPECT_EQ(con::headless::keys_left(), 0);
    }
}

TEST_F(Build, PlaceWordWritesCountsAndColoursTheNewWord) {
    constexpr int EAST = 1, SOUTH = 2;
    // Three pairs that differ in both fore and back, so plain, crossing and new letters can be
    // told apart by either half.
    colours_of(role::menu).fore = 7, colours_of(role::menu).back = 1;
    colours_of(role::cross).fore = 14, colours_of(role::cross).back = 4;
    colours_of(role::new_word).fore = 15, colours_of(role::new_word).back = 2;
    test::put_words({{"CAT", EAST}, {"ARM", SOUTH}});
    // CAT lies in row 0, columns 0 to 2, and the index and counters are then brought into line
    // with it by hand.
    for (int k = 0; k < 3; ++k) session.puzzle.grid[0][k] = "CAT"[k];
    engine::index_field(session.puzzle);
    session.puzzle.L_placed = 3, session.puzzle.I_placed = 0;
    con::gotoxy(30, 15);  // a stray cell inside the field, to be redrawn blank
    con::putch('#');

    // The chosen position that place_word takes up: ARM runs south from column 1, row 0, so its A
    // falls on the A of CAT, the one crossing.
    session.puzzle.bestx = 1, session.puzzle.besty = 0, session.puzzle.bestd = SOUTH, session.puzzle.besti = 1;
    // place_word runs first, as an argument, so the grid already holds the new word when
    // show_placed_word draws it, and its result is handed on to the drawing.
    puzzle_screen::show_placed_word(session.puzzle, 1, engine::place_word(session.puzzle, 1));

    // R lands in row 1, column 1, and the unused cell to its left holds a blank.
    EXPECT_EQ(std::string(session.puzzle.grid[1], 2), " R");
    EXPECT_EQ(session.puzzle.grid[2][1], 'M');
    // ARM adds two new letters to the three of CAT. The shared A counts as an intersection and not
    // as a letter again.
    EXPECT_EQ(session.puzzle.L_placed, 5);
    EXPECT_EQ(session.puzzle.I_placed, 1);
    EXPECT_EQ(session.puzzle.place[1].col, 1);
    EXPECT_EQ(session.puzzle.place[1].row, 0);
    EXPECT_EQ(session.puzzle.place[1].direction, SOUTH);

    // Field cell (row r, column c) is at screen column c + 2, row r + 2.
    EXPECT_EQ(test::text_at(2, 2, 3), "CAT");
    EXPECT_EQ(test::text_at(3, 3, 1), "R");
    EXPECT_EQ(test::text_at(3, 4, 1), "M");
    // The crossing at 3,2 belongs to both words and has a colour of its own, which wins over the
    // new-word colour. The last field cell, column 39 and row 22, is at 41,24.
    const struct {
        int x, y, fore, back;
    } colours[] = {
        {2, 2, 7, 1},                    // the earlier word, plain again
        {3, 2, 14, 4},                   // the crossing
        {3, 3, 15, 2},                   // new letters
        {3, 4, 15, 2},  {30, 15, 7, 1},  // blank field cell
        {41, 24, 7, 1},                  // last field cell
    };
    for (const auto &c : colours) {
        EXPECT_EQ(test::fg(c.x, c.y), c.fore) << c.x << "," << c.y;
        EXPECT_EQ(test::bg(c.x, c.y), c.back) << c.x << "," << c.y;
    }
    // The stray '#' is gone, so the redraw covers empty field cells as well as letters.
    EXPECT_EQ(test::text_at(30, 15, 1), " ");
    // The frame was not drawn in this test, so column 42 stays blank unless the redraw runs past
    // the 40 field columns.
    EXPECT_EQ(test::text_at(42, 2, 1), " ");  // nothing beyond the field is written
}

}  // namespace
