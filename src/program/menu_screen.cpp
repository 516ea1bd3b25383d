// MENU: the pieces every screen of the program is built from: the whole
// screen in the menu colours, windows cleared in a role's colours, the
// title band and the information window under it.
#include "program/lexigrv.h"

void whole_screen_in_menu_colours() {
    con::window(1, 1, con::SCREEN_COLS, con::SCREEN_ROWS);
    use_colours(role::menu);
}

void clear_menu_screen() {
    whole_screen_in_menu_colours();
    con::clrscr();
}

void open_window_in_colours(int top, int bottom, role colours) {
    con::window(1, top, con::SCREEN_COLS, bottom);
    use_colours(colours);
    con::clrscr();
}

void open_information_window(int bottom) {
    open_window_in_colours(INFORMATION_TOP, bottom, role::analysis);
}

void draw_title_band(const char *title, int column) {
    open_window_in_colours(1, TITLE_BAND_ROWS, role::title);
    con::gotoxy(column, TITLE_BAND_TEXT_ROW);
    con::cputs(title);
    con::window(1, 1, con::SCREEN_COLS, con::SCREEN_ROWS);
}
