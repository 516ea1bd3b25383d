// The book's plan: the sizes a printer takes, the margins a binding
// needs, and the page every part stands on, known before anything is
// drawn.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "book_parts.h"
#include "pages/book.h"

namespace pages {
namespace {

constexpr double MM = POINTS_PER_INCH / 25.4;

struct named_trim {
    const char *name;
    double width, height;  // inches
};
// Metric sizes are turned into inches here so that one conversion to points serves the whole
// table.
constexpr named_trim TRIMS[] = {
    {"6x9", 6, 9},         {"7x10", 7, 10},           {"8x10", 8, 10},           {"8.25x11", 8.25, 11},
    {"8.5x11", 8.5, 11},   {"a4", 210 / 25.4, 297 / 25.4}, {"a5", 148 / 25.4, 210 / 25.4},
};

// What print-on-demand services print, in inches.
constexpr double LEAST_WIDTH = 4, LEAST_HEIGHT = 6, MOST_WIDTH = 8.5, MOST_HEIGHT = 11.69;

// The inside margin by the page count, in inches.
struct gutter_step {
    int most_pages;
    double inches;
};
// Must rise by page count, because gutter_for() takes the first step that is large enough.
constexpr gutter_step GUTTERS[] = {{150, 0.375}, {300, 0.5}, {500, 0.625}, {700, 0.75}, {MOST_BOOK_PAGES, 0.875}};

// The whole text must be one number above zero, so "6 ", "0" and "-3" all fail. Writing the test
// as !(n > 0) also turns away a NaN.
std::optional<double> number_of(const std::string &text) {
    double n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !(n > 0)) return std::nullopt;
    return n;
}

// A unit at the end covers both measures, and none means inches: "152x229mm" is 152 * MM by 229 *
// MM, while "6inx9in" fails because "6in" is no number.
std::optional<trim_size> measured_trim(const std::string &text) {
    std::string body = text;
    double unit = POINTS_PER_INCH;
    if (body.size() > 2 && body.substr(body.size() - 2) == "mm") body.resize(body.size() - 2), unit = MM;
    else if (body.size() > 2 && body.substr(body.size() - 2) == "in") body.resize(body.size() - 2);
    // Splits at the first x, so "6x9x2" fails on its second half.
    const std::size_t x = body.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    const std::optional<double> w = number_of(body.substr(0, x)), h = number_of(body.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return trim_size{text, *w * unit, *h * unit};
}

std::string inches(double points) {
    char text[32];
    // Three significant digits, so 11.69 shows as 11.7.
    std::snprintf(text, sizeof text, "%.3g", points / POINTS_PER_INCH);
    return text;
}

// Rounds up: 61 entries at 58 to a page give (61 + 57) / 58 = 2.
int pages_of(int items, int per_page) { return (items + per_page - 1) / per_page; }

}  // namespace

std::string trim_names() {
    std::string out;
    for (const named_trim &t : TRIMS) out += std::string(out.empty() ? "" : ", ") + t.name;
    return out;
}

// Names are tried first and must match exactly, so "A4" is not a4. *why is written only on
// failure, when it must point to a string.
std::optional<trim_size> trim_named(const std::string &text, std::string *why) {
    std::optional<trim_size> trim;
    for (const named_trim &t : TRIMS)
        if (text == t.name) trim = trim_size{t.name, t.width * POINTS_PER_INCH, t.height * POINTS_PER_INCH};
    if (!trim) trim = measured_trim(text);
    if (!trim) {
        *why = (text.empty() ? std::string("\"\"") : text) + " is not a trim (" + trim_names() +
               ", or WxH in inches, or WxHmm)";
        return std::nullopt;
    }
    const double w = trim->width / POINTS_PER_INCH, h = trim->height / POINTS_PER_INCH;
    // A4 is 297 / 25.4 = 11.693 inches high, just over the 11.69 limit; without this allowance it
    // would be refused.
    constexpr double ROUNDING = 0.005;
    if (w < LEAST_WIDTH - ROUNDING || h < LEAST_HEIGHT - ROUNDING || w > MOST_WIDTH + ROUNDING ||
        h > MOST_HEIGHT + ROUNDING) {
        *why = text + " (" + inches(trim->width) + " x " + inches(trim->height) +
               " in) is outside the sizes printers take, 4x6 to 8.5x11.69 in";
        return std::nullopt;
    }
    return trim;
}

// A step's own count still belongs to it: 150 pages get 0.375 inch and 151 get 0.5.
double gutter_for(int pages) {
    for (const gutter_step &g : GUTTERS)
        if (pages <= g.most_pages) return g.inches * POINTS_PER_INCH;
    // Reached when puzzles_that_fit() plans a trial book longer than the limit.
    return GUTTERS[std::size(GUTTERS) - 1].inches * POINTS_PER_INCH;
}

double least_outer_margin(bool bleed) { return (bleed ? 0.375 : 0.25) * POINTS_PER_INCH; }

std::vector<int> shared_out(int puzzles, int chapters) {
    std::vector<int> out;
    // The first chapters take the remainder: 10 puzzles in 3 chapters give 4, 3, 3. With no
    // chapters the loop never runs, so nothing is divided by zero.
    for (int c = 0; c < chapters; ++c) out.push_back(puzzles / chapters + (c < puzzles % chapters ? 1 : 0));
    return out;
}

int total_puzzles(const book_setup &s) {
    int n = 0;
    for (const book_chapter &c : s.chapters) n += c.puzzles;
    return n;
}

page_frame frame_of(const book_setup &s, const book_plan &plan, int page) {
    page_frame f;
    f.right_hand = page % 2 == 1;
    const double bleed = s.bleed ? BLEED : 0;
    // One bleed across, since the spine edge has none, but two down, for top and bottom.
    f.sheet_width = s.trim.width + bleed;
    f.sheet_height = s.trim.height + 2 * bleed;
    // The bleed is on the outer edge: left of a left-hand page's trim.
    f.trim_left = f.right_hand ? 0 : bleed;
    f.trim_top = bleed;
    // The spine is at the left of a right-hand page, so the gutter goes there; on a left-hand page
    // it falls at the right. The live width is the same either way.
    f.live_left = f.trim_left + (f.right_hand ? plan.gutter : book::OUTER_MARGIN);
    f.live_top = f.trim_top + book::OUTER_MARGIN;
    f.live_width = s.trim.width - plan.gutter - book::OUTER_MARGIN;
    f.live_height = s.trim.height - 2 * book::OUTER_MARGIN;
    return f;
}

// Title on page 1; the text page on its back; the contents, each chapter
// and the keys each from a right-hand page; blank pages to an even count
// of at least the least a printer binds.
book_plan plan_book(const book_setup &s) {
    book_plan plan;
    const book::book_style &style = book::style_of(s);
    if (!s.front.empty()) plan.front_page = 2;
    // Fixed at 3 even without front text; page 2 is then blank.
    plan.contents_first = 3;
    const double line = style.text * book::LINE_SPACING;
    const double room = s.trim.height - 2 * book::OUTER_MARGIN - book::FOOTER_BAND;
    // A trim 648 points high in ordinary print leaves 552, or 33.45 lines of 16.5; less 3.5 for
    // the heading, that is 29. At least 1 keeps pages_of() from dividing by zero.
    plan.contents_lines = std::max(1, static_cast<int>(room / line - book::CONTENTS_HEADING_LINES));
    const int chapters = static_cast<int>(s.chapters.size());
    // Must count just what contents_of() lists: chapter names only when there are several, each
    // puzzle, and the answers.
    const int entries = (chapters > 1 ? chapters : 0) + total_puzzles(s) + 1;
    plan.contents_pages = pages_of(entries, plan.contents_lines * style.contents_columns);
    int next = plan.contents_first + plan.contents_pages;
    const auto on_right = [&] { next += next % 2 == 0; };
    for (const book_chapter &c : s.chapters) {
        on_right();
        plan.chapter_page.push_back(next);
        for (int k = 0; k < c.puzzles; ++k) plan.puzzle_page.push_back(next++);
    }
    on_right();
    plan.keys_first = next;
    const int n = total_puzzles(s);
    // With six keys to a page, k = 5 is still on the first key page and k = 6 opens the second.
    for (int k = 0; k < n; ++k) plan.key_page.push_back(plan.keys_first + k / s.keys_per_page);
    next += pages_of(n, s.keys_per_page);
    // next - 1 is the last page used; an odd one gains a blank, so 131 becomes 132.
    plan.pages = std::max(LEAST_BOOK_PAGES, next - 1 + (next - 1) % 2);
    // Comes last because it needs the page total; nothing above depends on the gutter.
    plan.gutter = gutter_for(plan.pages);
    return plan;
}

// Halves the range on full trial plans, relying on more puzzles never making a shorter book. A
// result of 0 is not itself tried.
int puzzles_that_fit(const book_setup &s) {
    book_setup trial = s;
    const auto fits = [&](int n) {
        const std::vector<int> counts = shared_out(n, static_cast<int>(s.chapters.size()));
        for (std::size_t c = 0; c < counts.size(); ++c) trial.chapters[c].puzzles = counts[c];
        return plan_book(trial).pages <= MOST_BOOK_PAGES;
    };
    // Each puzzle takes a page of its own, so the page limit is also a ceiling on puzzles.
    int lo = 0, hi = MOST_BOOK_PAGES;
    while (lo < hi) {
        // Rounds up so that the range always shrinks: with lo = 4 and hi = 5, rounding down would
        // try 4 for ever.
        const int mid = (lo + hi + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

namespace book {

std::vector<contents_line> contents_of(const book_setup &s, const book_plan &plan) {
    std::vector<contents_line> lines;
    // Runs on across chapters, matching the order in which plan_book() filled puzzle_page.
    int number = 1;
    for (std::size_t c = 0; c < s.chapters.size(); ++c) {
        if (s.chapters.size() > 1) lines.push_back({s.chapters[c].title, plan.chapter_page[c], true});
        for (int k = 0; k < s.chapters[c].puzzles; ++k, ++number)
            lines.push_back({"Puzzle " + std::to_string(number), plan.puzzle_page[number - 1], false});
    }
    // Marked as a chapter so that it is set in bold, even in a book with a single chapter.
    lines.push_back({"Answers", plan.keys_first, true});
    return lines;
}

}  // namespace book
}  // namespace pages
