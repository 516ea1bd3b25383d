// lexigrv-make's outputs attacked as faults and careless command lines
// would: one file under two names, an input named as an output, targets
// that fail late, signals, threads that cannot start, closed streams, and
// the files it replaces (their mode, owner, links).  Each run is checked
// as the user sees it: the status, the message, and what is left on disk.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/host.h"
#include "support/files.h"
#include "support/process.h"
#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {

const char ANIMALS[] = "ELEPHANT\nGIRAFFE\nZEBRA\nLION\nHIPPO\nCAMEL\nTIGER\n";
const char OLD[] = "old\n";
constexpr uid_t NOBODY = 65534;

class BatchOutputs : public ::testing::Test {
protected:
    test::TempDir dir;

    void SetUp() override {
        dir.write("animals.txt", ANIMALS);
        // Open to every user: some runs are made as nobody.
        fs::permissions(dir.path(), fs::perms::all);
    }
    test::program_run make(const std::vector<std::string> &args,
                           const std::vector<std::pair<std::string, std::string>> &env = {}) {
        return test::run_program(LEXIGRV_MAKE_BINARY, args, env, dir.path());
    }
    // A command line for /bin/sh in the folder, "$M" being lexigrv-make.
    test::program_run shell(const std::string &script) {
        return test::run_program("/bin/sh", {"-c", script}, {{"M", LEXIGRV_MAKE_BINARY}}, dir.path());
    }
    // A run as a user who is not root, whom permissions bind.
    test::program_run make_as_nobody(const std::vector<std::string> &args) {
        std::vector<std::string> all = {"--reuid=65534", "--regid=65534", "--clear-groups", LEXIGRV_MAKE_BINARY};
        all.insert(all.end(), args.begin(), args.end());
        return test::run_program("/usr/bin/setpriv", all, {}, dir.path());
    }
    bool exists(const std::string &name) const { return host::file_exists(dir.file(name)); }
    // The temporary files a run may have left, anywhere under the folder.
    std::vector<std::string> leftovers() const {
        std::vector<std::string> found;
        for (const auto &e : fs::recursive_directory_iterator(dir.path()))
            if (e.path().filename().string().rfind(".lexigrv-", 0) == 0) found.push_back(e.path().string());
        return found;
    }
};

bool can_change_user() { return geteuid() == 0 && host::file_exists("/usr/bin/setpriv"); }

std::string joined(const std::vector<std::string> &args) {
    std::string out;
    for (const std::string &a : args) out += a + " ";
    return out;
}

}  // namespace

