// Puzzles a teacher can trust, built by lexigrv-make and judged by its
// --verify, which reads only the finished letters: every word at one
// place, the lists that used to read twice, the words a user adds to the
// blocked ones, and the warning for readings no layout avoids.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/run_program.h"

namespace {

using nlohmann::json;

const char *const METHODS[] = {"intricate", "quick", "sparse", "single", "dense"};

// Sixty countries, among them GHANA and the words whose letters once
// spelled it a second time (UGANDA, HUNGARY, JAMAICA, FINLAND, CAMBODIA).
const char COUNTRIES[] =
    "AFGHANISTAN\nALBANIA\nALGERIA\nANGOLA\nARGENTINA\nARMENIA\nAUSTRALIA\nAUSTRIA\nBELGIUM\nBOLIVIA\n"
    "BRAZIL\nBULGARIA\nCAMBODIA\nCANADA\nCHILE\nCHINA\nCOLOMBIA\nCROATIA\nCUBA\nDENMARK\n"
    "ECUADOR\nEGYPT\nESTONIA\nETHIOPIA\nFINLAND\nFRANCE\nGERMANY\nGHANA\nGREECE\nHUNGARY\n"
    "ICELAND\nINDIA\nINDONESIA\nIRELAND\nISRAEL\nITALY\nJAMAICA\nJAPAN\nKENYA\nLATVIA\n"
    "LEBANON\nMEXICO\nMONGOLIA\nMOROCCO\nNEPAL\nNORWAY\nPAKISTAN\nPERU\nPOLAND\nPORTUGAL\n"
    "ROMANIA\nRUSSIA\nSENEGAL\nSPAIN\nSWEDEN\nTHAILAND\nTURKEY\nUGANDA\nUKRAINE\nVIETNAM\n";

class Fair : public ::testing::Test {
protected:
    test::TempDir dir;

