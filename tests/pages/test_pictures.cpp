// The SVG and PNG pages, read back with a reader's tools: xmllint parses
// the SVG, rsvg-convert renders it and netpbm reads PNG pixels.  They are
// drawn by the code that draws the PDF pages, so each must render as its
// PDF page does (pdftoppm).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pages/pages.h"
#include "printed_pages.h"
#include "support/files.h"
#include "support/process.h"

namespace {

using pages::page_options;
using printed::grey_image;
using test::EnvVar;

engine::puzzle made_puzzle(const std::vector<std::string> &words, std::uint32_t seed, int rows, int cols) {
    engine::puzzle p(rows, cols);
    p.set_words({words.begin(), words.end()});
    p.random.seed(seed);
    engine::make_puzzle(p, *engine::method_named("quick"));
    EXPECT_TRUE(p.puzzle_flag) << "seed " << seed;
    p.start_row = p.start_col = 0;
    p.n_row = p.rows, p.n_col = p.cols;
    return p;
}

const std::vector<std::string> WORDS = {"ELEPHANT", "GIRAFFE", "KANGAROO", "CROCODILE", "HIPPOPOTAMUS",
                                        "RHINOCEROS", "CHIMPANZEE", "GORILLA",  "OSTRICH",   "PENGUIN"};

const pages::page_format &form(const char *name) { return *pages::format_named(name); }

bool have_tools() {
    for (const char *tool : {"rsvg-convert", "xmllint", "pngtopnm", "pdftoppm"})
        if (!test::have_program(tool)) return false;
    return true;
}

class Pictures : public ::testing::Test {
protected:
    void SetUp() override {
        if (!have_tools()) GTEST_SKIP() << "rsvg-convert, xmllint, netpbm or poppler-utils is not installed";
    }
    EnvVar paper_{"LEXIGRV_PAPER", "a4"};
    test::TempDir dir;
    pages::page_text text{"Wild animals", {"Find every word."}};
};

// The share of pixels, over the size both share, where one render shows
// ink and the other paper (the renderers shade the edges of glyphs a
// little apart).
constexpr int DIFFERENT = 128;

double differing_share(const grey_image &a, const grey_image &b) {
    const int w = std::min(a.width, b.width), h = std::min(a.height, b.height);
    long differ = 0;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) differ += std::abs(a.pixel(i, j) - b.pixel(i, j)) > DIFFERENT;
    return w > 0 && h > 0 ? static_cast<double>(differ) / (static_cast<double>(w) * h) : 1;
}

grey_image png_pixels(const std::string &png, int dpi) {
    test::run_command("pngtopnm '" + png + "' | ppmtopgm > '" + png + ".pgm'");
    return printed::read_pgm(png + ".pgm", dpi / 72.0);
}

// Both pages of a puzzle with a message and a secret word, as SVG and as
// PNG at two resolutions: each renders as its PDF page does, to within a
// hundredth of its pixels.
TEST_F(Pictures, EachPageRendersAsItsPdfPageDoes) {
    engine::puzzle z = made_puzzle(WORDS, 42, 15, 15);
    z.word[3].secret = true;
    ASSERT_TRUE(engine::lay_message(z, "WELL DONE"));
    const struct {
        const char *form;
        int dpi;
    } cases[] = {{"svg", 72}, {"svg", 150}, {"png", 150}};
    for (const auto &c : cases)
        for (bool answers : {false, true}) {
            const std::string what = std::string(c.form) + " at " + std::to_string(c.dpi) + (answers ? ", key" : ", puzzle");
            const page_options o{.large_print = true, .hint_line = true, .dpi = c.dpi};
            std::string error;
            const std::string pdf = pages::file_of(form("pdf"), {{&z, answers, o}}, text, &error);
            ASSERT_EQ(error, "") << what;
            dir.write("page.pdf", pdf);
            const std::vector<std::string> sheets = form(c.form).sheets_of(z, text, o, answers, &error);
            ASSERT_EQ(error, "") << what;
            ASSERT_EQ(sheets.size(), 1u) << what;
            dir.write("page." + std::string(c.form), sheets[0]);
            const std::string picture = dir.file("page." + std::string(c.form));
            if (std::string(c.form) == "svg") {
                const std::string dots = std::to_string(c.dpi);
                test::run_command("rsvg-convert --dpi-x " + dots + " --dpi-y " + dots + " -b white '" + picture +
                                  "' -o '" + picture + ".png'");
            } else {
                test::run_command("cp '" + picture + "' '" + picture + ".png'");
            }
            const grey_image drawn = png_pixels(picture + ".png", c.dpi);
            const grey_image from_pdf = printed::rendered_page(dir.file("page.pdf"), 1, c.dpi);
            ASSERT_GT(drawn.width, 0) << what;
            EXPECT_LE(std::abs(drawn.width - from_pdf.width), 1) << what;
            EXPECT_LE(std::abs(drawn.height - from_pdf.height), 1) << what;
            EXPECT_LE(differing_share(drawn, from_pdf), 0.01) << what;
        }
}

