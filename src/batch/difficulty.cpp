#include "difficulty.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/decoys.h"
#include "lists/alphabets.h"
#include "lists/directions.h"

namespace batch {
namespace {

// Against the usual reading, left to right and top to bottom: any step
// leftwards or upwards (west, north, northeast, northwest, southwest); in
// an alphabet read right to left, rightwards or upwards.
bool runs_backwards(const engine::step &s, bool right_to_left) {
    return (right_to_left ? s.dx > 0 : s.dx < 0) || s.dy < 0;
}

bool read_right_to_left(const engine::puzzle &p) {
    const lists::alphabet *a = lists::alphabet_named(p.alphabet);
    return a && a->right_to_left;
}
bool runs_diagonally(const engine::step &s) { return s.dx != 0 && s.dy != 0; }

// The score weighs four shares from 0 to 1 alike: diagonal words,
// backwards words, decoys per word (one a word or more counts as 1), and
// the filler's share of the cells.  Each is a way a solver's eye is led
// astray or kept searching; none is known to weigh more.
constexpr double SCORE_WEIGHT = 25.0;
constexpr double SATURATING_DECOYS_PER_WORD = 1.0;

// Shares are given to three places; the score is worked from them unrounded.
double rounded(double share) { return std::round(share * 1000.0) / 1000.0; }
double share(int part, int whole) { return whole > 0 ? static_cast<double>(part) / whole : 0.0; }

// How many words run each way.
struct runs {
    int in_direction[engine::N_STEPS] = {};
    int backwards = 0, diagonal = 0;
};

runs runs_of(const engine::puzzle &p) {
    const bool right_to_left = read_right_to_left(p);
    runs n;
    for (int w = 0; w < p.number_of_words(); ++w)
        for (int d = 0; d < engine::N_STEPS; ++d)
            if (p.place[w].direction == engine::STEPS[d].bit) {
                ++n.in_direction[d];
                n.backwards += runs_backwards(engine::STEPS[d], right_to_left);
                n.diagonal += runs_diagonally(engine::STEPS[d]);
            }
    return n;
}

std::size_t cell_of(const engine::puzzle &p, int r, int c) { return static_cast<std::size_t>(r) * p.cols + c; }

// How many placed words cover each cell of the field.
std::vector<int> words_on_cells(const engine::puzzle &p) {
    std::vector<int> cover(static_cast<std::size_t>(p.rows) * p.cols, 0);
    for (int w = 0; w < p.number_of_words(); ++w) {
        const engine::step *s = engine::step_of(p.place[w].direction);
        for (int k = 0; s && k < p.word[w].length(); ++k)
            ++cover[cell_of(p, p.place[w].row + k * s->dy, p.place[w].col + k * s->dx)];
    }
    return cover;
}

struct crossings {
    int cells = 0, words = 0;
};

crossings crossings_of(const engine::puzzle &p, const std::vector<int> &cover) {
    crossings x;
    x.cells = static_cast<int>(std::count_if(cover.begin(), cover.end(), [](int n) { return n > 1; }));
    for (int w = 0; w < p.number_of_words(); ++w) {
        const engine::step *s = engine::step_of(p.place[w].direction);
        bool crossed = false;
        for (int k = 0; s && k < p.word[w].length(); ++k)
            crossed = crossed || cover[cell_of(p, p.place[w].row + k * s->dy, p.place[w].col + k * s->dx)] > 1;
        x.words += crossed;
    }
    return x;
}

// The cells the pages show (inside the shape), and those of them no word covers.
struct cells {
    int shown = 0, filler = 0;
};

cells cells_of(const engine::puzzle &p, const std::vector<int> &cover) {
    cells n;
    for (int r = p.start_row; r < p.start_row + p.n_row; ++r)
        for (int c = p.start_col; c < p.start_col + p.n_col; ++c) {
            if (p.is_outside(r, c)) continue;
            ++n.shown;
            n.filler += cover[cell_of(p, r, c)] == 0;
        }
    return n;
}

}  // namespace

void write_difficulty(json_out &out, const engine::puzzle &p) {
    const int words = p.number_of_words();
    const runs run = runs_of(p);
    out.open_object();
    out.key("directions").open_object();
    for (int d = 0; d < engine::N_STEPS; ++d)
        out.key(lists::direction_by_bit(engine::STEPS[d].bit)->file_name).number(rounded(share(run.in_direction[d], words)));
    out.close();
    const std::vector<int> cover = words_on_cells(p);
    const crossings x = crossings_of(p, cover);
    const cells n = cells_of(p, cover);
    const int decoys = static_cast<int>(engine::find_decoys(p).size());
    const double backwards = share(run.backwards, words), diagonal = share(run.diagonal, words);
    const double decoys_per_word = share(decoys, words), filler = share(n.filler, n.shown);
    const double score =
        SCORE_WEIGHT * (diagonal + backwards + std::min(decoys_per_word / SATURATING_DECOYS_PER_WORD, 1.0) + filler);
    out.key("backwards").number(rounded(backwards));
    out.key("diagonal").number(rounded(diagonal));
    out.key("crossing_cells").number(x.cells);
    out.key("crossing_words").number(x.words);
    out.key("decoys").number(decoys);
    out.key("decoys_planted").number(p.decoys_planted);
    out.key("decoys_per_word").number(rounded(decoys_per_word));
    out.key("filler").number(rounded(filler));
    out.key("score").number(static_cast<int>(std::lround(score)));
    out.close();
}

}  // namespace batch
