// The terminal backend (ncursesw).  The virtual screen is drawn only when
// the program waits for a key, and then only the cells that changed, so a
// screen built from hundreds of small writes costs one update.
#define NCURSES_NOMACROS
#include <curses.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <stdexcept>
#include <string>

#include "codepage/cp437.h"
#include "console/backend.h"
#include "console/console.h"
#include "console/keys.h"
#include "console/line_keys.h"
#include "console/poll_gate.h"
#include "console/render.h"
#include "console/restore.h"
#include "console/terminal_type.h"

namespace con::detail {
namespace {

static_assert(COLOR_BLACK == ANSI_BLACK && COLOR_RED == ANSI_RED && COLOR_GREEN == ANSI_GREEN &&
                  COLOR_YELLOW == ANSI_YELLOW && COLOR_BLUE == ANSI_BLUE && COLOR_MAGENTA == ANSI_MAGENTA &&
                  COLOR_CYAN == ANSI_CYAN && COLOR_WHITE == ANSI_WHITE,
              "curses numbers its colours the ANSI way");

constexpr int ESC_DELAY_MS = 25;
constexpr int GLYPHS = 256;
// A blocking read that keeps failing means the terminal is gone.
constexpr int MAX_READ_FAILURES = 3;
// Keys taken in one kbhit poll; the rest wait for the next.
constexpr int MAX_KEYS_PER_POLL = 32;
constexpr int NO_TIMEOUT = -1;
constexpr int NO_WAIT = 0;
constexpr int ESC_BYTE = 0x1b;

// The terminal capabilities that undo full-screen mode, in the order they
// are written when a signal handler has to give the terminal back: plain
// attributes, a visible cursor, the keypad in its normal mode, and the
// user's own screen (out of the alternate one).
constexpr const char *RESET_CAPABILITIES[] = {"sgr0", "cnorm", "rmkx", "rmcup"};

bool no_color_requested() {
    const char *v = std::getenv("NO_COLOR");
    return v && *v;
}

// Terminfo strings may carry padding ("$<5>") that only tputs understands;
// a raw write must leave it out.
std::string without_padding(const char *cap) {
    std::string s;
    for (const char *p = cap; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char *end = std::strchr(p, '>');
            if (end) {
                p = end;
                continue;
            }
        }
        s += *p;
    }
    return s;
}

// Bracketed paste has no capability every terminal description names; the
// terminals that lack it ignore the sequences.
std::string reset_bytes() {
    std::string bytes;
    for (const char *name : RESET_CAPABILITIES) {
        const char *cap = tigetstr(name);
        if (cap && cap != reinterpret_cast<char *>(-1)) bytes += without_padding(cap);
    }
    return bytes + PASTE_MODE_OFF;
}

// Straight to the terminal, past curses, which has no name for these.
void send(const char *bytes) {
    std::fputs(bytes, stdout);
    std::fflush(stdout);
}

// A glyph is shown as itself when the locale's character set holds it and
// it takes one column; else as a plain stand-in.
wchar_t shown_glyph(char32_t glyph) {
    char mb[MB_LEN_MAX];
    std::mbstate_t state{};
    const auto wc = static_cast<wchar_t>(glyph);
    if (std::wcrtomb(mb, wc, &state) != static_cast<std::size_t>(-1) && wcwidth(wc) == 1) return wc;
    return static_cast<wchar_t>(ascii_stand_in(glyph));
}

class TerminalBackend;
TerminalBackend *live = nullptr;

class TerminalBackend final : public Backend {
public:
    TerminalBackend() : line_keys_(STDIN_FILENO) {
        // The locale says how the terminal encodes characters; only the
        // character type is taken, so numbers and sorting stay as they were.
        std::setlocale(LC_CTYPE, "");
        live = this;
    }

    ~TerminalBackend() override {
        end();
        if (screen_) delscreen(screen_);
        if (live == this) live = nullptr;
    }

    int read_key() override {
        gate_.open();
        if (!pending_.empty()) return take_pending();
        if (!active_) return line_keys_.read(true);
        for (int failures = 0;;) {
            present();
            errno = 0;
            const int code = read_code(NO_TIMEOUT);
            if (code == ERR) {
                if (errno != EINTR && ++failures >= MAX_READ_FAILURES) throw EndOfInput{};
                continue;
            }
            failures = 0;
            const int key = accept(code);
            if (key != NOT_A_KEY) return key;
        }
    }

