// The printed puzzle and solution pages, byte for byte against golden files
// in tests/fixtures/pages.  Each puzzle is laid by hand, so the files do not
// depend on the searches.  LEXIGRV_WRITE_GOLDEN=1 rewrites the files (then
// read them against the layout rules before committing).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "host/host.h"
#include "lists/directions.h"
#include "support/harness.h"
#include "support/word_list.h"
#include "support/puzzle_check.h"

using namespace test;

namespace {

constexpr int EAST = 1, SOUTH = 2, WEST = 4, NORTH = 8, NORTHEAST = 16, SOUTHEAST = 32, NORTHWEST = 64,
              SOUTHWEST = 128;

// A word placed in rectangle coordinates: row letter A = 0, column 1 = 0.
struct laid_word {
    const char *letters;
    int row, col, bit;
};

struct page_case {
    const char *file;
    const char *title;
    std::initializer_list<const char *> instructions;
    int start_row, start_col, n_row, n_col;
    std::initializer_list<laid_word> words;
};

void lay(const page_case &c) {
    std::strcpy(puzzle_title, c.title);
    n_instruct = 0;
    for (const char *line : c.instructions) std::strcpy(instruc[n_instruct++].tion, line);
    current_puzzle.start_row = c.start_row, current_puzzle.start_col = c.start_col, current_puzzle.n_row = c.n_row,
    current_puzzle.n_col = c.n_col;
    // Lower-case filler, so that the words stand out when reading the files.
    for (int r = 0; r < GRID_ROWS; ++r)
        for (int col = 0; col < GRID_COLS; ++col)
            current_puzzle.rgrid[r][col] = static_cast<char>('a' + (5 * r + 3 * col) % 26);
    current_puzzle.grid.fill(' ');
    current_puzzle.place.assign(c.words.size(), {});
    initialize_word_list();
    for (const laid_word &w : c.words) {
        const int k = session.words.size();
        session.words.add({w.letters});
        current_puzzle.place[k].col = c.start_col + w.col;
        current_puzzle.place[k].row = c.start_row + w.row;
        current_puzzle.place[k].direction = w.bit;
        const lists::direction_info *d = lists::direction_by_bit(w.bit);
        for (int i = 0; w.letters[i]; ++i)
            current_puzzle.grid[current_puzzle.place[k].row + i * d->dy][current_puzzle.place[k].col + i * d->dx] =
                w.letters[i];
    }
    test::hand_list_to_puzzle();
}

std::string printed(page_printer print) { return printed_text(print, current_puzzle, "\r\n"); }

std::string golden_path(const char *file) { return std::string(LEXIGRV_FIXTURES) + "/pages/" + file; }

std::string read_golden(const char *file) {
    std::ifstream in(golden_path(file), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Both pages, the puzzle first, as the printer gets them.
void expect_golden(const page_case &c) {
    const std::string pages = printed(print_puzzle) + printed(print_solution);
    if (std::getenv("LEXIGRV_WRITE_GOLDEN")) {
        std::ofstream(golden_path(c.file), std::ios::binary) << pages;
        return;
    }
    EXPECT_EQ(pages, read_golden(c.file)) << c.file;
}

const char TITLE_70[] = "THE GREAT BIG PUZZLE OF WILD ANIMALS, LARGE AND SMALL, NEAR AND FAR 70";
static_assert(sizeof TITLE_70 - 1 == MAX_TITLE_LEN);

// Five words of up to 8 letters: 7 columns of 10 on the puzzle page, a
// two-column table of 3 and 2 lines; TIGER runs west from C 5.
const page_case TITLE_5_20_COLUMNS = {
    "title5_20cols.txt",
    "HELLO",
    {"Find the words hidden in the grid.", "They run in all eight directions."},
    2,
    5,
    6,
    20,
    {{"ELEPHANT", 0, 0, EAST},
     {"LION", 1, 19, SOUTH},
     {"TIGER", 2, 4, WEST},
     {"ZEBRA", 5, 10, NORTHEAST},
     {"GNU", 3, 7, SOUTHWEST}},
};

// A word of 19 letters: a single-column table.  40 columns: no margin and
// the tens line runs up to 4.
const page_case TITLE_70_40_COLUMNS = {
    "title70_40cols.txt",
    TITLE_70,
    {},
    0,
    0,
    4,
    40,
    {{"ELECTROMAGNETICALLY", 0, 0, EAST},
     {"OSTRICH", 3, 39, WEST},
     {"YAK", 0, 39, SOUTH},
     {"EMU", 3, 20, NORTHWEST}},
};

// No title: the page begins with the instructions.  Seven words of up to 8
// letters share one line.  37 columns: a margin of 2, no row letters.
const page_case NO_TITLE_37_COLUMNS = {
    "notitle37cols.txt",
    "",
    {"Circle every word.", "Good luck!"},
    10,
    1,
    5,
    37,
    {{"ANTELOPE", 0, 0, EAST},
     {"BUFFALO", 1, 0, EAST},
     {"CHEETAH", 2, 0, EAST},
     {"DOLPHIN", 4, 36, WEST},
     {"EAGLE", 4, 12, NORTHEAST},
     {"FERRET", 3, 20, EAST},
     {"GORILLA", 2, 30, EAST}},
};

// No title and no instructions: the grid opens the page.  A longest word of
// 18 letters still gives two table columns, 78 wide.  38 columns: margin 1.
const page_case NO_TITLE_38_COLUMNS = {
    "notitle38cols.txt",
    "",
    {},
    20,
    2,
    3,
    38,
    {{"INTERCONTINENTALLY", 0, 0, EAST}, {"ATOM", 2, 37, WEST}, {"ION", 0, 20, SOUTHEAST}},
};

// 39 columns: no margin at all, the title still centred.
const page_case TITLE_39_COLUMNS = {
    "title39cols.txt",
    "Science",
    {"One line."},
    0,
    0,
    2,
    39,
    {{"PHOTOSYNTHESIS", 0, 0, EAST}, {"GAS", 1, 38, WEST}, {"LENS", 1, 20, EAST}},
};

}  // namespace

class Pages : public Screen {};

TEST_F(Pages, MatchGoldenFiles) {
    for (const page_case *c : {&TITLE_5_20_COLUMNS, &TITLE_70_40_COLUMNS, &NO_TITLE_37_COLUMNS,
                               &NO_TITLE_38_COLUMNS, &TITLE_39_COLUMNS}) {
        reset_program_state();
        lay(*c);
        const auto problems = puzzle_problems({.tight_rectangle = false, .counters = false});
        EXPECT_TRUE(problems.empty()) << c->file << ": " << problems.size() << " problems, first "
                                      << problems.front();
        expect_golden(*c);
    }
}

TEST_F(Pages, TitleLineIsCentredOrAbsent) {
    const struct {
        const char *title;
        std::string expected;
    } cases[] = {
        {"HELLO", std::string(37, ' ') + "HELLO\r\n\r\n"},
        {TITLE_70, std::string(4, ' ') + TITLE_70 + "\r\n\r\n"},
        {"", ""},
    };
    for (const auto &c : cases) {
        std::strcpy(puzzle_title, c.title);
        EXPECT_EQ(printed(print_title), c.expected) << '"' << c.title << '"';
    }
}

// The printer and page files get both pages, converted to UTF-8.
TEST_F(Pages, PageBytesJoinThePagesInUtf8) {
    lay(TITLE_5_20_COLUMNS);
    current_puzzle.word[1].letter = "L\x8eON";  // an accented capital, CP437
    current_puzzle.grid[current_puzzle.place[1].row + 1][current_puzzle.place[1].col] = '\x8e';
    const std::string puzzle = page_bytes(current_puzzle, true, false),
                      solution = page_bytes(current_puzzle, false, true);
    EXPECT_EQ(page_bytes(current_puzzle, true, true), puzzle + solution);
    EXPECT_EQ(puzzle, host::cp437_to_utf8(printed(print_puzzle)));
    EXPECT_EQ(solution, host::cp437_to_utf8(printed(print_solution)));
    EXPECT_NE(puzzle.find("L\xc3\x84ON"), std::string::npos);
    EXPECT_EQ(puzzle.back(), '\f');
    EXPECT_EQ(solution.back(), '\f');
    EXPECT_EQ(page_bytes(current_puzzle, false, false), "");
}
