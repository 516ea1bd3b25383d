// PUZZLE: the letter field, the puzzle rectangle and the filler letters.
#include <algorithm>
#include <cstring>

#include "host/host.h"
#include "lexigrv.h"

char grid[GRID_ROWS][GRID_COLS];
char rgrid[GRID_ROWS][GRID_COLS];
int start_row, start_col, n_row, n_col;
int xplace[MAX_WORDS], yplace[MAX_WORDS], direction[MAX_WORDS];
int bestx, besty, bestd, besti;
int L_placed, I_placed;
char puzzle_flag, break_flag;
int filler_redraws, filler_unavoidable;

namespace {

constexpr char BLANK = ' ';
constexpr int ALPHABET_SIZE = 26;

bool row_has_letter(int r) {
    for (int c = 0; c < GRID_COLS; ++c)
        if (grid[r][c] != BLANK) return true;
    return false;
}

bool column_has_letter(int c) {
    for (int r = 0; r < GRID_ROWS; ++r)
        if (grid[r][c] != BLANK) return true;
    return false;
}

// ------------------------------------------------------- filler sources
constexpr int N_BYTES = 256;

// Where filler letters come from: the draw, and every letter it can give
// (so that a refused letter can be replaced by any other of the source).
struct filler_source {
    char (*draw)();
    char letters[N_BYTES];
    int n_letters;
};

char alphabet_letter() { return static_cast<char>('A' + host::rand() % ALPHABET_SIZE); }

// A word first, then one of its letters: the two draws come in this order
// for every cell.
char word_list_letter() {
    const char *letters = word[host::rand() % number_of_words].letter;
    const int len = static_cast<int>(std::strlen(letters));
    return len > 0 ? letters[host::rand() % len] : alphabet_letter();
}

void add_source_letter(filler_source &source, char c) {
    for (int i = 0; i < source.n_letters; ++i)
        if (source.letters[i] == c) return;
    source.letters[source.n_letters++] = c;
}

filler_source alphabet_source() {
    filler_source source{alphabet_letter, {}, 0};
    for (int i = 0; i < ALPHABET_SIZE; ++i) add_source_letter(source, static_cast<char>('A' + i));
    return source;
}

filler_source word_list_source() {
    filler_source source{word_list_letter, {}, 0};
    for (int w = 0; w < number_of_words; ++w)
        for (const char *p = word[w].letter; *p; ++p) add_source_letter(source, *p);
    return source;
}

// ------------------------------------------------------- second occurrences
// A two-letter word turns up by chance all over any field; from three
// letters on, a second place where a list word reads misleads the solver.
constexpr int SHORTEST_GUARDED_WORD = 3;
constexpr char UNKNOWN = 0;  // a cell whose filler is not drawn yet

// The letter each cell shows as far as it is decided: a word's letter, a
// filler letter already drawn, or UNKNOWN, which matches no word.
char shown[GRID_ROWS][GRID_COLS];

// Every letter of every guarded word, grouped by the letter, so that a
// drawn letter is only tried against the places it can take in a word.
struct word_letter {
    int w;    // the word
    int k;    // which of its letters
    int len;  // its length
};
word_letter word_letters[MAX_WORDS * MAX_WORD_LEN];
int first_word_letter[N_BYTES + 1];

void index_guarded_words() {
    int count[N_BYTES] = {};
    for (int w = 0; w < number_of_words; ++w) {
        const int len = static_cast<int>(std::strlen(word[w].letter));
        if (len < SHORTEST_GUARDED_WORD) continue;
        for (int k = 0; k < len; ++k) ++count[static_cast<unsigned char>(word[w].letter[k])];
    }
    first_word_letter[0] = 0;
    for (int b = 0; b < N_BYTES; ++b) first_word_letter[b + 1] = first_word_letter[b] + count[b];
    int next[N_BYTES];
    std::copy(first_word_letter, first_word_letter + N_BYTES, next);
    for (int w = 0; w < number_of_words; ++w) {
        const int len = static_cast<int>(std::strlen(word[w].letter));
        if (len < SHORTEST_GUARDED_WORD) continue;
        for (int k = 0; k < len; ++k)
            word_letters[next[static_cast<unsigned char>(word[w].letter[k])]++] = {w, k, len};
    }
}

bool on_field(int r, int c) { return r >= 0 && r < GRID_ROWS && c >= 0 && c < GRID_COLS; }

// Whether the word reads with letter k on cell (r, c) in the direction d,
// the cell itself taken as matching.
bool reads_through(const word_letter &e, int r, int c, const direction_info &d) {
    const int r0 = r - e.k * d.dy, c0 = c - e.k * d.dx;
    if (!on_field(r0, c0) || !on_field(r0 + (e.len - 1) * d.dy, c0 + (e.len - 1) * d.dx)) return false;
    const char *letters = word[e.w].letter;
    for (int i = 0; i < e.len; ++i)
        if (i != e.k && shown[r0 + i * d.dy][c0 + i * d.dx] != letters[i]) return false;
    return true;
}

// Only filler cells are ever asked about, and no word's own place runs
// through one, so any reading found here is a second occurrence.
bool completes_word(int r, int c, char letter) {
    const unsigned char b = static_cast<unsigned char>(letter);
    for (int i = first_word_letter[b]; i < first_word_letter[b + 1]; ++i)
        for (const direction_info &d : directions)
            if (reads_through(word_letters[i], r, c, d)) return true;
    return false;
}

// The source's own draws get the first chances to replace a refused
// letter; should they keep repeating letters already tried (a list with
// a rare letter), the untried ones are taken in turn, so a cell is only
// left completing a word when no letter of the source avoids it.
constexpr int REDRAWS_PER_SOURCE_LETTER = 2;

char guarded_letter(int r, int c, char first, const filler_source &source) {
    if (!completes_word(r, c, first)) return first;
    ++filler_redraws;
    bool tried[N_BYTES] = {};
    tried[static_cast<unsigned char>(first)] = true;
    int n_tried = 1;
    for (int n = 0; n < REDRAWS_PER_SOURCE_LETTER * source.n_letters && n_tried < source.n_letters; ++n) {
        const char next = source.draw();
        bool &seen = tried[static_cast<unsigned char>(next)];
        if (seen) continue;
        seen = true;
        ++n_tried;
        if (!completes_word(r, c, next)) return next;
    }
    for (int i = 0; i < source.n_letters; ++i) {
        const char next = source.letters[i];
        if (!tried[static_cast<unsigned char>(next)] && !completes_word(r, c, next)) return next;
    }
    ++filler_unavoidable;
    return first;
}

// Each new letter is checked against everything decided before it, which
// catches every reading at the moment its last letter is drawn.
void refill(const filler_source &source) {
    filler_redraws = filler_unavoidable = 0;
    index_guarded_words();
    for (int r = 0; r < GRID_ROWS; ++r)
        for (int c = 0; c < GRID_COLS; ++c) shown[r][c] = grid[r][c] != BLANK ? grid[r][c] : UNKNOWN;
    for (int r = 0; r < GRID_ROWS; ++r)
        for (int c = 0; c < GRID_COLS; ++c) {
            const char first = source.draw();
            if (grid[r][c] != BLANK) {
                rgrid[r][c] = first;
                continue;
            }
            rgrid[r][c] = guarded_letter(r, c, first, source);
            shown[r][c] = rgrid[r][c];
        }
}

}  // namespace

