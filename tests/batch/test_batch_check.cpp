// The batch maker's JSON report checked against its printed pages by a
// checker of its own: each word read from its start in its direction on
// the puzzle page's grid, the crossings counted again, the solution table
// and grid compared; and the filler rule seen on the printed grid, for
// lists built to provoke it.
#include <nlohmann/json.hpp>

#include <compare>
#include <map>
#include <string>
#include <vector>

#include "host/host.h"
#include "support/harness.h"
#include "support/run_program.h"
#include "support/second_words.h"

namespace {

using nlohmann::json;

// Plain capitals, one word to a line, so list_words takes each line whole and the bytes compare
// directly with the report's words once those are in CP437.
const char TWENTY_ANIMALS[] =
    "ELEPHANT\nGIRAFFE\nZEBRA\nLION\nHIPPO\nTIGER\nMONKEY\nPANDA\nKOALA\nCAMEL\n"
    "BEAVER\nWALRUS\nJAGUAR\nBADGER\nFERRET\nOTTER\nMOOSE\nBISON\nLLAMA\nRHINO\n";

// One step of a word on the grid. Rows grow downward, so north is dy -1; printed is the wording
// the solution table uses for the same step, as "up, right" for {1, -1}.
struct compass {
    int dx, dy;
    const char *printed;
};
// Keyed by the report's direction names. disagreements looks a name up with find and reports an
// unknown one as a problem; report_problems uses at, which throws and so fails the test.
const std::map<std::string, compass> COMPASS = {
    {"east", {1, 0, "right"}},       {"south", {0, 1, "down"}},         {"west", {-1, 0, "left"}},
    {"north", {0, -1, "up"}},        {"northeast", {1, -1, "up, right"}}, {"southeast", {1, 1, "down, right"}},
    {"northwest", {-1, -1, "up, left"}}, {"southwest", {-1, 1, "down, left"}},
};

// Empty parts are kept, the last one included: "a\fb\f" split by "\f" gives "a", "b" and "". The
// page counts in the tests rely on that. The separator must not be empty, or the search position
// would not advance.
std::vector<std::string> split(const std::string &text, const std::string &by) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find(by, at)) != std::string::npos; at = end + by.size())
        parts.push_back(text.substr(at, end - at));
    // What follows the last separator, or the whole text when there is no separator in it.
    parts.push_back(text.substr(at));
    return parts;
}

// A puzzle page without title or instructions starts with its grid: rows
// of letters with a space between them, then a blank line.
std::vector<std::string> printed_grid(const std::string &page) {
    std::vector<std::string> rows;
    for (const std::string &line : split(page, "\r\n")) {
        if (line.empty()) break;
        // The margin is measured on each line afresh, so the grid may stand anywhere across the
        // page. A line of spaces alone gives npos, the loop below does not run, and an empty row
        // is pushed.
        const std::size_t margin = line.find_first_not_of(' ');
        std::string letters;
        // Steps over the space between letters: "  C A T" has margin 2, and positions 2, 4 and 6
        // give "CAT".
        for (std::size_t i = margin; i < line.size(); i += 2) letters += line[i];
        rows.push_back(letters);
    }
    return rows;
}

// CP437 holds each character in one byte, so a position in a converted row is a column. In UTF-8 a
// letter such as É takes two bytes and would shift every column after it.
std::vector<std::string> cp437_rows(const json &rows) {
    std::vector<std::string> out;
    for (const json &r : rows) out.push_back(host::utf8_to_cp437(r.get<std::string>()));
    return out;
}

// Takes each line up to its first space, so "ZEBRA secret" would give "ZEBRA", but "SEA TURTLE"
// would give "SEA". It suits lists of single words without phrases. The empty part after the final
// newline is skipped.
std::vector<std::string> list_words(const std::string &list) {
    std::vector<std::string> words;
    for (const std::string &line : split(list, "\n"))
        if (!line.empty()) words.push_back(line.substr(0, line.find(' ')));
    return words;
}

// The defaulted comparison orders by row, then column, which makes it a map key, and brings the
// equality that lets two maps of cells be compared whole.
struct cell_key {
    int row, column;
    auto operator<=>(const cell_key &) const = default;
};

