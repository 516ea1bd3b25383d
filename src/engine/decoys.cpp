// Decoys: the false starts the letters shown read, found and planted.
#include "engine/decoys.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "readings_internal.h"

namespace engine {
namespace {

bool in_rectangle(const puzzle &p, int r, int c) {
    return r >= p.start_row && r < p.start_row + p.n_row && c >= p.start_col && c < p.start_col + p.n_col;
}

// The letter the pages show on a cell: 0 beyond the rectangle or outside
// the shape, where nothing reads.
char shown_letter(const puzzle &p, int r, int c) {
    if (!in_rectangle(p, r, c) || p.is_outside(r, c)) return 0;
    const char ch = p.puzzle_letter(r, c);
    return ch == BLANK ? 0 : ch;
}

bool is_filler(const puzzle &p, int r, int c) { return p.grid[r][c] == BLANK; }

bool may_have_decoys(const word_record &w) { return w.length() > SHORTEST_DECOY; }

// The letters the rectangle shows, looked up once for every cell rather
// than once for every word tried through it, on a border of two cells that
// show none: a cell's next two along any step are read without a bound.
class shown_rectangle {
public:
    static constexpr int BORDER = 2;
    explicit shown_rectangle(const puzzle &p)
        : p_(p), width_(p.n_col + 2 * BORDER), letters_(static_cast<std::size_t>(p.n_row + 2 * BORDER) * width_, 0) {
        for (int r = 0; r < p.n_row; ++r)
            for (int c = 0; c < p.n_col; ++c)
                letters_[place(p.start_row + r, p.start_col + c)] = shown_letter(p, p.start_row + r, p.start_col + c);
    }
    char at(int r, int c) const {
        if (r < p_.start_row || r >= p_.start_row + p_.n_row || c < p_.start_col || c >= p_.start_col + p_.n_col)
            return 0;
        return letters_[place(r, c)];
    }
    // A cell of the rectangle, or one at most BORDER cells beyond it.
    char near(int r, int c) const { return letters_[place(r, c)]; }

private:
    std::size_t place(int r, int c) const {
        return static_cast<std::size_t>(r - p_.start_row + BORDER) * width_ + (c - p_.start_col + BORDER);
    }
    const puzzle &p_;
    int width_;
    std::vector<char> letters_;
};

// How many first letters of word w read from the cell along the step, as
// a decoy: 0 for fewer than SHORTEST_DECOY, for the whole word, and for
// letters that are all words' own.
int false_start(const puzzle &p, const shown_rectangle &shown, int w, int r, int c, const step &s) {
    const std::string &letters = p.word[w].letter;
    const int len = static_cast<int>(letters.size());
    int k = 0;
    bool filler = false;
    for (; k < len && shown.at(r + k * s.dy, c + k * s.dx) == letters[k]; ++k)
        filler = filler || is_filler(p, r + k * s.dy, c + k * s.dx);
    return filler && k >= SHORTEST_DECOY && k < len ? k : 0;
}

// Only the words a cell's letter starts are tried from it, and only
// along a step whose next letter is a second letter of one of them.
struct words_by_first_letter {
    std::array<std::vector<int>, N_BYTES> words;
    std::array<std::array<std::uint64_t, N_BYTES / 64>, N_BYTES> seconds{};

