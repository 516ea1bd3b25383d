// PAGES: the book's own design, which its plan and its pages share: the
// contents' lines are counted where they are drawn.
#pragma once

#include "pages/book.h"

namespace pages::book {

// Half an inch on the outer edges, top and bottom: past the least a
// printer asks for, with or without bleed, so that a trim a little off
// still leaves every letter on the page.
constexpr double OUTER_MARGIN = 0.5 * POINTS_PER_INCH;
// The footer's page number stands in a band at the foot of the room.
constexpr double FOOTER_BAND = 24;
constexpr double LINE_SPACING = 1.5;

// The sizes of the book's own text, in points: ordinary and large print.
struct book_style {
    double title, subtitle, author, heading, text, footer;
    int contents_columns;
};
constexpr book_style BOOK_STYLES[] = {
    {30, 16, 13, 20, 11, 10, 2},
    {36, 22, 18, 26, 16, 16, 1},
};
inline const book_style &style_of(const book_setup &s) { return BOOK_STYLES[s.large_print ? 1 : 0]; }

// The room a contents page's heading takes, in lines of its text.
constexpr double CONTENTS_HEADING_LINES = 3.5;

// One line of the contents: a chapter's name or a puzzle's, and its page.
struct contents_line {
    std::string text;
    int page;
    bool chapter;
};
std::vector<contents_line> contents_of(const book_setup &s, const book_plan &plan);

}  // namespace pages::book