// ------------------------------------------------------------ names
// Outputs are told apart by the file they reach, not by how it is named;
// and no output may reach a file the run reads.
TEST_F(BatchOutputs, NoTwoOutputsAndNoInputShareAFile) {
    fs::create_directory(dir.file("d"));
    dir.write("same.txt", OLD);
    dir.write("p1.txt", OLD);
    dir.write("intro.txt", "Find them all.\n");
    dir.write("mask.txt", "###\n###\n");
    fs::create_symlink("same.txt", dir.file("link.txt"));
    fs::create_symlink("animals.txt", dir.file("list-link.txt"));
    const std::string absolute = dir.file("same.txt");
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"-o", "same.txt", "-S", "./same.txt"}, "same.txt and ./same.txt are one file; each output needs its own"},
        {{"-o", "same.txt", "-S", "d/../same.txt"}, "are one file"},
        {{"-o", "same.txt", "-S", absolute}, "are one file"},
        {{"-o", "same.txt", "-S", "link.txt"}, "same.txt and link.txt are one file"},
        {{"-o", "same.txt", "-j", "./same.txt"}, "are one file"},
        {{"-n", "3", "-o", "p{n}.txt", "-S", "./p1.txt"}, "p1.txt and ./p1.txt are one file"},
        {{"-o", "animals.txt"}, "animals.txt: is the word list; an output may not overwrite it"},
        {{"-o", "list-link.txt"}, "list-link.txt: is the word list animals.txt; an output may not overwrite it"},
        {{"-i", "intro.txt", "-o", "x.txt", "-j", "intro.txt"}, "intro.txt: is the instructions file"},
        {{"--shape", "mask.txt", "-o", "x.txt", "-S", "./mask.txt"}, "./mask.txt: is the shape file mask.txt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(joined(c.args));
        std::vector<std::string> args = {"animals.txt"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const test::program_run run = make(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(dir.read("same.txt"), OLD);
        EXPECT_EQ(dir.read("p1.txt"), OLD);
        EXPECT_EQ(dir.read("animals.txt"), ANIMALS);
        EXPECT_EQ(dir.read("mask.txt"), "###\n###\n");
        EXPECT_FALSE(exists("x.txt"));
    }
    // A device takes what comes, one output after another.
    EXPECT_EQ(make({"animals.txt", "-o", "/dev/null", "-j", "/dev/null"}).status, 0);
}

// ------------------------------------------------------------ all or nothing
// A target that can only fail late (a full device, a pipe nobody reads, a
// file that may not be changed, a folder where a numbered file should go)
// fails the run before any file is replaced.
TEST_F(BatchOutputs, ATargetThatFailsReplacesNothing) {
    ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
    dir.write("fixed.txt", OLD);
    const bool immutable = test::run_command("chattr +i " + test::shell_quote(dir.file("fixed.txt")) +
                                             " 2>/dev/null && echo yes") == "yes\n";
    fs::create_directory(dir.file("p2.txt"));
    struct failing {
        std::vector<std::string> args;
        std::string says;
    };
    std::vector<failing> cases = {
        {{"-o", "k.txt", "-j", "/dev/full"}, "/dev/full: No space left on device"},
        {{"-o", "k.txt", "-S", "fifo"}, "fifo: nothing is reading from the pipe"},
        {{"-n", "3", "-o", "p{n}.txt"}, "p2.txt: it is a directory"},
    };
    if (immutable) cases.push_back({{"-o", "k.txt", "-S", "fixed.txt"}, "fixed.txt: the file may not be changed"});
    for (const failing &c : cases) {
        SCOPED_TRACE(joined(c.args));
        dir.write("k.txt", OLD);
        dir.write("p1.txt", OLD);
        std::vector<std::string> args = {"animals.txt"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const test::program_run run = make(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(dir.read("k.txt"), OLD);
        EXPECT_EQ(dir.read("p1.txt"), OLD);
        EXPECT_FALSE(exists("p3.txt"));
        EXPECT_EQ(leftovers(), std::vector<std::string>{});
    }
    if (immutable) test::run_command("chattr -i " + test::shell_quote(dir.file("fixed.txt")));
    if (!immutable) GTEST_SKIP() << "chattr +i is not possible here; the immutable target was not tried";
}

// A folder that stops taking files while the puzzles are built: the files
// already put in place are named, so that the user knows what changed.
TEST_F(BatchOutputs, ARenameThatFailsLateNamesWhatWasReplaced) {
    if (!can_change_user()) GTEST_SKIP() << "needs root, to run as another user";
    fs::create_directory(dir.file("first"));
    fs::create_directory(dir.file("second"));
    fs::permissions(dir.file("first"), fs::perms::all);
    fs::permissions(dir.file("second"), fs::perms::all);
    std::vector<std::string> argv = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                                     LEXIGRV_MAKE_BINARY, dir.file("animals.txt"), "-n", "10000", "-p", "puzzle",
                                     "-j", dir.file("first/b.json"), "-o", dir.file("second/a.txt")};
    const std::string err = dir.file("err.txt");
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        freopen(err.c_str(), "w", stderr);
        std::vector<char *> v;
        for (std::string &a : argv) v.push_back(a.data());
        v.push_back(nullptr);
        execv(v[0], v.data());
        _exit(127);
    }
    // Once its temporary file is there, the second folder is closed.
    const bool started = test::poll_until(
        [&] { return !test::directory_entries(dir.file("second")).empty(); }, std::chrono::seconds(20));
    fs::permissions(dir.file("second"), fs::perms::owner_all);
    int status = 0;
    waitpid(pid, &status, 0);
    fs::permissions(dir.file("second"), fs::perms::all);
    ASSERT_TRUE(started);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
    EXPECT_NE(test::read_file(err).find("second/a.txt: Permission denied; " + dir.file("first/b.json") +
                                        " has already been replaced"),
              std::string::npos)
        << test::read_file(err);
    EXPECT_TRUE(exists("first/b.json"));
    EXPECT_FALSE(exists("second/a.txt"));
}

// ------------------------------------------------------------ signals
// Whatever ends a run (a user's key, a shell's hang-up, a closed pipe)
// removes its temporary files first, and the run still ends as that
// signal ends it.
TEST_F(BatchOutputs, ASignalLeavesNoTemporaryFiles) {
    for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1}) {
        SCOPED_TRACE(strsignal(sig));
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (const int s : {SIGINT, SIGQUIT, SIGPIPE}) signal(s, SIG_DFL);
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            if (chdir(dir.path().c_str()) != 0) _exit(126);
            freopen("/dev/null", "w", stderr);
            execl(LEXIGRV_MAKE_BINARY, LEXIGRV_MAKE_BINARY, "animals.txt", "-n", "10000", "-o", "set.pdf", "-j",
                  "set.json", static_cast<char *>(nullptr));
            _exit(127);
        }
        const bool started = test::poll_until([&] { return leftovers().size() == 2; }, std::chrono::seconds(20));
        kill(pid, sig);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(started);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
        EXPECT_EQ(leftovers(), std::vector<std::string>{});
        EXPECT_FALSE(exists("set.pdf"));
    }
    // A reader that goes early: standard output's temporary file never had
    // a name to leave behind.
    fs::create_directory(dir.file("tmp"));
    const test::program_run run = shell("TMPDIR=tmp \"$M\" animals.txt -n 3000 | head -c1 >/dev/null");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(test::directory_entries(dir.file("tmp")), std::vector<std::string>{});
}

