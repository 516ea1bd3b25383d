// lexigrv-make, the batch maker, run as its users run it: every option,
// the errors and exit statuses (and that an error leaves no output file),
// and reproducibility by seed, against itself and against the program.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/host.h"
#include "lists/stored_list.h"
#include "support/harness.h"
#include "support/run_program.h"
#include "words_internal.h"

namespace {

using nlohmann::json;

const char ANIMALS[] = "ELEPHANT\nGIRAFFE east south\nZEBRA\nLION 3\nHIPPO\nCAMEL\nTIGER all\n";
const char FORM_FEED = '\f';

class Batch : public test::Screen {
protected:
    test::TempDir dir;

    void SetUp() override {
        test::Screen::SetUp();
        dir.write("animals.txt", ANIMALS);
    }
    test::program_run make(const std::vector<std::string> &args,
                           const std::vector<std::pair<std::string, std::string>> &env = {}) {
        return test::run_program(LEXIGRV_MAKE_BINARY, args, env, dir.path());
    }
    // The standard output of a run that must succeed.
    std::string made(const std::vector<std::string> &args) {
        const test::program_run run = make(args);
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    }
    bool exists(const std::string &name) const { return host::file_exists(dir.file(name)); }
};

std::vector<std::string> pages_of(const std::string &text) {
    std::vector<std::string> pages;
    std::size_t at = 0;
    for (std::size_t ff; (ff = text.find(FORM_FEED, at)) != std::string::npos; at = ff + 1)
        pages.push_back(text.substr(at, ff + 1 - at));
    return pages;
}

std::string first_line(const std::string &text) { return text.substr(0, text.find("\r\n")); }

bool starts_with(const std::string &s, const std::string &prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// A page of a set without its first two lines, which number it: the page
// of the same puzzle built alone.
std::string unlabelled(const std::string &page) {
    if (!starts_with(page, "Puzzle ") && !starts_with(page, "Answers ")) return page;
    return page.substr(page.find("\r\n\r\n") + 4);
}

bool has(const std::vector<std::string> &args, const std::string &flag) {
    return std::find(args.begin(), args.end(), flag) != args.end();
}

}  // namespace

// ------------------------------------------------------------ options
TEST_F(Batch, HelpAndVersionGoToStandardOutput) {
    const test::program_run help = make({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_TRUE(starts_with(help.out, "Usage: lexigrv-make [OPTIONS] [WORDLIST]\n")) << help.out;
    for (const char *option :
         {"-w, --words", "-m, --method", "-s, --seed", "-t, --title", "-i, --instructions", "-f, --filler",
          "-n, --count", "-p, --pages", "-o, --output", "-S, --solution-output", "-F, --format", "-j, --json",
          "--dpi", "--hint-line",
          "-V, --version", "Exit status:", "  1  a puzzle could not be built", "  2  a usage"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;

    const test::program_run version = make({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "lexigrv-make (Lexigrv) 1.0\n");
}

// Each form gives exactly what the plain form gives.
TEST_F(Batch, OptionSpellingsAgree) {
    struct spelling {
        std::vector<std::string> plain, other;
    };
    const spelling spellings[] = {
        {{"animals.txt", "-s", "7"}, {"-w", "animals.txt", "-s", "7"}},
        {{"animals.txt", "-s", "7"}, {"--words=animals.txt", "--seed=7"}},
        {{"animals.txt", "-s", "7", "-m", "sparse"}, {"animals.txt", "--seed", "7", "--method=sparse"}},
        {{"animals.txt", "-s", "7", "-n", "2"}, {"-n2", "-s7", "animals.txt"}},
        {{"animals.txt", "-s", "7"}, {"animals.txt", "-s", "7", "-o", "-", "-F", "text"}},
    };
    for (const spelling &s : spellings) EXPECT_EQ(made(s.other), made(s.plain)) << s.other[0];
}

TEST_F(Batch, MethodsKeepTheirMeaning) {
    struct method_case {
        const char *name;
        std::function<void(int crossings, int words)> check;
    };
    const method_case cases[] = {
        {"intricate", [](int crossings, int) { EXPECT_GE(crossings, 4); }},
        {"quick", [](int crossings, int) { EXPECT_GE(crossings, 1); }},
        {"sparse", [](int crossings, int) { EXPECT_EQ(crossings, 0); }},
        {"single", [](int crossings, int words) { EXPECT_EQ(crossings, words - 1); }},
    };
    for (const method_case &c : cases) {
        const json report = json::parse(made({"animals.txt", "-s", "3", "-m", c.name, "-j", "-", "-o", "p.txt"}));
        EXPECT_EQ(report["method"], c.name);
        SCOPED_TRACE(c.name);
        c.check(report["puzzles"][0]["crossings"].get<int>(),
                static_cast<int>(report["puzzles"][0]["words"].size()));
    }
    // The dense method packs the same words into a smaller rectangle.
    const auto area = [&](const char *method) {
        const json report = json::parse(made({"animals.txt", "-s", "3", "-m", method, "-j", "-", "-o", "p.txt"}));
        const json &r = report["puzzles"][0]["rectangle"];
        return r["rows"].get<int>() * r["columns"].get<int>();
    };
    EXPECT_LT(area("dense"), area("intricate"));
}

TEST_F(Batch, TitleAndInstructionsHeadThePages) {
    dir.write("rules.txt", "Find every animal.\n\tThey hide in all directions.\n");
    const std::vector<std::string> pages =
        pages_of(made({"animals.txt", "-s", "1", "-t", "  Caf\xc3\xa9 animals ", "-i", "rules.txt"}));
    ASSERT_EQ(pages.size(), 2u);
    // Blanks round the title go, as in the title menu; the page is UTF-8.
    EXPECT_EQ(first_line(pages[0]), std::string(33, ' ') + "Caf\xc3\xa9 animals");
    EXPECT_EQ(first_line(pages[1]), std::string(33, ' ') + "Caf\xc3\xa9 animals");
    // A tab is blanked, as the program's own reader does.
    const std::string block = std::string(25, ' ') + "Find every animal.\r\n" + std::string(25, ' ') +
                              " They hide in all directions.\r\n\r\n";
    EXPECT_EQ(pages[0].find(block), pages[0].find("\r\n\r\n") + 4) << pages[0];
}

TEST_F(Batch, FillerComesFromTheChosenSource) {
    const std::string list_letters = "ELPHANTGIRFZBOCM";
    for (const char *filler : {"alphabet", "words"}) {
        const json report =
            json::parse(made({"animals.txt", "-s", "5", "-f", filler, "-n", "3", "-j", "-", "-o", "p.txt"}));
        EXPECT_EQ(report["filler"], filler);
        bool outside = false;
        for (const json &p : report["puzzles"])
            for (const json &row : p["puzzle"])
                for (char c : row.get<std::string>())
                    outside = outside || list_letters.find(c) == std::string::npos;
        EXPECT_EQ(outside, std::string(filler) == "alphabet") << filler;
    }
}

// A set in one file: the puzzles, then their answers (or each puzzle
// followed by its answers), each page numbered.
TEST_F(Batch, PagesGoWhereTheyAreSent) {
    const std::string both = made({"animals.txt", "-s", "9", "-n", "2"});
    const std::vector<std::string> pages = pages_of(both);
    ASSERT_EQ(pages.size(), 4u);
    const char *heads[] = {"Puzzle 1 ", "Puzzle 2 ", "Answers 1 ", "Answers 2 "};
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(starts_with(pages[k], heads[k])) << pages[k];
        EXPECT_EQ(pages[k].find("Start Direction") != std::string::npos, k >= 2) << k;
    }
    EXPECT_EQ(first_line(pages[0]).size(), 78u);
    EXPECT_NE(first_line(pages[0]).find("seed 9"), std::string::npos);
    EXPECT_EQ(made({"animals.txt", "-s", "9", "-n", "2", "--keys", "interleaved"}),
              pages[0] + pages[2] + pages[1] + pages[3]);

    EXPECT_EQ(made({"animals.txt", "-s", "9", "-n", "2", "-p", "puzzle"}), pages[0] + pages[1]);
    EXPECT_EQ(made({"animals.txt", "-s", "9", "-n", "2", "-p", "solution"}), pages[2] + pages[3]);
    // No pages at all: the report alone, which must then be asked for.
    EXPECT_EQ(json::parse(made({"animals.txt", "-s", "9", "-n", "2", "-p", "none", "-j", "-"}))["puzzles"].size(), 2u);
    const test::program_run nothing = make({"animals.txt", "-p", "none"});
    EXPECT_EQ(nothing.status, 2);
    EXPECT_EQ(nothing.err, "lexigrv-make: --pages none: nothing to write without --json FILE\n");

    EXPECT_EQ(made({"animals.txt", "-s", "9", "-n", "2", "-o", "all.txt"}), "");
    EXPECT_EQ(dir.read("all.txt"), both);

    EXPECT_EQ(made({"animals.txt", "-s", "9", "-n", "2", "-o", "p.txt", "-S", "s.txt"}), "");
    EXPECT_EQ(dir.read("p.txt"), pages[0] + pages[1]);
    EXPECT_EQ(dir.read("s.txt"), pages[2] + pages[3]);

    EXPECT_EQ(made({"animals.txt", "-s", "9", "-n", "2", "-o", "puzzle-{n}.txt"}), "");
    EXPECT_EQ(dir.read("puzzle-1.txt"), pages[0] + pages[2]);
    EXPECT_EQ(dir.read("puzzle-2.txt"), pages[1] + pages[3]);
    EXPECT_FALSE(exists("puzzle-{n}.txt"));

    // {n} as wide as the largest number, so the files list in order.
    EXPECT_EQ(made({"animals.txt", "-s", "9", "-n", "10", "-p", "puzzle", "-o", "p{n}.txt"}), "");
    EXPECT_TRUE(exists("p01.txt"));
    EXPECT_TRUE(exists("p10.txt"));
    EXPECT_FALSE(exists("p1.txt"));

    // A device may take more than one output; a file may not (see the errors).
    EXPECT_EQ(made({"animals.txt", "-o", "/dev/null", "-j", "/dev/null"}), "");
}

// A pipe named as a device (/dev/stdout into a pipeline) is waited for
// while its reader is slow, rather than failing once the pipe is full.
TEST_F(Batch, ADeviceWithASlowReaderIsWaitedFor) {
    const std::string line = std::string(LEXIGRV_MAKE_BINARY) +
                             " animals.txt -s 1 -n 300 -o /dev/stdout 2>err.txt | (sleep 1; wc -c); cat err.txt";
    const test::program_run run = test::run_program("/bin/sh", {"-c", line}, {}, dir.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_GT(std::stol(run.out), 4L * 65536) << run.out;  // several pipes full
    EXPECT_EQ(run.out.find("lexigrv-make"), std::string::npos) << run.out;
}

TEST_F(Batch, PdfByNameOrByFormat) {
    const std::string text = made({"animals.txt", "-s", "4"});
    EXPECT_TRUE(starts_with(made({"animals.txt", "-s", "4", "-F", "pdf"}), "%PDF-"));
    made({"animals.txt", "-s", "4", "-n", "2", "-o", "p{n}.PDF"});
    EXPECT_TRUE(starts_with(dir.read("p1.PDF"), "%PDF-"));
    EXPECT_TRUE(starts_with(dir.read("p2.PDF"), "%PDF-"));
    made({"animals.txt", "-s", "4", "-o", "plain.pdf", "-F", "text"});
    EXPECT_EQ(dir.read("plain.pdf"), text);
}

TEST_F(Batch, JsonReportNamesTheRunAndEachPuzzle) {
    const test::program_run run = make({"animals.txt", "-s", "11", "-n", "3", "-o", "p.txt", "-j", "r.json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const json report = json::parse(dir.read("r.json"));
    EXPECT_EQ(report["program"], "lexigrv-make 1.0");
    EXPECT_EQ(report["seed"], 11);
    EXPECT_EQ(report["method"], "intricate");
    EXPECT_EQ(report["alphabet"], "latin");
    ASSERT_EQ(report["puzzles"].size(), 3u);
    for (int n = 0; n < 3; ++n) {
        const json &p = report["puzzles"][n];
        EXPECT_EQ(p["number"], n + 1);
        EXPECT_EQ(p["words"].size(), 7u);
        for (const char *key : {"rectangle", "puzzle", "solution", "crossings", "crossing_cells", "letters_placed",
                                "filler_redrawn", "filler_unavoidable"})
            EXPECT_TRUE(p.contains(key)) << key;
    }
}

// ------------------------------------------------------------ errors
// Every failure: its status, its message on standard error, nothing on
// standard output, and no output file, new or replaced.
TEST_F(Batch, ErrorsExitWithAStatusAndLeaveNoOutput) {
    dir.write("bad.txt", "ZEBRA\nlion\nZEBRAS\nCAT east nowhere\nX\nDOG\nC4T\n");
    dir.write("few.txt", "CAT\nDOG\nEMU\n");
    dir.write("unfit.txt", "ABCDEFGHIJKLMNOPQRSTUVWXY north south\nCAT\nDOG\nEMU\n");
    dir.write("seven.txt", "1\n2\n3\n4\n5\n6\n7\n");
    dir.write("wide.txt", std::string(71, 'w') + "\n");
    std::string many_words;
    // 151 words of three letters, none inside another: letters, then pairs.
    for (int k = 0; k < 150; ++k) many_words += std::string(1, 'A' + k % 26) + static_cast<char>('A' + k / 26) + "Q\n";
    many_words += "\xc3\xa7\xc3\xa7\xc3\xa7\n";
    dir.write("many.txt", many_words);
    dir.write("binary.txt", "0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n");
    dir.write("toolong.txt", "ABCDEFGHIJKLMNOPQRSTUVWXY north\nCAT\nDOG\nEMU\n");
    dir.write("c1.txt", "x\xc2\x9by\n");
    dir.write("bidi.txt", "gnp\xe2\x80\xae" "exe\nCAT\nDOG\nEMU\nGNU\n");
    dir.write("secret.txt", "CAT secret\nDOG secret\nEMU: secret\nGNU secret\n");
    dir.write("greek.txt", "\xce\xb1\xce\xbb\xcf\x86\xce\xb1\nCAT\nDOG\nEMU\nGNU\n");
    dir.write("huge.txt", std::string(2 << 20, 'x'));
    dir.write("whale.txt", "HUMPBACK WHALE\nCAT\nDOG\nEMU\n");

    struct error_case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const error_case cases[] = {
        {{"nosuch.txt"}, 2, "lexigrv-make: nosuch.txt: no such word list\n"},
        {{"."}, 2, "lexigrv-make: .: not a file\n"},
        {{"binary.txt"}, 2, "  binary.txt:10: 9: a word may hold letters only\n  and 2 more lines\n"},
        {{"bad.txt"},
         2,
         "lexigrv-make: bad.txt: not a valid word list:\n"
         "  bad.txt:3: ZEBRAS: lies inside another word of the list, or another inside it\n"
         "  bad.txt:4: CAT east nowhere: directions not understood (names east ... southwest, all, or a number 1-255)\n"
         "  bad.txt:5: X: a word must have 2 to 25 letters\n"
         "  bad.txt:7: C4T: a word may hold letters only\n"},
        {{"many.txt"}, 2, "lexigrv-make: many.txt:151: \xc3\xa7\xc3\xa7\xc3\xa7: more than 150 words; a list holds at most 150\n"},
        {{"few.txt"}, 2, "lexigrv-make: few.txt: too few words (3); a puzzle needs at least 4\n"},
        {{"unfit.txt"}, 1, "lexigrv-make: cannot fit the word ABCDEFGHIJKLMNOPQRSTUVWXY\n"},
        {{"unfit.txt", "-n", "2"}, 1, "lexigrv-make: puzzle 1: cannot fit the word ABCDEFGHIJKLMNOPQRSTUVWXY\n"},
        {{}, 2, "lexigrv-make: --words is required\nTry 'lexigrv-make --help' for more information.\n"},
        {{"animals.txt", "--colour"}, 2, "--colour"},
        {{"animals.txt", "-m", "fast"}, 2, "--method: fast not in {intricate,quick,sparse,single,dense}"},
        {{"animals.txt", "-s", "4294967296"}, 2, "--seed"},
        {{"animals.txt", "-s", "-1"}, 2, "--seed"},
        {{"animals.txt", "-s", "x"}, 2, "--seed"},
        {{"animals.txt", "-n", "0"}, 2, "--count"},
        {{"animals.txt", "-f", "dictionary"}, 2, "--filler"},
        {{"animals.txt", "-p", "answers"}, 2, "--pages"},
        {{"animals.txt", "-F", "docx"}, 2, "--format"},
        {{"animals.txt", "-p", "puzzle", "-S", "s.txt"}, 2, "excludes"},
        {{"animals.txt", "-t", std::string(71, 't')}, 2, "lexigrv-make: the title has more than 70 characters\n"},
        {{"animals.txt", "-t", "tab\there"}, 2, "lexigrv-make: the title holds a control character\n"},
        {{"animals.txt", "-t", "\xe2\x9c\x93"},
         2,
         "lexigrv-make: the title holds a character that cannot be printed: U+2713 (\xe2\x9c\x93)\n"},
        {{"animals.txt", "-i", "nosuch.txt"}, 2, "lexigrv-make: nosuch.txt: no such instructions file\n"},
        {{"animals.txt", "-i", "seven.txt"}, 2, "lexigrv-make: seven.txt: more than 6 lines of instructions\n"},
        {{"animals.txt", "-i", "wide.txt"}, 2, "lexigrv-make: wide.txt:1: longer than 70 characters\n"},
        {{"animals.txt", "--size", "15"}, 2, "lexigrv-make: --size: 15 is not ROWSxCOLS (for example 15x15)\n"},
        {{"animals.txt", "--size", "24x10"}, 2,
         "lexigrv-make: --size: 24x10 is outside 1x1 to 23x40 (text pages hold 23 rows and 40 columns; PDF, HTML, SVG, "
         "PNG and the report up to 60x60)\n"},
        {{"animals.txt", "--size", "60x60"}, 2,
         "lexigrv-make: --size: 60x60 is outside 1x1 to 23x40 (text pages hold 23 rows and 40 columns; PDF, HTML, SVG, "
         "PNG and the report up to 60x60)\n"},
        {{"animals.txt", "--size", "10x41", "-o", "p.pdf", "-S", "s.txt"}, 2,
         "lexigrv-make: --size: 10x41 is outside 1x1 to 23x40 (text pages hold 23 rows and 40 columns; PDF, HTML, SVG, "
         "PNG and the report up to 60x60)\n"},
        {{"animals.txt", "--size", "61x10", "-o", "big.pdf"}, 2, "lexigrv-make: --size: 61x10 is outside 1x1 to 60x60\n"},
        {{"animals.txt", "--size", "10x61", "-o", "big.html"}, 2, "lexigrv-make: --size: 10x61 is outside 1x1 to 60x60\n"},
        {{"animals.txt", "--size", "61x61", "-p", "puzzle"}, 2, "lexigrv-make: --size: 61x61 is outside 1x1 to 23x40\n"},
        {{"animals.txt", "--size", "10x-3"}, 2, "--size"},
        {{"animals.txt", "--level", "expert"}, 2, "--level: expert not in {easy,medium,hard}"},
        {{"animals.txt", "--directions", "east,up"}, 2, "lexigrv-make: --directions: up is not a direction"},
        {{"animals.txt", "--directions", "east", "--level", "easy"}, 2, "excludes"},
        {{"animals.txt", "--word", ""}, 2, "lexigrv-make: --word: an empty word\n"},
        {{"animals.txt", "--size", "5x5"}, 1, "lexigrv-make: cannot fit the word ELEPHANT\n"},
        {{"animals.txt", "-n", "101", "-o", "set.html"}, 2,
         "lexigrv-make: set.html: a set of 101 puzzles is too large for one HTML file (at most 100); name the files "
         "with {n}\n"},
        {{"animals.txt", "-o", "-", "-j", "-"}, 2, "lexigrv-make: standard output is named for two outputs\n"},
        {{"animals.txt", "-o", "twice.txt", "-S", "twice.txt"}, 2, "twice.txt is named for two outputs"},
        {{"animals.txt", "-o", "nodir/out.txt"}, 2, "nodir"},
        // {n} filled in, two outputs name one file.
        {{"animals.txt", "-n", "3", "-o", "p{n}.txt", "-S", "p2.txt"}, 2, "p2.txt is named for two outputs"},
        // The folder is checked before any build: this list cannot be built.
        {{"toolong.txt", "-n", "50", "-o", "nodir/p{n}.txt"}, 2, "the directory nodir does not exist"},
        {{"animals.txt", "-J", "0"}, 2, "--jobs"},
        // Numbers said to be numbers or not, and never wrapped round.
        {{"animals.txt", "-s", "abc"}, 2, "lexigrv-make: --seed: abc is not a whole number (0 to 4294967295)\n"},
        {{"animals.txt", "--size", "4294967301x5"}, 2, "lexigrv-make: --size: 4294967301x5 is outside 1x1 to 23x40\n"},
        {{"animals.txt", "--size", ""}, 2, "lexigrv-make: --size: \"\" is not ROWSxCOLS (for example 15x15)\n"},
        // Nothing from the command line or a file reaches the terminal raw.
        {{"no\x1b[2Jsuch"}, 2, "lexigrv-make: no\\x1b[2Jsuch: no such word list\n"},
        {{"animals.txt", "--bad\x1b]2;X\x07"}, 2, "not expected: --bad\\x1b]2;X\\x07\n"},
        {{"animals.txt", "-i", "c1.txt"}, 2,
         "lexigrv-make: c1.txt:1 holds a character that cannot be printed: U+009B (\\xc2\\x9b)\n"},
        {{"bidi.txt"}, 2, "bidi.txt:1: gnp\\xe2\\x80\\xae" "exe: a word may hold letters only"},
        {{"animals.txt", "--message", "\x1b[2JHI"}, 2, "lexigrv-make: --message: holds a control character\n"},
        // A list that leaves nothing to find, or a word both listed and secret.
        {{"secret.txt"}, 2, "lexigrv-make: secret.txt: every word is secret; a puzzle needs words to list\n"},
        {{"animals.txt", "--secret", "LION"}, 2,
         "lexigrv-make: --secret:1: LION: is also a listed word (animals.txt:4); a word is listed or secret, not "
         "both\n"},
        // Messages that say what is wrong.
        {{"greek.txt"}, 2,
         "lexigrv-make: greek.txt:1: \xce\xb1\xce\xbb\xcf\x86\xce\xb1: a word may hold letters only, from A to Z and the "
         "accented Latin ones; U+03B1 (\xce\xb1) is not one\n"},
        {{"animals.txt", "-i", "huge.txt"}, 2, "lexigrv-make: huge.txt: too large to be an instructions file\n"},
        {{"animals.txt"}, 2,
         "lexigrv-make: standard output: cannot make a temporary file in /nonexistent (TMPDIR): No such file or "
         "directory\n"},
        {{"whale.txt", "--size", "10x10"}, 1, "lexigrv-make: cannot fit the word HUMPBACK WHALE\n"},
    };
    for (const error_case &c : cases) {
        std::string shown;
        for (const std::string &a : c.args) shown += a + " ";
        SCOPED_TRACE(shown);
        dir.write("old.txt", "kept");
        std::vector<std::string> args = c.args;
        if (!has(args, "-j")) args.insert(args.end(), {"-j", "report.json"});
        if (!has(args, "-o")) args.insert(args.end(), {"-o", "old.txt"});
        const bool no_tmpdir = c.message.find("TMPDIR") != std::string::npos;
        if (no_tmpdir) args = {"animals.txt", "-j", "report.json"};
        const test::program_run run = make(args, {{"TMPDIR", no_tmpdir ? "/nonexistent" : ""}});
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(exists("report.json"));
        EXPECT_FALSE(exists("out.pdf"));
        EXPECT_EQ(dir.read("old.txt"), "kept");
    }
}

// ------------------------------------------------------------ seeds
TEST_F(Batch, ASeedGivesTheSamePuzzlesEveryTime) {
    const std::vector<std::string> run = {"animals.txt", "-s", "2024", "-n", "3", "-j", "r.json", "-o", "p.txt"};
    made(run);
    const std::string pages = dir.read("p.txt"), report = dir.read("r.json");
    made(run);
    EXPECT_EQ(dir.read("p.txt"), pages);
    EXPECT_EQ(dir.read("r.json"), report);

    // The environment's seed is taken when no --seed is given.
    EXPECT_EQ(make({"animals.txt", "-n", "3"}, {{"LEXIGRV_SEED", "2024"}}).out, pages);
    EXPECT_EQ(make({"animals.txt", "-s", "2024", "-n", "3"}, {{"LEXIGRV_SEED", "1"}}).out, pages);
    // The first puzzle of a set is the puzzle of the set's seed, at the
    // set's size; with sizes of their own, the puzzle of the seed alone.
    const json head = json::parse(report);
    const std::string size = std::to_string(head["size"]["rows"].get<int>()) + "x" +
                             std::to_string(head["size"]["columns"].get<int>());
    const std::string first = made({"animals.txt", "-s", "2024", "--size", size});
    const std::vector<std::string> puzzles = pages_of(pages);
    ASSERT_EQ(puzzles.size(), 6u);
    EXPECT_EQ(unlabelled(puzzles[0]) + unlabelled(puzzles[3]), first);
    const std::vector<std::string> own = pages_of(made({"animals.txt", "-s", "2024", "-n", "3", "--own-sizes"}));
    ASSERT_EQ(own.size(), 6u);
    EXPECT_EQ(unlabelled(own[0]) + unlabelled(own[3]), made({"animals.txt", "-s", "2024"}));
    EXPECT_NE(made({"animals.txt", "-s", "2025", "-n", "3"}), pages);
    EXPECT_NE(unlabelled(puzzles[0]), unlabelled(puzzles[1]));
}

// The first puzzle of a seed is the one the program builds with that seed
// in LEXIGRV_SEED: the same list retrieved, the same method chosen in the
// puzzle menu, and "using the word list" for the word list filler.
TEST_F(Batch, ASeedGivesThePuzzleTheProgramBuilds) {
    struct program_case {
        const char *method;
        int item;
        const char *filler;
    };
    const program_case cases[] = {
        {"intricate", 1, "alphabet"}, {"quick", 2, "alphabet"}, {"sparse", 3, "words"}, {"single", 4, "words"}};
    for (const program_case &c : cases) {
        SCOPED_TRACE(c.method);
        const std::string batch = made({"animals.txt", "-s", "777", "-m", c.method, "-f", c.filler, "-t", "Zoo"});

        test::reset_program_state();
        lists::read_word_list_text(ANIMALS, session.words);
        session.text.title = "Zoo";
        test::EnvVar seed("LEXIGRV_SEED", "777");
        test::down(c.item);
        test::enter();
        test::key_on_wait(con::K_ENTER);  // the build's closing "Hit any key"
        if (std::string(c.filler) == "words") {
            test::down(2);  // from "See the puzzle" to "Change random letters"
            test::enter();
            test::down(2);  // "using the word list"
            test::enter();
        }
        EXPECT_TRUE(test::run_until_keys_run_out([] { puzzle_menu(); }));
        ASSERT_EQ(session.puzzle.puzzle_flag, 1);
        EXPECT_EQ(test::printed_pages(true, true), batch);
    }
}

// ------------------------------------------------------------ word lists
// The program's word editor may make a list with a word inside another;
// the list it saved builds, with a warning naming each such line.  A word
// given again is taken once, and its warning names both lines.
TEST_F(Batch, AWordInsideAnotherIsBuiltWithAWarning) {
    dir.write("cats.txt", "CAT\nCATALOG east\nDOG\nEMU\nCATALOG\ncatalog\n");
    const test::program_run run = make({"cats.txt", "-s", "5", "-o", "p.txt", "-j", "r.json"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err,
              "lexigrv-make: cats.txt:2: CATALOG east: lies inside another word of the list, or another inside it; "
              "built anyway\n"
              "lexigrv-make: cats.txt:5: CATALOG: the same word as line 2; taken once\n"
              "lexigrv-make: cats.txt:6: catalog: the same word as line 2; taken once\n");
    EXPECT_EQ(json::parse(dir.read("r.json"))["puzzles"][0]["words"].size(), 4u);

    // A list longer than the program's is read as one, and the warning
    // still names its line.
    std::string long_list;
    for (int k = 0; k < 24; ++k) long_list += std::string("Q") + static_cast<char>('A' + k) + "Z\n";
    dir.write("long.txt", long_list + "QCZX\n");
    const test::program_run long_run = make({"long.txt", "-s", "5", "-o", "p.txt"});
    EXPECT_EQ(long_run.status, 0);
    EXPECT_EQ(long_run.err,
              "lexigrv-make: long.txt:25: QCZX: lies inside another word of the list, or another inside it; "
              "built anyway\n");
}

// Hand-written lists as their writers mean them: comments after a word,
// the accented letters the entry screen takes, lone CR line ends.
TEST_F(Batch, AHandWrittenListIsReadAsMeant) {
    dir.write("hand.txt", "# zoo\rZEBRA east # stripes\rcr\xC3\xA8me south\rni\xC3\xB1o\rfa\xC3\xA7" "ade#\r");
    const test::program_run run = make({"hand.txt", "-s", "5", "-o", "p.txt", "-j", "r.json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const json report = json::parse(dir.read("r.json"));
    std::set<std::string> words;
    for (const json &w : report["puzzles"][0]["words"]) words.insert(w["word"]);
    EXPECT_EQ(words, (std::set<std::string>{"CREME", "FA\xC3\x87" "ADE", "NI\xC3\x91O", "ZEBRA"}));
}

// A refused line is shown, never played to the terminal: control bytes and
// bytes that are not UTF-8 escaped, and a long line cut.
TEST_F(Batch, ARefusedLineIsShownEscapedAndCut) {
    dir.write("hostile.txt", "CAT\n\x1b]0;owned\x07\x1b[2J\nDOG\n" + std::string(1000000, '\xff') + "\nEMU\nGNU\n");
    const test::program_run run = make({"hostile.txt", "-o", "p.txt"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "lexigrv-make: hostile.txt: not a valid word list:\n"
              "  hostile.txt:2: \\x1b]0: a word may hold letters only\n"
              "  hostile.txt:2: owned\\x07\\x1b[2J: a word may hold letters only\n"
              "  hostile.txt:4: " +
                  [] {
                      std::string cut;
                      for (int i = 0; i < 15; ++i) cut += "\\xff";
                      return cut;
                  }() +
                  "...: a word may hold letters only\n");
    EXPECT_FALSE(exists("p.txt"));
}

// ------------------------------------------------------------ sets
// Every puzzle of a set has its own seed, given in the report; that seed
// alone builds the same puzzle again.  The first one's is the set's.
TEST_F(Batch, EachPuzzleOfASetHasASeedThatBuildsItAlone) {
    made({"animals.txt", "-s", "99", "-n", "4", "-o", "set.txt", "-j", "set.json"});
    const json report = json::parse(dir.read("set.json"));
    const std::vector<std::string> pages = pages_of(dir.read("set.txt"));
    ASSERT_EQ(report["puzzles"].size(), 4u);
    ASSERT_EQ(pages.size(), 8u);
    EXPECT_EQ(report["puzzles"][0]["seed"], 99);
    const std::string size = std::to_string(report["size"]["rows"].get<int>()) + "x" +
                             std::to_string(report["size"]["columns"].get<int>());
    std::set<unsigned> seeds;
    for (int k = 0; k < 4; ++k) {
        const unsigned seed = report["puzzles"][k]["seed"];
        seeds.insert(seed);
        EXPECT_EQ(made({"animals.txt", "-s", std::to_string(seed), "--size", size}),
                  unlabelled(pages[k]) + unlabelled(pages[4 + k]))
            << "puzzle " << k + 1;
    }
    EXPECT_EQ(seeds.size(), 4u);
    // The same seed through the environment, as the program takes it.
    EXPECT_EQ(make({"animals.txt", "-n", "4"}, {{"LEXIGRV_SEED", "99"}}).out, dir.read("set.txt"));
    const test::program_run too_big = make({"animals.txt"}, {{"LEXIGRV_SEED", "4294967296"}});
    EXPECT_EQ(too_big.status, 2);
    EXPECT_EQ(too_big.err, "lexigrv-make: LEXIGRV_SEED: 4294967296 is not a seed (0 to 4294967295)\n");
}

// A class set looks like one: every puzzle the same size, the smallest
// box that the first few fit in, and a puzzle whose own seed does not fit
// it built from a seed made from its own, which the report gives and
// which, with the set's size, builds it again alone.  --own-sizes keeps
// each puzzle the size its words take.
TEST_F(Batch, APuzzleSetSharesOneSizeAndSurvivesAnUnluckySeed) {
    const std::string twenty = std::string(LEXIGRV_SOURCE_DIR) + "/examples/animals.txt";
    made({twenty, "-s", "42", "-n", "30", "-p", "puzzle", "-o", "set.txt", "-j", "set.json"});
    const json report = json::parse(dir.read("set.json"));
    const int rows = report["size"]["rows"], cols = report["size"]["columns"];
    EXPECT_LE(rows, 16);
    EXPECT_EQ(rows, cols);
    const std::vector<std::string> pages = pages_of(dir.read("set.txt"));
    int retried = 0;
    for (const json &p : report["puzzles"]) {
        EXPECT_EQ(p["rectangle"]["rows"], rows);
        EXPECT_EQ(p["rectangle"]["columns"], cols);
        if (!p.contains("retried_from")) continue;
        ++retried;
        const std::string seed = std::to_string(p["seed"].get<unsigned>());
        const std::string size = std::to_string(rows) + "x" + std::to_string(cols);
        EXPECT_EQ(made({twenty, "-s", seed, "--size", size, "-p", "puzzle"}),
                  unlabelled(pages[p["number"].get<std::size_t>() - 1]));
        // Its own seed does not fit the set's size.
        EXPECT_EQ(make({twenty, "-s", std::to_string(p["retried_from"].get<unsigned>()), "--size", size}).status, 1);
    }
    EXPECT_GT(retried, 0);

    made({twenty, "-s", "42", "-n", "30", "--own-sizes", "-o", "/dev/null", "-j", "own.json"});
    std::set<std::pair<int, int>> sizes;
    const json own = json::parse(dir.read("own.json"));
    for (const json &p : own["puzzles"])
        sizes.insert({p["rectangle"]["rows"].get<int>(), p["rectangle"]["columns"].get<int>()});
    EXPECT_GT(sizes.size(), 5u);
}

// Threads change nothing of what is written.
TEST_F(Batch, AnyNumberOfJobsWritesTheSameBytes) {
    for (const char *method : {"intricate", "sparse"}) {
        SCOPED_TRACE(method);
        made({"animals.txt", "-m", method, "-s", "5", "-n", "40", "-o", "one.txt", "-j", "one.json"});
        made({"animals.txt", "-m", method, "-s", "5", "-n", "40", "-J", "4", "-o", "four.txt", "-j", "four.json"});
        EXPECT_EQ(dir.read("one.txt"), dir.read("four.txt"));
        EXPECT_EQ(dir.read("one.json"), dir.read("four.json"));
        EXPECT_NO_THROW(json::parse(dir.read("four.json")));
    }
    // A PDF is dated; with SOURCE_DATE_EPOCH it is the same to the byte too.
    const std::vector<std::pair<std::string, std::string>> epoch = {{"SOURCE_DATE_EPOCH", "0"}};
    EXPECT_EQ(make({"animals.txt", "-s", "5", "-n", "12", "-o", "one.pdf"}, epoch).status, 0);
    EXPECT_EQ(make({"animals.txt", "-s", "5", "-n", "12", "-J", "4", "-o", "four.pdf"}, epoch).status, 0);
    EXPECT_EQ(dir.read("one.pdf"), dir.read("four.pdf"));
    // Pictures and a file a puzzle are laid out on the threads too, and an
    // SVG names cairo's drawings by how many the process has made: each
    // output of each run, on 1 and on 8 threads, byte for byte.
    const std::vector<std::vector<std::string>> runs = {
        {"-o", "@p{n}.svg", "-S", "@k{n}.png", "--dpi", "72"},
        {"-o", "@p{n}.png", "-S", "@keys.pdf", "--dpi", "72"},
        {"-o", "@p{n}.txt", "-j", "@r.json"},
        {"-o", "@all.txt", "--keys", "after"},
    };
    for (const std::vector<std::string> &outputs : runs) {
        SCOPED_TRACE(outputs[1]);
        std::vector<std::string> files;
        for (const char *jobs : {"1", "8"}) {
            std::vector<std::string> args = {"animals.txt", "-s", "6", "-n", "6", "-J", jobs};
            for (std::string a : outputs) {
                if (a[0] == '@') a = "J" + std::string(jobs) + "-" + a.substr(1);
                args.push_back(a);
            }
            EXPECT_EQ(make(args, epoch).status, 0);
        }
        int compared = 0;
        for (const auto &entry : std::filesystem::directory_iterator(dir.path()))
            if (const std::string name = entry.path().filename().string(); name.rfind("J1-", 0) == 0) {
                ++compared;
                SCOPED_TRACE(name);
                EXPECT_EQ(dir.read(name), dir.read("J8-" + name.substr(3)));
            }
        EXPECT_GE(compared, 1);
    }
}

// ------------------------------------------------------------ class sets
TEST_F(Batch, AFixedSizeIsTheRectangleOfEveryPuzzle) {
    for (const char *size : {"15x15", "12X20"}) {
        SCOPED_TRACE(size);
        const int rows = std::atoi(size), cols = std::atoi(std::strpbrk(size, "xX") + 1);
        made({"animals.txt", "-s", "3", "-n", "5", "--size", size, "-o", "p.txt", "-j", "r.json"});
        const json report = json::parse(dir.read("r.json"));
        for (const json &p : report["puzzles"]) {
            EXPECT_EQ(p["rectangle"]["rows"], rows);
            EXPECT_EQ(p["rectangle"]["columns"], cols);
            ASSERT_EQ(p["puzzle"].size(), static_cast<std::size_t>(rows));
            for (const json &row : p["puzzle"]) {
                const std::string letters = row;
                EXPECT_EQ(letters.size(), static_cast<std::size_t>(cols));
                EXPECT_EQ(letters.find(' '), std::string::npos) << letters;  // the filler fills it all
            }
            for (const json &w : p["words"]) {
                const int len = static_cast<int>(std::string(w["word"]).size());
                for (const int at : {0, len - 1}) {
                    const int r = w["row"].get<int>() + at * w["dy"].get<int>();
                    const int c = w["column"].get<int>() + at * w["dx"].get<int>();
                    EXPECT_TRUE(r >= 0 && r < rows && c >= 0 && c < cols) << w.dump();
                }
            }
        }
    }
}

// The level (or the directions given) holds for every word, those of a
// list the program saved ("all" on every line) too; a word that names
// fewer directions than all eight keeps those of them the level has, and a
// word left with none is refused.
TEST_F(Batch, LevelsAndDirectionsAreObeyedByEveryWord) {
    dir.write("mixed.txt", "ELEPHANT all\nGIRAFFE all\nZEBRA north east\nLION\nHIPPO all\nCAMEL\nTIGER all\n");
    const struct {
        std::vector<std::string> args;
        std::set<std::string> allowed, zebra;
    } cases[] = {
        {{"--level", "easy"}, {"east", "south"}, {"east"}},
        {{"--level", "medium"}, {"east", "south", "southeast", "southwest"}, {"east"}},
        {{"--level", "hard"},
         {"east", "south", "west", "north", "northeast", "southeast", "northwest", "southwest"},
         {"north", "east"}},
        {{"--directions", "north, northwest"}, {"north", "northwest"}, {"north"}},
        {{"--directions", "EAST"}, {"east"}, {"east"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args[1]);
        std::vector<std::string> args = {"mixed.txt", "-n", "10", "-s", "8", "-o", "/dev/null", "-j", "r.json"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        made(args);
        std::set<std::string> seen, zebra;
        const json report = json::parse(dir.read("r.json"));
        for (const json &p : report["puzzles"])
            for (const json &w : p["words"]) {
                const bool is_zebra = w["word"].get<std::string>() == "ZEBRA";
                const std::string direction = w["direction"].get<std::string>();
                (is_zebra ? zebra : seen).insert(direction);
                EXPECT_EQ((is_zebra ? c.zebra : c.allowed).count(direction), 1u) << w.dump();
            }
        if (c.allowed.size() <= 2) {
            EXPECT_EQ(seen, c.allowed);
        }
    }
    const test::program_run none = make({"mixed.txt", "--directions", "south,west", "-o", "p.txt"});
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.err, "lexigrv-make: mixed.txt:3: ZEBRA north east: its directions (east north) share none with "
                        "--directions south,west\n");
    EXPECT_FALSE(exists("p.txt"));
}

TEST_F(Batch, WordsAsPeopleTypeThem) {
    dir.write("commas.txt", "elephant, giraffe; zebra\tlion,\nhippo # big\n");
    const json report = [&] {
        made({"commas.txt", "--word", "Camel", "--word", "TIGER,OKAPI", "-o", "/dev/null", "-j", "r.json"});
        return json::parse(dir.read("r.json"));
    }();
    std::set<std::string> words;
    for (const json &w : report["puzzles"][0]["words"]) words.insert(w["word"]);
    EXPECT_EQ(words, (std::set<std::string>{"CAMEL", "ELEPHANT", "GIRAFFE", "HIPPO", "LION", "OKAPI", "TIGER",
                                            "ZEBRA"}));
    // The words alone, on the command line.
    EXPECT_EQ(make({"--word", "CAT", "--word", "DOG", "--word", "EMU", "--word", "GNU"}).status, 0);
    // Typographic marks become the plain ones the pages print.
    const std::string pages = made({"commas.txt", "-t", "Tom\xe2\x80\x99s \xe2\x80\x9cZoo\xe2\x80\x9d \xe2\x80\x93 fun\xe2\x80\xa6"});
    EXPECT_NE(first_line(pages).find("Tom's \"Zoo\" - fun..."), std::string::npos) << first_line(pages);
}

// A whole set in one PDF: every puzzle page, then every answer page (or
// each puzzle followed by its answers), each with its number.
TEST_F(Batch, ASetOfThirtyInOnePdf) {
    made({"animals.txt", "-s", "4", "-n", "30", "-t", "Zoo", "-o", "class.pdf"});
    made({"animals.txt", "-s", "4", "-n", "30", "-t", "Zoo", "--keys", "interleaved", "-o", "mixed.pdf"});
    made({"animals.txt", "-s", "4", "-n", "30", "-t", "Zoo", "-o", "sheets.pdf", "-S", "keys.pdf"});
    const auto page_text = [&](const std::string &file, int page) {
        return test::run_program("/usr/bin/pdftotext",
                                 {"-f", std::to_string(page), "-l", std::to_string(page), dir.file(file), "-"})
            .out;
    };
    const auto pages_in = [&](const std::string &file) {
        const std::string info = test::run_program("/usr/bin/pdfinfo", {dir.file(file)}).out;
        return std::atoi(info.c_str() + info.find("Pages:") + 6);
    };
    if (!host::file_exists("/usr/bin/pdftotext")) GTEST_SKIP() << "poppler-utils is not installed";
    EXPECT_EQ(pages_in("class.pdf"), 60);
    EXPECT_EQ(pages_in("mixed.pdf"), 60);
    EXPECT_EQ(pages_in("sheets.pdf"), 30);
    EXPECT_EQ(pages_in("keys.pdf"), 30);
    for (int n : {1, 7, 30}) {
        SCOPED_TRACE(n);
        const std::string puzzle = "Puzzle " + std::to_string(n) + "\n", answers = "Answers " + std::to_string(n) + "\n";
        EXPECT_NE(page_text("class.pdf", n).find(puzzle), std::string::npos);
        EXPECT_NE(page_text("class.pdf", 30 + n).find(answers), std::string::npos);
        EXPECT_NE(page_text("mixed.pdf", 2 * n - 1).find(puzzle), std::string::npos);
        EXPECT_NE(page_text("mixed.pdf", 2 * n).find(answers), std::string::npos);
        EXPECT_NE(page_text("keys.pdf", n).find(answers), std::string::npos);
    }
}

// The page to play: one file for a set, with a section for each puzzle,
// and never the positions of the words.
TEST_F(Batch, ASetAsOnePageToPlay) {
    made({"animals.txt", "-s", "6", "-n", "3", "-o", "set.html", "-j", "r.json"});
    const std::string page = dir.read("set.html");
    std::size_t sections = 0;
    for (std::size_t at = 0; (at = page.find("<section class=\"puzzle\"", at)) != std::string::npos; ++at) ++sections;
    EXPECT_EQ(sections, 3u);
    EXPECT_NE(page.find("#puzzle-3"), std::string::npos);
    const json report = json::parse(dir.read("r.json"));
    for (const json &p : report["puzzles"])
        for (const json &row : p["puzzle"]) {
            std::string cells;
            for (char c : std::string(row)) cells += std::string("<td>") + c + "</td>";
            EXPECT_NE(page.find(cells), std::string::npos) << "row " << row;
        }
    EXPECT_EQ(page.find("\"row\""), std::string::npos);
    EXPECT_EQ(made({"animals.txt", "-s", "6", "-F", "html"}).rfind("<!DOCTYPE html>", 0), 0u);
}

// ------------------------------------------------------------ shapes
// Every word lies on cells of the shape, the filler fills only the shape,
// and the cells outside are null in the report and blank on the page.
void expect_inside_its_shape(const json &p) {
    const json &cells = p["cells"];
    ASSERT_EQ(cells.size(), p["puzzle"].size());
    int outside = 0;
    for (std::size_t r = 0; r < cells.size(); ++r) {
        const std::string row = p["puzzle"][r];
        ASSERT_EQ(cells[r].size(), row.size());
        for (std::size_t c = 0; c < row.size(); ++c) {
            const bool off = cells[r][c].is_null();
            outside += off;
            EXPECT_EQ(off, row[c] == ' ') << "row " << r << " column " << c;
        }
    }
    EXPECT_GT(outside, 0);
    for (const json &w : p["words"]) {
        const std::string letters = w["word"];
        for (std::size_t k = 0; k < letters.size(); ++k) {
            const std::size_t r = w["row"].get<int>() + k * w["dy"].get<int>();
            const std::size_t c = w["column"].get<int>() + k * w["dx"].get<int>();
            ASSERT_FALSE(cells[r][c].is_null()) << letters << " leaves the shape";
            EXPECT_EQ(std::string(cells[r][c]), std::string(1, letters[k])) << letters;
        }
    }
}

TEST_F(Batch, ShapesHoldEveryWordAndNothingOutside) {
    for (const char *shape : {"circle", "diamond", "heart", "star", "triangle"}) {
        SCOPED_TRACE(shape);
        made({"animals.txt", "-s", "12", "-n", "3", "--shape", shape, "-o", "p.txt", "-j", "r.json"});
        const json report = json::parse(dir.read("r.json"));
        for (const json &p : report["puzzles"]) expect_inside_its_shape(p);
    }
    made({"animals.txt", "-s", "12", "--shape", "circle", "--size", "20x30", "-o", "p.txt", "-j", "r.json"});
    const json sized = json::parse(dir.read("r.json"));
    EXPECT_EQ(sized["puzzles"][0]["rectangle"]["rows"], 20);
    EXPECT_EQ(sized["puzzles"][0]["rectangle"]["columns"], 30);
    expect_inside_its_shape(sized["puzzles"][0]);

    // A picture's outline from a file: a plus sign, 12 by 12.
    std::string plus;
    for (int r = 0; r < 12; ++r) plus += (r >= 4 && r < 8 ? std::string(12, '#') : "....####    ") + "\n";
    dir.write("plus.txt", plus);
    made({"animals.txt", "-s", "12", "--shape", "plus.txt", "-o", "p.txt", "-j", "r.json"});
    const json report = json::parse(dir.read("r.json"));
    const json &p = report["puzzles"][0];
    EXPECT_EQ(p["rectangle"]["rows"], 12);
    EXPECT_EQ(p["rectangle"]["columns"], 12);
    expect_inside_its_shape(p);
    EXPECT_TRUE(p["cells"][0][0].is_null());
    EXPECT_FALSE(p["cells"][0][5].is_null());

    // The page to play has no cell where the report has none.
    made({"animals.txt", "-s", "12", "--shape", "heart", "-o", "heart.html", "-j", "r.json"});
    const json heart = json::parse(dir.read("r.json"));
    std::size_t nulls = 0, offs = 0;
    for (const json &row : heart["puzzles"][0]["cells"])
        for (const json &cell : row) nulls += cell.is_null();
    const std::string page = dir.read("heart.html");
    for (std::size_t at = 0; (at = page.find("<td class=\"off\"></td>", at)) != std::string::npos; ++at) ++offs;
    EXPECT_EQ(offs, nulls);
}

// A shape is what its cells cover: a mask loses its empty edge rows and
// columns, and a built-in shape takes the whole of its box, so that both
// sit in the middle of the page and the answers label no empty row.  A
// star that fits a PDF fits text pages too, in a wider box of 23 rows.
TEST_F(Batch, ShapesTakeTheirWholeBox) {
    const auto edges_hold_cells = [](const json &p) {
        const json &cells = p["cells"];
        const std::size_t rows = cells.size(), cols = cells[0].size();
        bool top = false, bottom = false, left = false, right = false;
        for (std::size_t c = 0; c < cols; ++c) top |= !cells[0][c].is_null(), bottom |= !cells[rows - 1][c].is_null();
        for (std::size_t r = 0; r < rows; ++r) left |= !cells[r][0].is_null(), right |= !cells[r][cols - 1].is_null();
        return top && bottom && left && right;
    };
    dir.write("framed.txt", "..........\n.........\n..######..\n..#######.\n..######..\n..######..\n\n");
    dir.write("short.txt", "CAT\nDOG\nEMU\nGNU\n");
    made({"short.txt", "-s", "3", "--shape", "framed.txt", "-o", "p.txt", "-j", "r.json"});
    const json framed = json::parse(dir.read("r.json"));
    EXPECT_EQ(framed["puzzles"][0]["rectangle"]["rows"], 4);
    EXPECT_EQ(framed["puzzles"][0]["rectangle"]["columns"], 7);
    EXPECT_TRUE(edges_hold_cells(framed["puzzles"][0]));

    const std::string twenty = std::string(LEXIGRV_SOURCE_DIR) + "/examples/animals.txt";
    for (const char *shape : {"circle", "diamond", "heart", "star", "triangle"})
        for (const std::vector<std::string> &size : {std::vector<std::string>{}, {"--size", "12x20"}}) {
            SCOPED_TRACE(std::string(shape) + (size.empty() ? "" : " 12x20"));
            std::vector<std::string> args = {"animals.txt", "-s", "5", "--shape", shape, "-o", "p.txt", "-j", "r.json"};
            args.insert(args.end(), size.begin(), size.end());
            made(args);
            const json report = json::parse(dir.read("r.json"));
            const json &p = report["puzzles"][0];
            EXPECT_TRUE(edges_hold_cells(p));
            if (size.empty()) {
                EXPECT_EQ(p["rectangle"]["rows"], p["rectangle"]["columns"]);
            }
        }
    for (int seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        made({twenty, "-s", std::to_string(seed), "--shape", "star", "-o", "star.txt", "-j", "r.json"});
        const json report = json::parse(dir.read("r.json"));
        EXPECT_LE(report["puzzles"][0]["rectangle"]["rows"], 23);
    }
    dir.write("tall.txt", "ABCDEFGHIJKLMNOPQRSTUVWX south\nCAT\nDOG\nEMU\n");
    const test::program_run text = make({"tall.txt", "--shape", "circle", "-o", "tall.txt.out"});
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(text.err, "lexigrv-make: cannot fit the word ABCDEFGHIJKLMNOPQRSTUVWX in a circle of 23 rows (text pages "
                        "hold no more; PDF and HTML pages up to 60)\n");
    EXPECT_EQ(make({"tall.txt", "--shape", "circle", "-o", "tall.pdf"}).status, 0);
}

TEST_F(Batch, ShapesThatCannotBeUsed) {
    dir.write("small.txt", "###\n###\n###\n");
    dir.write("drawn.txt", "#x#\n");
    const struct {
        std::vector<std::string> args;
        int status;
        std::string message;
    } cases[] = {
        {{"animals.txt", "--shape", "small.txt"}, 1, "lexigrv-make: cannot fit the word "},
        {{"animals.txt", "--shape", "drawn.txt"}, 2, "drawn.txt: line 1: only '#', '.' and blanks may draw a shape"},
        {{"animals.txt", "--shape", "nosuch"}, 2, "nosuch: no such shape file"},
        {{"animals.txt", "--shape", "circle", "-m", "dense"}, 2, "--shape: the dense method"},
        {{"animals.txt", "--shape", "small.txt", "--size", "2x2"}, 2, "larger than 2x2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args[2]);
        const test::program_run run = make(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// Beyond the program: up to 150 words on a field of up to 60 by 60, for PDF
// pages and the report.  Every word reads in the report's grid from the
// start and the way the report gives, and the PDF lists every word.
TEST_F(Batch, LargerPuzzlesForPdfAndTheReport) {
    // Three syllables a word, so that none lies inside another.
    const char *const syllables[] = {"BA", "DE", "KI", "LO", "MU", "NA", "PE", "RI", "SO", "TU"};
    std::set<std::string> listed;
    std::string list;
    for (int k = 0; k < 150; ++k) {
        const int n = 6 * k + 1;
        const std::string word = std::string(syllables[n / 100]) + syllables[n / 10 % 10] + syllables[n % 10];
        listed.insert(word);
        list += word + "\n";
    }
    ASSERT_EQ(listed.size(), 150u);
    dir.write("big.txt", list);
    made({"big.txt", "-s", "2", "-m", "quick", "--size", "60x60", "-o", "big.pdf", "-j", "r.json"});
    const json report = json::parse(dir.read("r.json"));
    const json &p = report["puzzles"][0];
    EXPECT_EQ(p["rectangle"]["rows"], 60);
    EXPECT_EQ(p["rectangle"]["columns"], 60);
    ASSERT_EQ(p["puzzle"].size(), 60u);
    std::vector<std::string> grid;
    for (const json &row : p["puzzle"]) grid.push_back(row);
    for (const std::string &row : grid) ASSERT_EQ(row.size(), 60u);
    std::set<std::string> found;
    for (const json &w : p["words"]) {
        const std::string word = w["word"];
        const int row = w["row"], column = w["column"], dx = w["dx"], dy = w["dy"];
        std::string read;
        for (int k = 0; k < static_cast<int>(word.size()); ++k) {
            const int r = row + k * dy, c = column + k * dx;
            if (r < 0 || r >= 60 || c < 0 || c >= 60) break;
            read += grid[r][c];
        }
        EXPECT_EQ(read, word) << "from row " << row << ", column " << column;
        found.insert(word);
    }
    EXPECT_EQ(found, listed);

    // Rows past Z are AA, AB, ..., BH: the report and the answer page name
    // them alike.
    const auto label = [](int row) {
        return row < 26 ? std::string(1, static_cast<char>('A' + row))
                        : std::string(1, static_cast<char>('A' + row / 26 - 1)) + static_cast<char>('A' + row % 26);
    };
    for (const json &w : p["words"])
        EXPECT_EQ(w["start"], label(w["row"]) + "-" + std::to_string(w["column"].get<int>() + 1)) << w["word"];
    const test::program_run key = test::run_program("/usr/bin/pdftotext", {"-f", "2", "-l", "2", dir.file("big.pdf"), "-"});
    for (int row = 24; row < 60; ++row) EXPECT_NE(key.out.find("\n" + label(row) + "\n"), std::string::npos) << label(row);
    EXPECT_EQ(key.out.find('['), std::string::npos);

    // The puzzle page's list: every word whole, under its heading.
    const test::program_run page = test::run_program("/usr/bin/pdftotext", {"-f", "1", "-l", "1", dir.file("big.pdf"), "-"});
    const std::size_t heading = page.out.find("Find these words");
    ASSERT_NE(heading, std::string::npos) << page.out;
    std::istringstream under(page.out.substr(heading + std::string("Find these words").size()));
    std::set<std::string> on_page;
    for (std::string token; under >> token;) on_page.insert(token);
    EXPECT_EQ(on_page, listed);
}

// ------------------------------------------------------------ pictures
// SVG and PNG pages, a file a page: the answer page of an output that
// holds both beside its puzzle page, with -answers before the ending;
// PNG at 300 dots an inch unless --dpi says otherwise.
TEST_F(Batch, PicturesTakeAFileAPage) {
    const auto png_size = [&](const std::string &name) {
        const std::string png = dir.read(name);
        const auto at = [&](std::size_t k) { return static_cast<unsigned char>(png[k]); };
        if (png.size() < 24 || png.substr(1, 3) != "PNG") return std::pair{0, 0};
        return std::pair{at(16) << 24 | at(17) << 16 | at(18) << 8 | at(19), at(20) << 24 | at(21) << 16 | at(22) << 8 | at(23)};
    };
    const std::pair<int, int> a4_at_300{2480, 3508}, a4_at_100{827, 1169};
    const test::program_run none = make({"animals.txt", "-n", "3", "--size", "12x12", "-o", "p{n}.png", "--dpi", "100"}, {{"LEXIGRV_PAPER", "a4"}});
    ASSERT_EQ(none.status, 0) << none.err;
    for (const char *name : {"p1.png", "p1-answers.png", "p3.png", "p3-answers.png"}) EXPECT_EQ(png_size(name), a4_at_100) << name;
    EXPECT_FALSE(exists("p1-answers-2.png"));
    made({"animals.txt", "-n", "2", "-o", "sheet{n}.svg", "-S", "key{n}.png"});
    for (const char *name : {"sheet1.svg", "sheet2.svg"}) {
        EXPECT_TRUE(starts_with(dir.read(name), "<?xml")) << name;
        EXPECT_NE(dir.read(name).find("<title>Puzzle "), std::string::npos) << name;
    }
    EXPECT_FALSE(exists("sheet1-answers.svg"));
    EXPECT_GT(png_size("key2.png").first, 0);
    const test::program_run alone = make({"animals.txt", "-F", "png", "-p", "solution"}, {{"LEXIGRV_PAPER", "a4"}});
    EXPECT_EQ(alone.status, 0) << alone.err;
    dir.write("alone.png", alone.out);
    EXPECT_EQ(png_size("alone.png"), a4_at_300);

    const struct {
        std::vector<std::string> args;
        std::string line;
    } refused[] = {
        {{"-n", "3", "-o", "p.png"},
         "lexigrv-make: p.png: a PNG file holds one page; add {n} to the name for the files of each puzzle\n"},
        {{"-F", "svg"}, "lexigrv-make: standard output takes one SVG page; name a file, or choose the pages with --pages\n"},
        {{"--dpi", "71", "-o", "d.png"}, "lexigrv-make: --dpi: 71 is outside 72 to 1200\n"},
        {{"--dpi", "1201", "-o", "d.png"}, "lexigrv-make: --dpi: 1201 is outside 72 to 1200\n"},
        {{"--dpi", "many", "-o", "d.png"}, "lexigrv-make: --dpi: many is not a whole number (72 to 1200)\n"},
    };
    for (const auto &c : refused) {
        std::vector<std::string> args = {"animals.txt"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const test::program_run run = make(args);
        EXPECT_EQ(run.status, 2) << c.line;
        EXPECT_EQ(run.err, c.line);
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(exists("p.png") || exists("d.png") || exists("d-answers.png")) << c.line;
    }
}

// The hint line, when asked for, names the directions of the level and
// the secret words beside the list.
TEST_F(Batch, HintLineOnlyWhenAsked) {
    if (!host::file_exists("/usr/bin/pdftotext")) GTEST_SKIP() << "poppler-utils is not installed";
    for (bool asked : {false, true}) {
        std::vector<std::string> args = {"animals.txt", "-s", "3", "--level", "easy", "--secret", "OKAPI", "-o", "h.pdf"};
        if (asked) args.push_back("--hint-line");
        made(args);
        const std::string text = test::run_program("/usr/bin/pdftotext", {"-f", "1", "-l", "1", dir.file("h.pdf"), "-"}).out;
        EXPECT_EQ(text.find("Words run \u2192 \u2193 +1 secret word") != std::string::npos, asked) << text;
    }
}

// ------------------------------------------------------------ a hidden message
// Read row by row from the top-left, the cells no word covers spell the
// message first; the answer page and the report give it.
TEST_F(Batch, TheLeftoverLettersSpellTheMessage) {
    for (const char *shape : {"", "circle"}) {
        SCOPED_TRACE(shape);
        std::vector<std::string> args = {"animals.txt", "-s", "21", "-n", "3", "--message", "Well done, class 4B!",
                                         "-o", "p.txt", "-j", "r.json"};
        if (*shape) args.insert(args.end(), {"--shape", shape});
        made(args);
        const json report = json::parse(dir.read("r.json"));
        for (const json &p : report["puzzles"]) {
            EXPECT_EQ(p["message"], "WELL DONE CLASS B");
            // (How evenly the letters are spread is read back in
            // test_batch_check.)
            std::string spelled;
            for (const json &cell : p["message_cells"])
                spelled += p["puzzle"][cell[0].get<int>()].get<std::string>()[cell[1].get<std::size_t>()];
            EXPECT_EQ(spelled, "WELLDONECLASSB");
        }
        const std::vector<std::string> pages = pages_of(dir.read("p.txt"));
        EXPECT_NE(pages[0].find("Hidden message: _ _ _ _   _ _ _ _   _ _ _ _ _   _\r\n"), std::string::npos);
        EXPECT_NE(pages[3].find("Hidden message: WELL DONE CLASS B\r\n"), std::string::npos);
    }
    const test::program_run too_long =
        make({"animals.txt", "--size", "8x8", "--message", std::string(60, 'a'), "-o", "new.txt"});
    EXPECT_EQ(too_long.status, 1);
    EXPECT_NE(too_long.err.find("the message has 60 letters; "), std::string::npos) << too_long.err;
    EXPECT_FALSE(exists("new.txt"));
    EXPECT_EQ(make({"animals.txt", "--message", "1, 2, 3!"}).status, 2);

    made({"animals.txt", "-s", "21", "--message", "Well done", "-o", "m.pdf"});
    if (host::file_exists("/usr/bin/pdftotext")) {
        EXPECT_NE(test::run_program("/usr/bin/pdftotext", {"-f", "2", "-l", "2", dir.file("m.pdf"), "-"})
                      .out.find("Hidden message: WELL DONE"),
                  std::string::npos);
    }
}

// What cannot be shaped, spelled or hidden: one line that says why, status
// 2, and nothing written.
TEST_F(Batch, BadShapesMessagesSecretsAndPhrases) {
    dir.write("empty.txt", "");
    dir.write("wide.txt", std::string(61, '#') + "\n");
    std::string tall;
    for (int r = 0; r < 61; ++r) tall += "#\n";
    dir.write("tall.txt", tall);
    dir.write("short.txt", "LION\nTIGER\nA\nCAMEL\n");
    const struct {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{"animals.txt", "--shape", "empty.txt"}, "lexigrv-make: empty.txt: no cell of the puzzle ('#') in it\n"},
        {{"animals.txt", "--shape", "."}, "lexigrv-make: .: not a file\n"},
        {{"animals.txt", "--shape", "wide.txt"}, "lexigrv-make: wide.txt: 1x61 is larger than 60x60\n"},
        {{"animals.txt", "--shape", "tall.txt"}, "lexigrv-make: tall.txt: 61x1 is larger than 60x60\n"},
        {{"animals.txt", "--message", "1, 2, 3!"}, "lexigrv-make: --message: no letters in it\n"},
        {{"animals.txt", "--secret", "ELEPHANTS"},
         "lexigrv-make: animals.txt: the secret word ELEPHANTS lies inside another word of the list, or another "
         "inside it\n"},
        {{"short.txt"}, "lexigrv-make: short.txt:3: A: a word must have 2 to 25 letters\n"},
        {{"animals.txt", "--word", "A: east"}, "lexigrv-make: --word:1: A: east: a word must have 2 to 25 letters\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.back());
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"-o", "p.pdf", "-j", "r.json"});
        const test::program_run run = make(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, c.line);
        EXPECT_FALSE(exists("p.pdf"));
        EXPECT_FALSE(exists("r.json"));
    }
}

// ------------------------------------------------------------ phrases and secret words
// A phrase is hidden without its spaces and listed with them; a secret word
// is hidden but not listed, and marked on the answers.
TEST_F(Batch, PhrasesAndSecretWords) {
    dir.write("sea.txt", "SEA TURTLE: east south\nice cream\nZEBRA secret\nLION\nTIGER 3\nCAMEL\n");
    made({"sea.txt", "-s", "2", "--secret", "okapi", "-o", "p.txt", "-j", "r.json"});
    const json report = json::parse(dir.read("r.json"));
    std::map<std::string, json> by_word;
    for (const json &w : report["puzzles"][0]["words"]) by_word[w["word"]] = w;
    ASSERT_EQ(by_word.size(), 7u);
    EXPECT_EQ(by_word["SEATURTLE"]["phrase"], "SEA TURTLE");
    EXPECT_TRUE(by_word["SEATURTLE"]["direction"] == "east" || by_word["SEATURTLE"]["direction"] == "south");
    EXPECT_EQ(by_word["ICECREAM"]["phrase"], "ICE CREAM");
    EXPECT_EQ(by_word["ZEBRA"]["secret"], true);
    EXPECT_EQ(by_word["OKAPI"]["secret"], true);
    EXPECT_FALSE(by_word["LION"].contains("secret"));
    EXPECT_FALSE(by_word["LION"].contains("phrase"));

    const std::vector<std::string> pages = pages_of(dir.read("p.txt"));
    const std::string list = pages[0].substr(pages[0].rfind("\r\n\r\n"));
    for (const char *listed : {"SEA TURTLE", "ICE CREAM", "LION", "TIGER", "CAMEL"})
        EXPECT_NE(list.find(listed), std::string::npos) << listed;
    for (const char *hidden : {"ZEBRA", "OKAPI", "SEATURTLE"}) EXPECT_EQ(list.find(hidden), std::string::npos) << hidden;
    for (const char *marked : {"ZEBRA*", "OKAPI*", "SEA TURTLE  ", "* a secret word"})
        EXPECT_NE(pages[1].find(marked), std::string::npos) << marked;

    // What cannot be a phrase or a secret word.
    for (const auto &[args, message] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"sea.txt", "--secret", "TURTLE"}, "the secret word TURTLE lies inside another word"},
             {{"sea.txt", "--secret", ""}, "--secret: an empty word"},
             {{"sea.txt", "--word", "A:"}, "--word:1: A:: a word must have 2 to 25 letters"},
         }) {
        const test::program_run run = make(args);
        EXPECT_EQ(run.status, 2) << message;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    }

    made({"sea.txt", "-s", "2", "-o", "sea.html"});
    const std::string page = dir.read("sea.html");
    EXPECT_NE(page.find("data-word=\"SEATURTLE\">SEA TURTLE</li>"), std::string::npos);
    EXPECT_EQ(page.find(">ZEBRA</li>"), std::string::npos);
}

// The forms a user types and expects to work: the mark after a phrase
// without a colon, a capital with an accent as well as its small letter,
// a secret word given twice, and instructions saved by an old DOS editor
// (read as its code page, with a word to say so).
TEST_F(Batch, PhrasesAccentsAndOldFilesAsTheUserMeansThem) {
    dir.write("eagle.txt", "BALD EAGLE secret\nSNOWY OWL east\n\xC3\x88LAN\nCR\xC3\x8APE\nCAT\nDOG\n");
    dir.write("dos.txt", "Find the words\nCaf\x82 au lait\n");
    const test::program_run run =
        make({"eagle.txt", "-s", "4", "--secret", "EMU", "--secret", "emu", "-i", "dos.txt", "-o", "p.txt", "-j",
              "r.json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err,
              "lexigrv-make: --secret:2: emu: the same word as --secret 1; taken once\n"
              "lexigrv-make: dos.txt:2: not UTF-8; its bytes are read as code page 437, as DOS saved them\n");
    std::map<std::string, json> by_word;
    const json report = json::parse(dir.read("r.json"));
    for (const json &w : report["puzzles"][0]["words"]) by_word[w["word"]] = w;
    EXPECT_EQ(by_word.size(), 7u);
    EXPECT_EQ(by_word["BALDEAGLE"]["phrase"], "BALD EAGLE");
    EXPECT_EQ(by_word["BALDEAGLE"]["secret"], true);
    EXPECT_EQ(by_word["SNOWYOWL"]["direction"], "east");
    EXPECT_TRUE(by_word.count("ELAN") && by_word.count("CREPE") && by_word.count("EMU"));
    EXPECT_NE(dir.read("p.txt").find("Caf\xC3\xA9 au lait"), std::string::npos);
}
