// Whole sessions of the real program in tmux, as a user has them: a list
// typed and extended from a text file, directions restricted, a title and
// instructions, a puzzle built by each of the four methods, looked at,
// widened, printed to the printer command and to a file, colours changed
// and saved (and found again at the next start), help, and the way out.
// The files written are checked against what the screens showed, and the
// terminal must be given back as it was.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <cstdio>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/process.h"
#include "support/tmux.h"

namespace {

namespace fs = std::filesystem;

const std::string FIXTURES = std::string(LEXIGRV_FIXTURES) + "/sessions";
const char MAIN_MENU[] = "M A I N   M E N U";
const char WORD_LIST_MENU[] = "W O R D   L I S T   M E N U";
const char PUZZLE_MENU[] = "P U Z Z L E   M E N U";
const char TITLE_MENU[] = "P U Z Z L E   T I T L E   M E N U";
const char INSTRUCTIONS_MENU[] = "I N S T R U C T I O N S   M E N U";
const char COLOUR_MENU[] = "C O L O U R   C O N F I G U R A T I O N   M E N U";
const char DIRECTIONS_MENU[] = "G L O B A L   D I R E C T I O N S   E D I T O R";
const char BUILT[] = "         Hit any key ...";
const char VIEW_PROMPT[] = "Hit any key ...";
const char TITLE[] = "Savanna Animals";
const char INSTRUCTION[] = "Find the eight animals.";
const std::vector<std::string> WORDS = {"CHEETAH", "ELEPHANT", "GIRAFFE", "HIPPO",
                                        "LION",    "OKAPI",    "SAVANNA", "ZEBRA"};
constexpr int MAIN_ITEM_ROW = 8;  // headers 6, spacing 2
constexpr int WORD_LIST_MENU_ITEM = 1;

enum main_item { LEAVE, WORD_LIST, MAKE_PUZZLE, TITLE_ITEM, INSTRUCTIONS_ITEM, COLOURS_ITEM };
enum build_item { B_LEAVE, INTRICATE, QUICKLY, NO_INTERSECTIONS, SINGLE_INTERSECTIONS, B_COLOURS, HELP };
enum puzzle_item { P_LEAVE, SEE_PUZZLE, SEE_SOLUTION, LETTERS, DIMENSIONS, PRINT, P_TITLE, P_INSTRUCTIONS };
enum print_option { BOTH_TO_PRINTER = 1, BOTH_TO_FILE = 4 };

// ------------------------------------------------------------ keys
using test::choose;
using test::choose_option;
using test::expect_terminal_given_back;
using test::program;

// ------------------------------------------------------------ screens
struct dimensions {
    int rows = 0, cols = 0;
};

dimensions puzzle_dimensions(const std::string &screen) {
    const std::string label = "Puzzle dimensions:  ";
    const std::size_t at = screen.find(label);
    dimensions d;
    if (at == std::string::npos ||
        std::sscanf(screen.c_str() + at + label.size(), "%d rows by %d columns", &d.rows, &d.cols) != 2)
        return {};
    return d;
}

// The letters inside the frame of a view, row by row: the frame's left
// edge is the first character of the row, a three-byte glyph.
std::vector<std::string> view_rows(test::Tmux &t, const dimensions &d) {
    std::vector<std::string> rows;
    for (int y = 2; y <= d.rows + 1; ++y) {
        const std::string r = t.row(y);
        const std::size_t edge = r.find("\u2551");
        rows.push_back(edge == std::string::npos ? "" : r.substr(edge + 3, static_cast<std::size_t>(d.cols)));
    }
    return rows;
}

// ------------------------------------------------------------ pages
std::vector<std::string> page_lines(const std::string &page) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < page.size()) {
        std::size_t end = page.find("\r\n", at);
        if (end == std::string::npos) end = page.size();
        lines.push_back(page.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

std::string spaced(const std::string &letters) {
    std::string s;
    for (char c : letters) {
        if (!s.empty()) s += ' ';
        s += c;
    }
    return s;
}

bool ends_with(const std::string &s, const std::string &end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

int count_lines_ending_with(const std::vector<std::string> &lines, const std::string &end) {
    int n = 0;
    for (const std::string &l : lines) n += ends_with(l, end) ? 1 : 0;
    return n;
}

struct placed_word {
    std::string word;
    int row, col;  // 0-based in the rectangle
    std::string direction;
};

struct step {
    const char *name;
    int dx, dy;
};
// The two-word names first, so that "up, right" is not read as "up".
constexpr step STEPS[] = {{"up, right", 1, -1}, {"down, right", 1, 1}, {"up, left", -1, -1}, {"down, left", -1, 1},
                          {"right", 1, 0},      {"down", 0, 1},        {"left", -1, 0},     {"up", 0, -1}};

bool is_capital(char c) { return c >= 'A' && c <= 'Z'; }

// One entry of the table, "WORD   C-12  down, left", read from at on;
// at moves past it.
bool next_entry(const std::string &line, std::size_t &at, placed_word *p) {
    while (at < line.size() && !is_capital(line[at])) ++at;
    const std::size_t word_start = at;
    while (at < line.size() && is_capital(line[at])) ++at;
    if (at == word_start) return false;
    p->word = line.substr(word_start, at - word_start);
    while (at < line.size() && line[at] == ' ') ++at;
    int column = 0, used = 0;
    char row = 0;
    if (std::sscanf(line.c_str() + at, "%c-%2d  %n", &row, &column, &used) < 2 || used == 0) return false;
    at += static_cast<std::size_t>(used);
    for (const step &s : STEPS)
        if (line.compare(at, std::strlen(s.name), s.name) == 0) {
            p->row = row - 'A';
            p->col = column - 1;
            p->direction = s.name;
            at += std::strlen(s.name);
            return true;
        }
    return false;
}

// The table of the solution page, after its heading and rule lines.
std::vector<placed_word> solution_table(const std::string &page) {
    std::vector<placed_word> table;
    bool in_table = false;
    for (const std::string &line : page_lines(page)) {
        if (line.find("----- ---------") != std::string::npos) {
            in_table = true;
            continue;
        }
        if (!in_table) continue;
        placed_word p;
        for (std::size_t at = 0; next_entry(line, at, &p);) table.push_back(p);
    }
    return table;
}


// What the solution grid reads from a start in a direction.
std::string read_from(const std::vector<std::string> &grid, const placed_word &p, std::size_t length) {
    int dx = 0, dy = 0;
    for (const step &s : STEPS)
        if (p.direction == s.name) dx = s.dx, dy = s.dy;
    std::string got;
    for (int k = 0, r = p.row, c = p.col; k < static_cast<int>(length); ++k, r += dy, c += dx) {
        if (r < 0 || c < 0 || r >= static_cast<int>(grid.size()) || c >= static_cast<int>(grid[0].size())) break;
        got += grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    }
    return got;
}

class Session : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed; the session tests need it";
    }
    test::TempDir dir;
};

// ------------------------------------------------------------ the session
void type_the_list(test::Tmux &t) {
    choose(t, WORD_LIST);
    ASSERT_TRUE(t.shows(WORD_LIST_MENU)) << t.screen();
    choose(t, 1);  // "Type a whole list of words"
    ASSERT_TRUE(t.shows("Hit ENTER, instead of a word, when done.")) << t.screen();
    for (const char *w : {"elephant", "GIRAFFE", "hippo"}) t.line(w);
    t.line("");
    ASSERT_TRUE(t.shows("Number of words being used:  3")) << t.screen();
}

void extract_from_the_text_file(test::Tmux &t) {
    choose(t, 1);      // "Edit the list of words"
    choose_option(t, 4);  // "append words from an ASCII file"
    ASSERT_TRUE(t.shows("Enter the name of the ASCII file to read:")) << t.screen();
    t.line("savanna.txt");  // typed in capitals; found whatever the case
    ASSERT_TRUE(t.shows("What minimum number of letters do you wnat?")) << t.screen();
    t.line("4");
    ASSERT_TRUE(t.shows("Your choice (0-3):")) << t.screen();
    t.line("2");  // upper case words only
    ASSERT_TRUE(t.shows("Number of words being used:  8")) << t.screen();
}

void forbid_diagonals(test::Tmux &t) {
    choose(t, 2);  // "Global Directions Menu"
    ASSERT_TRUE(t.shows(DIRECTIONS_MENU)) << t.screen();
    ASSERT_TRUE(t.shows("Northeast:   8")) << t.screen();
    choose(t, 3);  // "Prohibit all diagonal directions"
    ASSERT_TRUE(t.shows("Northeast:   0")) << t.screen();
    const std::string s = t.screen();
    EXPECT_NE(s.find("East:    8"), std::string::npos) << s;
    EXPECT_NE(s.find("Southwest:   0"), std::string::npos) << s;
    choose(t, 0);  // "Displayed directions are OK"
    ASSERT_TRUE(t.shows(WORD_LIST_MENU)) << t.screen();
    choose(t, 0);
    ASSERT_TRUE(t.shows(MAIN_MENU)) << t.screen();
}

void give_title_and_instructions(test::Tmux &t) {
    choose(t, TITLE_ITEM);
    ASSERT_TRUE(t.shows(TITLE_MENU)) << t.screen();
    choose(t, 1);  // "Make a puzzle title"
    ASSERT_TRUE(t.shows("Enter the desired title:")) << t.screen();
    t.line(TITLE);
    ASSERT_TRUE(t.shows(std::string("Title:  ") + TITLE)) << t.screen();
    choose(t, 0);  // "Title is satisfactory"
    ASSERT_TRUE(t.shows(MAIN_MENU)) << t.screen();

    choose(t, INSTRUCTIONS_ITEM);
    ASSERT_TRUE(t.shows(INSTRUCTIONS_MENU)) << t.screen();
    choose(t, 1);  // "Enter a first line of instructions"
    ASSERT_TRUE(t.shows("Please edit line # 1, and then hit ENTER.")) << t.screen();
    t.line(INSTRUCTION);
    ASSERT_TRUE(t.shows(std::string("     ") + INSTRUCTION)) << t.screen();
    choose(t, 0);         // "Instructions are satisfactory"
    choose_option(t, 1);  // "exit without saving these instructions onto disk"
    ASSERT_TRUE(t.shows("Number of lines of instructions:  1")) << t.screen();
    ASSERT_TRUE(t.shows(MAIN_MENU)) << t.screen();
}

// Builds by one method and waits for the puzzle menu's puzzle face.
dimensions build(test::Tmux &t, int method_item) {
    choose(t, method_item);
    EXPECT_TRUE(t.shows(BUILT)) << t.screen();
    t.key("x");
    EXPECT_TRUE(t.shows("Puzzle dimensions:")) << t.screen();
    return puzzle_dimensions(t.screen());
}

void abandon(test::Tmux &t) {
    choose(t, P_LEAVE);
    choose_option(t, 1);  // "abandon this puzzle"
    ASSERT_TRUE(t.shows(MAIN_MENU)) << t.screen();
}

// Tries the widenings of one side pair in turn until one has room.
dimensions widen(test::Tmux &t, const dimensions &d, std::initializer_list<int> options) {
    for (int option : options) {
        choose(t, DIMENSIONS);
        choose_option(t, option);
        if (t.shows("No room to add", std::chrono::milliseconds(500))) {
            t.key("Enter");
            continue;
        }
        const dimensions now = puzzle_dimensions(t.settled_screen());
        if (now.rows != d.rows || now.cols != d.cols) return now;
    }
    return d;
}

TEST_F(Session, AWholeRunFromTypedWordsToPrintedPages) {
    for (const char *f : {"savanna.txt"}) fs::copy_file(FIXTURES + "/" + f, dir.file(f));
    test::Tmux t(dir.path());
    // The stand-in help viewer pages with less, which names the help in its
    // prompt; where less is missing, with more.
    const bool less = test::have_program("less");
    ASSERT_TRUE(t.start(std::string("env -u NO_COLOR ") + (less ? "-u PAGER " : "PAGER=more ") +
                        "LEXIGRV_SEED=1994 LEXIGRV_PRINTER='cat > printed.bytes' " + program()));
    ASSERT_TRUE(t.shows("Hit any key to continue")) << t.screen();
    t.key("x");
    ASSERT_TRUE(t.shows(MAIN_MENU)) << t.screen();
    const std::string plain_item = t.styled_row(MAIN_ITEM_ROW + 2 * WORD_LIST_MENU_ITEM);

    type_the_list(t);
    extract_from_the_text_file(t);
    forbid_diagonals(t);
    give_title_and_instructions(t);

    // Three quick methods, each abandoned.
    for (int method : {QUICKLY, NO_INTERSECTIONS, SINGLE_INTERSECTIONS}) {
        SCOPED_TRACE("method item " + std::to_string(method));
        choose(t, MAKE_PUZZLE);
        ASSERT_TRUE(t.shows("No puzzle built yet.")) << t.screen();
        const dimensions d = build(t, method);
        EXPECT_GT(d.rows * d.cols, 0) << t.screen();
        abandon(t);
    }

    // The intricate one is kept, widened, looked at and printed.
    choose(t, MAKE_PUZZLE);
    ASSERT_TRUE(t.shows("No puzzle built yet.")) << t.screen();
    dimensions d = build(t, INTRICATE);
    ASSERT_GT(d.rows * d.cols, 0) << t.screen();
    const dimensions built = d;
    d = widen(t, d, {5, 4});  // add right column, add left column
    EXPECT_EQ(d.cols, built.cols + 1) << t.screen();
    d = widen(t, d, {3, 2});  // add bottom row, add top row
    EXPECT_EQ(d.rows, built.rows + 1) << t.screen();

    choose(t, SEE_PUZZLE);
    ASSERT_TRUE(t.shows(VIEW_PROMPT)) << t.screen();
    const std::vector<std::string> puzzle_view = view_rows(t, d);
    t.key("x");  // then the words stand out
    t.key("x");
    ASSERT_TRUE(t.shows(PUZZLE_MENU)) << t.screen();
    choose(t, SEE_SOLUTION);
    ASSERT_TRUE(t.shows(VIEW_PROMPT)) << t.screen();
    const std::vector<std::string> solution_view = view_rows(t, d);
    t.key("x");
    ASSERT_TRUE(t.shows(PUZZLE_MENU)) << t.screen();

    choose(t, PRINT);
    choose_option(t, BOTH_TO_PRINTER);
    ASSERT_TRUE(test::poll_until([&] { return fs::exists(dir.file("printed.bytes")); }, test::SCREEN_TIMEOUT));
    choose(t, PRINT);
    choose_option(t, BOTH_TO_FILE);
    ASSERT_TRUE(t.shows("Name of the file for the pages:")) << t.screen();
    t.line("pages.txt");
    ASSERT_TRUE(t.shows("Written to pages.txt.")) << t.screen();
    t.key("Enter");
    ASSERT_TRUE(t.shows(PUZZLE_MENU)) << t.screen();
    choose(t, PRINT);
    choose_option(t, BOTH_TO_FILE);
    ASSERT_TRUE(t.shows("Name of the file for the pages:")) << t.screen();
    t.line("pages.pdf");
    ASSERT_TRUE(t.shows("Written to pages.pdf.")) << t.screen();
    t.key("Enter");
    ASSERT_TRUE(t.shows(PUZZLE_MENU)) << t.screen();

    // Colours: the unhighlighted items one step brighter, saved.
    abandon(t);
    choose(t, COLOURS_ITEM);
    ASSERT_TRUE(t.shows(COLOUR_MENU)) << t.screen();
    t.keys({"Down", "f", "Up", "Right", "Enter"});
    ASSERT_TRUE(t.shows("Colours saved in VERUDAR.CFG.")) << t.screen();
    t.key("x");
    ASSERT_TRUE(t.stops_showing("Colours saved in")) << t.screen();
    t.keys({"Home", "Enter"});
    ASSERT_TRUE(t.shows(MAIN_MENU)) << t.screen();
    const std::string changed_item = t.styled_row(MAIN_ITEM_ROW + 2 * WORD_LIST_MENU_ITEM);
    EXPECT_NE(changed_item, plain_item);

    // Help, from the puzzle menu without a puzzle.
    choose(t, MAKE_PUZZLE);
    ASSERT_TRUE(t.shows("No puzzle built yet.")) << t.screen();
    choose(t, HELP);
    ASSERT_TRUE(t.shows("HELP MAKING A PUZZLE  -  LEXIGRV")) << t.screen();
    if (less) {
        EXPECT_TRUE(t.shows("Help Making a Puzzle")) << t.screen();
    }
    t.key("q");
    ASSERT_TRUE(t.shows(PUZZLE_MENU)) << t.screen();
    choose(t, B_LEAVE);
    ASSERT_TRUE(t.shows(MAIN_MENU)) << t.screen();
    choose(t, LEAVE);
    // The title and instructions were never saved.
    ASSERT_TRUE(t.shows("leave without saving the changes")) << t.screen();
    choose_option(t, 1);

    EXPECT_EQ(t.exit_status(), "EXIT=0");
    expect_terminal_given_back(t);

    // The pages: the same bytes to the printer and to the file, two pages
    // of CR LF lines, holding what the views showed.
    const std::string printed = test::read_file(dir.file("printed.bytes"));
    const std::string pages = test::read_file(dir.file("pages.txt"));
    EXPECT_EQ(pages, printed);
    ASSERT_EQ(std::count(printed.begin(), printed.end(), '\f'), 2);
    EXPECT_EQ(printed.back(), '\f');
    for (std::size_t i = 0; i < printed.size(); ++i)
        if (printed[i] == '\n') {
            ASSERT_TRUE(i > 0 && printed[i - 1] == '\r') << "bare line feed at " << i;
        }
    const std::size_t page_break = printed.find('\f');
    const std::string puzzle_page = printed.substr(0, page_break);
    const std::string solution_page = printed.substr(page_break + 1);
    const std::vector<std::string> puzzle_lines = page_lines(puzzle_page);
    const std::vector<std::string> solution_lines = page_lines(solution_page);
    EXPECT_EQ(count_lines_ending_with(puzzle_lines, TITLE), 1);
    EXPECT_EQ(count_lines_ending_with(solution_lines, TITLE), 1);
    EXPECT_EQ(count_lines_ending_with(puzzle_lines, INSTRUCTION), 1);
    ASSERT_EQ(static_cast<int>(puzzle_view.size()), d.rows);
    for (const std::string &r : puzzle_view) EXPECT_EQ(count_lines_ending_with(puzzle_lines, spaced(r)), 1) << r;
    for (const std::string &r : solution_view)
        EXPECT_GE(count_lines_ending_with(solution_lines, spaced(r)), 1) << "[" << r << "]";
    for (const std::string &w : WORDS) EXPECT_NE(puzzle_page.find(w), std::string::npos) << w;

    // The PDF holds the same text (its grid letters stand further apart
    // than one blank).
    if (test::have_program("pdftotext")) {
        std::string pdf_text =
            test::run_command("pdftotext -layout " + test::shell_quote(dir.file("pages.pdf")) + " -");
        const auto two_blanks = [](char a, char b) { return a == ' ' && b == ' '; };
        pdf_text.erase(std::unique(pdf_text.begin(), pdf_text.end(), two_blanks), pdf_text.end());
        EXPECT_NE(pdf_text.find(TITLE), std::string::npos) << pdf_text;
        EXPECT_NE(pdf_text.find(INSTRUCTION), std::string::npos) << pdf_text;
        for (const std::string &r : puzzle_view) EXPECT_NE(pdf_text.find(spaced(r)), std::string::npos) << r;
    }

    // The table, checked against the solution grid the screen showed: each
    // word from its start in its direction, none on a diagonal.
    const std::vector<placed_word> table = solution_table(solution_page);
    ASSERT_EQ(table.size(), WORDS.size()) << solution_page;
    for (const placed_word &p : table) {
        EXPECT_EQ(read_from(solution_view, p, p.word.size()), p.word) << p.word << " at " << p.row << "," << p.col;
        EXPECT_EQ(p.direction.find(','), std::string::npos) << p.word << " runs " << p.direction;
    }

    // The colour file holds the change, and the next start uses it; the
    // word colour leaves it unread.
    const std::string colours = test::read_file(dir.file("VERUDAR.CFG"));
    EXPECT_NE(colours.find("\nmenu              11 0 "), std::string::npos) << colours;
    const std::pair<std::string, std::string> starts[] = {{"", changed_item}, {" colour", plain_item}};
    for (const auto &[args, expected] : starts) {
        test::Tmux again(dir.path());
        ASSERT_TRUE(again.start(program() + args));
        ASSERT_TRUE(again.shows("Hit any key to continue")) << again.screen();
        again.key("x");
        ASSERT_TRUE(again.shows(MAIN_MENU)) << again.screen();
        EXPECT_EQ(again.styled_row(MAIN_ITEM_ROW + 2 * WORD_LIST_MENU_ITEM), expected) << "args:" << args;
        choose(again, LEAVE);
        EXPECT_EQ(again.exit_status(), "EXIT=0");
    }

    // Nothing else was left in the directory.
    EXPECT_EQ(test::directory_entries(dir.path()),
              (std::vector<std::string>{"VERUDAR.CFG", "pages.pdf", "pages.txt", "printed.bytes", "savanna.txt"}));
}

}  // namespace