// Every disagreement between one puzzle's report and its two pages.
std::vector<std::string> disagreements(const json &p, const std::string &puzzle_page,
                                       const std::string &solution_page, const std::vector<std::string> &words) {
    std::vector<std::string> found;
    auto problem = [&](const std::string &s) { found.push_back(s); };
    // The page must start with its grid here: a set's heading has to be cut off first, or
    // printed_grid would take the heading for the only row.
    const std::vector<std::string> rows = printed_grid(host::utf8_to_cp437(puzzle_page));
    const int height = p["rectangle"]["rows"], width = p["rectangle"]["columns"];
    // A wrong size is noted and the check goes on, so one run lists all it can find. The bounds
    // tests further down keep a short printed grid from being read past its end.
    if (static_cast<int>(rows.size()) != height) problem("printed rows " + std::to_string(rows.size()));
    for (const std::string &r : rows)
        if (static_cast<int>(r.size()) != width) problem("printed row of " + std::to_string(r.size()));
    if (cp437_rows(p["puzzle"]) != rows) problem("the report's puzzle rows are not the printed ones");

    // Every letter laid on a cell, one entry for each word that runs through it. Two or more
    // entries make a crossing; the counts below all come from this map and not from the report's
    // figures.
    std::map<cell_key, std::vector<char>> cover;
    std::size_t longest = 0;
    // The table pads its words to the longest of the list, so this width is needed to rebuild a
    // row.
    for (const std::string &w : words) longest = std::max(longest, w.size());
    std::map<std::string, int> seen;
    for (const json &entry : p["words"]) {
        const std::string w = host::utf8_to_cp437(entry["word"].get<std::string>());
        // Counted before the direction is looked up, so a word with an unknown direction still
        // counts as reported.
        ++seen[w];
        const auto step = COMPASS.find(entry["direction"].get<std::string>());
        if (step == COMPASS.end()) {
            problem(w + ": direction " + entry["direction"].dump());
            continue;
        }
        // The report gives the direction both as a name and as steps, and the two must agree.
        if (entry["dx"] != step->second.dx || entry["dy"] != step->second.dy) problem(w + ": steps");
        const int row = entry["row"], column = entry["column"];
        for (std::size_t i = 0; i < w.size(); ++i) {
            // The letter's cell, counted from the word's start. From row 6, column 2, heading
            // northeast, letter 3 lies at row 6 - 3 = 3, column 2 + 3 = 5.
            const int r = row + static_cast<int>(i) * step->second.dy, c = column + static_cast<int>(i) * step->second.dx;
            // Once one letter is outside, the rest of a straight word is outside too, so the word
            // is dropped here with one message.
            if (r < 0 || r >= height || c < 0 || c >= width) {
                problem(w + " leaves the rectangle");
                break;
            }
            if (r < static_cast<int>(rows.size()) && c < static_cast<int>(rows[r].size()) && rows[r][c] != w[i])
                problem(w + " letter " + std::to_string(i) + " is " + rows[r][c]);
            // Laid from the report's word even where the printed letter differs, so a misprint
            // does not also upset the crossing count.
            cover[{r, c}].push_back(w[i]);
        }
        char start[16];
        // The table counts columns from 1 and pads them to two places: row 2, column 4 prints as
        // "C- 5" and two spaces.
        std::snprintf(start, sizeof start, "%c-%2d  ", 'A' + row, column + 1);
        // Rebuilds the table's row byte for byte. With a longest word of 8 letters, LION is
        // followed by 8 + 2 - 4 = 6 spaces, so every start begins at the same column.
        std::string table_entry = w + std::string(longest + 2 - w.size(), ' ') + start + step->second.printed;
        // Searched for anywhere on the page, so neither the order of the table nor its place
        // matters.
        if (host::utf8_to_cp437(solution_page).find(table_entry) == std::string::npos)
            problem(w + ": no table entry \"" + table_entry + "\"");
        // The report's own start has no padding: "C-5" where the table has "C- 5".
        if (entry["start"] != std::string(1, static_cast<char>('A' + row)) + "-" + std::to_string(column + 1))
            problem(w + ": start " + entry["start"].dump());
    }
    // The index operator gives 0 for a word the report left out, so a missing word and a doubled
    // one both end up here.
    for (const std::string &w : words)
        if (seen[w] != 1) problem(w + " reported " + std::to_string(seen[w]) + " times");

    // The crossings, counted from the words' cells.
    int letters = 0;
    // The cells with more than one word, and how many words meet there; the same shape as the
    // report's crossing_cells.
    std::map<cell_key, int> shared;
    for (const auto &[cell, laid] : cover) {
        letters += static_cast<int>(laid.size());
        if (laid.size() > 1) shared[cell] = static_cast<int>(laid.size());
    }
    // Each letter beyond the first on a cell is one crossing. Words of 5 and 4 letters that share
    // one cell lay 9 letters on 8 cells, so 1 crossing; a cell where three words meet counts 2.
    const int crossings = letters - static_cast<int>(cover.size());
    if (p["crossings"] != crossings) problem("crossings " + p["crossings"].dump() + ", counted " + std::to_string(crossings));
    if (p["letters_placed"] != static_cast<int>(cover.size())) problem("letters_placed " + p["letters_placed"].dump());
    // Comparing whole maps catches a missing cell, an extra one and a wrong number of words in one
    // step.
    std::map<cell_key, int> reported;
    for (const json &c : p["crossing_cells"]) reported[{c["row"], c["column"]}] = c["words"];
    if (reported != shared) problem("crossing_cells differ from the shared cells");
    // A second pass over the words, because the shared cells are known only after the last word
    // has been laid.
    for (const json &entry : p["words"]) {
        const auto step = COMPASS.find(entry["direction"].get<std::string>());
        if (step == COMPASS.end()) continue;
        // A word's own count is the number of its cells that are shared, so a cell where three
        // words meet adds 1 to each of them, though it adds 2 to the puzzle's total.
        int own = 0;
        const std::string w = host::utf8_to_cp437(entry["word"].get<std::string>());
        for (std::size_t i = 0; i < w.size(); ++i)
            own += shared.count({entry["row"].get<int>() + static_cast<int>(i) * step->second.dy,
                                 entry["column"].get<int>() + static_cast<int>(i) * step->second.dx});
        if (entry["crossings"] != own) problem(w + ": crossings " + entry["crossings"].dump());
    }

    // The solution rows: the words' letters and blanks elsewhere.
    const std::vector<std::string> solution = cp437_rows(p["solution"]);
    // Stops at the shorter of the two sizes, so a solution with too few rows or columns is not
    // read past its end.
    for (int r = 0; r < height && r < static_cast<int>(solution.size()); ++r)
        for (int c = 0; c < width && c < static_cast<int>(solution[r].size()); ++c) {
            const auto at = cover.find({r, c});
            // Taking the first letter is enough, as an entry of cover is made by laying a letter
            // and is not empty. If two words disagree on a cell, the comparison with the printed
            // letter above has already caught one of them.
            const char expected = at == cover.end() ? ' ' : at->second[0];
            if (solution[r][c] != expected) problem("solution cell " + std::to_string(r) + "," + std::to_string(c));
        }
    return found;
}