    bool key_waiting() override {
        if (!pending_.empty()) return true;
        if (!gate_.due()) return false;
        if (!active_) {
            const int key = line_keys_.read(false);
            if (key != NOT_A_KEY) pending_.push_back(key);
        } else {
            present();
            poll_keys();
        }
        return !pending_.empty();
    }

    void present() override {
        if (!active_ || suspended_) return;
        if (too_small()) {
            show_size_request();
            return;
        }
        asked_cols_ = asked_lines_ = 0;  // too small again later: ask again
        draw_changed_cells();
        int sx, sy;
        cursor_position(&sx, &sy);
        wmove(stdscr, sy - 1, sx - 1);
        wrefresh(stdscr);
    }

    void bell() override {
        std::fputc('\a', stdout);
        std::fflush(stdout);
    }

    std::string screen_problem() override {
        if (screen_) return {};
        if (!isatty(STDIN_FILENO)) return "standard input is not a terminal";
        if (!isatty(STDOUT_FILENO)) return "standard output is not a terminal";
        return terminal_type_problem(STDOUT_FILENO);
    }

    int video_mode() override {
        if (depth_known_) return video_mode_for(depth_);
        // Before curses starts only the user's wish is known.
        return video_mode_for(no_color_requested() ? ColourDepth::mono : ColourDepth::sixteen);
    }

    void line_output(const char *text, std::size_t length) override {
        std::string out;
        for (std::size_t i = 0; i < length; ++i) append_for_terminal(out, static_cast<unsigned char>(text[i]));
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::fflush(stdout);
    }

    void start() override {
        if (active_) return;
        std::fflush(stdout);
        if (!screen_) {
            if (tcgetattr(STDOUT_FILENO, &user_settings_) != 0) throw std::runtime_error("standard output is not a terminal");
            screen_ = newterm(nullptr, stdout, stdin);
            if (!screen_) {
                const char *term = std::getenv("TERM");
                throw std::runtime_error(std::string("cannot drive the terminal type \"") + (term ? term : "") + "\"");
            }
            set_term(screen_);
            set_up_input();
            set_up_colours();
            set_up_glyphs();
        } else {
            reset_prog_mode();
            clearok(curscr, TRUE);
        }
        arm_terminal_restore(STDOUT_FILENO, user_settings_, reset_bytes(), &end_at_exit);
        take_pastes();
        active_ = true;
        suspended_ = false;
        follow_terminal_size();
        repaint_everything();
    }

    void end() override {
        if (!active_) return;
        if (!isendwin()) endwin();
        send(PASTE_MODE_OFF);
        tcsetattr(STDOUT_FILENO, TCSANOW, &user_settings_);
        disarm_terminal_restore();
        active_ = suspended_ = false;
    }

    void suspend() override {
        if (!active_ || suspended_) return;
        def_prog_mode();
        endwin();
        // The other program gets pastes as the terminal sends them unasked.
        send(PASTE_MODE_OFF);
        // Stopped by Ctrl-Z in the other program and then continued, curses'
        // own SIGTSTP handler would draw our screen over it; until it is
        // done a stop is only a stop, and the screen is drawn at resume.
        struct sigaction plain_stop{};
        plain_stop.sa_handler = SIG_DFL;
        sigemptyset(&plain_stop.sa_mask);
        sigaction(SIGTSTP, &plain_stop, &curses_stop_);
        suspended_ = true;
    }

    void resume() override {
        if (!active_ || !suspended_) return;
        sigaction(SIGTSTP, &curses_stop_, nullptr);
        reset_prog_mode();
        take_pastes();
        suspended_ = false;
        follow_terminal_size();
        clearok(curscr, TRUE);
        repaint_everything();
    }

private:
    // --- set-up
    void set_up_input() {
        raw();  // Ctrl-C, Ctrl-Z, Ctrl-S, Ctrl-Q ... are the line editor's accent keys
        noecho();
        nonl();
        keypad(stdscr, TRUE);
        meta(stdscr, TRUE);
        intrflush(stdscr, FALSE);
        set_escdelay(ESC_DELAY_MS);
        scrollok(stdscr, FALSE);
        curs_set(1);
        const EscapeSequenceTable table = escape_sequences();
        for (std::size_t i = 0; i < table.count; ++i)
            if (key_defined(table.entries[i].bytes) == 0) define_key(table.entries[i].bytes, table.entries[i].curses_code);
    }

