// lexigrv-make --verify, run as its users run it: faults planted in grids
// made by hand and in grids the batch maker built, the three forms a grid
// may come in, the JSON document and the exit statuses.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/run_program.h"

namespace {

using nlohmann::json;

// Q is the filler of the hand-made grids: no word, listed or blocked,
// is made of Qs.
const char FOUR_WORDS[] = "CAT\nDOG\nOWL\nHEN\n";
const char CLEAN[] =
    "CATQQ\n"
    "WELLD\n"
    "OWLQO\n"
    "QHENG\n";
// Reversed pairs and words inside others, each laid once.
const char NESTED_WORDS[] = "DOG\nGOD\nPEN\nPENGUIN\nTIN\nPLATINUM\n";
const char NESTED[] =
    "DOGQPENGUIN\n"
    "QQQQQQQQQQQ\n"
    "GODQQPENQQQ\n"
    "PLATINUMQQQ\n";

const char ANIMALS[] =
    "ELEPHANT\nGIRAFFE\nZEBRA\nLION\nHIPPO\nTIGER\nMONKEY\nPANDA\nKOALA\nCAMEL\n"
    "BEAVER\nWALRUS\nJAGUAR\nBADGER\nFERRET\nOTTER\nMOOSE\nBISON\nLLAMA\nRHINO\n";

class Verify : public ::testing::Test {
protected:
    test::TempDir dir;

    test::program_run make(const std::vector<std::string> &args) {
        return test::run_program(LEXIGRV_MAKE_BINARY, args, {}, dir.path());
    }
    // grid.txt against list.txt, with more options after them.
    test::program_run verify(const std::string &grid, const std::string &list,
                             const std::vector<std::string> &more = {}) {
        dir.write("grid.txt", grid);
        dir.write("list.txt", list);
        std::vector<std::string> args = {"--verify", "grid.txt", "list.txt"};
        args.insert(args.end(), more.begin(), more.end());
        return make(args);
    }
    json document(const std::vector<std::string> &args) {
        std::vector<std::string> with_json = args;
        with_json.insert(with_json.end(), {"--json", "-"});
        const test::program_run run = make(with_json);
        EXPECT_LE(run.status, 1) << run.err;
        return json::parse(run.out);
    }
    // A report of the batch maker and its text pages: a set of shaped
    // puzzles with a title, instructions and a hidden message.
    void build_set() {
        dir.write("animals.txt", ANIMALS);
        dir.write("instructions.txt", "Find every animal.\nWords may run backwards.\n");
        const test::program_run built =
            make({"animals.txt", "-n", "3", "-s", "41", "--shape", "circle", "-t", "Zoo", "-i", "instructions.txt",
                  "--message", "Hi", "-o", "pages.txt", "-j", "report.json"});
        ASSERT_EQ(built.status, 0) << built.err;
    }
};

std::string last_line(const std::string &text) {
    const std::size_t end = text.find_last_not_of('\n');
    return text.substr(text.rfind('\n', end) + 1, end - text.rfind('\n', end));
}

std::vector<std::string> lines_without(const std::string &text, const std::string &prefix) {
    std::vector<std::string> out;
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        std::string line = text.substr(at, end - at);
        if (line.rfind(prefix, 0) == 0) line.erase(0, prefix.size());
        out.push_back(line);
    }
    return out;
}

// What a grid made by another maker would be: the report's cells, one row
// a line, '.' outside the shape.
std::string plain_rows(const json &puzzle) {
    std::string text;
    for (const json &row : puzzle["cells"]) {
        for (const json &cell : row) text += cell.is_null() ? "." : cell.get<std::string>();
        text += "\n";
    }
    return text;
}

}  // namespace

