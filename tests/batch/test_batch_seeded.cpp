// A seed's puzzle is a promise: the pages recorded here were made by an
// earlier build of lexigrv-make, and every later build must give the same
// bytes for the same list, method, filler and seed.  The program itself is
// held to the same pages: it is compared with lexigrv-make in test_batch.
//
// A fixture is named LIST-METHOD-FILLER-SEED.txt; its list is lists/LIST.txt
// and its title "Seeded LIST".
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/process.h"
#include "support/run_program.h"

namespace {

const std::string SEEDED = std::string(LEXIGRV_FIXTURES) + "/seeded";

struct seeded_case {
    std::string file, list, method, filler, seed;
};

std::vector<std::string> split(const std::string &s, char at) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t to; (to = s.find(at, from)) != std::string::npos; from = to + 1)
        parts.push_back(s.substr(from, to - from));
    parts.push_back(s.substr(from));
    return parts;
}

std::vector<seeded_case> seeded_cases() {
    std::vector<seeded_case> cases;
    for (const std::string &name : test::directory_entries(SEEDED)) {
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".txt") != 0) continue;
        const std::vector<std::string> parts = split(name.substr(0, name.size() - 4), '-');
        if (parts.size() == 4) cases.push_back({name, parts[0], parts[1], parts[2], parts[3]});
    }
    return cases;
}

}  // namespace

TEST(SeededPages, EveryRecordedPuzzleIsBuiltAgainByteForByte) {
    const std::vector<seeded_case> cases = seeded_cases();
    ASSERT_GE(cases.size(), 40u) << "fixtures missing in " << SEEDED;
    for (const seeded_case &c : cases) {
        SCOPED_TRACE(c.file);
        const test::program_run run =
            test::run_program(LEXIGRV_MAKE_BINARY, {SEEDED + "/lists/" + c.list + ".txt", "-m", c.method, "-f",
                                                    c.filler, "-s", c.seed, "-t", "Seeded " + c.list});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, test::read_file(SEEDED + "/" + c.file));
    }
}
