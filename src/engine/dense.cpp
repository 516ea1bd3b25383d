// The dense method: every word packed into a small rectangle, crossing as
// many letters as the search can find.
//
// A rectangle is packed by ruin and recreate: a few words are lifted off,
// then the words not on the rectangle are laid again one at a time, always
// the one that crosses the most letters where it fits best.  A round that
// leaves more letters off the rectangle, or fewer crossings, is undone.
// Once every word is on, the rectangle loses a row or a column (the words
// running through it are lifted) and the packing goes on, down to about 3
// cells for every 2 the words cover.  Then the words are moved one at a
// time, each to a place drawn with a chance that grows with the letters it
// crosses there, more steeply as the rounds go on; the layout with the most
// crossings seen is the puzzle.
//
// The work is counted in rounds, never timed, and every random number comes
// from the puzzle's generator (in integers alone), so a seed gives the same
// puzzle on any machine however fast.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <vector>

#include "internal.h"

namespace engine {
namespace {

// The first rectangle tried is a square that would hold every letter at
// this many letters a cell: loose enough to pack at once.
constexpr double OPENING_DENSITY = 0.65;
// The rectangle shrinks no further than 3 cells for every 2 its words
// cover.  A tighter one leaves the words too few places to cross one
// another: on the animals list the smallest rectangles the packing finds
// are 0.80 covered with 0.16 of the letters crossing; at 3 for 2, 0.67 and
// 0.19, and short words cross more (0.35 of them).
constexpr int ROOM_CELLS = 3, ROOM_PER_COVERED = 2;
// Rounds a rectangle gets to take every word before it counts as too small
// (or, for the first ones, before it grows), and rounds for all the
// smaller rectangles of a build together.
constexpr int ROUNDS_PER_RECTANGLE = 100;
constexpr int ROUNDS_PER_BUILD = 2500;
// A round lifts up to this many words drawn at random, or every word
// through a small square of cells (2 to 4 wide), as often as not.
constexpr int MOST_LIFTED = 4;
constexpr int WINDOW = 3;
constexpr int ROUNDS_PER_STOP_CHECK = 8;
// The moves for crossings, in rounds of one move for each word in turn,
// and the stages of their steepness: in each stage a place one crossing
// short of another has this many 256ths of its chance (e to the -1 at
// first, e to the -4 at the end).  The best places weigh 2 to the 16th:
// the weights of all the places on a 40 by 40 field (8 x 40 x 40 of them)
// stay within the 30 bits of two draws, and those of the largest field
// within the three draw_below takes for more.
constexpr int CROSSING_ROUNDS = 500;
constexpr int STAGE_ODDS[] = {94, 61, 40, 26, 17, 11, 7, 5};
constexpr int N_STAGES = sizeof STAGE_ODDS / sizeof STAGE_ODDS[0];
constexpr std::uint64_t BEST_PLACE_WEIGHT = 1 << 16;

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
// cells holding a letter, and for each line and letter of the list those a
// word along that line may share: they hold the letter, and no word runs
// along the line there.  A search tests a whole row of start cells at once,
// each letter against two masks.
constexpr int N_LINES = 4;

struct packing {
    int rows = 0, cols = 0;
    std::vector<std::uint8_t> depth;  // words through the cell
    std::vector<spot> at;
    // Letters that fell on a letter already there, and letters of the
    // words not on the rectangle.
    int crossings = 0, missing = 0;
    // The row masks: occupied cells, then the shared ones, line by line
    // and letter by letter.
    std::vector<std::uint64_t> masks;
    std::array<std::uint8_t, N_BYTES> letter_index{};
    int n_letters = 0;

