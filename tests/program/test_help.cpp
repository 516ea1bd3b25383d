// The help viewer: the argument vectors the viewers receive (recorded by a
// stand-in viewer put on PATH), the file found whatever its letter case,
// the missing-file message, and a viewer that fails.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/harness.h"

namespace {

// A viewer that writes its arguments, one per line, into a file, and ends
// with the given status.
void write_recording_viewer(const test::TempDir &bin, const std::string &name, const std::string &record,
                            int status = 0) {
    // The script records $0 before its arguments, so the first line of the record is the path the
    // viewer was started by and the tests can split there. The redirection overwrites an earlier
    // record. The record path stands in single quotes, so it must hold none itself.
    bin.write(name, "#!/bin/sh\nfor a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\"; done > '" + record + "'\nexit " +
                        std::to_string(status) + "\n");
    // Without execute permission the script could not be started as a viewer.
    chmod(bin.file(name).c_str(), 0755);
}

class Help : public test::Screen {
protected:
    // Declaration order matters: path and in take the names of bin and docs when they are
    // constructed, and they are destroyed before those directories.
    test::TempDir bin, docs, out;
    test::EnvVar path{"PATH", bin.path().c_str()};
    test::ChangeDir in{docs.path()};

    void SetUp() override {
        test::Screen::SetUp();
        // Both viewers write to the same record; the path on its first line tells which of them
        // ran.
        write_recording_viewer(bin, "viewfile", record());
        write_recording_viewer(bin, "list", record());
    }
    std::string record() const { return out.file("args"); }
    // A leftover record would pass for a new run, so a test with several cases must remove it
    // before each one.
    bool viewer_ran() const { return std::filesystem::exists(record()); }
    std::string recorded() const { return out.read("args"); }
};

// With list 1 the viewer is list and args holds the file alone; with 0 it is viewfile and a second
// line "t=" plus the title follows.
struct command_case {
    const char *what;
    char list;
    const char *on_disk;
    const char *asked;
    const char *title;
    std::string args;  // after the viewer's own path
};

// Each argument is recorded on its own line, so a title that had been split at its blanks or
// changed by a shell would not match args.
TEST_F(Help, ViewersGetTheFileAndTitleAsSeparateArguments) {
    const command_case cases[] = {
        {"viewfile with its title", 0, "DEVOZOD.LXG", "DEVOZOD.LXG", "Help Making a Puzzle",
         "DEVOZOD.LXG\nt=Help Making a Puzzle\n"},
        {"list with the file only", 1, "DEVOZOD.LXG", "DEVOZOD.LXG", "Help Making a Puzzle", "DEVOZOD.LXG\n"},
        {"a lower-case name passes in lower case", 1, "devozod.lxg", "devozod.lxg", "x", "devozod.lxg\n"},
        {"a name in another case finds the file", 1, "DEVOZOD.LXG", "devozod.lxg", "x", "DEVOZOD.LXG\n"},
        {"no shell sees the title", 0, "A.TXT", "A.TXT", "a\"; touch pwned; \"$(id)",
         "A.TXT\nt=a\"; touch pwned; \"$(id)\n"},
    };
    for (const command_case &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(record());
        // The previous case's file has to go, or a lookup that ignores letter case could find it
        // instead of this case's file.
        for (const auto &e : std::filesystem::directory_iterator(docs.path())) std::filesystem::remove(e.path());
        docs.write(c.on_disk, "help text\n");
        session.start.list_flag = c.list;
        // No key is queued, so help must return from a successful viewer without waiting for one.
        EXPECT_FALSE(test::run_until_keys_run_out([&] { help(c.asked, c.title); }));
        ASSERT_TRUE(viewer_ran());
        std::string got = recorded();
        std::string viewer = got.substr(0, got.find('\n'));
        EXPECT_EQ(viewer, bin.file(c.list ? "list" : "viewfile"));
        // The rest starts one past the viewer's path, to skip the newline that ends the first
        // line.
        EXPECT_EQ(got.substr(viewer.size() + 1), c.args);
        EXPECT_FALSE(std::filesystem::exists(docs.file("pwned")));
        EXPECT_EQ(test::trimmed_row(1), "");
    }
}

// A program named like a viewer in the current directory, in any case, is
// never run: the viewer on PATH is.
TEST_F(Help, AViewerInTheCurrentDirectoryNeverRuns) {
    const struct {
        const char *name;
        char list;
    } cases[] = {{"viewfile", 0}, {"VIEWFILE", 0}, {"ViewFile", 0}, {"list", 1}, {"LIST", 1}};
    docs.write("DEVOZOD.LXG", "help\n");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(record());
        docs.write(c.name, "#!/bin/sh\ntouch '" + out.file("pwned") + "'\n");
        // The planted program must be executable, or it could be passed over merely for lacking
        // permission.
        chmod(docs.file(c.name).c_str(), 0755);
        session.start.list_flag = c.list;
        EXPECT_FALSE(test::run_until_keys_run_out([] { help("DEVOZOD.LXG", "Help Making a Puzzle"); }));
        EXPECT_FALSE(std::filesystem::exists(out.file("pwned")));
        ASSERT_TRUE(viewer_ran());
        EXPECT_EQ(recorded().substr(0, recorded().find('\n')), bin.file(c.list ? "list" : "viewfile"));
        std::filesystem::remove(docs.file(c.name));
    }
}