// ------------------------------------------------------------ faults
TEST_F(Verify, PlantedFaultsAreFoundAndNothingElse) {
    struct fault_case {
        const char *what;
        const char *grid;
        const char *list;
        const char *avoid;  // "" for none
        int status;
        std::vector<std::string> lines;  // after "grid.txt: ", the summary last
    };
    const fault_case cases[] = {
        {"clean", CLEAN, FOUR_WORDS, "", 0, {}},
        {"an extra copy", "CATQQ\nWTACD\nOWLQO\nQHENG\n", FOUR_WORDS, "", 1, {"CAT reads at 2 places: A-1 east, B-4 west"}},
        {"a missing word", "CATQQ\nWELLD\nOWLQO\nQHEQG\n", FOUR_WORDS, "", 1, {"HEN does not read anywhere"}},
        {"a word broken by a cell outside", "CA.TQ\nWELLD\nOWLQO\nQHENG\n", FOUR_WORDS, "", 1,
         {"CAT does not read anywhere"}},
        {"a blocked word", "CATQQ\nZORPD\nOWLQO\nQHENG\n", FOUR_WORDS, "ZORP\n", 1,
         {"the blocked word ZORP reads at B-1 east"}},
        {"a blocked word backwards", "CATQQ\nPROZD\nOWLQO\nQHENG\n", FOUR_WORDS, "# made up\nzorp\n", 1,
         {"the blocked word ZORP reads at B-4 west"}},
        {"words inside others", NESTED, NESTED_WORDS, "LATIN\n", 0, {}},
        {"a longer word twice", "DOGQPENGUIN\nPENGUINQQQQ\nGODQQPENQQQ\nPLATINUMQQQ\n", NESTED_WORDS, "", 1,
         {"PENGUIN reads at 2 places: A-5 east, B-1 east"}},
        {"a reversed pair laid once", "DOGQPENGUIN\nQQQQQQQQQQQ\nQQQQQPENQQQ\nPLATINUMQQQ\n", NESTED_WORDS, "", 0, {}},
        {"a reversed pair, one twice", "DOGQPENGUIN\nDOGQQQQQQQQ\nGODQQPENQQQ\nPLATINUMQQQ\n", NESTED_WORDS, "",
         1, {"DOG reads at 2 places: A-1 east, B-1 east"}},
        {"a palindrome", "LEVELQ\nCATQQQ\nDOGQQQ\nOWLQQQ\n", "LEVEL\nCAT\nDOG\nOWL\n", "", 0, {}},
        {"a short word twice", "CATQQ\nWELLD\nOWLQO\nQHENG\n", "CAT\nDOG\nOWL\nHEN\nQQ\n", "", 0, {}},
        {"a short word missing", CLEAN, "CAT\nDOG\nOWL\nHEN\nOX\n", "", 1, {"OX does not read anywhere"}},
    };
    for (const fault_case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> more;
        if (*c.avoid) {
            dir.write("avoid.txt", c.avoid);
            more = {"--avoid", "avoid.txt"};
        }
        const test::program_run run = verify(c.grid, c.list, more);
        EXPECT_EQ(run.status, c.status) << run.err;
        std::vector<std::string> lines = lines_without(run.out, "grid.txt: ");
        ASSERT_FALSE(lines.empty());
        const std::string summary = lines.back();
        lines.pop_back();
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(summary.find("puzzles checked: 1, with faults: " + std::to_string(c.status)), 0u) << summary;
    }
}

