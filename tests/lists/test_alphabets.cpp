// The alphabets as a teacher of each language writes its words: how each
// spelling becomes the grid's letters and is shown again, which letters
// are refused, the order a list sorts in, and the filler's shares.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "lists/alphabets.h"

namespace {

using lists::accents;
using lists::letter_case;

const lists::alphabet &named(const char *name) {
    const lists::alphabet *a = lists::alphabet_named(name);
    EXPECT_NE(a, nullptr) << name;
    return *a;
}

TEST(Alphabets, WordsAreSpelledAsTheLanguageWritesCapitals) {
    struct spelling {
        const char *alphabet, *written, *capitals, *small;
        accents how = accents::keep;
    } cases[] = {
        {"latin", "école", "ÉCOLE", "école"},
        {"latin", "Èze", "EZE", "eze"},  // a capital the code page lacks goes as its small letter does
        {"latin", "Niño", "NIÑO", "niño"},
        {"latin", "Façade", "FACADE", "facade", accents::strip},
        {"de", "Straße", "STRASSE", "strasse"},
        {"de", "Äpfel", "ÄPFEL", "äpfel"},
        {"es", "canción", "CANCION", "cancion"},
        {"es", "niño", "NIÑO", "niño"},
        {"fr", "élève", "ÉLÈVE", "élève"},
        {"fr", "cœur", "COEUR", "coeur", accents::strip},
        {"pl", "źdźbło", "ŹDŹBŁO", "źdźbło"},
        {"tr", "istanbul", "İSTANBUL", "istanbul"},
        {"tr", "Işık", "IŞIK", "ışık"},
        {"el", "Αθήνα", "ΑΘΗΝΑ", "αθηνα"},
        {"el", "λόγος", "ΛΟΓΟΣ", "λογοσ"},
        {"ru", "ёлка", "ЁЛКА", "ёлка"},
        {"uk", "їжак", "ЇЖАК", "їжак"},
        {"bg", "ъгъл", "ЪГЪЛ", "ъгъл"},
        {"he", "שָׁלוֹם", "שלומ", "שלומ"},  // the points go, the final mem is a mem
    };
    for (const spelling &c : cases) {
        const lists::alphabet &a = named(c.alphabet);
        const lists::spelled_word w = lists::spell(a, c.written, c.how);
        EXPECT_EQ(w.refused, 0u) << c.alphabet << " " << c.written;
        EXPECT_EQ(lists::shown(a, w.letters), c.capitals) << c.alphabet << " " << c.written;
        EXPECT_EQ(lists::shown(a, w.letters, letter_case::lower), c.small) << c.alphabet << " " << c.written;
    }
}

// A list writes a word's last letter in its final form where the language
// has one; the grid keeps the usual letter.
TEST(Alphabets, ListsWriteFinalForms) {
    struct listing {
        const char *alphabet, *written, *listed;
        letter_case c;
    } cases[] = {
        {"he", "שָׁלוֹם", "שלום", letter_case::upper},
        {"he", "מלך ארץ", "מלך ארץ", letter_case::upper},  // each word of a message
        {"he", "כלב", "כלב", letter_case::upper},
        {"el", "λόγος", "λογος", letter_case::lower},
        {"el", "λόγος", "ΛΟΓΟΣ", letter_case::upper},  // capitals have no final sigma
        {"el", "σοφός σκύλος", "σοφος σκυλος", letter_case::lower},
        {"ru", "лес", "лес", letter_case::lower},
    };
    for (const listing &c : cases) {
        const lists::alphabet &a = named(c.alphabet);
        // Spelled a word at a time, the blanks between them kept.
        std::string letters, word;
        for (const char ch : std::string(c.written) + " ") {
            if (ch != ' ') {
                word += ch;
                continue;
            }
            letters += (letters.empty() ? "" : " ") + lists::spell(a, word).letters;
            word.clear();
        }
        EXPECT_EQ(lists::shown_word(a, letters, c.c), c.listed) << c.alphabet << " " << c.written;
    }
}

TEST(Alphabets, ALetterOfAnotherAlphabetIsRefusedByName) {
    struct refusal {
        const char *alphabet, *written;
        char32_t refused;
    } cases[] = {
        {"latin", "ωμέγα", U'ω'}, {"ru", "kot", U'k'},      {"el", "cat", U'c'},
        {"tr", "wifi", U'w'},     {"de", "café", U'é'},     {"he", "שלום!", U'!'},
        {"uk", "ёлка", U'ё'},     {"bg", "ыкс", U'ы'},
    };
    for (const refusal &c : cases) {
        const lists::spelled_word w = lists::spell(named(c.alphabet), c.written);
        EXPECT_EQ(w.refused, c.refused) << c.alphabet << " " << c.written;
        EXPECT_EQ(w.letters, "") << c.alphabet << " " << c.written;
    }
}

TEST(Alphabets, ListsSortInTheAlphabetsOrder) {
    struct order {
        const char *alphabet, *first, *second;
    } cases[] = {
        {"es", "NUBE", "ÑU"}, {"es", "ÑU", "OSO"},          {"de", "APFEL", "ÄPFEL"}, {"de", "ÄPFEL", "BAUM"},
        {"ru", "ЕЖ", "ЁЖ"},   {"ru", "ЁЖ", "ЖУК"},          {"el", "ΑΛΦΑ", "ΩΜΕΓΑ"},  {"fr", "ECOLE", "ÉCOLE"},
        {"fr", "ÉCOLE", "FÊTE"}, {"tr", "IŞIK", "İNEK"},    {"pl", "LAS", "ŁASKA"},   {"he", "אב", "תה"},
    };
    for (const order &c : cases) {
        const lists::alphabet &a = named(c.alphabet);
        const std::string x = lists::spell(a, c.first).letters, y = lists::spell(a, c.second).letters;
        EXPECT_TRUE(lists::before(a, x, y)) << c.alphabet << ": " << c.first << " before " << c.second;
        EXPECT_FALSE(lists::before(a, y, x)) << c.alphabet << ": " << c.second << " after " << c.first;
    }
}

TEST(Alphabets, TheListsLettersNameTheirAlphabet) {
    struct guess {
        std::vector<std::string> words;
        const char *alphabet;
    } cases[] = {
        {{"cat", "dog"}, "latin"},      {{"élan", "niño"}, "latin"}, {{"кот", "собака"}, "ru"},
        {{"їжак", "кіт"}, "uk"},        {{"γάτα", "σκύλος"}, "el"},  {{"חתול", "כלב"}, "he"},
        {{"ağaç", "ılık"}, "tr"},       {{"żaba", "łoś"}, "pl"},
    };
    for (const guess &c : cases) {
        const lists::alphabet *a = lists::alphabet_of(c.words);
        ASSERT_NE(a, nullptr) << c.alphabet;
        EXPECT_STREQ(a->name, c.alphabet);
    }
    EXPECT_EQ(lists::alphabet_of({"кот", "cat"}), nullptr);
}

// The filler follows the language: its commonest letters drawn most, every
// letter drawn sometimes; the program's own letters keep even chances.
TEST(Alphabets, FillersFollowTheLanguagesShares) {
    EXPECT_EQ(lists::filler_letters(named("latin")), "");
    struct commonest {
        const char *alphabet, *common, *rare;
    } cases[] = {{"de", "E", "Q"}, {"ru", "О", "Ъ"}, {"el", "Α", "Ψ"}, {"he", "ו", "ז"}, {"es", "E", "Ñ"}};
    for (const commonest &c : cases) {
        const lists::alphabet &a = named(c.alphabet);
        const std::string table = lists::filler_letters(a);
        std::map<char, int> count;
        for (const char b : table) ++count[b];
        EXPECT_EQ(count.size(), a.letters.size()) << c.alphabet;
        const char common = lists::spell(a, c.common).letters.at(0), rare = lists::spell(a, c.rare).letters.at(0);
        EXPECT_GT(count[common], 10 * count[rare]) << c.alphabet;
    }
    // Stripped French draws no accented letter, and E takes É's share.
    const lists::alphabet &fr = named("fr");
    const std::string plain = lists::filler_letters(fr, accents::strip), kept = lists::filler_letters(fr);
    const char e = lists::spell(fr, "E").letters.at(0);
    EXPECT_EQ(plain.find(lists::spell(fr, "É").letters), std::string::npos);
    EXPECT_GT(std::count(plain.begin(), plain.end(), e), std::count(kept.begin(), kept.end(), e));
}

}  // namespace
