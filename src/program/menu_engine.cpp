// MENU: the menu engine.  Every menu of the program is drawn and driven
// here from the shared menu description; the caller reads chosen_i and
// chosen_p back and loops.
#include <cstring>

#include "program/lexigrv.h"

namespace {

constexpr int NO_TARGET = -1;

bool has_pop_up(int i) { return pops[i] != nullptr && std::strlen(pops[i]) >= 2; }

int items_per_column() { return (n_items - 1) / columns + 1; }

void item_place(int i, int *x, int *y) {
    int r = items_per_column();
    *x = (i / r) * column_width + 1;
    *y = (i % r + 1) * spacing + headers;
}

bool on_screen(int x, int y) { return x >= 1 && x <= con::SCREEN_COLS && y >= 1 && y <= con::SCREEN_ROWS; }

// Writes an item's text at the cursor without letting it wrap onto the
// next row, and without touching the bottom-right cell through the cursor:
// a character there would scroll the whole screen up.
void write_item_text(const char *text) {
    int x = con::wherex(), y = con::wherey();
    int room = con::SCREEN_COLS - x + 1;
    int n = static_cast<int>(std::strlen(text));
    if (n > room) n = room;
    bool reaches_last_cell = y == con::SCREEN_ROWS && n == room;
    for (int k = 0; k < n - (reaches_last_cell ? 1 : 0); ++k) con::putch(text[k]);
    if (reaches_last_cell) {
        con::text_info info;
        con::gettextinfo(&info);
        unsigned char cell[2] = {static_cast<unsigned char>(text[n - 1]), info.attribute};
        con::puttext(con::SCREEN_COLS, con::SCREEN_ROWS, con::SCREEN_COLS, con::SCREEN_ROWS, cell);
    }
}

void draw_item(int i, role colours) {
    int x, y;
    item_place(i, &x, &y);
    if (!on_screen(x, y) || item[i] == nullptr) return;
    use_colours(colours);
    con::gotoxy(x, y);
    write_item_text(item[i]);
}

void draw_centred_title_band() {
    int x = (con::SCREEN_COLS - static_cast<int>(std::strlen(menu_title))) / 2;
    draw_title_band(menu_title, x < 1 ? 1 : x);
}

void draw_items() {
    for (int i = 0; i < n_items; ++i) draw_item(i, role::menu);
    draw_item(chosen_i, role::menu_hi);
    itemxy(chosen_i);
}

// ---------------------------------------------------- highlight targets
// Each returns the item to move to from k with r items per column, or
// NO_TARGET when the key cannot move there.
int up_target(int k, int r) { return k > 0 && k % r != 0 ? k - 1 : NO_TARGET; }
// k + 1 may not exist; new_item rings for that.
int down_target(int k, int r) { return (k % r) + 1 == (k + 1) % r ? k + 1 : NO_TARGET; }
int left_target(int k, int r) { return k - r >= 0 ? k - r : NO_TARGET; }
int right_target(int k, int r) { return k + r < n_items ? k + r : NO_TARGET; }
int top_of_column(int k, int r) { return (k / r) * r != k ? (k / r) * r : NO_TARGET; }
int bottom_of_column(int k, int r) {
    int bottom = (k / r) * r + r - 1;
    if (bottom > n_items - 1) bottom = n_items - 1;
    return bottom != k ? bottom : NO_TARGET;
}

struct move_key {
    int code;
    int (*target)(int k, int r);
};
constexpr move_key move_keys[] = {
    {con::SC_UP, up_target},       {con::SC_DOWN, down_target},   {con::SC_LEFT, left_target},
    {con::SC_RIGHT, right_target}, {con::SC_PGUP, top_of_column}, {con::SC_PGDN, bottom_of_column},
};

// ---------------------------------------------------- the menu's keys
// Each handler may change the code: ENTER that opens a pop-up whose choice
// is "stay" becomes 0, so that the key loop goes on.
void home_key(int &) {
    if (chosen_i != 0)
        new_item(0);
    else
        con::bell();
}

void end_key(int &) {
    if (chosen_i != n_items - 1)
        new_item(n_items - 1);
    else
        con::bell();
}

void enter_key(int &code) {
    if (!has_pop_up(chosen_i)) return;
    int x = con::wherex(), y = con::wherey();
    chosen_p = pop_up(x + column_width / 2, y, pops[chosen_i]);
    if (chosen_p >= 1) return;
    code = 0;
    itemxy(chosen_i);
}

void move_key_handler(int &code) { move_to_item(code); }
void ignore_key(int &) {}

struct menu_key {
    int code;
    void (*handle)(int &code);
};
constexpr menu_key menu_keys[] = {
    {con::SC_HOME, home_key},          {con::SC_END, end_key},           {con::K_ENTER, enter_key},
    {con::SC_UP, move_key_handler},    {con::SC_DOWN, move_key_handler}, {con::SC_LEFT, move_key_handler},
    {con::SC_RIGHT, move_key_handler}, {con::SC_PGUP, move_key_handler}, {con::SC_PGDN, move_key_handler},
    {0, ignore_key},
};

// Extended keys arrive as 0 and then the scan code; the code is acted on
// whether or not a 0 came first, which is why typing a capital P moves down.
int read_menu_code() {
    int code = con::getch();
    chosen_p = 0;
    if (code == 0) code = con::getch();
    return code;
}

void handle_menu_code(int &code) {
    for (const menu_key &k : menu_keys)
        if (k.code == code) {
            k.handle(code);
            return;
        }
    con::bell();
}

}  // namespace

