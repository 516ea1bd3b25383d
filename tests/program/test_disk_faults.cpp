// Faults on disk in every dialogue that stores something: the word list,
// the instructions, the pages and the colour file, each saved into a
// read-only directory, onto a full disk, to /dev/full, onto a named pipe
// nobody reads, into a directory that does not exist and over an existing
// file.  Each fault must be told,
// must leave an old file exactly as it was (and no temporary file beside
// it), and the screen must carry on.
//
// Every case runs in a child process, which can give up root (so that a
// read-only directory is read-only) and fill a small disk of its own in a
// private mount namespace; the child sends back what the screens showed and
// what the directory held, and the parent checks it.
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t NOBODY = 65534;
constexpr const char *SMALL_DISK_SIZE = "size=64k";
const std::string OLD_CONTENTS = "precious old contents\n";
const char COLOUR_FILE[] = "VERUDAR.CFG";

// ------------------------------------------------------------ the dialogues
struct dialogue {
    const char *name;
    void (*prepare)();
    void (*keys_to_prompt)();
    void (*run)();
    bool asks_for_a_name;       // the colour file's name is fixed
    const char *back_on_screen;  // what shows once the screen carries on
    const char *in_written_file;
};

void two_instruction_lines() {
    session.text.instructions = {"Find every animal.", "Words run in any direction."};
}

void animal_words() { test::set_words({"ELEPHANT", "GIRAFFE", "HIPPO", "ZEBRA", "LION"}); }

const dialogue DIALOGUES[] = {
    {"word list", animal_words,
     [] {
         test::down(4);  // "Save this list in a file"
         test::enter();
     },
     [] { word_list_menu(); }, true, "W O R D   L I S T   M E N U", "ELEPHANT"},
    {"instructions", two_instruction_lines,
     [] {
         test::down(4);  // main menu: "Access the Instructions Menu"
         test::enter();
         test::enter();  // "Instructions are satisfactory"
         test::down(2);  // "save these instructions onto disk; then exit"
         test::enter();
     },
     [] { main_menu(); }, true, "M A I N   M E N U", "Words run in any direction."},
    {"pages", animal_words,
     [] {
         test::down();  // "Make a very intricate puzzle"
         test::enter();
         test::key_on_wait('x');
         test::down(4);  // "Print the puzzle and/or solution"
         test::enter();
         test::down(4);  // "send puzzle and solution to file"
         test::enter();
     },
     [] { puzzle_menu(); }, true, "Puzzle dimensions:", "ZEBRA"},
    {"colours", [] {},
     [] {
         test::ext(con::SC_RIGHT);  // "Save these colours onto disk."
         test::enter();
     },
     [] { colour_menu(); }, false, "C O L O U R   C O N F I G U R A T I O N   M E N U", "menu"},
};

// ------------------------------------------------------------ the faults
// Where the save goes and what is in the way.  dir is the test's own
// directory; the child prepares the rest.
struct fault {
    const char *name;
    const char *target;  // relative to the test directory, or absolute
    bool old_file;       // an old file is there to be replaced
    char answer;         // to "Replace it (Y/N)?", 0 when not asked
    const char *told;    // the message, in part ("" for the disk's own)
    bool written;
    bool for_colours;    // the colour file has no typed name and no directory to miss
};

enum class disk { none, read_only, full, named_pipe };

const fault FAULTS[] = {
    {"read-only directory, new file", "ro/saved", false, 0, "Permission denied", false, true},
    {"read-only directory, old file", "ro/saved", true, 'Y', "Permission denied", false, true},
    {"full disk, old file", "full/saved", true, 'Y', "", false, true},
    {"/dev/full", "/dev/full", false, 0, "No space left on device", false, true},
    {"named pipe nobody reads", "pipe/saved", false, 0, "it is a named pipe, not a file", false, true},
    {"missing directory", "no-such-dir/saved", false, 0, "does not exist", false, false},
    {"old file kept on No", "saved", true, 'N', "is as it was", false, false},
    {"old file replaced on Yes", "saved", true, 'Y', "", true, true},
};

disk disk_of(const fault &f) {
    const std::string t = f.target;
    if (t.rfind("ro/", 0) == 0) return disk::read_only;
    if (t.rfind("full/", 0) == 0) return disk::full;
    if (t.rfind("pipe/", 0) == 0) return disk::named_pipe;
    return disk::none;
}

// What a child saw, sent back through a pipe.
struct outcome {
    std::string how_full;         // which full disk the child could make
    std::string message_screen;   // while the message waits for its key
    std::string after_screen;     // once the key is given
    std::string file_after;       // the target's contents ("" when none)
    bool file_exists = false;
    std::vector<std::string> leftovers;  // beside the target in its directory
    std::string error;                 // a set-up step that failed
};

