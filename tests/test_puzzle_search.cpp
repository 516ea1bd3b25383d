// The placement searches, the keyboard poll and place_word.
#include <cstring>
#include <string>

#include "host/host.h"
#include "support/harness.h"
#include "support/puzzle_check.h"
#include "support/word_list.h"

using namespace test;

namespace {

// Each direction is a single bit, so allowed directions combine with | into one mask, as VERTICAL
// does (2 | 8 = 10).
constexpr int EAST = 1, SOUTH = 2, WEST = 4, NORTH = 8, SOUTHEAST = 32;
constexpr int VERTICAL = SOUTH | NORTH;

struct compass {
    int bit, dx, dy;
};
// Rows grow downwards, so south has dy 1 and north dy -1. The order of the entries matters:
// model_search scans them in this order, which decides which positions fill its list first and
// when random numbers are drawn.
constexpr compass COMPASS[N_DIRECTIONS] = {{1, 1, 0},  {2, 0, 1},   {4, -1, 0},  {8, 0, -1},
                                           {16, 1, -1}, {32, 1, 1}, {64, -1, -1}, {128, -1, 1}};

// An unknown bit records a test failure but does not stop the test, so a valid entry is still
// returned for the caller to use.
const compass &compass_of(int bit) {
    for (const compass &c : COMPASS)
        if (c.bit == bit) return c;
    ADD_FAILURE() << "no direction " << bit;
    return COMPASS[0];
}

// Takes the column before the row, while grid is indexed row first. It writes letters only, with
// no bounds check and no change to the placement record or the counters, so the caller must keep
// the word inside the field.
void put_letters(int col, int row, int bit, const char *letters) {
    const compass &c = compass_of(bit);
    for (int k = 0; letters[k]; ++k) grid[row + k * c.dy][col + k * c.dx] = letters[k];
}

// The member order is relied on by the brace lists in the tests: {4, 3, EAST, 3} means column 4,
// row 3, heading east, three intersections.
struct result {
    int x, y, d, i;
    bool operator==(const result &) const = default;
};
// Snapshots the globals in which the real searches leave their answer, so that a later search
// cannot overwrite it.
result current() { return {bestx, besty, bestd, besti}; }
std::string show(const result &r) {
    return "(x " + std::to_string(r.x) + ", y " + std::to_string(r.y) + ", d " + std::to_string(r.d) +
           ", i " + std::to_string(r.i) + ")";
}

// Intersections of word w at a position, or -1 when it leaves the field
// or meets another letter.
int score_at(int w, int x, int y, int bit) {
    const compass &c = compass_of(bit);
    const char *letters = word[w].letter;
    int I = 0;
    for (int k = 0; letters[k]; ++k) {
        const int col = x + k * c.dx, row = y + k * c.dy;
        // The bounds test must come before the grid is read. A word running off the edge gives -1,
        // which stays distinct from 0, a valid position crossing nothing.
        if (col < 0 || col >= GRID_COLS || row < 0 || row >= GRID_ROWS) return -1;
        const char cell = grid[row][col];
        if (cell == ' ') continue;
        if (cell != letters[k]) return -1;
        ++I;
    }
    return I;
}

// The searches as their rules read, examining every letter and drawing
// the random numbers in the stated order: the oracle for the real ones.
enum class rule { best, worst, one };

// Works from the grid and word list without changing either or the best* globals. The caller's old
// result comes in as before, because a search that finds nothing must hand it back with only the
// direction cleared.
result model_search(rule kind, int w, result before) {
    constexpr int N = 20;
    int x[N], y[N], d[N], i[N], found = 0;
    // i[0] doubles as the score to beat. Best starts at 0, so a position without crossings still
    // qualifies; worst starts at 26, so the first valid position with fewer crossings replaces the
    // starting value.
    for (int k = 0; k < N; ++k) d[k] = 0, i[k] = kind == rule::worst ? 26 : 0;
    // L is the offset of the last letter, not the length. For a three-letter word L is 2, so going
    // north rows 0 and 1 are ruled out as starts because R - 2 would be negative.
    const int L = static_cast<int>(std::strlen(word[w].letter)) - 1;
    for (const compass &s : COMPASS) {
        if (!(direction_allowed[w] & s.bit)) continue;
        for (int R = 0; R < GRID_ROWS; ++R) {
            if (R + s.dy * L < 0 || R + s.dy * L > GRID_ROWS - 1) continue;
            for (int C = 0; C < GRID_COLS; ++C) {
                if (C + s.dx * L < 0 || C + s.dx * L > GRID_COLS - 1) continue;
                int ok = 1, I = 0;
                for (int k = 0; k <= L; ++k) {
                    const char cell = grid[R + k * s.dy][C + k * s.dx];
                    if (cell == ' ') continue;
                    if (cell == word[w].letter[k]) ++I;
                    else ok = 0;
                }
                if (!ok) continue;
                if (kind == rule::best) {
                    if (I < i[0]) continue;
                    // A strictly better score empties the list, so the filled slots all hold the
                    // same number of intersections. The new position then lands in slot 0 and
                    // updates i[0]; worst does the same for a lower score.
                    if (I > i[0]) found = 0;
                } else if (kind == rule::worst) {
                    if (I > i[0]) continue;
                    if (I < i[0]) found = 0;
                } else if (I != 1) {
                    continue;
                }
                // The first 20 equal positions take free slots without drawing any random number.
                // Only once the list is full does a further one have to win a draw.
                int slot = found;
                if (found < N) {
                    ++found;
                } else {
                    bool admit;
                    // For worst, a horizontal or vertical position (dx * dy is 0) gets in on draws
                    // 11 to 19, nine chances in twenty. Diagonals, and the other two rules
                    // throughout, get in only on 0, one in twenty.
                    if (kind == rule::worst && s.dx * s.dy == 0) admit = host::rand() % 20 >= 11;
                    else admit = host::rand() % 20 == 0;
                    if (!admit) continue;
                    // This second draw happens only after admission. Drawing it earlier would
                    // shift the random sequence and break the comparison with the real search.
                    slot = host::rand() % 20;
                }
                x[slot] = C, y[slot] = R, d[slot] = s.bit, i[slot] = I;
            }
        }
    }
    if (found == 0) {
        // With no single crossing found, no slot was filled and so nothing was drawn. The best
        // rule therefore starts from an untouched random sequence.
        if (kind == rule::one) return model_search(rule::best, w, before);
        before.d = 0;
        return before;
    }
    // A lone candidate is taken without a draw; several cost exactly one more.
    const int k = found == 1 ? 0 : host::rand() % found;
    return {x[k], y[k], d[k], i[k]};
}

void run_search(rule kind, int w) {
    switch (kind) {
    case rule::best: best_fit(w); break;
    case rule::worst: worst_fit(w); break;
    case rule::one: one_intersection_fit(w); break;
    }
}

const char *name_of(rule kind) {
    return kind == rule::best ? "best_fit" : kind == rule::worst ? "worst_fit" : "one_intersection_fit";
}

// Runs the real search and the model from the same seed; they must agree
// on the position and on how many random numbers they drew.
void expect_search_matches_model(rule kind, int w, unsigned seed) {
    // Must be taken before run_search, which overwrites these globals; the model needs the old
    // values for the case where nothing fits.
    const result before = current();
    host::srand(seed);
    const result expected = model_search(kind, w, before);
    // One extra draw serves as a fingerprint of how far the generator has advanced. If the real
    // search drew more or fewer numbers than the model, its own next value should differ.
    const int next_expected = host::rand();
    host::srand(seed);
    run_search(kind, w);
    ASSERT_EQ(current(), expected) << name_of(kind) << " word " << word[w].letter << " seed " << seed
                                   << ": got " << show(current()) << ", model " << show(expected);
    ASSERT_EQ(host::rand(), next_expected) << name_of(kind) << " drew a different number of values";
    // A third opinion: score_at recounts the intersections at the chosen position, so an error
    // shared by search and model would still show. A direction of 0 means there is no position to
    // score.
    if (bestd) {
        EXPECT_EQ(score_at(w, bestx, besty, bestd), besti) << name_of(kind) << " seed " << seed;
    }
}

}  // namespace