    void set_up_colours() {
        depth_ = choose_depth(has_colors(), tigetnum("colors"), tigetnum("pairs"), no_color_requested());
        depth_known_ = true;
        if (depth_ == ColourDepth::mono || start_color() == ERR) {
            depth_ = ColourDepth::mono;
            return;
        }
        for (int attr = 0; attr <= UCHAR_MAX; ++attr) {
            const Look look = look_for(depth_, static_cast<unsigned char>(attr));
            if (look.pair > 0) init_pair(static_cast<short>(look.pair), static_cast<short>(look.pair_fg),
                                         static_cast<short>(look.pair_bg));
        }
    }

    void set_up_glyphs() {
        for (int b = 0; b < GLYPHS; ++b) glyphs_[b] = shown_glyph(codepage::cp437_to_unicode(static_cast<unsigned char>(b)));
    }

    // --- keys
    void take_pastes() {
        send(PASTE_MODE_ON);
        paste_.forget();
    }

    int take_pending() {
        const int key = pending_.front();
        pending_.pop_front();
        return key;
    }

    // wgetch: ERR, a KEY_* code, or one byte of what the terminal sent.
    // The bytes are put together into keys here rather than by wget_wch,
    // which on a byte that does not decode keeps reading and swallows the
    // keys that follow.
    int read_code(int timeout_ms) {
        wtimeout(stdscr, timeout_ms);
        const int code = wgetch(stdscr);
        wtimeout(stdscr, NO_TIMEOUT);
        return code;
    }

    // One answer of wgetch as a key; a resize, or any key while the
    // terminal is too small to show the screen, is not one.  There the
    // keys that leave end the program, since nothing else can be done; the
    // paste brackets are followed even then, or typing after a paste that
    // began at the wrong moment would count as pasted.
    int accept(int code) {
        if (code == KEY_RESIZE) {
            repaint_everything();
            return NOT_A_KEY;
        }
        int key = plain_key(code);
        if (key == K_ESC) key = key_after_escape();
        key = paste_.pass(key);
        if (!too_small()) return key;
        if (leaves_small_terminal(key)) throw LeftWhileTooSmall{};
        return NOT_A_KEY;
    }

    int plain_key(int code) {
        if (code >= KEY_MIN) return key_from_curses(true, static_cast<unsigned>(code));
        if (code == ESC_BYTE) return K_ESC;
        return character_key(code);
    }

    // The rest of a character of several bytes comes with its first byte or
    // soon after.  What cannot continue it goes back to be read again, so a
    // broken character costs only its own bytes.
    int character_key(int first) {
        std::string bytes(1, static_cast<char>(first));
        std::size_t n = 0;
        while ((n = key_length(bytes)) == 0) {
            const int more = read_code(ESC_DELAY_MS);
            if (more == ERR || more >= KEY_MIN) {
                if (more != ERR) ungetch(more);
                return NOT_A_KEY;
            }
            bytes += static_cast<char>(more);
        }
        for (std::size_t i = bytes.size(); i > n; --i) ungetch(static_cast<unsigned char>(bytes[i - 1]));
        return key_from_bytes(std::string_view(bytes).substr(0, n));
    }

    // Alt and a key arrive as ESC and the key.  curses has already waited
    // its ESC delay for an escape sequence, so a key sent with the ESC is
    // there now, and a lone ESC has nothing behind it.  A paste bracket
    // right behind an ESC is not Alt with a key: lost, it would leave a
    // paste open or let one in unmarked.
    int key_after_escape() {
        const int next = read_code(NO_WAIT);
        if (next == ERR) return K_ESC;
        const int key = plain_key(next);
        if (next == KEY_RESIZE || is_paste_bracket(key)) {
            ungetch(next);
            return K_ESC;
        }
        return alt_key(key);
    }

    static bool is_paste_bracket(int key) { return key == PASTE_START || key == PASTE_END; }

    void poll_keys() {
        for (int n = 0; n < MAX_KEYS_PER_POLL; ++n) {
            const int code = read_code(NO_WAIT);
            if (code == ERR) break;
            const int key = accept(code);
            if (key != NOT_A_KEY) pending_.push_back(key);
            if (code == KEY_RESIZE) present();
        }
    }

