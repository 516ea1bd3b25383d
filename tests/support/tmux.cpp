/*
 * Drives a program inside a detached tmux session by building tmux command lines and passing them
 * to run_command. A call to start has to come first, because the screen, key and resize calls
 * address the session it creates. Screen waits poll fresh captures, while the pid, exit status and
 * line modes come from files that the pane's shells write. The helpers at the end use these calls
 * to pick menu entries and to check the terminal after the program has ended.
 */
#include "support/tmux.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "support/process.h"

namespace test {

namespace {
std::atomic<int> servers{0};
constexpr auto SETTLE_PAUSE = std::chrono::milliseconds(100);
}  // namespace

// The process id and the running count together give a separate socket to test processes side by
// side and to several objects in one process. Using /dev/null as the configuration keeps the
// user's own tmux settings out.
Tmux::Tmux(const std::string &dir)
    : tmux_("tmux -L lexigrv-session-" + std::to_string(getpid()) + "-" + std::to_string(servers++) +
            " -f /dev/null"),
      dir_(dir) {}

// The shell left by start would keep the session alive, so the whole server is ended.
Tmux::~Tmux() { run_command(tmux_ + " kill-server"); }

bool Tmux::available() { return have_program("tmux"); }

bool Tmux::start(const std::string &command_line) {
    // The inner shell leaves its pid and becomes the program, which thus
    // keeps the terminal's foreground; the outer one records the end.
    const std::string inner = "echo $$ > " + shell_quote(file("pid")) + "; exec " + command_line;
    // Quoted once for sh -c and again below for the tmux command line. The status must be saved
    // directly after the inner shell, before another command changes $?.
    const std::string outer = "sh -c " + shell_quote(inner) + "; echo EXIT=$? > " +
                              shell_quote(file("status")) + "; stty -a > " + shell_quote(file("stty")) +
                              "; exec sh";
    int status = 1;
    run_command(tmux_ + " new-session -d -s " + target_ + " -x 80 -y 25 -c " + shell_quote(dir_) + " " +
                    shell_quote(outer),
                &status);
    return status == 0;
}

std::string Tmux::screen() { return run_command(tmux_ + " capture-pane -p -t " + target_); }

std::string Tmux::styled_row(int y) {
    // tmux counts visible lines from 0, so row 1 is captured with -S 0 -E 0.
    const std::string n = std::to_string(y - 1);
    std::string s = run_command(tmux_ + " capture-pane -e -p -t " + target_ + " -S " + n + " -E " + n);
    while (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
}

std::string Tmux::row(int y) {
    const std::string n = std::to_string(y - 1);
    std::string s = run_command(tmux_ + " capture-pane -p -t " + target_ + " -S " + n + " -E " + n);
    while (!s.empty() && s.back() == '\n') s.pop_back();
    // The text is UTF-8; padding counts characters, not bytes.
    std::size_t chars = 0;
    // Continuation bytes have the form 10xxxxxx and are skipped, so a three-byte character counts
    // once; 30 characters get 50 blanks.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++chars;
    if (chars < 80) s.append(80 - chars, ' ');
    return s;
}

std::string Tmux::display(const std::string &format) {
    std::string s = run_command(tmux_ + " display -p -t " + target_ + " " + shell_quote(format));
    while (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
}

void Tmux::keys(const std::vector<std::string> &names) {
    std::string cmd = tmux_ + " send-keys -t " + target_;
    // Names are joined unquoted, so one with shell characters must arrive already quoted.
    for (const std::string &n : names) cmd += " " + n;
    run_command(cmd);
}

void Tmux::type(const std::string &text) {
    // With -l the word "Enter" is typed as five letters instead of pressing the key.
    run_command(tmux_ + " send-keys -t " + target_ + " -l " + shell_quote(text));
}

void Tmux::line(const std::string &text) {
    if (!text.empty()) type(text);
    key("Enter");
}

void Tmux::paste(const std::string &text) {
    // The -- lets the text begin with a dash.
    run_command(tmux_ + " set-buffer -b lexigrv -- " + shell_quote(text));
    run_command(tmux_ + " paste-buffer -p -d -b lexigrv -t " + target_);
}

void Tmux::resize(int width, int height) {
    run_command(tmux_ + " resize-window -t " + target_ + " -x " + std::to_string(width) + " -y " +
                std::to_string(height));
}

void Tmux::record_output(const std::string &path) {
    // The path is quoted for the shell that runs cat, then the whole command for the shell that
    // runs tmux.
    run_command(tmux_ + " pipe-pane -O -t " + target_ + " " + shell_quote("cat >> " + shell_quote(path)));
}

bool Tmux::shows(const std::string &text, std::chrono::milliseconds timeout) {
    return poll_until([&] { return screen().find(text) != std::string::npos; }, timeout);
}

bool Tmux::stops_showing(const std::string &text, std::chrono::milliseconds timeout) {
    return poll_until([&] { return screen().find(text) == std::string::npos; }, timeout);
}

std::string Tmux::settled_screen() {
    std::string before = screen();
    poll_until(
        [&] {
            std::this_thread::sleep_for(SETTLE_PAUSE);
            std::string now = screen();
            const bool same = now == before;
            // Moving on to the newest capture compares neighbours, and on timeout leaves the
            // latest one to return.
            before = now;
            return same;
        },
        SCREEN_TIMEOUT);
    return before;
}

pid_t Tmux::program_pid() {
    pid_t pid = 0;
    poll_until(
        [&] {
            // atoi gives 0 for empty text, which keeps the poll going.
            pid = static_cast<pid_t>(std::atoi(read_file(file("pid")).c_str()));
            return pid > 0;
        },
        SCREEN_TIMEOUT);
    return pid;
}

std::string Tmux::exit_status() {
    // The modes are written after the status: both are there at the end.
    poll_until([&] { return read_file(file("stty")).find("speed") != std::string::npos; }, SCREEN_TIMEOUT);
    std::string s = read_file(file("status"));
    while (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
}

std::string Tmux::terminal_modes() { return read_file(file("stty")); }

std::string program() { return shell_quote(LEXIGRV_BINARY); }

void expect_terminal_given_back(Tmux &t) {
    // Blanks around whole words keep " echo " from matching "-echo".
    std::string modes = " " + t.terminal_modes() + " ";
    std::replace(modes.begin(), modes.end(), '\n', ' ');
    for (const char *mode : {" icanon ", " echo ", " isig ", " icrnl ", " opost ", " ixon ", " onlcr "})
        EXPECT_NE(modes.find(mode), std::string::npos) << mode << " in " << modes;
    EXPECT_EQ(t.display("#{alternate_on} #{cursor_flag} #{keypad_flag} #{keypad_cursor_flag}"), "0 1 0 0")
        << "alternate screen, cursor, keypad";
}

void choose(Tmux &t, int item) {
    // Home makes the count independent of the present highlight: item 2 sends Home, Down, Down,
    // Enter.
    std::vector<std::string> keys = {"Home"};
    for (int i = 0; i < item; ++i) keys.push_back("Down");
    keys.push_back("Enter");
    t.keys(keys);
}

void choose_option(Tmux &t, int option) {
    std::vector<std::string> keys;
    for (int i = 0; i < option; ++i) keys.push_back("Down");
    keys.push_back("Enter");
    t.keys(keys);
}

}  // namespace test