class Search : public Screen {};

TEST_F(Search, EverySearchMatchesItsRulesAndDrawOrderWhileAPuzzleGrows) {
    // The words draw on the same few letters, so crossings and conflicts become frequent as the
    // field fills.
    put_words({{"ATTACK", ALL_DIRECTIONS},
               {"CACTI", EAST | WEST},
               {"TACIT", DIAGONALS},
               {"ATTIC", VERTICAL},
               {"CAT", ALL_DIRECTIONS},
               {"TACT", EAST | SOUTHEAST},
               {"ACT", ALL_DIRECTIONS},
               {"ITACATACIT", ALL_DIRECTIONS}});
    for (rule kind : {rule::best, rule::worst, rule::one})
        for (unsigned seed = 1; seed <= 4; ++seed) {
            std::memset(grid, ' ', sizeof grid);
            for (int w = 0; w < number_of_words; ++w) {
                // Gives each word its own seed within a round: word 3 in round 2 uses 203.
                expect_search_matches_model(kind, w, seed * 100 + w);
                // place_word uses the position just left in the best* globals, so it has to follow
                // the search directly. The word then becomes part of the field that the next one
                // is searched against.
                if (bestd) place_word(w);
            }
        }
}

TEST_F(Search, ChosenPositionIsAlwaysOneOfTheFieldsOwn) {
    // An empty field: thousands of equal positions, most of them only
    // reachable through the replacement rule.
    put_words({{"ABCDEFGHIJKLMNOPQRST", ALL_DIRECTIONS}, {"XY", ALL_DIRECTIONS}});
    for (rule kind : {rule::best, rule::worst, rule::one})
        for (int w = 0; w < number_of_words; ++w)
            for (unsigned seed = 1; seed <= 40; ++seed) {
                host::srand(seed);
                run_search(kind, w);
                ASSERT_NE(bestd, 0);
                // On an empty field a valid position scores exactly 0, while one reaching past an
                // edge would score -1. one_intersection_fit gets here through its fallback.
                ASSERT_EQ(score_at(w, bestx, besty, bestd), 0) << name_of(kind) << " seed " << seed;
            }
}

