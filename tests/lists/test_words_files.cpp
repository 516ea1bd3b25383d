// Stored word lists: the text written, the text read back, what is refused
// and what the user is told.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lists/stored_list.h"

namespace {

using namespace lists;

// The program's list holds 20 words.
constexpr int MAX_WORDS = 20;
// The set that both a bare word and the word "all" read as, and that is written back as "all".
constexpr int ALL_DIRECTIONS = engine::ALL_DIRECTIONS;

// The two parts of a record that a file carries: the word in CP437 capitals and its directions as
// a bit set, such as 3 for east (1) and south (2).
struct Entry {
    std::string text;
    int set;
    bool operator==(const Entry &) const = default;
};

// Keeps the list's order, so comparing the result also checks how reading sorted the words.
std::vector<Entry> entries_of(const word_list &list) {
    std::vector<Entry> out;
    for (const word_record &w : list) out.push_back({w.letter, w.direction_allowed});
    return out;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Entry. A failed comparison then prints "OWL/48" rather than raw bytes.
void PrintTo(const Entry &e, std::ostream *os) { *os << e.text << "/" << e.set; }

// Adds the words in the order given, without sorting and without refusing similar ones. Tests that
// compare with a list read back must therefore name their entries in byte order.
word_list list_of(std::initializer_list<Entry> entries) {
    word_list list(MAX_WORDS);
    for (const Entry &e : entries) list.add({e.text, e.set});
    return list;
}

// The text after the "#" header lines.
std::string body_of(const std::string &text) {
    // Counts on each line ending in a newline, since the walk moves on from the newline it finds.
    // The newline stays in the line, so even a blank line has a first character to test.
    std::string body;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at + 1);
        if (line[0] != '#') body += line;
        at = end + 1;
    }
    return body;
}

TEST(WordListFile, WritesOneWordALineWithItsDirections) {
    // Direction names come out in bit order: 48 is 16 + 32, northeast and southeast, and 136 is 8
    // + 128, north and southwest. The CP437 byte \x90 is É, which the file holds as the UTF-8 pair
    // C3 89.
    const word_list list =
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
    // Already in byte order, with the CP437 capitals after the plain ones, because a list is
    // sorted once read. 240 is the four diagonals, 16 + 32 + 64 + 128. The literal "\x80" "A" is
    // split because A would otherwise be read as another hex digit.
    const word_list saved =
        list_of({{"APE", 1}, {"BISON", 240}, {"\x80" "A", 2}, {"\xA5" "U", ALL_DIRECTIONS}});
    word_list loaded(MAX_WORDS);
    const word_list_report report = read_word_list_text(word_list_file_text(saved), loaded);
    EXPECT_EQ(entries_of(loaded), entries_of(saved));
    EXPECT_EQ(report.taken, 4);
}

TEST(WordListFile, ReadingKeepsEveryInvariantAndCountsWhatItSkipped) {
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
    word_list list(MAX_WORDS);
    const word_list_report report = read_word_list_text(text, list);
    // A number is read as the bit set itself, so "owl 48" gives 48. "north, west" gives 8 + 4 =
    // 12, the comma counting as a separator.
    EXPECT_EQ(entries_of(list), (std::vector<Entry>{{"CAF\x90", ALL_DIRECTIONS},
                                                    {"COW", 12},
                                                    {"ELEPHANT", 3},
                                                    {"LAST", ALL_DIRECTIONS},
                                                    {"OWL", 48},
                                                    {"TIGER", ALL_DIRECTIONS},
                                                    {"TIGERS", ALL_DIRECTIONS}}));
    EXPECT_EQ(report.taken, 7);
    // The two are "x", with one letter, and the alphabet, with 26, one more than a list word may
    // have.
    EXPECT_EQ(report.skipped[SKIP_LENGTH], 2);
    EXPECT_EQ(report.skipped[SKIP_CHARACTERS], 1);
    // "up" is no direction, 0 would leave the word no way to run, and 256 lies beyond the eight
    // direction bits.
    EXPECT_EQ(report.skipped[SKIP_DIRECTIONS], 3);
    EXPECT_EQ(report.skipped[SKIP_FULL], 0);
    std::vector<int> skipped_numbers;
    for (const skipped_line &s : report.skipped_lines) skipped_numbers.push_back(s.line.number);
    EXPECT_EQ(skipped_numbers, (std::vector<int>{7, 8, 10, 11, 12, 13}));
    EXPECT_EQ(report.skipped_lines[2].line.text, "o'clock");
    // TIGERS holds TIGER, which was already in the list. The line is taken and only noted, so it
    // counts in taken and not among the skipped.
    ASSERT_EQ(report.similar_lines.size(), 1u);
    EXPECT_EQ(report.similar_lines[0].number, 9);
}

