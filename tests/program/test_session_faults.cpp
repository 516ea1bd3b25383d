// The real program in tmux when things go wrong around it: SIGTERM and
// SIGHUP on the build screen and while the line editor waits, a terminal
// made smaller than 80x25 and given back, ESC during a build, and saves
// that the disk refuses.  The terminal must come back as it was, no file
// may be left half written, and the program must go on where it can.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/process.h"
#include "support/tmux.h"

namespace {

namespace fs = std::filesystem;

const std::string FIXTURES = std::string(LEXIGRV_FIXTURES) + "/sessions";
const char LONG_LIST[] = "long20.txt";
const char MAIN_MENU[] = "M A I N   M E N U";
const char WORD_LIST_MENU[] = "W O R D   L I S T   M E N U";
const char TITLE_MENU[] = "P U Z Z L E   T I T L E   M E N U";
const char COLOUR_MENU[] = "C O L O U R   C O N F I G U R A T I O N   M E N U";
const char NO_PUZZLE[] = "No puzzle built yet.";
const char ENTER_PROMPT[] = "Hit the ENTER key to continue";
constexpr int FAILED_BUILD_PROMPT_ROW = 24;
constexpr uid_t NOBODY = 65534;

enum main_item { LEAVE, WORD_LIST, MAKE_PUZZLE, TITLE_ITEM };
enum word_list_item { W_LEAVE, EDIT_LIST, GLOBAL_DIRECTIONS, ERASE, SAVE, W_COLOURS };
enum { RETRIEVE = 2 };  // in the word list menu of an empty list
enum { INTRICATE = 1 };

using test::choose;
using test::choose_option;
using test::program;

void to_main_menu(test::Tmux &t) {
    ASSERT_TRUE(t.shows("Hit any key to continue")) << t.screen();
    t.key("x");
    ASSERT_TRUE(t.shows(MAIN_MENU)) << t.screen();
}

// The twenty long words from the stored list in the current directory, the
// only file there (after "../"); the word list menu is left open.
void load_long_list(test::Tmux &t) {
    choose(t, WORD_LIST);
    ASSERT_TRUE(t.shows(WORD_LIST_MENU)) << t.screen();
    choose(t, RETRIEVE);
    ASSERT_TRUE(t.shows(LONG_LIST)) << t.screen();
    choose(t, 2);
    ASSERT_TRUE(t.shows(ENTER_PROMPT)) << t.screen();
    t.key("Enter");
    ASSERT_TRUE(t.shows("Number of words being used:  20")) << t.screen();
}

void expect_terminal_and_shell_given_back(test::Tmux &t) {
    test::expect_terminal_given_back(t);
    // The shell that follows echoes what is typed.
    t.line("echo typed-after-the-end");
    EXPECT_TRUE(t.shows("typed-after-the-end")) << t.screen();
}

// A build lasts a few milliseconds, far too short to catch from outside;
// so ESC goes to the terminal right behind the ENTER that starts it, and
// the build's first look at the keyboard finds it.  The failed build then
// waits on its build screen for a key.
bool escape_a_build(test::Tmux &t) {
    choose(t, MAKE_PUZZLE);
    if (!t.shows(NO_PUZZLE)) return false;
    std::vector<std::string> keys = {"Home"};
    for (int i = 0; i < INTRICATE; ++i) keys.push_back("Down");
    keys.push_back("Enter");
    keys.push_back("Escape");
    t.keys(keys);
    return test::poll_until(
        [&] { return t.row(FAILED_BUILD_PROMPT_ROW).find("               Hit any key ...") != std::string::npos; },
        test::SCREEN_TIMEOUT);
}

class SessionFaults : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed; the session tests need it";
        fs::copy_file(FIXTURES + "/" + LONG_LIST, dir.file(LONG_LIST));
    }
    // What the directory held at the start, and must hold at the end.
    std::vector<std::string> only_the_list() const { return {LONG_LIST}; }
    test::TempDir dir;
};

// ------------------------------------------------------------ signals
struct signal_case {
    const char *name;
    int sig;
    bool while_building;  // on the build screen, else while the line editor waits for a file name
};

const signal_case SIGNAL_CASES[] = {
    {"SIGTERM on the build screen", SIGTERM, true},
    {"SIGHUP on the build screen", SIGHUP, true},
    {"SIGTERM at the file name prompt", SIGTERM, false},
    {"SIGHUP at the file name prompt", SIGHUP, false},
};