TEST_F(Search, SameSeedGivesTheSamePosition) {
    put_words({{"GIRAFFE", ALL_DIRECTIONS}});
    put_letters(3, 3, SOUTHEAST, "FRAGILE");
    for (rule kind : {rule::best, rule::worst, rule::one}) {
        host::srand(99);
        run_search(kind, 0);
        const result first = current();
        host::srand(99);
        run_search(kind, 0);
        EXPECT_EQ(current(), first) << name_of(kind);
    }
}

struct FieldCase {
    const char *what;
    const char *word;
    int allowed;
    // A plain function pointer, so the lambdas laying out the field cannot capture anything; they
    // work on the global grid.
    void (*lay)();
    result expected;  // from best_fit
};

TEST_F(Search, BestFitOnHandMadeFields) {
    const FieldCase cases[] = {
        {"every letter on a matching letter", "DOG", EAST, [] { put_letters(4, 3, EAST, "DOG"); }, {4, 3, EAST, 3}},
        {"reversed, given by its first letter", "GOD", EAST | WEST, [] { put_letters(4, 3, EAST, "DOG"); },
         {6, 3, WEST, 3}},
        {"crossing two words at once", "SPOT", SOUTH,
         [] {
             // ASK puts its S at column 11, row 5, and BOTTLE its second T at column 11, row 8.
             // SPOT going south from (11, 5) meets both, three rows apart, hence two
             // intersections.
             put_letters(10, 5, EAST, "ASK");
             put_letters(8, 8, EAST, "BOTTLE");
         },
         {11, 5, SOUTH, 2}},
        // Three matches and one other letter: never chosen, whatever else
        // the field offers.
        {"a conflicting letter spoils a position", "CATS", EAST,
         [] {
             put_letters(0, 0, EAST, "CATX");
             // The S stands at column 30, so CATS must start at 27 to end on it. That one match
             // wins over the three at column 0, where X blocks the S.
             put_letters(30, 20, EAST, "SO");
         },
         {27, 20, EAST, 1}},
        // Accented capitals are other characters.
        {"characters compare exactly", "CAFE", EAST,
         [] {
             // CAFE matches three letters here, but the byte 0x90 is not 'E', so the single C at
             // column 22 wins.
             put_letters(0, 0, EAST, "CAF\x90");
             put_letters(0, 22, EAST, "C");
         },
         {0, 22, EAST, 1}},
    };
    for (const FieldCase &c : cases) {
        std::memset(grid, ' ', sizeof grid);
        put_words({{c.word, c.allowed}});
        c.lay();
        // Each field has just one best position, so the seed does not affect the expected answer.
        host::srand(5);
        best_fit(0);
        EXPECT_EQ(current(), c.expected) << c.what << ": got " << show(current());
    }
}

