// The dense method: every word packed into as small a rectangle as the
// search can find, crossing as many letters as it can.
//
// A rectangle is packed by ruin and recreate: a few words are lifted off,
// then the words not on the rectangle are laid again one at a time, always
// the one that crosses the most letters where it fits best.  A round that
// leaves more letters off the rectangle, or fewer crossings, is undone.
// Once every word is on, the rectangle loses a row or a column (the words
// running through it are lifted) and the packing goes on; the last
// rectangle packed whole gets some more rounds for crossings alone, and is
// the puzzle.
//
// The work is counted in rounds, never timed, and every random number comes
// from the puzzle's generator, so a seed gives the same puzzle on any
// machine however fast.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <vector>

#include "engine/internal.h"

namespace engine {
namespace {

// The first rectangle tried is a square that would hold every letter at
// this many letters a cell: loose enough to pack at once.
constexpr double OPENING_DENSITY = 0.65;
// Rounds a rectangle gets to take every word before it counts as too small
// (or, for the first ones, before it grows), and rounds for all the
// smaller rectangles of a build together.
constexpr int ROUNDS_PER_RECTANGLE = 100;
constexpr int ROUNDS_PER_BUILD = 2500;
// A round lifts up to this many words drawn at random, or every word
// through a small square of cells (2 to 4 wide), as often as not.
constexpr int MOST_LIFTED = 4;
constexpr int WINDOW = 3;
// Rounds spent on crossings once the rectangle can shrink no more.
constexpr int CROSSING_ROUNDS = 600;
constexpr int ROUNDS_PER_STOP_CHECK = 8;

// The four lines a word can run along: horizontal, vertical and the two
// diagonals.  Two words share a cell only where they cross on different
// lines; along one line they would overlap.
int line_of(const step &s) {
    if (s.dy == 0) return 0;
    if (s.dx == 0) return 1;
    return s.dx == s.dy ? 2 : 3;
}

// A word's place on the packing: its first letter, and its direction as an
// index into STEPS (-1: not on the rectangle).
struct spot {
    int row = 0, col = 0, d = -1;
};

// The packing keeps, besides its cells, a bit a column per row for the
// cells holding a letter, those each line runs along, and those holding each
// letter of the list, so that a search tests a whole row of start cells at
// once.
constexpr int N_LINES = 4;
constexpr int N_BYTES = 256;

struct packing {
    int rows = 0, cols = 0;
    std::vector<std::uint8_t> depth;  // words through the cell
    std::vector<spot> at;
    // Letters that fell on a letter already there, and letters of the
    // words not on the rectangle.
    int crossings = 0, missing = 0;
    // The row masks: occupied cells, then each line's, then each letter's.
    std::vector<std::uint64_t> masks;
    std::array<std::uint8_t, N_BYTES> letter_index{};

