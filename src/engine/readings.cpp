// Where words read on the field, and the rule that a word is laid only
// where it makes no second reading and spells no blocked word.
#include <algorithm>
#include <map>

#include "readings_internal.h"

namespace engine {
namespace {

// The trie as it is built: children by letter, then flattened.
struct growing_node {
    std::map<char, int> children;
    std::vector<word_index::end> ends;
};

void enter(std::vector<growing_node> &nodes, const std::string &letters, word_index::end e) {
    int node = 0;
    for (const char c : letters) {
        const auto at = nodes[static_cast<std::size_t>(node)].children.find(c);
        if (at != nodes[static_cast<std::size_t>(node)].children.end()) {
            node = at->second;
            continue;
        }
        const int next = static_cast<int>(nodes.size());
        nodes[static_cast<std::size_t>(node)].children.emplace(c, next);
        nodes.emplace_back();
        node = next;
    }
    nodes[static_cast<std::size_t>(node)].ends.push_back(e);
}

}  // namespace

word_index::word_index(const std::vector<std::string> &words) : words_(words) {
    std::vector<growing_node> nodes(1);
    for (int k = 0; k < size(); ++k) {
        const std::string &w = words_[static_cast<std::size_t>(k)];
        if (static_cast<int>(w.size()) < SHORTEST_READ_WORD) continue;
        longest_ = std::max(longest_, static_cast<int>(w.size()));
        enter(nodes, w, {k, false});
        const std::string back(w.rbegin(), w.rend());
        if (back != w) enter(nodes, back, {k, true});
    }
    root_.fill(NONE);
    for (const auto &[c, next] : nodes[0].children) root_[static_cast<unsigned char>(c)] = next;
    nodes_.resize(nodes.size());
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        node_info &info = nodes_[n];
        info.first_edge = static_cast<int>(edge_letter_.size());
        info.n_edges = static_cast<int>(nodes[n].children.size());
        for (const auto &[c, next] : nodes[n].children) {
            edge_letter_.push_back(c);
            edge_to_.push_back(next);
        }
        info.first_end = static_cast<int>(ends_.size());
        info.n_ends = static_cast<int>(nodes[n].ends.size());
        ends_.insert(ends_.end(), nodes[n].ends.begin(), nodes[n].ends.end());
    }
}

std::shared_ptr<const word_index> index_words(const std::vector<std::string> &words) {
    return std::make_shared<const word_index>(words);
}

// ------------------------------------------------------------ cells of readings
index_reading reading_of_place(const puzzle &p, int w) {
    const placement &at = p.place[static_cast<std::size_t>(w)];
    const step *s = step_of(at.direction);
    return {w, at.row, at.col, s ? s->dx : 0, s ? s->dy : 0, p.word[static_cast<std::size_t>(w)].length()};
}

namespace {

struct cell {
    int row, col;
    bool operator==(const cell &) const = default;
};
cell first_of(const index_reading &r) { return {r.row, r.col}; }
cell last_of(const index_reading &r) { return {r.row + (r.length - 1) * r.dy, r.col + (r.length - 1) * r.dx}; }

// Whether the cell lies on the reading's cells.
bool on(const index_reading &r, cell c) {
    for (int k = 0; k < r.length; ++k)
        if (cell{r.row + k * r.dy, r.col + k * r.dx} == c) return true;
    return false;
}

}  // namespace

bool same_cells(const index_reading &a, const index_reading &b) {
    if (a.length != b.length) return false;
    return (first_of(a) == first_of(b) && last_of(a) == last_of(b)) ||
           (first_of(a) == last_of(b) && last_of(a) == first_of(b));
}

// Both ends on the other's cells, and along its line.
bool lies_within(const index_reading &a, const index_reading &b) {
    if (a.length > b.length) return false;
    if (a.length > 1 && !((a.dx == b.dx && a.dy == b.dy) || (a.dx == -b.dx && a.dy == -b.dy))) return false;
    return on(b, first_of(a)) && on(b, last_of(a));
}

