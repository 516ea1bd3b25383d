// Key decoding: curses key codes and raw terminal bytes to the codes of the
// text console (a byte, or EXTENDED + scan code for the keys without one).
#define NCURSES_NOMACROS
#include "console/keys.h"

#include <curses.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "codepage/cp437.h"
#include "codepage/utf8.h"
#include "console/backend.h"
#include "console/console.h"

namespace con::detail {
namespace {

constexpr int extended(int scan) { return EXTENDED + scan; }

// curses has no names for the paste brackets, so they get codes of our own,
// far above the ones ncurses deals out from KEY_MAX on to the extended keys
// of a terminal description (a clash would make some Alt key a paste).
constexpr int CURSES_PASTE_START = KEY_MAX + 0x1000;
constexpr int CURSES_PASTE_END = CURSES_PASTE_START + 1;

struct CursesKey {
    int curses_code;
    int key;
};

// Keypad keys (A1 ... C3) stand for the cursor keys printed on them; Find
// and Select are what some terminals send for Home and End.
constexpr CursesKey CURSES_KEYS[] = {
    {KEY_HOME, extended(SC_HOME)},    {KEY_A1, extended(SC_HOME)},
    {KEY_FIND, extended(SC_HOME)},    {KEY_UP, extended(SC_UP)},
    {KEY_PPAGE, extended(SC_PGUP)},   {KEY_A3, extended(SC_PGUP)},
    {KEY_LEFT, extended(SC_LEFT)},    {KEY_RIGHT, extended(SC_RIGHT)},
    {KEY_END, extended(SC_END)},      {KEY_C1, extended(SC_END)},
    {KEY_SELECT, extended(SC_END)},   {KEY_DOWN, extended(SC_DOWN)},
    {KEY_NPAGE, extended(SC_PGDN)},   {KEY_C3, extended(SC_PGDN)},
    {KEY_IC, extended(SC_INS)},       {KEY_DC, extended(SC_DEL)},
    {KEY_BTAB, extended(SC_SHIFT_TAB)},
    {KEY_F(1), extended(SC_F1)},      {KEY_F(2), extended(SC_F1 + 1)},
    {KEY_F(3), extended(SC_F1 + 2)},  {KEY_F(4), extended(SC_F1 + 3)},
    {KEY_F(5), extended(SC_F1 + 4)},  {KEY_F(6), extended(SC_F1 + 5)},
    {KEY_F(7), extended(SC_F1 + 6)},  {KEY_F(8), extended(SC_F1 + 7)},
    {KEY_F(9), extended(SC_F1 + 8)},  {KEY_F(10), extended(SC_F10)},
    {KEY_ENTER, K_ENTER},             {KEY_BACKSPACE, K_BACKSPACE},
    {CURSES_PASTE_START, PASTE_START}, {CURSES_PASTE_END, PASTE_END},
};

// What xterm, VT220, rxvt and the Linux console send, in normal and in
// application cursor mode.
constexpr EscapeSequence ESCAPE_SEQUENCES[] = {
    {"\x1b[A", KEY_UP},      {"\x1b[B", KEY_DOWN},    {"\x1b[C", KEY_RIGHT},
    {"\x1b[D", KEY_LEFT},    {"\x1bOA", KEY_UP},      {"\x1bOB", KEY_DOWN},
    {"\x1bOC", KEY_RIGHT},   {"\x1bOD", KEY_LEFT},    {"\x1b[H", KEY_HOME},
    {"\x1b[F", KEY_END},     {"\x1bOH", KEY_HOME},    {"\x1bOF", KEY_END},
    {"\x1b[1~", KEY_HOME},   {"\x1b[7~", KEY_HOME},   {"\x1b[4~", KEY_END},
    {"\x1b[8~", KEY_END},    {"\x1b[2~", KEY_IC},     {"\x1b[3~", KEY_DC},
    {"\x1b[5~", KEY_PPAGE},  {"\x1b[6~", KEY_NPAGE},  {"\x1b[Z", KEY_BTAB},
    {"\x1bOP", KEY_F(1)},    {"\x1bOQ", KEY_F(2)},    {"\x1bOR", KEY_F(3)},
    {"\x1bOS", KEY_F(4)},    {"\x1b[11~", KEY_F(1)},  {"\x1b[12~", KEY_F(2)},
    {"\x1b[13~", KEY_F(3)},  {"\x1b[14~", KEY_F(4)},  {"\x1b[15~", KEY_F(5)},
    {"\x1b[17~", KEY_F(6)},  {"\x1b[18~", KEY_F(7)},  {"\x1b[19~", KEY_F(8)},
    {"\x1b[20~", KEY_F(9)},  {"\x1b[21~", KEY_F(10)}, {"\x1b[[A", KEY_F(1)},
    {"\x1b[[B", KEY_F(2)},   {"\x1b[[C", KEY_F(3)},   {"\x1b[[D", KEY_F(4)},
    {"\x1b[[E", KEY_F(5)},  {"\x1b[200~", CURSES_PASTE_START}, {"\x1b[201~", CURSES_PASTE_END},
};

// Alt and a key of the main block gives that key's scan code, except on the
// digit row, whose Alt codes the BIOS moved to 120 on.  Each row runs on
// without a gap from its first scan code.
struct AltRow {
    const char *keys;
    int first_scan;
};
constexpr AltRow ALT_ROWS[] = {
    {"1234567890-=", 120},
    {"qwertyuiop[]", 16},
    {"asdfghjkl;'`", 30},
    {"\\zxcvbnm,./", 43},
};

// What the request for a larger terminal names as its way out.
constexpr int SMALL_TERMINAL_EXITS[] = {K_ESC, 'q', 'Q'};

struct AltKey {
    int key;
    int alt;
};
constexpr AltKey ALT_CONTROL_KEYS[] = {
    {K_ESC, extended(1)},
    {K_BACKSPACE, extended(14)},
    {K_ENTER, extended(28)},
    {K_TAB, extended(165)},
};

constexpr unsigned char ESC = 0x1b;
constexpr unsigned char DEL = 0x7f;
constexpr char32_t FIRST_NON_ASCII = 0x80;

// An escape sequence: ESC [ parameters final, ESC [ [ letter, or ESC O
// letter; or ESC and a key that came with it.
std::size_t escape_length(std::string_view s) {
    if (s.size() < 2) return 0;
    if (s[1] == 'O') return s.size() >= 3 ? 3 : 0;
    if (s[1] != '[') {
        const std::size_t n = key_length(s.substr(1));
        return n ? n + 1 : 0;
    }
    if (s.size() >= 3 && s[2] == '[') return s.size() >= 4 ? 4 : 0;
    for (std::size_t i = 2; i < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b >= 0x40 && b <= 0x7E) return i + 1;
    }
    return 0;
}

bool is_csi_or_ss3(std::string_view s) { return s.size() >= 2 && (s[1] == '[' || s[1] == 'O'); }

int key_from_sequence(std::string_view s) {
    if (!is_csi_or_ss3(s)) return alt_key(key_from_bytes(s.substr(1)));
    for (const EscapeSequence &e : ESCAPE_SEQUENCES)
        if (s == e.bytes) return key_from_curses(true, static_cast<unsigned>(e.curses_code));
    return NOT_A_KEY;
}

}  // namespace