    int cell(int r, int c) const { return r * cols + c; }
    bool on(int w) const { return at[w].d >= 0; }
    std::uint64_t &occupied(int r) { return masks[r]; }
    std::uint64_t &along(int line, int r) { return masks[(1 + line) * rows + r]; }
    std::uint64_t &holding(char ch, int r) {
        return masks[(1 + N_LINES + letter_index[static_cast<unsigned char>(ch)]) * rows + r];
    }
    std::uint64_t occupied(int r) const { return masks[r]; }
    std::uint64_t along(int line, int r) const { return masks[(1 + line) * rows + r]; }
    std::uint64_t holding(char ch, int r) const {
        return masks[(1 + N_LINES + letter_index[static_cast<unsigned char>(ch)]) * rows + r];
    }
};

int length_of(const puzzle &p, int w) { return static_cast<int>(p.word[w].size()); }

packing empty_packing(const puzzle &p, int rows, int cols) {
    packing k;
    k.rows = rows;
    k.cols = cols;
    k.depth.assign(static_cast<std::size_t>(rows) * cols, 0);
    k.at.assign(p.word.size(), spot{});
    int n_letters = 0;
    bool seen[N_BYTES] = {};
    for (const std::string &w : p.word)
        for (char ch : w)
            if (const unsigned char b = static_cast<unsigned char>(ch); !seen[b]) {
                seen[b] = true;
                k.letter_index[b] = static_cast<std::uint8_t>(n_letters++);
            }
    k.masks.assign(static_cast<std::size_t>(1 + N_LINES + n_letters) * rows, 0);
    for (int w = 0; w < p.number_of_words(); ++w) k.missing += length_of(p, w);
    return k;
}

void lay(packing &k, const puzzle &p, int w, spot s) {
    const step &d = STEPS[s.d];
    const int line = line_of(d);
    int r = s.row, c = s.col;
    for (char ch : p.word[w]) {
        const std::uint64_t bit = 1ull << c;
        if (k.depth[k.cell(r, c)]++ > 0) ++k.crossings;
        k.occupied(r) |= bit;
        k.along(line, r) |= bit;
        k.holding(ch, r) |= bit;
        r += d.dy;
        c += d.dx;
    }
    k.at[w] = s;
    k.missing -= length_of(p, w);
}

void lift(packing &k, const puzzle &p, int w) {
    const spot s = k.at[w];
    const step &d = STEPS[s.d];
    const int line = line_of(d);
    int r = s.row, c = s.col;
    for (char ch : p.word[w]) {
        const std::uint64_t bit = 1ull << c;
        k.along(line, r) &= ~bit;
        if (--k.depth[k.cell(r, c)] > 0) {
            --k.crossings;
        } else {
            k.occupied(r) &= ~bit;
            k.holding(ch, r) &= ~bit;
        }
        r += d.dy;
        c += d.dx;
    }
    k.at[w] = spot{};
    k.missing += length_of(p, w);
}

// The first and last start row of a word reaching `reach` rows on from its
// first letter.
struct span {
    int first, last;
};
span starts(int size, int reach) { return {std::max(0, -reach), size - 1 - std::max(0, reach)}; }



// Crossings counted for every start column at once: bit C of slice i is
// bit i of column C's count.
constexpr int N_SLICES = 7;  // counts up to 127, past any word's length
struct column_counts {
    std::uint64_t slice[N_SLICES] = {};
    void add(std::uint64_t ones) {
        for (int i = 0; i < N_SLICES && ones; ++i) {
            const std::uint64_t carry = slice[i] & ones;
            slice[i] ^= ones;
            ones = carry;
        }
    }
    // Narrows `among` to its columns of the highest count; returns it.
    int keep_highest(std::uint64_t &among) const {
        int highest = 0;
        for (int i = N_SLICES - 1; i >= 0; --i)
            if (among & slice[i]) {
                among &= slice[i];
                highest |= 1 << i;
            }
        return highest;
    }
};

// The start columns of one row, in one direction, where the word crosses
// the most letters: a word may lie only on blank cells and on its own
// letters where no other word runs along the same line.
struct row_best {
    std::uint64_t columns;
    int crossings;
};
row_best best_in_row(const packing &k, const std::string &letters, const step &s, int line, int R,
                     std::uint64_t inside) {
    row_best best{inside, 0};
    column_counts counts;
    for (int n = 0; n < static_cast<int>(letters.size()) && best.columns; ++n) {
        const int r = R + n * s.dy;
        const std::uint64_t taken = k.occupied(r);
        if (!taken) continue;
        const std::uint64_t shared = k.holding(letters[n], r) & ~k.along(line, r);
        best.columns &= ~to_start(taken & ~shared, n, s.dx);
        counts.add(to_start(taken, n, s.dx) & best.columns);
    }
    best.crossings = counts.keep_highest(best.columns);
    return best;
}

struct found_spot {
    spot where;
    int crossings = -1;
};

// The n-th start column of a row mask.
int nth_column(std::uint64_t columns, int n) {
    for (; n > 0; --n) columns &= columns - 1;
    return std::countr_zero(columns);
}

// Where word w crosses the most letters, every equally good place with the
// same chance (a row of them is kept with the chance of its share of those
// seen so far); no direction when it fits nowhere.
found_spot best_spot(const packing &k, puzzle &p, int w) {
    const std::string &letters = p.word[w];
    const int reach = length_of(p, w) - 1;
    found_spot found;
    std::uint64_t kept = 0;
    int seen = 0;
    for (int d = 0; d < N_STEPS; ++d) {
        const step &s = STEPS[d];
        if (!(p.direction_allowed[w] & s.bit)) continue;
        const span rs = starts(k.rows, s.dy * reach);
        const std::uint64_t inside = columns_inside(k.cols, s.dx, reach);
        for (int r = rs.first; inside && r <= rs.last; ++r) {
            const row_best b = best_in_row(k, letters, s, line_of(s), r, inside);
            if (!b.columns || b.crossings < found.crossings) continue;
            if (b.crossings > found.crossings) {
                found.crossings = b.crossings;
                seen = 0;
            }
            const int here = std::popcount(b.columns);
            seen += here;
            if (p.random.draw() % seen < here) {
                found.where = {r, 0, d};
                kept = b.columns;
            }
        }
    }
    if (kept) found.where.col = nth_column(kept, p.random.draw() % std::popcount(kept));
    return found;
}

// Word by word, the one that crosses the most letters where it fits best
// (the longer one between equals) is laid, until no word left off fits.
void lay_missing(packing &k, puzzle &p, const std::vector<int> &longest_first) {
    for (;;) {
        int best_w = -1;
        found_spot best;
        for (int w : longest_first) {
            if (k.on(w)) continue;
            const found_spot f = best_spot(k, p, w);
            if (f.crossings > best.crossings) {
                best = f;
                best_w = w;
            }
        }
        if (best_w < 0) return;
        lay(k, p, best_w, best.where);
    }
}

// Whether word w has a letter in the square of `size` cells at (top, left).
bool runs_through(const packing &k, const puzzle &p, int w, int top, int left, int size) {
    const spot s = k.at[w];
    const step &d = STEPS[s.d];
    for (int n = 0; n < length_of(p, w); ++n) {
        const int r = s.row + n * d.dy, c = s.col + n * d.dx;
        if (r >= top && r < top + size && c >= left && c < left + size) return true;
    }
    return false;
}

void lift_some(packing &k, puzzle &p) {
    if (p.random.draw() % 2) {
        const int n = 1 + p.random.draw() % MOST_LIFTED;
        for (int i = 0; i < n; ++i)
            if (const int w = p.random.draw() % p.number_of_words(); k.on(w)) lift(k, p, w);
        return;
    }
    const int size = 2 + p.random.draw() % WINDOW;
    const int top = p.random.draw() % k.rows, left = p.random.draw() % k.cols;
    for (int w = 0; w < p.number_of_words(); ++w)
        if (k.on(w) && runs_through(k, p, w, top - size / 2, left - size / 2, size)) lift(k, p, w);
}

// Fewer letters off the rectangle, then more crossings.
bool worse(const packing &a, const packing &b) {
    return a.missing != b.missing ? a.missing > b.missing : a.crossings < b.crossings;
}


// The search for one rectangle, for at most `rounds` rounds; returns the
// rounds spent.  Stops as soon as every word is on (or the watcher asks).
int pack(packing &k, puzzle &p, const std::vector<int> &longest_first, int rounds, build_observer *watch,
         bool until_complete = true) {
    lay_missing(k, p, longest_first);
    packing trial;
    int round = 0;
    for (; (k.missing > 0 || !until_complete) && round < rounds; ++round) {
        if (round % ROUNDS_PER_STOP_CHECK == 0 && stop_asked(p, watch)) break;
        trial = k;
        lift_some(trial, p);
        lay_missing(trial, p, longest_first);
        if (!worse(trial, k)) std::swap(trial, k);
    }
    return round;
}

// The packing moved onto a rectangle of other sizes, its corner moved by
// (dr, dc); words that would leave it are lifted.
packing moved(const packing &k, const puzzle &p, int rows, int cols, int dr, int dc) {
    packing m = empty_packing(p, rows, cols);
    for (int w = 0; w < p.number_of_words(); ++w) {
        if (!k.on(w)) continue;
        const spot s = {k.at[w].row + dr, k.at[w].col + dc, k.at[w].d};
        const step &d = STEPS[s.d];
        const int reach = length_of(p, w) - 1;
        const int last_r = s.row + d.dy * reach, last_c = s.col + d.dx * reach;
        const bool inside = std::min(s.row, last_r) >= 0 && std::max(s.row, last_r) < rows &&
                            std::min(s.col, last_c) >= 0 && std::max(s.col, last_c) < cols;
        if (inside) lay(m, p, w, s);
    }
    return m;
}

int letters_in_row(const packing &k, int r) {
    int n = 0;
    for (int c = 0; c < k.cols; ++c) n += k.depth[k.cell(r, c)] != 0;
    return n;
}

int letters_in_column(const packing &k, int c) {
    int n = 0;
    for (int r = 0; r < k.rows; ++r) n += k.depth[k.cell(r, c)] != 0;
    return n;
}

// One row less, the top or bottom one, whichever holds fewer letters (so
// fewer words are lifted); likewise a column.
packing without_row(const packing &k, const puzzle &p) {
    const int dr = letters_in_row(k, 0) < letters_in_row(k, k.rows - 1) ? -1 : 0;
    return moved(k, p, k.rows - 1, k.cols, dr, 0);
}

packing without_column(const packing &k, const puzzle &p) {
    const int dc = letters_in_column(k, 0) < letters_in_column(k, k.cols - 1) ? -1 : 0;
    return moved(k, p, k.rows, k.cols - 1, 0, dc);
}

// A word too long for the field in every direction it may take fits
// nowhere, however the others lie.
bool fits_empty_field(const puzzle &p, int w) {
    const int len = length_of(p, w);
    if (len == 0) return false;
    for (const step &s : STEPS)
        if ((p.direction_allowed[w] & s.bit) && (s.dx == 0 || len <= p.cols) && (s.dy == 0 || len <= p.rows))
            return true;
    return false;
}

int word_fitting_nowhere(const puzzle &p) {
    for (int w = 0; w < p.number_of_words(); ++w)
        if (!fits_empty_field(p, w)) return w;
    return -1;
}

std::vector<int> longest_first(const puzzle &p) {
    std::vector<int> order(p.word.size());
    for (int w = 0; w < p.number_of_words(); ++w) order[w] = w;
    std::stable_sort(order.begin(), order.end(),
                     [&p](int a, int b) { return length_of(p, a) > length_of(p, b); });
    return order;
}

int opening_side(const puzzle &p) {
    int letters = 0;
    for (int w = 0; w < p.number_of_words(); ++w) letters += length_of(p, w);
    return std::max(1, static_cast<int>(std::ceil(std::sqrt(letters / OPENING_DENSITY))));
}

// From the opening square, grown by a quarter at a time up to the whole
// field until every word is on: a handful of rectangles at most, whatever
// the list.
packing first_packing(puzzle &p, const std::vector<int> &order, build_observer *watch) {
    const int side = opening_side(p);
    packing k = empty_packing(p, std::min(side, p.rows), std::min(side, p.cols));
    for (;;) {
        pack(k, p, order, ROUNDS_PER_RECTANGLE, watch);
        const bool whole_field = k.rows == p.rows && k.cols == p.cols;
        if (k.missing == 0 || p.break_flag || whole_field) return k;
        k = moved(k, p, std::min(k.rows + k.rows / 4 + 1, p.rows), std::min(k.cols + k.cols / 4 + 1, p.cols), 0, 0);
    }
}

// Takes a row or a column off while the rest can still be packed, the
// longer side first so the rectangle stays close to square.
void shrink(packing &k, puzzle &p, const std::vector<int> &order, int *rounds_left, build_observer *watch) {
    for (bool shrunk = true; shrunk && *rounds_left > 0;) {
        shrunk = false;
        packing (*const cuts[2])(const packing &, const puzzle &) = {without_row, without_column};
        const int first = k.rows >= k.cols ? 0 : 1;
        for (int n = 0; n < 2 && !shrunk; ++n) {
            const packing &from = k;
            if ((first + n) % 2 == 0 ? from.rows <= 1 : from.cols <= 1) continue;
            packing trial = cuts[(first + n) % 2](from, p);
            *rounds_left -= pack(trial, p, order, std::min(ROUNDS_PER_RECTANGLE, *rounds_left), watch);
            if (p.break_flag) return;
            if (trial.missing == 0) {
                k = std::move(trial);
                shrunk = true;
            }
        }
    }
}


// The packing written onto the middle of the field.
void write_packing(puzzle &p, const packing &k, build_observer *watch) {
    const int top = (p.rows - k.rows) / 2, left = (p.cols - k.cols) / 2;
    for (int w = 0; w < p.number_of_words(); ++w) {
        if (watch) watch->counters(p, w);
        p.bestx = left + k.at[w].col;
        p.besty = top + k.at[w].row;
        p.bestd = STEPS[k.at[w].d].bit;
        const std::uint64_t crossed = place_word(p, w);
        if (watch) watch->word_placed(p, w, crossed);
    }
}

// The longest word the packing left off.
int first_missing(const packing &k, const std::vector<int> &order) {
    for (int w : order)
        if (!k.on(w)) return w;
    return -1;
}

bool build(puzzle &p, build_observer *watch) {
    if (const int w = word_fitting_nowhere(p); w >= 0) {
        p.unfit_word = w;
        if (watch) watch->cannot_fit(p, w);
        return false;
    }
    const std::vector<int> order = longest_first(p);
    packing k = first_packing(p, order, watch);
    if (p.break_flag) return false;
    if (k.missing > 0) {
        p.unfit_word = first_missing(k, order);
        if (watch) watch->cannot_fit(p, p.unfit_word);
        return false;
    }
    int rounds_left = ROUNDS_PER_BUILD;
    shrink(k, p, order, &rounds_left, watch);
    pack(k, p, order, CROSSING_ROUNDS, watch, false);
    if (p.break_flag) return false;
    write_packing(p, k, watch);
    mend_filler(p);
    calc_dimensions(p);
    return true;
}

}  // namespace

void make_dense_puzzle(puzzle &p, build_observer *watch) {
    clear_field(p);
    p.puzzle_flag = false;
    p.break_flag = false;
    p.unfit_word = -1;
    if (watch) watch->build_started(p);
    p.puzzle_flag = build(p, watch);
    if (watch) watch->build_ended(p, p.puzzle_flag);
}

}  // namespace engine