TEST_F(Search, WordsThatFitNowhereLeaveTheOldResult) {
    // The field has 23 rows and 40 columns, so 24 letters are already one too many for any
    // vertical or diagonal placing. "AB" would fit, but its empty mask allows no direction.
    const std::string len25(25, 'Q'), len24(24, 'Q');
    const struct {
        std::string letters;
        int allowed;
    } cases[] = {
        {len25, VERTICAL}, {len24, VERTICAL}, {len24, DIAGONALS}, {len25, VERTICAL | DIAGONALS}, {"AB", 0},
    };
    for (const auto &c : cases)
        for (rule kind : {rule::best, rule::worst, rule::one}) {
            put_words({{c.letters.c_str(), c.allowed}});
            // Marker values: afterwards only the direction may have changed, to 0, while 7, 8 and
            // 9 must survive.
            bestx = 7, besty = 8, bestd = EAST, besti = 9;
            run_search(kind, 0);
            EXPECT_EQ(current(), (result{7, 8, 0, 9}))
                << name_of(kind) << " " << c.letters.size() << " letters, directions " << c.allowed;
        }
    // The same 25 letters across the field do fit.
    put_words({{len25.c_str(), VERTICAL | EAST}});
    best_fit(0);
    EXPECT_EQ(bestd, EAST);
}

TEST_F(Search, OneIntersectionPrefersASingleCrossing) {
    put_words({{"ABCDE", EAST}});
    put_letters(0, 0, EAST, "ABCDE");  // five crossings; every shift conflicts
    // C is the third letter of ABCDE, so a start at column 18 puts it on column 20. Any other
    // start covering that cell lays a different letter on it and conflicts.
    put_letters(20, 10, EAST, "C");    // one crossing, from column 18 only
    host::srand(3);
    one_intersection_fit(0);
    EXPECT_EQ(current(), (result{18, 10, EAST, 1}));
    host::srand(3);
    best_fit(0);
    EXPECT_EQ(current(), (result{0, 0, EAST, 5}));
}

TEST_F(Search, OneIntersectionFallsBackToTheMostCrossings) {
    put_words({{"ABC", EAST}});
    put_letters(0, 0, EAST, "ABC");  // the only crossing positions cross all three
    host::srand(8);
    one_intersection_fit(0);
    EXPECT_EQ(current(), (result{0, 0, EAST, 3}));

    // On an empty field the fallback is best_fit itself, draw for draw.
    std::memset(grid, ' ', sizeof grid);
    put_words({{"PELICAN", ALL_DIRECTIONS}});
    host::srand(21);
    best_fit(0);
    const result best = current();
    // Reseeding lets the fallback see the same random sequence as the direct call. The results
    // agree only if the failed hunt for single crossings drew nothing.
    host::srand(21);
    one_intersection_fit(0);
    EXPECT_EQ(current(), best);
}

TEST_F(Search, UserBreakReadsOneWaitingKey) {
    const struct {
        const char *what;
        void (*queue)();
        char flag;
        int keys_left;
    } cases[] = {
        {"nothing waiting", [] {}, 0, 0},
        {"ESC", [] { esc(); }, 1, 0},
        {"a letter is thrown away", [] { keys("x"); }, 0, 0},
        {"one key at a time", [] { keys("ab"); }, 0, 1},
        {"both halves of an extended key", [] { ext(con::SC_UP); }, 0, 0},
    };
    for (const auto &c : cases) {
        // Without this, the key left over from the "one key at a time" case would be read by the
        // next one.
        con::headless::clear_keys();
        break_flag = 0;
        c.queue();
        user_break();
        EXPECT_EQ(break_flag, c.flag) << c.what;
        EXPECT_EQ(con::headless::keys_left(), c.keys_left) << c.what;
    }
}

TEST_F(Search, EscStopsEverySearchAndKeepsTheResult) {
    put_words({{"RHINOCEROS", ALL_DIRECTIONS}});
    for (rule kind : {rule::best, rule::worst, rule::one}) {
        con::headless::clear_keys();
        break_flag = 0;
        // Five ordinary keys go ahead of ESC, so with one key read per start cell the break comes
        // at the sixth.
        keys("typed");
        esc();
        keys("later");
        // Unlike a search that fits nowhere, an interrupted one must keep even the direction, so a
        // nonzero value is set here to prove it.
        bestx = 1, besty = 2, bestd = 4, besti = 5;
        run_search(kind, 0);
        EXPECT_EQ(break_flag, 1) << name_of(kind);
        EXPECT_EQ(current(), (result{1, 2, 4, 5})) << name_of(kind);
        // Stopped at the sixth start cell: the keys behind ESC stay unread.
        EXPECT_EQ(con::headless::keys_left(), 5) << name_of(kind);
        // Once set, the flag stops the next search at once.
        run_search(kind, 0);
        EXPECT_EQ(current(), (result{1, 2, 4, 5})) << name_of(kind);
    }
}

TEST_F(Search, OtherKeysDuringASearchAreDiscarded) {
    put_words({{"ZEBRA", ALL_DIRECTIONS}});
    keys("hello");
    ext(con::SC_DOWN);
    best_fit(0);
    EXPECT_EQ(break_flag, 0);
    EXPECT_NE(bestd, 0);
    EXPECT_EQ(con::headless::keys_left(), 0);
}

