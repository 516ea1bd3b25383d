// The PDF pages, read back with poppler's tools as a reader meets them: the
// text with pdftotext, page sizes and the document's names with pdfinfo,
// the fonts with pdffonts, word boxes (and so type sizes) with pdftotext
// -bbox, and the frame, bands, rules and blank space from rendered pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/host.h"
#include "lists/directions.h"
#include "pages/pages.h"
#include "printed_pages.h"
#include "support/files.h"
#include "support/process.h"

namespace {

using pages::page_options;
using printed::boxes;
using printed::collapsed;
using printed::darkest_along;
using printed::grey_image;
using printed::lines_of;
using printed::word_box;
using test::EnvVar;

// What the pages say besides the puzzle, as each test sets it.
pages::page_text heading;

const pages::page_format &pdf_format() { return *pages::format_named("pdf"); }

// ------------------------------------------------------------ the puzzles
engine::puzzle made_puzzle(const std::vector<std::string> &words, std::uint32_t seed, int rows, int cols) {
    engine::puzzle p(rows, cols);
    p.set_words({words.begin(), words.end()});
    p.random.seed(seed);
    engine::make_puzzle(p, *engine::method_named("quick"));
    EXPECT_TRUE(p.puzzle_flag) << "seed " << seed;
    return p;
}

// The rectangle the whole field, however little of it the words took.
engine::puzzle whole_field(engine::puzzle p) {
    p.start_row = p.start_col = 0;
    p.n_row = p.rows, p.n_col = p.cols;
    return p;
}

struct laid_word {
    const char *letters;
    int x, y, bit;
    bool secret = false;
};

// Words laid by hand where a test wants them, filler from a fixed pattern.
engine::puzzle laid_puzzle(const std::vector<laid_word> &words, int rows, int cols) {
    engine::puzzle p(rows, cols);
    std::vector<engine::word_record> list;
    for (const laid_word &w : words) {
        list.emplace_back(w.letters);
        list.back().secret = w.secret;
    }
    p.set_words(std::move(list));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) p.rgrid[r][c] = static_cast<char>('A' + (r * 7 + c * 3) % 26);
    for (int k = 0; k < static_cast<int>(words.size()); ++k) {
        const laid_word &w = words[k];
        p.place[k].col = w.x, p.place[k].row = w.y, p.place[k].direction = w.bit;
        const lists::direction_info *d = lists::direction_by_bit(w.bit);
        for (int i = 0; w.letters[i]; ++i) p.grid[w.y + i * d->dy][w.x + i * d->dx] = w.letters[i];
    }
    engine::index_field(p);
    p.n_row = rows, p.n_col = cols;
    p.puzzle_flag = true;
    return p;
}

const std::vector<std::string> ANIMALS = {"ELEPHANT", "GIRAFFE", "HIPPO", "ZEBRA", "LION", "OKAPI"};
const std::vector<std::string> TWENTY = {"ELEPHANT", "GIRAFFE",  "KANGAROO", "CROCODILE", "ALLIGATOR",
                                         "HIPPOPOTAMUS", "RHINOCEROS", "CHIMPANZEE", "GORILLA", "LEOPARD",
                                         "CHEETAH",  "PANTHER",  "BUFFALO",  "ANTELOPE",  "ZEBRA",
                                         "OSTRICH",  "PELICAN",  "FLAMINGO", "PENGUIN",   "DOLPHIN"};

// ------------------------------------------------------------ the file
struct page_order {
    const engine::puzzle *puzzle;
    bool answers;
    page_options options;
};

struct pdf_file {
    test::TempDir dir;
    std::string path = dir.file("pages.pdf");

    explicit pdf_file(const std::vector<page_order> &pages) {
        std::FILE *out = std::fopen(path.c_str(), "wb");
        const std::unique_ptr<pages::page_writer> pdf = pdf_format().open(out);
        for (const page_order &p : pages)
            p.answers ? pdf->answer_page(*p.puzzle, heading, p.options) : pdf->puzzle_page(*p.puzzle, heading, p.options);
        EXPECT_EQ(pdf->finish(), "");
        std::fclose(out);
    }
    // What the program's page file gets.
    explicit pdf_file(const engine::puzzle &z, bool puzzle = true, bool solution = true) {
        std::string error;
        const std::string bytes = pages::pages_of(pdf_format(), z, heading, puzzle, solution, &error);
        EXPECT_EQ(error, "");
        EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
        dir.write("pages.pdf", bytes);
    }
    std::string run(const std::string &tool, int page = 0) const {
        const std::string range = page ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
        return test::run_command(tool + range + " '" + path + "' -");
    }
    // Blanks collapsed: "Pages: 2", "Page 1 size: 612 x 792 pts (letter)".
    std::string info() const { return collapsed(test::run_command("pdfinfo -f 1 -l 100 '" + path + "'")); }
    std::vector<word_box> words(int page) const { return boxes(path, page); }
    grey_image image(int page, int dpi = 72) const { return printed::rendered_page(path, page, dpi); }
    int pages() const { return std::atoi(info().substr(info().find("Pages: ") + 7).c_str()); }
};

// ------------------------------------------------------ reading it back
// One page's text lines, blanks collapsed, the corner's seed taken out.
std::vector<std::string> page_lines(const pdf_file &pdf, int page, const std::string &seed = "") {
    std::vector<std::string> out;
    for (std::string l : lines_of(pdf.run("pdftotext -layout -enc UTF-8", page))) {
        if (!seed.empty())
            if (const std::size_t at = l.find(seed); at != std::string::npos) l.erase(at, seed.size());
        const std::string c = collapsed(l);
        if (!c.empty()) out.push_back(c);
    }
    return out;
}

std::string joined(const std::vector<std::string> &parts) {
    std::string out;
    for (const std::string &p : parts) out += (out.empty() ? "" : " ") + p;
    return out;
}

std::string utf8(const std::string &cp437) { return host::cp437_to_utf8(cp437); }

// The grid's rows as the page shows them, a letter at a time.
std::vector<std::string> grid_rows(const engine::puzzle &z, bool labels) {
    std::vector<std::string> rows;
    for (int i = 0; i < z.n_row; ++i) {
        std::vector<std::string> cells;
        if (labels) cells.emplace_back(1, static_cast<char>('A' + i));
        for (int j = 0; j < z.n_col; ++j)
            cells.push_back(utf8(std::string(1, z.puzzle_letter(z.start_row + i, z.start_col + j))));
        rows.push_back(joined(cells));
    }
    return rows;
}

// Entries set down the first column, then down the next: n_lines lines.
std::vector<std::string> in_columns(const std::vector<std::string> &entries, std::size_t n_lines) {
    std::vector<std::string> lines;
    for (std::size_t r = 0; r < n_lines; ++r) {
        std::vector<std::string> row;
        for (std::size_t k = r; k < entries.size(); k += n_lines) row.push_back(entries[k]);
        lines.push_back(joined(row));
    }
    return lines;
}

