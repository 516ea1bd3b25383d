// The PDF form of the pages, read back with poppler's tools: the text
// with pdftotext, the page size with pdfinfo, word boxes with
// pdftotext -bbox, and the word outlines from a rendered image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/host.h"
#include "support/harness.h"
#include "support/word_list.h"
#include "support/process.h"

namespace {

// ------------------------------------------------------------ the puzzle
struct placed_word {
    const char *letters;  // CP437
    int x, y, bit;
};

// Fills the letter field and the placement record by hand: filler letters
// from a fixed pattern, the rectangle the whole rows by cols from the
// top-left corner.
void lay_out_puzzle(const std::vector<placed_word> &words, int rows, int cols) {
    for (int r = 0; r < GRID_ROWS; ++r)
        for (int c = 0; c < GRID_COLS; ++c) {
            current_puzzle.grid[r][c] = ' ';
            current_puzzle.rgrid[r][c] = static_cast<char>('A' + (r * 7 + c * 3) % 26);
        }
    number_of_words = static_cast<int>(words.size());
    for (int k = 0; k < number_of_words; ++k) {
        const placed_word &w = words[k];
        std::strcpy(word[k].letter, w.letters);
        direction_allowed[k] = ALL_DIRECTIONS;
        current_puzzle.xplace[k] = w.x, current_puzzle.yplace[k] = w.y, current_puzzle.direction[k] = w.bit;
        const direction_info *d = direction_by_bit(w.bit);
        for (int i = 0; w.letters[i]; ++i) current_puzzle.grid[w.y + i * d->dy][w.x + i * d->dx] = w.letters[i];
    }
    test::hand_list_to_puzzle();
    current_puzzle.start_row = current_puzzle.start_col = 0;
    current_puzzle.n_row = rows, current_puzzle.n_col = cols;
    current_puzzle.puzzle_flag = 1;
}

// Twenty words, one to a row, east and west by turns, starting at the
// field's edges; accented letters among them.
std::vector<placed_word> twenty_words(const char *longest) {
    static const char *const SHORT[] = {
        "\x90"
        "COLE",
        "NI\xA5O",
        "GAR\x80ON",
        "CAF\x90",
        "PI\xA4"
        "ATA",
        "FA\x87"
        "ADE",
        "\x82t\x82",
        "ANT",
        "BEE",
        "CAT",
        "DOG",
        "EMU",
        "FOX",
        "GNU",
        "HEN",
        "IBIS",
        "JAY",
        "KOALA",
        "LION",
    };
    std::vector<placed_word> words;
    for (const char *w : SHORT) words.push_back({w, 0, 0, 0});
    words.push_back({longest, 0, 0, 0});
    for (int k = 0; k < static_cast<int>(words.size()); ++k) {
        const bool east = k % 2 == 0;
        words[k].x = east ? 0 : GRID_COLS - 1;
        words[k].y = k;
        words[k].bit = east ? 1 : 4;
    }
    return words;
}

void set_title(const char *t) { std::strcpy(puzzle_title, t); }

void set_instructions(std::initializer_list<const char *> lines) {
    n_instruct = 0;
    for (const char *l : lines) std::strcpy(instruc[n_instruct++].tion, l);
}

using test::EnvVar;

// ------------------------------------------------------ reading it back
std::string collapsed(const std::string &line) {
    std::string out;
    for (char c : line) {
        if (c == ' ' || c == '\t') {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::vector<std::string> lines_of(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// The printed page's lines, as UTF-8 and with runs of blanks collapsed:
// what pdftotext -layout must give back.
std::vector<std::string> expected_lines(page_printer print) {
    std::vector<std::string> lines;
    for (const std::string &l : lines_of(host::cp437_to_utf8(printed_text(print, current_puzzle, "\n")))) {
        const std::string c = collapsed(l);
        if (!c.empty() && c != "\f") lines.push_back(c);
    }
    return lines;
}

struct pdf_file {
    test::TempDir dir;
    std::string path = dir.file("pages.pdf");

    explicit pdf_file(bool puzzle = true, bool solution = true) {
        std::string error;
        const std::string bytes = pdf_pages(current_puzzle, puzzle, solution, &error);
        EXPECT_EQ(error, "");
        EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
        dir.write("pages.pdf", bytes);
    }
    // One string per page, each line collapsed.
    std::vector<std::vector<std::string>> text_pages() const {
        std::vector<std::vector<std::string>> pages(1);
        for (const std::string &l : lines_of(test::run_command("pdftotext -layout -enc UTF-8 '" + path + "' -"))) {
            std::string rest = l;
            while (!rest.empty() && rest[0] == '\f') {
                pages.emplace_back();
                rest.erase(0, 1);
            }
            const std::string c = collapsed(rest);
            if (!c.empty()) pages.back().push_back(c);
        }
        while (!pages.empty() && pages.back().empty()) pages.pop_back();
        return pages;
    }
    std::string info() const { return test::run_command("pdfinfo '" + path + "'"); }
};

// A word box from pdftotext -bbox, in points from the page's top-left.
struct word_box {
    std::string text;
    double x_min, y_min, x_max, y_max;
    double height() const { return y_max - y_min; }
    double cx() const { return (x_min + x_max) / 2; }
    double cy() const { return (y_min + y_max) / 2; }
};

struct bbox_page {
    double width = 0, height = 0;
    std::vector<word_box> words;
};

// The value of name="..." in one line of pdftotext's HTML.
double attribute(const std::string &line, const std::string &name) {
    const std::size_t at = line.find(" " + name + "=\"");
    return at == std::string::npos ? -1 : std::atof(line.c_str() + at + name.size() + 3);
}

std::string element_text(const std::string &line) {
    const std::size_t open = line.find('>'), close = line.rfind("</");
    return open == std::string::npos || close == std::string::npos || close < open
               ? std::string()
               : line.substr(open + 1, close - open - 1);
}

std::vector<bbox_page> boxes(const std::string &path) {
    std::vector<bbox_page> pages;
    for (const std::string &l : lines_of(test::run_command("pdftotext -bbox -enc UTF-8 '" + path + "' -"))) {
        if (l.find("<page ") != std::string::npos) {
            pages.push_back({attribute(l, "width"), attribute(l, "height"), {}});
        } else if (l.find("<word ") != std::string::npos && !pages.empty()) {
            pages.back().words.push_back({element_text(l), attribute(l, "xMin"), attribute(l, "yMin"),
                                          attribute(l, "xMax"), attribute(l, "yMax")});
        }
    }
    return pages;
}

// A page rendered in grey levels, with points given in PDF points from the
// page's top-left, as the word boxes give them.
struct grey_image {
    static constexpr double DPI = 144;
    int width = 0, height = 0;
    std::string pixels;

    int at(double x_pt, double y_pt) const {
        const int x = static_cast<int>(std::lround(x_pt * DPI / 72));
        const int y = static_cast<int>(std::lround(y_pt * DPI / 72));
        if (x < 0 || y < 0 || x >= width || y >= height) return 255;
        return static_cast<unsigned char>(pixels[static_cast<std::size_t>(y) * width + x]);
    }
};

grey_image rendered_page(const std::string &path, int page) {
    const std::string n = std::to_string(page);
    const std::string out = path + ".page";
    test::run_command("pdftoppm -gray -singlefile -r 144 -f " + n + " -l " + n + " '" + path + "' '" + out + "'");
    std::istringstream in(test::run_command("cat '" + out + ".pgm'"));
    grey_image img;
    std::string magic;
    int maxval = 0;
    in >> magic >> img.width >> img.height >> maxval;
    in.get();
    img.pixels.assign(std::istreambuf_iterator<char>(in), {});
    if (magic != "P5" || img.pixels.size() != static_cast<std::size_t>(img.width) * img.height) img = {};
    return img;
}

// ------------------------------------------------------------- fixtures
class Pdf : public test::Screen {
protected:
    EnvVar paper_{"LEXIGRV_PAPER", "a4"};
};

// ================================================================ names
TEST(PdfName, OnlyNamesEndingInPdfInAnyCase) {
    const struct {
        const char *name;
        bool pdf;
    } cases[] = {
        {"pages.pdf", true}, {"PAGES.PDF", true},  {"dir/x.Pdf", true}, {"pages.txt", false},
        {"pdf", false},      {"x.pdf.txt", false}, {"xpdf", false},     {"", false},
    };
    for (const auto &c : cases) EXPECT_EQ(is_pdf_name(c.name), c.pdf) << c.name;
}

// ============================================= the text reads back whole
struct big_case {
    const char *paper;
    const char *longest;  // 18 letters: the widest table; 25: the longest
    const char *size_line;
};

class PdfLargest : public test::Screen, public ::testing::WithParamInterface<big_case> {};

// The largest grid with every kind of line a page can hold: a title and
// six lines of instructions with accented letters, twenty words.
TEST_P(PdfLargest, EveryPrintedLineReadsBackOnItsPage) {
    const big_case &c = GetParam();
    EnvVar paper("LEXIGRV_PAPER", c.paper);
    set_title(
        "Sopa de letras: \x90"
        "COLE, NI\xA5O, GAR\x80ON, ni\xA4o, caf\x82, gar\x87on, \x85 la plage");
    set_instructions({"Trouvez les mots cach\x82s: \x82 \x8A \x88 \x89 \x85 \x87 \xA4 \x81 \x94.",
                      "Words run in all eight directions.", "Circle each word you find.",
                      "Some words cross others.", "Cross each word off the list.", "Good luck!"});
    lay_out_puzzle(twenty_words(c.longest), GRID_ROWS, GRID_COLS);

    pdf_file pdf;
    const auto pages = pdf.text_pages();
    ASSERT_EQ(pages.size(), 2u);
    const std::vector<std::string> want[2] = {expected_lines(print_puzzle), expected_lines(print_solution)};
    for (int p = 0; p < 2; ++p) {
        // Line for line, in order: nothing lost, nothing split or merged.
        EXPECT_EQ(pages[p], want[p]) << "page " << p + 1;
    }
    EXPECT_NE(pdf.info().find(c.size_line), std::string::npos) << pdf.info();

    // Nothing runs off the paper or into its edge.
    constexpr double EDGE = 18;
    for (const bbox_page &page : boxes(pdf.path))
        for (const word_box &w : page.words) {
            EXPECT_GE(w.x_min, EDGE) << w.text;
            EXPECT_LE(w.x_max, page.width - EDGE) << w.text;
            EXPECT_GE(w.y_min, EDGE) << w.text;
            EXPECT_LE(w.y_max, page.height - EDGE) << w.text;
        }
}

INSTANTIATE_TEST_SUITE_P(
    BothPapers, PdfLargest,
    ::testing::Values(big_case{"a4", "COUNTERREVOLUTIONS", "595.276 x 841.89 pts (A4)"},
                      big_case{"a4", "ELECTROENCEPHALOGRAPHICAL", "595.276 x 841.89 pts (A4)"},
                      big_case{"letter", "COUNTERREVOLUTIONS", "612 x 792 pts (letter)"},
                      big_case{"letter", "ELECTROENCEPHALOGRAPHICAL", "612 x 792 pts (letter)"}));

// ======================================================== pages chosen
TEST_F(Pdf, OnePdfPagePerChosenPage) {
    lay_out_puzzle({{"CAT", 0, 0, 1}, {"DOG", 0, 1, 1}, {"EMU", 0, 2, 1}, {"FOX", 0, 3, 1}}, 4, 3);
    const struct {
        bool puzzle, solution;
        const char *pages;
        const char *first_line;
    } cases[] = {
        {true, false, "Pages:           1", "C A T"},
        {false, true, "Pages:           1", "1 2 3"},
        {true, true, "Pages:           2", "C A T"},
    };
    for (const auto &c : cases) {
        pdf_file pdf(c.puzzle, c.solution);
        EXPECT_NE(pdf.info().find(c.pages), std::string::npos) << pdf.info();
        EXPECT_EQ(pdf.text_pages().at(0).at(0), c.first_line);
    }
}

// ================================================================ sizes
// A small grid is set larger than the text round it; the largest one at
// least as large as the text would allow for its width.
TEST_F(Pdf, SmallGridIsLargerThanTheText) {
    set_title("Animals");
    lay_out_puzzle({{"CAT", 0, 0, 1}, {"DOG", 0, 1, 1}, {"EMU", 0, 2, 1}, {"FOX", 0, 3, 1}}, 8, 10);
    pdf_file pdf;
    const auto pages = boxes(pdf.path);
    ASSERT_EQ(pages.size(), 2u);
    for (const bbox_page &page : pages) {
        double title = 0, letter = 0;
        for (const word_box &w : page.words) {
            if (w.text == "Animals") title = w.height();
            if (w.text == "C") letter = w.height();
        }
        ASSERT_GT(title, 0);
        EXPECT_GT(letter, 1.4 * title);
    }
}

// ============================================================= outlines
// The darkest pixel on the ray from c in direction u, between two
// distances given in cell pitches.
int darkest_on_ray(const grey_image &img, double cx, double cy, double ux, double uy, double from, double to,
                   double pitch) {
    int darkest = 255;
    for (double t = from * pitch; t <= to * pitch; t += 0.25)
        darkest = std::min(darkest, img.at(cx + t * ux, cy + t * uy));
    return darkest;
}

// One short word in each direction, well apart, so that round each word
// only its own band can be seen.
TEST_F(Pdf, EachWordIsOutlinedAlongItsLineOnTheSolution) {
    const std::vector<placed_word> words = {
        {"EAS", 1, 1, 1},  {"SOU", 7, 1, 2},  {"WES", 13, 1, 4},  {"NOR", 17, 3, 8},
        {"NEA", 1, 9, 16}, {"SEA", 7, 7, 32}, {"NWE", 15, 9, 64}, {"SWE", 19, 7, 128},
    };
    lay_out_puzzle(words, 12, 21);
    pdf_file pdf;
    const auto pages = boxes(pdf.path);
    ASSERT_EQ(pages.size(), 2u);

    // Cell centres from the labels: the units digits name the columns, the
    // row letters the rows.
    const std::vector<word_box> &solution = pages[1].words;
    double first_row_y = 0, units_y = 0;
    for (const word_box &w : solution)
        if (w.text == "A:") first_row_y = w.cy();
    for (const word_box &w : solution)
        if (std::isdigit(static_cast<unsigned char>(w.text[0])) && w.cy() < first_row_y)
            units_y = std::max(units_y, w.cy());
    std::vector<double> col_x, row_y;
    for (const word_box &w : solution) {
        if (std::isdigit(static_cast<unsigned char>(w.text[0])) && std::abs(w.cy() - units_y) < 1)
            col_x.push_back(w.cx());
        if (w.text.size() == 2 && w.text[1] == ':') row_y.push_back(w.cy());
    }
    std::sort(col_x.begin(), col_x.end());
    std::sort(row_y.begin(), row_y.end());
    ASSERT_EQ(col_x.size(), 21u);
    ASSERT_EQ(row_y.size(), 12u);
    const double pitch = col_x[1] - col_x[0];
    EXPECT_NEAR(row_y[1] - row_y[0], pitch, 0.05 * pitch) << "cells are square";

    const grey_image image = rendered_page(pdf.path, 2);
    ASSERT_GT(image.width, 0);
    constexpr int STROKE = 170, CLEAR = 230;
    for (const placed_word &w : words) {
        const direction_info *d = direction_by_bit(w.bit);
        const double len = std::hypot(d->dx, d->dy);
        const double ux = d->dx / len, uy = d->dy / len;  // page y runs down like rows
        const auto centre = [&](int k, double *x, double *y) {
            *x = col_x[w.x + k * d->dx];
            *y = row_y[w.y + k * d->dy];
        };
        double ax, ay, mx, my, bx, by;
        centre(0, &ax, &ay);
        centre(1, &mx, &my);
        centre(2, &bx, &by);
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
            EXPECT_LT(darkest_on_ray(image, r.x, r.y, r.rx, r.ry, 0.36, 0.58, pitch), STROKE) << what;
            EXPECT_GT(darkest_on_ray(image, r.x, r.y, r.rx, r.ry, 0.64, 0.9, pitch), CLEAR) << what;
        }
    }
}

// ================================================================ paper
class PdfPaper : public test::Screen {};

TEST_F(PdfPaper, VariableWinsInAnyCaseAndUnknownValuesFallBack) {
    lay_out_puzzle({{"CAT", 0, 0, 1}, {"DOG", 0, 1, 1}, {"EMU", 0, 2, 1}, {"FOX", 0, 3, 1}}, 4, 3);
    EnvVar locale("LC_ALL", "C");
    const struct {
        const char *variable;
        const char *size;
    } cases[] = {
        {"letter", "(letter)"}, {"LETTER", "(letter)"}, {"A4", "(A4)"}, {"legal", "(A4)"}, {nullptr, "(A4)"},
    };
    for (const auto &c : cases) {
        EnvVar paper("LEXIGRV_PAPER", c.variable);
        pdf_file pdf(true, false);
        EXPECT_NE(pdf.info().find(c.size), std::string::npos) << (c.variable ? c.variable : "unset");
    }
}

// The locale's own paper: a US locale compiled into a private directory.
TEST_F(PdfPaper, LocalePaperWhenTheVariableIsUnset) {
    test::TempDir locales;
    const std::string made = test::run_command("localedef -i en_US -f UTF-8 '" + locales.file("en_US.UTF-8") +
                                               "' >/dev/null 2>&1 && echo made");
    if (made.find("made") == std::string::npos) GTEST_SKIP() << "localedef cannot build en_US here";
    lay_out_puzzle({{"CAT", 0, 0, 1}, {"DOG", 0, 1, 1}, {"EMU", 0, 2, 1}, {"FOX", 0, 3, 1}}, 4, 3);
    EnvVar unset("LEXIGRV_PAPER", nullptr);
    EnvVar path("LOCPATH", locales.path().c_str());
    EnvVar all("LC_ALL", nullptr);
    EnvVar paper("LC_PAPER", "en_US.UTF-8");
    pdf_file pdf(true, false);
    EXPECT_NE(pdf.info().find("(letter)"), std::string::npos) << pdf.info();
}

}  // namespace
