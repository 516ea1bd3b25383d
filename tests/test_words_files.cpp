// Stored word lists: the text written, the text read back, what is refused
// and what the user is told.
#include <cstring>
#include <string>
#include <vector>

#include "support/harness.h"
#include "words_internal.h"

namespace {

// A word with its direction set, so that a whole list can be compared in one expectation and a set
// that moved to the wrong word is noticed.
struct Entry {
    std::string text;
    int set;
    bool operator==(const Entry &) const = default;
};

// Stops at list.n, so whatever the unused slots hold does not affect a comparison.
std::vector<Entry> entries_of(const word_list_copy &list) {
    std::vector<Entry> out;
    for (int i = 0; i < list.n; ++i) out.push_back({list.words[i].letter, list.allowed[i]});
    return out;
}

// GoogleTest finds this function through the namespace of Entry, so the two must stay together. A
// failure then prints OWL/48 instead of raw bytes.
void PrintTo(const Entry &e, std::ostream *os) { *os << e.text << "/" << e.set; }

// Fills the list directly, with no sorting and no check of length, similarity or room. The caller
// must pass words that fit their slots and no more than MAX_WORDS of them.
word_list_copy list_of(std::initializer_list<Entry> entries) {
    word_list_copy list;
    for (const Entry &e : entries) {
        std::strcpy(list.words[list.n].letter, e.text.c_str());
        // The count grows only here, after the word was copied, so both writes use the same slot.
        list.allowed[list.n++] = e.set;
    }
    return list;
}

// The text after the "#" header lines.
std::string body_of(const std::string &text) {
    std::string body;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        // The + 1 keeps the newline in the line, so a blank line is "\n" and line[0] is always a
        // character of the text.
        const std::string line = text.substr(at, end - at + 1);
        if (line[0] != '#') body += line;
        at = end + 1;
    }
    return body;
}

TEST(WordListFile, WritesOneWordALineWithItsDirections) {
    // The sets are sums of direction bits: 3 is 1 + 2, east and south; 48 is 16 + 32; 136 is 8 +
    // 128. The full set is written as "all". Byte 0x90 is the CP437 capital E acute, which goes to
    // the file as UTF-8. The words are not in sorted order, and writing keeps the order given.
    const word_list_copy list =
        list_of({{"ELEPHANT", 3}, {"OWL", 48}, {"TIGER", ALL_DIRECTIONS}, {"CAF\x90", 136}});
    const std::string text = word_list_file_text(list);
    EXPECT_EQ(text[0], '#');
    EXPECT_EQ(body_of(text),
              "ELEPHANT east south\n"
              "OWL northeast southeast\n"
              "TIGER all\n"
              "CAF\xC3\x89 north southwest\n");
}

TEST(WordListFile, RoundTripGivesTheSameList) {
    // The words stand in byte order, because reading returns a sorted list. The literal "\x80" "A"
    // is split since A would otherwise be read as another hex digit.
    const word_list_copy saved =
        list_of({{"APE", 1}, {"BISON", 240}, {"\x80" "A", 2}, {"\xA5" "U", ALL_DIRECTIONS}});
    word_list_copy loaded;
    const word_list_report report = read_word_list_text(word_list_file_text(saved), loaded);
    EXPECT_EQ(entries_of(loaded), entries_of(saved));
    EXPECT_EQ(report.taken, 4);
}

TEST(WordListFile, ReadingKeepsEveryInvariantAndCountsWhatItSkipped) {
    // Blank and comment lines count neither as taken nor as skipped, also after a byte order mark
    // or an indent. A word without directions gets all of them; directions may be names, with or
    // without commas, or a number from 1 to 255. "north, west" gives 8 + 4 = 12. The last line
    // needs no newline.
    const std::string text =
        "\xEF\xBB\xBF# a hand-made list\n"
        "\n"
        "elephant east south\r\n"
        "Tiger\n"
        "owl 48\n"
        "caf\xC3\xA9 all\n"
        "x\n"
        "abcdefghijklmnopqrstuvwxyz\n"
        "tigers\n"
        "o'clock\n"
        "pig up\n"
        "pig 0\n"
        "pig 256\n"
        "   cow   north, west  \n"
        "   # indented comment\n"
        "last";
    word_list_copy list;
    const word_list_report report = read_word_list_text(text, list);
    EXPECT_EQ(entries_of(list), (std::vector<Entry>{{"CAF\x90", ALL_DIRECTIONS},
                                                    {"COW", 12},
                                                    {"ELEPHANT", 3},
                                                    {"LAST", ALL_DIRECTIONS},
                                                    {"OWL", 48},
                                                    {"TIGER", ALL_DIRECTIONS}}));
    EXPECT_EQ(report.taken, 6);
    // The one-letter word and the 26-letter one.
    EXPECT_EQ(report.skipped[SKIP_LENGTH], 2);
    EXPECT_EQ(report.skipped[SKIP_SIMILAR], 1);
    EXPECT_EQ(report.skipped[SKIP_CHARACTERS], 1);
    // An unknown name, the empty set 0, and 256, which is one past the largest set.
    EXPECT_EQ(report.skipped[SKIP_DIRECTIONS], 3);
    EXPECT_EQ(report.skipped[SKIP_FULL], 0);
}

TEST(WordListFile, AppendingRespectsTheWordsAlreadyThereAndTheLimit) {
    word_list_copy list;
    // Nineteen words leave room for exactly one more.
    const char *nineteen[] = {"AA", "BB", "CC", "DD", "EE", "FF", "GG", "HH", "II", "JJ",
                              "KK", "LL", "MM", "NN", "OO", "PP", "QQ", "RR", "SS"};
    for (const char *w : nineteen) {
        std::strcpy(list.words[list.n].letter, w);
        list.allowed[list.n++] = 1;
    }
    // ZEBRA takes the last slot. "bbc" contains BB, yet it is counted under SKIP_FULL and not
    // SKIP_SIMILAR: once the list is full, that reason comes first.
    const word_list_report report = read_word_list_text("zebra\nbbc\nyak\nxu\n", list);
    EXPECT_EQ(list.n, MAX_WORDS);
    EXPECT_STREQ(list.words[MAX_WORDS - 1].letter, "ZEBRA");
    EXPECT_EQ(report.taken, 1);
    EXPECT_EQ(report.skipped[SKIP_FULL], 3);
}

TEST(WordListFile, ReportTellsTakenAndSkippedLines) {
    word_list_report report;
    report.taken = 1;
    // One word is singular, and without skipped lines there is no second part.
    EXPECT_EQ(word_list_report_text(report), "1 word taken from the file.\r\n");
    report.taken = 3;
    // The total is the sum over the reasons, 1 + 2 = 3, and reasons with a count of zero are left
    // out.
    report.skipped[SKIP_SIMILAR] = 1;
    report.skipped[SKIP_FULL] = 2;
    EXPECT_EQ(word_list_report_text(report),
              "3 words taken from the file.\r\n"
              "3 lines skipped:\r\n"
              "  1 with a word similar to one already in the list\r\n"
              "  2 with no room left: the list holds 20 words\r\n");
}

}  // namespace
