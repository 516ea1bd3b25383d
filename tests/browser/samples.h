// The puzzles the browser page is tried on, built by the engine from fixed
// seeds, and an independent reading of where each word lies.  The HTML
// suite checks the page's text; the browser script plays the same pages.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/puzzle.h"
#include "pages/pages.h"

namespace samples {

constexpr int ALL = 255;

// One place a word reads: its first and last letter, row and column from
// the rectangle's corner.
struct reading {
    int r0, c0, r1, c1;
    bool operator==(const reading &) const = default;
};

// Every place where word w reads in one of the given directions, within the
// rectangle, in reading order.
inline std::vector<reading> readings(const engine::puzzle &p, const std::string &w, int dirs) {
    std::vector<reading> out;
    const int n = static_cast<int>(w.size());
    for (int r = 0; r < p.n_row; ++r)
        for (int c = 0; c < p.n_col; ++c)
            for (const engine::step &s : engine::STEPS) {
                if (!(dirs & s.bit)) continue;
                const int r1 = r + (n - 1) * s.dy, c1 = c + (n - 1) * s.dx;
                if (r1 < 0 || r1 >= p.n_row || c1 < 0 || c1 >= p.n_col) continue;
                bool same = true;
                for (int k = 0; k < n && same; ++k)
                    same = p.puzzle_letter(p.start_row + r + k * s.dy, p.start_col + c + k * s.dx) == w[k];
                if (same) out.push_back({r, c, r1, c1});
            }
    return out;
}

// Where the build laid word w.
inline reading placement(const engine::puzzle &p, int w) {
    const engine::step *s = engine::step_of(p.place[w].direction);
    const int n = static_cast<int>(p.word[w].letter.size());
    const int r0 = p.place[w].row - p.start_row, c0 = p.place[w].col - p.start_col;
    return {r0, c0, r0 + (n - 1) * s->dy, c0 + (n - 1) * s->dx};
}

struct word_spec {
    const char *letters;  // CP437
    int dirs;
    const char *phrase = "";  // as the list shows it, with its spaces
    bool secret = false;
};

inline engine::puzzle build(int rows, int cols, const std::vector<word_spec> &list, std::uint32_t seed) {
    engine::puzzle p(rows, cols);
    std::vector<engine::word_record> words;
    for (const word_spec &w : list) {
        words.push_back({w.letters, w.dirs});
        words.back().phrase = w.phrase;
        words.back().secret = w.secret;
    }
    p.set_words(std::move(words));
    p.random.seed(seed);
    engine::make_puzzle(p, *engine::method_named("intricate"));
    if (!p.puzzle_flag) throw std::runtime_error("a sample puzzle did not build");
    return p;
}

// Writes word's letters over the filler somewhere no word runs, in the
// first of its directions that fits, so that it reads twice.
inline void read_twice(engine::puzzle &p, int w) {
    const std::string &letters = p.word[w].letter;
    const int n = static_cast<int>(letters.size());
    for (int r = p.start_row; r < p.start_row + p.n_row; ++r)
        for (int c = p.start_col; c < p.start_col + p.n_col; ++c)
            for (const engine::step &s : engine::STEPS) {
                const int r1 = r + (n - 1) * s.dy, c1 = c + (n - 1) * s.dx;
                if (!(p.word[w].direction_allowed & s.bit) || r1 < p.start_row || r1 >= p.start_row + p.n_row ||
                    c1 < p.start_col || c1 >= p.start_col + p.n_col)
                    continue;
                bool free = true;
                for (int k = 0; k < n && free; ++k) free = p.grid[r + k * s.dy][c + k * s.dx] == engine::BLANK;
                if (!free) continue;
                for (int k = 0; k < n; ++k) p.rgrid[r + k * s.dy][c + k * s.dx] = letters[k];
                return;
            }
    throw std::runtime_error("no room for a second reading");
}

// Each of the eight directions has a word that may run only that way; some
// words may run every way; the two-letter word reads twice.
inline engine::puzzle eight_directions() {
    engine::puzzle p = build(13, 13,
                             {{"EASTERN", 1},
                              {"SOUTHERN", 2},
                              {"WESTERN", 4},
                              {"NORTHERN", 8},
                              {"RISING", 16},
                              {"FALLING", 32},
                              {"UPWARD", 64},
                              {"DOWNWARD", 128},
                              {"COMPASS", ALL},
                              {"BEARING", ALL},
                              {"MAP", ALL},
                              {"GO", ALL}},
                             7);
    read_twice(p, 11);
    return p;
}

// The puzzle's whole field as its rectangle, every column of it shown.
inline engine::puzzle whole(engine::puzzle p) {
    p.start_row = p.start_col = 0;
    p.n_row = p.rows, p.n_col = p.cols;
    return p;
}

inline std::vector<word_spec> birds() {
    static const char *const WORDS[] = {
        "ALBATROSS", "BLACKBIRD", "BULLFINCH", "CARDINAL", "CORMORANT", "CUCKOO",  "FALCON",    "FLAMINGO",
        "GOLDFINCH", "GOSHAWK",   "HERON",     "HOOPOE",   "KESTREL",   "KINGFISHER", "LAPWING", "MAGPIE",
        "MOORHEN",   "NIGHTINGALE", "NUTHATCH", "OSPREY",  "PARTRIDGE", "PELICAN", "PEREGRINE", "PHEASANT",
        "PUFFIN",    "REDSTART",  "SANDPIPER", "SPARROW",  "STARLING",  "SWALLOW", "TURNSTONE", "WAGTAIL",
        "WOODPECKER", "WREN"};
    std::vector<word_spec> list;
    for (const char *w : WORDS) list.push_back({w, ALL});
    return list;
}

// The program's whole field, and 40 by 40.
inline engine::puzzle whole_field() { return whole(build(23, 40, birds(), 2024)); }
inline engine::puzzle largest() { return whole(build(40, 40, birds(), 2025)); }

// The longest list on the largest field lexigrv-make builds: 150 words of
// three syllables (none inside another) on 60 by 60.
inline engine::puzzle crowded() {
    static const std::vector<std::string> words = [] {
        const char *const syllables[] = {"BA", "DE", "KI", "LO", "MU", "NA", "PE", "RI", "SO", "TU"};
        std::vector<std::string> out;
        for (int k = 0; k < 150; ++k) {
            const int n = 6 * k + 1;
            out.push_back(std::string(syllables[n / 100]) + syllables[n / 10 % 10] + syllables[n % 10]);
        }
        return out;
    }();
    std::vector<word_spec> list;
    for (const std::string &w : words) list.push_back({w.c_str(), ALL});
    return whole(build(60, 60, list, 2026));
}

// Phrases, two secret words (one a phrase) and a hidden message, on 21
// columns: more than a phone showed at first.
inline engine::puzzle ocean() {
    engine::puzzle p = whole(build(15, 21,
                                   {{"SEATURTLE", ALL, "SEA TURTLE"},
                                    {"OCTOPUS", ALL},
                                    {"SQUID", ALL},
                                    {"CRAB", ALL},
                                    {"JELLYFISH", ALL},
                                    {"STARFISH", ALL},
                                    {"CORALREEF", ALL, "CORAL REEF"},
                                    {"SEAHORSE", 3},
                                    {"LOBSTER", ALL},
                                    {"DOLPHIN", ALL, "", true},
                                    {"BLUEWHALE", 1, "BLUE WHALE", true}},
                                   31));
    if (!engine::lay_message(p, "WELL DONE")) throw std::runtime_error("no room for the sample's message");
    return p;
}

// Letters beyond ASCII (CP437), and words that may run only east or south.
inline engine::puzzle accented() {
    return build(10, 10,
                 {{"\x90"
                   "COLE",
                   3},
                  {"NI\xA5O", 3},
                  {"GAR\x80ON", 3},
                  {"CAF\x90", 3},
                  {"\x8E"
                   "RGER",
                   3},
                  {"\x82t\x82", ALL},
                  {"PI\xA5"
                   "ATA",
                   3}},
                 11);
}

// The title and instructions every sample page shows.
inline pages::page_text heading() {
    return {"Caf\x82 puzzles", {"Find every word of the list.", "Words may cross & share letters <like this>."}};
}

// The page to play holding the puzzles, each with its options.
inline std::string html_page(const std::vector<const engine::puzzle *> &puzzles,
                             const std::vector<pages::page_options> &options, const pages::page_text &text = {}) {
    std::vector<pages::page_order> order;
    for (std::size_t k = 0; k < puzzles.size(); ++k)
        order.push_back({puzzles[k], false, k < options.size() ? options[k] : pages::page_options{}});
    return pages::file_of(*pages::format_named("html"), order, text);
}

}  // namespace samples