// An SVG parses, names its page, and draws its letters as paths: it needs
// no font on the machine that shows it.
TEST_F(Pictures, AnSvgParsesAndNeedsNoFont) {
    const engine::puzzle z = made_puzzle(WORDS, 7, 12, 12);
    std::string error;
    const std::vector<std::string> sheets =
        form("svg").sheets_of(z, text, {.number = 3, .seed = 7, .seed_known = true}, false, &error);
    ASSERT_EQ(sheets.size(), 1u) << error;
    const std::string &svg = sheets[0];
    dir.write("p.svg", svg);
    int status = -1;
    const std::string parsed = test::run_command("xmllint --noout '" + dir.file("p.svg") + "' 2>&1", &status);
    EXPECT_EQ(status, 0) << parsed;
    EXPECT_NE(svg.find("<title>Puzzle 3: Wild animals</title>"), std::string::npos);
    EXPECT_EQ(svg.find("<text"), std::string::npos);
    EXPECT_EQ(svg.find("font-family"), std::string::npos);
    EXPECT_NE(svg.find("<symbol"), std::string::npos) << "glyphs drawn as paths";
}

// A PNG is as many pixels as its paper at its dots an inch, and says so,
// so that it prints at the paper's size; it names its page.
TEST_F(Pictures, APngKnowsItsResolution) {
    const engine::puzzle z = made_puzzle(WORDS, 7, 12, 12);
    for (int dpi : {72, 300}) {
        std::string error;
        const std::vector<std::string> sheets = form("png").sheets_of(z, text, {.dpi = dpi}, true, &error);
        ASSERT_EQ(sheets.size(), 1u) << error;
        const std::string &png = sheets[0];
        const auto word = [&](std::size_t at) {
            return static_cast<unsigned char>(png[at]) << 24 | static_cast<unsigned char>(png[at + 1]) << 16 |
                   static_cast<unsigned char>(png[at + 2]) << 8 | static_cast<unsigned char>(png[at + 3]);
        };
        EXPECT_EQ(word(16), std::lround(595.276 * dpi / 72)) << dpi;
        EXPECT_EQ(word(20), std::lround(841.89 * dpi / 72)) << dpi;
        const std::size_t phys = png.find("pHYs");
        ASSERT_NE(phys, std::string::npos);
        EXPECT_EQ(word(phys + 4), std::lround(dpi / 0.0254)) << dpi;
        EXPECT_NE(png.find(std::string("Title") + '\0' + "Answers: Wild animals"), std::string::npos);
    }
}

// The program's own page file holds one page of a picture: a puzzle with
// its answers is refused, and said why.
TEST_F(Pictures, AFileOfOnePageSaysSoForASecond) {
    const engine::puzzle z = made_puzzle(WORDS, 7, 12, 12);
    for (const char *name : {"svg", "png"}) {
        std::string error;
        EXPECT_NE(pages::pages_of(form(name), z, text, true, false, &error), "") << name;
        EXPECT_EQ(error, "") << name;
        EXPECT_EQ(pages::pages_of(form(name), z, text, true, true, &error), "") << name;
        EXPECT_EQ(error, std::string("A file of ") + form(name).shown_name +
                             " holds one page: write the puzzle and its answers to files of their own.");
    }
}

// A key whose table runs on to a sheet of its own gives two files.
TEST_F(Pictures, AKeyThatRunsOnGivesTwoSheets) {
    std::vector<std::string> sixty;
    for (int k = 0; k < 60; ++k) sixty.push_back(std::string(1, 'A' + k % 26) + static_cast<char>('A' + k / 26) + "MONTH");
    const engine::puzzle z = made_puzzle(sixty, 2, 40, 40);
    std::string error;
    EXPECT_EQ(form("svg").sheets_of(z, text, {.large_print = true}, true, &error).size(), 2u) << error;
    EXPECT_EQ(form("svg").sheets_of(z, text, {.large_print = true}, false, &error).size(), 1u) << error;
}

}  // namespace