// The cells of the printed grid that show filler, by the report's solution.
std::vector<std::string> filler_mask(const json &p) {
    // The solution turned inside out: a blank there becomes '*' for filler, and a word's letter
    // becomes a space. "CAT  " gives three spaces and then "**". It holds only for a full
    // rectangle, since a blank outside a shape would be marked as filler too.
    std::vector<std::string> mask;
    for (const std::string &row : cp437_rows(p["solution"])) {
        std::string m;
        for (char c : row) m += c == ' ' ? '*' : ' ';
        mask.push_back(m);
    }
    return mask;
}

class BatchCheck : public test::Screen {
protected:
    test::TempDir dir;

    // Writes the list, runs the batch maker inside the temporary directory and hands back the
    // report, with the printed pages in *pages. A later call in the same test overwrites the files
    // of the one before. The options follow the fixed arguments.
    json run(const std::string &list, const std::vector<std::string> &options, std::string *pages) {
        dir.write("list.txt", list);
        std::vector<std::string> args = {"list.txt", "-o", "pages.txt", "-j", "report.json"};
        args.insert(args.end(), options.begin(), options.end());
        const test::program_run r = test::run_program(LEXIGRV_MAKE_BINARY, args, {}, dir.path());
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
        EXPECT_EQ(r.status, 0) << r.err;
        *pages = dir.read("pages.txt");
        // After a failed run the report file may be absent or stale, so a report with no puzzles
        // stands in for it and loops over its puzzles do nothing.
        return r.status == 0 ? json::parse(dir.read("report.json")) : json{{"puzzles", json::array()}};
    }
};

}  // namespace

