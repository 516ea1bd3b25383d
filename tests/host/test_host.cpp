// The host layer on real temporary directories.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "host/host.h"
#include "support/files.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace {

using test::EnvVar;

// Neither a directory walk nor a file listing promises an order, so the tests compare sorted
// copies. The comparison is by byte, so capitals come before small letters: "README" stands ahead
// of "ab.txt" in the expected lists.
std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Every entry of a directory, hidden ones included.
std::vector<std::string> entries(const std::string &dir) {
    std::vector<std::string> names;
    // The iterator leaves out "." and ".." by itself and does not follow links, so a test can
    // state the whole contents of a folder and catch a temporary file left in it.
    for (const auto &e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    return sorted(names);
}

// The mask keeps the set-id and sticky bits besides the nine permission bits, so a test can see
// 04755 turn into 0755. Because stat follows links, a link's answer is its target's mode.
mode_t mode_of(const std::string &path) {
    struct stat st;
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

}  // namespace

// ---------------------------------------------------------------- paths
TEST(HostPaths, ResolvePathMatchesEachComponentIgnoringCase) {
    test::TempDir dir;
    fs::create_directory(dir.file("Docs"));
    dir.write("Docs/ReadMe.TXT", "x");
    EnvVar home("HOME", dir.path());
    test::ChangeDir cd(dir.path());

    // Each component is matched against the names in the folder reached so far: "docs" finds Docs,
    // then "readme.txt" finds ReadMe.TXT inside it. A component that matches nothing stays as
    // typed, "~" becomes HOME, and "." and ".." are kept in the result, not folded away.
    struct {
        std::string typed, expected;
    } cases[] = {
        {"Docs/ReadMe.TXT", "Docs/ReadMe.TXT"},
        {"docs/readme.txt", "Docs/ReadMe.TXT"},
        {"DOCS/New File.txt", "Docs/New File.txt"},  // a file to be made keeps its spelling
        {"nodir/readme.txt", "nodir/readme.txt"},
        {dir.path() + "/DOCS/README.txt", dir.path() + "/Docs/ReadMe.TXT"},
        {"~", dir.path()},
        {"~/docs/README.TXT", dir.path() + "/Docs/ReadMe.TXT"},
        {"./docs/../DOCS/readme.txt", "./Docs/../Docs/ReadMe.TXT"},
    };
    for (const auto &c : cases) EXPECT_EQ(host::resolve_path(c.typed), c.expected) << c.typed;
}

TEST(HostPaths, SearchpathLooksInCurrentDirectoryThenPathInOrder) {
    test::TempDir dir;
    for (const char *d : {"here", "first", "second", "both"}) fs::create_directory(dir.file(d));
    dir.write("first/list.com", "");
    dir.write("second/LIST.COM", "");
    dir.write("second/VIEW.EXE", "");
    // Two names that differ only in case in one folder need a file system that tells case apart;
    // they serve the exact-spelling checks in the second block.
    dir.write("both/list.com", "");
    dir.write("both/LIST.COM", "");
    fs::create_directory(dir.file("first/DIR.COM"));  // a directory is not a file
    dir.write("second/dir.com", "");
    test::ChangeDir cd(dir.file("here"));

    {
        EnvVar path("PATH", dir.file("first") + ":" + dir.file("second"));
        // The order of PATH counts for more than spelling: second/LIST.COM is the exact name, but
        // first/list.com comes in an earlier folder and wins.
        EXPECT_EQ(host::searchpath("LIST.COM"), dir.file("first/list.com"));
        EXPECT_EQ(host::searchpath("view.exe"), dir.file("second/VIEW.EXE"));
        // The folder first/DIR.COM matches by name but is passed over, and the search goes on to
        // the next PATH entry, not ending there.
        EXPECT_EQ(host::searchpath("DIR.COM"), dir.file("second/dir.com"));
        EXPECT_EQ(host::searchpath("NOTHERE.COM"), "");
        // Made only now, so that the lookups above had to reach PATH; from here on the current
        // directory's file hides both others.
        dir.write("here/List.Com", "");
        EXPECT_EQ(host::searchpath("LIST.COM"), dir.file("here/List.Com"));
    }
    {
        EnvVar path("PATH", dir.file("both"));
        // With the current directory's match gone, the lookup reaches PATH again.
        fs::remove(dir.file("here/List.Com"));
        // Inside a single folder the exact spelling is preferred, and matching without regard to
        // case is the fallback; each of the two names must therefore find its own file.
        EXPECT_EQ(host::searchpath("LIST.COM"), dir.file("both/LIST.COM"));
        EXPECT_EQ(host::searchpath("list.com"), dir.file("both/list.com"));
    }
}

// What the program runs or lets choose its viewer is never taken from the
// current directory, whatever PATH says of it.
TEST(HostPaths, ProgramsAndPathFilesAreNeverFoundInTheCurrentDirectory) {
    test::TempDir dir;
    for (const char *d : {"here", "bin"}) fs::create_directory(dir.file(d));
    // Both folders hold a list.com in some spelling, so a lookup that wrongly began in the current
    // directory would give the wrong path and not merely an empty one.
    for (const char *f : {"here/viewfile", "here/LIST.COM", "bin/lpr", "bin/list.com"}) {
        dir.write(f, "#!/bin/sh\n");
        chmod(dir.file(f).c_str(), 0755);
    }
    test::ChangeDir cd(dir.file("here"));
    // An empty PATH entry traditionally means the current directory, so a colon at the end or the
    // start names it just as "." does. The three values are a plain PATH, one with a trailing
    // colon, and one with both a leading colon and a dot.
    for (const std::string &path : {dir.file("bin"), dir.file("bin") + ":", ":" + dir.file("bin") + ":."}) {
        SCOPED_TRACE(path);
        EnvVar on_path("PATH", path);
        EXPECT_EQ(host::find_program("viewfile"), "");
        EXPECT_EQ(host::find_program("lpr"), dir.file("bin/lpr"));
        EXPECT_EQ(host::find_on_path("LIST.COM"), dir.file("bin/list.com"));
        EXPECT_EQ(host::find_on_path("viewfile"), "");
        // The contrast with find_on_path: under the same PATH, searchpath does look in the current
        // directory, and does so first.
        EXPECT_EQ(host::searchpath("LIST.COM"), dir.file("here/LIST.COM"));
    }
    // A name with a slash in it is a path the caller chose, so it is not searched for and comes
    // back as given, even when it points into the current directory.
    EXPECT_EQ(host::find_program(dir.file("here/viewfile")), dir.file("here/viewfile"));
    EXPECT_EQ(host::find_program("./viewfile"), "./viewfile");
}

TEST(HostPaths, ListFilesGivesOrdinaryVisibleMatchingFiles) {
    test::TempDir dir;
    for (const char *f : {"A.TXT", "b.txt", "c.doc", "README", ".hidden.txt", "ab.txt"}) dir.write(f, "");
    fs::create_directory(dir.file("folder.txt"));
    fs::create_directory(dir.file("Sub"));
    dir.write("Sub/x.doc", "");
    // The link's target is relative to the folder holding the link. A link to an ordinary file is
    // listed under the link's own name.
    fs::create_symlink("A.TXT", dir.file("link.txt"));
    test::ChangeDir cd(dir.path());

    using names = std::vector<std::string>;
    // The last component is the pattern and what precedes it the folder, both matched ignoring
    // case; results are bare names without the folder. "*.*" also takes README, which has no dot,
    // and a trailing slash means every file. No match and no such folder both give an empty list.
    struct {
        std::string pattern;
        names expected;
    } cases[] = {
        {"*.txt", {"A.TXT", "ab.txt", "b.txt", "link.txt"}},
        {"?.TXT", {"A.TXT", "b.txt"}},
        {"*", {"A.TXT", "README", "ab.txt", "b.txt", "c.doc", "link.txt"}},
        {"*.*", {"A.TXT", "README", "ab.txt", "b.txt", "c.doc", "link.txt"}},
        {"sub/*.DOC", {"x.doc"}},
        {dir.path() + "/Sub/", {"x.doc"}},
        {"*.none", {}},
        {"missing/*", {}},
    };
    for (const auto &c : cases) EXPECT_EQ(sorted(host::list_files(c.pattern)), c.expected) << c.pattern;
}

// The folders a picker may enter: ".." (but not at the root), then the
// visible subdirectories and links to them, whatever their names.
TEST(HostPaths, ListFoldersGivesTheParentAndTheVisibleSubfolders) {
    test::TempDir dir;
    for (const char *d : {"Sub", "two words", ".hidden", "Sub/inner"}) fs::create_directory(dir.file(d));
    dir.write("file.txt", "");
    fs::create_symlink("Sub", dir.file("link"));
    fs::create_symlink("file.txt", dir.file("file-link"));
    // Of the three links only the one leading to a folder may be listed: this one has no target,
    // and file-link leads to a file.
    fs::create_symlink("nowhere", dir.file("dangling"));
    test::ChangeDir cd(dir.path());
    using names = std::vector<std::string>;
    const struct {
        std::string directory;
        names expected;
    } cases[] = {
        {"", {"..", "Sub", "link", "two words"}},
        {".", {"..", "Sub", "link", "two words"}},
        {dir.path(), {"..", "Sub", "link", "two words"}},
        {"sub", {"..", "inner"}},
        {"Sub/inner/", {".."}},
    };
    for (const auto &c : cases) {
        // Starting from a text that is not empty shows that a successful call clears the error
        // itself.
        std::string error = "unset";
        names got = host::list_folders(c.directory, &error);
        // A hard stop, since got[0] and begin() + 1 below need at least one element.
        ASSERT_FALSE(got.empty()) << c.directory;
        EXPECT_EQ(got[0], "..") << c.directory;
        // The parent must already be first as returned, so only the names after it are put in
        // order for the comparison.
        std::sort(got.begin() + 1, got.end());
        EXPECT_EQ(got, c.expected) << c.directory;
        EXPECT_EQ(error, "");
    }
    // The root has no parent to offer. The second check relies on the machine having a /tmp
    // folder, and shows that the list is not simply empty.
    const names root = host::list_folders("/");
    EXPECT_EQ(std::count(root.begin(), root.end(), ".."), 0);
    EXPECT_NE(std::count(root.begin(), root.end(), "tmp"), 0);
    // A folder without subfolders still gives "..", as Sub/inner does above, while one that cannot
    // be read gives nothing at all and the system's reason in error.
    std::string error;
    EXPECT_EQ(host::list_folders("missing", &error), names{});
    EXPECT_EQ(error, "No such file or directory");
}

// ---------------------------------------------------------------- reading
namespace {

// Serves as both the group and the user id that the child takes on.
constexpr uid_t NOBODY = 65534;

// What f gives when run without root's right to read every file: in a
// child that has given root up, when we are root.
std::string without_root(const std::function<std::string()> &f) {
    // Without root there is nothing to give up, so f runs here in the test's own process.
    if (geteuid() != 0) return f();
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // The group goes first: once the user id is changed, the process no longer has the right
        // to change its group. A failure of either step is sent back as text, so the caller's
        // comparison fails with the reason in view.
        const std::string got = setgid(NOBODY) == 0 && setuid(NOBODY) == 0 ? f() : "could not give up root";
        const ssize_t ignored = write(fds[1], got.data(), got.size());
        (void)ignored;
        // Leaves at once, so the child neither goes on through the remaining tests nor flushes
        // output buffers copied from the parent.
        _exit(0);
    }
    // The parent's copy of the writing end has to be closed, or read would never see the end of
    // the data and the loop below would not finish.
    close(fds[1]);
    std::string got;
    char buf[256];
    // The pipe is emptied before waitpid, so a child with more to say than a pipe holds can finish
    // writing and exit; waiting first could leave both stuck.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) got.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    return got;
}

}  // namespace

