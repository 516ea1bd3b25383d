// lexigrv-make --book read back as a printer and a reader would: the
// boxes through pdfinfo, the fonts through pdffonts, the text through
// pdftotext, the ink through pdftoppm's pixels, and the puzzles checked
// against their words by this test's own search.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/files.h"
#include "support/run_program.h"

namespace {

using nlohmann::json;

// No word here or in BIRDS reads the same backwards or lies inside another word. The test that
// each word is found exactly once depends on this, since readings() would count a palindrome
// twice.
const char ANIMALS[] = "ELEPHANT\nGIRAFFE\nZEBRA\nLION\nHIPPO\nCAMEL\nTIGER\nBADGER\nOTTER\nWALRUS\n";
const char BIRDS[] = "ROBIN\nEAGLE\nHERON\nSWIFT\nRAVEN\nFALCON\nPIGEON\nSPARROW\n";

class Book : public ::testing::Test {
protected:
    // Every run of the program gets this directory to work in, so the tests pass bare file names
    // and read the results back through dir.
    test::TempDir dir;
    void SetUp() override {
        dir.write("wild_animals.txt", ANIMALS);
        dir.write("birds.txt", BIRDS);
    }
    test::program_run make(std::vector<std::string> args, const std::vector<std::pair<std::string, std::string>> &env = {}) {
        return test::run_program(LEXIGRV_MAKE_BINARY, args, env, dir.path());
    }
    // Goes through the shell so that a command may be a pipeline. Only standard output comes back;
    // the exit status is dropped, so a tool that fails shows up as text the caller does not find.
    std::string tool(const std::string &command) {
        return test::run_program("/bin/sh", {"-c", "cd '" + dir.path() + "' && " + command}).out;
    }
    // The common book: two lists, 12 puzzles, seed 5, with the caller's options added at the end.
    // The counts of 12 in the tests below come from here. A failed ASSERT leaves this helper only,
    // and the calling test goes on.
    void book(const std::string &name, std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"--book", "-w", "wild_animals.txt", "-w", "birds.txt", "-n", "12", "-s", "5", "-o", name};
        args.insert(args.end(), more.begin(), more.end());
        const test::program_run run = make(args);
        ASSERT_EQ(run.status, 0) << run.err;
    }
    // The page is counted from the first sheet of the file, starting at 1. -layout keeps words
    // that stand on one line of the page on one line of text, which the contents pattern needs.
    std::string page_text(const std::string &file, int page) {
        return tool("pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) + " " + file + " -");
    }
};

// Reads at most four numbers after the first place the label stands, and stops early at anything
// that is not a number. "MediaBox: 0.00 0.00 432.00 648.00" gives {0, 0, 432, 648}. Callers index
// all four.
std::vector<double> numbers_after(const std::string &text, const std::string &label) {
    std::vector<double> out;
    std::istringstream in(text.substr(text.find(label) + label.size()));
    for (double v; out.size() < 4 && in >> v;) out.push_back(v);
    return out;
}

// A point is 1/72 inch, so 6x9 is 432 by 648. A5 is 148 by 210 mm: 148 / 25.4 * 72 = 419.53 and
// 210 / 25.4 * 72 = 595.28.
struct box_case {
    const char *trim;
    bool bleed;
    double width, height;  // points, the trim
};

TEST_F(Book, TheBoxesSayTheTrimAndTheBleedOnBothSidesOfTheSpine) {
    const box_case cases[] = {{"6x9", false, 432, 648}, {"6x9", true, 432, 648}, {"8.5x11", false, 612, 792},
                              {"8.5x11", true, 612, 792}, {"a5", true, 419.53, 595.28}, {"148x210mm", false, 419.53, 595.28}};
    for (const box_case &c : cases) {
        std::vector<std::string> more = {"--trim", c.trim};
        if (c.bleed) more.push_back("--bleed");
        book("b.pdf", more);
        // 9 points are an eighth of an inch.
        const double b = c.bleed ? 9 : 0;
        for (int page : {1, 2}) {
            const std::string info = tool("pdfinfo -box -f " + std::to_string(page) + " -l " + std::to_string(page) + " b.pdf");
            // pdfinfo pads the page number to a fixed width, so this run of spaces fits page
            // numbers of one digit only.
            const std::string p = "Page    " + std::to_string(page) + " ";
            const std::vector<double> media = numbers_after(info, p + "MediaBox:");
            const std::vector<double> trim = numbers_after(info, p + "TrimBox:");
            const std::vector<double> bleed = numbers_after(info, p + "BleedBox:");
            const double left = page == 2 ? b : 0;  // a left-hand page bleeds on its left
            // The spine edge has no bleed, so the width grows by one bleed and the height by two.
            // For 6x9 with bleed the media box is 441 by 666, and the trim box is {0, 9, 432, 657}
            // on page 1 and {9, 9, 441, 657} on page 2.
            const std::vector<double> want_media = {0, 0, c.width + b, c.height + 2 * b};
            const std::vector<double> want_trim = {left, b, left + c.width, b + c.height};
            for (int k = 0; k < 4; ++k) {
                EXPECT_NEAR(media[k], want_media[k], 0.02) << c.trim << " page " << page;
                EXPECT_NEAR(trim[k], want_trim[k], 0.02) << c.trim << " page " << page;
                // The bleed box is expected to fill the whole sheet, hence the comparison with the
                // media box.
                EXPECT_NEAR(bleed[k], want_media[k], 0.02) << c.trim << " page " << page;
            }
        }
    }
}

TEST_F(Book, TheContentsGivesThePagesThePuzzlesStandOnAndEveryFontIsEmbedded) {
    book("b.pdf", {"-j", "b.json"});
    // The first two lines pdffonts prints are its column heads and a rule; the rest is one line a
    // font.
    const std::string fonts = tool("pdffonts b.pdf | tail -n +3");
    // With no fonts listed the loop below would check nothing and pass.
    ASSERT_FALSE(fonts.empty());
    std::istringstream lines(fonts);
    for (std::string line; std::getline(lines, line);) EXPECT_NE(line.find(" yes yes "), std::string::npos) << line;
    const std::string contents = page_text("b.pdf", 3);
    // The first group is the puzzle's number, the second its page; the middle runs over leader
    // dots and spaces. "Puzzle 7 ..... 11" gives 7 and 11.
    const std::regex entry("Puzzle (\\d+)[ .]+ (\\d+)");
    int seen = 0;
    // The iterator keeps pointers to the text and the pattern, so both have to be named variables
    // that outlive the loop.
    for (auto at = std::sregex_iterator(contents.begin(), contents.end(), entry); at != std::sregex_iterator(); ++at, ++seen) {
        // The printed page number is used as the sheet's place in the file, so front matter must
        // count in the book's own numbering.
        const std::string there = page_text("b.pdf", std::stoi((*at)[2]));
        // The white space required after the number keeps Puzzle 1 from matching Puzzle 12.
        EXPECT_TRUE(std::regex_search(there, std::regex("\\bPuzzle " + std::string((*at)[1]) + "\\s")))
            << (*at)[0] << "\n" << there;
        // The page must end with its own printed number; the trailing \s* takes the line ends and
        // the form feed pdftotext puts after a page.
        EXPECT_TRUE(std::regex_search(there, std::regex("\\s" + std::string((*at)[2]) + "\\s*$"))) << there;
    }
    EXPECT_EQ(seen, 12);
    // The section titles are made from the list file names: wild_animals.txt becomes "Wild
    // animals".
    EXPECT_NE(contents.find("Wild animals"), std::string::npos);
    EXPECT_NE(contents.find("Birds"), std::string::npos);
}

// A word read along a line of the grid, by this test's own walk.
int readings(const std::vector<std::string> &grid, const std::string &word) {
    int found = 0;
    // The grid must have at least one row, and every row must be as long as the first.
    const int rows = static_cast<int>(grid.size()), cols = static_cast<int>(grid[0].size());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    // A step of (0, 0) would read one cell over and over; the other eight are the
                    // directions a word can run.
                    if (!dr && !dc) continue;
                    int k = 0;
                    for (; k < static_cast<int>(word.size()); ++k) {
                        const int y = r + k * dr, x = c + k * dc;
                        // The bounds are tested before the cell is read, so a walk that leaves the
                        // grid ends here without touching memory outside it.
                        if (y < 0 || y >= rows || x < 0 || x >= cols || grid[y][x] != word[k]) break;
                    }
                    // k reaches the word's length only when no letter broke the walk, so this adds
                    // 1 for a full reading and 0 otherwise.
                    found += k == static_cast<int>(word.size());
                }
    return found;
}

