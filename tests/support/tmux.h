// The real program on a real terminal: a tmux server on a private socket
// runs it in an 80x25 pane, keys are sent with send-keys and the screen is
// read back with capture-pane.  Everything waits by polling with a
// deadline.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/files.h"

namespace test {

constexpr auto SCREEN_TIMEOUT = std::chrono::seconds(20);

class Tmux {
public:
    // The pane starts in dir.  The pid, status and terminal-mode files of
    // the run are kept apart, in a directory of the object's own.
    explicit Tmux(const std::string &dir);
    ~Tmux();
    Tmux(const Tmux &) = delete;
    Tmux &operator=(const Tmux &) = delete;

    static bool available();

    // Runs "env... program args..." (a shell command line) in a new 80x25
    // pane.  When it ends, its exit status and the terminal's modes are
    // recorded and a shell stays, so that the pane can still be read.
    bool start(const std::string &command_line);

    // The screen as text, one line per row (trailing blanks dropped by tmux).
    std::string screen();
    // One row (1-based), with the escape sequences of its colours.
    std::string styled_row(int y);
    // One row as text, padded to the pane's width.
    std::string row(int y);
    // A tmux format about the pane, such as "#{alternate_on}".
    std::string display(const std::string &format);

    // Key names as tmux knows them: "Enter", "Escape", "Down", "BSpace" ...
    void keys(const std::vector<std::string> &names);
    void key(const std::string &name) { keys({name}); }
    // Text typed as it stands.
    void type(const std::string &text);
    // A line typed and ENTER.
    void line(const std::string &text);
    // Text pasted as a terminal pastes it: line ends as CR, and between the
    // paste brackets when the program has asked for them.
    void paste(const std::string &text);
    void resize(int width, int height);
    // From now on everything the program writes to the terminal is also
    // appended to the file, byte for byte.
    void record_output(const std::string &path);

    // Waits until the screen holds text; false on timeout.
    bool shows(const std::string &text, std::chrono::milliseconds timeout = SCREEN_TIMEOUT);
    // Waits until the screen no longer holds text.
    bool stops_showing(const std::string &text, std::chrono::milliseconds timeout = SCREEN_TIMEOUT);
    // Waits until two captures a moment apart agree; returns the screen.
    // Not after a resize: tmux passes that on to the pane a quarter of a
    // second later, so wait for what the new size must show.
    std::string settled_screen();

    // The program's own process id (0 until it has started).
    pid_t program_pid();
    // Waits for the program to end and returns "EXIT=<status>" ("" on
    // timeout).
    std::string exit_status();
    // `stty -a` as the program left the terminal.
    std::string terminal_modes();

private:
    std::string file(const char *name) const { return control_.file(name); }
    TempDir control_;
    std::string tmux_, dir_;
    std::string target_ = "session";
};

// The program of the build, quoted for the shell.
std::string program();

// Checks that the program left the terminal as it found it: the line
// modes back, the normal screen, the cursor shown, the keypad as it was.
void expect_terminal_given_back(Tmux &t);

// In a one-column menu (Home is item 0): the item, then ENTER.
void choose(Tmux &t, int item);
// In an open pop-up: the option, then ENTER.
void choose_option(Tmux &t, int option);

}  // namespace test