// ------------------------------------------------------------ hard limits
// Threads that cannot be had are done without; the same pages come.
// (A stack of 1 GB a thread cannot be mapped in 300 MB of address space;
// the sanitizers need far more than that for themselves.)
TEST_F(BatchOutputs, ThreadsThatCannotStartAreDoneWithout) {
#ifdef LEXIGRV_SANITIZED
    GTEST_SKIP() << "the sanitizers cannot run in a small address space";
#endif
    const test::program_run alone = make({"animals.txt", "-n", "40", "-s", "3", "-o", "alone.txt"});
    ASSERT_EQ(alone.status, 0) << alone.err;
    const test::program_run run =
        shell("ulimit -s 1000000 && ulimit -v 300000 && \"$M\" animals.txt -n 40 -s 3 -J 2 -o threads.txt");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dir.read("threads.txt"), dir.read("alone.txt"));
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

// Nowhere for standard output to go is a failure, for the help too.
TEST_F(BatchOutputs, AClosedOrFullStandardOutputIsAFailure) {
    const struct {
        const char *script;
        const char *says;
    } cases[] = {
        {"\"$M\" animals.txt >&-", "lexigrv-make: standard output is closed; name a file with --output\n"},
        {"\"$M\" --help >/dev/full", "lexigrv-make: standard output: No space left on device\n"},
        {"\"$M\" --version >/dev/full", "lexigrv-make: standard output: No space left on device\n"},
        {"\"$M\" animals.txt >/dev/full", "lexigrv-make: standard output: No space left on device\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.script);
        const test::program_run run = shell(c.script);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, c.says);
    }
    // A file named for the pages needs no standard output.
    EXPECT_EQ(shell("\"$M\" animals.txt -o p.txt >&-").status, 0);
    EXPECT_TRUE(exists("p.txt"));
}

// A full disk while a PDF is written says why.  A file size limit stands
// in for the full disk (its signal ignored, the write fails with EFBIG).
TEST_F(BatchOutputs, AFailedPdfWriteSaysWhy) {
    const test::program_run run = shell("trap '' XFSZ; ulimit -f 8; \"$M\" animals.txt -n 50 -o set.pdf");
    EXPECT_EQ(run.status, 2);
    // (Under the sanitizers the leak checker may add its own lines.)
    EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1),
              "lexigrv-make: set.pdf: The PDF could not be written: File too large.\n");
    EXPECT_FALSE(exists("set.pdf"));
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