char puzzle_letter(int r, int c) { return grid[r][c] != BLANK ? grid[r][c] : rgrid[r][c]; }

// The callers only trim a field that holds letters; should an empty one
// ever get here, the whole field is a rectangle that every reader can
// still walk safely.
void calc_dimensions() {
    int top = 0;
    while (top < GRID_ROWS && !row_has_letter(top)) ++top;
    if (top == GRID_ROWS) {
        start_row = start_col = 0;
        n_row = GRID_ROWS;
        n_col = GRID_COLS;
        return;
    }
    int bottom = GRID_ROWS - 1;
    while (!row_has_letter(bottom)) --bottom;
    int left = 0;
    while (!column_has_letter(left)) ++left;
    int right = GRID_COLS - 1;
    while (!column_has_letter(right)) --right;

    start_row = top;
    n_row = bottom - top + 1;
    start_col = left;
    n_col = right - left + 1;
}

// A refill draws one letter for every cell in reading order, the cells a
// word covers included (their letter is never shown, but the draws keep
// the same count whatever the puzzle looks like, which keeps a seeded
// filler reproducible).
void truly_random_grid() { refill(alphabet_source()); }

// Each word is drawn with the same chance whatever its length, then one of
// its letters; so the letters of short words weigh more.
void pseudo_random_grid() {
    if (number_of_words < 1) {
        truly_random_grid();
        return;
    }
    refill(word_list_source());
}

// The filler of a build is drawn before the words are laid, so it was
// checked against an empty field; now that the words stand, every letter
// shown around them is checked once more, with the whole field known.
void mend_filler() {
    const filler_source source = alphabet_source();
    index_guarded_words();
    for (int r = 0; r < GRID_ROWS; ++r)
        for (int c = 0; c < GRID_COLS; ++c) shown[r][c] = puzzle_letter(r, c);
    for (int r = 0; r < GRID_ROWS; ++r)
        for (int c = 0; c < GRID_COLS; ++c)
            if (grid[r][c] == BLANK) {
                rgrid[r][c] = guarded_letter(r, c, rgrid[r][c], source);
                shown[r][c] = rgrid[r][c];
            }
}
