// The forms of the pages, and pages made in one go.
#include <algorithm>

#include "host/host.h"
#include "parts.h"

namespace pages {

namespace {

// The largest field lexigrv-make builds, 60 by 60: a grid a printed page
// still shows in letters a reader can find words in (the engine's rows
// would hold 64 columns).
constexpr int LARGEST_FIELD = 60;
static_assert(LARGEST_FIELD <= engine::MOST_COLUMNS);

// Text first: it is the form of any other name.  A text page holds the
// program's field, 23 rows of 40 letters on a line of 78 characters; the
// PDF, the pictures and the page to play hold the largest field.
const page_format FORMAT_TABLE[] = {
    {"text", "text", {nullptr, nullptr}, open_text_writer, engine::GRID_ROWS, engine::GRID_COLS, false, true, 0, nullptr, text_page, false, false},
    {"pdf", "PDF", {".pdf", nullptr}, open_pdf_writer, LARGEST_FIELD, LARGEST_FIELD, false, false, 0, nullptr, nullptr, false, true},
    // A browser holds a hundred puzzles comfortably; a class set beyond
    // that goes into a file each.
    {"html", "HTML", {".html", ".htm"}, open_html_writer, LARGEST_FIELD, LARGEST_FIELD, true, false, 100, nullptr, nullptr, false, false},
    // A picture is one sheet.
    {"svg", "SVG", {".svg", nullptr}, open_svg_writer, LARGEST_FIELD, LARGEST_FIELD, false, false, 1, sheets_of_svg, nullptr, true, true},
    {"png", "PNG", {".png", nullptr}, open_png_writer, LARGEST_FIELD, LARGEST_FIELD, false, false, 1, sheets_of_png, nullptr, false, true},
};

}  // namespace

const std::span<const page_format> PAGE_FORMATS(FORMAT_TABLE);

const page_format *format_named(const std::string &name) {
    for (const page_format &f : PAGE_FORMATS)
        if (name == f.name) return &f;
    return nullptr;
}

const page_format &text_format() { return PAGE_FORMATS[0]; }

const page_format &format_for_file(const std::string &name) {
    for (const page_format &f : PAGE_FORMATS)
        for (const char *suffix : f.suffixes)
            if (suffix && host::has_suffix(name, suffix)) return f;
    return text_format();
}

std::string file_of(const page_format &f, const std::vector<page_order> &pages, const page_text &t,
                    std::string *error) {
    std::string bytes, problem;
    const bool captured = host::capture_stream(
        [&](std::FILE *out) {
            const std::unique_ptr<page_writer> w = f.open(out);
            for (const page_order &p : pages)
                p.answers ? w->answer_page(*p.puzzle, t, p.options) : w->puzzle_page(*p.puzzle, t, p.options);
            problem = w->finish();
        },
        &bytes);
    if (!captured) problem = std::string("The ") + f.shown_name + " could not be made (no memory).";
    if (problem.empty()) return bytes;
    if (error) *error = problem;
    return {};
}

std::string pages_of(const page_format &f, const engine::puzzle &z, const page_text &t, bool puzzle, bool answers,
                     std::string *error) {
    std::vector<page_order> pages;
    if (puzzle) pages.push_back({&z, false, {}});
    if (answers) pages.push_back({&z, true, {}});
    return file_of(f, pages, t, error);
}

crowding crowding_of(const engine::puzzle &z) {
    constexpr std::size_t LONGEST_ORDINARY_LIST = 60;
    constexpr int LARGEST_ORDINARY_SIDE = 40;
    return {words_listed(z).size() > LONGEST_ORDINARY_LIST, std::max(z.n_row, z.n_col) > LARGEST_ORDINARY_SIDE};
}

std::vector<numbered_clue> clues_listed(const engine::puzzle &z, const page_text &t) {
    std::vector<numbered_clue> out;
    if (t.clues.empty()) return out;
    for (const int k : words_in_reading_order(z))
        if (const auto at = t.clues.find(z.word[k].letter); at != t.clues.end())
            out.push_back({k, static_cast<int>(out.size()) + 1, &at->second});
    return out;
}

std::string clue_label(int number) { return std::to_string(number) + "."; }

std::string row_label(int r) {
    constexpr int LETTERS = 26;
    std::string label;
    for (int n = r + 1; n > 0; n = (n - 1) / LETTERS) label.insert(label.begin(), static_cast<char>('A' + (n - 1) % LETTERS));
    return label;
}

}  // namespace pages
