// The blocked words as a grid spells them: the shipped list's entries
// made into capitals of the program's letters, and the ones no grid can
// hold left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/host.h"
#include "lists/alphabets.h"
#include "lists/blocked.h"

namespace {

TEST(Blocked, EntriesTakeTheFormAGridSpells) {
    struct form_case {
        const char *entry, *form;  // form in UTF-8; "" when no grid holds it
    } cases[] = {
        {"ass", "ASS"},         {"arse-hole", "ARSEHOLE"}, {"Pédé", "PÉDÉ"},
        {"coño", "COÑO"},       {"scheiße", "SCHEISSE"},           {"2g1c", ""},
        {"2 girls 1 cup", ""},  {"ho", ""},                {"Arschlöcher", "ARSCHLOCHER"},
    };
    for (const form_case &c : cases)
        EXPECT_EQ(host::cp437_to_utf8(lists::blocked_form(c.entry)), c.form) << c.entry;
}

TEST(Blocked, TheShippedListHoldsEveryLanguageOnceSorted) {
    const auto &words = lists::blocked_words();
    EXPECT_TRUE(std::is_sorted(words.begin(), words.end()));
    EXPECT_EQ(std::adjacent_find(words.begin(), words.end()), words.end());
    // One word of each language the program takes.
    for (const char *w : {"FUCK", "PUTAIN", "MIERDA", "SCHLAMPE", "CAZZO", "CARALHO"})
        EXPECT_TRUE(std::binary_search(words.begin(), words.end(), std::string(w))) << w;
    for (const std::string &w : words) EXPECT_GE(w.size(), 3u) << w;
}

}  // namespace

namespace {

// Each alphabet keeps out the words of the languages it writes, as its
// grids spell them; the program's own letters keep what they always kept.
TEST(Blocked, EachAlphabetHasTheWordsOfItsLanguages) {
    struct held {
        const char *alphabet, *word;
        bool blocked;
    } cases[] = {
        {"ru", "БЛЯДЬ", true},  {"uk", "БЛЯДЬ", true}, {"bg", "ГАНДОН", true}, {"tr", "AMCIK", true},
        {"pl", "CHUJ", true},   {"de", "MÖSE", true},   {"latin", "MOSE", true}, {"latin", "CHUJ", false},
        {"el", "FUCK", false},  {"he", "FUCK", false},  {"es", "MIERDA", true},  {"fr", "PUTAIN", true},
    };
    for (const held &c : cases) {
        const lists::alphabet &a = *lists::alphabet_named(c.alphabet);
        const std::vector<std::string> &words = lists::blocked_words(a);
        const std::string letters = lists::spell(a, c.word).letters;
        EXPECT_EQ(std::binary_search(words.begin(), words.end(), letters), c.blocked) << c.alphabet << " " << c.word;
    }
    EXPECT_EQ(&lists::blocked_words(lists::alphabets().front()), &lists::blocked_words());
}

}  // namespace