std::string table_entry(const engine::puzzle &z, int k) {
    std::string dir = lists::direction_by_bit(z.place[k].direction)->printed;
    dir.erase(dir.find_last_not_of(' ') + 1);
    return utf8(z.word[k].letter) + " " + static_cast<char>('A' + z.place[k].row - z.start_row) + "-" +
           std::to_string(z.place[k].col - z.start_col + 1) + " " + dir;
}

// A reader's order, by this test's own rule: each accented capital of the
// lists (É, Ñ, Ç, and ñ and ç as they may stand) read as its plain letter.
std::vector<int> read_in_order(const engine::puzzle &z) {
    const auto plain = [&](int k) {
        std::string w = z.word[k].letter;
        for (char &c : w) c = c == '\x90' ? 'E' : c == '\xA5' || c == '\xA4' ? 'N' : c == '\x80' || c == '\x87' ? 'C' : c;
        return w;
    };
    std::vector<int> order(z.word.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return plain(a) < plain(b); });
    return order;
}

// Checks that lines begin with want and that the rest is the entries in
// columns (their number of lines is whatever the page chose).
void expect_head_then_columns(const std::vector<std::string> &lines, const std::vector<std::string> &want,
                              const std::vector<std::string> &entries, const std::string &what) {
    ASSERT_GT(lines.size(), want.size()) << what;
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + want.size()), want) << what;
    const std::vector<std::string> rest(lines.begin() + want.size(), lines.end());
    EXPECT_EQ(rest, in_columns(entries, rest.size())) << what;
}

// The title's lines, taken out where they stand: one or two, reading as
// the whole title.
void take_title(std::vector<std::string> &lines, std::size_t at, const std::string &title, const std::string &what) {
    for (std::size_t n = 1; n <= 2 && at + n <= lines.size(); ++n)
        if (joined({lines.begin() + at, lines.begin() + at + n}) == title) {
            lines.erase(lines.begin() + at, lines.begin() + at + n);
            return;
        }
    ADD_FAILURE() << what << ": no title \"" << title << "\" at line " << at;
}

// The grid letters: the page's only words of one letter, row labels aside.
std::vector<word_box> letters_of(const std::vector<word_box> &words) {
    std::vector<word_box> out;
    for (const word_box &w : words)
        if (host::utf8_to_cp437(w.text).size() == 1 && !std::isdigit(static_cast<unsigned char>(w.text[0])))
            out.push_back(w);
    return out;
}

// The size most grid letters are set in.
double letter_size(const pdf_file &pdf, int page) {
    std::map<long, int> count;
    for (const word_box &w : letters_of(pdf.words(page))) ++count[std::lround(w.font_size() * 10)];
    long most = 0;
    int seen = 0;
    for (const auto &[size, n] : count)
        if (n > seen) most = size, seen = n;
    return most / 10.0;
}

double size_of_word(const std::vector<word_box> &words, const std::string &text) {
    for (const word_box &w : words)
        if (w.text == text) return w.font_size();
    return 0;
}

constexpr double MARGIN = 36;
constexpr int DARK = 160;

// The margin of half an inch is left white all round (the pixel that
// touches the printable area may take a trace of its ink).
int darkest_in_margin(const grey_image &img) {
    int darkest = 255;
    const int m = static_cast<int>(MARGIN) - 1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (x < m || y < m || x >= img.width - m || y >= img.height - m)
                darkest = std::min(darkest, img.pixel(x, y));
    return darkest;
}

// The frame: the only long straight lines of a puzzle page.  Found by its
// top and bottom edges, then followed down both sides.
struct frame_found {
    int left = -1, right = -1, top = -1, bottom = -1;
};

frame_found frame_of(const grey_image &img) {
    constexpr int LONG_RUN = 120;
    frame_found f;
    for (int y = 0; y < img.height; ++y) {
        int run = 0;
        for (int x = 0; x < img.width; ++x) {
            run = img.pixel(x, y) < DARK ? run + 1 : 0;
            if (run < LONG_RUN) continue;
            if (f.top < 0) f.top = y, f.left = x - run + 1;
            f.bottom = y;
            f.right = std::max(f.right, x);
        }
    }
    return f;
}

// Every point of a vertical line is dark (within a pixel either side).
bool dark_column(const grey_image &img, int x, int y0, int y1) {
    for (int y = y0; y <= y1; ++y)
        if (std::min({img.pixel(x - 1, y), img.pixel(x, y), img.pixel(x + 1, y)}) >= DARK) return false;
    return true;
}

// ------------------------------------------------------------- fixtures
// Every test starts with no title and no instructions.
class Headed : public ::testing::Test {
protected:
    void SetUp() override { heading = {}; }
};

class Pdf : public Headed {
protected:
    EnvVar paper_{"LEXIGRV_PAPER", "a4"};
};

void set_title(const char *t) { heading.title = t; }

void set_instructions(std::initializer_list<const char *> lines) { heading.instructions = {lines.begin(), lines.end()}; }

// ============================================= the text reads back whole
struct text_case {
    const char *paper;
    const char *longest;  // 18 letters; 25: the longest
    page_options options;
    const char *size;  // of both pages, as pdfinfo gives it
};

class PdfText : public Headed, public ::testing::WithParamInterface<text_case> {};

