// The real program on a real terminal: started in tmux on a private socket,
// driven by keys, its screen read back with capture-pane.  Polls for what it
// waits for instead of sleeping fixed times.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/process.h"
#include "support/run_program.h"
#include "support/tmux.h"

namespace {

using test::read_file;
using test::run_command;

constexpr auto POLL_TIMEOUT = std::chrono::seconds(15);

// One private tmux server for the test, gone with it.
class TmuxSession {
public:
    explicit TmuxSession(const std::string &dir)
        : tmux_("tmux -L lexigrv-e2e-" + std::to_string(getpid()) + " -f /dev/null"), dir_(dir) {}
    ~TmuxSession() { run_command(tmux_ + " kill-server"); }

    bool start(const std::string &shell_command) {
        const std::string cmd = tmux_ + " new-session -d -s e2e -x 80 -y 25 -c '" + dir_ + "' \"" +
                                shell_command + "\"";
        return std::system(cmd.c_str()) == 0;
    }
    std::string screen() { return run_command(tmux_ + " capture-pane -p -t e2e"); }
    void send(const std::string &keys) { run_command(tmux_ + " send-keys -t e2e " + keys); }
    bool shows(const std::string &text) {
        return test::poll_until([&] { return screen().find(text) != std::string::npos; }, POLL_TIMEOUT);
    }

private:
    std::string tmux_, dir_;
};

}  // namespace

TEST(EndToEnd, CreditsMainMenuLeaveAndTheTerminalComesBack) {
    if (!test::have_program("tmux")) GTEST_SKIP() << "tmux is not installed; the end-to-end test needs it";
    test::TempDir dir;
    const std::string status_file = dir.file("status"), stty_file = dir.file("stty");
    TmuxSession tmux(dir.path());
    // After the program: its status, then the terminal modes it left behind;
    // the shell stays so that the pane remains to be read.
    ASSERT_TRUE(tmux.start("'" LEXIGRV_BINARY "'; echo EXIT=$? > '" + status_file + "'; stty -a > '" +
                           stty_file + "'; exec sh"));

    ASSERT_TRUE(tmux.shows("Hit any key to continue")) << tmux.screen();
    EXPECT_NE(tmux.screen().find("Word Lexigrove"), std::string::npos);
    tmux.send("x");
    ASSERT_TRUE(tmux.shows("M A I N   M E N U")) << tmux.screen();
    EXPECT_NE(tmux.screen().find("Leave this menu"), std::string::npos);
    tmux.send("Enter");

    ASSERT_TRUE(test::poll_until([&] { return read_file(stty_file).find("speed") != std::string::npos; },
                                 POLL_TIMEOUT))
        << tmux.screen();
    EXPECT_EQ(read_file(status_file), "EXIT=0\n");
    // Each mode as a whole word: "echo", not "-echo".
    std::string modes = " " + read_file(stty_file) + " ";
    for (char &c : modes)
        if (c == '\n') c = ' ';
    for (const char *mode : {" icanon ", " echo ", " isig ", " icrnl "})
        EXPECT_NE(modes.find(mode), std::string::npos) << mode << " in " << modes;

    // And the shell that follows echoes what is typed.
    tmux.send("'echo typed-after-exit' Enter");
    EXPECT_TRUE(tmux.shows("typed-after-exit")) << tmux.screen();
}

