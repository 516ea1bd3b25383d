// ENGINE: how readings are found, for the files of the engine alone.
//
// A word_index is a trie of its words, each entered forwards and (unless it
// reads the same both ways) backwards, so that walking a line of the field
// in one sense finds the words that run either way along it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/readings.h"
#include "internal.h"

namespace engine {

class word_index {
public:
    struct end {
        int word;
        bool backwards;
    };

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

private:
    struct node_info {
        int first_edge = 0, n_edges = 0, first_end = 0, n_ends = 0;
    };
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

// Every reading of a word of the index that runs through cell (r, c), the
// letters being what at(row, col) gives (0 for none: outside the field,
// blank, or not drawn yet).  visit(reading) returns true to stop the
// search; the result says whether it was stopped.
template <class At, class Visit>
bool readings_through(const word_index &index, At at, int r, int c, Visit visit) {
    const int reach = index.longest() - 1;
    if (reach < SHORTEST_READ_WORD - 1) return false;
    char line[2 * MOST_COLUMNS + 2];
    for (const step &axis : AXES) {
        // line[reach + t] is the letter t steps along the axis from the cell.
        for (int t = -reach; t <= reach; ++t) line[reach + t] = at(r + t * axis.dy, c + t * axis.dx);
        if (!line[reach]) continue;
        for (int s = -reach; s <= 0; ++s) {
            int node = word_index::ROOT;
            for (int t = s; t <= reach && line[reach + t]; ++t) {
                node = index.child(node, line[reach + t]);
                if (node == word_index::NONE) break;
                if (t < 0) continue;
                for (const word_index::end &e : index.ends(node)) {
                    const int length = t - s + 1;
                    const index_reading found =
                        e.backwards ? index_reading{e.word, r + t * axis.dy, c + t * axis.dx, -axis.dx, -axis.dy, length}
                                    : index_reading{e.word, r + s * axis.dy, c + s * axis.dx, axis.dx, axis.dy, length};
                    if (visit(found)) return true;
                }
            }
        }
    }
    return false;
}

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
    // The places where the word already reads, made of letters laid before.
    std::vector<index_reading> already;
};
placement_guard guard_for(const puzzle &p, int w, bool inside_allowed);
// Whether laying word w at the position would break the guard's rule.
bool breaks_guard(puzzle &p, const placement_guard &g, int col, int row, const step &s);
// Keeps the search's result for word w where it keeps the rule; else
// searches again over the positions that keep it (bestd 0: none).
void settle(puzzle &p, int w, engine::search find, build_observer *watch);
// Moves the words of a layout laid by other means (the dense packing)
// until no stray reading is left that a move could mend; false, with the
// word that could not be settled reported, when none is left for it.
bool make_readings_fair(puzzle &p, build_observer *watch);

}  // namespace engine
