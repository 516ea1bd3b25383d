// The puzzle engine: one puzzle object and the functions that build it.
//
// Nothing here knows of a screen, a keyboard or a file.  A build is watched
// through a build_observer, which may draw what happens and may ask the
// build to stop; every random number is drawn from the puzzle's own
// generator, whoever watches, so a seed gives the same puzzle everywhere.
//
// Characters are single bytes (the program's CP437); a blank cell of the
// solution is a space.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// ------------------------------------------------------------ random numbers
// The classic portable generator (0 to 32767), so that a seed gives the
// same puzzle on any machine and in any program that builds it.
class classic_random {
public:
    static constexpr int LARGEST = 32767;
    static constexpr std::uint32_t TIMES = 1103515245u, PLUS = 12345u;
    void seed(std::uint32_t s) { next_ = s; }
    int draw() {
        next_ = after(next_);
        return drawn(next_);
    }
    std::uint32_t state() const { return next_; }
    // The state after one from s, and the number a state gives.
    static constexpr std::uint32_t after(std::uint32_t s) { return s * TIMES + PLUS; }
    static constexpr int drawn(std::uint32_t s) { return static_cast<int>((s / 65536) % 32768); }

private:
    std::uint32_t next_ = 1;
};

// ----------------------------------------------------------------- directions
// The eight directions, in the order every search tries them.
struct step {
    int bit;
    int dx, dy;
};
constexpr int N_STEPS = 8;
constexpr step STEPS[N_STEPS] = {{1, 1, 0},   {2, 0, 1},  {4, -1, 0},   {8, 0, -1},
                                 {16, 1, -1}, {32, 1, 1}, {64, -1, -1}, {128, -1, 1}};
// nullptr for a value that is not one direction.
const step *step_of(int bit);

// ------------------------------------------------------------------ the field
// A rows-by-columns field of letters; field[r][c] is row r, column c.
class letter_field {
public:
    letter_field() = default;
    letter_field(int rows, int cols, char fill)
        : cols_(cols), cells_(static_cast<std::size_t>(rows) * cols, fill) {}
    char *operator[](int r) { return cells_.data() + static_cast<std::size_t>(r) * cols_; }
    const char *operator[](int r) const { return cells_.data() + static_cast<std::size_t>(r) * cols_; }
    void fill(char c) { cells_.assign(cells_.size(), c); }
    // Every cell, row after row.
    std::string as_text() const { return std::string(cells_.begin(), cells_.end()); }
    bool operator==(const letter_field &) const = default;

private:
    int cols_ = 0;
    std::vector<char> cells_;
};

// The widest field the searches can scan: one bit of a row mask a column.
constexpr int MOST_COLUMNS = 64;
// The longest word the engine takes: one bit of place_word's crossings a
// letter.  A word list holds any number of words.
constexpr int MOST_LETTERS = 64;
// The field the program builds on, and lexigrv-make unless told otherwise.
constexpr int GRID_ROWS = 23;
constexpr int GRID_COLS = 40;
constexpr char BLANK = ' ';

// ------------------------------------------------------------------ the words
constexpr int ALL_DIRECTIONS = 255;

// A word of the list, as every part of the program holds it.
struct word_record {
    std::string letter;  // capitals of the program's characters
    int direction_allowed = ALL_DIRECTIONS;
    // How the list prints it: "" as it is hidden, else with its spaces (a
    // phrase).  A secret word is hidden but not listed.
    std::string phrase;
    bool secret = false;

    word_record() = default;
    word_record(std::string letters, int allowed = ALL_DIRECTIONS)
        : letter(std::move(letters)), direction_allowed(allowed) {}

    const std::string &listed() const { return phrase.empty() ? letter : phrase; }
    int length() const { return static_cast<int>(letter.size()); }
    bool operator==(const word_record &) const = default;
};

// Where a word lies: its first letter and its direction (0: not placed).
struct placement {
    int row = 0, col = 0;
    int direction = 0;

    bool placed() const { return direction != 0; }
    bool operator==(const placement &) const = default;
};

// ----------------------------------------------------------------- the puzzle
class word_index;
struct placement_guard;

