// ENGINE: how readings are found, for the files of the engine alone.
//
// A word_index is a trie of its words, each entered forwards and (unless it
// reads the same both ways) backwards, so that walking a line of the field
// in one sense finds the words that run either way along it.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "engine/readings.h"
#include <algorithm>
#include <bit>
#include <cstdint>

#include "internal.h"

namespace engine {

class word_index {
public:
    struct end {
        int word;
        bool backwards;
    };

    // A word longer than MOST_LETTERS is refused (std::invalid_argument).
    explicit word_index(const std::vector<std::string> &words);

    int size() const { return static_cast<int>(words_.size()); }
    const std::string &word(int k) const { return words_[static_cast<std::size_t>(k)]; }
    int longest() const { return longest_; }

    static constexpr int NONE = -1;
    static constexpr int ROOT = 0;
    int child(int node, char c) const {
        if (node == ROOT) return root_[static_cast<unsigned char>(c)];
        const node_info &n = nodes_[static_cast<std::size_t>(node)];
        for (int e = n.first_edge; e < n.first_edge + n.n_edges; ++e)
            if (edge_letter_[static_cast<std::size_t>(e)] == c) return edge_to_[static_cast<std::size_t>(e)];
        return NONE;
    }
    std::span<const end> ends(int node) const {
        const node_info &n = nodes_[static_cast<std::size_t>(node)];
        return {ends_.data() + n.first_end, static_cast<std::size_t>(n.n_ends)};
    }

    // A quick look before the walk: whether the letters of a short run may
    // stand in a word of the index (read either way).  Every reading of
    // three letters is a run of three, and every longer one holds runs of
    // four, so a cell none of whose runs may stand in a word has no reading
    // through it.  A letter no word holds gives no run at all.
    static constexpr int NO_LETTER = 0;
    static constexpr int N_CODES = 32;  // codes of letters, NO_LETTER among them
    bool filtered() const { return filtered_; }
    // Some word lies inside another, or is another read backwards (PEN in
    // PENGUIN, GOD and DOG).
    bool nested() const { return nested_; }
    int code(char c) const { return code_[static_cast<unsigned char>(c)]; }
    bool may_be_word(int a, int b, int c) const { return bit(three_, (a << 2 * CODE_BITS) | (b << CODE_BITS) | c); }
    bool may_be_in_word(int a, int b, int c, int d) const {
        return bit(four_, (a << 3 * CODE_BITS) | (b << 2 * CODE_BITS) | (c << CODE_BITS) | d);
    }
    // Any run of three letters in a word, either way: every reading holds
    // one through each of its cells, and few runs of the field are one, so
    // this one look turns away nearly every line before the finer ones.
    bool may_be_run(int a, int b, int c) const { return bit(runs_, (a << 2 * CODE_BITS) | (b << CODE_BITS) | c); }

