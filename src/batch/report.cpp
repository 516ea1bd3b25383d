#include "report.h"

#include <vector>

#include "difficulty.h"
#include "engine/readings.h"
#include "host/host.h"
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
    int cols;
    std::vector<int> words;
    int &at(int r, int c) { return words[static_cast<std::size_t>(r) * cols + c]; }
};

coverage covered_cells(const engine::puzzle &p) {
    coverage cover{p.cols, std::vector<int>(static_cast<std::size_t>(p.rows) * p.cols, 0)};
    for (int w = 0; w < p.number_of_words(); ++w) {
        const engine::placement &at = p.place[w];
        const engine::step *d = engine::step_of(at.direction);
        for (int k = 0; d && k < p.word[w].length(); ++k) ++cover.at(at.row + k * d->dy, at.col + k * d->dx);
    }
    return cover;
}

json word_entry(const engine::puzzle &p, int w, coverage &cover) {
    const engine::placement &at = p.place[w];
    const engine::step *d = engine::step_of(at.direction);
    int crossings = 0;
    for (int k = 0; k < p.word[w].length(); ++k) crossings += cover.at(at.row + k * d->dy, at.col + k * d->dx) > 1;
    const int row = at.row - p.start_row, column = at.col - p.start_col;
    return {{"word", pages::letters_shown(p, p.word[w].letter)},
            {"row", row},
            {"column", column},
            {"start", pages::row_label(row) + "-" + std::to_string(column + 1)},
            {"direction", compass_name(at.direction)},
            {"dx", d->dx},
            {"dy", d->dy},
            {"crossings", crossings}};
}

// A phrase, a secret word and a word with a clue say so.
json word_entry_of(const engine::puzzle &p, const pages::clue_map &clues, int w, coverage &cover) {
    json entry = word_entry(p, w, cover);
    if (!p.word[w].phrase.empty()) entry["phrase"] = pages::letters_shown(p, p.word[w].phrase);
    if (p.word[w].secret) entry["secret"] = true;
    if (const auto clue = clues.find(p.word[w].letter); clue != clues.end()) entry["clue"] = clue->second;
    return entry;
}

json crossing_cells(const engine::puzzle &p, coverage &cover) {
    json cells = json::array();
    for (int r = p.start_row; r < p.start_row + p.n_row; ++r)
        for (int c = p.start_col; c < p.start_col + p.n_col; ++c)
            if (cover.at(r, c) > 1)
                cells.push_back({{"row", r - p.start_row},
                                 {"column", c - p.start_col},
                                 {"letter", pages::letters_shown(p, std::string(1, p.grid[r][c]))},
                                 {"words", cover.at(r, c)}});
    return cells;
}

json grid_rows(const engine::puzzle &p, bool with_filler) {
    json rows = json::array();
    for (int r = p.start_row; r < p.start_row + p.n_row; ++r) {
        std::string line;
        for (int c = p.start_col; c < p.start_col + p.n_col; ++c)
            line += with_filler ? p.puzzle_letter(r, c) : p.grid[r][c];
        rows.push_back(pages::letters_shown(p, line));
    }
    return rows;
}

// A shaped puzzle's cells, row by row: its letter, or null outside the shape.
json shaped_cells(const engine::puzzle &p) {
    json rows = json::array();
    for (int r = p.start_row; r < p.start_row + p.n_row; ++r) {
        json row = json::array();
        for (int c = p.start_col; c < p.start_col + p.n_col; ++c)
            row.push_back(p.is_outside(r, c) ? json(nullptr) : json(pages::letters_shown(p, std::string(1, p.puzzle_letter(r, c)))));
        rows.push_back(row);
    }
    return rows;
}

const char *compass_of(int dx, int dy) {
    for (const engine::step &s : engine::STEPS)
        if (s.dx == dx && s.dy == dy) return compass_name(s.bit);
    return "";
}

// The readings a fair puzzle may not have (a list word read twice, a
// blocked word), counted; those that lie wholly inside another listed word
// (PEN in PENGUIN), which no layout could avoid, named.
void add_readings(json &report, const engine::puzzle &p) {
    int second = 0, blocked = 0;
    json inside = json::array();
    for (const engine::found_reading &r : engine::stray_readings(p)) {
        if (r.inside >= 0) {
            if (r.word >= 0)
                inside.push_back({{"word", pages::letters_shown(p, p.word[r.word].letter)},
                                  {"start", pages::row_label(r.row - p.start_row) + "-" +
                                                std::to_string(r.col - p.start_col + 1)},
                                  {"direction", compass_of(r.dx, r.dy)},
                                  {"inside", pages::letters_shown(p, p.word[r.inside].letter)}});
            continue;
        }
        (r.word >= 0 ? second : blocked) += 1;
    }
    report["second_readings"] = second;
    report["blocked_readings"] = blocked;
    if (!inside.empty()) report["readings_inside"] = inside;
}

json puzzle_report(const engine::puzzle &p, const pages::clue_map &clues, int number, std::uint32_t seed) {
    coverage cover = covered_cells(p);
    json words = json::array();
    for (int w = 0; w < p.number_of_words(); ++w) words.push_back(word_entry_of(p, clues, w, cover));
    json report = {{"number", number},
            {"seed", seed},
            {"rectangle", {{"top", p.start_row}, {"left", p.start_col}, {"rows", p.n_row}, {"columns", p.n_col}}},
            {"puzzle", grid_rows(p, true)},
            {"solution", grid_rows(p, false)},
            {"words", words},
            {"crossings", p.I_placed},
            {"crossing_cells", crossing_cells(p, cover)},
            {"letters_placed", p.L_placed},
            {"filler_redrawn", p.filler_redraws},
            {"filler_unavoidable", p.filler_unavoidable}};
    add_readings(report, p);
    if (!p.outside.empty()) report["cells"] = shaped_cells(p);
    if (!p.message.empty()) {
        report["message"] = pages::letters_shown(p, p.message);
        json cells = json::array();
        for (const int cell : p.message_cells)
            cells.push_back({cell / p.cols - p.start_row, cell % p.cols - p.start_col});
        report["message_cells"] = cells;
    }
    report["difficulty"] = difficulty_of(p);
    return report;
}

// The report is written a puzzle at a time, laid out as one dump of the
// whole would be.
std::string indented(const std::string &text, const std::string &by) {
    std::string out = by;
    for (char c : text) {
        out += c;
        if (c == '\n') out += by;
    }
    return out;
}

constexpr int JSON_INDENT = 2;
const char EMPTY_PUZZLES[] = "[]\n}";


}  // namespace

std::string report_head(const json &head) {
    std::string text = head.dump(JSON_INDENT);
    return text.substr(0, text.size() - (sizeof EMPTY_PUZZLES - 1)) + "[";
}

std::string report_entry(const engine::puzzle &p, const pages::clue_map &clues, int number, std::uint32_t seed,
                         bool first, std::optional<std::uint32_t> retried_from) {
    json entry = puzzle_report(p, clues, number, seed);
    if (retried_from) entry["retried_from"] = *retried_from;
    return (first ? "\n" : ",\n") + indented(entry.dump(JSON_INDENT), "    ");
}

std::string report_tail() { return "\n  ]\n}\n"; }

}  // namespace batch