// Twenty words with accented letters, a title too long for one line and
// six lines of instructions with more of them: every line comes back, in
// order, on its page, the words and the table in a reader's order (ÉCOLE
// among the E words); the fonts are DejaVu, embedded; nothing strays into
// the margin; both pages turn the same way.
TEST_P(PdfText, EveryLineReadsBackInOrderOnItsPage) {
    const text_case &c = GetParam();
    EnvVar paper("LEXIGRV_PAPER", c.paper);
    set_title("Sopa de letras: \x90" "COLE, NI\xA5O, GAR\x80ON, \x85 la plage");
    set_instructions({"Trouvez les mots cach\x82s: \x82 \x8A \x88 \x89 \x85 \x87 \xA4 \x81 \x94.",
                      "Words run in all eight directions.", "Circle each word you find.",
                      "Some words cross others.", "Cross each word off the list.", "Good luck!"});
    std::vector<std::string> words = {"\x90" "COLE", "NI\xA5O", "GAR\x80ON", "CAF\x90", "PI\xA4" "ATA",
                                      "FA\x87" "ADE", "\x90T\x90", "ANT", "BEE", "CAT", "DOG", "EMU", "FOX",
                                      "GNU", "HEN", "IBIS", "JAY", "KOALA", "LION", c.longest};
    const engine::puzzle z = whole_field(made_puzzle(words, 4242, 20, 26));
    const page_options &o = c.options;
    const pdf_file pdf({{&z, false, o}, {&z, true, o}});
    const std::string seed = o.number > 0 ? "seed " + std::to_string(o.seed) : "";

    std::vector<std::string> lines = page_lines(pdf, 1, seed), head;
    if (o.number > 0) head.push_back("Puzzle " + std::to_string(o.number));
    take_title(lines, head.size(), utf8(heading.title), "puzzle page");
    if (o.name_line) head.push_back("Name Date");
    for (const std::string &line : heading.instructions) head.push_back(utf8(line));
    for (const std::string &row : grid_rows(z, false)) head.push_back(row);
    head.push_back("Find these words");
    std::vector<std::string> list;
    for (int k : read_in_order(z)) list.push_back(utf8(z.word[k].letter));
    expect_head_then_columns(lines, head, list, "puzzle page");

    std::vector<std::string> numbers;
    for (int j = 1; j <= z.n_col; ++j) numbers.push_back(std::to_string(j));
    std::vector<std::string> answers = page_lines(pdf, 2, seed);
    take_title(answers, 1, utf8(heading.title), "answer page");
    head = {o.number > 0 ? "Answers " + std::to_string(o.number) : "Answers", joined(numbers)};
    for (const std::string &row : grid_rows(z, true)) head.push_back(row);
    std::vector<std::string> table;
    for (int k : read_in_order(z)) table.push_back(table_entry(z, k));
    // The header stands over each column of the table.
    ASSERT_GT(answers.size(), head.size());
    const std::string header = answers[head.size()];
    EXPECT_EQ(header.find("Word Start Direction"), 0u) << header;
    EXPECT_EQ(header.size() % std::string("Word Start Direction ").size(), std::string("Word Start Direction").size())
        << header;
    answers.erase(answers.begin() + static_cast<long>(head.size()));
    // Two-figure column numbers may stand too close for the layout's
    // spaces: their figures are read in order.
    std::erase(answers[1], ' ');
    std::erase(head[1], ' ');
    expect_head_then_columns(answers, head, table, "answer page");

    const std::string info = pdf.info();
    for (int page = 1; page <= 2; ++page) {
        const std::string text = pdf.run("pdftotext -layout -enc UTF-8", page);
        EXPECT_EQ(text.find("seed") != std::string::npos, o.number > 0) << "page " << page;
        EXPECT_EQ(darkest_in_margin(pdf.image(page)), 255) << "page " << page;
        EXPECT_NE(info.find("Page " + std::to_string(page) + " size: " + c.size), std::string::npos) << info;
    }

    // name type... emb sub uni object ID: every font DejaVu and embedded.
    int fonts = 0;
    bool mono = false;
    for (const std::string &l : lines_of(test::run_command("pdffonts '" + pdf.path + "'"))) {
        std::istringstream in(l);
        std::vector<std::string> t;
        for (std::string w; in >> w;) t.push_back(w);
        if (t.size() < 7 || t[0] == "name" || t[0][0] == '-') continue;
        ++fonts;
        EXPECT_NE(t[0].find("+DejaVuSans"), std::string::npos) << l;
        EXPECT_EQ(t[t.size() - 5], "yes") << "embedded: " << l;
        EXPECT_EQ(t[t.size() - 3], "yes") << "with its Unicode map: " << l;
        mono = mono || t[0].find("DejaVuSansMono") != std::string::npos;
    }
    EXPECT_GE(fonts, 3);
    EXPECT_TRUE(mono);
}

INSTANTIATE_TEST_SUITE_P(
    PapersAndDesigns, PdfText,
    ::testing::Values(text_case{"a4", "COUNTERREVOLUTIONS", {}, "595.276 x 841.89 pts (A4)"},
                      text_case{"letter",
                                "ELECTROENCEPHALOGRAPHICAL",
                                {.number = 12, .seed = 987654u, .name_line = true, .large_print = true},
                                "612 x 792 pts (letter)"}),
    [](const ::testing::TestParamInfo<text_case> &p) { return std::string(p.param.paper); });

// ======================================================== pages chosen
TEST_F(Pdf, TheProgramsFileHoldsThePagesChosen) {
    const engine::puzzle z = made_puzzle(ANIMALS, 5, 12, 12);
    const struct {
        bool puzzle, solution;
        const char *pages;
        const char *first_line;
    } cases[] = {
        {true, false, "Pages: 1", "Find these words"},
        {false, true, "Pages: 1", "Answers"},
        {true, true, "Pages: 2", "Find these words"},
    };
    for (const auto &c : cases) {
        const pdf_file pdf(z, c.puzzle, c.solution);
        EXPECT_NE(pdf.info().find(c.pages), std::string::npos) << pdf.info();
        const std::string first = pdf.run("pdftotext -layout -enc UTF-8", 1);
        EXPECT_NE(first.find(c.first_line), std::string::npos) << first;
        EXPECT_EQ(first.find("Puzzle"), std::string::npos) << "a lone puzzle has no number";
        EXPECT_EQ(first.find("seed"), std::string::npos) << first;
    }
}

// The document is named as a reader's viewer shows it: the title (or a
// plain name), the seed that builds it again, the program that made it.
TEST_F(Pdf, TheFileSaysWhatItIs) {
    const engine::puzzle z = made_puzzle(ANIMALS, 5, 12, 12);
    const struct {
        const char *title;
        page_options options;
        std::vector<std::string> lines;
    } cases[] = {
        {"Wild animals",
         {.seed = 42, .seed_known = true},
         {"Title: Wild animals", "Subject: Word search, seed 42", "Creator: Lexigrv"}},
        {"", {}, {"Title: Word search", "Subject: Word search", "Creator: Lexigrv"}},
    };
    for (const auto &c : cases) {
        set_title(c.title);
        const pdf_file pdf({{&z, false, c.options}});
        const std::string info = test::run_command("pdfinfo '" + pdf.path + "'");
        for (const std::string &l : c.lines) EXPECT_NE(collapsed(info).find(l), std::string::npos) << info;
    }
}

