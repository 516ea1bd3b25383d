/*
 * Retraces each placed word over the grid from its start and direction, and collects every
 * disagreement as a line of text instead of stopping at the first. The word pass marks the cells
 * it covers and adds up the word lengths; the later passes use those marks to find letters that
 * belong to no word, and the sum to check the counters. The word pass must therefore come first.
 */
#include "support/puzzle_check.h"

#include <algorithm>
#include <string>

#include "engine/puzzle.h"

namespace test {
namespace {

struct compass {
    int bit, dx, dy;
    const char *name;
};
// Rows are counted downwards, so north has dy -1. Each direction is a bit of its own, which lets
// the same value serve as a placement's direction and be tested against a word's mask of allowed
// directions.
constexpr compass COMPASS[] = {
    {1, 1, 0, "east"},        {2, 0, 1, "south"},      {4, -1, 0, "west"},        {8, 0, -1, "north"},
    {16, 1, -1, "northeast"}, {32, 1, 1, "southeast"}, {64, -1, -1, "northwest"}, {128, -1, 1, "southwest"},
};

const compass *compass_of(int bit) {
    for (const compass &c : COMPASS)
        if (c.bit == bit) return &c;
    return nullptr;
}

std::string at(int row, int col) { return "(row " + std::to_string(row) + ", col " + std::to_string(col) + ")"; }

struct checker {
    const engine::puzzle &z;
    std::vector<std::string> problems;
    // One flag per field cell, set when a placed word runs through it, whether or not the letter
    // there is right.
    std::vector<std::vector<bool>> covered;
    int letters = 0;

    explicit checker(const engine::puzzle &p)
        : z(p), covered(static_cast<std::size_t>(p.rows), std::vector<bool>(static_cast<std::size_t>(p.cols))) {}

    bool on_field(int row, int col) const {
        return row >= 0 && row < z.rows && col >= 0 && col < z.cols;
    }

    void add(const std::string &s) { problems.push_back(s); }

    // Direction 0 means the word is not placed, which is a problem only when all_placed is set. An
    // unplaced word adds nothing to letters or covered.
    void check_word(int k, bool all_placed) {
        const std::string name = z.word[k].letter;
        if (z.place[k].direction == 0) {
            if (all_placed) add(name + " is not placed");
            return;
        }
        const compass *c = compass_of(z.place[k].direction);
        if (!c) {
            add(name + " has direction value " + std::to_string(z.place[k].direction));
            return;
        }
        if (!(z.word[k].direction_allowed & c->bit)) add(name + " runs " + c->name + ", which it may not");
        const int len = static_cast<int>(name.size());
        // The full length is counted before the walk, so a word that leaves the field still counts
        // whole.
        letters += len;
        for (int i = 0; i < len; ++i) {
            const int row = z.place[k].row + i * c->dy, col = z.place[k].col + i * c->dx;
            // This has to come before the grid and covered are indexed; the walk goes in a
            // straight line, so once outside it cannot come back.
            if (!on_field(row, col)) {
                add(name + " leaves the field at " + at(row, col));
                return;
            }
            covered[row][col] = true;
            if (z.grid[row][col] != name[i])
                add(name + " letter " + std::to_string(i) + " is '" +
                    std::string(1, z.grid[row][col]) + "' at " + at(row, col));
        }
    }

    // Counts the cells that hold a letter into cells, for the counter check, and reports those
    // that no placed word covers.
    void check_unexplained_letters(int &cells) {
        cells = 0;
        for (int r = 0; r < z.rows; ++r)
            for (int c = 0; c < z.cols; ++c) {
                if (z.grid[r][c] == ' ') continue;
                ++cells;
                if (!covered[r][c])
                    add("letter '" + std::string(1, z.grid[r][c]) + "' of no word at " + at(r, c));
            }
    }

    void check_rectangle(bool tight) {
        // A rectangle has at least one row and one column, even on an empty field. When it fails
        // here, the comparisons below would mean little, so they are skipped.
        if (z.start_row < 0 || z.n_row < 1 ||
            z.start_row + z.n_row > z.rows || z.start_col < 0 ||
            z.n_col < 1 || z.start_col + z.n_col > z.cols) {
            add("rectangle rows " + std::to_string(z.start_row) + "+" +
                std::to_string(z.n_row) + ", cols " + std::to_string(z.start_col) + "+" +
                std::to_string(z.n_col) + " is not inside the field");
            return;
        }
        // The limits start inside out, so the first letter found replaces all four; bottom stays
        // -1 when there is no letter.
        int top = z.rows, bottom = -1, left = z.cols, right = -1;
        for (int r = 0; r < z.rows; ++r)
            for (int c = 0; c < z.cols; ++c) {
                if (z.grid[r][c] == ' ') continue;
                if (r < z.start_row || r >= z.start_row + z.n_row ||
                    c < z.start_col || c >= z.start_col + z.n_col)
                    add("letter at " + at(r, c) + " lies outside the rectangle");
                top = std::min(top, r), bottom = std::max(bottom, r);
                left = std::min(left, c), right = std::max(right, c);
            }
        // Letters in rows 2 to 6, for example, need start_row 2 and n_row 5. Without letters there
        // is no bounding box to compare.
        if (tight && bottom >= 0 &&
            (z.start_row != top || z.n_row != bottom - top + 1 ||
             z.start_col != left || z.n_col != right - left + 1))
            add("rectangle is not the bounding box of the letters");
    }
};

}  // namespace

std::vector<std::string> puzzle_problems(const engine::puzzle &p, const puzzle_check_options &options) {
    checker check(p);
    const engine::puzzle &z = p;
    for (int k = 0; k < p.number_of_words(); ++k) check.check_word(k, options.all_placed);
    int cells = 0;
    check.check_unexplained_letters(cells);
    if (options.rectangle) check.check_rectangle(options.tight_rectangle);
    // Words of 5 and 4 letters that cross in one cell give 9 letters on 8 cells, so L_placed must
    // be 8 and I_placed 1.
    if (options.counters &&
        (z.L_placed != cells || z.L_placed + z.I_placed != check.letters))
        check.add("counters L_placed " + std::to_string(z.L_placed) + ", I_placed " +
                  std::to_string(z.I_placed) + " for " + std::to_string(cells) + " cells and " +
                  std::to_string(check.letters) + " letters");
    return check.problems;
}

}  // namespace test
