// PUZZLE: the placement searches and place_word.
//
// The three searches share one scan; they differ only in the rules that
// decide which positions enter the candidate list.  The order of the random
// draws is part of the contract: the same seed and the same list must give
// the same puzzle every time.
#include <cstring>

#include "host/host.h"
#include "lexigrv.h"

namespace {

constexpr char BLANK = ' ';
constexpr int MAX_CANDIDATES = 20;
// Above any word's length, so the first valid position beats it.
constexpr int MOST_INTERSECTIONS = MAX_WORD_LEN + 1;

// One chance in 20.
bool rarely_admitted(const direction_info &) { return host::rand() % MAX_CANDIDATES == 0; }

// Straight positions get in far more often than diagonal ones, so a sparse
// puzzle does not end up mostly diagonal.
bool admitted_mostly_straight(const direction_info &s) {
    const int draw = host::rand() % MAX_CANDIDATES;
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
    bool (*admitted_when_full)(const direction_info &s);
};
constexpr search_rules BEST_FIT = {0, at_least, above, rarely_admitted};
constexpr search_rules WORST_FIT = {MOST_INTERSECTIONS, at_most, below, admitted_mostly_straight};
constexpr search_rules ONE_INTERSECTION = {0, exactly_one, never, rarely_admitted};

// The candidate list: equally good positions, all with the score i[0].
struct candidates {
    int x[MAX_CANDIDATES], y[MAX_CANDIDATES], d[MAX_CANDIDATES], i[MAX_CANDIDATES];
    int found;
};

void offer(candidates &list, const search_rules &rules, const direction_info &s, int C, int R, int I) {
    if (!rules.qualifies(I, list.i[0])) return;
    if (rules.empties_list(I, list.i[0])) list.found = 0;
    int slot;
    if (list.found < MAX_CANDIDATES) {
        slot = list.found++;
    } else {
        if (!rules.admitted_when_full(s)) return;
        slot = host::rand() % MAX_CANDIDATES;
    }
    list.x[slot] = C;
    list.y[slot] = R;
    list.d[slot] = s.bit;
    list.i[slot] = I;
}

// Intersections of the word laid from (C, R) with the given steps, or -1
// when a cell holds another letter.  Stopping at the first conflict gives
// the same result as looking at every letter: a conflicting position is
// dropped whatever its count, and no random draw depends on it.
int intersections_at(const char *letters, int len, int C, int R, const direction_info &s) {
    const char *cell = &grid[R][C];
    const int stride = s.dy * GRID_COLS + s.dx;
    int I = 0;
    for (int k = 0; k < len; ++k, cell += stride) {
        if (*cell == BLANK) continue;
        if (*cell != letters[k]) return -1;
        ++I;
    }
    return I;
}

bool inside(int first, int step_size, int L, int limit) {
    const int last = first + step_size * L;
    return last >= 0 && last < limit;
}

// Fills the list; false when ESC stopped the scan.
bool scan(int w, const search_rules &rules, candidates &list) {
    for (int k = 0; k < MAX_CANDIDATES; ++k) {
        list.d[k] = 0;
        list.i[k] = rules.starting_score;
    }
    list.found = 0;
    const char *letters = word[w].letter;
    const int len = static_cast<int>(std::strlen(letters));
    const int L = len - 1;

    for (const direction_info &s : directions) {
        if (!(direction_allowed[w] & s.bit)) continue;
        for (int R = 0; R < GRID_ROWS; ++R) {
            if (!inside(R, s.dy, L, GRID_ROWS)) continue;
            for (int C = 0; C < GRID_COLS; ++C) {
                user_break();
                if (break_flag) return false;
                if (!inside(C, s.dx, L, GRID_COLS)) continue;
                const int I = intersections_at(letters, len, C, R, s);
                if (I >= 0) offer(list, rules, s, C, R, I);
            }
        }
    }
    return true;
}

void take(const candidates &list, int k) {
    bestx = list.x[k];
    besty = list.y[k];
    bestd = list.d[k];
    besti = list.i[k];
}

void choose(const candidates &list) {
    if (list.found == 0)
        bestd = 0;
    else if (list.found == 1)
        take(list, 0);
    else
        take(list, host::rand() % list.found);
}

// The build screen shows the field inside a frame whose corner is (1, 1).
constexpr int FIELD_LEFT = 2, FIELD_TOP = 2;

void put_at(int col, int row, char c) {
    con::gotoxy(FIELD_LEFT + col, FIELD_TOP + row);
    con::putch(static_cast<unsigned char>(c));
}

void redraw_field() {
    set_colours(menu_fore, menu_back);
    for (int r = 0; r < GRID_ROWS; ++r) {
        con::gotoxy(FIELD_LEFT, FIELD_TOP + r);
        for (char c : grid[r]) con::putch(static_cast<unsigned char>(c));
    }
}

}  // namespace

void best_fit(int w) {
    candidates list;
    if (scan(w, BEST_FIT, list)) choose(list);
}

void worst_fit(int w) {
    candidates list;
    if (scan(w, WORST_FIT, list)) choose(list);
}

// Falls back to the most crossings, which on an empty field means any
// position at all.
void one_intersection_fit(int w) {
    candidates list;
    if (!scan(w, ONE_INTERSECTION, list)) return;
    if (list.found == 0)
        best_fit(w);
    else
        choose(list);
}

// Any key but ESC is thrown away, both halves of an extended key included,
// so that nothing typed during a build reaches the next screen.
void user_break() {
    if (!con::kbhit()) return;
    const int key = con::getch();
    if (key == con::K_ESC)
        break_flag = 1;
    else if (key == 0 && con::kbhit())
        con::getch();
}

// Without a found direction there is nothing to place; writing anyway
// would put letters where no search checked them.
void place_word(int w) {
    const direction_info *s = direction_by_bit(bestd);
    if (!s) return;
    redraw_field();
    const char *letters = word[w].letter;
    const int len = static_cast<int>(std::strlen(letters));
    for (int k = 0; k < len; ++k) {
        const int col = bestx + k * s->dx;
        const int row = besty + k * s->dy;
        char &cell = grid[row][col];
        if (cell == letters[k]) {
            ++I_placed;
            set_colours(cross_fore, cross_back);
        } else {
            ++L_placed;
            cell = letters[k];
            set_colours(new_word_fore, new_word_back);
        }
        put_at(col, row, letters[k]);
    }
    xplace[w] = bestx;
    yplace[w] = besty;
    direction[w] = bestd;
}
