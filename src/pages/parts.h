// PAGES: what the forms share with each other, and not with anything that
// asks for pages.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/puzzle.h"
#include "lists/alphabets.h"
#include "pages/pages.h"

namespace pages {

// The words a puzzle page lists: a secret word is hidden but not listed.
// Text pages list them as the program does (in the list's order, where the
// accented capitals come after Z); the other forms in a reader's order,
// each accented letter beside its plain one (ÉCOLE among the E words).
std::vector<int> words_listed(const engine::puzzle &z);
std::vector<int> words_in_reading_order(const engine::puzzle &z);
// A clue sheet's clues, numbered from 1 in the order the word list would
// be shown; none for a list without clues.  Every form numbers them so,
// and a key finds a word's number by its index.
struct numbered_clue {
    int word;  // its index in the puzzle
    int number;
    const std::string *clue;
};
std::vector<numbered_clue> clues_listed(const engine::puzzle &z, const page_text &t);
// "7." for a clue's number on the pages.
std::string clue_label(int number);
// A word's start as the answers name it, "C-12" (row label, column from 1).
std::string start_of(const engine::puzzle &z, int k);
// A hidden message as the puzzle page asks for it: a blank for each
// letter, "_ _ _   _ _", three spaces where a word ends.
std::string message_blanks(const std::string &message);
// A direction's printed name, padded to the solution table's column.
const char *printed_direction(int bit);

// What makes a puzzle larger than the ordinary design is laid out for: a
// list longer than four columns of fifteen words, a grid of more than 40
// rows or columns.  Its pages set a long list smaller and in more columns,
// and the letters of a large grid's small cells as large as the cells
// hold; the pages of any other puzzle are as the ordinary design has them.
struct crowding {
    bool long_list = false, large_grid = false;
    bool any() const { return long_list || large_grid; }
};
crowding crowding_of(const engine::puzzle &z);

// The date a PDF gives itself: SOURCE_DATE_EPOCH's, or "" for cairo's own.
std::string reproducible_date();

// The forms' writers.  PDF, SVG and PNG, and the sheets of the last two,
// are drawn: these go through drawn_forms() (drawing.h).
std::unique_ptr<page_writer> open_text_writer(std::FILE *out);
std::string text_page(const engine::puzzle &z, const page_text &t, const page_options &o, bool answers);
std::unique_ptr<page_writer> open_pdf_writer(std::FILE *out);
std::unique_ptr<page_writer> open_html_writer(std::FILE *out);
std::unique_ptr<page_writer> open_svg_writer(std::FILE *out);
std::unique_ptr<page_writer> open_png_writer(std::FILE *out);
std::vector<std::string> sheets_of_svg(const engine::puzzle &z, const page_text &t, const page_options &o, bool answers,
                                       std::string *error);
std::vector<std::string> sheets_of_png(const engine::puzzle &z, const page_text &t, const page_options &o, bool answers,
                                       std::string *error);

// The alphabet a puzzle's letters are written in (nullptr for the
// program's own), and whether its text reads right to left.
const lists::alphabet *alphabet_of(const engine::puzzle &z);
bool reads_right_to_left(const engine::puzzle &z);

}  // namespace pages
