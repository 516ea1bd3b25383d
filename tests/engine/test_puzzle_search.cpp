// The placement searches and place_word, on the engine alone.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/puzzle.h"
#include "support/field.h"
#include "support/puzzle_check.h"

namespace {

using engine::ALL_DIRECTIONS;
using engine::GRID_COLS;
using engine::GRID_ROWS;

using test::z;

// A fresh word list for the field, every word unplaced; the letters on the
// field stay.
void put_words(std::initializer_list<std::pair<const char *, int>> entries) {
    std::vector<engine::word_record> words;
    for (const auto &[text, set] : entries) words.push_back({text, set});
    z.set_words(std::move(words));
}

constexpr int EAST = 1, SOUTH = 2, WEST = 4, NORTH = 8, SOUTHEAST = 32;
constexpr int VERTICAL = SOUTH | NORTH;
constexpr int DIAGONALS = 0xF0;

struct compass {
    int bit, dx, dy;
};
constexpr compass COMPASS[engine::N_STEPS] = {{1, 1, 0},   {2, 0, 1},  {4, -1, 0},   {8, 0, -1},
                                           {16, 1, -1}, {32, 1, 1}, {64, -1, -1}, {128, -1, 1}};

const compass &compass_of(int bit) {
    for (const compass &c : COMPASS)
        if (c.bit == bit) return c;
    ADD_FAILURE() << "no direction " << bit;
    return COMPASS[0];
}

void put_letters(int col, int row, int bit, const char *letters) {
    const compass &c = compass_of(bit);
    for (int k = 0; letters[k]; ++k) z.grid[row + k * c.dy][col + k * c.dx] = letters[k];
    engine::index_field(z);
}

struct result {
    int x, y, d, i;
    bool operator==(const result &) const = default;
};
result current() {
    return {z.bestx, z.besty, z.bestd, z.besti};
}
std::string show(const result &r) {
    return "(x " + std::to_string(r.x) + ", y " + std::to_string(r.y) + ", d " + std::to_string(r.d) + ", i " +
           std::to_string(r.i) + ")";
}

// Intersections of word w at a position, or -1 when it leaves the field
// or meets another letter.
int score_at(int w, int x, int y, int bit) {
    const compass &c = compass_of(bit);
    const char *letters = z.word[w].letter.c_str();
    int I = 0;
    for (int k = 0; letters[k]; ++k) {
        const int col = x + k * c.dx, row = y + k * c.dy;
        if (col < 0 || col >= GRID_COLS || row < 0 || row >= GRID_ROWS) return -1;
        const char cell = z.grid[row][col];
        if (cell == ' ') continue;
        if (cell != letters[k]) return -1;
        ++I;
    }
    return I;
}

// The searches as their rules read, examining every letter and drawing
// the random numbers in the stated order: the oracle for the real ones.
// best and one keep a list of twenty; worst keeps one position, replaced
// by the k-th of the best score with a chance of its weight (9 straight,
// 1 diagonal) in the total weight so far, drawn as a 30-bit number from
// two draws whenever the total exceeds its own weight.
enum class rule { best, worst, one };

result model_search(rule kind, int w, result before) {
    constexpr int N = 20;
    int x[N], y[N], d[N], i[N], found = 0;
    long total = 0;
    result kept{};
    for (int k = 0; k < N; ++k) d[k] = 0, i[k] = 0;
    const int L = z.word[w].length() - 1;
    for (const compass &s : COMPASS) {
        if (!(z.word[w].direction_allowed & s.bit)) continue;
        for (int R = 0; R < GRID_ROWS; ++R) {
            if (R + s.dy * L < 0 || R + s.dy * L > GRID_ROWS - 1) continue;
            for (int C = 0; C < GRID_COLS; ++C) {
                if (C + s.dx * L < 0 || C + s.dx * L > GRID_COLS - 1) continue;
                int ok = 1, I = 0;
                for (int k = 0; k <= L; ++k) {
                    const char cell = z.grid[R + k * s.dy][C + k * s.dx];
                    if (cell == ' ') continue;
                    if (cell == z.word[w].letter[k])
                        ++I;
                    else
                        ok = 0;
                }
                if (!ok) continue;
                if (kind == rule::worst) {
                    if (total > 0 && I > kept.i) continue;
                    if (total == 0 || I < kept.i) total = 0;
                    const int weight = s.dx * s.dy == 0 ? 9 : 1;
                    total += weight;
                    if (total > weight) {
                        const long hi = z.random.draw();
                        const long wide = hi * 32768 + z.random.draw();
                        if (wide % total >= weight) continue;
                    }
                    kept = {C, R, s.bit, I};
                    continue;
                }
                if (kind == rule::best) {
                    if (I < i[0]) continue;
                    if (I > i[0]) found = 0;
                } else if (I != 1) {
                    continue;
                }
                int slot = found;
                if (found < N) {
                    ++found;
                } else {
                    if (z.random.draw() % 20 != 0) continue;
                    slot = z.random.draw() % 20;
                }
                x[slot] = C, y[slot] = R, d[slot] = s.bit, i[slot] = I;
            }
        }
    }
    if (kind == rule::worst) {
        if (total == 0) before.d = 0;
        return total == 0 ? before : kept;
    }
    if (found == 0) {
        if (kind == rule::one) return model_search(rule::best, w, before);
        before.d = 0;
        return before;
    }
    const int k = found == 1 ? 0 : z.random.draw() % found;
    return {x[k], y[k], d[k], i[k]};
}

void run_search(rule kind, int w) {
    switch (kind) {
        case rule::best:
            engine::best_fit(z, w);
            break;
        case rule::worst:
            engine::worst_fit(z, w);
            break;
        case rule::one:
            engine::one_intersection_fit(z, w);
            break;
    }
}

const char *name_of(rule kind) {
    return kind == rule::best ? "best_fit" : kind == rule::worst ? "worst_fit" : "one_intersection_fit";
}

// Runs the real search and the model from the same seed; they must agree
// on the position and on how many random numbers they drew.
void expect_search_matches_model(rule kind, int w, unsigned seed) {
    const result before = current();
    z.random.seed(seed);
    const result expected = model_search(kind, w, before);
    const int next_expected = z.random.draw();
    z.random.seed(seed);
    run_search(kind, w);
    ASSERT_EQ(current(), expected) << name_of(kind) << " word " << z.word[w].letter << " seed " << seed << ": got "
                                   << show(current()) << ", model " << show(expected);
    ASSERT_EQ(z.random.draw(), next_expected)
        << name_of(kind) << " drew a different number of values";
    if (z.bestd) {
        EXPECT_EQ(score_at(w, z.bestx, z.besty, z.bestd),
                  z.besti)
            << name_of(kind) << " seed " << seed;
    }
}

// The classic portable generator, so that a seed gives the same puzzle on
// any machine.
TEST(Random, TheClassicSequence) {
    engine::classic_random random;
    random.seed(1);
    EXPECT_EQ(random.draw(), 16838);
    EXPECT_EQ(random.draw(), 5758);
    EXPECT_EQ(random.draw(), 10113);
}

}  // namespace

