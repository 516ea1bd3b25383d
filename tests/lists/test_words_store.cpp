// The word list: similarity, adding, sorting, taking out, the two
// direction queries, words taken from a text, and the direction table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "lists/directions.h"
#include "lists/extract.h"
#include "lists/word_list.h"

namespace {

using lists::word_list;
// The set a word gets when it comes from a text, which names no directions.
constexpr int ALL = engine::ALL_DIRECTIONS;
constexpr int TWENTY = 20;

// Words go in as given, in order and unchecked for similarity, so a test can set up lists that
// add_another_word would not build.
word_list list_of(std::initializer_list<std::pair<const char *, int>> entries, int capacity = TWENTY) {
    word_list list(capacity);
    for (const auto &[text, set] : entries) list.add({text, set});
    return list;
}

// Returns the words in list order, as sets_of does the direction sets. Comparing both shows that
// each set stayed with its word.
std::vector<std::string> words_of(const word_list &list) {
    std::vector<std::string> out;
    for (const engine::word_record &w : list) out.push_back(w.letter);
    return out;
}

std::vector<int> sets_of(const word_list &list) {
    std::vector<int> out;
    for (const engine::word_record &w : list) out.push_back(w.direction_allowed);
    return out;
}

TEST(WordList, SimilarityNamesTheFirstSimilarWordInListOrder) {
    struct Case {
        std::vector<const char *> list;
        const char *candidate;
        int expected;
    };
    // The answer is a position counted from 1, with 0 for none. Similar means that either word
    // lies inside the other: TABLE holds ABLE and lies in TABLET, and whichever of the two is
    // listed first is named.
    const Case cases[] = {
        {{}, "CAT", 0},
        {{"CATALOG"}, "CAT", 1},
        {{"CAT"}, "CATALOG", 1},
        {{"DOG", "CAT"}, "CAT", 2},
        {{"ABLE", "TABLET"}, "TABLE", 1},
        {{"TABLET", "ABLE"}, "TABLE", 1},
        {{"DOG", "HORSE"}, "CAT", 0},
        {{"HORSE"}, "HORSES", 1},
    };
    for (const Case &c : cases) {
        word_list list(TWENTY);
        // add does not test for similarity itself, so ABLE and TABLET can stand in one list.
        for (const char *w : c.list) list.add({w});
        EXPECT_EQ(list.similar_to(c.candidate), c.expected) << c.candidate;
    }
}

// A word of a text is raised to capitals and joins the end of the list,
// free to run every way, unless it is similar to one there or the list is
// full; the list holds as many as its owner lets it.
TEST(WordList, WordsOfATextAreRaisedAndKeepTheRules) {
    word_list list = list_of({{"TREES", 3}});
    // A writable array and not a literal, because the word is raised to capitals in place, as the
    // check on "again" below shows.
    char tree[] = "Tree";
    lists::add_another_word(list, tree);
    EXPECT_EQ(words_of(list), (std::vector<std::string>{"TREES"}));

    list = list_of({{"ANT", 1}, {"BEE", 2}});
    char again[] = "Tree";
    lists::add_another_word(list, again);
    EXPECT_STREQ(again, "TREE");
    EXPECT_EQ(words_of(list), (std::vector<std::string>{"ANT", "BEE", "TREE"}));
    EXPECT_EQ(sets_of(list), (std::vector<int>{1, 2, ALL}));

    // Two capacities show that the limit belongs to the list and is not a fixed 20.
    for (const int capacity : {TWENTY, 60}) {
        word_list full(capacity);
        // Each word ends in its own number, so none equals another. ZEBRA is similar to none of
        // them, which leaves lack of room as the only reason to refuse it.
        for (int i = 0; i < capacity; ++i) full.add({std::string(1, static_cast<char>('A' + i % 26)) + std::to_string(i)});
        char more[] = "ZEBRA";
        lists::add_another_word(full, more);
        EXPECT_EQ(full.size(), capacity);
        EXPECT_FALSE(full.add({"ZEBRA"}));
        EXPECT_EQ(full.size(), capacity);
    }
}

TEST(WordList, SortingCarriesTheDirectionSets) {
    // The sets differ, so one left behind by the sort would show up as 1 on APPLE.
    word_list list = list_of({{"ZEBRA", 1}, {"APPLE", ALL}});
    list.sort();
    EXPECT_EQ(words_of(list), (std::vector<std::string>{"APPLE", "ZEBRA"}));
    EXPECT_EQ(sets_of(list), (std::vector<int>{ALL, 1}));

    // Byte order: a prefix first, the CP437 capitals after Z.
    list = list_of({{"\x80" "A", 2}, {"CATS", 4}, {"CAT", 8}, {"ZOO", 16}, {"\xA5" "U", 32}});
    list.sort();
    EXPECT_EQ(words_of(list), (std::vector<std::string>{"CAT", "CATS", "ZOO", "\x80" "A", "\xA5" "U"}));
    EXPECT_EQ(sets_of(list), (std::vector<int>{8, 4, 16, 2, 32}));
}

TEST(WordList, TakingOutKeepsTheOthersInOrder) {
    word_list list = list_of({{"ZOO", 1}, {"BEE", 2}, {"ANT", 4}});
    // Positions count from 0 here, unlike the answer of similar_to: 1 is BEE, the second word.
    list.remove(1);
    EXPECT_EQ(words_of(list), (std::vector<std::string>{"ZOO", "ANT"}));
    EXPECT_EQ(sets_of(list), (std::vector<int>{1, 4}));
    // A position outside the list, on either side, changes nothing.
    list.remove(5);
    list.remove(-1);
    EXPECT_EQ(list.size(), 2);
    list.remove(0);
    list.remove(0);
    EXPECT_TRUE(list.empty());
}

TEST(WordList, DirectionQueries) {
    word_list list(TWENTY);
    // The answer is an index from 0, so "none" has to be -1.
    EXPECT_EQ(list.first_without_direction(), -1);
    EXPECT_EQ(list.count_allowing(1), 0);

    // COW and EEL both have an empty set, and the first, at index 2, is the answer. ANT's 3 is 1 +
    // 2, so it counts for both bits; DOG's 48 is 16 + 32, so it counts for 16 but not for 4.
    list = list_of({{"ANT", 3}, {"BEE", 1}, {"COW", 0}, {"DOG", 48}, {"EEL", 0}});
    EXPECT_EQ(list.first_without_direction(), 2);
    EXPECT_EQ(list.count_allowing(1), 2);
    EXPECT_EQ(list.count_allowing(2), 1);
    EXPECT_EQ(list.count_allowing(16), 1);
    EXPECT_EQ(list.count_allowing(128), 0);
    EXPECT_EQ(list.count_allowing(4), 0);
}

TEST(WordList, DirectionTableHoldsTheFixedOrderAndSteps) {
    struct Step {
        int dx, dy;
        const char *listing;
    };
    // Rows grow downwards, so south is dy = 1. A direction's place in this order fixes its bit, 1
    // << i, which stored sets rely on: changing the order would turn a saved 2 from south into
    // something else.
    const Step steps[lists::N_DIRECTIONS] = {{1, 0, "EAST"},        {0, 1, "SOUTH"},     {-1, 0, "WEST"},
                                             {0, -1, "NORTH"},      {1, -1, "NORTHEAST"}, {1, 1, "SOUTHEAST"},
                                             {-1, -1, "NORTHWEST"}, {-1, 1, "SOUTHWEST"}};
    for (int i = 0; i < lists::N_DIRECTIONS; ++i) {
        const lists::direction_info &d = lists::directions[i];
        EXPECT_EQ(d.bit, 1 << i);
        EXPECT_EQ(d.dx, steps[i].dx);
        EXPECT_EQ(d.dy, steps[i].dy);
        // The engine steps the same way.
        EXPECT_EQ(d.dx, engine::STEPS[i].dx);
        EXPECT_EQ(d.dy, engine::STEPS[i].dy);
        EXPECT_STREQ(d.listing, steps[i].listing);
        // Every printed name has the same width of 13 characters.
        EXPECT_EQ(std::strlen(d.printed), 13u);
        EXPECT_EQ(lists::direction_by_bit(1 << i), &d);
    }
    // The lookup takes exactly one bit. 3 is east and south together and 0 is no direction, so
    // neither names an entry.
    EXPECT_EQ(lists::direction_by_bit(3), nullptr);
    EXPECT_EQ(lists::direction_by_bit(0), nullptr);
}

}  // namespace
