// The text console: a conio-style API over a virtual 80x25 screen of
// {CP437 character, attribute} cells.  The virtual screen is the source of
// truth; a backend shows it (ncursesw on a real terminal) or exposes it to
// the tests (headless).
//
// Everything lives in namespace con: glibc's <libintl.h> already declares a
// gettext, and curses.h defines macros such as KEY_ENTER, so our names must
// stay out of the global namespace.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>

namespace con {

constexpr int SCREEN_COLS = 80;
constexpr int SCREEN_ROWS = 25;

// Video modes as the text console numbers them.
constexpr int MODE_BW40 = 0;
constexpr int MODE_C40 = 1;
constexpr int MODE_BW80 = 2;
constexpr int MODE_C80 = 3;
constexpr int MODE_MONO = 7;

// Character codes returned by getch.
constexpr int K_BACKSPACE = 8;
constexpr int K_TAB = 9;
constexpr int K_ENTER = 13;
constexpr int K_ESC = 27;
constexpr int K_CTRL_K = 11;
constexpr int K_CTRL_X = 24;
constexpr int K_CTRL_Z = 26;

// Scan codes of extended keys; getch returns 0 and then one of these.
constexpr int SC_SHIFT_TAB = 15;
constexpr int SC_F1 = 59;
constexpr int SC_F10 = 68;
constexpr int SC_HOME = 71;
constexpr int SC_UP = 72;
constexpr int SC_PGUP = 73;
constexpr int SC_LEFT = 75;
constexpr int SC_RIGHT = 77;
constexpr int SC_END = 79;
constexpr int SC_DOWN = 80;
constexpr int SC_PGDN = 81;
constexpr int SC_INS = 82;
constexpr int SC_DEL = 83;

struct Cell {
    unsigned char ch;
    unsigned char attr;  // background in the high nibble, foreground low
};

struct text_info {
    unsigned char winleft, wintop, winright, winbottom;
    unsigned char attribute, normattr;
    unsigned char currmode;
    unsigned char screenheight, screenwidth;
    unsigned char curx, cury;
};

// Thrown by getch on the headless backend when its key script is used up,
// so that a scripted run ends instead of waiting for ever.
struct EndOfInput {};

// Thrown by getch and kbhit on the terminal when the user, asked to make a
// terminal too small for the screen larger, chose to leave instead.  The
// console cannot end the program itself: the program has its own things to
// put back first.
struct LeftWhileTooSmall {};

// --- conio-style API (coordinates 1-based, column first) -----------------
void window(int left, int top, int right, int bottom);
void gotoxy(int x, int y);
int wherex();
int wherey();
void textcolor(int c);
void textbackground(int c);
void textattr(int a);
void clrscr();
int cprintf(const char *format, ...) __attribute__((format(printf, 1, 2)));
int vcprintf(const char *format, va_list ap);
int cputs(const char *s);
int putch(int c);
void insline();
int gettext(int left, int top, int right, int bottom, void *dest);
int puttext(int left, int top, int right, int bottom, const void *source);
void gettextinfo(text_info *info);
void textmode(int mode);
int getch();
int kbhit();
// Whether the key getch returned last came in a paste rather than from the
// keyboard (on the terminal, text it sent in bracketed-paste mode).  A
// paste holds only characters; its line ends arrive as ENTER.
bool key_pasted();

// The bell: character 7 on standard output (counted by the headless backend).
void bell();

// --- lifetime -------------------------------------------------------------
// Until start_screen is called the console is in line mode: cputs, cprintf
// and putch go straight to standard output and getch still reads keys, so
// start-up messages appear on the terminal as the user left it.
void start_screen();
// Why start_screen could not show the screen: standard input or output is
// not a terminal, or the terminal cannot move its cursor.  "" when it can.
std::string screen_problem();
// Leaves full-screen mode and gives the terminal back as it was.
void end_screen();
bool screen_started();

// Hands the real terminal to another program (the help viewer) and takes it
// back afterwards; a no-op on the headless backend.
void suspend_screen();
void resume_screen();

// Tells the console which program we have started and are waiting for
// (0 when none), so that if we are ended by a signal it is ended too
// instead of being left on the terminal.
void set_child_process(int pid);

// Backend choice; the program picks the terminal when standard input and
// output are terminals, the tests pick headless.
void use_terminal_backend();
void use_headless_backend();

// Reset the virtual screen to its power-on state (whole-screen window,
// attribute 7, cursor at 1,1, line mode).  Used between tests.
void reset();

// Direct read access to the virtual screen, for tests and the renderer.
Cell cell_at(int x, int y);  // screen coordinates, 1-based

namespace headless {
// Key script.  push_ext queues 0 and then the scan code.
void push_key(int code);
// A key that kbhit does not see until getch takes it.
void push_key_on_wait(int code);
// When the script is used up, getch returns this key instead of throwing
// EndOfInput (a negative code restores the throw).  For runs without a
// person, such as the batch maker.
void set_idle_key(int code);
void push_text(const std::string &text);
// Text as a terminal sends a paste: every character marked pasted, and
// '\n' an ENTER like '\r'.
void push_paste(const std::string &text);
void push_ext(int scan_code);
void clear_keys();
int keys_left();
// The video mode gettextinfo reports (default MODE_C80).
void set_video_mode(int mode);
int bells();
// Screen contents: one row of 80 characters (CP437 bytes), or all 25 rows
// joined with '\n'.
std::string row_text(int y);
std::string text(int x, int y, int length);
std::string dump();
// Foreground and background of a cell.
int fg_at(int x, int y);
int bg_at(int x, int y);
}  // namespace headless

}  // namespace con