// Four methods by two fillers, three puzzles each: 24 puzzles, all from one seed option.
TEST_F(BatchCheck, EveryReportAgreesWithItsPages) {
    const std::vector<std::string> words = list_words(TWENTY_ANIMALS);
    for (const char *method : {"intricate", "quick", "sparse", "single"})
        for (const char *filler : {"alphabet", "words"}) {
            SCOPED_TRACE(testing::Message() << method << ", " << filler);
            std::string pages;
            const json report = run(TWENTY_ANIMALS, {"-m", method, "-f", filler, "-s", "31", "-n", "3"}, &pages);
            const std::vector<std::string> page = split(pages, "\f");
            ASSERT_EQ(page.size(), 7u);  // six pages, each ending in a form feed
            ASSERT_EQ(report["puzzles"].size(), 3u);
            // The puzzles, then their answers; each page headed by its
            // number and the seed the report gives.
            for (int n = 0; n < 3; ++n) {
                const json &p = report["puzzles"][n];
                const std::string seed = "seed " + std::to_string(p["seed"].get<unsigned>());
                // All puzzles come before all answers, so with three puzzles the answers to puzzle
                // n are at 3 + n. These are copies, since the heading is cut from them below.
                std::string puzzle = page[n], answers = page[3 + n];
                // Pointers, so that the cut at the end of the loop changes the two page texts
                // themselves. It takes away the label and 4 more bytes: the label's CR LF and that
                // of the blank line after it. The grid then comes first, as printed_grid needs.
                for (auto [text, head] : {std::pair{&puzzle, "Puzzle "}, std::pair{&answers, "Answers "}}) {
                    const std::string label = text->substr(0, text->find("\r\n"));
                    // rfind from position 0 asks whether the label begins this way. The space
                    // after the number keeps "Puzzle 1 " from matching "Puzzle 10".
                    EXPECT_EQ(label.rfind(head + std::to_string(n + 1) + " ", 0), 0u) << label;
                    EXPECT_EQ(label.substr(label.size() - seed.size()), seed) << label;
                    *text = text->substr(label.size() + 4);
                }
                for (const std::string &d : disagreements(p, puzzle, answers, words))
                    ADD_FAILURE() << "puzzle " << n + 1 << ": " << d;
                // Looks for list words that can be read with the help of filler cells. Such a
                // reading is a failure only when the report claims that no cell was beyond
                // mending.
                const auto second = test::readings_through_filler(cp437_rows(p["puzzle"]), filler_mask(p), words);
                if (p["filler_unavoidable"] == 0)
                    for (const test::word_reading &r : second) ADD_FAILURE() << "puzzle " << n + 1 << ": " << r.describe();
            }
        }
}

// The checker itself finds a misplaced word and a wrong count.
TEST_F(BatchCheck, TheCheckerSeesAFault) {
    const std::vector<std::string> words = list_words(TWENTY_ANIMALS);
    std::string pages;
    json report = run(TWENTY_ANIMALS, {"-s", "8"}, &pages);
    // One puzzle without a set's headings: the first page is the puzzle and the second its
    // answers, so both go to the checker uncut.
    const std::vector<std::string> page = split(pages, "\f");
    json p = report["puzzles"][0];
    // The untouched report has to pass first; otherwise the failures expected below could come
    // from something other than the one changed value.
    EXPECT_TRUE(disagreements(p, page[0], page[1], words).empty());
    // Only the column moves. The start, the letters and the table row still describe the old
    // place, so several checks should object.
    json moved = p;
    moved["words"][0]["column"] = moved["words"][0]["column"].get<int>() + 1;
    EXPECT_FALSE(disagreements(moved, page[0], page[1], words).empty());
    // Every word stays in place and only the total is raised by one, so this rests on the crossing
    // count alone.
    json miscounted = p;
    miscounted["crossings"] = p["crossings"].get<int>() + 1;
    EXPECT_FALSE(disagreements(miscounted, page[0], page[1], words).empty());
}

