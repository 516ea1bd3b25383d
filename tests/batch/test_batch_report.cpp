// lexigrv-make's JSON report promises the layout of nlohmann's dump(2),
// though it is written an entry at a time: nlohmann is the judge here.  A
// report of every kind of puzzle, read back and dumped again, must give
// its own bytes; and the writer behind it, driven through values no
// puzzle holds yet (every control byte, far numbers, text that is not
// UTF-8), must write what the dump writes, or fail as the dump fails.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "json_out.h"
#include "support/files.h"
#include "support/run_program.h"

namespace {

using json = nlohmann::ordered_json;

const char ANIMALS[] =
    "ELEPHANT\nGIRAFFE\nKANGAROO\nCROCODILE\nALLIGATOR\nHIPPOPOTAMUS\nRHINOCEROS\nCHIMPANZEE\nGORILLA\nLEOPARD\n"
    "CHEETAH\nPANTHER\nBUFFALO\nANTELOPE\nZEBRA\nOSTRICH\nPELICAN\nFLAMINGO\nPENGUIN\nDOLPHIN\n";

struct report_case {
    const char *name, *list;
    std::vector<std::string> args;
    const char *holds;  // a key only this kind of puzzle's report holds
};

const report_case REPORTS[] = {
    {"plain set", ANIMALS, {"-m", "quick", "-n", "3", "-s", "1"}, "\"difficulty\""},
    {"shape, message, secret word, decoys", ANIMALS,
     {"--shape", "heart", "--message", "HELLO WORLD", "--secret", "LION", "--level", "hard", "-s", "6"}, "\"message_cells\""},
    {"phrase and readings inside", "PLATINUM\nACTINIUM\nPROTACTINIUM\nASTATINE\nTIN\nSEA LION\n", {"-s", "5", "-n", "4"},
     "\"readings_inside\""},
    {"clues", "CAT | a \"pet\" that purrs\nDOG | back\\slash and\ttab\nOWL | café 日本 😀 night bird\nHORSE | {[x]}, / y\n",
     {"-s", "3"}, "\"clue\""},
    {"retried seeds", ANIMALS, {"-s", "42", "-n", "30"}, "\"retried_from\""},
    {"Russian", "КОШКА\nСОБАКА\nМЫШЬ\nЛИСА\nВОЛК\n", {"--alphabet", "ru", "-s", "4"}, "\"ЛИСА\""},
    {"Hebrew", "שלום\nבית\nספר\nילד\n", {"--alphabet", "he", "-s", "5", "--shape", "diamond"}, "\"cells\""},
};

TEST(Report, EveryKindOfPuzzleIsLaidOutAsOneDumpOfTheWhole) {
    for (const report_case &c : REPORTS) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        dir.write("list.txt", c.list);
        std::vector<std::string> args = {"list.txt", "-p", "none", "-j", "report.json"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const test::program_run run = test::run_program(LEXIGRV_MAKE_BINARY, args, {}, dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string written = dir.read("report.json");
        EXPECT_NE(written.find(c.holds), std::string::npos) << "the case no longer reaches " << c.holds;
        EXPECT_EQ(json::parse(written).dump(2) + "\n", written);
    }
}

// Writes a value through the writer as one item of an array `level`
// levels in, as the report writes its entries.
void write(batch::json_out &out, const json &v) {
    switch (v.type()) {
        case json::value_t::object:
            out.open_object();
            for (const auto &[k, member] : v.items()) write(out.key(k), member);
            out.close();
            break;
        case json::value_t::array:
            out.open_array();
            for (const json &item : v) write(out, item);
            out.close();
            break;
        case json::value_t::string: out.text(v.get_ref<const std::string &>()); break;
        case json::value_t::number_integer: out.number(v.get<std::int64_t>()); break;
        case json::value_t::number_unsigned: out.number(v.get<std::uint64_t>()); break;
        case json::value_t::number_float: out.number(v.get<double>()); break;
        case json::value_t::boolean: out.boolean(v.get<bool>()); break;
        default: out.null(); break;
    }
}

// The items inside {"puzzles": [...]}, as the report holds them.
std::string written(const json &items) {
    std::string out = "{\n  \"puzzles\": [";
    bool first = true;
    for (const json &item : items) {
        batch::json_out entry(out, 2, first);
        write(entry, item);
        first = false;
    }
    return out + (items.empty() ? "]\n}" : "\n  ]\n}");
}
std::string dumped(const json &items) { return json{{"puzzles", items}}.dump(2); }

json every_ascii_byte() {
    json texts = json::array();
    for (int b = 0; b < 0x80; ++b) texts.push_back(std::string("<") + static_cast<char>(b) + ">");
    return texts;
}

// Every share the report gives (to three places) up to 100, and numbers
// on both sides of each change of form.
json numbers() {
    json n = json::array();
    for (int k = 0; k <= 100000; ++k) n.push_back(k / 1000.0);
    for (double x : {1e-5, 1.5e-5, 1e-4, 0.000123, 1e14, 1e15, 1e16, 123456789012345.0, 1234567890123456.0, 1.5e300,
                     5e-324, std::numeric_limits<double>::max(), -0.0, -2.5, 0.1, 1.0 / 3,
                     std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        n.push_back(x);
    for (std::int64_t i : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{std::numeric_limits<int>::min()},
                           std::int64_t{std::numeric_limits<std::uint32_t>::max()}})
        n.push_back(i);
    return n;
}

TEST(Report, TheWriterWritesWhatTheDumpWrites) {
    const json cases[] = {
        json::array(),
        json::parse(R"([{}, [], {"a": []}, {"b": {}}, [[], [null, true, false]], {"c": [[1, 2], [3, 4]]},
                        {"deep": {"deeper": [{"deepest": [[]]}]}}])"),
        every_ascii_byte(),
        {"é", "日本", "😀", "\x7f", "\xEF\xBF\xBF", "\xF4\x8F\xBF\xBF", "mixed \"ü\"\t\\"},
        json::array({json{{"keys \"escaped\"\n", 1}, {"ключ", 2}}}),
        numbers(),
    };
    for (const json &items : cases) {
        const std::string want = dumped(items), got = written(items);
        if (got == want) continue;
        // The first line that differs: a full diff of 100,000 numbers would bury it.
        const std::size_t at = std::mismatch(want.begin(), want.end(), got.begin(), got.end()).first - want.begin();
        const std::size_t line = want.rfind('\n', at) + 1;
        ADD_FAILURE() << "the dump writes " << want.substr(line, want.find('\n', at) - line) << "\nthe writer "
                      << got.substr(line, got.find('\n', at) - line);
    }
}

// The dump refuses text that is not UTF-8; so does the report, with the
// dump's words.
TEST(Report, TextThatIsNotUtf8IsRefusedAsTheDumpRefusesIt) {
    for (const char *bad : {"\xFF", "\x80", "a\xC0\xAF", "\xC3" "A", "\xE0\x80\x80", "\xED\xA0\x80", "\xF0\x80\x80\x80",
                            "\xF4\x90\x80\x80", "\xF5\x80", "ab\xC3", "\xE2\x82", "ok\xF0\x9F\x98"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(bad)));
        std::string dump_said, writer_said;
        try {
            (void)dumped({bad});
        } catch (const json::exception &e) {
            dump_said = e.what();
        }
        try {
            (void)written({bad});
        } catch (const json::exception &e) {
            writer_said = e.what();
        }
        EXPECT_FALSE(dump_said.empty());
        EXPECT_EQ(writer_said, dump_said);
    }
}

}  // namespace
