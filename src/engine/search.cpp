// The placement searches and place_word.
//
// The three searches share one scan; they differ only in the rules that
// decide which positions qualify, and in how the one placed is chosen
// among them: a list of twenty for the most crossings and for single
// crossings, a choice weighted by direction for the fewest.  The order of the random
// draws is part of the contract: the same seed and the same list must give
// the same puzzle every time.
//
// The scan looks at a whole row of start cells at once: the row masks of
// the field tell, for every start column together, whether a position
// meets another letter, and whether it touches any letter at all.  Only the
// positions that touch letters are counted one by one; the rest have no
// crossings.  The positions are still offered one at a time, in the order
// of directions, rows and columns, so every draw comes as it always did.
#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "engine/draws_ahead.h"
#include "internal.h"
#include "readings_internal.h"

namespace engine {
namespace {

constexpr int MAX_CANDIDATES = 20;
// Above any word's length, so the first valid position beats it.
constexpr int MOST_INTERSECTIONS = 1 << 20;

// One chance in 20.
bool rarely_admitted(puzzle &p, const step &) { return p.random.draw() % MAX_CANDIDATES == 0; }

bool at_least(int I, int score) { return I >= score; }
bool at_most(int I, int score) { return I <= score; }
bool exactly_one(int I, int) { return I == 1; }
bool above(int I, int score) { return I > score; }
bool below(int I, int score) { return I < score; }
bool never(int, int) { return false; }

// A search's rules are a type of their own, so that the scan, asked about
// every position, has them inlined rather than called through pointers.
template <int START, bool (*QUALIFIES)(int, int), bool (*EMPTIES)(int, int),
          bool (*ADMITTED)(puzzle &, const step &) = nullptr>
struct search_rules {
    static constexpr int starting_score = START;
    static bool qualifies(int I, int score) { return QUALIFIES(I, score); }
    static bool empties_list(int I, int score) { return EMPTIES(I, score); }
    static bool admitted_when_full(puzzle &p, const step &s) { return ADMITTED(p, s); }
};
constexpr search_rules<0, at_least, above, rarely_admitted> BEST_FIT;
constexpr search_rules<0, exactly_one, never, rarely_admitted> ONE_INTERSECTION;
// The fewest crossings: every position with the best score has its chance,
// weighted, whatever its place in the scan (see weighted_pick).
constexpr search_rules<MOST_INTERSECTIONS, at_most, below> WORST_FIT;

// The candidate list: equally good positions, all with the score i[0].
struct candidates {
    int x[MAX_CANDIDATES], y[MAX_CANDIDATES], d[MAX_CANDIDATES], i[MAX_CANDIDATES];
    int found;

    int score() const { return i[0]; }
    template <class Rules>
    void reset(const Rules &rules) {
        for (int k = 0; k < MAX_CANDIDATES; ++k) {
            d[k] = 0;
            i[k] = rules.starting_score;
        }
        found = 0;
    }
    template <class Rules>
    void offer(puzzle &p, const Rules &rules, const step &s, int C, int R, int I) {
        if (!rules.qualifies(I, i[0])) return;
        if (rules.empties_list(I, i[0])) found = 0;
        int slot;
        if (found < MAX_CANDIDATES) {
            slot = found++;
        } else {
            if (!rules.admitted_when_full(p, s)) return;
            slot = p.random.draw() % MAX_CANDIDATES;
        }
        x[slot] = C;
        y[slot] = R;
        d[slot] = s.bit;
        i[slot] = I;
    }
    void open_row(const step &, int, std::uint64_t) {}
    void choose(puzzle &p) const;
};

// A straight position weighs nine times a diagonal one, so that a sparse
// puzzle does not come out mostly diagonal; among the positions with the
// best score each is chosen with a chance proportional to its weight (one
// pass: the k-th keeps its place with weight / total so far).
constexpr int STRAIGHT_WEIGHT = 9, DIAGONAL_WEIGHT = 1;

struct weighted_pick {
    int x = 0, y = 0, d = 0;
    long total = 0;
    int best;  // the score of every position with a chance, the chosen one's too

