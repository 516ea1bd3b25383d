// Extraction of words from a text file: the tokeniser, the case criteria,
// and the whole dialogue on fixture files and on files that are not text.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "lists/extract.h"
#include "support/harness.h"
#include "support/word_list.h"
#include "words_internal.h"

namespace {

using test::words_now;

// The trailing slash lets a test append a bare file name. LEXIGRV_FIXTURES must expand to a
// string, since it is passed to the std::string constructor.
const std::string FIXTURES = std::string(LEXIGRV_FIXTURES) + "/words/";

// The words fetch_word finds in source, with the offset each call returns,
// walked as the line scan walks it.
std::vector<std::pair<std::string, int>> fetched(const std::string &source) {
    // Pairs each word with its step, so a test can see how much text was consumed as well as what
    // was found.
    std::vector<std::pair<std::string, int>> out;
    int at = 0;
    // The body runs before the test, so an empty source still records one call, {"", 0}. For any
    // other source the loop ends only because each call returns a positive step.
    do {
        // One char more than the longest word, for the terminating zero.
        char w[MAX_WORD_LEN + 1];
        const int step = lists::fetch_word(w, source.c_str() + at);
        out.emplace_back(w, step);
        at += step;
    } while (at < static_cast<int>(source.size()));
    return out;
}

// A step covers skipped characters, the letters and the one character that ends them: "The " gives
// 4. At the end of the source the terminator counts as that character, so "mat" also gives 4, one
// past its length. Bytes above 127 separate words just as digits do. A run that is too long yields
// an empty word but is consumed whole, 30 letters and the space making 31, so its tail never turns
// up as a word.
TEST(FetchWord, SplitsRunsOfAsciiLettersAndConsumesTheirEnd) {
    using Got = std::vector<std::pair<std::string, int>>;
    // One length above the 25-letter limit and one exactly on it: 30 letters are refused, 25 are
    // kept.
    const std::string letters30(30, 'q');
    const std::string letters25(25, 'r');
    struct Case {
        std::string source;
        Got expected;
    };
    const Case cases[] = {
        {"", {{"", 0}}},
        {"... 42 !", {{"", 8}}},
        {"The cat sat on the mat.",
         {{"The", 4}, {"cat", 4}, {"sat", 4}, {"on", 3}, {"the", 4}, {"mat", 4}}},
        {"mat", {{"mat", 4}}},  // the end of the line ends the scan
        {"well-known", {{"well", 5}, {"known", 6}}},
        {"don't", {{"don", 4}, {"t", 2}}},
        {"x1y\x82z\xE9w", {{"x", 2}, {"y", 2}, {"z", 2}, {"w", 2}}},
        {letters30 + " ok", {{"", 31}, {"ok", 3}}},
        {"ab " + letters30, {{"ab", 3}, {"", 31}}},
        {letters25 + ".", {{letters25, 26}}},
    };
    for (const Case &c : cases) EXPECT_EQ(fetched(c.source), c.expected) << c.source;
}

// The line holds "The" and "the", and the list keeps only one THE. With criterion 1 the
// capitalised "The" is not eligible, so THE comes from the later "the" and stands after SAT. A
// minimum of 2 also lets ON in, and a minimum of 4 leaves nothing.
TEST(Criteria, TheCatSatOnTheMat) {
    struct Case {
        int least, criterion;
        std::vector<std::string> expected;  // in the order taken
    };
    const Case cases[] = {
        {3, 0, {"THE", "CAT", "SAT", "MAT"}},
        {3, 1, {"CAT", "SAT", "THE", "MAT"}},
        {3, 2, {}},
        {3, 3, {"THE"}},
        {2, 0, {"THE", "CAT", "SAT", "ON", "MAT"}},
        {4, 0, {}},
    };
    for (const Case &c : cases) {
        // Words left from the previous case would make the same words similar and keep them out.
        initialize_word_list();
        lists::scan_line(session.words, "The cat sat on the mat.", c.least, c.criterion);
        EXPECT_EQ(words_now(), c.expected) << c.least << "/" << c.criterion;
    }
}

// The index into passes is the criterion: 0 takes any case, 1 all lower case, 2 all capitals, 3 a
// capital followed by lower case. "I" passes both 2 and 3 because it has no second letter to tell
// them apart.
TEST(Criteria, CasePatterns) {
    struct Case {
        const char *w;
        bool passes[4];
    };
    const Case cases[] = {
        {"word", {true, true, false, false}},
        {"WORD", {true, false, true, false}},
        {"Word", {true, false, false, true}},
        {"WOrd", {true, false, false, false}},
        {"wORD", {true, false, false, false}},
        {"I", {true, false, true, true}},
    };
    for (const Case &c : cases)
        for (int k = 0; k < 4; ++k) EXPECT_EQ(lists::passes_criterion(c.w, k), c.passes[k]) << c.w << k;
}

// --------------------------------------------------------- the dialogue
class Extraction : public test::Screen {
protected:
    // Answers the three questions; true when get_words ended by itself.
    bool run(const std::string &name, const std::string &least, const std::string &criterion) {
        // All answers are queued before get_words starts, in the order it asks for them. The
        // helper reports true if the code still wanted a key after the last one, hence the
        // negation below.
        test::keys(name);
        test::enter();
        test::keys(least);
        test::enter();
        test::keys(criterion);
        test::enter();
        return !test::run_until_keys_run_out([] { get_words(); });
    }
};

TEST_F(Extraction, TakesTheFirstEligibleWordsInFileOrderAndSorts) {
    struct Case {
        const char *least, *criterion;
        std::vector<std::string> expected;
    };
    // Words are taken in file order but expected in alphabetical order, because the dialogue sorts
    // at the end. The order of taking matters only when the list fills up, as in the first case. A
    // minimum of 0 gives the same words as 3 under criterion 2, and 99 is above any possible
    // length, so nothing is taken.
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
        // get_words appends to the current list, so each case has to start from an empty one.
        test::reset_program_state();
        EXPECT_TRUE(run(FIXTURES + "animals.txt", c.least, c.criterion));
        EXPECT_EQ(words_now(), c.expected) << c.least << "/" << c.criterion;
    }
}

