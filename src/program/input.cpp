// INPUT: line editor, pause prompt, character classes.
//
// Every answer the user types goes through input(), which edits one field
// in place at the cursor.  The field may run over several rows of an
// 80-column window; put_bs() is what lets the cursor walk back across a row
// boundary, since a plain backspace stops at column 1.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "program/lexigrv.h"

const char input_chars[] = "\\,. /;'[]-=<>?:\"!@#$%&*()+{}";
const char file_name_chars[] = "\\,. /;'[]-=<>?:\"!@#$%&*()+{}_~";

namespace {

constexpr unsigned NUMERIC = CC_INTEGER | CC_REAL;
// What a numeric field keeps of the caller's code; letters, the blank and
// legal_chars go, all ten digits come in.
constexpr unsigned NUMERIC_KEEPS = CC_NO_NEWLINE | CC_INTEGER | CC_REAL | CC_ZERO_OK | CC_MINUS | CC_PASTE_LINES;

constexpr char BLANK = ' ';
constexpr char STOP = '.';
constexpr char MINUS = '-';
constexpr int FIRST_PRINTABLE = ' ';

// ------------------------------------------------------- character classes
// Ctrl+letter keys that type accented letters, for keyboards without them.
struct accent_key {
    unsigned char key;
    unsigned char letter;
    unsigned needs;
};
constexpr accent_key ACCENT_KEYS[] = {
    {1, 131, CC_LOWER},   // Ctrl+A â
    {3, 135, CC_LOWER},   // Ctrl+C ç
    {5, 136, CC_LOWER},   // Ctrl+E ê
    {14, 164, CC_LOWER},  // Ctrl+N ñ
    {15, 147, CC_LOWER},  // Ctrl+O ô
    {16, 140, CC_LOWER},  // Ctrl+P î
    {18, 138, CC_LOWER},  // Ctrl+R è
    {19, 133, CC_LOWER},  // Ctrl+S à
    {21, 150, CC_LOWER},  // Ctrl+U û
    {23, 130, CC_LOWER},  // Ctrl+W é
    {25, 151, CC_LOWER},  // Ctrl+Y ù
    {2, 165, CC_UPPER},   // Ctrl+B Ñ
    {17, 144, CC_UPPER},  // Ctrl+Q É
    {22, 128, CC_UPPER},  // Ctrl+V Ç
};

unsigned char byte(char c) { return static_cast<unsigned char>(c); }

bool is_ascii_upper(char c) { return byte(c) >= 'A' && byte(c) <= 'Z'; }
bool is_ascii_lower(char c) { return byte(c) >= 'a' && byte(c) <= 'z'; }
constexpr int ASCII_CASE_SHIFT = 'a' - 'A';

}  // namespace

int is_in(char c, const char *string) {
    if (!string) return 0;
    for (const char *p = string; *p; ++p)
        if (*p == c) return 1;
    return 0;
}

void strip_blanks(char *b) {
    for (std::size_t n = std::strlen(b); n > 0; --n) {
        char &last = b[n - 1];
        if (last != '\n' && last != '\r' && last != BLANK) return;
        last = 0;
    }
}

char *strupr(char *s) {
    for (char *p = s; *p; ++p)
        if (is_ascii_lower(*p)) *p = static_cast<char>(*p - ASCII_CASE_SHIFT);
    return s;
}

char *strlwr(char *s) {
    for (char *p = s; *p; ++p)
        if (is_ascii_upper(*p)) *p = static_cast<char>(*p + ASCII_CASE_SHIFT);
    return s;
}

// ------------------------------------------------------- the character filter
namespace {

char accent_letter(char c, unsigned code) {
    for (const auto &key : ACCENT_KEYS)
        if (byte(c) == key.key && (code & key.needs)) return static_cast<char>(key.letter);
    return 0;
}

unsigned case_bits(unsigned code) { return code & (CC_LOWER | CC_UPPER); }

}  // namespace

char is_legal_char(char c, unsigned int code, const char *legal_chars, int index) {
    if (is_in(c, legal_chars) && !(code & NUMERIC)) return c;
    if ((code & CC_LOWER) && isLower(c)) return c;
    if ((code & CC_UPPER) && isUpper(c)) return c;
    if (case_bits(code) == CC_LOWER && isUpper(c)) return toLower(c);
    if (case_bits(code) == CC_UPPER && isLower(c)) return toUpper(c);
    if ((code & CC_DIGITS) && c >= '1' && c <= '9') return c;
    if ((code & CC_ZERO) && c == '0') return c;
    if ((code & CC_MINUS) && c == MINUS && index == 0) return c;
    if ((code & CC_REAL) && c == STOP) return c;
    if ((code & CC_BLANK) && c == BLANK) return c;
    // Only the accent keys of the field's own case: a capitals-only field
    // offers the three accented capitals and nothing else.
    return accent_letter(c, code);
}