struct puzzle {
    // Its sizes, fixed when it is made.
    int rows = 0, cols = 0;

    // The word list being built, and where each word lies.
    std::vector<word_record> word;
    std::vector<placement> place;

    // The solution (blank where no word runs) and a filler letter for
    // every cell.
    letter_field grid, rgrid;
    // The puzzle rectangle.
    int start_row = 0, start_col = 0, n_row = 0, n_col = 0;
    // The latest search's result (bestd 0: nothing found).
    int bestx = 0, besty = 0, bestd = 0, besti = 0;
    // Letters written into blank cells, and letters that fell on their own
    // letter (crossings).
    int L_placed = 0, I_placed = 0;
    bool puzzle_flag = false, break_flag = false;
    // The word the latest failed build could not fit, or -1.
    int unfit_word = -1;
    // Since the latest refill: cells whose first filler letter was refused,
    // and those among them where no letter of the source avoided a word.
    int filler_redraws = 0, filler_unavoidable = 0;
    // The field as the latest mend_filler left it, when no filler letter
    // there completed a second reading of a list word: mending the very
    // same letters again would change and draw nothing.
    struct mended_field {
        bool clean = false;
        letter_field grid, rgrid;
        std::vector<std::uint64_t> outside;
        std::shared_ptr<const word_index> listed;
    } mended;
    // False starts of words planted in the filler (plant_decoys).
    int decoys_planted = 0;
    // A hidden message laid on the cells the words leave free: its text
    // (capitals, words kept apart by single spaces), the cells its letters
    // lie on (row * cols + column, in reading order), and how many of its
    // letters complete a second reading of a list word.
    std::string message;
    std::vector<int> message_cells;
    int message_unavoidable = 0;

    classic_random random;

    // Which cells hold a letter, and which hold each letter, a bit a column
    // per row; kept by place_word for the searches.
    std::vector<std::uint64_t> occupied;
    std::vector<std::uint64_t> letter_rows;  // 256 letters by rows
    // A shaped puzzle's cells outside the shape, a bit a column per row
    // (empty: no shape).  No word runs there and no filler is drawn there.
    std::vector<std::uint64_t> outside;

    // The words no puzzle may show (none when not set), shared by every
    // puzzle of a run; and the list's own words made ready for reading,
    // which every build makes anew.  A word is laid only where it makes no
    // second reading of a list word and spells no blocked word, and the
    // filler completes neither.
    std::shared_ptr<const word_index> blocked, listed;
    // The letters the filler draws, each as often as it should come up;
    // empty for A to Z at even chances (the program's own filler).
    std::string filler_letters;
    // How the pages write its letters, which the engine never looks at:
    // the alphabet whose letters the bytes are ("" for the program's code
    // page), and whether in small letters.
    std::string alphabet;
    bool small_letters = false;
    // While a search looks only at the positions that keep that rule.
    const placement_guard *guard = nullptr;
    // From this many words on, the intricate method keeps what it learned
    // of every word's places from one step to the next; a shorter list has
    // every word left scanned afresh at every step, which is quicker for
    // few words.  The same puzzle either way, draw for draw.
    int keep_offers_from = 40;

    puzzle() = default;
    puzzle(int rows, int cols);

    int number_of_words() const { return static_cast<int>(word.size()); }
    // The letter the puzzle shows on a cell: a word's, else the filler's.
    char puzzle_letter(int r, int c) const { return grid[r][c] != BLANK ? grid[r][c] : rgrid[r][c]; }
    bool is_outside(int r, int c) const { return !outside.empty() && ((outside[r] >> c) & 1); }
    bool is_placed(int w) const { return place[w].placed(); }
    // Replaces the word list; every word unplaced.  A word longer than
    // MOST_LETTERS is refused (std::invalid_argument).
    void set_words(std::vector<word_record> words);
};

