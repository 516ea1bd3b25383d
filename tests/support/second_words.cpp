/*
 * Finds where listed words can be read in a filled grid with the help of at least one filler
 * letter, that is, apart from the places made up of puzzle letters alone. The search tries every
 * start cell and all eight directions on plain rows of text; the puzzle version first builds those
 * rows and a mask of the filler cells.
 */
#include "support/second_words.h"

#include "engine/puzzle.h"

namespace test {
namespace {

// Each step is {dx, dy}: columns first, then rows, with rows counted downwards.
constexpr int STEPS[][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, -1}, {1, 1}, {-1, -1}, {-1, 1}};
constexpr std::size_t SHORTEST = 3;

}  // namespace

std::string word_reading::describe() const {
    return word + " from row " + std::to_string(row) + ", col " + std::to_string(col) + " step (" +
           std::to_string(dx) + "," + std::to_string(dy) + ")";
}

std::vector<word_reading> readings_through_filler(const std::vector<std::string> &rows,
                                                  const std::vector<std::string> &filler,
                                                  const std::vector<std::string> &words) {
    std::vector<word_reading> found;
    const int height = static_cast<int>(rows.size());
    // The first row sets the width, so the other rows, and filler too, must be at least as large.
    const int width = height ? static_cast<int>(rows[0].size()) : 0;
    auto inside = [&](int r, int c) { return r >= 0 && r < height && c >= 0 && c < width; };
    for (const std::string &w : words) {
        if (w.size() < SHORTEST) continue;
        const int len = static_cast<int>(w.size());
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c)
                for (const auto &s : STEPS) {
                    // The start is inside and the path is straight, so checking the last cell is
                    // enough. Four letters going left from column 2 would end at column -1 and are
                    // skipped.
                    if (!inside(r + (len - 1) * s[1], c + (len - 1) * s[0])) continue;
                    bool reads = true, via_filler = false;
                    for (int i = 0; i < len && reads; ++i) {
                        const int rr = r + i * s[1], cc = c + i * s[0];
                        reads = rows[rr][cc] == w[i];
                        via_filler = via_filler || filler[rr][cc] != ' ';
                    }
                    // A word that is the same backwards, such as LEVEL, is found twice, once from
                    // each end.
                    if (reads && via_filler) found.push_back({w, r, c, s[0], s[1]});
                }
    }
    return found;
}

std::vector<word_reading> field_readings_through_filler(const engine::puzzle &z) {
    std::vector<std::string> rows, filler, words;
    for (int r = 0; r < z.rows; ++r) {
        std::string shown, mask;
        for (int c = 0; c < z.cols; ++c) {
            // A blank in grid means no word letter is there, so the letter shown comes from rgrid
            // and the mask gets a star; any mask character but a blank marks filler.
            const bool blank = z.grid[r][c] == ' ';
            shown += blank ? z.rgrid[r][c] : z.grid[r][c];
            mask += blank ? '*' : ' ';
        }
        rows.push_back(shown);
        filler.push_back(mask);
    }
    for (const engine::word_record &w : z.word) words.push_back(w.letter);
    return readings_through_filler(rows, filler, words);
}

}  // namespace test