// ============================================================ a whole set
// Thirty puzzles, then their thirty keys: each numbered on its own page,
// and the file written while the pages are still coming.
TEST_F(Pdf, ASetStreamsEveryPageNumberedInItsPlace) {
    constexpr int N = 30;
    std::vector<engine::puzzle> set;
    for (int k = 1; k <= N; ++k) set.push_back(made_puzzle(ANIMALS, 100u + k, 12, 12));
    test::TempDir dir;
    const std::string path = dir.file("set.pdf");
    std::FILE *out = std::fopen(path.c_str(), "wb");
    const std::unique_ptr<pages::page_writer> pdf = pdf_format().open(out);
    std::vector<long> written;
    for (bool answers : {false, true})
        for (int k = 1; k <= N; ++k) {
            const page_options o{.number = k, .seed = 100u + k};
            answers ? pdf->answer_page(set[k - 1], heading, o) : pdf->puzzle_page(set[k - 1], heading, o);
            written.push_back(std::ftell(out));
        }
    EXPECT_GT(written[9], written[1]);
    EXPECT_GT(written[2 * N - 1], written[N]);
    EXPECT_EQ(pdf->finish(), "");
    std::fclose(out);

    const std::string info = collapsed(test::run_command("pdfinfo '" + path + "'"));
    EXPECT_NE(info.find("Pages: 60"), std::string::npos) << info;
    const auto page_text = [&](int page) {
        const std::string n = std::to_string(page);
        return collapsed(test::run_command("pdftotext -layout -f " + n + " -l " + n + " '" + path + "' -"));
    };
    const struct {
        int page;
        const char *shows, *not_shown;
    } cases[] = {
        {7, "Puzzle 7 ", "Answers"},  {37, "Answers 7 ", "Find these words"},
        {1, "Puzzle 1 ", "Puzzle 7"}, {60, "Answers 30 ", "Puzzle"},
        {7, "seed 107", "seed 108"},  {37, "seed 107", "seed 101"},
    };
    for (const auto &c : cases) {
        const std::string text = page_text(c.page);
        EXPECT_NE(text.find(c.shows), std::string::npos) << "page " << c.page << ": " << text;
        EXPECT_EQ(text.find(c.not_shown), std::string::npos) << "page " << c.page << ": " << text;
    }
}

// A disk that fills up: the stream says so rather than leave a broken file
// unremarked.
TEST_F(Pdf, AFailedWriteIsReported) {
    const engine::puzzle z = made_puzzle(ANIMALS, 5, 12, 12);
    std::FILE *full = std::fopen("/dev/full", "wb");
    if (!full) GTEST_SKIP() << "no /dev/full";
    const std::unique_ptr<pages::page_writer> pdf = pdf_format().open(full);
    for (int k = 0; k < 4; ++k) pdf->puzzle_page(z, heading, {});
    EXPECT_EQ(pdf->finish(), "The PDF could not be written: No space left on device.");
    std::fclose(full);
}

// Sets are laid out a puzzle a thread: pages made side by side read the
// same as pages made alone.
TEST_F(Pdf, PagesMadeOnSeveralThreadsAtOnceReadTheSame) {
    EnvVar unset("LEXIGRV_PAPER", nullptr);  // every page looks up the locale's paper
    set_title("Animals");
    const engine::puzzle z = made_puzzle(ANIMALS, 5, 12, 12);
    const auto text_of = [&](const std::string &bytes) {
        test::TempDir dir;
        dir.write("p.pdf", bytes);
        return test::run_command("pdftotext -layout '" + dir.file("p.pdf") + "' -");
    };
    std::string error;
    const std::string alone = text_of(pages::pages_of(pdf_format(), z, heading, true, true, &error));
    ASSERT_NE(alone.find("Animals"), std::string::npos);
    constexpr int THREADS = 4;
    std::vector<std::string> made(THREADS);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([&, t] {
            for (int k = 0; k < 3; ++k) made[t] = pages::pages_of(pdf_format(), z, heading, true, true);
        });
    for (std::thread &t : threads) t.join();
    for (const std::string &bytes : made) EXPECT_EQ(text_of(bytes), alone);
}

// ============================================================= the page
// The grid's size alone turns the paper: a wide grid goes across it,
// puzzle and key alike, so every page of a set of one size turns the same
// way.  The frame stands round the grid, centred on the puzzle page, with
// every letter inside it and the word list under it.
TEST_F(Pdf, OneSizeOfGridTurnsEveryPageOneWay) {
    const struct {
        int rows, cols;
        const std::vector<std::string> *words;
        const char *size;
    } cases[] = {
        {23, 40, &TWENTY, "841.89 x 595.276 pts (A4)"},
        {12, 21, &ANIMALS, "841.89 x 595.276 pts (A4)"},
        {12, 12, &ANIMALS, "595.276 x 841.89 pts (A4)"},
        {20, 26, &TWENTY, "595.276 x 841.89 pts (A4)"},
    };
    for (const auto &c : cases) {
        std::vector<engine::puzzle> set;
        for (std::uint32_t seed : {9u, 10u, 11u}) set.push_back(whole_field(made_puzzle(*c.words, seed, c.rows, c.cols)));
        std::vector<page_order> pages;
        for (bool answers : {false, true})
            for (int k = 0; k < 3; ++k) pages.push_back({&set[k], answers, {.number = k + 1, .seed = 9u + k}});
        const pdf_file pdf(pages);
        const std::string info = pdf.info();
        const std::string what = std::to_string(c.rows) + "x" + std::to_string(c.cols);
        EXPECT_NE(info.find("Pages: 6"), std::string::npos) << what << "\n" << info;
        for (int page = 1; page <= 6; ++page)
            EXPECT_NE(info.find("Page " + std::to_string(page) + " size: " + c.size), std::string::npos)
                << what << " page " << page << "\n" << info;

        const grey_image img = pdf.image(1);
        const frame_found f = frame_of(img);
        ASSERT_GE(f.top, 0) << what;
        EXPECT_TRUE(dark_column(img, f.left, f.top + 1, f.bottom - 1)) << what << ": left side";
        EXPECT_TRUE(dark_column(img, f.right, f.top + 1, f.bottom - 1)) << what << ": right side";
        EXPECT_NEAR(f.left + f.right + 1, img.width, 3) << what << ": centred";
        EXPECT_EQ(darkest_in_margin(img), 255) << what;
        int letters = 0;
        for (const word_box &w : pdf.words(1)) {
            if (w.text == "Find") {
                EXPECT_GT(w.y_min, f.bottom) << what;
            }
            if (host::utf8_to_cp437(w.text).size() != 1 || std::isdigit(static_cast<unsigned char>(w.text[0]))) continue;
            ++letters;
            EXPECT_TRUE(w.x_min > f.left && w.x_max < f.right && w.y_min > f.top && w.y_max < f.bottom) << w.text;
        }
        EXPECT_EQ(letters, c.rows * c.cols) << what;
    }
}

