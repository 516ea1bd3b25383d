// Where words read on the field, and the rule that a word is laid only
// where it makes no second reading and spells no blocked word.
#include <algorithm>
#include <bit>
#include <map>
#include <stdexcept>
#include <string>

#include "readings_internal.h"

namespace engine {
namespace {

// The trie as it is built, in flat arrays: each node's children in a
// chain in the order of their letters, each word's end beside the node it
// ends at.  A vector of children for each node was most of making the
// blocked words' index at every start: an allocation a letter.
struct growing_trie {
    struct node {
        char letter = 0;
        int first_child = word_index::NONE, next_sibling = word_index::NONE;
    };
    std::vector<node> nodes{1};
    std::vector<std::pair<int, word_index::end>> ends;  // node, end, in the order entered

    void enter(const std::string &letters, word_index::end e) {
        int at = word_index::ROOT;
        for (const char c : letters) {
            int before = word_index::NONE, child = node_at(at).first_child;
            while (child != word_index::NONE && node_at(child).letter < c) before = child, child = node_at(child).next_sibling;
            if (child == word_index::NONE || node_at(child).letter != c) {
                const int made = static_cast<int>(nodes.size());
                nodes.push_back({c, word_index::NONE, child});
                (before == word_index::NONE ? node_at(at).first_child : node_at(before).next_sibling) = made;
                child = made;
            }
            at = child;
        }
        ends.push_back({at, e});
    }

private:
    node &node_at(int n) { return nodes[static_cast<std::size_t>(n)]; }
};

}  // namespace

word_index::word_index(const std::vector<std::string> &words) : words_(words) {
    growing_trie trie;
    std::size_t letters = 0;
    for (const std::string &w : words_) letters += 2 * w.size();
    trie.nodes.reserve(letters + 1);
    trie.ends.reserve(2 * words_.size());
    std::string back;
    for (int k = 0; k < size(); ++k) {
        const std::string &w = words_[static_cast<std::size_t>(k)];
        if (static_cast<int>(w.size()) > MOST_LETTERS)
            throw std::invalid_argument("a word to read has at most " + std::to_string(MOST_LETTERS) + " letters");
        if (static_cast<int>(w.size()) < SHORTEST_READ_WORD) continue;
        longest_ = std::max(longest_, static_cast<int>(w.size()));
        trie.enter(w, {k, false});
        back.assign(w.rbegin(), w.rend());
        if (back != w) trie.enter(back, {k, true});
    }
    const std::size_t n_nodes = trie.nodes.size();
    root_.fill(NONE);
    for (int child = trie.nodes[ROOT].first_child; child != NONE; child = trie.nodes[static_cast<std::size_t>(child)].next_sibling)
        root_[static_cast<unsigned char>(trie.nodes[static_cast<std::size_t>(child)].letter)] = child;
    nodes_.resize(n_nodes);
    edge_letter_.reserve(n_nodes);
    edge_to_.reserve(n_nodes);
    // A node's ends in the order they were entered: counted, then placed.
    for (const auto &[node, e] : trie.ends) ++nodes_[static_cast<std::size_t>(node)].n_ends;
    int next_end = 0;
    for (std::size_t n = 0; n < n_nodes; ++n) {
        node_info &info = nodes_[n];
        info.first_edge = static_cast<int>(edge_letter_.size());
        for (int child = trie.nodes[n].first_child; child != NONE; child = trie.nodes[static_cast<std::size_t>(child)].next_sibling) {
            edge_letter_.push_back(trie.nodes[static_cast<std::size_t>(child)].letter);
            edge_to_.push_back(child);
        }
        info.n_edges = static_cast<int>(edge_letter_.size()) - info.first_edge;
        info.first_end = next_end;
        next_end += info.n_ends;
    }
    ends_.resize(trie.ends.size());
    std::vector<int> placed(n_nodes, 0);
    for (const auto &[node, e] : trie.ends) {
        const node_info &info = nodes_[static_cast<std::size_t>(node)];
        ends_[static_cast<std::size_t>(info.first_end + placed[static_cast<std::size_t>(node)]++)] = e;
    }
    nested_ = holds_nested_words();
    // Numbered letters for the quick look, where they fit in its codes.
    int next_code = 1;
    for (const std::string &w : words_)
        for (const char c : w)
            if (int &k = code_[static_cast<unsigned char>(c)]; k == NO_LETTER) k = next_code++;
    filtered_ = next_code <= (1 << CODE_BITS);
    if (!filtered_) return;
    three_.assign((1u << 3 * CODE_BITS) / 64, 0);
    four_.assign((1u << 4 * CODE_BITS) / 64, 0);
    runs_.assign((1u << 3 * CODE_BITS) / 64, 0);
    for (const std::string &w : words_) {
        if (static_cast<int>(w.size()) < SHORTEST_READ_WORD) continue;
        note_runs(w);
        back.assign(w.rbegin(), w.rend());
        note_runs(back);
    }
    make_automaton();
}

// The usual construction, breadth first: a node's suffix is where its
// parent's suffix goes on its letter, and a missing step goes where the
// suffix's step goes.
void word_index::make_automaton() {
    const std::size_t n = nodes_.size();
    if (n > MOST_AUTOMATON_NODES) return;
    next_.assign(n * N_CODES, ROOT);
    suffix_.assign(n, ROOT);
    output_.assign(n, NONE);
    depth_.assign(n, 0);
    const auto code_of_edge = [&](int e) { return code_[static_cast<unsigned char>(edge_letter_[static_cast<std::size_t>(e)])]; };
    std::vector<int> queue;
    queue.reserve(n);
    const node_info &root = nodes_[ROOT];
    for (int e = root.first_edge; e < root.first_edge + root.n_edges; ++e) {
        const int to = edge_to_[static_cast<std::size_t>(e)];
        next_[static_cast<std::size_t>(code_of_edge(e))] = static_cast<std::uint16_t>(to);
        depth_[static_cast<std::size_t>(to)] = 1;
        queue.push_back(to);
    }
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int node = queue[head];
        const int suffix = suffix_[static_cast<std::size_t>(node)];
        for (int code = 0; code < N_CODES; ++code)
            next_[static_cast<std::size_t>(node) * N_CODES + code] = next_[static_cast<std::size_t>(suffix) * N_CODES + code];
        const node_info &info = nodes_[static_cast<std::size_t>(node)];
        for (int e = info.first_edge; e < info.first_edge + info.n_edges; ++e) {
            const int to = edge_to_[static_cast<std::size_t>(e)], code = code_of_edge(e);
            suffix_[static_cast<std::size_t>(to)] = next_[static_cast<std::size_t>(suffix) * N_CODES + code];
            next_[static_cast<std::size_t>(node) * N_CODES + code] = static_cast<std::uint16_t>(to);
            depth_[static_cast<std::size_t>(to)] = depth_[static_cast<std::size_t>(node)] + 1;
            queue.push_back(to);
        }
        // (The root's own row stays: a letter no word starts with goes back to it.)
    }
    for (std::size_t node = 0; node < n; ++node) next_[node * N_CODES + NO_LETTER] = ROOT;
    // Outputs in breadth order, so that a suffix is settled before the
    // nodes that lead to it.
    output_[ROOT] = NONE;
    for (const int node : queue)
        output_[static_cast<std::size_t>(node)] = nodes_[static_cast<std::size_t>(node)].n_ends > 0
                                                      ? node
                                                      : output_[static_cast<std::size_t>(suffix_[static_cast<std::size_t>(node)])];
}

