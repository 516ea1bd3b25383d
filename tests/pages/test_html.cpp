// The browser page's text: self-contained, small, holding the puzzle as it
// prints and nothing of where the words lie.  tests/browser/play.mjs plays
// the same sample pages in Chromium.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "browser/samples.h"
#include "host/host.h"
#include "pages/pages.h"

namespace {

using pages::page_options;

std::string page_of(const engine::puzzle &p, const page_options &o = {}) {
    return samples::html_page({&p}, {o}, samples::heading());
}

// Every match of a pattern's first group, in order.
std::vector<std::string> all_of(const std::string &html, const std::string &pattern) {
    std::vector<std::string> out;
    const std::regex re(pattern);
    for (auto m = std::sregex_iterator(html.begin(), html.end(), re); m != std::sregex_iterator(); ++m)
        out.push_back((*m)[1]);
    return out;
}

class HtmlPage : public testing::Test {};

TEST_F(HtmlPage, AsksForNothingOutsideItself) {
    const engine::puzzle field = samples::whole_field(), eight = samples::eight_directions();
    const struct {
        const char *what;
        std::string html;
    } pages[] = {{"23 by 40", page_of(field)}, {"a set", samples::html_page({&eight, &field}, {{1, 5}, {2, 6}})}};
    for (const auto &page : pages) {
        SCOPED_TRACE(page.what);
        for (const char *outside : {"http:", "https:", "\"//", "'//", "(//", "src=", "<link", "@import", "url(", "<iframe", "<img"})
            EXPECT_EQ(page.html.find(outside), std::string::npos) << outside;
        // Links only within the page: the chooser's.
        for (const std::string &target : all_of(page.html, "href=\"([^\"]*)\"")) EXPECT_EQ(target[0], '#') << target;
        EXPECT_NE(page.html.find("default-src 'none'"), std::string::npos);
    }
    EXPECT_LT(pages[0].html.size(), 100u * 1024u);
}

// The page shows what the printed puzzle does: title, instructions, every
// letter of the rectangle in order, every listed word in a reader's order
// with its directions (a phrase with its spaces, found by its letters);
// text escaped, CP437 as UTF-8.
TEST_F(HtmlPage, HoldsTheGridAndTheWordsAsPrinted) {
    const struct {
        engine::puzzle p;
        std::vector<std::string> order;  // none: every word, in the alphabet's order
    } cases[] = {
        {samples::accented(), {"CAFÉ", "ÉCOLE", "GARÇON", "NIÑO", "PIÑATA", "été", "ÄRGER"}},
        {samples::ocean(),
         {"CORAL REEF", "CRAB", "JELLYFISH", "LOBSTER", "OCTOPUS", "SEA TURTLE", "SEAHORSE", "SQUID", "STARFISH"}},
        {samples::whole_field(), {}},
        {samples::eight_directions(), {}},
    };
    for (const auto &[p, order] : cases) {
        const std::string html = page_of(p);
        std::vector<std::string> letters;
        for (int r = 0; r < p.n_row; ++r)
            for (int c = 0; c < p.n_col; ++c)
                letters.push_back(host::cp437_to_utf8(std::string(1, p.puzzle_letter(p.start_row + r, p.start_col + c))));
        EXPECT_EQ(all_of(html, "<td>([^<]*)</td>"), letters);
        EXPECT_EQ(all_of(html, "<tr>").size(), static_cast<std::size_t>(p.n_row));
        std::vector<std::string> expected = order;
        if (expected.empty()) {
            for (const engine::word_record &w : p.word) expected.push_back(w.letter);
            std::sort(expected.begin(), expected.end());
        }
        // Each listed word as "directions letters listed".
        std::vector<std::string> items;
        for (const std::string &name : expected)
            for (const engine::word_record &w : p.word)
                if (host::cp437_to_utf8(w.listed()) == name)
                    items.push_back(std::to_string(w.direction_allowed) + " " + host::cp437_to_utf8(w.letter) + " " + name);
        ASSERT_EQ(items.size(), expected.size());
        std::vector<std::string> shown;
        const std::regex item("<li data-dirs=\"(\\d+)\"(?: data-word=\"([^\"]*)\")?>([^<]*)</li>");
        for (auto m = std::sregex_iterator(html.begin(), html.end(), item); m != std::sregex_iterator(); ++m)
            shown.push_back((*m)[1].str() + " " + ((*m)[2].matched ? (*m)[2].str() : (*m)[3].str()) + " " + (*m)[3].str());
        EXPECT_EQ(shown, items);
        EXPECT_NE(html.find("<title>Café puzzles</title>"), std::string::npos);
        EXPECT_NE(html.find("<h1>Café puzzles</h1>"), std::string::npos);
        EXPECT_NE(html.find("<p>Words may cross &amp; share letters &lt;like this&gt;.</p>"), std::string::npos);
    }
}

// The secret words and the message are there for the script, masked: no
// word of them shows in the file, read forwards or backwards, with its
// spaces or without.  The message's blanks show as the printed puzzle's.
TEST_F(HtmlPage, KeepsTheSecretWordsAndTheMessageOutOfSight) {
    const engine::puzzle p = samples::ocean();
    const std::string html = page_of(p);
    std::vector<std::string> hidden = {p.message, engine::message_letters(p.message)};
    for (const engine::word_record &w : p.word)
        if (w.secret) hidden.insert(hidden.end(), {w.letter, w.listed()});
    for (std::string text : std::vector<std::string>(hidden)) hidden.emplace_back(text.rbegin(), text.rend());
    for (const std::string &text : hidden) EXPECT_EQ(html.find(text), std::string::npos) << text;
    const std::vector<std::string> data = all_of(html, "data-hidden=\"([^\"]*)\"");
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0].find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(html.find("Hidden message: <span class=\"blanks\" aria-hidden=\"true\">_ _ _ _   _ _ _ _</span>"
                        "<span class=\"sr\">8 letters in 2 words: 4, 4</span>"),
              std::string::npos);
    // A puzzle with neither carries nothing of the kind.
    const std::string plain = page_of(samples::eight_directions());
    EXPECT_EQ(plain.find("data-hidden"), std::string::npos);
    EXPECT_EQ(plain.find("class=\"message\""), std::string::npos);
}