// ------------------------------------------------------------ the guard
namespace {

char word_letter(const puzzle &p, int r, int c) {
    if (r < 0 || r >= p.rows || c < 0 || c >= p.cols) return 0;
    const char ch = p.grid[r][c];
    return ch == BLANK ? 0 : ch;
}

// Every place where word w reads, its letters all on the field already.
std::vector<index_reading> places_reading(const puzzle &p, int w) {
    std::vector<index_reading> found;
    const std::string &letters = p.word[static_cast<std::size_t>(w)].letter;
    const int len = static_cast<int>(letters.size());
    for (int r = 0; r < p.rows; ++r)
        for (int c = 0; c < p.cols; ++c) {
            if (p.grid[r][c] != letters[0]) continue;
            for (const step &s : STEPS) {
                int k = 1;
                while (k < len && word_letter(p, r + k * s.dy, c + k * s.dx) == letters[static_cast<std::size_t>(k)]) ++k;
                if (k == len) found.push_back({w, r, c, s.dx, s.dy, len});
            }
        }
    return found;
}

// The placed words, and the one being laid at `laying`.
template <class Each>
void each_placed(const puzzle &p, const index_reading &laying, Each each) {
    for (int x = 0; x < p.number_of_words(); ++x)
        if (x != laying.word && p.is_placed(x)) each(reading_of_place(p, x));
    each(laying);
}

// A reading that lies wholly on the cells of a listed word other than its
// own: PEN in PENGUIN, GOD in DOG read backwards.
bool inside_another(const puzzle &p, const index_reading &r, int own, const index_reading &laying) {
    bool inside = false;
    each_placed(p, laying, [&](const index_reading &place) {
        inside = inside || (place.word != own && lies_within(r, place));
    });
    return inside;
}

// A listed word read on the field: at its own place, or (not laid yet)
// at a place it may take and the only one it has, which is where it will
// then be laid.
bool fair_reading(const puzzle &p, const index_reading &r, const index_reading &laying) {
    if (r.word == laying.word) return same_cells(r, laying);
    if (p.is_placed(r.word)) return same_cells(r, reading_of_place(p, r.word));
    const step *s = nullptr;
    for (const step &each : STEPS)
        if (each.dx == r.dx && each.dy == r.dy) s = &each;
    if (!s || !(p.word[static_cast<std::size_t>(r.word)].direction_allowed & s->bit)) return false;
    return places_reading(p, r.word).size() == 1;
}

}  // namespace

placement_guard guard_for(const puzzle &p, int w, bool inside_allowed) {
    placement_guard g{w, inside_allowed, {}};
    if (p.word[static_cast<std::size_t>(w)].length() >= SHORTEST_READ_WORD) g.already = places_reading(p, w);
    return g;
}

bool breaks_guard(puzzle &p, const placement_guard &g, int col, int row, const step &s) {
    const std::string &letters = p.word[static_cast<std::size_t>(g.w)].letter;
    const int len = static_cast<int>(letters.size());
    const index_reading laying{g.w, row, col, s.dx, s.dy, len};
    // Where the word reads already, it must be laid there and nowhere else.
    for (const index_reading &r : g.already)
        if (!same_cells(r, laying) && !(g.inside_allowed && inside_another(p, r, g.w, laying))) return true;
    // Its letters go in for the look and come out again.
    cell added[MOST_COLUMNS];
    int n_added = 0;
    for (int k = 0; k < len; ++k) {
        char &at = p.grid[row + k * s.dy][col + k * s.dx];
        if (at != BLANK) continue;
        at = letters[static_cast<std::size_t>(k)];
        added[n_added++] = {row + k * s.dy, col + k * s.dx};
    }
    const auto letter = [&p](int r, int c) { return word_letter(p, r, c); };
    bool broken = false;
    for (int a = 0; a < n_added && !broken; ++a) {
        const cell here = added[a];
        if (p.listed)
            broken = readings_through(*p.listed, letter, here.row, here.col, [&](const index_reading &r) {
                if (fair_reading(p, r, laying)) return false;
                return !(g.inside_allowed && inside_another(p, r, r.word, laying));
            });
        if (!broken && p.blocked)
            broken = readings_through(*p.blocked, letter, here.row, here.col, [&](const index_reading &r) {
                return !inside_another(p, r, -1, laying);
            });
    }
    for (int a = 0; a < n_added; ++a) p.grid[added[a].row][added[a].col] = BLANK;
    return broken;
}

// Where the search put word w, unless that would make a second reading
// of a list word or spell a blocked word; then the search is made again
// over the positions that do neither, and, should there be none, over
// those whose second readings lie wholly inside other words (TIN in
// PLATINUM, where no place can be shared).  Positions are only ever
// looked at again when the first choice breaks the rule, so a list and
// seed whose puzzle is fair are built as they always were.
void settle(puzzle &p, int w, engine::search find, build_observer *watch) {
    if (p.bestd == 0 || !breaks_guard(p, guard_for(p, w, false), p.bestx, p.besty, *step_of(p.bestd))) return;
    for (const bool inside_allowed : {false, true}) {
        const placement_guard g = guard_for(p, w, inside_allowed);
        p.guard = &g;
        find(p, w, watch);
        p.guard = nullptr;
        if (p.break_flag || p.bestd != 0) return;
    }
}