// The word editor lets a word lie inside another, or be the same as
// another; the list it made is saved, and must come back as it was.
TEST(WordListFile, AListTheEditorMadeComesBackWhole) {
    const word_list saved = list_of({{"CAT", 1}, {"CATALOG", 3}, {"CATALOG", 48}, {"LOG", ALL_DIRECTIONS}});
    word_list loaded(MAX_WORDS);
    const word_list_report report = read_word_list_text(word_list_file_text(saved), loaded);
    EXPECT_EQ(entries_of(loaded), entries_of(saved));
    EXPECT_EQ(report.taken, 4);
    EXPECT_TRUE(report.skipped_lines.empty());
    // CAT comes first and has nothing to be similar to. Both CATALOG lines hold CAT, and LOG lies
    // inside CATALOG, which makes three.
    EXPECT_EQ(report.similar_lines.size(), 3u);

    // The same holds for words that were in the list before the read: DOG lies inside DOGS, yet it
    // is added and sorted in front of it.
    word_list appended = list_of({{"DOGS", 2}});
    read_word_list_text("dog\n", appended);
    EXPECT_EQ(entries_of(appended), (std::vector<Entry>{{"DOG", ALL_DIRECTIONS}, {"DOGS", 2}}));
}

// Lists written by hand, read as their writers mean them: comments after
// a word, the accented letters the entry screen takes (raised as it raises
// them), and the line ends of other machines.
TEST(WordListFile, HandWrittenListsAreReadAsMeant) {
    struct hand_case {
        const char *text;
        std::vector<Entry> entries;
    };
    // A # ends the entry even with no space before it. Accented letters that CP437 has as capitals
    // keep their accent: é, ç and ñ become \x90, \x80 and \xA5. The others drop it, so è becomes
    // E. A lone CR ends a line just as LF and CR LF do.
    const hand_case cases[] = {
        {"ZEBRA east # stripes\n", {{"ZEBRA", 1}}},
        {"zebra#stripes\nlion south#\n", {{"LION", 2}, {"ZEBRA", ALL_DIRECTIONS}}},
        {"cr\xC3\xA8me\n", {{"CREME", ALL_DIRECTIONS}}},
        {"\xC3\xA0\xC3\xA2\xC3\xAA\xC3\xAE\xC3\xB4\xC3\xBB\xC3\xB9 north\n", {{"AAEIOUU", 8}}},
        {"ni\xC3\xB1o\nfa\xC3\xA7" "ade\ncaf\xC3\xA9\n", {{"CAF\x90", ALL_DIRECTIONS}, {"FA\x80" "ADE", ALL_DIRECTIONS},
                                                          {"NI\xA5O", ALL_DIRECTIONS}}},
        {"\xC3\x87\xC3\x89\xC3\x91\n", {{"\x80\x90\xA5", ALL_DIRECTIONS}}},
        {"APE\rBISON east\r\rCOW\r\nDOG\n\rEMU", {{"APE", ALL_DIRECTIONS}, {"BISON", 1}, {"COW", ALL_DIRECTIONS},
                                                   {"DOG", ALL_DIRECTIONS}, {"EMU", ALL_DIRECTIONS}}},
    };
    for (const hand_case &c : cases) {
        SCOPED_TRACE(c.text);
        word_list list(MAX_WORDS);
        const word_list_report report = read_word_list_text(c.text, list);
        EXPECT_EQ(entries_of(list), c.entries);
        EXPECT_TRUE(report.skipped_lines.empty());
    }

    // The letters the entry screen refuses are still refused.
    word_list list(MAX_WORDS);
    const word_list_report report = read_word_list_text("na\xC3\xAFve\nU\xC3\xBC\nok\rxy z\r\n", list);
    EXPECT_EQ(entries_of(list), (std::vector<Entry>{{"OK", ALL_DIRECTIONS}}));
    ASSERT_EQ(report.skipped_lines.size(), 3u);
    EXPECT_EQ(report.skipped_lines[0].line.number, 1);
    EXPECT_EQ(report.skipped_lines[1].line.number, 2);
    EXPECT_EQ(report.skipped_lines[2].line.number, 4);
    EXPECT_EQ(report.skipped_lines[2].line.text, "xy z");
}

TEST(WordListFile, LinesAreShownWithControlsEscapedAndCut) {
    const std::string sixty(60, 'a');
    // The shown form is cut at 60 columns and an escape is never split. After 59 letters a
    // four-column escape no longer fits, so the dots follow at once; after 56 it fits exactly. A
    // million control bytes give 15 escapes, 15 × 4 = 60, then the dots. Bad UTF-8 and the control
    // U+009B are escaped byte by byte.
    const struct {
        std::string line, shown;
    } cases[] = {
        {"plain words", "plain words"},
        {"\x1b]0;owned\x07\x1b[2J", "\\x1b]0;owned\\x07\\x1b[2J"},
        {"tab\there\x7f", "tab\\x09here\\x7f"},
        {"caf\xC3\xA9 \xE2\x9C\x93", "caf\xC3\xA9 \xE2\x9C\x93"},
        {"bad \xFF\xC3 utf8", "bad \\xff\\xc3 utf8"},
        {"c1 \xC2\x9B" "2J", "c1 \\xc2\\x9b" "2J"},
        // Marks that turn text round, with which "gnp.exe" reads as "exe.png".
        {"gnp\xE2\x80\xAE" "exe", "gnp\\xe2\\x80\\xae" "exe"},
        {"A\xE2\x81\xA6" "B\xE2\x80\x8F", "A\\xe2\\x81\\xa6" "B\\xe2\\x80\\x8f"},
        {sixty, sixty},
        {sixty + "b", sixty + "..."},
        {std::string(59, 'a') + "\x1b", std::string(59, 'a') + "..."},
        {std::string(56, 'a') + "\x1b", std::string(56, 'a') + "\\x1b"},
        {std::string(1000000, '\x01'), "\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01"
                                         "\\x01\\x01\\x01..."},
    };
    // The failure message takes only the start of the line, as one case is a million bytes long.
    for (const auto &c : cases) EXPECT_EQ(shown_line(c.line), c.shown) << c.line.substr(0, 70);
    // A message is shown whole, its own line ends kept.
    EXPECT_EQ(shown_text(sixty + "b\n  x\x1b[2J\n"), sixty + "b\n  x\\x1b[2J\n");
}