TEST_F(Search, PlaceWordWritesCountsAndColoursTheNewWord) {
    // The three colour pairs share no value, so a cell painted with the wrong pair cannot pass the
    // checks below.
    menu_fore = 7, menu_back = 1;
    cross_fore = 14, cross_back = 4;
    new_word_fore = 15, new_word_back = 2;
    put_words({{"CAT", EAST}, {"ARM", SOUTH}});
    put_letters(0, 0, EAST, "CAT");
    // put_letters leaves the counters alone, so they are set by hand as if CAT had been placed.
    L_placed = 3, I_placed = 0;
    con::gotoxy(30, 15);  // a stray cell inside the field, to be redrawn blank
    con::putch('#');

    // ARM runs south from the A of CAT: one crossing, then R and M on blank cells. Only the new
    // letters are counted, so L_placed goes from 3 to 5.
    bestx = 1, besty = 0, bestd = SOUTH, besti = 1;
    place_word(1);

    // The length is given explicitly because a grid row is a plain run of cells, not a terminated
    // string.
    EXPECT_EQ(std::string(grid[1], 2), " R");
    EXPECT_EQ(grid[2][1], 'M');
    EXPECT_EQ(L_placed, 5);
    EXPECT_EQ(I_placed, 1);
    EXPECT_EQ(xplace[1], 1);
    EXPECT_EQ(yplace[1], 0);
    EXPECT_EQ(direction[1], SOUTH);

    // Field cell (row r, column c) is at screen column c + 2, row r + 2.
    EXPECT_EQ(text_at(2, 2, 3), "CAT");
    EXPECT_EQ(text_at(3, 3, 1), "R");
    EXPECT_EQ(text_at(3, 4, 1), "M");
    const struct {
        int x, y, fore, back;
    } colours[] = {
        {2, 2, 7, 1},    // the earlier word, plain again
        {3, 2, 14, 4},   // the crossing
        {3, 3, 15, 2},   // new letters
        {3, 4, 15, 2},
        {30, 15, 7, 1},  // blank field cell
        {41, 24, 7, 1},  // last field cell
    };
    for (const auto &c : colours) {
        EXPECT_EQ(fg(c.x, c.y), c.fore) << c.x << "," << c.y;
        EXPECT_EQ(bg(c.x, c.y), c.back) << c.x << "," << c.y;
    }
    EXPECT_EQ(text_at(30, 15, 1), " ");
    // Screen column 42 would be field column 40, one past the last, which is 39.
    EXPECT_EQ(text_at(42, 2, 1), " ");  // nothing beyond the field is written
}

// The checker the build tests rely on: silent on a sound puzzle, and it
// names each kind of damage.
TEST_F(Search, PuzzleCheckerFindsEachKindOfDamage) {
    const struct {
        const char *what;
        void (*damage)();
    } cases[] = {
        {"nothing", [] {}},
        {"a stray letter", [] { grid[22][0] = 'Q'; }},
        {"a changed letter", [] { grid[yplace[0]][xplace[0]] = '#'; }},
        {"a direction not allowed", [] { direction_allowed[0] &= ~direction[0]; }},
        {"a word not placed", [] { direction[1] = 0; }},
        {"a rectangle too small", [] { n_row -= 1; }},
        {"a rectangle too large", [] { n_col += 1; }},
        {"a rectangle off the field", [] { start_col = GRID_COLS - 1; }},
        {"counters out of step", [] { ++I_placed; }},
    };
    for (const auto &c : cases) {
        // Starts each case from fresh state, so that damage done by one does not carry over into
        // the next.
        reset_program_state();
        put_words({{"ELEPHANT", ALL_DIRECTIONS}, {"ANT", ALL_DIRECTIONS}, {"HEN", EAST | SOUTH}});
        host::srand(17);
        for (int w = 0; w < number_of_words; ++w) {
            best_fit(w);
            ASSERT_NE(bestd, 0);
            place_word(w);
        }
        calc_dimensions();
        // Damage comes last, after the words are placed and the rectangle is worked out, so that
        // nothing recomputes the values it has spoilt.
        c.damage();
        const auto problems = puzzle_problems();
        // Recognises the undamaged case by its address, which works only because the loop takes
        // its elements by reference.
        if (&c == &cases[0])
            EXPECT_TRUE(problems.empty()) << problems.front();
        else
            EXPECT_FALSE(problems.empty()) << c.what;
    }
}