// The grid as large as the page allows and its key's no smaller; large
// print sets letters of 18 points in every grid that can hold them (its
// cells 22.5 points or more), keys too; the word list follows the
// letters; the key's labels stay readable; and no page leaves more than a
// quarter of its height blank in one band.
TEST_F(Pdf, KeysAreAsLargeAsTheirPuzzlesAndLargePrintHolds) {
    const struct {
        int rows, cols;
        bool large, holds_large;
    } cases[] = {
        {5, 5, false, true},    {15, 15, false, true},  {23, 40, false, false}, {40, 40, false, false},
        {5, 5, true, true},     {15, 15, true, true},   {20, 20, true, true},   {40, 40, true, false},
    };
    for (const auto &c : cases) {
        const std::vector<std::string> words =
            c.rows < 8 ? std::vector<std::string>{"CAT", "DOG", "EMU", "OWL", "APE"} : TWENTY;
        const engine::puzzle z = whole_field(made_puzzle(words, 42, c.rows, c.cols));
        const pdf_file pdf({{&z, false, {.large_print = c.large}}, {&z, true, {.large_print = c.large}}});
        const std::string what = std::to_string(c.rows) + "x" + std::to_string(c.cols) + (c.large ? " large" : "");
        const double puzzle = letter_size(pdf, 1), key = letter_size(pdf, 2);
        EXPECT_GE(key, puzzle - 0.05) << what;
        if (c.holds_large) {
            EXPECT_GE(key, 17.9) << what;
        }
        EXPECT_GE(puzzle, c.large ? 9.5 : 7) << what;
        const std::vector<word_box> list = pdf.words(1);
        const double word = size_of_word(list, words[0]);
        EXPECT_GE(word, c.large ? 13.9 : 10.9) << what;
        EXPECT_LE(word, std::max(puzzle, c.large ? 14.0 : 11.0) + 0.1) << what;
        if (puzzle >= 18) {
            EXPECT_GT(word, c.large ? 16.5 : 12.5) << what << ": the list follows the letters";
        }
        double label = 0;
        for (const word_box &w : pdf.words(2))
            if (w.text == "1") label = w.font_size();
        EXPECT_GE(label, 6.4) << what;
        for (int page = 1; page <= 2; ++page)
            EXPECT_LE(printed::tallest_blank_share(pdf.image(page), MARGIN), 0.25) << what << " page " << page;
    }
}

// A title too wide for a line wraps to two before it is set smaller, and
// is never set smaller than the headings under it.
TEST_F(Pdf, ALongTitleWrapsBeforeItShrinks) {
    set_title("A very long title for the class puzzle about the wild animals of Africa");
    const engine::puzzle z = whole_field(made_puzzle(TWENTY, 42, 15, 15));
    for (bool large : {false, true}) {
        const pdf_file pdf({{&z, false, {.large_print = large}}});
        const std::vector<word_box> words = pdf.words(1);
        std::vector<double> title_lines;
        for (const word_box &w : words)
            if (w.text == "very" || w.text == "Africa") title_lines.push_back(w.cy());
        ASSERT_EQ(title_lines.size(), 2u);
        const double title = size_of_word(words, "Africa"), find = size_of_word(words, "Find");
        EXPECT_GT(std::abs(title_lines[1] - title_lines[0]), title) << "two lines";
        EXPECT_GE(title, find) << (large ? "large" : "ordinary");
        EXPECT_GE(title, large ? 23.9 : 21.9) << "wrapped, not shrunk";
    }
}

// The name and the date get rules to write on, 3 and 1.5 inches long.
TEST_F(Pdf, NameLineIsRuledOnlyWhenAsked) {
    const engine::puzzle z = made_puzzle(ANIMALS, 5, 12, 12);
    for (bool asked : {false, true}) {
        const pdf_file pdf({{&z, false, {.name_line = asked}}});
        const std::vector<word_box> words = pdf.words(1);
        const auto label = std::find_if(words.begin(), words.end(), [](const word_box &w) { return w.text == "Name"; });
        ASSERT_EQ(label != words.end(), asked);
        if (!asked) continue;
        const grey_image img = pdf.image(1, 144);
        const auto rule_after = [&](const std::string &text) {
            const auto w = std::find_if(words.begin(), words.end(), [&](const word_box &b) { return b.text == text; });
            for (double y = w->cy(); y < w->y_max + 3; y += 0.25) {
                double x = w->x_max + 1;
                while (img.at(x, y) > 200 && x < w->x_max + 12) x += 0.25;
                const double start = x;
                while (img.at(x, y) < 128) x += 0.25;
                if (x - start > 20) return x - start;
            }
            return 0.0;
        };
        EXPECT_NEAR(rule_after("Name"), 216, 3);
        EXPECT_NEAR(rule_after("Date"), 108, 3);
    }
}

// The hint line, when asked for: the directions the words may run in and
// the secret words beside the list.
TEST_F(Pdf, HintLineGivesTheDirectionsAndTheSecretWords) {
    engine::puzzle z = made_puzzle(ANIMALS, 5, 12, 12);
    for (engine::word_record &w : z.word) w.direction_allowed = 1 | 2 | 32;
    z.word[1].secret = z.word[4].secret = true;
    for (bool asked : {false, true}) {
        const pdf_file pdf({{&z, false, {.hint_line = asked}}});
        const std::string text = collapsed(pdf.run("pdftotext -layout -enc UTF-8", 1));
        EXPECT_EQ(text.find("Words run \u2192 \u2193 \u2198 +2 secret words") != std::string::npos, asked) << text;
    }
}

