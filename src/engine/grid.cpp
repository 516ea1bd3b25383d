// The puzzle rectangle and the filler letters.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string>

#include "internal.h"
#include "readings_internal.h"

namespace engine {

const step *step_of(int bit) {
    for (const step &s : STEPS)
        if (s.bit == bit) return &s;
    return nullptr;
}


namespace {

// The searches hold a row of the field in one 64-bit mask.
int checked_columns(int rows, int cols) {
    if (rows < 1 || cols < 1 || cols > MOST_COLUMNS)
        throw std::invalid_argument("a puzzle field has 1 row or more and 1 to " + std::to_string(MOST_COLUMNS) +
                                    " columns");
    return cols;
}

}  // namespace

puzzle::puzzle(int rows_, int cols_)
    : rows(rows_),
      cols(checked_columns(rows_, cols_)),
      grid(rows_, cols_, BLANK),
      rgrid(rows_, cols_, BLANK),
      occupied(static_cast<std::size_t>(rows_), 0),
      letter_rows(static_cast<std::size_t>(N_BYTES) * rows_, 0) {}

void puzzle::set_words(std::vector<word_record> words) {
    for (const word_record &w : words)
        if (w.length() > MOST_LETTERS)
            throw std::invalid_argument("a word of the puzzle has at most " + std::to_string(MOST_LETTERS) +
                                        " letters");
    word = std::move(words);
    place.assign(word.size(), placement{});
}

namespace {

bool row_has_letter(const puzzle &p, int r) {
    for (int c = 0; c < p.cols; ++c)
        if (p.grid[r][c] != BLANK) return true;
    return false;
}

bool column_has_letter(const puzzle &p, int c) {
    for (int r = 0; r < p.rows; ++r)
        if (p.grid[r][c] != BLANK) return true;
    return false;
}

// ------------------------------------------------------- filler sources
constexpr int ALPHABET_SIZE = 26;

// Where filler letters come from: the draw, and every letter it can give
// (so that a refused letter can be replaced by any other of the source).
struct filler_source {
    char (*draw)(puzzle &);
    char letters[N_BYTES];
    int n_letters;
};

// A to Z at even chances, or the puzzle's own letters as often as each
// stands in its table.
char alphabet_letter(puzzle &p) {
    if (p.filler_letters.empty()) return static_cast<char>('A' + p.random.draw() % ALPHABET_SIZE);
    return p.filler_letters[static_cast<std::size_t>(p.random.draw()) % p.filler_letters.size()];
}

// A word first, then one of its letters: the two draws come in this order
// for every cell.
char word_list_letter(puzzle &p) {
    const std::string &letters = p.word[p.random.draw() % p.number_of_words()].letter;
    const int len = static_cast<int>(letters.size());
    return len > 0 ? letters[p.random.draw() % len] : alphabet_letter(p);
}

void add_source_letter(filler_source &source, char c) {
    for (int i = 0; i < source.n_letters; ++i)
        if (source.letters[i] == c) return;
    source.letters[source.n_letters++] = c;
}

filler_source alphabet_source(const puzzle &p) {
    filler_source source{alphabet_letter, {}, 0};
    if (p.filler_letters.empty())
        for (int i = 0; i < ALPHABET_SIZE; ++i) add_source_letter(source, static_cast<char>('A' + i));
    for (std::size_t k = 0; k < p.filler_letters.size(); ++k)
        if (k == 0 || p.filler_letters[k] != p.filler_letters[k - 1]) add_source_letter(source, p.filler_letters[k]);
    return source;
}

filler_source word_list_source(const puzzle &p) {
    filler_source source{word_list_letter, {}, 0};
    for (const word_record &w : p.word)
        for (char c : w.letter) add_source_letter(source, c);
    return source;
}

// ------------------------------------------------------- second occurrences
// A two-letter word turns up by chance all over any field; from three
// letters on, a second place where a list word reads misleads the solver.
constexpr int SHORTEST_GUARDED_WORD = 3;
constexpr char UNKNOWN = 0;  // a cell whose filler is not drawn yet

// Every letter of every guarded word, grouped by the letter, so that a
// drawn letter is only tried against the places it can take in a word.
struct word_letter {
    const char *letters;
    int k;    // which of its letters
    int len;  // its length
};

// The letter each cell shows as far as it is decided (a word's letter, a
// filler letter already drawn, or UNKNOWN, which matches no word), on a
// border of UNKNOWN as wide as the longest word, so that a reading that
// would leave the field simply fails to match.
class second_word_check {
public:
    explicit second_word_check(const puzzle &p, bool with_blocked = true)
        : p_(p), blocked_(with_blocked ? p.blocked.get() : nullptr), listed_(index_of_list(p)) {
        for (const word_record &w : p.word) pad_ = std::max(pad_, w.length());
        if (blocked_) pad_ = std::max(pad_, blocked_->longest());
        pad_ = std::max(pad_, WINDOW);
        width_ = p.cols + 2 * pad_;
        for (int i = 0; i < N_AXES; ++i) strides_[i] = AXES[i].dy * width_ + AXES[i].dx;
        shown_.assign(static_cast<std::size_t>(p.rows + 2 * pad_) * width_, UNKNOWN);
        codes_.assign(shown_.size(), word_index::NO_LETTER);
        index_words();
    }
    char shown(int r, int c) const { return shown_[at(r, c)]; }
    // The cell shows the letter from now on (UNKNOWN: none yet).
    void show(int r, int c, char letter) {
        shown_[at(r, c)] = letter;
        codes_[at(r, c)] = code_of(letter);
    }

