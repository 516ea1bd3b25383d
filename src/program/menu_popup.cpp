// MENU: pop-up choice lists.  A framed box of options over the screen; the
// screen under it is saved and put back, so the menu beneath needs no
// redraw.  The option string is the same on return whatever happens.
#include <cstring>
#include <memory>
#include <new>

#include "program/lexigrv.h"

namespace {

constexpr int POP_TOO_SHORT = -1;
constexpr int POP_TOO_MANY = -2;
constexpr int POP_EMPTY_OPTION = -3;
constexpr int POP_TOO_LONG = -4;
constexpr int POP_NO_MEMORY = -5;

constexpr int BOX_MARGIN = 2;  // the box's top-left option cell is never left of column 2 or above row 2

using namespace frame_glyph;

struct option_span {
    const char *text;
    int length;
};

struct option_list {
    option_span option[MAX_POP_OPTIONS];
    int ny = 0;  // number of options
    int nx = 0;  // length of the longest
};

// Splits the option string into its options; 0 when it is within limits,
// else the negative result, checked in the documented order.
int split_options(const char *op, option_list &list) {
    int len = static_cast<int>(std::strlen(op));
    if (len < 2) return POP_TOO_SHORT;
    char separator = op[0];
    int i = 1;
    while (i < len) {
        const char *end = std::strchr(op + i, separator);
        int j = end ? static_cast<int>(end - op) : len;
        if (list.ny == MAX_POP_OPTIONS) return POP_TOO_MANY;
        list.option[list.ny++] = {op + i, j - i};
        i = j + 1;
    }
    for (int k = 0; k < list.ny; ++k)
        if (list.option[k].length == 0) return POP_EMPTY_OPTION;
    for (int k = 0; k < list.ny; ++k)
        if (list.option[k].length > list.nx) list.nx = list.option[k].length;
    if (list.nx > MAX_POP_OPTION_LEN) return POP_TOO_LONG;
    return 0;
}

struct box_place {
    int tx, ty;  // top-left option cell, screen coordinates
};

box_place place_box(int cx, int cy, int nx, int ny) {
    int tx = cx - nx / 2;
    int ty = cy - ny / 2;
    if (tx < BOX_MARGIN) tx = BOX_MARGIN;
    if (ty < BOX_MARGIN) ty = BOX_MARGIN;
    if (tx + nx > con::SCREEN_COLS) tx = con::SCREEN_COLS - nx;
    if (ty + ny > con::SCREEN_ROWS) ty = con::SCREEN_ROWS - ny;
    return {tx, ty};
}

// The frame, drawn inside the box's window.  A character written into the
// window's bottom-right cell would scroll it, so the bottom corners go one
// row higher first and an inserted row pushes them down into place.
void draw_frame(int nx, int ny) {
    int right = nx + 2, bottom = ny + 2;
    con::gotoxy(1, 1);
    con::putch(TOP_LEFT);
    con::gotoxy(right, 1);
    con::putch(TOP_RIGHT);
    con::gotoxy(1, bottom - 1);
    con::putch(BOTTOM_LEFT);
    con::gotoxy(right, bottom - 1);
    con::putch(BOTTOM_RIGHT);
    con::gotoxy(1, 2);
    con::insline();
    for (int row : {1, bottom}) {
        con::gotoxy(2, row);
        for (int x = 2; x <= nx + 1; ++x) con::putch(HORIZONTAL);
    }
    for (int row = 2; row <= ny + 1; ++row) {
        con::gotoxy(1, row);
        con::putch(VERTICAL);
        con::gotoxy(right, row);
        con::putch(VERTICAL);
    }
}

void draw_option(const option_list &list, int k, role colours) {
    char text[MAX_POP_OPTION_LEN + 1];
    std::memcpy(text, list.option[k].text, static_cast<std::size_t>(list.option[k].length));
    text[list.option[k].length] = 0;
    pad_blanks(text, list.nx);
    use_colours(colours);
    con::gotoxy(2, k + 2);
    con::cputs(text);
}

// ------------------------------------------------------------- keys
// Only extended keys move the highlight; anything else but ENTER is
// ignored without a bell.
int option_down(int h, int ny) { return h < ny - 1 ? h + 1 : h; }
int option_up(int h, int) { return h > 0 ? h - 1 : h; }
int option_first(int, int) { return 0; }
int option_last(int, int ny) { return ny - 1; }

struct pop_key {
    int scan;
    int (*target)(int h, int ny);
};
constexpr pop_key pop_keys[] = {
    {con::SC_DOWN, option_down}, {con::SC_UP, option_up},     {con::SC_HOME, option_first},
    {con::SC_PGUP, option_first}, {con::SC_END, option_last}, {con::SC_PGDN, option_last},
};

int target_for_scan(int scan, int h, int ny) {
    for (const pop_key &k : pop_keys)
        if (k.scan == scan) return k.target(h, ny);
    return h;
}

int choose_option(const option_list &list) {
    int h = 0;
    for (;;) {
        use_colours(role::pop);
        con::gotoxy(list.nx + 1, h + 2);
        int key = typed_key();
        if (key == con::K_ENTER) return h;
        if (key != 0) continue;
        int target = target_for_scan(con::getch(), h, list.ny);
        if (target == h) continue;
        draw_option(list, h, role::pop);
        draw_option(list, target, role::pop_hi);
        h = target;
    }
}

}  // namespace

int pop_up(int cx, int cy, const char *op) {
    option_list list;
    int refused = split_options(op, list);
    if (refused != 0) return refused;

    box_place box = place_box(cx, cy, list.nx, list.ny);
    int left = box.tx - 1, top = box.ty - 1, right = box.tx + list.nx, bottom = box.ty + list.ny;
    std::size_t cells = static_cast<std::size_t>(list.nx + 2) * static_cast<std::size_t>(list.ny + 2);
    std::unique_ptr<unsigned char[]> saved(new (std::nothrow) unsigned char[cells * 2 + 2]);
    if (!saved) return POP_NO_MEMORY;
    con::gettext(left, top, right, bottom, saved.get());

    con::window(left, top, right, bottom);
    use_colours(role::pop);
    con::clrscr();
    draw_frame(list.nx, list.ny);
    for (int k = 1; k < list.ny; ++k) draw_option(list, k, role::pop);
    draw_option(list, 0, role::pop_hi);

    int chosen = choose_option(list);

    con::puttext(left, top, right, bottom, saved.get());
    con::window(1, 1, con::SCREEN_COLS, con::SCREEN_ROWS);
    return chosen;
}