// Grid letters come out of pdftotext set apart, as in "L I O N"; without the gaps a row can be
// looked up as one string, "LION".
std::string without_spaces(std::string s) {
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\n'; }), s.end());
    return s;
}

TEST_F(Book, EveryPuzzleOfTheBookHoldsItsWordsOnceAndIsPrintedOnItsPage) {
    book("b.pdf", {"-j", "b.json", "--keys-per-page", "2"});
    std::ifstream in(dir.file("b.json"));
    const json report = json::parse(in);
    ASSERT_EQ(report["puzzles"].size(), 12u);
    const std::string contents = page_text("b.pdf", 3);
    for (const json &p : report["puzzles"]) {
        const std::vector<std::string> grid = p["puzzle"];
        const std::string n = std::to_string(p["number"].get<int>());
        // Zero readings would mean a word is missing, two that the solver could mark the wrong
        // place.
        for (const json &w : p["words"]) EXPECT_EQ(readings(grid, w["word"]), 1) << "puzzle " << n << " " << w["word"];
        std::smatch at;
        // A space or dot must follow the number, so the search for puzzle 1 passes over the line
        // of puzzle 12. The match points into contents, which has to stay alive while it is used.
        ASSERT_TRUE(std::regex_search(contents, at, std::regex("Puzzle " + n + "[ .]+ (\\d+)")));
        const std::string page = without_spaces(page_text("b.pdf", std::stoi(at[1])));
        for (const std::string &row : grid) EXPECT_NE(page.find(row), std::string::npos) << "puzzle " << n << " " << row;
    }
    const std::string all = tool("pdftotext b.pdf -");
    // The middle dot tells this line from the contents entry, which has only dots and spaces
    // between the puzzle and its page.
    for (int n = 1; n <= 12; ++n) EXPECT_NE(all.find("Puzzle " + std::to_string(n) + " \u00b7 page"), std::string::npos);
}