// ------------------------------------------------------------- watching a build
// What a build tells whoever watches it.  Every call has a default that
// does nothing, so a batch run passes no observer at all.
class build_observer {
public:
    virtual ~build_observer() = default;
    // The field has just been cleared.
    virtual void build_started(const puzzle &) {}
    // Before each choice of the next word: done words placed so far.
    virtual void counters(const puzzle &, int /*done*/) {}
    // The intricate method is about to look at word k.
    virtual void progress(const puzzle &, const char * /*message*/, int /*k*/) {}
    // Word w has been written; bit k of crossed is set when its letter k
    // fell on the same letter already there (a bit a letter, not a word).
    virtual void word_placed(const puzzle &, int /*w*/, std::uint64_t /*crossed*/) {}
    // Word w fits nowhere; the build fails.
    virtual void cannot_fit(const puzzle &, int /*w*/) {}
    // The build is over; complete when every word is placed.
    virtual void build_ended(const puzzle &, bool /*complete*/) {}
    // Asked often during a build (before each direction of every search,
    // and before each word a choice looks at): true stops the build at once.
    virtual bool should_stop() { return false; }
};

// ------------------------------------------------------------------ functions
void calc_dimensions(puzzle &p);
// Both refills keep the filler from completing a second place where a list
// word of three letters or more reads, in any direction, anywhere on the
// field: a letter that would is drawn again from the same source.
void truly_random_grid(puzzle &p);
void pseudo_random_grid(puzzle &p);
// The same rule for a filler drawn before the words were laid (a build's).
void mend_filler(puzzle &p);

// The searches leave their result in bestx, besty, bestd, besti; a stop
// asked for by the observer leaves break_flag set and the result as it was.
void best_fit(puzzle &p, int w, build_observer *watch = nullptr);
void worst_fit(puzzle &p, int w, build_observer *watch = nullptr);
void one_intersection_fit(puzzle &p, int w, build_observer *watch = nullptr);
// Lays the letters of a message (the program's characters: capitals and
// the spaces between its words) on the cells the words leave free in the
// puzzle rectangle, spread evenly over them in reading order, so that they
// neither sit together nor run on into the filler; then checks the filler
// round them again.  False, with nothing changed, when fewer cells are
// free than the message has letters.
bool lay_message(puzzle &p, const std::string &text);
// The letters of a message, without its spaces.
std::string message_letters(const std::string &text);
// How many cells of the rectangle the words leave free (inside the shape).
int free_cells(const puzzle &p);

// Lays a shape over the field: mask[r][c] is '#' for a cell of the
// puzzle, anything else (or nothing, past a row's end) for a cell outside.
void set_shape(puzzle &p, const std::vector<std::string> &mask);

// Rebuilds the row masks the searches read from grid, for a field laid by
// hand rather than by place_word.
void index_field(puzzle &p);
// Writes word w where the latest search put it; bit k of the result is set
// when letter k was a crossing.  Nothing is written without a direction.
std::uint64_t place_word(puzzle &p, int w);

// A search leaves where word w fits best, by its own rule, in the search
// result.
using search = void (*)(puzzle &p, int w, build_observer *watch);

// A way of building: its name, the puzzle menu's item for it (none for
// lexigrv-make's own), how it lays the words, and the search that finds
// each word its place.  Words laid first, the longest first by the most
// crossings, open the layout of the methods that have them.  A method with
// a rectangle of its own lays the words where it chooses, never on a
// shape.
struct build_method;
using word_layer = bool (*)(puzzle &p, const build_method &m, build_observer *watch);
struct build_method {
    const char *name;
    const char *menu_text;
    int opening_words;
    word_layer lay;
    engine::search search;
    bool own_rectangle;
};
// In the puzzle menu's order; the last is lexigrv-make's own.
extern const std::span<const build_method> BUILD_METHODS;
// nullptr for a name no method has.
const build_method *method_named(const std::string &name);

// Clears the field, lays every word, and on success mends the filler and
// trims the rectangle (puzzle_flag then set).  The dense method packs the
// words into a small rectangle with as many crossings as it can.
void make_puzzle(puzzle &p, const build_method &method, build_observer *watch = nullptr);
int longest_unused_word(const puzzle &p);
int pick_best_word(puzzle &p, build_observer *watch = nullptr);
int pick_unused_word(puzzle &p, const build_method &method, build_observer *watch = nullptr);

}  // namespace engine