TEST_F(SessionFaults, SignalsGiveTheTerminalBackAndLeaveNoFile) {
    for (const signal_case &c : SIGNAL_CASES) {
        SCOPED_TRACE(c.name);
        test::Tmux t(dir.path());
        ASSERT_TRUE(t.start(program()));
        const pid_t pid = t.program_pid();
        ASSERT_GT(pid, 0);
        to_main_menu(t);
        load_long_list(t);
        if (c.while_building) {
            choose(t, W_LEAVE);
            ASSERT_TRUE(t.shows(MAIN_MENU)) << t.screen();
            ASSERT_TRUE(escape_a_build(t)) << t.screen();
            kill(pid, c.sig);
        } else {
            choose(t, SAVE);
            ASSERT_TRUE(t.shows("Enter the name of the file to store this list in:")) << t.screen();
            t.type("half-typed");
            ASSERT_TRUE(t.shows("half-typed")) << t.screen();
            kill(pid, c.sig);
        }
        EXPECT_EQ(t.exit_status(), "EXIT=" + std::to_string(128 + c.sig));
        expect_terminal_and_shell_given_back(t);
        EXPECT_EQ(test::directory_entries(dir.path()), only_the_list());
    }
}

// ------------------------------------------------------------ ESC
TEST_F(SessionFaults, EscapeStopsABuildAndNothingIsBuilt) {
    test::Tmux t(dir.path());
    ASSERT_TRUE(t.start(program()));
    to_main_menu(t);
    load_long_list(t);
    choose(t, W_LEAVE);
    ASSERT_TRUE(t.shows(MAIN_MENU)) << t.screen();
    ASSERT_TRUE(escape_a_build(t)) << t.screen();
    // The words placed so far stay on the build screen; no "Cannot fit".
    EXPECT_EQ(t.screen().find("Cannot fit"), std::string::npos) << t.screen();
    t.key("x");
    ASSERT_TRUE(t.shows(NO_PUZZLE)) << t.screen();
    EXPECT_TRUE(t.shows("Make a very intricate puzzle")) << t.screen();
    choose(t, 0);
    ASSERT_TRUE(t.shows(MAIN_MENU)) << t.screen();
    choose(t, LEAVE);
    EXPECT_EQ(t.exit_status(), "EXIT=0");
    expect_terminal_and_shell_given_back(t);
}

// ------------------------------------------------------------ resizing
TEST_F(SessionFaults, ASmallTerminalIsAskedToGrowAndEverythingComesBack) {
    test::Tmux t(dir.path());
    ASSERT_TRUE(t.start(program()));
    to_main_menu(t);

    // In a menu.
    const std::string menu = t.settled_screen();
    t.resize(70, 20);
    ASSERT_TRUE(t.shows("Please make the terminal at least 80x25 (now 70x20)")) << t.screen();
    t.resize(80, 24);
    ASSERT_TRUE(t.shows("Please make the terminal at least 80x25 (now 80x24)")) << t.screen();
    t.resize(80, 25);
    ASSERT_TRUE(t.stops_showing("Please make the terminal")) << t.screen();
    EXPECT_EQ(t.settled_screen(), menu);

    // In the line editor, with the answer half typed and the cursor in it.
    choose(t, TITLE_ITEM);
    ASSERT_TRUE(t.shows(TITLE_MENU)) << t.screen();
    choose(t, 1);  // "Make a puzzle title"
    ASSERT_TRUE(t.shows("Enter the desired title:")) << t.screen();
    t.type("Lion Kin");
    t.key("Left");
    ASSERT_TRUE(t.shows("Lion Kin")) << t.screen();
    const std::string editing = t.settled_screen();
    const std::string cursor = t.display("#{cursor_x},#{cursor_y}");
    t.resize(60, 10);
    ASSERT_TRUE(t.shows("Please make the terminal at least 80x25 (now 60x10)")) << t.screen();
    t.resize(80, 25);
    ASSERT_TRUE(t.stops_showing("Please make the terminal")) << t.screen();
    EXPECT_EQ(t.settled_screen(), editing);
    EXPECT_EQ(t.display("#{cursor_x},#{cursor_y}"), cursor);
    t.type("ng");  // over the n the cursor stands on, then on
    t.key("Enter");
    ASSERT_TRUE(t.shows("Title:  Lion King")) << t.screen();
    choose(t, 0);
    ASSERT_TRUE(t.shows(MAIN_MENU)) << t.screen();
    choose(t, LEAVE);
    ASSERT_TRUE(t.shows("leave without saving the changes")) << t.screen();  // the title
    choose_option(t, 1);
    EXPECT_EQ(t.exit_status(), "EXIT=0");
    expect_terminal_and_shell_given_back(t);
}