// pdftoppm's grey picture of a page, a byte a pixel.
struct picture {
    int width = 0, height = 0;
    // Row after row from the top, width * height bytes, 0 for black.
    std::string pixels;
};

picture grey_page(const std::string &dir, const std::string &file, int page, int dpi) {
    // With -singlefile pdftoppm adds no page number to the name, so the picture is page.pgm and
    // each call overwrites the last.
    const std::string out = dir + "/page";
    test::run_program("/usr/bin/pdftoppm", {"-gray", "-r", std::to_string(dpi), "-f", std::to_string(page), "-l",
                                            std::to_string(page), "-singlefile", dir + "/" + file, out});
    std::ifstream in(out + ".pgm", std::ios::binary);
    picture p;
    std::string magic;
    int most = 0;
    in >> magic >> p.width >> p.height >> most;
    // Exactly one white space byte parts the header from the pixels; left unread, it would shift
    // the whole picture by one pixel.
    in.get();
    // If no picture was written, the sizes are still 0 and the result is empty, which the caller's
    // check of the width catches.
    p.pixels.assign(static_cast<std::size_t>(p.width * p.height), '\0');
    in.read(p.pixels.data(), static_cast<std::streamsize>(p.pixels.size()));
    return p;
}

TEST_F(Book, NoInkLiesInTheGutterOrOutsideTheSafeAreaOfALeftOrARightPage) {
    book("b.pdf", {"--bleed"});
    constexpr int DPI = 72;  // a pixel a point
    const double gutter = 27, outer = 27, bleed = 9;  // 0.375 in under 150 pages; 0.375 with bleed
    for (int page : {5, 6}) {
        const picture p = grey_page(dir.path(), "b.pdf", page, DPI);
        // The trim's 432 plus one bleed of 9.
        ASSERT_EQ(p.width, 441);
        const bool right = page % 2 == 1;
        const double trim_left = right ? 0 : bleed;
        // Page 5, a right-hand page, is safe from 27 to 405; page 6 starts its trim at 9 and is
        // safe from 36 to 414.
        const double safe_left = trim_left + (right ? gutter : outer), safe_right = trim_left + 432 - (right ? outer : gutter);
        int dark_outside = 0, dark_inside = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                // The cast matters: where char is signed, white (255) would read as -1 and count
                // as dark. Greys from 128 up, such as soft edges, are not ink here.
                if (static_cast<unsigned char>(p.pixels[y * p.width + x]) >= 128) continue;
                // Top and bottom margins are equal, rows 36 to 629, so it makes no difference that
                // pictures count down the page and PDF counts up.
                const bool safe = x >= safe_left && x < safe_right && y >= bleed + outer && y < bleed + 648 - outer;
                (safe ? dark_inside : dark_outside) += 1;
            }
        EXPECT_EQ(dark_outside, 0) << "page " << page;
        // A blank page would pass the check above, so the page must also show real ink.
        EXPECT_GT(dark_inside, 1000) << "page " << page;
    }
}