void put_field(std::string &out, const std::string &field) {
    out += std::to_string(field.size()) + ":" + field;
}

std::string take_field(const std::string &in, std::size_t &at) {
    const std::size_t colon = in.find(':', at);
    if (colon == std::string::npos) return {};
    const std::size_t n = std::stoul(in.substr(at, colon - at));
    std::string field = in.substr(colon + 1, n);
    at = colon + 1 + n;
    return field;
}

std::string encode(const outcome &o) {
    std::string out;
    for (const std::string *f : {&o.how_full, &o.message_screen, &o.after_screen, &o.file_after, &o.error})
        put_field(out, *f);
    put_field(out, o.file_exists ? "1" : "0");
    for (const std::string &e : o.leftovers) put_field(out, e);
    return out;
}

outcome decode(const std::string &in) {
    outcome o;
    std::size_t at = 0;
    for (std::string *f : {&o.how_full, &o.message_screen, &o.after_screen, &o.file_after, &o.error})
        *f = take_field(in, at);
    o.file_exists = take_field(in, at) == "1";
    while (at < in.size()) o.leftovers.push_back(take_field(in, at));
    return o;
}

// ------------------------------------------------------------ in the child
void write_old_file(const std::string &path) { std::ofstream(path, std::ios::binary) << OLD_CONTENTS; }

// A disk of 64 KiB in a mount namespace of the child's own, filled to the
// last byte; else, where mounting is not allowed, a file size limit of 0,
// which fails every write the same way.
std::string make_full_disk(const std::string &mount_point, const std::string &old_file) {
    if (unshare(CLONE_NEWNS) == 0 && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
        mount("tmpfs", mount_point.c_str(), "tmpfs", 0, SMALL_DISK_SIZE) == 0) {
        if (!old_file.empty()) write_old_file(old_file);
        const int fd = open((mount_point + "/filler").c_str(), O_WRONLY | O_CREAT, 0644);
        const std::string block(4096, 'f');
        while (fd >= 0 && write(fd, block.data(), block.size()) > 0) {
        }
        for (char c = 'f'; fd >= 0 && write(fd, &c, 1) > 0;) {
        }
        if (fd >= 0) close(fd);
        return "disk";
    }
    if (!old_file.empty()) write_old_file(old_file);
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit none{0, 0};
    setrlimit(RLIMIT_FSIZE, &none);
    return "size limit";
}

bool give_up_root() {
    if (geteuid() != 0) return true;  // the directory's mode is enough
    return setgroups(0, nullptr) == 0 && setgid(NOBODY) == 0 && setuid(NOBODY) == 0;
}

std::string target_path(const std::string &dir, const fault &f) {
    return f.target[0] == '/' ? std::string(f.target) : dir + "/" + f.target;
}

// The keys of one run: to the prompt, the name, the answer; and, when
// carry_on, the key that the message waits for.
void script(const dialogue &d, const fault &f, const std::string &typed_name, bool carry_on) {
    d.keys_to_prompt();
    if (d.asks_for_a_name) {
        test::keys(typed_name + "\r");
        if (f.answer) test::keys(std::string(1, f.answer) + "\r");
    }
    if (carry_on) d.asks_for_a_name ? test::enter() : test::key('x');
}

std::string run_once(const dialogue &d, const fault &f, const std::string &typed_name, bool carry_on) {
    test::reset_program_state();
    d.prepare();
    script(d, f, typed_name, carry_on);
    test::run_until_keys_run_out(d.run);
    return con::headless::dump();
}