// Each reading is told where it lies and what holds it; a blocked word
// inside a listed one is the list's own and no fault.
TEST_F(Verify, TheDocumentTellsEveryReading) {
    dir.write("avoid.txt", "LATIN\n");
    dir.write("grid.txt", NESTED);
    dir.write("list.txt", NESTED_WORDS);
    const json doc = document({"--verify", "grid.txt", "list.txt", "--avoid", "avoid.txt"});
    EXPECT_EQ(doc["form"], "plain");
    EXPECT_EQ(doc["alphabet"], "latin");
    EXPECT_EQ(doc["ok"], true);
    EXPECT_EQ(doc["totals"]["puzzles"], 1);
    const json &p = doc["puzzles"][0];
    EXPECT_EQ(p["rows"], 4);
    EXPECT_EQ(p["columns"], 11);
    std::vector<std::string> told;
    for (const json &w : p["words"]) {
        std::string line = w["word"].get<std::string>() + ":";
        for (const json &r : w["readings"])
            line += " " + r["start"].get<std::string>() + " " + r["direction"].get<std::string>() +
                    (r.contains("inside") ? " inside " + r["inside"].get<std::string>() : "");
        told.push_back(line);
        EXPECT_EQ(w["ok"], true) << line;
    }
    EXPECT_EQ(told, (std::vector<std::string>{"DOG: A-1 east C-3 west inside GOD", "GOD: A-3 west inside DOG C-1 east",
                                              "PEN: A-5 east inside PENGUIN C-6 east", "PENGUIN: A-5 east",
                                              "PLATINUM: D-1 east", "TIN: D-4 east inside PLATINUM"}));
    ASSERT_EQ(p["blocked"].size(), 1u);
    EXPECT_EQ(p["blocked"][0]["word"], "LATIN");
    EXPECT_EQ(p["blocked"][0]["start"], "D-2");
    EXPECT_EQ(p["blocked"][0]["inside"], "PLATINUM");
    EXPECT_EQ(p["leftovers"], std::string(44 - 24, 'Q'));

    dir.write("grid.txt", CLEAN);
    dir.write("list.txt", FOUR_WORDS);
    const json clean = document({"--verify", "grid.txt", "list.txt"});
    EXPECT_EQ(clean["puzzles"][0]["leftovers"], "QQWELLQQ");
    const json &dog = clean["puzzles"][0]["words"][1];
    EXPECT_EQ(dog["readings"][0], json::parse(R"({"start": "B-5", "row": 1, "column": 4, "direction": "south",
                                                  "dx": 0, "dy": 1})"));

    // The document may go to a file, with nothing on standard output.
    const test::program_run to_file = make({"--verify", "grid.txt", "list.txt", "--json", "found.json"});
    EXPECT_EQ(to_file.status, 0) << to_file.err;
    EXPECT_EQ(to_file.out, "");
    EXPECT_EQ(json::parse(dir.read("found.json")), clean);
}

// ------------------------------------------------------------ forms
// A report, its text pages and its grids written out plain say the same.
TEST_F(Verify, TheThreeFormsAgree) {
    build_set();
    const test::program_run report = make({"--verify", "report.json", "animals.txt"});
    const test::program_run pages = make({"--verify", "pages.txt", "animals.txt"});
    ASSERT_LE(report.status, 1) << report.err;
    EXPECT_EQ(pages.status, report.status);
    EXPECT_EQ(lines_without(pages.out, "pages.txt: "), lines_without(report.out, "report.json: "));
    EXPECT_NE(last_line(report.out).find("puzzles checked: 3,"), std::string::npos) << report.out;

    json from_report = document({"--verify", "report.json", "animals.txt"});
    json from_pages = document({"--verify", "pages.txt", "animals.txt"});
    EXPECT_EQ(from_report["form"], "report");
    EXPECT_EQ(from_pages["form"], "pages");
    EXPECT_EQ(from_pages["puzzles"], from_report["puzzles"]);

    const json built = json::parse(dir.read("report.json"));
    dir.write("plain.txt", plain_rows(built["puzzles"][1]));
    json plain = document({"--verify", "plain.txt", "animals.txt"});
    json second = document({"--verify", "report.json", "animals.txt", "--puzzle", "2"});
    ASSERT_EQ(second["puzzles"].size(), 1u);
    EXPECT_EQ(second["puzzles"][0]["number"], 2);
    plain["puzzles"][0]["number"] = 2;
    EXPECT_EQ(plain["puzzles"], second["puzzles"]);
    EXPECT_EQ(document({"--verify", "pages.txt", "animals.txt", "--puzzle", "2"})["puzzles"], second["puzzles"]);

    // A mask in the middle of a larger field leaves whole columns outside
    // on every row: the pages' margin, not the blanks, says where the grid
    // starts.
    dir.write("four.txt", FOUR_WORDS);
    dir.write("mask.txt", ".####.\n######\n######\n######\n######\n.####.\n");
    ASSERT_EQ(make({"four.txt", "-s", "3", "--shape", "mask.txt", "--size", "10x12", "-o", "mask-pages.txt", "-j",
                    "mask.json"}).status, 0);
    const json masked = document({"--verify", "mask.json", "four.txt"});
    EXPECT_EQ(masked["puzzles"][0]["columns"], 12);
    EXPECT_EQ(document({"--verify", "mask-pages.txt", "four.txt"})["puzzles"], masked["puzzles"]);
}