// ------------------------------------------------------------ keys in a field
namespace {

// What a case sends: text as it stands, or a key as tmux names it ("M-b",
// "C-Space"), or bytes in hex ("-H c3").
struct sent {
    enum { TEXT, KEY } kind;
    const char *what;
};

struct field_keys_case {
    const char *name;
    const char *locale;
    std::vector<sent> keys;
    const char *title_line;  // once the field is left
};

constexpr sent ENTER = {sent::KEY, "Enter"};

const field_keys_case FIELD_KEYS_CASES[] = {
    {"Alt-b is a key of its own, not ESC and b", "C.UTF-8",
     {{sent::TEXT, "Lion"}, {sent::KEY, "M-b"}, {sent::TEXT, " King"}, ENTER}, "Title:  Lion King"},
    {"a lone ESC still gives the first text back", "C.UTF-8",
     {{sent::TEXT, "Lion"}, {sent::KEY, "Escape"}}, "The puzzle has no title."},
    {"an accented letter in the C locale", "C",
     {{sent::TEXT, "Lion"}, {sent::TEXT, "\u00e9"}, {sent::TEXT, " King"}, ENTER}, "Title:  Lion? King"},
    {"a byte that starts a character and nothing after it", "C.UTF-8",
     {{sent::TEXT, "Lion"}, {sent::KEY, "-H c3"}, {sent::TEXT, " King"}, ENTER}, "Title:  Lion King"},
    {"Ctrl-Space before a letter", "C.UTF-8",
     {{sent::TEXT, "Lion"}, {sent::KEY, "C-Space"}, {sent::TEXT, "s"}, ENTER}, "Title:  Lions"},
};

}  // namespace

// Each key reaches the title field as the user meant it: none is lost, and
// none throws the typed text away.  (A key sent straight after ESC would
// make an Alt key of it, so the lone ESC is the last key of its case.)
TEST(EndToEnd, KeysInAFieldAreNeitherLostNorTakenForOthers) {
    if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed; the end-to-end test needs it";
    for (const field_keys_case &c : FIELD_KEYS_CASES) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        test::Tmux t(dir.path());
        ASSERT_TRUE(t.start(std::string("env LC_ALL=") + c.locale + " LANG=" + c.locale + " " + test::program()));
        ASSERT_TRUE(t.shows("Hit any key to continue")) << t.screen();
        t.key("x");
        ASSERT_TRUE(t.shows("M A I N   M E N U")) << t.screen();
        test::choose(t, 3);  // "Access the Title Menu"
        ASSERT_TRUE(t.shows("Make a puzzle title")) << t.screen();
        test::choose(t, 1);
        ASSERT_TRUE(t.shows("Enter the desired title:")) << t.screen();
        for (const sent &s : c.keys) {
            if (s.kind == sent::TEXT)
                t.type(s.what);
            else
                t.key(s.what);
        }
        EXPECT_TRUE(t.shows(c.title_line)) << t.screen();
    }
}

// ------------------------------------------------------------ no usable terminal
// Without a terminal to draw on, the program says why on standard error and
// fails, instead of running blind; the syntax banner needs no terminal.
TEST(EndToEnd, WithoutATerminalTheProgramSaysWhyAndFails) {
    const test::program_run none = test::run_program(LEXIGRV_BINARY, {});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "lexigrv: standard input is not a terminal\n");

    // A seed out of range is refused before the terminal is asked for, as
    // lexigrv-make refuses it, rather than cut down to another seed.
    const test::program_run seed = test::run_program(LEXIGRV_BINARY, {}, {{"LEXIGRV_SEED", "5000000000"}});
    EXPECT_EQ(seed.status, 1);
    EXPECT_EQ(seed.err, "lexigrv: LEXIGRV_SEED: 5000000000 is not a seed (0 to 4294967295)\n");

    const test::program_run banner = test::run_program(LEXIGRV_BINARY, {"?"});
    EXPECT_EQ(banner.status, 1);
    EXPECT_EQ(banner.out.rfind("--------------------------------------------------------\nLEXIGRV:  ", 0), 0u)
        << banner.out;
    EXPECT_EQ(banner.err, "");
}

// The words a user tries first, and a word not understood, answer at once
// without a terminal: help and the version with status 0, a mistake with 1
// (there is no ENTER to wait for).
TEST(EndToEnd, TheCommandLineAnswersWithoutATerminal) {
    const std::string banner =
        "--------------------------------------------------------\n"
        "LEXIGRV:  Version 1.0:  January 1992 - August 1994\n"
        "Syntax:  lexigrv [mono] [list] [colour] [local]\n"
        "--------------------------------------------------------\n";
    const std::string not_understood = "Argument not understood:  \"bogus\"\n";
    const struct {
        std::vector<std::string> args;
        int status;
        std::string out;
    } cases[] = {
        {{"--help"}, 0, banner},
        {{"-h"}, 0, banner},
        {{"--HELP"}, 0, banner},
        {{"mono", "--help", "bogus"}, 0, banner},
        {{"--version"}, 0, "LEXIGRV:  Version 1.0:  January 1992 - August 1994\n"},
        {{"?"}, 1, banner},
        {{"bogus"}, 1, not_understood},
        {{"bogus", "--help"}, 1, not_understood},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const test::program_run run = test::run_program(LEXIGRV_BINARY, c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, "");
    }
}

