// The virtual 80x25 screen and the conio-style operations on it.  Output is
// only written into cells here; a backend shows the cells when input is
// awaited, so drawing costs nothing on the terminal until then.
#include "console/console.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "console/backend.h"
#include "console/restore.h"

namespace con {
namespace {

constexpr unsigned char DEFAULT_ATTR = 7;

// The window edges are inclusive screen coordinates counted from 1, while x and y count from 1
// inside the window. The window and gotoxy functions ignore values out of range, so the drawing
// code indexes cells without checking.
struct Screen {
    Cell cells[SCREEN_ROWS][SCREEN_COLS];
    int left = 1, top = 1, right = SCREEN_COLS, bottom = SCREEN_ROWS;
    int x = 1, y = 1;  // cursor, relative to the window
    unsigned char attr = DEFAULT_ATTR;
    int mode = -1;  // -1: as the backend found it
    bool full_screen = false;
    int pending_scan = -1;  // second half of an extended key
    bool pasted = false;    // the key getch returned last came in a paste

    Screen() {
        for (auto &row : cells)
            for (auto &c : row) c = {' ', DEFAULT_ATTR};
    }
};

Screen screen;
std::unique_ptr<detail::Backend> backend;

// Creates a headless backend on first use if none was chosen, so callers need no null check.
detail::Backend &active() {
    if (!backend) backend = detail::make_headless_backend();
    return *backend;
}

int window_width() { return screen.right - screen.left + 1; }
int window_height() { return screen.bottom - screen.top + 1; }

Cell &cell_ref(int sx, int sy) { return screen.cells[sy - 1][sx - 1]; }

void blank_row(int sy) {
    for (int sx = screen.left; sx <= screen.right; ++sx) cell_ref(sx, sy) = {' ', screen.attr};
}

// Rows are copied from the top down, so each one is read before it is overwritten; columns outside
// the window stay put.
void scroll_window_up() {
    for (int sy = screen.top; sy < screen.bottom; ++sy)
        for (int sx = screen.left; sx <= screen.right; ++sx) cell_ref(sx, sy) = cell_ref(sx, sy + 1);
    blank_row(screen.bottom);
}

void line_feed() {
    if (screen.y < window_height())
        ++screen.y;
    else
        scroll_window_up();
}

// A line feed keeps the column, so text needs a carriage return as well to start at the left edge,
// and a backspace moves the cursor without erasing.
void write_char(unsigned char c) {
    switch (c) {
    case '\n': line_feed(); return;
    case '\r': screen.x = 1; return;
    case '\b':
        if (screen.x > 1) --screen.x;
        return;
    case 7: active().bell(); return;
    default: break;
    }
    cell_ref(screen.left + screen.x - 1, screen.top + screen.y - 1) = {c, screen.attr};
    // Wrapping happens as soon as the last column is filled, so a character in the bottom right
    // cell scrolls the window at once.
    if (++screen.x > window_width()) {
        screen.x = 1;
        line_feed();
    }
}

// In line mode the bytes go to the backend untouched, and neither the cells nor the cursor change.
void write_bytes(const char *s, std::size_t n) {
    if (!screen.full_screen) {
        active().line_output(s, n);
        return;
    }
    for (std::size_t i = 0; i < n; ++i) write_char(static_cast<unsigned char>(s[i]));
}

bool inside_screen(int left, int top, int right, int bottom) {
    return left >= 1 && top >= 1 && right <= SCREEN_COLS && bottom <= SCREEN_ROWS && left <= right &&
           top <= bottom;
}

}  // namespace

// ------------------------------------------------------------- conio API
void window(int left, int top, int right, int bottom) {
    if (!inside_screen(left, top, right, bottom)) return;
    screen.left = left;
    screen.top = top;
    screen.right = right;
    screen.bottom = bottom;
    screen.x = screen.y = 1;
}

void gotoxy(int x, int y) {
    if (x < 1 || y < 1 || x > window_width() || y > window_height()) return;
    screen.x = x;
    screen.y = y;
}

int wherex() { return screen.x; }
int wherey() { return screen.y; }

void textcolor(int c) { screen.attr = static_cast<unsigned char>((screen.attr & 0xF0) | (c & 0x0F)); }
void textbackground(int c) {
    // Only three bits of colour are kept and bit 7 is cleared: attribute 0x07 with background 1
    // becomes 0x17.
    screen.attr = static_cast<unsigned char>((screen.attr & 0x0F) | ((c & 0x07) << 4));
}
void textattr(int a) { screen.attr = static_cast<unsigned char>(a); }

void clrscr() {
    for (int sy = screen.top; sy <= screen.bottom; ++sy) blank_row(sy);
    screen.x = screen.y = 1;
}

int vcprintf(const char *format, va_list ap) {
    char small[512];
    va_list copy;
    // The first vsnprintf uses up its argument list, so it gets a copy and ap stays fresh for a
    // second pass. Up to 511 bytes fit in the small buffer; from 512 on, n gives the exact size
    // for the vector, plus one for the terminator.
    va_copy(copy, ap);
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) return n;
    if (static_cast<std::size_t>(n) < sizeof small) {
        write_bytes(small, static_cast<std::size_t>(n));
        return n;
    }
    std::vector<char> big(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), format, ap);
    write_bytes(big.data(), static_cast<std::size_t>(n));
    return n;
}