    // --- drawing
    bool too_small() const { return LINES < SCREEN_ROWS || COLS < SCREEN_COLS; }

    // Most emulators grow when asked to; the words are for those that do
    // not.  Each size is asked once, not at every key the user presses.
    void show_size_request() {
        if (asked_cols_ != COLS || asked_lines_ != LINES) {
            const std::string grow = grow_request(COLS, LINES);
            std::fwrite(grow.data(), 1, grow.size(), stdout);
            std::fflush(stdout);
            asked_cols_ = COLS;
            asked_lines_ = LINES;
        }
        // Wrapped by curses on a terminal too narrow for it, so that the way
        // out is never cut off.
        werase(stdscr);
        wattrset(stdscr, A_NORMAL);
        mvwaddstr(stdscr, 0, 0, size_request(COLS, LINES).c_str());
        wrefresh(stdscr);
        shadow_valid_ = false;
    }

    void repaint_everything() {
        werase(stdscr);
        clearok(curscr, TRUE);
        shadow_valid_ = false;
    }

    // The terminal may have changed size while another program had it.
    void follow_terminal_size() {
        winsize ws{};
        if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0 &&
            (ws.ws_row != LINES || ws.ws_col != COLS))
            resizeterm(ws.ws_row, ws.ws_col);
    }

    void draw_changed_cells() {
        for (int y = 0; y < SCREEN_ROWS; ++y)
            for (int x = 0; x < SCREEN_COLS; ++x) {
                const Cell c = cell_at(x + 1, y + 1);
                Cell &seen = shadow_[y][x];
                if (shadow_valid_ && seen.ch == c.ch && seen.attr == c.attr) continue;
                draw_cell(x, y, c);
                seen = c;
            }
        shadow_valid_ = true;
    }

    void draw_cell(int x, int y, Cell c) {
        const Look look = look_for(depth_, c.attr);
        const attr_t attrs = (look.bold ? A_BOLD : A_NORMAL) | (look.reverse ? A_REVERSE : A_NORMAL);
        const wchar_t text[2] = {glyphs_[c.ch], L'\0'};
        cchar_t shown;
        setcchar(&shown, text, attrs, static_cast<short>(look.pair), nullptr);
        // The bottom-right cell "fails" because the cursor cannot move past
        // it, but the character is placed all the same.
        mvwadd_wch(stdscr, y, x, &shown);
    }

    // Line-mode text is CP437 like everything else; the terminal gets it in
    // its own encoding.  Control codes (line ends, the bell) pass as they are.
    static void append_for_terminal(std::string &out, unsigned char b) {
        constexpr unsigned char FIRST_HIGH = 0x80;
        if (b < FIRST_HIGH) {
            out += static_cast<char>(b);
            return;
        }
        char mb[MB_LEN_MAX];
        std::mbstate_t state{};
        const std::size_t n = std::wcrtomb(mb, static_cast<wchar_t>(codepage::cp437_to_unicode(b)), &state);
        if (n == static_cast<std::size_t>(-1))
            out += ascii_stand_in(codepage::cp437_to_unicode(b));
        else
            out.append(mb, n);
    }

    static void end_at_exit() {
        if (live) live->end();
    }

    SCREEN *screen_ = nullptr;
    bool active_ = false;     // between start and end, suspended or not
    bool suspended_ = false;  // another program has the terminal
    termios user_settings_{};
    struct sigaction curses_stop_{};  // curses' SIGTSTP handling, set aside while suspended
    ColourDepth depth_ = ColourDepth::mono;
    bool depth_known_ = false;
    std::deque<int> pending_;  // keys kbhit saw, for getch
    PasteBrackets paste_;
    PollGate gate_;
    LineKeyReader line_keys_;
    Cell shadow_[SCREEN_ROWS][SCREEN_COLS]{};
    bool shadow_valid_ = false;
    int asked_cols_ = 0, asked_lines_ = 0;  // the size last asked to grow
    wchar_t glyphs_[GLYPHS]{};
};

}  // namespace

std::unique_ptr<Backend> make_terminal_backend() { return std::make_unique<TerminalBackend>(); }

}  // namespace con::detail