// =================================================== the hidden message
// The puzzle page gives a rule to write each letter on, the words apart;
// the key marks the message's letters in black over a rule of their own
// and gives the message with its spaces.
TEST_F(Pdf, TheMessageIsBlankOnThePuzzleAndMarkedOnTheKey) {
    engine::puzzle z = laid_puzzle({{"CAT", 1, 1, 1}, {"DOG", 1, 3, 1}}, 6, 8);
    z.message = "HI YOU";
    for (const auto &[r, c] : std::vector<std::pair<int, int>>{{0, 2}, {0, 6}, {2, 1}, {2, 5}, {4, 3}})
        z.message_cells.push_back(r * z.cols + c);
    const std::vector<std::pair<int, int>> message = {{0, 2}, {0, 6}, {2, 1}, {2, 5}, {4, 3}};
    const pdf_file pdf(z);

    // Puzzle page: the blanks on the label's baseline, 2 then 3.
    const std::vector<word_box> words = pdf.words(1);
    const auto label = std::find_if(words.begin(), words.end(), [](const word_box &w) { return w.text == "message:"; });
    ASSERT_NE(label, words.end());
    const grey_image page = pdf.image(1, 144);
    std::vector<std::pair<double, double>> runs;
    const double y0 = label->y_min + 0.75 * (label->y_max - label->y_min);
    for (double y = y0; y < label->y_max + 2 && runs.size() != 5; y += 0.25) {
        runs.clear();
        for (double x = label->x_max; x < page.width / page.scale - MARGIN; x += 0.25) {
            const bool dark = page.at(x, y) < 128;
            if (dark && (runs.empty() || x - runs.back().second > 0.5)) runs.push_back({x, x});
            if (dark) runs.back().second = x;
        }
    }
    ASSERT_EQ(runs.size(), 5u) << "a rule for each letter";
    for (const auto &[from, to] : runs) EXPECT_GT(to - from, 10) << "room to write a letter";
    const auto gap = [&](int k) { return runs[k + 1].first - runs[k].second; };
    EXPECT_GT(gap(1), 2 * gap(0)) << "the words stand apart";
    EXPECT_NEAR(gap(2), gap(0), 1);

    // Key: the message given, its letters marked and black.
    EXPECT_NE(collapsed(pdf.run("pdftotext -layout", 2)).find("Hidden message: HI YOU"), std::string::npos);
    std::vector<double> col_x, row_y;
    for (const word_box &w : pdf.words(2)) {
        if (std::isdigit(static_cast<unsigned char>(w.text[0])) && w.text.size() <= 2) col_x.push_back(w.cx());
    }
    const std::vector<word_box> letters = letters_of(pdf.words(2));
    double label_x = 1e9;
    for (const word_box &w : letters) label_x = std::min(label_x, w.cx());
    for (const word_box &w : letters)
        if (std::abs(w.cx() - label_x) < 1) row_y.push_back(w.cy());
    std::sort(col_x.begin(), col_x.end());
    std::sort(row_y.begin(), row_y.end());
    ASSERT_EQ(col_x.size(), 8u);
    ASSERT_EQ(row_y.size(), 6u);
    const double pitch = col_x[1] - col_x[0];
    const grey_image key = pdf.image(2, 144);
    const auto under = [&](int r, int c) {
        return darkest_along(key, col_x[c] - 0.2 * pitch, row_y[r] + 0.36 * pitch, col_x[c] + 0.2 * pitch,
                             row_y[r] + 0.36 * pitch);
    };
    const auto ink = [&](int r, int c) {
        int darkest = 255;
        for (double d = -0.15; d <= 0.15; d += 0.05)
            darkest = std::min(darkest, darkest_along(key, col_x[c] - 0.15 * pitch, row_y[r] + d * pitch,
                                                      col_x[c] + 0.15 * pitch, row_y[r] + d * pitch));
        return darkest;
    };
    for (const auto &[r, c] : message) {
        EXPECT_LT(under(r, c), 100) << "a rule under the message letter at " << r << "," << c;
        EXPECT_LT(ink(r, c), 60) << "a black letter at " << r << "," << c;
    }
    EXPECT_GT(under(5, 0), 240) << "plain filler has no rule";
    EXPECT_GT(ink(5, 0), 80) << "plain filler is grey";
}

// ========================================================= answer page
// Cell centres from a key's labels: the column numbers over the grid and
// the row letters left of it.
struct cell_grid {
    std::vector<double> x, y;
    double pitch = 0;
};

cell_grid cells_of(const pdf_file &pdf, int page, int rows, int cols) {
    cell_grid g;
    const std::vector<word_box> all = pdf.words(page);
    double label_row = 1e9, label_col = 1e9;
    for (const word_box &w : all)
        if (std::isdigit(static_cast<unsigned char>(w.text[0]))) label_row = std::min(label_row, w.cy());
    for (const word_box &w : all)
        if (w.text.size() == 1 && w.cy() > label_row + 1) label_col = std::min(label_col, w.cx());
    for (const word_box &w : all) {
        if (std::isdigit(static_cast<unsigned char>(w.text[0])) && std::abs(w.cy() - label_row) < 1) g.x.push_back(w.cx());
        if (w.text.size() == 1 && std::abs(w.cx() - label_col) < 1) g.y.push_back(w.cy());
    }
    std::sort(g.x.begin(), g.x.end());
    std::sort(g.y.begin(), g.y.end());
    EXPECT_EQ(g.x.size(), static_cast<std::size_t>(cols));
    EXPECT_EQ(g.y.size(), static_cast<std::size_t>(rows));
    if (g.x.size() > 1) g.pitch = g.x[1] - g.x[0];
    return g;
}

// One short word in each direction, well apart, so that round each word
// only its own band can be seen: a fill under it, a dark mark round each
// end, and white just outside.  The word letters print black, the filler
// grey.
TEST_F(Pdf, EachWordLiesOnAFilledBandMarkedAtBothEnds) {
    const std::vector<laid_word> words = {
        {"EAS", 1, 1, 1},  {"SOU", 7, 1, 2},  {"WES", 13, 1, 4},  {"NOR", 17, 3, 8},
        {"NEA", 1, 9, 16}, {"SEA", 7, 7, 32}, {"NWE", 15, 9, 64}, {"SWE", 19, 7, 128},
    };
    const engine::puzzle z = laid_puzzle(words, 12, 21);
    const pdf_file pdf(z);
    const cell_grid g = cells_of(pdf, 2, 12, 21);
    ASSERT_GT(g.pitch, 0);
    EXPECT_NEAR(g.y[1] - g.y[0], g.pitch, 0.05 * g.pitch) << "cells are square";
    const grey_image image = pdf.image(2, 144);
    for (const laid_word &w : words) {
        const lists::direction_info *d = lists::direction_by_bit(w.bit);
        const double len = std::hypot(d->dx, d->dy);
        const double ux = d->dx / len, uy = d->dy / len;  // page y runs down like rows
        const double ax = g.x[w.x], ay = g.y[w.y];
        const double mx = g.x[w.x + d->dx], my = g.y[w.y + d->dy];
        const double bx = g.x[w.x + 2 * d->dx], by = g.y[w.y + 2 * d->dy];
        const auto ray = [&](double x, double y, double rx, double ry, double from, double to) {
            return darkest_along(image, x + from * g.pitch * rx, y + from * g.pitch * ry, x + to * g.pitch * rx,
                                 y + to * g.pitch * ry);
        };
        const std::string what = w.letters;
        EXPECT_LT(ray(bx, by, ux, uy, 0.22, 0.5), 90) << what << ": a mark past the last letter";
        EXPECT_LT(ray(ax, ay, -ux, -uy, 0.22, 0.5), 90) << what << ": a mark before the first letter";
        for (double side : {-1.0, 1.0}) {
            // Between two letters, off the glyphs: the fill.
            const double fx = (ax + mx) / 2 - side * uy * 0.2 * g.pitch, fy = (ay + my) / 2 + side * ux * 0.2 * g.pitch;
            const int fill = image.at(fx, fy);
            EXPECT_LT(fill, 245) << what << ": filled";
            EXPECT_GT(fill, 120) << what << ": a light fill";
            EXPECT_GT(ray(mx, my, -side * uy, side * ux, 0.6, 0.72), 235) << what << ": white outside";
        }
        EXPECT_LT(ray(mx, my, 1, 0, -0.12, 0.12), 90) << what << ": a word letter is black";
    }
    // Row 5 holds no word: filler only.
    for (int c = 0; c < 21; c += 5) {
        const int darkest = darkest_along(image, g.x[c] - 0.15 * g.pitch, g.y[5], g.x[c] + 0.15 * g.pitch, g.y[5]);
        EXPECT_GT(darkest, 110) << "filler in column " << c + 1;
        EXPECT_LT(darkest, 220) << "filler in column " << c + 1;
    }
}