int cprintf(const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = vcprintf(format, ap);
    va_end(ap);
    return n;
}

int cputs(const char *s) {
    write_bytes(s, std::strlen(s));
    return 0;
}

int putch(int c) {
    char b = static_cast<char>(c);
    write_bytes(&b, 1);
    return c & 0xFF;
}

// Works from the bottom row up, the reverse of scrolling, so no row is overwritten before it has
// been moved; the window's last row is lost and the cursor stays.
void insline() {
    int row = screen.top + screen.y - 1;
    for (int sy = screen.bottom; sy > row; --sy)
        for (int sx = screen.left; sx <= screen.right; ++sx) cell_ref(sx, sy) = cell_ref(sx, sy - 1);
    blank_row(row);
}

// Coordinates are those of the screen, not the window. The caller's buffer needs two bytes per
// cell, character then attribute, so 4000 for the whole screen; a bad rectangle returns 0 with the
// buffer untouched.
int gettext(int left, int top, int right, int bottom, void *dest) {
    if (!inside_screen(left, top, right, bottom)) return 0;
    auto *out = static_cast<unsigned char *>(dest);
    for (int sy = top; sy <= bottom; ++sy)
        for (int sx = left; sx <= right; ++sx) {
            *out++ = cell_ref(sx, sy).ch;
            *out++ = cell_ref(sx, sy).attr;
        }
    return 1;
}

int puttext(int left, int top, int right, int bottom, const void *source) {
    if (!inside_screen(left, top, right, bottom)) return 0;
    const auto *in = static_cast<const unsigned char *>(source);
    for (int sy = top; sy <= bottom; ++sy)
        for (int sx = left; sx <= right; ++sx) {
            cell_ref(sx, sy).ch = *in++;
            cell_ref(sx, sy).attr = *in++;
        }
    return 1;
}

void gettextinfo(text_info *info) {
    info->winleft = static_cast<unsigned char>(screen.left);
    info->wintop = static_cast<unsigned char>(screen.top);
    info->winright = static_cast<unsigned char>(screen.right);
    info->winbottom = static_cast<unsigned char>(screen.bottom);
    info->attribute = screen.attr;
    info->normattr = DEFAULT_ATTR;
    // A negative mode means none was set, so the backend is asked.
    info->currmode = static_cast<unsigned char>(screen.mode >= 0 ? screen.mode : active().video_mode());
    info->screenheight = SCREEN_ROWS;
    info->screenwidth = SCREEN_COLS;
    info->curx = static_cast<unsigned char>(screen.x);
    info->cury = static_cast<unsigned char>(screen.y);
}

void textmode(int mode) {
    screen.mode = mode;
    window(1, 1, SCREEN_COLS, SCREEN_ROWS);
}

// An extended key takes two calls: Up arrives as 256 + 72, the first call returns 0 and keeps 72,
// and the second returns 72 without asking the backend.
int getch() {
    screen.pasted = false;
    if (screen.pending_scan >= 0) {
        int scan = screen.pending_scan;
        screen.pending_scan = -1;
        return scan;
    }
    if (screen.full_screen) active().present();
    int code = active().read_key();
    // Tested before EXTENDED because the PASTED bit alone makes a code larger than 256: a pasted
    // 'A' is 0x1041 and must come out as 0x41.
    if (code & detail::PASTED) {
        screen.pasted = true;
        return code & 0xFF;
    }
    if (code >= detail::EXTENDED) {
        screen.pending_scan = code - detail::EXTENDED;
        return 0;
    }
    return code & 0xFF;
}

int kbhit() {
    // The kept half of an extended key counts as waiting, though the backend has already handed it
    // over.
    if (screen.pending_scan >= 0) return 1;
    return active().key_waiting() ? 1 : 0;
}

bool key_pasted() { return screen.pasted; }

void bell() { active().bell(); }

// ------------------------------------------------------------- lifetime
void start_screen() {
    if (screen.full_screen) return;
    active().start();
    // The flag is set last, so if start throws the console is still in line mode.
    screen.full_screen = true;
}

std::string screen_problem() { return active().screen_problem(); }

void end_screen() {
    if (!screen.full_screen) return;
    screen.full_screen = false;
    active().end();
}

bool screen_started() { return screen.full_screen; }
void suspend_screen() {
    if (screen.full_screen) active().suspend();
}
void resume_screen() {
    if (screen.full_screen) {
        active().resume();
        active().present();
    }
}

void set_child_process(int pid) { detail::set_child(static_cast<pid_t>(pid)); }

void use_terminal_backend() {
    // The old backend must give the screen back before the assignment destroys it.
    end_screen();
    backend = detail::make_terminal_backend();
}

void use_headless_backend() {
    end_screen();
    backend = detail::make_headless_backend();
}

// The backend and its queued keys are kept; a half-read extended key is forgotten.
void reset() { screen = Screen(); }

Cell cell_at(int x, int y) {
    if (x < 1 || y < 1 || x > SCREEN_COLS || y > SCREEN_ROWS) return {' ', DEFAULT_ATTR};
    return screen.cells[y - 1][x - 1];
}

namespace detail {
// The renderer needs the cursor in screen coordinates.
void cursor_position(int *sx, int *sy) {
    *sx = screen.left + screen.x - 1;
    *sy = screen.top + screen.y - 1;
}
}  // namespace detail

}  // namespace con