TEST(HostRead, TextFileProblemsSayWhatIsThereOrWhy) {
    test::TempDir dir;
    // Other users may enter the folder, so that when the child has given up root the refusal comes
    // from locked.txt's own mode and not from the folder around it.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    dir.write("words.txt", "cat\n");
    dir.write("locked.txt", "cat\n");
    chmod(dir.file("locked.txt").c_str(), 0);
    fs::create_directory(dir.file("folder"));
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a check
    // that simply opened it would hang the test.
    mkfifo(dir.file("pipe").c_str(), 0644);
    fs::create_symlink("loop2", dir.file("loop1"));
    fs::create_symlink("loop1", dir.file("loop2"));
    fs::create_symlink("words.txt", dir.file("link"));
    // An empty answer means the path can be read as text. A link is judged by what it leads to,
    // and the kinds that are not files are told apart from the system's errors.
    const struct {
        std::string path, problem;
    } cases[] = {
        {dir.file("words.txt"), ""},
        {dir.file("link"), ""},
        {dir.file("folder"), "is a directory, not a text file"},
        {dir.file("pipe"), "is a named pipe, not a text file"},
        {"/dev/null", "is a device, not a text file"},
        {dir.file("loop1"), "cannot be read:  Too many levels of symbolic links"},
        {dir.file("missing"), "cannot be read:  No such file or directory"},
    };
    for (const auto &c : cases) EXPECT_EQ(host::text_file_problem(c.path), c.problem) << c.path;
    EXPECT_EQ(without_root([&] { return host::text_file_problem(dir.file("locked.txt")); }),
              "cannot be read:  Permission denied");
}