// Where the screen cannot be shown no menu can offer a way out, so the
// request for a larger terminal names one: ESC or q, in either case, ends
// the program as a failure and gives the terminal back.  Other keys still
// do nothing there.
TEST_F(SessionFaults, ASmallTerminalCanBeLeftWithEscOrQ) {
    for (const char *leave : {"q", "Q", "Escape"}) {
        SCOPED_TRACE(leave);
        test::Tmux t(dir.path());
        ASSERT_TRUE(t.start(program()));
        to_main_menu(t);
        t.resize(70, 20);
        ASSERT_TRUE(t.shows("Please make the terminal at least 80x25 (now 70x20); ESC or q leaves")) << t.screen();
        t.keys({"x", "Enter", leave});
        EXPECT_EQ(t.exit_status(), "EXIT=1");
        expect_terminal_and_shell_given_back(t);
        EXPECT_EQ(test::directory_entries(dir.path()), only_the_list());
    }
}

// The build screen comes back whole after the terminal was too small.
// (tmux hands a resize to the pane a quarter of a second later, so the
// screen is waited for; keys sent before then would meet a terminal still
// too small.)
TEST_F(SessionFaults, AResizeOnTheBuildScreenIsFollowed) {
    test::Tmux t(dir.path());
    ASSERT_TRUE(t.start(program()));
    to_main_menu(t);
    load_long_list(t);
    choose(t, W_LEAVE);
    ASSERT_TRUE(t.shows(MAIN_MENU)) << t.screen();
    ASSERT_TRUE(escape_a_build(t)) << t.screen();
    const std::string before = t.settled_screen();
    t.resize(70, 20);
    ASSERT_TRUE(t.shows("Please make the terminal at least 80x25 (now 70x20)")) << t.screen();
    t.resize(80, 25);
    EXPECT_TRUE(t.stops_showing("Please make the terminal")) << t.screen();
    EXPECT_EQ(t.settled_screen(), before);
    t.key("x");
    EXPECT_TRUE(t.shows(NO_PUZZLE)) << t.screen();
}