// ------------------------------------------------------- editing primitives
void put_bs() {
    if (con::wherex() != 1)
        con::cputs("\b");
    else if (con::wherey() != 1)
        con::gotoxy(con::SCREEN_COLS, con::wherey() - 1);
}

namespace {

void put_bs_times(int n) {
    for (int i = 0; i < n; ++i) put_bs();
}

void overwrite_character(char c, int &index, int &high_index, char *buff) {
    buff[index++] = c;
    if (index > high_index) buff[++high_index] = 0;
    con::putch(byte(c));
}

void insert_character(char c, int &index, int &high_index, char *buff) {
    con::cprintf("%c%s", c, buff + index);
    put_bs_times(high_index - index);
    std::memmove(buff + index + 1, buff + index, static_cast<std::size_t>(high_index - index));
    buff[index++] = c;
    buff[++high_index] = 0;
}

}  // namespace

void accept_character(char c, int *ind, int *hi_ind, char *buff, char insert_toggle, int largest) {
    int &index = *ind;
    int &high_index = *hi_ind;
    // Overwriting inside a full field is allowed; only growing it is not.
    if (!insert_toggle && (index < high_index || high_index < largest))
        overwrite_character(c, index, high_index, buff);
    else if (high_index < largest)
        insert_character(c, index, high_index, buff);
}

void delete_character(int *ind, int *hi_ind, char *buff) {
    int &index = *ind;
    int &high_index = *hi_ind;
    if (index < 0 || high_index == 0) {
        index = 0;
        return;
    }
    if (index == high_index) {
        put_bs();
        --index;
    }
    for (int i = index; i < high_index; ++i) {
        buff[i] = buff[i + 1];
        if (buff[i]) con::putch(byte(buff[i]));
    }
    con::cputs(" ");
    put_bs_times(high_index - index);
    --high_index;
}