    int score() const { return best; }
    template <class Rules>
    void reset(const Rules &rules) {
        best = rules.starting_score;
        total = 0;
        d = 0;
    }
    template <class Rules>
    void offer(puzzle &p, const Rules &rules, const step &s, int C, int R, int I) {
        if (!rules.qualifies(I, best)) return;
        if (rules.empties_list(I, best)) total = 0;
        best = I;
        const int weight = s.dx * s.dy == 0 ? STRAIGHT_WEIGHT : DIAGONAL_WEIGHT;
        total += weight;
        if (total > weight && draw_below(p, static_cast<std::uint64_t>(total)) >= static_cast<std::uint64_t>(weight)) return;
        x = C, y = R, d = s.bit;
    }
    void open_row(const step &, int, std::uint64_t) {}
    void choose(puzzle &p) const {
        if (total == 0) {
            p.bestd = 0;
            return;
        }
        p.bestx = x, p.besty = y, p.bestd = d, p.besti = best;
    }
};

// The letters a position from (R, C) lies on: on a row across, the bits
// of one mask; else one bit a row.
template <int DX, int DY>
int crossings_along(const puzzle &p, int len, int C, int R) {
    const std::uint64_t *occupied = p.occupied.data() + R;
    if constexpr (DY == 0) {
        const int from = DX > 0 ? C : C - (len - 1);
        const std::uint64_t span = len >= 64 ? ~0ull : (1ull << len) - 1;
        return count_ones((occupied[0] >> from) & span);
    }
    int I = 0;
    for (int k = 0; k < len; ++k) I += static_cast<int>((occupied[k * DY] >> (C + k * DX)) & 1);
    return I;
}

// For each letter of a word, the cells of every row where it cannot go:
// another letter's, or outside the shape (row r of letter k at
// k * rows + r).  The same in every direction.
struct word_lines {
    int len = 0;
    std::vector<std::uint64_t> refused;
};

word_lines lines_of(const puzzle &p, const std::string &letters) {
    word_lines w;
    w.len = static_cast<int>(letters.size());
    w.refused.resize(static_cast<std::size_t>(w.len) * static_cast<std::size_t>(p.rows));
    std::uint64_t *to = w.refused.data();
    const std::uint64_t *occupied = p.occupied.data();
    for (int k = 0; k < w.len; ++k) {
        const std::uint64_t *own =
            p.letter_rows.data() + static_cast<std::size_t>(static_cast<unsigned char>(letters[static_cast<std::size_t>(k)])) * p.rows;
        for (int r = 0; r < p.rows; ++r) to[r] = occupied[r] & ~own[r];
        if (!p.outside.empty())
            for (int r = 0; r < p.rows; ++r) to[r] |= p.outside[static_cast<std::size_t>(r)];
        to += p.rows;
    }
    return w;
}

// The letters of a position from start row R, in the order of the word:
// which of them meet another letter (conflicts) and which meet any
// (touched), by start column.  Both senses of the step are fixed, so the
// rows walk by a constant stride.
struct row_masks {
    std::uint64_t conflicts = 0, touched = 0;
};

template <int DX, int DY>
row_masks masks_of_row(const puzzle &p, const word_lines &w, int R) {
    row_masks m;
    const std::uint64_t *occupied = p.occupied.data() + R, *refused = w.refused.data() + R;
    const std::ptrdiff_t next_letter = p.rows + DY;
    for (int k = 0; k < w.len; ++k, refused += next_letter) {
        m.conflicts |= to_start(*refused, k, DX);
        m.touched |= to_start(occupied[k * DY], k, DX);
    }
    return m;
}

// The same for every start row from lo to hi at once, a letter at a time:
// each letter shifts its rows by one count, two rows to an instruction.
using two_rows = std::uint64_t __attribute__((vector_size(16)));

template <int DX>
two_rows shifted(two_rows rows, int k) {
    if constexpr (DX > 0) return rows >> k;
    if constexpr (DX < 0) return rows << k;
    return rows;
}

// Kept from one direction to the next for their storage alone: the
// masks of the rows from lo on, a row to an entry (and one more, so that
// the rows go two at a time).
struct rows_scratch {
    std::vector<std::uint64_t> conflicts, touched;
    row_masks of(int i) const { return {conflicts[static_cast<std::size_t>(i)], touched[static_cast<std::size_t>(i)]}; }
};

template <int DX, int DY>
void masks_of_rows(const puzzle &p, const word_lines &w, int lo, int hi, rows_scratch &scratch) {
    const int n = hi - lo + 1, pairs = (n + 1) / 2;
    scratch.conflicts.resize(static_cast<std::size_t>(2 * pairs));
    scratch.touched.resize(static_cast<std::size_t>(2 * pairs));
    std::uint64_t *conflicts = scratch.conflicts.data(), *touched = scratch.touched.data();
    for (int k = 0; k < w.len; ++k) {
        const std::uint64_t *refused = w.refused.data() + static_cast<std::ptrdiff_t>(k) * p.rows + lo + k * DY;
        const std::uint64_t *occupied = p.occupied.data() + lo + k * DY;
        // Each letter's rows reach as far as the rows of start cells do;
        // an odd count takes its last row alone.
        const int whole = n / 2;
        for (int i = 0; i < whole; ++i) {
            two_rows r, o, c, t;
            std::memcpy(&r, refused + 2 * i, sizeof r);
            std::memcpy(&o, occupied + 2 * i, sizeof o);
            if (k == 0) {
                c = shifted<DX>(r, k), t = shifted<DX>(o, k);
            } else {
                std::memcpy(&c, conflicts + 2 * i, sizeof c);
                std::memcpy(&t, touched + 2 * i, sizeof t);
                c |= shifted<DX>(r, k), t |= shifted<DX>(o, k);
            }
            std::memcpy(conflicts + 2 * i, &c, sizeof c);
            std::memcpy(touched + 2 * i, &t, sizeof t);
        }
        if (n % 2) {
            const std::uint64_t c = to_start(refused[n - 1], k, DX), t = to_start(occupied[n - 1], k, DX);
            conflicts[n - 1] = k == 0 ? c : conflicts[n - 1] | c;
            touched[n - 1] = k == 0 ? t : touched[n - 1] | t;
        }
    }
}

// One row of start cells in one direction: every position that stays on
// the field and meets no other letter is offered, left to right.
template <int DX, int DY, class Rules, class Collector>
void offer_row(puzzle &p, const word_lines &w, const Rules &rules, Collector &list, const step &s, int R,
               std::uint64_t inside, const row_masks &m) {
    std::uint64_t open = inside & ~m.conflicts;
    list.open_row(s, R, open);
    // The score only moves away from zero crossings, so once a position
    // without any cannot qualify, none later in the row can either.
    if (!rules.qualifies(0, list.score())) open &= m.touched;
    while (open) {
        const int C = std::countr_zero(open);
        open &= open - 1;
        const int I = (m.touched >> C) & 1 ? crossings_along<DX, DY>(p, w.len, C, R) : 0;
        // The guard is asked only about a position the list would look at.
        if (p.guard && rules.qualifies(I, list.score()) && breaks_guard(p, *p.guard, C, R, s)) continue;
        list.offer(p, rules, s, C, R, I);
    }
}

template <int DX, int DY, class Rules, class Collector>
void scan_row_along(puzzle &p, const word_lines &w, const Rules &rules, Collector &list, const step &s, int R,
                    std::uint64_t inside) {
    offer_row<DX, DY>(p, w, rules, list, s, R, inside, masks_of_row<DX, DY>(p, w, R));
}

// Every row of start cells in one direction whose positions stay on the
// field, in order.
template <int DX, int DY, class Rules, class Collector>
void scan_rows_along(puzzle &p, const word_lines &w, const Rules &rules, Collector &list, const step &s,
                     std::uint64_t inside, rows_scratch &scratch) {
    const int L = w.len - 1;
    const int lo = DY < 0 ? L : 0, hi = DY > 0 ? p.rows - 1 - L : p.rows - 1;
    if (lo > hi) return;
    masks_of_rows<DX, DY>(p, w, lo, hi, scratch);
    for (int R = lo; R <= hi; ++R) offer_row<DX, DY>(p, w, rules, list, s, R, inside, scratch.of(R - lo));
}

// f.template operator()<DX, DY>() for the senses of a step of STEPS, in
// its order, so that a walk along it has both fixed.
template <class Walk>
void along_senses(const step &s, Walk &&walk) {
    switch (&s - STEPS) {
        case 0: return walk.template operator()<1, 0>();
        case 1: return walk.template operator()<0, 1>();
        case 2: return walk.template operator()<-1, 0>();
        case 3: return walk.template operator()<0, -1>();
        case 4: return walk.template operator()<1, -1>();
        case 5: return walk.template operator()<1, 1>();
        case 6: return walk.template operator()<-1, -1>();
        default: return walk.template operator()<-1, 1>();
    }
}

template <class Rules, class Collector>
void scan_rows(puzzle &p, const word_lines &w, const Rules &rules, Collector &list, const step &s,
               std::uint64_t inside, rows_scratch &masks) {
    along_senses(s, [&]<int DX, int DY>() { scan_rows_along<DX, DY>(p, w, rules, list, s, inside, masks); });
}

template <class Rules, class Collector>
void scan_row(puzzle &p, const word_lines &w, const Rules &rules, Collector &list, const step &s, int R,
              std::uint64_t inside) {
    along_senses(s, [&]<int DX, int DY>() { scan_row_along<DX, DY>(p, w, rules, list, s, R, inside); });
}
constexpr bool senses_as_steps() {
    constexpr int DX[N_STEPS] = {1, 0, -1, 0, 1, 1, -1, -1}, DY[N_STEPS] = {0, 1, 0, -1, -1, 1, -1, 1};
    for (int d = 0; d < N_STEPS; ++d)
        if (STEPS[d].dx != DX[d] || STEPS[d].dy != DY[d]) return false;
    return true;
}
static_assert(senses_as_steps(), "along_senses follows the order of STEPS");

// Fills the list; false when the watcher stopped the scan.
template <class Rules, class Collector>
bool scan(puzzle &p, int w, const Rules &rules, Collector &list, build_observer *watch) {
    list.reset(rules);
    const std::string &letters = p.word[w].letter;
    const int L = static_cast<int>(letters.size()) - 1;
    const word_lines lines = lines_of(p, letters);
    rows_scratch masks;
    for (const step &s : STEPS) {
        if (!(p.word[w].direction_allowed & s.bit)) continue;
        // One direction's rows take a microsecond or two: asking once per
        // direction stops a build at once and costs nothing.
        if (stop_asked(p, watch)) return false;
        const std::uint64_t inside = columns_inside(p.cols, s.dx, L);
        if (!inside) continue;
        scan_rows(p, lines, rules, list, s, inside, masks);
    }
    return true;
}

void candidates::choose(puzzle &p) const {
    if (found == 0) {
        p.bestd = 0;
        return;
    }
    const int k = found == 1 ? 0 : p.random.draw() % found;
    p.bestx = x[k];
    p.besty = y[k];
    p.bestd = d[k];
    p.besti = i[k];
}

// ------------------------------------------------------------- kept offers
using kept_offer = kept_fits::offer;

constexpr int KEY_ROW_SHIFT = 8, KEY_STEP_SHIFT = 24;
constexpr std::uint32_t KEY_COLUMNS = (1u << KEY_ROW_SHIFT) - 1, KEY_ROWS = (1u << (KEY_STEP_SHIFT - KEY_ROW_SHIFT)) - 1;
// Fields of more rows than a key holds are scanned every time.
constexpr int MOST_KEPT_ROWS = static_cast<int>(KEY_ROWS) + 1;

std::uint32_t key_of(const step &s, int R, int C) {
    const auto direction = static_cast<std::uint32_t>(&s - STEPS);
    return direction << KEY_STEP_SHIFT | static_cast<std::uint32_t>(R) << KEY_ROW_SHIFT | static_cast<std::uint32_t>(C);
}
const step &step_of_key(std::uint32_t key) { return STEPS[key >> KEY_STEP_SHIFT]; }
int row_of_key(std::uint32_t key) { return static_cast<int>((key >> KEY_ROW_SHIFT) & KEY_ROWS); }
int column_of_key(std::uint32_t key) { return static_cast<int>(key & KEY_COLUMNS); }

using zero_row = kept_fits::zero_row;

// Takes down what a scan offers the list, drawing nothing.
struct recorder {
    std::vector<zero_row> &zeros;
    std::vector<kept_offer> &offers;
    int level = 0;
    // Where a whole scan takes down its open positions, a row a direction.
    std::uint64_t *open = nullptr;
    int rows = 0;