    // Only filler cells are ever asked about, and no word's own place runs
    // through one, so any reading found here is a second occurrence.
    // An axis along which no run of the cell's letters stands in a list
    // word is passed over whole: nearly every axis of nearly every cell.
    bool completes_word(int r, int c, char letter) {
        const unsigned char b = static_cast<unsigned char>(letter);
        const std::size_t here = at(r, c);
        const char *cell = shown_.data() + here;
        const std::uint8_t *codes = codes_.data() + here;
        const int own = code_of(letter);
        if (first_[b] < first_[b + 1])
            for (unsigned axes = axes_to_read(codes, own); axes; axes &= axes - 1) {
                const int stride = strides_[std::countr_zero(axes)];
                if (listed_ && !may_read_line(codes, stride, own)) continue;
                for (int i = first_[b]; i < first_[b + 1]; ++i)
                    if (reads_through(entries_[i], cell, stride) || reads_through(entries_[i], cell, -stride)) return true;
            }
        return blocked_ && spells_blocked(r, c, letter);
    }

private:
    // A blocked word through the cell, with the letter on it, among the
    // letters decided so far (a reading wholly inside a listed word never
    // runs through a filler cell, so every one found counts).
    bool spells_blocked(int r, int c, char letter) {
        char &cell = shown_[at(r, c)];
        const char before = cell;
        cell = letter;
        const auto letter_at = [this](int row, int col) { return shown(row, col); };
        const bool found = any_reading_through(*blocked_, letter_at, r, c);
        cell = before;
        return found;
    }
    // A bit an axis (in the order of AXES): those along which a neighbour
    // of the cell stands next to its letter in a guarded word, all four
    // without the list's codes; found without a branch an axis.
    unsigned axes_to_read(const std::uint8_t *codes, int own) const {
        if (!listed_) return (1u << N_AXES) - 1;
        const std::uint32_t next_to = next_to_[static_cast<std::size_t>(own)];
        unsigned axes = 0;
        for (int i = 0; i < N_AXES; ++i)
            axes |= ((next_to >> codes[-strides_[i]] | next_to >> codes[strides_[i]]) & 1u) << i;
        return axes;
    }
    std::size_t at(int r, int c) const { return static_cast<std::size_t>(r + pad_) * width_ + c + pad_; }
    std::uint8_t code_of(char letter) const {
        return listed_ && letter != UNKNOWN ? static_cast<std::uint8_t>(listed_->code(letter)) : word_index::NO_LETTER;
    }