class Search : public test::Field {};

TEST_F(Search, EverySearchMatchesItsRulesAndDrawOrderWhileAPuzzleGrows) {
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
            z.grid.fill(' ');
            engine::index_field(z);
            for (int w = 0; w < z.number_of_words(); ++w) {
                expect_search_matches_model(kind, w, seed * 100 + w);
                if (z.bestd) engine::place_word(z, w);
            }
        }
}

TEST_F(Search, ChosenPositionIsAlwaysOneOfTheFieldsOwn) {
    // An empty field: thousands of equal positions, most of them only
    // reachable through the replacement rule.
    put_words({{"ABCDEFGHIJKLMNOPQRST", ALL_DIRECTIONS}, {"XY", ALL_DIRECTIONS}});
    for (rule kind : {rule::best, rule::worst, rule::one})
        for (int w = 0; w < z.number_of_words(); ++w)
            for (unsigned seed = 1; seed <= 40; ++seed) {
                z.random.seed(seed);
                run_search(kind, w);
                ASSERT_NE(z.bestd, 0);
                ASSERT_EQ(score_at(w, z.bestx, z.besty, z.bestd), 0)
                    << name_of(kind) << " seed " << seed;
            }
}

TEST_F(Search, SameSeedGivesTheSamePosition) {
    put_words({{"GIRAFFE", ALL_DIRECTIONS}});
    put_letters(3, 3, SOUTHEAST, "FRAGILE");
    for (rule kind : {rule::best, rule::worst, rule::one}) {
        z.random.seed(99);
        run_search(kind, 0);
        const result first = current();
        z.random.seed(99);
        run_search(kind, 0);
        EXPECT_EQ(current(), first) << name_of(kind);
    }
}