TEST_F(Extraction, ShowsTheQuestionsInThePromptAndMessageColours) {
    // With the fixture folder as current directory the bare name is enough, and row 1 does not
    // depend on where the fixtures are installed.
    test::ChangeDir here(FIXTURES);
    test::keys("cat.txt");
    test::enter();
    test::keys("1");
    test::enter();
    // Only two of the three answers are queued, so the run halts with the whole dialogue still on
    // the screen for the checks below.
    test::run_until_keys_run_out([] { get_words(); });  // stops at the choice
    EXPECT_EQ(test::trimmed_row(1), "Enter the name of the ASCII file to read:  cat.txt");
    EXPECT_EQ(test::fg(1, 1), colours_of(role::prompt).fore);
    EXPECT_EQ(test::trimmed_row(3), "All words are assumed to have between 2 and 25 letters.");
    EXPECT_EQ(test::fg(1, 3), colours_of(role::message).fore);
    EXPECT_EQ(test::trimmed_row(4), "What minimum number of letters do you wnat?  1");
    EXPECT_EQ(test::fg(1, 4), colours_of(role::prompt).fore);
    // Columns count from 1: the question and its two spaces fill 45, so column 46 is the typed
    // digit, which has the input colour and not that of the prompt.
    EXPECT_EQ(test::fg(46, 4), colours_of(role::input).fore);
    EXPECT_EQ(test::trimmed_row(7), "  0.  All words (of at least 2 characters) are eligible.");
    EXPECT_EQ(test::trimmed_row(10), "  3.  Eligible words appear in lower case, except that");
    EXPECT_EQ(test::trimmed_row(11), "      the first letter must be in upper case.");
    EXPECT_EQ(test::trimmed_row(13), "Your choice (0-3):");
    EXPECT_EQ(test::fg(1, 13), colours_of(role::prompt).fore);
}