// A head is read in blocks: its bytes are the file's own across a block's
// end, and stop one past the limit.
TEST(HostRead, AFileHeadIsItsBytesUpToOnePastTheLimit) {
    test::TempDir dir;
    std::string big;
    // The pattern repeats every 23 bytes, which does not divide a block whose size is a power of
    // two; a block read twice, skipped or misplaced therefore changes the letters.
    for (int k = 0; k < 200000; ++k) big += static_cast<char>('a' + k % 23);
    dir.write("big.txt", big);
    dir.write("empty.txt", "");
    fs::create_directory(dir.file("folder"));
    // The extra byte lets a caller tell a file that is too long from one that just fits: with
    // limit 199999 the result has 200000 bytes, more than the limit, while with limit 200000 it
    // has exactly 200000. A limit of 0 still reads one byte.
    const struct {
        const char *name;
        std::size_t limit, read;
    } cases[] = {
        {"big.txt", 1 << 20, 200000}, {"big.txt", 200000, 200000}, {"big.txt", 199999, 200000},
        {"big.txt", 70000, 70001},    {"big.txt", 0, 1},            {"empty.txt", 10, 0},
    };
    for (const auto &c : cases) {
        // Old contents must be replaced, not added to; the empty file shows this most plainly,
        // since its result has to be "".
        std::string bytes = "left over";
        ASSERT_TRUE(host::read_file_head(dir.file(c.name), c.limit, &bytes)) << c.name;
        EXPECT_EQ(bytes, big.substr(0, c.read)) << c.name << " to " << c.limit;
    }
    std::string bytes;
    EXPECT_FALSE(host::read_file_head(dir.file("folder"), 10, &bytes));
    EXPECT_FALSE(host::read_file_head(dir.file("missing"), 10, &bytes));
}

