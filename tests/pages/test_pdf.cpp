// The PDF pages, read back with poppler's tools: the text with pdftotext,
// page sizes with pdfinfo, the fonts with pdffonts, word boxes with
// pdftotext -bbox, and the frame, bands and margins from rendered images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/host.h"
#include "lists/directions.h"
#include "pages/pages.h"
#include "support/files.h"
#include "support/process.h"

namespace {

using pages::page_options;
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
};

// Words laid by hand where a test wants them, filler from a fixed pattern.
engine::puzzle laid_puzzle(const std::vector<laid_word> &words, int rows, int cols) {
    engine::puzzle p(rows, cols);
    std::vector<engine::word_record> list;
    for (const laid_word &w : words) list.emplace_back(w.letters);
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

// ------------------------------------------------------------ the file
std::string collapsed(const std::string &line) {
    std::string out;
    for (char c : line) {
        if (c == ' ' || c == '\t' || c == '\f' || c == '\n') {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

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
};

// ------------------------------------------------------ reading it back
std::vector<std::string> lines_of(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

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

// Checks that lines begin with want and that the rest is the entries in
// columns (their number of lines is whatever the page chose).
void expect_head_then_columns(const std::vector<std::string> &lines, const std::vector<std::string> &want,
                              const std::vector<std::string> &entries, const std::string &what) {
    ASSERT_GT(lines.size(), want.size()) << what;
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + want.size()), want) << what;
    const std::vector<std::string> rest(lines.begin() + want.size(), lines.end());
    EXPECT_EQ(rest, in_columns(entries, rest.size())) << what;
}

// A word box from pdftotext -bbox, in points from the page's top-left.
struct word_box {
    std::string text;
    double x_min, y_min, x_max, y_max;
    double cx() const { return (x_min + x_max) / 2; }
    double cy() const { return (y_min + y_max) / 2; }
    // DejaVu's boxes are 1.164 of the font size high.
    double font_size() const { return (y_max - y_min) / 1.164; }
};

double attribute(const std::string &line, const std::string &name) {
    const std::size_t at = line.find(" " + name + "=\"");
    return at == std::string::npos ? -1 : std::atof(line.c_str() + at + name.size() + 3);
}

std::vector<word_box> boxes(const pdf_file &pdf, int page) {
    std::vector<word_box> words;
    for (const std::string &l : lines_of(pdf.run("pdftotext -bbox -enc UTF-8", page))) {
        const std::size_t open = l.find('>'), close = l.rfind("</word>");
        if (l.find("<word ") == std::string::npos || close == std::string::npos) continue;
        words.push_back({l.substr(open + 1, close - open - 1), attribute(l, "xMin"), attribute(l, "yMin"),
                         attribute(l, "xMax"), attribute(l, "yMax")});
    }
    return words;
}

// A page rendered in grey levels at 72 dpi, so that a pixel is a point.
struct grey_image {
    int width = 0, height = 0;
    std::string pixels;

    int at(double x, double y) const {
        const int i = static_cast<int>(std::floor(x)), j = static_cast<int>(std::floor(y));
        if (i < 0 || j < 0 || i >= width || j >= height) return 255;
        return static_cast<unsigned char>(pixels[static_cast<std::size_t>(j) * width + i]);
    }
};

grey_image rendered_page(const pdf_file &pdf, int page) {
    const std::string n = std::to_string(page);
    const std::string out = pdf.path + ".page";
    test::run_command("pdftoppm -gray -singlefile -r 72 -f " + n + " -l " + n + " '" + pdf.path + "' '" + out + "'");
    std::istringstream in(test::read_file(out + ".pgm"));
    grey_image img;
    std::string magic;
    int maxval = 0;
    in >> magic >> img.width >> img.height >> maxval;
    in.get();
    img.pixels.assign(std::istreambuf_iterator<char>(in), {});
    if (magic != "P5" || img.pixels.size() != static_cast<std::size_t>(img.width) * img.height) img = {};
    return img;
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
            if (x < m || y < m || x >= img.width - m || y >= img.height - m) darkest = std::min(darkest, img.at(x, y));
    return darkest;
}

// The frame: the only long straight lines of the page.  Found by its top
// and bottom edges, then followed down both sides.
struct frame_found {
    int left = -1, right = -1, top = -1, bottom = -1;
};

frame_found frame_of(const grey_image &img) {
    constexpr int LONG_RUN = 120;
    frame_found f;
    for (int y = 0; y < img.height; ++y) {
        int run = 0;
        for (int x = 0; x < img.width; ++x) {
            run = img.at(x, y) < DARK ? run + 1 : 0;
            if (run < LONG_RUN) continue;
            if (f.top < 0) f.top = y, f.left = x - run + 1;
            f.bottom = y;
            f.right = std::max(f.right, x);
        }
    }
    return f;
}

// Every point of a vertical or horizontal line is dark (within a pixel
// either side, for lines that fall between two).
bool dark_line(const grey_image &img, int x0, int y0, int x1, int y1) {
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) {
            int darkest = 255;
            for (int d = -1; d <= 1; ++d) darkest = std::min(darkest, x0 == x1 ? img.at(x + d, y) : img.at(x, y + d));
            if (darkest >= DARK) return false;
        }
    return true;
}

void expect_framed(const grey_image &img, const std::string &what) {
    const frame_found f = frame_of(img);
    ASSERT_GE(f.top, 0) << what;
    EXPECT_GT(f.bottom - f.top, 50) << what;
    EXPECT_TRUE(dark_line(img, f.left, f.top + 1, f.left, f.bottom - 1)) << what << ": left side";
    EXPECT_TRUE(dark_line(img, f.right, f.top + 1, f.right, f.bottom - 1)) << what << ": right side";
    EXPECT_NEAR(f.left + f.right + 1, img.width, 3) << what << ": centred";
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
    const char *longest;  // 18 letters: a table of two columns; 25: the longest
    page_options options;
    const char *sizes[2];  // of each page, as pdfinfo gives them
};

class PdfText : public Headed, public ::testing::WithParamInterface<text_case> {};

// Twenty words with accented letters, a title and six lines of
// instructions with more of them: every line comes back, in order, on its
// page; the fonts are DejaVu, embedded; nothing strays into the margin.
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
    const engine::puzzle z = made_puzzle(words, 4242, 20, 26);
    const page_options &o = c.options;
    const pdf_file pdf({{&z, false, o}, {&z, true, o}});
    const std::string seed = o.number > 0 ? "seed " + std::to_string(o.seed) : "";

    std::vector<std::string> head;
    if (o.number > 0) head.push_back("Puzzle " + std::to_string(o.number));
    head.push_back(utf8(heading.title));
    if (o.name_line) head.push_back("Name ______ Date ______");
    for (const std::string &line : heading.instructions) head.push_back(utf8(line));
    for (const std::string &row : grid_rows(z, false)) head.push_back(row);
    head.push_back("Find these words");
    std::vector<std::string> list;
    for (const std::string &w : words) list.push_back(utf8(w));
    expect_head_then_columns(page_lines(pdf, 1, seed), head, list, "puzzle page");

    std::vector<std::string> numbers;
    for (int j = 1; j <= z.n_col; ++j) numbers.push_back(std::to_string(j));
    head = {o.number > 0 ? "Answers " + std::to_string(o.number) : "Answers", utf8(heading.title), joined(numbers)};
    for (const std::string &row : grid_rows(z, true)) head.push_back(row);
    std::vector<std::string> table;
    for (int k = 0; k < z.number_of_words(); ++k) table.push_back(table_entry(z, k));
    std::vector<std::string> answers = page_lines(pdf, 2, seed);
    // The header stands over each column of the table.
    ASSERT_GT(answers.size(), head.size());
    const std::string header = answers[head.size()];
    EXPECT_TRUE(header == "Word Start Direction" || header == "Word Start Direction Word Start Direction") << header;
    answers.erase(answers.begin() + static_cast<long>(head.size()));
    expect_head_then_columns(answers, head, table, "answer page");

    for (int page = 1; page <= 2; ++page) {
        const std::string text = pdf.run("pdftotext -layout -enc UTF-8", page);
        EXPECT_EQ(text.find("seed") != std::string::npos, o.number > 0) << "page " << page;
        EXPECT_EQ(darkest_in_margin(rendered_page(pdf, page)), 255) << "page " << page;
    }
    const std::string info = pdf.info();
    for (int page = 1; page <= 2; ++page)
        EXPECT_NE(info.find("Page " + std::to_string(page) + " size: " + c.sizes[page - 1]), std::string::npos)
            << info;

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
    ::testing::Values(text_case{"a4",
                                "COUNTERREVOLUTIONS",
                                {},
                                {"595.276 x 841.89 pts (A4)", "595.276 x 841.89 pts (A4)"}},
                      // The key turns: across the page its table takes two columns, which
                      // leaves its grid more height.
                      text_case{"letter",
                                "ELECTROENCEPHALOGRAPHICAL",
                                {12, 987654u, true, true},
                                {"612 x 792 pts (letter)", "792 x 612 pts (letter)"}}),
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
            const page_options o{k, 100u + k, false, false};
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
// A wide grid turns the page when that makes its letters larger; the
// frame stands round the grid, centred, on either page.
TEST_F(Pdf, WideGridsTurnThePageAndEveryGridIsFramed) {
    const engine::puzzle wide = whole_field(made_puzzle(ANIMALS, 9, engine::GRID_ROWS, engine::GRID_COLS));
    const engine::puzzle square = made_puzzle(ANIMALS, 9, 12, 12);
    const struct {
        const engine::puzzle *z;
        const char *size;
    } cases[] = {
        {&wide, "841.89 x 595.276 pts (A4)"},
        {&square, "595.276 x 841.89 pts (A4)"},
    };
    for (const auto &c : cases) {
        const pdf_file pdf(*c.z);
        const std::string info = pdf.info();
        for (int page = 1; page <= 2; ++page) {
            const std::string what = std::to_string(c.z->n_col) + " columns, page " + std::to_string(page);
            EXPECT_NE(info.find("Page " + std::to_string(page) + " size: " + c.size), std::string::npos)
                << what << "\n" << info;
            const grey_image img = rendered_page(pdf, page);
            expect_framed(img, what);
            EXPECT_EQ(darkest_in_margin(img), 255) << what;
        }
        // Every grid letter (the page's only words of one letter) inside
        // the frame, the word list under it.
        const frame_found f = frame_of(rendered_page(pdf, 1));
        int letters = 0;
        for (const word_box &w : boxes(pdf, 1)) {
            if (w.text == "Find") {
                EXPECT_GT(w.y_min, f.bottom);
            }
            if (host::utf8_to_cp437(w.text).size() != 1) continue;
            ++letters;
            EXPECT_TRUE(w.x_min > f.left && w.x_max < f.right && w.y_min > f.top && w.y_max < f.bottom) << w.text;
        }
        EXPECT_EQ(letters, c.z->n_row * c.z->n_col);
    }
}

// Large print: grid letters of 18 points at least where the grid allows
// it, and a larger word list.
TEST_F(Pdf, LargePrintSetsLargerLettersAndWords) {
    const engine::puzzle z = whole_field(made_puzzle(ANIMALS, 3, 20, 20));
    const auto sizes = [&](bool large) {
        const pdf_file pdf({{&z, false, {0, 0, false, large}}});
        double letter = 0, word = 0;
        for (const word_box &w : boxes(pdf, 1)) {
            if (host::utf8_to_cp437(w.text).size() == 1) letter = std::max(letter, w.font_size());
            if (w.text == "GIRAFFE") word = w.font_size();
        }
        return std::pair{letter, word};
    };
    const auto [letter, word] = sizes(false);
    const auto [large_letter, large_word] = sizes(true);
    EXPECT_LT(letter, 18) << "the grid is big enough to tell the designs apart";
    EXPECT_GE(large_letter, 17.9);
    EXPECT_GT(large_word, word * 1.2);
}

// A name and date line when asked for.
TEST_F(Pdf, NameLineOnlyWhenAsked) {
    const engine::puzzle z = made_puzzle(ANIMALS, 5, 12, 12);
    for (bool asked : {false, true}) {
        const pdf_file pdf({{&z, false, {0, 0, asked, false}}});
        const std::string text = pdf.run("pdftotext -layout -enc UTF-8", 1);
        EXPECT_EQ(collapsed(text).find("Name ______ Date ______") != std::string::npos, asked) << text;
    }
}

// ========================================================= answer page
// The darkest pixel on the ray from (x, y) in direction u, between two
// distances given in cell pitches.
int darkest_on_ray(const grey_image &img, double x, double y, double ux, double uy, double from, double to,
                   double pitch) {
    int darkest = 255;
    for (double t = from * pitch; t <= to * pitch; t += 0.25)
        darkest = std::min(darkest, img.at(x + t * ux, y + t * uy));
    return darkest;
}

int darkest_round(const grey_image &img, double x, double y, double half) {
    int darkest = 255;
    for (double dx = -half; dx <= half; dx += 0.5)
        for (double dy = -half; dy <= half; dy += 0.5) darkest = std::min(darkest, img.at(x + dx, y + dy));
    return darkest;
}

// One short word in each direction, well apart, so that round each word
// only its own band can be seen: dark on the band, a rounded end past
// each end letter and an edge beside the middle, and white just outside.
// The word letters print black, the filler grey.
TEST_F(Pdf, EachWordIsBandedAlongItsLineAndTheFillerIsGrey) {
    const std::vector<laid_word> words = {
        {"EAS", 1, 1, 1},  {"SOU", 7, 1, 2},  {"WES", 13, 1, 4},  {"NOR", 17, 3, 8},
        {"NEA", 1, 9, 16}, {"SEA", 7, 7, 32}, {"NWE", 15, 9, 64}, {"SWE", 19, 7, 128},
    };
    const engine::puzzle z = laid_puzzle(words, 12, 21);
    const pdf_file pdf(z);

    // Cell centres from the labels: the column numbers over the grid,
    // the row letters left of it.
    std::vector<double> col_x, row_y;
    const std::vector<word_box> all = boxes(pdf, 2);
    double label_row = 1e9, label_col = 1e9;
    for (const word_box &w : all)
        if (std::isdigit(static_cast<unsigned char>(w.text[0]))) label_row = std::min(label_row, w.cy());
    for (const word_box &w : all)
        if (w.text.size() == 1 && w.cy() > label_row + 1) label_col = std::min(label_col, w.cx());
    for (const word_box &w : all) {
        if (std::isdigit(static_cast<unsigned char>(w.text[0])) && std::abs(w.cy() - label_row) < 1)
            col_x.push_back(w.cx());
        if (w.text.size() == 1 && std::abs(w.cx() - label_col) < 1) row_y.push_back(w.cy());
    }
    std::sort(col_x.begin(), col_x.end());
    std::sort(row_y.begin(), row_y.end());
    ASSERT_EQ(col_x.size(), 21u);
    ASSERT_EQ(row_y.size(), 12u);
    const double pitch = col_x[1] - col_x[0];
    EXPECT_NEAR(row_y[1] - row_y[0], pitch, 0.05 * pitch) << "cells are square";
    const auto centre_x = [&](int c) { return col_x[c]; };
    const auto centre_y = [&](int r) { return row_y[r]; };

    const grey_image image = rendered_page(pdf, 2);
    ASSERT_GT(image.width, 0);
    constexpr int STROKE = 170, CLEAR = 235;
    for (const laid_word &w : words) {
        const lists::direction_info *d = lists::direction_by_bit(w.bit);
        const double len = std::hypot(d->dx, d->dy);
        const double ux = d->dx / len, uy = d->dy / len;  // page y runs down like rows
        const double ax = centre_x(w.x), ay = centre_y(w.y);
        const double mx = centre_x(w.x + d->dx), my = centre_y(w.y + d->dy);
        const double bx = centre_x(w.x + 2 * d->dx), by = centre_y(w.y + 2 * d->dy);
        const struct {
            const char *where;
            double x, y, rx, ry;
        } rays[] = {
            {"past the last letter", bx, by, ux, uy},
            {"before the first letter", ax, ay, -ux, -uy},
            {"beside the middle, left", mx, my, -uy, ux},
            {"beside the middle, right", mx, my, uy, -ux},
        };
        for (const auto &r : rays) {
            const std::string what = std::string(w.letters) + " " + r.where;
            EXPECT_LT(darkest_on_ray(image, r.x, r.y, r.rx, r.ry, 0.36, 0.56, pitch), STROKE) << what;
            EXPECT_GT(darkest_on_ray(image, r.x, r.y, r.rx, r.ry, 0.6, 0.72, pitch), CLEAR) << what;
        }
        EXPECT_LT(darkest_round(image, mx, my, 0.2 * pitch), 90) << w.letters << ": a word letter is black";
    }
    // Row 5 holds no word: filler only.
    for (int c = 0; c < 21; c += 5) {
        const int darkest = darkest_round(image, centre_x(c), centre_y(5), 0.2 * pitch);
        EXPECT_GT(darkest, 110) << "filler in column " << c + 1;
        EXPECT_LT(darkest, 220) << "filler in column " << c + 1;
    }
    expect_framed(image, "answer page");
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