// A book of 24 pages by hand: each page's content stream as given, and
// Helvetica, which no reader embeds, where asked.
std::string hand_made_pdf(double width, double height, const std::string &content, bool font) {
    std::vector<std::string> objects;
    std::string kids;
    // Object 1 is the catalog, 2 the page tree, and from 3 on each page is followed by its
    // content: 3 and 4, 5 and 6, up to 49 and 50.
    const int pages = 24, first_page = 3;
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    for (int k = 0; k < pages; ++k) kids += std::to_string(first_page + 2 * k) + " 0 R ";
    objects.push_back("<< /Type /Pages /Kids [ " + kids + "] /Count " + std::to_string(pages) + " >>");
    // 3 + 2 * 24 = 51, so the font has to be pushed after all the pages to get the number they
    // refer to.
    const int font_object = first_page + 2 * pages;
    for (int k = 0; k < pages; ++k) {
        char box[96];
        std::snprintf(box, sizeof box, "[ 0 0 %.2f %.2f ]", width, height);
        objects.push_back(std::string("<< /Type /Page /Parent 2 0 R /MediaBox ") + box + " /Contents " +
                          std::to_string(first_page + 2 * k + 1) + " 0 R" +
                          (font ? " /Resources << /Font << /F1 " + std::to_string(font_object) + " 0 R >> >>" : "") + " >>");
        // Length counts the content alone, without the line ends around it; an empty content gives
        // a blank page.
        objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream");
    }
    if (font) objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> at;
    for (std::size_t k = 0; k < objects.size(); ++k) {
        // The offset is taken before the object is appended, so it points at the first digit of
        // the object's number.
        at.push_back(pdf.size());
        pdf += std::to_string(k + 1) + " 0 obj\n" + objects[k] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    // One entry more than there are objects, because entry 0 is the head of the free list.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t o : at) {
        char line[24];
        // The format wants entries of exactly 20 bytes: ten digits, a space, five digits, a space,
        // n, a space and the line end.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", o);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

// An empty pdf means the case runs on the good book, b.pdf, and the arguments alone make it fail.
struct planted_fault {
    const char *name;
    std::string pdf;
    std::vector<std::string> args;
    const char *failing;  // the check that must fail
};

TEST_F(Book, ThePreflightPassesTheBookAndFailsOnPlantedFaults) {
    book("b.pdf", {"--keys-per-page", "4"});
    const test::program_run good = make({"--preflight", "b.pdf"});
    EXPECT_EQ(good.status, 0) << good.out << good.err;
    EXPECT_EQ(std::count(good.out.begin(), good.out.end(), '\n'), 6) << good.out;
    // The bars stand at x 4 to 16, by the spine of right-hand page 1, and at 420 to 430, by its
    // outer edge. The small text also uses a font that is not embedded, so each case looks for its
    // own message and allows others.
    const planted_fault faults[] = {
        {"wrong size", "", {"--preflight", "b.pdf", "--trim", "7x10"}, "FAIL page size"},
        {"wrong size", hand_made_pdf(440, 648, "", false), {"--preflight", "fault.pdf"}, "FAIL page size"},
        {"font", hand_made_pdf(432, 648, "BT /F1 12 Tf 100 300 Td (Hello) Tj ET", true), {"--preflight", "fault.pdf"},
         "FAIL fonts: Helvetica is not embedded"},
        {"gutter", hand_made_pdf(432, 648, "0 0 0 rg 4 300 12 40 re f", false), {"--preflight", "fault.pdf"},
         "FAIL ink: page 1 has ink in the gutter"},
        {"outside", hand_made_pdf(432, 648, "0 0 0 rg 420 300 10 40 re f", false), {"--preflight", "fault.pdf"},
         "FAIL ink: page 1 has ink outside the safe area"},
        {"small text", hand_made_pdf(432, 648, "BT /F1 5 Tf 100 300 Td (Hello) Tj ET", true), {"--preflight", "fault.pdf"},
         "FAIL text: \"Hello\" on page 1 is 5.00 pt"},
    };
    for (const planted_fault &f : faults) {
        if (!f.pdf.empty()) dir.write("fault.pdf", f.pdf);
        const test::program_run run = make(f.args);
        // Status 1 is a book that fails a check; input that is refused gives 2.
        EXPECT_EQ(run.status, 1) << f.name << "\n" << run.out << run.err;
        EXPECT_NE(run.out.find(f.failing), std::string::npos) << f.name << "\n" << run.out;
    }
}

struct print_case {
    const char *trim;
    const char *keys_per_page;
    bool large_print;
    int status;  // 0: written and passed; 2: refused, the type too small
};

// 15x15 grids crowd a small page's keys most: six of them on 6x9 once set
// their column numbers under 7 pt.  What cannot be set large enough is
// refused before it is written.
TEST_F(Book, EveryBookItWritesPassesItsOwnPreflight) {
    const print_case cases[] = {{"6x9", "2", false, 0},   {"6x9", "4", false, 0},    {"6x9", "6", false, 0},
                                {"6x9", "2", true, 0},    {"6x9", "4", true, 0},     {"8.5x11", "6", false, 0},
                                {"8.5x11", "6", true, 0}, {"7x10", "6", true, 0},    {"a5", "4", false, 0},
                                {"a5", "6", false, 2},    {"a5", "2", true, 0},      {"6x9", "6", true, 2}};
    // Each book is drawn and rendered again by the preflight, which the
    // sanitizers' build makes several times as slow: there, every third
    // book that is written, and each that is refused.
#ifdef LEXIGRV_SANITIZED
    constexpr std::size_t EVERY = 3;
#else
    constexpr std::size_t EVERY = 1;
#endif
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const print_case &c = cases[k];
        // Refused cases are never skipped. With EVERY at 3, cases 0, 3 and 6 are written and 9 and
        // 11 are refused.
        if (k % EVERY != 0 && c.status == 0) continue;
        std::vector<std::string> args = {"--book", "-w", "wild_animals.txt", "-n", "8",  "-s", "3", "--size", "15x15",
                                         "--trim", c.trim, "--keys-per-page", c.keys_per_page, "--preflight", "-o", "p.pdf"};
        if (c.large_print) args.push_back("--large-print");
        const test::program_run run = make(args);
        if (c.status == 2) EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.status, c.status) << c.trim << " " << c.keys_per_page << (c.large_print ? " large" : "") << "\n"
                                 << run.out << run.err;
    }
}