// ---------------------------------------------------------------- writing
TEST(HostWrite, WritesNewFileAndReplacesKeepingPermissions) {
    test::TempDir dir;
    EXPECT_EQ(host::write_file_atomic(dir.file("new.txt"), "one\n"), "");
    EXPECT_EQ(dir.read("new.txt"), "one\n");
    // The mask can only be read by setting it, so it is set to 0 and put back at once.
    mode_t mask = umask(0);
    umask(mask);
    // A new file gets the mode an ordinary creation would give: with a mask of 022, that is 0644.
    EXPECT_EQ(mode_of(dir.file("new.txt")), 0666 & ~mask);

    chmod(dir.file("new.txt").c_str(), 0640);
    EXPECT_EQ(host::write_file_atomic(dir.file("new.txt"), "two\n"), "");
    EXPECT_EQ(dir.read("new.txt"), "two\n");
    EXPECT_EQ(mode_of(dir.file("new.txt")), 0640u);

    // The link must survive and its target take the new text; a rename onto the link's own name
    // would leave a plain file there and new.txt unchanged.
    fs::create_symlink("new.txt", dir.file("link"));
    EXPECT_EQ(host::write_file_atomic(dir.file("link"), "three\n"), "");
    EXPECT_TRUE(fs::is_symlink(dir.file("link")));
    EXPECT_EQ(dir.read("new.txt"), "three\n");
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"link", "new.txt"}));
}

