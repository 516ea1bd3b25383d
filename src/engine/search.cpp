// The placement searches and place_word.
//
// The three searches share one scan; they differ only in the rules that
// decide which positions enter the candidate list.  The order of the random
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

#include "engine/puzzle.h"

namespace engine {
namespace {

constexpr int MAX_CANDIDATES = 20;
// Above any word's length, so the first valid position beats it.
constexpr int MOST_INTERSECTIONS = 1 << 20;

// One chance in 20.
bool rarely_admitted(puzzle &p, const step &) { return p.random.draw() % MAX_CANDIDATES == 0; }

// Straight positions get in far more often than diagonal ones, so a sparse
// puzzle does not end up mostly diagonal.
bool admitted_mostly_straight(puzzle &p, const step &s) {
    const int draw = p.random.draw() % MAX_CANDIDATES;
    return s.dx * s.dy == 0 ? draw >= 11 : draw == 0;
}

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
constexpr search_rules WORST_FIT = {MOST_INTERSECTIONS, at_most, below, admitted_mostly_straight};
constexpr search_rules ONE_INTERSECTION = {0, exactly_one, never, rarely_admitted};

// The candidate list: equally good positions, all with the score i[0].
struct candidates {
    int x[MAX_CANDIDATES], y[MAX_CANDIDATES], d[MAX_CANDIDATES], i[MAX_CANDIDATES];
    int found;
};

void offer(puzzle &p, candidates &list, const search_rules &rules, const step &s, int C, int R, int I) {
    if (!rules.qualifies(I, list.i[0])) return;
    if (rules.empties_list(I, list.i[0])) list.found = 0;
    int slot;
    if (list.found < MAX_CANDIDATES) {
        slot = list.found++;
    } else {
        if (!rules.admitted_when_full(p, s)) return;
        slot = p.random.draw() % MAX_CANDIDATES;
    }
    list.x[slot] = C;
    list.y[slot] = R;
    list.d[slot] = s.bit;
    list.i[slot] = I;
}

// The start columns whose last letter stays on the field.
std::uint64_t columns_inside(int cols, int dx, int L) {
    const int first = dx < 0 ? L : 0;
    const int last = dx > 0 ? cols - 1 - L : cols - 1;
    if (first > last) return 0;
    const std::uint64_t upto_last = last >= 63 ? ~0ull : (2ull << last) - 1;
    return upto_last & ~((1ull << first) - 1);
}

// A row mask of cells moved so that bit C stands for the position starting
// at column C whose letter k lies on that cell.
std::uint64_t to_start(std::uint64_t cells, int k, int dx) {
    if (dx > 0) return cells >> k;
    if (dx < 0) return cells << k;
    return cells;
}

std::uint64_t letter_row(const puzzle &p, char c, int r) {
    return p.letter_rows[static_cast<std::size_t>(static_cast<unsigned char>(c)) * p.rows + r];
}

int crossings_at(const puzzle &p, int len, int C, int R, const step &s) {
    int I = 0;
    for (int k = 0; k < len; ++k) I += p.grid[R + k * s.dy][C + k * s.dx] != BLANK;
    return I;
}

bool stop_asked(puzzle &p, build_observer *watch) {
    if (!p.break_flag && watch && watch->should_stop()) p.break_flag = true;
    return p.break_flag;
}

// One row of start cells in one direction: every position that stays on
// the field and meets no other letter is offered, left to right.
void scan_row(puzzle &p, const std::string &letters, const search_rules &rules, candidates &list, const step &s,
              int R, std::uint64_t inside) {
    const int len = static_cast<int>(letters.size());
    std::uint64_t conflicts = 0, touched = 0;
    for (int k = 0; k < len; ++k) {
        const std::uint64_t taken = p.occupied[R + k * s.dy];
        if (!taken) continue;
        conflicts |= to_start(taken & ~letter_row(p, letters[k], R + k * s.dy), k, s.dx);
        touched |= to_start(taken, k, s.dx);
    }
    std::uint64_t open = inside & ~conflicts;
    // The score only moves away from zero crossings, so once a position
    // without any cannot qualify, none later in the row can either.
    if (!rules.qualifies(0, list.i[0])) open &= touched;
    while (open) {
        const int C = std::countr_zero(open);
        open &= open - 1;
        const int I = (touched >> C) & 1 ? crossings_at(p, len, C, R, s) : 0;
        offer(p, list, rules, s, C, R, I);
    }
}

// Fills the list; false when the watcher stopped the scan.
bool scan(puzzle &p, int w, const search_rules &rules, candidates &list, build_observer *watch) {
    for (int k = 0; k < MAX_CANDIDATES; ++k) {
        list.d[k] = 0;
        list.i[k] = rules.starting_score;
    }
    list.found = 0;
    const std::string &letters = p.word[w];
    const int L = static_cast<int>(letters.size()) - 1;
    for (const step &s : STEPS) {
        if (!(p.direction_allowed[w] & s.bit)) continue;
        const std::uint64_t inside = columns_inside(p.cols, s.dx, L);
        for (int R = 0; R < p.rows; ++R) {
            if (stop_asked(p, watch)) return false;
            const int last_row = R + s.dy * L;
            if (last_row < 0 || last_row >= p.rows || !inside) continue;
            scan_row(p, letters, rules, list, s, R, inside);
        }
    }
    return true;
}

void take(puzzle &p, const candidates &list, int k) {
    p.bestx = list.x[k];
    p.besty = list.y[k];
    p.bestd = list.d[k];
    p.besti = list.i[k];
}

void choose(puzzle &p, const candidates &list) {
    if (list.found == 0)
        p.bestd = 0;
    else if (list.found == 1)
        take(p, list, 0);
    else
        take(p, list, p.random.draw() % list.found);
}

}  // namespace

void best_fit(puzzle &p, int w, build_observer *watch) {
    candidates list;
    if (scan(p, w, BEST_FIT, list, watch)) choose(p, list);
}

void worst_fit(puzzle &p, int w, build_observer *watch) {
    candidates list;
    if (scan(p, w, WORST_FIT, list, watch)) choose(p, list);
}

// Falls back to the most crossings, which on an empty field means any
// position at all.
void one_intersection_fit(puzzle &p, int w, build_observer *watch) {
    candidates list;
    if (!scan(p, w, ONE_INTERSECTION, list, watch)) return;
    if (list.found == 0)
        best_fit(p, w, watch);
    else
        choose(p, list);
}

// Without a found direction there is nothing to place; writing anyway
// would put letters where no search checked them.
std::uint64_t place_word(puzzle &p, int w) {
    const step *s = step_of(p.bestd);
    if (!s) return 0;
    const std::string &letters = p.word[w];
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
            p.occupied[row] |= 1ull << col;
            p.letter_rows[static_cast<std::size_t>(static_cast<unsigned char>(cell)) * p.rows + row] |= 1ull
                                                                                                        << col;
        }
    }
    p.xplace[w] = p.bestx;
    p.yplace[w] = p.besty;
    p.direction[w] = p.bestd;
    return crossed;
}

}  // namespace engine
