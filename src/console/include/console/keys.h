// Turning what a terminal sends into the key codes of the text console.
// Pure functions, so the whole mapping is tested without a terminal.
#pragma once

#include <cstddef>
#include <string_view>

#include "console/backend.h"

namespace con::detail {

// What a terminal sent but the program has no key for (a mouse report, a
// letter code page 437 lacks, a sequence we do not know).
constexpr int NOT_A_KEY = -1;

// A key as curses names it: with function_key, value is a KEY_* code (what
// the terminal backend reads); without, value is a character, taken as
// key_from_character takes it.  Returns a byte, EXTENDED + scan code, a
// paste bracket (below), or NOT_A_KEY.
int key_from_curses(bool function_key, unsigned value);

// A typed character (a code point) as a key: Enter, Backspace and the
// CP437 letters.  NUL (Ctrl-Space) is not a key: as a 0 it would make the
// next key look like the second half of an extended one.
int key_from_character(char32_t cp);

// Alt with a key, which terminals send as ESC and then the key: the
// extended key of the DOS keyboard, or NOT_A_KEY when it had none.
int alt_key(int key);

// Bracketed paste: once asked with PASTE_MODE_ON, a terminal sends pasted
// text between two escape sequences, which decode to these two codes.
// Without them a pasted line end is an ENTER key, and a paste of a few
// lines runs through the menus and out of the program.
constexpr int PASTE_START = 2 * EXTENDED;
constexpr int PASTE_END = PASTE_START + 1;
constexpr char PASTE_MODE_ON[] = "\x1b[?2004h";
constexpr char PASTE_MODE_OFF[] = "\x1b[?2004l";

// Follows the paste brackets through the keys as they are decoded.
class PasteBrackets {
public:
    // The key as the console passes it on: marked PASTED between the
    // brackets; NOT_A_KEY for the brackets themselves, and for anything
    // between them that is not a character, since a paste is text.
    int pass(int key);
    // The terminal was away (lent to another program) and the end of a
    // paste may have gone with it: what comes next is typed.
    void forget() { inside_ = false; }

private:
    bool inside_ = false;
};

// The keys that leave the program from the request for a larger terminal:
// there the screen cannot be shown, so no menu can offer a way out.
bool leaves_small_terminal(int key);

// Escape sequences that terminals send for the extended keys and the paste
// brackets.  In line mode (before curses runs) they are decoded with this
// table; under curses the ones the terminal description lacks are added to
// curses' own decoder.
struct EscapeSequence {
    const char *bytes;
    int curses_code;  // a KEY_* code
};
struct EscapeSequenceTable {
    const EscapeSequence *entries;
    std::size_t count;
};
EscapeSequenceTable escape_sequences();

// How many bytes at the front of `pending` make up one key: a lone byte, a
// UTF-8 character, an escape sequence, or ESC and one of those (an Alt key).
// 0 when the key is not complete yet; a reader that times out waiting for
// more takes 1 byte (a lone ESC, or a broken character that is no key).
std::size_t key_length(std::string_view pending);

// One key's bytes (as measured by key_length) as a key code.
int key_from_bytes(std::string_view bytes);

}  // namespace con::detail
