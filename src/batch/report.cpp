/*
 * Turns built puzzles into the text of a JSON report, with head, entries and tail made apart and
 * joined by the caller in that order. An entry first counts how many words lie on each cell, and
 * that one count feeds both the words' crossings and the list of crossing cells. The puzzle is
 * indexed by the whole field, while positions inside an entry are given from the corner of its
 * rectangle, start_row and start_col. Letters pass through pages::letters_shown on their way out.
 */
#include "report.h"

#include <vector>

#include "difficulty.h"
#include "engine/readings.h"
#include "host/host.h"
#include "json_out.h"
#include "lists/directions.h"
#include "pages/pages.h"

namespace batch {
namespace {

const char *compass_name(int bit) {
    const lists::direction_info *d = lists::direction_by_bit(bit);
    return d ? d->file_name : "";
}

// How many placed words cover each cell of the field.
struct coverage {
    // Cells are stored row by row with the field's full width as stride: with 20 columns, row 3
    // and column 5 is entry 65. at() checks no bounds, so callers keep both in range.
    int cols;
    std::vector<int> words;
    int &at(int r, int c) { return words[static_cast<std::size_t>(r) * cols + c]; }
};

// Walks each word from its start by its direction's step, adding one per letter, so 1 is a lone
// letter and more is a crossing. It spans the whole field because placements are held in field
// coordinates.
coverage covered_cells(const engine::puzzle &p) {
    coverage cover{p.cols, std::vector<int>(static_cast<std::size_t>(p.rows) * p.cols, 0)};
    for (int w = 0; w < p.number_of_words(); ++w) {
        const engine::placement &at = p.place[w];
        const engine::step *d = engine::step_of(at.direction);
        for (int k = 0; d && k < p.word[w].length(); ++k) ++cover.at(at.row + k * d->dy, at.col + k * d->dx);
    }
    return cover;
}

void write_word(json_out &out, const engine::puzzle &p, const pages::clue_map &clues, int w, coverage &cover) {
    const engine::placement &at = p.place[w];
    const engine::step *d = engine::step_of(at.direction);
    int crossings = 0;
    // The word's own letter is already in the count, hence more than 1. A cell shared by three
    // words adds one, not two.
    for (int k = 0; k < p.word[w].length(); ++k) crossings += cover.at(at.row + k * d->dy, at.col + k * d->dx) > 1;
    const int row = at.row - p.start_row, column = at.col - p.start_col;
    out.open_object();
    out.key("word").text(pages::letters_shown(p, p.word[w].letter));
    out.key("row").number(row);
    out.key("column").number(column);
    // The label counts columns from 1, the column key from 0: a word at field column 7 in a
    // rectangle starting at 4 has column 3 and a start ending in "-4".
    out.key("start").text(pages::row_label(row) + "-" + std::to_string(column + 1));
    out.key("direction").text(compass_name(at.direction));
    out.key("dx").number(d->dx);
    out.key("dy").number(d->dy);
    out.key("crossings").number(crossings);
    // A phrase, a secret word and a word with a clue say so.
    if (!p.word[w].phrase.empty()) out.key("phrase").text(pages::letters_shown(p, p.word[w].phrase));
    if (p.word[w].secret) out.key("secret").boolean(true);
    if (const auto clue = clues.find(p.word[w].letter); clue != clues.end()) out.key("clue").text(clue->second);
    out.close();
}

void write_crossing_cells(json_out &out, const engine::puzzle &p, coverage &cover) {
    out.open_array();
    for (int r = p.start_row; r < p.start_row + p.n_row; ++r)
        for (int c = p.start_col; c < p.start_col + p.n_col; ++c)
            if (cover.at(r, c) > 1) {
                out.open_object();
                out.key("row").number(r - p.start_row);
                out.key("column").number(c - p.start_col);
                out.key("letter").text(pages::letters_shown(p, std::string(1, p.grid[r][c])));
                out.key("words").number(cover.at(r, c));
                out.close();
            }
    out.close();
}

// Each row becomes one string, one stored character per cell, converted as a whole. The solution
// takes the grid as it stands; the puzzle asks puzzle_letter.
void write_grid_rows(json_out &out, const engine::puzzle &p, bool with_filler) {
    out.open_array();
    std::string line;
    for (int r = p.start_row; r < p.start_row + p.n_row; ++r) {
        line.clear();
        for (int c = p.start_col; c < p.start_col + p.n_col; ++c)
            line += with_filler ? p.puzzle_letter(r, c) : p.grid[r][c];
        out.text(pages::letters_shown(p, line));
    }
    out.close();
}

// A shaped puzzle's cells, row by row: its letter, or null outside the shape.
void write_shaped_cells(json_out &out, const engine::puzzle &p) {
    out.open_array();
    for (int r = p.start_row; r < p.start_row + p.n_row; ++r) {
        out.open_array();
        for (int c = p.start_col; c < p.start_col + p.n_col; ++c)
            if (p.is_outside(r, c))
                out.null();
            else
                out.text(pages::letters_shown(p, std::string(1, p.puzzle_letter(r, c))));
        out.close();
    }
    out.close();
}

// Stray readings carry a step rather than a direction bit, so the bit is found back through the
// table of steps; no match gives an empty string.
const char *compass_of(int dx, int dy) {
    for (const engine::step &s : engine::STEPS)
        if (s.dx == dx && s.dy == dy) return compass_name(s.bit);
    return "";
}

// The readings a fair puzzle may not have (a list word read twice, a
// blocked word), counted; those that lie wholly inside another listed word
// (PEN in PENGUIN), which no layout could avoid, named.
void write_readings(json_out &out, const engine::puzzle &p) {
    int second = 0, blocked = 0;
    std::vector<engine::found_reading> inside;
    for (const engine::found_reading &r : engine::stray_readings(p)) {
        // A negative inside means no listed word contains the reading, and a negative word marks a
        // blocked one. A blocked word inside a listed word matches neither branch and is left out
        // of the report.
        if (r.inside < 0)
            (r.word >= 0 ? second : blocked) += 1;
        else if (r.word >= 0)
            inside.push_back(r);
    }
    out.key("second_readings").number(second);
    out.key("blocked_readings").number(blocked);
    if (inside.empty()) return;
    out.key("readings_inside").open_array();
    for (const engine::found_reading &r : inside) {
        out.open_object();
        out.key("word").text(pages::letters_shown(p, p.word[r.word].letter));
        out.key("start").text(pages::row_label(r.row - p.start_row) + "-" + std::to_string(r.col - p.start_col + 1));
        out.key("direction").text(compass_of(r.dx, r.dy));
        out.key("inside").text(pages::letters_shown(p, p.word[r.inside].letter));
        out.close();
    }
    out.close();
}

void write_message(json_out &out, const engine::puzzle &p) {
    out.key("message").text(pages::letters_shown(p, p.message));
    out.key("message_cells").open_array();
    // A message cell is one number, row times cols plus column: with 20 columns, cell 65 is row 3,
    // column 5, and a rectangle starting at row 2, column 1 gives the pair [1, 4].
    for (const int cell : p.message_cells)
        out.open_array().number(cell / p.cols - p.start_row).number(cell % p.cols - p.start_col).close();
    out.close();
}

void write_puzzle(json_out &out, const engine::puzzle &p, const pages::clue_map &clues, int number, std::uint32_t seed,
                  std::optional<std::uint32_t> retried_from) {
    coverage cover = covered_cells(p);
    out.open_object();
    out.key("number").number(number);
    out.key("seed").number(seed);
    out.key("rectangle").open_object();
    out.key("top").number(p.start_row).key("left").number(p.start_col);
    out.key("rows").number(p.n_row).key("columns").number(p.n_col);
    out.close();
    write_grid_rows(out.key("puzzle"), p, true);
    write_grid_rows(out.key("solution"), p, false);
    out.key("words").open_array();
    for (int w = 0; w < p.number_of_words(); ++w) write_word(out, p, clues, w, cover);
    out.close();
    // Taken from the puzzle's own tally, not summed from the words, where a shared cell counts
    // once for every word on it.
    out.key("crossings").number(p.I_placed);
    write_crossing_cells(out.key("crossing_cells"), p, cover);
    out.key("letters_placed").number(p.L_placed);
    out.key("filler_redrawn").number(p.filler_redraws);
    out.key("filler_unavoidable").number(p.filler_unavoidable);
    write_readings(out, p);
    if (!p.outside.empty()) write_shaped_cells(out.key("cells"), p);
    if (!p.message.empty()) write_message(out, p);
    write_difficulty(out.key("difficulty"), p);
    if (retried_from) out.key("retried_from").number(*retried_from);
    out.close();
}

constexpr int JSON_INDENT = 2;
const char EMPTY_PUZZLES[] = "[]\n}";
// The puzzles' array sits one level in, its entries two.
constexpr int ENTRY_LEVEL = 2;

}  // namespace

// An indented dump whose last key is an empty array ends in the four characters of EMPTY_PUZZLES;
// they are cut and the bracket is opened again for the entries. A key after "puzzles", or an entry
// already in it, would put the cut in the wrong place.
std::string report_head(const json &head) {
    std::string text = head.dump(JSON_INDENT);
    return text.substr(0, text.size() - (sizeof EMPTY_PUZZLES - 1)) + "[";
}

void append_report_entry(std::string &out, const engine::puzzle &p, const pages::clue_map &clues, int number,
                         std::uint32_t seed, bool first, std::optional<std::uint32_t> retried_from) {
    json_out entry(out, ENTRY_LEVEL, first);
    write_puzzle(entry, p, clues, number, seed, retried_from);
}

std::string report_entry(const engine::puzzle &p, const pages::clue_map &clues, int number, std::uint32_t seed,
                         bool first, std::optional<std::uint32_t> retried_from) {
    std::string out;
    append_report_entry(out, p, clues, number, seed, first, retried_from);
    return out;
}

// The two blanks before the bracket are one level of JSON_INDENT written out by hand, so the two
// must change together.
std::string report_tail() { return "\n  ]\n}\n"; }

}  // namespace batch