TEST(HostWrite, FailuresAreMessagesAndLeaveNothingBehind) {
    test::TempDir dir;
    dir.write("old.txt", "precious");
    fs::create_directory(dir.file("adir"));
    ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
    // Binding a local socket makes an entry for it in the folder, which is all this test wants;
    // nothing listens or connects.
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", dir.file("sock").c_str());
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    fs::create_symlink("fifo", dir.file("to-fifo"));

    // Only a part of each message is checked, as the rest holds the path. Kinds that are not files
    // are refused by name, also through a link. On Linux, /dev/full takes an open but fails each
    // write for lack of space, so it tests an error that comes after opening.
    struct {
        std::string path, says;
    } cases[] = {
        {dir.file("missing/new.txt"), "does not exist"},
        {dir.file("adir"), "is a directory"},
        {dir.file("fifo"), "it is a named pipe, not a file"},
        {dir.file("to-fifo"), "it is a named pipe, not a file"},
        {dir.file("sock"), "it is a socket, not a file"},
        {dir.file("old.txt/x"), "Not a directory"},
        {"/dev/full", "No space left on device"},
        {"", "No file name"},
    };
    alarm(10);  // a pipe nobody reads must not hold the test for ever
    for (const auto &c : cases) {
        std::string msg = host::write_file_atomic(c.path, "data");
        EXPECT_NE(msg.find(c.says), std::string::npos) << c.path << ": " << msg;
    }
    alarm(0);
    close(sock);
    EXPECT_EQ(dir.read("old.txt"), "precious");
    // The pipe, the link to it and the socket are still there, so no refused save put a file in
    // their place, and no temporary remains.
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"adir", "fifo", "old.txt", "sock", "to-fifo"}));
    EXPECT_TRUE(fs::is_fifo(dir.file("fifo")));
}

// A character device is written to as it stands.
TEST(HostWrite, CharacterDeviceIsWrittenInPlace) {
    EXPECT_EQ(host::write_file_atomic("/dev/null", "data"), "");
    // A save that renamed a new file into place would, when run as root, turn the device into an
    // ordinary file.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// Root ignores permissions but not the file size limit, so a full disk is
// stood in for by RLIMIT_FSIZE (EFBIG on write) in a child process.
TEST(HostWrite, FailedWriteKeepsOldFileAndRemovesTemporary) {
    test::TempDir dir;
    dir.write("old.txt", "precious");
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // By default this signal would end the child; ignored, it lets write return an error,
        // which is the path under test.
        std::signal(SIGXFSZ, SIG_IGN);
        // Both the soft and the hard limit are 4 bytes, so the 100 bytes cannot all be stored. The
        // limit belongs to the child alone, since a process without privilege could not raise it
        // again.
        rlimit limit{4, 4};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string msg = host::write_file_atomic(dir.file("old.txt"), std::string(100, 'x'));
        // A failed expectation in the child would not reach the parent's test results, so the
        // verdict travels as the exit status.
        _exit(msg.find("too large") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(dir.read("old.txt"), "precious");
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"old.txt"}));
}

// A save ended by a signal in the middle of its write (here the file size
// limit's own signal, whose default ends the program) removes its
// temporary file, and the program still ends by that signal.  A handler
// that was there before (a screen's, which gives the terminal back) still
// runs.
TEST(HostWrite, ASaveEndedByASignalLeavesNoTemporaryFile) {
    for (const bool screen_handler : {false, true}) {
        SCOPED_TRACE(screen_handler ? "after a handler of its own" : "by default");
        test::TempDir dir;
        dir.write("old.txt", "precious");
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // An ignored signal is inherited through fork, so the default is set outright before
            // the case that depends on it.
            std::signal(SIGXFSZ, SIG_DFL);
            // The status 42 can only come from this handler, so the parent knows that it ran after
            // the save's own cleaning up.
            if (screen_handler) std::signal(SIGXFSZ, [](int) { _exit(42); });
            rlimit limit{4, 4};
            setrlimit(RLIMIT_FSIZE, &limit);
            host::write_file_atomic(dir.file("old.txt"), std::string(100, 'x'));
            // Reached only if the save returns; status 0 then fails both of the parent's checks.
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (screen_handler)
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 42) << status;
        else
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
        EXPECT_EQ(dir.read("old.txt"), "precious");
        EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"old.txt"}));
    }
}

