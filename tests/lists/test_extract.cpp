// Words taken from a text: the tokeniser and the case criteria.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "lists/extract.h"

namespace {

constexpr int TWENTY = 20;

// The words fetch_word finds in source, with the offset each call returns,
// walked as the line scan walks it.
std::vector<std::pair<std::string, int>> fetched(const std::string &source) {
    std::vector<std::pair<std::string, int>> out;
    int at = 0;
    do {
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
