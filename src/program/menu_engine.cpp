// MENU: the menu engine.  Every menu of the program is a menu_description
// run here: run_menu() shows it, runs the chosen item's action and shows it
// again until an item leaves it.
#include <cstring>

#include "program/lexigrv.h"

namespace {

constexpr int NO_TARGET = -1;

bool has_pop_up(const menu_item &item) { return item.options.size() >= 2; }

bool on_screen(int x, int y) { return x >= 1 && x <= con::SCREEN_COLS && y >= 1 && y <= con::SCREEN_ROWS; }

// Writes an item's text at the cursor without letting it wrap onto the
// next row, and without touching the bottom-right cell through the cursor:
// a character there would scroll the whole screen up.
void write_item_text(const std::string &text) {
    int x = con::wherex(), y = con::wherey();
    int room = con::SCREEN_COLS - x + 1;
    int n = static_cast<int>(text.size());
    if (n > room) n = room;
    bool reaches_last_cell = y == con::SCREEN_ROWS && n == room;
    for (int k = 0; k < n - (reaches_last_cell ? 1 : 0); ++k) con::putch(static_cast<unsigned char>(text[k]));
    if (reaches_last_cell) {
        con::text_info info;
        con::gettextinfo(&info);
        unsigned char cell[2] = {static_cast<unsigned char>(text[n - 1]), info.attribute};
        con::puttext(con::SCREEN_COLS, con::SCREEN_ROWS, con::SCREEN_COLS, con::SCREEN_ROWS, cell);
    }
}

void draw_centred_title_band(const std::string &title) {
    int x = (con::SCREEN_COLS - static_cast<int>(title.size())) / 2;
    draw_title_band(title.c_str(), x < 1 ? 1 : x);
}

// ---------------------------------------------------- highlight targets
// Each returns the item to move to from k with r items per column among n,
// or NO_TARGET when the key cannot move there.
int up_target(int k, int r, int) { return k > 0 && k % r != 0 ? k - 1 : NO_TARGET; }
// k + 1 may not exist; new_item rings for that.
int down_target(int k, int r, int) { return (k % r) + 1 == (k + 1) % r ? k + 1 : NO_TARGET; }
int left_target(int k, int r, int) { return k - r >= 0 ? k - r : NO_TARGET; }
int right_target(int k, int r, int n) { return k + r < n ? k + r : NO_TARGET; }
int top_of_column(int k, int r, int) { return (k / r) * r != k ? (k / r) * r : NO_TARGET; }
int bottom_of_column(int k, int r, int n) {
    int bottom = (k / r) * r + r - 1;
    if (bottom > n - 1) bottom = n - 1;
    return bottom != k ? bottom : NO_TARGET;
}

struct move_rule {
    int code;
    int (*target)(int k, int r, int n);
};
constexpr move_rule move_rules[] = {
    {con::SC_UP, up_target},       {con::SC_DOWN, down_target},   {con::SC_LEFT, left_target},
    {con::SC_RIGHT, right_target}, {con::SC_PGUP, top_of_column}, {con::SC_PGDN, bottom_of_column},
};

// Extended keys arrive as 0 and then the scan code; the code is acted on
// whether or not a 0 came first, which is why typing a capital P moves down.
int read_menu_code() {
    int code = typed_key();
    if (code == 0) code = con::getch();
    return code;
}

}  // namespace

menu_run::menu_run(const menu_description &m, int highlight)
    : m_(m),
      chosen_i_(highlight >= 0 && highlight < static_cast<int>(m.items.size()) ? highlight : 0),
      column_width_(con::SCREEN_COLS / m.columns) {}

int menu_run::items_per_column() const { return (n_items() - 1) / m_.columns + 1; }

void menu_run::itemxy(int i) const {
    const int r = items_per_column();
    con::gotoxy((i / r) * column_width_ + 1, (i % r + 1) * m_.spacing + m_.headers);
}

