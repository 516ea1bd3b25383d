// The dense method, checked from the outside: the placements are read back
// from the word list, the placement record and the grid alone, with a
// geometry of their own, so the checker shares no mistake with the engine.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/puzzle.h"
#include "support/second_words.h"

namespace {

const std::vector<std::string> ANIMALS = {
    "ELEPHANT", "GIRAFFE", "KANGAROO", "CROCODILE", "ALLIGATOR", "HIPPOPOTAMUS", "RHINOCEROS",
    "CHIMPANZEE", "GORILLA", "LEOPARD", "CHEETAH", "PANTHER", "BUFFALO", "ANTELOPE",
    "ZEBRA", "OSTRICH", "PELICAN", "FLAMINGO", "PENGUIN", "DOLPHIN"};
constexpr int ROWS = 23, COLS = 40, EVERY_DIRECTION = 255, EAST = 1, SOUTH = 2;

// Direction bit to step, written out again rather than taken from the engine.
struct way {
    int bit, dx, dy;
};
constexpr way WAYS[] = {{1, 1, 0},   {2, 0, 1},  {4, -1, 0},  {8, 0, -1},
                        {16, 1, -1}, {32, 1, 1}, {64, -1, -1}, {128, -1, 1}};

const way *way_of(int bit) {
    for (const way &w : WAYS)
        if (w.bit == bit) return &w;
    return nullptr;
}

engine::puzzle puzzle_of(const std::vector<std::string> &words, int allowed, unsigned seed,
                         int rows = ROWS, int cols = COLS) {
    engine::puzzle p(rows, cols);
    std::vector<engine::word_record> list;
    for (const std::string &w : words) list.push_back({w, allowed});
    p.set_words(std::move(list));
    p.random.seed(seed);
    return p;
}

// The places where the word reads in the solution's own letters.
int readings_in_solution(const engine::puzzle &p, const std::string &text) {
    const int len = static_cast<int>(text.size());
    int n = 0;
    for (int r = 0; r < p.rows; ++r)
        for (int c = 0; c < p.cols; ++c)
            for (const way &d : WAYS) {
                int k = 0;
                for (int rr = r, cc = c; k < len && rr >= 0 && cc >= 0 && rr < p.rows && cc < p.cols &&
                                         p.grid[rr][cc] == text[k];
                     rr += d.dy, cc += d.dx)
                    ++k;
                n += k == len;
            }
    return n;
}

// Every fault of a finished dense puzzle, in words.
std::vector<std::string> problems(const engine::puzzle &p) {
    std::vector<std::string> found;
    auto fault = [&found](const std::string &what) { found.push_back(what); };
    // Which words cover each cell, and along which line (a direction and
    // its reverse are one line).
    std::vector<std::vector<std::pair<int, int>>> cover(static_cast<std::size_t>(p.rows) * p.cols);
    int letters = 0;
    for (int w = 0; w < p.number_of_words(); ++w) {
        const std::string &text = p.word[w].letter;
        const way *d = way_of(p.place[w].direction);
        if (!d) {
            fault(text + " is not placed");
            continue;
        }
        if (!(p.word[w].direction_allowed & d->bit)) fault(text + " runs in a direction it may not take");
        const int line = d->dy == 0 ? 0 : d->dx == 0 ? 1 : d->dx == d->dy ? 2 : 3;
        for (int k = 0; k < static_cast<int>(text.size()); ++k) {
            const int r = p.place[w].row + k * d->dy, c = p.place[w].col + k * d->dx;
            const bool in_rect = r >= p.start_row && r < p.start_row + p.n_row && c >= p.start_col &&
                                 c < p.start_col + p.n_col && r >= 0 && c >= 0 && r < p.rows && c < p.cols;
            if (!in_rect) {
                fault(text + " leaves the rectangle");
                break;
            }
            if (p.grid[r][c] != text[k]) fault(text + " does not read at its place");
            for (const auto &[other, other_line] : cover[static_cast<std::size_t>(r) * p.cols + c])
                if (other_line == line) fault(text + " overlaps " + p.word[other].letter + " along one line");
            cover[static_cast<std::size_t>(r) * p.cols + c].push_back({w, line});
            ++letters;
        }
    }
    for (const engine::word_record &w : p.word)
        if (const std::string &text = w.letter; text.size() >= 2 && readings_in_solution(p, text) != 1) fault(text + " reads more than once");
    int covered = 0, top = p.rows, bottom = -1, left = p.cols, right = -1;
    for (int r = 0; r < p.rows; ++r)
        for (int c = 0; c < p.cols; ++c) {
            const bool used = !cover[static_cast<std::size_t>(r) * p.cols + c].empty();
            if (used != (p.grid[r][c] != ' ')) fault("a cell of the solution no word explains");
            if (!used) continue;
            ++covered;
            top = std::min(top, r), bottom = std::max(bottom, r);
            left = std::min(left, c), right = std::max(right, c);
        }
    if (p.L_placed != covered || p.I_placed != letters - covered) fault("the counters are wrong");
    if (p.start_row != top || p.start_col != left || p.n_row != bottom - top + 1 || p.n_col != right - left + 1)
        fault("the rectangle is not the bounding box");
    return found;
}

// The rectangle as shown, and where the filler shows, for the second-word
// search.
std::vector<test::word_reading> filler_readings(const engine::puzzle &p) {
    std::vector<std::string> shown, filler;
    for (int r = p.start_row; r < p.start_row + p.n_row; ++r) {
        std::string row, mask;
        for (int c = p.start_col; c < p.start_col + p.n_col; ++c) {
            row += p.puzzle_letter(r, c);
            mask += p.grid[r][c] == ' ' ? '*' : ' ';
        }
        shown.push_back(row);
        filler.push_back(mask);
    }
    std::vector<std::string> words;
    for (const engine::word_record &w : p.word) words.push_back(w.letter);
    return test::readings_through_filler(shown, filler, words);
}

// Records what the build tells its watcher; may ask it to stop after a
// number of questions.
class watcher : public engine::build_observer {
public:
    explicit watcher(int stop_after = -1) : stop_after_(stop_after) {}
    void cannot_fit(const engine::puzzle &, int w) override { unfit.push_back(w); }
    void word_placed(const engine::puzzle &, int w, std::uint64_t) override { placed.insert(w); }
    void build_ended(const engine::puzzle &, bool complete) override { ended.push_back(complete); }
    bool should_stop() override { return stop_after_ >= 0 && ++asked > stop_after_; }
    std::vector<int> unfit;
    std::set<int> placed;
    std::vector<bool> ended;
    int asked = 0;

private:
    int stop_after_;
};

// Words of three letters that share a column end to end: each begins with
// Q and goes on with two letters in order, so no word reads across two
// others, either way.
std::vector<std::string> stacking_words(int n) {
    std::vector<std::string> words;
    const std::string letters = "ABCDEFGHIJKLMNOPRSTUVWXYZ";
    for (std::size_t a = 0; a < letters.size() && static_cast<int>(words.size()) < n; ++a)
        for (std::size_t b = a + 1; b < letters.size() && static_cast<int>(words.size()) < n; ++b)
            words.push_back(std::string("Q") + letters[a] + letters[b]);
    return words;
}

TEST(DenseBuild, EveryWordPlacedSoundlyOverSeveralSeeds) {
    struct case_ {
        const char *name;
        std::vector<std::string> words;
        int allowed, rows = ROWS, cols = COLS;
    };
    const case_ cases[] = {
        {"animals, every direction", ANIMALS, EVERY_DIRECTION},
        {"animals, east and south only", ANIMALS, EAST | SOUTH},
        {"short words", {"CAT", "DOG", "EMU", "YAK", "GNU", "OWL", "BAT", "RAT", "APE", "ELK"}, EVERY_DIRECTION},
        // 120 letters in one column: the rectangle is taller than a row
        // mask is wide.
        {"a column of 130 rows", stacking_words(40), SOUTH, 130, 1},
    };
    for (const case_ &c : cases)
        for (unsigned seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            engine::puzzle p = puzzle_of(c.words, c.allowed, seed, c.rows, c.cols);
            watcher watch;
            engine::make_puzzle(p, *engine::method_named("dense"), &watch);
            ASSERT_TRUE(p.puzzle_flag);
            EXPECT_EQ(p.unfit_word, -1);
            EXPECT_EQ(watch.placed.size(), c.words.size());
            EXPECT_EQ(watch.ended, std::vector<bool>{true});
            EXPECT_EQ(problems(p), std::vector<std::string>{});
            for (const test::word_reading &r : filler_readings(p)) ADD_FAILURE() << r.describe();
        }
}

// A modest floor, far under what the method gives, so that it only trips
// when the packing has stopped packing.
TEST(DenseBuild, AnimalsPackTighterThanAQuarterOfTheField) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
        engine::puzzle p = puzzle_of(ANIMALS, EVERY_DIRECTION, seed);
        engine::make_puzzle(p, *engine::method_named("dense"));
        ASSERT_TRUE(p.puzzle_flag);
        EXPECT_GT(static_cast<double>(p.L_placed) / (p.n_row * p.n_col), 0.45) << "seed " << seed;
    }
}