outcome run_case_in_child(const dialogue &d, const fault &f, const std::string &dir) {
    outcome o;
    std::string path = target_path(dir, f);
    const disk kind = disk_of(f);
    // The colour file is the one in the current directory.
    if (!d.asks_for_a_name) {
        if (path == "/dev/full") {
            fs::create_symlink("/dev/full", dir + "/" + COLOUR_FILE);
            path = dir + "/" + COLOUR_FILE;
        } else {
            path = fs::path(path).parent_path().string() + "/" + COLOUR_FILE;
        }
    }
    const std::string parent = fs::path(path).parent_path().string();
    if (kind == disk::full) {
        o.how_full = make_full_disk(parent, f.old_file ? path : "");
    } else if (kind == disk::named_pipe) {
        if (mkfifo(path.c_str(), 0644) != 0) o.error = "mkfifo failed";
    } else {
        if (f.old_file) write_old_file(path);
        if (kind == disk::read_only) {
            fs::permissions(parent, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
            if (!give_up_root()) o.error = "could not give up root";
        }
    }
    if (chdir(d.asks_for_a_name ? dir.c_str() : parent.c_str()) != 0) o.error = "chdir failed";

    setenv("LEXIGRV_SEED", "1994", 1);
    unsetenv("LEXIGRV_PRINTER");
    o.message_screen = run_once(d, f, path, false);
    o.after_screen = run_once(d, f, path, true);

    std::error_code ec;
    if (path != "/dev/full") {
        o.file_exists = fs::exists(path, ec) && fs::is_regular_file(path, ec);
        o.file_after = o.file_exists ? test::read_file(path) : "";
        const std::string own = fs::path(path).filename().string();
        for (const std::string &e : test::directory_entries(parent))
            if (e != own && e != "filler") o.leftovers.push_back(e);
    }
    return o;
}

outcome failed(const char *why) {
    outcome o;
    o.error = why;
    return o;
}

outcome run_case(const dialogue &d, const fault &f, const std::string &dir) {
    int fds[2];
    if (pipe(fds) != 0) return failed("pipe failed");
    const pid_t pid = fork();
    if (pid < 0) return failed("fork failed");
    if (pid == 0) {
        close(fds[0]);
        alarm(20);  // a save that waits for ever fails the case instead of the whole run
        const std::string bytes = encode(run_case_in_child(d, f, dir));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = write(fds[1], bytes.data() + done, bytes.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    close(fds[1]);
    std::string bytes;
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) bytes.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return failed("the child died");
    return decode(bytes);
}

// ------------------------------------------------------------ the checks
std::string expected_message(const dialogue &d, const fault &f, const outcome &o) {
    std::string told = f.told;
    if (disk_of(f) == disk::full) told = o.how_full == "disk" ? "No space left on device" : "File too large";
    if (f.written) told = d.asks_for_a_name ? "Written to " : "Colours saved in ";
    if (!d.asks_for_a_name && !f.written) told = "Colours not saved: " + told;
    return told;
}

// The screen's rows run on into each other, as a long message wraps.
bool has(const std::string &screen, const std::string &text) {
    std::string flat = screen;
    flat.erase(std::remove(flat.begin(), flat.end(), '\n'), flat.end());
    return flat.find(text) != std::string::npos;
}

void check(const dialogue &d, const fault &f, const outcome &o) {
    ASSERT_EQ(o.error, "");
    const std::string told = expected_message(d, f, o);
    EXPECT_TRUE(has(o.message_screen, told)) << "expected \"" << told << "\" on\n" << o.message_screen;
    EXPECT_TRUE(has(o.after_screen, d.back_on_screen)) << "did not carry on:\n" << o.after_screen;
    if (!d.asks_for_a_name) {
        EXPECT_FALSE(has(o.after_screen, told)) << "the report stays:\n" << o.after_screen;
    }
    if (std::string(f.target) == "/dev/full") return;

    if (f.written) {
        EXPECT_TRUE(has(o.file_after, d.in_written_file)) << o.file_after;
    } else if (f.old_file) {
        EXPECT_EQ(o.file_after, OLD_CONTENTS) << "the old file was harmed";
    } else {
        EXPECT_FALSE(o.file_exists) << "a file was written";
    }
    // Nothing but the file itself (and the filler of a full disk) is left.
    EXPECT_EQ(o.leftovers, std::vector<std::string>{});
}

class DiskFaults : public test::Screen {
protected:
    void SetUp() override {
        test::Screen::SetUp();
        // The child may run as nobody, who must reach the directories.
        fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
    }
    test::TempDir dir;
};

TEST_F(DiskFaults, EveryDialogueTellsTheFaultKeepsTheOldFileAndCarriesOn) {
    int n = 0;
    std::string how_full;
    for (const dialogue &d : DIALOGUES) {
        for (const fault &f : FAULTS) {
            if (!d.asks_for_a_name && !f.for_colours) continue;
            SCOPED_TRACE(std::string(d.name) + ": " + f.name);
            const std::string case_dir = dir.file("case" + std::to_string(n++));
            fs::create_directory(case_dir);
            if (disk_of(f) != disk::none) fs::create_directory(fs::path(target_path(case_dir, f)).parent_path());
            fs::permissions(case_dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                          fs::perms::others_read | fs::perms::others_exec);
            const outcome o = run_case(d, f, case_dir);
            if (disk_of(f) == disk::read_only)
                fs::permissions(case_dir + "/ro", fs::perms::owner_all, fs::perm_options::add);
            check(d, f, o);
            if (!o.how_full.empty()) how_full = o.how_full;
        }
    }
    std::printf("The full disk was %s.\n", how_full == "disk" ? "a small disk of the test's own, filled"
                                                             : "stood in for by a file size limit of 0");
}

}  // namespace