    bool second_of(char first, char second) const {
        const auto b = static_cast<unsigned char>(second);
        return (seconds[static_cast<unsigned char>(first)][b / 64] >> (b % 64)) & 1;
    }
};

void starting_words(const puzzle &p, words_by_first_letter &by_first) {
    for (int w = 0; w < p.number_of_words(); ++w) {
        if (!may_have_decoys(p.word[w])) continue;
        const auto first = static_cast<unsigned char>(p.word[w].letter[0]);
        const auto second = static_cast<unsigned char>(p.word[w].letter[1]);
        by_first.words[first].push_back(w);
        by_first.seconds[first][second / 64] |= 1ull << (second % 64);
    }
}

}  // namespace

std::vector<decoy> find_decoys(const puzzle &p) {
    static_assert(SHORTEST_DECOY == 3, "a decoy's first three letters are matched before the rest");
    static_assert(shown_rectangle::BORDER >= SHORTEST_DECOY - 1, "a step's next two letters are read unbounded");
    words_by_first_letter by_first;
    starting_words(p, by_first);
    const shown_rectangle shown(p);
    std::vector<decoy> found;
    for (int r = p.start_row; r < p.start_row + p.n_row; ++r)
        for (int c = p.start_col; c < p.start_col + p.n_col; ++c) {
            const char first = shown.near(r, c);
            const std::vector<int> &words = by_first.words[static_cast<unsigned char>(first)];
            if (words.empty()) continue;
            // A word whose second or third letter is not the next one
            // shown reads too few letters to be a decoy: the steps whose
            // next letter may be a second are found for all eight at once.
            unsigned steps = 0;
            for (int d = 0; d < N_STEPS; ++d)
                steps |= static_cast<unsigned>(by_first.second_of(first, shown.near(r + STEPS[d].dy, c + STEPS[d].dx))) << d;
            for (; steps; steps &= steps - 1) {
                const step &s = STEPS[std::countr_zero(steps)];
                const char second = shown.near(r + s.dy, c + s.dx);
                const char third = shown.near(r + 2 * s.dy, c + 2 * s.dx);
                if (!third) continue;
                decoy longest{-1, r, c, s.dx, s.dy, 0};
                for (const int w : words) {
                    const std::string &letters = p.word[w].letter;
                    if (letters[1] != second || letters[2] != third) continue;
                    if (const int k = false_start(p, shown, w, r, c, s); k > longest.length) longest.word = w, longest.length = k;
                }
                if (longest.word >= 0) found.push_back(longest);
            }
        }
    return found;
}

namespace {

// The decoys' own stream is salted apart from the blocked words' (grid.cpp),
// so that the two do not start from the same number.
constexpr std::uint32_t DECOY_SALT = 0x85EBCA6Bu;
// A word's decoy is looked for at this many drawn places before the word
// is passed over: a crowded rectangle may have none.
constexpr int TRIES_PER_DECOY = 24;
// Three to five letters mislead as well as more, and every letter more is
// one more filler cell that may make a reading.
constexpr int LONGEST_PLANTED = 5;

// A decoy to try: word w's first length letters from the cell along s.
struct attempt {
    int w;
    int row, col;
    step s;
    int length;
};

attempt drawn_attempt(const puzzle &p, classic_random &draws, int w) {
    const int bits = p.word[w].direction_allowed ? p.word[w].direction_allowed : ALL_DIRECTIONS;
    step allowed[N_STEPS];
    int n = 0;
    for (const step &s : STEPS)
        if (bits & s.bit) allowed[n++] = s;
    const int longest = std::min(p.word[w].length() - 1, LONGEST_PLANTED);
    // One draw a choice, in this order, so that a seed plants the same.
    const int length = SHORTEST_DECOY + draws.draw() % (longest - SHORTEST_DECOY + 1);
    const int row = p.start_row + draws.draw() % p.n_row;
    const int col = p.start_col + draws.draw() % p.n_col;
    return {w, row, col, allowed[draws.draw() % n], length};
}

// The letters the filler rule reads: the whole field, so that a reading
// stays out of the filler beyond the rectangle too (a larger rectangle of
// the same build would show it).
char field_letter(const puzzle &p, int r, int c) {
    if (r < 0 || r >= p.rows || c < 0 || c >= p.cols || p.is_outside(r, c)) return 0;
    const char ch = p.puzzle_letter(r, c);
    return ch == BLANK ? 0 : ch;
}

// No word's own place runs through a filler cell, so any reading through
// one is a second reading of a list word or a blocked word.
bool reads_a_word(const puzzle &p, const word_index &listed, int r, int c) {
    const auto at = [&p](int row, int col) { return field_letter(p, row, col); };
    return any_reading_through(listed, at, r, c) || (p.blocked && any_reading_through(*p.blocked, at, r, c));
}

// The cells a decoy may not redraw: the message's and those of the decoys
// planted before, which would be undone.
class kept_cells {
public:
    explicit kept_cells(const puzzle &p) : cols_(p.cols), kept_(static_cast<std::size_t>(p.rows) * p.cols, false) {
        for (const int cell : p.message_cells) kept_[static_cast<std::size_t>(cell)] = true;
    }
    bool kept(int r, int c) const { return kept_[index(r, c)]; }
    void keep(int r, int c) { kept_[index(r, c)] = true; }

private:
    std::size_t index(int r, int c) const { return static_cast<std::size_t>(r) * cols_ + c; }
    int cols_;
    std::vector<bool> kept_;
};

// Writes the decoy where every cell shows its letter already or is a
// filler cell that may be redrawn, and keeps it when no new letter reads a
// word; otherwise leaves the field as it was.  A place that reads the
// letters already is no decoy planted.
bool plant(puzzle &p, const word_index &listed, kept_cells &kept, const attempt &a) {
    struct change {
        int r, c;
        char was, now;
    };
    change changed[LONGEST_PLANTED];
    int n = 0;
    for (int k = 0; k < a.length; ++k) {
        const int r = a.row + k * a.s.dy, c = a.col + k * a.s.dx;
        const char want = p.word[a.w].letter[k], shown = shown_letter(p, r, c);
        if (shown == want) continue;
        if (!shown || !is_filler(p, r, c) || kept.kept(r, c)) return false;
        changed[n++] = {r, c, p.rgrid[r][c], want};
    }
    if (n == 0) return false;
    for (int i = 0; i < n; ++i) p.rgrid[changed[i].r][changed[i].c] = changed[i].now;
    bool fair = true;
    for (int i = 0; i < n && fair; ++i) fair = !reads_a_word(p, listed, changed[i].r, changed[i].c);
    if (!fair) {
        for (int i = 0; i < n; ++i) p.rgrid[changed[i].r][changed[i].c] = changed[i].was;
        return false;
    }
    for (int k = 0; k < a.length; ++k)
        if (is_filler(p, a.row + k * a.s.dy, a.col + k * a.s.dx)) kept.keep(a.row + k * a.s.dy, a.col + k * a.s.dx);
    return true;
}

std::shared_ptr<const word_index> list_index(const puzzle &p) {
    return p.listed ? p.listed : index_words(p.word);
}

}  // namespace

// The words take their turns, per_word rounds of them, so that each gets
// its decoys before any gets a second.
int plant_decoys(puzzle &p, int per_word) {
    p.decoys_planted = 0;
    if (per_word < 1 || p.n_row < 1 || p.n_col < 1) return 0;
    classic_random draws;
    draws.seed(p.random.state() ^ DECOY_SALT);
    const std::shared_ptr<const word_index> listed = list_index(p);
    kept_cells kept(p);
    for (int round = 0; round < per_word; ++round)
        for (int w = 0; w < p.number_of_words(); ++w) {
            if (!may_have_decoys(p.word[w])) continue;
            for (int t = 0; t < TRIES_PER_DECOY; ++t)
                if (plant(p, *listed, kept, drawn_attempt(p, draws, w))) {
                    ++p.decoys_planted;
                    break;
                }
        }
    return p.decoys_planted;
}

}  // namespace engine