// Whether a word reads inside another, either way round, or is another
// read backwards: each word's letters walked through the trie from each
// of them.
bool word_index::holds_nested_words() const {
    for (int k = 0; k < size(); ++k) {
        const std::string &w = words_[static_cast<std::size_t>(k)];
        for (std::size_t from = 0; from < w.size(); ++from) {
            int node = ROOT;
            for (std::size_t t = from; t < w.size() && node != NONE; ++t) {
                node = child(node, w[t]);
                if (node == NONE) break;
                for (const end &e : ends(node))
                    if (e.word != k) return true;
            }
        }
    }
    return false;
}

// The runs of three letters that are words, of three in any word, and of
// four that stand in words of four letters or more, read either way.
void word_index::note_runs(const std::string &letters) {
    const int n = static_cast<int>(letters.size());
    int code[MOST_LETTERS];
    for (int k = 0; k < n; ++k) code[k] = code_[static_cast<unsigned char>(letters[static_cast<std::size_t>(k)])];
    if (n == 3) set_bit(three_, (code[0] << 2 * CODE_BITS) | (code[1] << CODE_BITS) | code[2]);
    for (int k = 0; k + 2 < n; ++k) set_bit(runs_, (code[k] << 2 * CODE_BITS) | (code[k + 1] << CODE_BITS) | code[k + 2]);
    for (int k = 0; n >= 4 && k + 3 < n; ++k)
        set_bit(four_, (code[k] << 3 * CODE_BITS) | (code[k + 1] << 2 * CODE_BITS) | (code[k + 2] << CODE_BITS) | code[k + 3]);
}