// The Enter is for the pause after the message; that no key is left at the end shows it was read.
TEST_F(Help, AMissingFileIsNamedInCapitalsAndNoViewerRuns) {
    test::enter();
    EXPECT_FALSE(test::run_until_keys_run_out([] { help("nothere.lxg", "Help Making a Puzzle"); }));
    EXPECT_FALSE(viewer_ran());
    EXPECT_EQ(test::trimmed_row(1), "The file NOTHERE.LXG is missing.");
    EXPECT_EQ(test::fg(1, 1), colours_of(role::message).fore);
    EXPECT_EQ(test::bg(1, 1), colours_of(role::message).back);
    EXPECT_EQ(con::headless::keys_left(), 0);
}

TEST_F(Help, TheInstalledHelpTextIsFoundOutsideItsDirectory) {
    // list gets no title, so everything after the first line of the record is the file name.
    session.start.list_flag = 1;
    EXPECT_FALSE(test::run_until_keys_run_out([] { help("DEVOZOD.LXG", "Help Making a Puzzle"); }));
    ASSERT_TRUE(viewer_ran());
    std::string got = recorded();
    std::string file = got.substr(got.find('\n') + 1);
    // Drops the newline printf wrote after the name, which would otherwise count as part of the
    // path.
    file.pop_back();
    EXPECT_EQ(std::filesystem::path(file).filename(), "DEVOZOD.LXG");
    // The current directory holds no help file in this test, so a bare name would fail here; the
    // recorded path has to lead to the file.
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

TEST_F(Help, AViewerThatFailsIsReported) {
    // Replaces the viewfile from SetUp with one that still records its arguments but exits with 3,
    // so the message must come from the exit status and not from a failed start.
    write_recording_viewer(bin, "viewfile", record(), 3);
    docs.write("DEVOZOD.LXG", "help\n");
    session.start.list_flag = 0;
    test::enter();
    EXPECT_FALSE(test::run_until_keys_run_out([] { help("DEVOZOD.LXG", "Help Making a Puzzle"); }));
    EXPECT_TRUE(viewer_ran());
    EXPECT_EQ(test::trimmed_row(1), "The help viewer viewfile ended with an error.");
    EXPECT_EQ(test::fg(1, 1), colours_of(role::message).fore);
}

// Lines must fit 80 columns and hold printable ASCII, 32 to 126. As getline removes just the
// newline, a tab or a carriage return fails too.
TEST_F(Help, TheHelpTextFitsTheScreen) {
    std::ifstream help_text(std::string(LEXIGRV_SOURCE_DIR) + "/data/DEVOZOD.LXG");
    std::string line;
    int lines = 0;
    while (std::getline(help_text, line)) {
        ++lines;
        EXPECT_LE(line.size(), 80u) << line;
        for (unsigned char c : line) EXPECT_TRUE(c >= 32 && c < 127) << line;
    }
    // A file that could not be opened gives no lines and passes the loop unnoticed; this count
    // catches that.
    EXPECT_GT(lines, 25);
}

}  // namespace
