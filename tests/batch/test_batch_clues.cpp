// Clue sheets: "WORD | clue" lines read as a teacher types them, the clues
// carried by the report, and the printed pages read as a pupil and a
// teacher read them (pdftotext): the clues and no answer on the puzzle
// page, each clue with its word and place on the key.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "host/host.h"
#include "support/files.h"
#include "support/run_program.h"

namespace {

using nlohmann::json;

// Four good lines, and a fifth that each case adds.
const char FIRST_LINES[] = "CAT | A small pet that purrs\n"
                           "DOG | It barks\n"
                           "COW | It gives us milk\n"
                           "EMU | A large bird that cannot fly\n";

// Each test gets a directory of its own, and the program runs inside it, so the tests can use bare
// file names and find no output of another test.
class Clues : public ::testing::Test {
protected:
    test::TempDir dir;
    test::program_run make(const std::vector<std::string> &args) {
        return test::run_program(LEXIGRV_MAKE_BINARY, args, {}, dir.path());
    }
    // Each word of a report's first puzzle and its clue ("" for none).
    std::map<std::string, std::string> clues_in(const std::string &report) {
        // Built from the first puzzle alone, which is enough for lists where every word is placed.
        // A word that was left out has no entry, and looking it up with [] gives "", the same as a
        // word without a clue.
        std::map<std::string, std::string> out;
        // Held in a variable because the loop walks a part of it; a temporary would be gone before
        // the first word was read.
        const json whole = json::parse(dir.read(report));
        for (const json &w : whole["puzzles"][0]["words"])
            out[w["word"].get<std::string>()] = w.value("clue", "");
        return out;
    }
    // The same number as first and last page limits the text to that page, and "-" sends it to
    // standard output. With layout the text keeps its arrangement on the page, so the cells of one
    // table row stay on one line.
    std::string pdf_text(const std::string &file, int page, bool layout = false) {
        std::vector<std::string> args{"-f", std::to_string(page), "-l", std::to_string(page), "-enc", "UTF-8"};
        if (layout) args.push_back("-layout");
        args.insert(args.end(), {dir.file(file), "-"});
        return test::run_program("/usr/bin/pdftotext", args).out;
    }
};

// A list line with the word and clue it should give, so that the trimming and joining are checked
// by the exact bytes in the report.
struct good_line {
    const char *line;
    const char *word;  // as the report gives it
    const char *clue;
};

// Between them these show that blanks and tabs around word and clue are dropped, that only the
// first | divides, that commas and semicolons in a clue are kept, that # ends it, and that a
// phrase loses its space. The HORSE line must stay at index 3, where the test below fetches it.
const good_line GOOD_LINES[] = {
    {"YAK | A shaggy ox", "YAK", "A shaggy ox"},
    {"   OWL   |   Hoots at night   ", "OWL", "Hoots at night"},
    {"\tELK\t|\tA deer of the north\t", "ELK", "A deer of the north"},
    {"HORSE: east south | You ride it, and it neighs; fast", "HORSE", "You ride it, and it neighs; fast"},
    {"SEA TURTLE | It lays its eggs on a beach", "SEATURTLE", "It lays its eggs on a beach"},
    {"ANT | Small | busy", "ANT", "Small | busy"},
    {"BEE | It makes honey # the teacher's note", "BEE", "It makes honey"},
    {"FOX | Le renard, \xC2\xAB rus\xC3\xA9 \xC2\xBB", "FOX", "Le renard, \xC2\xAB rus\xC3\xA9 \xC2\xBB"},
};

TEST_F(Clues, GoodLinesGiveEachWordItsClueInTheReport) {
    for (const good_line &c : GOOD_LINES) {
        // The line under test is the fifth, after four good ones, and the file is written anew for
        // each case.
        dir.write("list.txt", std::string(FIRST_LINES) + c.line + "\n");
        const test::program_run run = make({"list.txt", "-s", "5", "-o", "p.pdf", "-j", "r.json"});
        ASSERT_EQ(run.status, 0) << c.line << ": " << run.err;
        std::map<std::string, std::string> clues = clues_in("r.json");
        EXPECT_EQ(clues[c.word], c.clue) << c.line;
        // An earlier line's clue must be untouched by whatever the fifth line holds.
        EXPECT_EQ(clues["DOG"], "It barks") << c.line;
    }
    // The directions of a clue line are kept: HORSE runs only east or south.
    dir.write("list.txt", std::string(FIRST_LINES) + GOOD_LINES[3].line + "\n");
    // One seed could give an allowed direction by luck, so four are tried.
    for (const char *seed : {"1", "2", "3", "4"}) {
        ASSERT_EQ(make({"list.txt", "-s", seed, "-o", "p.pdf", "-j", "r.json"}).status, 0);
        const json report = json::parse(dir.read("r.json"));
        for (const json &w : report["puzzles"][0]["words"])
            if (w["word"] == "HORSE") EXPECT_TRUE(w["direction"] == "east" || w["direction"] == "south") << w;
    }
}

// why is looked up anywhere in the error text, while the file name and line number before it are
// checked apart.
struct bad_line {
    const char *line;
    const char *why;  // after "list.txt:5: LINE: "
};

// Each line has a single thing wrong, so the message can be tied to it. The bare "RAT" is wrong
// only because the lines before it have clues.
const bad_line BAD_LINES[] = {
    {" | A pet", "no word before the | of its clue"},
    {"RAT |", "no clue after the |"},
    {"RAT |   ", "no clue after the |"},
    {"RAT, BAT | Two of them", "a clue is for one word, and this line has several before its |"},
    {"RAT", "no clue, though line 1 has one; give every word of the list a clue, or none"},
    {"RAT secret | Hidden", "a secret word is not listed, so it takes no clue"},
    {"RAT | Squeaks\x07", "the clue holds a control character or bytes that are not UTF-8"},
    {"RAT | Squeaks \xFF", "the clue holds a control character or bytes that are not UTF-8"},
    {"R4T | Squeaks", "a word may hold letters only"},
};

TEST_F(Clues, ABadClueLineIsRefusedWithStatus2NamingItsLine) {
    for (const bad_line &c : BAD_LINES) {
        dir.write("list.txt", std::string(FIRST_LINES) + c.line + "\n");
        const test::program_run run = make({"list.txt", "-o", "p.pdf"});
        EXPECT_EQ(run.status, 2) << c.line;
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')).rfind("lexigrv-make: list.txt:5: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.why), std::string::npos) << c.line << ": " << run.err;
        // No case in this loop should have written p.pdf, so finding it means that a refused list
        // still produced pages.
        EXPECT_FALSE(host::file_exists(dir.file("p.pdf"))) << c.line;
    }
    // A secret word from the command line has no list line to take a clue.
    dir.write("list.txt", FIRST_LINES);
    // The list itself is good here, so the status can come only from the clue given to the secret
    // word.
    EXPECT_EQ(make({"list.txt", "-o", "p.pdf", "--secret", "RAT | Squeaks"}).status, 2);
}

TEST_F(Clues, CommandLineWordsAndOtherAlphabetsTakeCluesToo) {
    dir.write("list.txt", FIRST_LINES);
    // The comma in this clue must not split the argument into two words.
    ASSERT_EQ(make({"list.txt", "--word", "HEN | It lays eggs, and clucks", "-o", "p.pdf", "-j", "r.json"}).status, 0);
    EXPECT_EQ(clues_in("r.json")["HEN"], "It lays eggs, and clucks");
    dir.write("el.txt", "γάτα | Νιαουρίζει\nσκύλος | Γαβγίζει\nάλογο | Το ιππεύουμε\nψάρι | Ζει στο νερό\n");
    const test::program_run run = make({"el.txt", "--alphabet", "el", "-o", "el.pdf", "-j", "el.json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The list has the word in small letters with an accent; the report gives it in capitals,
    // without the accent and with the final ς as Σ. The clue keeps its own letters and accents.
    EXPECT_EQ(clues_in("el.json")["ΣΚΥΛΟΣ"], "Γαβγίζει");
}

// Eight words with clues; each puzzle of a set draws five.
const char CLUED_LIST[] = "ELEPHANT | The largest animal on land, with a long trunk and ears that keep it cool\n"
                          "GIRAFFE | The tallest animal of all\n"
                          "PENGUIN | A bird that swims but cannot fly\n"
                          "DOLPHIN | A clever swimmer that breathes air\n"
                          "KANGAROO | It carries its young in a pouch\n"
                          "OCTOPUS | Eight arms\n"
                          "SQUIRREL | It buries nuts for the winter\n"
                          "TORTOISE | Slow, with its house on its back\n";

// Makes every run of blanks and line ends one space, so a clue that is wrapped over several lines
// of a page can be found as one piece.
std::string flat(const std::string &text) { return std::regex_replace(text, std::regex("\\s+"), " "); }

TEST_F(Clues, ThePuzzlePageHoldsTheCluesAndNoAnswerAndTheKeyEachClueWithItsWordAndPlace) {
    // The PDF half needs pdftotext, so the whole test is skipped where it is missing, the text
    // pages included.
    if (!host::file_exists("/usr/bin/pdftotext")) GTEST_SKIP() << "poppler-utils is not installed";
    dir.write("list.txt", CLUED_LIST);
    const test::program_run run = make({"list.txt", "-s", "11", "-n", "2", "--pick", "5", "-t", "Animals",
                                        "-o", "p.pdf", "-S", "k.pdf", "-j", "r.json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Taken from the list and not from the report, so the expected clues do not depend on the
    // program under test.
    std::map<std::string, std::string> clues;
    const std::string list = CLUED_LIST;
    for (std::size_t at = 0, end; (end = list.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = list.substr(at, end - at);
        // The word ends at the first space, and the clue starts 2 past the bar, after the bar and
        // its space. Both hold only for single words written as in CLUED_LIST.
        clues[line.substr(0, line.find(' '))] = line.substr(line.find('|') + 2);
    }
    const json report = json::parse(dir.read("r.json"));
    ASSERT_EQ(report["puzzles"].size(), 2u);
    // The same puzzles on text pages, a form feed after each page.
    ASSERT_EQ(make({"list.txt", "-s", "11", "-n", "2", "--pick", "5", "-t", "Animals", "-o", "p.txt", "-S", "k.txt"}).status, 0);
    // Collects the text before each form feed; anything after the last one is left out, so two
    // pages give exactly two entries.
    const auto text_pages = [&](const std::string &file) {
        std::vector<std::string> out;
        const std::string all = dir.read(file);
        for (std::size_t from = 0, at; (at = all.find('\f', from)) != std::string::npos; from = at + 1)
            out.push_back(all.substr(from, at - from));
        return out;
    };
    const std::vector<std::string> text_puzzles = text_pages("p.txt"), text_keys = text_pages("k.txt");
    ASSERT_EQ(text_puzzles.size(), 2u);
    ASSERT_EQ(text_keys.size(), 2u);
    for (int n = 1; n <= 2; ++n) {
        const json &words = report["puzzles"][n - 1]["words"];
        ASSERT_EQ(words.size(), 5u);
        const std::string &text_page = text_puzzles[n - 1], &text_key = text_keys[n - 1];
        // All eight words are looked for, not just the five drawn, so a word that was not picked
        // may not slip onto the page either.
        for (const auto &[word, clue] : clues)
            EXPECT_FALSE(std::regex_search(text_page, std::regex("\\b" + word + "\\b"))) << "text puzzle " << n << " shows " << word;
        for (const json &w : words) {
            const std::string word = w["word"], start = w["start"];
            // Twenty characters of the clue are enough to know it and leave room for wrapping
            // further on; "Eight arms" is shorter and is taken whole.
            EXPECT_NE(text_page.find(clues.at(word).substr(0, 20)), std::string::npos) << text_page;
            // The report's start has no padding and the table may have some: "C-5" becomes the
            // pattern "C- ?5 ", which matches "C- 5 ", while "C-12" matches without the blank.
            EXPECT_TRUE(std::regex_search(text_key, std::regex("\\d+\\. " + word + " +" + start.substr(0, 1) + "- ?" + start.substr(2) + " ")))
                << "text key " << n << " has no row for " << word << " at " << start << ":\n" << text_key;
            EXPECT_NE(text_key.find(word + ": " + clues.at(word).substr(0, 20)), std::string::npos) << text_key;
        }
    }
    for (int n = 1; n <= 2; ++n) {
        const json &words = report["puzzles"][n - 1]["words"];
        // The puzzle is read as running text, where wrapped clues stay together; the key needs the
        // layout, since a row of its table is matched below.
        const std::string page = pdf_text("p.pdf", n), key = pdf_text("k.pdf", n, true);
        // Here the case is ignored as well, so an answer in small letters, even inside a clue,
        // would be found.
        for (const auto &[word, clue] : clues)
            EXPECT_FALSE(std::regex_search(page, std::regex("\\b" + word + "\\b", std::regex::icase)))
                << "puzzle " << n << " shows " << word;
        for (const json &w : words) {
            const std::string word = w["word"];
            EXPECT_EQ(w["clue"], clues.at(word)) << "a drawn word keeps its clue";
            EXPECT_NE(flat(page).find(clues.at(word)), std::string::npos) << "puzzle " << n << ": " << clues.at(word);
            // Its key's line: its number, the clue's first words, the word, its start.
            const std::string start = w["start"];
            // Ends at the first space from position 12 on: "A clever swimmer that breathes air"
            // gives "A clever swimmer", and "Eight arms", with no such space, stays whole. The
            // words go into a pattern as they are, so a clue's opening must hold no character
            // special to a regex.
            const std::string first_words = clues.at(word).substr(0, clues.at(word).find(' ', 12));
            // The blank demanded after the start keeps "A-1" from matching "A-12".
            EXPECT_TRUE(std::regex_search(key, std::regex("\\d\\.\\s+" + first_words + ".*\\s" + word + "\\s+" + start + "\\s")))
                << "key " << n << " has no line for " << word << " at " << start << ":\n" << key;
        }
    }
    // The checker takes the report of a clue sheet as any other.
    const test::program_run verified = make({"--verify", "r.json", "list.txt", "--pick", "5"});
    EXPECT_EQ(verified.status, 0) << verified.out << verified.err;
}

}  // namespace