std::shared_ptr<const word_index> index_words(const std::vector<std::string> &words) {
    return std::make_shared<const word_index>(words);
}

std::shared_ptr<const word_index> index_words(const std::vector<word_record> &words) {
    std::vector<std::string> letters;
    for (const word_record &w : words) letters.push_back(w.letter);
    return index_words(letters);
}

bool holds_words_inside_others(const word_index &index) { return index.nested(); }

bool list_indexed(const puzzle &p) {
    if (!p.listed || p.listed->size() != p.number_of_words()) return false;
    for (int w = 0; w < p.number_of_words(); ++w)
        if (p.listed->word(w) != p.word[static_cast<std::size_t>(w)].letter) return false;
    return true;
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
// The row masks find its first letter quickly, but only the letters that
// place_word laid are in them: while letters stand on the field for a
// look, every cell is read.
enum class first_letters { from_masks, from_cells };

std::vector<index_reading> places_reading(const puzzle &p, int w, first_letters from) {
    std::vector<index_reading> found;
    const std::string &letters = p.word[static_cast<std::size_t>(w)].letter;
    const int len = static_cast<int>(letters.size());
    const std::uint64_t all = p.cols >= 64 ? ~0ull : (1ull << p.cols) - 1;
    for (int r = 0; r < p.rows; ++r) {
        std::uint64_t first = from == first_letters::from_masks ? letter_row(p, letters[0], r) : all;
        for (; first; first &= first - 1) {
            const int c = std::countr_zero(first);
            if (p.grid[r][c] != letters[0]) continue;
            for (const step &s : STEPS) {
                int k = 1;
                while (k < len && word_letter(p, r + k * s.dy, c + k * s.dx) == letters[static_cast<std::size_t>(k)]) ++k;
                if (k == len) found.push_back({w, r, c, s.dx, s.dy, len});
            }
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
    return places_reading(p, r.word, first_letters::from_cells).size() == 1;
}

}  // namespace

placement_guard guard_for(const puzzle &p, int w, bool inside_allowed, bool blocked_too, const placement &not_at) {
    placement_guard g{w, inside_allowed, blocked_too, {}, not_at};
    if (p.word[static_cast<std::size_t>(w)].length() >= SHORTEST_READ_WORD)
        g.already = places_reading(p, w, first_letters::from_masks);
    return g;
}

bool breaks_guard(puzzle &p, const placement_guard &g, int col, int row, const step &s) {
    const std::string &letters = p.word[static_cast<std::size_t>(g.w)].letter;
    const int len = static_cast<int>(letters.size());
    const index_reading laying{g.w, row, col, s.dx, s.dy, len};
    if (g.not_at.placed() && g.not_at == placement{row, col, s.bit}) return true;
    // Where the word reads already, it must be laid there and nowhere else.
    for (const index_reading &r : g.already)
        if (!same_cells(r, laying) && !(g.inside_allowed && inside_another(p, r, g.w, laying))) return true;
    // Its letters go in for the look and come out again.
    std::uint64_t added = 0;
    for (int k = 0; k < len; ++k) {
        char &at = p.grid[row + k * s.dy][col + k * s.dx];
        if (at != BLANK) continue;
        at = letters[static_cast<std::size_t>(k)];
        added |= 1ull << k;
    }
    const auto letter = [&p](int r, int c) { return word_letter(p, r, c); };
    const auto unfair = [&](const index_reading &r) {
        if (fair_reading(p, r, laying)) return false;
        return !(g.inside_allowed && inside_another(p, r, r.word, laying));
    };
    const auto blocked = [&](const index_reading &r) { return !inside_another(p, r, -1, laying); };
    // A new reading holds a new letter: along the word's own line, or
    // across it through one of them.
    const auto reads = [&](const word_index &index, auto visit) {
        if (readings_along_word(index, letter, row, col, s, added, visit)) return true;
        for (std::uint64_t rest = added; rest; rest &= rest - 1) {
            const int k = std::countr_zero(rest);
            for (const step &axis : AXES)
                if (axis.dx * s.dy != axis.dy * s.dx &&
                    readings_through_along(index, letter, row + k * s.dy, col + k * s.dx, axis, visit))
                    return true;
        }
        return false;
    };
    const bool broken =
        (p.listed && reads(*p.listed, unfair)) || (g.blocked_too && p.blocked && reads(*p.blocked, blocked));
    for (std::uint64_t rest = added; rest; rest &= rest - 1) {
        const int k = std::countr_zero(rest);
        p.grid[row + k * s.dy][col + k * s.dx] = BLANK;
    }
    return broken;
}

// Where the search put word w, unless that would make a second reading
// of a list word or spell a blocked word; then the search is made again
// over the positions that do neither, and, should there be none, over
// those whose second readings lie wholly inside other words (TIN in
// PLATINUM, where no place can be shared).  Positions are only ever
// looked at again when the first choice breaks the rule, so a list and
// seed whose puzzle is fair are built as they always were.
void settle(puzzle &p, int w, engine::search find, build_observer *watch, bool blocked_too, const placement &not_at) {
    if (p.bestd == 0 ||
        !breaks_guard(p, guard_for(p, w, false, blocked_too, not_at), p.bestx, p.besty, *step_of(p.bestd)))
        return;
    for (const bool inside_allowed : {false, true}) {
        const placement_guard g = guard_for(p, w, inside_allowed, blocked_too, not_at);
        p.guard = &g;
        find(p, w, watch);
        p.guard = nullptr;
        if (p.break_flag || p.bestd != 0) return;
    }
}

// ------------------------------------------------------------ the whole puzzle
namespace {

// Every reading on the letters at() gives that is not a listed word at its
// own place, with the listed word it lies wholly inside, if any.
template <class At>
std::vector<found_reading> strays(const puzzle &p, const frame &within, At shown, bool listed_too = true) {
    std::vector<found_reading> found;
    const auto look = [&](const word_index &index, bool listed) {
        readings_on_field(index, within, shown, [&](const index_reading &at) {
            if (listed && p.is_placed(at.word) && same_cells(at, reading_of_place(p, at.word))) return;
            found_reading f;
            (listed ? f.word : f.blocked) = at.word;
            f.row = at.row, f.col = at.col, f.dx = at.dx, f.dy = at.dy, f.length = at.length;
            f.letters = index.word(at.word);
            for (int x = 0; x < p.number_of_words() && f.inside < 0; ++x)
                if (p.is_placed(x) && (!listed || x != at.word) && lies_within(at, reading_of_place(p, x))) f.inside = x;
            found.push_back(f);
        });
    };
    if (listed_too && p.listed) look(*p.listed, true);
    if (listed_too && !p.listed) look(*index_words(p.word), true);
    if (p.blocked) look(*p.blocked, false);
    return found;
}

// The placed words that hold the letters of a stray reading: those that
// alone hold one of its letters (a word that only crosses there would
// leave the letter standing), and every word through it, each the last of
// the list first.
struct holders {
    std::vector<int> alone, through;
};

holders holders_of(const puzzle &p, const found_reading &f) {
    holders h;
    std::vector<int> owners(static_cast<std::size_t>(f.length), -1);
    for (int x = 0; x < p.number_of_words(); ++x) {
        if (!p.is_placed(x)) continue;
        const index_reading place = reading_of_place(p, x);
        for (int k = 0; k < f.length; ++k)
            if (lies_within({-1, f.row + k * f.dy, f.col + k * f.dx, 0, 0, 1}, place)) {
                int &owner = owners[static_cast<std::size_t>(k)];
                owner = owner == -1 ? x : -2;
                if (h.through.empty() || h.through.back() != x) h.through.push_back(x);
            }
    }
    for (int x = p.number_of_words() - 1; x >= 0; --x)
        if (std::find(owners.begin(), owners.end(), x) != owners.end()) h.alone.push_back(x);
    std::reverse(h.through.begin(), h.through.end());
    return h;
}

// The words a stray reading asks to be moved, the likeliest first: the
// listed word read where it does not lie, else the words that alone hold
// a letter of a blocked word, and where crossings hold every letter, the
// words through it, so that one move frees a letter.
std::vector<int> words_to_move(const puzzle &p, const found_reading &f) {
    if (f.word >= 0) return {f.word};
    holders h = holders_of(p, f);
    return h.alone.empty() ? h.through : h.alone;
}

// Every word whose move may mend the reading: the listed word read out of
// its place, then those that alone hold a letter of it, then the others
// through it.
std::vector<int> every_word_to_move(const puzzle &p, const found_reading &f) {
    std::vector<int> words;
    if (f.word >= 0) words.push_back(f.word);
    const holders h = holders_of(p, f);
    for (const std::vector<int> *among : {&h.alone, &h.through})
        for (const int x : *among)
            if (std::find(words.begin(), words.end(), x) == words.end()) words.push_back(x);
    return words;
}

// The field's word letters again, as the placements now stand, with the
// counts of letters laid and crossed.
void relay_words(puzzle &p) {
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

void lift_word(puzzle &p, int w) {
    p.place[static_cast<std::size_t>(w)] = placement{};
    relay_words(p);
}

}  // namespace

frame shown_frame(const puzzle &p) {
    if (p.n_row > 0 && p.n_col > 0) return {p.start_row, p.start_col, p.n_row, p.n_col};
    return {0, 0, p.rows, p.cols};
}

frame words_frame(const puzzle &p) {
    int top = p.rows, left = p.cols, bottom = -1, right = -1;
    for (int w = 0; w < p.number_of_words(); ++w) {
        if (!p.is_placed(w)) continue;
        const index_reading at = reading_of_place(p, w);
        const int last_row = at.row + (at.length - 1) * at.dy, last_col = at.col + (at.length - 1) * at.dx;
        top = std::min({top, at.row, last_row}), bottom = std::max({bottom, at.row, last_row});
        left = std::min({left, at.col, last_col}), right = std::max({right, at.col, last_col});
    }
    return bottom < 0 ? frame{0, 0, 0, 0} : frame{top, left, bottom - top + 1, right - left + 1};
}

std::vector<found_reading> stray_readings(const puzzle &p) {
    // Only the rectangle is shown: what lies beyond it reads nowhere.
    const auto shown = [&p](int r, int c) -> char {
        if (p.is_outside(r, c)) return 0;
        const char ch = p.puzzle_letter(r, c);
        return ch == BLANK ? 0 : ch;
    };
    return strays(p, shown_frame(p), shown);
}

namespace {

// A stray reading that moving a word can mend: a blocked word or a second
// reading anywhere but wholly inside another word, and a word read inside
// another that may run that way, which is then moved onto it.
bool mendable(const puzzle &p, const found_reading &f) {
    if (f.inside < 0) return true;
    if (f.word < 0) return false;
    // A word that shares another's cells already keeps its place; its
    // other readings inside words (CAT in CATTLE and, backwards, in
    // TACIT) are what no layout avoids.
    const index_reading own = reading_of_place(p, f.word);
    for (int x = 0; x < p.number_of_words(); ++x)
        if (x != f.word && p.is_placed(x) && lies_within(own, reading_of_place(p, x))) return false;
    const step *s = nullptr;
    for (const step &each : STEPS)
        if (each.dx == f.dx && each.dy == f.dy) s = &each;
    return s && (p.word[static_cast<std::size_t>(f.word)].direction_allowed & s->bit);
}

// Whether a stray reading may stand: one wholly inside another listed
// word is part of it, wherever the word itself lies (TIN on the letters
// of crossing words, and in PLATINUM too).
bool out_of_place(const puzzle &, const found_reading &f) { return f.inside < 0; }

// Word w laid again where it makes no stray reading (and, when it must
// change something, not where it lay); false, with the layout as it was,
// when no such place is left.
bool move_word(puzzle &p, int w, build_observer *watch, bool elsewhere) {
    const placement was = p.place[static_cast<std::size_t>(w)];
    lift_word(p, w);
    best_fit(p, w, watch);
    settle(p, w, best_fit, watch, true, elsewhere ? was : placement{});
    if (p.bestd == 0 || p.break_flag) {
        p.place[static_cast<std::size_t>(w)] = was;
        relay_words(p);
        return false;
    }
    place_watched_word(p, w, watch);
    return true;
}

// A way of mending: which stray readings it mends, the words it would move
// for one, and whether a move must leave the word's place.
struct mend_pass {
    bool (*mends)(const puzzle &p, const found_reading &f);
    std::vector<int> (*movers)(const puzzle &p, const found_reading &f);
    bool elsewhere;
};

// The first pass moves one word for each reading, and may lay it back
// where it was; on a crowded field that can repeat for ever (the word's
// best place is its own), so where it gives up the second one moves every
// word that holds the reading, each to a place of its own choosing other
// than the one it had, and lets readings inside listed words stand.  The
// second pass only ever looks at a layout the first could not make fair.
constexpr mend_pass MEND_PASSES[] = {
    {mendable, words_to_move, false},
    {out_of_place, every_word_to_move, true},
};

// The words the first stray reading the pass mends asks to move (none when
// every such reading is settled).  guarded: every word was laid where it
// read no list word twice.  Words' letters alone spell nothing beyond the
// words' own rectangle; and after a guarded layout only a list with words
// inside others can hold a listed reading to mend (one inside its partner,
// to be moved onto it).
std::vector<int> next_to_move(const puzzle &p, const mend_pass &pass, bool guarded) {
    const auto letter = [&p](int r, int c) { return word_letter(p, r, c); };
    for (const found_reading &f : strays(p, words_frame(p), letter, !guarded || !p.listed || p.listed->nested()))
        if (pass.mends(p, f))
            if (std::vector<int> words = pass.movers(p, f); !words.empty()) return words;
    return {};
}

// Each move settles one reading; rounds past twice the words would be a
// loop.  Returns -1 when every reading the pass mends is settled, else the
// word it could not settle.
int mend(puzzle &p, const mend_pass &pass, bool guarded, build_observer *watch) {
    for (int round = 0; round <= 2 * p.number_of_words(); ++round) {
        const std::vector<int> words = next_to_move(p, pass, guarded);
        if (words.empty()) return -1;
        bool moved = false;
        for (std::size_t i = 0; i < words.size() && !moved && round < 2 * p.number_of_words(); ++i)
            moved = move_word(p, words[i], watch, pass.elsewhere);
        if (p.break_flag || !moved) return words.front();
    }
    return -1;
}

}  // namespace

bool make_readings_fair(puzzle &p, const build_method &method, build_observer *watch) {
    int unsettled = -1;
    for (const mend_pass &pass : MEND_PASSES) {
        unsettled = mend(p, pass, method.search != nullptr, watch);
        if (unsettled < 0) return true;
        if (p.break_flag) return false;
    }
    report_unfit(p, unsettled, watch);
    return false;
}

}  // namespace engine