// Lists built to provoke second words: short words that share letters, and
// a word list filler with two letters only.  No reading may show on the
// printed grid unless the report owns up to cells no letter could mend.
TEST_F(BatchCheck, FillerShowsNoSecondWordOnProvokingLists) {
    // always_mended says whether the test also demands that the report admits no unavoidable cell
    // for this list.
    struct provoking {
        const char *what;
        const char *list;
        const char *filler;
        bool always_mended;
    };
    const provoking cases[] = {
        {"short anagrams, alphabet", "CAT\nACT\nTAC\nANT\nTAN\nNAT\n", "alphabet", true},
        {"short anagrams, word list", "CAT\nACT\nTAC\nANT\nTAN\nNAT\n", "words", false},
        {"two letters, word list", "AAB\nABA\nBAB\nBBA\n", "words", false},
    };
    for (const provoking &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> words = list_words(c.list);
        // Totals over both methods, 2 x 10 = 20 puzzles, the number written into the message
        // below; a change to either loop must change that text too.
        int redrawn = 0, unavoidable = 0, shown = 0;
        for (const char *method : {"intricate", "sparse"}) {
            std::string pages;
            const json report = run(c.list, {"-m", method, "-f", c.filler, "-s", "5", "-n", "10"}, &pages);
            for (const json &p : report["puzzles"]) {
                redrawn += p["filler_redrawn"].get<int>();
                unavoidable += p["filler_unavoidable"].get<int>();
                const auto second = test::readings_through_filler(cp437_rows(p["puzzle"]), filler_mask(p), words);
                shown += static_cast<int>(second.size());
                // A second word is allowed only in a puzzle whose own report admits unavoidable
                // cells; the totals would not show which puzzle it was.
                if (!second.empty()) {
                    EXPECT_GT(p["filler_unavoidable"].get<int>(), 0) << second[0].describe();
                }
            }
        }
        std::printf("[   INFO   ] %s: %d cells redrawn, %d unavoidable, %d readings left on 20 puzzles\n", c.what,
                    redrawn, unavoidable, shown);
        // Shows that the list did provoke the rule. Without a single redrawn cell the checks above
        // would pass and prove nothing.
        EXPECT_GT(redrawn, 0);
        if (c.always_mended) {
            EXPECT_EQ(unavoidable, 0);
        }
    }
}