// Three words that run on from each other along one line, sharing their
// end letters (RHINOCEROS, OSTRICH, CHIMPANZEE): each end is marked where
// it is, and neighbouring words are filled in tones apart.  A secret word
// is outlined in dashes, an ordinary word in one line.
TEST_F(Pdf, WordsOnOneLineReadAsSeparateWords) {
    const engine::puzzle z = laid_puzzle({{"RHINOCEROS", 1, 1, 1}, {"OSTRICH", 9, 1, 1}, {"CHIMPANZEE", 14, 1, 1},
                                          {"ZEBRA", 3, 4, 1, true}, {"HIPPO", 14, 4, 1}},
                                         6, 25);
    const pdf_file pdf(z);
    const cell_grid g = cells_of(pdf, 2, 6, 25);
    ASSERT_GT(g.pitch, 0);
    const grey_image image = pdf.image(2, 144);
    const double y = g.y[1];
    // Each end's mark crosses the line just past its letter.
    const auto mark = [&](int col, double side) {
        return darkest_along(image, g.x[col] + side * 0.22 * g.pitch, y, g.x[col] + side * 0.46 * g.pitch, y);
    };
    for (const auto &[first, last] : std::vector<std::pair<int, int>>{{1, 10}, {9, 15}, {14, 23}}) {
        EXPECT_LT(mark(first, -1), 90) << "the start of the word at column " << first + 1;
        EXPECT_LT(mark(last, 1), 90) << "the end of the word at column " << first + 1;
    }
    // The fill between two letters of each word, off the glyphs.
    const auto tone = [&](int col) { return image.at((g.x[col] + g.x[col + 1]) / 2, y - 0.2 * g.pitch); };
    EXPECT_GT(std::abs(tone(4) - tone(11)), 15) << "RHINOCEROS and OSTRICH";
    EXPECT_GT(std::abs(tone(11) - tone(18)), 15) << "OSTRICH and CHIMPANZEE";
    // Along the band's upper edge: breaks in a dashed outline, none in a
    // solid one.
    const auto breaks = [&](int first, int last) {
        int n = 0;
        bool dark = true;
        for (double x = g.x[first] + 0.1 * g.pitch; x < g.x[last] - 0.1 * g.pitch; x += 0.25) {
            int darkest = 255;
            for (double dy = 0.39; dy <= 0.45; dy += 0.01) darkest = std::min(darkest, image.at(x, g.y[4] - dy * g.pitch));
            if (darkest > 150 && dark) ++n;
            if (darkest > 150 || darkest < 120) dark = darkest < 120;
        }
        return n;
    };
    EXPECT_GE(breaks(3, 7), 3) << "the secret ZEBRA, dashed";
    EXPECT_EQ(breaks(14, 18), 0) << "HIPPO, solid";
}

// No outline or end mark crosses a letter: inside the ink of each letter
// as the puzzle page prints it, where that letter leaves the paper white,
// the key lays nothing darker than its light fills.  A real puzzle, full
// of crossings and of diagonals beside other words' letters.
TEST_F(Pdf, NoStrokeCrossesALetter) {
    const engine::puzzle z = whole_field(made_puzzle(TWENTY, 42, 15, 15));
    const pdf_file pdf(z);
    constexpr int DPI = 216;
    const grey_image puzzle = pdf.image(1, DPI), key = pdf.image(2, DPI);
    const std::vector<word_box> on_puzzle = letters_of(pdf.words(1));
    std::vector<word_box> on_key = letters_of(pdf.words(2));
    double labels = 1e9;
    for (const word_box &w : on_key) labels = std::min(labels, w.cx());
    std::erase_if(on_key, [&](const word_box &w) { return std::abs(w.cx() - labels) < 1; });
    ASSERT_EQ(on_puzzle.size(), 225u);
    ASSERT_EQ(on_key.size(), 225u);
    const auto white_round = [&](int i, int j) {
        for (int di = -2; di <= 2; ++di)
            for (int dj = -2; dj <= 2; ++dj)
                if (puzzle.pixel(i + di, j + dj) < 250) return false;
        return true;
    };
    int crossed = 0, looked_at = 0;
    for (std::size_t k = 0; k < on_puzzle.size(); ++k) {
        const word_box &p = on_puzzle[k], &q = on_key[k];
        ASSERT_EQ(p.text, q.text) << "cell " << k;
        // The letter's ink on the puzzle page.
        const int i0 = static_cast<int>(p.x_min * puzzle.scale), i1 = static_cast<int>(p.x_max * puzzle.scale);
        const int j0 = static_cast<int>(p.y_min * puzzle.scale), j1 = static_cast<int>(p.y_max * puzzle.scale);
        int left = i1, right = i0, top = j1, bottom = j0;
        for (int i = i0; i <= i1; ++i)
            for (int j = j0; j <= j1; ++j)
                if (puzzle.pixel(i, j) < 128)
                    left = std::min(left, i), right = std::max(right, i), top = std::min(top, j), bottom = std::max(bottom, j);
        const double dx = q.x_min - p.x_min, dy = q.y_min - p.y_min;
        for (int i = left; i <= right; ++i)
            for (int j = top; j <= bottom; ++j) {
                if (!white_round(i, j)) continue;
                ++looked_at;
                if (key.at(i / key.scale + dx, j / key.scale + dy) < 55) ++crossed;
            }
    }
    EXPECT_GT(looked_at, 225 * 20);
    EXPECT_EQ(crossed, 0);
}

// A key too full for one sheet (a 40 by 40 grid of 60 words in large
// print) keeps its grid as large as the puzzle's and puts its table on a
// sheet of its own.
TEST_F(Pdf, AFullKeyRunsOnToASecondSheet) {
    std::vector<std::string> sixty;
    for (int k = 0; k < 60; ++k) sixty.push_back(std::string(1, 'A' + k % 26) + static_cast<char>('A' + k / 26) + "MONTH");
    const engine::puzzle z = whole_field(made_puzzle(sixty, 2, 40, 40));
    const pdf_file pdf({{&z, false, {.large_print = true}}, {&z, true, {.large_print = true}}});
    ASSERT_EQ(pdf.pages(), 3);
    EXPECT_GE(letter_size(pdf, 2), letter_size(pdf, 1) - 0.05);
    const std::string rest = collapsed(pdf.run("pdftotext -layout", 3));
    EXPECT_EQ(rest.find("Answers, continued Word Start Direction"), 0u) << rest;
    for (const std::string &w : sixty) EXPECT_NE(rest.find(w + " "), std::string::npos) << w;
}

