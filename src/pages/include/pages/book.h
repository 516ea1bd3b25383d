// A puzzle book: one PDF interior a print-on-demand service takes as it
// is.  Its pages are planned before any puzzle is drawn (the contents
// gives the page of every puzzle and key), then written as they come: the
// front matter from the plan alone, the puzzles one a page, the keys
// several a page at the back, so that a book of hundreds of puzzles never
// waits in memory.  Every puzzle and key page is the printed pages' own
// design, set in the room the binding leaves.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/puzzle.h"
#include "pages/pages.h"

namespace pages {

constexpr double POINTS_PER_INCH = 72;
constexpr double BLEED = 0.125 * POINTS_PER_INCH;
constexpr int LEAST_BOOK_PAGES = 24, MOST_BOOK_PAGES = 828;

// The finished page, in points, portrait.
struct trim_size {
    std::string name;  // as asked: "6x9", "a5", "150x210mm"
    double width, height;
};
// "6x9", "8.5x11", "a4", "a5", or any WxH in inches, or in mm with "mm"
// after it; nullopt with *why (one line) for a size no printer takes.
std::optional<trim_size> trim_named(const std::string &text, std::string *why);
// The named trims, for the help: "6x9, 7x10, ...".
std::string trim_names();

// The inside margin for a book of so many pages: a thicker book's pages
// bend further into the spine.
double gutter_for(int pages);
// The least margin on the outer edges, from the trim.
double least_outer_margin(bool bleed);

struct book_chapter {
    std::string title;
    int puzzles = 0;
};

struct book_setup {
    std::string title, subtitle, author;  // UTF-8
    std::vector<std::string> front;       // the text page's paragraphs; none for no page
    trim_size trim{"6x9", 6 * POINTS_PER_INCH, 9 * POINTS_PER_INCH};
    bool bleed = false;
    int keys_per_page = 4;
    bool large_print = false;
    std::vector<book_chapter> chapters;
};

// Where each part of a book stands, by page number from 1 (odd pages are
// right-hand pages).  A page none of these names is blank.
struct book_plan {
    int front_page = 0;  // 0 for none
    int contents_first = 0, contents_pages = 0, contents_lines = 0;  // lines a contents page holds
    std::vector<int> chapter_page;  // where each chapter's first puzzle stands
    std::vector<int> puzzle_page;   // of puzzle n at [n - 1]
    int keys_first = 0;
    std::vector<int> key_page;  // of puzzle n's key at [n - 1]
    int pages = 0;              // even, and at least LEAST_BOOK_PAGES
    double gutter = 0;
};
book_plan plan_book(const book_setup &s);
// A book's puzzles shared among its chapters, the first ones taking one
// more where they do not share out evenly.
std::vector<int> shared_out(int puzzles, int chapters);
int total_puzzles(const book_setup &s);
// The most puzzles a book of these chapters' proportions holds within
// MOST_BOOK_PAGES.
int puzzles_that_fit(const book_setup &s);

// A page's place on its sheet: the sheet (the trim, and the bleed on its
// three outer edges), where the trim stands on it, and the room inside
// the margins, all in points from the sheet's top-left corner.
struct page_frame {
    double sheet_width, sheet_height;
    double trim_left, trim_top;
    double live_left, live_top, live_width, live_height;
    bool right_hand;
};
page_frame frame_of(const book_setup &s, const book_plan &plan, int page);

// The book going into one PDF: the front matter is written when it is
// opened; then every puzzle in order, then every key in order; finish()
// adds the blank pages left and ends the file ("" or a message).
class book_writer {
public:
    virtual ~book_writer() = default;
    virtual void puzzle(int number, const engine::puzzle &p, const page_text &t, const page_options &o) = 0;
    virtual void key(int number, const engine::puzzle &p, const page_text &t, const page_options &o) = 0;
    virtual std::string finish() = 0;
};
std::unique_ptr<book_writer> open_book_writer(std::FILE *out, const book_setup &s, const book_plan &plan);

// The smallest type a puzzle's page and its key would be set in, in
// points: a grid too large for the trim, or for its keys' share of a page,
// comes out smaller than a printer takes.
struct book_type {
    double page_grid, page, key;
};
book_type book_type_of(const book_setup &s, const book_plan &plan, const engine::puzzle &p, const page_text &t,
                       const page_options &o);

}  // namespace pages