struct FieldCase {
    const char *what;
    const char *word;
    int allowed;
    void (*lay)();
    result expected;  // from best_fit
};

TEST_F(Search, BestFitOnHandMadeFields) {
    const FieldCase cases[] = {
        {"every letter on a matching letter",
         "DOG",
         EAST,
         [] { put_letters(4, 3, EAST, "DOG"); },
         {4, 3, EAST, 3}},
        {"reversed, given by its first letter",
         "GOD",
         EAST | WEST,
         [] { put_letters(4, 3, EAST, "DOG"); },
         {6, 3, WEST, 3}},
        {"crossing two words at once",
         "SPOT",
         SOUTH,
         [] {
             put_letters(10, 5, EAST, "ASK");
             put_letters(8, 8, EAST, "BOTTLE");
         },
         {11, 5, SOUTH, 2}},
        // Three matches and one other letter: never chosen, whatever else
        // the field offers.
        {"a conflicting letter spoils a position",
         "CATS",
         EAST,
         [] {
             put_letters(0, 0, EAST, "CATX");
             put_letters(30, 20, EAST, "SO");
         },
         {27, 20, EAST, 1}},
        // Accented capitals are other characters.
        {"characters compare exactly",
         "CAFE",
         EAST,
         [] {
             put_letters(0, 0, EAST, "CAF\x90");
             put_letters(0, 22, EAST, "C");
         },
         {0, 22, EAST, 1}},
    };
    for (const FieldCase &c : cases) {
        z.grid.fill(' ');
        put_words({{c.word, c.allowed}});
        c.lay();
        z.random.seed(5);
        engine::best_fit(z, 0);
        EXPECT_EQ(current(), c.expected) << c.what << ": got " << show(current());
    }
}

TEST_F(Search, WordsThatFitNowhereLeaveTheOldResult) {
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
            z.bestx = 7, z.besty = 8, z.bestd = EAST,
            z.besti = 9;
            run_search(kind, 0);
            EXPECT_EQ(current(), (result{7, 8, 0, 9}))
                << name_of(kind) << " " << c.letters.size() << " letters, directions " << c.allowed;
        }
    // The same 25 letters across the field do fit.
    put_words({{len25.c_str(), VERTICAL | EAST}});
    engine::best_fit(z, 0);
    EXPECT_EQ(z.bestd, EAST);
}

TEST_F(Search, OneIntersectionPrefersASingleCrossing) {
    put_words({{"ABCDE", EAST}});
    put_letters(0, 0, EAST, "ABCDE");  // five crossings; every shift conflicts
    put_letters(20, 10, EAST, "C");    // one crossing, from column 18 only
    z.random.seed(3);
    engine::one_intersection_fit(z, 0);
    EXPECT_EQ(current(), (result{18, 10, EAST, 1}));
    z.random.seed(3);
    engine::best_fit(z, 0);
    EXPECT_EQ(current(), (result{0, 0, EAST, 5}));
}

TEST_F(Search, OneIntersectionFallsBackToTheMostCrossings) {
    put_words({{"ABC", EAST}});
    put_letters(0, 0, EAST, "ABC");  // the only crossing positions cross all three
    z.random.seed(8);
    engine::one_intersection_fit(z, 0);
    EXPECT_EQ(current(), (result{0, 0, EAST, 3}));

    // On an empty field the fallback is best_fit itself, draw for draw.
    z.grid.fill(' ');
    put_words({{"PELICAN", ALL_DIRECTIONS}});
    z.random.seed(21);
    engine::best_fit(z, 0);
    const result best = current();
    z.random.seed(21);
    engine::one_intersection_fit(z, 0);
    EXPECT_EQ(current(), best);
}

// A watcher that asks the build to stop at its n-th question.
class stop_at : public engine::build_observer {
public:
    explicit stop_at(int n) : left_(n) {}
    bool should_stop() override { return --left_ <= 0; }
    int asked_after_stop() const { return -left_; }

private:
    int left_;
};

