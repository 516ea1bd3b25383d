// PAGES: what the printed forms (PDF, SVG, PNG) share.  A page is laid out
// once, as sheets of placed texts, rules and a grid, in points; each form
// then only draws those sheets on its own cairo surface, so the three
// forms of a page are one picture.
#pragma once

#include <cairo.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/puzzle.h"
#include "pages/book.h"
#include "pages/pages.h"

namespace pages::print {

// ------------------------------------------------------------------ paper
struct paper_size {
    const char *name;
    double width, height;     // points, portrait
    int width_mm, height_mm;  // as the locale gives them
};
// LEXIGRV_PAPER, else the locale's paper, else A4.
const paper_size &chosen_paper();

// ------------------------------------------------------------------ fonts
enum face { SANS, SANS_BOLD, MONO };

// Text is measured and drawn with unhinted metrics everywhere, so that a
// page laid out once draws alike on a PDF, an SVG and a bitmap.
void use_plain_metrics(cairo_t *cr);
// cairo 1.16 shares each font's glyph cache among all its users and does
// not guard it between threads: every page is laid out, drawn and
// finished holding this, so that pages made on several threads at once
// take their turns.
std::unique_lock<std::mutex> hold_fonts();
void use_face(cairo_t *cr, face f, double size);
// Ends a document: its drawing and its surface finished and let go, under
// the fonts' lock; the first fault of either, or success.  Both are left
// null, so that a second call does nothing.
cairo_status_t close_document(cairo_t *&cr, cairo_surface_t *&surface);

// --------------------------------------------------------------- a sheet
struct placed_text {
    std::string utf8;
    face f;
    double size, grey;
    double x, baseline;
};

// A drawn line: the name and date rules, a message's blanks.
struct placed_rule {
    double x0, y0, x1, y1;
    double width;
};

// The frame stands this many cell pitches off the letters.
constexpr double FRAME_PAD = 0.3;

// The grid's frame and cells, and on a key the labels round it.
struct grid_place {
    double left = 0, top = 0;  // the frame's corner
    double pitch = 0, letter = 0, label = 0;
    double label_room = 0, label_room_top = 0;  // points beside and over the frame
    bool answers = false;
    // The column numbers on two lines, the odd ones on the lower.
    bool staggered = false;
    // Labels on the first row and column and every so many after (1: all).
    int label_every = 1;
};

struct laid_sheet {
    double width = 0, height = 0;
    std::vector<placed_text> texts;
    std::vector<placed_rule> rules;
    std::optional<grid_place> grid;
};

// A puzzle page, or its key, as the sheets it is printed on: one, or two
// for a key whose table does not fit beside or under a grid as large as
// the puzzle page's.  Both pages of a puzzle turn the same way, chosen by
// the size of the grid alone, so a set of one size is all one way round.
std::vector<laid_sheet> lay_out_page(const engine::puzzle &z, const page_text &t, const page_options &o, bool answers,
                                     const paper_size &paper);

// A puzzle page laid out upright in a room of the given size, without
// margins of its own (a book's page has its binding's); and one key of
// several on a page, its grid as large as the cell holds.
laid_sheet lay_out_in_room(const engine::puzzle &z, const page_text &t, const page_options &o, double width,
                           double height);
laid_sheet lay_out_key_cell(const engine::puzzle &z, const std::string &label, const page_options &o, double width,
                            double height);

void draw_sheet(cairo_t *cr, const engine::puzzle &z, const laid_sheet &s);

// What a viewer calls the page: "Puzzle 7: Wild animals".
std::string sheet_title(const page_text &t, const page_options &o, bool answers);

// The drawn forms, as the table of the seam (drawing.h) names them.
std::unique_ptr<page_writer> open_pdf(std::FILE *out);
std::unique_ptr<page_writer> open_svg(std::FILE *out);
std::unique_ptr<page_writer> open_png(std::FILE *out);
std::unique_ptr<book_writer> open_book(std::FILE *out, const book_setup &s, const book_plan &plan);
book_type type_of_book(const book_setup &s, const book_plan &plan, const engine::puzzle &p, const page_text &t,
                       const page_options &o);

// The sheet forms' files.
std::vector<std::string> svg_sheets(const engine::puzzle &z, const page_text &t, const page_options &o, bool answers,
                                    std::string *error);
std::vector<std::string> png_sheets(const engine::puzzle &z, const page_text &t, const page_options &o, bool answers,
                                    std::string *error);

}  // namespace pages::print
