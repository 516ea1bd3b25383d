// lexigrv-make's built-in banks and drawn words (--bank, --pick,
// --from-text, --most), run as its users run it: every bank builds large
// sets that the checker passes, a puzzle's seed draws its words again,
// and words from a text are the ones the program itself takes.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "lists/alphabets.h"
#include "lists/banks.h"
#include "support/harness.h"
#include "support/run_program.h"
#include "support/word_list.h"
#include "words_internal.h"

namespace {

using nlohmann::json;

const char ANIMALS[] = "ELEPHANT\nGIRAFFE\nZEBRA\nLION\nHIPPO\nCAMEL\nTIGER\n";

class BatchBanks : public test::Screen {
protected:
    test::TempDir dir;

    void SetUp() override {
        test::Screen::SetUp();
        dir.write("animals.txt", ANIMALS);
    }
    test::program_run make(const std::vector<std::string> &args) {
        return test::run_program(LEXIGRV_MAKE_BINARY, args, {}, dir.path());
    }
    std::string made(const std::vector<std::string> &args) {
        const test::program_run run = make(args);
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    }
    json report(std::vector<std::string> args) {
        args.insert(args.end(), {"-o", "/dev/null", "-j", "-"});
        return json::parse(made(args));
    }
};

std::vector<std::string> words_of(const json &puzzle) {
    std::vector<std::string> words;
    for (const json &w : puzzle["words"]) words.push_back(w["word"]);
    return words;
}

std::vector<std::string> offered_banks() {
    std::vector<std::string> names;
    for (const lists::word_bank &b : lists::word_banks())
        if (b.offered) names.push_back(b.name);
    return names;
}

// Under the sanitizers a build takes several times as long.
#ifdef LEXIGRV_SANITIZED
constexpr int SET = 100;
#else
constexpr int SET = 1000;
#endif

class BatchEveryBank : public testing::TestWithParam<std::string> {};

}  // namespace

// Every word of every bank is taken, and a large set of each, with the
// words each puzzle draws, in the bank's own alphabet, has no word
// refused, every word at one place and no blocked word, by the
// independent checker.  The report alone is written: it is what the
// checker reads, in any alphabet.
TEST_P(BatchEveryBank, BuildsALargeSetThatPassesTheChecker) {
    const lists::word_bank &bank = *lists::bank_named(GetParam());
    const std::string pick = std::to_string(std::min(15, bank.entries));
    test::TempDir dir;
    const test::program_run built =
        test::run_program(LEXIGRV_MAKE_BINARY, {"--bank", bank.name, "--pick", pick, "-n", std::to_string(SET), "-s",
                                                "2024", "--pages", "none", "-j", "set.json"},
                          {}, dir.path());
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_EQ(built.out, "");
    std::ifstream report(dir.file("set.json"));
    EXPECT_EQ(json::parse(report)["alphabet"], bank.letters->name);
    const test::program_run checked =
        test::run_program(LEXIGRV_MAKE_BINARY, {"--verify", "set.json", "--bank", bank.name, "--pick", pick}, {},
                          dir.path());
    EXPECT_EQ(checked.status, 0) << checked.out;
    EXPECT_NE(checked.out.find("puzzles checked: " + std::to_string(SET) + ", with faults: 0"), std::string::npos)
        << checked.out;
}