// ------------------------------------------------------------ outside bytes
// A word of the command line and the terminal type are told on the
// terminal before any screen; a control sequence in either must show as
// text and never act (here: retitle the pane).
TEST_F(SessionFaults, ControlBytesFromOutsideAreShownNotSent) {
    const std::string retitle = "\"$(printf 'AB\\033]2;PWNED\\007')\"";
    const struct {
        std::string what, command_line, shown;
    } cases[] = {
        {"a command-line word", program() + " " + retitle + " '?'", "\"ab\\x1b]2;pwned\\x07\""},
        {"the terminal type", "env TERM=" + retitle + " " + program(), "\"AB\\x1b]2;PWNED\\x07\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        test::Tmux t(dir.path());
        ASSERT_TRUE(t.start(c.command_line));
        ASSERT_TRUE(t.shows(c.shown)) << t.screen();
        if (t.screen().find(ENTER_PROMPT) != std::string::npos) t.key("Enter");
        EXPECT_EQ(t.exit_status(), "EXIT=1");
        EXPECT_NE(t.display("#{pane_title}"), "PWNED");
        EXPECT_NE(t.display("#{pane_title}"), "pwned");
    }
}

// ------------------------------------------------------------ the disk
// The program runs as nobody in a directory it may read but not write, so
// that the old word list there is safe only if the program keeps it so.
TEST_F(SessionFaults, SavesTheDiskRefusesAreToldAndTheOldFileStays) {
    const std::string original = test::read_file(dir.file(LONG_LIST));
    std::string as_user;
    if (geteuid() == 0) {
        if (!test::have_program("setpriv")) GTEST_SKIP() << "setpriv is missing: root cannot be given up";
        as_user = "setpriv --reuid=" + std::to_string(NOBODY) + " --regid=" + std::to_string(NOBODY) +
                  " --clear-groups ";
        fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
    } else {
        fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    }
    test::Tmux t(dir.path());
    ASSERT_TRUE(t.start(as_user + program()));
    to_main_menu(t);
    load_long_list(t);

    struct {
        std::string typed;
        bool replace;
        std::string told;
    } saves[] = {
        {LONG_LIST, true, "Permission denied"},
        {"/dev/full", false, "No space left on device"},
        {"nowhere/list.txt", false, "does not exist"},
    };
    for (const auto &s : saves) {
        SCOPED_TRACE(s.typed);
        choose(t, SAVE);
        ASSERT_TRUE(t.shows("Enter the name of the file to store this list in:")) << t.screen();
        t.line(s.typed);
        if (s.replace) {
            ASSERT_TRUE(t.shows("Replace it (Y/N)?")) << t.screen();
            t.line("Y");
        }
        ASSERT_TRUE(t.shows(ENTER_PROMPT)) << t.screen();
        std::string flat = t.screen();
        flat.erase(std::remove(flat.begin(), flat.end(), '\n'), flat.end());
        EXPECT_NE(flat.find(s.told), std::string::npos) << t.screen();
        t.key("Enter");
        ASSERT_TRUE(t.shows(WORD_LIST_MENU)) << t.screen();
        EXPECT_TRUE(t.shows("Number of words being used:  20")) << t.screen();
    }

    choose(t, W_COLOURS);
    ASSERT_TRUE(t.shows(COLOUR_MENU)) << t.screen();
    t.keys({"Right", "Enter"});
    ASSERT_TRUE(t.shows("Colours not saved: Permission denied.")) << t.screen();
    t.key("x");
    ASSERT_TRUE(t.stops_showing("Colours not saved")) << t.screen();
    t.keys({"Home", "Enter"});
    ASSERT_TRUE(t.shows(WORD_LIST_MENU)) << t.screen();
    choose(t, W_LEAVE);
    ASSERT_TRUE(t.shows(MAIN_MENU)) << t.screen();
    choose(t, LEAVE);

    EXPECT_EQ(t.exit_status(), "EXIT=0");
    expect_terminal_and_shell_given_back(t);
    fs::permissions(dir.path(), fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(test::read_file(dir.file(LONG_LIST)), original);
    EXPECT_EQ(test::directory_entries(dir.path()), only_the_list());
}

}  // namespace

// ------------------------------------------------------------ known faults
// Fails with the present help viewer; kept ready to be enabled with the fix.
namespace {

// The processes on the pane's terminal other than its shell.
std::vector<pid_t> others_on_the_terminal(test::Tmux &t) {
    const std::string tty = t.display("#{pane_tty}");
    const pid_t shell = static_cast<pid_t>(std::atoi(t.display("#{pane_pid}").c_str()));
    std::vector<pid_t> pids;
    std::istringstream in(test::run_command("ps -o pid= -t " + test::shell_quote(tty.substr(tty.rfind('/') + 1))));
    for (pid_t p; in >> p;)
        if (p != shell) pids.push_back(p);
    return pids;
}

// Ending the program while the help viewer has the terminal must not leave
// the viewer running there, an orphan that reads the user's keys.
TEST_F(SessionFaults, ASignalWhileTheHelpViewerRunsEndsTheViewerToo) {
    if (!test::have_program("less")) GTEST_SKIP() << "less is missing; the viewer would not wait";
    test::Tmux t(dir.path());
    ASSERT_TRUE(t.start("env -u PAGER " + program()));
    const pid_t pid = t.program_pid();
    ASSERT_GT(pid, 0);
    to_main_menu(t);
    load_long_list(t);
    choose(t, W_LEAVE);
    choose(t, MAKE_PUZZLE);
    ASSERT_TRUE(t.shows(NO_PUZZLE)) << t.screen();
    choose(t, 6);  // "Help"
    ASSERT_TRUE(t.shows("q to return")) << t.screen();
    kill(pid, SIGTERM);
    EXPECT_EQ(t.exit_status(), "EXIT=" + std::to_string(128 + SIGTERM));
    std::vector<pid_t> left;
    test::poll_until([&] { return (left = others_on_the_terminal(t)).empty(); }, std::chrono::seconds(2));
    EXPECT_EQ(left, std::vector<pid_t>{}) << "still running on the terminal";
    for (pid_t p : left) kill(p, SIGKILL);
}

}  // namespace