// ------------------------------------------------------------ the whole puzzle
namespace {

// Every reading on the letters at() gives, over rows r0..r1 and columns
// c0..c1, that is not a listed word at its own place.
template <class At>
std::vector<found_reading> strays(const puzzle &p, At shown, int r0, int r1, int c0, int c1) {
    std::vector<found_reading> found;
    const auto look = [&](const word_index &index, bool listed) {
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                for (const step &s : STEPS) {
                    int node = word_index::ROOT;
                    for (int k = 0; node != word_index::NONE; ++k) {
                        const char ch = shown(r + k * s.dy, c + k * s.dx);
                        if (!ch || (node = index.child(node, ch)) == word_index::NONE) break;
                        for (const word_index::end &e : index.ends(node)) {
                            if (e.backwards) continue;  // read the other way from its other end
                            const index_reading at{e.word, r, c, s.dx, s.dy, k + 1};
                            if (listed && p.is_placed(e.word) && same_cells(at, reading_of_place(p, e.word))) continue;
                            found_reading f;
                            (listed ? f.word : f.blocked) = e.word;
                            f.row = r, f.col = c, f.dx = s.dx, f.dy = s.dy, f.length = k + 1;
                            f.letters = index.word(e.word);
                            for (int x = 0; x < p.number_of_words() && f.inside < 0; ++x)
                                if (p.is_placed(x) && (!listed || x != e.word) && lies_within(at, reading_of_place(p, x)))
                                    f.inside = x;
                            found.push_back(f);
                        }
                    }
                }
    };
    std::vector<std::string> words;
    for (const word_record &w : p.word) words.push_back(w.letter);
    look(word_index(words), true);
    if (p.blocked) look(*p.blocked, false);
    return found;
}

// The word a stray reading asks to be moved: the listed word read where it
// does not lie, else the last-laid word through a blocked word's cells.
int word_to_move(const puzzle &p, const found_reading &f) {
    if (f.word >= 0) return f.word;
    int chosen = -1;
    for (int x = 0; x < p.number_of_words(); ++x) {
        const index_reading place = reading_of_place(p, x);
        for (int k = 0; k < f.length && chosen != x; ++k)
            if (p.is_placed(x) && lies_within({-1, f.row + k * f.dy, f.col + k * f.dx, 0, 0, 1}, place)) chosen = x;
    }
    return chosen;
}

// The field's word letters again, without word w, and the counts of
// letters laid and crossed as the words left make them.
void lift_word(puzzle &p, int w) {
    p.place[static_cast<std::size_t>(w)] = placement{};
    p.grid.fill(BLANK);
    p.L_placed = p.I_placed = 0;
    for (int x = 0; x < p.number_of_words(); ++x) {
        const index_reading at = reading_of_place(p, x);
        if (!p.is_placed(x)) continue;
        for (int k = 0; k < at.length; ++k) {
            char &cell = p.grid[at.row + k * at.dy][at.col + k * at.dx];
            (cell == BLANK ? p.L_placed : p.I_placed) += 1;
            cell = p.word[static_cast<std::size_t>(x)].letter[static_cast<std::size_t>(k)];
        }
    }
    index_field(p);
}

}  // namespace

std::vector<found_reading> stray_readings(const puzzle &p) {
    // Only the rectangle is shown: what lies beyond it reads nowhere.
    const auto shown = [&p](int r, int c) -> char {
        if (r < p.start_row || r >= p.start_row + p.n_row || c < p.start_col || c >= p.start_col + p.n_col ||
            p.is_outside(r, c))
            return 0;
        const char ch = p.puzzle_letter(r, c);
        return ch == BLANK ? 0 : ch;
    };
    return strays(p, shown, p.start_row, p.start_row + p.n_row - 1, p.start_col, p.start_col + p.n_col - 1);
}

namespace {

// A stray reading that moving a word can mend: a blocked word or a second
// reading anywhere but wholly inside another word, and a word read inside
// another that may run that way, which is then moved onto it.
bool mendable(const puzzle &p, const found_reading &f) {
    if (f.inside < 0) return true;
    if (f.word < 0) return false;
    const step *s = nullptr;
    for (const step &each : STEPS)
        if (each.dx == f.dx && each.dy == f.dy) s = &each;
    return s && (p.word[static_cast<std::size_t>(f.word)].direction_allowed & s->bit) &&
           !same_cells({f.word, f.row, f.col, f.dx, f.dy, f.length}, reading_of_place(p, f.word));
}

// The word the first mendable stray reading asks to move, or -1.
int next_to_move(const puzzle &p) {
    const auto letter = [&p](int r, int c) { return word_letter(p, r, c); };
    for (const found_reading &f : strays(p, letter, 0, p.rows - 1, 0, p.cols - 1))
        if (mendable(p, f))
            if (const int w = word_to_move(p, f); w >= 0) return w;
    return -1;
}

}  // namespace

bool make_readings_fair(puzzle &p, build_observer *watch) {
    // Each move settles one word; rounds past twice the words would be a
    // loop, and the build then fails on the word it could not settle.
    for (int round = 0; round < 2 * p.number_of_words(); ++round) {
        const int w = next_to_move(p);
        if (w < 0) return true;
        lift_word(p, w);
        best_fit(p, w, watch);
        settle(p, w, best_fit, watch);
        if (p.break_flag) return false;
        if (p.bestd == 0) {
            report_unfit(p, w, watch);
            return false;
        }
        place_watched_word(p, w, watch);
    }
    if (const int w = next_to_move(p); w >= 0) {
        report_unfit(p, w, watch);
        return false;
    }
    return true;
}

}  // namespace engine