    void index_words() {
        if (listed_)
            for (const word_record &w : p_.word)
                for (int k = 1; w.length() >= SHORTEST_GUARDED_WORD && k < w.length(); ++k) {
                    const int a = code_of(w.letter[k - 1]), b = code_of(w.letter[k]);
                    next_to_[a] |= 1u << b;
                    next_to_[b] |= 1u << a;
                }
        int count[N_BYTES] = {};
        for (const word_record &w : p_.word)
            if (w.length() >= SHORTEST_GUARDED_WORD)
                for (char ch : w.letter) ++count[static_cast<unsigned char>(ch)];
        first_[0] = 0;
        for (int b = 0; b < N_BYTES; ++b) first_[b + 1] = first_[b] + count[b];
        entries_.resize(static_cast<std::size_t>(first_[N_BYTES]));
        std::array<int, N_BYTES> next;
        std::copy(first_.begin(), first_.begin() + N_BYTES, next.begin());
        for (const word_record &w : p_.word) {
            const int len = w.length();
            if (len < SHORTEST_GUARDED_WORD) continue;
            for (int k = 0; k < len; ++k)
                entries_[next[static_cast<unsigned char>(w.letter[k])]++] = {w.letter.c_str(), k, len};
        }
    }

    // Whether the word reads with letter k on the cell, the cell itself
    // taken as matching.  The neighbours are looked at first: they are
    // what almost every reading fails on.
    static bool reads_through(const word_letter &e, const char *cell, int stride) {
        if (e.k > 0 && cell[-stride] != e.letters[e.k - 1]) return false;
        if (e.k + 1 < e.len && cell[stride] != e.letters[e.k + 1]) return false;
        const char *first = cell - e.k * stride;
        for (int i = 0; i < e.len; ++i)
            if (i != e.k && first[i * stride] != e.letters[i]) return false;
        return true;
    }

    // The codes of the cells each way, the cell's own being the letter's.
    bool may_read_line(const std::uint8_t *codes, int stride, int own) const {
        int code[7];
        for (int t = -WINDOW; t <= WINDOW; ++t) code[WINDOW + t] = t == 0 ? own : codes[t * stride];
        return may_read_codes(*listed_, code);
    }

    // The build's index of the list, for its runs of letters, when it is
    // the index of these very words (a list changed since is read whole).
    static const word_index *index_of_list(const puzzle &p) {
        return list_indexed(p) && p.listed->filtered() ? p.listed.get() : nullptr;
    }
    static constexpr int WINDOW = 3;  // the letters each way the runs look at

