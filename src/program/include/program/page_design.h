// The pages of a puzzle beyond the printed text pages: the PDF of every
// program and the page to play in a browser.  Both take the puzzle from
// the engine and the title and instructions as they stand (puzzle_title,
// instruc), which they only read, so pages of several puzzles may be laid
// out at the same time.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/puzzle.h"

// What a page shows besides the puzzle: its number in a set and the seed
// that builds it again, and the choices of lexigrv-make's page design.
struct page_options {
    int number = 0;          // in a set of more than one; 0 shows none
    std::uint32_t seed = 0;  // shown small with the number
    bool name_line = false;  // a line for the solver's name and the date
    bool large_print = false;
};

// A PDF of any number of pages, written to out as each page is finished,
// so that a set of thousands of puzzles never waits in memory.
class pdf_stream {
public:
    virtual ~pdf_stream() = default;
    virtual void puzzle_page(const engine::puzzle &p, const page_options &o) = 0;
    virtual void answer_page(const engine::puzzle &p, const page_options &o) = 0;
    // Ends the document: "" when every page is written, else a message.
    virtual std::string finish() = 0;
};
// out stays the caller's, open, after finish().
std::unique_ptr<pdf_stream> open_pdf_stream(std::FILE *out);

// One HTML file that plays the puzzles in a browser (a chooser when there
// are several); options[k] belongs to puzzles[k].
constexpr int MOST_HTML_PUZZLES = 100;
std::string html_document(const std::vector<const engine::puzzle *> &puzzles,
                          const std::vector<page_options> &options);
// Why a set of count puzzles cannot go into one HTML file, or "" when it
// can; the caller asks before it lays the page out.
std::string html_refusal(int count);
// A page file whose name ends in ".html" or ".htm" (any case) gets the page.
bool is_html_name(const std::string &name);