// Rows with a blank between the letters, as the pages print them, read
// as rows without; the list may be given in any of the ways a build takes.
TEST_F(Verify, SpellingsAgree) {
    dir.write("spaced.txt", "\nC A T Q Q\nW E L L D\nO W L Q O\nQ H E N G\n\n");
    dir.write("grid.txt", CLEAN);
    dir.write("list.txt", FOUR_WORDS);
    const std::vector<std::string> spellings[] = {
        {"--verify", "grid.txt", "--words", "list.txt"},
        {"--verify=grid.txt", "-w", "list.txt"},
        {"list.txt", "--verify", "grid.txt"},
        {"--verify", "grid.txt", "--word", "CAT", "--word", "dog", "--word", "OWL, HEN"},
    };
    for (const std::vector<std::string> &args : spellings) {
        const test::program_run run = make(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "grid.txt: puzzles checked: 1, with faults: 0, second readings: 0, missing words: 0, "
                           "blocked readings: 0, wrong answers: 0\n");
    }
    EXPECT_EQ(document({"--verify", "spaced.txt", "list.txt"})["puzzles"],
              document({"--verify", "grid.txt", "list.txt"})["puzzles"]);
}

// ------------------------------------------------------------ real grids
// Faults planted in what the batch maker built: a word the answers put
// where it does not read, a blocked word written over the grid, a word
// written a second time.
TEST_F(Verify, FaultsPlantedInABuiltReportAreFound) {
    build_set();
    json built = json::parse(dir.read("report.json"));
    json &first = built["puzzles"][0];
    const std::string word = first["words"][0]["word"];
    first["words"][0]["row"] = first["words"][0]["row"].get<int>() + 1;
    // The words are placed by the engine; the fourth row's first cells are
    // made into ZORP in both of the grid's forms.
    std::string row = first["puzzle"][3];
    first["cells"][3] = json::array();
    std::string rebuilt;
    for (std::size_t k = 0; k < row.size(); ++k) {
        const char letter = k < 4 ? "ZORP"[k] : row[k];
        rebuilt += letter;
        first["cells"][3].push_back(letter == ' ' ? json(nullptr) : json(std::string(1, letter)));
    }
    first["puzzle"][3] = rebuilt;
    dir.write("planted.json", built.dump());
    dir.write("avoid.txt", "ZORP\n");
    const test::program_run run = make({"--verify", "planted.json", "animals.txt", "--avoid", "avoid.txt"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.out.find("planted.json: puzzle 1: the answers give " + word + " at "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("planted.json: puzzle 1: the blocked word ZORP reads at D-1 east\n"), std::string::npos)
        << run.out;

    // A word written again in a grid of another maker.
    std::string plain = plain_rows(built["puzzles"][1]);
    const std::string second_word = built["puzzles"][1]["words"][0]["word"];
    plain += std::string(second_word) + std::string(plain.find('\n') - second_word.size(), '.') + "\n";
    dir.write("plain.txt", plain);
    const test::program_run again = make({"--verify", "plain.txt", "animals.txt"});
    EXPECT_EQ(again.status, 1) << again.err;
    EXPECT_NE(again.out.find("plain.txt: " + second_word + " reads at 2 places: "), std::string::npos) << again.out;
}

// The 118 elements on a field hardly larger than their letters (923 on
// 1,024 cells), where many a word's best place is the one it has: these
// seeds lay out a reading that moving one word at a time back to its best
// place never mends (TIN on the letters of crossing words, read in
// PLATINUM too; a blocked word spelled across words).  Each builds, and
// the checker finds every word once and no blocked word.
TEST_F(Verify, TheElementsFitThirtyTwoByThirtyTwo) {
    const std::string elements = std::string(LEXIGRV_SOURCE_DIR) + "/examples/elements.txt";
    for (const char *seed : {"8", "10", "11"}) {
        SCOPED_TRACE(seed);
        const test::program_run built =
            make({elements, "--size", "32x32", "-s", seed, "-p", "puzzle", "-o", "p.html", "-j", "r.json"});
        ASSERT_EQ(built.status, 0) << built.err;
        const test::program_run checked = make({"--verify", "r.json", elements});
        EXPECT_EQ(checked.status, 0) << checked.out;
    }
}

// ------------------------------------------------------------ errors
// A grid or a list that cannot be read is an error (2), said on one line
// of standard error, and nothing goes to standard output.
TEST_F(Verify, InputsThatCannotBeReadAreRefused) {
    dir.write("grid.txt", CLEAN);
    dir.write("list.txt", FOUR_WORDS);
    dir.write("ragged.txt", "CATQQ\nWELL\nOWLQO\nQHENG\n");
    dir.write("digit.txt", "CATQQ\nWE1LD\nOWLQO\nQHENG\n");
    dir.write("empty.txt", "\n\n");
    dir.write("other.json", "{\"name\": \"not a report\"}\n");
    dir.write("broken.json", "{\"puzzles\": [{\"puzzle\": [\"CAT\"]}");
    dir.write("answers.txt", "A: C A T\r\n\r\nWord  Start Direction\r\n----  ----- ---------\r\n\f");
    dir.write("bad-avoid.txt", "ZORP\n# fine\n\nICE CREAM\n");
    dir.write("short-avoid.txt", "ZORP\nOX\n");
    test::TempDir elsewhere;
    struct error_case {
        std::vector<std::string> args;
        std::string message;
    };
    const error_case cases[] = {
        {{"--verify", "ragged.txt", "list.txt"},
         "ragged.txt:2: a row of 4 cells, where the first has 5 (a cell outside a shape is a blank, or '.' in a plain "
         "grid)"},
        {{"--verify", "digit.txt", "list.txt"}, "digit.txt:2: U+0031 (1) is not a letter of the latin alphabet"},
        {{"--verify", "nowhere.txt", "list.txt"}, "nowhere.txt: no such grid file"},
        {{"--verify", elsewhere.path(), "list.txt"}, elsewhere.path() + ": not a file"},
        {{"--verify", "empty.txt", "list.txt"}, "empty.txt: no grid in it"},
        {{"--verify", "other.json", "list.txt"}, "other.json: not a JSON report of lexigrv-make (it has no \"puzzles\")"},
        {{"--verify", "broken.json", "list.txt"}, "broken.json: not a JSON report of lexigrv-make: "},
        {{"--verify", "answers.txt", "list.txt"}, "answers.txt: text pages without a puzzle page"},
        {{"--verify", "grid.txt", "nolist.txt"}, "nolist.txt: no such word list"},
        {{"--verify", "grid.txt"}, "--verify needs the word list (--words FILE, or --word WORD for each word)"},
        {{"--verify", "grid.txt", "list.txt", "--puzzle", "2"}, "grid.txt: no puzzle 2 in it"},
        {{"--verify", "grid.txt", "list.txt", "--avoid", "bad-avoid.txt"},
         "bad-avoid.txt:4: ICE CREAM: not a word of 3 letters or more"},
        {{"--verify", "grid.txt", "list.txt", "--avoid", "short-avoid.txt"},
         "short-avoid.txt:2: OX: not a word of 3 letters or more"},
        {{"--verify", "grid.txt", "list.txt", "--avoid", "none.txt"}, "none.txt: no such avoid file"},
        {{"--verify", "grid.txt", "list.txt", "--json", "grid.txt"}, "grid.txt"},
    };
    for (const error_case &c : cases) {
        SCOPED_TRACE(c.message);
        const test::program_run run = make(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("lexigrv-make: " + c.message, 0), 0u) << run.err;
    }
    EXPECT_EQ(dir.read("grid.txt"), CLEAN);
}

// A text page cut short is as damaged as a plain grid, and said so by the
// line of the file.
TEST_F(Verify, ADamagedPageNamesItsLine) {
    build_set();
    std::string pages = dir.read("pages.txt");
    // The page's own first line numbers it, then a blank, the title, a
    // blank, two lines of instructions and a blank: the grid's first row
    // is line 8, and the second is cut short.
    std::size_t at = 0;
    for (int line = 1; line < 9; ++line) at = pages.find("\r\n", at) + 2;
    pages.erase(pages.find("\r\n", at) - 3, 3);
    dir.write("pages.txt", pages);
    const test::program_run run = make({"--verify", "pages.txt", "animals.txt"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind("lexigrv-make: pages.txt:9: a row of ", 0), 0u) << run.err;
}
