// The word list store: similarity, adding, sorting, deleting, the two
// direction queries and the direction table.
#include <cstring>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/word_list.h"

namespace {

using test::put_words;
using test::words_now;

// DirectionQueries asks about the list before it puts any word in, so it relies on the fixture
// starting each test with no words.
class Store : public test::Screen {};

// Copies only the sets that belong to words. Slots past number_of_words may hold old values.
std::vector<int> sets_now() {
    return std::vector<int>(direction_allowed, direction_allowed + number_of_words);
}

// The result is a position counted from 1, so that 0 can mean no similar word. Two words are
// similar when either contains the other. TABLE contains ABLE and is contained in TABLET, so both
// are similar to it, and the earlier one is named whichever way they stand.
TEST_F(Store, SimilarityNamesTheFirstSimilarWordInListOrder) {
    struct Case {
        std::vector<const char *> list;
        const char *candidate;
        int expected;
    };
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
        initialize_word_list();
        // Written straight into the array because add_another_word would refuse TABLET next to
        // ABLE.
        for (const char *w : c.list) std::strcpy(word[number_of_words++].letter, w);
        EXPECT_EQ(compare_words(c.candidate), c.expected) << c.candidate;
    }
}

TEST_F(Store, InitializeEmptiesTheListAndAllowsEveryDirection) {
    // Neither set is the full one, so the reset is visible below.
    put_words({{"CAT", 3}, {"DOG", 0}});
    initialize_word_list();
    EXPECT_EQ(number_of_words, 0);
    // Goes over all slots, not just the two that were used.
    for (int i = 0; i < MAX_WORDS; ++i) {
        EXPECT_EQ(word[i].letter[0], 0);
        EXPECT_EQ(direction_allowed[i], ALL_DIRECTIONS);
    }
}

TEST_F(Store, FileWordIsRaisedToCapitalsAndDroppedWhenSimilar) {
    put_words({{"TREES", 3}});
    // An array and not a literal, because the word is changed in place, as the last check of this
    // test shows.
    char tree[] = "Tree";
    add_another_word(tree);
    EXPECT_EQ(words_now(), (std::vector<std::string>{"TREES"}));

    initialize_word_list();
    char again[] = "Tree";
    add_another_word(again);
    EXPECT_EQ(words_now(), (std::vector<std::string>{"TREE"}));
    EXPECT_STREQ(again, "TREE");
}

TEST_F(Store, FileWordGoesToTheEndWithEveryDirectionEvenAfterDeletions) {
    put_words({{"ANT", 1}, {"BEE", 2}, {"COW", 4}});
    // Slot 2 must hold something other than the full set. After the deletion the count is 2 and
    // DOG lands in that very slot; if adding did not write the set, DOG would inherit 4.
    direction_allowed[2] = 4;
    delete_word(2);  // the old set of position 2 stays in the array
    char w[] = "dog";
    add_another_word(w);
    EXPECT_EQ(words_now(), (std::vector<std::string>{"ANT", "BEE", "DOG"}));
    EXPECT_EQ(sets_now(), (std::vector<int>{1, 2, ALL_DIRECTIONS}));
}

TEST_F(Store, FullListTakesNoFileWord) {
    const char *twenty[] = {"AA", "BB", "CC", "DD", "EE", "FF", "GG", "HH", "II", "JJ",
                            "KK", "LL", "MM", "NN", "OO", "PP", "QQ", "RR", "SS", "TT"};
    initialize_word_list();
    for (const char *w : twenty) {
        char copy[MAX_WORD_LEN + 1];
        std::strcpy(copy, w);
        add_another_word(copy);
    }
    // ASSERT stops the test here, since the checks below mean nothing unless the list is full.
    ASSERT_EQ(number_of_words, MAX_WORDS);
    // Similar to none of the twenty, so only the lack of room can keep it out.
    char more[] = "ZEBRA";
    add_another_word(more);
    EXPECT_EQ(number_of_words, MAX_WORDS);
    EXPECT_STREQ(word[MAX_WORDS - 1].letter, "TT");
}

TEST_F(Store, SortingCarriesTheDirectionSets) {
    // The sets differ, so a sort that moved the words alone would fail.
    put_words({{"ZEBRA", 1}, {"APPLE", ALL_DIRECTIONS}});
    sort_words();
    EXPECT_EQ(words_now(), (std::vector<std::string>{"APPLE", "ZEBRA"}));
    EXPECT_EQ(sets_now(), (std::vector<int>{ALL_DIRECTIONS, 1}));

    // Byte order: a prefix first, the CP437 capitals after Z.
    put_words({{"\x80" "A", 2}, {"CATS", 4}, {"CAT", 8}, {"ZOO", 16}, {"\xA5" "U", 32}});
    // The bytes must compare as unsigned: 0x80 is above Z, but as a signed char it would be
    // negative and come first. Each word has a bit of its own, so the sets show which word they
    // travelled with.
    sort_words();
    EXPECT_EQ(words_now(), (std::vector<std::string>{"CAT", "CATS", "ZOO", "\x80" "A", "\xA5" "U"}));
    EXPECT_EQ(sets_now(), (std::vector<int>{8, 4, 16, 2, 32}));
}