// What careful editors do: the mode kept without the set-id bits, other
// names (hard links) kept, a read-only file replaced only with the user's
// consent, and a link that leads nowhere refused.  (Root writes any file,
// so the read-only case is told by its mode only when not root.)
TEST(HostWrite, AReplacedFileKeepsItsModeAndNamesAndLinksAreFollowed) {
    test::TempDir dir;
    dir.write("tool", "old");
    // The leading 4 is the set-user-id bit. It must not pass to the new contents, while the plain
    // 0755 does.
    chmod(dir.file("tool").c_str(), 04755);
    EXPECT_EQ(host::write_file_atomic(dir.file("tool"), "new"), "");
    EXPECT_EQ(mode_of(dir.file("tool")), 0755u);

    dir.write("linked", "old");
    // Two names for one file: a new file renamed over "linked" would leave "other" with the old
    // text, so the new text has to go into the existing file.
    fs::create_hard_link(dir.file("linked"), dir.file("other"));
    EXPECT_EQ(host::write_file_atomic(dir.file("linked"), "new"), "");
    EXPECT_EQ(dir.read("other"), "new");

    fs::create_symlink("missing", dir.file("dangling"));
    fs::create_symlink("loop2", dir.file("loop1"));
    fs::create_symlink("loop1", dir.file("loop2"));
    // The message gives the target as the link spells it, "missing", not its full path.
    EXPECT_EQ(host::write_file_atomic(dir.file("dangling"), "x"),
              "Could not write " + dir.file("dangling") + ":  it is a link to missing, which does not exist.");
    EXPECT_EQ(host::write_file_atomic(dir.file("loop1"), "x"),
              "Could not write " + dir.file("loop1") + ":  it is a link in a loop of links.");
    // The refusal must come before anything is created through the dangling link.
    EXPECT_FALSE(host::file_exists(dir.file("missing")));

    dir.write("locked", "old");
    chmod(dir.file("locked").c_str(), 0444);
    // The target can be examined without writing, which lets a caller ask for consent before
    // saving.
    const host::write_target t = host::look_at_target(dir.file("locked"));
    EXPECT_EQ(t.read_only, geteuid() != 0);
    if (t.read_only) {
        EXPECT_NE(host::write_file_atomic(dir.file("locked"), "new").find("it is read-only"), std::string::npos);
        EXPECT_EQ(dir.read("locked"), "old");
    }
    // The third argument is the user's consent. The file takes the new text and is read-only again
    // afterwards; for root the save would succeed without it.
    EXPECT_EQ(host::write_file_atomic(dir.file("locked"), "new", true), "");
    EXPECT_EQ(dir.read("locked"), "new");
    EXPECT_EQ(mode_of(dir.file("locked")), 0444u);
}

// ---------------------------------------------------------------- text
TEST(HostText, EveryCp437ByteSurvivesARoundTrip) {
    std::string all;
    // Bytes 1 to 255, control codes included. The trip back can only succeed if no two of them
    // share a character.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    std::string utf8 = host::cp437_to_utf8(all);
    EXPECT_EQ(host::utf8_to_cp437(utf8), all);
    // A round trip would also pass with a table whose entries were swapped, so a few known
    // characters are checked against fixed bytes.
    EXPECT_EQ(host::cp437_to_utf8("\x82\xA5\xC9\xFB"),
              "é"
              "Ñ"
              "╔"
              "√");
}

