// The built-in word banks keep what data/banks/SOURCE.md promises of them,
// and a draw gives each seed its own words, the same ones every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "lists/alphabets.h"
#include "lists/banks.h"
#include "lists/blocked.h"
#include "lists/draw.h"
#include "lists/stored_list.h"

namespace {

using lists::word_bank;

// The Dolch lists are the published ones, words inside others and all.
bool is_dolch(const word_bank &b) { return b.name.rfind("dolch-", 0) == 0; }

// An entry as a grid of the bank's alphabet spells it, by the list's own
// rules (a phrase without its spaces); "" when the list refuses it.
std::string letters_of(const word_bank &b, std::string entry) {
    entry.erase(std::remove(entry.begin(), entry.end(), ' '), entry.end());
    lists::word_list one(1);
    lists::take_list_line(*b.letters, lists::accents::keep, entry, one, nullptr);
    return one.empty() ? std::string() : one[0].letter;
}

TEST(WordBanks, EveryBankKeepsTheRulesOfABank) {
    for (const word_bank &b : lists::word_banks()) {
        SCOPED_TRACE(b.name);
        EXPECT_TRUE(b.offered);
        EXPECT_FALSE(b.description.empty());
        const std::vector<std::string> &blocked = lists::blocked_words(*b.letters);
        std::vector<std::string> words;
        for (const std::string &entry : lists::list_entries(b.text)) {
            const std::string w = letters_of(b, entry);
            EXPECT_GE(w.size(), 3u) << entry;
            EXPECT_LE(w.size(), static_cast<std::size_t>(lists::MAX_WORD_LEN)) << entry;
            EXPECT_FALSE(std::binary_search(blocked.begin(), blocked.end(), w)) << entry;
            words.push_back(w);
        }
        EXPECT_EQ(static_cast<int>(words.size()), b.entries);
        EXPECT_EQ(std::set<std::string>(words.begin(), words.end()).size(), words.size()) << "a word twice";
        if (is_dolch(b)) continue;
        EXPECT_GE(words.size(), 30u);
        for (const std::string &w : words)
            for (const std::string &v : words)
                EXPECT_FALSE(&w != &v && v.find(w) != std::string::npos)
                    << lists::shown(*b.letters, w) << " inside " << lists::shown(*b.letters, v);
    }
}

// German needs Ä, Ö, Ü and ß, Russian the Cyrillic letters: their banks
// are spelled in alphabets of their own; the others in the program's.
TEST(WordBanks, EachLanguageHasItsThemesInItsAlphabet) {
    const std::map<std::string, std::string> alphabet_of = {
        {"en", "latin"}, {"fr", "latin"}, {"es", "latin"}, {"de", "de"}, {"ru", "ru"}};
    std::map<std::string, int> offered;
    int dolch = 0;
    for (const word_bank &b : lists::word_banks()) {
        offered[b.language] += b.offered;
        dolch += b.offered && is_dolch(b);
        EXPECT_EQ(lists::bank_named(b.name), &b);
        EXPECT_EQ(b.name.rfind(b.language + "-", 0) == 0, b.language != lists::FIRST_LANGUAGE) << b.name;
        EXPECT_EQ(b.letters->name, alphabet_of.at(b.language)) << b.name;
    }
    EXPECT_EQ(dolch, 6);
    EXPECT_GE(offered["en"] - dolch, 30);
    for (const char *language : {"fr", "es", "de", "ru"}) EXPECT_GE(offered[language], 2) << language;
    EXPECT_EQ(lists::bank_named("no-such-bank"), nullptr);
}

// ------------------------------------------------------------- drawing
lists::word_list pool_of(int listed, int secret) {
    lists::word_list pool(listed + secret);
    for (int k = 0; k < listed + secret; ++k) {
        lists::word_record w(std::string{'W', static_cast<char>('A' + k / 26), static_cast<char>('A' + k % 26)});
        w.secret = k >= listed;
        pool.add(w);
    }
    return pool;
}

std::vector<std::string> letters(const lists::word_list &list) {
    std::vector<std::string> out;
    for (const lists::word_record &w : list) out.push_back(w.letter);
    return out;
}

TEST(Draw, EachSeedDrawsItsOwnWordsFairlyAndTheSameEveryTime) {
    const lists::word_list pool = pool_of(40, 2);
    const std::vector<std::string> all = letters(pool);
    constexpr int SEEDS = 400, N = 12;
    std::map<std::string, int> times;
    std::set<std::vector<std::string>> draws;
    for (std::uint32_t seed = 0; seed < SEEDS; ++seed) {
        const lists::word_list d = lists::drawn_words(pool, N, seed);
        ASSERT_EQ(d, lists::drawn_words(pool, N, seed));
        const std::vector<std::string> got = letters(d);
        EXPECT_EQ(lists::listed_count(d), N);
        EXPECT_EQ(d.size(), N + 2) << "every secret word, in every puzzle";
        EXPECT_TRUE(std::is_sorted(got.begin(), got.end()));
        EXPECT_EQ(std::adjacent_find(got.begin(), got.end()), got.end());
        EXPECT_TRUE(std::includes(all.begin(), all.end(), got.begin(), got.end()));
        for (const std::string &w : got) ++times[w];
        draws.insert(got);
    }
    EXPECT_EQ(draws.size(), static_cast<std::size_t>(SEEDS));
    // 120 times each, on average; a lopsided draw would be far off.
    for (int k = 0; k < 40; ++k) {
        EXPECT_GT(times[all[k]], 80) << all[k];
        EXPECT_LT(times[all[k]], 160) << all[k];
    }
}

TEST(Draw, ADrawOfTheWholeListIsTheList) {
    const lists::word_list pool = pool_of(9, 1);
    for (const int n : {9, 10, 60}) EXPECT_EQ(lists::drawn_words(pool, n, 7), pool) << n;
}

}  // namespace