    // The trie as an automaton over the letters' codes: from any node, the
    // node of the longest word-start the letters read so far end in, and
    // whether a word ends there or at a shorter suffix.  A line of the
    // field is read in one pass, its words found both ways round.
    bool automaton() const { return !next_.empty(); }
    int next(int node, int code) const { return next_[static_cast<std::size_t>(node) * N_CODES + code]; }
    bool ends_here(int node) const { return output_[static_cast<std::size_t>(node)] != NONE; }
    // The nodes along the suffixes of node where words end, longest first.
    int first_output(int node) const { return output_[static_cast<std::size_t>(node)]; }
    int next_output(int node) const { return output_[static_cast<std::size_t>(suffix_[static_cast<std::size_t>(node)])]; }
    int depth(int node) const { return depth_[static_cast<std::size_t>(node)]; }

private:
    void make_automaton();
    // Node numbers of 16 bits keep the table small enough to stay in the
    // cache for the blocked words; an index of more nodes walks its trie.
    static constexpr std::size_t MOST_AUTOMATON_NODES = 65535;
    std::vector<std::uint16_t> next_;
    std::vector<int> suffix_, output_, depth_;
    struct node_info {
        int first_edge = 0, n_edges = 0, first_end = 0, n_ends = 0;
    };
    static constexpr int CODE_BITS = 5;  // the letters of the words, numbered from 1
    static bool bit(const std::vector<std::uint64_t> &set, int i) {
        return (set[static_cast<std::size_t>(i) >> 6] >> (i & 63)) & 1;
    }
    static void set_bit(std::vector<std::uint64_t> &set, int i) { set[static_cast<std::size_t>(i) >> 6] |= 1ull << (i & 63); }
    void note_runs(const std::string &letters);
    bool holds_nested_words() const;
    bool nested_ = false;
    bool filtered_ = false;  // the words hold few enough letters to number
    std::array<int, N_BYTES> code_{};
    std::vector<std::uint64_t> three_, four_, runs_;
    std::vector<std::string> words_;
    int longest_ = 0;
    std::array<int, N_BYTES> root_;
    std::vector<node_info> nodes_;
    std::vector<char> edge_letter_;
    std::vector<int> edge_to_;
    std::vector<end> ends_;
};

// The four lines through a cell, each walked in the sense of its step.
constexpr step AXES[] = {{1, 1, 0}, {2, 0, 1}, {32, 1, 1}, {128, -1, 1}};

// A word of the index read on the field: its first letter and its step.
struct index_reading {
    int word;
    int row, col;
    int dx, dy;
    int length;
};

// Whether a word of the index may run through cell (r, c) along the axis:
// a reading of three letters is a run of three through the cell, and a
// longer one holds a run of four through it, so where no such run may
// stand in a word there is nothing to walk.
// The same for the letter codes of the cell and the three cells each way
// (code[3] the cell's own).
inline bool may_read_codes(const word_index &index, const int (&code)[7]) {
    // No code 0 (a cell with no letter of the words) stands in a run.
    if (!index.may_be_run(code[1], code[2], code[3]) && !index.may_be_run(code[2], code[3], code[4]) &&
        !index.may_be_run(code[3], code[4], code[5]))
        return false;
    const auto known = [&code](int from, int n) {
        for (int k = from; k < from + n; ++k)
            if (code[k] == word_index::NO_LETTER) return false;
        return true;
    };
    for (int s = 1; s <= 3; ++s)
        if (known(s, 3) && index.may_be_word(code[s], code[s + 1], code[s + 2])) return true;
    for (int s = 0; s <= 3; ++s)
        if (known(s, 4) && index.may_be_in_word(code[s], code[s + 1], code[s + 2], code[s + 3])) return true;
    return false;
}

template <class At>
bool may_read_along(const word_index &index, At at, int r, int c, const step &axis) {
    if (!index.filtered()) return true;
    int code[7];
    for (int t = -3; t <= 3; ++t) {
        const char ch = at(r + t * axis.dy, c + t * axis.dx);
        code[3 + t] = ch ? index.code(ch) : word_index::NO_LETTER;
    }
    return may_read_codes(index, code);
}

// Every reading, either way, along the line of a word of len letters laid
// from (r, c) by step s, that holds at least one of the cells marked in
// `added` (bit k: the word's k-th letter).  One walk of the line serves
// all of them, where a look through each cell would read it again and
// again.
template <class At, class Visit>
bool readings_along_word(const word_index &index, At at, int r, int c, const step &s, std::uint64_t added,
                         Visit visit) {
    const int reach = index.longest() - 1;
    if (reach < SHORTEST_READ_WORD - 1 || !added) return false;
    const int lo = std::countr_zero(added), hi = 63 - std::countl_zero(added);
    char line[3 * MOST_LETTERS + 2];
    // line[reach + t] is the letter t steps from the word's first.
    for (int t = -reach; t <= hi + reach; ++t) line[reach + t] = at(r + t * s.dy, c + t * s.dx);
    for (int u = -reach; u <= hi; ++u) {
        int node = word_index::ROOT;
        for (int t = u; t <= hi + reach && line[reach + t]; ++t) {
            node = index.child(node, line[reach + t]);
            if (node == word_index::NONE) break;
            if (t < lo) continue;
            const int from = std::max(u, 0), to = std::min(t, 63);
            const std::uint64_t held = (to >= 63 ? ~0ull : (2ull << to) - 1) & ~((1ull << from) - 1);
            if (!(held & added)) continue;
            for (const word_index::end &e : index.ends(node)) {
                const int length = t - u + 1;
                const index_reading found =
                    e.backwards ? index_reading{e.word, r + t * s.dy, c + t * s.dx, -s.dx, -s.dy, length}
                                : index_reading{e.word, r + u * s.dy, c + u * s.dx, s.dx, s.dy, length};
                if (visit(found)) return true;
            }
        }
    }
    return false;
}

// Every reading of a word of the index that runs through cell (r, c)
// along one axis, either way, the letters being what at(row, col) gives
// (0 for none: outside the field, blank, or not drawn yet).
// visit(reading) returns true to stop the search; the result says
// whether it was stopped: the readings along the axis that hold the cell
// as their word's first letter would.
template <class At, class Visit>
bool readings_through_along(const word_index &index, At at, int r, int c, const step &axis, Visit visit) {
    // Three letters in a line hold a neighbour of the cell: with none on
    // the axis, nothing reads along it (the commonest case by far).
    if (!at(r + axis.dy, c + axis.dx) && !at(r - axis.dy, c - axis.dx)) return false;
    if (!may_read_along(index, at, r, c, axis)) return false;
    return readings_along_word(index, at, r, c, axis, 1, visit);
}

// The same along all four axes.
template <class At, class Visit>
bool readings_through(const word_index &index, At at, int r, int c, Visit visit) {
    const int reach = index.longest() - 1;
    if (reach < SHORTEST_READ_WORD - 1 || !at(r, c)) return false;
    for (const step &axis : AXES)
        if (readings_through_along(index, at, r, c, axis, visit)) return true;
    return false;
}

// The part of the field a reading may lie in: what the pages show, or
// what the words cover.
struct frame {
    int top, left, rows, cols;
    bool holds(int r, int c) const { return r >= top && r < top + rows && c >= left && c < left + cols; }
    // How many cells a line along the axis holds from (r, c), one inside.
    int cells_along(int r, int c, const step &axis) const {
        const auto steps = [](int at, int first, int n, int d) {
            return d > 0 ? first + n - at : d < 0 ? at - first + 1 : std::numeric_limits<int>::max();
        };
        return std::min(steps(r, top, rows, axis.dy), steps(c, left, cols, axis.dx));
    }
};

// Every reading of a word of the index within the frame, each line read
// once along its axis by the automaton (an index too rich in letters for
// one, which no word list comes near, is walked cell by cell instead).
// The letters at() gives are taken as they are: it need not blank what
// lies beyond the frame.
template <class At, class Visit>
void readings_on_field(const word_index &index, const frame &f, At at, Visit visit) {
    const auto inside = [&f, &at](int r, int c) -> char { return f.holds(r, c) ? at(r, c) : 0; };
    if (!index.automaton()) {
        for (int r = f.top; r < f.top + f.rows; ++r)
            for (int c = f.left; c < f.left + f.cols; ++c)
                readings_through(index, inside, r, c, [&](const index_reading &found) {
                    // Each reading once: from the cell it starts on.
                    if (found.row == r && found.col == c) visit(found);
                    return false;
                });
        return;
    }
    // The frame's letters as the index's codes, each looked up once for
    // the four axes.
    std::vector<std::uint8_t> codes(static_cast<std::size_t>(f.rows) * static_cast<std::size_t>(f.cols));
    for (int r = 0; r < f.rows; ++r)
        for (int c = 0; c < f.cols; ++c) {
            const char ch = at(f.top + r, f.left + c);
            codes[static_cast<std::size_t>(r) * f.cols + c] =
                static_cast<std::uint8_t>(ch ? index.code(ch) : word_index::NO_LETTER);
        }
    for (const step &axis : AXES)
        for (int r0 = f.top; r0 < f.top + f.rows; ++r0) {
            // Where the lines start: the whole row where the row before
            // lies beyond the frame, else the one column next to its edge.
            int first = f.left, last = f.left + f.cols - 1;
            if (f.holds(r0 - axis.dy, f.left)) {
                if (axis.dx == 0) continue;
                (axis.dx > 0 ? last : first) = axis.dx > 0 ? first : last;
            }
            const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(axis.dy) * f.cols + axis.dx;
            for (int c0 = first; c0 <= last; ++c0) {
                // A counted walk: only the line's own cells are read.
                int state = word_index::ROOT;
                const int n = f.cells_along(r0, c0, axis);
                const std::uint8_t *code = codes.data() + static_cast<std::ptrdiff_t>(r0 - f.top) * f.cols + (c0 - f.left);
                for (int k = 0, r = r0, c = c0; k < n; ++k, r += axis.dy, c += axis.dx, code += stride) {
                    state = index.next(state, *code);
                    if (!index.ends_here(state)) continue;
                    for (int o = index.first_output(state); o != word_index::NONE; o = index.next_output(o)) {
                        const int length = index.depth(o);
                        for (const word_index::end &e : index.ends(o))
                            visit(e.backwards ? index_reading{e.word, r, c, -axis.dx, -axis.dy, length}
                                              : index_reading{e.word, r - (length - 1) * axis.dy,
                                                              c - (length - 1) * axis.dx, axis.dx, axis.dy, length});
                    }
                }
            }
        }
}

// Whether any word of the index reads through cell (r, c).
template <class At>
bool any_reading_through(const word_index &index, At at, int r, int c) {
    return readings_through(index, at, r, c, [](const index_reading &) { return true; });
}

// Whether the puzzle's index of its list (p.listed) is the index of its
// words as they stand: a list changed since a build is not.
bool list_indexed(const puzzle &p);

// The rectangle the pages show (the whole field before a build has framed
// one), and the one round the placed words' cells.
frame shown_frame(const puzzle &p);
frame words_frame(const puzzle &p);

// The cells of a placed word, as a reading would give them.
index_reading reading_of_place(const puzzle &p, int w);
// Whether two readings cover the same cells (either way round), and
// whether the first lies wholly on the cells of the second.
bool same_cells(const index_reading &a, const index_reading &b);
bool lies_within(const index_reading &a, const index_reading &b);

// What a search may offer while a word is settled: the positions where it
// would read nothing twice and spell no blocked word (and, as the last
// resort, those whose second readings lie wholly inside other words).
struct placement_guard {
    int w;
    bool inside_allowed;
    // Blocked words too: a layout is looked at for them once it is laid
    // (make_readings_fair), and they are minded while it is mended.
    bool blocked_too;
    // The places where the word already reads, made of letters laid before.
    std::vector<index_reading> already;
    // A place it may not take (none without a direction): where it lay,
    // for a move that has to change something.
    placement not_at;
};
placement_guard guard_for(const puzzle &p, int w, bool inside_allowed, bool blocked_too, const placement &not_at = {});
// Whether laying word w at the position would break the guard's rule.
bool breaks_guard(puzzle &p, const placement_guard &g, int col, int row, const step &s);
// Keeps the search's result for word w where it keeps the rule; else
// searches again over the positions that keep it (bestd 0: none).
void settle(puzzle &p, int w, engine::search find, build_observer *watch, bool blocked_too = false,
            const placement &not_at = {});
// Moves the words of a laid layout until no stray reading among their
// letters is left that a move could mend (a blocked word spelled across
// words, a second reading the dense packing made); false, with the word
// that could not be settled reported, when no place is left for it.
// A word moves to the place best_fit finds, which any layout can take (a
// sparse one may then hold a crossing).  A method without a search of its
// own packs its words with no guard: only then can a list with no word
// inside another hold a second reading among words' letters.
bool make_readings_fair(puzzle &p, const build_method &method, build_observer *watch);

}  // namespace engine
