// The printed puzzle and solution pages, byte for byte against golden files
// in tests/fixtures/pages.  Each puzzle is laid by hand, so the files do not
// depend on the searches.  LEXIGRV_WRITE_GOLDEN=1 rewrites the files (then
// read them against the layout rules before committing).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "host/host.h"
#include "lists/directions.h"
#include "pages/pages.h"
#include "pages/text_pages.h"
#include "support/puzzle_check.h"

namespace {

using pages::page_text;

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

page_text text_of(const page_case &c) { return {c.title, {c.instructions.begin(), c.instructions.end()}}; }

// The program's field, the words laid by hand where the case puts them.
engine::puzzle lay(const page_case &c) {
    engine::puzzle z(engine::GRID_ROWS, engine::GRID_COLS);
    z.start_row = c.start_row, z.start_col = c.start_col, z.n_row = c.n_row, z.n_col = c.n_col;
    // Lower-case filler, so that the words stand out when reading the files.
    for (int r = 0; r < z.rows; ++r)
        for (int col = 0; col < z.cols; ++col) z.rgrid[r][col] = static_cast<char>('a' + (5 * r + 3 * col) % 26);
    std::vector<engine::word_record> words;
    for (const laid_word &w : c.words) words.push_back({w.letters});
    z.set_words(words);
    int k = 0;
    for (const laid_word &w : c.words) {
        z.place[k] = {c.start_row + w.row, c.start_col + w.col, w.bit};
        const lists::direction_info *d = lists::direction_by_bit(w.bit);
        for (int i = 0; w.letters[i]; ++i) z.grid[z.place[k].row + i * d->dy][z.place[k].col + i * d->dx] = w.letters[i];
        ++k;
    }
    engine::index_field(z);
    return z;
}

std::string golden_path(const char *file) { return std::string(LEXIGRV_FIXTURES) + "/pages/" + file; }

std::string read_golden(const char *file) {
    std::ifstream in(golden_path(file), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Both pages, the puzzle first, as the printer gets them.
void expect_golden(const page_case &c) {
    const engine::puzzle z = lay(c);
    const std::string pages = pages::printed_puzzle(z, text_of(c), "\r\n") + pages::printed_solution(z, text_of(c), "\r\n");
    if (std::getenv("LEXIGRV_WRITE_GOLDEN")) {
        std::ofstream(golden_path(c.file), std::ios::binary) << pages;
        return;
    }
    EXPECT_EQ(pages, read_golden(c.file)) << c.file;
}

const char TITLE_70[] = "THE GREAT BIG PUZZLE OF WILD ANIMALS, LARGE AND SMALL, NEAR AND FAR 70";
static_assert(sizeof TITLE_70 - 1 == pages::MAX_TITLE_LEN);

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

TEST(Pages, MatchGoldenFiles) {
    for (const page_case *c : {&TITLE_5_20_COLUMNS, &TITLE_70_40_COLUMNS, &NO_TITLE_37_COLUMNS,
                               &NO_TITLE_38_COLUMNS, &TITLE_39_COLUMNS}) {
        const auto problems = test::puzzle_problems(lay(*c), {.tight_rectangle = false, .counters = false});
        EXPECT_TRUE(problems.empty()) << c->file << ": " << problems.size() << " problems, first "
                                      << problems.front();
        expect_golden(*c);
    }
}

TEST(Pages, TitleLineIsCentredOrAbsent) {
    const struct {
        const char *title;
        std::string expected;
    } cases[] = {
        {"HELLO", std::string(37, ' ') + "HELLO\r\n\r\n"},
        {TITLE_70, std::string(4, ' ') + TITLE_70 + "\r\n\r\n"},
        {"", ""},
    };
    for (const auto &c : cases) EXPECT_EQ(pages::printed_title({c.title, {}}, "\r\n"), c.expected) << '"' << c.title << '"';
}

// The printer and page files get both pages, converted to UTF-8; a set's
// pages say which puzzle they belong to and its seed.
TEST(Pages, TextPagesJoinThePagesInUtf8) {
    engine::puzzle z = lay(TITLE_5_20_COLUMNS);
    const page_text t = text_of(TITLE_5_20_COLUMNS);
    z.word[1].letter = "L\x8eON";  // an accented capital, CP437
    z.grid[z.place[1].row + 1][z.place[1].col] = '\x8e';
    const pages::page_format &text = pages::text_format();
    const std::string puzzle = pages::pages_of(text, z, t, true, false), solution = pages::pages_of(text, z, t, false, true);
    EXPECT_EQ(pages::pages_of(text, z, t, true, true), puzzle + solution);
    EXPECT_EQ(puzzle, host::cp437_to_utf8(pages::printed_puzzle(z, t, "\r\n")));
    EXPECT_EQ(solution, host::cp437_to_utf8(pages::printed_solution(z, t, "\r\n")));
    EXPECT_NE(puzzle.find("L\xc3\x84ON"), std::string::npos);
    EXPECT_EQ(puzzle.back(), '\f');
    EXPECT_EQ(solution.back(), '\f');
    EXPECT_EQ(pages::pages_of(text, z, t, false, false), "");

    const std::string numbered = pages::file_of(text, {{&z, true, {.number = 7, .seed = 1234}}}, t);
    EXPECT_EQ(numbered.substr(0, 80), "Answers 7" + std::string(60, ' ') + "seed 1234\r\n");
    EXPECT_EQ(numbered.substr(82), solution);
}

// A file's name asks for its form by its ending, in any case; any other
// name gets text pages.
TEST(Pages, AFileNameChoosesTheForm) {
    const std::pair<const char *, const char *> cases[] = {
        {"p.pdf", "pdf"},   {"P.PDF", "pdf"},      {"dir/x.Pdf", "pdf"}, {"p.html", "html"}, {"P.HTM", "html"},
        {"x.HtMl", "html"}, {"p.htmlx", "text"},   {"html", "text"},     {"pdf", "text"},    {"p.txt", "text"},
        {"p.pdf.txt", "text"}, {"", "text"},
    };
    for (const auto &[name, form] : cases) EXPECT_STREQ(pages::format_for_file(name).name, form) << name;
    for (const pages::page_format &f : pages::PAGE_FORMATS) EXPECT_EQ(pages::format_named(f.name), &f);
    EXPECT_EQ(pages::format_named("docx"), nullptr);
}

// Past Z the rows are named as spreadsheets name their columns.
TEST(Pages, RowsPastZAreNamedByTwoLetters) {
    const std::pair<int, const char *> cases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {28, "AB"}, {40, "AN"}, {53, "BA"}};
    for (const auto &[row, label] : cases) EXPECT_EQ(pages::row_label(row - 1), label) << row;
}

// Right-to-left text as cairo is given it, left to right: Hebrew turned
// round, a number or a Latin name inside it kept in its own order, and
// brackets turned as a Hebrew reader writes them.
TEST(DrawnOrder, RightToLeftTextKeepsItsNumbersAndNamesInTheirOrder) {
    struct text_case {
        const char *logical, *drawn;
    };
    const text_case cases[] = {
        {"\u05E9\u05DC\u05D5\u05DD", "\u05DD\u05D5\u05DC\u05E9"},
        {"\u05D9\u05E9 \u05DC\u05D5 12 \u05E8\u05D2\u05DC\u05D9\u05D9\u05DD",
         "\u05DD\u05D9\u05D9\u05DC\u05D2\u05E8 12 \u05D5\u05DC \u05E9\u05D9"},
        {"\u05E2\u05D9\u05E8 New York", "New York \u05E8\u05D9\u05E2"},
        {"(\u05D0\u05D1)", "(\u05D1\u05D0)"},
    };
    engine::puzzle hebrew, latin;
    hebrew.alphabet = "he";
    for (const text_case &c : cases) {
        EXPECT_EQ(pages::drawn_order(hebrew, c.logical), c.drawn) << c.logical;
        EXPECT_EQ(pages::drawn_order(latin, c.logical), c.logical) << c.logical;
    }
}

}  // namespace
