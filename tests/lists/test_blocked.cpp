// The blocked words as a grid spells them: the shipped list's entries
// made into capitals of the program's letters, and the ones no grid can
// hold left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "host/host.h"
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
