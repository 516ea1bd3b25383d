// ENGINE: what the engine's files share with each other, and not with
// anything that drives the engine.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "engine/puzzle.h"

namespace engine {

// One entry a byte value, for tables indexed by a letter.
constexpr int N_BYTES = 256;

// 0 to n - 1 from two draws, for totals beyond one draw's 32768 (up to
// 2 to the 30th), or from three for larger ones (up to 2 to the 45th): a
// total that two draws hold is drawn as it always was.
inline std::uint64_t draw_below(puzzle &p, std::uint64_t n) {
    constexpr std::uint64_t ONE_DRAW = classic_random::LARGEST + 1;
    constexpr std::uint64_t TWO_DRAWS = ONE_DRAW * ONE_DRAW;
    const std::uint64_t wide = static_cast<std::uint64_t>(p.random.draw()) * ONE_DRAW + p.random.draw();
    // Both below 2 to the 30th: the 32-bit remainder is the same number,
    // and the processor divides 32 bits far faster than 64.
    if (n <= TWO_DRAWS) return static_cast<std::uint32_t>(wide) % static_cast<std::uint32_t>(n);
    return (wide * ONE_DRAW + p.random.draw()) % n;
}

// The set bits of a mask.  The baseline processor has no instruction for
// it, where std::popcount becomes a call into the compiler's runtime for
// every count; these few shifts and one multiply do it inline.  A build
// for a processor with the instruction uses it.
inline int count_ones(std::uint64_t bits) {
#ifdef __POPCNT__
    return std::popcount(bits);
#else
    bits -= (bits >> 1) & 0x5555555555555555ull;
    bits = (bits & 0x3333333333333333ull) + ((bits >> 2) & 0x3333333333333333ull);
    bits = (bits + (bits >> 4)) & 0x0f0f0f0f0f0f0f0full;
    return static_cast<int>((bits * 0x0101010101010101ull) >> 56);
#endif
}

// The start columns whose last letter, reach columns away in the
// direction dx, stays on a field cols wide.
inline std::uint64_t columns_inside(int cols, int dx, int reach) {
    const int first = dx < 0 ? reach : 0;
    const int last = dx > 0 ? cols - 1 - reach : cols - 1;
    if (first > last) return 0;
    const std::uint64_t upto_last = last >= 63 ? ~0ull : (2ull << last) - 1;
    return upto_last & ~((1ull << first) - 1);
}

// A row mask of cells moved so that bit C stands for the position starting
// at column C whose letter k lies on that cell.
inline std::uint64_t to_start(std::uint64_t cells, int k, int dx) {
    if (dx > 0) return cells >> k;
    if (dx < 0) return cells << k;
    return cells;
}

// The row mask of the cells holding letter c in row r.
inline std::uint64_t &letter_row(puzzle &p, char c, int r) {
    return p.letter_rows[static_cast<std::size_t>(static_cast<unsigned char>(c)) * p.rows + r];
}
inline std::uint64_t letter_row(const puzzle &p, char c, int r) {
    return p.letter_rows[static_cast<std::size_t>(static_cast<unsigned char>(c)) * p.rows + r];
}

// Cell (r, c) now holds letter ch, for the searches' masks.
inline void mark_letter(puzzle &p, int r, int c, char ch) {
    p.occupied[r] |= 1ull << c;
    letter_row(p, ch, r) |= 1ull << c;
}

// The watcher is asked at most until it says stop; from then on the
// build's break_flag answers.
inline bool stop_asked(puzzle &p, build_observer *watch) {
    if (!p.break_flag && watch && watch->should_stop()) p.break_flag = true;
    return p.break_flag;
}

// Writes word w where the latest search put it, and tells the watcher.
inline void place_watched_word(puzzle &p, int w, build_observer *watch) {
    const std::uint64_t crossed = place_word(p, w);
    if (watch) watch->word_placed(p, w, crossed);
}

// Word w fits nowhere: the build ends on it.
inline void report_unfit(puzzle &p, int w, build_observer *watch) {
    p.unfit_word = w;
    if (watch) watch->cannot_fit(p, w);
}

// The filler a build draws before its words, as truly_random_grid does,
// leaving the blocked words to mend_filler, which looks at every letter
// again once the words are laid.
void draw_filler_before_words(puzzle &p);

// best_fit for the intricate method, which scores every word left at
// every step although one placement changes few of their positions.  A
// word keeps the positions its scan offered to the list of twenty, in scan
// order with their scores; a best_fit from them replays the same offers to
// the same list, so every draw comes as the scan would make it.  The cells
// written since the last look mend what a word keeps: a position through
// them is scored again or dropped, and one that no longer reaches the
// list drops out; where a position that outscored the ones after it is
// closed, the stretch it outscored is scanned again.
class kept_fits {
public:
    // best_fit(p, w, watch), with p.guard unset.
    void fit(puzzle &p, int w, build_observer *watch);
    // Takes in the letters written since the last call (and forgets
    // everything when a letter was taken away, which a layer never does).
    void catch_up(puzzle &p);

    // A position offered, and its crossings.  The key orders positions as
    // the scan meets them: direction, row, column.
    struct offer {
        std::uint32_t key;
        int score;
    };
    // The offers before the first crossing, all without one: a row of
    // one direction (its key's column 0) and its columns.
    struct zero_row {
        std::uint32_t key;
        std::uint64_t columns;
    };
    // A position through a cell written since the offers were taken, that
    // met no other letter before: whether it still meets none, and its
    // crossings now.
    struct crossed {
        std::uint32_t key;
        bool open;
        int score;
    };

    // Start columns whose letters lie on at least 1 to 4 letters of the
    // field, a count a mask.
    struct at_least_counts {
        static constexpr int MOST = 4;
        std::uint64_t least[MOST] = {0, 0, 0, 0};

        void add(std::uint64_t ones) {
            for (int j = MOST - 1; j > 0; --j) least[j] |= least[j - 1] & ones;
            least[0] |= ones;
        }
    };
    // For the words of one length, in one direction, what the cells
    // written since the last look reach: row after row of start cells
    // from the first row whose positions pass through them, the start
    // columns of the positions through them and their counts.  Words of
    // the same length share it; kept from one look to the next for its
    // storage alone.
    struct reach {
        bool known = false;
        int first_row = 0;
        std::vector<std::uint64_t> through;
        std::vector<at_least_counts> on;
    };

private:
    struct word_offers {
        bool known = false;
        // In scan order: the offers without a crossing, a row at a time,
        // then the others.
        std::vector<zero_row> zeros;
        std::vector<offer> offers;
        // What a replay needs of them, when summed: where the offers of
        // the best score start, and how many offers before them came to
        // a full list.
        bool summed = false;
        std::size_t best_from = 0;
        long passed = 0;
        // A mask a direction and row (direction first): the start columns
        // whose positions stay on the field and meet no other letter.
        // Only the written cells can close one, so a catch-up looks at
        // them alone.
        std::vector<std::uint64_t> open;
    };
    void forget(const puzzle &p);
    std::vector<word_offers> words_;
    std::vector<std::uint64_t> seen_;  // p.occupied as last taken in
    std::vector<reach> reaches_;       // by length and direction
    std::vector<std::uint64_t> written_;
    // Reused from word to word.
    std::vector<offer> mended_;
    std::vector<crossed> crossed_;
};

// The dense method's way of laying every word (make_puzzle does the rest);
// false when a word fits nowhere or the watcher stopped it.
bool lay_dense_words(puzzle &p, build_observer *watch);

}  // namespace engine