void menu_run::draw_item(int i, role colours) const {
    itemxy(i);
    if (!on_screen(con::wherex(), con::wherey())) return;
    use_colours(colours);
    write_item_text(m_.items[static_cast<std::size_t>(i)].text);
}

void menu_run::new_item(int n) {
    if (n < 0 || n >= n_items()) {
        con::bell();
        return;
    }
    draw_item(chosen_i_, role::menu);
    chosen_i_ = n;
    draw_item(n, role::menu_hi);
    itemxy(n);
}

void menu_run::move_to_item(int key) {
    for (const move_rule &m : move_rules)
        if (m.code == key) {
            const int target = m.target(chosen_i_, items_per_column(), n_items());
            if (target == NO_TARGET)
                con::bell();
            else
                new_item(target);
            return;
        }
    con::bell();
}

// ---------------------------------------------------- the menu's keys
// Each handler may change the code: ENTER that opens a pop-up whose choice
// is "stay" becomes 0, so that the key loop goes on.
void menu_run::home_key(int &) {
    if (chosen_i_ != 0)
        new_item(0);
    else
        con::bell();
}

void menu_run::end_key(int &) {
    if (chosen_i_ != n_items() - 1)
        new_item(n_items() - 1);
    else
        con::bell();
}

void menu_run::enter_key(int &code) {
    const menu_item &item = m_.items[static_cast<std::size_t>(chosen_i_)];
    if (!has_pop_up(item)) return;
    const int x = con::wherex(), y = con::wherey();
    chosen_p_ = pop_up(x + column_width_ / 2, y, item.options.c_str());
    if (chosen_p_ >= 1) return;
    code = 0;
    itemxy(chosen_i_);
}

void menu_run::move_key(int &code) { move_to_item(code); }
void menu_run::ignore_key(int &) {}

void menu_run::handle(int &code) {
    struct menu_key {
        int code;
        void (menu_run::*handle)(int &code);
    };
    static constexpr menu_key menu_keys[] = {
        {con::SC_HOME, &menu_run::home_key},  {con::SC_END, &menu_run::end_key},   {con::K_ENTER, &menu_run::enter_key},
        {con::SC_UP, &menu_run::move_key},    {con::SC_DOWN, &menu_run::move_key}, {con::SC_LEFT, &menu_run::move_key},
        {con::SC_RIGHT, &menu_run::move_key}, {con::SC_PGUP, &menu_run::move_key}, {con::SC_PGDN, &menu_run::move_key},
        {0, &menu_run::ignore_key},
    };
    chosen_p_ = 0;
    for (const menu_key &k : menu_keys)
        if (k.code == code) {
            (this->*k.handle)(code);
            return;
        }
    con::bell();
}

menu_choice menu_run::run() {
    if (!m_.title.empty()) draw_centred_title_band(m_.title);
    for (int i = 0; i < n_items(); ++i) draw_item(i, role::menu);
    draw_item(chosen_i_, role::menu_hi);
    itemxy(chosen_i_);
    int code;
    do {
        code = read_menu_code();
        handle(code);
    } while (code != con::K_ENTER);
    clear_menu_screen();
    return {chosen_i_, chosen_p_};
}

menu_choice menu(const menu_description &m, int highlight) { return menu_run(m, highlight).run(); }

menu_item opening(std::string text, std::function<void()> screen) {
    return {std::move(text), "", [screen = std::move(screen)](menu_turn &) { screen(); }};
}

void run_menu(const menu_pass &pass, int highlight) {
    for (;;) {
        const std::optional<menu_description> m = pass();
        if (!m) return;
        const menu_choice chosen = menu(*m, highlight);
        const menu_item &item = m->items[static_cast<std::size_t>(chosen.item)];
        if (!item.action) return;
        menu_turn turn{chosen.option, chosen.item};
        item.action(turn);
        if (turn.leave) return;
        highlight = turn.highlight;
    }
}

void pad_blanks(char *s, int n) {
    int len = static_cast<int>(std::strlen(s));
    while (len < n) s[len++] = ' ';
    s[len] = 0;
}
