// Filler letters never complete a second place where a list word reads:
// both refills and the mending after a build, on lists built to provoke
// it, checked by a search of its own over the whole field.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/puzzle.h"
#include "engine/readings.h"
#include "support/field.h"
#include "support/second_words.h"

namespace {

using engine::GRID_COLS;
using engine::GRID_ROWS;
using test::set_list;
using test::z;


const std::string ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

struct laid_word {
    const char *letters;
    int row, col, dx, dy;
};

void lay(const std::vector<laid_word> &laid) {
    z.grid.fill(' ');
    for (const laid_word &l : laid)
        for (int k = 0; l.letters[k]; ++k) z.grid[l.row + k * l.dy][l.col + k * l.dx] = l.letters[k];
}

bool is_filler(int r, int c) { return z.grid[r][c] == ' '; }
int order_of(int r, int c) { return r * GRID_COLS + c; }

// The letter a cell showed when the filler of cell `now` was drawn: the
// words' letters, and the filler cells drawn before it; 0 for the rest.
char known_before(int r, int c, int now) {
    if (!is_filler(r, c)) return z.grid[r][c];
    return order_of(r, c) < now ? z.rgrid[r][c] : 0;
}

bool would_complete(int r, int c, char letter) {
    static constexpr int STEPS[][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, -1}, {1, 1}, {-1, -1}, {-1, 1}};
    const int now = order_of(r, c);
    for (int w = 0; w < z.number_of_words(); ++w) {
        const std::string text = z.word[w].letter;
        const int len = static_cast<int>(text.size());
        if (len < 3) continue;
        for (const auto &s : STEPS)
            for (int k = 0; k < len; ++k) {
                bool reads = true;
                for (int i = 0; i < len && reads; ++i) {
                    const int rr = r + (i - k) * s[1], cc = c + (i - k) * s[0];
                    if (rr < 0 || rr >= GRID_ROWS || cc < 0 || cc >= GRID_COLS) {
                        reads = false;
                        break;
                    }
                    const char shown = i == k ? letter : known_before(rr, cc, now);
                    reads = shown == text[i];
                }
                if (reads) return true;
            }
    }
    return false;
}

// Filler cells where every letter of the source would have completed a
// word with what was decided before them.
std::set<int> unavoidable_cells(const std::string &source) {
    std::set<int> cells;
    for (int r = 0; r < GRID_ROWS; ++r)
        for (int c = 0; c < GRID_COLS; ++c) {
            if (!is_filler(r, c)) continue;
            bool avoidable = false;
            for (char l : source) avoidable = avoidable || !would_complete(r, c, l);
            if (!avoidable) cells.insert(order_of(r, c));
        }
    return cells;
}

int last_filler_cell(const test::word_reading &reading) {
    const int len = static_cast<int>(reading.word.size());
    int last = -1;
    for (int i = 0; i < len; ++i) {
        const int r = reading.row + i * reading.dy, c = reading.col + i * reading.dx;
        if (is_filler(r, c)) last = std::max(last, order_of(r, c));
    }
    return last;
}

std::string letters_outside(const std::string &source) {
    std::string stray;
    for (int r = 0; r < GRID_ROWS; ++r)
        for (int c = 0; c < GRID_COLS; ++c)
            if (source.find(z.rgrid[r][c]) == std::string::npos) stray += z.rgrid[r][c];
    return stray;
}

struct refill_case {
    const char *what;
    std::vector<std::string> words;
    std::vector<laid_word> laid;
    void (*refill)(engine::puzzle &);
    std::string source;
};

const std::vector<laid_word> ANAGRAMS_LAID = {
    {"EAT", 5, 5, 1, 0}, {"TEA", 10, 20, 0, 1}, {"ATE", 20, 2, 1, -1}, {"ETA", 0, 39, -1, 1}};
const std::vector<laid_word> AB_LAID = {
    {"AAB", 5, 5, 1, 0}, {"BAB", 12, 30, 0, -1}, {"ABBB", 18, 10, 1, 1}, {"AAB", 0, 0, 0, 1}};

const refill_case REFILL_CASES[] = {
    {"short anagrams, from the alphabet",
     {"EAT", "TEA", "ATE", "ETA"},
     ANAGRAMS_LAID,
     engine::truly_random_grid,
     ALPHABET},
    {"short anagrams, from the word list",
     {"EAT", "TEA", "ATE", "ETA"},
     ANAGRAMS_LAID,
     engine::pseudo_random_grid,
     "EAT"},
    {"a two-letter alphabet, from the word list",
     {"AAB", "BAB", "ABBB"},
     AB_LAID,
     engine::pseudo_random_grid,
     "AB"},
    {"two-letter words are not guarded", {"AB", "BA"}, {{"AB", 3, 3, 1, 0}}, engine::pseudo_random_grid, "AB"},
};

class Filler : public test::Field {};

}  // namespace