TEST(HostText, Utf8ThatCp437CannotHold) {
    // A well-formed character without a CP437 byte becomes one "?", however many bytes it took:
    // the emoji's four give a single mark. Malformed bytes pass through unchanged, so text already
    // in CP437 survives: in "na\xEFve" the byte EF should open a three-byte form, but "v" cannot
    // continue it.
    struct {
        std::string utf8, cp437;
    } cases[] = {
        {"caf\xC3\xA9", "caf\x82"},  // é
        {"\xE2\x82\xAC 5", "? 5"},   // € has no CP437 byte
        {"\xF0\x9F\x98\x80", "?"},   // emoji
        {"na\xEFve", "na\xEFve"},    // a stray byte is kept as it stands
        {"\xC0\xAF", "\xC0\xAF"},    // overlong forms are not UTF-8
        {"\xE2\x94", "\xE2\x94"},    // cut-off sequence
    };
    for (const auto &c : cases) EXPECT_EQ(host::utf8_to_cp437(c.utf8), c.cp437) << c.utf8;
}

// ---------------------------------------------------------------- printer
TEST(HostPrinter, CommandReceivesTheBytes) {
    test::TempDir dir;
    // The line ends and the form feed must arrive exactly as sent, with no translation on the way.
    std::string bytes = "PUZZLE\r\n\x0C";
    // The variable holds a shell command, not just a program name, so redirection works and the
    // path is quoted for the shell.
    EnvVar printer("LEXIGRV_PRINTER", "cat > '" + dir.file("out") + "'");
    EXPECT_EQ(host::print_bytes(bytes), "");
    EXPECT_EQ(dir.read("out"), bytes);
}

TEST(HostPrinter, FailuresAreMessages) {
    std::string big(1 << 20, 'x');  // more than a pipe holds
    // What the command writes to its error output becomes part of the message, and a death by
    // signal is told apart from an exit status. A command that succeeds without reading its input
    // counts as success.
    struct {
        std::string command, says;
    } cases[] = {
        {"no-such-printer-command-here", "was not found"},
        {"exit 3", "failed (status 3)"},
        {"echo out of paper >&2; exit 1", "out of paper"},
        {"kill -9 $$", "signal 9"},
        {"true", ""},  // stops reading at once: no SIGPIPE for us
    };
    for (const auto &c : cases) {
        EnvVar printer("LEXIGRV_PRINTER", c.command);
        std::string msg = host::print_bytes(big);
        if (c.says.empty())
            EXPECT_EQ(msg, "") << c.command;
        else
            EXPECT_NE(msg.find(c.says), std::string::npos) << c.command << ": " << msg;
    }
}

TEST(HostPrinter, LprFoundOnPathOnly) {
    test::TempDir dir;
    // With the variable unset, printing falls back to lpr.
    EnvVar printer("LEXIGRV_PRINTER", std::nullopt);
    {
        EnvVar path("PATH", dir.path());
        EXPECT_NE(host::print_bytes("x").find("lpr was not found"), std::string::npos);
    }
    // The script writes beside itself, as $0 is the path it was started by. It calls cat by its
    // full path because PATH holds only the temporary folder.
    dir.write("lpr", "#!/bin/sh\n/bin/cat > \"$0.out\"\n");
    chmod(dir.file("lpr").c_str(), 0755);
    EnvVar path("PATH", dir.path());
    EXPECT_EQ(host::print_bytes("page"), "");
    EXPECT_EQ(dir.read("lpr.out"), "page");
}