// CAT is contained in CATALOG and so counts as similar: it is not added, and the word already in
// the list stays.
TEST_F(Extraction, AppendsWithoutSimilarWordsAndFindsTheNameInAnyCase) {
    test::set_words({"CATALOG"});
    EXPECT_TRUE(run(FIXTURES + "CAT.TXT", "3", "0"));
    EXPECT_EQ(words_now(), (std::vector<std::string>{"CATALOG", "MAT", "SAT", "THE"}));
}

TEST_F(Extraction, TextAfterALoneCarriageReturnIsNotScanned) {
    EXPECT_TRUE(run(FIXTURES + "lone_cr.txt", "2", "0"));
    EXPECT_EQ(words_now(), (std::vector<std::string>{"QUICK", "THE"}));
}

TEST_F(Extraction, MissingFileEndsTheDialogueWithItsMessage) {
    test::set_words({"ZEBRA"});
    test::keys("/no/such/file.txt");
    test::enter();
    test::enter();  // the pause prompt
    // False means that get_words returned with the queued keys. Had it gone on to ask for the
    // minimum length, the keys would have run out.
    EXPECT_FALSE(test::run_until_keys_run_out([] { get_words(); }));
    EXPECT_EQ(test::trimmed_row(2), "Unable to access that file name.");
    EXPECT_EQ(test::fg(1, 2), colours_of(role::message).fore);
    EXPECT_EQ(test::trimmed_row(4), "Hit the ENTER key to continue ...");
    EXPECT_EQ(words_now(), (std::vector<std::string>{"ZEBRA"}));
}

TEST_F(Extraction, FullListIsToldSoAndNothingIsAsked) {
    // No word here is contained in another. A similar pair would lose one word and the list would
    // stay short of MAX_WORDS.
    const char *names[] = {"AA", "BB", "CC", "DD", "EE", "FF", "GG", "HH", "II", "JJ",
                           "KK", "LL", "MM", "NN", "OO", "PP", "QQ", "RR", "SS", "TT"};
    for (const char *w : names) {
        // add_another_word raises the word to capitals in place, so it needs a writable buffer and
        // not the literal.
        char copy[MAX_WORD_LEN + 1];
        std::strcpy(copy, w);
        add_another_word(copy);
    }
    // This single key answers the pause after the message; a question for the file name would find
    // no keys left.
    test::enter();
    EXPECT_FALSE(test::run_until_keys_run_out([] { get_words(); }));
    EXPECT_EQ(test::trimmed_row(1), "The current list is full.");
    EXPECT_EQ(test::fg(1, 1), colours_of(role::message).fore);
    EXPECT_EQ(session.words.size(), MAX_WORDS);
}

TEST_F(Extraction, FilesThatAreNotTextEndTheDialogueWithTheListIntact) {
    test::TempDir dir;
    std::string binary;
    // Eight rounds of all 256 byte values, zero included. The only letter runs are A to Z and a to
    // z, each 26 long, one over the limit, so no word comes out of it.
    for (int round = 0; round < 8; ++round)
        for (int b = 0; b < 256; ++b) binary += static_cast<char>(b);
    dir.write("binary.bin", binary);
    // The long run must be passed over in full, and the word after it on the same line must still
    // be found.
    dir.write("one_line.txt", std::string(100000, 'a') + " tiger");
    dir.write("empty.txt", "");
    dir.write("locked.txt", "lion\n");
    // With no permission bits set, an ordinary user can't open the file.
    chmod(dir.file("locked.txt").c_str(), 0);
    mkdir(dir.file("folder").c_str(), 0700);

    struct Case {
        const char *name;
        std::vector<std::string> expected;
    };
    const bool root = geteuid() == 0;  // root reads a file whatever its mode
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
        // A word already in the list shows that a failed read neither clears nor changes it.
        test::set_words({"ZEBRA"});
        // The same three answers are queued even where the file can't be read. Keys left over do
        // no harm; only a request beyond the queue makes this false.
        EXPECT_TRUE(run(dir.file(c.name), "3", "0")) << c.name;
        EXPECT_EQ(words_now(), c.expected) << c.name;
    }
}

}  // namespace