TEST(EndToEnd, ATerminalThatCannotShowTheScreenIsNamed) {
    if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed; the end-to-end test needs it";
    const struct {
        const char *before, *after;  // around the program on its command line
        const char *message;
    } cases[] = {
        {"env TERM=dumb ", "", "lexigrv: the terminal type \"dumb\" cannot move the cursor"},
        {"env TERM=no-such-terminal ", "", "lexigrv: the terminal type \"no-such-terminal\" is unknown"},
        {"", " > /dev/null", "lexigrv: standard output is not a terminal"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        test::TempDir dir;
        test::Tmux t(dir.path());
        ASSERT_TRUE(t.start(c.before + test::program() + c.after));
        EXPECT_EQ(t.exit_status(), "EXIT=1");
        EXPECT_TRUE(t.shows(c.message)) << t.screen();
        EXPECT_EQ(t.screen().find("Word Lexigrove"), std::string::npos) << t.screen();
    }
}

// ------------------------------------------------------------ the help viewer
namespace {

// The program and the viewer on the pane's terminal are both stopped.
bool program_and_viewer_stopped(test::Tmux &t) {
    const std::string tty = t.display("#{pane_tty}");
    std::istringstream ps(run_command("ps -o stat=,comm= -t " + test::shell_quote(tty.substr(tty.rfind('/') + 1))));
    int stopped = 0;
    for (std::string stat, command; ps >> stat >> command;)
        if ((command == "lexigrv" || command == "less") && stat[0] == 'T') ++stopped;
    return stopped == 2;
}

}  // namespace

// Ctrl-Z stops the viewer and the program together; at fg the viewer must
// get its screen back untouched, and the program draws its own only when
// the viewer is done.
TEST(EndToEnd, StoppedAndContinuedInTheHelpViewerTheMenuWaitsForItsEnd) {
    if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed; the end-to-end test needs it";
    if (!test::have_program("less")) GTEST_SKIP() << "less is missing; the viewer would not wait";
    const char PUZZLE_MENU[] = "P U Z Z L E   M E N U", HELP[] = "Press q to leave this help";
    test::TempDir dir;
    test::Tmux t(dir.path());
    ASSERT_TRUE(t.start("sh -i"));  // a shell with job control, to stop and continue the program
    t.line("env -u PAGER " + test::program());
    ASSERT_TRUE(t.shows("Hit any key to continue")) << t.screen();
    t.key("x");
    ASSERT_TRUE(t.shows("M A I N   M E N U")) << t.screen();
    test::choose(t, 1);  // "Word List Menu"
    test::choose(t, 1);  // "Type a whole list of words"
    for (const char *w : {"LION", "TIGER", "ZEBRA", "HIPPO", ""}) t.line(w);
    ASSERT_TRUE(t.shows("Number of words being used:  4")) << t.screen();
    test::choose(t, 0);
    test::choose(t, 2);  // "Make a puzzle"
    ASSERT_TRUE(t.shows(PUZZLE_MENU)) << t.screen();
    test::choose(t, 6);  // "Help"
    ASSERT_TRUE(t.shows(HELP)) << t.screen();

    t.key("C-z");
    // The shell's "Stopped" may land on the viewer's screen just before the
    // viewer leaves it, so the processes themselves are asked.
    ASSERT_TRUE(test::poll_until([&] { return program_and_viewer_stopped(t); }, POLL_TIMEOUT))
        << t.screen();
    t.line("fg");
    ASSERT_TRUE(t.shows(HELP)) << t.screen();
    const std::string continued = t.settled_screen();
    EXPECT_EQ(continued.find(PUZZLE_MENU), std::string::npos) << continued;
    EXPECT_NE(continued.find("HELP MAKING A PUZZLE"), std::string::npos) << continued;

    t.key("q");
    ASSERT_TRUE(t.shows(PUZZLE_MENU)) << t.screen();
    const std::string menu = t.settled_screen();
    EXPECT_EQ(menu.find("HELP MAKING A PUZZLE"), std::string::npos) << menu;
    EXPECT_EQ(menu.find("===="), std::string::npos) << menu;
}

// ------------------------------------------------------------ a small terminal
// A terminal that shrinks below 80x25 is first asked to grow back (tmux does
// not grow, so the words asking the user follow), once for each size.
TEST(EndToEnd, ASmallTerminalIsAskedToGrowThenToldInWords) {
    if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed; the end-to-end test needs it";
    test::TempDir dir;
    const std::string written = dir.file("written");
    test::Tmux t(dir.path());
    ASSERT_TRUE(t.start(test::program()));
    ASSERT_TRUE(t.shows("Hit any key to continue")) << t.screen();
    t.key("x");
    ASSERT_TRUE(t.shows("M A I N   M E N U")) << t.screen();
    t.record_output(written);

    const struct {
        int cols, rows;
        const char *request, *words;
    } sizes[] = {
        {70, 20, "\x1b[8;25;80t", "Please make the terminal at least 80x25 (now 70x20)"},
        {100, 20, "\x1b[8;25;100t", "Please make the terminal at least 80x25 (now 100x20)"},
    };
    std::vector<std::string> expected;
    for (const auto &s : sizes) {
        SCOPED_TRACE(s.words);
        t.resize(s.cols, s.rows);
        ASSERT_TRUE(t.shows(s.words)) << t.screen();
        expected.push_back(s.request);
    }
    t.settled_screen();
    const std::string out = read_file(written);
    std::vector<std::string> requests;
    for (std::size_t at = out.find("\x1b[8;"); at != std::string::npos; at = out.find("\x1b[8;", at + 1))
        if (const std::size_t end = out.find_first_not_of("0123456789;", at + 4); end < out.size() && out[end] == 't')
            requests.push_back(out.substr(at, end + 1 - at));
    EXPECT_EQ(requests, expected);
    // Each request comes before the words.
    EXPECT_LT(out.find(sizes[0].request), out.find(sizes[0].words));
    EXPECT_LT(out.find(sizes[1].request), out.find(sizes[1].words));

    t.resize(80, 25);
    EXPECT_TRUE(t.stops_showing("Please make the terminal")) << t.screen();
    EXPECT_TRUE(t.shows("M A I N   M E N U")) << t.screen();
}

// ------------------------------------------------------------ bracketed paste
namespace {

// The bracketed-paste switches in what the program wrote, in order: 'h'
// for on, 'l' for off.
std::string paste_switches(const std::string &written) {
    const std::string mode = "\x1b[?2004";
    std::string switches;
    for (std::size_t at = written.find(mode); at != std::string::npos; at = written.find(mode, at + 1))
        if (at + mode.size() < written.size()) switches += written[at + mode.size()];
    return switches;
}

// The program is started only once its output is being recorded, so that
// its very first bytes are seen.
void start_recorded(test::Tmux &t, const std::string &written, const std::string &env) {
    ASSERT_TRUE(t.start("sh -c " + test::shell_quote("read go; exec env " + env + " " + test::program())));
    t.record_output(written);
    t.line("");
    ASSERT_TRUE(t.shows("Hit any key to continue")) << t.screen();
}

void to_the_help_viewer_and_back(test::Tmux &t, const std::string &written) {
    t.key("x");
    ASSERT_TRUE(t.shows("M A I N   M E N U")) << t.screen();
    test::choose(t, 1);  // "Word List Menu"
    test::choose(t, 1);  // "Type a whole list of words"
    for (const char *w : {"LION", "TIGER", "ZEBRA", "HIPPO", ""}) t.line(w);
    ASSERT_TRUE(t.shows("Number of words being used:  4")) << t.screen();
    test::choose(t, 0);
    test::choose(t, 2);  // "Make a puzzle"
    ASSERT_TRUE(t.shows("P U Z Z L E   M E N U")) << t.screen();
    test::choose(t, 6);  // "Help", which cat shows and leaves at once
    ASSERT_TRUE(test::poll_until([&] { return paste_switches(read_file(written)) == "hlh"; }, POLL_TIMEOUT))
        << paste_switches(read_file(written));
    test::choose(t, 0);
    ASSERT_TRUE(t.shows("M A I N   M E N U")) << t.screen();
    test::choose(t, 0);
    ASSERT_TRUE(t.shows("leave without saving the changes")) << t.screen();  // the typed list
    test::choose_option(t, 1);
    EXPECT_EQ(t.exit_status(), "EXIT=0");
}

void leave_a_small_terminal(test::Tmux &t, const std::string &) {
    t.resize(70, 20);
    ASSERT_TRUE(t.shows("ESC or q leaves")) << t.screen();
    t.key("q");
    EXPECT_EQ(t.exit_status(), "EXIT=1");
}

void end_by_sigterm(test::Tmux &t, const std::string &) {
    kill(t.program_pid(), SIGTERM);
    EXPECT_EQ(t.exit_status(), "EXIT=" + std::to_string(128 + SIGTERM));
}

}  // namespace

// Pastes are bracketed only while the program has the terminal: asked for
// at the start and again when the help viewer gives the terminal back, and
// given up however the terminal is given away.
TEST(EndToEnd, BracketedPasteIsOnOnlyWhileTheProgramHasTheTerminal) {
    if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed; the end-to-end test needs it";
    const struct {
        const char *name;
        void (*run)(test::Tmux &, const std::string &written);
        const char *switches;
    } cases[] = {
        {"through the help viewer and out of the menus", to_the_help_viewer_and_back, "hlhl"},
        {"ended by SIGTERM", end_by_sigterm, "hl"},
        {"left from the request for a larger terminal", leave_a_small_terminal, "hl"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const std::string written = dir.file("written");
        test::Tmux t(dir.path());
        start_recorded(t, written, "PAGER=cat");
        c.run(t, written);
        EXPECT_EQ(paste_switches(read_file(written)), c.switches);
        test::expect_terminal_given_back(t);
    }
}

// A paste is text for the field it lands in and nothing for the screens
// whose keys are commands: its line ends neither leave the menus nor end
// the list of words, and the program is still there afterwards.
TEST(EndToEnd, APasteNeverLeavesTheProgram) {
    if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed; the end-to-end test needs it";
    const std::string list = "CAT\nDOG\n\nEMU\n";
    test::TempDir dir;
    test::Tmux t(dir.path());
    ASSERT_TRUE(t.start(test::program()));
    ASSERT_TRUE(t.shows("Hit any key to continue")) << t.screen();
    t.paste(list);  // at the pause
    t.key("x");
    ASSERT_TRUE(t.shows("M A I N   M E N U")) << t.screen();
    t.paste(list);  // on "Leave this menu"
    test::choose(t, 1);  // "Word List Menu"
    ASSERT_TRUE(t.shows("W O R D   L I S T   M E N U")) << t.screen();
    test::choose(t, 1);  // "Type a whole list of words"
    ASSERT_TRUE(t.shows("Word # 1:")) << t.screen();
    t.paste(list);
    ASSERT_TRUE(t.shows("Word # 4:")) << t.screen();
    const std::string entry = t.screen();
    EXPECT_NE(entry.find("Word # 3:  EMU"), std::string::npos) << entry;
    EXPECT_NE(entry.find("W O R D   L I S T   E N T R Y"), std::string::npos) << entry;
    t.line("");
    ASSERT_TRUE(t.shows("Number of words being used:  3")) << t.screen();
    test::choose(t, 0);
    ASSERT_TRUE(t.shows("M A I N   M E N U")) << t.screen();
    test::choose(t, 0);
    ASSERT_TRUE(t.shows("leave without saving the changes")) << t.screen();  // the pasted list
    test::choose_option(t, 1);
    EXPECT_EQ(t.exit_status(), "EXIT=0");
    test::expect_terminal_given_back(t);
}