TEST_F(Book, BadInputIsOneLineAndStatusTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"--trim", "9x12"},      {"--trim", "3x5"},         {"--trim", "wide"},  {"--keys-per-page", "3"},
        {"-F", "html"},          {"--front", "missing.txt"},
    };
    for (const std::vector<std::string> &c : cases) {
        // The command is sound by itself, so the pair added from the case is the one thing that
        // can be refused.
        std::vector<std::string> args = {"--book", "-w", "birds.txt", "-o", "b.pdf"};
        args.insert(args.end(), c.begin(), c.end());
        const test::program_run run = make(args);
        EXPECT_EQ(run.status, 2) << c[0] << " " << c[1];
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    const test::program_run too_many = make({"--book", "-w", "birds.txt", "-n", "900", "-o", "b.pdf"});
    EXPECT_EQ(too_many.status, 2);
    EXPECT_NE(too_many.err.find("650 puzzles fit"), std::string::npos) << too_many.err;
}

TEST_F(Book, TheSameSeedGivesTheSameBytesOnAnyNumberOfThreads) {
    // SOURCE_DATE_EPOCH is the usual way to fix the time a program writes into its output, so that
    // the clock cannot make the two files differ.
    const std::vector<std::pair<std::string, std::string>> epoch = {{"SOURCE_DATE_EPOCH", "1700000000"}};
    for (const char *jobs : {"1", "2"}) {
        const test::program_run run = make({"--book", "-w", "wild_animals.txt", "-w", "birds.txt", "-n", "40", "-s", "9",
                                            "-J", jobs, "-o", std::string("j") + jobs + ".pdf"},
                                           epoch);
        // Stops here if a book was not made, so that two missing files are not compared.
        ASSERT_EQ(run.status, 0) << run.err;
    }
    EXPECT_EQ(dir.read("j1.pdf"), dir.read("j2.pdf"));
}

}  // namespace