TEST_F(Filler, RefillsCompleteNoSecondWordUnlessNoLetterAvoidsIt) {
    for (const refill_case &t : REFILL_CASES) {
        int redraws = 0, unavoidable = 0;
        for (unsigned seed : {1u, 2u, 3u, 77u}) {
            SCOPED_TRACE(testing::Message() << t.what << ", seed " << seed);
            fresh_field();
            set_list(t.words);
            lay(t.laid);
            const std::string solution = z.grid.as_text();
            z.random.seed(seed);
            t.refill(z);

            const std::set<int> stuck = unavoidable_cells(t.source);
            EXPECT_EQ(z.filler_unavoidable, static_cast<int>(stuck.size()));
            EXPECT_GE(z.filler_redraws, z.filler_unavoidable);
            for (const test::word_reading &r : test::field_readings_through_filler(z))
                EXPECT_TRUE(stuck.count(last_filler_cell(r))) << r.describe();
            EXPECT_EQ(letters_outside(t.source), "");
            EXPECT_EQ(z.grid.as_text(), solution);
            redraws += z.filler_redraws;
            unavoidable += z.filler_unavoidable;
        }
        std::printf("[   INFO   ] %s: %d cells redrawn, %d unavoidable, over 4 refills\n", t.what, redraws,
                    unavoidable);
        if (std::string(t.what).find("not guarded") != std::string::npos) {
            EXPECT_EQ(redraws, 0) << t.what;
        } else {
            EXPECT_GT(redraws, 0) << t.what << ": the list did not provoke a redraw";
        }
    }
}

TEST_F(Filler, TheTwoLetterAlphabetLeavesSomeCellsUnavoidable) {
    set_list({"AAB", "BAB", "ABBB"});
    lay(AB_LAID);
    z.random.seed(5);
    engine::pseudo_random_grid(z);
    EXPECT_GT(z.filler_unavoidable, 0);
    EXPECT_FALSE(test::field_readings_through_filler(z).empty());
}

// The build draws its filler before the words are laid, then mends it
// around them: no word may read through a filler cell anywhere on the
// field, inside the rectangle or out of it (the user may widen it).
TEST_F(Filler, BuildsShowNoSecondWordByAnyMethod) {
    const std::vector<std::string> words = {"CAT", "ACT", "TAC", "ATTIC", "TACIT", "CATTLE", "TICKET", "ANT"};
    int redraws = 0;
    for (const engine::build_method &method : engine::BUILD_METHODS)
        for (unsigned seed : {1u, 9u, 31u}) {
            if (!method.menu_text) continue;
            SCOPED_TRACE(testing::Message() << "method " << method.name << ", seed " << seed);
            fresh_field();
            set_list(words);
            z.random.seed(seed);
            engine::make_puzzle(z, method);
            ASSERT_EQ(z.puzzle_flag, 1);
            EXPECT_EQ(z.filler_unavoidable, 0);
            for (const test::word_reading &r : test::field_readings_through_filler(z))
                ADD_FAILURE() << r.describe();
            redraws += z.filler_redraws;
        }
    std::printf("[   INFO   ] builds: %d cells redrawn over 12 builds\n", redraws);
    EXPECT_GT(redraws, 0);
}

namespace {

// Every place a word of the set reads on the letters the pages show, in
// any of the eight directions.
std::vector<std::string> shown_readings(const engine::puzzle &p, const std::vector<std::string> &words) {
    std::vector<std::string> found;
    const auto shown = [&p](int r, int c) {
        return r >= p.start_row && r < p.start_row + p.n_row && c >= p.start_col && c < p.start_col + p.n_col
                   ? p.puzzle_letter(r, c)
                   : '\0';
    };
    for (int r = p.start_row; r < p.start_row + p.n_row; ++r)
        for (int c = p.start_col; c < p.start_col + p.n_col; ++c)
            for (const engine::step &s : engine::STEPS)
                for (const std::string &w : words) {
                    int k = 0;
                    while (k < static_cast<int>(w.size()) && shown(r + k * s.dy, c + k * s.dx) == w[k]) ++k;
                    if (k == static_cast<int>(w.size()))
                        found.push_back(w + " at " + std::to_string(r) + "," + std::to_string(c));
                }
    return found;
}

}  // namespace

// Blocked words are kept out of every letter shown, whichever filler is
// drawn after the build; the words blocked here are ones any filler
// spells and no listed word holds, so every reading would be a fault.
TEST_F(Filler, BuildsShowNoBlockedWordWhateverTheFiller) {
    const std::vector<std::string> words = {"ZEBRA", "LION",   "HIPPO",  "MONKEY", "KOALA", "CAMEL",
                                            "BEAVER", "WALRUS", "JAGUAR", "BADGER", "OTTER", "BISON"};
    const std::vector<std::string> blocked = {"EAT", "TEA", "ATE", "NAP", "PAN", "TAN", "RAT",
                                              "ART", "TAR", "SAT", "SET", "TEN", "NET", "OAR"};
    for (const std::string &b : blocked)
        for (const std::string &w : words)
            ASSERT_TRUE(w.find(b) == std::string::npos && w.find(std::string(b.rbegin(), b.rend())) == std::string::npos)
                << b << " lies in " << w;
    int seen_before = 0;
    for (const engine::build_method &method : engine::BUILD_METHODS)
        for (unsigned seed : {2u, 5u, 40u}) {
            if (!method.menu_text) continue;
            SCOPED_TRACE(testing::Message() << "method " << method.name << ", seed " << seed);
            fresh_field();
            set_list(words);
            // Without the blocked words the same builds spell some of them.
            z.random.seed(seed);
            engine::make_puzzle(z, method);
            seen_before += static_cast<int>(shown_readings(z, blocked).size());

            fresh_field();
            set_list(words);
            z.blocked = engine::index_words(blocked);
            z.random.seed(seed);
            engine::make_puzzle(z, method);
            ASSERT_EQ(z.puzzle_flag, 1);
            for (void (*refill)(engine::puzzle &) : {engine::truly_random_grid, engine::pseudo_random_grid}) {
                for (const std::string &r : shown_readings(z, blocked)) ADD_FAILURE() << r;
                refill(z);
            }
            for (const std::string &r : shown_readings(z, blocked)) ADD_FAILURE() << r;
        }
    EXPECT_GT(seen_before, 0);
}