TEST_F(Search, AStopStopsEverySearchAndKeepsTheResult) {
    put_words({{"RHINOCEROS", ALL_DIRECTIONS}});
    const std::pair<void (*)(engine::puzzle &, int, engine::build_observer *), const char *> searches[] = {
        {engine::best_fit, "best"}, {engine::worst_fit, "worst"}, {engine::one_intersection_fit, "one"}};
    for (const auto &[search, name] : searches) {
        z.break_flag = false;
        stop_at watch(6);
        z.bestx = 1, z.besty = 2, z.bestd = 4, z.besti = 5;
        search(z, 0, &watch);
        EXPECT_TRUE(z.break_flag) << name;
        EXPECT_EQ(current(), (result{1, 2, 4, 5})) << name;
        EXPECT_EQ(watch.asked_after_stop(), 0) << name << ": asked again after the stop";
        // Once set, the flag stops the next search at once, without asking.
        search(z, 0, &watch);
        EXPECT_EQ(current(), (result{1, 2, 4, 5})) << name;
        EXPECT_EQ(watch.asked_after_stop(), 0) << name;
    }
}

// The checker the build tests rely on: silent on a sound puzzle, and it
// names each kind of damage.
TEST_F(Search, PuzzleCheckerFindsEachKindOfDamage) {
    const struct {
        const char *what;
        void (*damage)();
    } cases[] = {
        {"nothing", [] {}},
        {"a stray letter", [] { z.grid[22][0] = 'Q'; }},
        {"a changed letter",
         [] { z.grid[z.place[0].row][z.place[0].col] = '#'; }},
        {"a direction not allowed", [] { z.word[0].direction_allowed &= ~z.place[0].direction; }},
        {"a word not placed", [] { z.place[1].direction = 0; }},
        {"a rectangle too small", [] { z.n_row -= 1; }},
        {"a rectangle too large", [] { z.n_col += 1; }},
        {"a rectangle off the field", [] { z.start_col = GRID_COLS - 1; }},
        {"counters out of step", [] { ++z.I_placed; }},
    };
    for (const auto &c : cases) {
        fresh_field();
        put_words({{"ELEPHANT", ALL_DIRECTIONS}, {"ANT", ALL_DIRECTIONS}, {"HEN", EAST | SOUTH}});
        z.random.seed(17);
        for (int w = 0; w < z.number_of_words(); ++w) {
            engine::best_fit(z, w);
            ASSERT_NE(z.bestd, 0);
            engine::place_word(z, w);
        }
        engine::calc_dimensions(z);
        c.damage();
        const auto problems = test::puzzle_problems(z);
        if (&c == &cases[0])
            EXPECT_TRUE(problems.empty()) << problems.front();
        else
            EXPECT_FALSE(problems.empty()) << c.what;
    }
}

// The fewest crossings: on an empty field every position has none, and
// each is chosen with a chance of its weight (9 straight, 1 diagonal) in
// the total, wherever it comes in the scan; so the directions come out in
// the shares their positions and weights give, the last-scanned ones no
// more often than the first.
TEST_F(Search, WorstFitChoosesEveryPositionByItsWeight) {
    put_words({{"ELEPHANT", ALL_DIRECTIONS}});
    const int L = 7;
    double weight[engine::N_STEPS] = {}, total = 0;
    for (int k = 0; k < engine::N_STEPS; ++k) {
        const compass &c = COMPASS[k];
        const int rows = GRID_ROWS - L * (c.dy != 0), cols = GRID_COLS - L * (c.dx != 0);
        weight[k] = rows * cols * (c.dx * c.dy == 0 ? 9 : 1);
        total += weight[k];
    }
    constexpr int BUILDS = 4000;
    int chosen[engine::N_STEPS] = {};
    for (unsigned seed = 1; seed <= BUILDS; ++seed) {
        z.random.seed(seed);
        engine::worst_fit(z, 0);
        for (int k = 0; k < engine::N_STEPS; ++k) chosen[k] += z.bestd == COMPASS[k].bit;
    }
    for (int k = 0; k < engine::N_STEPS; ++k)
        EXPECT_NEAR(chosen[k] / double(BUILDS), weight[k] / total, 0.03) << "direction " << COMPASS[k].bit;
}