// ---------------------------------------------------------------- children
// keep_waiting is asked while the child runs and while it is fed; false
// ends the child and what it started, at once, and says so.
TEST(HostChild, KeepWaitingIsAskedAndCanEndTheChild) {
    test::TempDir dir;
    const std::string more_than_a_pipe(1 << 20, 'x');
    // A stopped child has status -1, otherwise the status is its own exit code. "exec" makes the
    // sleep the child itself; the second script instead leaves a sleep running behind its shell
    // and records its process id for the check after the loop.
    const struct {
        const char *what;
        std::string script;
        const std::string *input;
        int asks_before_stop;  // -1: never stop
        bool stopped;
        int status;
    } cases[] = {
        {"a child that sleeps", "exec sleep 30", nullptr, 3, true, -1},
        {"a shell and what it started", "sleep 30 & echo $! > '" + dir.file("pid") + "'; wait", nullptr, 3, true, -1},
        {"a child that never reads", "exec sleep 30", &more_than_a_pipe, 2, true, -1},
        {"a child that ends first", "sleep 0.2; exit 3", nullptr, -1, false, 3},
        {"one that is asked and stays", "exec sleep 0.3", nullptr, 1000, false, 0},
        {"one that reads it all", "cat > /dev/null", &more_than_a_pipe, -1, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        int asked = 0;
        host::child_options options;
        options.input = c.input;
        // The count goes up before the comparison, so with 3 the third question is the first
        // answered no. It starts at 1 and so never equals -1, which lets the child run to its end.
        options.keep_waiting = [&] { return ++asked != c.asks_before_stop; };
        const auto start = std::chrono::steady_clock::now();
        const host::child_outcome run = host::run_child("/bin/sh", {"sh", "-c", c.script}, options);
        // Far less than the scripts' 30 seconds, so a stop that merely waited for the sleep to end
        // would fail here.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        EXPECT_TRUE(run.started);
        EXPECT_EQ(run.stopped, c.stopped);
        EXPECT_EQ(run.status, c.status);
        // Once the answer has been no, it must not be asked again.
        if (c.stopped) {
            EXPECT_EQ(asked, c.asks_before_stop);
        }
    }
    const pid_t grandchild = static_cast<pid_t>(std::atoi(dir.read("pid").c_str()));
    // An empty file would give 0 here, which names no single process to look for.
    ASSERT_GT(grandchild, 0);
    // Polled, because the sleep is not this process's own child: it may take a moment to vanish
    // after being ended, and waitpid cannot be used on it.
    EXPECT_TRUE(test::poll_until([&] { return !test::process_running(grandchild); }, std::chrono::seconds(5)));

    EnvVar printer("LEXIGRV_PRINTER", "sleep 30");
    // Printing passes the same question on to its command; the very first no ends it, and the
    // message names the command.
    EXPECT_EQ(host::print_bytes("page", nullptr, [] { return false; }),
              "Printing was stopped:  the printer command sleep 30 was ended.");
}

// ---------------------------------------------------------------- random
// One reading of LEXIGRV_SEED for both programs: a number in range is the
// seed, a text that is no number leaves the clock to give one, and a number
// past 32 bits is refused rather than cut down to another seed.
TEST(HostRandom, TheSeedFromTheEnvironment) {
    // The largest seed is 4294967295. Cut to 32 bits, 4294967296 would become 0 and 5000000000
    // would become 705032704, so both are refused. The longest number exceeds even 64 bits and
    // must still be seen as too large, not as no number.
    const struct {
        std::optional<std::string> value;
        bool given;
        std::uint32_t seed;
        bool refused;
    } cases[] = {
        {std::nullopt, false, 0, false}, {"", false, 0, false},          {"4242", true, 4242, false},
        {"0", true, 0, false},           {"4294967295", true, 4294967295u, false},
        {"abc", false, 0, false},        {"12x", false, 0, false},       {"-5", false, 0, false},
        {"4294967296", false, 0, true},  {"5000000000", false, 0, true}, {"99999999999999999999999", false, 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value.value_or("(unset)"));
        EnvVar seed("LEXIGRV_SEED", c.value);
        const host::environment_seed s = host::seed_from_environment();
        EXPECT_EQ(s.given, c.given);
        if (c.given) {
            EXPECT_EQ(s.seed, c.seed);
            // clock_seed reads the variable too, and gives its seed instead of the clock's when
            // there is a valid one.
            EXPECT_EQ(host::clock_seed(), c.seed);
        } else {
            // A seed from the clock stays within 16 bits; this also holds after a refused value,
            // which is reported but does not prevent a seed.
            EXPECT_LE(host::clock_seed(), 0xFFFFu);
        }
        // Text that is no number, such as "12x" or "-5", is passed over without a message; only a
        // number out of range is a problem.
        EXPECT_EQ(s.problem.empty(), !c.refused) << s.problem;
    }
    EnvVar seed("LEXIGRV_SEED", "5000000000");
    EXPECT_EQ(host::seed_from_environment().problem, "LEXIGRV_SEED: 5000000000 is not a seed (0 to 4294967295)");
}
