// The letter field: trimming the puzzle rectangle and the filler letters.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/puzzle.h"
#include "support/field.h"

namespace {

using engine::GRID_COLS;
using engine::GRID_ROWS;
using test::set_list;
using test::z;

// Steps dx columns and dy rows per letter up to the terminating zero, overwriting what is there.
// Nothing here checks the edges, so callers must pick a start and step that keep the whole word on
// the field.
void put_letters(int row, int col, int dx, int dy, const char *letters) {
    for (int k = 0; letters[k]; ++k) z.grid[row + k * dy][col + k * dx] = letters[k];
}

std::string field(const engine::letter_field &cells) { return cells.as_text(); }

}  // namespace

class Grid : public test::Field {};

// One layout and the rectangle expected for it. lay is a plain function pointer, so its lambdas
// capture nothing and write straight to the shared z.
struct DimensionCase {
    const char *what;
    void (*lay)();
    int start_row, n_row, start_col, n_col;
};

TEST_F(Grid, CalcDimensionsGivesTheBoundingBoxOfTheLetters) {
    const DimensionCase cases[] = {
        {"one word east at row 5, column 3", [] { put_letters(5, 3, 1, 0, "ELEPHAN"); }, 5, 1, 3, 7},
        {"words on all four edges",
         [] {
             put_letters(0, 10, 1, 0, "TOP");
             // Row 22 and, below, column 39 are the field's last, so the box must come out as the
             // full 23 by 40.
             put_letters(22, 10, 1, 0, "BOTTOM");
             put_letters(8, 0, 0, 1, "LEFT");
             put_letters(8, 39, 0, 1, "RIGHT");
         },
         0, 23, 0, 40},
        {"one cell in the last corner", [] { z.grid[22][39] = 'Z'; }, 22, 1, 39, 1},
        {"a diagonal going up", [] { put_letters(12, 20, 1, -1, "DIAGONAL"); }, 5, 8, 20, 8},
        {"two words far apart",
         [] {
             // WEST runs left from column 30 and DOWN ends on row 18, so the box spans rows 2 to
             // 18 (17) and columns 5 to 30 (26).
             put_letters(2, 30, -1, 0, "WEST");
             put_letters(15, 5, 0, 1, "DOWN");
         },
         2, 17, 5, 26},
    };
    for (const DimensionCase &c : cases) {
        // The cases share one field; letters left from the case before would stretch the box.
        z.grid.fill(' ');
        c.lay();
        engine::calc_dimensions(z);
        EXPECT_EQ(z.start_row, c.start_row) << c.what;
        EXPECT_EQ(z.n_row, c.n_row) << c.what;
        EXPECT_EQ(z.start_col, c.start_col) << c.what;
        EXPECT_EQ(z.n_col, c.n_col) << c.what;
    }
}

TEST_F(Grid, CalcDimensionsUndoesAWidenedRectangle) {
    put_letters(4, 6, 1, 1, "CROSS");
    engine::calc_dimensions(z);
    // Wider than the letters on every side: the second call must shrink it back to CROSS, which
    // runs from 4,6 to 8,10.
    z.start_row = 0, z.n_row = GRID_ROWS, z.start_col = 2,
    z.n_col = 30;
    engine::calc_dimensions(z);
    EXPECT_EQ(z.start_row, 4);
    EXPECT_EQ(z.n_row, 5);
    EXPECT_EQ(z.start_col, 6);
    EXPECT_EQ(z.n_col, 5);
}

TEST_F(Grid, AlphabetFillerUsesEveryCapitalAndNothingElse) {
    put_letters(3, 3, 1, 0, "KEEP");
    const std::string solution = field(z.grid);
    z.random.seed(7);
    engine::truly_random_grid(z);
    const std::string filler = z.rgrid.as_text();
    // A set holds its letters sorted and once each, so one comparison catches both a missing
    // capital and a stray character.
    std::set<char> seen(filler.begin(), filler.end());
    EXPECT_EQ(std::string(seen.begin(), seen.end()), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(field(z.grid), solution);
}

TEST_F(Grid, WordListFillerUsesOnlyTheListsLettersAndFavoursShortWords) {
    set_list({"AB", "CDEFGHIJKLMNOPQRSTUVWXYZ", "\x8e\x99"});  // the last one is CP437 accents
    put_letters(0, 0, 0, 1, "AB");
    const std::string solution = field(z.grid);
    z.random.seed(11);
    engine::pseudo_random_grid(z);
    int count[256] = {};
    // Without the cast, an accent such as 0x8e could be a negative index where char is signed.
    for (char c : z.rgrid.as_text()) ++count[static_cast<unsigned char>(c)];
    std::string seen;
    for (int c = 0; c < 256; ++c)
        if (count[c]) seen += static_cast<char>(c);
    EXPECT_EQ(seen, "ABCDEFGHIJKLMNOPQRSTUVWXYZ\x8e\x99");
    // A word is drawn first, then one of its letters: each letter of the
    // two-letter words turns up about twelve times as often as one of the
    // long word's.
    EXPECT_GT(count['A'], 5 * count['M']);
    // With three words, an accent's chance is 1/3 * 1/2 = 1/6 and M's is 1/3 * 1/24 = 1/72; asking
    // for five times leaves room for chance.
    EXPECT_GT(count[0x8e], 5 * count['M']);
    EXPECT_EQ(field(z.grid), solution);
}

TEST_F(Grid, FillersRepeatForTheSameSeed) {
    set_list({"LION", "TIGER", "ZEBRA", "OKAPI"});
    for (void (*fill)(engine::puzzle &) : {engine::truly_random_grid, engine::pseudo_random_grid}) {
        z.random.seed(1234);
        fill(z);
        const std::string first = field(z.rgrid);
        // The first fill moved the generator on, so it must be seeded again before the second.
        z.random.seed(1234);
        fill(z);
        EXPECT_EQ(field(z.rgrid), first);
    }
}