// A capital with an accent the code page has only in small letters is
// taken as the small one is.
TEST(WordListFile, AccentedCapitalsAreTakenAsTheirSmallLetters) {
    word_list list(MAX_WORDS);
    // È and è both become E, so the same word arrives twice and both copies stay. É does exist in
    // CP437, as \x90, and so keeps its accent and sorts after Z.
    read_word_list_text("\xC3\x88LAN\n\xC3\xA8lan\n\xC3\x9B" "BER\nCR\xC3\x8A" "PE\n\xC3\x89T\xC3\x89\n", list);
    std::vector<std::string> words;
    for (const word_record &w : list) words.push_back(w.letter);
    EXPECT_EQ(words, (std::vector<std::string>{"CREPE", "ELAN", "ELAN", "UBER", "\x90T\x90"}));
}

TEST(WordListFile, AppendingRespectsTheWordsAlreadyThereAndTheLimit) {
    word_list list(MAX_WORDS);
    // Nineteen of twenty places are filled, leaving room for exactly one more word.
    const char *nineteen[] = {"AA", "BB", "CC", "DD", "EE", "FF", "GG", "HH", "II", "JJ",
                              "KK", "LL", "MM", "NN", "OO", "PP", "QQ", "RR", "SS"};
    for (const char *w : nineteen) list.add({w, 1});
    const word_list_report report = read_word_list_text("zebra\nbbc\nyak\nxu\n", list);
    EXPECT_EQ(list.size(), MAX_WORDS);
    EXPECT_EQ(list[MAX_WORDS - 1].letter, "ZEBRA");
    EXPECT_EQ(report.taken, 1);
    // Once ZEBRA has the last place the other lines count as having no room, "bbc" too, although
    // it holds the BB already listed.
    EXPECT_EQ(report.skipped[SKIP_FULL], 3);
}

TEST(WordListFile, ReportTellsTakenAndSkippedLines) {
    word_list_report report;
    // The capacity is what the "no room left" line quotes. This report is filled in by hand, with
    // counts but no skipped_lines, so no "line N" rows follow the counts.
    report.capacity = MAX_WORDS;
    report.taken = 1;
    EXPECT_EQ(word_list_report_text(report), "1 word taken from the file.\r\n");
    report.taken = 3;
    report.skipped[SKIP_LENGTH] = 1;
    report.skipped[SKIP_FULL] = 2;
    EXPECT_EQ(word_list_report_text(report),
              "3 words taken from the file.\r\n"
              "3 lines skipped:\r\n"
              "  1 with a word of fewer than 2 or more than 25 letters\r\n"
              "  2 with no room left: the list holds 20 words\r\n");
}

// The counts first, then the first few skipped lines as the file has them,
// in CP437 for the screen, so that the user can find and mend them.
TEST(WordListFile, ReportNamesTheFirstSkippedLines) {
    word_list list(MAX_WORDS);
    const word_list_report five = read_word_list_text(
        "ok\nx\n\x1b[2Jclear\nna\xC3\xAFve caf\xC3\xA9\n" + std::string(70, 'q') + "\npig up\n", list);
    // Three skipped lines are named and the other two only counted. The text shown is the file's
    // own, not the raised word, so ï and é appear as the small CP437 letters \x8B and \x82, and
    // the escape byte is spelled out so that the screen does not obey it.
    EXPECT_EQ(word_list_report_text(five),
              "1 word taken from the file.\r\n"
              "5 lines skipped:\r\n"
              "  2 with a word of fewer than 2 or more than 25 letters\r\n"
              "  2 with characters other than letters in the word\r\n"
              "  1 with directions that are not understood\r\n"
              "  line 2: x\r\n"
              "  line 3: \\x1b[2Jclear\r\n"
              "  line 4: na\x8Bve caf\x82\r\n"
              "  and 2 more lines\r\n");

    word_list other(MAX_WORDS);
    // With one skipped line the wording turns singular and there is no "more lines" row.
    EXPECT_EQ(word_list_report_text(read_word_list_text("ok\nx\n", other)),
              "1 word taken from the file.\r\n"
              "1 line skipped:\r\n"
              "  1 with a word of fewer than 2 or more than 25 letters\r\n"
              "  line 2: x\r\n");
}

}  // namespace
