// The intricate method keeps what it learned of every word's places from
// one step to the next (from a number of words on); scanning every word
// afresh at every step must give the same puzzle, draw for draw.  Each case builds many seeds both
// ways and compares everything a build leaves: the field, the filler,
// every placement, the counters, and the generator's state after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/puzzle.h"
#include "engine/readings.h"

namespace {

constexpr int EAST_AND_SOUTH = 1 | 2;

// Words of three to eight letters from a few letters, so that they cross
// often, made from a seed of their own.
std::vector<std::string> made_up_words(int n, unsigned seed, const std::string &letters = "AEIRSTNLOD") {
    engine::classic_random random;
    random.seed(seed);
    std::vector<std::string> words;
    while (static_cast<int>(words.size()) < n) {
        std::string w(static_cast<std::size_t>(3 + random.draw() % 6), ' ');
        for (char &c : w) c = letters[static_cast<std::size_t>(random.draw()) % letters.size()];
        if (std::find(words.begin(), words.end(), w) == words.end()) words.push_back(w);
    }
    return words;
}

const std::vector<std::string> ANIMALS = {
    "ELEPHANT", "GIRAFFE", "KANGAROO", "CROCODILE", "ALLIGATOR", "HIPPOPOTAMUS", "RHINOCEROS",
    "CHIMPANZEE", "GORILLA", "LEOPARD", "CHEETAH", "PANTHER", "BUFFALO", "ANTELOPE",
    "ZEBRA", "OSTRICH", "PELICAN", "FLAMINGO", "PENGUIN", "DOLPHIN"};
const std::vector<std::string> SCIENCE = {"ATOM", "CELL", "GENE", "MASS", "HEAT", "WAVE", "ACID",
                                          "BASE", "IRON", "GAS", "ION", "LENS", "ORBIT", "SOLAR",
                                          "LUNAR", "PRISM", "FORCE", "SPEED", "LIGHT", "SOUND"};
const std::vector<std::string> LONG = {"PHOTOSYNTHESIS", "ELECTROMAGNETIC", "THERMODYNAMICS", "CHROMATOGRAPHY",
                                       "SPECTROSCOPY",   "BIOLUMINESCENCE", "MICROORGANISM",  "CONSTELLATION",
                                       "EVAPORATION",    "CONDENSATION",    "PRECIPITATION",  "TRANSPIRATION"};
// Words inside others and read backwards in others, which only the guard
// keeps from reading twice.
const std::vector<std::string> NESTED = {"PEN",  "PENGUIN", "CAT",     "CATTLE", "GOD",  "DOG", "TIN",
                                         "PLATINUM", "ART", "STAR",  "RATS",   "TONE", "NOTE", "STONE"};
// Drawn at half size: every cell stands for four.
const std::vector<std::string> SMALL_HEART = {
    "  ####    ####  ", " ######  ###### ", "################", "################", "################",
    " ############## ", "  ############  ", "   ##########   ", "    ########    ", "     ######     ",
    "      ####      ", "       ##       "};

std::vector<std::string> doubled(const std::vector<std::string> &mask) {
    std::vector<std::string> twice;
    for (const std::string &row : mask) {
        std::string wide;
        for (const char c : row) wide += std::string(2, c);
        twice.push_back(wide);
        twice.push_back(wide);
    }
    return twice;
}

struct build_case {
    const char *name;
    std::vector<std::string> words;
    int rows, cols;
    unsigned seeds;
    int directions = engine::ALL_DIRECTIONS;
    std::vector<std::string> blocked = {};
    std::vector<std::string> shape = {};
    std::string filler = "";
};

const build_case CASES[] = {
    {"animals on the program's field", ANIMALS, engine::GRID_ROWS, engine::GRID_COLS, 1000},
    {"science, east and south only", SCIENCE, engine::GRID_ROWS, engine::GRID_COLS, 500, EAST_AND_SOUTH},
    {"long words", LONG, engine::GRID_ROWS, engine::GRID_COLS, 300},
    {"words inside words, some blocked", NESTED, 16, 20, 500, engine::ALL_DIRECTIONS, {"SIN", "ANT", "TAR", "RAT"}},
    {"animals on a heart", ANIMALS, 24, 32, 300, engine::ALL_DIRECTIONS, {}, doubled(SMALL_HEART)},
    {"60 words of few letters on 40 by 40", made_up_words(60, 7), 40, 40, 150},
    {"60 words, diagonals only, a filler of their letters", made_up_words(60, 8), 40, 40, 100, 0xF0, {}, {},
     "AEIRSTNLOD"},
    {"100 words on a crowded 32 by 32", made_up_words(100, 9, "ABCDEFGHIJKLMNOP"), 32, 32, 60},
    {"150 words on 60 by 60", made_up_words(150, 10, "ABCDEFGHIJKLMNOPRSTU"), 60, 60, 20},
};

// What a build leaves, all of it.
struct outcome {
    std::string grid, filler;
    std::vector<engine::placement> place;
    int L_placed, I_placed, unfit_word;
    bool complete;
    int start_row, start_col, n_row, n_col;
    std::uint32_t random_after;
    bool operator==(const outcome &) const = default;
};

// Counts what the build tells its watcher, which must not change either.
class counting_watcher : public engine::build_observer {
public:
    std::string told;
    void progress(const engine::puzzle &, const char *message, int k) override {
        told += message;
        told += std::to_string(k);
    }
    void word_placed(const engine::puzzle &, int w, std::uint64_t crossed) override {
        told += "+" + std::to_string(w) + "/" + std::to_string(crossed);
    }
};

struct built {
    outcome result;
    std::string told;
};

built build(const build_case &c, unsigned seed, bool kept, bool watched) {
    engine::puzzle p(c.rows, c.cols);
    std::vector<engine::word_record> words;
    for (const std::string &w : c.words) words.push_back({w, c.directions});
    p.set_words(std::move(words));
    if (!c.blocked.empty()) p.blocked = engine::index_words(c.blocked);
    if (!c.shape.empty()) engine::set_shape(p, c.shape);
    p.filler_letters = c.filler;
    p.keep_offers_from = kept ? 0 : std::numeric_limits<int>::max();
    p.random.seed(seed);
    counting_watcher watcher;
    engine::make_puzzle(p, *engine::method_named("intricate"), watched ? &watcher : nullptr);
    return {{p.grid.as_text(), p.rgrid.as_text(), p.place, p.L_placed, p.I_placed, p.unfit_word, p.puzzle_flag,
             p.start_row, p.start_col, p.n_row, p.n_col, p.random.state()},
            watcher.told};
}

std::string placements(const std::vector<engine::placement> &place) {
    std::string text;
    for (const engine::placement &at : place)
        text += "(" + std::to_string(at.row) + "," + std::to_string(at.col) + "," + std::to_string(at.direction) + ")";
    return text;
}

// The sanitizers' build runs ten times slower: a tenth of the seeds there.
#ifdef LEXIGRV_SANITIZED
constexpr unsigned SEED_SHARE = 10;
#else
constexpr unsigned SEED_SHARE = 1;
#endif

TEST(KeptScores, EveryPuzzleAndEveryDrawAsAFreshScanOfEveryWordGives) {
    for (const build_case &c : CASES) {
        int complete = 0;
        for (unsigned seed = 1; seed <= std::max(1u, c.seeds / SEED_SHARE); ++seed) {
            // Every tenth build is watched: the watcher hears the same.
            const bool watched = seed % 10 == 0;
            const built kept = build(c, seed, true, watched), afresh = build(c, seed, false, watched);
            complete += afresh.result.complete;
            ASSERT_EQ(kept.result, afresh.result)
                << c.name << ", seed " << seed << "\nkept:   " << placements(kept.result.place)
                << "\nafresh: " << placements(afresh.result.place);
            ASSERT_EQ(kept.told, afresh.told) << c.name << ", seed " << seed;
        }
        // A case whose builds all fail early would compare little.
        EXPECT_GT(complete, 0) << c.name;
    }
}

}  // namespace
