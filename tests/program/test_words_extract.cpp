// Extraction of words from a text file: the whole dialogue on fixture
// files and on files that are not text.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "support/harness.h"
#include "support/word_list.h"
#include "words_internal.h"

namespace {

using test::words_now;

// Ends in a slash, so that a test can append the bare file name.
const std::string FIXTURES = std::string(LEXIGRV_FIXTURES) + "/words/";

// --------------------------------------------------------- the dialogue
class Extraction : public test::Screen {
protected:
    // Answers the three questions; true when get_words ended by itself.
    bool run(const std::string &name, const std::string &least, const std::string &criterion) {
        // All three answers are queued before `get_words` starts. If it asked for anything more,
        // the keys would run out and the result would be false.
        test::keys(name);
        test::enter();
        test::keys(least);
        test::enter();
        test::keys(criterion);
        test::enter();
        return !test::run_until_keys_run_out([] { get_words(); });
    }
};

// Words are taken in file order until the list is full and sorted only afterwards, so the place of
// a word in the file decides whether it gets in, not its place in the alphabet.
TEST_F(Extraction, TakesTheFirstEligibleWordsInFileOrderAndSorts) {
    struct Case {
        const char *least, *criterion;
        std::vector<std::string> expected;
    };
    // `least` is the answer about the number of letters and `criterion` the choice from 0 to 3
    // about upper and lower case. With 5 the result is the ten words of the first case that have
    // five letters or more. A minimum of 0 is accepted and gives the same words as 3 under
    // criterion 2, and 99 is accepted too but leaves no word eligible.
    const Case cases[] = {
        // 20 words fill the list; "word" and later words find no room, the
        // 34-letter run is dropped whole, and "animals" is like ANIMALS.
        {"4", "0", {"ANIMALS", "CATS", "CHASE", "COWS", "DOESN", "DUCKS", "FARM", "FEED",
                    "GOATS", "GRAZE", "HENS", "KNOWN", "MEADOW", "OWNERS", "PIGS", "ROOT",
                    "SHEEP", "SWIM", "WELL", "WORD"}},
        {"5", "0", {"ANIMALS", "CHASE", "DOESN", "DUCKS", "GOATS", "GRAZE", "KNOWN", "MEADOW",
                    "OWNERS", "SHEEP"}},
        {"3", "2", {"NOT", "PIGS"}},
        {"3", "3", {"ANIMALS", "CAF", "COWS", "DOG", "DUCKS", "FARM", "THE"}},
        {"0", "2", {"NOT", "PIGS"}},
        {"99", "0", {}},
    };
    for (const Case &c : cases) {
        // The list has to start out empty each time, since extraction adds to the words already
        // there.
        test::reset_program_state();
        EXPECT_TRUE(run(FIXTURES + "animals.txt", c.least, c.criterion));
        EXPECT_EQ(words_now(), c.expected) << c.least << "/" << c.criterion;
    }
}

// Only two of the three answers are queued, so the dialogue waits at the choice with all its
// questions still on the screen. Working in the fixture directory lets the test type a bare name,
// which keeps row 1 short and the same on every machine.
TEST_F(Extraction, ShowsTheQuestionsInThePromptAndMessageColours) {
    test::ChangeDir here(FIXTURES);
    test::keys("cat.txt");
    test::enter();
    test::keys("1");
    test::enter();
    test::run_until_keys_run_out([] { get_words(); });  // stops at the choice
    EXPECT_EQ(test::trimmed_row(1), "Enter the name of the ASCII file to read:  cat.txt");
    EXPECT_EQ(test::fg(1, 1), colours_of(role::prompt).fore);
    EXPECT_EQ(test::trimmed_row(3), "All words are assumed to have between 2 and 25 letters.");
    EXPECT_EQ(test::fg(1, 3), colours_of(role::message).fore);
    EXPECT_EQ(test::trimmed_row(4), "What minimum number of letters do you wnat?  1");
    EXPECT_EQ(test::fg(1, 4), colours_of(role::prompt).fore);
    // The question and its two blanks take 45 columns, so column 46 holds the typed digit, which
    // has the input colour and not that of the prompt.
    EXPECT_EQ(test::fg(46, 4), colours_of(role::input).fore);
    EXPECT_EQ(test::trimmed_row(7), "  0.  All words (of at least 2 characters) are eligible.");
    EXPECT_EQ(test::trimmed_row(10), "  3.  Eligible words appear in lower case, except that");
    EXPECT_EQ(test::trimmed_row(11), "      the first letter must be in upper case.");
    EXPECT_EQ(test::trimmed_row(13), "Your choice (0-3):");
    EXPECT_EQ(test::fg(1, 13), colours_of(role::prompt).fore);
}

// The file offers CAT, MAT, SAT and THE. CAT lies inside CATALOG, which is in the list already, so
// it counts as similar and is left out. The name is typed in capitals although the fixture is
// `cat.txt`.
TEST_F(Extraction, AppendsWithoutSimilarWordsAndFindsTheNameInAnyCase) {
    test::set_words({"CATALOG"});
    EXPECT_TRUE(run(FIXTURES + "CAT.TXT", "3", "0"));
    EXPECT_EQ(words_now(), (std::vector<std::string>{"CATALOG", "MAT", "SAT", "THE"}));
}

TEST_F(Extraction, TextAfterALoneCarriageReturnIsNotScanned) {
    // The run has to end by itself and keep the words found up to the carriage return.
    EXPECT_TRUE(run(FIXTURES + "lone_cr.txt", "2", "0"));
    EXPECT_EQ(words_now(), (std::vector<std::string>{"QUICK", "THE"}));
}

// Only the name and one Enter for the pause are queued. If the questions were asked after all, the
// keys would run out and the run would return true. The word already in the list has to stay.
TEST_F(Extraction, MissingFileEndsTheDialogueWithItsMessage) {
    test::set_words({"ZEBRA"});
    test::keys("/no/such/file.txt");
    test::enter();
    test::enter();  // the pause prompt
    EXPECT_FALSE(test::run_until_keys_run_out([] { get_words(); }));
    EXPECT_EQ(test::trimmed_row(2), "Unable to access that file name.");
    EXPECT_EQ(test::fg(1, 2), colours_of(role::message).fore);
    EXPECT_EQ(test::trimmed_row(4), "Hit the ENTER key to continue ...");
    EXPECT_EQ(words_now(), (std::vector<std::string>{"ZEBRA"}));
}

TEST_F(Extraction, FullListIsToldSoAndNothingIsAsked) {
    const char *names[] = {"AA", "BB", "CC", "DD", "EE", "FF", "GG", "HH", "II", "JJ",
                           "KK", "LL", "MM", "NN", "OO", "PP", "QQ", "RR", "SS", "TT"};
    for (const char *w : names) {
        // The word is passed in a writable buffer, as long as the longest word and its terminator,
        // and not as a string literal.
        char copy[MAX_WORD_LEN + 1];
        std::strcpy(copy, w);
        add_another_word(copy);
    }
    // This one Enter answers the pause after the message. Asking for a file name would need more
    // keys, and the run would then return true.
    test::enter();
    EXPECT_FALSE(test::run_until_keys_run_out([] { get_words(); }));
    EXPECT_EQ(test::trimmed_row(1), "The current list is full.");
    EXPECT_EQ(test::fg(1, 1), colours_of(role::message).fore);
    EXPECT_EQ(session.words.size(), MAX_WORDS);
}

// What is there but cannot be read as text is said at once, in the message
// colours, and the two questions are not asked.
TEST_F(Extraction, WhatCannotBeReadIsSaidBeforeTheQuestions) {
    test::TempDir dir;
    mkdir(dir.file("folder").c_str(), 0700);
    // A pipe without a writer blocks a plain open for reading, so a program that opened it before
    // looking at its type would hang here.
    mkfifo(dir.file("pipe").c_str(), 0600);
    // The two links point at each other, so following either never reaches a file and the system
    // reports too many levels of links.
    symlink("loop2", dir.file("loop1").c_str());
    symlink("loop1", dir.file("loop2").c_str());
    // The link exists but its target does not. That is told with the reason from the system, not
    // with the message for a name that is not there at all.
    symlink("nowhere", dir.file("dangling").c_str());
    const struct {
        std::string name, told;
    } cases[] = {
        {"folder", "folder is a directory, not a text file."},
        {"pipe", "pipe is a named pipe, not a text file."},
        {"loop1", "loop1 cannot be read:  Too many levels of symbolic links."},
        {"dangling", "dangling cannot be read:  No such file or directory."},
        {"/dev/null", "/dev/null is a device, not a text file."},
    };
    // Names are typed relative to this directory, so the messages hold the bare name and not the
    // temporary path. The absolute `/dev/null` is not affected.
    test::ChangeDir in(dir.path());
    for (const auto &c : cases) {
        // Adds the name of the case to any failure reported below.
        SCOPED_TRACE(c.name);
        test::reset_program_state();
        test::set_words({"ZEBRA"});
        test::keys(c.name);
        test::enter();
        test::enter();  // the pause prompt
        EXPECT_FALSE(test::run_until_keys_run_out([] { get_words(); }));
        EXPECT_EQ(test::trimmed_row(2), c.told);
        EXPECT_EQ(test::fg(1, 2), colours_of(role::message).fore);
        EXPECT_EQ(test::bg(1, 2), colours_of(role::message).back);
        EXPECT_EQ(test::trimmed_row(4), "Hit the ENTER key to continue ...");
        // The whole screen is searched, so the question may not appear on any row.
        EXPECT_EQ(con::headless::dump().find("minimum number"), std::string::npos);
        EXPECT_EQ(words_now(), (std::vector<std::string>{"ZEBRA"}));
    }
}

// Whatever the file is, the dialogue has to come to its end and ZEBRA has to survive. `run` queues
// all three answers even for a file that is refused after its name; it needs only that `get_words`
// returns by itself.
TEST_F(Extraction, FilesThatAreNotTextEndTheDialogueWithTheListIntact) {
    test::TempDir dir;
    // Every byte value occurs eight times, 2048 bytes in all, zero bytes and control characters
    // included. The ASCII letters come in runs of 26, one more than the 25 a word may have, so
    // they give no word.
    std::string binary;
    for (int round = 0; round < 8; ++round)
        for (int b = 0; b < 256; ++b) binary += static_cast<char>(b);
    dir.write("binary.bin", binary);
    // A single line with a run of 100000 letters and no line end. The run is far too long for a
    // word and is dropped whole, but the scan has to go on and find the word behind it.
    dir.write("one_line.txt", std::string(100000, 'a') + " tiger");
    dir.write("empty.txt", "");
    dir.write("locked.txt", "lion\n");
    chmod(dir.file("locked.txt").c_str(), 0);
    mkdir(dir.file("folder").c_str(), 0700);

    struct Case {
        const char *name;
        std::vector<std::string> expected;
    };
    const bool root = geteuid() == 0;  // root reads a file whatever its mode
    // Each expected list holds ZEBRA plus what the file yields. Only `locked.txt` depends on who
    // runs the test.
    const Case cases[] = {
        {"binary.bin", {"ZEBRA"}},
        {"one_line.txt", {"TIGER", "ZEBRA"}},
        {"empty.txt", {"ZEBRA"}},
        {"folder", {"ZEBRA"}},
        {"locked.txt", root ? std::vector<std::string>{"LION", "ZEBRA"}
                            : std::vector<std::string>{"ZEBRA"}},
    };
    for (const Case &c : cases) {
        test::reset_program_state();
        test::set_words({"ZEBRA"});
        EXPECT_TRUE(run(dir.file(c.name), "3", "0")) << c.name;
        EXPECT_EQ(words_now(), c.expected) << c.name;
    }
}

}  // namespace