// Nothing on the page tells where a word lies: a puzzle that shows the same
// letters with no solution recorded at all gives the same page, byte for byte.
TEST_F(HtmlPage, GivesNoAnswerAway) {
    for (const engine::puzzle &p : {samples::eight_directions(), samples::accented(), samples::ocean()}) {
        engine::puzzle bare = p;
        for (int r = 0; r < p.rows; ++r)
            for (int c = 0; c < p.cols; ++c) bare.rgrid[r][c] = p.puzzle_letter(r, c), bare.grid[r][c] = engine::BLANK;
        bare.place.assign(p.place.size(), engine::placement{0, 0, 1});
        EXPECT_EQ(page_of(p), page_of(bare));
    }
}

TEST_F(HtmlPage, LeavesOutAWordThatWasNeverPlaced) {
    engine::puzzle p = samples::accented();
    p.place[1].direction = 0;
    const std::string html = page_of(p);
    EXPECT_EQ(html.find(host::cp437_to_utf8(p.word[1].letter) + "</li>"), std::string::npos);
    EXPECT_EQ(all_of(html, "<li[^>]*>([^<]*)</li>").size(), static_cast<std::size_t>(p.number_of_words() - 1));
}

TEST_F(HtmlPage, ShowsThePageOptions) {
    const engine::puzzle p = samples::accented();
    const struct {
        page_options options;
        std::vector<const char *> shown, not_shown;
    } cases[] = {
        {{}, {}, {"class=\"number\"", "class=\"name-line\"", "puzzle large"}},
        {{.number = 7, .seed = 99}, {"<p class=\"number\">Puzzle 7 <small>(seed 99)</small></p>"}, {"class=\"name-line\""}},
        {{.number = 3}, {"<p class=\"number\">Puzzle 3</p>"}, {"seed"}},
        {{.name_line = true, .large_print = true}, {"class=\"name-line\"", "class=\"puzzle large\""}, {"class=\"number\""}},
    };
    for (const auto &c : cases) {
        const std::string html = page_of(p, c.options);
        for (const char *s : c.shown) EXPECT_NE(html.find(s), std::string::npos) << s;
        for (const char *s : c.not_shown) EXPECT_EQ(html.find(s), std::string::npos) << s;
    }
}

// As many puzzles as one file takes, each with its link; a puzzle given
// with its answers is still one section.
TEST_F(HtmlPage, ASetOfAsManyPuzzlesAsOneFileTakes) {
    const engine::puzzle p = samples::accented();
    const int most = pages::format_named("html")->most_puzzles;
    std::vector<pages::page_order> order;
    for (int k = 1; k <= most; ++k)
        for (const bool answers : {false, true}) order.push_back({&p, answers, {.number = k}});
    const std::string html = pages::file_of(*pages::format_named("html"), order, {});
    const std::vector<std::string> links = all_of(html, "<a href=\"#([^\"]*)\">");
    const std::vector<std::string> ids = all_of(html, "<section class=\"puzzle\" id=\"([^\"]*)\"");
    ASSERT_EQ(ids.size(), static_cast<std::size_t>(most));
    EXPECT_EQ(links, ids);
    EXPECT_EQ(ids.back(), "puzzle-100");
    EXPECT_EQ(all_of(page_of(p), "(<nav)").size(), 0u);
}


}  // namespace
