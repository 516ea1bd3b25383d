// The examples the README and lexigrv-make(1) give are commands a user
// will paste as they stand: each one is run, as written, in a fresh folder
// that holds the sample lists where the examples say they are.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {

const char COMMAND[] = "lexigrv-make ";

std::vector<std::string> lines_of(const std::string &path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The README's commands: its indented code lines that run lexigrv-make.
std::vector<std::string> readme_examples() {
    std::vector<std::string> found;
    const std::string indent = "    ";
    for (const std::string &line : lines_of(std::string(LEXIGRV_SOURCE_DIR) + "/README.md"))
        if (line.rfind(indent + COMMAND, 0) == 0) found.push_back(line.substr(indent.size()));
    return found;
}

// The manual's: the lines of its unfilled blocks that run it, with the
// escaped hyphens of roff made plain.
std::vector<std::string> manual_examples() {
    std::vector<std::string> found;
    bool unfilled = false;
    for (std::string line : lines_of(std::string(LEXIGRV_SOURCE_DIR) + "/man/lexigrv-make.1")) {
        if (line == ".nf" || line == ".fi") unfilled = line == ".nf";
        if (!unfilled || line.rfind(COMMAND, 0) != 0) continue;
        for (std::size_t at; (at = line.find("\\-")) != std::string::npos;) line.erase(at, 1);
        found.push_back(line);
    }
    return found;
}

}  // namespace

TEST(BatchDocs, EveryExampleRunsAsWritten) {
    const std::vector<std::string> readme = readme_examples(), manual = manual_examples();
    EXPECT_GE(readme.size(), 3u);
    EXPECT_GE(manual.size(), 2u);
    const std::string bin = fs::path(LEXIGRV_MAKE_BINARY).parent_path().string();
    for (const std::vector<std::string> *examples : {&readme, &manual})
        for (const std::string &command : *examples) {
            SCOPED_TRACE(command);
            test::TempDir dir;
            fs::create_directory_symlink(std::string(LEXIGRV_SOURCE_DIR) + "/examples", dir.file("examples"));
            const test::program_run run = test::run_program(
                "/bin/sh", {"-c", command}, {{"PATH", bin + ":/usr/bin:/bin"}, {"SOURCE_DATE_EPOCH", "0"}}, dir.path());
            EXPECT_EQ(run.status, 0) << run.err;
            // No word from lexigrv-make (the sanitizers' leak checker may
            // add lines of its own).
            EXPECT_EQ(run.err.find("lexigrv-make"), std::string::npos) << run.err;
            EXPECT_GT(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
        }
}