// Beyond the program's puzzles, read from the report alone: every word,
// phrase and secret word at its start and direction in the solution, no
// letter outside a shape, the message (with its spaces) read back from the
// free cells it names, in reading order and spread over them, and the
// crossings and letters counted again from the words.
std::vector<std::string> report_problems(const json &p, const std::string &message) {
    std::vector<std::string> problems;
    const auto add = [&problems](const std::string &s) { problems.push_back(s); };
    const std::vector<std::string> puzzle = cp437_rows(p["puzzle"]), solution = cp437_rows(p["solution"]);
    // The size comes from the solution itself, and an empty solution gives 0 by 0 without reading
    // a first row.
    const int rows = static_cast<int>(solution.size()), cols = rows ? static_cast<int>(solution[0].size()) : 0;
    // Only a shaped puzzle carries "cells", where null marks a place outside the shape. Without it
    // every cell of the rectangle counts as inside.
    const bool shaped = p.contains("cells");
    std::map<std::pair<int, int>, int> covered;
    int letters = 0;
    for (const json &w : p["words"]) {
        const std::string hidden = host::utf8_to_cp437(w["word"].get<std::string>());
        if (w.contains("phrase")) {
            // A phrase is hidden without its spaces: "SEA TURTLE" must be reported with the word
            // "SEATURTLE".
            std::string joined = host::utf8_to_cp437(w["phrase"].get<std::string>());
            std::erase(joined, ' ');
            if (joined != hidden) add(hidden + ": its phrase is " + w["phrase"].get<std::string>());
        }
        const compass &c = COMPASS.at(w["direction"].get<std::string>());
        for (int k = 0; k < static_cast<int>(hidden.size()); ++k) {
            const int r = w["row"].get<int>() + k * c.dy, col = w["column"].get<int>() + k * c.dx;
            if (r < 0 || r >= rows || col < 0 || col >= cols) {
                add(hidden + " leaves the rectangle");
                break;
            }
            if (solution[r][col] != hidden[k]) add(hidden + " letter " + std::to_string(k) + " is not in the solution");
            if (shaped && p["cells"][r][col].is_null()) add(hidden + " runs outside the shape");
            // covered keeps each cell once while letters counts every letter laid, and their
            // difference at the end is the number of crossings.
            ++covered[{r, col}];
            ++letters;
        }
    }
    // Filled row by row, left to right, so an index in this list is a place in reading order. The
    // order and spread checks of the message depend on that.
    std::vector<std::pair<int, int>> free_cells;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const bool outside = shaped && p["cells"][r][c].is_null();
            if (outside && (puzzle[r][c] != ' ' || solution[r][c] != ' ')) add("a letter outside the shape");
            // Inside the shape every cell must show a letter in the puzzle, be it a word's, the
            // message's or filler; the solution may be blank there.
            if (!outside && puzzle[r][c] == ' ') add("a cell of the puzzle without a letter");
            if (!outside && solution[r][c] == ' ') free_cells.push_back({r, c});
        }
    if (!message.empty()) {
        if (p["message"] != message) add("the message is " + p["message"].dump());
        // The message's spaces take no cell, so "NICE WORK" is spelled by 8 cells.
        std::string spelled, message_letters = message;
        std::erase(message_letters, ' ');
        std::size_t last = 0;
        bool in_order = true, bunched = false;
        for (const json &cell : p["message_cells"]) {
            const std::pair<int, int> at = {cell[0].get<int>(), cell[1].get<int>()};
            // A message letter must lie on a cell that no word uses; one that does not is reported
            // and left out of the spelling, the order and the spread.
            const auto place = std::find(free_cells.begin(), free_cells.end(), at);
            if (place == free_cells.end()) {
                add("a message letter on a word's cell");
                continue;
            }
            // The place among the free cells and not on the grid, so words lying between two
            // message letters do not count toward their distance.
            const std::size_t k = static_cast<std::size_t>(place - free_cells.begin());
            in_order = in_order && (spelled.empty() || k > last);
            // Spread: never two free cells apart less than the even share
            // rounded down allows.
            bunched = bunched || (!spelled.empty() && k - last < free_cells.size() / message_letters.size());
            last = k;
            // Read from the puzzle, because the solution is blank on these cells.
            spelled += puzzle[at.first][at.second];
        }
        if (spelled != message_letters) add("the message cells spell " + spelled);
        if (!in_order) add("the message cells are not in reading order");
        if (bunched) add("the message letters sit together");
    }
    const int distinct = static_cast<int>(covered.size());
    if (p["letters_placed"] != distinct) add("letters placed: the report says " + p["letters_placed"].dump());
    if (p["crossings"] != letters - distinct) add("crossings: the report says " + p["crossings"].dump());
    return problems;
}

TEST_F(BatchCheck, ShapesPhrasesSecretsAndMessagesReadBackFromTheReport) {
    // Mixes a phrase with set directions, a plain phrase, a secret word in the list and ordinary
    // words.
    const std::string phrases = "SEA TURTLE: east south\nICE CREAM\nZEBRA secret\nLION\nTIGER\nCAMEL\nPOLAR BEAR\n";
    // message is the text the report should give back, not the one typed: "Good work!" comes back
    // as "GOOD WORK", in capitals and without its mark. Empty means the message checks are
    // skipped.
    const struct {
        const char *what;
        std::string list;
        std::vector<std::string> options;
        std::string message;
    } cases[] = {
        {"twenty, circle", TWENTY_ANIMALS, {"--shape", "circle"}, ""},
        {"twenty, star, message", TWENTY_ANIMALS, {"--shape", "star", "--message", "Nice work"}, "NICE WORK"},
        {"phrases and secrets, heart", phrases, {"--shape", "heart", "--secret", "OKAPI"}, ""},
        {"phrases, a fixed size, message", phrases, {"--size", "14x14", "--message", "Good work!"}, "GOOD WORK"},
        {"twenty, dense", TWENTY_ANIMALS, {"-m", "dense"}, ""},
        {"twenty, 40x40, words filler", TWENTY_ANIMALS, {"--size", "40x40", "-f", "words", "-F", "pdf"}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::string pages;
        std::vector<std::string> options = {"-s", "17", "-n", "3"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        // The pages are fetched but not looked at, which is why a case may ask for PDF; everything
        // below rests on the report.
        const json report = run(c.list, options, &pages);
        // Without this a report with no puzzles would pass, as the loop below would have nothing
        // to do.
        ASSERT_EQ(report["puzzles"].size(), 3u);
        for (const json &p : report["puzzles"])
            for (const std::string &problem : report_problems(p, c.message)) ADD_FAILURE() << problem;
    }
}