int key_from_curses(bool function_key, unsigned value) {
    if (!function_key) return key_from_character(static_cast<char32_t>(value));
    for (const CursesKey &k : CURSES_KEYS)
        if (static_cast<unsigned>(k.curses_code) == value) return k.key;
    return NOT_A_KEY;
}

int key_from_character(char32_t cp) {
    if (cp == 0) return NOT_A_KEY;
    if (cp == '\n') return K_ENTER;
    if (cp == DEL) return K_BACKSPACE;
    if (cp < FIRST_NON_ASCII) return static_cast<int>(cp);
    const int b = codepage::unicode_to_cp437(cp);
    return b >= 0 ? b : NOT_A_KEY;
}

int alt_key(int key) {
    for (const AltKey &k : ALT_CONTROL_KEYS)
        if (k.key == key) return k.alt;
    if (key <= 0 || key >= static_cast<int>(FIRST_NON_ASCII)) return NOT_A_KEY;
    const char c = static_cast<char>(key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key);
    for (const AltRow &row : ALT_ROWS)
        if (const char *at = std::strchr(row.keys, c))
            return extended(row.first_scan + static_cast<int>(at - row.keys));
    return NOT_A_KEY;
}

int PasteBrackets::pass(int key) {
    if (key == PASTE_START || key == PASTE_END) {
        inside_ = key == PASTE_START;
        return NOT_A_KEY;
    }
    if (!inside_ || key == NOT_A_KEY) return key;
    return key < EXTENDED ? key | PASTED : NOT_A_KEY;
}

bool leaves_small_terminal(int key) {
    return std::find(std::begin(SMALL_TERMINAL_EXITS), std::end(SMALL_TERMINAL_EXITS), key) !=
           std::end(SMALL_TERMINAL_EXITS);
}

EscapeSequenceTable escape_sequences() { return {ESCAPE_SEQUENCES, std::size(ESCAPE_SEQUENCES)}; }

std::size_t key_length(std::string_view pending) {
    if (pending.empty()) return 0;
    const auto first = static_cast<unsigned char>(pending[0]);
    if (first == ESC) return escape_length(pending);
    const std::size_t n = codepage::utf8_length(first);
    if (n == 1) return 1;
    for (std::size_t i = 1; i < n && i < pending.size(); ++i)
        if (!codepage::is_utf8_continuation(static_cast<unsigned char>(pending[i]))) return i;  // broken: not a key
    return pending.size() >= n ? n : 0;
}

int key_from_bytes(std::string_view bytes) {
    if (bytes.empty()) return NOT_A_KEY;
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (bytes.size() == 1) return first < FIRST_NON_ASCII ? key_from_character(first) : NOT_A_KEY;
    if (first == ESC) return key_from_sequence(bytes);
    char32_t cp;
    return codepage::decode_utf8(bytes, &cp) == bytes.size() ? key_from_character(cp) : NOT_A_KEY;
}

}  // namespace con::detail
