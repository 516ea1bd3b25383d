// Words taken from a text: the tokeniser and the case criteria.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "lists/extract.h"

namespace {

// Capacity of each list filled below. No case here takes more than a handful of words, so a full
// list never decides a result.
constexpr int TWENTY = 20;

// The words fetch_word finds in source, with the offset each call returns,
// walked as the line scan walks it.
std::vector<std::pair<std::string, int>> fetched(const std::string &source) {
    // Each pair is one call: the word found, which may be empty, and the step to where the next
    // call starts.
    std::vector<std::pair<std::string, int>> out;
    int at = 0;
    // The body runs once even for an empty source, which is how "" gives one empty word with step
    // 0. The step may count the closing NUL, so "mat" moves 4 on a text of 3 and ends the walk.
    do {
        // Room for the longest word a list takes and its NUL; the run of 25 letters below fills it
        // exactly.
        char w[lists::MAX_WORD_LEN + 1];
        const int step = lists::fetch_word(w, source.c_str() + at);
        out.emplace_back(w, step);
        at += step;
    } while (at < static_cast<int>(source.size()));
    return out;
}

TEST(FetchWord, SplitsRunsOfAsciiLettersAndConsumesTheirEnd) {
    using Got = std::vector<std::pair<std::string, int>>;
    const std::string letters30(30, 'q');
    const std::string letters25(25, 'r');
    struct Case {
        std::string source;
        Got expected;
    };
    // A step covers what is passed over before the word, the word, and the one character that ends
    // it. A run too long for a list word gives an empty word but is consumed whole, 30 letters and
    // their end making 31, so its tail is not read as another word. Bytes such as \x82 split words
    // like any other non-letter.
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

TEST(Criteria, TheCatSatOnTheMat) {
    struct Case {
        int least, criterion;
        std::vector<std::string> expected;  // in the order taken
    };
    // With criterion 0 the opening "The" is taken, and the later "the" is refused as similar to
    // it. With criterion 1 "The" fails on its capital, so "the" gets in after SAT. ON appears only
    // when least is 2.
    const Case cases[] = {
        {3, 0, {"THE", "CAT", "SAT", "MAT"}},
        {3, 1, {"CAT", "SAT", "THE", "MAT"}},
        {3, 2, {}},
        {3, 3, {"THE"}},
        {2, 0, {"THE", "CAT", "SAT", "ON", "MAT"}},
        {4, 0, {}},
    };
    for (const Case &c : cases) {
        lists::word_list list(TWENTY);
        lists::scan_line(list, "The cat sat on the mat.", c.least, c.criterion);
        std::vector<std::string> taken;
        for (const engine::word_record &w : list) taken.push_back(w.letter);
        EXPECT_EQ(taken, c.expected) << c.least << "/" << c.criterion;
    }
}

TEST(Criteria, CasePatterns) {
    struct Case {
        const char *w;
        bool passes[4];
    };
    // Columns are criteria 0 to 3: anything, all small, all capitals, a capital followed by small
    // letters. "I" passes both of the last two, since no letter follows to tell them apart.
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

}  // namespace

namespace {

// Words of a text in other alphabets, shown as the list then shows them.
TEST(TextInAnAlphabet, WordsAreRunsOfItsLettersInTheirCase) {
    // The expected words are in the order taken, not sorted. Single letters such as "и" fall to
    // the least length, and a repeated word is refused as similar. A letter may change its
    // spelling on the way in: the final ς becomes Σ, and ß becomes SS.
    struct text_case {
        const char *alphabet, *text;
        int least, criterion;
        std::vector<std::string> words;
    } cases[] = {
        {"ru", "Жила-была кошка. Кошка пила молоко!", 2, 0, {"ЖИЛА", "БЫЛА", "КОШКА", "ПИЛА", "МОЛОКО"}},
        {"ru", "Жила-была кошка. Кошка пила молоко!", 2, 1, {"БЫЛА", "КОШКА", "ПИЛА", "МОЛОКО"}},
        {"ru", "Жила-была кошка. Кошка пила молоко!", 2, 3, {"ЖИЛА", "КОШКА"}},
        {"ru", "СССР и США", 2, 2, {"СССР", "США"}},
        {"ru", "кот котик", 2, 0, {"КОТ"}},  // a word inside one taken is not taken
        {"el", "Ο σκύλος τρέχει, η γάτα κοιμάται.", 3, 0, {"ΣΚΥΛΟΣ", "ΤΡΕΧΕΙ", "ΓΑΤΑ", "ΚΟΙΜΑΤΑΙ"}},
        {"de", "Die Straße ist groß", 3, 3, {"DIE", "STRASSE"}},
        {"he", "החתול והכלב", 2, 1, {"החתול", "והכלב"}},  // no case: any pattern fits
        {"ru", "рентгеноэлектрокардиографический", 2, 0, {}},  // longer than a list word (25)
        {"latin", "Café au lait", 2, 0, {"CAF", "AU", "LAIT"}},  // the program's own rules
    };
    for (const text_case &c : cases) {
        const lists::alphabet &a = *lists::alphabet_named(c.alphabet);
        lists::word_list list(TWENTY);
        lists::scan_text(a, lists::accents::keep, list, c.text, c.least, c.criterion);
        std::vector<std::string> words;
        // Records hold the alphabet's own letter codes, so they are turned back into readable text
        // before comparing with the UTF-8 expectations.
        for (const engine::word_record &w : list) words.push_back(lists::shown(a, w.letter));
        EXPECT_EQ(words, c.words) << c.alphabet << " " << c.text << " " << c.criterion;
    }
}

TEST(TextInAnAlphabet, ATextTellsItsAlphabet) {
    // Close pairs matter most: Ї and і set the Ukrainian line apart from the Russian one, and ü
    // and ß set the German line apart from the English one.
    const std::pair<const char *, const char *> cases[] = {
        {"The cat sat on the mat.", "latin"},
        {"Кошка сидела на ковре.", "ru"},
        {"Їжак і кіт.", "uk"},
        {"Η γάτα κάθεται.", "el"},
        {"החתול יושב", "he"},
        {"Würde, Straße, Grüße", "de"},
    };
    for (const auto &[text, name] : cases) EXPECT_STREQ(lists::alphabet_of_text(text).name, name) << text;
}

}  // namespace
