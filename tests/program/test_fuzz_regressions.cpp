// Inputs that once broke the program under the fuzzing harnesses, replayed
// through the same harness code in the ordinary build.  Each file of
// fixtures/fuzz/<harness>/ is a test of its own; a broken invariant or a
// sanitizer report aborts it.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "support/fuzz_targets.h"
#include "support/harness.h"

// As in the session harness: the viewer is another program, which a
// replayed session must not start.
void help(const char *, const char *) {}

namespace {

namespace fs = std::filesystem;

struct harness {
    const char *directory;
    void (*run)(const std::uint8_t *, std::size_t);
};
constexpr harness HARNESSES[] = {
    {"session", fuzz::run_session},
    {"input", fuzz::run_line_editor},
    {"files", fuzz::run_file_reader},
};

struct replay_case {
    const harness *h;
    fs::path file;
};

// How gtest (and so ctest's list) shows a case: by its corpus file, not
// by the bytes of the record.
void PrintTo(const replay_case &c, std::ostream *out) {
    *out << c.h->directory << "/" << c.file.filename().string();
}

std::vector<replay_case> all_cases() {
    std::vector<replay_case> cases;
    for (const harness &h : HARNESSES) {
        const fs::path dir = fs::path(LEXIGRV_FIXTURES) / "fuzz" / h.directory;
        std::error_code ec;
        std::vector<fs::path> files;
        for (const fs::directory_entry &e : fs::directory_iterator(dir, ec))
            if (e.is_regular_file()) files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const fs::path &f : files) cases.push_back({&h, f});
    }
    return cases;
}

std::string bytes_of(const fs::path &file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Replay : public ::testing::TestWithParam<replay_case> {};

TEST_P(Replay, RunsCleanly) {
    const std::string bytes = bytes_of(GetParam().file);
    ASSERT_FALSE(bytes.empty()) << GetParam().file;
    GetParam().h->run(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
}

std::string case_name(const ::testing::TestParamInfo<replay_case> &info) {
    std::string name = std::string(info.param.h->directory) + "_" + info.param.file.stem().string();
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Replay, ::testing::ValuesIn(all_cases()), case_name);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Replay);

// Files far from what any reader expects, through every reader: one line
// far longer than every buffer, NUL bytes, and malformed UTF-8.
TEST(FileReaders, TakeHugeLinesNulBytesAndBrokenUtf8) {
    enum { N_READERS = 5 };
    // Extraction: at least 2 letters, capitals only, one earlier word;
    // line reader: a buffer of 512.
    constexpr char HEADER[] = "\x00\x02\x01";
    constexpr char WITH_NULS[] = "CAT\0DOG\nmenu\0 1 2\n\0\0\0\nOTTER east\0west\n";
    const std::string header(HEADER, sizeof HEADER - 1);
    const std::string contents[] = {
        std::string(300000, 'W'),
        std::string(WITH_NULS, sizeof WITH_NULS - 1),
        "\xC3\x28 \xFF\xFE \x80\x80 \xC0\xAF \xE2\x82\n\xED\xA0\x80 BIRD\xF4\x90\x80\x80\n\xE2\x82",
    };
    for (int reader = 0; reader < N_READERS; ++reader)
        for (const std::string &c : contents) {
            const std::string bytes = static_cast<char>(reader) + header + c;
            fuzz::run_file_reader(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
        }
}

}  // namespace
