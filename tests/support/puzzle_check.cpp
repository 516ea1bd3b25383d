#include "support/puzzle_check.h"

#include <algorithm>
#include <string>

#include "program/lexigrv.h"

namespace test {
namespace {

struct compass {
    int bit, dx, dy;
    const char *name;
};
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

bool on_field(int row, int col) { return row >= 0 && row < GRID_ROWS && col >= 0 && col < GRID_COLS; }

struct checker {
    std::vector<std::string> problems;
    bool covered[GRID_ROWS][GRID_COLS] = {};
    int letters = 0;

    void add(const std::string &s) { problems.push_back(s); }

    void check_word(int k, bool all_placed) {
        const std::string name = session.words[k].letter;
        if (current_puzzle.place[k].direction == 0) {
            if (all_placed) add(name + " is not placed");
            return;
        }
        const compass *c = compass_of(current_puzzle.place[k].direction);
        if (!c) {
            add(name + " has direction value " + std::to_string(current_puzzle.place[k].direction));
            return;
        }
        if (!(session.words[k].direction_allowed & c->bit)) add(name + " runs " + c->name + ", which it may not");
        const int len = static_cast<int>(name.size());
        letters += len;
        for (int i = 0; i < len; ++i) {
            const int row = current_puzzle.place[k].row + i * c->dy, col = current_puzzle.place[k].col + i * c->dx;
            if (!on_field(row, col)) {
                add(name + " leaves the field at " + at(row, col));
                return;
            }
            covered[row][col] = true;
            if (current_puzzle.grid[row][col] != name[i])
                add(name + " letter " + std::to_string(i) + " is '" +
                    std::string(1, current_puzzle.grid[row][col]) + "' at " + at(row, col));
        }
    }

    void check_unexplained_letters(int &cells) {
        cells = 0;
        for (int r = 0; r < GRID_ROWS; ++r)
            for (int c = 0; c < GRID_COLS; ++c) {
                if (current_puzzle.grid[r][c] == ' ') continue;
                ++cells;
                if (!covered[r][c])
                    add("letter '" + std::string(1, current_puzzle.grid[r][c]) + "' of no word at " + at(r, c));
            }
    }

    void check_rectangle(bool tight) {
        if (current_puzzle.start_row < 0 || current_puzzle.n_row < 1 ||
            current_puzzle.start_row + current_puzzle.n_row > GRID_ROWS || current_puzzle.start_col < 0 ||
            current_puzzle.n_col < 1 || current_puzzle.start_col + current_puzzle.n_col > GRID_COLS) {
            add("rectangle rows " + std::to_string(current_puzzle.start_row) + "+" +
                std::to_string(current_puzzle.n_row) + ", cols " + std::to_string(current_puzzle.start_col) + "+" +
                std::to_string(current_puzzle.n_col) + " is not inside the field");
            return;
        }
        int top = GRID_ROWS, bottom = -1, left = GRID_COLS, right = -1;
        for (int r = 0; r < GRID_ROWS; ++r)
            for (int c = 0; c < GRID_COLS; ++c) {
                if (current_puzzle.grid[r][c] == ' ') continue;
                if (r < current_puzzle.start_row || r >= current_puzzle.start_row + current_puzzle.n_row ||
                    c < current_puzzle.start_col || c >= current_puzzle.start_col + current_puzzle.n_col)
                    add("letter at " + at(r, c) + " lies outside the rectangle");
                top = std::min(top, r), bottom = std::max(bottom, r);
                left = std::min(left, c), right = std::max(right, c);
            }
        if (tight && bottom >= 0 &&
            (current_puzzle.start_row != top || current_puzzle.n_row != bottom - top + 1 ||
             current_puzzle.start_col != left || current_puzzle.n_col != right - left + 1))
            add("rectangle is not the bounding box of the letters");
    }
};

}  // namespace

std::vector<std::string> puzzle_problems(const puzzle_check_options &options) {
    checker check;
    for (int k = 0; k < session.words.size(); ++k) check.check_word(k, options.all_placed);
    int cells = 0;
    check.check_unexplained_letters(cells);
    if (options.rectangle) check.check_rectangle(options.tight_rectangle);
    if (options.counters &&
        (current_puzzle.L_placed != cells || current_puzzle.L_placed + current_puzzle.I_placed != check.letters))
        check.add("counters L_placed " + std::to_string(current_puzzle.L_placed) + ", I_placed " +
                  std::to_string(current_puzzle.I_placed) + " for " + std::to_string(cells) + " cells and " +
                  std::to_string(check.letters) + " letters");
    return check.problems;
}

}  // namespace test
