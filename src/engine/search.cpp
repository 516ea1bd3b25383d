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
#include <bit>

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

struct search_rules {
    int starting_score;
    bool (*qualifies)(int I, int score);
    bool (*empties_list)(int I, int score);
    bool (*admitted_when_full)(puzzle &p, const step &s);
};
constexpr search_rules BEST_FIT = {0, at_least, above, rarely_admitted};
constexpr search_rules ONE_INTERSECTION = {0, exactly_one, never, rarely_admitted};
// The fewest crossings: every position with the best score has its chance,
// weighted, whatever its place in the scan (see weighted_pick).
constexpr search_rules WORST_FIT = {MOST_INTERSECTIONS, at_most, below, nullptr};

// The candidate list: equally good positions, all with the score i[0].
struct candidates {
    int x[MAX_CANDIDATES], y[MAX_CANDIDATES], d[MAX_CANDIDATES], i[MAX_CANDIDATES];
    int found;

    int score() const { return i[0]; }
    void reset(const search_rules &rules) {
        for (int k = 0; k < MAX_CANDIDATES; ++k) {
            d[k] = 0;
            i[k] = rules.starting_score;
        }
        found = 0;
    }
    void offer(puzzle &p, const search_rules &rules, const step &s, int C, int R, int I) {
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
    void reset(const search_rules &rules) {
        best = rules.starting_score;
        total = 0;
        d = 0;
    }
    void offer(puzzle &p, const search_rules &rules, const step &s, int C, int R, int I) {
        if (!rules.qualifies(I, best)) return;
        if (rules.empties_list(I, best)) total = 0;
        best = I;
        const int weight = s.dx * s.dy == 0 ? STRAIGHT_WEIGHT : DIAGONAL_WEIGHT;
        total += weight;
        if (total > weight && draw_below(p, static_cast<std::uint64_t>(total)) >= static_cast<std::uint64_t>(weight)) return;
        x = C, y = R, d = s.bit;
    }
    void choose(puzzle &p) const {
        if (total == 0) {
            p.bestd = 0;
            return;
        }
        p.bestx = x, p.besty = y, p.bestd = d, p.besti = best;
    }
};

int crossings_at(const puzzle &p, int len, int C, int R, const step &s) {
    int I = 0;
    for (int k = 0; k < len; ++k) I += p.grid[R + k * s.dy][C + k * s.dx] != BLANK;
    return I;
}

// One row of start cells in one direction: every position that stays on
// the field and meets no other letter is offered, left to right.
template <class Collector>
void scan_row(puzzle &p, const std::string &letters, const search_rules &rules, Collector &list, const step &s,
              int R, std::uint64_t inside) {
    const int len = static_cast<int>(letters.size());
    std::uint64_t conflicts = 0, touched = 0;
    const bool shaped = !p.outside.empty();
    for (int k = 0; k < len; ++k) {
        const int r = R + k * s.dy;
        const std::uint64_t taken = p.occupied[r], off = shaped ? p.outside[r] : 0;
        if (!(taken | off)) continue;
        conflicts |= to_start((taken & ~letter_row(p, letters[k], r)) | off, k, s.dx);
        touched |= to_start(taken, k, s.dx);
    }
    std::uint64_t open = inside & ~conflicts;
    // The score only moves away from zero crossings, so once a position
    // without any cannot qualify, none later in the row can either.
    if (!rules.qualifies(0, list.score())) open &= touched;
    while (open) {
        const int C = std::countr_zero(open);
        open &= open - 1;
        const int I = (touched >> C) & 1 ? crossings_at(p, len, C, R, s) : 0;
        // The guard is asked only about a position the list would look at.
        if (p.guard && rules.qualifies(I, list.score()) && breaks_guard(p, *p.guard, C, R, s)) continue;
        list.offer(p, rules, s, C, R, I);
    }
}

// Fills the list; false when the watcher stopped the scan.
template <class Collector>
bool scan(puzzle &p, int w, const search_rules &rules, Collector &list, build_observer *watch) {
    list.reset(rules);
    const std::string &letters = p.word[w].letter;
    const int L = static_cast<int>(letters.size()) - 1;
    for (const step &s : STEPS) {
        if (!(p.word[w].direction_allowed & s.bit)) continue;
        // One direction's rows take a microsecond or two: asking once per
        // direction stops a build at once and costs nothing.
        if (stop_asked(p, watch)) return false;
        const std::uint64_t inside = columns_inside(p.cols, s.dx, L);
        if (!inside) continue;
        for (int R = 0; R < p.rows; ++R) {
            const int last_row = R + s.dy * L;
            if (last_row < 0 || last_row >= p.rows) continue;
            scan_row(p, letters, rules, list, s, R, inside);
        }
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

}  // namespace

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