    int cell(int r, int c) const { return r * cols + c; }
    bool on(int w) const { return at[w].d >= 0; }
    // Where the shared cells of a line begin, and a letter's row 0 among them.
    int line_planes(int line) const { return line * n_letters * rows; }
    int letter_plane(char ch) const { return (1 + letter_index[static_cast<unsigned char>(ch)]) * rows; }
    std::uint64_t &occupied(int r) { return masks[r]; }
    std::uint64_t &shared(int line, char ch, int r) { return masks[line_planes(line) + letter_plane(ch) + r]; }
    std::uint64_t occupied(int r) const { return masks[r]; }
};

int length_of(const puzzle &p, int w) { return p.word[w].length(); }

int letters_of(const puzzle &p) {
    int letters = 0;
    for (int w = 0; w < p.number_of_words(); ++w) letters += length_of(p, w);
    return letters;
}

packing empty_packing(const puzzle &p, int rows, int cols) {
    packing k;
    k.rows = rows;
    k.cols = cols;
    k.depth.assign(static_cast<std::size_t>(rows) * cols, 0);
    k.at.assign(p.word.size(), spot{});
    bool seen[N_BYTES] = {};
    for (const word_record &w : p.word)
        for (char ch : w.letter)
            if (const unsigned char b = static_cast<unsigned char>(ch); !seen[b]) {
                seen[b] = true;
                k.letter_index[b] = static_cast<std::uint8_t>(k.n_letters++);
            }
    k.masks.assign(static_cast<std::size_t>(1 + N_LINES * k.n_letters) * rows, 0);
    k.missing = letters_of(p);
    return k;
}

void lay(packing &k, const puzzle &p, int w, spot s) {
    const step &d = STEPS[s.d];
    const int line = line_of(d);
    int r = s.row, c = s.col;
    for (char ch : p.word[w].letter) {
        const std::uint64_t bit = 1ull << c;
        if (k.depth[k.cell(r, c)]++ > 0) {
            ++k.crossings;
            k.shared(line, ch, r) &= ~bit;
        } else {
            k.occupied(r) |= bit;
            for (int other = 0; other < N_LINES; ++other)
                if (other != line) k.shared(other, ch, r) |= bit;
        }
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
    for (char ch : p.word[w].letter) {
        const std::uint64_t bit = 1ull << c;
        if (--k.depth[k.cell(r, c)] > 0) {
            --k.crossings;
            k.shared(line, ch, r) |= bit;
        } else {
            k.occupied(r) &= ~bit;
            for (int other = 0; other < N_LINES; ++other) k.shared(other, ch, r) &= ~bit;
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

// A word's letters as the planes of the cells it may share (the offset of
// each letter's row 0 among a line's), worked out once a search.
struct word_planes {
    int len;
    int at[MOST_LETTERS];
};

word_planes planes_of(const packing &k, const std::string &letters) {
    word_planes w{static_cast<int>(letters.size()), {}};
    for (int n = 0; n < w.len; ++n) w.at[n] = k.letter_plane(letters[n]);
    return w;
}

// The start columns of one direction's rows where the word fits: a word
// may lie only on blank cells and on the cells it may share.  The rows are
// taken with the horizontal step and the number of first letters fixed, so
// that the shifts cost nothing to choose and the first letters need no
// loop.  Most rows of a full rectangle lose their last column within a few
// letters, at a letter no branch can foresee: so every row is tested on its
// first letters without a branch, and only the rows left go on to the
// other letters, side by side.  A field taller than ROWS_AT_ONCE is taken
// in parts.
constexpr int HEAD_LETTERS = 5;
constexpr int ROWS_AT_ONCE = 64;

template <int DX, int HEAD, class Visit>
void each_row_along(const packing &k, const word_planes &w, int d, span rs, std::uint64_t inside, Visit &visit) {
    const int dy = STEPS[d].dy;
    const std::uint64_t *masks = k.masks.data(), *shared = masks + k.line_planes(line_of(STEPS[d]));
    auto blocked = [&](int n, int r) { return to_start(masks[r] & ~shared[w.at[n] + r], n, DX); };
    const int first = rs.first, n_rows = rs.last - rs.first + 1;
    std::uint64_t columns[ROWS_AT_ONCE];
    int left[ROWS_AT_ONCE], n_left = 0;
    for (int i = 0; i < n_rows; ++i) {
        std::uint64_t fit = inside;
        for (int n = 0; n < HEAD; ++n) fit &= ~blocked(n, first + i + n * dy);
        columns[i] = fit;
        left[n_left] = i;
        n_left += fit != 0;
    }
    for (int n = HEAD; n < w.len; ++n)
        for (int j = 0; j < n_left; ++j) columns[left[j]] &= ~blocked(n, first + left[j] + n * dy);
    for (int j = 0; j < n_left; ++j)
        if (columns[left[j]]) visit(d, first + left[j], columns[left[j]]);
}

// The word's first letters, up to HEAD_LETTERS, as a number fixed at
// compile time.
template <int DX, class Visit>
void each_row_along(const packing &k, const word_planes &w, int d, span rs, std::uint64_t inside, Visit &visit) {
    switch (std::min(w.len, HEAD_LETTERS)) {
    case 1: return each_row_along<DX, 1>(k, w, d, rs, inside, visit);
    case 2: return each_row_along<DX, 2>(k, w, d, rs, inside, visit);
    case 3: return each_row_along<DX, 3>(k, w, d, rs, inside, visit);
    case 4: return each_row_along<DX, 4>(k, w, d, rs, inside, visit);
    default: return each_row_along<DX, HEAD_LETTERS>(k, w, d, rs, inside, visit);
    }
}

// Calls visit(d, R, columns) for every row R of start cells of word w, in
// every direction d it may take, with the columns where it fits (none
// left out).
template <class Visit>
void each_row(const packing &k, const puzzle &p, int w, Visit visit) {
    const word_planes planes = planes_of(k, p.word[w].letter);
    const int reach = length_of(p, w) - 1;
    for (int d = 0; d < N_STEPS; ++d) {
        const step &s = STEPS[d];
        if (!(p.word[w].direction_allowed & s.bit)) continue;
        const span rs = starts(k.rows, s.dy * reach);
        const std::uint64_t inside = columns_inside(k.cols, s.dx, reach);
        if (!inside) continue;
        for (int first = rs.first; first <= rs.last; first += ROWS_AT_ONCE) {
            const span part = {first, std::min(rs.last, first + ROWS_AT_ONCE - 1)};
            if (s.dx > 0) each_row_along<1>(k, planes, d, part, inside, visit);
            if (s.dx < 0) each_row_along<-1>(k, planes, d, part, inside, visit);
            if (s.dx == 0) each_row_along<0>(k, planes, d, part, inside, visit);
        }
    }
}

// The letters a word of `len` letters would cross from the start columns
// of row R in direction d, for all of them at once, and for one.
column_counts crossings_in_row(const packing &k, int len, int d, int R, std::uint64_t columns) {
    const step &s = STEPS[d];
    column_counts counts;
    for (int n = 0, r = R; n < len; ++n, r += s.dy)
        if (const std::uint64_t taken = k.occupied(r)) counts.add(to_start(taken, n, s.dx) & columns);
    return counts;
}

int crossings_at(const packing &k, int len, spot at) {
    const step &s = STEPS[at.d];
    int crossings = 0;
    for (int n = 0, r = at.row, c = at.col; n < len; ++n, r += s.dy, c += s.dx)
        crossings += static_cast<int>((k.occupied(r) >> c) & 1);
    return crossings;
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
    found_spot found;
    std::uint64_t kept = 0;
    int seen = 0;
    each_row(k, p, w, [&](int d, int r, std::uint64_t columns) {
        const int most = crossings_in_row(k, length_of(p, w), d, r, columns).keep_highest(columns);
        if (most < found.crossings) return;
        if (most > found.crossings) {
            found.crossings = most;
            seen = 0;
        }
        const int here = count_ones(columns);
        seen += here;
        if (p.random.draw() % seen < here) {
            found.where = {r, 0, d};
            kept = columns;
        }
    });
    if (kept) found.where.col = nth_column(kept, p.random.draw() % count_ones(kept));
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
int pack(packing &k, puzzle &p, const std::vector<int> &longest_first, int rounds, build_observer *watch) {
    lay_missing(k, p, longest_first);
    packing trial;
    int round = 0;
    for (; k.missing > 0 && round < rounds; ++round) {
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
        if ((p.word[w].direction_allowed & s.bit) && (s.dx == 0 || len <= p.cols) && (s.dy == 0 || len <= p.rows))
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
    return std::max(1, static_cast<int>(std::ceil(std::sqrt(letters_of(p) / OPENING_DENSITY))));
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

// Whether a packing of every word has more room than the crossings need.
bool roomy(const packing &k, const puzzle &p) {
    const int covered = letters_of(p) - k.crossings;
    return k.rows * k.cols * ROOM_PER_COVERED > covered * ROOM_CELLS;
}

// Takes a row or a column off while the rest can still be packed and the
// rectangle is roomy, the longer side first so the rectangle stays close
// to square.
void shrink(packing &k, puzzle &p, const std::vector<int> &order, int *rounds_left, build_observer *watch) {
    for (bool shrunk = true; shrunk && *rounds_left > 0 && roomy(k, p);) {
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

// A place a word could move to, and the letters it would cross there.
struct place {
    spot where;
    int crossings;
};

// Every place word w fits on the packing.
void places_of(const packing &k, const puzzle &p, int w, std::vector<place> *out) {
    out->clear();
    const int len = length_of(p, w);
    each_row(k, p, w, [&k, out, len](int d, int r, std::uint64_t columns) {
        for (std::uint64_t left = columns; left; left &= left - 1) {
            const spot at = {r, std::countr_zero(left), d};
            out->push_back({at, crossings_at(k, len, at)});
        }
    });
}

// One of the places, drawn by weight: weight_short_by[n] for a place n
// crossings short of the best, nothing for one further behind.  A word
// lifted from its place can always go back there, so there is always one.
spot drawn_place(puzzle &p, const std::vector<place> &places, const std::uint64_t *weight_short_by, int n_weights) {
    int most = 0;
    for (const place &pl : places) most = std::max(most, pl.crossings);
    auto weight = [&](const place &pl) {
        const int short_by = most - pl.crossings;
        return short_by < n_weights ? weight_short_by[short_by] : 0;
    };
    std::uint64_t total = 0;
    for (const place &pl : places) total += weight(pl);
    std::uint64_t left = draw_below(p, total);
    for (const place &pl : places) {
        if (left < weight(pl)) return pl.where;
        left -= weight(pl);
    }
    return places.back().where;
}

// Moves one word at a time for crossings alone; the layout with the most
// crossings seen is kept in `k`.
void cross_more(packing &k, puzzle &p, build_observer *watch) {
    packing now = k;
    std::vector<place> places;
    constexpr int N_WEIGHTS = 8;
    std::uint64_t weight_short_by[N_WEIGHTS];
    for (int round = 0; round < CROSSING_ROUNDS; ++round) {
        if (round % ROUNDS_PER_STOP_CHECK == 0 && stop_asked(p, watch)) return;
        weight_short_by[0] = BEST_PLACE_WEIGHT;
        for (int n = 1; n < N_WEIGHTS; ++n)
            weight_short_by[n] = weight_short_by[n - 1] * STAGE_ODDS[round * N_STAGES / CROSSING_ROUNDS] / 256;
        for (int w = 0; w < p.number_of_words(); ++w) {
            lift(now, p, w);
            places_of(now, p, w, &places);
            lay(now, p, w, drawn_place(p, places, weight_short_by, N_WEIGHTS));
            if (now.crossings > k.crossings) k = now;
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
        place_watched_word(p, w, watch);
    }
}

// The longest word the packing left off.
int first_missing(const packing &k, const std::vector<int> &order) {
    for (int w : order)
        if (!k.on(w)) return w;
    return -1;
}

}  // namespace

bool lay_dense_words(puzzle &p, build_observer *watch) {
    if (const int w = word_fitting_nowhere(p); w >= 0) {
        report_unfit(p, w, watch);
        return false;
    }
    const std::vector<int> order = longest_first(p);
    packing k = first_packing(p, order, watch);
    if (p.break_flag) return false;
    if (k.missing > 0) {
        report_unfit(p, first_missing(k, order), watch);
        return false;
    }
    int rounds_left = ROUNDS_PER_BUILD;
    shrink(k, p, order, &rounds_left, watch);
    cross_more(k, p, watch);
    if (p.break_flag) return false;
    write_packing(p, k, watch);
    return true;
}

}  // namespace engine