// ------------------------------------------------------- the line editor
namespace {

struct Field {
    char *buffer;
    char initial[MAX_PATH_LEN + 1];  // a copy: callers may edit the initial text in place
    int smallest, largest;
    unsigned code;
    const char *legal_chars;
    int index, high_index;
    char insert_toggle;
};

// Moves the cursor to position pos, by put_bs going left and by writing
// the characters passed going right, so the screen keeps showing the text.
void move_to(Field &f, int pos) {
    if (pos < f.index) {
        put_bs_times(f.index - pos);
    } else {
        for (int i = f.index; i < pos; ++i) con::putch(byte(f.buffer[i]));
    }
    f.index = pos;
}

void delete_at(Field &f, int pos) {
    move_to(f, pos);
    delete_character(&f.index, &f.high_index, f.buffer);
}

void empty_field(Field &f) {
    while (f.high_index > 0) delete_character(&f.index, &f.high_index, f.buffer);
}

void put_back_initial(Field &f) {
    empty_field(f);
    std::strcpy(f.buffer, f.initial);
    con::cprintf("%s", f.buffer);
    f.index = f.high_index = static_cast<int>(std::strlen(f.buffer));
}

// ---- editing keys; each answers whether it did something
bool key_delete(Field &f) {
    delete_character(&f.index, &f.high_index, f.buffer);
    return true;
}

bool key_insert(Field &f) {
    f.insert_toggle = static_cast<char>(1 - f.insert_toggle);
    return true;
}

bool key_left(Field &f) {
    if (f.index == 0) return false;
    put_bs();
    --f.index;
    return true;
}

bool key_backspace(Field &f) {
    if (!key_left(f)) return false;
    delete_character(&f.index, &f.high_index, f.buffer);
    return true;
}

bool key_right(Field &f) {
    if (f.index >= f.high_index) return false;
    con::putch(byte(f.buffer[f.index++]));
    return true;
}

bool key_end(Field &f) {
    move_to(f, f.high_index);
    return true;
}

bool key_home(Field &f) {
    move_to(f, 0);
    return true;
}

bool key_clear(Field &f) {
    empty_field(f);
    return true;
}

bool key_undo(Field &f) {
    put_back_initial(f);
    return true;
}

struct edit_key {
    bool extended;
    int code;
    bool (*act)(Field &);
};
// Searched in order; the first match acts.
constexpr edit_key EDIT_KEYS[] = {
    {true, con::SC_DEL, key_delete},
    {true, con::SC_INS, key_insert},
    {true, con::SC_LEFT, key_left},
    {false, con::K_BACKSPACE, key_backspace},
    {true, con::SC_RIGHT, key_right},
    {false, con::K_TAB, key_end},
    {true, con::SC_END, key_end},
    {true, con::SC_HOME, key_home},
    {true, con::SC_SHIFT_TAB, key_home},
    {false, con::K_CTRL_X, key_clear},
    {false, con::K_CTRL_Z, key_undo},
    {false, con::K_CTRL_K, key_undo},
    {false, con::K_ESC, key_undo},  // and then ENTER
};

bool do_edit_key(Field &f, bool extended, int c) {
    for (const auto &key : EDIT_KEYS)
        if (key.extended == extended && key.code == c) return key.act(f);
    return false;
}

// ---- checks on ENTER; each may correct the text on screen, and clears
// flag when the entry is refused
void trim_blanks(Field &f, char &) {
    if (!(f.code & CC_BLANK)) return;
    move_to(f, 0);
    while (f.high_index > 0 && f.buffer[0] == BLANK) delete_character(&f.index, &f.high_index, f.buffer);
    move_to(f, f.high_index);
    while (f.high_index > 0 && f.buffer[f.high_index - 1] == BLANK)
        delete_character(&f.index, &f.high_index, f.buffer);
}

// The scan goes on past the character that slides into a deleted sign's
// place, so a run of signs is thinned rather than removed in one go.
void refuse_misplaced_minus(Field &f, char &flag) {
    if (!(f.code & CC_MINUS) || !(f.code & NUMERIC)) return;
    if (std::strcmp(f.buffer, "-") == 0) {
        delete_at(f, 0);
        flag = 0;
        return;
    }
    for (int i = 1; i < f.high_index; ++i) {
        if (f.buffer[i] != MINUS) continue;
        delete_at(f, i);
        flag = 0;
    }
}

// Keeps the first full stop and deletes the others, right to left.
void refuse_extra_stops(Field &f, char &flag) {
    if (!(f.code & CC_REAL) || !flag) return;
    const char *first = std::strchr(f.buffer, STOP);
    if (!first || !std::strchr(first + 1, STOP)) return;
    int first_pos = static_cast<int>(first - f.buffer);
    move_to(f, f.high_index - 1);
    for (int i = f.high_index - 1; i > first_pos; --i)
        if (f.buffer[i] == STOP) delete_at(f, i);
    flag = 0;
}

void refuse_zero_integer(Field &f, char &flag) {
    if (!(f.code & CC_INTEGER) || (f.code & CC_ZERO_OK) || !flag) return;
    // strtol rather than atoi: a long row of digits must not overflow.
    if (std::strtol(f.buffer, nullptr, 10) != 0) return;
    empty_field(f);
    flag = 0;
}

void refuse_zero_real(Field &f, char &flag) {
    if (!(f.code & CC_REAL) || (f.code & CC_ZERO_OK) || !flag) return;
    if (std::strtod(f.buffer, nullptr) != 0.0) return;
    empty_field(f);
    flag = 0;
}

// The capital is shown at once; the user sees it and presses ENTER again.
void refuse_small_first(Field &f, char &flag) {
    if (!(f.code & CC_CAPITAL_FIRST) || f.high_index == 0 || isUpper(f.buffer[0])) return;
    move_to(f, 0);
    f.buffer[0] = toUpper(f.buffer[0]);
    con::putch(byte(f.buffer[0]));
    put_bs();
    flag = 0;
}

bool keeps_two_blanks(const Field &f, int pos) {
    return (f.code & CC_STOP_TWO_BLANKS) && pos > 0 && f.buffer[pos - 1] == STOP;
}

void cut_blank_runs(Field &f, char &) {
    if (!(f.code & CC_ONE_BLANK)) return;
    move_to(f, 0);
    while (f.index < f.high_index) {
        int pos = f.index;
        if (f.buffer[pos] == BLANK && f.buffer[pos + 1] == BLANK && !keeps_two_blanks(f, pos))
            delete_character(&f.index, &f.high_index, f.buffer);
        else
            move_to(f, pos + 1);
    }
}

void refuse_short(Field &f, char &flag) {
    if (f.high_index < f.smallest) flag = 0;
}

// In this order: the corrections of the early checks feed the later ones.
constexpr void (*ENTER_CHECKS[])(Field &, char &) = {
    trim_blanks,        refuse_misplaced_minus, refuse_extra_stops,
    refuse_zero_integer, refuse_zero_real,      refuse_small_first,
    cut_blank_runs,     refuse_short,
};

char entry_accepted(Field &f) {
    char flag = 1;
    for (auto check : ENTER_CHECKS) check(f, flag);
    return flag;
}

unsigned adjusted_code(unsigned code) {
    if (code & NUMERIC) code = (code & NUMERIC_KEEPS) | CC_DIGITS | CC_ZERO;
    if (code & CC_REAL) code &= ~CC_INTEGER;
    if (code & CC_CAPITAL_FIRST) code |= CC_UPPER;
    if (code & CC_STOP_TWO_BLANKS) code |= CC_ONE_BLANK;
    return code;
}

// ---- a paste: text, not keys.  What the field takes of it goes in and the
// rest is dropped without a bell, which would ring for every character of a
// long paste.  Its control characters (the accent keys among them) are no
// editing keys, and its line ends are dropped, save in a field that takes a
// line of a paste as one entry.
char pasted_character(int c) { return static_cast<char>(c == con::K_TAB ? BLANK : c); }

// Answers whether the entry is complete.
bool take_pasted(Field &f, int c) {
    if (c == con::K_ENTER) return (f.code & CC_PASTE_LINES) && f.high_index > 0 && entry_accepted(f);
    const char pc = pasted_character(c);
    if (byte(pc) < FIRST_PRINTABLE) return false;
    if (const char cr = is_legal_char(pc, f.code, f.legal_chars, f.index))
        accept_character(cr, &f.index, &f.high_index, f.buffer, f.insert_toggle, f.largest);
    return false;
}

void start_field(Field &f, char *buffer, const char *initial, int smallest, int largest, unsigned code,
                 const char *legal_chars) {
    f.code = adjusted_code(code);
    f.largest = std::clamp(largest, 0, MAX_PATH_LEN);
    f.smallest = smallest;
    // A field that can never be long enough would hold the user for ever:
    // ENTER is the only way out.
    f.smallest = std::clamp(f.smallest, 0, f.largest);
    f.legal_chars = legal_chars;
    std::snprintf(f.initial, static_cast<std::size_t>(f.largest) + 1, "%s", initial ? initial : "");
    f.buffer = buffer;
    std::strcpy(f.buffer, f.initial);
    f.index = f.high_index = static_cast<int>(std::strlen(f.buffer));
    f.insert_toggle = 0;
    use_colours(role::input);
    con::cprintf("%s", f.buffer);
}

}  // namespace