    const puzzle &p_;
    const word_index *blocked_;
    const word_index *listed_;
    int pad_ = 0, width_ = 0;
    static constexpr int N_AXES = static_cast<int>(std::size(AXES));
    int strides_[N_AXES] = {};  // a step along each axis in shown_
    std::vector<char> shown_;
    std::vector<std::uint8_t> codes_;  // the list's code of each letter shown
    std::vector<word_letter> entries_;
    // By the list's code of a letter, the codes of the letters next to it
    // in a guarded word, either way: a reading along an axis has one of
    // them beside the cell.
    std::array<std::uint32_t, word_index::N_CODES> next_to_{};
    std::array<int, N_BYTES + 1> first_{};
};

// The source's own draws get the first chances to replace a refused
// letter; should they keep repeating letters already tried (a list with
// a rare letter), the untried ones are taken in turn, so a cell is only
// left completing a word when no letter of the source avoids it.
constexpr int REDRAWS_PER_SOURCE_LETTER = 2;

char guarded_letter(puzzle &p, second_word_check &check, int r, int c, char first, const filler_source &source) {
    if (!check.completes_word(r, c, first)) return first;
    ++p.filler_redraws;
    bool tried[N_BYTES] = {};
    tried[static_cast<unsigned char>(first)] = true;
    int n_tried = 1;
    for (int n = 0; n < REDRAWS_PER_SOURCE_LETTER * source.n_letters && n_tried < source.n_letters; ++n) {
        const char next = source.draw(p);
        bool &seen = tried[static_cast<unsigned char>(next)];
        if (seen) continue;
        seen = true;
        ++n_tried;
        if (!check.completes_word(r, c, next)) return next;
    }
    for (int i = 0; i < source.n_letters; ++i) {
        const char next = source.letters[i];
        if (!tried[static_cast<unsigned char>(next)] && !check.completes_word(r, c, next)) return next;
    }
    ++p.filler_unavoidable;
    return first;
}

// Each new letter is checked against everything decided before it, which
// catches every reading at the moment its last letter is drawn.
void refill(puzzle &p, const filler_source &source) {
    p.filler_redraws = p.filler_unavoidable = 0;
    second_word_check check(p, false);
    for (int r = 0; r < p.rows; ++r)
        for (int c = 0; c < p.cols; ++c)
            if (p.grid[r][c] != BLANK) check.show(r, c, p.grid[r][c]);
    for (int r = 0; r < p.rows; ++r)
        for (int c = 0; c < p.cols; ++c) {
            if (p.is_outside(r, c)) {
                p.rgrid[r][c] = BLANK;
                continue;
            }
            const char first = source.draw(p);
            if (p.grid[r][c] != BLANK) {
                p.rgrid[r][c] = first;
                continue;
            }
            p.rgrid[r][c] = guarded_letter(p, check, r, c, first, source);
            check.show(r, c, p.rgrid[r][c]);
        }
}

// Every filler letter shown is checked once more, with the whole field
// known, in reading order; a cell marked fixed keeps its letter.  Returns
// how many fixed cells complete a second word.
int mend_around(puzzle &p, const std::vector<bool> &fixed) {
    const filler_source source = alphabet_source(p);
    second_word_check check(p, false);
    for (int r = 0; r < p.rows; ++r)
        for (int c = 0; c < p.cols; ++c) check.show(r, c, p.puzzle_letter(r, c));
    int fixed_completing = 0;
    for (int r = 0; r < p.rows; ++r)
        for (int c = 0; c < p.cols; ++c) {
            if (p.grid[r][c] != BLANK || p.is_outside(r, c)) continue;
            if (!fixed.empty() && fixed[static_cast<std::size_t>(r) * p.cols + c]) {
                fixed_completing += check.completes_word(r, c, p.rgrid[r][c]);
                continue;
            }
            p.rgrid[r][c] = guarded_letter(p, check, r, c, p.rgrid[r][c], source);
            check.show(r, c, p.rgrid[r][c]);
        }
    return fixed_completing;
}

// Blocked words are found on the whole field at once, each line read by
// the index's automaton, and one filler letter of each is drawn again: the
// last of its cells in reading order, so that the draws come in an order
// of their own.  The new letter neither spells a blocked word nor
// completes a second reading of a list word.  The field is read again
// until no reading is left that a filler letter could mend; those left
// (a message's letters and words' letters alone, or a source too poor in
// letters) are counted.  A blocked word wholly inside a listed word is the
// list's own and stands.
constexpr int MOST_BLOCKED_PASSES = 8;

struct blocked_target {
    int cell;  // the cell drawn again, row * cols + column; -1 for none
    index_reading reading;
};

bool inside_a_placed_word(const puzzle &p, const index_reading &r) {
    for (int w = 0; w < p.number_of_words(); ++w)
        if (p.is_placed(w) && lies_within(r, reading_of_place(p, w))) return true;
    return false;
}

int drawable_cell(const puzzle &p, const index_reading &r, const std::vector<bool> &fixed) {
    int cell = -1;
    for (int k = 0; k < r.length; ++k) {
        const int row = r.row + k * r.dy, col = r.col + k * r.dx;
        const int at = row * p.cols + col;
        if (p.grid[row][col] == BLANK && (fixed.empty() || !fixed[static_cast<std::size_t>(at)])) cell = std::max(cell, at);
    }
    return cell;
}

bool still_reads(const puzzle &p, const index_reading &r, const std::string &letters) {
    for (int k = 0; k < r.length; ++k)
        if (p.puzzle_letter(r.row + k * r.dy, r.col + k * r.dx) != letters[static_cast<std::size_t>(k)]) return false;
    return true;
}

// The draws come from a stream of their own, derived from the puzzle's,
// which is left as it was: a puzzle with no blocked word, and whatever is
// drawn after this, stay what the seed always gave.
class side_stream {
public:
    explicit side_stream(puzzle &p) : p_(p), kept_(p.random) { p.random.seed(kept_.state() ^ SIDE_SALT); }
    ~side_stream() { p_.random = kept_; }
    side_stream(const side_stream &) = delete;
    side_stream &operator=(const side_stream &) = delete;

private:
    static constexpr std::uint32_t SIDE_SALT = 0x9E3779B9u;
    puzzle &p_;
    const classic_random kept_;
};

int keep_blocked_out(puzzle &p, const filler_source &source, const std::vector<bool> &fixed) {
    if (!p.blocked) return 0;
    const side_stream own_draws(p);
    const word_index &index = *p.blocked;
    // Only the rectangle the pages show is read: what lies beyond it reads
    // nowhere (a field not yet built is read whole).
    const frame shown_part = shown_frame(p);
    const auto shown = [&p](int r, int c) -> char { return p.is_outside(r, c) ? 0 : p.puzzle_letter(r, c); };
    int stuck = 0;
    for (int pass = 0; pass < MOST_BLOCKED_PASSES; ++pass) {
        std::vector<blocked_target> targets;
        stuck = 0;
        readings_on_field(index, shown_part, shown, [&](const index_reading &r) {
            if (inside_a_placed_word(p, r)) return;
            const int cell = drawable_cell(p, r, fixed);
            if (cell < 0)
                ++stuck;
            else
                targets.push_back({cell, r});
        });
        if (targets.empty()) break;
        std::stable_sort(targets.begin(), targets.end(),
                         [](const blocked_target &a, const blocked_target &b) { return a.cell < b.cell; });
        second_word_check check(p, true);
        for (int r = 0; r < p.rows; ++r)
            for (int c = 0; c < p.cols; ++c)
                if (!p.is_outside(r, c)) check.show(r, c, p.puzzle_letter(r, c));
        const int unavoidable_before = p.filler_unavoidable;
        for (const blocked_target &t : targets) {
            // An earlier draw may have mended it already.
            if (!still_reads(p, t.reading, index.word(t.reading.word))) continue;
            const int r = t.cell / p.cols, c = t.cell % p.cols;
            check.show(r, c, UNKNOWN);
            p.rgrid[r][c] = guarded_letter(p, check, r, c, source.draw(p), source);
            check.show(r, c, p.rgrid[r][c]);
        }
        // Each letter drawn spells nothing with what stands round it, so
        // only a cell no letter could mend sends the field round again.
        if (p.filler_unavoidable == unavoidable_before) break;
    }
    return stuck;
}

// The same letters, shape and list as the latest mend left clean.
bool stands_mended(const puzzle &p) {
    const puzzle::mended_field &m = p.mended;
    return m.clean && m.listed == p.listed && list_indexed(p) && m.grid == p.grid && m.rgrid == p.rgrid &&
           m.outside == p.outside;
}

void remember_mended(puzzle &p, bool clean) {
    puzzle::mended_field &m = p.mended;
    m.clean = clean && list_indexed(p);
    if (!m.clean) return;
    m.grid = p.grid;
    m.rgrid = p.rgrid;
    m.outside = p.outside;
    m.listed = p.listed;
}

}  // namespace

void set_shape(puzzle &p, const std::vector<std::string> &mask) {
    p.outside.assign(static_cast<std::size_t>(p.rows), 0);
    for (int r = 0; r < p.rows; ++r)
        for (int c = 0; c < p.cols; ++c) {
            const bool in = r < static_cast<int>(mask.size()) && c < static_cast<int>(mask[r].size()) && mask[r][c] == '#';
            if (!in) p.outside[r] |= 1ull << c;
        }
}

int free_cells(const puzzle &p) {
    int n = 0;
    for (int r = p.start_row; r < p.start_row + p.n_row; ++r)
        for (int c = p.start_col; c < p.start_col + p.n_col; ++c) n += p.grid[r][c] == BLANK && !p.is_outside(r, c);
    return n;
}

std::string message_letters(const std::string &text) {
    std::string letters;
    for (const char c : text)
        if (c != ' ') letters += c;
    return letters;
}

// The message's letters cannot be drawn again; the filler after them can,
// and is checked with the message in place.  A message letter that
// completes a second word is counted.  The k-th of m letters goes to the
// free cell in the middle of the k-th of m equal runs of the free cells.
bool lay_message(puzzle &p, const std::string &text) {
    const std::string letters = message_letters(text);
    std::vector<int> open;
    for (int r = p.start_row; r < p.start_row + p.n_row; ++r)
        for (int c = p.start_col; c < p.start_col + p.n_col; ++c)
            if (p.grid[r][c] == BLANK && !p.is_outside(r, c)) open.push_back(r * p.cols + c);
    const std::size_t m = letters.size(), f = open.size();
    if (f < m) return false;
    p.message = text;
    p.message_cells.clear();
    std::vector<bool> fixed(static_cast<std::size_t>(p.rows) * p.cols, false);
    for (std::size_t k = 0; k < m; ++k) {
        const int cell = open[(2 * k + 1) * f / (2 * m)];
        p.rgrid[cell / p.cols][cell % p.cols] = letters[k];
        fixed[static_cast<std::size_t>(cell)] = true;
        p.message_cells.push_back(cell);
    }
    p.message_unavoidable = mend_around(p, fixed);
    p.message_unavoidable += keep_blocked_out(p, alphabet_source(p), fixed);
    return true;
}

void index_field(puzzle &p) {
    std::fill(p.occupied.begin(), p.occupied.end(), 0);
    std::fill(p.letter_rows.begin(), p.letter_rows.end(), 0);
    for (int r = 0; r < p.rows; ++r)
        for (int c = 0; c < p.cols; ++c)
            if (const char ch = p.grid[r][c]; ch != BLANK) mark_letter(p, r, c, ch);
}

// An empty field (which no caller trims) gives the whole field, a
// rectangle that every reader can still walk safely.
void calc_dimensions(puzzle &p) {
    int top = 0;
    while (top < p.rows && !row_has_letter(p, top)) ++top;
    if (top == p.rows) {
        p.start_row = p.start_col = 0;
        p.n_row = p.rows;
        p.n_col = p.cols;
        return;
    }
    int bottom = p.rows - 1;
    while (!row_has_letter(p, bottom)) --bottom;
    int left = 0;
    while (!column_has_letter(p, left)) ++left;
    int right = p.cols - 1;
    while (!column_has_letter(p, right)) --right;

    p.start_row = top;
    p.n_row = bottom - top + 1;
    p.start_col = left;
    p.n_col = right - left + 1;
}

// A refill draws one letter for every cell of the shape (every cell with
// none) in reading order, the cells a word covers included: their letter is
// never shown, but the draws keep the same count whatever the words look
// like, which keeps a seeded filler reproducible.
void truly_random_grid(puzzle &p) {
    const filler_source source = alphabet_source(p);
    refill(p, source);
    p.filler_unavoidable += keep_blocked_out(p, source, {});
}

// What mend_filler will look at again, blocked words and all.
void draw_filler_before_words(puzzle &p) { refill(p, alphabet_source(p)); }

// Each word is drawn with the same chance whatever its length, then one of
// its letters; so the letters of short words weigh more.
void pseudo_random_grid(puzzle &p) {
    if (p.number_of_words() < 1) {
        truly_random_grid(p);
        return;
    }
    const filler_source source = word_list_source(p);
    refill(p, source);
    p.filler_unavoidable += keep_blocked_out(p, source, {});
}

// The filler of a build is drawn before the words are laid, so it was
// checked against an empty field; now that the words stand, every letter
// shown around them is checked once more, with the whole field known.
void mend_filler(puzzle &p) {
    const int unavoidable_before = p.filler_unavoidable;
    if (!stands_mended(p)) mend_around(p, {});
    const int stuck = keep_blocked_out(p, alphabet_source(p), {});
    // Each letter drawn was the last of any reading through it to be
    // decided, and was checked against it: only a cell where no letter
    // avoided one may still complete a second reading.
    remember_mended(p, p.filler_unavoidable == unavoidable_before);
    p.filler_unavoidable += stuck;
}

}  // namespace engine
