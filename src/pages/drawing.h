// PAGES: the seam between the pages and the forms drawn with cairo (PDF,
// SVG, PNG and the book).  cairo, fontconfig and the score of libraries
// behind them take most of a program's start to load, so the programs
// load the drawn forms as a module of their own (lexigrv-draw.so) when
// the first drawn page is asked for, and a text or JSON run never does;
// the tests and benchmarks link them in.  Either way they are reached
// through this one table, and never let go: fontconfig keeps its tables
// for the life of the process.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/puzzle.h"
#include "pages/book.h"
#include "pages/pages.h"

namespace pages {

struct drawing {
    std::unique_ptr<page_writer> (*open_pdf)(std::FILE *out);
    std::unique_ptr<page_writer> (*open_svg)(std::FILE *out);
    std::unique_ptr<page_writer> (*open_png)(std::FILE *out);
    std::vector<std::string> (*svg_sheets)(const engine::puzzle &p, const page_text &t, const page_options &o,
                                           bool answers, std::string *error);
    std::vector<std::string> (*png_sheets)(const engine::puzzle &p, const page_text &t, const page_options &o,
                                           bool answers, std::string *error);
    std::unique_ptr<book_writer> (*open_book)(std::FILE *out, const book_setup &s, const book_plan &plan);
    book_type (*type_of_book)(const book_setup &s, const book_plan &plan, const engine::puzzle &p,
                              const page_text &t, const page_options &o);
};

// The drawn forms' own table, in the code that draws them.
extern const drawing DRAWN_FORMS;

// The drawn forms as this program has them: linked in, or its module
// loaded on the first call.  nullptr, with *why set to the end of a
// sentence ("lexigrv-draw.so is not in ..."), when they cannot be had.
const drawing *drawn_forms(std::string *why);

}  // namespace pages

// What the module gives: the one name it exports.  The module and the
// programs are built together from the same sources, so the table's types
// are the same on both sides.
#define LEXIGRV_DRAWING_MODULE "lexigrv-draw.so"
#define LEXIGRV_DRAWING_ENTRY "lexigrv_drawing"
extern "C" const pages::drawing *lexigrv_drawing();