void menu() {
    column_width = con::SCREEN_COLS / columns;
    if (chosen_i < 0 || chosen_i >= n_items) chosen_i = 0;
    if (menu_title[0] != 0) draw_centred_title_band();
    draw_items();
    int code;
    do {
        code = read_menu_code();
        handle_menu_code(code);
    } while (code != con::K_ENTER);
    clear_menu_screen();
}

void itemxy(int i) {
    int x, y;
    item_place(i, &x, &y);
    con::gotoxy(x, y);
}

void new_item(int n) {
    if (n < 0 || n >= n_items) {
        con::bell();
        return;
    }
    draw_item(chosen_i, role::menu);
    chosen_i = n;
    draw_item(n, role::menu_hi);
    itemxy(n);
}

void move_to_item(int key) {
    int r = items_per_column();
    for (const move_key &m : move_keys)
        if (m.code == key) {
            int target = m.target(chosen_i, r);
            if (target == NO_TARGET)
                con::bell();
            else
                new_item(target);
            return;
        }
    con::bell();
}

namespace {

constexpr int ITEM_TEXT_LEN = con::SCREEN_COLS;
// The longest option string pop_up accepts: every option at its longest,
// each after its separator.
constexpr int OPTIONS_LEN = MAX_POP_OPTIONS * (MAX_POP_OPTION_LEN + 1);
char item_store[MAX_ITEMS][ITEM_TEXT_LEN + 1];
char options_store[MAX_ITEMS][OPTIONS_LEN + 1];

void copy_cut(char *dest, std::size_t size, const char *text) {
    const std::size_t n = strnlen(text, size - 1);
    std::memcpy(dest, text, n);
    dest[n] = 0;
}

}  // namespace

void set_menu_item(int i, const char *text, const char *options) {
    copy_cut(item_store[i], sizeof item_store[i], text);
    copy_cut(options_store[i], sizeof options_store[i], options);
    item[i] = item_store[i];
    pops[i] = options_store[i];
}

void run_sub_menu(const std::function<void()> &screen) {
    const int back_to = chosen_i;
    screen();
    chosen_i = back_to;
}

void pad_blanks(char *s, int n) {
    int len = static_cast<int>(std::strlen(s));
    while (len < n) s[len++] = ' ';
    s[len] = 0;
}