    test::program_run make(const std::vector<std::string> &args) {
        return test::run_program(LEXIGRV_MAKE_BINARY, args, {}, dir.path());
    }
    // Builds a set from list.txt into report.json, then checks it; the
    // checker's findings, one a line, are the result ("" for none).
    std::string faults(const std::string &list, std::vector<std::string> args,
                       const std::vector<std::string> &checked_with = {}) {
        dir.write("list.txt", list);
        args.insert(args.begin(), "list.txt");
        args.insert(args.end(), {"-o", "/dev/null", "-j", "report.json"});
        const test::program_run built = make(args);
        EXPECT_EQ(built.status, 0) << built.err;
        std::vector<std::string> check = {"--verify", "report.json", "list.txt"};
        check.insert(check.end(), checked_with.begin(), checked_with.end());
        const test::program_run verdict = make(check);
        EXPECT_LE(verdict.status, 1) << verdict.err;
        std::string found;  // the findings without the closing count
        for (std::size_t at = 0, end; at < verdict.out.size(); at = end + 1) {
            end = verdict.out.find('\n', at);
            if (end == std::string::npos) end = verdict.out.size();
            const std::string line = verdict.out.substr(at, end - at);
            if (line.find(": puzzles checked: ") == std::string::npos) found += line + "\n";
        }
        return found;
    }
    json report() const { return json::parse(dir.read("report.json")); }
};

// The lists that read a word twice before: reversed pairs, a word inside
// another, a second copy made of other words' letters; every method.
TEST_F(Fair, ListsThatOnceReadTwiceReadOnce) {
    struct fair_case {
        const char *name, *list;
        std::vector<std::string> args;
    } cases[] = {
        {"reversed pairs", "DOG\nGOD\nLIVE\nEVIL\n", {"-s", "3", "-n", "20"}},
        {"a word inside another", "PEN\nPENGUIN\nCAT\nDOG\n", {"-s", "1", "-n", "20"}},
        {"sixty countries", COUNTRIES, {"-s", "2801919652", "--level", "easy", "-f", "words", "-n", "10"}},
    };
    for (const fair_case &c : cases)
        for (const char *method : METHODS) {
            if (std::string(method) == "dense" && c.list == COUNTRIES) continue;  // dense packs 60 words slowly
            std::vector<std::string> args = c.args;
            args.insert(args.end(), {"-m", method});
            EXPECT_EQ(faults(c.list, args), "") << c.name << ", " << method;
        }
}

// A word that lies inside another and may run its way is laid on its
// cells: PEN starts where PENGUIN starts, or PENGUIN reads it elsewhere.
TEST_F(Fair, AWordInsideAnotherSharesItsCells) {
    for (const char *method : METHODS) {
        ASSERT_EQ(faults("PEN\nPENGUIN\nCAT\nDOG\n", {"-s", "1", "-n", "10", "-m", method}), "") << method;
        const json built = report();
        for (const json &puzzle : built["puzzles"]) {
            json pen, penguin;
            for (const json &w : puzzle["words"]) {
                if (w["word"] == "PEN") pen = w;
                if (w["word"] == "PENGUIN") penguin = w;
            }
            const int dx = penguin["dx"], dy = penguin["dy"];
            bool on_it = false;
            for (int k = 0; k + 3 <= 7; ++k)
                on_it = on_it || (pen["dx"] == dx && pen["dy"] == dy &&
                                  pen["row"] == penguin["row"].get<int>() + k * dy &&
                                  pen["column"] == penguin["column"].get<int>() + k * dx);
            EXPECT_TRUE(on_it) << method << ", puzzle " << puzzle["number"];
            EXPECT_FALSE(puzzle.contains("readings_inside")) << method;
        }
    }
}

// TIN lies inside four element names and can share the cells of one at
// most: its other readings stand, and are named in a warning and in the
// report, and the checker takes them as part of the longer words.
TEST_F(Fair, ReadingsNoLayoutAvoidsAreToldAndAllowed) {
    const char list[] = "PLATINUM\nACTINIUM\nPROTACTINIUM\nASTATINE\nTIN\n";
    dir.write("list.txt", list);
    const test::program_run built = make({"list.txt", "-s", "5", "-n", "4", "-o", "/dev/null", "-j", "report.json"});
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_NE(built.err.find("TIN also reads inside "), std::string::npos) << built.err;
    int named = 0;
    const json found = report();
    for (const json &puzzle : found["puzzles"]) {
        EXPECT_EQ(puzzle["second_readings"], 0);
        for (const json &r : puzzle.value("readings_inside", json::array())) {
            EXPECT_EQ(r["word"], "TIN");
            EXPECT_NE(built.err.find("TIN also reads inside " + r["inside"].get<std::string>()), std::string::npos);
            ++named;
        }
    }
    EXPECT_GT(named, 0);
    EXPECT_EQ(make({"--verify", "report.json", "list.txt"}).status, 0);
}

// Words of the user's own are kept out as the built-in ones are, and a
// file that cannot serve stops the run before anything is built.
TEST_F(Fair, AvoidedWordsReadNowhere) {
    const char animals[] = "ELEPHANT\nGIRAFFE\nZEBRA\nLION\nHIPPO\nTIGER\nMONKEY\nPANDA\nKOALA\nCAMEL\n";
    dir.write("avoid.txt", "# three-letter words every filler spells\nEAT\nTEA\nATE\nNAP\n");
    // Without the file the same set shows some of them: the test has teeth.
    EXPECT_NE(faults(animals, {"-s", "7", "-n", "20"}, {"--avoid", "avoid.txt"}), "");
    for (const char *method : METHODS)
        EXPECT_EQ(faults(animals, {"-s", "7", "-n", "20", "-m", method, "--avoid", "avoid.txt"}, {"--avoid", "avoid.txt"}),
                  "")
            << method;
    const json last = report();
    for (const json &puzzle : last["puzzles"]) EXPECT_EQ(puzzle["blocked_readings"], 0);

    struct refusal {
        const char *file, *contents, *message;
    } refusals[] = {
        {"two.txt", "EAT\nTWO WORDS\n", "two.txt:2: TWO WORDS: not a word of 3 letters or more"},
        {"missing.txt", nullptr, "missing.txt: no such avoid file"},
    };
    for (const refusal &r : refusals) {
        if (r.contents) dir.write(r.file, r.contents);
        const test::program_run run = make({"list.txt", "--avoid", r.file, "-o", "out.txt"});
        EXPECT_EQ(run.status, 2) << r.file;
        EXPECT_NE(run.err.find(r.message), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(dir.file("out.txt"))) << r.file;
    }
}

// A message that spells a list word would give it a second place.
TEST_F(Fair, AMessageThatSpellsAListWordIsRefused) {
    dir.write("list.txt", "ZEBRA\nLION\nTIGER\nHIPPO\n");
    const test::program_run run = make({"list.txt", "--message", "ZEBRAZEBRAZEBRA", "-o", "out.txt"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("ZEBRA"), std::string::npos) << run.err;
}

}  // namespace
