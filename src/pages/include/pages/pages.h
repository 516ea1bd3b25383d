// The pages of a puzzle, in every form they take: the printed text pages,
// a PDF, SVG and PNG pictures of the same printed pages, and the page to
// play in a browser.  A page is made from values
// alone (the puzzle, what it says besides, the page options), so pages of
// several puzzles may be laid out at once; nothing here knows of a screen.
//
// Every form is a page_writer, named by a row of PAGE_FORMATS: the
// program's "to file" and lexigrv-make both choose their form there, so a
// new form is its writer and its row.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/puzzle.h"

namespace pages {

// The printed pages are laid out for this many characters a line, and the
// texts on them keep within these limits.
constexpr int PRINT_WIDTH = 78;
constexpr int MAX_TITLE_LEN = 70;
constexpr int MAX_INSTRUCT = 6;
constexpr int MAX_INSTRUCT_LEN = 70;

// The clue each listed word is found by, in UTF-8 as the list gives it,
// by the word's letters as the puzzle keeps them (engine::word_record's
// letter).  A set's puzzles may each draw their own words from the list,
// so a page takes the clues of the words its puzzle has.
using clue_map = std::map<std::string, std::string>;

// What a puzzle page says besides the puzzle, in the program's characters.
struct page_text {
    std::string title;                      // "" for none
    std::vector<std::string> instructions;  // one line each
    // Title and instructions are UTF-8 already (a puzzle in an alphabet of
    // its own), not the program's characters.
    bool utf8 = false;
    // A list with clues: the pages list the clues, numbered, in place of
    // the words, and only the key gives the words.  Empty for a list of
    // words alone.
    clue_map clues{};
};

// The bytes of a puzzle's letters (a word, the grid's, the message's) as
// its pages write them, in its alphabet and case; and a page's own text.
std::string letters_shown(const engine::puzzle &z, const std::string &letters);
// Words (a list's, the message's) as a list writes them: with the final
// forms of an alphabet that has them at each word's end (ך, ς), which the
// grid writes as the usual letters.
std::string words_shown(const engine::puzzle &z, const std::string &letters);
// Text of a puzzle whose alphabet reads right to left, in the order its
// characters are drawn from left to right (cairo lays out no bidi text).
// It is built with the drawn forms, so only what links them calls it.
std::string drawn_order(const engine::puzzle &z, const std::string &utf8);
std::string text_shown(const page_text &t, const std::string &text);

// What a page shows besides the puzzle: its number in a set and the seed
// that builds it again, and the choices of lexigrv-make's page design.
struct page_options {
    int number = 0;          // in a set of more than one; 0 shows none
    std::uint32_t seed = 0;  // shown small with the number
    bool name_line = false;  // a line for the solver's name and the date
    bool large_print = false;
    // A line over the grid: the directions the words run in, and how many
    // secret words there are besides the list.
    bool hint_line = false;
    // The seed is the puzzle's own (a PDF then names it in its subject).
    bool seed_known = false;
    int dpi = 300;  // of a PNG page
};

// Pages of one form going into one file as they come, so that a set of
// thousands of puzzles never waits in memory.  out stays the caller's,
// open, after finish().
class page_writer {
public:
    virtual ~page_writer() = default;
    virtual void puzzle_page(const engine::puzzle &p, const page_text &t, const page_options &o) = 0;
    virtual void answer_page(const engine::puzzle &p, const page_text &t, const page_options &o) = 0;
    // Ends the file: "" when every page is written, else a message.
    virtual std::string finish() = 0;
};

struct page_format {
    const char *name;
    const char *shown_name;  // as messages name it: "PDF"
    // The endings of the file names that ask for it, in any case (nullptr
    // where there are fewer).
    std::array<const char *, 2> suffixes;
    std::unique_ptr<page_writer> (*open)(std::FILE *out);
    // The tallest and the widest field its pages can hold.
    int most_rows, most_cols;
    // One page plays the puzzle and shows its answers too, whichever pages
    // were asked for.
    bool holds_answers;
    // Two files of its pages put end to end are one file of them all.
    bool joins;
    // The most puzzles one file holds; 0 for any number.
    int most_puzzles;
    // A form that takes a file a sheet (SVG, PNG) gives a page as the
    // whole files of its sheets: one, or two for a key whose table runs on
    // to a sheet of its own; none, with *error set, when they cannot be made.
    // nullptr for a form whose file holds many pages; the writer of a
    // sheet form takes one sheet and refuses more.
    std::vector<std::string> (*sheets_of)(const engine::puzzle &p, const page_text &t, const page_options &o,
                                          bool answers, std::string *error);
    // A form whose file is its pages end to end gives each page's bytes
    // alone, so that a set's pages may be laid out on many threads at once;
    // nullptr for a form whose file is more than its pages.
    std::string (*page_of)(const engine::puzzle &p, const page_text &t, const page_options &o, bool answers);
    // Its bytes number what cairo draws by the count of drawings the whole
    // process has made (an SVG's "surface44"), so they come out the same
    // only when every picture of the run is drawn in order, on one thread.
    bool drawn_in_order;
    // Drawn with cairo, by the module a program loads for it.
    bool drawn;
};
extern const std::span<const page_format> PAGE_FORMATS;
// "" when this program can draw pages of the drawn forms (PDF, SVG, PNG, a
// book: "PDF" names it); else the line that says why not, so that a run
// is refused before it builds what it could not write.
std::string why_not_drawn(const char *form);
// nullptr for a name no form has.
const page_format *format_named(const std::string &name);
// The form a file's name asks for by its ending; text pages for any other.
const page_format &format_for_file(const std::string &name);
const page_format &text_format();

// One page of a file made in one go.
struct page_order {
    const engine::puzzle *puzzle;
    bool answers;
    page_options options;
};
// The whole file; "" with *error set (when given) when it cannot be made.
std::string file_of(const page_format &f, const std::vector<page_order> &pages, const page_text &t,
                    std::string *error = nullptr);
// A puzzle's pages as the program writes them: its puzzle page and its
// answer page, as asked.
std::string pages_of(const page_format &f, const engine::puzzle &z, const page_text &t, bool puzzle, bool answers,
                     std::string *error = nullptr);

// The name the pages give row r (from 0) of a rectangle: A to Z, then AA,
// AB and on, as spreadsheets name their columns.
std::string row_label(int r);

}  // namespace pages
