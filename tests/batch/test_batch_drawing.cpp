// lexigrv-make loads the drawn pages' module, and cairo and fontconfig
// with it, only for a page that is drawn; and without the module it still
// makes every other page, and refuses a drawn one in one line, writing
// nothing.  What a run loads is what the dynamic loader reports of it.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/host.h"
#include "support/files.h"
#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {

const char ANIMALS[] = "ELEPHANT\nGIRAFFE\nZEBRA\nLION\nHIPPO\nCAMEL\nTIGER\n";

class BatchDrawing : public ::testing::Test {
protected:
    test::TempDir dir;

    void SetUp() override { dir.write("animals.txt", ANIMALS); }

    // The files the loader opened for a run, as its LD_DEBUG=files log
    // names them.
    std::string loaded_by(const std::vector<std::string> &args) {
        const std::string log = dir.file("loader");
        const test::program_run run = test::run_program(LEXIGRV_MAKE_BINARY, args,
                                                        {{"LD_DEBUG", "files"}, {"LD_DEBUG_OUTPUT", log}}, dir.path());
        EXPECT_EQ(run.status, 0) << run.err;
        std::string opened;
        for (const auto &e : fs::directory_iterator(dir.path()))
            if (e.path().filename().string().rfind("loader.", 0) == 0) {
                opened += dir.read(e.path().filename().string());
                fs::remove(e.path());
            }
        return opened;
    }
};

struct load_case {
    std::vector<std::string> args;
    bool draws;
};

const load_case LOAD_CASES[] = {
    {{"--version"}, false},
    {{"animals.txt", "-o", "p.txt"}, false},
    {{"animals.txt", "-p", "none", "-j", "p.json"}, false},
    {{"animals.txt", "-o", "p.html"}, false},
    {{"animals.txt", "-o", "p.pdf"}, true},
    {{"animals.txt", "-p", "puzzle", "-o", "p.svg"}, true},
    {{"animals.txt", "-p", "puzzle", "-o", "p.png", "--dpi", "72"}, true},
};

}  // namespace

TEST_F(BatchDrawing, OnlyADrawnPageLoadsCairo) {
    for (const load_case &c : LOAD_CASES) {
        const std::string opened = loaded_by(c.args);
        ASSERT_NE(opened.find("file="), std::string::npos) << "the loader wrote no log";
        for (const char *library : {"lexigrv-draw.so", "libcairo", "libfontconfig"})
            EXPECT_EQ(opened.find(library) != std::string::npos, c.draws) << c.args.back() << ": " << library;
    }
}

// The program copied to a folder of its own, where no module lies beside
// it; the folder the build installs to must hold none either.
TEST_F(BatchDrawing, WithoutItsModuleADrawnPageIsRefusedInOneLine) {
    const std::string installed = std::string(LEXIGRV_LIBEXECDIR) + "/lexigrv-draw.so";
    if (host::file_exists(installed)) GTEST_SKIP() << installed << " is installed";
    const std::string alone = dir.file("lexigrv-make");
    fs::copy_file(LEXIGRV_MAKE_BINARY, alone);
    const auto make = [&](const std::vector<std::string> &args) { return test::run_program(alone, args, {}, dir.path()); };

    EXPECT_EQ(make({"animals.txt", "-o", "p.txt"}).status, 0);
    EXPECT_TRUE(host::file_exists(dir.file("p.txt")));

    struct refused {
        std::vector<std::string> args;
        const char *file, *form;
    };
    const refused cases[] = {
        {{"animals.txt", "-o", "p.pdf", "-j", "p.json"}, "p.pdf", "PDF"},
        {{"animals.txt", "-p", "puzzle", "-o", "p.svg"}, "p.svg", "SVG"},
        {{"animals.txt", "-p", "puzzle", "-o", "p{n}.png"}, "p1.png", "PNG"},
        {{"animals.txt", "-n", "24", "--book", "-o", "p.pdf"}, "p.pdf", "book"},
    };
    const std::string looked_in = dir.path() + ", " + fs::path(dir.path()).parent_path().string() +
                                  "/libexec/lexigrv or " + LEXIGRV_LIBEXECDIR;
    for (const refused &c : cases) {
        const test::program_run run = make(c.args);
        EXPECT_EQ(run.status, 2) << c.form;
        EXPECT_EQ(run.err, std::string("lexigrv-make: ") + c.file + ": The " + c.form +
                               " cannot be made: lexigrv-draw.so is not installed (not in " + looked_in + ").\n");
        for (const char *name : {"p.pdf", "p.svg", "p1.png", "p.png", "p.json"})
            EXPECT_FALSE(host::file_exists(dir.file(name))) << c.form << " left " << name;
    }

    // A file of that name that is no module is named, with why it is not.
    dir.write("lexigrv-draw.so", "not a module\n");
    const test::program_run run = make({"animals.txt", "-o", "p.pdf"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind("lexigrv-make: p.pdf: The PDF cannot be made: " + dir.file("lexigrv-draw.so") + ":", 0), 0u)
        << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}
