// The real program on a real terminal: started in tmux on a private socket,
// driven by keys, its screen read back with capture-pane.  Polls for what it
// waits for instead of sleeping fixed times.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "support/harness.h"
#include "support/process.h"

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