// ------------------------------------------------------------ replacing files
// A replaced file keeps its mode (less the set-id bits), its owner and
// its other names; a link is written through; a link to nothing, or a
// loop of links, is refused.
TEST_F(BatchOutputs, AReplacedFileKeepsWhatMadeItThatFile) {
    dir.write("tool.txt", OLD);
    // (A change of owner takes the set-id bits away, so it comes first.)
    if (geteuid() == 0) {
        ASSERT_EQ(chown(dir.file("tool.txt").c_str(), NOBODY, NOBODY), 0);
    }
    chmod(dir.file("tool.txt").c_str(), 06750);
    dir.write("linked.txt", OLD);
    fs::create_hard_link(dir.file("linked.txt"), dir.file("other-name.txt"));
    dir.write("target.txt", OLD);
    fs::create_symlink("target.txt", dir.file("via-link.txt"));
    fs::create_symlink("nowhere.txt", dir.file("dangling.txt"));
    fs::create_symlink("loop-b.txt", dir.file("loop-a.txt"));
    fs::create_symlink("loop-a.txt", dir.file("loop-b.txt"));

    EXPECT_EQ(make({"animals.txt", "-o", "tool.txt", "-S", "linked.txt", "-j", "via-link.txt"}).status, 0);
    struct stat st {};
    ASSERT_EQ(stat(dir.file("tool.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0750u);
    if (geteuid() == 0) {
        EXPECT_EQ(st.st_uid, NOBODY);
        EXPECT_EQ(st.st_gid, NOBODY);
    }
    EXPECT_NE(dir.read("tool.txt"), OLD);
    EXPECT_EQ(dir.read("other-name.txt"), dir.read("linked.txt"));
    EXPECT_NE(dir.read("linked.txt"), OLD);
    EXPECT_TRUE(fs::is_symlink(dir.file("via-link.txt")));
    EXPECT_EQ(dir.read("target.txt").front(), '{');

    const struct {
        const char *name, *says;
    } refused[] = {
        {"dangling.txt", "dangling.txt: it is a link to nowhere.txt, which does not exist"},
        {"loop-a.txt", "loop-a.txt: it is a link in a loop of links"},
    };
    for (const auto &c : refused) {
        const test::program_run run = make({"animals.txt", "-o", c.name});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_TRUE(fs::is_symlink(dir.file(c.name)));
    }
    EXPECT_FALSE(exists("nowhere.txt"));
}

// A file the user may not write is replaced only when --force says so.
TEST_F(BatchOutputs, AReadOnlyFileIsReplacedOnlyWithForce) {
    if (!can_change_user()) GTEST_SKIP() << "needs root, to run as a user whom permissions bind";
    dir.write("kept.txt", OLD);
    chmod(dir.file("kept.txt").c_str(), 0444);
    const test::program_run refused = make_as_nobody({"animals.txt", "-o", "kept.txt"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "lexigrv-make: kept.txt: the file is read-only; --force replaces it\n");
    EXPECT_EQ(dir.read("kept.txt"), OLD);

    const test::program_run forced = make_as_nobody({"animals.txt", "-o", "kept.txt", "--force"});
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_NE(dir.read("kept.txt"), OLD);
    struct stat st {};
    ASSERT_EQ(stat(dir.file("kept.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);

    // A folder that takes no new files is named as the fault, not the file.
    fs::create_directory(dir.file("closed"));
    dir.write("closed/open.txt", OLD);
    chmod(dir.file("closed/open.txt").c_str(), 0666);
    fs::permissions(dir.file("closed"), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    const test::program_run closed = make_as_nobody({"animals.txt", "-o", "closed/open.txt"});
    EXPECT_EQ(closed.status, 2);
    EXPECT_EQ(closed.err, "lexigrv-make: closed/open.txt: cannot write in the directory closed: Permission denied\n");
}