TEST(DenseBuild, ASeedGivesTheSamePuzzle) {
    engine::puzzle a = puzzle_of(ANIMALS, EVERY_DIRECTION, 7), b = puzzle_of(ANIMALS, EVERY_DIRECTION, 7);
    engine::make_puzzle(a, *engine::method_named("dense"));
    engine::make_puzzle(b, *engine::method_named("dense"));
    EXPECT_EQ(a.grid.as_text(), b.grid.as_text());
    EXPECT_EQ(a.rgrid.as_text(), b.rgrid.as_text());
    EXPECT_EQ(a.place, b.place);
}

TEST(DenseBuild, WordLongerThanTheFieldFailsOnIt) {
    struct case_ {
        const char *name;
        int rows, cols, allowed;
    };
    // 12 letters: too long for 10 columns, and for 10 rows when it may
    // only run east (a diagonal needs both).
    const case_ cases[] = {{"narrow field", 10, 10, EVERY_DIRECTION}, {"east only, 10 columns", 30, 10, EAST}};
    for (const case_ &c : cases) {
        SCOPED_TRACE(c.name);
        engine::puzzle p = puzzle_of({"ZEBRA", "HIPPOPOTAMUS", "EMU"}, c.allowed, 1, c.rows, c.cols);
        watcher watch;
        engine::make_puzzle(p, *engine::method_named("dense"), &watch);
        EXPECT_FALSE(p.puzzle_flag);
        EXPECT_EQ(p.unfit_word, 1);
        EXPECT_EQ(watch.unfit, std::vector<int>{1});
        EXPECT_EQ(watch.ended, std::vector<bool>{false});
    }
}

TEST(DenseBuild, StopsWhenTheWatcherAsks) {
    engine::puzzle p = puzzle_of(ANIMALS, EVERY_DIRECTION, 3);
    watcher watch(2);
    engine::make_puzzle(p, *engine::method_named("dense"), &watch);
    EXPECT_TRUE(p.break_flag);
    EXPECT_FALSE(p.puzzle_flag);
    EXPECT_EQ(watch.asked, 3);
    EXPECT_TRUE(watch.placed.empty());
    EXPECT_EQ(watch.ended, std::vector<bool>{false});
}

}  // namespace
