// Writes the sample pages into a folder for the browser script, with
// pages.json telling where each word lies (which the pages do not).
//   browser_pages FOLDER
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "host/host.h"
#include "samples.h"

namespace {

// The nested braces hold only numbers, so the JSON library makes an array of two [row, column]
// pairs, first letter then last, and not an object.
nlohmann::json place(const samples::reading &r) { return {{r.r0, r.c0}, {r.r1, r.c1}}; }

// Text the puzzle holds in CP437 is turned into UTF-8 on the way, because the JSON library's
// dump() throws on a string that is not valid UTF-8.
nlohmann::json describe(const engine::puzzle &p, const std::string &id, const pages::page_text &t) {
    nlohmann::json words = nlohmann::json::array();
    for (int w = 0; w < p.number_of_words(); ++w) {
        const samples::reading laid = samples::placement(p, w);
        nlohmann::json others = nlohmann::json::array();
        // The scan covers the whole rectangle, so the laid place is dropped when it turns up
        // again. What stays are further readings, such as the copy read_twice() writes, or a word
        // that reads the same backwards, whose swapped ends count as another place.
        for (const samples::reading &r : samples::readings(p, p.word[w].letter, p.word[w].direction_allowed))
            if (!(r == laid)) others.push_back(place(r));
        // Clues are keyed by the word's letters; a secret word, or any word on a page without
        // clues, has no entry and gets an empty string.
        const auto clue = t.clues.find(p.word[w].letter);
        words.push_back({{"text", host::cp437_to_utf8(p.word[w].listed())},
                         {"clue", clue == t.clues.end() ? "" : clue->second},
                         {"letters", host::cp437_to_utf8(p.word[w].letter)},
                         {"dirs", p.word[w].direction_allowed},
                         {"secret", p.word[w].secret},
                         {"at", place(laid)},
                         {"others", others}});
    }
    return {{"id", id},     {"rows", p.n_row}, {"cols", p.n_col},
            {"words", words}, {"message", host::cp437_to_utf8(p.message)}};
}

// The puzzles are borrowed and must outlive the page. Options match puzzles by index, and
// html_page() uses defaults where there are fewer.
struct page {
    const char *file;
    std::vector<const engine::puzzle *> puzzles;
    std::vector<pages::page_options> options;
    bool clues = false;
};

// A clue sheet's text: each listed word's clue tells its length and place
// in the list, and names no word.
pages::page_text clued(const page &g) {
    pages::page_text t = samples::heading();
    if (!g.clues) return t;
    // The number is the word's index plus one, so secret words are counted though they get no
    // clue.
    for (const engine::puzzle *p : g.puzzles)
        for (int w = 0; w < p->number_of_words(); ++w)
            if (!p->word[w].secret)
                t.clues[p->word[w].letter] = "Clue of " + std::to_string(p->word[w].length()) + " letters, number " +
                                             std::to_string(w + 1) + ", & <one> more";
    return t;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: browser_pages FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const engine::puzzle eight = samples::eight_directions(), field = samples::whole_field(),
                         accents = samples::accented(), ocean = samples::ocean(), largest = samples::largest(),
                         crowded = samples::crowded();
    const page pages[] = {
        {"eight.html", {&eight}, {{}}},
        {"field.html", {&field}, {{}}},
        {"accents.html", {&accents}, {{.name_line = true, .large_print = true}}},
        {"ocean.html", {&ocean}, {{}}},
        {"largest.html", {&largest}, {{}}},
        {"crowded.html", {&crowded}, {{}}},
        {"set.html", {&eight, &accents, &field}, {{1, 101}, {2, 102}, {3, 103}}},
        {"clues.html", {&ocean}, {{}}, true},
    };
    nlohmann::json index = nlohmann::json::array();
    for (const page &g : pages) {
        const pages::page_text text = clued(g);
        // The unnamed stream closes at the end of the statement, which completes the file. Binary
        // mode keeps line ends as html_page() made them.
        std::ofstream(folder + "/" + g.file, std::ios::binary) << samples::html_page(g.puzzles, g.options, text);
        nlohmann::json puzzles = nlohmann::json::array();
        // Ids start again on each page: set.html has puzzle-1 to puzzle-3.
        for (std::size_t k = 0; k < g.puzzles.size(); ++k)
            puzzles.push_back(describe(*g.puzzles[k], "puzzle-" + std::to_string(k + 1), text));
        index.push_back({{"file", g.file}, {"puzzles", puzzles}});
    }
    std::ofstream(folder + "/pages.json") << index.dump(1) << "\n";
    return 0;
}