TEST_F(Store, Deleting) {
    put_words({{"ONLY", 3}});
    // Slot 5 lies outside the one-word list. Deleting the last remaining word must reset every
    // set, not just the one that was used.
    direction_allowed[5] = 7;
    delete_word(0);
    EXPECT_EQ(number_of_words, 0);
    for (int set : direction_allowed) EXPECT_EQ(set, ALL_DIRECTIONS);

    put_words({{"ANT", 1}, {"BEE", 2}, {"COW", 4}});
    delete_word(2);
    EXPECT_EQ(words_now(), (std::vector<std::string>{"ANT", "BEE"}));
    EXPECT_EQ(sets_now(), (std::vector<int>{1, 2}));

    put_words({{"ANT", 1}, {"BEE", 2}, {"COW", 4}});
    // Removing the first word moves both the words and their sets down by one.
    delete_word(0);
    EXPECT_EQ(words_now(), (std::vector<std::string>{"BEE", "COW"}));
    EXPECT_EQ(sets_now(), (std::vector<int>{2, 4}));

    // Words standing unsorted (as typed) are sorted once one is removed.
    put_words({{"ZOO", 1}, {"BEE", 2}, {"ANT", 4}});
    // Taking out BEE leaves ZOO before ANT, and the sort then swaps them together with their sets,
    // 1 and 4.
    delete_word(1);
    EXPECT_EQ(words_now(), (std::vector<std::string>{"ANT", "ZOO"}));
    EXPECT_EQ(sets_now(), (std::vector<int>{4, 1}));

    // A position outside the list changes nothing.
    delete_word(5);
    delete_word(-1);
    EXPECT_EQ(number_of_words, 2);
}

TEST_F(Store, DirectionQueries) {
    // With no words there is no position to report. 0 can't say so, as it is the position of the
    // first word.
    EXPECT_EQ(directions_ok(), -1);
    EXPECT_EQ(count_words_with_direction(1), 0);

    put_words({{"ANT", 3}, {"BEE", 1}, {"COW", 0}, {"DOG", 48}, {"EEL", 0}});
    // Positions count from 0 here, unlike in compare_words. COW and EEL both have an empty set,
    // and the first is returned.
    EXPECT_EQ(directions_ok(), 2);
    // ANT has 3, which is 1 + 2, and BEE has 1, so bit 1 is found twice and bit 2 once. Bit 16 is
    // found in DOG, whose 48 is 16 + 32.
    EXPECT_EQ(count_words_with_direction(1), 2);
    EXPECT_EQ(count_words_with_direction(2), 1);
    EXPECT_EQ(count_words_with_direction(16), 1);
    EXPECT_EQ(count_words_with_direction(128), 0);
    // Only words of the list count, whatever the sets beyond it hold.
    EXPECT_EQ(count_words_with_direction(4), 0);
}

// An entry's place in the table fixes its bit: NORTHEAST has index 4 and so bit 16. Word lists
// carry these bits as numbers, so another order would change what an existing set means. Rows grow
// downwards, which is why SOUTH has dy 1.
TEST_F(Store, DirectionTableHoldsTheFixedOrderAndSteps) {
    struct Step {
        int dx, dy;
        const char *listing;
    };
    const Step steps[N_DIRECTIONS] = {{1, 0, "EAST"},       {0, 1, "SOUTH"},
                                      {-1, 0, "WEST"},      {0, -1, "NORTH"},
                                      {1, -1, "NORTHEAST"}, {1, 1, "SOUTHEAST"},
                                      {-1, -1, "NORTHWEST"}, {-1, 1, "SOUTHWEST"}};
    for (int i = 0; i < N_DIRECTIONS; ++i) {
        EXPECT_EQ(directions[i].bit, 1 << i);
        EXPECT_EQ(directions[i].dx, steps[i].dx);
        EXPECT_EQ(directions[i].dy, steps[i].dy);
        EXPECT_STREQ(directions[i].listing, steps[i].listing);
        // All printed names have the same width, 13 characters.
        EXPECT_EQ(std::strlen(directions[i].printed), 13u);
        // Compares addresses: the lookup returns the table entry itself.
        EXPECT_EQ(direction_by_bit(1 << i), &directions[i]);
    }
    // The lookup takes exactly one bit. 3 is two directions and 0 is none, so neither has an
    // entry.
    EXPECT_EQ(direction_by_bit(3), nullptr);
    EXPECT_EQ(direction_by_bit(0), nullptr);
}

}  // namespace
