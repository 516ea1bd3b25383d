// Decoys planted in the filler, checked from the outside: only filler
// cells of the rectangle change, no list word and no blocked word reads
// anywhere it did not read before (a search of the support's own over the
// whole field), and the puzzle's own stream is left as it was.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/decoys.h"
#include "engine/readings.h"
#include "support/second_words.h"

namespace {

const std::vector<std::string> ANIMALS = {
    "ELEPHANT", "GIRAFFE", "KANGAROO", "CROCODILE", "ALLIGATOR", "HIPPOPOTAMUS", "RHINOCEROS",
    "CHIMPANZEE", "GORILLA", "LEOPARD", "CHEETAH", "PANTHER", "BUFFALO", "ANTELOPE",
    "ZEBRA", "OSTRICH", "PELICAN", "FLAMINGO", "PENGUIN", "DOLPHIN"};
// Short words that share their letters, where a false start runs into
// another word easily.
const std::vector<std::string> SHARING = {"STAR", "RATS", "ARTS", "TSAR", "STARE", "TEAR", "RATE", "TARE",
                                          "EAST", "SEAT", "TEAS", "SATE"};
const std::vector<std::string> THREE_LETTERS = {"CAT", "DOG", "OWL", "HEN", "BAT", "RAT", "EMU", "YAK"};

// Each word's first four letters, blocked: a decoy that runs on into a
// fourth letter by chance must then be refused.
std::vector<std::string> first_fours(const std::vector<std::string> &words) {
    std::vector<std::string> blocked;
    for (const std::string &w : words) blocked.push_back(w.substr(0, 4));
    return blocked;
}

engine::puzzle built(const std::vector<std::string> &words, const std::vector<std::string> &blocked, unsigned seed) {
    engine::puzzle p(engine::GRID_ROWS, engine::GRID_COLS);
    p.set_words({words.begin(), words.end()});
    if (!blocked.empty()) p.blocked = engine::index_words(blocked);
    p.random.seed(seed);
    engine::make_puzzle(p, *engine::method_named("quick"));
    return p;
}

std::vector<std::string> rows_of(const engine::puzzle &p, bool letters) {
    std::vector<std::string> rows;
    for (int r = 0; r < p.rows; ++r) {
        std::string row;
        for (int c = 0; c < p.cols; ++c) row += letters ? p.puzzle_letter(r, c) : (p.grid[r][c] == ' ' ? '*' : ' ');
        rows.push_back(row);
    }
    return rows;
}

using reading_key = std::tuple<std::string, int, int, int, int>;

// Every reading of the words through a filler cell, anywhere on the field.
std::set<reading_key> readings(const engine::puzzle &p, const std::vector<std::string> &words) {
    std::set<reading_key> found;
    for (const test::word_reading &r : test::readings_through_filler(rows_of(p, true), rows_of(p, false), words))
        found.insert({r.word, r.row, r.col, r.dx, r.dy});
    return found;
}

bool in_rectangle(const engine::puzzle &p, int r, int c) {
    return r >= p.start_row && r < p.start_row + p.n_row && c >= p.start_col && c < p.start_col + p.n_col;
}

}  // namespace

TEST(Decoys, PlantedOnlyInTheFillerAndReadingNoWord) {
    const struct {
        const char *what;
        std::vector<std::string> words, blocked;
        bool plants;
    } cases[] = {
        {"animals", ANIMALS, {}, true},
        {"animals, their first four letters blocked", ANIMALS, first_fours(ANIMALS), true},
        {"words sharing their letters", SHARING, {}, true},
        {"three letters, which no false start is short of", THREE_LETTERS, {}, false},
    };
    for (const auto &c : cases)
        for (const unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
            SCOPED_TRACE(testing::Message() << c.what << ", seed " << seed);
            engine::puzzle p = built(c.words, c.blocked, seed);
            ASSERT_TRUE(p.puzzle_flag);
            const engine::puzzle before = p;
            const int planted = engine::plant_decoys(p, 2);
            EXPECT_EQ(planted > 0, c.plants) << planted;
            EXPECT_EQ(planted, p.decoys_planted);
            for (int r = 0; r < p.rows; ++r)
                for (int col = 0; col < p.cols; ++col)
                    if (p.puzzle_letter(r, col) != before.puzzle_letter(r, col)) {
                        EXPECT_TRUE(before.grid[r][col] == ' ' && in_rectangle(p, r, col)) << r << "," << col;
                    }
            // Whatever read before (a filler with no way round it) may stay;
            // nothing new may.
            const std::set<reading_key> was = readings(before, c.words), now = readings(p, c.words);
            for (const reading_key &r : now) EXPECT_TRUE(was.count(r)) << std::get<0>(r) << " read again";
            const std::set<reading_key> blocked_was = readings(before, c.blocked), blocked_now = readings(p, c.blocked);
            for (const reading_key &r : blocked_now) EXPECT_TRUE(blocked_was.count(r)) << std::get<0>(r) << " spelled";
        }
}

// The decoys draw from a stream of their own: the puzzle's is where it
// was, and the same puzzle gets the same decoys.
TEST(Decoys, TheSameSeedPlantsTheSameAndLeavesThePuzzlesStream) {
    engine::puzzle a = built(ANIMALS, {}, 7), b = a;
    const std::uint32_t stream = a.random.state();
    engine::plant_decoys(a, 1);
    engine::plant_decoys(b, 1);
    EXPECT_EQ(a.random.state(), stream);
    EXPECT_EQ(a.rgrid, b.rgrid);
    EXPECT_GT(a.decoys_planted, 0);
}