INSTANTIATE_TEST_SUITE_P(Offered, BatchEveryBank, testing::ValuesIn(offered_banks()),
                         [](const testing::TestParamInfo<std::string> &bank) {
                             std::string name = bank.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// Each puzzle of a set draws its own words, and its seed alone draws them
// again; with the set's size, it builds the same puzzle.
TEST_F(BatchBanks, APuzzleOfASetIsDrawnAndBuiltAgainFromItsSeed) {
    const std::vector<std::string> draw = {"--bank", "animals", "--pick", "12"};
    std::vector<std::string> args = draw;
    args.insert(args.end(), {"-n", "8", "-s", "31"});
    const json set = report(args);
    const std::string size =
        std::to_string(set["size"]["rows"].get<int>()) + "x" + std::to_string(set["size"]["columns"].get<int>());
    std::set<std::vector<std::string>> sets_of_words;
    for (const json &p : set["puzzles"]) {
        const std::string seed = std::to_string(p["seed"].get<std::uint32_t>());
        SCOPED_TRACE(seed);
        std::vector<std::string> alone = draw;
        alone.insert(alone.end(), {"-s", seed});
        EXPECT_EQ(words_of(report(alone)["puzzles"][0]), words_of(p));
        alone.insert(alone.end(), {"--size", size});
        EXPECT_EQ(report(alone)["puzzles"][0]["puzzle"], p["puzzle"]);
        EXPECT_EQ(words_of(p).size(), 12u);
        sets_of_words.insert(words_of(p));
    }
    EXPECT_EQ(sets_of_words.size(), 8u) << "every puzzle its own words";
}

// A bank is its file, read as any list; alone, it gives each puzzle as
// many words as the program's list holds.  A draw of a whole list is the
// list: the draw takes nothing from the numbers that build the puzzle.
TEST_F(BatchBanks, ABankIsAListAndADrawOfAWholeListChangesNothing) {
    const std::string file = std::string(LEXIGRV_SOURCE_DIR) + "/data/banks/en/animals.txt";
    const json bank = report({"--bank", "animals", "-s", "5", "-n", "3"});
    EXPECT_EQ(bank["pick"], 20);
    EXPECT_EQ(bank["puzzles"], report({"--bank", "animals", "--pick", "20", "-s", "5", "-n", "3"})["puzzles"]);
    EXPECT_EQ(bank["puzzles"], report({file, "--pick", "20", "-s", "5", "-n", "3"})["puzzles"]);

    for (const char *seed : {"7", "4294967295"})
        EXPECT_EQ(made({"animals.txt", "-s", seed, "-n", "2", "--pick", "7"}), made({"animals.txt", "-s", seed, "-n", "2"}))
            << seed;
}

// A bank is offered exactly when its file reads as a word list in its own
// alphabet, which a build takes without being told.
TEST_F(BatchBanks, ABankIsOfferedExactlyWhenItsFileReadsAsAList) {
    for (const lists::word_bank &b : lists::word_banks()) {
        const std::string file = std::string(LEXIGRV_SOURCE_DIR) + "/data/banks/" + b.language + "/" +
                                 b.name.substr(b.language == lists::FIRST_LANGUAGE ? 0 : b.language.size() + 1) +
                                 ".txt";
        const test::program_run run =
            make({file, "--alphabet", b.letters->name, "--pick", "10", "-s", "1", "-o", "/dev/null"});
        EXPECT_EQ(run.status == 0, b.offered) << b.name << ": " << run.err;
        EXPECT_EQ(make({"--bank", b.name, "-s", "1", "-o", "/dev/null"}).status == 0, b.offered) << b.name;
    }
}

TEST_F(BatchBanks, BankListNamesEveryOfferedBankWithItsWordsAndWhatItHolds) {
    const test::program_run run = make({"--bank", "list"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = run.out.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(run.out.substr(at, end - at));
    const std::vector<std::string> names = offered_banks();
    ASSERT_EQ(lines.size(), names.size()) << run.out;
    for (std::size_t k = 0; k < names.size(); ++k) {
        const lists::word_bank &b = *lists::bank_named(names[k]);
        EXPECT_EQ(lines[k].rfind(b.name + " ", 0), 0u) << lines[k];
        EXPECT_NE(lines[k].find(" " + std::to_string(b.entries) + " words  " + b.description), std::string::npos)
            << lines[k];
    }
}

TEST_F(BatchBanks, WrongBanksAndCountsAreRefusedWithTheirReasons) {
    dir.write("pages.txt", made({"animals.txt", "-s", "1"}));
    dir.write("text.txt", "Cows and sheep graze, goats climb, and ducks swim.\n");
    struct error_case {
        std::vector<std::string> args;
        std::string message;
    };
    const error_case cases[] = {
        {{"--bank", "zoo"}, "--bank zoo: no such bank; the banks are animals, birds, "},
        {{"--bank", "de-animals", "--alphabet", "ru"}, "bank de-animals: not a valid word list:\n  bank de-animals:2: HUND: U+0048 (H) is not a letter of the ru alphabet"},
        {{"--bank", "fruit", "--pick", "41"}, "--pick 41: more than the 40 words of bank fruit"},
        {{"animals.txt", "--pick", "8"}, "--pick 8: more than the 7 words of animals.txt"},
        {{"--word", "CAT", "--word", "DOG", "--word", "HEN", "--word", "EMU", "--pick", "5"},
         "--pick 5: more than the 4 words given"},
        {{"--from-text", "text.txt", "--most", "10"}, "--most 10: more than the 8 words of text.txt"},
        {{"--bank", "fruit", "animals.txt"}, "--words excludes --bank"},
        {{"--from-text", "text.txt", "--pick", "5"}, "--from-text excludes --pick"},
        {{"--bank", "fruit", "--most", "5"}, "--most requires --from-text"},
        {{"--verify", "pages.txt", "--bank", "fruit", "--pick", "10"},
         "pages.txt: each puzzle draws 10 words from the list, which only a JSON report names"},
    };
    for (const error_case &c : cases) {
        SCOPED_TRACE(c.message);
        const test::program_run run = make(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("lexigrv-make: " + c.message, 0), 0u) << run.err;
    }
}

// The words of a text are those the program's own "words from a text"
// takes with the same answers: the same shortest length and letter case,
// the text read a buffer at a time, a line cut at a lone CR.
TEST_F(BatchBanks, WordsFromATextAreThoseTheProgramTakes) {
    const std::string fixture = std::string(LEXIGRV_FIXTURES) + "/words/animals.txt";
    // ELEPHANT straddles the end of the program's first buffer of the line.
    dir.write("long.txt", std::string(507, 'x') + "ELEPHANT HORSE TIGER\nZEBRA MOOSE\rCAMEL LLAMA\nRABBIT OTTER\n");
    struct text_case {
        std::string file, shortest, criterion, letter_case;
    };
    const text_case cases[] = {
        {fixture, "4", "0", "all"},
        {fixture, "5", "0", "all"},
        {fixture, "3", "3", "capitalised"},
        {dir.file("long.txt"), "3", "2", "upper"},
    };
    for (const text_case &c : cases) {
        SCOPED_TRACE(c.file + " " + c.shortest + " " + c.letter_case);
        test::reset_program_state();
        test::keys(c.file);
        test::enter();
        test::keys(c.shortest);
        test::enter();
        test::keys(c.criterion);
        test::enter();
        test::run_until_keys_run_out([] { get_words(); });
        const json made =
            report({"--from-text", c.file, "--shortest", c.shortest, "--text-case", c.letter_case, "-s", "3"});
        EXPECT_EQ(words_of(made["puzzles"][0]), test::words_now());
    }
    // --most draws from all of them, puzzle by puzzle, as --pick does.
    const json drawn = report({"--from-text", fixture, "--most", "6", "-n", "3", "-s", "8"});
    for (const json &p : drawn["puzzles"]) EXPECT_EQ(words_of(p).size(), 6u);
    dir.write("drawn.json", drawn.dump());
    const test::program_run checked = make({"--verify", "drawn.json", "--from-text", fixture, "--most", "6"});
    EXPECT_EQ(checked.status, 0) << checked.out;
}
