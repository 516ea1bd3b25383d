/*
 * Checks a finished book PDF against the trim, bleed and print size it was meant to have, and
 * prints a verdict for each check. The entry point at the end loads the document once and lends it
 * to six independent checks, which read its boxes, fonts, text and a rendered picture of its pages
 * through poppler. They share no state, and each hands back one result, a failing one naming the
 * first fault it met. Loops count pages from 0, while messages and the contents count them from 1.
 */
#include "preflight.h"

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-font.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-image.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "batch.h"

namespace batch {
namespace {

// Rendered at this many dots an inch: a pixel is 2 points, fine enough
// for a margin of a quarter inch, quick for a book of 800 pages.
constexpr double INK_DPI = 36;
constexpr int DARK = 128;         // a grey below this is ink
constexpr double SIZE_SLACK = 0.05;  // points a box may be off by rounding
// Slack for font sizes, in points: against a least size of 7, text of 6.99 passes and 6.98 fails.
constexpr double TEXT_SLACK = 0.01;

// One check's verdict. The line is complete in itself, as only the mark for ok or FAIL is put
// before it.
struct check_result {
    bool ok;
    std::string line;
};

using document = std::unique_ptr<poppler::document>;
using page = std::unique_ptr<poppler::page>;

std::string points(double p) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", p);
    return text;
}

// The byte array carries no terminating zero, so the string is built from its two ends.
std::string utf8(const poppler::ustring &u) {
    const poppler::byte_array bytes = u.to_utf8();
    return std::string(bytes.begin(), bytes.end());
}

bool near(double a, double b) { return std::abs(a - b) <= SIZE_SLACK; }

check_result page_sizes(const poppler::document &d, const preflight_expectation &want) {
    // Bleed is added once to the width and twice to the height: the spine's side has none, but the
    // head, the foot and the outer edge do. Were the bleed 9, a trim of 432 x 648 would want a
    // page of 441 x 666.
    const double bleed = want.bleed ? pages::BLEED : 0;
    const double width = want.trim.width + bleed, height = want.trim.height + 2 * bleed;
    for (int k = 0; k < d.pages(); ++k) {
        const page p(d.create_page(k));
        const poppler::rectf media = p->page_rect(poppler::media_box), trim = p->page_rect(poppler::trim_box);
        if (!near(media.width(), width) || !near(media.height(), height) || !near(trim.width(), want.trim.width) ||
            !near(trim.height(), want.trim.height))
            return {false, "page size: page " + std::to_string(k + 1) + " is " + points(media.width()) + " x " +
                               points(media.height()) + " pt, trimmed " + points(trim.width()) + " x " +
                               points(trim.height()) + "; the trim " + want.trim.name + " wants " + points(width) +
                               " x " + points(height) + (want.bleed ? " with bleed" : "")};
    }
    return {true, "page size: every page " + points(width) + " x " + points(height) + " pt, trim " + want.trim.name +
                      (want.bleed ? " with bleed" : "")};
}

check_result fonts_embedded(const poppler::document &d) {
    for (const poppler::font_info &f : d.fonts())
        if (!f.is_embedded()) return {false, "fonts: " + f.name() + " is not embedded"};
    return {true, "fonts: every font embedded"};
}

check_result page_count(const poppler::document &d) {
    const int n = d.pages();
    // The message below spells the bounds out, so it has to change together with these constants.
    const bool ok = n % 2 == 0 && n >= pages::LEAST_BOOK_PAGES && n <= pages::MOST_BOOK_PAGES;
    return {ok, "page count: " + std::to_string(n) + (ok ? "" : ", not even within 24-828")};
}

// The grid's letters are the monospaced face; in large print they are
// what must stand 16 points or more.
check_result text_sizes(const poppler::document &d, const preflight_expectation &want) {
    for (int k = 0; k < d.pages(); ++k) {
        const page p(d.create_page(k));
        // The font option is what makes the size and the font name available on each box.
        for (const poppler::text_box &t : p->text_list(poppler::page::text_list_include_font)) {
            const double size = t.get_font_size();
            if (size < LEAST_TEXT - TEXT_SLACK)
                return {false, "text: \"" + utf8(t.text()) + "\" on page " + std::to_string(k + 1) + " is " +
                                   points(size) + " pt, under 7"};
            // The grid is known by its font's name alone, so a change of the monospaced face must
            // keep "Mono" in it. Pages whose text holds "Answers" are let off the large print
            // minimum, though not the general one. That search comes last in the condition because
            // it extracts the whole page's text.
            const bool grid = t.get_font_name().find("Mono") != std::string::npos;
            if (want.large_print && grid && size < LEAST_LARGE_PRINT - TEXT_SLACK &&
                utf8(p->text()).find("Answers") == std::string::npos)
                return {false, "text: the grid of page " + std::to_string(k + 1) + " is " + points(size) +
                                   " pt, under the 16 of large print"};
        }
    }
    return {true, std::string("text: none under 7 pt") + (want.large_print ? ", the grids 16 pt or more" : "")};
}

// The band a page's ink must stay out of, in pixels: the gutter on the
// spine's side, the least margin on the others, and the bleed past them.
struct safe_area {
    int left, top, right, bottom;  // the first and last pixels ink may take
};

safe_area safe_of(const poppler::page &p, int pages_in_book, bool right_hand) {
    const poppler::rectf media = p.page_rect(poppler::media_box), trim = p.page_rect(poppler::trim_box);
    const double scale = INK_DPI / pages::POINTS_PER_INCH;
    // A media box wider than the trim box is taken as the sign of bleed, which decides the outer
    // margin.
    const double outer = pages::least_outer_margin(!near(media.width(), trim.width()));
    const double gutter = pages::gutter_for(pages_in_book);
    // Distances are taken from the media box's left edge, where the picture's column 0 lies. At
    // half a pixel a point, a left limit of 27 points gives 13.5, floored to 13 and widened to 12;
    // a right limit of 405 gives 202.5, raised to 203 and widened to 204.
    const double left = trim.left() - media.left() + (right_hand ? gutter : outer);
    const double right = trim.right() - media.left() - (right_hand ? outer : gutter);
    // A PDF's boxes stand from the bottom; the picture's rows from the top.
    const double top = media.bottom() - trim.bottom() + outer, bottom = media.bottom() - trim.top() - outer;
    // One pixel each way for the smoothing of an edge that stands right on the line.
    return {static_cast<int>(std::floor(left * scale)) - 1, static_cast<int>(std::floor(top * scale)) - 1,
            static_cast<int>(std::ceil(right * scale)) + 1, static_cast<int>(std::ceil(bottom * scale)) + 1};
}

check_result ink_in_margins(const poppler::document &d) {
    poppler::page_renderer r;
    r.set_image_format(poppler::image::format_gray8);
    for (int k = 0; k < d.pages(); ++k) {
        const page p(d.create_page(k));
        const poppler::image im = r.render_page(p.get(), INK_DPI, INK_DPI);
        // Page 1 is a right-hand page with its spine on the left, so even values of k are
        // right-hand.
        const bool right_hand = k % 2 == 0;
        const safe_area s = safe_of(*p, d.pages(), right_hand);
        for (int y = 0; y < im.height(); ++y) {
            // Rows are stepped by the image's own stride, which may exceed its width; in gray8
            // each pixel is one byte.
            const auto *row = reinterpret_cast<const unsigned char *>(im.const_data() + y * im.bytes_per_row());
            for (int x = 0; x < im.width(); ++x) {
                if (row[x] >= DARK || (x >= s.left && x <= s.right && y >= s.top && y <= s.bottom)) continue;
                const bool in_gutter = right_hand ? x < s.left : x > s.right;
                return {false, std::string("ink: page ") + std::to_string(k + 1) + " has ink " +
                                   (in_gutter ? "in the gutter" : "outside the safe area")};
            }
        }
    }
    return {true, "ink: none in the gutter or outside the safe area"};
}

// "Puzzle 7 . . . 12" in the contents: page 12 shows Puzzle 7's title and
// says 12 at its foot.
check_result contents_pages(const poppler::document &d) {
    // The name and number must share a line, with at least two characters between them, the last a
    // space. The physical layout asked for below keeps an entry's number beside its name.
    const std::regex entry("(Puzzle \\d+|Answers)[ .]+ (\\d+)");
    // All texts are gathered first, since an entry points to pages further on.
    std::vector<std::string> texts;
    for (int k = 0; k < d.pages(); ++k) {
        const page p(d.create_page(k));
        texts.push_back(utf8(p->text(poppler::rectf(), poppler::page::physical_layout)));
    }
    int entries = 0;
    for (const std::string &text : texts) {
        if (text.find("Contents") == std::string::npos) continue;
        for (auto at = std::sregex_iterator(text.begin(), text.end(), entry); at != std::sregex_iterator(); ++at) {
            const std::string name = (*at)[1];
            const int number = std::stoi((*at)[2]);
            ++entries;
            if (number < 1 || number > static_cast<int>(texts.size()))
                return {false, "contents: " + name + " on page " + std::to_string(number) + ", which the book lacks"};
            const std::string &there = texts[static_cast<std::size_t>(number - 1)];
            // The blanks required on both sides keep "Puzzle 1" from being found in "Puzzle 12";
            // likewise the footer for page 12 is not met by 112.
            const std::regex title("(^|\\s)" + name + "(\\s|$)");
            const std::regex footer("(^|\\s)" + std::to_string(number) + "\\s*$");
            if (!std::regex_search(there, title) || !std::regex_search(there, footer))
                return {false, "contents: " + name + " is not on page " + std::to_string(number)};
        }
    }
    // Without this, a book with no contents would pass with nothing compared.
    if (entries == 0) return {false, "contents: no contents found"};
    return {true, "contents: " + std::to_string(entries) + " entries, each on its page"};
}

}  // namespace

bool preflight(const std::string &file, const preflight_expectation &want) {
    // poppler's complaints about a damaged file are the checks' to tell.
    poppler::set_debug_error_function([](const std::string &, void *) {}, nullptr);
    const document d(poppler::document::load_from_file(file));
    // The checks below dereference the document, so they rely on fail not returning.
    if (!d || d->is_locked()) fail(EXIT_USAGE, shown_name(file) + ": not a PDF that can be read");
    // Every check runs before anything is printed, so one failure does not hide the others'
    // verdicts.
    const check_result results[] = {page_sizes(*d, want), fonts_embedded(*d), text_sizes(*d, want),
                                    ink_in_margins(*d), page_count(*d), contents_pages(*d)};
    bool all = true;
    for (const check_result &r : results) {
        std::cout << (r.ok ? "ok   " : "FAIL ") << r.line << '\n';
        all = all && r.ok;
    }
    std::cout.flush();
    return all;
}

}  // namespace batch