// Words of three syllables, none inside another.
std::vector<std::string> syllable_words(int n) {
    const char *const syllables[] = {"BA", "DE", "KI", "LO", "MU", "NA", "PE", "RI", "SO", "TU"};
    std::vector<std::string> words;
    for (int k = 0; k < n; ++k) {
        const int v = 6 * k + 1;
        words.push_back(std::string(syllables[v / 100]) + syllables[v / 10 % 10] + syllables[v % 10]);
    }
    return words;
}

std::vector<std::string> elements() {
    std::ifstream in(std::string(LEXIGRV_SOURCE_DIR) + "/examples/elements.txt");
    std::vector<std::string> words;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') words.push_back(line);
    return words;
}

bool overlap(const word_box &a, const word_box &b) {
    return a.x_min < b.x_max && b.x_min < a.x_max && a.y_min < b.y_max && b.y_min < a.y_max;
}

// A long list and a grid past 40 by 40, on both papers: the list in
// columns, every word whole and apart from the others, in type of 7 points
// or more (a short list keeps its 11); the grid's letters 7 points, or as
// large as their cells hold (0.8 of the pitch) where 60 columns leave
// cells too small for 7 (the sizes read back to a tenth of a point); the
// key's column numbers all there, none under 6.4 points, and every word
// in its table; nothing in the margin.
TEST_F(Pdf, LongListsAndLargeGridsStayReadable) {
    const struct {
        const char *paper;
        int rows, cols;
        std::vector<std::string> words;
        double least_list;
    } cases[] = {
        {"a4", 60, 60, syllable_words(150), 6.95},
        {"letter", 60, 60, syllable_words(150), 6.95},
        {"a4", 32, 32, elements(), 6.95},
        {"a4", 60, 60, syllable_words(20), 10.9},
    };
    for (const auto &c : cases) {
        const std::string what = std::string(c.paper) + " " + std::to_string(c.rows) + "x" + std::to_string(c.cols) +
                                 ", " + std::to_string(c.words.size()) + " words";
        SCOPED_TRACE(what);
        EnvVar paper("LEXIGRV_PAPER", c.paper);
        const engine::puzzle z = whole_field(made_puzzle(c.words, 3, c.rows, c.cols));
        const pdf_file pdf({{&z, false, {}}, {&z, true, {}}});

        const std::vector<word_box> page = pdf.words(1);
        std::vector<word_box> list;
        for (const word_box &w : page)
            if (std::find(c.words.begin(), c.words.end(), w.text) != c.words.end()) list.push_back(w);
        ASSERT_EQ(list.size(), c.words.size());
        for (std::size_t a = 0; a < list.size(); ++a) {
            EXPECT_GE(list[a].font_size(), c.least_list) << list[a].text;
            for (std::size_t b = a + 1; b < list.size(); ++b) EXPECT_FALSE(overlap(list[a], list[b])) << list[a].text;
        }
        std::vector<double> first_row;
        const std::vector<word_box> letters = letters_of(page);
        for (const word_box &l : letters)
            if (std::abs(l.cy() - letters.front().cy()) < 1) first_row.push_back(l.cx());
        ASSERT_EQ(first_row.size(), static_cast<std::size_t>(c.cols));
        std::sort(first_row.begin(), first_row.end());
        const double pitch = (first_row.back() - first_row.front()) / (c.cols - 1);
        EXPECT_GE(letter_size(pdf, 1), std::min(7.0, 0.8 * pitch) - 0.1) << "pitch " << pitch;

        std::multiset<std::string> labels, table;
        for (int sheet = 2; sheet <= pdf.pages(); ++sheet)
            for (const word_box &w : pdf.words(sheet)) {
                const bool number = std::isdigit(static_cast<unsigned char>(w.text[0])) && w.text.find('-') == std::string::npos;
                if (number) {
                    labels.insert(w.text);
                    EXPECT_GE(w.font_size(), 6.4) << w.text;
                }
                if (std::find(c.words.begin(), c.words.end(), w.text) != c.words.end()) table.insert(w.text);
            }
        for (int j = 1; j <= c.cols; ++j) EXPECT_EQ(labels.count(std::to_string(j)), 1u) << j;
        EXPECT_EQ(table, std::multiset<std::string>(c.words.begin(), c.words.end()));
        EXPECT_EQ(letter_size(pdf, 2), letter_size(pdf, 1));
        for (int sheet = 1; sheet <= pdf.pages(); ++sheet) EXPECT_EQ(darkest_in_margin(pdf.image(sheet)), 255) << sheet;
    }
}

// ================================================================ paper
class PdfPaper : public Headed {};

TEST_F(PdfPaper, VariableWinsInAnyCaseAndUnknownValuesFallBack) {
    const engine::puzzle z = made_puzzle(ANIMALS, 5, 12, 12);
    EnvVar locale("LC_ALL", "C");
    const struct {
        const char *variable;
        const char *size;
    } cases[] = {
        {"letter", "(letter)"}, {"LETTER", "(letter)"}, {"A4", "(A4)"}, {"legal", "(A4)"}, {nullptr, "(A4)"},
    };
    for (const auto &c : cases) {
        EnvVar paper("LEXIGRV_PAPER", c.variable);
        const pdf_file pdf(z, true, false);
        EXPECT_NE(pdf.info().find(c.size), std::string::npos) << (c.variable ? c.variable : "unset");
    }
}

// The locale's own paper: a US locale compiled into a private directory.
TEST_F(PdfPaper, LocalePaperWhenTheVariableIsUnset) {
    test::TempDir locales;
    const std::string made = test::run_command("localedef -i en_US -f UTF-8 '" + locales.file("en_US.UTF-8") +
                                               "' >/dev/null 2>&1 && echo made");
    if (made.find("made") == std::string::npos) GTEST_SKIP() << "localedef cannot build en_US here";
    const engine::puzzle z = made_puzzle(ANIMALS, 5, 12, 12);
    EnvVar unset("LEXIGRV_PAPER", nullptr);
    EnvVar path("LOCPATH", locales.path().c_str());
    EnvVar all("LC_ALL", nullptr);
    EnvVar paper("LC_PAPER", "en_US.UTF-8");
    const pdf_file pdf(z, true, false);
    EXPECT_NE(pdf.info().find("(letter)"), std::string::npos) << pdf.info();
}

}  // namespace