    void open_row(const step &s, int R, std::uint64_t columns) {
        if (open) open[(&s - STEPS) * rows + R] = columns;
    }

    int score() const { return level; }
    template <class Rules>
    void reset(const Rules &rules) {
        level = rules.starting_score;
        zeros.clear();
        offers.clear();
    }
    template <class Rules>
    void offer(puzzle &, const Rules &rules, const step &s, int C, int R, int I) {
        if (!rules.qualifies(I, level)) return;
        if (rules.empties_list(I, level)) level = I;
        if (I != 0) return offers.push_back({key_of(s, R, C), I});
        const std::uint32_t row = key_of(s, R, 0);
        if (zeros.empty() || zeros.back().key != row) zeros.push_back({row, 0});
        zeros.back().columns |= 1ull << C;
    }
};

using crossed_position = kept_fits::crossed;

using at_least_counts = kept_fits::at_least_counts;
using reach = kept_fits::reach;

// The letters k_first to k_last of a position from row R lie in the
// written rows, first to last.
struct letters_written {
    int k_first, k_last;
};
letters_written letters_in_rows(const step &s, int R, int L, int first, int last) {
    if (s.dy > 0) return {std::max(0, first - R), std::min(L, last - R)};
    if (s.dy < 0) return {std::max(0, R - last), std::min(L, R - first)};
    return {0, L};
}

void reach_of(reach &out, const puzzle &p, int len, const step &s, const std::vector<std::uint64_t> &written,
              int first, int last) {
    out.through.clear();
    out.on.clear();
    const int L = len - 1;
    const std::uint64_t inside = columns_inside(p.cols, s.dx, L);
    const int lowest = std::max({first - (s.dy > 0 ? L : 0), 0, s.dy < 0 ? L : 0});
    const int highest = std::min({last + (s.dy < 0 ? L : 0), p.rows - 1, s.dy > 0 ? p.rows - 1 - L : p.rows - 1});
    out.first_row = lowest;
    for (int R = lowest; inside && R <= highest; ++R) {
        const auto [k_first, k_last] = letters_in_rows(s, R, L, first, last);
        std::uint64_t through = 0;
        for (int k = k_first; k <= k_last; ++k) through |= to_start(written[R + k * s.dy], k, s.dx);
        at_least_counts on;
        if (through & inside)
            for (int k = 0; k < len; ++k) on.add(to_start(p.occupied[R + k * s.dy], k, s.dx));
        out.through.push_back(through & inside);
        out.on.push_back(on);
    }
    out.known = true;
}

// The reach of every length and direction a catch-up meets, made once.
class reaches {
public:
    reaches(const puzzle &p, const std::vector<std::uint64_t> &written, int first, int last, std::vector<reach> &made)
        : p_(p), written_(written), first_(first), last_(last), made_(made) {
        for (reach &r : made_) r.known = false;
    }
    const reach &of(int len, int d) {
        const std::size_t at = static_cast<std::size_t>(len) * N_STEPS + static_cast<std::size_t>(d);
        if (at >= made_.size()) made_.resize(at + 1);
        if (!made_[at].known) reach_of(made_[at], p_, len, STEPS[d], written_, first_, last_);
        return made_[at];
    }
    letters_written letters_in(const step &s, int R, int L) const { return letters_in_rows(s, R, L, first_, last_); }

private:
    const puzzle &p_;
    const std::vector<std::uint64_t> &written_;
    int first_, last_;
    std::vector<reach> &made_;
};

// One direction of positions_through, both its senses fixed for the
// loops over the letters.
template <int DX, int DY>
void direction_through(const puzzle &p, const std::string &letters, const step &s, const reach &r_of, int least,
                       const reaches &reached, const std::vector<std::uint64_t> &written, std::uint64_t *open_in,
                       std::vector<crossed_position> &out) {
    const int len = static_cast<int>(letters.size());
    const std::size_t rows = r_of.through.size();
    for (std::size_t i = 0; i < rows; ++i) {
        const int R = r_of.first_row + static_cast<int>(i);
        const std::uint64_t was_open = open_in[R] & r_of.through[i];
        if (!was_open) continue;
        std::uint64_t closed = 0;
        const auto [k_first, k_last] = reached.letters_in(s, R, len - 1);
        for (int k = k_first; k <= k_last; ++k) {
            const int r = R + k * DY;
            closed |= to_start(written[r] & ~letter_row(p, letters[k], r), k, DX);
        }
        open_in[R] &= ~closed;
        // A position on fewer letters than the list's lowest score from
        // here on was no offer, and cannot be one now.
        std::uint64_t told = was_open;
        if (least > 1) told &= r_of.on[i].least[least - 1];
        for (; told; told &= told - 1) {
            const int C = std::countr_zero(told);
            const bool still_open = !((closed >> C) & 1);
            out.push_back({key_of(s, R, C), still_open, still_open ? crossings_along<DX, DY>(p, len, C, R) : 0});
        }
    }
}

// The positions of word w through the written cells that were open, in
// scan order; those the written cells close are closed in `open` too.
// Where the list, from the start of a direction on, holds no offer below
// a score (level[d]), only a position on as many letters may be one.
void positions_through(const puzzle &p, int w, const std::vector<std::uint64_t> &written, reaches &reached,
                       const int (&level)[N_STEPS], std::vector<std::uint64_t> &open,
                       std::vector<crossed_position> &out) {
    out.clear();
    const std::string &letters = p.word[w].letter;
    const int len = static_cast<int>(letters.size());
    for (int d = 0; d < N_STEPS; ++d) {
        const step &s = STEPS[d];
        if (!(p.word[w].direction_allowed & s.bit)) continue;
        const reach &r_of = reached.of(len, d);
        const int least = std::min(level[d], at_least_counts::MOST);
        std::uint64_t *open_in = open.data() + static_cast<std::ptrdiff_t>(d) * p.rows;
        along_senses(s, [&]<int DX, int DY>() {
            direction_through<DX, DY>(p, letters, s, r_of, least, reached, written, open_in, out);
        });
    }
}

// The score no offer falls below from the start of each direction on.
void levels_of(const std::vector<kept_offer> &offers, int (&level)[N_STEPS]) {
    auto at = offers.begin();
    int score = BEST_FIT.starting_score;
    for (int d = 0; d < N_STEPS; ++d) {
        const std::uint32_t start = static_cast<std::uint32_t>(d) << KEY_STEP_SHIFT;
        for (; at != offers.end() && at->key < start; ++at) score = at->score;
        level[d] = score;
    }
}

// The first offer from `from` on that is not before key: the crossed
// positions lie close together, so the search gallops from the last one.
std::vector<kept_offer>::const_iterator first_from(std::vector<kept_offer>::const_iterator from,
                                                   std::vector<kept_offer>::const_iterator end, std::uint32_t key) {
    std::ptrdiff_t step = 1;
    auto low = from;
    while (end - low > step && (low + step)->key < key) {
        low += step;
        step *= 2;
    }
    const auto high = end - low > step ? low + step + 1 : end;
    return std::lower_bound(low, high, key, [](const kept_offer &o, std::uint32_t k) { return o.key < k; });
}

// What the scan offers from just after one key to just before another.
template <class Collector>
void scan_between(puzzle &p, int w, Collector &list, std::uint32_t after, std::uint32_t before) {
    const std::string &letters = p.word[w].letter;
    const int L = static_cast<int>(letters.size()) - 1;
    const int first = static_cast<int>(after >> KEY_STEP_SHIFT), last = static_cast<int>(before >> KEY_STEP_SHIFT);
    // Made once for every direction of the stretch.
    const word_lines lines = lines_of(p, letters);
    for (int d = first; d <= std::min(last, N_STEPS - 1); ++d) {
        const step &s = STEPS[d];
        const std::uint64_t inside = columns_inside(p.cols, s.dx, L);
        if (!(p.word[w].direction_allowed & s.bit) || !inside) continue;
        const int top = d == first ? row_of_key(after) : 0, bottom = d == last ? row_of_key(before) : p.rows - 1;
        for (int R = top; R <= bottom; ++R) {
            const int last_row = R + s.dy * L;
            if (last_row < 0 || last_row >= p.rows) continue;
            std::uint64_t columns = inside;
            if (d == first && R == top) columns &= ~((2ull << column_of_key(after)) - 1);
            if (d == last && R == bottom) columns &= (1ull << column_of_key(before)) - 1;
            if (columns) scan_row(p, lines, BEST_FIT, list, s, R, columns);
        }
    }
}

bool mend_offers(puzzle &p, int w, std::vector<zero_row> &zeros, const std::vector<kept_offer> &was,
                 const std::vector<crossed_position> &crossed, std::vector<kept_offer> &now) {
    now.clear();
    int level = BEST_FIT.starting_score;
    // Before the first crossing every open position was offered: one still
    // open crosses a new letter and ends them there.
    const std::uint32_t zeros_end = was.empty() ? ~0u : was.front().key;
    auto c = crossed.begin();
    for (auto row = zeros.begin(); c != crossed.end() && c->key < zeros_end; ++c) {
        row = std::lower_bound(row, zeros.end(), c->key & ~KEY_COLUMNS,
                               [](const zero_row &z, std::uint32_t key) { return z.key < key; });
        if (row == zeros.end() || row->key != (c->key & ~KEY_COLUMNS)) return false;
        const std::uint64_t column = 1ull << column_of_key(c->key);
        if (!c->open) {
            row->columns &= ~column;
            continue;
        }
        row->columns &= column - 1;
        zeros.erase(row + 1, zeros.end());
        level = c->score;
        now.push_back({c->key, c->score});
        ++c;
        break;
    }
    const auto by_score = [](const kept_offer &o, int score) { return o.score < score; };
    const auto copy = [&](std::vector<kept_offer>::const_iterator from, std::vector<kept_offer>::const_iterator to) {
        if (from != to && from->score < level) from = std::lower_bound(from, to, level, by_score);
        if (from == to) return;
        now.insert(now.end(), from, to);
        level = std::max(level, (to - 1)->score);
    };
    auto at = was.begin();
    for (; c != crossed.end(); ++c) {
        const auto next = first_from(at, was.end(), c->key);
        copy(at, next);
        at = next;
        if (at != was.end() && at->key == c->key) {
            const int before = at == was.begin() ? BEST_FIT.starting_score : (at - 1)->score;
            if (!c->open && BEST_FIT.empties_list(at->score, before)) {
                // The positions it outscored, up to the next offer that
                // stays open, may be offered now: those are scanned again.
                auto kept_up = at + 1;
                for (auto d = c + 1; kept_up != was.end(); ++kept_up) {
                    while (d != crossed.end() && d->key < kept_up->key) ++d;
                    if (d == crossed.end() || d->key != kept_up->key || d->open) break;
                }
                const std::uint32_t next_key = kept_up == was.end() ? ~0u : kept_up->key;
                recorder rest{zeros, now, level};
                scan_between(p, w, rest, at->key, next_key);
                level = rest.level;
                at = kept_up;
                while (c + 1 != crossed.end() && (c + 1)->key < next_key) ++c;
                continue;
            }
            ++at;
        }
        if (c->open && BEST_FIT.qualifies(c->score, level)) {
            level = std::max(level, c->score);
            now.push_back({c->key, c->score});
        }
    }
    copy(at, was.end());
    return true;
}

// Of the offers, those the list ends with (the best score's, from its
// first) and how many of the others came to a full list of their own
// score, each of which drew to be let in.  With no crossing anywhere the
// list ends with the offers without one.
void sum_up(const std::vector<zero_row> &zeros, const std::vector<kept_offer> &offers, std::size_t &best_from,
            long &passed) {
    best_from = 0;
    passed = 0;
    if (offers.empty()) return;
    long zero_offers = 0;
    for (const zero_row &z : zeros) zero_offers += count_ones(z.columns);
    passed = std::max<long>(0, zero_offers - MAX_CANDIDATES);
    const auto by_score = [](int score, const kept_offer &o) { return score < o.score; };
    for (auto level = offers.begin(); level != offers.end();) {
        const auto end = std::upper_bound(level, offers.end(), level->score, by_score);
        if (end == offers.end()) {
            best_from = static_cast<std::size_t>(level - offers.begin());
            break;
        }
        passed += std::max<long>(0, (end - level) - MAX_CANDIDATES);
        level = end;
    }
}

}  // namespace

void kept_fits::fit(puzzle &p, int w, build_observer *watch) {
    if (p.rows > MOST_KEPT_ROWS) return best_fit(p, w, watch);
    if (words_.size() != p.word.size()) words_.assign(p.word.size(), {});
    word_offers &kept = words_[static_cast<std::size_t>(w)];
    if (!kept.known) {
        kept.open.assign(static_cast<std::size_t>(N_STEPS) * static_cast<std::size_t>(p.rows), 0);
        recorder taken{kept.zeros, kept.offers, 0, kept.open.data(), p.rows};
        if (!scan(p, w, BEST_FIT, taken, watch)) return;
        kept.summed = false;
        kept.known = true;
    } else if (stop_asked(p, watch)) {
        return;
    }
    if (!kept.summed) sum_up(kept.zeros, kept.offers, kept.best_from, kept.passed);
    kept.summed = true;
    draw_past_full_list(p.random, kept.passed);
    candidates list;
    list.reset(BEST_FIT);
    if (kept.offers.empty())
        for (const zero_row &z : kept.zeros)
            for (std::uint64_t columns = z.columns; columns; columns &= columns - 1)
                list.offer(p, BEST_FIT, step_of_key(z.key), std::countr_zero(columns), row_of_key(z.key), 0);
    for (auto o = kept.offers.begin() + static_cast<std::ptrdiff_t>(kept.best_from); o != kept.offers.end(); ++o)
        list.offer(p, BEST_FIT, step_of_key(o->key), column_of_key(o->key), row_of_key(o->key), o->score);
    list.choose(p);
}

void kept_fits::catch_up(puzzle &p) {
    const bool same_field = seen_.size() == p.occupied.size() && words_.size() == p.word.size();
    int first = p.rows, last = -1;
    std::vector<std::uint64_t> &written = written_;
    written.assign(p.occupied.size(), 0);
    for (std::size_t r = 0; same_field && r < written.size(); ++r) {
        if (seen_[r] & ~p.occupied[r]) return forget(p);
        written[r] = p.occupied[r] & ~seen_[r];
        if (written[r]) first = std::min(first, static_cast<int>(r)), last = static_cast<int>(r);
    }
    if (!same_field) return forget(p);
    seen_ = p.occupied;
    if (last < 0) return;
    reaches reached(p, written, first, last, reaches_);
    for (std::size_t w = 0; w < words_.size(); ++w) {
        word_offers &kept = words_[w];
        if (!kept.known || p.is_placed(static_cast<int>(w))) continue;
        int level[N_STEPS];
        levels_of(kept.offers, level);
        positions_through(p, static_cast<int>(w), written, reached, level, kept.open, crossed_);
        if (crossed_.empty()) continue;
        kept.known = mend_offers(p, static_cast<int>(w), kept.zeros, kept.offers, crossed_, mended_);
        if (kept.known) kept.offers.swap(mended_);
        kept.summed = false;
    }
}

void kept_fits::forget(const puzzle &p) {
    words_.assign(p.word.size(), {});
    seen_ = p.occupied;
}

void best_fit(puzzle &p, int w, build_observer *watch) {
    candidates list;
    if (scan(p, w, BEST_FIT, list, watch)) list.choose(p);
}

void worst_fit(puzzle &p, int w, build_observer *watch) {
    weighted_pick pick;
    if (scan(p, w, WORST_FIT, pick, watch)) pick.choose(p);
}

// Falls back to the most crossings, which on an empty field means any
// position at all.
void one_intersection_fit(puzzle &p, int w, build_observer *watch) {
    candidates list;
    if (!scan(p, w, ONE_INTERSECTION, list, watch)) return;
    if (list.found == 0)
        best_fit(p, w, watch);
    else
        list.choose(p);
}

// Without a found direction there is nothing to place; writing anyway
// would put letters where no search checked them.
std::uint64_t place_word(puzzle &p, int w) {
    const step *s = step_of(p.bestd);
    if (!s) return 0;
    const std::string &letters = p.word[w].letter;
    std::uint64_t crossed = 0;
    for (int k = 0; k < static_cast<int>(letters.size()); ++k) {
        const int col = p.bestx + k * s->dx;
        const int row = p.besty + k * s->dy;
        char &cell = p.grid[row][col];
        if (cell == letters[k]) {
            ++p.I_placed;
            crossed |= 1ull << k;
        } else {
            ++p.L_placed;
            cell = letters[k];
            mark_letter(p, row, col, cell);
        }
    }
    p.place[w] = {p.besty, p.bestx, p.bestd};
    return crossed;
}

}  // namespace engine