void input(char *buffer, const char *initial, int smallest, int largest, unsigned int code,
           const char *legal_chars) {
    Field f;
    start_field(f, buffer, initial, smallest, largest, code, legal_chars);
    char flag = 0;
    while (!flag) {
        char ok = 0;
        int c = con::getch();
        if (con::key_pasted()) {
            flag = take_pasted(f, c);
            continue;
        }
        bool ctrl_flag = (c == 0);
        if (ctrl_flag) c = con::getch();
        char cr = is_legal_char(static_cast<char>(c), f.code, f.legal_chars, f.index);
        bool stored = cr && !ctrl_flag;
        if (stored) {
            accept_character(cr, &f.index, &f.high_index, f.buffer, f.insert_toggle, f.largest);
            ok = 1;
        } else if (do_edit_key(f, ctrl_flag, c)) {
            ok = 1;
        }
        if (!stored && !ctrl_flag && (c == con::K_ENTER || c == con::K_ESC)) flag = entry_accepted(f);
        if (!flag && !ok) con::bell();
    }
    if (!(f.code & CC_NO_NEWLINE)) {
        // From the end of the text, so a field that wraps keeps its last row.
        move_to(f, f.high_index);
        con::cputs("\r\n");
    }
}

// ------------------------------------------------------- the pause prompt
int typed_key() {
    for (;;) {
        const int c = con::getch();
        if (!con::key_pasted()) return c;
    }
}

void wait_for_any_key() {
    if (typed_key() == 0) con::getch();
}

int get_c(int esc_flag) {
    use_colours(role::prompt);
    con::cputs(esc_flag ? "\r\nHit the ENTER key to continue or the ESCape key ... "
                        : "\r\nHit the ENTER key to continue ... ");
    use_colours(role::menu);
    con::cputs(" \b");
    for (;;) {
        int c = typed_key();
        if (c == con::K_ESC && esc_flag) return 1;
        if (c == con::K_ENTER) return 0;
        con::bell();
    }
}
